#include "Connection.h"

#include "DatabaseError.h"
#include "ObjectNames.h"
#include "PgStatement.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <atomic>

namespace Database {

namespace {

const QString Driver = QStringLiteral("QPSQL");

QString newConnectionName()
{
    static std::atomic<int> counter = 0;
    return QStringLiteral("Database::Connection %1").arg(++counter);
}

void apply(const ConnectionSettings &settings, QSqlDatabase &database)
{
    database.setHostName(settings.host);
    if (settings.port != 0)
        database.setPort(settings.port);
    database.setDatabaseName(settings.name);
    database.setUserName(settings.user);
}

QString procedureCall(const QString &name, qsizetype valueCount)
{
    const QStringList placeholders(valueCount, QStringLiteral("?"));
    return QStringLiteral("SELECT * FROM %1(%2)").arg(ObjectName(name), placeholders.join(QStringLiteral(", ")));
}

PgResult run(const QSqlDatabase &database, const QString &sql, const QVariantList &values)
{
    return RunStatement(PgConnection(database), sql, values);
}

} // namespace

// Only the name is kept: Qt removes a connection only when no QSqlDatabase copy of it is left.
struct Connection::State
{
    const QString name = newConnectionName();
    bool inTransaction = false;

    // A handle that outlives the application object (a global one) goes after Qt SQL has torn down
    // its list of connections; the process is ending then, and the server drops the connection.
    ~State()
    {
        if (!QCoreApplication::instance() || !QSqlDatabase::contains(name))
            return;
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
};

Connection::Connection()
    : m_state(std::make_shared<State>())
{
}

void Connection::open(const ConnectionSettings &settings)
{
    if (isOpen())
        throw RuntimeError(RuntimeError::DatabaseUnspecified,
                           QStringLiteral("Operation is not allowed when the object is open."), ErrorSource());
    if (QSqlDatabase::contains(m_state->name))
        QSqlDatabase::removeDatabase(m_state->name);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(Driver, m_state->name);
        apply(settings, database);
    }
    openSession();
}

Connection Connection::clone() const
{
    if (!QSqlDatabase::contains(m_state->name))
        throw RuntimeError(RuntimeError::DatabaseUnspecified,
                           QStringLiteral("Operation is not allowed when the object is closed."), ErrorSource());
    Connection copy;
    QSqlDatabase::cloneDatabase(m_state->name, copy.m_state->name);
    copy.openSession();
    return copy;
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_state->name) && QSqlDatabase::database(m_state->name, false).isOpen();
}

void Connection::close()
{
    m_state->inTransaction = false;
    if (QSqlDatabase::contains(m_state->name))
        QSqlDatabase::database(m_state->name, false).close();
}

Recordset Connection::execute(const QString &sql, const QVariantList &values) const
{
    return RecordsetOf(run(database(), MapObjectNames(sql), values).get());
}

int Connection::executeNonQuery(const QString &sql, const QVariantList &values) const
{
    return RowsAffected(run(database(), MapObjectNames(sql), values).get());
}

Recordset Connection::callProcedure(const QString &name, const QVariantList &values) const
{
    return RecordsetOf(run(database(), procedureCall(name, values.size()), values).get());
}

void Connection::beginTrans()
{
    const QSqlDatabase db = database();
    if (m_state->inTransaction)
        throw UsageError(QStringLiteral("The connection already has an open transaction."));
    run(db, QStringLiteral("BEGIN"), {});
    m_state->inTransaction = true;
}

void Connection::commitTrans()
{
    const QSqlDatabase db = database();
    if (!m_state->inTransaction)
        throw UsageError(QStringLiteral("No transaction is active."));
    // A COMMIT that fails has ended the transaction on the server (rolled back), so nothing is
    // left open whichever way it goes.
    m_state->inTransaction = false;
    const PgResult result = run(db, QStringLiteral("COMMIT"), {});
    // The server answers the COMMIT of a transaction in which a statement failed with ROLLBACK.
    if (qstrcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0)
        throw StatementError(QStringLiteral("Could not commit the transaction: a statement in it failed, and the "
                                            "server rolled it back."));
}

void Connection::rollbackTrans()
{
    if (!m_state->inTransaction)
        return;
    QSqlDatabase db = database();
    m_state->inTransaction = false;
    try {
        run(db, QStringLiteral("ROLLBACK"), {});
    } catch (const RuntimeError &) {
        db.close();
        throw;
    }
}

bool Connection::inTransaction() const
{
    return m_state->inTransaction;
}

QSqlDatabase Connection::database() const
{
    if (!isOpen())
        throw UsageError(QStringLiteral("Operation is not allowed when the object is closed."));
    return QSqlDatabase::database(m_state->name, false);
}

void Connection::openSession()
{
    QSqlDatabase db = QSqlDatabase::database(m_state->name, false);
    if (!db.isValid())
        throw RuntimeError(RuntimeError::DatabaseUnspecified,
                           QStringLiteral("The PostgreSQL driver of Qt (QPSQL) is not installed."), ErrorSource());
    if (!db.open())
        throw ConnectError(db.lastError());
    try {
        run(db, QStringLiteral("SET DateStyle TO ISO, MDY"), {});
        run(db, QStringLiteral("SET client_encoding TO 'UTF8'"), {});
    } catch (const RuntimeError &e) {
        db.close();
        throw RuntimeError(RuntimeError::DatabaseUnspecified, e.description(), ErrorSource());
    }
}

} // namespace Database
