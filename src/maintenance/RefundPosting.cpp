/*
 * Posts a refund of a receipt's items. commands builds the full list of procedure calls without
 * running any of them. For each item that has a charge slip it adds a revoke record and the item's
 * negative entries, and it sums the items per charge slip. For each slip with a nonzero amount it
 * then adds a deduction, plus payor-side records when the payor is not a walk-in. A final
 * receipt-master deduction covers all slip nets. run builds that list and executes it in order
 * inside one transaction on the given connection. A walk-in is recognised by the id "CASH".
 */
#include "maintenance/RefundPosting.h"

#include "core/SessionValues.h"
#include "core/StockCard.h"
#include "core/StoredProcs.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"

#include <algorithm>
#include <utility>

namespace {

const QString WalkIn = QStringLiteral("CASH");

QString patientType(const QString &idNum)
{
    // A numeric ID gives in-patient type "I"; any other ID, "CASH" included, gives "O".
    return VB::IsNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

QString fixed2(Currency amount)
{
    return VB::FormatFixed2(amount.toDouble());
}

// A walk-in's discount without a type is a senior citizen's.
QString walkInDiscountType(const RefundPosting::Item &item)
{
    return item.discountType.isEmpty() ? QStringLiteral("SE") : item.discountType;
}

QString collectionDate()
{
    // The collection date is sent as text built from the cut-off date.
    return VB::DateText(Module1::gCutOffDate);
}

} // namespace

RefundPosting::RefundPosting(QString orNumber, QString payor, QString payMode)
    : m_orNumber(std::move(orNumber))
    , m_itemReference(QString(m_orNumber).replace(QStringLiteral("OR"), QStringLiteral("AS")))
    , m_payor(std::move(payor))
    , m_payMode(std::move(payMode))
{
}

void RefundPosting::addItemRecords(QList<DatabaseCommand> &commands, const Item &item) const
{
    // Walk-in: a cash-transaction row with the amount, quantity and net negated, a stock-card
    // return when the item has a location, and a separate row for any discount.
    if (item.idNum == WalkIn) {
        commands << StoredProcs::spSaveToCashTrans({.revenueCode = item.revenueID,
                                                    .orNumber = m_orNumber,
                                                    .collectionDate = Module1::gCutOffDate,
                                                    .amount = -item.amount,
                                                    .quantity = -item.quantity,
                                                    .cashierID = Module1::gCashierID,
                                                    .itemCode = item.itemID,
                                                    .departmentID = item.sourceID,
                                                    .requestDoc = item.requestDocID,
                                                    .assessID = item.assessID,
                                                    .accountCode = item.referenceCode,
                                                    .discountCode = item.discountType,
                                                    .netAmount = -item.net,
                                                    .idNum = item.idNum});
        if (!item.locationID.isEmpty())
            commands << StockCard::spSaveToStockCard({.revenueCode = item.revenueID,
                                                      .itemCode = item.itemID,
                                                      .orNumber = m_orNumber,
                                                      .quantity = -double(item.quantity),
                                                      .amount = (-item.net).toDouble(),
                                                      .userID = Module1::gCashierID,
                                                      .location = item.locationID,
                                                      .discountCode = item.discountType,
                                                      .payorID = WalkIn,
                                                      .chargeSlip = item.chargeSlip,
                                                      .itemDiscount = item.discount.toDouble(),
                                                      .serverDate = Module1::gServerDate});
        // The discount row's revenue code is the discount type, or "SE" when it is empty, and its
        // amount is the discount with its sign unchanged.
        if (item.discount != Currency())
            commands << StoredProcs::spSaveToCashTrans({.revenueCode = walkInDiscountType(item),
                                                        .orNumber = m_orNumber,
                                                        .collectionDate = Module1::gCutOffDate,
                                                        .amount = item.discount,
                                                        .cashierID = Module1::gCashierID,
                                                        .departmentID = item.sourceID,
                                                        .requestDoc = item.requestDocID,
                                                        .assessID = item.assessID,
                                                        .accountCode = item.referenceCode,
                                                        .idNum = item.idNum});
    } else {
        // Payor: one payment-discount record under the item reference, with record type "P" for
        // revenue "MD" and "D" for any other revenue.
        commands << StoredProcs::spSavePaymentDiscount(
            {.payor = m_payor,
             .amount = (-item.amount).toDouble(),
             .cashierID = Module1::gCashierID,
             .recordType = item.revenueID == QLatin1String("MD") ? QStringLiteral("P") : QStringLiteral("D"),
             .collectionDate = collectionDate(),
             .payorID = item.idNum,
             .code = item.revenueID,
             .subCode = item.itemID,
             .patientType = patientType(item.idNum),
             .orNumber = m_itemReference,
             .chargeSlip = item.chargeSlip,
             .quantity = -double(item.quantity),
             .discountCode = item.discountType,
             .netAmount = -item.net,
             .receiptType = m_payMode,
             .idNum = item.idNum});
        // The payor's stock card carries only a flag saying whether a discount was given, not the
        // discount amount.
        if (!item.locationID.isEmpty())
            commands << StockCard::spSaveToStockCard({.revenueCode = item.revenueID,
                                                      .itemCode = item.itemID,
                                                      .orNumber = m_itemReference,
                                                      .quantity = -double(item.quantity),
                                                      .amount = (-item.amount).toDouble(),
                                                      .userID = Module1::gCashierID,
                                                      .location = item.locationID,
                                                      .discountCode = item.discountType,
                                                      .payorID = item.idNum,
                                                      .discounted = item.discount != Currency(),
                                                      .chargeSlip = item.chargeSlip,
                                                      .serverDate = Module1::gServerDate});
    }
}

// The payment, the discount and the discount's cash side of the slip, taken back.
void RefundPosting::addSlipRecords(QList<DatabaseCommand> &commands, const Item &slip) const
{
    const auto record = [&](double amount, const QString &recordType, const QString &payorID, const QString &code,
                            const QString &type) {
        // The payor ID is sent both as the payor and as the ID number of the record.
        return StoredProcs::spSavePaymentDiscount({.payor = m_payor,
                                                   .amount = amount,
                                                   .cashierID = Module1::gCashierID,
                                                   .recordType = recordType,
                                                   .accountCode = slip.referenceCode,
                                                   .collectionDate = collectionDate(),
                                                   .payorID = payorID,
                                                   .code = code,
                                                   .patientType = type,
                                                   .orNumber = m_orNumber,
                                                   .chargeSlip = slip.chargeSlip,
                                                   .receiptType = m_payMode,
                                                   .idNum = payorID});
    };
    const QString type = patientType(slip.idNum);
    // There are three records per slip: the negated net as "C" under "CB", the discount as "D"
    // under the slip's type, and the negated discount as "D" for "CASH" under "IN" with type "O".
    // A slip with net 900 and discount 100 gives -900, 100 and -100.
    commands << record((-slip.net).toDouble(), QStringLiteral("C"), slip.idNum, QStringLiteral("CB"), type)
             << record(slip.discount.toDouble(), QStringLiteral("D"), slip.idNum, slip.discountType, type)
             << record((-slip.discount).toDouble(), QStringLiteral("D"), WalkIn, QStringLiteral("IN"),
                       QStringLiteral("O"));
}

QList<DatabaseCommand> RefundPosting::commands(const QList<Item> &items) const
{
    QList<DatabaseCommand> commands;
    QList<Item> slips;
    // The item is taken by value, so the discount-type change below never reaches the caller's
    // list.
    for (Item item : items) {
        // An item without a charge slip gets no revoke, no records and no share in any slip total.
        if (item.chargeSlip.isEmpty())
            continue;
        // The item is recorded as refunded before its records are written: the receipt's posting
        // procedures take rows for a receipt saved before only while items of it are being refunded.
        commands << DatabaseCommand(QStringLiteral("BILLING..spCash_RevokePaidItem"), {item.assessID, m_orNumber});
        addItemRecords(commands, item);
        if (item.idNum == WalkIn && item.discount != Currency())
            item.discountType = walkInDiscountType(item);
        // The first item on a charge slip becomes that slip's total and keeps its ID, reference
        // and discount type; later items only add their amount, discount and net. Items of 100 and
        // 50 on one slip give a slip amount of 150.
        const auto slip = std::find_if(slips.begin(), slips.end(),
                                       [&](const Item &total) { return total.chargeSlip == item.chargeSlip; });
        if (slip == slips.end()) {
            slips << item;
        } else {
            slip->amount += item.amount;
            slip->discount += item.discount;
            slip->net += item.net;
        }
    }
    Currency total;
    for (const Item &slip : std::as_const(slips)) {
        // A slip whose items sum to zero gets no deduction and no records, and it adds nothing to
        // the total.
        if (slip.amount == Currency())
            continue;
        commands << DatabaseCommand(QStringLiteral("BILLING..spCash_DeductChargeSlips"),
                                    {m_orNumber, slip.chargeSlip, fixed2(slip.amount), fixed2(slip.discount),
                                     fixed2(slip.net)});
        if (slip.idNum != WalkIn)
            addSlipRecords(commands, slip);
        // The total is the sum of slip nets: nets of 900 and 135 deduct 1035 from the receipt
        // master.
        total += slip.net;
    }
    // This row is added even when no slip qualified, with a total of zero.
    commands << DatabaseCommand(QStringLiteral("BILLING..spCash_DeductORMaster"), {m_orNumber, fixed2(total)});
    return commands;
}

void RefundPosting::run(const Database::Connection &connection, const QList<Item> &items) const
{
    // Every statement is built before the transaction opens, so the transaction spans only their
    // execution.
    const QList<DatabaseCommand> statements = commands(items);
    Database::TransactionGuard transaction(connection);
    for (const DatabaseCommand &statement : statements)
        statement.run(connection);
    transaction.commit();
}
