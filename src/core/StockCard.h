#pragma once

#include "core/DatabaseCommand.h"

#include <QString>

// The commands that move a paid or returned item on the stock cards. The inventory shares these
// procedures with the rest of the hospital, so their value orders and text forms must not change.
// Every value travels as text, amounts in the general form with "." as decimal point; nothing is
// trimmed and apostrophes stay as typed. The stock department of a row follows from the item's
// revenue code: pharmacy ("PH", "PC") keeps its own cards, everything else is central supply.
namespace StockCard {

// INVENTORY..Drug_AppendStockCard, 25 values. The row is stamped with gServerDate (read when the
// builder runs) as "MM/dd/yyyy hh:mmAM", and its quantity carries the sign of the amount, whatever
// sign the quantity was given. Unlike the receipt's own stock card, its first
// department value keeps "RS" apart.
DatabaseCommand spDrugAppendStockCard(const QString &revenueCode, const QString &itemCode, const QString &orNumber,
                                      double quantity, double amount, const QString &userID,
                                      const QString &location, const QString &discountCode, const QString &payorID,
                                      const QString &chargeSlip);

// BILLING..spCash_SaveToStockCard, 28 values: those of Drug_AppendStockCard with "" in place of
// "CASH", then the discount flag ("1" or "0"), the item discount as "0.00" and the package code.
DatabaseCommand spSaveToStockCard(const QString &revenueCode, const QString &itemCode, const QString &orNumber,
                                  double quantity, double amount, const QString &userID, const QString &location,
                                  const QString &discountCode, const QString &payorID, bool discounted,
                                  const QString &chargeSlip, double itemDiscount, const QString &packageCode);

// BILLING..spCash_AddPackageToStockcard2, 21 values; the discount flag goes last as "1" or "0".
DatabaseCommand spAddPackageToStockcard(const QString &itemCode, const QString &orNumber, const QString &idNum,
                                        const QString &revenueCode, const QString &location,
                                        const QString &accountCode, const QString &assessedBy, bool discounted);

} // namespace StockCard
