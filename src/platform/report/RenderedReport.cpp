/*
 * Lays a report's pieces onto pages as bands. Each band records which piece it draws, where on the
 * page it goes and which stretch of the piece it shows. appendDocument and appendGrid work from
 * m_bottom, the next free height on the last page, and call newPage when a piece does not fit.
 * paintPage replays one page's bands, and text joins the text of every piece.
 */
#include "RenderedReport.h"

#include "ReportGrid.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace ReportEngine {

// Each append fills exactly one of the two pointers, and paintPage and text choose how to draw a
// piece by testing grid.
struct RenderedReport::Piece
{
    std::unique_ptr<QTextDocument> document;
    std::unique_ptr<ReportGrid> grid;
};

RenderedReport::RenderedReport(const QPageLayout &layout, const QSizeF &pageSize)
    : pageLayout(layout)
    , m_pageSize(pageSize)
{
    // Opening the first page here means place() always has a last page and pageCount() is at least
    // 1.
    newPage();
}

RenderedReport::RenderedReport(RenderedReport &&) noexcept = default;
RenderedReport &RenderedReport::operator=(RenderedReport &&) noexcept = default;
RenderedReport::~RenderedReport() = default;

void RenderedReport::newPage()
{
    m_pages.emplace_back();
    m_bottom = 0;
}

void RenderedReport::place(Band band)
{
    m_pages.back().push_back(band);
}

void RenderedReport::appendDocument(std::unique_ptr<QTextDocument> document)
{
    const qreal pageHeight = m_pageSize.height();
    const qreal height = document->documentLayout()->documentSize().height();
    const int pages = document->pageCount();
    // The index is taken before the push, so it refers to the piece about to be added.
    const int piece = int(m_pieces.size());
    m_pieces.push_back({std::move(document), nullptr});
    if (pages <= 1 && height <= pageHeight) {
        // A new page starts only when something is already on this one; with a page 1000 high,
        // m_bottom 700 and a document 400 high, 1100 > 1000, so the document goes to the top of a
        // new page and m_bottom becomes 400.
        if (m_bottom > 0 && m_bottom + height > pageHeight)
            newPage();
        m_lastDocumentPage = pageCount() - 1;
        m_lastDocumentTop = m_bottom;
        place({piece, m_bottom, 0, height, 0, -1});
        m_bottom += height;
        return;
    }
    // A document longer than a page keeps the page breaks it was laid out with.
    if (m_bottom > 0)
        newPage();
    m_lastDocumentPage = pageCount() - 1;
    m_lastDocumentTop = 0;
    // A document 2500 high on pages 1000 high has three pages, placed as slices 0–1000, 1000–2000
    // and 2000–2500, the last 500 high; m_bottom ends at 500, so the next piece follows on that
    // page.
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            newPage();
        const qreal top = page * pageHeight;
        const qreal part = qMin(pageHeight, height - top);
        place({piece, 0, top, part, 0, -1});
        m_bottom = part;
    }
}

void RenderedReport::appendGrid(std::unique_ptr<ReportGrid> grid)
{
    const qreal pageHeight = m_pageSize.height();
    const qreal heading = grid->headingHeight();
    const int rows = grid->rowCount();
    const int piece = int(m_pieces.size());
    // The reference stays valid after the move, because the unique_ptr carries the same grid into
    // m_pieces.
    const ReportGrid &placed = *grid;
    m_pieces.push_back({nullptr, std::move(grid)});
    int row = 0;
    // Using do-while means a grid with no rows still places one band holding its headings.
    do {
        const qreal next = row < rows ? placed.rowHeight(row) : 0;
        // Before the grid starts on a partly filled page, it checks that the headings plus the
        // first row fit, so headings never stand alone at a page's foot.
        if (m_bottom > 0 && m_bottom + heading + next > pageHeight)
            newPage();
        const int first = row;
        qreal bottom = m_bottom + heading;
        // Every page takes at least one row, however tall; a group's heading goes with its first row.
        const auto fits = [&](int next) {
            qreal needed = placed.rowHeight(next);
            // A group row also needs room for the row after it; with bottom at 900 on a page 1000
            // high, a group row 40 high followed by a row 80 high needs 120 and moves to the next
            // page.
            if (placed.kind(next) == ReportGrid::RowKind::Group && next + 1 < rows)
                needed += placed.rowHeight(next + 1);
            return bottom + needed <= pageHeight;
        };
        // Testing row == first makes every page take at least one row, so a row taller than a page
        // cannot stop the loop from advancing.
        while (row < rows && (row == first || fits(row))) {
            if (placed.kind(row) == ReportGrid::RowKind::Group)
                groups.append({placed.groupTitle(row), pageCount() - 1});
            bottom += placed.rowHeight(row);
            ++row;
        }
        // The band's height covers the headings and the rows from first to row - 1.
        place({piece, m_bottom, 0, bottom - m_bottom, first, row - 1});
        m_bottom = bottom;
        // A new page opens only when rows remain, so the piece after the grid can follow on its
        // last page.
        if (row < rows)
            newPage();
    } while (row < rows);
}

int RenderedReport::pageOfLastDocument(int position) const
{
    // The search runs back from the last piece to reach the most recently appended document.
    const QTextDocument &document = *std::find_if(m_pieces.crbegin(), m_pieces.crend(), [](const Piece &piece) {
                                         return piece.document != nullptr;
                                     })->document;
    const QTextBlock block = document.findBlock(position);
    const qreal top = document.documentLayout()->blockBoundingRect(block).top();
    // A document started on page 2 at offset 300, with a block whose top is 1800, gives 2 +
    // int(2100 / 1000) = 4 on pages 1000 high; the result is clamped to the existing pages.
    return qBound(0, m_lastDocumentPage + int((m_lastDocumentTop + top) / m_pageSize.height()), pageCount() - 1);
}

void RenderedReport::paintPage(QPainter &painter, int page) const
{
    for (const Band &band : m_pages.at(std::size_t(page))) {
        const Piece &piece = m_pieces.at(std::size_t(band.piece));
        if (piece.grid) {
            piece.grid->paint(painter, band.top, band.first, band.last);
            continue;
        }
        // The area is in the document's own coordinates; translating by top - sourceTop moves it
        // onto the page, so with sourceTop 1000 and top 0 the document's y 1000 is drawn at page y
        // 0.
        const QRectF area(0, band.sourceTop, m_pageSize.width(), band.height);
        painter.save();
        painter.translate(0, band.top - band.sourceTop);
        painter.setClipRect(area);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = area;
        context.palette.setColor(QPalette::Text, Qt::black);
        piece.document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

QString RenderedReport::text() const
{
    QStringList texts;
    for (const Piece &piece : m_pieces)
        texts.append(piece.grid ? piece.grid->text() : piece.document->toPlainText());
    return texts.join(QLatin1Char('\n'));
}

} // namespace ReportEngine
