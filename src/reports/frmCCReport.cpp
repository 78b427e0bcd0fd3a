/*
 * Prepares and prints the credit card transactions report. On load, both date pickers start on the
 * server date, and the card report date stored in tbCashOptions fills the print-date box. The user
 * picks daily, preview, batch or final. View then runs the matching stored procedure under an
 * hourglass, opens the template with four positional values, and gives the procedure's ReportMode
 * and ReportBatch to the report and to both subreports. It then closes the dialog and shows the
 * report. Typing or picking a batch number checks it through clsCardBatch, selects the batch
 * option and fills in that batch's report date.
 */
#include "reports/frmCCReport.h"
#include "ui_frmCCReport.h"

#include "platform/App.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/Recordset.h"
#include "platform/VBValue.h"
#include "platform/report/Report.h"
#include "records/clsCardBatch.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"
#include "shell/ReportRunner.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QDir>
#include <QPushButton>

namespace {

const QString FormName = QStringLiteral("frmCCReport");
const QString ReportTemplate = QStringLiteral("ReportCreditCardTrans.rpt");
// Each subreport is opened after the main report and gets the report date and the same key.
const QStringList Subreports = {QStringLiteral("sum_creditcard"), QStringLiteral("sum_percollector")};

// The report prints what the procedure prepared: the key it answered goes to the report and to
// each subreport by name, beside the values given by position.
void giveKey(ReportEngine::Report &report, const Database::Recordset &prepared)
{
    // With no row answered, no key is set and the parameters keep what the template holds.
    if (prepared.eof())
        return;
    for (const QString &name : {QStringLiteral("ReportMode"), QStringLiteral("ReportBatch")}) {
        // A report without one of these parameters just skips it, since parameterField gives null
        // for it.
        if (ReportEngine::ParameterField *field = report.parameterField(name))
            field->setCurrentValue(prepared.text(name));
    }
}

} // namespace

frmCCReport::frmCCReport(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmCCReport>())
{
    ui->setupUi(this);
    wireEvents();
    // Runs in the constructor after wireEvents, inside the error trap, so the fields are filled
    // before the dialog is first shown.
    ErrorTrap::HandleEvent(FormName, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

frmCCReport::~frmCCReport() = default;

void frmCCReport::wireEvents()
{
    // Entering either date picker selects the daily option, so touching a date means a daily run.
    for (QWidget *picker : {ui->dtpReportDate_0, ui->dtpReportDate_1})
        FormEvents::onGotFocus(picker, [this] { dtpReportDate_GotFocus(); });
    FormEvents::onValidate(ui->txtBatch, ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtBatch_Validate"),
                                                                 [this](bool &cancel) { txtBatch_Validate(cancel); }));
    FormEvents::onKeyPress(ui->txtBatch, [this](int &keyAscii) { txtBatch_KeyPress(keyAscii); });
    FormEvents::onKeyPress(ui->txtReportDate, [](int &keyAscii) { Module3::EnterAsTab(keyAscii); });
    // Without validation here, the pick-list button still works while txtBatch holds a number that
    // fails its check.
    FormEvents::setCausesValidation(ui->cmdBatch, false);
    connect(ui->cmdBatch, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdBatch_Click"), [this] { cmdBatch_Click(); }));
    connect(ui->cmdView, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdView_Click"), [this] { cmdView_Click(); }));
    FormEvents::setCausesValidation(ui->cmdCancel, false);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCCReport::Form_Load()
{
    const QDate serverDate = VB::CDate(Module1::gServerDate).date();
    ui->dtpReportDate_0->setDate(serverDate);
    ui->dtpReportDate_1->setDate(serverDate);
    const Database::Recordset options =
        Module1::gConnection.execute(QStringLiteral("SELECT * FROM BILLING..tbCashOptions"));
    // With no options row, the print-date box stays blank.
    if (!options.eof())
        ui->txtPrintDate->setText(VB::GeneralDateText(options.field(QStringLiteral("CardReportDate")).toDateTime()));
}

void frmCCReport::dtpReportDate_GotFocus()
{
    ui->optDaily->setChecked(true);
}

void frmCCReport::txtBatch_Validate(bool &cancel)
{
    clsCardBatch batch;
    QString number = ui->txtBatch->text();
    // A failed check sets cancel, which keeps focus in the box and leaves the typed text alone.
    if (!batch.Validate(number)) {
        cancel = true;
        return;
    }
    ui->optBatch->setChecked(true);
    // Replaces the typed text with the batch's own number as clsCardBatch gives it.
    ui->txtBatch->setText(batch.Batch());
    ui->txtReportDate->setText(VB::DateText(batch.ReportDate().date()));
}

void frmCCReport::txtBatch_KeyPress(int &keyAscii)
{
    Module3::EnterAsTab(keyAscii);
}

// An empty number names no batch, so the pick list opens; the number picked is then checked as
// if typed and entered.
void frmCCReport::cmdBatch_Click()
{
    clsCardBatch batch;
    QString number;
    // Validate fills number when it succeeds. If the pick is abandoned or fails, the box is left
    // as it was.
    if (!batch.Validate(number))
        return;
    ui->txtBatch->setText(number);
    ui->txtBatch->setFocus();
    int enter = '\r';
    txtBatch_KeyPress(enter);
}

void frmCCReport::cmdView_Click()
{
    Database::Recordset prepared;
    {
        // The hourglass covers only the procedure call; PrintReport raises its own.
        const Hourglass hourglass;
        prepared = PrepareReport();
    }
    PrintReport(prepared);
}

Database::Recordset frmCCReport::PrepareReport()
{
    const QString reportDate = VB::DateText(ui->dtpReportDate_0->date());
    // The options are tested in the order daily, preview, batch, final, and the first one checked
    // wins. With none checked, an empty recordset comes back, giveKey sets nothing, and the report
    // is still printed.
    if (ui->optDaily->isChecked())
        return Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_ReportCreditCard_Daily"), {reportDate});
    if (ui->optPreview->isChecked())
        return Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_ReportCreditCard_Preview"), {});
    if (ui->optBatch->isChecked())
        return Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_ReportCreditCard_Batch"),
                                                  {ui->txtBatch->text()});
    if (ui->optFinal->isChecked()) {
        const Database::Recordset prepared =
            Module1::gConnection.callProcedure(QStringLiteral("BILLING..spCash_ReportCreditCard_Final"), {});
        // The final run stamps the print-date box with the server date after the procedure
        // returns.
        ui->txtPrintDate->setText(VB::GeneralDateText(VB::CDate(Module1::gServerDate)));
        return prepared;
    }
    return Database::Recordset();
}

void frmCCReport::PrintReport(const Database::Recordset &prepared)
{
    // The first picker's date goes to the report in every mode, not only daily.
    const QString reportDate = VB::DateText(ui->dtpReportDate_0->date());
    {
        const Hourglass hourglass;
        // Positional values: date, hospital name in capitals, hospital address, current user's
        // employee name.
        Module1::OpenReport(QStringLiteral("Billing"), QDir(App::Path()).filePath(ReportTemplate),
                            {reportDate, Module1::gHospitalName.toUpper(), Module1::gHospitalAddress,
                             Module1::gCurrentUser->EmployeeName()});
        // The key is applied to Module1::gReport right after OpenReport.
        giveKey(*Module1::gReport, prepared);
        for (const QString &name : Subreports) {
            Module1::OpenSubreport(name, {reportDate});
            giveKey(*Module1::gReport->openSubreport(name), prepared);
        }
    }
    // The dialog is closed before the report window is shown.
    accept();
    Module1::ShowReport(false, QStringLiteral("Credit Card Transactions"), false, false);
}
