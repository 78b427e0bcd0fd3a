#include "suite/Corvane_User/SignIn.h"

#include "platform/Recordset.h"
#include "platform/RuntimeError.h"

namespace Corvane_User {

namespace {

const QString BindProcedure = QStringLiteral("PASSWORD..spBindConnection");

} // namespace

PasswordCheck CheckPassword(Database::Connection &connection, const QString &employeeCode, const QString &password,
                            const QString &deptCode)
{
    const QString ticket = connection
                               .callProcedure(QStringLiteral("PASSWORD..spCheckPassword"),
                                              {employeeCode, password, deptCode})
                               .text(QStringLiteral("Ticket"));
    Database::Recordset rs = connection.callProcedure(QStringLiteral("PASSWORD..spSignIn"), {ticket});
    PasswordCheck check;
    if (rs.eof())
        return check;
    check.matched = true;
    check.allowed = rs.field(QStringLiteral("Allowed")).toBool();
    if (!check.allowed)
        return check;
    check.user = {rs.text(QStringLiteral("EmployeeID")), rs.text(QStringLiteral("EmployeeName")),
                  rs.text(QStringLiteral("DeptCode")), rs.text(QStringLiteral("UserRights"))};
    auto binding = std::make_shared<Database::SessionBinding>();
    binding->set(BindProcedure, {rs.text(QStringLiteral("SessionKey"))});
    connection.setSessionBinding(binding, true);
    return check;
}

void SignOut(const Database::Connection &connection)
{
    try {
        connection.callProcedure(QStringLiteral("PASSWORD..spSignOut"));
    } catch (const RuntimeError &) {
    }
    if (const auto binding = connection.sessionBinding())
        binding->clear();
}

void TakeSignIn(Database::Connection &program, const Database::Connection &signedIn)
{
    const auto binding = program.sessionBinding();
    if (binding)
        binding->takeFrom(*signedIn.sessionBinding());
    else
        program.setSessionBinding(signedIn.sessionBinding(), false);
}

} // namespace Corvane_User
