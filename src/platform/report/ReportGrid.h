#pragma once

#include "ReportDefinition.h"
#include "ReportTable.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QPaintDevice;

namespace ReportEngine {

// The rows of a grid (ReportDefinition.h) laid out for one width. Each text is measured once: a
// column is as wide as its widest text, the columns together as wide as the page; when the page is
// too narrow for them, the columns with long texts are narrowed (never below their longest word)
// and those texts wrap. Rows are painted by number, so a page costs only its own rows.
class ReportGrid
{
public:
    enum class RowKind { Heading, Group, Line, Total };

    // Raises when the rows lack a column that a cell shows.
    ReportGrid(const GridDefinition &grid, const TableDefinition &table, const TableRows &rows, const QFont &font,
               QPaintDevice *device, qreal width);

    int rowCount() const { return int(m_rows.size()); }
    RowKind kind(int row) const { return m_rows.at(row).kind; }
    // The text a group's heading row shows: the group's value.
    QString groupTitle(int row) const { return m_rows.at(row).texts.value(0); }
    qreal rowHeight(int row) const { return m_rows.at(row).height; }
    // The row of column headings, printed above the grid's rows on every page.
    qreal headingHeight() const { return m_heading.height; }

    // Paints, with its top at `top`, the heading row and then the rows first to last.
    void paint(QPainter &painter, qreal top, int first, int last) const;

    // The headings and every row, a cell a line, as the pages show them.
    QString text() const;

private:
    struct Row
    {
        RowKind kind = RowKind::Line;
        // Line: one text a cell. Group: the group's value. Total: the label, then a text a cell
        // from the first summed cell on.
        QStringList texts;
        qreal height = 0;
    };
    // A stretch of a row: from cell `first`, `span` cells wide.
    struct Span
    {
        int first;
        int span;
        const QString &text;
        bool alignRight;
    };

    void addRows(const GridDefinition &grid, const TableDefinition &table, const TableRows &rows);
    Row lineRow(const TableRows &rows, const QList<int> &columns, int row) const;
    Row totalRow(const QString &label, const QHash<QString, QString> &totals) const;
    // A text a column shows in a cell of its own, and its width with the cell's padding.
    struct Measured
    {
        qreal width;
        const QString *text;
        bool bold;
    };
    // Calls visit(column, text, bold) for each text that stands in one cell, headings included.
    template<typename Visit>
    void forEachCellText(Visit visit) const;
    void setColumnWidths(qreal width);
    void narrowColumns(qreal excess);
    void setRowHeights();
    // Calls visit(span) for each stretch of the row, left to right.
    template<typename Visit>
    void forEachSpan(const Row &row, Visit visit) const;
    qreal advance(bool bold, const QString &text);
    qreal longestWord(bool bold, const QString &text);
    qreal spanWidth(const Span &span) const;
    qreal textHeight(bool bold, const QString &text, qreal width);
    void paintRow(QPainter &painter, const Row &row, qreal top, const QFont &font, const QFont &bold) const;

    QList<GridCell> m_cells;
    // The cells, from the first summed one on, that show a total; -1 when no cell is summed.
    int m_firstSummed = -1;
    QList<bool> m_summed;
    QFont m_font;
    QFont m_bold;
    QPaintDevice *m_device;
    QFontMetricsF m_metrics;
    QFontMetricsF m_boldMetrics;
    Row m_heading;
    QList<Row> m_rows;
    QList<qreal> m_left;
    QList<qreal> m_width;
    QHash<QString, qreal> m_advances;
    QHash<QString, qreal> m_boldAdvances;
    // Heights of wrapped texts by font, width and text.
    QHash<QString, qreal> m_heights;
};

} // namespace ReportEngine
