/*
 * Paints a rendered report's pages onto a paged device, such as a printer or a PDF writer.
 * PaintPages opens one painter and scales the report's page to fit the device without distortion.
 * For each page it starts a new device page, clips to the page and lets the report paint it,
 * updating an optional progress window. SetPrinterPage fits the report's page layout to a printer,
 * and PrintPages picks the range from the printer's settings before calling PaintPages. Failures
 * of the painter or the device raise a RuntimeError of kind PrinterError.
 */
#include "ReportPages.h"

#include "ReportError.h"

#include "platform/App.h"

#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <memory>

namespace ReportEngine {

namespace {

[[noreturn]] void raisePrinterError(const QString &description)
{
    throw RuntimeError(RuntimeError::PrinterError, description, ErrorSource());
}

std::unique_ptr<QProgressDialog> progressWindow(int pages)
{
    // There is no progress window outside a widget application, since QProgressDialog needs a
    // QApplication.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto window = std::make_unique<QProgressDialog>(QStringLiteral("Printing..."), QString(), 0, pages);
    window->setWindowTitle(App::Title());
    window->setWindowModality(Qt::ApplicationModal);
    // A minimum duration of 0 shows the window at once rather than after the usual delay.
    window->setMinimumDuration(0);
    window->setValue(0);
    return window;
}

} // namespace

void PaintPages(const RenderedReport &report, QPagedPaintDevice &device, int firstPage, int lastPage,
                bool showProgress)
{
    const std::unique_ptr<QProgressDialog> progress =
        showProgress ? progressWindow(lastPage - firstPage + 1) : nullptr;
    QPainter painter;
    if (!painter.begin(&device))
        raisePrinterError(QStringLiteral("The printer cannot print the report."));
    const QSizeF page = report.pageSize();
    // The smaller of the two ratios keeps the page's proportions. A 500 by 700 page on a 5000 by
    // 6000 device gives min(10, 8.57) = 8.57.
    const qreal scale = qMin(device.width() / page.width(), device.height() / page.height());
    painter.scale(scale, scale);
    for (int number = firstPage; number <= lastPage; ++number) {
        // The first page is already open once the painter begins, so newPage is only called before
        // each later page. The message numbers pages from 1.
        if (number > firstPage && !device.newPage())
            raisePrinterError(QStringLiteral("The printer cannot start page %1 of the report.").arg(number + 1));
        painter.save();
        // The clip keeps anything a page paints outside its own area off the device.
        painter.setClipRect(QRectF(QPointF(0, 0), page));
        report.paintPage(painter, number);
        painter.restore();
        if (progress)
            progress->setValue(number - firstPage + 1);
    }
    if (!painter.end())
        raisePrinterError(QStringLiteral("The printer did not finish printing the report."));
}

void SetPrinterPage(QPrinter &printer, const QPageLayout &page)
{
    if (printer.setPageLayout(page))
        return;
    // A printer refuses the whole layout when one margin is narrower than it can print, and would
    // then print on its own default paper: the paper and orientation are set alone, and each
    // margin is the wider of the report's and the printer's.
    printer.setPageSize(page.pageSize());
    printer.setPageOrientation(page.orientation());
    // The layout is read back from the printer after its paper and orientation are set, and
    // switched to points to compare with the report's margins.
    QPageLayout fitted = printer.pageLayout();
    fitted.setUnits(QPageLayout::Point);
    const QMarginsF wanted = page.margins(QPageLayout::Point);
    const QMarginsF least = fitted.minimumMargins();
    fitted.setMargins(QMarginsF(qMax(wanted.left(), least.left()), qMax(wanted.top(), least.top()),
                                qMax(wanted.right(), least.right()), qMax(wanted.bottom(), least.bottom())));
    printer.setPageLayout(fitted);
}

void PrintPages(const RenderedReport &report, QPrinter &printer, bool showProgress)
{
    const int last = report.pageCount() - 1;
    int first = 0;
    int to = last;
    // The printer's pages count from 1, and a fromPage of 0 means no range was chosen. A range of
    // 2 to 9 on a 5-page report gives first 1 and to 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMin(printer.fromPage() - 1, last);
        to = qBound(first, printer.toPage() - 1, last);
    }
    PaintPages(report, printer, first, to, showProgress);
}

} // namespace ReportEngine
