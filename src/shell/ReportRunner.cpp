#include "shell/ReportRunner.h"

#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "shell/MainFrame.h"
#include "shell/Module1.h"
#include "shell/frmReportViewer.h"
#include "shell/frmReportViewervbModal.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <memory>

namespace {

using ReportEngine::Report;
using ReportEngine::ReportTable;

// The database part of a location is what stands before its first "."; owner and object stay.
void pointTableAt(ReportTable *table, const QString &databaseName)
{
    const QString location = table->location();
    table->setLocation(databaseName + location.mid(location.indexOf(QLatin1Char('.'))));
    table->logOn(Module1::gConnection, databaseName);
}

void pointTablesAt(const Report &report, const QString &databaseName)
{
    for (ReportTable *table : report.tables())
        pointTableAt(table, databaseName);
}

void fillByPosition(const Report &report, const QVariantList &params)
{
    const QList<ReportEngine::ParameterField *> fields = report.parameterFields();
    const qsizetype filled = std::min(fields.size(), params.size());
    for (qsizetype i = 0; i < filled; ++i)
        fields[i]->setCurrentValue(params[i]);
}

// A path without a folder names a template in the current folder.
QString templatePath(const QString &reportPath)
{
    if (QFileInfo(reportPath).isRelative())
        return QDir::current().absoluteFilePath(reportPath);
    return reportPath;
}

Report &currentReport()
{
    if (!Module1::gReport)
        throw RuntimeError(RuntimeError::ObjectNotSet, QStringLiteral("No report is open."),
                           ReportEngine::ErrorSource());
    return *Module1::gReport;
}

// A printer that fails leaves gReport open, so that the caller may print it again.
void printDirect()
{
    Report &report = currentReport();
    report.setDisplayProgressDialog(false);
    report.printDirect();
    Module1::gReport.reset();
}

void showModal(bool showGroupTree, const QString &title, QWidget *owner)
{
    frmReportViewervbModal viewer(owner);
    viewer.setShowGroupTree(showGroupTree);
    viewer.setWindowTitle(title);
    viewer.setDirectPrint(false);
    viewer.Form_Load();
    // Maximised, so that the page, fitted to the width, is readable at once.
    viewer.setWindowState(Qt::WindowMaximized);
    viewer.exec();
}

void showBeside(bool showGroupTree, const QString &title)
{
    auto viewer = std::make_unique<frmReportViewer>();
    viewer->setShowGroupTree(showGroupTree);
    viewer->setWindowTitle(title);
    viewer->setDirectPrint(false);
    viewer->Form_Load();
    const MainFrame *frame = MainFrame::current();
    // Maximised, so that the page, fitted to the width, is readable at once.
    if (!frame) {
        viewer.release()->showMaximized();
        return;
    }
    frame->workspace()->addSubWindow(viewer.release())->showMaximized();
}

} // namespace

namespace Module1 {

void OpenReport(const QString &databaseName, const QString &reportPath, const QVariantList &params)
{
    gReport.reset();
    const std::shared_ptr<Report> report = Report::open(templatePath(reportPath));
    report->setTextProperty(Report::HospitalNameProperty, gHospitalName);
    pointTablesAt(*report, databaseName);
    fillByPosition(*report, params);
    gReport = report;
}

void OpenSubreport(const QString &subreportName, const QVariantList &params)
{
    const std::shared_ptr<Report> subreport = currentReport().openSubreport(subreportName);
    pointTablesAt(*subreport, QStringLiteral("Billing"));
    fillByPosition(*subreport, params);
}

void SetReportTableLogOn(ReportEngine::ReportTable *table)
{
    pointTableAt(table, QStringLiteral("BILLING"));
}

void ShowReport(bool showGroupTree, const QString &title, bool directPrint, bool modal, QWidget *owner)
{
    if (directPrint)
        printDirect();
    else if (modal)
        showModal(showGroupTree, title, owner);
    else
        showBeside(showGroupTree, title);
}

} // namespace Module1
