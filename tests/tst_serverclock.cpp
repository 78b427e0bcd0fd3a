#include "TestMain.h"
#include "HospitalTables.h"
#include "ReceiptLines.h"
#include "SignedInCalls.h"
#include "TestConnection.h"

#include "core/DatabaseCommand.h"
#include "core/ReceiptReversal.h"
#include "core/UndoSession.h"
#include "platform/Connection.h"

#include <QDateTime>
#include <memory>
#include <optional>
#include <tuple>

using Database::Connection;

namespace {

const QString Number = QStringLiteral("OR0007006A");
const DemoSeries Of0101 = DemoSeriesOf(QStringLiteral("0101"));
const QString CollectionDay = QStringLiteral("12/14/2026");
const QString NotAllowed = QStringLiteral("You are not allowed to change the Collection Date.");

DatabaseCommand call(const char *procedure, const QVariantList &values)
{
    return DatabaseCommand(QLatin1String(procedure), values);
}

// A receipt of collector 0101: one typed cash line of 150.00, as the save sends it.
QList<DatabaseCommand> receipt()
{
    return {call("billing..spCash_SaveOPDTrans_Slip",
                 {"MR", Number, "", "1", "C", "CARLOS TAN", "150", "0101", CollectionDay, "4102", "0", "MR-1", "C", ""}),
            call("BILLING..spCash_SaveChargeSlips4",
                 {Number, "MR-1", "MR", "", "150.00", "", "0", "0.00", "150.00", "4102", Of0101.principalOR, "0101",
                  "MEDICAL RECORDS", "", "C", "", "", "CASH", "MR", "C"}),
            call("billing..spCash_SaveOR_Master",
                 {Number, CollectionDay, "150.00", "150.00", "", "", "0", "", "0", "0101", "CASH", "", "CARLOS TAN", "O",
                  "C", "MR-1", Of0101.shift, Of0101.principalOR, Of0101.batch, "0101", "", "MR", CollectionDay, "", "",
                  CollectionDay, "0"})};
}

// Collector 0101's principal OR confirmed with the day as its collection date.
DatabaseCommand collectionDate(const QDate &day)
{
    return call("BILLING..spCash_SavePrincipalOR", {Of0101.principalOR, day, "0101", day, Of0101.shift});
}

// The program's role's default, in the test's database alone (the role is shared with the tests
// that run beside this one), changed as the owner.
void setRoleDefault(const Connection &owner, const QString &assignment)
{
    const QString statement =
        owner
            .execute(QStringLiteral("SELECT format('ALTER ROLE %I IN DATABASE %I ', ?::text, current_database()) || ? AS sql"),
                     {qEnvironmentVariable("CASHIER_APP_ROLE", QStringLiteral("cashier_app")), assignment})
            .text(QStringLiteral("sql"));
    owner.execute(statement);
}

} // namespace

// Whatever time zone or date order a session of the program's role sets for itself, by hand or as
// the role's default, the server dates what it writes and compares in the database's own zone: a
// receipt, its cancellation, an employee's sign-in, and the collection date that only an employee
// with the right may move away from today. The program still signs in under such defaults.
class ServerClockTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HospitalTables> m_tables;

    // The owner's own clock, in the database's zone.
    QDateTime databaseNow() const
    {
        return m_tables->owner()
            .execute(QStringLiteral("SELECT localtimestamp AS now"))
            .field(QStringLiteral("now"))
            .toDateTime();
    }

    QDateTime stampOf(const QString &query, const QVariantList &values = {}) const
    {
        return m_tables->owner().execute(query, values).field(QStringLiteral("at")).toDateTime();
    }

private slots:
    void initTestCase()
    {
        m_tables = std::make_unique<HospitalTables>();
        m_tables->owner().execute(QStringLiteral("SELECT set_config('TimeZone', billing.fnCash_TimeZone(), false)"));
        m_tables->keep();
    }

    void cleanup()
    {
        setRoleDefault(m_tables->owner(), QStringLiteral("RESET ALL"));
        m_tables->restore();
    }

    void cleanupTestCase() { m_tables.reset(); }

    // Both ways from the database's zone, as far as zones go: at any hour one of them is on
    // another day than the database.
    void datesAreTheDatabases_data()
    {
        QTest::addColumn<QString>("roleDefault");
        QTest::addColumn<QString>("sessionChange");
        QTest::newRow("the session's zone west") << QString() << "SET TimeZone = 'Etc/GMT+12'";
        QTest::newRow("the session's zone east") << QString() << "SET TimeZone = 'Etc/GMT-14'";
        QTest::newRow("the session's date order") << QString() << "SET DateStyle = 'SQL, DMY'";
        QTest::newRow("the role's zone west") << "SET TimeZone = 'Etc/GMT+12'" << "RESET TimeZone";
        QTest::newRow("the role's zone east") << "SET TimeZone = 'Etc/GMT-14'" << "RESET TimeZone";
        QTest::newRow("the role's date order") << "SET DateStyle = 'SQL, DMY'" << "RESET DateStyle";
        QTest::newRow("the role's serializable transactions")
            << "SET default_transaction_isolation = 'serializable'" << "RESET default_transaction_isolation";
    }

    void datesAreTheDatabases()
    {
        QFETCH(QString, roleDefault);
        QFETCH(QString, sessionChange);
        if (!roleDefault.isEmpty())
            setRoleDefault(m_tables->owner(), roleDefault);
        const QDateTime before = databaseNow().addSecs(-1);
        const Connection cashier = TestConnection::openAs(QStringLiteral("0101"));
        const Connection supervisor = TestConnection::openAs(QStringLiteral("0201"));
        // A session that keeps the role's defaults, or sets its own, as psql opened by hand does.
        cashier.execute(sessionChange);
        supervisor.execute(sessionChange);

        QCOMPARE(failureOfCalls(cashier, receipt()), std::nullopt);
        const UndoSession undo{QStringLiteral("0201"), QDate(2026, 12, 14), CollectionDay};
        ReceiptReversal(supervisor, undo, Number, ReceiptReversal::Mode::Cancel).run(receiptLines(supervisor, Number));
        const QDate today = databaseNow().date();
        QCOMPARE(failureOfCalls(cashier, {collectionDate(today.addDays(-1))}).value_or(QString()), NotAllowed);
        QCOMPARE(failureOfCalls(cashier, {collectionDate(today.addDays(1))}).value_or(QString()), NotAllowed);
        QCOMPARE(failureOfCalls(cashier, {collectionDate(today)}), std::nullopt);
        const QDateTime after = databaseNow();

        const QList<std::tuple<const char *, QString, QString>> stamps = {
            {"receipt", QStringLiteral("SELECT TransDate AS at FROM billing.tbCashORMaster WHERE RefNum = ?"), Number},
            {"cancellation", QStringLiteral("SELECT CancelDate AS at FROM billing.tbCashORMaster WHERE RefNum = ?"),
             Number},
            {"sign-in", QStringLiteral("SELECT max(SignedInAt) AS at FROM password.tbSignIn WHERE EmployeeID = ?"),
             QStringLiteral("0101")}};
        for (const auto &[what, query, key] : stamps) {
            const QDateTime at = stampOf(query, {key});
            QVERIFY2(at >= before && at <= after,
                     qPrintable(QStringLiteral("%1 stamped %2, not between %3 and %4")
                                    .arg(QLatin1String(what), at.toString(Qt::ISODate), before.toString(Qt::ISODate),
                                         after.toString(Qt::ISODate))));
        }
    }
};

CASHIER_TEST_MAIN(ServerClockTest)
#include "tst_serverclock.moc"
