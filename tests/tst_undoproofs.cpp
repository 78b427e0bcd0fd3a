/*
 * Checks against the database that the refund, the receipt reversal and the card reversal keep
 * their money rules however a connection orders, repeats or nests their procedure calls. Each case
 * saves a fresh receipt of 600.00 laboratory and 400.00 X-ray under a counter that init advances,
 * and HospitalTables keeps the tables before the case and restores them after. The first three
 * cases post through the program's own paths, then read the outcome back from the item list, the
 * receipt amount, the daily collection and the cash position. The last case replays data-driven
 * lists of raw calls, savepoints and commits on a connection of its own. It then expects exactly
 * the listed refusal, and table fingerprints unchanged from before those steps.
 */
#include "TestMain.h"
#include "EarlierRefund.h"
#include "HospitalTables.h"
#include "RaisedErrors.h"
#include "ReceiptSamples.h"
#include "RefundItems.h"
#include "ReportQueries.h"
#include "TestConnection.h"
#include "TestSession.h"
#include "TwoLineReceipt.h"

#include "core/CardReversal.h"
#include "core/DatabaseCommand.h"
#include "core/ReceiptReversal.h"
#include "core/RefundPosting.h"
#include "core/StockCard.h"
#include "core/StoredProcs.h"
#include "platform/RuntimeError.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace {

// Every receipt of the cases is saved on this date, and the daily collection and the cash position
// are read for it.
const QDate CollectionDate(2026, 12, 14);
// Compared with failureOf(...).value_or(NothingRefused), so an unexpected refusal prints its own
// message in the failed QCOMPARE rather than an empty optional.
const QString NothingRefused = QStringLiteral("(nothing refused)");
// The figure of the records a forged refund adds to what the refund window writes.
const Currency Forged = Currency::fromText(QStringLiteral("5000"));

// The receipt of the cases: laboratory 600.00 and X-ray 400.00, 1,000.00 paid with `card` by VISA
// and the rest in cash.
QString saveReceipt(int counter, const QString &card)
{
    // Takes the counter that init has just advanced, so each case or data row saves its receipt
    // under a number of its own.
    return SaveTwoLineReceipt(counter, CollectionDate, card, QStringLiteral("600.00"), QStringLiteral("400.00"));
}

// What the daily collection shows for the receipt: cash, card and received.
QStringList dailyCollectionOf(const Database::Connection &owner, const QString &number)
{
    // Only this receipt's row under collector 0101 is read; value(0) gives an empty list when
    // there is no row, which then fails any comparison with three texts. FM drops the padding, so
    // 300 reads "300.00".
    return queriedRows(owner,
                       QStringLiteral("SELECT to_char(cash, 'FM990.00'), to_char(card, 'FM990.00'), "
                                      "to_char(received, 'FM990.00') FROM billing.fnCash_DailyCollection(?, '0101') "
                                      "WHERE or_number = ?"),
                       {CollectionDate, number})
        .value(0);
}

// What the cash position counts as the day's receipts.
Currency cashPositionReceipts(const Database::Connection &owner)
{
    // One figure for the whole date; the cases compare it before and after, so whatever the date
    // already held cancels out of the difference.
    return Currency::fromText(queriedValue(
        owner, QStringLiteral("SELECT \"ReceiptAmount\" FROM billing.spCash_CashPositionReceiptSeries(?)"),
        {dateText(CollectionDate)}));
}

} // namespace

// The money rules of the refund, the receipt reversal and the card reversal hold at commit,
// whatever order, repetition or savepoints of the procedures' calls a connection of the program's
// role makes: a refund is deducted from its receipt once, never more than the receipt brought in,
// card payments undone on their own counted out; an undone receipt or card payment is undone
// whole and once. A refused transaction keeps nothing.
class UndoProofsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HospitalTables> tables;
    // Advanced in init before every case and data row, so the first row works on 7600001, the next
    // on 7600002; the sample session and saveReceipt read the same value.
    int m_counter = 7600000;

private slots:
    // A failed QVERIFY in initTestCase skips every case, so none runs without the sign-in.
    void initTestCase()
    {
        QVERIFY(TestSession::signIn(QStringLiteral("0201"), QStringLiteral("super1")));
        // Made once and shared by all cases; its owner connection is the one every check reads
        // with.
        tables = std::make_unique<HospitalTables>();
    }

    void init()
    {
        // The session is set before keep(), so the kept state comes before the row's receipt is
        // saved.
        ReceiptSamples::SetSampleSession(++m_counter);
        // Paired with restore() in cleanup: whatever the row commits is taken back after it.
        tables->keep();
    }

    // Runs even when the row fails, so receipts, refunds and reversals of one row never reach the
    // next.
    void cleanup() { tables->restore(); }

    // Releases the shared tables once all rows have run.
    void cleanupTestCase() { tables.reset(); }

    // A receipt of 1,000.00, 700.00 of it by a card payment that is then cancelled: it brought in
    // 300.00, as the drawer holds, and the card took its 700.00 off the items by their shares
    // (laboratory 420.00, X-ray 280.00). Its list offers what each item still holds, its discount
    // the one granted (none), and refunding both, in either order, gives back the 300.00 in cash:
    // the daily collection and the cash position then count nothing for it.
    void aCancelledCardTakesItsSharesOffTheItems_data()
    {
        // Line numbers of the receipt: 1 is the laboratory, 2 the X-ray; the totals checked at the
        // end must not depend on which is refunded first.
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("the X-ray first") << QList<int>{2, 1};
        QTest::newRow("the laboratory first") << QList<int>{1, 2};
    }

    void aCancelledCardTakesItsSharesOffTheItems()
    {
        QFETCH(QList<int>, order);
        // Read before the receipt exists, so the difference at the end is this receipt's share
        // alone.
        const Currency dayBefore = cashPositionReceipts(tables->owner());
        const QString number = saveReceipt(m_counter, QStringLiteral("700.00"));
        // Cancels the 700.00 card part on the windows' connection, leaving 300.00 collected in
        // cash.
        CardReversal(Module1::gConnection, CardTransactionOf(number), CardReversal::Mode::Cancel).run();
        QCOMPARE(dailyCollectionOf(tables->owner(), number), QStringList({"300.00", "0.00", "300.00"}));

        const QList<ListedItem> listed = itemsOf(Module1::gConnection, number);
        // Worked numbers: the card's 700.00 splits 420.00 and 280.00 by the items' 600:400 shares,
        // leaving laboratory 600 - 420 = 180 and X-ray 400 - 280 = 120.
        for (const auto &[line, held] : {std::pair{1, "180"}, std::pair{2, "120"}}) {
            const RefundPosting::Item item = itemOfSlip(listed, TwoLineSlip(number, line)).item;
            QCOMPARE(item.net, Currency::fromText(QLatin1String(held)));
            QCOMPARE(item.amount, item.net);
            QCOMPARE(item.discount, Currency());
        }
        // Each line is refunded in a call of its own, so the second refund sees the first one's
        // deductions.
        for (const int line : order)
            QCOMPARE(failureOf([&] { RefundLines(number, {line}); }).value_or(NothingRefused), NothingRefused);

        // 1,000.00 less the 300.00 given back leaves 700.00, the cancelled card part.
        QCOMPARE(receiptAmountOf(tables->owner(), number), Currency::fromText(QStringLiteral("700")));
        QCOMPARE(dailyCollectionOf(tables->owner(), number), QStringList({"0.00", "0.00", "0.00"}));
        // Zero for the day: the 300.00 taken in cash and the 300.00 given back net out.
        QCOMPARE(cashPositionReceipts(tables->owner()) - dayBefore, Currency());
    }

    // What a receipt can still refund is what its items still hold: with 500.00 of the card
    // cancelled (laboratory 300.00, X-ray 200.00) and the X-ray item refunded at its 200.00, the
    // laboratory holds 300.00, which its list offers and its refund gives back, with no discount.
    void whatWasRefundedBeforeIsCountedOut()
    {
        // The 500.00 card part splits 300.00 laboratory and 200.00 X-ray; refunding the X-ray at
        // its 200.00 leaves 800.00 on the receipt and 500.00 cash less 200.00, that is 300.00, in
        // the collection.
        const QString number = saveReceipt(m_counter, QStringLiteral("500.00"));
        CardReversal(Module1::gConnection, CardTransactionOf(number), CardReversal::Mode::Cancel).run();
        RefundLines(number, {2});
        QCOMPARE(receiptAmountOf(tables->owner(), number), Currency::fromText(QStringLiteral("800")));
        QCOMPARE(dailyCollectionOf(tables->owner(), number), QStringList({"300.00", "0.00", "300.00"}));

        // The list is read again after the first refund, so it must already count that refund out.
        const ListedItem laboratory = itemOfSlip(itemsOf(Module1::gConnection, number), TwoLineSlip(number, 1));
        QCOMPARE(laboratory.item.net, Currency::fromText(QStringLiteral("300")));
        QCOMPARE(laboratory.item.discount, Currency());
        // Refunding the laboratory's 300.00 leaves 500.00, the cancelled card part, and nothing in
        // the collection.
        QCOMPARE(failureOf([&] { RefundLines(number, {1}); }).value_or(NothingRefused), NothingRefused);
        QCOMPARE(receiptAmountOf(tables->owner(), number), Currency::fromText(QStringLiteral("500")));
        QCOMPARE(dailyCollectionOf(tables->owner(), number), QStringList({"0.00", "0.00", "0.00"}));
    }

    // The undo procedures take a receipt number in its one form, capitals without the blanks around
    // it: a refund of "or7600003a " is the refund of OR7600003A, recorded under that number.
    void aReceiptNumberIsTakenInItsOneForm()
    {
        const QString number = saveReceipt(m_counter, QString());
        // Lower case with a trailing blank, as a cashier could type it, while the item below is
        // looked up under the stored number.
        const QString typed = number.toLower() + u' ';
        const ListedItem xray = itemOfSlip(itemsOf(Module1::gConnection, number), TwoLineSlip(number, 2));
        // Runs on a fresh test connection with the typed number, not through the refund window.
        RefundPosting(Module1::CurrentUndoSession(), typed, TwoLinePayor, QStringLiteral("CASH"))
            .run(TestConnection::open(), {xray.item});

        // ILIKE without wildcards matches any case but only the stored length: a row kept with the
        // blank would not match and leave the aggregate null, a row kept in lower case would come
        // back in lower case, and either fails the equality.
        QCOMPARE(queriedValue(tables->owner(),
                              QStringLiteral("SELECT string_agg(RefNum, ',') FROM billing.tbCashRefundItem "
                                             "WHERE RefNum ILIKE ?"),
                              {number}),
                 number);
        // 1,000.00 less the X-ray's 400.00 shows the deduction reached the receipt under its
        // stored number.
        QCOMPARE(receiptAmountOf(tables->owner(), number), Currency::fromText(QStringLiteral("600")));
    }

    // Procedures called in an order the windows never use, repeated, or inside savepoints, on the
    // receipt of 1,000.00 (600.00 by card) after what `done` did through the windows: each case is
    // refused, at its statement or at its commit, and every table is as it was before it.
    void whatWouldBreakTheRulesIsRefused_data()
    {
        // Names one preparation from the map in the test, or none; it runs and commits before the
        // tables are fingerprinted.
        QTest::addColumn<QString>("done");
        // Keys of the actions map, separated by blanks, run in order in one transaction.
        QTest::addColumn<QString>("steps");
        // The exact message expected, with %1 the receipt, %2 its card transaction and %3 the
        // X-ray's charge slip.
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a refund deducted twice, first in a savepoint")
            << "" << "revoke deduct savepoint total release total"
            << "The refund has already been deducted from receipt %1.";
        QTest::newRow("a refund deducted twice, each in a savepoint")
            << "" << "revoke deduct savepoint total release savepoint total"
            << "The refund has already been deducted from receipt %1.";
        QTest::newRow("a refund never deducted from the receipt")
            << "" << "revoke deduct commit"
            << "The amount of receipt %1 is not what it was saved with less its refunds.";
        QTest::newRow("an item revoked in a savepoint, never deducted")
            << "" << "savepoint revoke release commit"
            << "An item refunded from receipt %1 has not been deducted from its charge slip.";
        // With 400.00 in cash and 600.00 by card, revoking both items asks 1,000.00 back in cash
        // while the card stands.
        QTest::newRow("two items refunded in cash while the card stands")
            << "" << "revoke revoke-laboratory"
            << "Only 400.00 can be refunded in cash from receipt %1 while its card payment stands. It brought in "
               "400.00 in cash, cheque and money order and 600.00 by card, and has given back 0.00. The card part "
               "is given back by cancelling the card payment in the card window first.";
        // The deduction is built from the list read before the card was cancelled, so it carries
        // the X-ray's former figures.
        QTest::newRow("a refund after the card was cancelled, deducted at the item's former amount")
            << "cancel-card" << "revoke deduct"
            << "The refund of charge slip %3 is not what its items were paid on receipt %1.";
        QTest::newRow("the card cancelled after a refund of more than the cash")
            << "refund-as-before" << "card-assess card-header card-detail"
            << "The card payment of 600.00 cannot be undone: receipt %1 would give back more than it took. It "
               "brought in 400.00 in cash, cheque and money order, its card payment of 600.00 being cancelled, and "
               "has given back 600.00.";
        QTest::newRow("the card cancelled and an item refunded at its former amount in one transaction")
            << "" << "card-header card-detail revoke deduct"
            << "The refund of charge slip %3 is not what its items were paid on receipt %1.";
        QTest::newRow("a cancelled receipt's rows reversed again")
            << "cancel-receipt" << "update related" << "Receipt %1 is not being cancelled or adjusted.";
        QTest::newRow("an adjusted receipt undone again in a savepoint")
            << "adjust-receipt" << "savepoint cancel" << "%1 is already adjusted.";
        QTest::newRow("a header undone in a savepoint, then again")
            << "" << "savepoint cancel release adjust" << "%1 is already cancelled.";
        QTest::newRow("a header undone with its rows standing")
            << "" << "savepoint cancel release commit" << "A row of receipt %1 has not been reversed.";
        QTest::newRow("an undo begun without its header")
            << "" << "assess commit" << "Receipt %1 has not been cancelled or adjusted.";
        QTest::newRow("a cancelled card transaction cancelled again in a savepoint")
            << "cancel-card" << "savepoint card-header" << "%2 has already been cancelled.";
        QTest::newRow("a card payment reversed twice, the header in a savepoint")
            << "" << "savepoint card-header release card-detail savepoint card-detail"
            << "The card payment of %2 is reversed already.";
        QTest::newRow("a card header undone with its payment standing")
            << "" << "card-assess card-header commit" << "The card payment of %2 has not been reversed.";
        // A receipt with refunded items is neither cancelled nor adjusted: the refund's cash stays out.
        const QString undoRefused =
            QStringLiteral("Receipt %1 has refunded items: 400.00 was paid back from it. It cannot be cancelled or "
                           "adjusted, since that would bring the refunded money back into the collection. Refund its "
                           "remaining items in \"Per Item Adjustment\" instead (a card payment that stands is given "
                           "back in \"Card Transaction Maintenance\").");
        QTest::newRow("a refunded receipt cancelled") << "refund" << "assess cancel" << undoRefused;
        QTest::newRow("a refunded receipt adjusted in a savepoint")
            << "refund" << "savepoint assess adjust release commit" << undoRefused;
        QTest::newRow("a receipt refunded and cancelled in one transaction")
            << "" << "refund assess cancel" << undoRefused;
        QTest::newRow("a receipt refunded in a savepoint, then cancelled")
            << "" << "savepoint refund release assess cancel" << undoRefused;
        QTest::newRow("a refund without its item's records")
            << "" << "revoke deduct total commit"
            << "The payment and discount records of the refund of receipt %1 do not follow its refunded items.";
        // Each forged record is tried three ways: in the plain transaction, after SET CONSTRAINTS
        // ALL IMMEDIATE brings deferred checks forward to that statement, and inside a released
        // savepoint; the same message is expected each time.
        for (const auto &[when, before, after] :
             {std::tuple{"", "refund", "commit"}, std::tuple{" after an early check", "refund immediate", "commit"},
              std::tuple{" in a savepoint", "savepoint refund", "release commit"}}) {
            QTest::addRow("a refund with a payment record of 5,000.00%s", when)
                << "" << QStringLiteral("%1 payment %2").arg(QLatin1String(before), QLatin1String(after))
                << "The payment and discount records of the refund of receipt %1 do not follow its refunded items.";
            QTest::addRow("a refund with a cash transaction of -5,000.00%s", when)
                << "" << QStringLiteral("%1 cash-transaction %2").arg(QLatin1String(before), QLatin1String(after))
                << "The cash transactions of the refund of receipt %1 do not follow its refunded items.";
            QTest::addRow("a refund taking stock in%s", when)
                << "" << QStringLiteral("%1 stock-in %2").arg(QLatin1String(before), QLatin1String(after))
                << "The stock-card rows of the refund of receipt %1 do not follow its refunded items.";
        }
    }

    void whatWouldBreakTheRulesIsRefused()
    {
        QFETCH(QString, done);
        QFETCH(QString, steps);
        QFETCH(QString, refusal);
        // 600.00 by card and 400.00 in cash, the split that every row's message quotes.
        const QString number = saveReceipt(m_counter, QStringLiteral("600.00"));
        const QString card = CardTransactionOf(number);
        // Read before the preparation runs, so after cancel-card the X-ray's item still has its
        // figures from before the cancellation.
        const QList<ListedItem> listed = itemsOf(Module1::gConnection, number);
        const ListedItem xray = itemOfSlip(listed, TwoLineSlip(number, 2));
        const ListedItem laboratory = itemOfSlip(listed, TwoLineSlip(number, 1));
        // A non-empty done must be one of these keys; each runs through the program's own paths on
        // the windows' connection.
        const QMap<QString, std::function<void()>> before = {
            {"refund", [&] { RefundLines(number, {2}); }},
            {"refund-as-before", [&] { RefundLineAsBefore(tables->owner(), number, TwoLineSlip(number, 1)); }},
            {"cancel-card", [&] { CardReversal(Module1::gConnection, card, CardReversal::Mode::Cancel).run(); }},
            {"cancel-receipt", [&] { UndoReceipt(number, ReceiptReversal::Mode::Cancel); }},
            {"adjust-receipt", [&] { UndoReceipt(number, ReceiptReversal::Mode::Adjust); }},
        };
        if (!done.isEmpty())
            before.value(done)();
        // Taken after the preparation, so the final comparison sees only what the steps leave
        // behind.
        const QMap<QString, QString> kept = tables->fingerprints();

        // A connection apart from the windows' one, so the steps' transaction is the only one open
        // on it.
        const Database::Connection connection = TestConnection::open();
        // Builds an action that captures the procedure and its values, so the command runs only
        // when its step is reached.
        const auto call = [&](const char *procedure, const QVariantList &values) {
            return [=] { DatabaseCommand(QLatin1String(procedure), values).run(connection); };
        };
        const QString net = xray.item.net.toText();
        // The values in the order the refund sends its slip deduction: receipt, slip, amount,
        // discount, net.
        const QVariantList deduction = {number, TwoLineSlip(number, 2), xray.item.amount.toText(),
                                        xray.item.discount.toText(), net};
        // Kept in an optional so that reset can end it at a chosen point, whether the steps
        // committed, threw or stopped early.
        std::optional<Database::TransactionGuard> transaction(std::in_place, connection);
        const QMap<QString, std::function<void()>> actions = {
            {"savepoint", [&] { connection.execute(QStringLiteral("SAVEPOINT s")); }},
            {"release", [&] { connection.execute(QStringLiteral("RELEASE SAVEPOINT s")); }},
            {"commit", [&] { transaction->commit(); }},
            {"revoke", call("BILLING..spCash_RevokePaidItem", {xray.code, number})},
            {"revoke-laboratory", call("BILLING..spCash_RevokePaidItem", {laboratory.code, number})},
            {"deduct", call("BILLING..spCash_DeductChargeSlips", deduction)},
            {"total", call("BILLING..spCash_DeductORMaster", {number, net})},
            {"assess", call("BILLING..spCash_CancelAssessReceipt", {number})},
            {"cancel", call("BILLING..spCash_CancelORHeader", {number})},
            {"adjust", call("BILLING..spCash_AdjustORHeader", {number})},
            {"update",
             call("BILLING..spCash_UpdateORMaster", {number, QStringLiteral("PR-2026-001"), QStringLiteral("1")})},
            {"related", call("BILLING..spCash_CancelRelatedCharges", {number})},
            {"card-assess", call("BILLING..spCash_CancelAssessReceipt", {card})},
            {"card-header", call("BILLING..spCash_CardCancelHeader", {card, QStringLiteral("0")})},
            {"card-detail", call("BILLING..spCash_CardCancelDetail", {card})},
            {"immediate", [&] { connection.execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")); }},
            {"refund",
             [&] {
                 // Sends the refund's commands one by one inside the open transaction, without the
                 // refund's own run, so the steps around it share that transaction.
                 const RefundPosting refund(Module1::CurrentUndoSession(), number, TwoLinePayor, QStringLiteral("CASH"));
                 for (const DatabaseCommand &command : refund.commands({xray.item}))
                     command.run(connection);
             }},
            {"payment",
             [&] {
                 // A payment record of the forged figure on the X-ray slip, with record type "C".
                 StoredProcs::spSavePaymentDiscount(
                     {.payor = TwoLinePayor, .amount = Forged, .cashierID = QStringLiteral("0101"),
                      .recordType = QStringLiteral("C"), .collectionDate = VB::DateText(CollectionDate),
                      .payorID = QStringLiteral("CASH"), .code = QStringLiteral("PY"), .orNumber = number,
                      .chargeSlip = TwoLineSlip(number, 2), .quantity = 1, .netAmount = Forged})
                     .run(connection);
             }},
            {"cash-transaction",
             [&] {
                 // Gives back the forged figure in cash on the X-ray revenue with quantity -1.
                 StoredProcs::spSaveToCashTrans({.revenueCode = QStringLiteral("XR"), .orNumber = number,
                                                 .collectionDate = CollectionDate, .amount = -Forged, .quantity = -1,
                                                 .cashierID = QStringLiteral("0101"), .netAmount = -Forged,
                                                 .idNum = QStringLiteral("CASH")})
                     .run(connection);
             }},
            {"stock-in",
             [&] {
                 // Takes 20 units of PH-0035 into stock at the forged figure against the X-ray
                 // slip.
                 StockCard::spSaveToStockCard({.revenueCode = QStringLiteral("PH"), .itemCode = QStringLiteral("PH-0035"),
                                               .orNumber = number, .quantity = 20, .amount = Forged,
                                               .userID = QStringLiteral("0101"), .location = QStringLiteral("PHARMACY"),
                                               .payorID = QStringLiteral("CASH"),
                                               .chargeSlip = TwoLineSlip(number, 2),
                                               .serverDate = QStringLiteral("12/14/2026 3:05:09 PM")})
                     .run(connection);
             }},
        };
        // Steps run in order and stop at the first that throws; failureOf returns that message, or
        // nothing when every step passes.
        const std::optional<QString> refused = failureOf([&] {
            for (const QString &step : steps.split(u' '))
                actions.value(step)();
        });
        // Ends the guard after the refusal has been caught and before any table is compared.
        transaction.reset();

        // Fills the placeholders with this row's receipt, card transaction and X-ray slip, which
        // exist only once the receipt is saved.
        const QString expected = QString(refusal)
                                     .replace(QStringLiteral("%1"), number)
                                     .replace(QStringLiteral("%2"), card)
                                     .replace(QStringLiteral("%3"), TwoLineSlip(number, 2));
        QCOMPARE(refused.value_or(NothingRefused), expected);
        // Empty means every table matches its fingerprint from after the preparation: a refusal at
        // a statement, a savepoint or a commit kept nothing.
        QCOMPARE(tables->changedSince(kept), QStringList());
    }
};

CASHIER_TEST_MAIN(UndoProofsTest)
#include "tst_undoproofs.moc"
