#include "TestMain.h"
#include "RaisedErrors.h"
#include "DraftBuilder.h"
#include "HospitalTables.h"
#include "PendingEvents.h"
#include "RacingSaves.h"
#include "RefundItems.h"
#include "RefundWindowSteps.h"
#include "ServerFaults.h"
#include "TestConnection.h"
#include "TwoLineReceipt.h"
#include "UndoneReceipt.h"

#include "core/RefundPosting.h"
#include "maintenance/frmReceiptAdjustment.h"
#include "platform/FlexGrid.h"
#include "platform/RuntimeError.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <thread>

using Adjustment = frmReceiptAdjustment;

namespace {

const QString WalkInSlip = QStringLiteral("PH-26-0012");
const QString PayorSlip = QStringLiteral("AS-26-0001");

QString money(Currency amount)
{
    return amount.toText();
}

// The rows a table gained after the key, oldest first, each as its columns' texts joined by "|":
// amounts and quantities without trailing zeros, Null as "".
QStringList rowsAfter(const Database::Connection &owner, const QString &table, const QString &key, qint64 after,
                      const QStringList &columns)
{
    QStringList texts;
    for (const QString &column : columns)
        texts << QStringLiteral("coalesce((%1)::text, '')").arg(column);
    QStringList rows;
    for (Database::Recordset found = owner.execute(QStringLiteral("SELECT concat_ws('|', %1) AS r FROM %2 WHERE %3 > ? "
                                                                  "ORDER BY %3")
                                                       .arg(texts.join(u", "), table, key),
                                                   {after});
         !found.eof(); found.moveNext())
        rows << found.text(QStringLiteral("r"));
    return rows;
}

qint64 lastKey(const Database::Connection &owner, const QString &table, const QString &key)
{
    return owner.execute(QStringLiteral("SELECT coalesce(max(%1), 0) AS k FROM %2").arg(key, table))
        .field(QStringLiteral("k"))
        .toLongLong();
}

QString row(const QStringList &values)
{
    return values.join(u'|');
}

std::optional<QString> refundFailure(const Database::Connection &connection, const QString &number,
                                     const QList<RefundPosting::Item> &items)
{
    return failureOf(
        [&] { RefundPosting(Module1::CurrentUndoSession(), number, QStringLiteral("PAYOR"), QStringLiteral("CASH")).run(connection, items); });
}

} // namespace

// The refund window and its posting against the real server: the rows a refund writes, value by
// value; the receipt's new amount; the items payable again; a fault at every statement and two
// refunds of one item at once; the receipts and numbers the window refuses.
Q_DECLARE_METATYPE(UndoStep)

class RefundTest : public QObject, private RefundWindowSteps
{
    Q_OBJECT


    QString saveThroughTheWindow()
    {
        enterCashReceiptOfDiscountsAndStock();
        const QString number = edit(QStringLiteral("txtRefNum"))->text();
        click(QStringLiteral("cmdSave"));
        expectNoMessage();
        return number;
    }

    QString saveWalkInSlip(int number)
    {
        ReceiptDraft draft = CashReceipt(QStringLiteral("OR%1A").arg(number, 7, 10, QLatin1Char('0')),
                                         QStringLiteral("TAN, ROBERTO"));
        AddLoadedLine(draft, Module1::gConnection, WalkInSlip, true);
        PayInCash(draft);
        const std::vector<SaveOutcome> saved =
            SaveAtOnce(TestConnection::open(), Module1::CurrentSaveSession(), {draft}, Module1::gORNumber);
        if (!saved[0].saved)
            qFatal("not saved: %s", qPrintable(saved[0].error));
        return draft.refNum;
    }

    // The assessment items the receipt is marked as paying, by their IDs in text order.
    QStringList paidItems(const QString &number) const
    {
        QStringList marks;
        for (Database::Recordset rows = tables->owner().execute(
                 QStringLiteral("SELECT AssessID::varchar AS id FROM billing.tbCashAssessmentItem WHERE ORNumber = ? "
                                "ORDER BY 1"),
                 {number});
             !rows.eof(); rows.moveNext())
            marks << rows.text(QStringLiteral("id"));
        return marks;
    }

    // The assessment item behind an item code, as its slip was assessed: slip, item code, quantity,
    // gross and location.
    QString assessedItem(const QString &code) const
    {
        return tables->owner()
            .execute(QStringLiteral("SELECT concat_ws('|', AssessNum, ItemID, trim_scale(Quantity), trim_scale(Amount), "
                                    "LocationID) AS r FROM billing.tbCashAssessmentItem WHERE AssessID::varchar = ?"),
                     {code})
            .text(QStringLiteral("r"));
    }

    // The receipt's line of a slip: its key, discount and net.
    QStringList slipLine(const QString &number, const QString &slip) const
    {
        const Database::Recordset line = tables->owner().execute(
            QStringLiteral("SELECT LineID::varchar AS id, DiscountAmount, NetAmount FROM billing.tbCashORDetail "
                           "WHERE RefNum = ? AND ChargeSlip = ? AND RefundOf IS NULL AND ReversalOf IS NULL"),
            {number, slip});
        return {line.text(QStringLiteral("id")), line.text(QStringLiteral("DiscountAmount")),
                line.text(QStringLiteral("NetAmount"))};
    }

    Currency receiptAmount(const QString &number) const { return receiptAmountOf(tables->owner(), number); }

private slots:
    void initTestCase()
    {
        setUpRefundingReceipts();
    }

    void init() { beginRefundCase(); }
    void cleanup() { endRefundCase(); }

    void cleanupTestCase() { tables.reset(); }

    // Two items of a saved receipt refunded through the window: a walk-in's medicine with its share
    // of the line's discount and a stock location, and a registered payor's. The list gives each
    // item as its slip assessed it; each table gains exactly the rows of the refund, value by value;
    // the receipt's amount is lowered by the two nets; the items leave its list, and they alone, not
    // the rest of their slips, are paid again by a new receipt.
    void refundOfTwoItemsWritesItsRecords()
    {
        const QString number = saveThroughTheWindow();
        const QString payor = tables->owner()
                                  .execute(QStringLiteral("SELECT PaymentFrom FROM billing.tbCashORMaster WHERE RefNum = ?"),
                                           {number})
                                  .text(QStringLiteral("PaymentFrom"));
        const QList<ListedItem> listed = itemsOf(tables->owner(), number);
        const ListedItem walkIn = itemOfSlip(listed, WalkInSlip);
        const ListedItem named = itemOfSlip(listed, PayorSlip);
        const RefundPosting::Item &w = walkIn.item;
        const RefundPosting::Item &n = named.item;
        const auto quantity = [](float value) { return QString::number(double(value)); };
        QCOMPARE(walkIn.code, w.assessID);
        QCOMPARE(assessedItem(walkIn.code), "PH-26-0012|PH-0035|30|112.5|PHARMACY");
        QCOMPARE(assessedItem(named.code), "AS-26-0001|PH-0210|21|262.5|PHARMACY");
        for (const RefundPosting::Item *item : {&w, &n})
            QCOMPARE(row({item->chargeSlip, item->itemID, quantity(item->quantity), money(item->amount), item->locationID}),
                     assessedItem(item->assessID));
        QCOMPARE(w.idNum, "CASH");
        QCOMPARE(n.idNum, "000101");
        QVERIFY(w.discount != Currency());
        QVERIFY(n.discount != Currency());
        // The items' shares of their line's discount make up the line's discount and net.
        for (const QString &slip : {WalkInSlip, PayorSlip}) {
            Currency discount;
            Currency net;
            for (const ListedItem &item : listed) {
                if (item.item.chargeSlip == slip) {
                    discount += item.item.discount;
                    net += item.item.net;
                    QCOMPARE(item.item.amount - item.item.discount, item.item.net);
                }
            }
            const QStringList line = slipLine(number, slip);
            QCOMPARE(discount, Currency::fromText(line[1]));
            QCOMPARE(net, Currency::fromText(line[2]));
        }
        const Currency before = receiptAmount(number);
        const QStringList paidBefore = paidItems(number);
        QVERIFY(paidBefore.contains(walkIn.code));
        QVERIFY(paidBefore.contains(named.code));
        const QStringList keyed = {"billing.tbCashTransaction", "billing.tbCashPaymentDiscount", "inventory.tbInvStockCard",
                                   "billing.tbCashORDetail", "billing.tbCashRefundItem"};
        const QStringList keys = {"TransID", "PaymentID", "CardID", "LineID", "RefundID"};
        QMap<QString, qint64> last;
        for (int i = 0; i < keyed.size(); ++i)
            last[keyed[i]] = lastKey(tables->owner(), keyed[i], keys[i]);
        const QMap<QString, QString> fingerprints = tables->fingerprints();

        openRefund();
        enterReceipt(QStringLiteral("%1").arg(number));
        QCOMPARE(prompts(), QStringList());
        QCOMPARE(field("txtPaymentFrom")->text(), payor);
        pickItem(walkIn.code);
        pickItem(named.code);
        QCOMPARE(grid()->TextMatrix(1, Adjustment::ColChargeSlip), WalkInSlip);
        QCOMPARE(grid()->TextMatrix(2, Adjustment::ColChargeSlip), PayorSlip);
        QCOMPARE(grid()->Rows(), 4);
        QCOMPARE(field("txtRefund")->text(), VB::FormatNumber2((w.net + n.net).toDouble()));
        saveRefund();
        QCOMPARE(prompts(), QStringList({"Refund has been posted and receipt has been updated."}));
        QVERIFY(!refund->isVisible());

        const QString date = QStringLiteral("2026-12-14");
        const QString asNumber = QString(number).replace(QStringLiteral("OR"), QStringLiteral("AS"));
        const QString discountType = w.discountType.isEmpty() ? QStringLiteral("SE") : w.discountType;
        QCOMPARE(rowsAfter(tables->owner(), "billing.tbCashTransaction", "TransID", last["billing.tbCashTransaction"],
                           {"RevenueID", "RefNum", "CutOffDate", "trim_scale(Amount)", "trim_scale(Quantity)", "UserID",
                            "ItemID", "DepartmentID", "RequestDocID", "AssessID", "AccountCode", "DiscountCode",
                            "trim_scale(NetAmount)", "IDNum", "VatExempt"}),
                 QStringList({row({"PH", number, date, money(-w.amount), "-30", "0101", "PH-0035", w.sourceID,
                                   w.requestDocID, walkIn.code, w.referenceCode, w.discountType, money(-w.net), "CASH",
                                   "false"}),
                              row({discountType, number, date, money(w.discount), "0", "0101", "", w.sourceID,
                                   w.requestDocID, walkIn.code, w.referenceCode, "", "0", "CASH", "false"})}));
        QCOMPARE(rowsAfter(tables->owner(), "inventory.tbInvStockCard", "CardID", last["inventory.tbInvStockCard"],
                           {"Department", "PayorKind", "PayorID", "ItemID", "RefNum", "trim_scale(Quantity)",
                            "trim_scale(Amount)", "UserID", "DiscountCode", "LocationID", "ChargeSlip", "Discounted",
                            "trim_scale(ItemDiscount)"}),
                 QStringList({row({"PH", "", "CASH", "PH-0035", number, "-30", money(-w.net), "0101", w.discountType,
                                   "PHARMACY", WalkInSlip, "false", money(w.discount)}),
                              row({"PH", "", "000101", "PH-0210", asNumber, "-21", money(-n.amount), "0101",
                                   n.discountType, "PHARMACY", PayorSlip, "true", "0"})}));
        QCOMPARE(rowsAfter(tables->owner(), "billing.tbCashPaymentDiscount", "PaymentID",
                           last["billing.tbCashPaymentDiscount"],
                           {"PayorName", "trim_scale(Amount)", "UserID", "RecordType", "AccountCode", "CutOffDate",
                            "PayorID", "Code", "SubCode", "PatientType", "RefNum", "ChargeSlip", "trim_scale(Quantity)",
                            "DiscountCode", "trim_scale(NetAmount)", "TransType", "IDNum"}),
                 QStringList({row({payor, money(-n.amount), "0101", "D", "", date, "000101", "PH", "PH-0210", "I",
                                   asNumber, PayorSlip, "-21", n.discountType, money(-n.net), "CASH", "000101"}),
                              row({payor, money(-n.net), "0101", "C", n.referenceCode, date, "000101", "CB", "", "I",
                                   number, PayorSlip, "0", "", "0", "CASH", "000101"}),
                              row({payor, money(n.discount), "0101", "D", n.referenceCode, date, "000101",
                                   n.discountType, "", "I", number, PayorSlip, "0", "", "0", "CASH", "000101"}),
                              row({payor, money(-n.discount), "0101", "D", n.referenceCode, date, "CASH", "IN", "", "O",
                                   number, PayorSlip, "0", "", "0", "CASH", "CASH"})}));
        const QStringList walkInLine = slipLine(number, WalkInSlip);
        const QStringList namedLine = slipLine(number, PayorSlip);
        QCOMPARE(rowsAfter(tables->owner(), "billing.tbCashORDetail", "LineID", last["billing.tbCashORDetail"],
                           {"RefNum", "ChargeSlip", "trim_scale(Amount)", "trim_scale(DiscountAmount)",
                            "trim_scale(NetAmount)", "RefundOf"}),
                 QStringList({row({number, WalkInSlip, money(-w.amount), money(-w.discount), money(-w.net), walkInLine[0]}),
                              row({number, PayorSlip, money(-n.amount), money(-n.discount), money(-n.net), namedLine[0]})}));
        QCOMPARE(rowsAfter(tables->owner(), "billing.tbCashRefundItem", "RefundID", last["billing.tbCashRefundItem"],
                           {"(SELECT c.AssessID FROM billing.tbCashCommunication c "
                            "WHERE c.CommID = tbCashRefundItem.CommID AND c.RefNum = tbCashRefundItem.RefNum)",
                            "RefNum", "ChargeSlip", "trim_scale(Amount)", "trim_scale(DiscountAmount)",
                            "trim_scale(NetAmount)", "(SELECT r.ChargeSlip FROM billing.tbCashORDetail r "
                                                     "WHERE r.LineID = tbCashRefundItem.RefundLineID)"}),
                 QStringList({row({walkIn.code, number, WalkInSlip, money(w.amount), money(w.discount), money(w.net),
                                   WalkInSlip}),
                              row({named.code, number, PayorSlip, money(n.amount), money(n.discount), money(n.net),
                                   PayorSlip})}));
        QCOMPARE(receiptAmount(number), before - w.net - n.net);
        QStringList paidAfter = paidBefore;
        paidAfter.removeOne(walkIn.code);
        paidAfter.removeOne(named.code);
        QCOMPARE(paidItems(number), paidAfter);
        QCOMPARE(itemsOf(tables->owner(), number).size(), listed.size() - 2);
        const QStringList allowed = {"billing.tbcashormaster", "billing.tbcashordetail", "billing.tbcashrefunditem",
                                     "billing.tbcashtransaction", "billing.tbcashpaymentdiscount",
                                     "inventory.tbinvstockcard", "billing.tbcashassessmentitem",
                                     "billing.tbcashdepartmentmaster"};
        for (const QString &table : tables->changedSince(fingerprints))
            QVERIFY2(allowed.contains(table), qPrintable(table));

        // Payable again: the two items, and nothing else of their slips, on a new receipt.
        open();
        startCashReceipt();
        loadSlip(WalkInSlip);
        loadSlip(PayorSlip);
        payCash(edit(QStringLiteral("txtTotalAmount"))->text().remove(u','));
        const QString again = edit(QStringLiteral("txtRefNum"))->text();
        click(QStringLiteral("cmdSave"));
        expectNoMessage();
        QStringList paidAgain = {walkIn.code, named.code};
        paidAgain.sort();
        QCOMPARE(paidItems(again), paidAgain);
        QCOMPARE(paidItems(number), paidAfter);
    }

    // Each kind of item refunded on its own, one refund after the other: an assessment's items one
    // by one, each refund answering the slip's line again; a typed line and a charged slip, which
    // carry no items, whole. Each refund lowers the receipt by the item's net and takes off the
    // item's own paid marks: an assessment item's alone, a charged slip's all at once.
    void everyKindOfItemIsRefundedOnItsOwn_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QList<int>>("marks");
        QTest::newRow("an assessment's items") << WalkInSlip << false << QList<int>{2, 1, 0};
        QTest::newRow("a charged slip") << "ER-26-00310" << true << QList<int>{3, 0};
        QTest::newRow("a typed line") << "M-1002" << true << QList<int>{0, 0};
    }

    void everyKindOfItemIsRefundedOnItsOwn()
    {
        QFETCH(QString, slip);
        QFETCH(bool, whole);
        QFETCH(QList<int>, marks);
        const QString number = saveThroughTheWindow();
        const auto marksOfSlip = [&] {
            return tables->owner()
                .execute(QStringLiteral("SELECT (SELECT count(*) FROM billing.tbCashAssessmentItem "
                                        "WHERE ORNumber = ? AND AssessNum = ?) + (SELECT count(*) FROM "
                                        "billing.tbCashChargeSlipItem WHERE ORNumber = ? AND SlipNum = ?) AS n"),
                         {number, slip, number, slip})
                .field(QStringLiteral("n"))
                .toInt();
        };
        QList<ListedItem> items;
        for (const ListedItem &listed : itemsOf(tables->owner(), number)) {
            if (listed.item.chargeSlip == slip)
                items << listed;
        }
        QCOMPARE(items.size(), marks.size() - 1);
        const QString line = slipLine(number, slip)[0];
        const qint64 saved = lastKey(tables->owner(), "billing.tbCashORDetail", "LineID");
        QList<int> marked = {marksOfSlip()};
        for (const ListedItem &listed : std::as_const(items)) {
            QCOMPARE(listed.code.startsWith(u'L'), whole);
            const Currency before = receiptAmount(number);
            QCOMPARE(refundFailure(Module1::gConnection, number, {listed.item}), std::nullopt);
            QCOMPARE(receiptAmount(number), before - listed.item.net);
            marked << marksOfSlip();
        }
        QCOMPARE(marked, marks);
        QCOMPARE(rowsAfter(tables->owner(), "billing.tbCashORDetail", "LineID", saved, {"ChargeSlip", "RefundOf"}),
                 QStringList(items.size(), row({slip, line})));
        for (const ListedItem &listed : itemsOf(tables->owner(), number))
            QVERIFY(listed.item.chargeSlip != slip);
    }

    // The editor lists an item once: the item of row 1 is refused in row 3, with the row left
    // empty. "&Remove Line" deletes a row above the last and empties the last; the total follows.
    void itemsAreListedOnceAndRemoved()
    {
        const QString number = saveThroughTheWindow();
        const QList<ListedItem> listed = itemsOf(tables->owner(), number);
        const ListedItem first = itemOfSlip(listed, WalkInSlip);
        const ListedItem second = itemOfSlip(listed, PayorSlip);
        openRefund();
        enterReceipt(number);
        pickItem(first.code);
        pickItem(second.code);
        pickItem(first.code);
        QCOMPARE(prompts(), QStringList({"This item is already entered for refund. Please select another."}));
        QVERIFY(field("txtEntry")->hasFocus());
        QCOMPARE(grid()->TextMatrix(3, Adjustment::ColChargeSlip), QString());
        QCOMPARE(field("txtRefund")->text(), VB::FormatNumber2((first.item.net + second.item.net).toDouble()));

        QTest::keyClick(field("txtEntry"), Qt::Key_Backspace);
        grid()->setRow(1);
        QTest::mouseClick(refundButton("cmdRemove"), Qt::LeftButton);
        runPendingEvents();
        QCOMPARE(grid()->Rows(), 3);
        QCOMPARE(grid()->TextMatrix(1, Adjustment::ColChargeSlip), PayorSlip);
        QCOMPARE(field("txtRefund")->text(), VB::FormatNumber2(second.item.net.toDouble()));
        grid()->setRow(2);
        QTest::mouseClick(refundButton("cmdRemove"), Qt::LeftButton);
        runPendingEvents();
        QCOMPARE(grid()->Rows(), 3);
        grid()->setRow(1);
        QTest::mouseClick(refundButton("cmdRemove"), Qt::LeftButton);
        runPendingEvents();
        QCOMPARE(grid()->Rows(), 2);
        QCOMPARE(grid()->TextMatrix(1, Adjustment::ColChargeSlip), QString());
        QCOMPARE(field("txtRefund")->text(), "0.00");
        QCOMPARE(prompts().size(), 1);
    }

    // Receipts the window does not refund are refused with their message, the number as typed
    // kept in the field, the save not offered and nothing posted. A number alone is completed to
    // a receipt of that sequence number.
    void receiptsThatCannotBeRefundedAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("another cashier's") << "OR0000500B" << "OR0000500B"
                                           << "You are only allowed to adjust your own receipts.";
        QTest::newRow("an earlier date") << "OR0000997A" << "OR0000997A" << "The receipt is already reported.";
        QTest::newRow("not on file") << "OR9999999Z" << "OR9999999Z" << "The receipt is not on file.";
        QTest::newRow("cancelled, of an earlier date") << "OR0000998A" << "OR0000998A"
                                                       << "Receipt OR0000998A is cancelled; nothing of it can be refunded.";
        QTest::newRow("a number alone") << "1001" << "OR0001001" << "";
    }

    void receiptsThatCannotBeRefundedAreRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        const QMap<QString, QString> before = tables->fingerprints();
        openRefund();
        enterReceipt(typed);
        QCOMPARE(field("txtRefNum")->text(), shown);
        if (message.isEmpty()) {
            QCOMPARE(prompts(), QStringList());
            QCOMPARE(field("txtPaymentFrom")->text(), "JOSE P. RIZAL");
            QVERIFY(refundButton("cmdSave")->isEnabled());
            return;
        }
        QCOMPARE(prompts(), QStringList({message}));
        QVERIFY(field("txtRefNum")->hasFocus());
        QCOMPARE(field("txtPaymentFrom")->text(), QString());
        QVERIFY(!refundButton("cmdSave")->isEnabled());
        QTest::mouseClick(refundButton("cmdSave"), Qt::LeftButton);
        runPendingEvents();
        QCOMPARE(tables->changedSince(before), QStringList());
    }

    // A receipt reversed whole, cancelled or adjusted, is refused as soon as its number is entered,
    // with what was done to it, before any of its items is asked for.
    void undoneReceiptsAreRefusedAtTheirNumber_data()
    {
        QTest::addColumn<UndoStep>("step");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << UndoStep::CancelReceipt << "Receipt %1 is cancelled; nothing of it can be refunded.";
        QTest::newRow("adjusted") << UndoStep::AdjustReceipt << "Receipt %1 was adjusted; nothing of it can be refunded.";
    }

    void undoneReceiptsAreRefusedAtTheirNumber()
    {
        QFETCH(UndoStep, step);
        QFETCH(QString, message);
        const QString number = SaveAndUndo(7500001, QString(), {step}).number;
        const QMap<QString, QString> before = tables->fingerprints();
        openRefund();
        enterReceipt(number);
        QCOMPARE(prompts(), QStringList({message.arg(number)}));
        QVERIFY(field("txtRefNum")->hasFocus());
        QCOMPARE(field("txtPaymentFrom")->text(), QString());
        QVERIFY(!refundButton("cmdSave")->isEnabled());
        QCOMPARE(tables->changedSince(before), QStringList());
    }

    // A receipt whose every item was refunded is taken, and asking for its items says that none is
    // left to refund.
    void aReceiptRefundedWholeHasNoItemLeft()
    {
        const QString number = SaveAndUndo(7500002, QString(), {UndoStep::RefundSecondLine}).number;
        RefundLines(number, {1});
        openRefund();
        enterReceipt(number);
        QCOMPARE(prompts(), QStringList());
        QTest::keyClick(field("txtEntry"), Qt::Key_F1);
        QTRY_COMPARE(prompts(), QStringList({QStringLiteral("Receipt %1 has no item left to refund.").arg(number)}));
        QCOMPARE(grid()->TextMatrix(1, Adjustment::ColChargeSlip), QString());
    }

    // Items picked for one receipt are posted under that receipt only: an edit of the number turns
    // the save off, so that nothing is posted and the typed text stays; accepting another receipt
    // empties the grid; with no item listed the save is refused.
    void anEditedNumberAfterItemsWerePickedPostsNothing()
    {
        const QString number = saveThroughTheWindow();
        const ListedItem item = itemOfSlip(itemsOf(tables->owner(), number), WalkInSlip);
        const QMap<QString, QString> before = tables->fingerprints();
        openRefund();
        enterReceipt(number);
        pickItem(item.code);
        QVERIFY(refundButton("cmdSave")->isEnabled());

        QLineEdit *numberField = field("txtRefNum");
        numberField->setFocus();
        QTest::keyClick(numberField, Qt::Key_End);
        QTest::keyClick(numberField, Qt::Key_Backspace);
        QVERIFY(!refundButton("cmdSave")->isEnabled());
        QTest::mouseClick(refundButton("cmdSave"), Qt::LeftButton);
        runPendingEvents();
        QCOMPARE(numberField->text(), number.chopped(1));
        QCOMPARE(tables->changedSince(before), QStringList());

        messages->clear();
        enterReceipt(QStringLiteral("OR0001001"));
        QCOMPARE(prompts(), QStringList());
        QCOMPARE(grid()->TextMatrix(1, Adjustment::ColChargeSlip), QString());
        QCOMPARE(field("txtRefund")->text(), "0.00");
        saveRefund();
        QCOMPARE(prompts(), QStringList({"Please select the items to refund."}));
        QVERIFY(refund->isVisible());
        QCOMPARE(tables->changedSince(before), QStringList());
    }

    // Statement k of the refund is refused by the server, for k = 1, 2, ... until the refund has
    // no k-th statement and succeeds: after each refusal every table is as the save left it.
    void aFaultAtEveryStatementLeavesTheReceiptAsSaved()
    {
        const QString number = saveThroughTheWindow();
        const QList<ListedItem> listed = itemsOf(Module1::gConnection, number);
        const QList<RefundPosting::Item> items = {itemOfSlip(listed, WalkInSlip).item, itemOfSlip(listed, PayorSlip).item};
        const int statements = int(RefundPosting(Module1::CurrentUndoSession(), number, QString(), QString()).commands(items).size());
        const ServerFaults::DrillSweep sweep =
            ServerFaults::SweepEveryStatement(*tables, [&] { RefundPosting(Module1::CurrentUndoSession(), number, QStringLiteral("PAYOR"), QStringLiteral("CASH")).run(Module1::gConnection, items); }, 99);
        QVERIFY2(sweep.succeeded, "the refund never succeeded");
        QVERIFY2(sweep.leftRows.isEmpty(), qPrintable(sweep.leftRows));
        QStringList failures = sweep.failures;
        const QStringList &sent = sweep.sent;
        QCOMPARE(ServerFaults::transactionControl(sent), QStringList({"BEGIN", "COMMIT"}));
        QCOMPARE(sent.size(), statements + 2);
        QCOMPARE(failures.size(), sent.size());
        QCOMPARE(failures.last(), ServerFaults::CommitRefused);
        failures.removeLast();
        QCOMPARE(failures, QStringList(failures.size(), ServerFaults::RefusedByDrill));
        QCOMPARE(itemsOf(Module1::gConnection, number).size(), listed.size() - 2);
    }

    // The refund's server process is ended while it waits for the receipt, which another session
    // holds, at the revocation of its first item: nothing of the refund remains, and the next
    // attempt, on the session connection opened again, succeeds.
    void aServerProcessEndedInTheMiddleLeavesTheReceiptAsSaved()
    {
        const QString number = saveWalkInSlip(970000);
        const QList<ListedItem> listed = itemsOf(Module1::gConnection, number);
        const QList<RefundPosting::Item> items = {itemOfSlip(listed, WalkInSlip).item};
        const QMap<QString, QString> before = tables->fingerprints();
        // Another connection of the sign-in that has worked, as the entry window's after a save,
        // keeps the sign-in standing while the session connection is opened again.
        const Database::Connection sameSignIn = Module1::gConnection.clone();
        sameSignIn.execute(QStringLiteral("SELECT 1"));
        std::optional<QString> failure;
        {
            Database::Connection holder = TestDatabase::openAsOwner();
            Database::TransactionGuard holding(holder);
            QVERIFY(!holder
                         .execute(QStringLiteral("SELECT RefNum FROM billing.tbCashORMaster WHERE RefNum = ? FOR UPDATE"),
                                  {number})
                         .eof());
            std::thread killer = ServerFaults::killWaiterOf(
                holder.execute(QStringLiteral("SELECT pg_backend_pid() AS pid")).field(QStringLiteral("pid")).toInt());
            failure = refundFailure(Module1::gConnection, number, items);
            killer.join();
        }
        QVERIFY(failure);
        QVERIFY2(failure->startsWith(QLatin1String("The connection to the database was lost")), qPrintable(*failure));
        QCOMPARE(tables->changedSince(before), QStringList());

        QCOMPARE(refundFailure(Module1::gConnection, number, items), std::nullopt);
        QCOMPARE(itemsOf(Module1::gConnection, number).size(), listed.size() - 1);
    }

    // Two cashiers refund the same item at the same moment, each on a session of their own: one
    // succeeds, the other is told that the item has already been refunded, and the item is
    // refunded once. The refunded slip is paid again by the next round's receipt.
    void twoRefundsOfOneItemAtOnceRefundItOnce()
    {
        for (int round = 0; round < 4; ++round) {
            const QString number = saveWalkInSlip(950000 + round);
            const QList<RefundPosting::Item> items = {itemOfSlip(itemsOf(Module1::gConnection, number), WalkInSlip).item};
            const Currency before = receiptAmount(number);

            const auto cashier = [&](const Database::Connection &session) {
                RefundPosting(Module1::CurrentUndoSession(), number, QStringLiteral("PAYOR"), QStringLiteral("CASH")).run(session, items);
            };
            const std::vector<std::optional<QString>> outcomes = FailuresAtOnce({cashier, cashier});

            QCOMPARE(int(!outcomes[0]) + int(!outcomes[1]), 1);
            QCOMPARE(outcomes[0] ? *outcomes[0] : *outcomes[1],
                     QStringLiteral("This item of receipt %1 has already been refunded.").arg(number));
            QCOMPARE(receiptAmount(number), before - items[0].net);
            QCOMPARE(tables->owner()
                         .execute(QStringLiteral("SELECT count(*) AS n FROM billing.tbCashORDetail d "
                                                 "WHERE d.RefNum = ? AND d.RefundOf IS NOT NULL"),
                                  {number})
                         .text(QStringLiteral("n")),
                     "1");
        }
    }

    // What would refund more than was paid, or twice, is refused by the database itself, whoever
    // calls the procedures.
    void theDatabaseRefusesWhatWouldCorruptAReceipt_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("an item revoked twice") << "revoke revoke" << "This item of receipt %1 has already been refunded.";
        QTest::newRow("an item of another receipt") << "revoke-other" << "The item is not an item of receipt %1.";
        // The demo's cancelled receipt is of 12/11, when its collector reported under PR-2026-000.
        QTest::newRow("a cancelled receipt")
            << "collect-on-12-11 revoke-cancelled" << "OR0000998A is already cancelled.";
        QTest::newRow("a slip deducted by more than paid")
            << "revoke deduct-more" << "The refund of charge slip %2 is not what its items were paid on receipt %1.";
        QTest::newRow("a slip with nothing revoked")
            << "deduct" << "No item of charge slip %2 is being refunded from receipt %1.";
        QTest::newRow("a revoked slip not deducted")
            << "revoke total" << "An item refunded from receipt %1 has not been deducted from its charge slip.";
        QTest::newRow("a total other than the items'")
            << "revoke deduct total-more" << "The refund total is not what the refunded items of receipt %1 were paid.";
        QTest::newRow("the receipt deducted twice")
            << "revoke deduct total total" << "The refund has already been deducted from receipt %1.";
    }

    void theDatabaseRefusesWhatWouldCorruptAReceipt()
    {
        QFETCH(QString, steps);
        QFETCH(QString, refusal);
        const QString number = saveWalkInSlip(960000);
        const ListedItem listed = itemOfSlip(itemsOf(Module1::gConnection, number), WalkInSlip);
        const RefundPosting::Item &item = listed.item;
        const QString otherItem = tables->owner()
                                      .execute(QStringLiteral("SELECT min(AssessID)::varchar AS id "
                                                              "FROM billing.tbCashAssessmentItem WHERE ORNumber <> ?"),
                                               {number})
                                      .text(QStringLiteral("id"));
        const QMap<QString, QString> before = tables->fingerprints();
        const auto fixed = [](Currency amount) { return VB::FormatFixed2(amount.toDouble()); };
        const auto call = [](const char *procedure, const QVariantList &values) {
            return DatabaseCommand(QLatin1String(procedure), values);
        };
        const QMap<QString, DatabaseCommand> actions = {
            {"revoke", call("BILLING..spCash_RevokePaidItem", {listed.code, number})},
            {"revoke-other", call("BILLING..spCash_RevokePaidItem", {otherItem, number})},
            {"revoke-cancelled", call("BILLING..spCash_RevokePaidItem", {otherItem, QStringLiteral("OR0000998A")})},
            // The collector's environment back on 12/11, as the environment dialog writes it.
            {"collect-on-12-11", call("BILLING..spCash_UpdateReceipt3",
                                      {"0101", "1", "99999999", "1001", "A", "PR-2026-000", "1", "JUAN S. DELA CRUZ",
                                       "A"})},
            {"deduct", call("BILLING..spCash_DeductChargeSlips",
                            {number, WalkInSlip, fixed(item.amount), fixed(item.discount), fixed(item.net)})},
            {"deduct-more", call("BILLING..spCash_DeductChargeSlips",
                                 {number, WalkInSlip, fixed(item.amount + Currency::fromText(QStringLiteral("0.01"))),
                                  fixed(item.discount), fixed(item.net + Currency::fromText(QStringLiteral("0.01")))})},
            {"total", call("BILLING..spCash_DeductORMaster", {number, fixed(item.net)})},
            {"total-more", call("BILLING..spCash_DeductORMaster",
                                {number, fixed(item.net + Currency::fromText(QStringLiteral("100")))})},
        };

        QString refused;
        const Database::Connection connection = TestConnection::open();
        {
            Database::TransactionGuard transaction(connection);
            try {
                for (const QString &step : steps.split(u' '))
                    actions.value(step).run(connection);
            } catch (const RuntimeError &e) {
                refused = e.description();
            }
        }
        QCOMPARE(refused, refusal.arg(number, WalkInSlip));
        QCOMPARE(tables->changedSince(before), QStringList());
    }
};

CASHIER_TEST_MAIN(RefundTest)
#include "tst_refund.moc"
