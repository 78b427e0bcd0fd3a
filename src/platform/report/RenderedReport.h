#pragma once

#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace ReportEngine {

class ReportGrid;

// A group of rows whose heading the report shows: its title (the value the rows share) and the
// page, from 0, on which its heading stands.
struct ReportGroup
{
    QString title;
    int page = 0;
};

// A report with its rows in place, laid out on its pages. The report is a sequence of pieces, each
// laid out once: documents of text, and grids of rows. A document starts below the piece before it
// when it fits on that page, otherwise on a new page, and breaks into pages of its own when it is
// longer than a page; a grid's rows follow on, its headings repeated at the top of every page.
// Page coordinates are those of the printable area of the report's paper (pageLayout's paint
// rectangle) at the layout's resolution, pageSize() wide and high.
class RenderedReport
{
public:
    RenderedReport(const QPageLayout &pageLayout, const QSizeF &pageSize);
    RenderedReport(RenderedReport &&) noexcept;
    RenderedReport &operator=(RenderedReport &&) noexcept;
    ~RenderedReport();

    QPageLayout pageLayout;
    QList<ReportGroup> groups;

    QSizeF pageSize() const { return m_pageSize; }
    int pageCount() const { return int(m_pages.size()); }
    // Paints the page, from 0, with the painter's coordinates those of the page.
    void paintPage(QPainter &painter, int page) const;
    // Every piece's text in order, the cells of a table a line each.
    QString text() const;

    // Places a piece after the pieces placed before it. A document's page size must be pageSize().
    void appendDocument(std::unique_ptr<QTextDocument> document);
    void appendGrid(std::unique_ptr<ReportGrid> grid);
    // The page on which a position of the document placed last stands.
    int pageOfLastDocument(int position) const;

private:
    // A stretch of a piece placed on a page: for a document, the part from sourceTop to
    // sourceTop + height; for a grid, its headings and the rows first to last.
    struct Band
    {
        int piece;
        qreal top;
        qreal sourceTop;
        qreal height;
        int first;
        int last;
    };
    struct Piece;

    void newPage();
    void place(Band band);

    QSizeF m_pageSize;
    std::vector<Piece> m_pieces;
    std::vector<std::vector<Band>> m_pages;
    // Where the next piece starts on the last page.
    qreal m_bottom = 0;
    // The page of the last document's top, and its offset on that page.
    int m_lastDocumentPage = 0;
    qreal m_lastDocumentTop = 0;
};

} // namespace ReportEngine
