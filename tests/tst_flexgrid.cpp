/*
 * Drives FlexGrid through its row and column API and checks the view it builds. Cell text is
 * addressed by row and column, the fixed row 0 is hidden and shown as the horizontal header, and
 * the fixed column is not selectable. The tests cover Clear, resizing, RemoveItem and AddItem with
 * tab-separated fields, the RuntimeError numbers raised for out-of-range arguments, sizes in
 * twips, column alignment, and the current cell with its signals. The helpers read text through
 * TextMatrix, so fixed cells take part in every comparison.
 */
#include "TestMain.h"
#include "RaisedErrors.h"

#include "platform/FlexGrid.h"
#include "platform/RuntimeError.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <functional>

using GridCall = std::function<void(FlexGrid &)>;
// Registering the std::function type lets a QTest data column carry each refused call.
Q_DECLARE_METATYPE(GridCall)

namespace {

// Every cell of a rows x cols grid holds "row,col".
void fill(FlexGrid &grid, int rows, int cols)
{
    // Fixed cells get text too, so row 0 of a filled grid supplies the column headings.
    grid.setRows(rows);
    grid.setCols(cols);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            grid.setTextMatrix(row, col, QStringLiteral("%1,%2").arg(row).arg(col));
}

// One entry per row, fixed row first, so the list's size equals Rows.
QStringList column(const FlexGrid &grid, int col)
{
    QStringList texts;
    for (int row = 0; row < grid.Rows(); ++row)
        texts << grid.TextMatrix(row, col);
    return texts;
}

QStringList row(const FlexGrid &grid, int r)
{
    QStringList texts;
    for (int col = 0; col < grid.Cols(); ++col)
        texts << grid.TextMatrix(r, col);
    return texts;
}

QString heading(const FlexGrid &grid, int col)
{
    // Reads the model's horizontal header, which is where the fixed row's text is expected to
    // appear.
    return grid.model()->headerData(col, Qt::Horizontal).toString();
}

} // namespace

class FlexGridTest : public QObject
{
    Q_OBJECT

private slots:
    void startsLikeTheOriginal()
    {
        FlexGrid grid;
        // A fresh grid is 2 by 2 with one fixed row and one fixed column, so the only data cell,
        // 1,1, is current and cells cannot be edited in place.
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.Cols(), 2);
        QCOMPARE(grid.FixedRows(), 1);
        QCOMPARE(grid.FixedCols(), 1);
        QCOMPARE(grid.Row(), 1);
        QCOMPARE(grid.Col(), 1);
        QCOMPARE(grid.currentRow(), 1);
        QCOMPARE(grid.currentColumn(), 1);
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void fixedRowIsTheHeaderAndFixedColumnIsNotData()
    {
        FlexGrid grid;
        fill(grid, 3, 3);
        QCOMPARE(heading(grid, 2), "0,2");
        // Row 0's text reaches the header while row 0 itself stays hidden in the view.
        QVERIFY(grid.isRowHidden(0));
        QVERIFY(!grid.horizontalHeader()->isHidden());
        QVERIFY(!(grid.item(2, 0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(grid.item(2, 1)->flags() & Qt::ItemIsSelectable);

        grid.setTextMatrix(0, 1, "Amount");
        QCOMPARE(heading(grid, 1), "Amount");
        grid.setCols(4);
        // A column added later has no text in row 0, so its heading is empty.
        QCOMPARE(heading(grid, 3), "");

        grid.setFixedRows(0);
        grid.setFixedCols(0);
        // With no fixed rows, row 0 becomes an ordinary visible row and the header hides, yet the
        // text set as a heading stays in the cell.
        QVERIFY(!grid.isRowHidden(0));
        QVERIFY(grid.horizontalHeader()->isHidden());
        QVERIFY(grid.item(0, 1)->flags() & Qt::ItemIsSelectable);
        QVERIFY(grid.item(2, 0)->flags() & Qt::ItemIsSelectable);
        QCOMPARE(grid.TextMatrix(0, 1), "Amount");

        grid.setFixedRows(1);
        QVERIFY(grid.isRowHidden(0));
        QCOMPARE(heading(grid, 1), "Amount");
    }

    void clearEmptiesEveryCellAndKeepsTheStructure()
    {
        FlexGrid grid;
        fill(grid, 3, 3);
        grid.Clear();
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.Cols(), 3);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(row(grid, r), QStringList({"", "", ""}));
        // Clear empties the fixed cells too, so the headings go blank.
        QCOMPARE(heading(grid, 1), "");
    }

    void resizeKeepsExistingText_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("extend both") << 5 << 4;
        QTest::newRow("truncate both") << 2 << 2;
        QTest::newRow("fewer rows, more columns") << 2 << 5;
        QTest::newRow("header only") << 1 << 1;
    }

    void resizeKeepsExistingText()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        FlexGrid grid;
        fill(grid, 3, 3);
        grid.setRows(rows);
        grid.setCols(cols);
        QCOMPARE(grid.Rows(), rows);
        QCOMPARE(grid.Cols(), cols);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // A cell keeps "r,c" only if it lay within the original 3 by 3. For 2 rows by 5
                // columns, cell 1,2 still reads "1,2" and cell 1,3 is empty.
                const QString kept = r < 3 && c < 3 ? QStringLiteral("%1,%2").arg(r).arg(c) : QString();
                QCOMPARE(grid.TextMatrix(r, c), kept);
            }
        }
    }

    void removeItem_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << 1 << QStringList({"0,1", "2,1", "3,1", "4,1"});
        QTest::newRow("middle") << 2 << QStringList({"0,1", "1,1", "3,1", "4,1"});
        QTest::newRow("last") << 4 << QStringList({"0,1", "1,1", "2,1", "3,1"});
    }

    void removeItem()
    {
        QFETCH(int, removed);
        QFETCH(QStringList, left);
        FlexGrid grid;
        fill(grid, 5, 2);
        // In a 5 by 2 grid, removing row 2 moves rows 3 and 4 up, so column 1 reads "0,1", "1,1",
        // "3,1", "4,1" and the grid ends with four rows.
        grid.RemoveItem(removed);
        QCOMPARE(column(grid, 1), left);
        QCOMPARE(column(grid, 0).size(), 4);
    }

    void removingTheOnlyDataRowClearsIt()
    {
        FlexGrid grid;
        fill(grid, 2, 3);
        // With one fixed row and a single data row, RemoveItem blanks that row instead of deleting
        // it, so Rows stays 2.
        grid.RemoveItem(1);
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(row(grid, 0), QStringList({"0,0", "0,1", "0,2"}));
        QCOMPARE(row(grid, 1), QStringList({"", "", ""}));
    }

    void addItem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("firstColumn");
        QTest::addColumn<QStringList>("added");
        // Fields are split on tabs and fill columns from 0. Index -1 and an index equal to Rows
        // both append, and missing fields leave cells empty. For example, "a\tb\tc\td" at index 2
        // of a 3-column grid inserts a, b, c before the old row 2, and d is dropped.
        QTest::newRow("at the end") << "x\ty\tz" << -1 << QStringList({"0,1", "1,1", "2,1", "y"})
                                    << QStringList({"x", "y", "z"});
        QTest::newRow("after the header") << "\ty" << 1 << QStringList({"0,1", "y", "1,1", "2,1"})
                                          << QStringList({"", "y", ""});
        QTest::newRow("at Rows") << "x" << 3 << QStringList({"0,1", "1,1", "2,1", ""})
                                 << QStringList({"x", "", ""});
        QTest::newRow("extra fields dropped") << "a\tb\tc\td" << 2 << QStringList({"0,1", "1,1", "b", "2,1"})
                                              << QStringList({"a", "b", "c"});
    }

    void addItem()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QStringList, firstColumn);
        QFETCH(QStringList, added);
        FlexGrid grid;
        fill(grid, 3, 3);
        grid.AddItem(text, index);
        QCOMPARE(column(grid, 1), firstColumn);
        // Index -1 appends after the three filled rows, so the new row is row 3.
        QCOMPARE(row(grid, index == -1 ? 3 : index), added);
    }

    void refusesWhatIsOutOfRange_data()
    {
        QTest::addColumn<GridCall>("call");
        QTest::addColumn<long>("number");
        // Index errors use InvalidPropertyArrayIndex; only negative sizes use
        // InvalidPropertyValue.
        const long subscript = RuntimeError::InvalidPropertyArrayIndex;
        const long property = RuntimeError::InvalidPropertyValue;
        QTest::newRow("negative row") << GridCall([](FlexGrid &g) { g.TextMatrix(-1, 0); }) << subscript;
        QTest::newRow("row past Rows") << GridCall([](FlexGrid &g) { g.TextMatrix(3, 0); }) << subscript;
        QTest::newRow("col past Cols") << GridCall([](FlexGrid &g) { g.setTextMatrix(0, 3, "x"); }) << subscript;
        QTest::newRow("Row past Rows") << GridCall([](FlexGrid &g) { g.setRow(3); }) << subscript;
        QTest::newRow("negative Col") << GridCall([](FlexGrid &g) { g.setCol(-1); }) << subscript;
        QTest::newRow("remove fixed row") << GridCall([](FlexGrid &g) { g.RemoveItem(0); }) << subscript;
        QTest::newRow("remove past Rows") << GridCall([](FlexGrid &g) { g.RemoveItem(3); }) << subscript;
        QTest::newRow("add into fixed row") << GridCall([](FlexGrid &g) { g.AddItem("x", 0); }) << subscript;
        // Index 0 hits the fixed row and 4 lies past Rows, while 3, equal to Rows, is accepted as
        // an append.
        QTest::newRow("add past Rows") << GridCall([](FlexGrid &g) { g.AddItem("x", 4); }) << subscript;
        QTest::newRow("Rows below fixed") << GridCall([](FlexGrid &g) { g.setRows(0); }) << subscript;
        QTest::newRow("Cols below fixed") << GridCall([](FlexGrid &g) { g.setCols(0); }) << subscript;
        // Two fixed rows are refused even though the grid has three rows.
        QTest::newRow("two fixed rows") << GridCall([](FlexGrid &g) { g.setFixedRows(2); }) << subscript;
        QTest::newRow("width of missing col") << GridCall([](FlexGrid &g) { g.ColWidth(3); }) << subscript;
        QTest::newRow("negative width") << GridCall([](FlexGrid &g) { g.setColWidth(1, -1); }) << property;
        QTest::newRow("negative height") << GridCall([](FlexGrid &g) { g.setRowHeight(1, -1); }) << property;
    }

    void refusesWhatIsOutOfRange()
    {
        QFETCH(GridCall, call);
        QFETCH(long, number);
        FlexGrid grid;
        fill(grid, 3, 3);
        QCOMPARE(raisedNumber([&] { call(grid); }), number);
        // A refused call leaves the grid at 3 by 3.
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.Cols(), 3);
    }

    void sizesInTwipsAndZeroHides()
    {
        FlexGrid grid;
        fill(grid, 3, 3);
        grid.setColWidth(1, 2880);
        QCOMPARE(grid.ColWidth(1), 2880);
        // A twip is 1/1440 inch, so 2880 twips are two inches, which is 2 × logicalDpiX pixels.
        QCOMPARE(grid.columnWidth(1), 2 * grid.logicalDpiX());
        grid.setColWidth(1, 0);
        // A width of 0 hides the column and reads back as 0; a later positive width shows it
        // again.
        QVERIFY(grid.isColumnHidden(1));
        QCOMPARE(grid.ColWidth(1), 0);
        grid.setColWidth(1, 1440);
        QVERIFY(!grid.isColumnHidden(1));
        QCOMPARE(grid.ColWidth(1), 1440);

        grid.setRowHeight(2, 0);
        QVERIFY(grid.isRowHidden(2));
        QCOMPARE(grid.RowHeight(2), 0);
        grid.setRowHeight(2, 1440);
        QVERIFY(!grid.isRowHidden(2));
        QCOMPARE(grid.rowHeight(2), grid.logicalDpiY());

        // Row 0 is hidden and drawn as the header, so its height sets the header's height; the
        // grid must be shown and exposed before that height can be measured.
        grid.setRowHeight(0, 1440);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.horizontalHeader()->height(), grid.logicalDpiY());
        QCOMPARE(grid.RowHeight(0), 1440);
    }

    void columnAlignmentReachesLaterRowsButNotFixedCells()
    {
        FlexGrid grid;
        fill(grid, 2, 3);
        grid.setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // Two leading tabs put the text into column 2 of a row added after the alignment was set.
        grid.AddItem("\t\t1,250.50");
        QCOMPARE(grid.ColAlignment(2), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(grid.item(1, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(grid.item(2, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        // The fixed cell keeps a left, vertically centred alignment.
        QCOMPARE(grid.item(0, 2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    }

    void currentCellIsSetReadAndKeptAcrossRemoval()
    {
        FlexGrid grid;
        fill(grid, 5, 3);
        QSignalSpy changes(&grid, &FlexGrid::RowColChange);
        QSignalSpy entered(&grid, &FlexGrid::EnterCell);
        grid.setRow(3);
        grid.setCol(2);
        QCOMPARE(grid.Row(), 3);
        QCOMPARE(grid.Col(), 2);
        QCOMPARE(grid.currentRow(), 3);
        QCOMPARE(grid.currentColumn(), 2);
        QCOMPARE(grid.Text(), "3,2");
        grid.setText("x");
        QCOMPARE(grid.TextMatrix(3, 2), "x");
        // setRow and setCol each emit RowColChange and EnterCell once, which gives two of each.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(entered.count(), 2);

        // Removing row 1 keeps the current index at 3, so the current cell now holds what was row
        // 4.
        grid.RemoveItem(1);
        QCOMPARE(grid.Row(), 3);
        QCOMPARE(grid.currentRow(), 3);
        QCOMPARE(grid.Text(), "4,2");
        // Shrinking to two rows moves the current row to 1, the last row left, without another
        // RowColChange.
        grid.setRows(2);
        QCOMPARE(grid.Row(), 1);
        QCOMPARE(grid.currentRow(), 1);
        QCOMPARE(changes.count(), 2);
    }

    void clickMakesTheCellCurrent()
    {
        FlexGrid grid;
        fill(grid, 4, 3);
        grid.show();
        // The grid must be exposed before visualRect gives the on-screen position of cell 2,2.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy clicks(&grid, &FlexGrid::Click);
        QSignalSpy doubleClicks(&grid, &FlexGrid::DblClick);
        QSignalSpy changes(&grid, &FlexGrid::RowColChange);

        const QPoint cell = grid.visualRect(grid.model()->index(2, 2)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.Col(), 2);
        QCOMPARE(clicks.count(), 1);
        // One click emits Click once and moves the current cell once, from 1,1 to 2,2.
        QCOMPARE(changes.count(), 1);

        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(doubleClicks.count(), 1);
    }
};

CASHIER_TEST_MAIN(FlexGridTest)
#include "tst_flexgrid.moc"
