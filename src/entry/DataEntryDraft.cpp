/*
 * Copies the receipt entry window's two grids into plain lists, one line per row of the slips grid
 * and one item per row of the items grid, each cell read by its named column. LinesOf builds each
 * entry with lineOf and ItemsOf with itemOf. The grids are only read, never written.
 */
#include "entry/DataEntryDraft.h"

#include "entry/DataEntryColumns.h"
#include "platform/FlexGrid.h"
#include "platform/VBValue.h"

using namespace DataEntryColumns;

namespace DataEntryDraft {

namespace {

// Builds one receipt line from a row. loaded is true only where the mark cell holds "*", and
// hasAmount only where the gross amount reads as non-zero. The VAT, credit and sub-code columns
// are not carried over.
ReceiptLine lineOf(const FlexGrid &slips, int row)
{
    const auto text = [&](int column) { return slips.TextMatrix(row, column); };
    const auto currency = [&](int column) { return Currency::fromTextOrZero(text(column)); };
    return {.loaded = text(ColMark) == QLatin1String("*"),
            .reference = text(ColReference),
            .code = text(ColCode),
            .description = text(ColDescription),
            .net = currency(ColNet),
            .amount = currency(ColAmount),
            .hasAmount = VB::ToDoubleOrZero(text(ColAmount)) != 0,
            .discountCode = text(ColDiscCode),
            .percent = VB::ToDoubleOrZero(text(ColPercent)),
            .discountAmount = currency(ColDiscAmount),
            .accountCode = text(ColRefNo),
            .itemID = text(ColItemID),
            .drCr = text(ColDrCr),
            .group = text(ColGroup),
            .fromCharge = text(ColFromCharge),
            .idNum = text(ColIDNum),
            .sourceID = text(ColSourceID),
            .discountClass = text(ColMSS),
            .packageCode = text(ColPackageCode),
            .referringDr = text(ColReferringDr)};
}

ReceiptItem itemOf(const FlexGrid &pentry, int row)
{
    const auto text = [&](int column) { return pentry.TextMatrix(row, column); };
    // Item amounts are converted to a double before Currency, whereas line amounts are read
    // straight from their text.
    const auto amount = [&](int column) { return Currency::fromDouble(VB::ToDoubleOrZero(text(column))); };
    // stockItem is true only for "1" in the has-location column. vatExempt keeps the
    // "True"/"False" text as it stands.
    return {.line = text(ItemColLine),
            .assessID = text(ItemColAssessID),
            .revenueCode = text(ItemColDeptCode),
            .itemCode = text(ItemColItemCode),
            .description = text(ItemColDescription),
            .quantity = VB::ToDoubleOrZero(text(ItemColQuantity)),
            .gross = amount(ItemColGrossAmount),
            .lineDiscount = amount(ItemColLineDiscount),
            .group = text(ItemColLGrp),
            .departmentID = text(ItemColDepartmentID),
            .requestDoc = text(ItemColRequestDocID),
            .stockItem = text(ItemColHasLocation) == QLatin1String("1"),
            .location = text(ItemColLocationID),
            .hospNum = text(ItemColHospNum),
            .idNum = text(ItemColIDNum),
            .assessUserID = text(ItemColAssessUserID),
            .vatExempt = text(ItemColVatExempt)};
}

} // namespace

QList<ReceiptLine> LinesOf(const FlexGrid &slips)
{
    QList<ReceiptLine> lines;
    // Row 0 holds the captions, so reading starts at row 1; a grid with only its caption row gives
    // an empty list.
    for (int row = 1; row < slips.Rows(); ++row)
        lines << lineOf(slips, row);
    return lines;
}

QList<ReceiptItem> ItemsOf(const FlexGrid &pentry)
{
    QList<ReceiptItem> items;
    // Items come out in grid order, with blank rows included.
    for (int row = 1; row < pentry.Rows(); ++row)
        items << itemOf(pentry, row);
    return items;
}

} // namespace DataEntryDraft
