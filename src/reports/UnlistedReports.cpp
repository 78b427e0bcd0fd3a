/*
 * Builds one ReportMenu::Run request for each report: which period dialog to ask with, the ordered
 * list of values, the template file and the window title. No function keeps state or depends on
 * another, so they can be called in any order. Most of the daily reports share one request shape
 * through runDailyWithUser and differ only in template and title. The rest spell out their own
 * request because their dialog, values or extras differ. Keep each .values list in the order
 * shown, since its entries are positional.
 */
#include "reports/UnlistedReports.h"

#include "reports/ReportMenu.h"

namespace UnlistedReports {

namespace {

using enum ReportMenu::Dialog;
using enum ReportMenu::Value;
using ReportMenu::Run;

// The daily reports that print the signed-in user beneath the hospital's address.
void runDailyWithUser(const QString &templateName, const QString &title)
{
    // Values in this order: Date, then UserName, then HospitalAddress.
    Run({.dialog = Day, .values = {Date, UserName, HospitalAddress}, .templateName = templateName, .title = title});
}

} // namespace

// The template of the menu's daily cash summary, given the day alone and shown under its own title.
void DailyCashierReport()
{
    // Zero appears twice, as the fourth and fifth values. Both must stay for the positions after
    // HospitalAddress to line up.
    Run({.dialog = Day,
         .values = {Date, HospitalName, HospitalAddress, Zero, Zero},
         .templateName = QStringLiteral("DailyReportSummary.rpt"),
         .title = QStringLiteral("Daily Cashier's Report")});
}

void CheckPaymentReport()
{
    // The subreport summary_percollector gets a list of its own that holds only Date, apart from
    // the three main values.
    Run({.dialog = Day,
         .values = {Date, HospitalName, HospitalAddress},
         .templateName = QStringLiteral("ReportCheckPayment.rpt"),
         .title = QStringLiteral("Check Payment Report"),
         .subreportsWithOwnValues = {{QStringLiteral("summary_percollector"), {Date}}}});
}

void InPatientDailyCollection()
{
    runDailyWithUser(QStringLiteral("inpatientdailycollectionrep.rpt"),
                     QStringLiteral("In Patient Daily Collection Report"));
}

void MabRentalCollection()
{
    runDailyWithUser(QStringLiteral("mabrentalcollection.rpt"), QStringLiteral("MAB Rental Collection"));
}

void ReportOfCollection()
{
    // Asks for a month, not a day, and puts ChosenMonth first. MonthlyDiscount puts it last.
    Run({.dialog = Month,
         .values = {ChosenMonth, HospitalAddress},
         .templateName = QStringLiteral("ReportMonthlyCollection.rpt"),
         .title = QStringLiteral("Report of Collection")});
}

void ObCollection()
{
    runDailyWithUser(QStringLiteral("obcollectionrep.rpt"), QStringLiteral("OB Collection Report"));
}

void ObCollectionPerCollector()
{
    // Shares ObCollection's title but passes EmployeeCode, not UserName, as the second value.
    Run({.dialog = Day,
         .values = {Date, EmployeeCode, HospitalAddress},
         .templateName = QStringLiteral("obcollectionreppercollector.rpt"),
         .title = QStringLiteral("OB Collection Report")});
}

void OutPatientDailyCollection()
{
    runDailyWithUser(QStringLiteral("outpatientdailycollectionrep.rpt"),
                     QStringLiteral("Out Patient Daily Collection Report"));
}

void DailyProfessionalFeeCollection()
{
    // Four values: the same three as ObCollectionPerCollector, then UserName last.
    Run({.dialog = Day,
         .values = {Date, EmployeeCode, HospitalAddress, UserName},
         .templateName = QStringLiteral("DailyCashCollection_PF.rpt"),
         .title = QStringLiteral("Daily Professional Fee Collection Report")});
}

void MonthlyDiscount()
{
    // The only request here that sets .pointer; every other one leaves it at its default.
    Run({.dialog = Month,
         .values = {HospitalNameCapitals, HospitalAddress, HeadCashierName, ChosenMonth},
         .templateName = QStringLiteral("ReportMonthlyDiscount.rpt"),
         .title = QStringLiteral("Total Monthly Discount Report"),
         .pointer = ReportMenu::Pointer::Arrow});
}

// The current collector's name is printed twice: over the report and at its foot.
void ProfessionalFeeSummary()
{
    // Asks for a range, so Start and End lead. OicCashierSection closes the eight values.
    Run({.dialog = Range,
         .values = {Start, End, CollectorName, HeadCashierName, HospitalNameCapitals, HospitalAddress, CollectorName,
                    OicCashierSection},
         .templateName = QStringLiteral("ReportSummaryProfessionalFee.rpt"),
         .title = QStringLiteral("Summary of Professional Fees")});
}

void MonthlyCollectionByCollector()
{
    // Pairs the MonthCollector dialog with ChosenCollectorName, where ProfessionalFeeSummary uses
    // CollectorName.
    Run({.dialog = MonthCollector,
         .values = {HospitalNameCapitals, HospitalAddress, ChosenCollectorName, ChosenMonth},
         .templateName = QStringLiteral("ReportMonthlyCollectionByCollector.rpt"),
         .title = QStringLiteral("Report of Collection (Monthly Breakdown by Collector)")});
}

void ListOfDeposits()
{
    runDailyWithUser(QStringLiteral("ReportListOfDeposit.rpt"), QStringLiteral("List of Deposits"));
}

// The payments list is shown under the deposits' title.
void ListOfPayments()
{
    runDailyWithUser(QStringLiteral("ReportListOfPayments.rpt"), QStringLiteral("List of Deposits"));
}

void TotalCollectionOfTheDay()
{
    runDailyWithUser(QStringLiteral("totalcollectionoftheday.rpt"), QStringLiteral("Total Collection of the Day"));
}

void TreadmillCollectionPerCollector()
{
    // Shown under the general title "Daily Collection Report", not a treadmill one.
    runDailyWithUser(QStringLiteral("treadmillcollectionpercollector.rpt"), QStringLiteral("Daily Collection Report"));
}

void TreadmillCollection()
{
    runDailyWithUser(QStringLiteral("treadmillcollection.rpt"), QStringLiteral("Treadmill Report"));
}

void WithholdingAtSourceCollection()
{
    runDailyWithUser(QStringLiteral("withholdingatsourcecollection.rpt"),
                     QStringLiteral("Withholding/Source Collection"));
}

} // namespace UnlistedReports
