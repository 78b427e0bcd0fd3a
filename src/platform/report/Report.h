#pragma once

#include "ParameterField.h"
#include "PrintConnection.h"
#include "RenderedReport.h"
#include "ReportDefinition.h"
#include "ReportTable.h"

#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QPrinter;

namespace ReportEngine {

// An opened report template: its parameter fields, its database tables, its subreports, its text
// properties and its layout. The caller points the tables at the database and logs them on, sets
// parameter values, then renders, prints or exports; every failure raises RuntimeError (the
// engine's own number for template, table and subreport faults, the database's errors as they
// are, 482 for the printer, 75 for a file that cannot be written).
class Report
{
public:
    // Reads the template (ReportTemplate.h); a "\" in the path separates folders.
    static std::shared_ptr<Report> open(const QString &path);

    explicit Report(ReportDefinition definition);
    // A subreport: its tables read through the connection of the report that holds it.
    Report(ReportDefinition definition, std::shared_ptr<PrintConnection> printConnection);

    QString fileName() const { return m_definition.fileName; }
    // A subreport's name; "" for a main report.
    QString name() const { return m_definition.name; }
    const ReportDefinition &definition() const { return m_definition; }
    QPageLayout pageLayout() const { return m_definition.pageLayout; }

    // The database tables in the template's order; they belong to the report.
    QList<ReportTable *> tables() const;

    // The parameter fields in the template's order; they belong to the report.
    QList<ParameterField *> parameterFields() const;
    // The field of that name, compared without regard to case; nullptr when there is none.
    ParameterField *parameterField(const QString &name) const;
    // Lower-case field name to the value each field binds and shows.
    QHash<QString, QVariant> parameterValues() const;

    QStringList subreportNames() const;
    // The subreport of that name (without regard to case), which the report renders where its
    // layout includes it; the same object on every call. An unknown name raises.
    std::shared_ptr<Report> openSubreport(const QString &name) const;

    // The text property that receives the hospital's name.
    static inline const QString HospitalNameProperty = QStringLiteral("HospitalName");

    // Text properties are texts the template declares for its layout; the program gives every
    // report the hospital's name in HospitalNameProperty. A name the template does not declare is
    // ignored, so that a template without the property still opens. Names are compared without
    // regard to case.
    void setTextProperty(const QString &name, const QString &text);
    QString textProperty(const QString &name) const;

    // The print setting: while on (the default), printing shows a progress window with the page
    // being printed; switched off, a print shows nothing at all, as a direct print must.
    bool displayProgressDialog() const { return m_displayProgressDialog; }
    void setDisplayProgressDialog(bool display) { m_displayProgressDialog = display; }

    // Fetches the rows of every table, subreports' included, through their log-ons with every
    // value bound, and lays the report out on its pages.
    RenderedReport render();

    // Prints every page once on the printer, set to the report's paper (a printer that does not
    // take that paper keeps its own and each page is scaled to fit), without any dialog. A
    // printer that cannot print raises 482.
    void printOut(QPrinter &printer);
    // printOut on the default printer; 482 when there is none.
    void printDirect();
    // A PDF file of the report's pages; 75 when the file cannot be written.
    void exportPdf(const QString &path);
    // An .xlsx workbook with one worksheet per table of the report: a header row of the column
    // names, then the rows, amounts and numbers as numbers ("#,##0.00" for money), dates as dates.
    // 75 when the file cannot be written.
    void exportSpreadsheet(const QString &path);

    // Where printDirect prints: the default printer while empty, otherwise a PDF file of that
    // path, which stands in for the printer where there is none (tests).
    static void setDirectPrintFile(const QString &pdfPath);

private:
    ReportDefinition m_definition;
    std::vector<std::unique_ptr<ParameterField>> m_fields;
    std::vector<std::unique_ptr<ReportTable>> m_tables;
    std::vector<std::shared_ptr<Report>> m_subreports;
    std::shared_ptr<PrintConnection> m_printConnection;
    QHash<QString, QString> m_texts;
    bool m_displayProgressDialog = true;
};

} // namespace ReportEngine
