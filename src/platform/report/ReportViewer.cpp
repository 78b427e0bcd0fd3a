/*
 * Shows a Report as printed pages in a QPrintPreviewWidget, with a group tree beside it and a tool
 * bar above. viewReport renders the report once into m_rendered, gives its page layout to the
 * preview's printer, fills the tree and asks the preview to repaint. The repaint arrives through
 * paintRequested at paintPreview, which paints every page of m_rendered. Printing and export reuse
 * that rendering. Print, export and painting run through runCommand, so an exception ends at the
 * error handler or a message box instead of crossing Qt's event loop.
 */
#include "ReportViewer.h"

#include "ReportError.h"
#include "ReportExport.h"
#include "ReportPages.h"

#include "platform/App.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QIcon>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ReportEngine {

namespace {

const QString PdfFilter = QStringLiteral("PDF document (*.pdf)");
const QString SpreadsheetFilter = QStringLiteral("Excel workbook (*.xlsx)");
constexpr qreal ZoomStep = 1.25;

// The object name lets findChild locate the action. The tool tip drops the mnemonic marker, so
// "Zoom &In" shows as "Zoom In".
QAction *addCommand(QToolBar *toolBar, const QString &name, const QString &icon, const QString &text)
{
    QAction *action = toolBar->addAction(QIcon::fromTheme(icon), text);
    action->setObjectName(name);
    action->setToolTip(QString(text).remove(QLatin1Char('&')));
    return action;
}

} // namespace

ReportViewer::ReportViewer(QWidget *parent)
    : QWidget(parent)
    , m_previewPrinter(QPrinter::HighResolution)
{
    // The preview only measures pages; it never reaches the print system.
    m_previewPrinter.setOutputFormat(QPrinter::PdfFormat);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_groupTree = new QTreeWidget;
    m_groupTree->setObjectName(QStringLiteral("groupTree"));
    m_groupTree->setHeaderHidden(true);
    m_groupTree->setRootIsDecorated(false);
    // The preview draws on m_previewPrinter, so the page layout set on that printer in viewReport
    // decides the size of the shown pages.
    m_preview = new QPrintPreviewWidget(&m_previewPrinter);
    m_preview->setObjectName(QStringLiteral("preview"));
    // The graphics view inside the preview widget. showPageTopAfterFit reads its transform and
    // scrolls it.
    m_pages = m_preview->findChild<QGraphicsView *>();
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->addWidget(m_groupTree);
    m_splitter->addWidget(m_preview);
    // Extra width goes to the preview; the tree starts at 180 pixels.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({180, 600});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_splitter, 1);
    createToolBar();
    // The tree is hidden until setDisplayGroupTree(true).
    setDisplayGroupTree(false);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::paintPreview);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportViewer::showPageTopAfterFit);
    // Clicking and activating both jump, so the mouse and the keyboard each reach a group's page.
    connect(m_groupTree, &QTreeWidget::itemClicked, this, &ReportViewer::goToGroup);
    connect(m_groupTree, &QTreeWidget::itemActivated, this, &ReportViewer::goToGroup);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::createToolBar()
{
    // Print and export can raise errors, so they run through runCommand; the zoom actions only
    // change the preview.
    connect(addCommand(m_toolBar, QStringLiteral("actionPrint"), QStringLiteral("document-print"),
                       QStringLiteral("&Print")),
            &QAction::triggered, this, [this] { runCommand([this] { printReport(); }); });
    connect(addCommand(m_toolBar, QStringLiteral("actionExport"), QStringLiteral("document-save-as"),
                       QStringLiteral("&Export")),
            &QAction::triggered, this, [this] { runCommand([this] { exportReport(); }); });
    m_toolBar->addSeparator();
    connect(addCommand(m_toolBar, QStringLiteral("actionZoomIn"), QStringLiteral("zoom-in"),
                       QStringLiteral("Zoom &In")),
            &QAction::triggered, this, [this] { m_preview->zoomIn(ZoomStep); });
    connect(addCommand(m_toolBar, QStringLiteral("actionZoomOut"), QStringLiteral("zoom-out"),
                       QStringLiteral("Zoom &Out")),
            &QAction::triggered, this, [this] { m_preview->zoomOut(ZoomStep); });
    // Zoom 1 is the fit-to-width mode.
    connect(addCommand(m_toolBar, QStringLiteral("actionPageWidth"), QStringLiteral("zoom-fit-width"),
                       QStringLiteral("Page &Width")),
            &QAction::triggered, this, [this] { setZoom(1); });
}

void ReportViewer::setReportSource(std::shared_ptr<Report> report)
{
    // Only stores the source. The previous rendering stays in m_rendered, and on screen, until
    // viewReport runs again.
    m_report = std::move(report);
}

void ReportViewer::viewReport()
{
    if (!m_report)
        throw RuntimeError(RuntimeError::ObjectNotSet, QStringLiteral("The viewer has no report to show."),
                           ErrorSource());
    // If render raises, m_rendered and the tree keep the previous report.
    m_rendered = m_report->render();
    // Must come before updatePreview, whose repaint lays pages out on this printer's paper.
    m_previewPrinter.setPageLayout(m_rendered->pageLayout);
    fillGroupTree();
    m_preview->updatePreview();
}

void ReportViewer::setZoom(int zoom)
{
    if (zoom == 1) {
        m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    } else if (zoom == 2) {
        m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    } else {
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        // For example, 150 gives a factor of 1.5.
        m_preview->setZoomFactor(zoom / 100.0);
    }
}

qreal ReportViewer::zoomFactor() const
{
    return m_preview->zoomFactor();
}

void ReportViewer::setDisplayGroupTree(bool display)
{
    m_groupTree->setVisible(display);
}

bool ReportViewer::displayGroupTree() const
{
    // isHidden reflects the setting even while the viewer itself is not shown, when isVisible
    // would be false.
    return !m_groupTree->isHidden();
}

void ReportViewer::setEnableGroupTree(bool enable)
{
    m_groupTree->setEnabled(enable);
}

bool ReportViewer::enableGroupTree() const
{
    return m_groupTree->isEnabled();
}

int ReportViewer::pageCount() const
{
    // 0 until the first successful viewReport.
    return m_rendered ? m_rendered->pageCount() : 0;
}

int ReportViewer::currentPage() const
{
    return m_preview->currentPage();
}

void ReportViewer::printReport()
{
    if (!m_report)
        throw RuntimeError(RuntimeError::ObjectNotSet, QStringLiteral("The viewer has no report to print."),
                           ErrorSource());
    // A report that was never viewed is laid out for the printer alone; the viewer still shows nothing.
    std::optional<RenderedReport> unviewed;
    // The optional owns a rendering made just for this call, so the reference stays valid until
    // the function returns.
    const RenderedReport &rendered = m_rendered ? *m_rendered : unviewed.emplace(m_report->render());
    // A separate printer, so settings chosen in the dialog never reach the preview's printer.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Page numbers offered run from 1 to the rendering's page count.
    dialog.setMinMax(1, rendered.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Accepted on a print server's printer, the dialog hands back that printer's default paper
    // whatever paper it was given; the report keeps its own.
    SetPrinterPage(printer, rendered.pageLayout);
    // The report decides whether a progress dialog is shown while pages print.
    PrintPages(rendered, printer, m_report->displayProgressDialog());
}

void ReportViewer::exportReport()
{
    // Export works only on a rendering, so before viewReport it does nothing.
    if (!m_rendered)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = QFileInfo(m_report->fileName()).completeBaseName();
    QString filter = PdfFilter;
    // The suggested file is the report file's base name in the Documents folder. The dialog writes
    // the filter the user picked back into filter, which starts as PDF.
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export Report"), QDir(folder).filePath(name),
                                                PdfFilter + QStringLiteral(";;") + SpreadsheetFilter, &filter);
    if (path.isEmpty())
        return;
    const bool spreadsheet = filter == SpreadsheetFilter;
    const QString suffix = spreadsheet ? QStringLiteral("xlsx") : QStringLiteral("pdf");
    // Adds the suffix the filter needs when the name lacks it, e.g. "Sales" becomes "Sales.xlsx",
    // while "Sales.PDF" stays as typed.
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;
    // The workbook comes from the report's tables, the PDF from the rendered pages.
    if (spreadsheet)
        m_report->exportSpreadsheet(path);
    else
        WritePdf(*m_rendered, path);
}

void ReportViewer::setErrorHandler(std::function<void(const RuntimeError &)> handler)
{
    m_errorHandler = std::move(handler);
}

void ReportViewer::fillGroupTree()
{
    // Cleared first, so viewing again does not add each group a second time.
    m_groupTree->clear();
    for (const ReportGroup &group : std::as_const(m_rendered->groups)) {
        auto *item = new QTreeWidgetItem(m_groupTree, {group.title});
        // The stored page is the one goToGroup adds 1 to for the preview, which counts from 1:
        // stored 2 shows preview page 3.
        item->setData(0, Qt::UserRole, group.page);
    }
}

void ReportViewer::paintPreview(QPrinter *printer)
{
    if (!m_rendered)
        return;
    // Paints every page, index 0 through pageCount() - 1. This runs inside the preview's repaint,
    // hence runCommand.
    runCommand([&] { PaintPages(*m_rendered, *printer, 0, m_rendered->pageCount() - 1, false); });
}

void ReportViewer::goToGroup(QTreeWidgetItem *item)
{
    if (item)
        m_preview->setCurrentPage(item->data(0, Qt::UserRole).toInt() + 1);
}

// The preview fits the page to a new width around the middle of the view, where it also stands at
// first: a report, rendered before its window is shown maximised, would open in the middle of its
// first page, past its title. After a fit to a new width the view shows the top of its current
// page instead; scrolling, zooming and a change of height keep it where it is.
void ReportViewer::showPageTopAfterFit()
{
    // The horizontal scale of the page view. A fit to a new width changes it, while scrolling or a
    // change of height leaves it equal.
    const qreal scale = m_pages->transform().m11();
    // m_fittedScale starts at 0, so the first fit to width always goes on.
    if (m_preview->zoomMode() != QPrintPreviewWidget::FitToWidth || scale == m_fittedScale)
        return;
    m_fittedScale = scale;
    QList<QGraphicsItem *> pages = m_pages->scene()->items();
    // Sorted top to bottom, so index currentPage() - 1 picks the current page whatever order the
    // scene lists its items in.
    std::sort(pages.begin(), pages.end(), [](const QGraphicsItem *above, const QGraphicsItem *below) {
        return above->sceneBoundingRect().top() < below->sceneBoundingRect().top();
    });
    const qsizetype page = m_preview->currentPage() - 1;
    if (page < 0 || page >= pages.size())
        return;
    // The page's top edge in viewport coordinates. Adding its y to the scroll value brings that
    // edge to the top, e.g. value 400 with the top at -120 scrolls to 280.
    const QPoint pageTop = m_pages->mapFromScene(pages[page]->sceneBoundingRect().topLeft());
    QScrollBar *scrollBar = m_pages->verticalScrollBar();
    scrollBar->setValue(scrollBar->value() + pageTop.y());
}

// A command of the tool bar or the preview runs inside Qt's event handling, which an exception
// must not cross.
void ReportViewer::runCommand(const std::function<void()> &command)
{
    try {
        command();
    } catch (...) {
        // The exception being handled is read as a RuntimeError through RuntimeError::current().
        const RuntimeError error = RuntimeError::current();
        if (m_errorHandler)
            m_errorHandler(error);
        else
            MsgBox(error.description(), vbCritical, App::Title());
    }
}

} // namespace ReportEngine
