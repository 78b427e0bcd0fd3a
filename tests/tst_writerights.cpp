/*
 * Checks that the server itself enforces the billing windows' rights on every write. The helper
 * functions build the stored-procedure call lists that the windows would send. The data function
 * pairs each list with the employees to try, plus no one, both directly and inside a savepoint.
 * The main test compares the raised error with the expected refusal text and, when refused,
 * compares table fingerprints taken before and after. Further tests cover which items the lock
 * procedure holds, which employee a saved receipt records, and when one sign-in may take over a
 * collector from another.
 */
#include "TestMain.h"
#include "HospitalTables.h"
#include "RaisedErrors.h"
#include "ReceiptSamples.h"
#include "SignedInCalls.h"
#include "ReceiptLines.h"
#include "TestConnection.h"
#include "TestDatabase.h"

#include "core/DatabaseCommand.h"
#include "core/ReceiptReversal.h"
#include "platform/Connection.h"
#include "platform/TransactionGuard.h"

#include <QDate>
#include <QMap>
#include <memory>
#include <optional>

using Database::Connection;

namespace {

// The refusal texts the data rows expect. The test only checks that a failure contains the
// expected text, so a row may also give just the leading part of a longer message.
const QString NotSignedIn = QStringLiteral("You are not signed in to the Cashier System. Please sign in again.");
const QString NotFor0101 = QStringLiteral("You are not allowed to work as collector 0101.");
const QString NotFor0102 = QStringLiteral("You are not allowed to work as collector 0102.");
const QString NoHeadCashier = QStringLiteral("Sorry you are not authorized to update the head cashier.");
const QString NoDateChange = QStringLiteral("You are not allowed to change the Collection Date.");
const QString NoUndoRight = QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!");
const QString Issued = QStringLiteral("This OR number has already been issued.");
const QString NotOnItsDate = QStringLiteral("The receipt's collection date is not the present collection date of "
                                            "collector 0101.");
const QString NoCashPosition = QStringLiteral("Sorry you are not authorized to save the Cash Position.");
const QString NoReceipts = QStringLiteral("Sorry you are not authorized to issue Official Receipts!");
// Expected for a miscellaneous slip dated on a day other than collector 0101's present collection
// date, for the cashier and the supervisor alike.
const QString NotPresentDay =
    QStringLiteral("The collection date 12/14/2020 is not the present collection date of collector 0101.");
// The next number of collector 0102, under which nothing is saved.
const QString Unsaved = QStringLiteral("OR0000501B");
// Expected from each posting procedure that is sent Unsaved as its receipt number. The message
// embeds Unsaved's value, so changing one means changing the other.
const QString NotPosted = QStringLiteral(
    "Nothing may be posted under OR OR0000501B: no receipt of that number is saved or refunded with it.");

// The collection date of the demo collectors' environments, and a day already reported.
const QString PresentDay = QStringLiteral("12/14/2026");
// Used as the receipt date in the row where even the supervisor is refused with NotOnItsDate.
const QString ReportedDay = QStringLiteral("12/11/2026");

// Reads the date from the database rather than the local clock, so rows built from it match the
// server's own today.
QDate serverDay()
{
    return TestDatabase::openAsOwner()
        .execute(QStringLiteral("SELECT current_date AS d"))
        .field(QStringLiteral("d"))
        .toDate();
}

// What the receipts of the server's date brought in, worked out from the receipt masters alone:
// a cancelled receipt nothing, any other its amount; "0.00" on a day without receipts.
QString receivedToday()
{
    // Opens its own owner connection. FM drops the padding that to_char would otherwise put before
    // the digits, so a sum of 1250.5 comes back as "1250.50". The result feeds the cash position
    // row, whose net cash must agree with it.
    return TestDatabase::openAsOwner()
        .execute(QStringLiteral("SELECT to_char(coalesce(sum(Amount), 0), 'FM999999990.00') AS received "
                                "FROM billing.tbCashORMaster WHERE CutOffDate = current_date "
                                "AND Status IS DISTINCT FROM 'C'"))
        .text(QStringLiteral("received"));
}

// min picks one unpaid item deterministically, the one with the lowest AssessID. The data row
// expects the department order of that item to be refused because no receipt saved with its order
// pays it.
QString unpaidItem()
{
    return TestDatabase::openAsOwner()
        .execute(QStringLiteral("SELECT min(AssessID)::varchar AS id FROM billing.tbCashAssessmentItem WHERE NOT Paid"))
        .text(QStringLiteral("id"));
}

// The procedure name is passed unchanged, with its mixed case and "..", exactly as the helpers
// spell it.
DatabaseCommand call(const char *procedure, const QVariantList &values)
{
    return DatabaseCommand(QLatin1String(procedure), values);
}

// A receipt line of the amount as the save sends it, under the collector's principal OR.
DatabaseCommand line(const QString &number, const QString &amount, const QString &collector = QStringLiteral("0101"))
{
    // The amount fills two positions of the argument list. The collector's demo series supplies
    // the principal OR, so a line for 0102 carries 0102's principal OR.
    return call("BILLING..spCash_SaveChargeSlips4",
                {number, "MR-1", "MR", "", amount, "", "0", "0.00", amount, "4102", DemoSeriesOf(collector).principalOR,
                 collector, "MEDICAL RECORDS", "", "C", "", "", "CASH", "MR", "C"});
}

// The transaction slip that the save books beside the line.
DatabaseCommand slip(const QString &number, const QString &amount)
{
    // The text amount is converted to Currency, so "150.00" and the master's amount describe the
    // same value.
    return ReceiptSamples::transactionSlip(number, QStringLiteral("MR-1"), Currency::fromText(amount));
}

// How a receipt's amount is split between tenders. card defaults to "0", so {"150.00"} pays all in
// cash, while {"50.00", "100.00"} puts 100.00 on the card; the server then expects a card payment
// of exactly that amount.
struct Tenders
{
    QString cash;
    QString card = QStringLiteral("0");
};

// A receipt master as the save sends it, naming 0102 as the one who saves it.
DatabaseCommand master(const QString &number, const QString &collector, const QString &day, const QString &amount,
                       const Tenders &tenders)
{
    // Shift, principal OR and batch come from the collector's own series. A master for 0102
    // therefore carries 0102's series, while 0102 is named as the saver in every case.
    const DemoSeries series = DemoSeriesOf(collector);
    // The day fills three positions and the card share comes last. The saver "0102" is sent even
    // when the connection is 0101's, which aReceiptRecordsTheSignedInEmployee relies on.
    return call("billing..spCash_SaveOR_Master",
                {number, day, amount, tenders.cash, "", "", "0", "", "0", collector, "CASH", "", "CARLOS TAN", "O",
                 "C", "MR-1", series.shift, series.principalOR, series.batch, "0102", "", "MR", day, "VISA", "AP-1",
                 day, tenders.card});
}

DatabaseCommand cardPayment(const QString &number, const QString &amount)
{
    // Dated PresentDay for collector 0101, naming 0102 as saver. The number goes in two places;
    // the lower-case number in aReceiptRecordsTheSignedInEmployee must come back upper-cased.
    return call("BILLING..spCash_SaveCardMaster",
                {number, "VISA", PresentDay, amount, "0101", "CASH", "", "CARLOS TAN", "MR-1", "0102", number});
}

// A whole receipt of one line, paid as given.
QList<DatabaseCommand> receipt(const QString &number, const QString &collector, const QString &day,
                               const QString &amount, const Tenders &tenders)
{
    // Sent in this order: the line and its slip before the master. The rows that leave a part out,
    // or shrink the line, keep that order.
    return {line(number, amount, collector), slip(number, amount), master(number, collector, day, amount, tenders)};
}

DatabaseCommand printBuffer(const QString &collector)
{
    // Every argument except the collector is fixed. The hand-over test uses this call as a probe
    // of whether a connection may work as a given collector.
    return call("billing..spCash_SaveDumpTableZolt",
                {collector, "1", "4102", "MEDICAL RECORDS", "0.00", "9.00", "OR0000501B", "Nine Pesos", "*", "", "",
                 "9"});
}

DatabaseCommand emptiedPrintBuffer(const QString &collector)
{
    // Only the collector is sent, so the refusal for another collector's buffer can only come from
    // comparing it with the sign-in.
    return call("billing..spCash_ClearDumpTable", {collector});
}

// The cash position of the day as the window saves it: balance, receipts, disbursements, net cash.
DatabaseCommand cashPosition(const QDate &day, const QString &balance, const QString &receipts, const QString &checks,
                             const QString &netCash)
{
    // The day goes out as MM/dd/yyyy. For today's row the net cash is received + 750.00; with
    // received = 1200.00 it is 1950.00, which equals 1000.00 balance + 1200.00 receipts − 250.00
    // checks.
    return call("BILLING..spCash_UpdatePosition", {day.toString(QStringLiteral("MM/dd/yyyy")), balance, "OR0000001A",
                                                    receipts, "", "CHK-1", checks, "", netCash});
}

// A slip under the miscellaneous collections' reference, as the miscellaneous cancellation writes it.
DatabaseCommand miscellaneousSlip(const QString &collector, const QString &day, const QString &amount)
{
    // The rows send negative amounts, as a cancellation does. The collector and the day are the
    // values that set the rows apart.
    return call("billing..spCash_SaveOPDTrans_Slip",
                {"MI", "OR000000", "", "1", "D", "", amount, collector, day, "", "0", "", "M", ""});
}

// The locks of a save naming as many assessment items, as the save sends them.
DatabaseCommand lockedItems(int count)
{
    // lockedItems(3) yields the ids "1", "2" and "3".
    QStringList ids;
    for (int id = 1; id <= count; ++id)
        ids << QString::number(id);
    // Sends the ids as an array literal, "{1,2,3}" for a count of 3, and an empty charge-slip
    // array. A count of 32767 is accepted and 100,000 is refused.
    return call("billing..spCash_LockReceiptItems", {u'{' + ids.join(u',') + u'}', "{}"});
}

DatabaseCommand principalOR(const QString &number, const QString &collector, const QDate &day)
{
    // Sends the day and the day after it. A day other than the server's is what the date-change
    // right governs in the data rows.
    return call("BILLING..spCash_SavePrincipalOR", {number, day, collector, day.addDays(1), "1"});
}

DatabaseCommand orSeries(const QString &collector, const QString &next, const QString &principal)
{
    // The principal OR named decides the outcome. One of a reported day needs the right to change
    // the collection date, which 0101 lacks.
    return call("billing..spCash_UpdateReceipt3",
                {collector, "1", "99999999", next, "B", principal, "2", "CASHIER", "B"});
}

// Every statement of the receipt's correction, as the cancellation window sends them: the header
// adjusted and every row reversed, without the assessment step that opens a cancellation or an
// adjustment.
QList<DatabaseCommand> correction(const QString &number)
{
    // The owner connection only reads here: the receipt's lines and the revenue location IDs.
    const Connection owner = TestDatabase::openAsOwner();
    // Fixes the session to cashier 0101 on its present collection date, so the reversal is built
    // as that cashier would build it.
    const UndoSession session{.collector = QStringLiteral("0101"), .cutOffDate = QDate(2026, 12, 14),
                              .serverDate = QStringLiteral("12/14/2026 3:05:09 PM")};
    // post hands each statement to the callback, which only collects it. Nothing is executed until
    // a test row sends the list.
    QList<DatabaseCommand> calls;
    ReceiptReversal(owner, session, number, ReceiptReversal::Mode::Correction)
        .post(
            receiptLines(owner, number),
            [&](const QString &revenueCode) { return ReceiptReversal::RevenueLocationID(owner, revenueCode); },
            [&](const DatabaseCommand &command) { calls << command; });
    return calls;
}

} // namespace

// Lets QTest columns and QFETCH carry these types.
Q_DECLARE_METATYPE(DatabaseCommand)
Q_DECLARE_METATYPE(Nesting)

// Every write that the windows check is checked again by the server, from the employee the
// connection is bound to, never from a value sent: a connection of the program's role opened by
// hand, bound to no one or to another employee, writes nothing that the windows would not let that
// employee write, in whatever nesting of savepoints. What a receipt must agree with is checked at
// commit.
class WriteRightsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HospitalTables> m_tables;
    // One connection per employee code. The empty code gives a connection bound to no one, as the
    // data rows use it.
    EmployeeConnections m_connections;

private slots:
    void initTestCase()
    {
        // A fresh set of hospital tables for this test class.
        m_tables = std::make_unique<HospitalTables>();
        // Each demo collector has a print buffer row left by an earlier receipt.
        for (const char *collector : {"0101", "0102"})
            m_tables->owner().execute(
                QStringLiteral("INSERT INTO billing.tbCashDumpOR (UserID, DetailCount, AccountCode, Description, "
                               "OtherAmount, TotalText, ORNumber, AmountInWords, CashMode, CheckMode, CardMode, "
                               "TotalAmount) VALUES (?, 1, '', 'left over', '0.00', '9.00', 'OR1', 'Nine Pesos', "
                               "'*', '', '', 9) ON CONFLICT (UserID) DO NOTHING"),
                {QLatin1String(collector)});
        // Called only after the inserts, so the state it records already includes the leftover
        // print buffer rows. ON CONFLICT leaves any existing row for that user as it was.
        m_tables->keep();
    }

    // Runs after every data row, so an accepted write does not carry over into the next row.
    void cleanup() { m_tables->restore(); }

    // Each write as the cashier 0101 (no "S", no EditCollectionDate), as the supervisor 0201 and as
    // IT's 0001 (both with "S" and EditCollectionDate), and as no one: what is refused leaves every
    // table as it was; what is accepted commits.
    void eachWriteIsCheckedAgainstTheSignIn_data()
    {
        QTest::addColumn<QString>("employee"); // empty: bound to no one
        QTest::addColumn<QList<DatabaseCommand>>("calls");
        QTest::addColumn<Nesting>("nesting");
        QTest::addColumn<QString>("refusal"); // empty: accepted

        // Read once while the rows are built. today and received are baked into the commands
        // before any row runs.
        const QDate today = serverDay();
        const QString received = receivedToday();
        const QString payor = QStringLiteral("CARLOS TAN");
        // Besides the employees named in its map, every write is also tried bound to no one and
        // expects NotSignedIn, so no map needs an entry for that. An empty refusal means accepted.
        const struct
        {
            const char *name;
            QList<DatabaseCommand> calls;
            QMap<QString, QString> refusals; // by employee; an employee not named is not tried
        } writes[] = {
            {"another collector's OR series", {orSeries("0102", "777", "PR-2026-002")},
             {{"0101", NotFor0102}, {"0201", ""}, {"0001", ""}}},
            {"the collector's own OR series", {orSeries("0101", "1001", "PR-2026-001")}, {{"0101", ""}}},
            {"an OR series naming a principal OR of a reported day", {orSeries("0101", "1001", "PR-2026-000")},
             {{"0101", NoDateChange}, {"0201", ""}}},
            {"another collector's principal OR", {principalOR("PR-2026-002", "0102", today)},
             {{"0101", NotFor0102}, {"0201", ""}}},
            {"the collector's principal OR on the server's date", {principalOR("PR-2026-001", "0101", today)},
             {{"0101", ""}}},
            {"a collection date moved back", {principalOR("PR-2026-001", "0101", QDate(2026, 12, 7))},
             {{"0101", NoDateChange}, {"0201", ""}, {"0001", ""}}},
            {"another collector's print buffer", {printBuffer("0102")}, {{"0101", NotFor0102}, {"0201", ""}}},
            {"the collector's own print buffer", {printBuffer("0101")}, {{"0101", ""}}},
            {"another collector's print buffer emptied", {emptiedPrintBuffer("0102")},
             {{"0101", NotFor0102}, {"0201", ""}}},
            {"the collector's own print buffer emptied", {emptiedPrintBuffer("0101")}, {{"0101", ""}}},
            {"the cash position of the server's date",
             {cashPosition(today, "1000.00", received, "250.00",
                           (Currency::fromText(received) + Currency::fromText("750.00")).toText())},
             {{"0101", NoCashPosition}, {"0201", ""}}},
            {"the cash position of a day gone by", {cashPosition(today.addYears(-3), "0.00", "0.00", "0.00", "0.00")},
             {{"0101", NoCashPosition}, {"0201", QStringLiteral("Only the cash position of today, %1, may be saved.")
                                                     .arg(today.toString(QStringLiteral("MM/dd/yyyy")))}}},
            {"a cash position with receipts that did not come in",
             {cashPosition(today, "0.00", "250000.00", "0.00", "250000.00")},
             {{"0201", QStringLiteral("The net cash 250,000.00 is not the balance plus the receipts of")}}},
            {"a miscellaneous cancellation for another collector",
             {miscellaneousSlip("0102", PresentDay, "-250000.00")}, {{"0101", NotFor0102}, {"0201", ""}}},
            {"a miscellaneous cancellation dated years back",
             {miscellaneousSlip("0101", "12/14/2020", "-250000.00")}, {{"0101", NotPresentDay}, {"0201", NotPresentDay}}},
            {"the collector's own miscellaneous cancellation", {miscellaneousSlip("0101", PresentDay, "-250.00")},
             {{"0101", ""}}},
            {"the head cashier", {call("billing..spCash_UpdateHeadCashier", {"0101"})},
             {{"0101", NoHeadCashier}, {"0201", ""}, {"0001", ""}}},
            {"a receipt's correction", correction(QStringLiteral("OR0001001A")), {{"0101", NoUndoRight}, {"0201", ""}}},
            {"a receipt of the collector's own", receipt("OR0007001A", "0101", PresentDay, "150.00", {"150.00"}),
             {{"0101", ""}}},
            {"a receipt of another collector", receipt("OR0007002B", "0102", PresentDay, "150.00", {"150.00"}),
             {{"0101", NotFor0102}, {"0201", ""}}},
            {"a receipt of a reported day", receipt("OR0007003A", "0101", ReportedDay, "150.00", {"150.00"}),
             {{"0101", NotOnItsDate}, {"0201", NotOnItsDate}}},
            {"a negative receipt", receipt("OR0007004A", "0101", PresentDay, "-500.00", {"-500.00"}),
             {{"0101", QStringLiteral("The amount of receipt OR0007004A is negative.")}}},
            {"a receipt whose payments fall short", receipt("OR0007005A", "0101", PresentDay, "150.00", {"100.00"}),
             {{"0101", QStringLiteral("The payments of receipt OR0007005A do not add up to its amount.")}}},
            {"a receipt whose lines fall short",
             {line("OR0007006A", "100.00"), master("OR0007006A", "0101", PresentDay, "150.00", {"150.00"})},
             {{"0101", QStringLiteral("The lines of receipt OR0007006A do not add up to its amount.")}}},
            {"a card amount without its card payment",
             receipt("OR0007007A", "0101", PresentDay, "150.00", {"50.00", "100.00"}),
             {{"0101", QStringLiteral("The card payment of receipt OR0007007A is not its card amount.")}}},
            {"a receipt with its card payment",
             receipt("OR0007008A", "0101", PresentDay, "150.00", {"50.00", "100.00"})
                 << cardPayment("OR0007008A", "100.00"),
             {{"0101", ""}}},
            {"an issued number in small letters", receipt("or0001001a", "0101", PresentDay, "150.00", {"150.00"}),
             {{"0101", Issued}, {"0201", Issued}}},
            {"an issued number with a blank", {master("OR0001001A ", "0101", PresentDay, "150.00", {"150.00"})},
             {{"0101", Issued}}},
            {"communication without a receipt",
             {call("BILLING..spCash_SaveToCommunication2",
                   {"XR", Unsaved, payor, "9999.00", "1.00", "0102", "XR-0020", "XR", "D006", "", "", "", "9999.00"})},
             {{"0101", NotPosted}, {"0201", NotPosted}}},
            {"a doctor's fee slip without a receipt",
             {call("billing..spCash_SaveOPDTrans_Slip",
                   {"FP", Unsaved, "D005", "1", "D", payor, "5000", "0102", PresentDay, "8", "0", "", "C", "D005"})},
             {{"0101", NotPosted}}},
            {"an assessment account without a receipt",
             {call("billing..spCash_SaveAssessment_Account",
                   {"FP", Unsaved, payor, PresentDay, "7777", "1", "0102", "D005", "XR", "D006", "", "", "8"})},
             {{"0101", NotPosted}}},
            {"a cash transaction without a receipt",
             {call("BILLING..spCash_SaveToCashTrans2", {"XR", Unsaved, PresentDay, "500.00", "1.00", "0102", "XR-0020",
                                                         "XR", "D006", "", "4102", "", "500.00", "CASH", "", "False"})},
             {{"0101", NotPosted}}},
            {"a payment record without a receipt",
             {call("billing..spCash_SavePayment_Discount",
                   {payor, "", "", "500", "0102", "C", "", "", "", "4102", PresentDay, "CASH", "XR", "", "O",
                    Unsaved, "", "XR-26-00095", "1", "", "500", "C", "", "CASH", "", "", "", "", "", "", "False"})},
             {{"0101", NotPosted}}},
            {"a stock card row without a receipt",
             {call("BILLING..spCash_SaveToStockCard",
                   {"PH", "", "CASH", "PH-0035", "12/14/2026 11:48AM", "PH", Unsaved, "1", "0", "75", "0102", "", "",
                    "D", "", "PHARMACY", "", "OPD", "", "PH-26-01601", "O", "0", "1", "", "0", "False", "0", ""})},
             {{"0101", NotPosted}}},
            {"a package stock card row without a receipt",
             {call("BILLING..spCash_AddPackageToStockcard2",
                   {"PH-0035P", "PH", "", "CASH", "PH", Unsaved, "0303", "4102", "D", "", "PHARMACY", "", "", "", "",
                    "", "", "", "", "", "False"})},
             {{"0101", NotPosted}}},
            {"a card payment without a receipt", {cardPayment(Unsaved, "100.00")}, {{"0101", NotPosted}}},
            {"a department's order of an unpaid item", {call("BILLING..sp_Cash_SaveLabMaster", {unpaidItem()})},
             {{"0101", QStringLiteral("is not paid by a receipt saved with its order.")}}},
            {"the locks of a save's items", {call("billing..spCash_LockReceiptItems", {"{}", "{}"})},
             {{"0101", ""}, {"0001", NoReceipts}}},
            {"the locks of as many items as a receipt holds", {lockedItems(32767)}, {{"0101", ""}}},
            {"the locks of 100,000 items", {lockedItems(100000)},
             {{"0101", QStringLiteral("A receipt pays at most 32767 items and charge slips.")}}},
        };
        // Each write yields (1 + employees named) × 2 rows. A write naming three employees gives 8
        // rows.
        for (const auto &write : writes) {
            for (const Nesting nesting : {Nesting::Direct, Nesting::Savepoint}) {
                const char *nested = nesting == Nesting::Savepoint ? " in a savepoint" : "";
                // The bound-to-no-one row is added for every write, whatever its map holds.
                QTest::addRow("%s, bound to no one%s", write.name, nested) << QString() << write.calls << nesting
                                                                            << NotSignedIn;
                // QMap iterates in key order, so "as 0001" rows come before "as 0101" and "as
                // 0201".
                for (auto refusal = write.refusals.cbegin(); refusal != write.refusals.cend(); ++refusal)
                    QTest::addRow("%s, as %s%s", write.name, qPrintable(refusal.key()), nested)
                        << refusal.key() << write.calls << nesting << refusal.value();
            }
        }
    }

    void eachWriteIsCheckedAgainstTheSignIn()
    {
        QFETCH(QString, employee);
        QFETCH(QList<DatabaseCommand>, calls);
        QFETCH(Nesting, nesting);
        QFETCH(QString, refusal);
        const Connection &connection = m_connections.of(employee);
        // Taken before the calls so that a refused write can be shown to have changed nothing.
        const QMap<QString, QString> before = m_tables->fingerprints();

        // Holds the error text when the calls fail, or nullopt when they go through in the given
        // nesting.
        const std::optional<QString> failure = failureOfCalls(connection, calls, nesting);

        // An accepted write is only required to succeed. Its commits are undone by cleanup.
        if (refusal.isEmpty()) {
            QCOMPARE(failure, std::nullopt);
            return;
        }
        // Matching by containment lets a row give a prefix such as the net-cash message. On a
        // mismatch, the actual error, or "accepted", is printed.
        QVERIFY2(failure && failure->contains(refusal), qPrintable(failure.value_or(QStringLiteral("accepted"))));
        // A refusal must leave every fingerprinted table exactly as it was, savepoint or not.
        QCOMPARE(m_tables->changedSince(before), QStringList());
    }

    // The locks of a save hold only what a receipt can still pay: while the cashier's transaction
    // holds them, another connection cannot take an unpaid item of a pending assessment or of a
    // charge slip, and takes at once an item paid before or one of an assessment revoked, expired
    // or on hold.
    void theLocksHoldOnlyWhatAReceiptCanPay_data()
    {
        QTest::addColumn<QString>("table");
        // The slip number names the document; the lock procedure is sent the items of an
        // assessment, or the charge slip itself.
        QTest::addColumn<QString>("slip"); // the assessment or charge slip whose items are named
        QTest::addColumn<bool>("held");
        const QString assessment = QStringLiteral("billing.tbCashAssessmentItem");
        const QString chargeSlip = QStringLiteral("billing.tbCashChargeSlipItem");
        // held is true only for rows a receipt could still pay: an unpaid item of a pending
        // assessment and an unpaid charge slip.
        QTest::newRow("an unpaid item of a pending assessment") << assessment << "AS-26-0003" << true;
        QTest::newRow("an item paid before") << assessment << "AS-26-0005" << false;
        QTest::newRow("an item of a revoked assessment") << assessment << "AS-26-0006" << false;
        QTest::newRow("an item of an expired assessment") << assessment << "AS-26-0007" << false;
        QTest::newRow("an item of an assessment on hold") << assessment << "AS-26-0011" << false;
        QTest::newRow("an unpaid charge slip") << chargeSlip << "XR-26-00095" << true;
        QTest::newRow("a charge slip paid before") << chargeSlip << "LB-26-00412" << false;
    }

    void theLocksHoldOnlyWhatAReceiptCanPay()
    {
        QFETCH(QString, table);
        QFETCH(QString, slip);
        QFETCH(bool, held);
        // Decides which of the two arrays the slip goes into; the other is sent empty.
        const bool ofAssessment = table.endsWith(QStringLiteral("AssessmentItem"));
        QString assessIDs = QStringLiteral("{}");
        // An assessment's items are named by their AssessIDs, gathered into an array literal such
        // as "{12,13}".
        if (ofAssessment)
            assessIDs = m_tables->owner()
                            .execute(QStringLiteral("SELECT '{' || string_agg(AssessID::text, ',') || '}' AS ids "
                                                    "FROM billing.tbCashAssessmentItem WHERE AssessNum = ?"),
                                     {slip})
                            .text(QStringLiteral("ids"));
        // A charge slip is named by its number, e.g. "{XR-26-00095}".
        const QString chargeSlips = ofAssessment ? QStringLiteral("{}") : u'{' + slip + u'}';
        const Connection &cashier = m_connections.of(QStringLiteral("0101"));
        // The guard keeps the cashier's transaction open until the function returns, so the locks
        // are still held while the owner probes.
        const Database::TransactionGuard lockingTransaction(cashier);
        cashier.callProcedure(QStringLiteral("billing..spCash_LockReceiptItems"), {assessIDs, chargeSlips});

        // NOWAIT makes PostgreSQL fail at once with "could not obtain lock" on a held row instead
        // of blocking the test.
        const std::optional<QString> taken = failureOf([&] {
            m_tables->owner().execute(
                QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? FOR UPDATE NOWAIT")
                    .arg(table, ofAssessment ? QStringLiteral("AssessNum") : QStringLiteral("SlipNum")),
                {slip});
        });
        // A held row must fail with that message; any other row must be taken without error.
        if (held)
            QVERIFY2(taken && taken->contains(QStringLiteral("could not obtain lock")), qPrintable(taken.value_or("taken")));
        else
            QCOMPARE(taken, std::nullopt);
    }

    // The receipt and its card payment record the employee the connection is bound to as the one
    // who saved them, not the one the program names; the number is kept in its one form.
    void aReceiptRecordsTheSignedInEmployee()
    {
        // The line's number is lower-case with a trailing blank and the card payment's is partly
        // lower-case. Both must end up under the upper-case form the master uses.
        const QList<DatabaseCommand> calls = QList<DatabaseCommand>{line("or0007009a ", "150.00")}
                                             << slip("OR0007009A", "150.00")
                                             << master("OR0007009A", "0101", PresentDay, "150.00", {"50.00", "100.00"})
                                             << cardPayment("OR0007009a", "100.00");
        // The master names 0102 as saver, yet the saved rows must name 0101, the employee the
        // connection is bound to.
        QCOMPARE(failureOfCalls(m_connections.of(QStringLiteral("0101")), calls, Nesting::Direct), std::nullopt);
        // Joins the card master on RefNum and counts the detail rows of the same receipt.
        const Database::Recordset saved = m_tables->owner().execute(QStringLiteral(
            "SELECT m.EmployeeCode AS master, c.EmployeeCode AS card, c.ORNumber AS cardReceipt, "
            "(SELECT count(*) FROM billing.tbCashORDetail d WHERE d.RefNum = m.RefNum) AS lines "
            "FROM billing.tbCashORMaster m JOIN billing.tbCashCardMaster c ON c.RefNum = m.RefNum "
            "WHERE m.RefNum = 'OR0007009A'"));
        QCOMPARE(saved.text(QStringLiteral("master")), QStringLiteral("0101"));
        QCOMPARE(saved.text(QStringLiteral("card")), QStringLiteral("0101"));
        QCOMPARE(saved.text(QStringLiteral("cardReceipt")), QStringLiteral("OR0007009A"));
        // A single detail row shows that the line sent under the other spelling joined the receipt
        // instead of standing apart.
        QCOMPARE(saved.text(QStringLiteral("lines")), QStringLiteral("1"));
    }

    // The sign-in that replaces another at an unlock may work as the collector in force when the
    // sign-in it replaces stands and could itself; otherwise nothing is handed over.
    void aCollectorIsHandedOverOnlyByASignInThatMayWorkAsIt_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("collector");
        QTest::addColumn<bool>("signedOut");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("the collector's own sign-in") << "0101" << "0101" << false << true;
        QTest::newRow("a supervisor's sign-in, for any collector") << "0201" << "0101" << false << true;
        QTest::newRow("a sign-in of another collector") << "0102" << "0101" << false << false;
        QTest::newRow("a sign-in that has ended") << "0101" << "0101" << true << false;
    }

    void aCollectorIsHandedOverOnlyByASignInThatMayWorkAsIt()
    {
        QFETCH(QString, previous);
        QFETCH(QString, collector);
        QFETCH(bool, signedOut);
        QFETCH(bool, handedOver);
        // The sign-in being replaced; its binding call's first value is what the unlocking
        // connection presents.
        const Connection replaced = TestConnection::openAs(previous);
        const QString secret = replaced.sessionBinding()->call().values.value(0).toString();
        // Ending the replaced sign-in first must block the hand-over even for the collector's own
        // sign-in.
        if (signedOut)
            replaced.callProcedure(QStringLiteral("PASSWORD..spSignOut"));
        // The unlocking sign-in is 0102's, which may not work as 0101 by itself.
        const Connection unlocking = TestConnection::openAs(QStringLiteral("0102"));
        const Database::Recordset answer =
            unlocking.callProcedure(QStringLiteral("billing..spCash_TakeOverCollector"), {secret, collector});
        // The procedure answers in its first column whether the collector was handed over.
        QCOMPARE(answer.field(answer.fieldName(0)).toBool(), handedOver);
        // Writing 0101's print buffer is allowed only after a hand-over; without one, 0102 gets
        // NotFor0101.
        const std::optional<QString> failure = failureOfCalls(unlocking, {printBuffer(collector)}, Nesting::Direct);
        QCOMPARE(failure, handedOver ? std::optional<QString>() : std::optional<QString>(NotFor0101));
    }
};

CASHIER_TEST_MAIN(WriteRightsTest)
#include "tst_writerights.moc"
