/*
 * Tests the Database layer against a live PostgreSQL test database. It covers opening sessions
 * with forced settings, clones, reconnecting after a lost backend, bound values and result types,
 * object-name mapping, procedure calls, transaction guards, fault drills and the errors raised for
 * each failure. initTestCase sets TZ and opens one owner connection, m_connection, which every
 * test shares. On it, initTestCase creates the scratch tables, a deferred trigger that ends its
 * own session at COMMIT, and a function that returns the current query, then grants the program's
 * role access. init() empties scratch_values and scratch_posting before each test. The helper
 * classes in the anonymous namespace change server state for as long as they live and undo it in
 * their destructors, so each test scopes them to the statements that need them.
 */
#include "TestMain.h"
#include "TestHelpers.h"
#include "TestConnection.h"
#include "ServerFaults.h"
#include "TestDatabase.h"

#include "platform/Database.h"
#include "platform/DatabaseError.h"
#include "platform/SettingsStore.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QLocale>
#include <QPoint>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlDatabase>
#include <ctime>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using Database::Connection;
using Database::Recordset;
using Database::TransactionGuard;

namespace {

int rowCount(const Connection &connection, const QString &table)
{
    // The table name is pasted into the SQL text, so only fixed scratch-table names are passed
    // here.
    return connection.execute(QStringLiteral("SELECT count(*) AS n FROM %1").arg(table)).field("n").toInt();
}

QString shown(const Connection &connection, const char *setting)
{
    // SHOW returns a single unnamed column, so the value is read by position. The setting name is
    // pasted into the text, not bound.
    return connection.execute(QStringLiteral("SHOW %1").arg(QLatin1String(setting))).value(0).toString();
}

int backendPid(const Connection &connection)
{
    // This is the server process serving the session. A different value after a loss shows that
    // the connection was reopened as a new session.
    return connection.execute(QStringLiteral("SELECT pg_backend_pid() AS pid")).field("pid").toInt();
}

// One transaction of four statements: BEGIN, the rows `id` and `id` + 1, COMMIT.
void postTwo(Connection connection, int id)
{
    // If an insert raises, commit() is never reached, and the guard rolls the transaction back as
    // it leaves scope. The connection comes in by value, but handles share one connection (see
    // handlesShareOneConnection), so the caller's session does the work.
    TransactionGuard transaction(connection);
    for (int row : {id, id + 1})
        connection.executeNonQuery(QStringLiteral("INSERT INTO scratch_posting VALUES (?, 'x')"), {row});
    transaction.commit();
}

// A save that commits half-way, in six statements: BEGIN, the row `id`, COMMIT, BEGIN, the row
// `id` + 1, COMMIT.
void postTwoCommittingBetween(Connection connection, int id)
{
    // Each row gets its own guard. The first COMMIT therefore stands even if anything in the
    // second transaction fails.
    for (int row : {id, id + 1}) {
        TransactionGuard transaction(connection);
        connection.executeNonQuery(QStringLiteral("INSERT INTO scratch_posting VALUES (?, 'x')"), {row});
        transaction.commit();
    }
}

// The setting in the session and the value it started from, which is the role's default.
QStringList settingAndDefault(const Connection &connection, const QString &setting)
{
    // The setting name is bound as a value. `setting` is the session's current value and
    // `reset_val` is the value it would return to on RESET.
    const Recordset row = connection.execute(
        QStringLiteral("SELECT setting, reset_val FROM pg_settings WHERE name = ?"), {setting});
    return {row.text("setting"), row.text("reset_val")};
}

// While this lives, the program's role has set for itself, in the test's own database (the role
// is shared with the test executables that run beside this one), defaults that would weaken a
// save: no wait for the commit to be durable, and a search path of its own choosing.
class WeakenedRoleDefaults
{
public:
    WeakenedRoleDefaults()
    {
        // Both ALTER ROLE statements go in one call, with the database name pasted into each.
        m_program.execute(QStringLiteral("ALTER ROLE CURRENT_USER IN DATABASE %1 SET synchronous_commit = off; "
                                         "ALTER ROLE CURRENT_USER IN DATABASE %1 SET search_path = elsewhere, public")
                              .arg(TestDatabase::name()));
    }
    ~WeakenedRoleDefaults()
    {
        // RESET ALL drops every setting the role has in this database, not only the two set above.
        // Copying is deleted so that this reset runs once.
        m_program.execute(QStringLiteral("ALTER ROLE CURRENT_USER IN DATABASE %1 RESET ALL").arg(TestDatabase::name()));
    }
    WeakenedRoleDefaults(const WeakenedRoleDefaults &) = delete;
    WeakenedRoleDefaults &operator=(const WeakenedRoleDefaults &) = delete;

private:
    // This is a separate connection of the program's role, opened by the member initializer before
    // the constructor body uses it.
    Connection m_program = TestConnection::open();
};

// While this lives, the program's role has set for itself, in the test's own database, a default
// of one setting.
class RoleDefault
{
public:
    RoleDefault(const QString &setting, const QString &value)
    {
        const QString statement =
            m_program
                .execute(QStringLiteral("SELECT format('ALTER ROLE CURRENT_USER IN DATABASE %I SET %I = %L', "
                                        "current_database(), ?::text, ?::text) AS sql"),
                         {setting, value})
                .text(QStringLiteral("sql"));
        m_program.execute(statement);
    }
    ~RoleDefault()
    {
        m_program.execute(QStringLiteral("ALTER ROLE CURRENT_USER IN DATABASE %1 RESET ALL").arg(TestDatabase::name()));
    }
    RoleDefault(const RoleDefault &) = delete;
    RoleDefault &operator=(const RoleDefault &) = delete;

private:
    Connection m_program = TestConnection::open();
};

// The test database refuses new connections while this lives; connections already open go on.
struct RefusedConnections
{
    // The refusal is made through TestDatabase::runAdmin, not through a connection of the
    // program's role.
    RefusedConnections() { allow(false); }
    ~RefusedConnections() { allow(true); }
    static void allow(bool allowed)
    {
        TestDatabase::runAdmin(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                   .arg(TestDatabase::name(), allowed ? QStringLiteral("true") : QStringLiteral("false")));
    }
};

// A socket where a server would listen, in a folder of its own, that takes connections and never
// answers them, like a server that hangs.
struct SilentServer
{
    QTemporaryDir folder;
    // Members are built in declaration order, so the folder exists before the socket and the
    // constructor body binds the socket inside it.
    int socketHandle = ::socket(AF_UNIX, SOCK_STREAM, 0);

    SilentServer()
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The socket file takes the name libpq looks for in a socket directory for port 5432.
        // Settings whose host is this folder and whose port is left unset therefore reach it.
        const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral(".s.PGSQL.5432")));
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        // Nothing ever calls accept(). The kernel queues up to the backlog of connections, so a
        // client connects and then waits for a server greeting that never comes. A failure to bind
        // or listen ends the test run through qFatal.
        if (::bind(socketHandle, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(socketHandle, 4) != 0)
            qFatal("cannot listen on %s", path.constData());
    }
    // The socket is closed in the destructor body. The folder member, and the socket file with it,
    // is removed afterwards, during member destruction.
    ~SilentServer() { ::close(socketHandle); }
};

} // namespace

class DatabaseTest : public QObject
{
    Q_OBJECT

private:
    // This owner connection is opened once in initTestCase and used by most tests. Tests that need
    // a session they can lose, or a second session, take a clone of it.
    Connection m_connection;

private slots:
    void initTestCase()
    {
        // Away from UTC, a date and time that travels as UTC lands in a timestamp column as
        // another time.
        qputenv("TZ", "Asia/Manila");
        // tzset() makes the C library read the new TZ now, before any date or time is converted.
        tzset();
        // The layer is tried on scratch tables and functions of the test's own, made as the owner.
        m_connection = TestDatabase::openAsOwner();
        // scratch_values has one column per type the binding tests write: text, numeric(19,4),
        // date, timestamp, boolean and time.
        m_connection.execute(QStringLiteral(
            "CREATE TABLE scratch_values (t varchar(100), n numeric(19,4), d date, ts timestamp, b boolean, tm time)"));
        m_connection.execute(QStringLiteral("CREATE TABLE scratch_posting (id int PRIMARY KEY, payor varchar(50))"));
        // The constraint trigger is deferred, so it runs at COMMIT. It terminates its own backend
        // there, which loses the session while the commit is under way.
        m_connection.execute(QStringLiteral(R"(
            CREATE TABLE scratch_ends_session_at_commit (id int);
            CREATE FUNCTION scratch_end_session() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
                PERFORM pg_terminate_backend(pg_backend_pid());
                RETURN NULL;
            END $$;
            CREATE CONSTRAINT TRIGGER scratch_at_commit AFTER INSERT ON scratch_ends_session_at_commit
                DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION scratch_end_session())"));
        // Connections opened from the libpq settings are the program's role.
        m_connection.execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON scratch_values, scratch_posting, "
                                            "scratch_ends_session_at_commit TO %1")
                                 .arg(qEnvironmentVariable("PGUSER")));
        // The function returns the text of the statement that called it next to its argument.
        // valuesNeverBecomePartOfTheStatementText uses it to see what the server received.
        m_connection.execute(QStringLiteral(R"(
            CREATE FUNCTION billing.spTestCurrentQuery(p_value text) RETURNS TABLE (query text, v text)
            LANGUAGE sql AS $$ SELECT current_query(), p_value $$)"));
    }

    void init()
    {
        // Only these two tables are cleared. The other scratch objects are reset by the tests that
        // use them.
        m_connection.execute(QStringLiteral("DELETE FROM scratch_values; DELETE FROM scratch_posting"));
    }

    void opensThroughLibpqSettingsWithSessionOptions()
    {
        // The timeouts checked here, 30 s and 10 s, are the ConnectionSettings defaults that
        // settingsComeFromTheDatabaseSection reads when nothing is stored.
        QVERIFY(m_connection.isOpen());
        QCOMPARE(m_connection.execute(QStringLiteral("SELECT current_database() AS db")).text("db"),
                 TestDatabase::name());
        QCOMPARE(m_connection.execute(QStringLiteral("SHOW DateStyle")).value(0).toString(), "ISO, MDY");
        QCOMPARE(m_connection.execute(QStringLiteral("SHOW client_encoding")).value(0).toString(), "UTF8");
        QCOMPARE(shown(m_connection, "statement_timeout"), "30s");
        QCOMPARE(shown(m_connection, "lock_timeout"), "10s");
    }

    // Sessions opened, cloned and reopened after the role weakened its own defaults keep a
    // synchronous commit and their own search path; the role's values did reach each session as
    // its defaults.
    void theRoleCannotWeakenASession_data()
    {
        QTest::addColumn<QString>("session");
        QTest::newRow("opened") << "opened";
        QTest::newRow("cloned") << "cloned";
        QTest::newRow("reopened") << "reopened";
    }

    void theRoleCannotWeakenASession()
    {
        QFETCH(QString, session);
        // This session opens before the role weakens its defaults. Its clones, made after, show
        // that a clone is a new session that reads the role's defaults again.
        const Connection opened = TestConnection::open();
        const WeakenedRoleDefaults weakened;
        // The session reopened is a clone's, as the program's second connections are: it binds
        // itself again to the sign-in, which stands while the connection it was made on is open.
        const Connection connection = session == "opened" ? TestConnection::open() : opened.clone();
        // Killing the backend makes the next statement reopen the session. That session then
        // passes through the role's defaults once more.
        if (session == "reopened")
            ServerFaults::killBackend(connection);

        QCOMPARE(shown(connection, "synchronous_commit"), "on");
        QCOMPARE(shown(connection, "search_path"), "public");
        // reset_val shows the role's values did arrive as the session's defaults. The current
        // values show that the program set its own over them.
        QCOMPARE(settingAndDefault(connection, "synchronous_commit"), QStringList({"on", "off"}));
        QCOMPARE(settingAndDefault(connection, "search_path"), QStringList({"public", "elsewhere, public"}));
    }

    // Every setting the program's statements and the server's rely on holds, in sessions opened,
    // cloned and reopened, over a hostile default that the program's role set on itself. The
    // role's value reaches a session as its default, which the program then sets over; the
    // timeouts travel with the log-on, so that the role's value never applies, not even to the
    // statements that open the session.
    void everySessionSettingHoldsOverTheRole_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("hostile");
        QTest::addColumn<QString>("held");
        // The value the session started from, as pg_settings gives it (a time in milliseconds).
        QTest::addColumn<QString>("startedFrom");
        // The TimeZone a session holds is whatever billing.fnCash_TimeZone returns on the owner
        // connection, not a fixed name.
        const QString zone =
            m_connection.execute(QStringLiteral("SELECT billing.fnCash_TimeZone() AS zone")).text(QStringLiteral("zone"));
        const auto row = [](const char *setting, const char *hostile, const QString &held, const QString &startedFrom) {
            QTest::newRow(setting) << QString::fromLatin1(setting) << QString::fromLatin1(hostile) << held
                                   << startedFrom;
        };
        row("DateStyle", "SQL, DMY", "ISO, MDY", "SQL, DMY");
        row("IntervalStyle", "sql_standard", "postgres", "sql_standard");
        row("TimeZone", "Etc/GMT+12", zone, "Etc/GMT+12");
        row("default_transaction_isolation", "serializable", "read committed", "serializable");
        row("default_transaction_read_only", "on", "off", "on");
        row("synchronous_commit", "off", "on", "off");
        row("search_path", "elsewhere", "public", "elsewhere");
        // For the timeouts, reset_val is the program's value in milliseconds, not the role's 1 ms.
        // For example, statement_timeout held at 30s starts from 30000. exit_on_error also starts
        // from the program's off, not the role's on.
        row("statement_timeout", "1ms", "30s", "30000");
        row("lock_timeout", "1ms", "10s", "10000");
        row("idle_in_transaction_session_timeout", "1ms", "5s", "5000");
        row("idle_session_timeout", "1ms", "0", "0");
        row("exit_on_error", "on", "off", "off");
        row("enable_indexscan", "off", "on", "off");
        // pg_settings gives work_mem in kilobytes, so the role's 64kB appears as "64". The session
        // holds the program's 4MB.
        row("work_mem", "64kB", "4MB", "64");
        row("standard_conforming_strings", "off", "on", "off");
    }

    void everySessionSettingHoldsOverTheRole()
    {
        QFETCH(QString, setting);
        QFETCH(QString, hostile);
        QFETCH(QString, held);
        QFETCH(QString, startedFrom);
        const RoleDefault role(setting, hostile);
        const Connection opened = TestConnection::open();
        const Connection cloned = opened.clone();
        const Connection reopened = opened.clone();
        // This third handle is lost before the loop, so its first query there runs on a reopened
        // session.
        ServerFaults::killBackend(reopened);

        for (const Connection &connection : {opened, cloned, reopened}) {
            const Recordset row = connection.execute(
                QStringLiteral("SELECT current_setting(name) AS shown, reset_val FROM pg_settings WHERE name = ?"),
                {setting});
            QCOMPARE(row.text(QStringLiteral("shown")), held);
            QCOMPARE(row.text(QStringLiteral("reset_val")), startedFrom);
        }
        // The role's default_transaction_read_only = on did not make the current transaction
        // read-only.
        QCOMPARE(shown(opened, "transaction_read_only"), "off");
    }

    void settingsComeFromTheDatabaseSection()
    {
        SettingsStore::SaveSetting("Database", "Host", "db.hospital.example");
        SettingsStore::SaveSetting("Database", "Port", "6543");
        // A stored empty name reads back as empty and is not replaced by a default.
        SettingsStore::SaveSetting("Database", "Name", "");
        SettingsStore::SaveSetting("Database", "User", "cashier");
        const auto settings = Database::ConnectionSettings::fromSettings();
        QCOMPARE(settings.host, "db.hospital.example");
        QCOMPARE(settings.port, 6543);
        QCOMPARE(settings.name, "");
        QCOMPARE(settings.user, "cashier");
        // These are the values used while no timeout keys are stored: 10, 30 and 10 seconds.
        QCOMPARE(settings.connectTimeout, 10);
        QCOMPARE(settings.statementTimeout, 30);
        QCOMPARE(settings.lockTimeout, 10);

        // Surrounding blanks are trimmed, so " 5 " reads as 5. Zero and 86400 are accepted, while
        // -1 and 86401 are refused below, which puts these two timeouts in the range 0 to 86400.
        SettingsStore::SaveSetting("Database", "ConnectTimeout", " 5 ");
        SettingsStore::SaveSetting("Database", "StatementTimeout", "0");
        SettingsStore::SaveSetting("Database", "LockTimeout", "86400");
        const auto timeouts = Database::ConnectionSettings::fromSettings();
        QCOMPARE(timeouts.connectTimeout, 5);
        QCOMPARE(timeouts.statementTimeout, 0);
        QCOMPARE(timeouts.lockTimeout, 86400);

        const QList<std::pair<QString, QString>> unreadable = {
            {"Port", "54x32"}, {"ConnectTimeout", "ten"}, {"StatementTimeout", "-1"}, {"LockTimeout", "86401"}};
        // Each bad value is stored alone and removed again before the next, so every raised error
        // must name the key it came from.
        for (const auto &[key, text] : unreadable) {
            SettingsStore::SaveSetting("Database", key, text);
            const RuntimeError error = raisedBy([] { Database::ConnectionSettings::fromSettings(); });
            QCOMPARE(error.number(), long(RuntimeError::DatabaseUnspecified));
            QVERIFY2(error.description().contains(key), qPrintable(error.description()));
            SettingsStore::open()->remove(QStringLiteral("Database/") + key);
        }
        // The whole section is removed, so later tests read the defaults.
        SettingsStore::open()->remove("Database");
    }

    void refusedLogOnRaisesTheServerMessage_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        // Port 1 has no server, so the error names the socket file for that port. Port 0 and an
        // empty host or user leave the choice to the connection's defaults.
        QTest::newRow("no server at the port") << QString() << 1 << QString() << ".s.PGSQL.1";
        QTest::newRow("no such host") << "/nonexistent-socket-dir" << 0 << QString() << "nonexistent-socket-dir";
        QTest::newRow("no such user") << QString() << 0 << "no_such_user" << "role \"no_such_user\" does not exist";
    }

    void refusedLogOnRaisesTheServerMessage()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, message);
        // The environment's password is saved and replaced with a known test value, so the test
        // can check that the value never appears in the error text. It is restored before the
        // checks, which may return early, and unset again if it was unset, which isNull tells
        // apart from empty.
        const QByteArray password = qgetenv("PGPASSWORD");
        qputenv("PGPASSWORD", "secret-xyz");
        Connection connection;
        // The settings are given in the order host, port, name, user, with the name left empty.
        const RuntimeError error = raisedBy([&] { connection.open({host, port, QString(), user}); });
        password.isNull() ? qunsetenv("PGPASSWORD") : qputenv("PGPASSWORD", password);

        QCOMPARE(error.number(), long(RuntimeError::DatabaseUnspecified));
        QCOMPARE(error.source(), "PostgreSQL");
        QVERIFY2(error.description().contains(message), qPrintable(error.description()));
        QVERIFY(!error.description().contains("secret-xyz"));
        QVERIFY(!connection.isOpen());
    }

    void cloneHasItsOwnSessionAndTransactions()
    {
        // The clone is a separate session, opened with the same session options as m_connection.
        Connection second = m_connection.clone();
        QVERIFY(second.isOpen());
        QCOMPARE(second.execute(QStringLiteral("SHOW DateStyle")).value(0).toString(), "ISO, MDY");

        second.beginTrans();
        second.executeNonQuery(QStringLiteral("INSERT INTO scratch_posting VALUES (?, ?)"), {1, "clone"});
        // The clone's open transaction is invisible to m_connection, which has no transaction of
        // its own and sees no row until the clone commits.
        QVERIFY(!m_connection.inTransaction());
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 0);
        second.commitTrans();
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 1);
    }

    void lostIdleConnectionIsReopenedWithItsSessionOptions_data()
    {
        QTest::addColumn<bool>("clone");
        QTest::newRow("session") << false;
        QTest::newRow("clone") << true;
    }

    void lostIdleConnectionIsReopenedWithItsSessionOptions()
    {
        QFETCH(bool, clone);
        Database::ConnectionSettings settings;
        // Timeouts here are given in whole seconds and shown by the server as "7s" and "3s".
        // Seeing them after the loss shows the reopened session got this connection's own
        // settings, not the defaults.
        settings.statementTimeout = 7;
        settings.lockTimeout = 3;
        Connection session;
        session.open(settings);
        const Connection connection = clone ? session.clone() : session;
        // A copy shares the handle, so the reopen done through one handle is seen through every
        // copy.
        const Connection sameConnection = connection;
        const int before = backendPid(connection);

        ServerFaults::killBackend(connection);

        // The handle still counts as open right after its backend was killed. The loss is found,
        // and the session reopened, by the next statement.
        QVERIFY(connection.isOpen());
        QVERIFY(backendPid(sameConnection) != before);
        QCOMPARE(shown(connection, "DateStyle"), "ISO, MDY");
        QCOMPARE(shown(connection, "client_encoding"), "UTF8");
        QCOMPARE(shown(connection, "statement_timeout"), "7s");
        QCOMPARE(shown(connection, "lock_timeout"), "3s");
    }

    // The server drops the work of a session it lost; nothing may be reopened under a
    // transaction, where each statement would then be committed on its own. A session lost during
    // the commit leaves the cashier to check, since the commit may have been done.
    void lostInsideATransactionKeepsNothingAndReopensAfterIt_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("words");
        const QString notSaved = "The connection to the database was lost, and the work in progress was not saved.";
        QTest::newRow("next statement") << "statement" << notSaved;
        QTest::newRow("commit") << "commit" << notSaved;
        QTest::newRow("during the commit")
            << "during commit"
            << "The connection to the database was lost while the work was being saved, so it is not known whether "
               "it was saved.";
    }

    void lostInsideATransactionKeepsNothingAndReopensAfterIt()
    {
        QFETCH(QString, end);
        QFETCH(QString, words);
        // A second connection of the owner's sign-in, which stands while m_connection is open, so
        // that the reopened session is bound again.
        Connection connection = m_connection.clone();
        // The insert goes through the cloned connection, so the inserts belong to the guarded
        // transaction on the clone.
        const auto insert = [&](int id) {
            connection.executeNonQuery(QStringLiteral("INSERT INTO scratch_posting VALUES (?, 'x')"), {id});
        };
        {
            TransactionGuard transaction(connection);
            insert(1);
            // The insert into scratch_ends_session_at_commit arms the deferred trigger, so the
            // session ends inside COMMIT. The other two cases kill the backend before the next
            // statement or the commit is sent.
            if (end == "during commit")
                connection.executeNonQuery(QStringLiteral("INSERT INTO scratch_ends_session_at_commit VALUES (1)"));
            else
                ServerFaults::killBackend(connection);
            // "statement" sends another insert into the lost session, while the other two cases
            // commit. Each must raise DatabaseConnectionLost with the wording chosen for its case.
            const RuntimeError error = raisedBy([&] { end == "statement" ? insert(2) : transaction.commit(); });
            QCOMPARE(error.number(), long(RuntimeError::DatabaseConnectionLost));
            QVERIFY2(error.description().startsWith(words), qPrintable(error.description()));
            // After a loss inside a transaction, the connection still counts as in one. Later
            // statements raise the same loss instead of reopening, until the guard ends.
            if (end == "statement") {
                QVERIFY(connection.inTransaction());
                QCOMPARE(raisedBy([&] { insert(3); }).number(), long(RuntimeError::DatabaseConnectionLost));
            }
        }
        // The guard's end clears the transaction without raising. Row 1 is absent in all three
        // cases, including a loss during the commit.
        QVERIFY(!connection.inTransaction());
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 0);

        // Once no transaction is open, a new guard reopens the session and its commit goes
        // through.
        TransactionGuard transaction(connection);
        insert(4);
        transaction.commit();
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 1);
    }

    // The sequence counts how often the statement ran; only its first run ends its connection.
    void lostDuringAStatementIsReportedAndNotSentAgain()
    {
        // A second connection of the owner's sign-in, as in the test above.
        Connection connection = m_connection.clone();
        // The sequence belongs to the test's session and is dropped at the end of the test.
        connection.execute(QStringLiteral("CREATE SEQUENCE scratch_runs"));
        const RuntimeError error = raisedBy([&] {
            // The backend is terminated only when nextval returns 1. A statement sent again after
            // the reopen would get 2 and survive, leaving last_value at 2. Reading 1 shows it was
            // sent once.
            connection.execute(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid()) "
                                              "FROM (SELECT nextval('scratch_runs') AS run) AS runs WHERE run = 1"));
        });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseConnectionLost));
        QVERIFY2(error.description().startsWith("The connection to the database was lost during this action."),
                 qPrintable(error.description()));
        // The server's own text for the termination follows the program's wording in the
        // description.
        QVERIFY2(error.description().contains("terminating connection"), qPrintable(error.description()));
        QCOMPARE(connection.execute(QStringLiteral("SELECT last_value FROM scratch_runs")).value(0).toInt(), 1);
        connection.execute(QStringLiteral("DROP SEQUENCE scratch_runs"));
    }

    void aConnectionThatCannotBeReopenedSaysSo()
    {
        // A second connection of the sign-in, as the program's are, so that the sign-in stands
        // while this one is lost and its reopened session is bound again.
        const Connection signedIn = TestConnection::open();
        Connection connection = signedIn.clone();
        {
            const RefusedConnections refused;
            // The reopen that the next statement tries is refused by the server, whose refusal
            // text is carried into the error.
            ServerFaults::killBackend(connection);
            const RuntimeError error = raisedBy([&] { connection.execute(QStringLiteral("SELECT 1")); });
            QCOMPARE(error.number(), long(RuntimeError::DatabaseConnectionLost));
            QVERIFY2(error.description().startsWith("The connection to the database was lost and could not be "
                                                    "reopened."),
                     qPrintable(error.description()));
            QVERIFY2(error.description().contains("not currently accepting connections"),
                     qPrintable(error.description()));
            // The handle stays open and keeps its settings, so once connections are allowed again
            // the next statement reopens it.
            QVERIFY(connection.isOpen());
        }
        QCOMPARE(connection.execute(QStringLiteral("SELECT 1 AS one")).field("one").toInt(), 1);
    }

    void waitsEndAtTheirTimeout_data()
    {
        QTest::addColumn<int>("statementTimeout");
        QTest::addColumn<int>("lockTimeout");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("serverText");
        const QString lockedRow = "UPDATE scratch_posting SET payor = 'y' WHERE id = 1";
        const QString inUse = "A record that this action needs is in use at another terminal.";
        const QString tooLong = "The database did not answer in time, and the action was stopped.";
        // Both timeouts are in seconds, and 0 switches the lock timeout off. The first row fails
        // on the lock after 1 s, the second waits on the lock until the 1 s statement timeout, and
        // the third is cut off in the middle of a 10 s sleep.
        QTest::newRow("record held elsewhere") << 30 << 1 << lockedRow << inUse << "lock timeout";
        QTest::newRow("lock wait within the statement timeout") << 1 << 0 << lockedRow << tooLong << "statement timeout";
        QTest::newRow("slow statement") << 1 << 30 << "SELECT pg_sleep(10)" << tooLong << "statement timeout";
    }

    void waitsEndAtTheirTimeout()
    {
        QFETCH(int, statementTimeout);
        QFETCH(int, lockTimeout);
        QFETCH(QString, statement);
        QFETCH(QString, words);
        QFETCH(QString, serverText);
        m_connection.executeNonQuery(QStringLiteral("INSERT INTO scratch_posting VALUES (1, 'x')"));
        const Connection otherTerminal = m_connection.clone();
        // The other session locks row 1 FOR UPDATE and keeps the lock until its guard leaves scope
        // at the end of the test.
        TransactionGuard holding(otherTerminal);
        otherTerminal.execute(QStringLiteral("SELECT * FROM scratch_posting WHERE id = 1 FOR UPDATE"));
        Database::ConnectionSettings settings;
        settings.statementTimeout = statementTimeout;
        settings.lockTimeout = lockTimeout;
        Connection connection;
        connection.open(settings);

        QElapsedTimer waited;
        waited.start();
        const RuntimeError error = raisedBy([&] { connection.executeNonQuery(statement); });

        // A limit of 5 s lies below both the 10 s sleep and the 30 s timeouts. Only the timeout
        // under test can have ended the wait that quickly.
        QVERIFY2(waited.elapsed() < 5000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QVERIFY2(error.description().startsWith(words), qPrintable(error.description()));
        QVERIFY2(error.description().contains(serverText), qPrintable(error.description()));
        // A timed-out statement is a statement error, not a loss, so the same connection still
        // answers, and only the first insert is there.
        QCOMPARE(rowCount(connection, "scratch_posting"), 1);
    }

    void aServerThatDoesNotAnswerTheLogOnTimesOut()
    {
        const SilentServer server;
        Database::ConnectionSettings settings;
        settings.host = server.folder.path();
        // With the host set to the silent socket's folder and a connect timeout of 2 s, the open
        // must give up within 8 s with an error that names the 2 seconds.
        settings.connectTimeout = 2;
        Connection connection;

        QElapsedTimer waited;
        waited.start();
        const RuntimeError error = raisedBy([&] { connection.open(settings); });

        QVERIFY2(waited.elapsed() < 8000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(error.number(), long(RuntimeError::DatabaseUnspecified));
        QVERIFY2(error.description().startsWith("The database server did not answer within 2 seconds."),
                 qPrintable(error.description()));
        QVERIFY(!connection.isOpen());
    }

    void boundValuesReachTheServerAsData_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        const QString injection = QStringLiteral("O'Brien'); DROP TABLE scratch_posting; --");
        const QString marks = QStringLiteral(R"(back\slash \\ "quoted" ; '' $$ ? E'\n')");
        // Each value is bound into one column of scratch_values and read back; `expected` gives
        // both the value and the type it must come back as. Worked examples: -0.05 stored in
        // numeric(19,4) comes back as the text "-0.0500", and 0.1 + 0.2 stored as text is
        // "0.30000000000000004", the shortest text that reads back as the same double.
        QTest::newRow("apostrophes and SQL") << "t" << QVariant(injection) << QVariant(injection);
        QTest::newRow("backslashes and quotes") << "t" << QVariant(marks) << QVariant(marks);
        QTest::newRow("non-ASCII text") << "t" << QVariant("Peñafrancia Niño") << QVariant("Peñafrancia Niño");
        QTest::newRow("placeholder marks in text") << "t" << QVariant("why? $1 ?") << QVariant("why? $1 ?");
        QTest::newRow("null") << "t" << QVariant() << QVariant();
        // A null QString binds as an empty string, unlike an invalid QVariant, which binds as
        // NULL.
        QTest::newRow("null QString is empty text") << "t" << QVariant(QString()) << QVariant("");
        QTest::newRow("numeric text exact") << "n" << QVariant("1234567890.1234") << QVariant("1234567890.1234");
        QTest::newRow("numeric beyond a double") << "n" << QVariant("123456789012345.6789")
                                                 << QVariant("123456789012345.6789");
        QTest::newRow("double with decimal point") << "n" << QVariant(1234567890.1234) << QVariant("1234567890.1234");
        QTest::newRow("negative double") << "n" << QVariant(-0.05) << QVariant("-0.0500");
        QTest::newRow("double as shortest text") << "t" << QVariant(0.1 + 0.2) << QVariant("0.30000000000000004");
        QTest::newRow("large double without exponent") << "t" << QVariant(1e15) << QVariant("1000000000000000");
        QTest::newRow("64-bit integer") << "t" << QVariant(Q_INT64_C(-9007199254740993))
                                        << QVariant("-9007199254740993");
        QTest::newRow("integer") << "n" << QVariant(42) << QVariant("42.0000");
        QTest::newRow("short integer") << "n" << QVariant::fromValue(short(-7)) << QVariant("-7.0000");
        QTest::newRow("float") << "t" << QVariant(0.5f) << QVariant("0.5");
        // Date text is read month first, so "02/03/2024" is 3 February. That matches the session's
        // MDY DateStyle.
        QTest::newRow("month first date text") << "d" << QVariant("02/03/2024") << QVariant(QDate(2024, 2, 3));
        QTest::newRow("QDate") << "d" << QVariant(QDate(2024, 1, 31)) << QVariant(QDate(2024, 1, 31));
        const QDateTime wallTime(QDate(2024, 1, 31), QTime(14, 30, 5));
        // The QDateTime's local wall time is stored as written in the timestamp column, with no
        // shift to UTC.
        QTest::newRow("QDateTime keeps its local time") << "ts" << QVariant(wallTime) << QVariant(wallTime);
        QTest::newRow("date and time text") << "ts" << QVariant("01/31/2024 02:30:05 PM") << QVariant(wallTime);
        QTest::newRow("QTime") << "tm" << QVariant(QTime(23, 59, 58, 125)) << QVariant(QTime(23, 59, 58, 125));
        QTest::newRow("bool") << "b" << QVariant(true) << QVariant(true);
        QTest::newRow("flag text") << "b" << QVariant("False") << QVariant(false);
    }

    void boundValuesReachTheServerAsData()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        const QLocale previous;
        // Under a German default locale the decimal separator is a comma. Binding under it shows
        // numbers are sent in a locale-independent form. The old locale is restored before the
        // checks, which may return early.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_connection.executeNonQuery(QStringLiteral("INSERT INTO scratch_values (%1) VALUES (?)").arg(column), {value});
        QLocale::setDefault(previous);

        const Recordset rs = m_connection.execute(QStringLiteral("SELECT %1 AS v FROM scratch_values").arg(column));
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.isNull("v"), expected.isNull());
        if (!expected.isNull()) {
            // The type must match as well as the value, so a date read back as text would fail
            // here.
            QCOMPARE(rs.field("v").typeId(), expected.typeId());
            QCOMPARE(rs.field("v"), expected);
        }
        // The scratch_posting count still runs and gives 0, so the SQL text in the first row was
        // stored as data and no statement in it ran.
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 0);
    }

    // The statement text is what pg_stat_activity shows and what the server logs with an error.
    void valuesNeverBecomePartOfTheStatementText_data()
    {
        QTest::addColumn<bool>("procedure");
        QTest::newRow("statement") << false;
        QTest::newRow("procedure") << true;
    }

    void valuesNeverBecomePartOfTheStatementText()
    {
        QFETCH(bool, procedure);
        const QString marker = QStringLiteral("marker-7f3a");
        // BILLING..spTestCurrentQuery is mapped to the billing schema before the call. Both forms
        // bind the marker as a value.
        const Recordset rs =
            procedure ? m_connection.callProcedure("BILLING..spTestCurrentQuery", {marker})
                      : m_connection.execute(QStringLiteral("SELECT query, ? AS v FROM pg_stat_activity "
                                                            "WHERE pid = pg_backend_pid()"),
                                             {marker});
        QCOMPARE(rs.text("v"), marker);
        // The server saw a $1 placeholder in place of the value. The marker itself never entered
        // the statement text.
        QVERIFY2(rs.text("query").contains("$1"), qPrintable(rs.text("query")));
        QVERIFY(!rs.text("query").contains(marker));
    }

    void placeholderMarksInsideQuotesAndCommentsStayText()
    {
        // Each question mark inside a quoted identifier, an escape string with an escaped quote, a
        // dollar-quoted string, or a block or line comment stays text. Only the bare one binds
        // "x".
        const Recordset rs = m_connection.execute(
            QStringLiteral(R"(SELECT '?' AS "a?", E'\'?' AS b, $$?$$ AS c, ? AS v /* ? */ -- ?)"), {"x"});
        // The quoted alias keeps its case and its question mark as the field name.
        QCOMPARE(rs.fieldName(0), "a?");
        QCOMPARE(rs.text("a?"), "?");
        QCOMPARE(rs.text("b"), "'?");
        QCOMPARE(rs.text("c"), "?");
        QCOMPARE(rs.text("v"), "x");
    }

    void placeholdersMustMatchTheValues_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("fewer values") << "INSERT INTO scratch_posting VALUES (?, ?)" << QVariantList{1};
        QTest::newRow("no values") << "INSERT INTO scratch_posting VALUES (?, ?)" << QVariantList();
        QTest::newRow("more values") << "INSERT INTO scratch_posting VALUES (?, 'x')" << QVariantList{1, "secret-abc"};
        // A question mark inside a literal is not a placeholder, so this statement takes no values
        // and the one given is one too many.
        QTest::newRow("mark only in a literal") << "INSERT INTO scratch_posting VALUES (1, '?')"
                                                << QVariantList{"secret-abc"};
    }

    void placeholdersMustMatchTheValues()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        const RuntimeError error = raisedBy([&] { m_connection.executeNonQuery(sql, values); });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        // A mismatch raises before anything runs. The description speaks of placeholders and never
        // quotes the bound values.
        QVERIFY2(error.description().contains("placeholder"), qPrintable(error.description()));
        QVERIFY(!error.description().contains("secret-abc"));
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 0);
    }

    void resultsArriveAsValuesOfTheirColumnTypes_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        // An int2 comes back as a plain int, while an int8 comes back as a 64-bit integer that a
        // double could not hold exactly.
        QTest::newRow("int2") << "(-7)::int2" << QVariant(-7);
        QTest::newRow("int8 beyond a double") << "9007199254740993::int8" << QVariant(Q_INT64_C(9007199254740993));
        // Numeric comes back as exact text, not as a double.
        QTest::newRow("numeric as exact text") << "123456789012345.6789::numeric"
                                               << QVariant("123456789012345.6789");
        QTest::newRow("float8") << "0.1::float8" << QVariant(0.1);
        QTest::newRow("float8 infinity") << "'-Infinity'::float8" << QVariant(-qInf());
        QTest::newRow("bool") << "false" << QVariant(false);
        QTest::newRow("date") << "DATE '2024-02-29'" << QVariant(QDate(2024, 2, 29));
        // Microseconds are cut to milliseconds, so .123456 becomes 123 ms.
        QTest::newRow("timestamp to the millisecond")
            << "TIMESTAMP '2024-01-31 14:30:05.123456'" << QVariant(QDateTime(QDate(2024, 1, 31), QTime(14, 30, 5, 123)));
        // A timestamptz comes back in local time. In the zone set in initTestCase, eight hours
        // ahead of UTC, 06:30:05 UTC becomes 14:30:05.
        QTest::newRow("timestamptz in local time")
            << "TIMESTAMPTZ '2024-01-31 06:30:05+00'" << QVariant(QDateTime(QDate(2024, 1, 31), QTime(14, 30, 5)));
        QTest::newRow("time") << "TIME '07:05:09.5'" << QVariant(QTime(7, 5, 9, 500));
        QTest::newRow("padded char") << "'ab'::char(4)" << QVariant("ab  ");
        QTest::newRow("non-ASCII text") << "'Niño'::text" << QVariant("Niño");
        QTest::newRow("bytea") << R"('\x00ff'::bytea)" << QVariant(QByteArray("\x00\xff", 2));
        // Types with no mapping of their own, such as interval, come back as the server's text.
        QTest::newRow("other types as text") << "'1 day'::interval" << QVariant("1 day");
    }

    void resultsArriveAsValuesOfTheirColumnTypes()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        const Recordset rs = m_connection.execute(QStringLiteral("SELECT %1 AS v").arg(expression));
        QCOMPARE(rs.field("v").typeId(), expected.typeId());
        QCOMPARE(rs.field("v"), expected);
    }

    void valuesOfOtherTypesAreRefused_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("point") << QVariant(QPoint(1, 2));
        QTest::newRow("list") << QVariant(QVariantList{1, 2});
        QTest::newRow("invalid date") << QVariant(QDate(2024, 2, 30));
        QTest::newRow("invalid date and time") << QVariant(QDateTime());
        QTest::newRow("infinite double") << QVariant(qInf());
        QTest::newRow("not a number") << QVariant(qQNaN());
        // A NUL would end the text early when sent, so such text is refused rather than stored cut
        // short.
        QTest::newRow("text with a NUL, which would be cut short") << QVariant(QString::fromUtf16(u"ab\0cd", 5));
    }

    void valuesOfOtherTypesAreRefused()
    {
        QFETCH(QVariant, value);
        const RuntimeError error = raisedBy([&] {
            m_connection.executeNonQuery(QStringLiteral("INSERT INTO scratch_values (t) VALUES (?)"), {value});
        });
        // Each of these values raises TypeMismatch before any insert runs, so the table stays
        // empty.
        QCOMPARE(error.number(), long(RuntimeError::TypeMismatch));
        QCOMPARE(rowCount(m_connection, "scratch_values"), 0);
    }

    void rowsAreReadByNameWithoutCase()
    {
        Recordset rs = m_connection.execute(
            QStringLiteral(R"(SELECT n AS ornumber, 'x' || n AS "PayorName", NULL::numeric AS amount, '' AS remarks,
                                     1250.5000::numeric(19,4) AS total
                              FROM generate_series(1, 3) AS n ORDER BY n)"));
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.fieldCount(), 5);
        // The server folds unquoted aliases to lower case and keeps quoted ones as written.
        // fieldName() returns the name the server gave.
        QCOMPARE(rs.fieldName(1), "PayorName");
        // Lookup by name ignores case, so "ORNumber" finds ornumber.
        QCOMPARE(rs.field("ORNumber").toInt(), 1);
        QCOMPARE(rs.field("payorname").toString(), "x1");
        QCOMPARE(rs.value(1).toString(), "x1");
        // A NULL reads as null and its text() is empty, while an empty string is not null.
        QVERIFY(rs.isNull("Amount"));
        QCOMPARE(rs.text("AMOUNT"), "");
        QVERIFY(!rs.isNull("Remarks"));
        // numeric(19,4) arrives as the string "1250.5000". text() drops the trailing zeros and
        // gives "1250.5".
        QCOMPARE(rs.field("Total").typeId(), QMetaType::QString);
        QCOMPARE(rs.field("Total"), QVariant("1250.5000"));
        QCOMPARE(rs.text("Total"), "1250.5");

        const RuntimeError missing = raisedBy([&] { rs.field("ORNo"); });
        QCOMPARE(missing.number(), long(RuntimeError::ItemNotFound));
        QCOMPARE(missing.description(),
                 "Item cannot be found in the collection corresponding to the requested name or ordinal.");
        // Five fields are numbered 0 to 4, so ordinal 5 is not found.
        QCOMPARE(raisedBy([&] { rs.value(5); }).number(), long(RuntimeError::ItemNotFound));

        QStringList seen;
        for (; !rs.eof(); rs.moveNext())
            seen << rs.text("ornumber");
        QCOMPARE(seen, QStringList({"1", "2", "3"}));
        // Past the last row, eof() is true, and both reading a field and moving on raise
        // NoCurrentRecord until moveFirst() goes back to the first row.
        QCOMPARE(raisedBy([&] { rs.field("ornumber"); }).number(), long(RuntimeError::NoCurrentRecord));
        QCOMPARE(raisedBy([&] { rs.moveNext(); }).number(), long(RuntimeError::NoCurrentRecord));
        rs.moveFirst();
        QCOMPARE(rs.text("ornumber"), "1");

        // A statement that returns no rows gives an empty recordset with no fields, which is
        // already at eof.
        const Recordset none = m_connection.execute(QStringLiteral("UPDATE scratch_values SET t = 'x'"));
        QVERIFY(none.eof());
        QCOMPARE(none.fieldCount(), 0);
    }

    void objectNamesAreMappedOutsideQuotes_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("mapped");
        // Both DB..object and DB.dbo.object become a lower-case schema and the object, and the
        // object keeps its case.
        QTest::newRow("two dots") << "SELECT * FROM BILLING..tbCashORMaster"
                                  << "SELECT * FROM billing.tbCashORMaster";
        QTest::newRow("dbo owner") << "SELECT * FROM Patient_Data.DBO.tbPatient"
                                   << "SELECT * FROM patient_data.tbPatient";
        QTest::newRow("every database")
            << "BILLING..a,BUILD_FILE..b,PATIENT_DATA..c,PASSWORD..d,INVENTORY.dbo.e,ACCOUNTING..f"
            << "billing.a,build_file.b,patient_data.c,password.d,inventory.e,accounting.f";
        // Text inside literals, escape strings, quoted identifiers and dollar quotes is left
        // alone. An apostrophe inside a -- comment does not start a literal that would hide the
        // rest of the line.
        QTest::newRow("literal left alone") << "SELECT 'BILLING..x', BILLING..y WHERE a = 'it''s BILLING..z'"
                                            << "SELECT 'BILLING..x', billing.y WHERE a = 'it''s BILLING..z'";
        QTest::newRow("escape string") << R"(SELECT E'\' BILLING..x', BILLING..y)"
                                       << R"(SELECT E'\' BILLING..x', billing.y)";
        QTest::newRow("quoted identifier") << R"(SELECT "BILLING..x" FROM BILLING..y)"
                                           << R"(SELECT "BILLING..x" FROM billing.y)";
        QTest::newRow("dollar quotes") << "AS $f$ BILLING..x $f$; SELECT BILLING..y"
                                       << "AS $f$ BILLING..x $f$; SELECT billing.y";
        QTest::newRow("apostrophe in a comment") << "-- the payor's name\nSELECT BILLING..x"
                                                 << "-- the payor's name\nSELECT billing.x";
        // Only the listed databases are mapped. MASTER is left as it is, and so is XBILLING, whose
        // name only ends in BILLING.
        QTest::newRow("other databases") << "SELECT * FROM MASTER..x, XBILLING..y, billing.z"
                                         << "SELECT * FROM MASTER..x, XBILLING..y, billing.z";
    }

    void objectNamesAreMappedOutsideQuotes()
    {
        QFETCH(QString, statement);
        QFETCH(QString, mapped);
        QCOMPARE(Database::MapObjectNames(statement), mapped);
    }

    void onlyPlainObjectNamesAreAccepted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mapped");
        QTest::newRow("database and object") << "BILLING..spCash_X" << "billing.spCash_X";
        QTest::newRow("dbo owner") << "BILLING.dbo.spCash_X" << "billing.spCash_X";
        QTest::newRow("schema and object") << "billing.spcash_x" << "billing.spcash_x";
        QTest::newRow("object") << "spCash_X" << "spCash_X";
        // A name with anything beyond the dotted parts, such as brackets, a semicolon, a blank or
        // quotes, is refused, and so is an empty name.
        QTest::newRow("statement after it") << "BILLING..sp(); DROP TABLE x; --" << QString();
        QTest::newRow("blank") << "BILLING..sp x" << QString();
        QTest::newRow("quoted") << R"(BILLING.."sp")" << QString();
        QTest::newRow("empty") << "" << QString();
    }

    void onlyPlainObjectNamesAreAccepted()
    {
        QFETCH(QString, name);
        QFETCH(QString, mapped);
        if (!mapped.isNull()) {
            QCOMPARE(Database::ObjectName(name), mapped);
            return;
        }
        // ObjectName() and callProcedure() refuse the same names with DatabaseStatement, so no
        // refused name reaches the server as part of a call.
        QCOMPARE(raisedBy([&] { Database::ObjectName(name); }).number(), long(RuntimeError::DatabaseStatement));
        QCOMPARE(raisedBy([&] { m_connection.callProcedure(name); }).number(), long(RuntimeError::DatabaseStatement));
    }

    void proceduresAreCalledByTheirOriginalNames()
    {
        m_connection.execute(QStringLiteral(R"(
            CREATE FUNCTION billing.spTestPayor(p_name varchar, p_amount numeric, p_flag text, p_date date)
            RETURNS TABLE (payor varchar, doubled numeric, flag text, due date) LANGUAGE plpgsql AS $$
            BEGIN
                RETURN QUERY SELECT p_name, p_amount * 2, p_flag, p_date;
            END $$;
            CREATE FUNCTION billing.spTestPost(p_id varchar, p_payor varchar) RETURNS void LANGUAGE plpgsql AS $$
            BEGIN
                INSERT INTO scratch_posting VALUES (p_id::int, p_payor);
            END $$)"));

        // Worked example: the text values are turned into the function's parameter types.
        // "1234567890.1234" doubled comes back as "2469135780.2468", "01/31/2024" becomes 31
        // January, and "True" stays text for the text parameter.
        const Recordset rows = m_connection.callProcedure(
            "BILLING..spTestPayor", {"O'Brien", "1234567890.1234", "True", "01/31/2024"});
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.text("Payor"), "O'Brien");
        QCOMPARE(rows.text("Doubled"), "2469135780.2468");
        QCOMPARE(rows.text("Flag"), "True");
        QCOMPARE(rows.field("Due"), QVariant(QDate(2024, 1, 31)));

        // The BILLING.dbo. form reaches the same function. The number 7 arrives as the varchar
        // "7", and 12.5 doubled reads back through text() as "25".
        const Recordset numbers = m_connection.callProcedure("BILLING.dbo.spTestPayor", {7, 12.5, 1, QDate(2024, 2, 3)});
        QCOMPARE(numbers.text("payor"), "7");
        QCOMPARE(numbers.text("doubled"), "25");
        QCOMPARE(numbers.text("flag"), "1");

        // A function that returns void gives an empty recordset with no fields. Its insert still
        // commits, as the select that follows shows.
        const Recordset nothing = m_connection.callProcedure("BILLING..spTestPost", {"5", "Dela Cruz"});
        QVERIFY(nothing.eof());
        QCOMPARE(nothing.fieldCount(), 0);
        QCOMPARE(m_connection.execute(QStringLiteral("SELECT payor FROM scratch_posting WHERE id = 5")).text("payor"),
                 "Dela Cruz");
    }

    void guardRollsBackOnEveryWayOut()
    {
        const auto insert = [this](int id) {
            m_connection.executeNonQuery(QStringLiteral("INSERT INTO scratch_posting VALUES (?, 'x')"), {id});
        };
        // An exception leaves the guard's scope without a commit, so the insert is rolled back.
        try {
            TransactionGuard transaction(m_connection);
            insert(1);
            throw RuntimeError(RuntimeError::ApplicationDefined, "printer failed");
        } catch (const RuntimeError &) {
        }
        QVERIFY(!m_connection.inTransaction());

        // When called with 2, the lambda returns early without a commit, which also rolls back.
        const auto postUnlessEmpty = [&](int id) {
            TransactionGuard transaction(m_connection);
            insert(id);
            if (id == 2)
                return;
            transaction.commit();
        };
        postUnlessEmpty(2);
        QVERIFY(!m_connection.inTransaction());
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 0);

        postUnlessEmpty(3);
        // The count is read on a new clone, another session, so row 3 must really be committed and
        // not merely visible inside m_connection's own session.
        QCOMPARE(rowCount(m_connection.clone(), "scratch_posting"), 1);
    }

    void failedCommitRaisesAndRollsBack()
    {
        // The deferred foreign key is checked only at COMMIT. Row 99 has no posting, so commit()
        // itself raises the server's message.
        m_connection.execute(QStringLiteral(
            "CREATE TABLE scratch_detail (posting int REFERENCES scratch_posting DEFERRABLE INITIALLY DEFERRED)"));
        const RuntimeError error = raisedBy([&] {
            TransactionGuard transaction(m_connection);
            m_connection.executeNonQuery(QStringLiteral("INSERT INTO scratch_detail VALUES (?)"), {99});
            transaction.commit();
        });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QVERIFY2(error.description().contains("violates foreign key constraint"), qPrintable(error.description()));
        QVERIFY(!m_connection.inTransaction());
        QCOMPARE(rowCount(m_connection, "scratch_detail"), 0);

        // A statement error that is caught still aborts the transaction on the server. commit()
        // then raises instead of reporting success, and no transaction is left open.
        const RuntimeError aborted = raisedBy([&] {
            TransactionGuard transaction(m_connection);
            try {
                m_connection.execute(QStringLiteral("SELECT 1 / 0"));
            } catch (const RuntimeError &) {
            }
            transaction.commit();
        });
        QCOMPARE(aborted.number(), long(RuntimeError::DatabaseStatement));
        QVERIFY(!m_connection.inTransaction());
        QCOMPARE(rowCount(m_connection, "scratch_detail"), 0);
    }

    void transactionsAreOneAtATimeAndRollbackIsAlwaysSafe()
    {
        TransactionGuard transaction(m_connection);
        // Only one transaction at a time: a nested beginTrans is refused, and so is a commitTrans
        // with none open. A rollbackTrans with none open raises nothing and leaves the connection
        // open.
        QCOMPARE(raisedBy([&] { m_connection.beginTrans(); }).number(), long(RuntimeError::DatabaseStatement));
        transaction.commit();
        QCOMPARE(raisedBy([&] { m_connection.commitTrans(); }).number(), long(RuntimeError::DatabaseStatement));
        m_connection.rollbackTrans();
        QVERIFY(m_connection.isOpen());
    }

    // Four statements: BEGIN, two inserts, COMMIT.
    void aDrillRefusesTheChosenStatementAtTheServer_data()
    {
        // `n` counts the statements of postTwo's transaction from 1, and `kept` is how many rows
        // stand afterwards. At any drill from 1 to 4 nothing stands. A refused COMMIT reports that
        // the server rolled the transaction back, while 0 or a negative number switches the drill
        // off and both rows stand.
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kept");
        const QString refused = "Statement refused by a fault drill.";
        QTest::newRow("BEGIN") << 1 << refused << 0;
        QTest::newRow("first insert") << 2 << refused << 0;
        QTest::newRow("second insert") << 3 << refused << 0;
        QTest::newRow("COMMIT") << 4
                                << "Could not commit the transaction: a statement in it failed, and the server "
                                   "rolled it back."
                                << 0;
        QTest::newRow("0 is off") << 0 << QString() << 2;
        QTest::newRow("negative is off") << -1 << QString() << 2;
    }

    void aDrillRefusesTheChosenStatementAtTheServer()
    {
        QFETCH(int, n);
        QFETCH(QString, message);
        QFETCH(int, kept);
        // The drill is armed on this connection.
        m_connection.failStatement(n);
        if (message.isEmpty())
            postTwo(m_connection, 1);
        else
            QCOMPARE(raisedBy([&] { postTwo(m_connection, 1); }).description(), message);
        QVERIFY(!m_connection.inTransaction());
        QCOMPARE(rowCount(m_connection, "scratch_posting"), kept);

        // A drill fires once.
        postTwo(m_connection, 3);
        // The drill is spent after firing, so the next transaction writes its two rows.
        QCOMPARE(rowCount(m_connection, "scratch_posting"), kept + 2);
    }

    void aDrillAbortsTheTransactionOnTheServer()
    {
        TransactionGuard transaction(m_connection);
        // The drill refuses the SELECT at the server, inside the guard's open transaction. The
        // next SELECT then gets the server's own aborted-transaction message.
        m_connection.failStatement(1);
        QCOMPARE(raisedBy([&] { m_connection.execute(QStringLiteral("SELECT 1")); }).number(),
                 long(RuntimeError::DatabaseStatement));
        QCOMPARE(raisedBy([&] { m_connection.execute(QStringLiteral("SELECT 1")); }).description(),
                 "current transaction is aborted, commands ignored until end of transaction block");
    }

    // A drill for the next transaction waits for one, on whichever connection begins it, then
    // counts on that connection alone, past its COMMIT, until it fires or the next call ends it.
    void aDrillOfTheNextTransactionTakesWhicheverConnectionBeginsIt()
    {
        Connection other = m_connection.clone();
        Connection::failStatementOfNextTransaction(2);
        // This autocommit insert begins no transaction, so the drill stays armed and does not
        // count it.
        m_connection.executeNonQuery(QStringLiteral("INSERT INTO scratch_posting VALUES (100, 'x')"));
        // Worked example: other's transaction begins the drill. BEGIN is statement 1 and the first
        // insert is statement 2, which is refused. After that, m_connection writes rows 1 and 2
        // and other writes rows 3 and 4, so with row 100 there are 5 rows.
        QCOMPARE(raisedBy([&] { postTwo(other, 1); }).description(), "Statement refused by a fault drill.");
        postTwo(m_connection, 1);
        postTwo(other, 3);
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 5);

        // With a drill on statement 5, other's four statements pass and commit rows 5 and 6.
        // m_connection's own transaction is not counted, and other's next statement, the SELECT,
        // is the fifth and is refused.
        Connection::failStatementOfNextTransaction(5);
        postTwo(other, 5);
        postTwo(m_connection, 7);
        QCOMPARE(raisedBy([&] { other.execute(QStringLiteral("SELECT 1")); }).description(),
                 "Statement refused by a fault drill.");
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 9);

        // A drill on statement 6 is still waiting after other's four statements. The call with 0
        // ends it, so rows 11 and 12 commit and the count reaches 13.
        Connection::failStatementOfNextTransaction(6);
        postTwo(other, 9);
        Connection::failStatementOfNextTransaction(0);
        postTwo(other, 11);
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 13);
    }

    // Statement n of a save that commits half-way is refused: what the first transaction wrote
    // stays once its COMMIT went through, and the record holds every statement sent up to the
    // refused one, in order.
    void aDrillCountsPastACommit_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("kept");
        // The first COMMIT is statement 3, so any drill from 4 on leaves the first row standing.
        for (int n = 1; n <= 6; ++n)
            QTest::addRow("statement %d", n) << n << (n <= 3 ? 0 : 1);
    }

    void aDrillCountsPastACommit()
    {
        QFETCH(int, n);
        QFETCH(int, kept);
        const QString insert = "INSERT INTO scratch_posting VALUES (?, 'x')";
        const QStringList statements = {"BEGIN", insert, "COMMIT", "BEGIN", insert, "COMMIT"};
        Connection connection = m_connection.clone();
        Connection::failStatementOfNextTransaction(n);
        // The drill belongs to Connection, not to one handle. The scope guard switches it off even
        // if a check fails before the drill fires.
        const auto switchOff = qScopeGuard([] { Connection::failStatementOfNextTransaction(0); });
        // The record of statements is empty until a transaction begins the drill.
        QCOMPARE(Connection::statementsOfNextTransactionDrill(), QStringList());

        const RuntimeError error = raisedBy([&] { postTwoCommittingBetween(connection, 1); });

        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QCOMPARE(rowCount(m_connection, "scratch_posting"), kept);
        // The record holds at least n statements, and its first n are the statements sent, in
        // order.
        QCOMPARE(Connection::statementsOfNextTransactionDrill().first(n), statements.first(n));
    }

    // The COMMIT is done by the server and its answer never read: the commit raises as a lost
    // commit, the rows stand (read on another session), and the next statement reopens the
    // connection. The switch ends with the transaction it reached, committed or not.
    void aLostCommitAnswerLeavesTheWorkCommitted()
    {
        Connection connection = m_connection.clone();
        const int before = backendPid(connection);
        // The next transaction's COMMIT is carried out by the server, but its answer is treated as
        // lost.
        Connection::loseCommitAnswerOfNextTransaction();
        const RuntimeError error = raisedBy([&] { postTwo(connection, 1); });

        QCOMPARE(error.number(), long(RuntimeError::DatabaseConnectionLost));
        const QString lostCommit =
            Database::ConnectionLostError(Database::LostDuring::Commit, QString()).description();
        QVERIFY2(error.description().startsWith(lostCommit), qPrintable(error.description()));
        QVERIFY(!connection.inTransaction());
        // The two rows are read on m_connection, another session, so the commit did go through.
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 2);

        QVERIFY(backendPid(connection) != before);
        postTwo(connection, 3);
        // The switch is armed again, but the next transaction ends by rollback with no COMMIT, and
        // the switch ends with it. The later postTwo therefore commits normally, bringing the
        // count to 6.
        Connection::loseCommitAnswerOfNextTransaction();
        {
            TransactionGuard rolledBack(connection);
        }
        postTwo(connection, 5);
        QCOMPARE(rowCount(m_connection, "scratch_posting"), 6);
    }

    void statementsSentCountsWhatTheConnectionSent()
    {
        Connection connection = m_connection.clone();
        QCOMPARE(connection.statementsSent(), 0);
        connection.execute(QStringLiteral("SELECT 1"));
        // A rollback with no transaction open sends nothing, so the count stays at 1.
        connection.rollbackTrans();
        QCOMPARE(connection.statementsSent(), 1);
        postTwo(connection, 1);
        connection.callProcedure("BILLING..spTestCurrentQuery", {"x"});
        // postTwo sends four statements and the procedure call one, so 1 + 4 + 1 = 6.
        QCOMPARE(connection.statementsSent(), 6);
        raisedBy([&] { connection.execute(QStringLiteral("SELECT 1 / 0")); });
        // A statement the server rejects still counts as sent.
        QCOMPARE(connection.statementsSent(), 7);

        ServerFaults::killBackend(connection);
        connection.execute(QStringLiteral("SELECT 1"));
        // After the loss, the SELECT raises the count from 7 to 9, so the reopen adds one
        // statement of its own besides the SELECT.
        QCOMPARE(connection.statementsSent(), 9);
    }

    void statementErrorsRaiseTheServerMessage_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("message");
        // Each description must equal the server's primary message exactly. The mapped name
        // appears in lower case, as the server folds it.
        QTest::newRow("no such table") << "SELECT * FROM BILLING..tbNoSuchTable" << QVariantList()
                                       << R"(relation "billing.tbnosuchtable" does not exist)";
        QTest::newRow("no such table, with a value")
            << "SELECT * FROM no_such_table WHERE a = ?" << QVariantList{"secret-abc"}
            << R"(relation "no_such_table" does not exist)";
        // The server names the bound value by its position, "value 1", not by its text.
        QTest::newRow("value the column cannot take")
            << "INSERT INTO scratch_values (n) VALUES (?)" << QVariantList{"secret-abc"}
            << "invalid input syntax for type numeric: value 1";
        QTest::newRow("a later one of several statements") << "SELECT 1; SELECT 1 / 0" << QVariantList()
                                                           << "division by zero";
        // Only the primary message is kept, so the key values the server puts in its detail text
        // do not appear.
        QTest::newRow("duplicate key") << "INSERT INTO scratch_posting VALUES (?, ?), (?, ?)"
                                       << QVariantList{7, "secret-abc", 7, "secret-abc"}
                                       << R"(duplicate key value violates unique constraint "scratch_posting_pkey")";
    }

    void statementErrorsRaiseTheServerMessage()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, message);
        const RuntimeError error = raisedBy([&] { m_connection.execute(sql, values); });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QCOMPARE(error.source(), "PostgreSQL");
        QCOMPARE(error.description(), message);
    }

    void handlesShareOneConnection()
    {
        // Each open session holds one named QSqlDatabase connection, so the count shows when a
        // session is made and when it is gone.
        const int connectionsBefore = int(QSqlDatabase::connectionNames().size());
        {
            Connection first = m_connection.clone();
            // A copy shares the clone's session and adds no connection, and closing it through
            // either handle closes both.
            Connection second = first;
            QCOMPARE(QSqlDatabase::connectionNames().size(), connectionsBefore + 1);
            second.close();
            QVERIFY(!first.isOpen());
            // Running a statement on a closed connection raises a statement error with PostgreSQL
            // as its source.
            const RuntimeError error = raisedBy([&] { first.execute(QStringLiteral("SELECT 1")); });
            QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
            QCOMPARE(error.source(), "PostgreSQL");
        }
        // Once the last handle leaves scope, the named connection is removed.
        QCOMPARE(QSqlDatabase::connectionNames().size(), connectionsBefore);
        // A connection that was never opened raises the same error rather than trying to connect.
        QCOMPARE(raisedBy([] { Connection().execute(QStringLiteral("SELECT 1")); }).number(),
                 long(RuntimeError::DatabaseStatement));
    }
};

CASHIER_TEST_MAIN(DatabaseTest)
#include "tst_database.moc"
