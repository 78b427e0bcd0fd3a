/*
 * Builds a report from its definition: its parameter fields, its tables, its subreports and its
 * text properties. The report and every subreport share one PrintConnection, so a print reads all
 * its tables through a single connection. Rendering hands the whole report to RenderReport, and
 * printing, PDF export and direct printing all start from that rendered result. Spreadsheet export
 * fetches the report's own tables with the current parameter values instead.
 */
#include "Report.h"

#include "ReportError.h"
#include "ReportExport.h"
#include "ReportPages.h"
#include "ReportRenderer.h"
#include "ReportTemplate.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace ReportEngine {

namespace {

// A function-local static, shared by every report in the process and set by setDirectPrintFile.
QString &directPrintFile()
{
    static QString path;
    return path;
}

} // namespace

std::shared_ptr<Report> Report::open(const QString &path)
{
    return std::make_shared<Report>(ReadTemplate(path));
}

Report::Report(ReportDefinition definition)
    : Report(std::move(definition), std::make_shared<PrintConnection>())
{
}

Report::Report(ReportDefinition definition, std::shared_ptr<PrintConnection> printConnection)
    : m_definition(std::move(definition))
    , m_printConnection(std::move(printConnection))
{
    // A main report's name is empty, so its tables are labelled with the file name instead.
    const QString reportName = m_definition.name.isEmpty() ? m_definition.fileName : m_definition.name;
    for (const ParameterDefinition &parameter : std::as_const(m_definition.parameters))
        m_fields.push_back(std::make_unique<ParameterField>(parameter));
    for (const TableDefinition &table : std::as_const(m_definition.tables))
        m_tables.push_back(std::make_unique<ReportTable>(table, reportName, m_printConnection));
    // Each subreport is given this report's PrintConnection, so every subreport, down to any
    // depth, shares the same connection.
    for (const ReportDefinition &subreport : m_definition.subreports)
        m_subreports.push_back(std::make_shared<Report>(subreport, m_printConnection));
    for (const TextDefinition &text : std::as_const(m_definition.texts))
        m_texts.insert(text.name.toLower(), text.defaultText);
}

QList<ReportTable *> Report::tables() const
{
    QList<ReportTable *> tables;
    for (const auto &table : m_tables)
        tables.append(table.get());
    return tables;
}

QList<ParameterField *> Report::parameterFields() const
{
    QList<ParameterField *> fields;
    for (const auto &field : m_fields)
        fields.append(field.get());
    return fields;
}

ParameterField *Report::parameterField(const QString &name) const
{
    for (const auto &field : m_fields) {
        // When names differ only by case, the first field in template order wins.
        if (field->name().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

QHash<QString, QVariant> Report::parameterValues() const
{
    QHash<QString, QVariant> values;
    for (const auto &field : m_fields)
        values.insert(field->name().toLower(), field->value());
    return values;
}

QStringList Report::subreportNames() const
{
    QStringList names;
    for (const auto &subreport : m_subreports)
        names.append(subreport->name());
    return names;
}

std::shared_ptr<Report> Report::openSubreport(const QString &name) const
{
    for (const auto &subreport : m_subreports) {
        if (subreport->name().compare(name, Qt::CaseInsensitive) == 0)
            return subreport;
    }
    // RaiseReportError does not return, so no value is needed after it.
    RaiseReportError(QStringLiteral("The report %1 has no subreport %2.").arg(m_definition.fileName, name));
}

void Report::setTextProperty(const QString &name, const QString &text)
{
    const QString key = name.toLower();
    if (m_texts.contains(key))
        m_texts.insert(key, text);
}

QString Report::textProperty(const QString &name) const
{
    return m_texts.value(name.toLower());
}

RenderedReport Report::render()
{
    return RenderReport(*this);
}

void Report::printOut(QPrinter &printer)
{
    // Rendering runs first, so a failing fetch raises before this code does anything to the
    // printer.
    const RenderedReport rendered = render();
    SetPrinterPage(printer, rendered.pageLayout);
    PrintPages(rendered, printer, m_displayProgressDialog);
}

void Report::printDirect()
{
    // A non-empty path sends the print to a high-resolution PDF file instead of a printer.
    if (!directPrintFile().isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(directPrintFile());
        printOut(printer);
        return;
    }
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        throw RuntimeError(RuntimeError::PrinterError, QStringLiteral("No default printer is set up."),
                           ErrorSource());
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printOut(printer);
}

void Report::exportPdf(const QString &path)
{
    WritePdf(render(), path);
}

void Report::exportSpreadsheet(const QString &path)
{
    // The values are gathered once and bound to every table's fetch; only this report's own tables
    // are written, not its subreports'.
    const QHash<QString, QVariant> values = parameterValues();
    QList<SpreadsheetTable> sheets;
    for (const auto &table : m_tables)
        sheets.append({table->definition(), table->fetch(values)});
    WriteSpreadsheet(sheets, path);
}

void Report::setDirectPrintFile(const QString &pdfPath)
{
    directPrintFile() = pdfPath;
}

} // namespace ReportEngine
