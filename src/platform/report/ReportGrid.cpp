/*
 * Lays out a table's rows as a grid of cells that fits a given width, and paints any run of those
 * rows. The constructor copies the cells, notes which ones are summed and builds the heading row.
 * addRows then builds line, group-heading and total rows. setColumnWidths divides the width,
 * calling narrowColumns when the texts don't fit, and setRowHeights sizes each row for its wrapped
 * texts. forEachSpan is the one place that maps a row to its stretches of cells; measuring,
 * painting and text() all use it. Text widths and wrapped heights are cached per text, measured in
 * an enlarged font and divided back by MeasureScale.
 */
#include "ReportGrid.h"

#include "ReportError.h"
#include "TableTotals.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <numeric>

namespace ReportEngine {

namespace {

// The space between a cell's edge and its text, as a layout table's cell padding of 2 leaves.
constexpr qreal Padding = 2;

// Texts are measured in a font this many times larger, where the screen's rounding of each letter
// to whole pixels no longer shows, so that a text measures as wide as it prints on paper.
constexpr qreal MeasureScale = 16;

// The point size is multiplied here, and callers divide what they measure by MeasureScale. A
// 10-point font is measured at 160 points, and a measured advance of 320 counts as 20.
QFont measuringFont(QFont font, bool bold)
{
    font.setBold(bold);
    font.setPointSizeF(font.pointSizeF() * MeasureScale);
    return font;
}

// Heading, group and total rows are bold; only line rows use the regular font.
bool isBold(ReportGrid::RowKind kind)
{
    return kind != ReportGrid::RowKind::Line;
}

// Texts are always top-aligned, so in a row made tall by one wrapped cell the other cells start at
// the row's top.
Qt::Alignment alignment(bool right)
{
    return (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
}

} // namespace

ReportGrid::ReportGrid(const GridDefinition &grid, const TableDefinition &table, const TableRows &rows,
                       const QFont &font, QPaintDevice *device, qreal width)
    : m_cells(grid.cells)
    , m_font(font)
    , m_bold(font)
    , m_device(device)
    , m_metrics(measuringFont(font, false), device)
    , m_boldMetrics(measuringFont(font, true), device)
{
    // m_bold starts as a copy of the font and is made bold here. m_boldMetrics was already built
    // from a bold measuring font in the initializer list.
    m_bold.setBold(true);
    // m_summed gets one flag per cell, and m_firstSummed the index of the first true flag, or it
    // stays -1. Cells A, B and C with B and C summed give m_firstSummed 1.
    for (const GridCell &cell : std::as_const(m_cells)) {
        m_summed.append(table.sums.contains(cell.column));
        if (m_firstSummed < 0 && m_summed.last())
            m_firstSummed = int(m_summed.size()) - 1;
    }
    m_heading.kind = RowKind::Heading;
    for (const GridCell &cell : std::as_const(m_cells))
        m_heading.texts.append(cell.title);
    // The order matters: widths are taken from the texts of all rows, and heights need the
    // resulting m_left and m_width.
    addRows(grid, table, rows);
    setColumnWidths(width);
    setRowHeights();
}

void ReportGrid::addRows(const GridDefinition &grid, const TableDefinition &table, const TableRows &rows)
{
    QList<int> columns;
    for (const GridCell &cell : std::as_const(m_cells)) {
        // Each cell's column is looked up by name once, and lineRow picks texts by these indexes.
        // A missing column raises before any row is built.
        const int index = int(rows.columns.indexOf(cell.column));
        if (index < 0)
            RaiseReportError(QStringLiteral("The grid %1 shows the column %2, which the table %3 does not give.")
                                 .arg(grid.name, cell.column, table.name));
        columns.append(index);
    }
    // The extra reserved slot is for a grand total row; group rows and group totals may still grow
    // the list.
    m_rows.reserve(rows.texts.size() + 1);
    if (grid.group.isEmpty()) {
        for (int row = 0; row < rows.texts.size(); ++row)
            m_rows.append(lineRow(rows, columns, row));
    } else {
        // The grid's group is found by name among the table's groups, and the rows are grouped by
        // that group's column.
        const auto group = std::find_if(table.groups.cbegin(), table.groups.cend(),
                                        [&](const GroupDefinition &g) { return g.name == grid.group; });
        for (const RowGroup &members : GroupRows(rows, group->column)) {
            // A group heading row holds only the group's key, which forEachSpan spreads across
            // every cell. Its height is set later, like every row's.
            m_rows.append({RowKind::Group, {members.key}, 0});
            for (const int row : members.rows)
                m_rows.append(lineRow(rows, columns, row));
            // An empty label means no per-group total rows. Otherwise the label, a space and the
            // key make the row's label: "Subtotal" and key "East" give "Subtotal East".
            if (!grid.groupTotalLabel.isEmpty())
                m_rows.append(totalRow(grid.groupTotalLabel + QLatin1Char(' ') + members.key,
                                       ColumnTotals(table, rows, members.rows)));
        }
    }
    // The grand total sums every row, whether or not the grid is grouped.
    if (!grid.grandTotalLabel.isEmpty())
        m_rows.append(totalRow(grid.grandTotalLabel, ColumnTotals(table, rows, AllRows(rows))));
}

ReportGrid::Row ReportGrid::lineRow(const TableRows &rows, const QList<int> &columns, int row) const
{
    Row line;
    const QStringList &texts = rows.texts.at(row);
    line.texts.reserve(columns.size());
    for (const int column : columns)
        line.texts.append(texts.at(column));
    return line;
}

ReportGrid::Row ReportGrid::totalRow(const QString &label, const QHash<QString, QString> &totals) const
{
    Row total{RowKind::Total, {label}, 0};
    // A total row holds its label, then one text per cell from m_firstSummed to the last cell,
    // empty where a cell is not summed. With 4 cells summed at 1 and 3, the texts are label, total
    // 1, "", total 3. With no summed cell the loop never runs and only the label remains.
    for (int cell = qMax(0, m_firstSummed); m_firstSummed >= 0 && cell < m_cells.size(); ++cell)
        total.texts.append(m_summed.at(cell) ? totals.value(m_cells.at(cell).column) : QString());
    return total;
}

template<typename Visit>
void ReportGrid::forEachCellText(Visit visit) const
{
    // Only one-cell spans are visited, so group headings and multi-cell total labels never widen a
    // single column.
    const auto cellsOf = [&](const Row &row) {
        forEachSpan(row, [&](const Span &span) {
            if (span.span == 1)
                visit(span.first, span.text, isBold(row.kind));
        });
    };
    cellsOf(m_heading);
    for (const Row &row : m_rows)
        cellsOf(row);
}

// The columns share the width as their widest texts do. When the page is too narrow for them, a
// column gives up room where that wraps the fewest texts, and never below its longest word.
void ReportGrid::setColumnWidths(qreal width)
{
    const int count = int(m_cells.size());
    m_width.fill(0, count);
    // Each column starts as wide as its widest one-cell text plus padding on both sides.
    forEachCellText([&](int column, const QString &text, bool bold) {
        m_width[column] = qMax(m_width[column], advance(bold, text) + 2 * Padding);
    });
    const qreal wanted = std::accumulate(m_width.cbegin(), m_width.cend(), qreal(0));
    // Spare room is shared in proportion to each column's width. With 300 wanted on a width of
    // 400, a 60-wide column gets 60 + 100 * 60 / 300 = 80. When every column measures 0, each gets
    // width / count.
    if (wanted <= width) {
        for (qreal &column : m_width)
            column += wanted > 0 ? (width - wanted) * column / wanted : width / count;
    } else {
        // narrowColumns may stop short once every column is down to its longest word; the grid is
        // then wider than width.
        narrowColumns(wanted - width);
    }
    // m_left holds each column's left edge, as a running sum of the widths before it.
    qreal left = 0;
    for (const qreal column : std::as_const(m_width)) {
        m_left.append(left);
        left += column;
    }
}

void ReportGrid::narrowColumns(qreal excess)
{
    const int count = int(m_cells.size());
    // For each column, a list of its one-cell texts with their measured widths. The lists point at
    // strings held in m_heading and m_rows, which are not changed during narrowing.
    QList<QList<Measured>> columns(count);
    for (QList<Measured> &texts : columns)
        texts.reserve(m_rows.size() + 1);
    forEachCellText([&](int column, const QString &text, bool bold) {
        columns[column].append({advance(bold, text) + 2 * Padding, &text, bold});
    });
    QList<qreal> least(count, 0);
    for (int column = 0; column < count; ++column) {
        QList<Measured> &texts = columns[column];
        // Sorting widest first puts every text wider than a given width in a prefix, which
        // wrapped() finds by binary search.
        std::sort(texts.begin(), texts.end(), [](const Measured &a, const Measured &b) { return a.width > b.width; });
        // A text's longest word is no wider than the text: the narrower texts cannot matter.
        for (const Measured &text : std::as_const(texts)) {
            if (text.width <= least[column])
                break;
            // least is the widest longest word of the column's texts. The loop stops at the first
            // text no wider than the current least, since none of its words can exceed it.
            least[column] = qMax(least[column], longestWord(text.bold, *text.text) + 2 * Padding);
        }
    }
    // wrapped(column, at) counts the column's texts that are wider than at, which are the ones
    // that wrap at that width.
    const auto wrapped = [&](int column, qreal at) {
        const QList<Measured> &texts = columns[column];
        return std::partition_point(texts.cbegin(), texts.cend(), [&](const Measured &text) { return text.width > at; })
               - texts.cbegin();
    };
    // Each pass removes at most 1 unit from one column. It picks the column where the step newly
    // wraps the fewest texts per unit removed, and ties go to the wider column. An excess of 2.5
    // takes at least three passes: 1, 1 and 0.5.
    while (excess > 0) {
        int best = -1;
        qreal bestCost = 0;
        qreal bestStep = 0;
        for (int column = 0; column < count; ++column) {
            // The step is limited by 1, by the excess left and by the room above the column's
            // least width; a column at its least is skipped.
            const qreal step = std::min({qreal(1), excess, m_width[column] - least[column]});
            if (step <= 0)
                continue;
            const qreal cost = qreal(wrapped(column, m_width[column] - step) - wrapped(column, m_width[column])) / step;
            if (best < 0 || cost < bestCost || (cost == bestCost && m_width[column] > m_width[best])) {
                best = column;
                bestCost = cost;
                bestStep = step;
            }
        }
        // No column can give more room, so the remaining excess is left.
        if (best < 0)
            return;
        m_width[best] -= bestStep;
        excess -= bestStep;
    }
}

void ReportGrid::setRowHeights()
{
    const auto heightOf = [&](const Row &row) {
        // A row is at least one line of its font. A span whose text is wider than the span's inner
        // width raises it to that text's wrapped height.
        qreal height = (isBold(row.kind) ? m_boldMetrics : m_metrics).height() / MeasureScale;
        forEachSpan(row, [&](const Span &span) {
            const qreal inner = spanWidth(span) - 2 * Padding;
            if (advance(isBold(row.kind), span.text) > inner)
                height = qMax(height, textHeight(isBold(row.kind), span.text, inner));
        });
        // Padding is added above and below.
        return height + 2 * Padding;
    };
    m_heading.height = heightOf(m_heading);
    for (Row &row : m_rows)
        row.height = heightOf(row);
}

template<typename Visit>
void ReportGrid::forEachSpan(const Row &row, Visit visit) const
{
    const int count = int(m_cells.size());
    switch (row.kind) {
    case RowKind::Heading:
    case RowKind::Line:
        // Heading and line rows give one span per cell, with that cell's alignment.
        for (int cell = 0; cell < count; ++cell)
            visit(Span{cell, 1, row.texts.at(cell), m_cells.at(cell).alignRight});
        return;
    case RowKind::Group:
        // A group row is one left-aligned span across every cell.
        visit(Span{0, count, row.texts.at(0), false});
        return;
    case RowKind::Total:
        // The label stands right-aligned in the cells before the first summed one.
        if (m_firstSummed < 0) {
            // With no summed cell, the label spans the whole row, right-aligned.
            visit(Span{0, count, row.texts.at(0), true});
            return;
        }
        if (m_firstSummed > 0)
            visit(Span{0, m_firstSummed, row.texts.at(0), true});
        for (int cell = m_firstSummed; cell < count; ++cell)
            visit(Span{cell, 1, row.texts.at(1 + cell - m_firstSummed), m_cells.at(cell).alignRight});
        return;
    }
}

// Rows repeat the same dates, descriptions and names: each distinct text is measured once.
qreal ReportGrid::advance(bool bold, const QString &text)
{
    // Bold and regular texts have separate caches because the same text measures differently in
    // each.
    QHash<QString, qreal> &known = bold ? m_boldAdvances : m_advances;
    const auto found = known.constFind(text);
    if (found != known.cend())
        return *found;
    return *known.insert(text, (bold ? m_boldMetrics : m_metrics).horizontalAdvance(text) / MeasureScale);
}

qreal ReportGrid::longestWord(bool bold, const QString &text)
{
    qreal longest = 0;
    // Words are split on spaces only and empty parts are skipped, so a text with no space is one
    // word. Each word is measured, and cached, like a whole text.
    for (const QStringView word : QStringView(text).tokenize(u' ', Qt::SkipEmptyParts))
        longest = qMax(longest, advance(bold, word.toString()));
    return longest;
}

qreal ReportGrid::spanWidth(const Span &span) const
{
    // The span runs from the left edge of its first cell to the right edge of its last. With lefts
    // 0 and 50 and widths 50 and 70, a two-cell span is 120 wide.
    return m_left.at(span.first + span.span - 1) + m_width.at(span.first + span.span - 1) - m_left.at(span.first);
}

qreal ReportGrid::textHeight(bool bold, const QString &text, qreal width)
{
    // The key joins the weight, the width and the text, so the same text at another width or
    // weight is measured again.
    const QString key = QStringLiteral("%1 %2 ").arg(bold).arg(width) + text;
    const auto found = m_heights.constFind(key);
    if (found != m_heights.cend())
        return *found;
    const QRectF wrapped =
        (bold ? m_boldMetrics : m_metrics)
            .boundingRect(QRectF(0, 0, width * MeasureScale, 1e9), int(Qt::TextWordWrap | Qt::AlignLeft), text);
    return *m_heights.insert(key, wrapped.height() / MeasureScale);
}

void ReportGrid::paint(QPainter &painter, qreal top, int first, int last) const
{
    // The painter's device has its own resolution; a font sized for it keeps the size the texts
    // were measured at.
    const qreal factor = qreal(m_device->logicalDpiY()) / painter.device()->logicalDpiY();
    QFont font(m_font);
    font.setPointSizeF(m_font.pointSizeF() * factor);
    QFont bold(m_bold);
    bold.setPointSizeF(m_bold.pointSizeF() * factor);
    // save and restore leave the caller's pen and font as they were.
    painter.save();
    painter.setPen(Qt::black);
    // The heading row is painted on every call, above rows first to last. Both are indexes into
    // m_rows, and last is included.
    paintRow(painter, m_heading, top, font, bold);
    top += m_heading.height;
    for (int row = first; row <= last; ++row) {
        paintRow(painter, m_rows.at(row), top, font, bold);
        top += m_rows.at(row).height;
    }
    painter.restore();
}

void ReportGrid::paintRow(QPainter &painter, const Row &row, qreal top, const QFont &font, const QFont &bold) const
{
    // One font serves the whole row, chosen by its kind.
    painter.setFont(isBold(row.kind) ? bold : font);
    forEachSpan(row, [&](const Span &span) {
        // Each span's text is drawn inside the padding, over the row's full height, so wrapped
        // text stays within its cells.
        const QRectF area(m_left.at(span.first) + Padding, top + Padding, spanWidth(span) - 2 * Padding,
                          row.height - 2 * Padding);
        painter.drawText(area, int(alignment(span.alignRight) | Qt::TextWordWrap), span.text);
    });
}

QString ReportGrid::text() const
{
    QStringList lines;
    const auto add = [&](const Row &row) {
        forEachSpan(row, [&](const Span &span) {
            // Empty texts are skipped, such as the blanks between summed cells in a total row.
            if (!span.text.isEmpty())
                lines.append(span.text);
        });
    };
    add(m_heading);
    for (const Row &row : m_rows)
        add(row);
    return lines.join(QLatin1Char('\n'));
}

} // namespace ReportEngine
