#pragma once

#include "RenderedReport.h"

class QPageLayout;
class QPagedPaintDevice;
class QPrinter;

namespace ReportEngine {

// Paints the pages firstPage to lastPage (from 0) of the report on the device, each page's
// printable area scaled, without distortion, to the device's. With showProgress a progress window
// names the page being painted. A device that cannot be painted raises 482.
void PaintPages(const RenderedReport &report, QPagedPaintDevice &device, int firstPage, int lastPage,
                bool showProgress);

// Sets the printer to the report's paper, orientation and margins; a margin narrower than the
// printer can print becomes the printer's own.
void SetPrinterPage(QPrinter &printer, const QPageLayout &page);

// The pages the printer's page range names (every page when it names none) on the printer.
void PrintPages(const RenderedReport &report, QPrinter &printer, bool showProgress);

} // namespace ReportEngine
