#pragma once

#include "core/DatabaseCommand.h"
#include "platform/Currency.h"

#include <QString>

// The commands that move a paid or returned item on the stock cards. The inventory shares these
// procedures with the rest of the hospital, so their value orders and text forms must not change.
// Every value travels as text, amounts in the general form with "." as decimal point; nothing is
// trimmed and apostrophes stay as typed. The stock department of a row follows from the item's
// revenue code: pharmacy ("PH", "PC") keeps its own cards, everything else is central supply.
namespace StockCard {

// One row of a stock card, as the sale, the refund and the reversal of an item give it.
struct StockRow
{
    QString revenueCode{};
    QString itemCode{};
    QString orNumber{};
    double quantity = 0;
    Currency amount{};
    QString userID{};
    QString location{};
    QString discountCode{};
    QString payorID{};
    bool discounted = false;    // the receipt's own stock card only
    QString chargeSlip{};
    Currency itemDiscount{};    // the receipt's own stock card only
    QString packageCode{};      // the receipt's own stock card only
    QString serverDate{};       // the session's server date, which stamps the row
};

// INVENTORY..Drug_AppendStockCard, 25 values, for the reversal of a receipt. The row is stamped
// with the server date as "MM/dd/yyyy hh:mmAM", and its quantity carries the sign of the amount,
// whatever sign the quantity was given. Unlike the receipt's own stock card, its first department
// value keeps "RS" apart. The discount flag, the item discount and the package code are not sent.
DatabaseCommand spDrugAppendStockCard(const StockRow &values);

// BILLING..spCash_SaveToStockCard, 28 values: those of Drug_AppendStockCard with "" in place of
// "CASH", then the discount flag ("1" or "0"), the item discount as "0.00" and the package code.
DatabaseCommand spSaveToStockCard(const StockRow &values);

// One row of a package's stock card, in the order of its values.
struct PackageStockRow
{
    QString itemCode{};
    QString orNumber{};
    QString idNum{};
    QString revenueCode{};
    QString location{};
    QString accountCode{};
    QString assessedBy{};
    bool discounted = false;
};

// BILLING..spCash_AddPackageToStockcard2, 21 values; the discount flag goes last as "1" or "0".
DatabaseCommand spAddPackageToStockcard(const PackageStockRow &values);

} // namespace StockCard
