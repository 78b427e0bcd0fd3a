#pragma once

#include <QString>
#include <QVariantList>

class QWidget;
namespace ReportEngine { class ReportTable; }

// The program's way to its report templates: open one into Module1::gReport, point its tables at
// the hospital database with the session's log-on, hand it its values by position, and show it in
// a viewer window or print it. Nothing here traps errors: a missing template, a refused log-on or a
// printer fault reaches the caller.
namespace Module1 {

// Releases the report gReport held, then opens the template into gReport: the hospital's name as
// its text, every table pointed at databaseName and logged on, and the parameter fields filled
// from params in order (fields beyond the values keep their defaults, values beyond the fields are
// left over). A path without a folder is looked for in the current folder. When opening fails,
// gReport stays empty.
void OpenReport(const QString &databaseName, const QString &reportPath, const QVariantList &params);

// Opens the subreport of gReport, points its tables at "Billing" and fills its parameter fields
// from params in order, as OpenReport does.
void OpenSubreport(const QString &subreportName, const QVariantList &params);

// Points the table at "BILLING" and logs it on with the session's connection; for the templates
// that the program opens and fills by name itself.
void SetReportTableLogOn(ReportEngine::ReportTable *table);

// directPrint: prints gReport once on the default printer without any dialog and releases it;
// nothing is shown. A printer fault reaches the caller and gReport stays open. Otherwise a new viewer window shows gReport under the title: modal
// (frmReportViewervbModal over the owner, the caller's window, returning when it is closed) or not
// (frmReportViewer, in the workspace of the frame of the run when there is one, returning at
// once). Raises 91 when gReport is empty.
void ShowReport(bool showGroupTree, const QString &title, bool directPrint, bool modal, QWidget *owner = nullptr);

} // namespace Module1
