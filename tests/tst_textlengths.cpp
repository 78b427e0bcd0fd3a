#include "TestMain.h"
#include "ExtraEmployee.h"
#include "HospitalTables.h"
#include "SignedInCalls.h"
#include "ReceiptSamples.h"
#include "TestDatabase.h"

#include "core/DatabaseCommand.h"
#include "platform/Connection.h"
#include "platform/Currency.h"
#include "suite/Corvane_User/SignIn.h"

#include <QDate>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

using Database::Connection;

namespace {

// The collection date of the demo collectors' environments.
const QString PresentDay = QStringLiteral("12/14/2026");
const QString Receipt = QStringLiteral("OR0007001A");

DatabaseCommand call(const char *procedure, const QVariantList &values)
{
    return DatabaseCommand(QLatin1String(procedure), values);
}

QDate serverDay()
{
    return TestDatabase::openAsOwner()
        .execute(QStringLiteral("SELECT current_date AS d"))
        .field(QStringLiteral("d"))
        .toDate();
}

// The supervisor's cash position of the server's date with the notes given: a balance of 100.00,
// the day's receipts as the server counts them, no disbursement.
QList<DatabaseCommand> todaysPosition(const QString &notes)
{
    const Database::Recordset today = TestDatabase::openAsOwner().execute(
        QStringLiteral("SELECT to_char(current_date, 'MM/DD/YYYY') AS day, "
                       "       billing.fnCash_DayReceived(current_date)::text AS received, "
                       "       (100 + billing.fnCash_DayReceived(current_date))::text AS net"));
    return {call("BILLING..spCash_UpdatePosition",
                 {today.text(QStringLiteral("day")), "100.00", "", today.text(QStringLiteral("received")), "", "", "0",
                  notes, today.text(QStringLiteral("net"))})};
}

// A whole cash receipt of collector 0101 of one line of 150.00, paid 50.00 in cash and 100.00 by
// card, as the save sends it, with the payor's name, the remarks and the card payment's remarks
// given.
QList<DatabaseCommand> receipt(const QString &payor, const QString &remarks, const QString &cardRemarks)
{
    const DemoSeries series = DemoSeriesOf(QStringLiteral("0101"));
    return {call("BILLING..spCash_SaveChargeSlips4",
                 {Receipt, "MR-1", "MR", "", "150.00", "", "0", "0.00", "150.00", "4102", series.principalOR, "0101",
                  "MEDICAL RECORDS", "", "C", "", "", "CASH", "MR", "C"}),
            ReceiptSamples::transactionSlip(Receipt, QStringLiteral("MR-1"), Currency::fromText(QStringLiteral("150.00"))),
            call("billing..spCash_SaveOR_Master",
                 {Receipt, PresentDay, "150.00", "50.00", "", "", "0", "", "0", "0101", "CASH", "", payor, "O", "C",
                  "MR-1", series.shift, series.principalOR, series.batch, "0101", "", "MR", PresentDay, "VISA", "AP-1",
                  PresentDay, "100.00"}),
            call("billing..spCash_SaveOR_MasterExtra",
                 {Receipt, "", remarks, "", "0", "0", QUuid::createUuid().toString(QUuid::WithoutBraces)}),
            call("BILLING..spCash_SaveCardMaster",
                 {Receipt, "VISA", PresentDay, "100.00", "0101", "CASH", "", payor, cardRemarks, "0101", Receipt})};
}

// One text value that a write stores, and where it is read back.
struct StoredText
{
    const char *name;
    QString employee;
    QString field;
    int maxLength;
    std::function<QList<DatabaseCommand>(const QString &value)> calls;
    QString storedQuery; // one row, one column: the value as stored
};

} // namespace

Q_DECLARE_METATYPE(DatabaseCommand)

// Every text a write stores is held to what its column holds: a value one character longer is
// refused with a sentence naming its place, and every table stays as it was; a value of the full
// length is stored as it was sent.
class TextLengthsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HospitalTables> m_tables;
    std::unique_ptr<ExtraEmployee> m_longCode;
    EmployeeConnections m_connections;

private slots:
    void initTestCase()
    {
        // An employee whose code is as long as an employee code may be, to be given rights.
        m_longCode = std::make_unique<ExtraEmployee>(QString(20, u'7'), QStringLiteral("REYES"),
                                                     QStringLiteral("47"), QStringLiteral("long1"));
        m_tables = std::make_unique<HospitalTables>();
        m_tables->keep();
        QVERIFY(Corvane_User::CheckSettingsPassword(m_connections.of(QStringLiteral("0001")),
                                                    QStringLiteral("settings1")));
    }

    void cleanup() { m_tables->restore(); }

    void aTextIsHeldToItsColumn_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QList<DatabaseCommand>>("calls");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::addColumn<QString>("storedQuery");

        const QDate today = serverDay();
        const QString masterColumn = QStringLiteral("SELECT %1 FROM billing.tbCashORMaster WHERE RefNum = '%2'");
        const StoredText texts[] = {
            {"a receipt's payor", "0101", "payor's name", 100,
             [](const QString &v) { return receipt(v, QString(), QString()); }, masterColumn.arg(QStringLiteral("PaymentFrom"), Receipt)},
            {"a receipt's remarks", "0101", "remarks", 255,
             [](const QString &v) { return receipt(QStringLiteral("CARLOS TAN"), v, QString()); },
             masterColumn.arg(QStringLiteral("Remarks"), Receipt)},
            {"a card payment's remarks", "0101", "card payment's remarks", 4000,
             [](const QString &v) { return receipt(QStringLiteral("CARLOS TAN"), QString(), v); },
             QStringLiteral("SELECT Remarks FROM billing.tbCashCardMaster WHERE RefNum = '%1'").arg(Receipt)},
            {"a principal OR", "0101", "principal OR", 64,
             [today](const QString &v) {
                 return QList<DatabaseCommand>{
                     call("BILLING..spCash_SavePrincipalOR", {v, today, "0101", today.addDays(1), "1"})};
             },
             QStringLiteral("SELECT PrincipalOR FROM billing.tbCashPrincipalOR WHERE UserID = '0101' "
                            "AND length(PrincipalOR) = 64")},
            {"a user's rights", "0001", "user ID", 20,
             [](const QString &v) {
                 QVariantList values{v};
                 for (int i = 2; i <= 29; ++i)
                     values << 1;
                 values << "1" << 0 << 0 << 0 << 0 << 0;
                 return QList<DatabaseCommand>{call("BILLING..spBilling_SaveUserSettingsCash", values)};
             },
             QStringLiteral("SELECT UserID FROM billing.tbFinancialUserSettings WHERE length(UserID) = 20")},
            {"the cash position's notes", "0201", "notes", 2000, todaysPosition,
             QStringLiteral("SELECT Notes FROM billing.tbCashPosition WHERE length(Notes) = 2000")},
        };
        for (const StoredText &text : texts) {
            // Digits: every place takes them, an employee code among them.
            const QString full(text.maxLength, u'7');
            QTest::addRow("%s, one character too long", text.name)
                << text.employee << text.calls(full + u'7') << full + u'7'
                << QStringLiteral("The %1 may not be longer than %2 characters; it has %3.")
                       .arg(text.field)
                       .arg(text.maxLength)
                       .arg(text.maxLength + 1)
                << text.storedQuery;
            QTest::addRow("%s, as long as it may be", text.name)
                << text.employee << text.calls(full) << full << QString() << text.storedQuery;
        }
    }

    void aTextIsHeldToItsColumn()
    {
        QFETCH(QString, employee);
        QFETCH(QList<DatabaseCommand>, calls);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        QFETCH(QString, storedQuery);
        const QMap<QString, QString> before = m_tables->fingerprints();

        const std::optional<QString> failure = failureOfCalls(m_connections.of(employee), calls);

        if (refusal.isEmpty()) {
            QCOMPARE(failure, std::nullopt);
            const Database::Recordset stored = m_tables->owner().execute(storedQuery);
            QVERIFY(!stored.eof());
            QCOMPARE(stored.text(stored.fieldName(0)), value);
            return;
        }
        QCOMPARE(failure.value_or(QStringLiteral("stored")), refusal);
        QCOMPARE(m_tables->changedSince(before), QStringList());
    }
};

CASHIER_TEST_MAIN(TextLengthsTest)
#include "tst_textlengths.moc"
