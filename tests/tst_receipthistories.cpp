#include "TestMain.h"
#include "RaisedErrors.h"
#include "RefundItems.h"
#include "RefundWindowSteps.h"
#include "ReportQueries.h"
#include "TestConnection.h"
#include "TwoLineReceipt.h"

#include "core/CardReversal.h"
#include "platform/Currency.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

#include <QLineEdit>
#include <QMap>

namespace {

// In place of the slips and the discount: a deposit of 1,500.00, whose line has no revenue code.
const QString Deposit = QStringLiteral("deposit");


// Per revenue code, the net of the day's summary of the collector's receipts.
using Revenues = QMap<QString, Currency>;

} // namespace

// Receipts typed and saved in the entry window, part paid by card, then undone step by step as a
// cashier and a supervisor do: items refunded through the refund window, the card payment
// cancelled in the card window, the receipt adjusted. After the save and after every step, every
// place that reads what the receipt holds reads one figure: the daily collection, the reprint's
// lines, the inquiry's lines, the refund window's "Amount:", the receipt's revenue rows and the
// day's revenue summary. No row is without a revenue; each slip's revenue holds what its items
// still hold (beside their shares of the receipt's discount, which its discount line holds); the
// drawer never pays out more for the receipt than it took; every line printed has a name.
class ReceiptHistoriesTest : public QObject, private RefundWindowSteps
{
    Q_OBJECT

    QString m_number;
    QString m_discountCode;
    QDate m_day;
    Revenues m_dayBefore;

    Revenues dayRevenues() const
    {
        Revenues revenues;
        for (const QStringList &row :
             queriedRows(tables->owner(),
                         QStringLiteral("SELECT revenue_code, net FROM billing.fnCash_DailyRevenues(?, '0101')"),
                         {m_day}))
            revenues[row.at(0)] += amountOfShown(row.at(1));
        return revenues;
    }

    // The day's revenue summary less what it read before the receipt was saved: the receipt's own.
    Revenues receiptInTheDay() const
    {
        Revenues grown = dayRevenues();
        for (auto before = m_dayBefore.cbegin(); before != m_dayBefore.cend(); ++before)
            grown[before.key()] -= before.value();
        grown.removeIf([](const auto &row) { return row.value() == Currency(); });
        return grown;
    }

    Currency sumOf(const QString &sql, QStringList *unnamed = nullptr) const
    {
        Currency total;
        for (const QStringList &row : queriedRows(tables->owner(), sql, {m_number})) {
            total += amountOfShown(row.at(1));
            if (unnamed && row.at(0).trimmed().isEmpty())
                *unnamed << row.join(u'|');
        }
        return total;
    }

    // What the refund window shows as "Amount:" for the receipt; "refused" when it refuses the
    // number, as it does for an adjusted receipt.
    QString refundWindowAmount()
    {
        openRefund();
        enterReceipt(m_number);
        const QString amount = prompts().isEmpty() ? field("txtAmount")->text() : QStringLiteral("refused");
        refund.reset();
        messages->clear();
        return amount;
    }

    // Every figure of the receipt after `step`, each as "what: figure", against the daily
    // collection's; `revenues`, when given, the receipt's revenue rows ("EM -100.00, LB 650.00").
    void checkFigures(const QString &step, const QString &revenues)
    {
        const QStringList daily =
            queriedRows(tables->owner(),
                        QStringLiteral("SELECT cash, received, status FROM billing.fnCash_DailyCollection(?, '0101') "
                                       "WHERE or_number = ?"),
                        {m_day, m_number})
                .value(0);
        QCOMPARE(daily.size(), 3);
        const Currency held = amountOfShown(daily.at(1));
        QVERIFY2(amountOfShown(daily.at(0)) >= Currency(), qPrintable(step + ": the drawer paid out " + daily.at(0)));

        QStringList unnamed;
        const Currency reprint = sumOf(
            QStringLiteral("SELECT \"Particulars\", \"NetAmount\" FROM billing.spCash_ReprintLines(?)"), &unnamed);
        const Currency inquiry =
            sumOf(QStringLiteral("SELECT \"Description\", \"Amount\" FROM billing.spCash_InquiryDetail(?)"), &unnamed);
        QCOMPARE(unnamed, QStringList());

        // The receipt's lines by revenue and by slip, as the monthly income and breakdown read them.
        Revenues byRevenue;
        Revenues bySlip;
        Currency discount;
        for (const QStringList &row :
             queriedRows(tables->owner(),
                         QStringLiteral("SELECT Revenue, ChargeSlip, Net, LineID FROM billing.fnCash_SoldLines(?, ?, '') "
                                        "WHERE ORNumber = ?"),
                         {m_day, m_day, m_number})) {
            QVERIFY2(!row.at(3).isEmpty(), qPrintable(step + ": a row of no saved line " + row.join(u'|')));
            QVERIFY2(!row.at(0).isEmpty() || m_discountCode == Deposit,
                     qPrintable(step + ": a line without a revenue " + row.join(u'|')));
            byRevenue[row.at(0)] += amountOfShown(row.at(2));
            if (row.at(0) == m_discountCode)
                discount += amountOfShown(row.at(2));
            else
                bySlip[row.at(1)] += amountOfShown(row.at(2));
        }
        Currency revenuesTotal;
        QStringList revenueRows;
        for (auto revenue = byRevenue.cbegin(); revenue != byRevenue.cend(); ++revenue) {
            revenuesTotal += revenue.value();
            revenueRows << revenue.key() + u' ' + shownAmount(revenue.value());
        }
        if (!revenues.isEmpty())
            QCOMPARE(step + u' ' + revenueRows.join(QStringLiteral(", ")), step + u' ' + revenues);
        Revenues inTheDay = byRevenue;
        inTheDay.removeIf([](const auto &row) { return row.value() == Currency(); });

        const QString window = daily.at(2) == QLatin1String("Issued") ? shownAmount(held) : QStringLiteral("refused");
        QCOMPARE(QStringList({step, "reprint " + shownAmount(reprint), "inquiry " + shownAmount(inquiry),
                              "revenue rows " + shownAmount(revenuesTotal), "refund window " + refundWindowAmount()}),
                 QStringList({step, "reprint " + shownAmount(held), "inquiry " + shownAmount(held),
                              "revenue rows " + shownAmount(held),
                              "refund window " + window}));
        QCOMPARE(receiptInTheDay(), inTheDay);

        // What each slip's items still hold, as the refund window lists them; a deposit has none.
        if (m_discountCode == Deposit)
            return;
        const QList<ListedItem> items = itemsOf(tables->owner(), m_number);
        Revenues itemsHold;
        for (const ListedItem &item : items)
            itemsHold[item.item.chargeSlip] += item.item.net;
        Currency discountShares;
        for (auto slip = bySlip.cbegin(); slip != bySlip.cend(); ++slip) {
            const Currency share = slip.value() - itemsHold.value(slip.key());
            QVERIFY2(share >= Currency() && (!m_discountCode.isEmpty() || share == Currency()),
                     qPrintable(QStringLiteral("%1: slip %2 holds %3, its items %4")
                                    .arg(step, slip.key(), shownAmount(slip.value()),
                                         shownAmount(itemsHold.value(slip.key())))));
            discountShares += share;
        }
        QCOMPARE(discountShares, -discount);
        if (items.isEmpty()) {
            for (auto revenue = byRevenue.cbegin(); revenue != byRevenue.cend(); ++revenue)
                QCOMPARE(revenue.key() + u' ' + shownAmount(revenue.value()),
                         revenue.key() + u' ' + shownAmount(Currency()));
        }
    }

private slots:
    void initTestCase()
    {
        setUpRefundingReceipts();
    }

    void init() { beginRefundCase(); }
    void cleanup() { endRefundCase(); }

    void cleanupTestCase() { tables.reset(); }

    // slips and overall: the receipt as the entry window takes them (see enterSlips); card: what of
    // it the card paid; steps: "refund" and an item, "cancel card", "adjust", "cancel", "adjust
    // refused" (a receipt with refunded items is not adjusted).
    void everyPlaceReadsWhatTheReceiptHolds_data()
    {
        QTest::addColumn<QStringList>("slips");
        QTest::addColumn<QString>("overall");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("revenues"); // after the save and each step; none: not compared
        // 650.00 of laboratory less 100.00, 333.33 of the 550.00 by card. The card takes 179.48,
        // 61.54 and 92.31 off the items, which keep 116.67, 40.00 and 60.00 beside their shares of
        // the discount (53.85, 18.46, 27.69).
        const QStringList tests = {"AS-26-0002"};
        const QString employee = QStringLiteral("EM =100.00");
        QTest::newRow("card cancelled, then refunds")
            << tests << employee << "333.33"
            << QStringList{"cancel card", "refund LB-0101", "refund LB-0115", "refund LB-0130"}
            << QStringList{"EM -100.00, LB 650.00", "EM -100.00, LB 316.67", "EM -46.15, LB 146.15",
                           "EM -27.69, LB 87.69", "EM 0.00, LB 0.00"};
        QTest::newRow("refunds, then the card cancelled")
            << tests << employee << "333.33"
            << QStringList{"refund LB-0130", "cancel card", "refund LB-0115", "refund LB-0101"} << QStringList();
        QTest::newRow("refund, then the adjustment refused")
            << tests << employee << "333.33" << QStringList{"refund LB-0115", "adjust refused"} << QStringList();
        QTest::newRow("card cancelled, then adjusted") << tests << employee << "333.33"
                                                       << QStringList{"cancel card", "adjust"} << QStringList();
        QTest::newRow("card cancelled, refund, then the adjustment refused")
            << tests << employee << "333.33" << QStringList{"cancel card", "refund LB-0130", "adjust refused"}
            << QStringList();
        QTest::newRow("card cancelled, then the receipt cancelled")
            << tests << employee << "333.33" << QStringList{"cancel card", "cancel"} << QStringList();
        // A package of 2,000.00, 1,500.00 of it by card.
        QTest::newRow("package")
            << QStringList{"AS-26-0008"} << QString() << "1500.00"
            << QStringList{"refund LB-0101", "cancel card", "refund LB-0142", "refund XR-0020", "refund LB-0130"}
            << QStringList{"LB 2,000.00", "LB 1,692.98", "LB 192.98", "LB 97.99", "LB 18.00", "LB 0.00"};
        QTest::newRow("deposit") << QStringList() << Deposit << "600.00" << QStringList{"cancel card", "adjust"}
                                 << QStringList{" 1,500.00", " 900.00", " 0.00"};
        // A senior's 2,450.00 ultrasound under "CF" 20 %: 1,960.00, 1,000.00 of it by card.
        QTest::newRow("senior") << QStringList{"AS-26-0004"} << "CF 20" << "1000.00"
                                << QStringList{"cancel card", "refund US-0012"}
                                << QStringList{"CF -490.00, US 2,450.00", "CF -490.00, US 1,450.00", "CF 0.00, US 0.00"};
    }

    void everyPlaceReadsWhatTheReceiptHolds()
    {
        QFETCH(QStringList, slips);
        QFETCH(QString, overall);
        QFETCH(QString, card);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, revenues);
        m_discountCode = overall.section(u' ', 0, 0);
        m_day = Module1::gCutOffDate;
        m_dayBefore = dayRevenues();

        if (overall == Deposit) {
            chooseType('d');
            typeAndLeave(QStringLiteral("txtIDNum"), QStringLiteral("000101"));
            typeAndLeave(QStringLiteral("txtGrossAmount"), QStringLiteral("1500"));
        } else {
            enterSlips(slips, overall);
        }
        payByCardAndCash(card);
        m_number = edit(QStringLiteral("txtRefNum"))->text();
        saveEntered(m_discountCode == QLatin1String("CF"));
        checkFigures(QStringLiteral("saved"), revenues.value(0));

        for (qsizetype done = 0; done < steps.size(); ++done) {
            const QString &step = steps.at(done);
            if (step == QLatin1String("cancel card"))
                CardReversal(TestConnection::open(), CardTransactionOf(m_number), CardReversal::Mode::Cancel).run();
            else if (step == QLatin1String("adjust"))
                UndoReceipt(m_number, ReceiptReversal::Mode::Adjust);
            else if (step == QLatin1String("cancel"))
                UndoReceipt(m_number, ReceiptReversal::Mode::Cancel);
            else if (step == QLatin1String("adjust refused"))
                QVERIFY(failureOf([&] { UndoReceipt(m_number, ReceiptReversal::Mode::Adjust); })
                            .value_or(QString())
                            .startsWith(QStringLiteral("Receipt %1 has refunded items: ").arg(m_number)));
            else
                refundItem(m_number, step.section(u' ', 1));
            if (QTest::currentTestFailed())
                return;
            checkFigures(step, revenues.value(done + 1));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Every line the reprint and the inquiry show has a name: the overall discount's line its
    // discount's, and its refund line that name REFUNDED.
    void everyLineHasAName()
    {
        enterSlips({QStringLiteral("AS-26-0002")}, QStringLiteral("EM =100.00"));
        payCash(edit(QStringLiteral("txtTotalAmount"))->text().remove(u','));
        m_number = edit(QStringLiteral("txtRefNum"))->text();
        saveEntered(false);
        refundItem(m_number, QStringLiteral("LB-0115"));

        const QList<QStringList> expected = {{"LB", "LABORATORY - ROUTINE TESTS", "650.00"},
                                             {"EM", "EMPLOYEE DISCOUNT", "-100.00"},
                                             {"LB", "LABORATORY - ROUTINE TESTS REFUNDED", "-120.00"},
                                             {"EM", "EMPLOYEE DISCOUNT REFUNDED", "18.46"}};
        QCOMPARE(queriedRows(tables->owner(),
                             QStringLiteral("SELECT \"Code\", \"Description\", to_char(\"Amount\", 'FM999,990.00') "
                                            "FROM billing.spCash_InquiryDetail(?)"),
                             {m_number}),
                 expected);
        QStringList reprinted;
        for (const QStringList &line : expected)
            reprinted << line.at(1) + u' ' + line.at(2);
        QStringList printed;
        for (const QStringList &row :
             queriedRows(tables->owner(),
                         QStringLiteral("SELECT \"Particulars\", to_char(\"NetAmount\", 'FM999,990.00') "
                                        "FROM billing.spCash_ReprintLines(?)"),
                         {m_number}))
            printed << row.join(u' ');
        QCOMPARE(printed, reprinted);
    }
};

CASHIER_TEST_MAIN(ReceiptHistoriesTest)
#include "tst_receipthistories.moc"
