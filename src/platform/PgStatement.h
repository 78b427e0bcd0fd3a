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

// Sends the statement (without values), waits until the server's answer begins to arrive, and
// shuts the socket without reading it, as a network that fails at that moment does: the server
// has done the statement, and the program never learns so. For drills.
void SendAndDropAnswer(PGconn *connection, const QString &statement);

// Whether the server still holds the connection, as far as can be known without sending anything:
// what the server sent while the connection was idle is read without waiting, and a server process
// that was ended has sent its last message and closed the socket.
bool StillConnected(PGconn *connection);

// The first line of libpq's message about the connection ("server closed the connection
// unexpectedly").
QString ConnectionMessage(PGconn *connection);

} // namespace Database
