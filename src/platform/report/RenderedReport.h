#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QTextDocument>
#include <memory>

namespace ReportEngine {

// A group of rows whose header the layout marked with its anchor: its title (the value the rows
// share) and where its header stands in the document.
struct ReportGroup
{
    QString title;
    int position = 0;
};

// A report with its rows in place, laid out on its pages: each page of the document is the
// printable area of the report's paper (pageLayout's paint rectangle).
struct RenderedReport
{
    std::unique_ptr<QTextDocument> document;
    QList<ReportGroup> groups;
    QPageLayout pageLayout;

    int pageCount() const { return document->pageCount(); }
    // The page, from 0, on which a position of the document stands.
    int pageOf(int position) const;
};

} // namespace ReportEngine
