#pragma once

#include "platform/Connection.h"

#include <QString>

namespace Corvane_User {

// The user that the database let sign in.
struct SignedInUser
{
    QString employeeCode;
    QString employeeName;
    QString deptCode;
    QString userRights;
};

// What the database answered to a code and password.
struct PasswordCheck
{
    // The code and password matched.
    bool matched = false;
    // The user may use the cashier program: the database decides by the user's department.
    bool allowed = false;
    SignedInUser user;
};

// Checks the code and password on the connection, outside a transaction: the database answers a
// check only from a transaction other than the one that made it. An allowed user is signed in: the
// database binds the connection to the user, and the connection's binding keeps the sign-in's
// secret in memory to bind its reopened sessions and its clones. After repeated failures of one
// code the database answers more slowly.
PasswordCheck CheckPassword(Database::Connection &connection, const QString &employeeCode, const QString &password);

// Checks the password that opens the user-settings editor, as the sign-in's is checked, on a
// connection signed in by an employee of the IT department; the database refuses any other. A
// right password lets this sign-in write user settings and rights.
bool CheckSettingsPassword(const Database::Connection &connection, const QString &password);

// Ends the sign-in the connection is bound to: no connection of it stays bound, and the connection
// and its clones bind no more; the secret is cleared. A sign-in also ends when its last connection
// does, so a sign-out that cannot reach the server is not reported.
void SignOut(const Database::Connection &connection);

// The program's connection, and every connection cloned from it, go on for the user signed in on
// signedIn: each binds itself again before its next statement. The sign-in's secret moves into the
// program's binding, which signedIn shares from then on, so that the program holds it once.
void TakeSignIn(Database::Connection &program, Database::Connection signedIn);

} // namespace Corvane_User
