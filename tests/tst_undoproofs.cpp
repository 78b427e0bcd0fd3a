#include "TestMain.h"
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

const QDate CollectionDate(2026, 12, 14);
const QString NothingRefused = QStringLiteral("(nothing refused)");
// The figure of the records a forged refund adds to what the refund window writes.
const Currency Forged = Currency::fromText(QStringLiteral("5000"));

// The receipt of the cases: laboratory 600.00 and X-ray 400.00, 1,000.00 paid with `card` by VISA
// and the rest in cash.
QString saveReceipt(int counter, const QString &card)
{
    return SaveTwoLineReceipt(counter, CollectionDate, card, QStringLiteral("600.00"), QStringLiteral("400.00"));
}

// What the daily collection shows for the receipt: cash, card and received.
QStringList dailyCollectionOf(const Database::Connection &owner, const QString &number)
{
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
    int m_counter = 7600000;

private slots:
    void initTestCase()
    {
        QVERIFY(TestSession::signIn(QStringLiteral("0201"), QStringLiteral("super1")));
        tables = std::make_unique<HospitalTables>();
    }

    void init()
    {
        ReceiptSamples::SetSampleSession(++m_counter);
        tables->keep();
    }

    void cleanup() { tables->restore(); }

    void cleanupTestCase() { tables.reset(); }

    // A receipt of 1,000.00, 700.00 of it by a card payment that is then cancelled: it brought in
    // 300.00, as the drawer holds. Its list offers the X-ray item (400.00) and the laboratory item
    // (600.00) at 300.00 each; refunding both, in either order, is refused with how much can still
    // be refunded, and changes nothing; the daily collection and the cash position count the
    // 300.00 in cash.
    void aRefundAfterTheCardWasCancelledTakesNoMoreThanCameIn()
    {
        const Currency dayBefore = cashPositionReceipts(tables->owner());
        const QString number = saveReceipt(m_counter, QStringLiteral("700.00"));
        CardReversal(Module1::gConnection, CardTransactionOf(number), CardReversal::Mode::Cancel).run();
        const QMap<QString, QString> before = tables->fingerprints();

        for (const ListedItem &listed : itemsOf(Module1::gConnection, number))
            QCOMPARE(listed.item.net, Currency::fromText(QStringLiteral("300")));
        for (const QList<int> &lines : {QList<int>{2, 1}, QList<int>{1, 2}})
            QCOMPARE(failureOf([&] { RefundLines(number, lines); }).value_or(NothingRefused),
                     QStringLiteral("Only 300.00 can still be refunded from receipt %1.").arg(number));

        QCOMPARE(tables->changedSince(before), QStringList());
        QCOMPARE(dailyCollectionOf(tables->owner(), number), QStringList({"300.00", "0.00", "300.00"}));
        QCOMPARE(cashPositionReceipts(tables->owner()) - dayBefore, Currency::fromText(QStringLiteral("300")));
    }

    // What a receipt can still refund is what it brought in less what it refunded before: with
    // 500.00 of the card cancelled and the X-ray item refunded, 100.00 is left for the laboratory,
    // which its list offers and its refund gives back, the rest of its 600.00 as its discount.
    void whatWasRefundedBeforeIsCountedOut()
    {
        const QString number = saveReceipt(m_counter, QStringLiteral("500.00"));
        CardReversal(Module1::gConnection, CardTransactionOf(number), CardReversal::Mode::Cancel).run();
        RefundLines(number, {2});
        QCOMPARE(receiptAmountOf(tables->owner(), number), Currency::fromText(QStringLiteral("600")));
        QCOMPARE(dailyCollectionOf(tables->owner(), number), QStringList({"100.00", "0.00", "100.00"}));

        const ListedItem laboratory = itemOfSlip(itemsOf(Module1::gConnection, number), TwoLineSlip(number, 1));
        QCOMPARE(laboratory.item.net, Currency::fromText(QStringLiteral("100")));
        QCOMPARE(laboratory.item.discount, Currency::fromText(QStringLiteral("500")));
        QCOMPARE(failureOf([&] { RefundLines(number, {1}); }).value_or(NothingRefused), NothingRefused);
        QCOMPARE(receiptAmountOf(tables->owner(), number), Currency::fromText(QStringLiteral("500")));
        QCOMPARE(dailyCollectionOf(tables->owner(), number), QStringList({"0.00", "0.00", "0.00"}));
    }

    // The undo procedures take a receipt number in its one form, capitals without the blanks around
    // it: a refund of "or7600003a " is the refund of OR7600003A, recorded under that number.
    void aReceiptNumberIsTakenInItsOneForm()
    {
        const QString number = saveReceipt(m_counter, QString());
        const QString typed = number.toLower() + u' ';
        const ListedItem xray = itemOfSlip(itemsOf(Module1::gConnection, number), TwoLineSlip(number, 2));
        RefundPosting(Module1::CurrentUndoSession(), typed, TwoLinePayor, QStringLiteral("CASH"))
            .run(TestConnection::open(), {xray.item});

        QCOMPARE(queriedValue(tables->owner(),
                              QStringLiteral("SELECT string_agg(RefNum, ',') FROM billing.tbCashRefundItem "
                                             "WHERE RefNum ILIKE ?"),
                              {number}),
                 number);
        QCOMPARE(receiptAmountOf(tables->owner(), number), Currency::fromText(QStringLiteral("600")));
    }

    // Procedures called in an order the windows never use, repeated, or inside savepoints, on the
    // receipt of 1,000.00 (700.00 by card) after what `done` did through the windows: each case is
    // refused, at its statement or at its commit, and every table is as it was before it.
    void whatWouldBreakTheRulesIsRefused_data()
    {
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("steps");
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
        QTest::newRow("two items refunded after the card was cancelled")
            << "cancel-card" << "revoke revoke-laboratory" << "Only 300.00 can still be refunded from receipt %1.";
        QTest::newRow("a refund after the card was cancelled, deducted at the item's share")
            << "cancel-card" << "revoke deduct"
            << "The refund of charge slip %3 is not what its items were paid on receipt %1.";
        QTest::newRow("the card cancelled after a refund")
            << "refund" << "card-assess card-header card-detail commit"
            << "Receipt %1 has refunded 400.00, more than the 300.00 it brought in.";
        QTest::newRow("a refund and the card cancelled in one transaction")
            << "" << "revoke deduct total card-header card-detail commit"
            << "Only 300.00 can still be refunded from receipt %1.";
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
        QTest::newRow("a refund without its item's records")
            << "" << "revoke deduct total commit"
            << "The payment and discount records of the refund of receipt %1 do not follow its refunded items.";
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
        const QString number = saveReceipt(m_counter, QStringLiteral("700.00"));
        const QString card = CardTransactionOf(number);
        const QList<ListedItem> listed = itemsOf(Module1::gConnection, number);
        const ListedItem xray = itemOfSlip(listed, TwoLineSlip(number, 2));
        const ListedItem laboratory = itemOfSlip(listed, TwoLineSlip(number, 1));
        const QMap<QString, std::function<void()>> before = {
            {"refund", [&] { RefundLines(number, {2}); }},
            {"cancel-card", [&] { CardReversal(Module1::gConnection, card, CardReversal::Mode::Cancel).run(); }},
            {"cancel-receipt", [&] { UndoReceipt(number, ReceiptReversal::Mode::Cancel); }},
            {"adjust-receipt", [&] { UndoReceipt(number, ReceiptReversal::Mode::Adjust); }},
        };
        if (!done.isEmpty())
            before.value(done)();
        const QMap<QString, QString> kept = tables->fingerprints();

        const Database::Connection connection = TestConnection::open();
        const auto call = [&](const char *procedure, const QVariantList &values) {
            return [=] { DatabaseCommand(QLatin1String(procedure), values).run(connection); };
        };
        const QString net = xray.item.net.toText();
        const QVariantList deduction = {number, TwoLineSlip(number, 2), xray.item.amount.toText(),
                                        xray.item.discount.toText(), net};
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
                 const RefundPosting refund(Module1::CurrentUndoSession(), number, TwoLinePayor, QStringLiteral("CASH"));
                 for (const DatabaseCommand &command : refund.commands({xray.item}))
                     command.run(connection);
             }},
            {"payment",
             [&] {
                 StoredProcs::spSavePaymentDiscount(
                     {.payor = TwoLinePayor, .amount = Forged, .cashierID = QStringLiteral("0101"),
                      .recordType = QStringLiteral("C"), .collectionDate = VB::DateText(CollectionDate),
                      .payorID = QStringLiteral("CASH"), .code = QStringLiteral("PY"), .orNumber = number,
                      .chargeSlip = TwoLineSlip(number, 2), .quantity = 1, .netAmount = Forged})
                     .run(connection);
             }},
            {"cash-transaction",
             [&] {
                 StoredProcs::spSaveToCashTrans({.revenueCode = QStringLiteral("XR"), .orNumber = number,
                                                 .collectionDate = CollectionDate, .amount = -Forged, .quantity = -1,
                                                 .cashierID = QStringLiteral("0101"), .netAmount = -Forged,
                                                 .idNum = QStringLiteral("CASH")})
                     .run(connection);
             }},
            {"stock-in",
             [&] {
                 StockCard::spSaveToStockCard({.revenueCode = QStringLiteral("PH"), .itemCode = QStringLiteral("PH-0035"),
                                               .orNumber = number, .quantity = 20, .amount = Forged,
                                               .userID = QStringLiteral("0101"), .location = QStringLiteral("PHARMACY"),
                                               .payorID = QStringLiteral("CASH"),
                                               .chargeSlip = TwoLineSlip(number, 2),
                                               .serverDate = QStringLiteral("12/14/2026 3:05:09 PM")})
                     .run(connection);
             }},
        };
        const std::optional<QString> refused = failureOf([&] {
            for (const QString &step : steps.split(u' '))
                actions.value(step)();
        });
        transaction.reset();

        const QString expected = QString(refusal)
                                     .replace(QStringLiteral("%1"), number)
                                     .replace(QStringLiteral("%2"), card)
                                     .replace(QStringLiteral("%3"), TwoLineSlip(number, 2));
        QCOMPARE(refused.value_or(NothingRefused), expected);
        QCOMPARE(tables->changedSince(kept), QStringList());
    }
};

CASHIER_TEST_MAIN(UndoProofsTest)
#include "tst_undoproofs.moc"
