/*
 * Builds the RuntimeError values that the database layer raises, all with source "PostgreSQL":
 * log-on failures as DatabaseUnspecified, refused statements and misuse as DatabaseStatement, and
 * lost connections as DatabaseConnectionLost. The server's text is cleaned first, by dropping the
 * driver prefix, the trailing SQLSTATE and any quoted bound values. For timeouts, lock waits and
 * lost connections, a sentence for the cashier goes on the first line, with the cleaned text below
 * it.
 */
#include "DatabaseError.h"

#include <QRegularExpression>
#include <QSqlError>

namespace Database {

namespace {

const QString QueryCanceled = QStringLiteral("57014");
const QString LockNotAvailable = QStringLiteral("55P03");
const QString DeadlockDetected = QStringLiteral("40P01");
const QString SerializationFailure = QStringLiteral("40001");

// The driver appends the SQLSTATE in parentheses ("(42P01)", or "()" when there is none).
QString withoutSqlState(const QString &text)
{
    // The pattern is built once and strips only a parenthesised group of up to five word
    // characters at the very end, so "relation x does not exist (42P01)" loses just the code, and
    // "()" goes as well.
    static const QRegularExpression sqlState(QStringLiteral(R"(\(\w{0,5}\)\s*$)"));
    return QString(text).remove(sqlState).trimmed();
}

QString driverText(const QSqlError &error)
{
    QString text = error.driverText();
    // The prefix is removed only at the start of the text.
    return text.remove(QRegularExpression(QStringLiteral("^QPSQL: "))).trimmed();
}

QString connectText(const QSqlError &error)
{
    // simplified folds the server's multi-line log-on text onto one line; when the server gave no
    // text, the driver's own text is used instead.
    const QString text = withoutSqlState(error.databaseText()).simplified();
    return text.isEmpty() ? driverText(error) : text;
}

// The server quotes an input it cannot read ("invalid input syntax for type numeric: \"abc\"").
QString withoutValues(QString message, const QStringList &values)
{
    // Values are numbered from 1 in bind order, and empty ones are skipped, because a quoted empty
    // string cannot be told apart from other quoted text: with values ["abc"], the message above
    // ends "numeric: value 1".
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!values.at(i).isEmpty())
            message.replace(u'"' + values.at(i) + u'"', QStringLiteral("value %1").arg(i + 1));
    }
    return message;
}

// The words for the cashier on the first line, the server's own text for whoever looks into it
// on the next.
QString withReason(const QString &words, const QString &reason)
{
    return reason.isEmpty() ? words : words + u'\n' + reason;
}

// LostDuring::Action breaks out of the switch to the return after it, so that return also covers
// any value outside the three cases.
QString lostWords(LostDuring during)
{
    switch (during) {
    case LostDuring::Transaction:
        return QStringLiteral("The connection to the database was lost, and the work in progress was not saved. "
                              "The connection is reopened at the next action.");
    case LostDuring::Commit:
        return QStringLiteral("The connection to the database was lost while the work was being saved, so it is "
                              "not known whether it was saved. Check before saving it again.");
    case LostDuring::Action:
        break;
    }
    return QStringLiteral("The connection to the database was lost during this action. The connection is reopened "
                          "at the next action; check whether this action was done before repeating it.");
}

} // namespace

QString ErrorSource()
{
    return QStringLiteral("PostgreSQL");
}

RuntimeError ConnectError(const QSqlError &error)
{
    return RuntimeError(RuntimeError::DatabaseUnspecified, connectText(error), ErrorSource());
}

RuntimeError ConnectTimeoutError(const QSqlError &error, int seconds)
{
    // One second reads "1 second"; any other count reads as plural, such as "10 seconds".
    const QString wait = seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
    const QString words = QStringLiteral("The database server did not answer within %1. Check the network "
                                         "connection, or call the system administrator.")
                              .arg(wait);
    return RuntimeError(RuntimeError::DatabaseUnspecified, withReason(words, connectText(error)), ErrorSource());
}

RuntimeError StatementError(const QString &message, const QStringList &values, const QString &sqlState)
{
    // Quoted values are masked first, so the server's text kept under the timeout and lock words
    // carries none of them; a deadlock or serialization failure replaces that text altogether with
    // the cashier's words.
    QString description = withoutValues(message, values);
    if (sqlState == QueryCanceled)
        description = withReason(QStringLiteral("The database did not answer in time, and the action was stopped. "
                                                "Try again; if it happens again, call the system administrator."),
                                 description);
    else if (sqlState == LockNotAvailable)
        description = withReason(QStringLiteral("A record that this action needs is in use at another terminal. "
                                                "Try again in a moment."),
                                 description);
    else if (sqlState == DeadlockDetected || sqlState == SerializationFailure)
        description = QStringLiteral("Another terminal was saving the same records at the same moment, and nothing "
                                     "was saved. Please save again.");
    return RuntimeError(RuntimeError::DatabaseStatement, description, ErrorSource());
}

RuntimeError UsageError(const QString &description)
{
    return RuntimeError(RuntimeError::DatabaseStatement, description, ErrorSource());
}

RuntimeError ConnectionLostError(LostDuring during, const QString &reason)
{
    // The reason goes on a second line, and is left off when it is empty.
    return RuntimeError(RuntimeError::DatabaseConnectionLost, withReason(lostWords(during), reason), ErrorSource());
}

RuntimeError ReopenFailedError(const QString &reason)
{
    return RuntimeError(RuntimeError::DatabaseConnectionLost,
                        withReason(QStringLiteral("The connection to the database was lost and could not be reopened. "
                                                  "Check the network connection, or call the system administrator, "
                                                  "then try again."),
                                   reason),
                        ErrorSource());
}

} // namespace Database
