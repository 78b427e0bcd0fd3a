#pragma once

#include "core/ReceiptDraft.h"
#include "platform/Currency.h"

#include <QList>
#include <QString>

// The items of one loaded slip or assessment line, as the slip postings read them from the draft:
// the items whose line key equals the line's slip number exactly (no trimming, case kept), in
// grid order.
namespace ItemWalk {

struct Item
{
    QString assessID;          // the assessment item the paid mark names
    QString revenueCode;
    Currency gross;
    double quantity = 1;       // a quantity that reads as 0 (empty, words, "0") is 1
    QString itemCode;          // the doctor's code on a doctor's fee
    QString departmentID;
    QString requestDoc;
    QString hospNum;
    QString location;
    QString group;             // "F" on a doctor's fee
    QString description;       // trimmed, apostrophes as grave accents for the printed receipt
    QString idNum;
    QString assessUserID;
    bool vatExempt = false;    // read only when the posting asks for it
    bool stockItem = false;
    Currency itemDiscount;     // 0 unless the line carries a discount
    Currency net;              // gross less the item discount

    bool isDoctorsFee() const { return group == u"F"; }
};

// Whether the posting stores the item's VAT exemption. Only then must the cell be a Boolean or a
// number: an empty or unreadable cell raises 13, because a wrong exemption would misstate the
// receipt's VAT.
enum class VatExemption { Read, Ignore };

// The items of the line whose slip number is given. The line discount only switches the item
// discounts on: when it is 0 every item discount is 0, whatever the items' own discount cells hold.
QList<Item> ItemsOfLine(const ReceiptDraft &draft, const QString &slipNumber, Currency lineDiscount,
                        VatExemption vatExemption);

} // namespace ItemWalk
