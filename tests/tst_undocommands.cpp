#include "core/CardReversal.h"
#include "core/ReceiptReversal.h"
#include "core/ReceiptReversalColumns.h"
#include "core/RefundPosting.h"
#include "platform/Currency.h"

#include <QTest>

// The statements that the refund, the receipt reversal and the card reversal send, with every
// bound value, in the order they run: built from values alone, recorded instead of run, without a
// window or a database. tst_refund, tst_receiptcancellation and tst_cardcancel prove the same
// postings against the server.
namespace {

const QString OR = QStringLiteral("OR0002001A");
const QString ServerDate = QStringLiteral("12/14/2026 3:05:09 PM");

const UndoSession Session{.collector = QStringLiteral("0101"), .cutOffDate = QDate(2026, 12, 14),
                          .serverDate = ServerDate};

Currency money(const char *text)
{
    return Currency::fromText(QString::fromLatin1(text));
}

// A command as one line of text: the procedure, then each value in order between bars. Every
// value must travel as text.
QString recorded(const DatabaseCommand &command)
{
    QStringList values;
    for (const QVariant &value : command.values()) {
        if (value.typeId() != QMetaType::QString)
            return command.procedure() + QStringLiteral(": a value does not travel as text");
        values << value.toString();
    }
    return command.procedure() + u'|' + values.join(u'|');
}

QStringList recorded(const QList<DatabaseCommand> &commands)
{
    QStringList lines;
    for (const DatabaseCommand &command : commands)
        lines << recorded(command);
    return lines;
}

// Compares line by line, so that a failure names the statement.
void compareStatements(const QStringList &actual, const QStringList &expected)
{
    for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i)
        QVERIFY2(actual.at(i) == expected.at(i),
                 qPrintable(QStringLiteral("statement %1:\n  \"%2\"\nexpected\n  \"%3\"")
                                .arg(i + 1).arg(actual.at(i), expected.at(i))));
    QCOMPARE(actual.size(), expected.size());
}

// "|"-joined texts, for the expected lines.
QString line(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list.join(u'|');
}

// Receipt detail rows as the cancellation window holds them: cell 0 the fixed column, then the
// detail procedure's columns. A cell not set here holds "c" and its column's number.
ReceiptReversal::Line detailRow(const QString &kind, const QString &revenue, const QString &amount,
                                const QString &date, const QString &quantity)
{
    using namespace ReceiptReversalColumns;
    ReceiptReversal::Line row;
    for (int column = 0; column < Cols; ++column)
        row << QStringLiteral("c%1").arg(column);
    row[ColKind] = kind;
    row[ColRevenue] = revenue;
    row[ColUser] = QStringLiteral("0101");
    row[ColAmount] = amount;
    row[ColDate] = date;
    row[ColItem] = QStringLiteral("IT'01");
    row[ColQuantity] = quantity;
    row[ColChargeSlip] = QStringLiteral("LB-26'9");
    return row;
}

} // namespace

class UndoCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // A walk-in's stock item with a discount and, on another slip, two items of a named payor: the
    // walk-in's records carry the OR number, the named payor's item records the item reference;
    // each slip is deducted once with its items' totals, the named payor's slip taken back in three
    // payment records; the receipt is deducted by the nets of all. An item without a slip is not
    // refunded. Halves of a centavo round away from zero in the "0.00" texts.
    void refundSendsEveryRecordInOrder()
    {
        const QList<RefundPosting::Item> items = {
            {.chargeSlip = QStringLiteral("LB-26-001"), .amount = money("150.25"), .discount = money("30.05"),
             .net = money("120.20"), .assessID = QStringLiteral("A-1"), .revenueID = QStringLiteral("PH"),
             .itemID = QStringLiteral("AMOX'500"), .idNum = QStringLiteral("CASH"), .quantity = 2,
             .sourceID = QStringLiteral("PH"), .requestDocID = QStringLiteral("DR-1"),
             .referenceCode = QStringLiteral("4101"), .locationID = QStringLiteral("21")},
            {.amount = money("99"), .net = money("99"), .assessID = QStringLiteral("A-0"),
             .idNum = QStringLiteral("CASH")},
            {.chargeSlip = QStringLiteral("XR-26-002"), .amount = money("1000.5"), .discount = money("200.1"),
             .net = money("800.4"), .assessID = QStringLiteral("A-2"), .revenueID = QStringLiteral("XR"),
             .itemID = QStringLiteral("XR-01"), .discountType = QStringLiteral("SC"),
             .idNum = QStringLiteral("100234"), .quantity = 1, .sourceID = QStringLiteral("XR"),
             .referenceCode = QStringLiteral("4102"), .locationID = QStringLiteral("CS1")},
            {.chargeSlip = QStringLiteral("XR-26-002"), .amount = money("0.125"), .net = money("0.125"),
             .assessID = QStringLiteral("A-3"), .revenueID = QStringLiteral("MD"), .itemID = QStringLiteral("DR-01"),
             .discountType = QStringLiteral("SC"), .idNum = QStringLiteral("100234"), .quantity = 1,
             .referenceCode = QStringLiteral("4102")},
        };
        const RefundPosting refund(Session, OR, QStringLiteral("PEDRO O'BRIEN"), QStringLiteral("CASH"));
        compareStatements(
            recorded(refund.commands(items)),
            {line({"BILLING..spCash_RevokePaidItem", "A-1", "OR0002001A"}),
             line({"BILLING..spCash_SaveToCashTrans2", "PH", "OR0002001A", "12/14/2026", "-150.25", "-2.00", "0101",
                   "AMOX'500", "PH", "DR-1", "A-1", "4101", "", "-120.20", "CASH", "", "False"}),
             line({"BILLING..spCash_SaveToStockCard", "PH", "", "CASH", "AMOX'500", "12/14/2026 03:05PM", "PH",
                   "OR0002001A", "-2", "0", "-120.2", "0101", "", "", "D", "", "21", "", "OPD", "", "LB-26-001",
                   "O", "0", "1", "", "0", "0", "30.05", ""}),
             line({"BILLING..spCash_SaveToCashTrans2", "SE", "OR0002001A", "12/14/2026", "30.05", "0.00", "0101", "",
                   "PH", "DR-1", "A-1", "4101", "", "0.00", "CASH", "", "False"}),
             line({"BILLING..spCash_RevokePaidItem", "A-2", "OR0002001A"}),
             line({"billing..spCash_SavePayment_Discount", "PEDRO O'BRIEN", "", "", "-1000.5", "0101", "D", "", "",
                   "", "", "12/14/2026", "100234", "XR", "XR-01", "I", "AS0002001A", "", "XR-26-002", "-1.00", "SC",
                   "-800.40", "CASH", "", "100234", "", "", "", "", "", "", "False"}),
             line({"BILLING..spCash_SaveToStockCard", "CS", "", "100234", "XR-01", "12/14/2026 03:05PM", "CS",
                   "AS0002001A", "-1", "0", "-1000.5", "0101", "", "SC", "D", "", "CS1", "", "OPD", "", "XR-26-002",
                   "O", "0", "1", "", "0", "1", "0.00", ""}),
             line({"BILLING..spCash_RevokePaidItem", "A-3", "OR0002001A"}),
             line({"billing..spCash_SavePayment_Discount", "PEDRO O'BRIEN", "", "", "-0.125", "0101", "P", "", "",
                   "", "", "12/14/2026", "100234", "MD", "DR-01", "I", "AS0002001A", "", "XR-26-002", "-1.00", "SC",
                   "-0.13", "CASH", "", "100234", "", "", "", "", "", "", "False"}),
             line({"BILLING..spCash_DeductChargeSlips", "OR0002001A", "LB-26-001", "150.25", "30.05", "120.20"}),
             line({"BILLING..spCash_DeductChargeSlips", "OR0002001A", "XR-26-002", "1000.63", "200.10", "800.53"}),
             line({"billing..spCash_SavePayment_Discount", "PEDRO O'BRIEN", "", "", "-800.525", "0101", "C", "", "",
                   "", "4102", "12/14/2026", "100234", "CB", "", "I", "OR0002001A", "", "XR-26-002", "0.00", "",
                   "0.00", "CASH", "", "100234", "", "", "", "", "", "", "False"}),
             line({"billing..spCash_SavePayment_Discount", "PEDRO O'BRIEN", "", "", "200.1", "0101", "D", "", "", "",
                   "4102", "12/14/2026", "100234", "SC", "", "I", "OR0002001A", "", "XR-26-002", "0.00", "", "0.00",
                   "CASH", "", "100234", "", "", "", "", "", "", "False"}),
             line({"billing..spCash_SavePayment_Discount", "PEDRO O'BRIEN", "", "", "-200.1", "0101", "D", "", "",
                   "", "4102", "12/14/2026", "CASH", "IN", "", "O", "OR0002001A", "", "XR-26-002", "0.00", "", "0.00",
                   "CASH", "", "CASH", "", "", "", "", "", "", "False"}),
             line({"BILLING..spCash_DeductORMaster", "OR0002001A", "920.73"})});
    }

    // The records carry the session given, not the one in force when the refund runs.
    void refundCarriesItsOwnSession()
    {
        const UndoSession other{.collector = QStringLiteral("0102"), .cutOffDate = QDate(2027, 1, 5),
                                .serverDate = QStringLiteral("1/5/2027 9:05:00 AM")};
        const QList<DatabaseCommand> commands =
            RefundPosting(other, OR, QString(), QStringLiteral("CASH"))
                .commands({{.chargeSlip = QStringLiteral("LB-1"), .amount = money("10"), .net = money("10"),
                            .idNum = QStringLiteral("CASH"), .quantity = 1, .locationID = QStringLiteral("21")}});
        QCOMPARE(commands.size(), 5);
        const QVariantList cash = commands.at(1).values();
        QCOMPARE(cash.at(2).toString(), QStringLiteral("01/05/2027"));
        QCOMPARE(cash.at(5).toString(), QStringLiteral("0102"));
        const QVariantList stock = commands.at(2).values();
        QCOMPARE(stock.at(4).toString(), QStringLiteral("01/05/2027 09:05AM"));
        QCOMPARE(stock.at(10).toString(), QStringLiteral("0102"));
    }

    // A refund without items still deducts its total, 0, from the receipt.
    void refundOfNoItemDeductsNothing()
    {
        compareStatements(recorded(RefundPosting(Session, OR, QString(), QString()).commands({})),
                          {line({"BILLING..spCash_DeductORMaster", "OR0002001A", "0.00"})});
    }

    void receiptReversalSendsEveryStatementInOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("opening");
        QTest::newRow("cancel") << int(ReceiptReversal::Mode::Cancel)
                                << QStringList{line({"billing..spCash_CancelAssessReceipt", "OR0002001A"}),
                                               line({"billing..spCash_CancelORHeader", "OR0002001A"})};
        QTest::newRow("adjust") << int(ReceiptReversal::Mode::Adjust)
                                << QStringList{line({"billing..spCash_CancelAssessReceipt", "OR0002001A"}),
                                               line({"billing..spCash_AdjustORHeader", "OR0002001A"})};
        QTest::newRow("correction") << int(ReceiptReversal::Mode::Correction)
                                    << QStringList{line({"billing..spCash_AdjustORHeader", "OR0002001A"})};
    }

    // A stock line goes back on the inventory's stock card, quantity and amount negated; any other
    // line through the detail reversal, dated with its own date or else the session's server date;
    // a row without a kind (the blank row of an empty grid) is skipped. Each line's location is
    // asked for just before its statement, as the reversal asks the server outside its transaction.
    void receiptReversalSendsEveryStatementInOrder()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, opening);
        const QList<ReceiptReversal::Line> lines = {
            detailRow(QStringLiteral("Stock"), QStringLiteral("PH"), QStringLiteral("150.25"), QString(),
                      QStringLiteral("2")),
            detailRow(QString(), QStringLiteral("XR"), QStringLiteral("99.00"), QString(), QStringLiteral("1")),
            detailRow(QStringLiteral("Line"), QStringLiteral("LB"), QStringLiteral("1250.5"), QString(),
                      QStringLiteral("1")),
            detailRow(QStringLiteral("Line"), QStringLiteral("US"), QStringLiteral("0"),
                      QStringLiteral("2026-12-13 10:30:00"), QStringLiteral("1")),
        };
        QStringList sent;
        ReceiptReversal(Database::Connection(), Session, OR, ReceiptReversal::Mode(mode))
            .post(
                lines,
                [&](const QString &revenueCode) {
                    sent << QStringLiteral("location of ") + revenueCode;
                    return revenueCode == u"PH" ? QStringLiteral("21") : QString();
                },
                [&](const DatabaseCommand &command) { sent << recorded(command); });
        compareStatements(
            sent,
            opening
                + QStringList{
                    QStringLiteral("location of PH"),
                    line({"INVENTORY..Drug_AppendStockCard", "PH", "CASH", "CASH", "IT'01", "12/14/2026 03:05PM", "PH",
                          "OR0002001A", "-2", "0", "-150.25", "0101", "", "c9", "D", "", "21", "", "OPD", "",
                          "LB-26'9", "O", "0", "1", "", "0"}),
                    QStringLiteral("location of LB"),
                    line({"billing..spCash_CancelORDetail_Slip", "LB", "OR0002001A", "c5", "c6", "-1250.5", "0101",
                          "c7", "c8", "c9", "c10", "c11", "12/14/2026 3:05:09 PM", "c15", "IT'01", "c17", "LB-26'9"}),
                    QStringLiteral("location of US"),
                    line({"billing..spCash_CancelORDetail_Slip", "US", "OR0002001A", "c5", "c6", "0", "0101", "c7",
                          "c8", "c9", "c10", "c11", "12/13/2026 10:30:00 AM", "c15", "IT'01", "c17", "LB-26'9"}),
                    line({"billing..spCash_CancelRelatedCharges", "OR0002001A"}),
                    line({"billing..spCash_CancelRelatedStockCharges", "OR0002001A"})});
    }

    void cardReversalSendsEveryStatementInOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("adjusted");
        QTest::newRow("cancel") << int(CardReversal::Mode::Cancel) << "0";
        QTest::newRow("adjust") << int(CardReversal::Mode::Adjust) << "1";
    }

    void cardReversalSendsEveryStatementInOrder()
    {
        QFETCH(int, mode);
        QFETCH(QString, adjusted);
        const QString number = QStringLiteral("CC000123");
        compareStatements(recorded(CardReversal(Database::Connection(), number, CardReversal::Mode(mode)).commands()),
                          {QStringLiteral("billing..spCash_CancelAssessReceipt|CC000123"),
                           QStringLiteral("billing..spCash_CardCancelHeader|CC000123|") + adjusted,
                           QStringLiteral("billing..spCash_CardCancelDetail|CC000123"),
                           QStringLiteral("billing..spCash_CardCancelStockItems|CC000123")});
    }
};

QTEST_GUILESS_MAIN(UndoCommandsTest)
#include "tst_undocommands.moc"
