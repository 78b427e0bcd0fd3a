/*
 * Prints the collection summary of one principal OR. The constructor sets the icon, uppercases
 * every key typed in the box, wires View and Close, and fills the box with the session's principal
 * OR. View looks up that number's report and remittance dates and hands them, with cash payment
 * settings, to a receipt printer built for that click.
 */
#include "maintenance/frmPrincipalOR.h"
#include "ui_frmPrincipalOR.h"

#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/Recordset.h"
#include "records/clsReceiptPrinting.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"

#include <QPushButton>
#include <QStyle>

namespace {

const QString FormName = QStringLiteral("frmPrincipalOR");

} // namespace

frmPrincipalOR::frmPrincipalOR(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmPrincipalOR>())
{
    ui->setupUi(this);
    // The icon comes from the current style, at 48 by 48 pixels.
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    FormEvents::onKeyPress(ui->txtPrincipalOR,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtPrincipalOR_KeyPress"),
                                                      [this](int &keyAscii) { txtPrincipalOR_KeyPress(keyAscii); }));
    connect(ui->cmdView, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdView_Click"), [this] { cmdView_Click(); }));
    FormEvents::setCausesValidation(ui->cmdClose, false);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // The box is filled in the constructor, before the opener shows the window.
    Form_Load();
}

frmPrincipalOR::~frmPrincipalOR() = default;

void frmPrincipalOR::Form_Load()
{
    ui->txtPrincipalOR->setText(Module1::gPrincipalOR);
}

void frmPrincipalOR::txtPrincipalOR_KeyPress(int &keyAscii)
{
    keyAscii = Module3::UpperCase(keyAscii);
}

// A principal OR that is not on file still prints, with both dates empty.
void frmPrincipalOR::cmdView_Click()
{
    const Hourglass hourglass;
    const QString principalOR = ui->txtPrincipalOR->text();
    // The number is bound as a parameter, not spliced into the SQL; only the first row returned is
    // read.
    const Database::Recordset row = Module1::gConnection.execute(
        QStringLiteral("SELECT ReportDate, RemitDate FROM BILLING..tbCashPrincipalOR WHERE PrincipalOR = ?"),
        {principalOR});
    const QString remittanceDate = row.eof() ? QString() : row.text(QStringLiteral("RemitDate"));
    const QString collectionDate = row.eof() ? QString() : row.text(QStringLiteral("ReportDate"));

    // A new printer is set up on every click. The check and hospital-number fields are left empty
    // for a cash summary.
    clsReceiptPrinting printer;
    printer.setConnect(Module1::gConnection);
    printer.setReceiptNum(principalOR);
    printer.setHospNum(QString());
    printer.setPayMode(QStringLiteral("CASH"));
    printer.setCheckNo(QString());
    printer.setCheckDate(QString());
    printer.setBank(QString());
    // The name printed is the head cashier's, while the user ID is the logged-in cashier's.
    printer.setCashier(Module1::GetEmployeeName(Module1::gHeadCashierID));
    printer.setUserID(Module1::gCashierID);
    printer.PrintPrincipal(collectionDate, remittanceDate, this);
}
