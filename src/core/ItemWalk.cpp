/*
 * Copies the draft items of one line into posting items in grid order. On the way it normalises
 * quantity and description, reads the VAT exemption and item discount only when the posting's
 * options ask for them, and computes net last.
 */
#include "core/ItemWalk.h"

#include "platform/VBValue.h"

namespace ItemWalk {

namespace {

Item ReadItem(const ReceiptItem &loaded, Currency lineDiscount, VatExemption vatExemption)
{
    Item item;
    item.assessID = loaded.assessID;
    item.revenueCode = loaded.revenueCode;
    item.gross = loaded.gross;
    item.quantity = loaded.quantity == 0 ? 1 : loaded.quantity;
    item.itemCode = loaded.itemCode;
    item.departmentID = loaded.departmentID;
    item.requestDoc = loaded.requestDoc;
    item.hospNum = loaded.hospNum;
    item.location = loaded.location;
    item.group = loaded.group;
    item.description = loaded.description.trimmed().replace(u'\'', u'`');
    item.idNum = loaded.idNum;
    item.assessUserID = loaded.assessUserID;
    if (vatExemption == VatExemption::Read)
        item.vatExempt = VB::CBool(loaded.vatExempt);
    item.stockItem = loaded.stockItem;
    // Compared with the default Currency, which is zero: a zero line discount leaves itemDiscount
    // at its default.
    if (lineDiscount != Currency())
        item.itemDiscount = loaded.lineDiscount;
    // Net follows the discount choice. Gross 500 with item discount 50 gives 450; the same item
    // gives 500 when the line discount is 0.
    item.net = item.gross - item.itemDiscount;
    return item;
}

} // namespace

QList<Item> ItemsOfLine(const ReceiptDraft &draft, const QString &slipNumber, Currency lineDiscount,
                        VatExemption vatExemption)
{
    QList<Item> items;
    for (const ReceiptItem &item : draft.items) {
        if (item.line == slipNumber)
            items.append(ReadItem(item, lineDiscount, vatExemption));
    }
    return items;
}

} // namespace ItemWalk
