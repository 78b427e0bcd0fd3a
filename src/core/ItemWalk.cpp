#include "core/ItemWalk.h"

#include "core/DataEntryColumns.h"
#include "platform/VBValue.h"

using namespace DataEntryColumns;

namespace ItemWalk {

namespace {

Item ReadItem(const ReceiptDraft &draft, int row, Currency lineDiscount, VatExemption vatExemption)
{
    Item item;
    item.assessID = draft.item(row, ItemColAssessID);
    item.revenueCode = draft.item(row, ItemColDeptCode);
    item.gross = VB::ToDoubleOrZero(draft.item(row, ItemColGrossAmount));
    const double quantity = VB::ToDoubleOrZero(draft.item(row, ItemColQuantity));
    item.quantity = quantity == 0 ? 1 : quantity;
    item.itemCode = draft.item(row, ItemColItemCode);
    item.departmentID = draft.item(row, ItemColDepartmentID);
    item.requestDoc = draft.item(row, ItemColRequestDocID);
    item.hospNum = draft.item(row, ItemColHospNum);
    item.location = draft.item(row, ItemColLocationID);
    item.group = draft.item(row, ItemColLGrp);
    item.description = draft.item(row, ItemColDescription).trimmed().replace(u'\'', u'`');
    item.idNum = draft.item(row, ItemColIDNum);
    item.assessUserID = draft.item(row, ItemColAssessUserID);
    if (vatExemption == VatExemption::Read)
        item.vatExempt = VB::CBool(draft.item(row, ItemColVatExempt));
    item.stockItem = draft.item(row, ItemColHasLocation) == u"1";
    if (lineDiscount != Currency())
        item.itemDiscount = Currency::fromDouble(VB::ToDoubleOrZero(draft.item(row, ItemColLineDiscount)));
    item.net = item.grossAmount() - item.itemDiscount;
    return item;
}

} // namespace

QList<Item> ItemsOfLine(const ReceiptDraft &draft, const QString &slipNumber, Currency lineDiscount,
                        VatExemption vatExemption)
{
    QList<Item> items;
    const int rows = draft.itemCount();
    for (int row = 1; row <= rows; ++row) {
        if (draft.item(row, ItemColLine) == slipNumber)
            items.append(ReadItem(draft, row, lineDiscount, vatExemption));
    }
    return items;
}

} // namespace ItemWalk
