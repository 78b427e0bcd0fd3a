#include "DatabaseError.h"

#include <QRegularExpression>
#include <QSqlError>

namespace Database {

namespace {

// The driver appends the SQLSTATE in parentheses ("(42P01)", or "()" when there is none).
QString withoutSqlState(const QString &text)
{
    static const QRegularExpression sqlState(QStringLiteral(R"(\(\w{0,5}\)\s*$)"));
    return QString(text).remove(sqlState).trimmed();
}

QString driverText(const QSqlError &error)
{
    QString text = error.driverText();
    return text.remove(QRegularExpression(QStringLiteral("^QPSQL: "))).trimmed();
}

// The server quotes an input it cannot read ("invalid input syntax for type numeric: \"abc\"").
QString withoutValues(QString message, const QStringList &values)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!values.at(i).isEmpty())
            message.replace(u'"' + values.at(i) + u'"', QStringLiteral("value %1").arg(i + 1));
    }
    return message;
}

} // namespace

QString ErrorSource()
{
    return QStringLiteral("PostgreSQL");
}

RuntimeError ConnectError(const QSqlError &error)
{
    QString text = withoutSqlState(error.databaseText()).simplified();
    if (text.isEmpty())
        text = driverText(error);
    return RuntimeError(RuntimeError::DatabaseUnspecified, text, ErrorSource());
}

RuntimeError StatementError(const QString &message, const QStringList &values)
{
    return RuntimeError(RuntimeError::DatabaseStatement, withoutValues(message, values), ErrorSource());
}

RuntimeError UsageError(const QString &description)
{
    return RuntimeError(RuntimeError::DatabaseStatement, description, ErrorSource());
}

} // namespace Database
