#pragma once

#include "RenderedReport.h"
#include "ReportDefinition.h"
#include "ReportTable.h"

#include <QList>
#include <QString>

namespace ReportEngine {

// The report's pages as a PDF file. A file that cannot be written raises 75, as a FileAccessError
// that carries the system's reason.
void WritePdf(const RenderedReport &report, const QString &path);

struct SpreadsheetTable
{
    TableDefinition definition;
    TableRows rows;
};

// An .xlsx workbook with one worksheet per table, named after it: a bold header row of the column
// names, one row per row, then, for a table with summed columns, a bold row of their totals. Money
// columns are numbers shown "#,##0.00", number columns and numeric values numbers, dates dates
// ("mm/dd/yyyy", with the time where the value has one), Booleans Booleans, anything else text.
// A workbook that cannot be written raises 75 (a FileAccessError) and leaves no file behind.
void WriteSpreadsheet(const QList<SpreadsheetTable> &tables, const QString &path);

} // namespace ReportEngine
