#pragma once

#include "RuntimeError.h"

#include <QString>
#include <QStringList>

class QSqlError;

namespace Database {

// The source of every error the database layer raises.
QString ErrorSource();

// A refused log-on as DatabaseUnspecified, with the server's or libpq's own text.
RuntimeError ConnectError(const QSqlError &error);
// A log-on that the server did not answer within the connect timeout, as DatabaseUnspecified.
RuntimeError ConnectTimeoutError(const QSqlError &error, int seconds);

// A refused statement as DatabaseStatement, with the server's primary message (never its detail,
// context or the statement), where every value of the statement that the message quotes reads
// "value n" instead. A statement or lock timeout (SQLSTATE 57014, 55P03) says so first in words
// for the cashier; a deadlock or serialization failure (40P01, 40001), in which the server has
// rolled the work back, is told in words for the cashier alone.
RuntimeError StatementError(const QString &message, const QStringList &values = {}, const QString &sqlState = {});

// A misuse of the layer itself (a closed connection, no open transaction), as DatabaseStatement.
RuntimeError UsageError(const QString &description);

// What was under way when the connection was lost, which decides what the cashier is told.
enum class LostDuring {
    Action,       // a statement outside a transaction: it may or may not have been done
    Transaction,  // a transaction before its commit: the server dropped the work
    Commit,       // the commit itself: the work may or may not have been saved
};

// A lost connection as DatabaseConnectionLost, followed by the server's or libpq's reason.
RuntimeError ConnectionLostError(LostDuring during, const QString &reason);
// A lost connection that could not be reopened, as DatabaseConnectionLost, followed by the reason.
RuntimeError ReopenFailedError(const QString &reason);

} // namespace Database
