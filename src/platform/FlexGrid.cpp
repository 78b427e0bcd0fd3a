/*
 * A QTableWidget that works as a grid addressed by Rows, Cols, Row, Col and TextMatrix, where
 * every index is range-checked and an index out of range raises RuntimeError. Sizes are given in
 * twips and converted with the widget's logical DPI, and there is at most one fixed row and one
 * fixed column. The fixed row is shown as the horizontal header: model signals copy the texts of
 * row 0 into header items, and every inserted row or column is filled with styled items, so every
 * cell has one. Row and Col are kept in m_row and m_col apart from the view's current cell.
 * Structural changes go through restructure, which mutes onCurrentCellChanged and clamps both,
 * while moves made in the view raise EnterCell and RowColChange.
 */
#include "FlexGrid.h"
#include "Recordset.h"

#include "RuntimeError.h"
#include "Twips.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

constexpr Qt::Alignment DefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// A positive size never rounds down to a hidden row or column.
int visiblePixels(int twips, int dpi)
{
    return std::max(1, Twips::ToPixels(twips, dpi));
}

[[noreturn]] void outOfRange()
{
    throw RuntimeError(RuntimeError::InvalidPropertyArrayIndex,
                       QStringLiteral("Subscript out of range"));
}

void checkSize(int twips)
{
    // Zero is allowed and means hidden; only a negative size raises InvalidPropertyValue.
    if (twips < 0)
        throw RuntimeError(RuntimeError::InvalidPropertyValue, QStringLiteral("Invalid property value"));
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QTableWidget(parent)
{
    // Cells are read-only and selected one at a time; the vertical header is hidden, and the
    // horizontal one takes no clicks, since it only shows the fixed row.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(DefaultAlignment);

    // Every inserted cell gets a styled item at once, so reading and styling never meet a missing
    // item; an insert at row 0 changes which row is the fixed one, so the header is refreshed.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        fillCells(first, last, 0, columnCount() - 1);
        if (first == 0)
            updateFixedRow();
    });
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex &, int first, int last) {
        fillCells(0, rowCount() - 1, first, last);
    });
    // A change that touches row 0 copies that row's texts into the header, which is where the
    // fixed row is seen.
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (topLeft.row() == 0)
                    showHeadings(topLeft.column(), bottomRight.column());
            });
    connect(this, &QTableWidget::currentCellChanged, this, &FlexGrid::onCurrentCellChanged);
    connect(this, &QAbstractItemView::clicked, this, &FlexGrid::Click);
    connect(this, &QAbstractItemView::doubleClicked, this, &FlexGrid::DblClick);

    // The grid starts with two rows and two columns; showCurrentCell then puts the view on Row and
    // Col without raising the cell-change signals.
    setColumnCount(2);
    setRowCount(2);
    showCurrentCell();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    checkRow(row);
    checkCol(col);
    cell(row, col)->setText(text);
}

int FlexGrid::Rows() const
{
    return rowCount();
}

void FlexGrid::setRows(int rows)
{
    // The row count cannot drop below the fixed rows; restructure keeps Row inside the new count.
    if (rows < m_fixedRows)
        outOfRange();
    restructure([&] { setRowCount(rows); });
}

int FlexGrid::Cols() const
{
    return columnCount();
}

void FlexGrid::setCols(int cols)
{
    if (cols < m_fixedCols)
        outOfRange();
    restructure([&] { setColumnCount(cols); });
    // Alignments stored beyond the new column count are dropped, so a column added later starts at
    // the default.
    if (m_colAlignments.size() > cols)
        m_colAlignments.resize(cols);
}

int FlexGrid::FixedRows() const
{
    return m_fixedRows;
}

void FlexGrid::setFixedRows(int fixedRows)
{
    // Only 0 or 1 fixed rows are allowed, and never more than the grid has; row 0 is restyled
    // because its cells switch between fixed and selectable, and the header takes over or gives
    // back that row.
    if (fixedRows < 0 || fixedRows > 1 || fixedRows > rowCount())
        outOfRange();
    m_fixedRows = fixedRows;
    if (rowCount() > 0)
        restyleRow(0);
    updateFixedRow();
}

int FlexGrid::FixedCols() const
{
    return m_fixedCols;
}

void FlexGrid::setFixedCols(int fixedCols)
{
    if (fixedCols < 0 || fixedCols > 1 || fixedCols > columnCount())
        outOfRange();
    m_fixedCols = fixedCols;
    if (columnCount() > 0)
        restyleCol(0);
}

int FlexGrid::Row() const
{
    return m_row;
}

void FlexGrid::setRow(int row)
{
    checkRow(row);
    // The view moves first, which calls onCurrentCellChanged while m_row still holds the old
    // value, so the move raises EnterCell and RowColChange; m_row is set afterwards too, so Row
    // holds the value even when the view reports no change.
    setCurrentCell(row, m_col);
    m_row = row;
}

int FlexGrid::Col() const
{
    return m_col;
}

void FlexGrid::setCol(int col)
{
    checkCol(col);
    setCurrentCell(m_row, col);
    m_col = col;
}

QString FlexGrid::Text() const
{
    return TextMatrix(m_row, m_col);
}

void FlexGrid::setText(const QString &text)
{
    setTextMatrix(m_row, m_col, text);
}

int FlexGrid::ColWidth(int col) const
{
    checkCol(col);
    // A hidden column reads as width 0, matching setColWidth, where 0 hides it.
    return isColumnHidden(col) ? 0 : Twips::FromPixels(columnWidth(col), logicalDpiX());
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    checkSize(twips);
    setColumnHidden(col, twips == 0);
    if (twips > 0)
        setColumnWidth(col, visiblePixels(twips, logicalDpiX()));
}

int FlexGrid::RowHeight(int row) const
{
    checkRow(row);
    // The fixed row is drawn by the header, so its height is the header's height, not that of row
    // 0.
    if (row < m_fixedRows)
        return Twips::FromPixels(headerHeight(), logicalDpiY());
    return isRowHidden(row) ? 0 : Twips::FromPixels(rowHeight(row), logicalDpiY());
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkRow(row);
    checkSize(twips);
    // A height of 0 for the fixed row fixes the header at 0 pixels; any other row is hidden
    // instead.
    const int pixels = twips == 0 ? 0 : visiblePixels(twips, logicalDpiY());
    if (row < m_fixedRows) {
        horizontalHeader()->setFixedHeight(pixels);
        return;
    }
    setRowHidden(row, twips == 0);
    if (twips > 0)
        QTableWidget::setRowHeight(row, pixels);
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    checkCol(col);
    return m_colAlignments.value(col, DefaultAlignment);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    checkCol(col);
    // The alignment list grows only as far as the column being set; later columns keep the default
    // through value().
    if (m_colAlignments.size() <= col)
        m_colAlignments.resize(col + 1, DefaultAlignment);
    m_colAlignments[col] = alignment;
    restyleCol(col);
}

void FlexGrid::AddItem(const QString &tabSeparatedText, int index)
{
    // An index of -1 appends; any other index may not fall inside the fixed rows. Texts fill the
    // columns from 0: "a\tb\tc" on two columns sets "a" and "b" and drops "c", and missing texts
    // leave cells empty.
    const int at = index == -1 ? rowCount() : index;
    if (at < m_fixedRows || at > rowCount())
        outOfRange();
    restructure([&] { insertRow(at); });
    const QStringList texts = tabSeparatedText.split(QLatin1Char('\t'));
    const int cols = std::min<int>(texts.size(), columnCount());
    for (int col = 0; col < cols; ++col)
        cell(at, col)->setText(texts.at(col));
}

void FlexGrid::RemoveItem(int row)
{
    checkRow(row);
    if (row < m_fixedRows)
        outOfRange();
    // The last non-fixed row is never removed, only emptied: with one fixed row and two rows in
    // all, removing row 1 clears it instead.
    if (rowCount() - m_fixedRows > 1) {
        restructure([&] { removeRow(row); });
        return;
    }
    for (int col = 0; col < columnCount(); ++col)
        cell(row, col)->setText(QString());
}

void FlexGrid::Clear()
{
    // Every text is emptied, the fixed row included, while rows, columns and styling stay.
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col)
            cell(row, col)->setText(QString());
}

void FlexGrid::setSelectionByRow(bool byRow)
{
    setSelectionBehavior(byRow ? SelectRows : SelectItems);
}

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= rowCount())
        outOfRange();
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= columnCount())
        outOfRange();
}

QTableWidgetItem *FlexGrid::cell(int row, int col)
{
    // A missing item is created and styled before it is returned, so callers that write always get
    // a non-null item.
    fillCells(row, row, col, col);
    return item(row, col);
}

void FlexGrid::fillCells(int firstRow, int lastRow, int firstCol, int lastCol)
{
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = firstCol; col <= lastCol; ++col) {
            if (item(row, col))
                continue;
            auto *it = new QTableWidgetItem;
            styleCell(it, row, col);
            setItem(row, col, it);
        }
    }
}

void FlexGrid::styleCell(QTableWidgetItem *it, int row, int col) const
{
    // Cells in the fixed row or column cannot be selected, take the button background and ignore
    // the column's alignment.
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    it->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    it->setBackground(fixed ? palette().button() : QBrush());
    it->setTextAlignment(fixed ? DefaultAlignment : m_colAlignments.value(col, DefaultAlignment));
}

void FlexGrid::restyleRow(int row)
{
    for (int col = 0; col < columnCount(); ++col)
        styleCell(cell(row, col), row, col);
}

void FlexGrid::restyleCol(int col)
{
    for (int row = 0; row < rowCount(); ++row)
        styleCell(cell(row, col), row, col);
}

void FlexGrid::showHeadings(int firstCol, int lastCol)
{
    for (int col = firstCol; col <= lastCol; ++col) {
        QTableWidgetItem *heading = horizontalHeaderItem(col);
        if (!heading) {
            heading = new QTableWidgetItem;
            setHorizontalHeaderItem(col, heading);
        }
        // With no rows, the headings show empty text.
        const QTableWidgetItem *it = rowCount() > 0 ? item(0, col) : nullptr;
        heading->setText(it ? it->text() : QString());
    }
}

// The fixed row is shown by the horizontal header, so that it stays in view while rows scroll.
void FlexGrid::updateFixedRow()
{
    // With a fixed row, row 0 is hidden in the body and its texts appear in the header; without
    // one, the header is hidden and row 0 is an ordinary row.
    const bool inHeader = m_fixedRows == 1;
    horizontalHeader()->setVisible(inHeader);
    if (rowCount() > 0)
        setRowHidden(0, inHeader);
    showHeadings(0, columnCount() - 1);
}

// The height QTableView gives the header when it lays it out.
int FlexGrid::headerHeight() const
{
    const QHeaderView *header = horizontalHeader();
    return std::min(std::max(header->minimumHeight(), header->sizeHint().height()), header->maximumHeight());
}

// Row and Col survive a change of structure as numbers, limited to the new size, without raising
// the cell-change signals; the view's current cell follows them.
template<typename Change>
void FlexGrid::restructure(Change change)
{
    {
        // The guard ends before clamping, and showCurrentCell sets its own, so the view's move to
        // the clamped cell raises no events either: Row 5 after the rows drop to 3 becomes 2.
        const QScopedValueRollback guard(m_restructuring, true);
        change();
    }
    m_row = std::clamp(m_row, 0, std::max(0, rowCount() - 1));
    m_col = std::clamp(m_col, 0, std::max(0, columnCount() - 1));
    showCurrentCell();
}

void FlexGrid::showCurrentCell()
{
    const QScopedValueRollback guard(m_restructuring, true);
    // With no rows or no columns, no cell is made current.
    if (m_row < rowCount() && m_col < columnCount())
        setCurrentCell(m_row, m_col);
}

void FlexGrid::onCurrentCellChanged(int row, int col)
{
    // Negative indexes come when the view has no current cell; an unchanged position emits
    // nothing, so setRow and setCol do not report a move twice.
    if (m_restructuring || row < 0 || col < 0 || (row == m_row && col == m_col))
        return;
    m_row = row;
    m_col = col;
    emit EnterCell();
    emit RowColChange();
}

void FlexGrid::BindRows(Database::Recordset &rows, int columnLimit)
{
    // A negative columnLimit takes every field. Rows drop to 1, the columns are set, then the rows
    // grow to one per record plus the heading row: 3 fields and 5 records give 6 rows by 4
    // columns, with column 0 left free and the field names in row 0.
    const int columns = columnLimit < 0 ? rows.fieldCount() : std::min(rows.fieldCount(), columnLimit);
    setRows(1);
    setCols(columns + 1);
    setRows(rows.recordCount() + 1);
    for (int column = 0; column < columns; ++column)
        setTextMatrix(0, column + 1, rows.fieldName(column));
    int row = 1;
    // The recordset is walked from its first record to eof, so it is left at eof; each cell takes
    // its field's text by name.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row) {
        for (int column = 0; column < columns; ++column)
            setTextMatrix(row, column + 1, rows.text(rows.fieldName(column)));
    }
}
