#pragma once

#include "Report.h"

#include "platform/RuntimeError.h"

#include <QPrinter>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QGraphicsView;
class QPrintPreviewWidget;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ReportEngine {

// Shows a report as its printed pages, with a tool bar (print, export, zoom in, zoom out, page
// width) and a group tree beside the pages that jumps to a group's page.
class ReportViewer : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<Report> report);
    std::shared_ptr<Report> reportSource() const { return m_report; }
    // Renders the report source and shows its pages. Raises 91 without a report source and what
    // rendering raises; the viewer then keeps what it showed.
    void viewReport();

    // 1 shows the width of a page across the viewer, 2 a whole page, any other value that
    // percentage of the printed size.
    void setZoom(int zoom);
    qreal zoomFactor() const;

    void setDisplayGroupTree(bool display);
    bool displayGroupTree() const;
    void setEnableGroupTree(bool enable);
    bool enableGroupTree() const;

    int pageCount() const;
    // From 1.
    int currentPage() const;

    // The viewer's own print command: the print dialog, then the chosen pages on the chosen
    // printer, on the report's paper; the report need not have been viewed. Raises 91 without a report source and 482
    // when the printer fails.
    void printReport();
    // Asks for a file and writes the report to it: a PDF file, or an .xlsx workbook of its tables.
    void exportReport();

    // What happens to an error of a tool-bar command, which cannot go to a caller: shown in a
    // critical message box unless a handler is set.
    void setErrorHandler(std::function<void(const RuntimeError &)> handler);

private:
    void createToolBar();
    void fillGroupTree();
    void paintPreview(QPrinter *printer);
    void goToGroup(QTreeWidgetItem *item);
    void showPageTopAfterFit();
    void runCommand(const std::function<void()> &command);

    std::shared_ptr<Report> m_report;
    std::optional<RenderedReport> m_rendered;
    QPrinter m_previewPrinter;
    QToolBar *m_toolBar = nullptr;
    QSplitter *m_splitter = nullptr;
    QTreeWidget *m_groupTree = nullptr;
    QPrintPreviewWidget *m_preview = nullptr;
    QGraphicsView *m_pages = nullptr;
    // The scale of the pages at the last fit to the width; 0 before the first.
    qreal m_fittedScale = 0;
    std::function<void(const RuntimeError &)> m_errorHandler;
};

} // namespace ReportEngine
