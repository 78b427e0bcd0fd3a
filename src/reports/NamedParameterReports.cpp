/*
 * Defines the six NamedReport rows and the single path they all take. Show runs run inside
 * ErrorTrap under "frmMainCashier" and the row's procedure. run asks for the period with the row's
 * dialog and stops if the dialog was cancelled. Otherwise openReport loads the template from the
 * program folder, sets the hospital-name property, logs every table on, and fills each parameter
 * field that listedAs matches. showModally then puts the report in a frmReport that lives on the
 * stack and runs it modally.
 */
#include "reports/NamedParameterReports.h"

#include "platform/App.h"
#include "platform/ModalDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"
#include "shell/frmReport.h"

#include <QDir>
#include <memory>

namespace NamedParameterReports {

using enum ReportMenu::Dialog;
using enum ReportMenu::Value;

// Each row reads: the main window's procedure, the dialog, the template, the parameters by name,
// then the caption and the group tree where a report has them.

const NamedReport AccountCurrentCollector = {
    QStringLiteral("ShowAccountCurrentCollector"),
    MonthCollector,
    QStringLiteral("ReportAccountCurrentCollector.rpt"),
    {{QStringLiteral("@REPORTMONTH"), ChosenMonth},
     {QStringLiteral("COLLECTOR"), ChosenCollectorName},
     {QStringLiteral("@COLLECTORID"), Collector}},
    QStringLiteral("Account Current")};

// For example, a template field named "@reportmonth" becomes "@REPORTMONTH" in listedAs, matches
// this row, and receives ChosenMonth, which is the Month dialog's chosen month.
const NamedReport AccountCurrentHead = {
    QStringLiteral("ShowAccountCurrentHead"),
    Month,
    QStringLiteral("ReportAccountCurrentHead.rpt"),
    {{QStringLiteral("@REPORTMONTH"), ChosenMonth}, {QStringLiteral("HEADCASHIER"), HeadCashierName}},
    QStringLiteral("Account Current")};

const NamedReport MonthlyCollection = {
    QStringLiteral("ShowMonthlyCollection"),
    Month,
    QStringLiteral("ReportMonthlyCollectionAccountCode.rpt"),
    {{QStringLiteral("@REPORTDATE"), ChosenMonth},
     {QStringLiteral("HOSPITAL"), HospitalNameCapitals},
     {QStringLiteral("ADDRESS"), HospitalAddress},
     {QStringLiteral("CASHIERNAME"), CollectorName}},
    QStringLiteral("Monthly Collection")};

// This is the only row that sets withoutGroupTree, and its Range dialog supplies both Start and
// End.
const NamedReport BalletTicketSummary = {
    QStringLiteral("ShowBalletTicketSummary"),
    Range,
    QStringLiteral("ReportSummaryBalletTicket.rpt"),
    {{QStringLiteral("@STARTDATE"), Start},
     {QStringLiteral("@ENDDATE"), End},
     {QStringLiteral("PREPAREDBY"), CollectorName},
     {QStringLiteral("CERTIFIEDCORRECT"), HeadCashierName},
     {QStringLiteral("PREPAREDBYPOSITION"), CashierTitle},
     {QStringLiteral("CERTIFIEDCORRECTPOSITION"), OicCashierSection},
     {QStringLiteral("HOSPITAL"), HospitalNameCapitals},
     {QStringLiteral("ADDRESS"), HospitalAddress}},
    QStringLiteral("Summary of Payment for Ballet Ticket"),
    true};

// An empty caption means showModally leaves the viewer's own window title unchanged.
const NamedReport PrincipalORList = {
    QStringLiteral("ShowPrincipalORList"),
    Day,
    QStringLiteral("ReportListPrincipalOR.rpt"),
    {{QStringLiteral("@REPORTDATE"), Date},
     {QStringLiteral("HOSPITAL"), HospitalNameCapitals},
     {QStringLiteral("ADDRESS"), HospitalAddress}},
    QString()};

const NamedReport MonthlyQFS = {
    QStringLiteral("ShowMonthlyQFS"),
    Month,
    QStringLiteral("ReportMonthlyQFS.rpt"),
    {{QStringLiteral("@REPORTDATE"), ChosenMonth},
     {QStringLiteral("HOSPITAL"), HospitalNameCapitals},
     {QStringLiteral("ADDRESS"), HospitalAddress},
     {QStringLiteral("SUBMITTEDBY"), HeadCashierName}},
    QStringLiteral("Monthly QFS Report")};

namespace {

// The procedures belong to the main window, under whose name their failures are logged.
const QString FormName = QStringLiteral("frmMainCashier");

// The first of the report's parameters that the field's name in capitals matches; nullptr when none.
const Parameter *listedAs(const NamedReport &report, const QString &fieldName)
{
    // Only the field's name is put in capitals, so the row's names must already be written in
    // capitals to match. For example, a field named "hospital" matches the row's "HOSPITAL".
    const QString name = fieldName.toUpper();
    for (const Parameter &parameter : report.parameters) {
        // The first matching entry wins; a later entry with the same name is never reached.
        if (parameter.name == name)
            return &parameter;
    }
    return nullptr;
}

// A field the row does not list keeps the template's own default.
std::shared_ptr<ReportEngine::Report> openReport(const NamedReport &report, const ReportMenu::Period &period)
{
    const std::shared_ptr<ReportEngine::Report> opened =
        ReportEngine::Report::open(QDir(App::Path()).filePath(report.templateName));
    // The hospital name is set on every report, whether or not the row lists it.
    opened->setTextProperty(ReportEngine::Report::HospitalNameProperty, Module1::gHospitalName);
    // Each table is logged on before any parameter is filled and before the viewer is given the
    // report.
    for (ReportEngine::ReportTable *table : opened->tables())
        Module1::SetReportTableLogOn(table);
    for (ReportEngine::ParameterField *field : opened->parameterFields()) {
        if (const Parameter *listed = listedAs(report, field->name()))
            field->setCurrentValue(ReportMenu::ValueOf(listed->value, period).toString());
    }
    return opened;
}

void showModally(const NamedReport &report, const std::shared_ptr<ReportEngine::Report> &opened, QWidget *parent)
{
    // The viewer is a local object, so it is destroyed when ModalDialog::Exec returns and this
    // function ends.
    frmReport viewer(parent);
    if (!report.caption.isEmpty())
        viewer.setWindowTitle(report.caption);
    ReportEngine::ReportViewer *control = viewer.crvReport();
    control->setReportSource(opened);
    // Turning off both display and enable hides the group tree and keeps the user from opening it.
    if (report.withoutGroupTree) {
        control->setDisplayGroupTree(false);
        control->setEnableGroupTree(false);
    }
    // The report is loaded into the control before the modal loop starts, so it is already showing
    // when the window appears.
    control->viewReport();
    ModalDialog::Exec(viewer);
}

void run(const NamedReport &report, QWidget *parent)
{
    const ReportMenu::Period period = ReportMenu::ChosenPeriod(report.dialog);
    // A cancelled dialog leaves the function before any template is opened or any table is logged
    // on.
    if (period.cancelled())
        return;
    showModally(report, openReport(report, period), parent);
}

} // namespace

void Show(const NamedReport &report, QWidget *parent)
{
    // Any failure raised anywhere inside run is logged and shown under the main window's name and
    // this row's procedure.
    ErrorTrap::HandleEvent(FormName, report.procedure, [&] { run(report, parent); });
}

} // namespace NamedParameterReports
