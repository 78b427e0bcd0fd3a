/*
 * Puts the shared report into a viewer window as the window loads and releases it as the window
 * closes; a separate helper sends the viewer's own command errors to the program's error trap
 * under the window's name.
 */
#include "shell/ReportViewerWindow.h"

#include "platform/report/ReportViewer.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

namespace {

// The viewer's zoom that fits the width of a page.
constexpr int pageWidthZoom = 1;

} // namespace

void ReportViewerWindow::Form_Load()
{
    ReportEngine::ReportViewer *viewer = reportControl();
    viewer->setReportSource(Module1::gReport);
    viewer->setZoom(pageWidthZoom);
    viewer->setDisplayGroupTree(m_showGroupTree);
    viewer->setEnableGroupTree(m_showGroupTree);
    if (m_directPrint)
        viewer->printReport();
    else
        viewer->viewReport();
}

void ReportViewerWindow::Form_Unload()
{
    Module1::gReport.reset();
}

void TrapViewerErrors(ReportEngine::ReportViewer *viewer, const QString &formName)
{
    // The handler keeps its own copy of formName, and each error it gets is passed on with
    // "CRViewer" as its source.
    viewer->setErrorHandler([formName](const RuntimeError &error) {
        ErrorTrap::ShowAndLogError(formName, QStringLiteral("CRViewer"), error);
    });
}
