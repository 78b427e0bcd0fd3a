#include "shell/Module1.h"

#include "platform/Recordset.h"

#include <QStringList>

namespace Module1 {

namespace {

struct EmployeeRow
{
    bool found = false;
    QString first, middle, last;
};

EmployeeRow readEmployee(const QString &employeeID)
{
    Database::Recordset rs = gConnection.execute(
        QStringLiteral("SELECT FirstName, MiddleName, LastName FROM PASSWORD..tbPasswordMain "
                       "WHERE EmployeeID = ? LIMIT 1"),
        {employeeID});
    if (rs.eof())
        return {};
    return {true, rs.text(QStringLiteral("FirstName")), rs.text(QStringLiteral("MiddleName")),
            rs.text(QStringLiteral("LastName"))};
}

// Each blank-separated word with a capital first letter and the rest in small letters.
QString properCase(const QString &text)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString &word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

} // namespace

QString GetEmployeeName(const QString &employeeID)
{
    const EmployeeRow row = readEmployee(employeeID);
    if (!row.found)
        return QString();
    const QString middle = row.middle.isEmpty() ? QStringLiteral(" ")
                                                : QLatin1Char(' ') + row.middle.left(1).toUpper() + QStringLiteral(". ");
    return properCase(row.first) + middle + properCase(row.last);
}

QString GetEmployeeInitials(const QString &employeeID)
{
    const EmployeeRow row = readEmployee(employeeID);
    if (!row.found)
        return QString();
    return row.first.left(1) + row.middle.left(1) + row.last.left(1);
}

} // namespace Module1
