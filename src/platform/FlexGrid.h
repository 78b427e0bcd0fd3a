#pragma once

#include <QList>
#include <QTableWidget>

namespace Database { class Recordset; }

// The program's grid. It keeps the addressing the windows were written against: row 0 is the
// fixed (header) row and column 0 the fixed column, both part of the address space, so that
// TextMatrix(0, c) is the heading of column c and TextMatrix(r, 0) the fixed column's cell of row r.
//
// Every cell, fixed ones included, is a real item of the table: Rows() is rowCount() and
// TextMatrix(r, c) is item(r, c). While the fixed row is on, model row 0 is hidden and the table's
// horizontal header shows its text, so the headings stay in view while the rows scroll. The fixed
// column is made of grey cells that cannot be selected. No cell is editable in place.
//
// Row and Col are numbers, as in the original: adding or removing rows and changing Rows or Cols
// keeps them (limited to the new size) and raises no EnterCell or RowColChange; a move by the
// user or by setRow/setCol raises both.
//
// RemoveItem never takes away the last non-fixed row: it clears that row's cells instead. The
// windows rely on row 1 always being there, so clearing is what they expect where the original
// stopped with an error.
//
// Widths and heights are in twips (1440 to the inch) at the widget's logical DPI; 0 hides the
// column or row, a positive value shows it again. Wrong subscripts and counts raise
// RuntimeError 381 "Subscript out of range", negative sizes RuntimeError 380 "Invalid property
// value".
//
// Set Rows, Cols and headings in code, not as columns of a Designer form: a form's own header
// items would stand beside row 0 instead of showing it.
class FlexGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int fixedRows);  // 0 or 1
    int FixedCols() const;
    void setFixedCols(int fixedCols);  // 0 or 1

    // The current cell.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    QString Text() const;
    void setText(const QString &text);

    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    // Twips; stands in for QTableView's pixel setter of the same signature.
    void setRowHeight(int row, int twips);

    // Alignment of the column's non-fixed cells; fixed cells stay left-aligned.
    Qt::Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);

    // Inserts a row at index (at the end for -1) with the cells of tab-separated text.
    void AddItem(const QString &tabSeparatedText, int index = -1);
    void RemoveItem(int row);
    // Empties every cell, fixed ones included; the structure stays.
    void Clear();

    // Whole rows or single cells are selected.
    void setSelectionByRow(bool byRow);

    // The grid bound to a row set: one data row per record after the fixed row, the first
    // `columnLimit` fields (all of them for -1) in the columns after the fixed column, their names
    // as headings.
    void BindRows(Database::Recordset &rows, int columnLimit = -1);

signals:
    void Click();
    void DblClick();
    void EnterCell();
    void RowColChange();

private:
    void checkRow(int row) const;
    void checkCol(int col) const;
    QTableWidgetItem *cell(int row, int col);
    void fillCells(int firstRow, int lastRow, int firstCol, int lastCol);
    void styleCell(QTableWidgetItem *item, int row, int col) const;
    void restyleRow(int row);
    void restyleCol(int col);
    void showHeadings(int firstCol, int lastCol);
    void updateFixedRow();
    int headerHeight() const;
    template<typename Change> void restructure(Change change);
    void showCurrentCell();
    void onCurrentCellChanged(int row, int col);

    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    bool m_restructuring = false;
    QList<Qt::Alignment> m_colAlignments;
};
