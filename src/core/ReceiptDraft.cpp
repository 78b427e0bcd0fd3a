#include "core/ReceiptDraft.h"

#include "core/DataEntryColumns.h"
#include "platform/VBValue.h"

using namespace DataEntryColumns;

ReceiptLine ReceiptDraft::lineAt(int row) const
{
    const auto text = [&](int column) { return line(row, column); };
    const auto currency = [&](int column) { return Currency::fromTextOrZero(line(row, column)); };
    // hasAmount reads the amount cell again, as a double: empty or non-numeric text gives 0, so
    // such a line counts as having no amount.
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
