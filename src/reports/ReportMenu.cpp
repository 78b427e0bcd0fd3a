/*
 * Runs the menu's reports. ChosenPeriod shows the dialog the item names and turns that dialog's
 * properties into a Period. ValueOf maps each Value to text, or to the integer 0, drawing on the
 * period or on Module1's globals. Run stops on a cancelled period. Otherwise openReport sets the
 * pointer, opens the template and its subreports with the values in list order, and may offer the
 * export. Module1::ShowReport then shows the report.
 */
#include "reports/ReportMenu.h"

#include "platform/App.h"
#include "reports/ReportExportOffer.h"
#include "reports/frmSelectDate.h"
#include "reports/frmSelectDateCollector.h"
#include "reports/frmSelectDateRange.h"
#include "reports/frmSelectDateRangeCollector.h"
#include "reports/frmSelectDateRangePerPatient.h"
#include "reports/frmSelectMonth.h"
#include "reports/frmSelectMonthCollector.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QVariantList>

namespace ReportMenu {

namespace {

// Each reader copies only the properties its dialog has; every other field of the Period stays
// empty.
Period dateOf(const frmSelectDate &dialog)
{
    Period period;
    period.date = dialog.SelectedDate();
    return period;
}

Period dateOf(const frmSelectDateCollector &dialog)
{
    Period period;
    period.date = dialog.SelectedDate();
    period.collector = dialog.SelectedCollector();
    return period;
}

// Serves both range dialogs directly and is the base that collectorRangeOf and patientRangeOf
// build on.
template<typename Window>
Period rangeOf(const Window &dialog)
{
    Period period;
    period.start = dialog.StartDate();
    period.end = dialog.EndDate();
    return period;
}

Period collectorRangeOf(const frmSelectDateRangeCollector &dialog)
{
    Period period = rangeOf(dialog);
    period.collector = dialog.SelectedCollector();
    return period;
}

Period patientRangeOf(const frmSelectDateRangePerPatient &dialog)
{
    Period period = rangeOf(dialog);
    period.patientType = dialog.PatientType();
    return period;
}

Period monthOf(const frmSelectMonth &dialog)
{
    Period period;
    period.date = dialog.SelectedDate();
    period.firstDay = dialog.SelectedStartDate();
    period.lastDay = dialog.SelectedEndDate();
    return period;
}

// This reader leaves firstDay and lastDay empty, so FirstDay and LastDay come out as "" for the
// MonthCollector dialog.
Period monthOf(const frmSelectMonthCollector &dialog)
{
    Period period;
    period.date = dialog.SelectedDate();
    period.collector = dialog.SelectedCollector();
    return period;
}



// Values keep the row's order, because the template takes them by position.
QVariantList valuesOf(const QList<Value> &values, const Period &period)
{
    QVariantList list;
    for (const Value value : values)
        list.append(ValueOf(value, period));
    return list;
}

// The report's pointer from construction to destruction, so that an error gives it back too.
class RunPointer
{
public:
    explicit RunPointer(Pointer pointer)
    {
        QApplication::setOverrideCursor(pointer == Pointer::Arrow ? Qt::ArrowCursor : Qt::WaitCursor);
    }
    // The destructor restores the cursor, so a failure while opening still returns the pointer to
    // the user.
    ~RunPointer() { QApplication::restoreOverrideCursor(); }
    RunPointer(const RunPointer &) = delete;
    RunPointer &operator=(const RunPointer &) = delete;
};

// The report opened (and exported) under its pointer, which ends before the viewer shows.
void openReport(const MenuReport &report, const Period &period, const QDateTime &confirmedAt)
{
    // The pointer covers the main report, its subreports and the export question, which is asked
    // while the override cursor is still set.
    const RunPointer pointer(report.pointer);
    const QVariantList values = valuesOf(report.values, period);
    Module1::OpenReport(QStringLiteral("Billing"), QDir(App::Path()).filePath(report.templateName), values);
    // The subreports take two values more than the report, which stand for nothing and stay empty.
    const QVariantList subreportValues = values + QVariantList{QString(), QString()};
    // For example, a row with three values gives each of these subreports five: the three values,
    // then "" and "".
    for (const QString &subreport : report.subreports)
        Module1::OpenSubreport(subreport, subreportValues);
    // These subreports are given only their own values, without the two extra empty texts.
    for (const Subreport &subreport : report.subreportsWithOwnValues)
        Module1::OpenSubreport(subreport.name, valuesOf(subreport.values, period));
    if (report.exportOffer)
        ReportExportOffer::Offer(report.templateName, confirmedAt);
}

} // namespace

Period ChosenPeriod(Dialog dialog)
{
    switch (dialog) {
    case Dialog::Day:
        // Each dialog is the single window kept for the program's run, and the call returns only
        // after that window has closed.
        return dateOf(ShownPeriodDialog<frmSelectDate>());
    case Dialog::DayCollector:
        return dateOf(ShownPeriodDialog<frmSelectDateCollector>());
    case Dialog::Range:
        return rangeOf(ShownPeriodDialog<frmSelectDateRange>());
    case Dialog::RangeCollector:
        return collectorRangeOf(ShownPeriodDialog<frmSelectDateRangeCollector>());
    case Dialog::RangePerPatient:
        return patientRangeOf(ShownPeriodDialog<frmSelectDateRangePerPatient>());
    case Dialog::Month:
        return monthOf(ShownPeriodDialog<frmSelectMonth>());
    case Dialog::MonthCollector:
        return monthOf(ShownPeriodDialog<frmSelectMonthCollector>());
    }
    // Not reached for any listed dialog. If it were, the empty Period would read as cancelled.
    return {};
}

QVariant ValueOf(Value value, const Period &period)
{
    switch (value) {
    case Value::Date:
        return period.date;
    case Value::Start:
        return period.start;
    case Value::End:
        return period.end;
    case Value::FirstDay:
        return period.firstDay;
    case Value::LastDay:
        return period.lastDay;
    case Value::Collector:
        return period.collector;
    case Value::PatientType:
        return period.patientType;
    case Value::HospitalName:
        return Module1::gHospitalName;
    case Value::HospitalAddress:
        return Module1::gHospitalAddress;
    case Value::UserName:
        return Module1::gCurrentUser->EmployeeName();
    case Value::Blank:
        return QString();
    case Value::Cash:
        return QStringLiteral("C");
    case Value::Other:
        return QStringLiteral("O");
    case Value::Zero:
        // This is the only value that is not text.
        return 0;
    case Value::ChosenMonth:
        // Gives the same text as Date; for the month dialogs, that text is the chosen month's
        // first day.
        return period.date;
    case Value::EmployeeCode:
        return Module1::gCurrentUser->employeecode();
    case Value::HospitalNameCapitals:
        return Module1::gHospitalName.toUpper();
    case Value::HeadCashierName:
        // Uses the head cashier's stored ID, not anything chosen in the dialog.
        return Module1::GetEmployeeName(Module1::gHeadCashierID).toUpper();
    case Value::CollectorName:
        return Module1::GetEmployeeName(Module1::gCashierID).toUpper();
    case Value::ChosenCollectorName:
        // Uses the collector's ID as typed at View, so an ID the dialog let through empty gives
        // whatever GetEmployeeName returns for "".
        return Module1::GetEmployeeName(period.collector).toUpper();
    case Value::OicCashierSection:
        return QStringLiteral("OIC, Cashier Section");
    case Value::CashierTitle:
        return QStringLiteral("Cashier");
    }
    // Not reached for any listed value; if it were, the result would be an invalid QVariant.
    return {};
}

void Run(const MenuReport &report)
{
    const Period period = ChosenPeriod(report.dialog);
    if (period.cancelled())
        return;
    // The moment the dialog was confirmed names an export.
    openReport(report, period, QDateTime::currentDateTime());
    // By this point the pointer has already been restored, because openReport's RunPointer was
    // destroyed when that call returned.
    Module1::ShowReport(report.showGroupTree, report.title, false, false);
}

} // namespace ReportMenu
