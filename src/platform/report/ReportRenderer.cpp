#include "ReportRenderer.h"

#include "ColumnValue.h"
#include "Report.h"
#include "ReportError.h"

#include "platform/VBValue.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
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
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));
        return image;
    }();
    return &device;
}

const QString AnchorPrefix = QStringLiteral("report-group-");

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// kainjow's data copies every list it is given, rows and all; a list of thousands of rows is moved
// into the data instead. The data owns its list and is not const, so its elements may be replaced.
Data listOf(List &&items)
{
    Data list(Data::type::list);
    const_cast<List &>(list.list_value()) = std::move(items);
    return list;
}

QString totalText(ColumnFormat format, Currency total)
{
    return format == ColumnFormat::Money ? VB::FormatNumber2(total.toDouble()) : total.toText();
}

class Renderer
{
public:
    RenderedReport render(Report &report);

private:
    std::string html(Report &report);
    Data context(Report &report);
    void addTable(Data &context, const TableDefinition &table, const TableRows &rows);
    Data totals(const TableDefinition &table, const TableRows &rows, const QList<int> &members) const;
    Data groups(const GroupDefinition &group, const TableDefinition &table, const TableRows &rows,
                const List &rowData);
    QList<ReportGroup> anchoredGroups(const QTextDocument &document) const;

    int m_anchorCount = 0;
    // Anchor name and title of every group, in the order they were filled.
    QList<std::pair<QString, QString>> m_groups;
};

RenderedReport Renderer::render(Report &report)
{
    const std::string text = html(report);
    RenderedReport rendered;
    rendered.pageLayout = report.pageLayout();
    rendered.document = std::make_unique<QTextDocument>();
    QTextDocument &document = *rendered.document;
    document.documentLayout()->setPaintDevice(layoutDevice());
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0);
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QSizeF printable = rendered.pageLayout.paintRect(QPageLayout::Point).size();
    document.setPageSize(printable * (LayoutDpi / 72.0));
    document.setHtml(QString::fromStdString(text));
    rendered.groups = anchoredGroups(document);
    return rendered;
}

std::string Renderer::html(Report &report)
{
    const Data filled = context(report);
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
    for (const ReportTable *table : report.tables())
        addTable(context, table->definition(), table->fetch(values));
    for (const QString &name : report.subreportNames())
        context.set(utf8(name), html(*report.openSubreport(name)));
    return context;
}

void Renderer::addTable(Data &context, const TableDefinition &table, const TableRows &rows)
{
    std::vector<std::string> columns;
    for (const QString &column : rows.columns)
        columns.push_back(utf8(column));
    List rowData;
    rowData.reserve(std::size_t(rows.texts.size()));
    QList<int> members;
    members.reserve(rows.texts.size());
    for (int row = 0; row < rows.texts.size(); ++row) {
        Data data;
        const QStringList &texts = rows.texts.at(row);
        for (std::size_t column = 0; column < columns.size(); ++column)
            data[columns[column]] = Data(utf8(texts.at(int(column))));
        rowData.push_back(std::move(data));
        members.append(row);
    }
    context[utf8(table.name + QStringLiteral("_total"))] = totals(table, rows, members);
    for (const GroupDefinition &group : table.groups)
        context[utf8(group.name)] = groups(group, table, rows, rowData);
    context[utf8(table.name)] = listOf(std::move(rowData));
}

// Sums in Currency, so that a total is exact to the ten-thousandth however many rows it adds.
Data Renderer::totals(const TableDefinition &table, const TableRows &rows, const QList<int> &members) const
{
    Data data;
    data["count"] = Data(std::to_string(members.size()));
    for (const QString &column : table.sums) {
        const int index = int(rows.columns.indexOf(column));
        Currency total;
        for (const int row : members)
            total += AmountOf(rows.values.at(row).at(index), table.name, column);
        data[utf8(column)] = Data(utf8(totalText(table.format(column), total)));
    }
    return data;
}

Data Renderer::groups(const GroupDefinition &group, const TableDefinition &table, const TableRows &rows,
                      const List &rowData)
{
    const int keyColumn = int(rows.columns.indexOf(group.column));
    QStringList keys;
    QHash<QString, QList<int>> members;
    for (int row = 0; row < rows.texts.size(); ++row) {
        const QString key = rows.texts.at(row).at(keyColumn);
        auto found = members.find(key);
        if (found == members.end()) {
            keys.append(key);
            found = members.insert(key, {});
        }
        found->append(row);
    }
    List list;
    for (const QString &key : std::as_const(keys)) {
        const QList<int> &rowsOfKey = members[key];
        Data data = rowData.at(std::size_t(rowsOfKey.first()));
        List groupRows;
        groupRows.reserve(std::size_t(rowsOfKey.size()));
        for (const int row : rowsOfKey)
            groupRows.push_back(rowData.at(std::size_t(row)));
        const QString anchor = AnchorPrefix + QString::number(++m_anchorCount);
        m_groups.append({anchor, key});
        data["key"] = Data(utf8(key));
        data["rows"] = listOf(std::move(groupRows));
        data["total"] = totals(table, rows, rowsOfKey);
        data["anchor"] = Data(utf8(QStringLiteral("<a name=\"%1\"></a>").arg(anchor)));
        list.push_back(std::move(data));
    }
    return listOf(std::move(list));
}

// The groups whose anchor the layout placed, in the order they stand in the document.
QList<ReportGroup> Renderer::anchoredGroups(const QTextDocument &document) const
{
    QHash<QString, int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            for (const QString &name : fragment.fragment().charFormat().anchorNames()) {
                if (name.startsWith(AnchorPrefix))
                    positions.insert(name, fragment.fragment().position());
            }
        }
    }
    QList<ReportGroup> groups;
    for (const auto &[anchor, title] : m_groups) {
        if (positions.contains(anchor))
            groups.append({title, positions.value(anchor)});
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const ReportGroup &a, const ReportGroup &b) { return a.position < b.position; });
    return groups;
}

} // namespace

int RenderedReport::pageOf(int position) const
{
    const QTextBlock block = document->findBlock(position);
    const qreal top = document->documentLayout()->blockBoundingRect(block).top();
    return qBound(0, int(top / document->pageSize().height()), pageCount() - 1);
}

RenderedReport RenderReport(Report &report)
{
    return Renderer().render(report);
}

} // namespace ReportEngine
