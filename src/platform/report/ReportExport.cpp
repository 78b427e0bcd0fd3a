/*
 * Writes a rendered report as a PDF file, and report tables as an .xlsx workbook through
 * libxlsxwriter. WriteSpreadsheet checks that the path opens, creates the workbook and one set of
 * cell formats, then calls writeSheet for each table. writeSheet writes the header row, then each
 * value through writeCell, then a totals row through writeTotals. writeCell picks a number, date
 * or text write by the column's template format, or by the value's own type through writePlain.
 * The first libxlsxwriter error stops the writing; the workbook is still closed, the partial file
 * is removed and a FileAccessError is thrown. WritePdf hands all pages to PaintPages on a
 * QPdfWriter over an opened file.
 */
#include "ReportExport.h"

#include "ColumnValue.h"
#include "ReportError.h"
#include "ReportPages.h"

#include "platform/App.h"
#include "platform/Currency.h"
#include "platform/NumberType.h"
#include "platform/VBValue.h"

#include <QDateTime>
#include <QFile>
#include <QPdfWriter>
#include <xlsxwriter.h>

namespace ReportEngine {

namespace {

// Every failure in both exporters leaves through here, so callers see one exception type that
// carries the path and the reason text.
[[noreturn]] void raiseFileError(const QString &path, const QString &reason)
{
    throw FileAccessError(path, reason);
}

// The formats are owned by the workbook that created them. They are only good for that workbook,
// which is why one set is made per WriteSpreadsheet call and shared by its sheets.
struct CellFormats
{
    lxw_format *header;
    lxw_format *money;
    lxw_format *date;
    lxw_format *dateTime;
    lxw_format *total;
    lxw_format *moneyTotal;
};

// The six formats are created in the order of the struct's fields, and the brace initialisation
// depends on that order. moneyTotal is both bold and money-formatted, so a summed money column
// keeps its thousands separators on the totals row.
CellFormats cellFormats(lxw_workbook *workbook)
{
    CellFormats formats{workbook_add_format(workbook), workbook_add_format(workbook), workbook_add_format(workbook),
                        workbook_add_format(workbook), workbook_add_format(workbook), workbook_add_format(workbook)};
    format_set_bold(formats.header);
    format_set_num_format(formats.money, "#,##0.00");
    format_set_num_format(formats.date, "mm/dd/yyyy");
    format_set_num_format(formats.dateTime, "mm/dd/yyyy hh:mm:ss AM/PM");
    format_set_bold(formats.total);
    format_set_bold(formats.moneyTotal);
    format_set_num_format(formats.moneyTotal, "#,##0.00");
    return formats;
}

lxw_datetime cellDate(const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    // Milliseconds become the fraction in the seconds field. For example, 10:15:30.250 gives
    // 30.25.
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
}

lxw_error writeDate(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const QDateTime &value,
                    lxw_format *format)
{
    // The date is kept in a local because worksheet_write_datetime takes a pointer to it.
    lxw_datetime date = cellDate(value);
    return worksheet_write_datetime(sheet, row, column, &date, format);
}

lxw_error writeString(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const QString &text,
                      lxw_format *format = nullptr)
{
    // libxlsxwriter takes UTF-8 C strings. The temporary QByteArray lives to the end of the full
    // expression, so the pointer stays valid for the call.
    return worksheet_write_string(sheet, row, column, text.toUtf8().constData(), format);
}

// The value of a money or number column, which the fetch has already read as a number: numeric
// text keeps all its digits up to the double's precision.
double numberOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? VB::ToDoubleOrZero(value.toString()) : value.toDouble();
}

// A value of a column that the template gives no format: by the type the database gave it.
lxw_error writePlain(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const QVariant &value,
                     const QString &text, const CellFormats &formats)
{
    // Numeric types are tested first because the switch only looks at Bool, QDate and QDateTime.
    // Numbers get no format, so they show in the sheet's general format. Anything else, text
    // included, becomes a string cell holding the already formatted text.
    if (IsNumberType(value.typeId()))
        return worksheet_write_number(sheet, row, column, value.toDouble(), nullptr);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return worksheet_write_boolean(sheet, row, column, value.toBool(), nullptr);
    case QMetaType::QDate:
        // A date has no time of its own: startOfDay makes it midnight, and the date-only format
        // then shows just the day.
        return writeDate(sheet, row, column, value.toDate().startOfDay(), formats.date);
    case QMetaType::QDateTime:
        return writeDate(sheet, row, column, value.toDateTime(), formats.dateTime);
    default:
        return writeString(sheet, row, column, text);
    }
}

lxw_error writeCell(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const QVariant &value,
                    const QString &text, ColumnFormat format, const CellFormats &formats)
{
    // A null value leaves the cell empty instead of writing zero, false or an empty string, and
    // counts as success.
    if (value.isNull())
        return LXW_NO_ERROR;
    // The template's format wins over the value's type. Plain breaks out of the switch and falls
    // to writePlain. Number columns are written with no format.
    switch (format) {
    case ColumnFormat::Money:
        return worksheet_write_number(sheet, row, column, numberOf(value), formats.money);
    case ColumnFormat::Number:
        return worksheet_write_number(sheet, row, column, numberOf(value), nullptr);
    case ColumnFormat::Date:
        // DateOf converts the value, and only its date is kept, even when the value carries a
        // time.
        return writeDate(sheet, row, column, DateOf(value).startOfDay(), formats.date);
    case ColumnFormat::Text:
        return writeString(sheet, row, column, text);
    case ColumnFormat::Plain:
        break;
    }
    return writePlain(sheet, row, column, value, text, formats);
}

// Wide enough for the longest text shown in each column.
void setColumnWidths(lxw_worksheet *sheet, const TableRows &rows)
{
    // Widths count characters of the shown texts, starting from the header's length. They are
    // capped at 60 and padded by 2: a column whose longest text has 12 characters gets 14, one
    // with 80 gets 62. Every texts row must have an entry for each column.
    for (int column = 0; column < rows.columns.size(); ++column) {
        qsizetype width = rows.columns.at(column).size();
        for (const QStringList &texts : rows.texts)
            width = qMax(width, texts.at(column).size());
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), double(qMin<qsizetype>(width, 60) + 2),
                             nullptr);
    }
}

// The row under the rows: each summed column's total, added in Currency as the report adds it so
// that the two agree to the centavo, and "Total" in the first column when that one is not summed.
lxw_error writeTotals(lxw_worksheet *sheet, lxw_row_t sheetRow, const SpreadsheetTable &table,
                      const CellFormats &formats)
{
    const TableRows &rows = table.rows;
    lxw_error error = LXW_NO_ERROR;
    // The "Total" label goes in column 0 only when that column is not summed itself, since its
    // total would otherwise take that cell. With no columns, no label is written.
    if (!rows.columns.isEmpty() && !table.definition.sums.contains(rows.columns.first()))
        error = writeString(sheet, sheetRow, 0, QStringLiteral("Total"), formats.total);
    for (const QString &column : table.definition.sums) {
        // The first failed write ends the loop, and its error is the one returned.
        if (error)
            break;
        const qsizetype index = rows.columns.indexOf(column);
        // Each total is summed as Currency from the raw values, not from the doubles written to
        // the sheet, and becomes a double only for the cell.
        Currency total;
        for (const QVariantList &values : rows.values)
            total += AmountOf(values.at(index), table.definition.name, column);
        // Money columns keep the money number format on the totals row; other summed columns get
        // plain bold.
        const bool money = table.definition.format(column) == ColumnFormat::Money;
        error = worksheet_write_number(sheet, sheetRow, lxw_col_t(index), total.toDouble(),
                                       money ? formats.moneyTotal : formats.total);
    }
    return error;
}

lxw_error writeSheet(lxw_workbook *workbook, const SpreadsheetTable &table, const CellFormats &formats)
{
    // Sheet names are cut to 31 characters, so two tables whose names share their first 31
    // characters get the same name. A null worksheet means the name was refused, and it ends the
    // export with an error.
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, table.definition.name.left(31).toUtf8().constData());
    if (!sheet)
        return LXW_ERROR_SHEETNAME_ALREADY_USED;
    const TableRows &rows = table.rows;
    setColumnWidths(sheet, rows);
    lxw_error error = LXW_NO_ERROR;
    // Row 0 holds the headers. Data row r goes to sheet row r + 1, and the totals go to
    // rows.values.size() + 1: three data rows fill sheet rows 1 to 3 and the totals go to row 4.
    for (int column = 0; column < rows.columns.size() && !error; ++column)
        error = writeString(sheet, 0, lxw_col_t(column), rows.columns.at(column), formats.header);
    for (int row = 0; row < rows.values.size() && !error; ++row) {
        for (int column = 0; column < rows.columns.size() && !error; ++column)
            error = writeCell(sheet, lxw_row_t(row + 1), lxw_col_t(column), rows.values.at(row).at(column),
                              rows.texts.at(row).at(column), table.definition.format(rows.columns.at(column)),
                              formats);
    }
    if (!error && !table.definition.sums.isEmpty())
        error = writeTotals(sheet, lxw_row_t(rows.values.size() + 1), table, formats);
    return error;
}

} // namespace

void WritePdf(const RenderedReport &report, const QString &path)
{
    QFile file(path);
    // QFile opens the file first, so a missing folder or a locked file raises with the system's
    // reason before any painting starts.
    if (!file.open(QIODevice::WriteOnly))
        raiseFileError(path, file.errorString());
    // The writer is declared after the file, so it is destroyed first. PaintPages ends the
    // painter, which finishes the document while the file is still open.
    QPdfWriter writer(&file);
    writer.setPageLayout(report.pageLayout);
    // At 600 dots per inch, the device gets the pixel size that PaintPages scales each page to.
    writer.setResolution(600);
    writer.setCreator(App::Title());
    // Every page from 0 to pageCount() - 1 is painted, with no progress window.
    PaintPages(report, writer, 0, report.pageCount() - 1, false);
}

void WriteSpreadsheet(const QList<SpreadsheetTable> &tables, const QString &path)
{
    // The workbook goes to its file only when it is closed; trying the file first reports a
    // folder that is missing or closed to the user in the system's own words.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        raiseFileError(path, file.errorString());
    // The file is closed again at once so that libxlsxwriter can open the same path itself.
    // QFile::encodeName gives the path in the file system's encoding.
    file.close();
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        raiseFileError(path, QStringLiteral("the workbook cannot be created."));
    // The formats are created once and shared by every sheet of this workbook.
    const CellFormats formats = cellFormats(workbook);
    lxw_error error = LXW_NO_ERROR;
    for (const SpreadsheetTable &table : tables) {
        error = writeSheet(workbook, table, formats);
        if (error)
            break;
    }
    // The workbook is always closed, even after a sheet failed, so it is freed. Its close error is
    // kept only when nothing failed before, so the first failure is the one reported.
    const lxw_error closeError = workbook_close(workbook);
    if (!error)
        error = closeError;
    if (error) {
        // The partial file is removed before raising, so a failed export leaves nothing at the
        // path.
        QFile::remove(path);
        raiseFileError(path, QString::fromUtf8(lxw_strerror(error)));
    }
}

} // namespace ReportEngine
