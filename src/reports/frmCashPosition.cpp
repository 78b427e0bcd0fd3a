/*
 * Edits, saves and prints one day's cash position. On first show it loads the brought-forward
 * balance, the receipts and the saved cheque and notes for m_reportDate through up to three stored
 * procedures. It then shows net cash as balance plus receipts minus cheques. Each amount box, once
 * validated, is redisplayed to two decimals and the net cash is worked out again. Save rechecks
 * all three amounts, writes nine fields through spCash_UpdatePosition, shows the Cash Position
 * report in a modal viewer, and only then closes with accept. setReportDate must be called before
 * the first show, because Form_Load reads m_reportDate once.
 */
#include "reports/frmCashPosition.h"
#include "ui_frmCashPosition.h"

#include "platform/App.h"
#include "platform/Currency.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/ModalDialog.h"
#include "platform/MsgBox.h"
#include "platform/Recordset.h"
#include "platform/VBValue.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"
#include "shell/ReportRunner.h"
#include "shell/frmReport.h"

#include <QDir>
#include <QPushButton>

namespace {

const QString FormName = QStringLiteral("frmCashPosition");
const QString ReportTemplate = QStringLiteral("ReportCashPosition.rpt");

Currency amountIn(const QLineEdit *box)
{
    // Read through fromTextOrZero, so the net-cash sum can use a box whose text has not been
    // validated yet.
    return Currency::fromTextOrZero(box->text());
}

void showAmount(QLineEdit *box, Currency amount)
{
    // The amount is shown with two decimals through VB::FormatNumber2, and that shown text is what
    // later reads take in again.
    box->setText(VB::FormatNumber2(amount.toDouble()));
}

// An amount column of the first row; Null is 0.
Currency amountOf(const Database::Recordset &row, const QString &column)
{
    return row.isNull(column) ? Currency() : Currency::fromText(row.text(column));
}

// The amount as the save procedure takes it, "0.00".
QString savedAmount(const QLineEdit *box)
{
    return VB::FormatFixed2(amountIn(box).toDouble());
}

} // namespace

frmCashPosition::frmCashPosition(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmCashPosition>())
{
    ui->setupUi(this);
    wireEvents();
}

frmCashPosition::~frmCashPosition() = default;

void frmCashPosition::wireEvents()
{
    // The receipt amount is checked like the other two, so that nothing but a number is saved.
    for (QLineEdit *box : {ui->txtBalance, ui->txtReceiptAmount, ui->txtCheckAmount}) {
        // Each trap is named after its box, for example "txtBalance_Validate".
        FormEvents::onValidate(box, ErrorTrap::TrappedCheck(FormName, box->objectName() + QStringLiteral("_Validate"),
                                                            [this, box](bool &cancel) { amount_Validate(box, cancel); }));
    }
    // Enter moves on from these three boxes; the receipt amount box is not in this list.
    for (QLineEdit *box : {ui->txtBalance, ui->txtCheckAmount, ui->txtCheckSeries}) {
        FormEvents::onKeyPress(box, [](int &keyAscii) { Module3::EnterAsTab(keyAscii); });
    }
    connect(ui->cmdSave, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdSave_Click"), [this] { cmdSave_Click(); }));
    // Close skips validation, so the dialog can be left while an amount box holds a non-number.
    FormEvents::setCausesValidation(ui->cmdClose, false);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCashPosition::setReportDate(const QString &reportDate)
{
    m_reportDate = reportDate;
}

void frmCashPosition::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show; the flag limits loading to the first, so edits survive a hide
    // and reshow.
    if (m_loaded)
        return;
    m_loaded = true;
    ErrorTrap::HandleEvent(FormName, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

// A day saved before shows as saved; a day not saved yet brings the balance forward and takes
// its receipts from the day's receipts.
void frmCashPosition::Form_Load()
{
    const Hourglass hourglass;
    Currency balance;
    Currency receiptAmount;
    QString receiptSeries;
    const Database::Recordset forwarded =
        Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_ForwardedBalance"), {m_reportDate});
    // With no forwarded row, the balance stays zero and the receipts stay empty.
    if (!forwarded.eof()) {
        balance = amountOf(forwarded, QStringLiteral("Balance"));
        receiptSeries = forwarded.text(QStringLiteral("ReceiptSeries"));
        receiptAmount = amountOf(forwarded, QStringLiteral("ReceiptAmount"));
    }
    // Falls back to the day's receipts only when the forwarded row gave both a zero amount and an
    // empty series. A forwarded amount of 0 with series "A-100" keeps those and skips this call.
    if (receiptAmount == Currency() && receiptSeries.isEmpty()) {
        const Database::Recordset receipts = Module1::gConnection.callProcedure(
            QStringLiteral("BILLING..spCash_CashPositionReceiptSeries"), {m_reportDate});
        if (!receipts.eof()) {
            receiptSeries = receipts.text(QStringLiteral("ReceiptSeries"));
            receiptAmount = amountOf(receipts, QStringLiteral("ReceiptAmount"));
        }
    }
    Currency checkAmount;
    const Database::Recordset position =
        Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_LoadCashPosition"), {m_reportDate});
    // With no saved position, the notes stay blank and the cheque amount stays zero.
    if (!position.eof()) {
        ui->txtReceiptNotes->setPlainText(position.text(QStringLiteral("ReceiptNotes")));
        ui->txtCheckSeries->setText(position.text(QStringLiteral("CheckSeries")));
        checkAmount = amountOf(position, QStringLiteral("CheckAmount"));
        ui->txtNotes->setPlainText(position.text(QStringLiteral("Notes")));
    }
    ui->txtReceiptSeries->setText(receiptSeries);
    showAmount(ui->txtBalance, balance);
    showAmount(ui->txtReceiptAmount, receiptAmount);
    showAmount(ui->txtCheckAmount, checkAmount);
    // For example, 1,000.00 + 250.50 - 300.00 shows 950.50.
    showAmount(ui->txtNetCash, balance + receiptAmount - checkAmount);
}

void frmCashPosition::ComputeNetCash()
{
    // Works from the boxes' current text, not from the values loaded.
    showAmount(ui->txtNetCash, amountIn(ui->txtBalance) + amountIn(ui->txtReceiptAmount) - amountIn(ui->txtCheckAmount));
}

void frmCashPosition::amount_Validate(QLineEdit *box, bool &cancel)
{
    // A non-number gets a message and cancel, which keeps focus there; the box is not reformatted.
    if (!VB::IsNumeric(box->text())) {
        MsgBox(QStringLiteral("Invalid entry!"), vbExclamation);
        cancel = true;
        return;
    }
    showAmount(box, amountIn(box));
    ComputeNetCash();
}

// Every amount is checked and shown to the centavo again before the save, whichever box was
// visited, and the net cash is worked out from what is shown: the position saved always adds up.
void frmCashPosition::cmdSave_Click()
{
    for (QLineEdit *box : {ui->txtBalance, ui->txtReceiptAmount, ui->txtCheckAmount}) {
        bool refused = false;
        // The first amount refused stops the save and takes focus, and nothing is written.
        amount_Validate(box, refused);
        if (refused) {
            box->setFocus();
            return;
        }
    }
    {
        const Hourglass hourglass;
        // Nine arguments in this order; the net cash was just recomputed by the validation loop.
        Module1::gConnection.callProcedure(
            QStringLiteral("BILLING..spCash_UpdatePosition"),
            {m_reportDate, savedAmount(ui->txtBalance), ui->txtReceiptSeries->text(), savedAmount(ui->txtReceiptAmount),
             ui->txtReceiptNotes->toPlainText(), ui->txtCheckSeries->text(), savedAmount(ui->txtCheckAmount),
             ui->txtNotes->toPlainText(), savedAmount(ui->txtNetCash)});
    }
    // Printed while the dialog is still open, so the viewer sits over it.
    PrintCashPositionReport();
    accept();
}

void frmCashPosition::PrintCashPositionReport()
{
    const std::shared_ptr<ReportEngine::Report> report =
        ReportEngine::Report::open(QDir(App::Path()).filePath(ReportTemplate));
    // Each table of the report is given the log-on before any value is set.
    for (ReportEngine::ReportTable *table : report->tables())
        Module1::SetReportTableLogOn(table);
    for (ReportEngine::ParameterField *field : report->parameterFields()) {
        // The name is compared in capitals, so any casing of @ReportDate matches; other parameters
        // are left as they are.
        if (field->name().toUpper() == QLatin1String("@REPORTDATE"))
            field->setCurrentValue(m_reportDate);
    }
    report->setTextProperty(ReportEngine::Report::HospitalNameProperty, Module1::gHospitalName);
    frmReport viewer(this);
    viewer.setWindowTitle(QStringLiteral("Cash Position Report"));
    viewer.crvReport()->setReportSource(report);
    viewer.crvReport()->viewReport();
    // Blocks until the viewer closes; cmdSave_Click then goes on to accept.
    ModalDialog::Exec(viewer);
}
