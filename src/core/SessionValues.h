#pragma once

#include <QDate>
#include <QString>

// The values the whole program shares for one run. Everything starts empty and is filled by the
// start-up, the environment dialog and the few windows that change the collector, the head
// cashier or the print preference. They hold no window or connection, so that the command
// builders can read them without the rest of the session (shell/Module1.h).
namespace Module1 {

// The hospital, from its information row.
extern QString gHospitalName;
extern QString gHospitalAddress;
extern QString gMTSServerName;
// The server's date and time, read once at start-up, as text that converts back unchanged.
extern QString gServerDate;

// The user and the collector whose receipts are issued.
extern QString gDeptCode;
extern QString gCashierID;
extern bool gDirectPrint;

// The cashier's environment, stored when it is confirmed.
extern double gORFrom;
extern double gORTo;
extern double gORNumber;
extern QString gORSuffix;
extern QString gCashierName;
extern QString gPrincipalOR;
extern QString gBatch;
extern QDate gRemitDate;
extern QDate gCutOffDate;
extern QString gShift;
extern QString gShiftName;
extern QString gReceiptType;

// The cash options.
extern QString gHeadCashierID;
extern bool gDiscount;
extern bool gViewReceipt;

// The receipt type letter of the receipt being entered: C, D, I, O, L or M.
extern QString gTransactionType;

// The employee code of the signed-in user, which a receipt master records beside the collector.
// It comes from the session that signed the user in (shell/SessionState.cpp answers it from
// gCurrentUser); with no session, or nobody signed in, reading it raises 91.
using EmployeeCodeSource = QString (*)();
void SetEmployeeCodeSource(EmployeeCodeSource source);
QString SignedInEmployeeCode();

} // namespace Module1
