#pragma once

// Reports of the menu's family that no menu item, button or window reaches: each asks for its
// period, opens its template with its values by position and shows it in a viewer window, as a
// report-menu item does (reports/ReportMenu.h). The main frame holds one procedure for each.
namespace UnlistedReports {

void DailyCashierReport();
void CheckPaymentReport();
void InPatientDailyCollection();
void MabRentalCollection();
void ReportOfCollection();
void ObCollection();
void ObCollectionPerCollector();
void OutPatientDailyCollection();
void DailyProfessionalFeeCollection();
void MonthlyDiscount();
void ProfessionalFeeSummary();
void MonthlyCollectionByCollector();
void ListOfDeposits();
void ListOfPayments();
void TotalCollectionOfTheDay();
void TreadmillCollectionPerCollector();
void TreadmillCollection();
void WithholdingAtSourceCollection();

} // namespace UnlistedReports
