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
    // The user may use the program of the department asked for.
    bool allowed = false;
    SignedInUser user;
};

// Checks the code and password on the connection, outside a transaction: the database answers a
// check only once it is committed. An allowed user is signed in: the database
// binds the connection to the user, and the connection keeps the sign-in's secret in memory to
// bind its reopened sessions and its clones. After repeated failures of one code the database
// answers more slowly.
PasswordCheck CheckPassword(Database::Connection &connection, const QString &employeeCode, const QString &password,
                            const QString &deptCode);

// Ends the sign-in the connection is bound to: no connection of it stays bound, and the connection
// and its clones bind no more. A sign-in also ends when its last connection does, so a sign-out
// that cannot reach the server is not reported.
void SignOut(const Database::Connection &connection);

// The program's connection, and every connection cloned from it, go on for the user signed in on
// signedIn: each binds itself again before its next statement.
void TakeSignIn(Database::Connection &program, const Database::Connection &signedIn);

} // namespace Corvane_User
