#pragma once

#include "PgResult.h"

#include <QString>
#include <QVariantList>
#include <libpq-fe.h>

class QSqlDatabase;

namespace Database {

// The libpq connection under an open connection of Qt's PostgreSQL driver; raises
// DatabaseUnspecified when the driver holds none.
PGconn *PgConnection(const QSqlDatabase &database);

// Runs the statement with its '?' placeholders as the parameters $1, $2, ... and the values as
// their text (ParameterTexts), the server inferring each parameter's type from the statement.
// Without values the text goes whole, so that it may hold several statements; the result is then
// the last one's. A refused statement raises DatabaseStatement with the server's primary message.
PgResult RunStatement(PGconn *connection, const QString &statement, const QVariantList &values);

} // namespace Database
