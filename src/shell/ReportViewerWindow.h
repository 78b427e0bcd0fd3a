#pragma once

#include <QString>

namespace ReportEngine { class ReportViewer; }

// What the two report viewer windows share: two settings the caller gives before the window
// loads, the load that puts Module1::gReport into the window's viewer, and the unload that
// releases whatever gReport holds when the window is closed, so that the next report starts from
// nothing.
class ReportViewerWindow
{
public:
    virtual ~ReportViewerWindow() = default;

    void setShowGroupTree(bool showGroupTree) { m_showGroupTree = showGroupTree; }
    void setDirectPrint(bool directPrint) { m_directPrint = directPrint; }

    // The viewer takes gReport at the width of a page, with its group tree shown and usable by
    // ShowGroupTree, and shows its pages; with DirectPrint it prints it through its own print
    // command (the print dialog) instead of showing it. Raises what the viewer raises (91
    // without a report).
    void Form_Load();

    // Releases gReport, also when it is no longer the report this window shows. Runs as the window
    // closes rather than when it is deleted, which may come after the next report was opened.
    void Form_Unload();

protected:
    ReportViewerWindow() = default;

    virtual ReportEngine::ReportViewer *reportControl() const = 0;

private:
    bool m_showGroupTree = false;
    bool m_directPrint = false;
};

// Errors of the viewer's own tool-bar commands (print, export) are logged and shown, as an event
// handler's are.
void TrapViewerErrors(ReportEngine::ReportViewer *viewer, const QString &formName);
