#include "StockCard.h"

#include "core/AmountText.h"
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
QString signedQuantity(double quantity, Currency amount)
{
    const double magnitude = std::abs(quantity);
    const bool returned = amount < Currency() || (amount == Currency() && quantity < 0);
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
// The columns Value09 to Value25 (named by their position) belong to the inventory, which keeps
// them for its own programs: the cashier fills them with the same constants on every row it
// writes, sale or return, so that the inventory reads the cashier's rows as it always has; the
// cashier itself reads none of them back.
QVariantList stockRow(const QString &firstDepartment, const QString &payorKind, const StockRow &v)
{
    return {firstDepartment,                      //  1 Department: the card the row is booked on
            payorKind,                            //  2 PayorKind: "CASH" by the inventory's append, "" by the cashier's
            v.payorID,                            //  3 PayorID
            v.itemCode,                           //  4 ItemID
            timeStamp(v.serverDate),              //  5 TransDate
            stockDepartment(v.revenueCode),       //  6 StockDepartment
            v.orNumber,                           //  7 RefNum: the OR number, or a package item's reference
            signedQuantity(v.quantity, v.amount), //  8 Quantity: negative for a return
            QStringLiteral("0"),                  //  9 Value09: always "0"
            v.amount.toText(),                    // 10 Amount, in the general form
            v.userID,                             // 11 UserID
            QString(),                            // 12 Value12: always empty
            v.discountCode,                       // 13 DiscountCode
            QStringLiteral("D"),                  // 14 DrCr: "D" for a sale and a return alike
            QString(),                            // 15 Value15: always empty
            v.location,                           // 16 LocationID
            QString(),                            // 17 Value17: always empty
            QStringLiteral("OPD"),                // 18 PatientClass: the cashier's sales are all out-patient sales
            QString(),                            // 19 Value19: always empty
            v.chargeSlip,                         // 20 ChargeSlip
            QStringLiteral("O"),                  // 21 PatientType: "O", as PatientClass
            QStringLiteral("0"),                  // 22 Value22: always "0"
            QStringLiteral("1"),                  // 23 Value23: always "1"
            QString(),                            // 24 Value24: always empty
            QStringLiteral("0")};                 // 25 Value25: always "0"
}

} // namespace

DatabaseCommand spDrugAppendStockCard(const StockRow &v)
{
    return DatabaseCommand(QStringLiteral("INVENTORY..Drug_AppendStockCard"),
                           stockRow(inventoryDepartment(v.revenueCode), QStringLiteral("CASH"), v));
}

DatabaseCommand spSaveToStockCard(const StockRow &v)
{
    QVariantList values = stockRow(stockDepartment(v.revenueCode), QString(), v);
    values << flagText(v.discounted) << AmountText::TwoDecimals(v.itemDiscount) << v.packageCode;
    return DatabaseCommand(QStringLiteral("BILLING..spCash_SaveToStockCard"), values);
}

// The Value columns of the package's stock card, like those of the stock card, belong to the
// inventory and get the same constants on every row.
DatabaseCommand spAddPackageToStockcard(const PackageStockRow &v)
{
    const QString department = stockDepartment(v.revenueCode);
    return DatabaseCommand(QStringLiteral("BILLING..spCash_AddPackageToStockcard2"),
                           {v.itemCode,            //  1 ItemID
                            department,            //  2 Department
                            QString(),             //  3 Value03: always empty
                            v.idNum,               //  4 PayorID: the line's ID number
                            department,            //  5 StockDepartment
                            v.orNumber,            //  6 RefNum: the OR number or the item reference
                            v.assessedBy,          //  7 AssessUserID
                            v.accountCode,         //  8 AccountCode
                            QStringLiteral("D"),   //  9 DrCr: as on the stock card
                            QString(),             // 10 Value10: always empty
                            v.location,            // 11 LocationID
                            QString(),             // 12 Value12: always empty
                            QStringLiteral("0"),   // 13 Value13: always "0"
                            QString(),             // 14 Value14: always empty
                            QStringLiteral("0"),   // 15 Value15: always "0"
                            QString(),             // 16 Value16: always empty
                            QString(),             // 17 Value17: always empty
                            QStringLiteral("OPD"), // 18 PatientClass: as on the stock card
                            QString(),             // 19 Value19: always empty
                            QStringLiteral("1"),   // 20 Value20: always "1"
                            flagText(v.discounted)}); // 21 Discounted
}

} // namespace StockCard
