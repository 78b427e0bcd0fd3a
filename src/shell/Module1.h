#pragma once

#include "core/SessionValues.h"
#include "platform/Connection.h"

#include <QDateTime>
#include <QString>

#include <memory>

class MainFrame;
class QWidget;
namespace Corvane_User { class clsCurrentUser; }
namespace Lookmere { class clsCodeSearch; }
namespace Paywick { class clsPaywick; }
namespace ReportEngine { class Report; }

// The session of the run (the signed-in user, its connection, the look-ups and the report in use)
// beside the shared values of core/SessionValues.h, and the small utilities every window calls.
namespace Module1 {

// The signed-in session; replaced when the lock screen is unlocked.
extern std::shared_ptr<Corvane_User::clsCurrentUser> gCurrentUser;
// The session's connection, taken over from the sign-in; nearly every statement runs on it.
extern Database::Connection gConnection;
extern std::shared_ptr<Lookmere::clsCodeSearch> gCodeSearch;
extern std::shared_ptr<Paywick::clsPaywick> gCashierLookup;
// The report being shown or printed; one at a time.
extern std::shared_ptr<ReportEngine::Report> gReport;

// Reads the server's date and time into gServerDate; falls back to the workstation's date.
void GetServerDate();

// Enables the rights-controlled menu items and toolbar buttons of the frame from the user's
// rights row for the given program (form type "1" is the cashier program).
void ApplyUserRights(const MainFrame &frame, const QString &userID, const QString &formType);
// The same for the frame of the run (MainFrame::current()), which must exist: for the windows
// that change a user's rights while the frame shows them.
void ApplyUserRights(const QString &userID, const QString &formType);

// Shows the cashier's environment dialog; true when the cashier confirmed it.
bool ShowCashierOptions();

// A typed amount as a number: its value when numeric, else 0; never fails.
double ToDouble(const QString &text);

// "Juan S. Dela Cruz": first name, middle initial, last name from the employee table; "" when
// there is no such employee.
QString GetEmployeeName(const QString &employeeID);

// The first letters of first, middle and last name as stored; "" when there is no such employee.
QString GetEmployeeInitials(const QString &employeeID);

// The receipt form style of the environment dialog's list: 0 "A", 1 "B", anything else "".
QString ReceiptTypeCode(int index);

// An out-patient ID is a digit ... "B", or "T" followed by a number.
bool IsOutpatientID(const QString &id);

// A window's size, place and state in the settings store, under the window's caption.
void RestoreWindowSize(QWidget *window);
void SaveWindowSize(QWidget *window);

} // namespace Module1
