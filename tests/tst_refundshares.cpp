#include "TestMain.h"
#include "HospitalTables.h"
#include "RaisedErrors.h"
#include "RefundItems.h"
#include "RefundWindowSteps.h"

#include "core/RefundPosting.h"
#include "platform/Currency.h"
#include "platform/FlexGrid.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

#include <QLineEdit>

using Adjustment = frmReceiptAdjustment;

namespace {

const QString RefundPosted = QStringLiteral("Refund has been posted and receipt has been updated.");
// A demo receipt of the collection date: 223.21 of a senior's medicines less 44.64 under "CF".
const QString SeniorDemoReceipt = QStringLiteral("OR0001203A");

// An item of a receipt by its item code, which is unique on each receipt below, with what the
// refund gives back for it.
using Given = QMap<QString, QString>;

} // namespace

// What a refund gives back for each item: what its receipt collected for it. Receipts saved
// through the entry window with the discounts and prices that make an item's record differ from
// what was collected (an overall or senior discount, a package's price, a doctor's fee under a line
// discount) are refunded item by item through the refund window: each item gives back its share,
// the receipt's amount drops by it, and the items together take the receipt to nothing, in any
// order and grouping, as their refund lines take each of its lines, the discount line included;
// the database refuses any other amount.
class RefundSharesTest : public QObject, private RefundWindowSteps
{
    Q_OBJECT


    Currency receiptAmount(const QString &number) const { return receiptAmountOf(tables->owner(), number); }

    // The receipt of the slips under the overall discount (see enterSlips), paid in cash; its number.
    QString typeReceipt(const QStringList &slips, const QString &overall)
    {
        enterSlips(slips, overall);
        payCash(edit(QStringLiteral("txtTotalAmount"))->text().remove(u','));
        expectNoMessage();
        return edit(QStringLiteral("txtRefNum"))->text();
    }

    // The items picked in the refund window, shown at the amounts the list gives, and posted.
    void refundThroughTheWindow(const QString &number, const QStringList &codes, const QMap<QString, QString> &codeOf,
                                const Given &given)
    {
        openRefund();
        enterReceipt(number);
        QCOMPARE(prompts(), QStringList());
        Currency total;
        for (int i = 0; i < codes.size(); ++i) {
            pickItem(codeOf.value(codes[i]));
            const int row = i + 1;
            const Currency amount = Currency::fromTextOrZero(grid()->TextMatrix(row, Adjustment::ColAmount));
            const Currency net = Currency::fromTextOrZero(grid()->TextMatrix(row, Adjustment::ColNetAmount));
            QCOMPARE(grid()->TextMatrix(row, Adjustment::ColItemID), codes[i]);
            QCOMPARE(net.toText(), given.value(codes[i]));
            QCOMPARE(Currency::fromTextOrZero(grid()->TextMatrix(row, Adjustment::ColDiscount)), amount - net);
            total += net;
        }
        QCOMPARE(field("txtRefund")->text(), VB::FormatNumber2(total.toDouble()));
        saveRefund();
        QCOMPARE(prompts(), QStringList({RefundPosted}));
    }

    // The refunds the database recorded for the receipt, by item code: what each gave back.
    Given recordedRefunds(const QString &number) const
    {
        Given recorded;
        for (Database::Recordset rows = tables->owner().execute(QStringLiteral(R"(
                 SELECT coalesce(c.ItemID, a.ItemID, d.ItemID) AS item, trim_scale(f.NetAmount)::text AS net
                 FROM billing.tbCashRefundItem f
                 LEFT JOIN billing.tbCashCommunication c ON c.CommID = f.CommID
                 LEFT JOIN billing.tbCashAssessmentAccount a ON a.AccountID = f.AccountID
                 LEFT JOIN billing.tbCashORDetail d ON d.LineID = f.LineID
                 WHERE f.RefNum = ?)"),
                                                                 {number});
             !rows.eof(); rows.moveNext())
            recorded.insert(rows.text(QStringLiteral("item")),
                            Currency::fromText(rows.text(QStringLiteral("net"))).toText());
        return recorded;
    }

    // What the receipt's refund lines took back, against its saved lines.
    Currency refundLinesNet(const QString &number) const
    {
        return Currency::fromText(tables->owner()
                                      .execute(QStringLiteral("SELECT coalesce(-sum(NetAmount), 0) AS n "
                                                              "FROM billing.tbCashORDetail WHERE RefNum = ? "
                                                              "AND RefundOf IS NOT NULL"),
                                               {number})
                                      .text(QStringLiteral("n")));
    }

    // The receipt's saved lines, the discount line included, that their refund lines do not take
    // to nothing in gross, discount and net: "line|gross|discount|net" of what is left.
    QStringList linesLeft(const QString &number) const
    {
        QStringList left;
        for (Database::Recordset rows = tables->owner().execute(QStringLiteral(R"(
                 SELECT concat_ws('|', d.TransCode, trim_scale(d.Amount + sum(coalesce(r.Amount, 0))),
                                  trim_scale(d.DiscountAmount + sum(coalesce(r.DiscountAmount, 0))),
                                  trim_scale(d.NetAmount + sum(coalesce(r.NetAmount, 0)))) AS line
                 FROM billing.tbCashORDetail d
                 LEFT JOIN billing.tbCashORDetail r ON r.RefundOf = d.LineID
                 WHERE d.RefNum = ? AND d.RefundOf IS NULL
                 GROUP BY d.LineID
                 HAVING d.Amount + sum(coalesce(r.Amount, 0)) <> 0
                     OR d.DiscountAmount + sum(coalesce(r.DiscountAmount, 0)) <> 0
                     OR d.NetAmount + sum(coalesce(r.NetAmount, 0)) <> 0
                 ORDER BY d.LineID)"),
                                                                 {number});
             !rows.eof(); rows.moveNext())
            left << rows.text(QStringLiteral("line"));
        return left;
    }

private slots:
    void initTestCase()
    {
        setUpRefundingReceipts();
        // A walk-in's three tests of 100.00, whose shares of an overall discount of 10.00 do not
        // come out even.
        tables->owner().execute(QStringLiteral(R"(
            INSERT INTO billing.tbCashAssessment
                (AssessNum, AssessDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode,
                 RequestDocID, AssessUserID, PackageCode, PackageAmount, ExpiryDate)
            VALUES ('AS-26-0903', current_date + time '14:10', 'CASH', NULL, 'CRUZ, ELENA', 'LB',
                    'LABORATORY', '4101', 'D003', '0302', NULL, NULL, current_date + 7);
            INSERT INTO billing.tbCashAssessmentItem (AssessNum, RevenueID, ItemID, Description, Quantity, Amount)
            VALUES ('AS-26-0903', 'LB', 'LB-0101', 'COMPLETE BLOOD COUNT', 1, 100.00),
                   ('AS-26-0903', 'LB', 'LB-0130', 'FASTING BLOOD SUGAR', 1, 100.00),
                   ('AS-26-0903', 'LB', 'LB-0142', 'LIPID PROFILE', 1, 100.00))"));
    }

    void init() { beginRefundCase(); }
    void cleanup() { endRefundCase(); }

    void cleanupTestCase() { tables.reset(); }

    // slips and overall: the receipt as the entry window saves it (no slip: the senior's demo
    // receipt); refunds: one refund per entry, of the items named in it; given: what each item
    // gives back; collected: what the receipt collected for its items.
    void eachItemGivesBackWhatItsReceiptCollectedForIt_data()
    {
        QTest::addColumn<QStringList>("slips");
        QTest::addColumn<QString>("overall");
        QTest::addColumn<QStringList>("refunds");
        QTest::addColumn<Given>("given");
        QTest::addColumn<QString>("collected");
        // 2,000.00 for items of 2,280.00, less 10 %: the items share 1,800.00 by their prices.
        const Given package = {{"LB-0101", "276.32"}, {"LB-0142", "750"}, {"LB-0130", "142.1"}, {"XR-0020", "631.58"}};
        QTest::newRow("a package under an overall discount")
            << QStringList{"AS-26-0008"} << "EM 10" << QStringList{"LB-0101", "LB-0142", "LB-0130", "XR-0020"}
            << package << "1800";
        QTest::newRow("the same, in another order and grouping")
            << QStringList{"AS-26-0008"} << "EM 10" << QStringList{"XR-0020 LB-0130", "LB-0101", "LB-0142"} << package
            << "1800";
        QTest::newRow("a single item under an overall discount")
            << QStringList{"AS-26-0010"} << "EM 10" << QStringList{"LB-0101"} << Given{{"LB-0101", "315"}} << "315";
        QTest::newRow("a doctor's fee under a line discount")
            << QStringList{"AS-26-0901:10"} << "" << QStringList{"D003", "LB-0101"}
            << Given{{"LB-0101", "315"}, {"D003", "450"}} << "765";
        QTest::newRow("a package alone")
            << QStringList{"AS-26-0902"} << "" << QStringList{"PH-0210P", "LB-0130"}
            << Given{{"LB-0130", "610.17"}, {"PH-0210P", "889.83"}} << "1500";
        QTest::newRow("a senior's single item")
            << QStringList{"AS-26-0004"} << "CF 20" << QStringList{"US-0012"} << Given{{"US-0012", "1960"}} << "1960";
        // 15 % of 212.50 is taken as 31.87 by the window.
        QTest::newRow("two items of one slip in two refunds")
            << QStringList{"PH-26-0012"} << "EM 15" << QStringList{"PH-0318", "PH-0035"}
            << Given{{"PH-0035", "95.63"}, {"PH-0318", "85"}} << "180.63";
        QTest::newRow("the senior's demo receipt") << QStringList() << "" << QStringList{"PH-0210", "PH-0035"}
                                                  << Given{{"PH-0035", "53.57"}, {"PH-0210", "125"}} << "178.57";
        // 10.00 over three equal items: 3.33 each, and the receipt's last item takes the 3.34 that
        // rounding leaves, whichever is refunded first.
        const Given thirds = {{"LB-0101", "96.67"}, {"LB-0130", "96.67"}, {"LB-0142", "96.66"}};
        QTest::newRow("a discount that does not divide evenly")
            << QStringList{"AS-26-0903"} << "EM =10.00" << QStringList{"LB-0101", "LB-0130", "LB-0142"} << thirds
            << "290";
        QTest::newRow("the same, the last item first")
            << QStringList{"AS-26-0903"} << "EM =10.00" << QStringList{"LB-0142", "LB-0130 LB-0101"} << thirds
            << "290";
    }

    void eachItemGivesBackWhatItsReceiptCollectedForIt()
    {
        QFETCH(QStringList, slips);
        QFETCH(QString, overall);
        QFETCH(QStringList, refunds);
        QFETCH(Given, given);
        QFETCH(QString, collected);
        QString number = SeniorDemoReceipt;
        if (!slips.isEmpty()) {
            number = typeReceipt(slips, overall);
            saveEntered(overall.startsWith(QLatin1String("CF")));
        }
        QCOMPARE(receiptAmount(number).toText(), collected);

        QMap<QString, QString> codeOf;
        Given listed;
        Currency sum;
        for (const ListedItem &item : itemsOf(tables->owner(), number)) {
            codeOf.insert(item.item.itemID, item.code);
            listed.insert(item.item.itemID, item.item.net.toText());
            QCOMPARE(item.item.amount - item.item.discount, item.item.net);
            sum += item.item.net;
        }
        QCOMPARE(listed, given);
        QCOMPARE(sum.toText(), collected);

        QStringList amounts;
        for (const QString &refunded : std::as_const(refunds)) {
            const QStringList codes = refunded.split(u' ');
            const Currency before = receiptAmount(number);
            refundThroughTheWindow(number, codes, codeOf, given);
            Currency total;
            for (const QString &code : codes)
                total += Currency::fromText(given.value(code));
            QCOMPARE(receiptAmount(number), before - total);
            amounts << receiptAmount(number).toText();
        }
        qInfo("%s: receipt %s after each refund: %s", QTest::currentDataTag(), qPrintable(collected),
              qPrintable(amounts.join(u", ")));
        QCOMPARE(receiptAmount(number), Currency());
        QCOMPARE(recordedRefunds(number), given);
        QCOMPARE(refundLinesNet(number).toText(), collected);
        QCOMPARE(linesLeft(number), QStringList());
        QCOMPARE(itemsOf(tables->owner(), number).size(), 0);
    }

    // A posting that does not give back what the receipt collected for an item, by a centavo
    // either way or at the item's own record (before its share of the senior discount), is refused
    // by the database, and nothing of it is kept.
    void aRefundOfAnyOtherAmountIsRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a centavo more") << "0.01";
        QTest::newRow("a centavo less") << "-0.01";
        QTest::newRow("the item's own record") << "31.25";
    }

    void aRefundOfAnyOtherAmountIsRefused()
    {
        QFETCH(QString, change);
        const ListedItem listed = [] {
            for (const ListedItem &item : itemsOf(Module1::gConnection, SeniorDemoReceipt)) {
                if (item.item.itemID == QLatin1String("PH-0210"))
                    return item;
            }
            qFatal("PH-0210 is not listed");
        }();
        QCOMPARE(listed.item.net.toText(), "125");
        RefundPosting::Item tampered = listed.item;
        tampered.net += Currency::fromText(change);
        tampered.discount -= Currency::fromText(change);
        const QMap<QString, QString> before = tables->fingerprints();
        const std::optional<QString> refused = failureOf([&] {
            RefundPosting(Module1::CurrentUndoSession(), SeniorDemoReceipt, QStringLiteral("SORIANO, AMELIA"), QStringLiteral("CASH"))
                .run(Module1::gConnection, {tampered});
        });
        QCOMPARE(refused, QStringLiteral("The refund of charge slip AS-26-0923 is not what its items were paid on "
                                         "receipt OR0001203A."));
        QCOMPARE(tables->changedSince(before), QStringList());
    }
};

CASHIER_TEST_MAIN(RefundSharesTest)
#include "tst_refundshares.moc"
