#include "shell/Module1.h"

#include "platform/Recordset.h"

namespace Module1 {

namespace {

// The display name is formed by the database, the one place that also names the signed-in user.
Database::Recordset readEmployee(const QString &employeeID)
{
    return gConnection.execute(
        QStringLiteral("SELECT FirstName, MiddleName, LastName, "
                       "password.fnEmployeeName(FirstName, MiddleName, LastName) AS EmployeeName "
                       "FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ? LIMIT 1"),
        {employeeID});
}

} // namespace

QString GetEmployeeName(const QString &employeeID)
{
    const Database::Recordset row = readEmployee(employeeID);
    return row.eof() ? QString() : row.text(QStringLiteral("EmployeeName"));
}

QString GetEmployeeInitials(const QString &employeeID)
{
    const Database::Recordset row = readEmployee(employeeID);
    if (row.eof())
        return QString();
    return row.text(QStringLiteral("FirstName")).left(1) + row.text(QStringLiteral("MiddleName")).left(1)
        + row.text(QStringLiteral("LastName")).left(1);
}

} // namespace Module1
