#pragma once

class QWidget;

// The in-patient clearance slip of the main frame's toolbar.
namespace ClearanceSlip {

// The cashier picks an admitted in-patient from the look-up's list; the patient is put on the
// cashier's discharge list, committed on a connection of its own, and the slip
// CashierClearanceSlip.rpt from the program folder is shown modally over the owner for viewing
// and printing. Nothing picked: "There are no in-patients found." Nothing is trapped: a failure
// reaches the caller, after the discharge list's transaction was rolled back.
void PrintClearanceSlip(QWidget *owner);

} // namespace ClearanceSlip
