#include "StockCard.h"

#include "core/SessionValues.h"
#include "platform/VBValue.h"

#include <QLocale>
#include <cmath>

namespace StockCard {

namespace {

bool isPharmacy(const QString &revenueCode)
{
    return revenueCode == u"PH" || revenueCode == u"PC";
}

QString stockDepartment(const QString &revenueCode)
{
    return isPharmacy(revenueCode) ? QStringLiteral("PH") : QStringLiteral("CS");
}

// The inventory's own append keeps the "RS" cards apart; the cashier's procedures book them to
// central supply.
QString inventoryDepartment(const QString &revenueCode)
{
    return revenueCode == u"RS" ? revenueCode : stockDepartment(revenueCode);
}

// A return (negative amount) takes stock back in, whatever sign the quantity was typed with. An
// amount of 0 (an item discounted to nothing) has no sign to give: the quantity keeps its own, so
// that returning such an item does not take it out of stock a second time. Adding 0.0 turns a
// negative zero into zero.
QString signedQuantity(double quantity, double amount)
{
    const double magnitude = std::abs(quantity);
    const bool returned = amount < 0 || (amount == 0 && quantity < 0);
    return VB::GeneralForm((returned ? -magnitude : magnitude) + 0.0);
}

// A server date that does not read as a date is sent as it is, rather than stopping the save.
QString timeStamp(const QString &serverDateText)
{
    const std::optional<QDateTime> serverDate = VB::ParseDateTime(serverDateText);
    if (!serverDate)
        return serverDateText;
    return QLocale::c().toString(*serverDate, u"MM/dd/yyyy hh:mmAP");
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// The 25 values that every stock-card row shares; the first two differ between the procedures.
QVariantList stockRow(const QString &firstDepartment, const QString &payorKind, const QString &revenueCode,
                      const QString &itemCode, const QString &orNumber, double quantity, double amount,
                      const QString &userID, const QString &location, const QString &discountCode,
                      const QString &payorID, const QString &chargeSlip, const QString &serverDate)
{
    return {firstDepartment, payorKind, payorID, itemCode, timeStamp(serverDate), stockDepartment(revenueCode),
            orNumber, signedQuantity(quantity, amount), QStringLiteral("0"), VB::GeneralForm(amount), userID, QString(),
            discountCode, QStringLiteral("D"), QString(), location, QString(), QStringLiteral("OPD"), QString(),
            chargeSlip, QStringLiteral("O"), QStringLiteral("0"), QStringLiteral("1"), QString(),
            QStringLiteral("0")};
}

} // namespace

DatabaseCommand spDrugAppendStockCard(const InventoryStockRow &v)
{
    return DatabaseCommand(QStringLiteral("INVENTORY..Drug_AppendStockCard"),
                           stockRow(inventoryDepartment(v.revenueCode), QStringLiteral("CASH"), v.revenueCode,
                                    v.itemCode, v.orNumber, v.quantity, v.amount, v.userID, v.location,
                                    v.discountCode, v.payorID, v.chargeSlip, Module1::gServerDate));
}

DatabaseCommand spSaveToStockCard(const ReceiptStockRow &v)
{
    QVariantList values = stockRow(stockDepartment(v.revenueCode), QString(), v.revenueCode, v.itemCode, v.orNumber,
                                   v.quantity, v.amount, v.userID, v.location, v.discountCode, v.payorID,
                                   v.chargeSlip, v.serverDate);
    values << flagText(v.discounted) << VB::FormatFixed2(v.itemDiscount) << v.packageCode;
    return DatabaseCommand(QStringLiteral("BILLING..spCash_SaveToStockCard"), values);
}

DatabaseCommand spAddPackageToStockcard(const PackageStockRow &v)
{
    const QString department = stockDepartment(v.revenueCode);
    return DatabaseCommand(QStringLiteral("BILLING..spCash_AddPackageToStockcard2"),
                           {v.itemCode, department, QString(), v.idNum, department, v.orNumber, v.assessedBy,
                            v.accountCode, QStringLiteral("D"), QString(), v.location, QString(), QStringLiteral("0"),
                            QString(), QStringLiteral("0"), QString(), QString(), QStringLiteral("OPD"), QString(),
                            QStringLiteral("1"), flagText(v.discounted)});
}

} // namespace StockCard
