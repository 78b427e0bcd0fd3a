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
using enum Value;

// Each row reads: the main window's procedure, the dialog, the template, the parameters by name,
// then the caption and the group tree where a report has them.

const NamedReport AccountCurrentCollector = {
    QStringLiteral("ShowAccountCurrentCollector"),
    MonthCollector,
    QStringLiteral("ReportAccountCurrentCollector.rpt"),
    {{QStringLiteral("@REPORTMONTH"), FirstDate},
     {QStringLiteral("COLLECTOR"), CollectorName},
     {QStringLiteral("@COLLECTORID"), Collector}},
    QStringLiteral("Account Current")};

const NamedReport AccountCurrentHead = {
    QStringLiteral("ShowAccountCurrentHead"),
    Month,
    QStringLiteral("ReportAccountCurrentHead.rpt"),
    {{QStringLiteral("@REPORTMONTH"), FirstDate}, {QStringLiteral("HEADCASHIER"), HeadCashierName}},
    QStringLiteral("Account Current")};

const NamedReport MonthlyCollection = {
    QStringLiteral("ShowMonthlyCollection"),
    Month,
    QStringLiteral("ReportMonthlyCollectionAccountCode.rpt"),
    {{QStringLiteral("@REPORTDATE"), FirstDate},
     {QStringLiteral("HOSPITAL"), HospitalName},
     {QStringLiteral("ADDRESS"), HospitalAddress},
     {QStringLiteral("CASHIERNAME"), CashierName}},
    QStringLiteral("Monthly Collection")};

const NamedReport BalletTicketSummary = {
    QStringLiteral("ShowBalletTicketSummary"),
    Range,
    QStringLiteral("ReportSummaryBalletTicket.rpt"),
    {{QStringLiteral("@STARTDATE"), FirstDate},
     {QStringLiteral("@ENDDATE"), EndDate},
     {QStringLiteral("PREPAREDBY"), CashierName},
     {QStringLiteral("CERTIFIEDCORRECT"), HeadCashierName},
     {QStringLiteral("PREPAREDBYPOSITION"), CashierTitle},
     {QStringLiteral("CERTIFIEDCORRECTPOSITION"), SectionHeadTitle},
     {QStringLiteral("HOSPITAL"), HospitalName},
     {QStringLiteral("ADDRESS"), HospitalAddress}},
    QStringLiteral("Summary of Payment for Ballet Ticket"),
    true};

const NamedReport PrincipalORList = {
    QStringLiteral("ShowPrincipalORList"),
    Day,
    QStringLiteral("ReportListPrincipalOR.rpt"),
    {{QStringLiteral("@REPORTDATE"), FirstDate},
     {QStringLiteral("HOSPITAL"), HospitalName},
     {QStringLiteral("ADDRESS"), HospitalAddress}},
    QString()};

const NamedReport MonthlyQFS = {
    QStringLiteral("ShowMonthlyQFS"),
    Month,
    QStringLiteral("ReportMonthlyQFS.rpt"),
    {{QStringLiteral("@REPORTDATE"), FirstDate},
     {QStringLiteral("HOSPITAL"), HospitalName},
     {QStringLiteral("ADDRESS"), HospitalAddress},
     {QStringLiteral("SUBMITTEDBY"), HeadCashierName}},
    QStringLiteral("Monthly QFS Report")};

namespace {

// The procedures belong to the main window, under whose name their failures are logged.
const QString FormName = QStringLiteral("frmMainCashier");

QString nameInCapitals(const QString &employeeID)
{
    return Module1::GetEmployeeName(employeeID).toUpper();
}

QString valueOf(Value value, const ReportMenu::Period &period)
{
    switch (value) {
    case FirstDate:
        return period.date.isEmpty() ? period.start : period.date;
    case EndDate:
        return period.end;
    case Collector:
        return period.collector;
    case CollectorName:
        return nameInCapitals(period.collector);
    case CashierName:
        return nameInCapitals(Module1::gCashierID);
    case HeadCashierName:
        return nameInCapitals(Module1::gHeadCashierID);
    case HospitalName:
        return Module1::gHospitalName.toUpper();
    case HospitalAddress:
        return Module1::gHospitalAddress;
    case CashierTitle:
        return QStringLiteral("Cashier");
    case SectionHeadTitle:
        return QStringLiteral("OIC, Cashier Section");
    }
    return {};
}

// The first of the report's parameters that the field's name in capitals matches; nullptr when none.
const Parameter *listedAs(const NamedReport &report, const QString &fieldName)
{
    const QString name = fieldName.toUpper();
    for (const Parameter &parameter : report.parameters) {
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
    opened->setTextProperty(ReportEngine::Report::HospitalNameProperty, Module1::gHospitalName);
    for (ReportEngine::ReportTable *table : opened->tables())
        Module1::SetReportTableLogOn(table);
    for (ReportEngine::ParameterField *field : opened->parameterFields()) {
        if (const Parameter *listed = listedAs(report, field->name()))
            field->setCurrentValue(valueOf(listed->value, period));
    }
    return opened;
}

void showModally(const NamedReport &report, const std::shared_ptr<ReportEngine::Report> &opened, QWidget *parent)
{
    frmReport viewer(parent);
    if (!report.caption.isEmpty())
        viewer.setWindowTitle(report.caption);
    ReportEngine::ReportViewer *control = viewer.crvReport();
    control->setReportSource(opened);
    if (report.withoutGroupTree) {
        control->setDisplayGroupTree(false);
        control->setEnableGroupTree(false);
    }
    control->viewReport();
    ModalDialog::Exec(viewer);
}

void run(const NamedReport &report, QWidget *parent)
{
    const ReportMenu::Period period = ReportMenu::ChosenPeriod(report.dialog);
    if (period.cancelled())
        return;
    showModally(report, openReport(report, period), parent);
}

} // namespace

void Show(const NamedReport &report, QWidget *parent)
{
    ErrorTrap::HandleEvent(FormName, report.procedure, [&] { run(report, parent); });
}

} // namespace NamedParameterReports
