#pragma once

#include "core/DatabaseCommand.h"

#include <QString>

// The commands that move a paid or returned item on the stock cards. The inventory shares these
// procedures with the rest of the hospital, so their value orders and text forms must not change.
// Every value travels as text, amounts in the general form with "." as decimal point; nothing is
// trimmed and apostrophes stay as typed. The stock department of a row follows from the item's
// revenue code: pharmacy ("PH", "PC") keeps its own cards, everything else is central supply.
namespace StockCard {

// One row of the inventory's stock card, in the order of its values.
struct InventoryStockRow
{
    QString revenueCode{};
    QString itemCode{};
    QString orNumber{};
    double quantity = 0;
    double amount = 0;
    QString userID{};
    QString location{};
    QString discountCode{};
    QString payorID{};
    QString chargeSlip{};
};

// INVENTORY..Drug_AppendStockCard, 25 values. The row is stamped with gServerDate (read when the
// builder runs) as "MM/dd/yyyy hh:mmAM", and its quantity carries the sign of the amount, whatever
// sign the quantity was given. Unlike the receipt's own stock card, its first
// department value keeps "RS" apart.
DatabaseCommand spDrugAppendStockCard(const InventoryStockRow &values);

struct ReceiptStockRow
{
    QString revenueCode{};
    QString itemCode{};
    QString orNumber{};
    double quantity = 0;
    double amount = 0;
    QString userID{};
    QString location{};
    QString discountCode{};
    QString payorID{};
    bool discounted = false;
    QString chargeSlip{};
    double itemDiscount = 0;
    QString packageCode{};
    QString serverDate{}; // the session's server date, which stamps the row
};

// BILLING..spCash_SaveToStockCard, 28 values: those of Drug_AppendStockCard with "" in place of
// "CASH" and the row stamped with the given server date, then the discount flag ("1" or "0"), the
// item discount as "0.00" and the package code.
DatabaseCommand spSaveToStockCard(const ReceiptStockRow &values);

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
