/*
 * Signs a user in and out through password procedures that answer in two steps, and moves a
 * sign-in between connections by sharing a session binding. checkedAndAnswered runs the check
 * procedure, then passes its Ticket to the answering procedure. CheckPassword and
 * CheckSettingsPassword both go through it. Only an allowed sign-in installs a binding, built from
 * the bind procedure and the returned session key. SignOut clears that binding, and TakeSignIn
 * makes two connections share one binding.
 */
#include "suite/Corvane_User/SignIn.h"

#include "platform/Recordset.h"
#include "platform/RuntimeError.h"

namespace Corvane_User {

namespace {

const QString BindProcedure = QStringLiteral("PASSWORD..spBindConnection");

// A password check returns a ticket, which the answering procedure answers from a transaction of
// its own: each call here runs outside a transaction, so the check is committed first.
Database::Recordset checkedAndAnswered(const Database::Connection &connection, const QString &check,
                                       const QVariantList &values, const QString &answer)
{
    const QString ticket = connection.callProcedure(check, values).text(QStringLiteral("Ticket"));
    // The answering procedure gets the ticket as its only argument, whatever values the check
    // took.
    return connection.callProcedure(answer, {ticket});
}

} // namespace

PasswordCheck CheckPassword(Database::Connection &connection, const QString &employeeCode, const QString &password)
{
    Database::Recordset rs = checkedAndAnswered(connection, QStringLiteral("PASSWORD..spCheckPassword"),
                                                {employeeCode, password}, QStringLiteral("PASSWORD..spSignIn"));
    PasswordCheck check;
    // No row means the code and password did not match: matched and allowed stay false and the
    // user stays empty.
    if (rs.eof())
        return check;
    check.matched = true;
    check.allowed = rs.field(QStringLiteral("Allowed")).toBool();
    // A matched but refused user gets no user data and leaves the connection unbound.
    if (!check.allowed)
        return check;
    check.user = {rs.text(QStringLiteral("EmployeeID")), rs.text(QStringLiteral("EmployeeName")),
                  rs.text(QStringLiteral("DeptCode")), rs.text(QStringLiteral("UserRights"))};
    // Each allowed sign-in gets a new binding object; any binding the connection held before is
    // replaced.
    auto binding = std::make_shared<Database::SessionBinding>();
    binding->set(BindProcedure, {rs.text(QStringLiteral("SessionKey"))});
    connection.setSessionBinding(binding, true);
    return check;
}

bool CheckSettingsPassword(const Database::Connection &connection, const QString &password)
{
    return checkedAndAnswered(connection, QStringLiteral("PASSWORD..spCheckSettingsPassword"), {password},
                              QStringLiteral("PASSWORD..spAnswerSettingsPassword"))
        .field(QStringLiteral("PasswordValid"))
        .toBool();
}

void SignOut(const Database::Connection &connection)
{
    try {
        connection.callProcedure(QStringLiteral("PASSWORD..spSignOut"));
    } catch (const RuntimeError &) {
    }
    // The binding is cleared after the call whether or not the server answered; a connection
    // without one has nothing to clear.
    if (const auto binding = connection.sessionBinding())
        binding->clear();
}

void TakeSignIn(Database::Connection &program, Database::Connection signedIn)
{
    const auto binding = program.sessionBinding();
    // A program connection with no binding of its own takes signedIn's binding object itself.
    if (!binding) {
        program.setSessionBinding(signedIn.sessionBinding(), false);
        return;
    }
    // signedIn must have a binding here, since it is dereferenced without a check; afterwards both
    // connections point at the program's object.
    binding->takeFrom(*signedIn.sessionBinding());
    signedIn.setSessionBinding(binding, true);
}

} // namespace Corvane_User
