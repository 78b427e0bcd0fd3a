/*
 * Checks how DataEntryDraft reads the entry window's grids into receipt lines and items. Each test
 * fills a FlexGrid with one data row under the caption row, converts it with LinesOf or ItemsOf,
 * and turns the converted field back into text with lineField or itemField, so that it can be
 * compared with the expected reading. The data-driven slots pair a column and a typed cell with
 * that text. A last test checks that every row below the captions becomes a line in grid order,
 * with its text untrimmed.
 */
#include "TestMain.h"

#include "core/ItemWalk.h"
#include "entry/DataEntryColumns.h"
#include "entry/DataEntryDraft.h"
#include "platform/FlexGrid.h"

using namespace DataEntryColumns;
using namespace Qt::Literals::StringLiterals;

namespace {

// A grid of the window's columns with one row under the captions, its cell in `column` typed.
void typeCell(FlexGrid &grid, int columns, int column, const QString &text)
{
    grid.setCols(columns);
    // Row 0 holds the captions, so row 1 is the only data row and exactly one line or item is
    // expected back.
    grid.setRows(2);
    grid.setTextMatrix(1, column, text);
}

// The field that the column's cell is read into, as text.
QString lineField(const ReceiptLine &line, int column)
{
    switch (column) {
    case ColMark:
        return line.loaded ? u"loaded"_s : u"typed"_s;
    case ColAmount:
        // The posted flag is reported beside the amount because the data rows expect the two to
        // differ: "0.00001" reads as 0 yet posted, while "0.00" reads as 0 and not posted.
        return line.amount.toText() + (line.hasAmount ? u" posted"_s : u" not posted"_s);
    case ColNet:
        return line.net.toText();
    case ColDiscAmount:
        return line.discountAmount.toText();
    case ColPercent:
        return QString::number(line.percent);
    default:
        return {};
    }
}

// Reads the draft's first item only, so the draft must hold at least one; itemCells checks for
// exactly one before calling this.
QString itemField(const ReceiptDraft &draft, int column)
{
    const ReceiptItem &item = draft.items.constFirst();
    switch (column) {
    case ItemColGrossAmount:
        return item.gross.toText();
    case ItemColLineDiscount:
        return item.lineDiscount.toText();
    case ItemColQuantity:
        return QString::number(item.quantity);
    case ItemColHasLocation:
        return item.stockItem ? u"stock"_s : u"no stock"_s;
    case ItemColVatExempt:
        // Carried as typed; the postings that store the exemption read it.
        return ItemWalk::ItemsOfLine(draft, u"AS-1"_s, Currency(), ItemWalk::VatExemption::Read)
                       .constFirst()
                       .vatExempt
            ? u"exempt"_s
            : u"not exempt"_s;
    default:
        return {};
    }
}

} // namespace

// The entry window's grids as the save takes them: each cell read once, as it is converted.
class ReceiptDraftTest : public QObject
{
    Q_OBJECT

private slots:
    void lineCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("read");
        QTest::newRow("amount with a thousands separator") << ColAmount << "1,250.50" << "1250.5 posted";
        QTest::newRow("negative amount") << ColAmount << "-25" << "-25 posted";
        QTest::newRow("empty amount") << ColAmount << "" << "0 not posted";
        QTest::newRow("amount in words") << ColAmount << "ten" << "0 not posted";
        QTest::newRow("zero amount") << ColAmount << "0.00" << "0 not posted";
        // The value rounds to 0 below a ten-thousandth, but the line still counts as posted,
        // unlike the zero amount above.
        QTest::newRow("amount beyond a ten-thousandth") << ColAmount << "0.00001" << "0 posted";
        QTest::newRow("net") << ColNet << "2,000.00" << "2000";
        QTest::newRow("empty discount") << ColDiscAmount << "" << "0";
        QTest::newRow("percentage") << ColPercent << "12.5" << "12.5";
        QTest::newRow("empty percentage") << ColPercent << "" << "0";
        QTest::newRow("marked loaded") << ColMark << "*" << "loaded";
        // The mark is compared untrimmed, so a leading blank makes " *" count as typed rather than
        // loaded.
        QTest::newRow("mark with a blank") << ColMark << " *" << "typed";
    }

    void lineCells()
    {
        QFETCH(int, column);
        QFETCH(QString, cell);
        QFETCH(QString, read);
        FlexGrid slips;
        typeCell(slips, SlipsCols, column, cell);
        const QList<ReceiptLine> lines = DataEntryDraft::LinesOf(slips);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lineField(lines.constFirst(), column), read);
    }

    void itemCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("read");
        QTest::newRow("gross with a thousands separator") << ItemColGrossAmount << "1,250.50" << "1250.5";
        QTest::newRow("empty gross") << ItemColGrossAmount << "" << "0";
        QTest::newRow("discount share") << ItemColLineDiscount << "22.50" << "22.5";
        QTest::newRow("quantity") << ItemColQuantity << "2.50" << "2.5";
        QTest::newRow("empty quantity") << ItemColQuantity << "" << "0";
        QTest::newRow("quantity in words") << ItemColQuantity << "two" << "0";
        QTest::newRow("with a location") << ItemColHasLocation << "1" << "stock";
        QTest::newRow("without a location") << ItemColHasLocation << "0" << "no stock";
        QTest::newRow("VAT exempt") << ItemColVatExempt << "True" << "exempt";
        // A numeric -1 is expected to read as exempt, the same as "True".
        QTest::newRow("VAT exempt as a number") << ItemColVatExempt << "-1" << "exempt";
        QTest::newRow("not VAT exempt") << ItemColVatExempt << "False" << "not exempt";
    }

    void itemCells()
    {
        QFETCH(int, column);
        QFETCH(QString, cell);
        QFETCH(QString, read);
        FlexGrid pentry;
        typeCell(pentry, PentryCols, column, cell);
        // This key is the same "AS-1" that itemField passes to ItemWalk::ItemsOfLine, so the walk
        // finds the item and its first result exists.
        pentry.setTextMatrix(1, ItemColLine, u"AS-1"_s);
        ReceiptDraft draft;
        // The items go into a ReceiptDraft because itemField and ItemWalk read them from a draft
        // rather than from a bare list.
        draft.items = DataEntryDraft::ItemsOf(pentry);
        QCOMPARE(draft.items.size(), 1);
        QCOMPARE(itemField(draft, column), read);
    }

    // Every row under the captions, in the grid's order, the texts as they are.
    void everyRowInOrder()
    {
        FlexGrid slips;
        slips.setCols(SlipsCols);
        slips.setRows(4);
        slips.setTextMatrix(1, ColReference, u"LB-1"_s);
        // Row 2 is left empty and must still yield a line with an empty reference. This row's
        // blanks and lower case must come through unchanged.
        slips.setTextMatrix(3, ColReference, u" xr-2 "_s);
        slips.setTextMatrix(3, ColMSS, u"SC - SENIOR CITIZEN"_s);
        const QList<ReceiptLine> lines = DataEntryDraft::LinesOf(slips);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].reference, u"LB-1"_s);
        QCOMPARE(lines[1].reference, QString());
        QCOMPARE(lines[2].reference, u" xr-2 "_s);
        QCOMPARE(lines[2].discountClass, u"SC - SENIOR CITIZEN"_s);
    }
};

// The moc include after this line supplies the meta-object code for the Q_OBJECT class declared in
// this .cpp file.
CASHIER_TEST_MAIN(ReceiptDraftTest)
#include "tst_receiptdraft.moc"
