#include "PgStatement.h"

#include "BoundValue.h"
#include "DatabaseError.h"
#include "StatementText.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <vector>

namespace Database {

namespace {

bool succeeded(const PGresult *result)
{
    switch (PQresultStatus(result)) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_EMPTY_QUERY:
        return true;
    default:
        return false;
    }
}

QString firstLine(const char *text)
{
    return QString::fromUtf8(text).section(u'\n', 0, 0).trimmed();
}

// The connection's own message stands in when the server sent none (a lost connection).
QString primaryMessage(PGconn *connection, const PGresult *result)
{
    const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return firstLine(primary ? primary : PQerrorMessage(connection));
}

QString sqlStateOf(const PGresult *result)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return QString::fromLatin1(state ? state : "");
}

bool readable(PGconn *connection)
{
    pollfd socket{PQsocket(connection), POLLIN, 0};
    return poll(&socket, 1, 0) > 0;
}

QStringList valueTexts(const QList<std::optional<QByteArray>> &parameters)
{
    QStringList texts;
    for (const std::optional<QByteArray> &parameter : parameters)
        texts.append(parameter ? QString::fromUtf8(*parameter) : QString());
    return texts;
}

PGresult *sendWithParameters(PGconn *connection, const QByteArray &statement,
                            const QList<std::optional<QByteArray>> &parameters)
{
    std::vector<const char *> values;
    values.reserve(parameters.size());
    for (const std::optional<QByteArray> &parameter : parameters)
        values.push_back(parameter ? parameter->constData() : nullptr);
    return PQexecParams(connection, statement.constData(), int(values.size()), nullptr, values.data(), nullptr,
                        nullptr, 0);
}

} // namespace

PGconn *PgConnection(const QSqlDatabase &database)
{
    const QVariant handle = database.driver()->handle();
    // Qt names the type by the typedef or by the struct behind it, depending on the compiler.
    const QByteArray type = handle.typeName();
    PGconn *connection =
        type == "PGconn*" || type == "pg_conn*" ? *static_cast<PGconn *const *>(handle.data()) : nullptr;
    if (!connection)
        throw RuntimeError(RuntimeError::DatabaseUnspecified,
                           QStringLiteral("The database driver holds no PostgreSQL connection."), ErrorSource());
    return connection;
}

PgResult RunStatement(PGconn *connection, const QString &statement, const QVariantList &values)
{
    const QByteArray text = NumberedPlaceholders(statement, values.size()).toUtf8();
    const QList<std::optional<QByteArray>> parameters = ParameterTexts(values);
    PgResult result(parameters.isEmpty() ? PQexec(connection, text.constData())
                                         : sendWithParameters(connection, text, parameters));
    if (!result || !succeeded(result.get()))
        throw StatementError(primaryMessage(connection, result.get()), valueTexts(parameters), sqlStateOf(result.get()));
    return result;
}

// The answer's first bytes arrive once the server has finished the statement; a server that ends
// instead closes the socket, which wakes the wait as well.
void SendAndDropAnswer(PGconn *connection, const QString &statement)
{
    if (!PQsendQuery(connection, statement.toUtf8().constData()))
        throw StatementError(ConnectionMessage(connection));
    pollfd socket{PQsocket(connection), POLLIN, 0};
    while (poll(&socket, 1, -1) < 0 && errno == EINTR) {
    }
    ::shutdown(PQsocket(connection), SHUT_RDWR);
}

// A few rounds at most: an ended server process sends its last message and then closes, which
// libpq sees as the end of the input on the round after the message.
bool StillConnected(PGconn *connection)
{
    for (int round = 0; round < 4 && PQstatus(connection) == CONNECTION_OK && readable(connection); ++round) {
        if (!PQconsumeInput(connection))
            break;
    }
    return PQstatus(connection) == CONNECTION_OK;
}

QString ConnectionMessage(PGconn *connection)
{
    return firstLine(PQerrorMessage(connection));
}

} // namespace Database
