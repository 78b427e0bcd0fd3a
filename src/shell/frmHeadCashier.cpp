/*
 * Dialog for changing the head cashier. On opening, it shows the current head cashier and that
 * person's name when one is set. On Proceed, it stores the typed ID through a stored procedure,
 * then updates the session, confirms and closes.
 */
#include "shell/frmHeadCashier.h"
#include "ui_frmHeadCashier.h"

#include "platform/MsgBox.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

namespace {

const QString FormName = QStringLiteral("frmHeadCashier");

} // namespace

frmHeadCashier::frmHeadCashier(QWidget *parent)
    : CollectorDialog(parent), ui(std::make_unique<Ui::frmHeadCashier>())
{
    ui->setupUi(this);
    setUp(FormName, {ui->txtCollectorID, ui->txtCollectorName, ui->cmdProceed, ui->cmdCancel},
          QStringLiteral("Cashier not found on file."));
    connect(ui->cmdProceed, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdProceed_Click"), [this] { cmdProceed_Click(); }));
    Form_Load();
}

frmHeadCashier::~frmHeadCashier() = default;

void frmHeadCashier::Form_Load()
{
    // An empty gHeadCashierID leaves both fields as setUp left them.
    if (Module1::gHeadCashierID.isEmpty())
        return;
    ui->txtCollectorID->setText(Module1::gHeadCashierID);
    ui->txtCollectorName->setText(Module1::GetEmployeeName(Module1::gHeadCashierID));
}

// The session follows the database only once the database holds the change.
void frmHeadCashier::cmdProceed_Click()
{
    const QString headCashierID = ui->txtCollectorID->text();
    // If the procedure raises, the lines below do not run: gHeadCashierID keeps its old value, no
    // message is shown and the dialog stays open.
    Module1::gConnection.callProcedure(QStringLiteral("billing..spCash_UpdateHeadCashier"), {headCashierID});
    Module1::gHeadCashierID = headCashierID;
    MsgBox(QStringLiteral("Head cashier has been updated."), vbInformation);
    accept();
}
