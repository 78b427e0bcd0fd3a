#pragma once

#include "platform/Connection.h"

#include <QDateTime>
#include <QString>

class QWidget;

// The values the whole program shares for one run, and the small utilities every window calls.
namespace Module1 {

// The session's connection, taken over from the sign-in; nearly every statement runs on it.
extern Database::Connection gConnection;

// The server's date and time, read once at start-up, as text that converts back unchanged.
extern QString gServerDate;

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
