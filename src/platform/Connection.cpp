#include "Connection.h"

#include "App.h"
#include "DatabaseError.h"
#include "ObjectNames.h"
#include "PgStatement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <atomic>
#include <mutex>

namespace Database {

namespace {

const QString Driver = QStringLiteral("QPSQL");

QString newConnectionName()
{
    static std::atomic<int> counter = 0;
    return QStringLiteral("Database::Connection %1").arg(++counter);
}

// "Cashier System 2.0.245, database 0022": what the program's sessions say they are.
QString ProgramName()
{
    return QStringLiteral("%1 %2, database %3")
        .arg(App::Title(), App::VersionText(), QStringLiteral(CASHIER_DATABASE_LEVEL));
}

// How long a session of the program may stay idle inside a transaction before the server ends it
// and so frees what it locked: the program's transactions send their statements one after the
// other and never wait on the user inside one, so only a hung workstation reaches it, and the
// session that waits on its locks (the program's lock timeout) outlasts it.
constexpr int IdleInTransactionSeconds = 5;

// The timeouts travel with the log-on, ahead of any statement: a role's default of a millisecond
// would otherwise cancel the very statements that open the session, or end it while it waits for
// its first; and a role's exit_on_error would end the session at its first refused statement. The
// session names the program, its version and the last migration of the database it was built for,
// which the sign-in holds against the database's own (password.spCheckPassword).
void apply(const ConnectionSettings &settings, QSqlDatabase &database)
{
    database.setHostName(settings.host);
    if (settings.port != 0)
        database.setPort(settings.port);
    database.setDatabaseName(settings.name);
    database.setUserName(settings.user);
    database.setConnectOptions(
        QStringLiteral("connect_timeout=%1;options='-c statement_timeout=%2s -c lock_timeout=%3s "
                       "-c idle_in_transaction_session_timeout=%4s -c idle_session_timeout=0 "
                       "-c exit_on_error=off';application_name='%5'")
            .arg(settings.connectTimeout)
            .arg(settings.statementTimeout)
            .arg(settings.lockTimeout)
            .arg(IdleInTransactionSeconds)
            .arg(ProgramName()));
}

QString procedureCall(const QString &name, qsizetype valueCount)
{
    const QStringList placeholders(valueCount, QStringLiteral("?"));
    return QStringLiteral("SELECT * FROM %1(%2)").arg(ObjectName(name), placeholders.join(QStringLiteral(", ")));
}

RuntimeError closedError()
{
    return UsageError(QStringLiteral("Operation is not allowed when the object is closed."));
}

// Set on every session, in one round trip, over what the role or the database sets for its
// sessions, which any session of the program's role can change for the next ones. The program
// reads and sends dates and intervals in these styles, and the server's "today" and the program's
// are the hospital's: the session's time zone is the one the hospital database was loaded with. A
// database that holds none (the server's maintenance database, which a tool connects to, or one an
// earlier version loaded) keeps the session's zone. Each transaction is read committed and may
// write, as the procedures' locks and checks expect, and a commit waits until it is durable. Every
// name the program sends is schema-qualified, and behind the implicit pg_catalog the path holds
// only public, where the program's role creates nothing: operators and functions cannot be stood
// in for. Any other setting that the role set for itself (ALTER ROLE ... SET, which a load clears)
// is then put back to the server's built-in value, so that no such default can stall the
// program's statements (a planner switch, a memory of a few kilobytes) or change what they answer;
// the time zone is the hospital database's, set below, or elsewhere the session's own.
const QString PinnedOptions = QStringLiteral(
    "SET DateStyle TO ISO, MDY; SET IntervalStyle TO postgres; SET client_encoding TO 'UTF8'; "
    "SET default_transaction_isolation TO 'read committed'; SET default_transaction_read_only TO off; "
    "SET synchronous_commit TO on; SET search_path TO public; "
    "DO $$DECLARE s record; BEGIN FOR s IN SELECT name, boot_val FROM pg_catalog.pg_settings "
    "WHERE source IN ('user', 'database user') AND context = 'user' AND name <> 'TimeZone' LOOP "
    "PERFORM pg_catalog.set_config(s.name, s.boot_val, false); END LOOP; END$$; "
    "DO $$BEGIN IF pg_catalog.to_regprocedure('billing.fncash_timezone()') IS NOT NULL THEN "
    "PERFORM pg_catalog.set_config('TimeZone', billing.fnCash_TimeZone(), false); END IF; END$$");

const QString DrillStatement =
    QStringLiteral("DO $$BEGIN RAISE EXCEPTION 'Statement refused by a fault drill.'; END$$");

const QString DroppedAnswer = QStringLiteral("The answer to the commit was dropped by a fault drill.");

// A drill that refuses a statement, and the statements sent on its connection since it was armed.
struct Drill
{
    explicit Drill(qint64 n) : refuseAt(n) {}

    qint64 refuseAt = 0;
    qint64 counted = 0;
    bool taken = false;
    bool off = false;
    QStringList sent;
};

// Guards every Drill and the drill of the next transaction; connections of other threads share them.
std::mutex drillMutex;
// The drill the last failStatementOfNextTransaction set: waiting for a BEGIN, counting on the
// connection that sent it, or switched off and kept for its record.
std::shared_ptr<Drill> nextTransactionDrill;

std::atomic<bool> loseNextCommitAnswer = false;

} // namespace

// Only the name is kept: Qt removes a connection only when no QSqlDatabase copy of it is left.
// The connect timeout is kept to tell a log-on that timed out; the session's own timeouts are
// among the connect options, which clones and reopening take with the connection.
struct Connection::State
{
    const QString name = newConnectionName();
    bool open = false;
    bool lost = false;
    QString lostReason;
    bool inTransaction = false;
    int connectTimeout = 0;
    qint64 sent = 0;
    std::shared_ptr<Drill> drill;
    // The answer to this transaction's COMMIT is to be dropped.
    bool loseCommitAnswer = false;
    std::shared_ptr<SessionBinding> binding;
    // The generation of the binding's call that bound the session open now; 0 for none.
    quint64 boundGeneration = 0;

    // A handle that outlives the application object (a global one) goes after Qt SQL has torn down
    // its list of connections; the process is ending then, and the server drops the connection.
    ~State()
    {
        if (!QCoreApplication::instance() || !QSqlDatabase::contains(name))
            return;
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    QSqlDatabase database() const { return QSqlDatabase::database(name, false); }

    void openSession();
    void bindSession(PGconn *connection);
    void reopen();
    PGconn *liveSession();
    PgResult run(const QString &sql, const QVariantList &values, LostDuring duringLoss);
    PgResult run(const QString &sql, const QVariantList &values = {});
    void armDrills();
    bool drillRefuses(const QString &sql);
    void endDrill();
    void endTransaction();
    [[noreturn]] void lose(LostDuring during, const QString &reason);
};

void Connection::State::openSession()
{
    QSqlDatabase db = database();
    if (!db.isValid())
        throw RuntimeError(RuntimeError::DatabaseUnspecified,
                           QStringLiteral("The PostgreSQL driver of Qt (QPSQL) is not installed."), ErrorSource());
    QElapsedTimer waited;
    waited.start();
    if (!db.open()) {
        const bool timedOut = connectTimeout > 0 && waited.elapsed() >= connectTimeout * 1000LL;
        throw timedOut ? ConnectTimeoutError(db.lastError(), connectTimeout) : ConnectError(db.lastError());
    }
    try {
        RunStatement(PgConnection(db), PinnedOptions, {});
        boundGeneration = 0;
    } catch (const RuntimeError &e) {
        db.close();
        throw RuntimeError(RuntimeError::DatabaseUnspecified, e.description(), ErrorSource());
    }
    open = true;
    lost = false;
    lostReason.clear();
}

// Binds the session when the binding changed since it was last bound; a transaction keeps the
// binding it began with, as a binding written inside it would go with its rollback. A session
// that went while it was being bound is lost, as one that goes under a statement is.
void Connection::State::bindSession(PGconn *connection)
{
    if (!binding || inTransaction)
        return;
    const SessionBinding::Call call = binding->call();
    if (call.generation == boundGeneration)
        return;
    try {
        if (!call.procedure.isEmpty())
            RunStatement(connection, procedureCall(call.procedure, call.values.size()), call.values);
    } catch (const RuntimeError &e) {
        if (PQstatus(connection) != CONNECTION_BAD)
            throw;
        lose(LostDuring::Action, e.description());
    }
    boundGeneration = call.generation;
}

void Connection::State::reopen()
{
    database().close();
    try {
        openSession();
    } catch (const RuntimeError &e) {
        throw ReopenFailedError(e.description());
    }
}

// The session to send the next statement on. A lost one is reopened here, before anything is
// sent, and only outside a transaction: the server has dropped a transaction with its session,
// and statements sent on a new session would be committed one by one.
PGconn *Connection::State::liveSession()
{
    if (!open)
        throw closedError();
    if (!lost) {
        PGconn *connection = PgConnection(database());
        if (StillConnected(connection)) {
            bindSession(connection);
            return connection;
        }
        lost = true;
        lostReason = ConnectionMessage(connection);
    }
    if (inTransaction)
        throw ConnectionLostError(LostDuring::Transaction, lostReason);
    reopen();
    PGconn *connection = PgConnection(database());
    bindSession(connection);
    return connection;
}

// A statement under way when the connection went may have reached the server: it is reported,
// never sent again. A COMMIT that a drill fails is still sent, after the refused statement, so
// that the server itself answers it with ROLLBACK; one whose answer a drill drops leaves the
// session lost, as a network that fails while the answer is on its way does.
PgResult Connection::State::run(const QString &sql, const QVariantList &values, LostDuring duringLoss)
{
    PGconn *connection = liveSession();
    ++sent;
    try {
        if (drillRefuses(sql)) {
            if (duringLoss != LostDuring::Commit)
                return RunStatement(connection, DrillStatement, {});
            try {
                RunStatement(connection, DrillStatement, {});
            } catch (const RuntimeError &) {
                if (PQstatus(connection) == CONNECTION_BAD)
                    throw;
            }
        }
        if (duringLoss != LostDuring::Commit || !loseCommitAnswer)
            return RunStatement(connection, sql, values);
        SendAndDropAnswer(connection, sql);
    } catch (const RuntimeError &e) {
        if (PQstatus(connection) != CONNECTION_BAD)
            throw;
        lose(duringLoss, e.description());
    }
    lose(LostDuring::Commit, DroppedAnswer);
}

PgResult Connection::State::run(const QString &sql, const QVariantList &values)
{
    return run(sql, values, inTransaction ? LostDuring::Transaction : LostDuring::Action);
}

// The drills that wait for the next transaction go to the connection that begins one.
void Connection::State::armDrills()
{
    loseCommitAnswer = loseNextCommitAnswer.exchange(false);
    const std::lock_guard lock(drillMutex);
    if (nextTransactionDrill && !nextTransactionDrill->taken && !nextTransactionDrill->off) {
        nextTransactionDrill->taken = true;
        drill = nextTransactionDrill;
    }
}

// Counts the statement about to be sent for the connection's drill and records it.
bool Connection::State::drillRefuses(const QString &sql)
{
    if (!drill)
        return false;
    const std::lock_guard lock(drillMutex);
    if (drill->off) {
        drill.reset();
        return false;
    }
    drill->sent.append(sql);
    return ++drill->counted == drill->refuseAt;
}

void Connection::State::endDrill()
{
    const std::lock_guard lock(drillMutex);
    if (drill)
        drill->off = true;
    drill.reset();
}

void Connection::State::endTransaction()
{
    inTransaction = false;
    loseCommitAnswer = false;
}

void Connection::State::lose(LostDuring during, const QString &reason)
{
    lost = true;
    lostReason = reason;
    throw ConnectionLostError(during, reason);
}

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
    m_state->connectTimeout = settings.connectTimeout;
    m_state->openSession();
}

Connection Connection::clone() const
{
    if (!QSqlDatabase::contains(m_state->name))
        throw RuntimeError(RuntimeError::DatabaseUnspecified,
                           QStringLiteral("Operation is not allowed when the object is closed."), ErrorSource());
    Connection copy;
    QSqlDatabase::cloneDatabase(m_state->name, copy.m_state->name);
    copy.m_state->connectTimeout = m_state->connectTimeout;
    copy.m_state->binding = m_state->binding;
    copy.m_state->openSession();
    return copy;
}

void Connection::setSessionBinding(const std::shared_ptr<SessionBinding> &binding, bool alreadyBound)
{
    m_state->binding = binding;
    m_state->boundGeneration = alreadyBound && binding ? binding->call().generation : 0;
}

std::shared_ptr<SessionBinding> Connection::sessionBinding() const
{
    return m_state->binding;
}

bool Connection::isOpen() const
{
    return m_state->open;
}

void Connection::close()
{
    m_state->open = false;
    m_state->lost = false;
    m_state->endTransaction();
    m_state->endDrill();
    if (QSqlDatabase::contains(m_state->name))
        m_state->database().close();
}

Recordset Connection::execute(const QString &sql, const QVariantList &values) const
{
    return RecordsetOf(m_state->run(MapObjectNames(sql), values).get());
}

int Connection::executeNonQuery(const QString &sql, const QVariantList &values) const
{
    return RowsAffected(m_state->run(MapObjectNames(sql), values).get());
}

Recordset Connection::callProcedure(const QString &name, const QVariantList &values) const
{
    return RecordsetOf(m_state->run(procedureCall(name, values.size()), values).get());
}

void Connection::beginTrans()
{
    if (!m_state->open)
        throw closedError();
    if (m_state->inTransaction)
        throw UsageError(QStringLiteral("The connection already has an open transaction."));
    m_state->armDrills();
    try {
        m_state->run(QStringLiteral("BEGIN"));
    } catch (const RuntimeError &) {
        m_state->endTransaction();
        throw;
    }
    m_state->inTransaction = true;
}

// The transaction stays marked open until the COMMIT is answered, so that a session lost before
// it is never reopened to commit nothing; a COMMIT that fails has ended the transaction on the
// server (rolled back), so nothing is left open whichever way it goes.
void Connection::commitTrans()
{
    if (!m_state->open)
        throw closedError();
    if (!m_state->inTransaction)
        throw UsageError(QStringLiteral("No transaction is active."));
    PgResult result;
    try {
        result = m_state->run(QStringLiteral("COMMIT"), {}, LostDuring::Commit);
    } catch (const RuntimeError &) {
        m_state->endTransaction();
        throw;
    }
    m_state->endTransaction();
    // The server answers the COMMIT of a transaction in which a statement failed with ROLLBACK.
    if (qstrcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0)
        throw StatementError(QStringLiteral("Could not commit the transaction: a statement in it failed, and the "
                                            "server rolled it back."));
}

// A lost session took its transaction with it, which is what a rollback is for.
void Connection::rollbackTrans()
{
    if (!m_state->inTransaction)
        return;
    if (m_state->lost) {
        m_state->endTransaction();
        return;
    }
    try {
        m_state->run(QStringLiteral("ROLLBACK"));
    } catch (const RuntimeError &e) {
        m_state->endTransaction();
        if (m_state->lost)
            return;
        m_state->database().close();
        m_state->lost = true;
        m_state->lostReason = e.description();
        throw;
    }
    m_state->endTransaction();
}

bool Connection::inTransaction() const
{
    return m_state->inTransaction;
}

void Connection::failStatement(int n)
{
    m_state->endDrill();
    if (n > 0)
        m_state->drill = std::make_shared<Drill>(n);
}

void Connection::failStatementOfNextTransaction(int n)
{
    const std::lock_guard lock(drillMutex);
    if (nextTransactionDrill)
        nextTransactionDrill->off = true;
    if (n > 0)
        nextTransactionDrill = std::make_shared<Drill>(n);
}

QStringList Connection::statementsOfNextTransactionDrill()
{
    const std::lock_guard lock(drillMutex);
    return nextTransactionDrill ? nextTransactionDrill->sent : QStringList();
}

void Connection::loseCommitAnswerOfNextTransaction()
{
    loseNextCommitAnswer = true;
}

qint64 Connection::statementsSent() const
{
    return m_state->sent;
}

} // namespace Database
