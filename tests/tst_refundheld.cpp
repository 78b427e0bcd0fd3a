#include "TestMain.h"
#include "EarlierRefund.h"
#include "PendingEvents.h"
#include "RefundItems.h"
#include "RefundWindowSteps.h"
#include "ReportQueries.h"
#include "TestConnection.h"
#include "TwoLineReceipt.h"

#include "core/CardReversal.h"
#include "maintenance/frmReceiptAdjustment.h"
#include "platform/Currency.h"
#include "platform/FlexGrid.h"
#include "platform/VBValue.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Adjustment = frmReceiptAdjustment;

namespace {

const QDate CollectionDate(2026, 12, 14);
const QString Collector = QStringLiteral("0101");
const QString SamplePrincipalOR = QStringLiteral("PR-2026-001");
const QString RefundPosted = QStringLiteral("Refund has been posted and receipt has been updated.");

QString fixed(Currency amount)
{
    return VB::FormatFixed2(amount.toDouble());
}

Currency amountRead(const Database::Connection &owner, const QString &sql, const QVariantList &values)
{
    return Currency::fromTextOrZero(queriedValue(owner, sql, values));
}

// What the collection of the day counts as cash, each as its report reads it: the collection
// report's cash tender, the principal OR summary's cash and the cash position's receipts.
struct CashCounted
{
    Currency tenders;
    Currency principalOR;
    Currency cashPosition;

    static CashCounted of(const Database::Connection &owner)
    {
        return {amountRead(owner,
                           QStringLiteral("SELECT amount FROM billing.fnCash_ReportTenders(?, ?, ?) "
                                          "WHERE tender = 'Cash'"),
                           {CollectionDate, CollectionDate, Collector}),
                amountRead(owner, QStringLiteral("SELECT \"CashAmount\" FROM billing.spCash_PrincipalOR(?)"),
                           {SamplePrincipalOR}),
                amountRead(owner,
                           QStringLiteral("SELECT \"ReceiptAmount\" FROM billing.spCash_CashPositionReceiptSeries(?)"),
                           {dateText(CollectionDate)})};
    }
};

// What a receipt paid in cash and by a card then cancelled leaves in the drawer, as each report
// reads it: the daily collection's cash, card and received for the receipt, and what the day's
// cash grew by in the other reports since `before`, the receipt saved after it.
QStringList reportsRead(const Database::Connection &owner, const QString &number, const CashCounted &before)
{
    const QStringList daily = queriedRows(owner,
                                          QStringLiteral("SELECT to_char(cash, 'FM999,990.00'), "
                                                         "to_char(card, 'FM999,990.00'), "
                                                         "to_char(received, 'FM999,990.00') "
                                                         "FROM billing.fnCash_DailyCollection(?, ?) WHERE or_number = ?"),
                                          {CollectionDate, Collector, number})
                                  .value(0);
    const CashCounted now = CashCounted::of(owner);
    return {QStringLiteral("daily collection ") + daily.join(u'|'),
            QStringLiteral("collection report cash ") + fixed(now.tenders - before.tenders),
            QStringLiteral("principal OR cash ") + fixed(now.principalOR - before.principalOR),
            QStringLiteral("cash position ") + fixed(now.cashPosition - before.cashPosition)};
}

// The reports when the drawer holds `cash` of the receipt and nothing of its card.
QStringList drawerHolding(const QString &cash)
{
    return {QStringLiteral("daily collection %1|0.00|%1").arg(cash), QStringLiteral("collection report cash ") + cash,
            QStringLiteral("principal OR cash ") + cash, QStringLiteral("cash position ") + cash};
}

} // namespace

// The refund window against the real server on a receipt paid partly by card: while the card
// payment stands a refund pays out no more than the cash, refused before anything is written with
// the database's words; once it is cancelled, each item lists what it still holds, and every
// report agrees with the drawer after each step. Receipts refunded before the database held
// refunds to what came in keep their items refundable up to what is left.
class RefundHeldTest : public QObject, private RefundWindowSteps
{
    Q_OBJECT

    int m_counter = 7700000;

    QString saveCancellingTheCard(const QString &card)
    {
        const QString number = SaveTwoLineReceipt(++m_counter, CollectionDate, card, QStringLiteral("600.00"),
                                                  QStringLiteral("400.00"));
        CardReversal(TestConnection::open(), CardTransactionOf(number), CardReversal::Mode::Cancel).run();
        return number;
    }

    QString codeOfLine(const QString &number, int line) const
    {
        return itemOfSlip(itemsOf(tables->owner(), number), TwoLineSlip(number, line)).code;
    }

    // The grid's items: description, amount, discount and net amount.
    QStringList shownItems() const
    {
        QStringList items;
        for (int row = 1; row < grid()->Rows(); ++row) {
            if (grid()->TextMatrix(row, Adjustment::ColChargeSlip).isEmpty())
                continue;
            QStringList cells;
            for (const int col : {Adjustment::ColDescription, Adjustment::ColAmount, Adjustment::ColDiscount,
                                  Adjustment::ColNetAmount})
                cells << grid()->TextMatrix(row, col);
            items << cells.join(u'|');
        }
        return items;
    }

    void removeRow(int row)
    {
        grid()->setRow(row);
        QTest::mouseClick(refundButton("cmdRemove"), Qt::LeftButton);
        runPendingEvents();
    }

private slots:
    void initTestCase()
    {
        setUpRefundingReceipts();
    }

    void init() { beginRefundCase(); }
    void cleanup() { endRefundCase(); }

    void cleanupTestCase() { tables.reset(); }

    // 1,000.00 of laboratory (600.00) and X-ray (400.00), 700.00 of it by a card: while the card
    // payment stands the drawer holds the 300.00 cash, and a refund of either item, more than that,
    // is refused with the receipt's figures and what to do, nothing written. Once the card payment
    // is cancelled it has taken its share off each item (laboratory 420.00, X-ray 280.00): the list
    // offers what they still hold with the discount granted (none), and both together give back
    // the 300.00. Each report reads what the drawer holds.
    void aCardStandingRefundsNoMoreThanTheCash()
    {
        const CashCounted before = CashCounted::of(tables->owner());
        const QString number = SaveTwoLineReceipt(++m_counter, CollectionDate, QStringLiteral("700.00"),
                                                  QStringLiteral("600.00"), QStringLiteral("400.00"));
        const QString laboratory = codeOfLine(number, 1);
        const QString xray = codeOfLine(number, 2);
        const QString refused = QStringLiteral(
            "Only 300.00 can be refunded in cash from receipt %1 while its card payment stands. It brought in "
            "300.00 in cash, cheque and money order and 700.00 by card, and has given back 0.00. The card part is "
            "given back by cancelling the card payment in the card window first.").arg(number);

        openRefund();
        enterReceipt(number);
        pickItem(xray);
        QCOMPARE(shownItems(), QStringList({"X-RAY|400.00|0.00|400.00"}));
        const QMap<QString, QString> unrefunded = tables->fingerprints();
        saveRefund();
        QCOMPARE(prompts(), QStringList({refused}));
        QVERIFY(refund->isVisible());
        QCOMPARE(tables->changedSince(unrefunded), QStringList());
        refund.reset();

        CardReversal(TestConnection::open(), CardTransactionOf(number), CardReversal::Mode::Cancel).run();
        QCOMPARE(reportsRead(tables->owner(), number, before), drawerHolding(QStringLiteral("300.00")));
        messages->clear();
        openRefund();
        enterReceipt(number);
        QCOMPARE(field("txtAmount")->text(), "300.00");
        pickItem(xray);
        pickItem(laboratory);
        QCOMPARE(shownItems(), QStringList({"X-RAY|120.00|0.00|120.00", "LABORATORY|180.00|0.00|180.00"}));
        QCOMPARE(field("txtRefund")->text(), "300.00");
        saveRefund();
        QCOMPARE(prompts(), QStringList({RefundPosted}));
        QVERIFY(!refund->isVisible());
        QCOMPARE(receiptAmountOf(tables->owner(), number), Currency::fromText(QStringLiteral("700")));
        QCOMPARE(reportsRead(tables->owner(), number, before), drawerHolding(QStringLiteral("0.00")));
        QCOMPARE(itemsOf(tables->owner(), number).size(), 0);
    }

    // 1,000.00 of laboratory (600.00) and X-ray (400.00), `card` of it by a card then cancelled,
    // which took its share off each item; the lines refunded one by one in `order`, each giving back
    // what it still holds. The window's "Amount:" shows, before each refund and after the last,
    // `shown`: what the database still lets the receipt refund, which is also the cash the reports
    // find left in the drawer.
    void theAmountShownIsWhatTheReceiptStillHolds_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("the X-ray first") << "250.00" << QList<int>{2, 1}
                                         << QStringList{"750.00", "450.00", "0.00"};
        QTest::newRow("the laboratory first") << "250.00" << QList<int>{1, 2}
                                              << QStringList{"750.00", "300.00", "0.00"};
        QTest::newRow("the cash less than a line") << "700.00" << QList<int>{2, 1}
                                                   << QStringList{"300.00", "180.00", "0.00"};
    }

    void theAmountShownIsWhatTheReceiptStillHolds()
    {
        QFETCH(QString, card);
        QFETCH(QList<int>, order);
        QFETCH(QStringList, shown);
        const CashCounted counted = CashCounted::of(tables->owner());
        const QString number = saveCancellingTheCard(card);
        QList<int> lines = order;
        for (const QString &amount : std::as_const(shown)) {
            openRefund();
            enterReceipt(number);
            QCOMPARE(prompts(), QStringList());
            QCOMPARE(field("txtAmount")->text(), amount);
            QCOMPARE(fixed(amountRead(tables->owner(),
                                      QStringLiteral("SELECT \"Refundable\" FROM billing.spCash_RefundableAmount(?)"),
                                      {number})),
                     amount);
            QCOMPARE(reportsRead(tables->owner(), number, counted), drawerHolding(amount));
            if (lines.isEmpty())
                break;
            pickItem(codeOfLine(number, lines.takeFirst()));
            saveRefund();
            QCOMPARE(prompts(), QStringList({RefundPosted}));
        }
        QVERIFY(lines.isEmpty());
        QCOMPARE(itemsOf(tables->owner(), number).size(), 0);
    }

    // card: the card payment cancelled and the X-ray line (400.00) then refunded whole, both as they
    // were recorded before a card payment was taken off the lines; the laboratory item is listed at
    // what the receipt still holds, and the drawer holds `before` and `after` its refund.
    void aReceiptRefundedBeforeRefundsWhatItStillHolds_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("laboratory");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("the refund took more than came in")
            << "700.00" << "LABORATORY|600.00|600.00|0.00" << "-100.00" << "-100.00";
        QTest::newRow("the refund left part of what came in")
            << "500.00" << "LABORATORY|600.00|500.00|100.00" << "100.00" << "0.00";
    }

    void aReceiptRefundedBeforeRefundsWhatItStillHolds()
    {
        QFETCH(QString, card);
        QFETCH(QString, laboratory);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const CashCounted counted = CashCounted::of(tables->owner());
        const QString number = SaveTwoLineReceipt(++m_counter, CollectionDate, card, QStringLiteral("600.00"),
                                                  QStringLiteral("400.00"));
        CancelCardAsBefore(tables->owner(), number);
        RefundLineAsBefore(tables->owner(), number, TwoLineSlip(number, 2));
        QCOMPARE(reportsRead(tables->owner(), number, counted), drawerHolding(before));

        openRefund();
        enterReceipt(number);
        pickItem(codeOfLine(number, 1));
        QCOMPARE(shownItems(), QStringList({laboratory}));
        saveRefund();
        QCOMPARE(prompts(), QStringList({RefundPosted}));
        QCOMPARE(reportsRead(tables->owner(), number, counted), drawerHolding(after));
        QCOMPARE(itemsOf(tables->owner(), number).size(), 0);
    }
};

CASHIER_TEST_MAIN(RefundHeldTest)
#include "tst_refundheld.moc"
