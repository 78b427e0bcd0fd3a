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

// A refused statement as DatabaseStatement, with the server's primary message (never its detail,
// context or the statement), where every value of the statement that the message quotes reads
// "value n" instead.
RuntimeError StatementError(const QString &message, const QStringList &values = {});

// A misuse of the layer itself (a closed connection, no open transaction), as DatabaseStatement.
RuntimeError UsageError(const QString &description);

} // namespace Database
