#pragma once

#include "RuntimeError.h"

#include <QString>
#include <QVariantList>

class QSqlError;

namespace Database {

// The source of every error the database layer raises.
QString ErrorSource();

// A refused log-on as DatabaseUnspecified, with the server's or libpq's own text.
RuntimeError ConnectError(const QSqlError &error);

// A refused statement as DatabaseStatement, with the server's primary message only: the lines
// after it (detail, context, the statement with its values) and any bound value that the message
// quotes are left out.
RuntimeError StatementError(const QSqlError &error, const QVariantList &values = {});

// A misuse of the layer itself (a closed connection, no open transaction), as DatabaseStatement.
RuntimeError UsageError(const QString &description);

} // namespace Database
