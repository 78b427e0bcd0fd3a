/*
 * Turns a report into laid-out pages. It fills the report's mustache layout with parameters,
 * texts, table rows, groups, totals and subreports, then lays the resulting HTML out as text
 * documents, with each grid laid out on its own as a ReportGrid. render runs html(), which builds
 * the data through context(); appendPieces then cuts the HTML at each grid's mark. context() fills
 * m_rows and m_gridMarks, and groups() fills m_groups, which anchoredGroups uses to find each
 * group's page. RenderReport makes a fresh Renderer for each call, so none of this carries over
 * between reports.
 */
#include "ReportRenderer.h"

#include "Report.h"
#include "ReportError.h"
#include "ReportGrid.h"
#include "TableTotals.h"

#include "platform/VBValue.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUuid>
#include <algorithm>
#include <kainjow/mustache.hpp>

namespace ReportEngine {

namespace {

using Data = kainjow::mustache::data;
using List = kainjow::mustache::list;

// Text is measured on a device of a fixed resolution rather than on the screen, so that a report
// breaks into the same pages on every workstation.
constexpr qreal LayoutDpi = 96;

QPaintDevice *layoutDevice()
{
    // The image is made once and set to 96 dots per inch, given in dots per metre. Layout depends
    // on it alone, never on the screen.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));
        return image;
    }();
    return &device;
}

// Group anchor names start with this, and anchoredGroups ignores every other anchor.
const QString AnchorPrefix = QStringLiteral("report-group-");

std::string utf8(const QString &text)
{
    // toStdString gives UTF-8, the encoding the mustache data is built in.
    return text.toStdString();
}

// kainjow's data copies every list it is given, rows and all; a list of thousands of rows is moved
// into the data instead. The data owns its list and is not const, so its elements may be replaced.
Data listOf(List &&items)
{
    Data list(Data::type::list);
    // The list is moved into the data's own storage, so its rows are not copied.
    const_cast<List &>(list.list_value()) = std::move(items);
    return list;
}

class Renderer
{
public:
    RenderedReport render(Report &report);

private:
    std::string html(Report &report);
    Data context(Report &report);
    void addTable(Data &context, const TableDefinition &table, const TableRows &rows);
    void addGridTable(Data &context, const TableDefinition &table, const TableRows &rows);
    Data totals(const TableDefinition &table, const TableRows &rows, const QList<int> &members) const;
    Data groups(const GroupDefinition &group, const TableDefinition &table, const TableRows &rows,
                const List &rowData);
    void addGridMarks(Data &context, const ReportDefinition &definition);
    void appendPieces(RenderedReport &rendered, const ReportDefinition &definition, const QString &text);
    void appendDocument(RenderedReport &rendered, const QString &html);
    void appendGrid(RenderedReport &rendered, const ReportDefinition &definition, const QString &name);
    std::unique_ptr<QTextDocument> document(const QString &html, const QSizeF &pageSize) const;
    QList<ReportGroup> anchoredGroups(const QTextDocument &document, const RenderedReport &rendered) const;

    int m_anchorCount = 0;
    // Anchor name and title of every group, in the order they were filled.
    QList<std::pair<QString, QString>> m_groups;
    // The rows of the tables that grids print, by table name (only a main report has grids).
    QHash<QString, TableRows> m_rows;
    // What the layout holds where each grid of the main report stands: a mark no value can spell,
    // as it is made anew for every report.
    QHash<QString, QString> m_gridMarks;
};

QFont defaultFont()
{
    return QFont(QStringLiteral("DejaVu Sans"), 10);
}

RenderedReport Renderer::render(Report &report)
{
    const QString text = QString::fromStdString(html(report));
    // The page's printable area is converted from points to layout units at 96 / 72. A 540 by 720
    // point area becomes 720 by 960.
    const QSizeF printable = report.pageLayout().paintRect(QPageLayout::Point).size() * (LayoutDpi / 72.0);
    RenderedReport rendered(report.pageLayout(), printable);
    appendPieces(rendered, report.definition(), text);
    return rendered;
}

// The layout's text up to each grid's mark is a document; each grid is laid out by itself.
void Renderer::appendPieces(RenderedReport &rendered, const ReportDefinition &definition, const QString &text)
{
    // With no grids, the whole text is one document.
    if (m_gridMarks.isEmpty()) {
        appendDocument(rendered, text);
        return;
    }
    qsizetype from = 0;
    while (true) {
        qsizetype at = -1;
        QString grid;
        // The earliest mark after from is found across every grid.
        for (auto mark = m_gridMarks.cbegin(); mark != m_gridMarks.cend(); ++mark) {
            const qsizetype found = text.indexOf(mark.value(), from);
            if (found >= 0 && (at < 0 || found < at)) {
                at = found;
                grid = mark.key();
            }
        }
        // When no mark is left, -1 takes the rest of the text.
        const QString html = text.mid(from, at < 0 ? -1 : at - from);
        // The text between two grids, or around one, often holds nothing to print.
        if (!QTextDocumentFragment::fromHtml(html).toPlainText().trimmed().isEmpty()
            || html.contains(QStringLiteral("<img"), Qt::CaseInsensitive)
            || html.contains(QStringLiteral("<hr"), Qt::CaseInsensitive))
            appendDocument(rendered, html);
        if (at < 0)
            return;
        appendGrid(rendered, definition, grid);
        // The search resumes just after the mark.
        from = at + m_gridMarks.value(grid).size();
    }
}

void Renderer::appendDocument(RenderedReport &rendered, const QString &html)
{
    // The reference is taken before ownership moves to rendered. anchoredGroups finds group pages
    // in this document through pageOfLastDocument, which needs it to be the last one appended.
    std::unique_ptr<QTextDocument> laidOut = document(html, rendered.pageSize());
    const QTextDocument &placed = *laidOut;
    rendered.appendDocument(std::move(laidOut));
    rendered.groups.append(anchoredGroups(placed, rendered));
}

void Renderer::appendGrid(RenderedReport &rendered, const ReportDefinition &definition, const QString &name)
{
    // The grid is found by name, then its table by the grid's table name. The rows come from
    // m_rows by table name.
    const auto grid = std::find_if(definition.grids.cbegin(), definition.grids.cend(),
                                   [&](const GridDefinition &g) { return g.name == name; });
    const auto table = std::find_if(definition.tables.cbegin(), definition.tables.cend(),
                                    [&](const TableDefinition &t) { return t.name == grid->table; });
    rendered.appendGrid(std::make_unique<ReportGrid>(*grid, *table, m_rows.value(table->name), defaultFont(),
                                                     layoutDevice(), rendered.pageSize().width()));
}

std::unique_ptr<QTextDocument> Renderer::document(const QString &html, const QSizeF &pageSize) const
{
    auto document = std::make_unique<QTextDocument>();
    // Layout is measured on the fixed-resolution device, with design metrics, so that page breaks
    // are the same everywhere.
    document->documentLayout()->setPaintDevice(layoutDevice());
    document->setUseDesignMetrics(true);
    // The document has no margin, because its page size is already the printable area.
    document->setDocumentMargin(0);
    document->setDefaultFont(defaultFont());
    document->setPageSize(pageSize);
    document->setHtml(html);
    return document;
}

std::string Renderer::html(Report &report)
{
    const Data filled = context(report);
    // The layout is rendered first and checked afterwards. A failure names the report, or its file
    // name when the report has no name.
    kainjow::mustache::mustache layout(report.definition().layout);
    const std::string text = layout.render(filled);
    if (!layout.is_valid())
        RaiseReportError(QStringLiteral("The layout of %1 cannot be filled: %2")
                             .arg(report.name().isEmpty() ? report.fileName() : report.name(),
                                  QString::fromStdString(layout.error_message())));
    return text;
}

Data Renderer::context(Report &report)
{
    Data context;
    for (const ParameterField *field : report.parameterFields())
        context.set(utf8(field->name()), utf8(VB::TextOf(field->value())));
    for (const TextDefinition &text : report.definition().texts)
        context.set(utf8(text.name), utf8(report.textProperty(text.name)));
    const QHash<QString, QVariant> values = report.parameterValues();
    for (const ReportTable *table : report.tables()) {
        // Each table is fetched once with the parameter values. Tables that a grid prints keep
        // their rows in m_rows; the rest become lists for the layout.
        const TableRows rows = table->fetch(values);
        const QList<GridDefinition> &grids = report.definition().grids;
        const bool gridded = std::any_of(grids.cbegin(), grids.cend(),
                                         [&](const GridDefinition &grid) { return grid.table == table->name(); });
        if (gridded) {
            addGridTable(context, table->definition(), rows);
            m_rows.insert(table->name(), rows);
        } else {
            addTable(context, table->definition(), rows);
        }
    }
    for (const QString &name : report.subreportNames())
        context.set(utf8(name), html(*report.openSubreport(name)));
    // Marks are added last, after every table and subreport.
    addGridMarks(context, report.definition());
    return context;
}

void Renderer::addGridMarks(Data &context, const ReportDefinition &definition)
{
    if (definition.grids.isEmpty())
        return;
    // One random mark per report is wrapped around each grid's name: mark M and grid Sales give
    // MSalesM. Id128 is 32 hex digits with no braces or dashes.
    const QString mark = QStringLiteral("grid") + QUuid::createUuid().toString(QUuid::Id128);
    for (const GridDefinition &grid : definition.grids) {
        m_gridMarks.insert(grid.name, mark + grid.name + mark);
        context.set(utf8(grid.name), utf8(m_gridMarks.value(grid.name)));
    }
}

void Renderer::addTable(Data &context, const TableDefinition &table, const TableRows &rows)
{
    std::vector<std::string> columns;
    for (const QString &column : rows.columns)
        columns.push_back(utf8(column));
    List rowData;
    rowData.reserve(std::size_t(rows.texts.size()));
    for (const QStringList &texts : rows.texts) {
        Data data;
        for (std::size_t column = 0; column < columns.size(); ++column)
            data[columns[column]] = Data(utf8(texts.at(int(column))));
        rowData.push_back(std::move(data));
    }
    // The table's total holds the row count and the column sums, under the table's name plus
    // _total.
    context[utf8(table.name + QStringLiteral("_total"))] = totals(table, rows, AllRows(rows));
    for (const GroupDefinition &group : table.groups)
        context[utf8(group.name)] = groups(group, table, rows, rowData);
    context[utf8(table.name)] = listOf(std::move(rowData));
}

// A grid prints the table's rows; the layout sees only whether there are any, and the totals.
void Renderer::addGridTable(Data &context, const TableDefinition &table, const TableRows &rows)
{
    context[utf8(table.name + QStringLiteral("_total"))] = totals(table, rows, AllRows(rows));
    // The layout gets only a Boolean, so a section can test whether the table has rows.
    context[utf8(table.name)] = Data(rows.texts.isEmpty() ? Data::type::bool_false : Data::type::bool_true);
}

Data Renderer::totals(const TableDefinition &table, const TableRows &rows, const QList<int> &members) const
{
    Data data;
    // The count is a string, like every other value in the data.
    data["count"] = Data(std::to_string(members.size()));
    const QHash<QString, QString> sums = ColumnTotals(table, rows, members);
    for (auto sum = sums.cbegin(); sum != sums.cend(); ++sum)
        data[utf8(sum.key())] = Data(utf8(sum.value()));
    return data;
}

Data Renderer::groups(const GroupDefinition &group, const TableDefinition &table, const TableRows &rows,
                      const List &rowData)
{
    List list;
    for (const RowGroup &members : GroupRows(rows, group.column)) {
        // Group data starts as a copy of the group's first row, so a group section can show that
        // row's columns. key, rows, total and anchor are then set on top of it.
        Data data = rowData.at(std::size_t(members.rows.first()));
        List groupRows;
        groupRows.reserve(std::size_t(members.rows.size()));
        for (const int row : members.rows)
            groupRows.push_back(rowData.at(std::size_t(row)));
        // Anchor numbers keep rising across every group of every table, so each anchor name is
        // unique in the report.
        const QString anchor = AnchorPrefix + QString::number(++m_anchorCount);
        m_groups.append({anchor, members.key});
        data["key"] = Data(utf8(members.key));
        data["rows"] = listOf(std::move(groupRows));
        data["total"] = totals(table, rows, members.rows);
        // The anchor's HTML goes wherever the layout places it, and anchoredGroups later finds it
        // in the laid-out document.
        data["anchor"] = Data(utf8(QStringLiteral("<a name=\"%1\"></a>").arg(anchor)));
        list.push_back(std::move(data));
    }
    return listOf(std::move(list));
}

// The groups whose anchor the document holds, in the order they stand in it.
QList<ReportGroup> Renderer::anchoredGroups(const QTextDocument &document, const RenderedReport &rendered) const
{
    QHash<QString, int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // Only prefixed anchors are kept, each at the position of the fragment that carries
            // it.
            for (const QString &name : fragment.fragment().charFormat().anchorNames()) {
                if (name.startsWith(AnchorPrefix))
                    positions.insert(name, fragment.fragment().position());
            }
        }
    }
    QList<std::pair<int, QString>> placed;
    // Groups whose anchor is not in this document are skipped, whether it lies in another piece or
    // the layout never placed it.
    for (const auto &[anchor, title] : m_groups) {
        if (positions.contains(anchor))
            placed.append({positions.value(anchor), title});
    }
    // The stable sort keeps fill order for anchors at the same position.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<ReportGroup> groups;
    for (const auto &[position, title] : placed)
        groups.append({title, rendered.pageOfLastDocument(position)});
    return groups;
}

} // namespace

RenderedReport RenderReport(Report &report)
{
    return Renderer().render(report);
}

} // namespace ReportEngine
