/*
 * Builds and runs the refund of items of one issued receipt. commands() walks the items once,
 * writing each item's revocation and reversing records and summing the items per charge slip, then
 * writes each slip's deduction and slip records, and last the deduction of the receipt. Walk-in
 * items are written under the OR number itself; other payors' item records are written under the
 * item reference derived from it, while their slip records keep the OR number. stillHeld() and
 * refusal() only read. run() is the one method that writes.
 */
#include "core/RefundPosting.h"

#include "core/AmountText.h"
#include "core/ItemReference.h"
#include "core/ReceiptPosting.h"
#include "core/StockCard.h"
#include "core/StoredProcs.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"

#include <algorithm>
#include <utility>

namespace {

// The idNum that marks a walk-in payor. It is also written as the payor ID of a walk-in's
// stock-card row and of the discount's cash side of a slip.
const QString WalkIn = QStringLiteral("CASH");

// A walk-in's discount without a type is a senior citizen's.
QString walkInDiscountType(const RefundPosting::Item &item)
{
    // Used both as the revenue code of a walk-in's discount row and, in commands(), as the
    // discount type its charge slip's total carries.
    return item.discountType.isEmpty() ? QStringLiteral("SE") : item.discountType;
}

} // namespace

// m_itemReference is built from the member m_orNumber, not from the moved-from parameter. This
// holds only while m_orNumber is declared before m_itemReference in the class, since members are
// initialised in declaration order.
RefundPosting::RefundPosting(UndoSession session, QString orNumber, QString payor, QString payMode)
    : m_session(std::move(session))
    , m_orNumber(std::move(orNumber))
    , m_itemReference(ItemReference(m_orNumber))
    , m_payor(std::move(payor))
    , m_payMode(std::move(payMode))
{
}

// Writes one item's reversing rows. The amounts and quantities negate what the receipt collected:
// an item of amount 500, net 450 and quantity 2 gives -500, -450 and -2.
void RefundPosting::addItemRecords(QList<DatabaseCommand> &commands, const Item &item) const
{
    // A walk-in's rows are cash transactions under the OR number. Any other payor's row is a
    // payment record under the item reference.
    if (item.idNum == WalkIn) {
        commands << StoredProcs::spSaveToCashTrans({.revenueCode = item.revenueID,
                                                    .orNumber = m_orNumber,
                                                    .collectionDate = m_session.cutOffDate,
                                                    .amount = -item.amount,
                                                    .quantity = -item.quantity,
                                                    .cashierID = m_session.collector,
                                                    .itemCode = item.itemID,
                                                    .departmentID = item.sourceID,
                                                    .requestDoc = item.requestDocID,
                                                    .assessID = item.assessID,
                                                    .accountCode = item.referenceCode,
                                                    .discountCode = item.discountType,
                                                    .netAmount = -item.net,
                                                    .idNum = item.idNum});
        // Only an item with a location has a stock card. The walk-in row takes back the net
        // amount, while the other payor's row below takes back the gross amount.
        if (!item.locationID.isEmpty())
            commands << StockCard::spSaveToStockCard({.revenueCode = item.revenueID,
                                                      .itemCode = item.itemID,
                                                      .orNumber = m_orNumber,
                                                      .quantity = -double(item.quantity),
                                                      .amount = -item.net,
                                                      .userID = m_session.collector,
                                                      .location = item.locationID,
                                                      .discountCode = item.discountType,
                                                      .payorID = WalkIn,
                                                      .chargeSlip = item.chargeSlip,
                                                      .itemDiscount = item.discount,
                                                      .serverDate = m_session.serverDate});
        // The discount row keeps the item's sign rather than negating it, and books the discount
        // type, or "SE" when empty, as the revenue code. A zero discount writes no row.
        if (item.discount != Currency())
            commands << StoredProcs::spSaveToCashTrans({.revenueCode = walkInDiscountType(item),
                                                        .orNumber = m_orNumber,
                                                        .collectionDate = m_session.cutOffDate,
                                                        .amount = item.discount,
                                                        .cashierID = m_session.collector,
                                                        .departmentID = item.sourceID,
                                                        .requestDoc = item.requestDocID,
                                                        .assessID = item.assessID,
                                                        .accountCode = item.referenceCode,
                                                        .idNum = item.idNum});
    } else {
        // A line whose revenue ID is "MD" is recorded as type "P", and every other line as "D".
        commands << StoredProcs::spSavePaymentDiscount(
            {.payor = m_payor,
             .amount = -item.amount,
             .cashierID = m_session.collector,
             .recordType = item.revenueID == QLatin1String("MD") ? QStringLiteral("P") : QStringLiteral("D"),
             .collectionDate = VB::DateText(m_session.cutOffDate),
             .payorID = item.idNum,
             .code = item.revenueID,
             .subCode = item.itemID,
             .patientType = ReceiptPosting::PatientType(item.idNum),
             .orNumber = m_itemReference,
             .chargeSlip = item.chargeSlip,
             .quantity = -double(item.quantity),
             .discountCode = item.discountType,
             .netAmount = -item.net,
             .receiptType = m_payMode,
             .idNum = item.idNum});
        // discounted flags the row whenever the item carried any nonzero discount. The amount is
        // gross, and the OR field is the item reference.
        if (!item.locationID.isEmpty())
            commands << StockCard::spSaveToStockCard({.revenueCode = item.revenueID,
                                                      .itemCode = item.itemID,
                                                      .orNumber = m_itemReference,
                                                      .quantity = -double(item.quantity),
                                                      .amount = -item.amount,
                                                      .userID = m_session.collector,
                                                      .location = item.locationID,
                                                      .discountCode = item.discountType,
                                                      .payorID = item.idNum,
                                                      .discounted = item.discount != Currency(),
                                                      .chargeSlip = item.chargeSlip,
                                                      .serverDate = m_session.serverDate});
    }
}

// The payment, the discount and the discount's cash side of the slip, taken back.
void RefundPosting::addSlipRecords(QList<DatabaseCommand> &commands, const Item &slip) const
{
    // Every slip record shares the payor, collector, collection date, account code, charge slip
    // and pay mode. It is written under the OR number, not the item reference, and its payor ID
    // doubles as its idNum.
    const auto record = [&](Currency amount, const QString &recordType, const QString &payorID, const QString &code,
                            const QString &type) {
        return StoredProcs::spSavePaymentDiscount({.payor = m_payor,
                                                   .amount = amount,
                                                   .cashierID = m_session.collector,
                                                   .recordType = recordType,
                                                   .accountCode = slip.referenceCode,
                                                   .collectionDate = VB::DateText(m_session.cutOffDate),
                                                   .payorID = payorID,
                                                   .code = code,
                                                   .patientType = type,
                                                   .orNumber = m_orNumber,
                                                   .chargeSlip = slip.chargeSlip,
                                                   .receiptType = m_payMode,
                                                   .idNum = payorID});
    };
    // The patient type is derived from the slip's payor and is used by the first two records only.
    // The cash side is always type "O".
    const QString type = ReceiptPosting::PatientType(slip.idNum);
    // A slip of net 900 and discount 100 gives -900 as "C" under "CB", 100 as "D" under its
    // discount type, and -100 as "D" under the walk-in payor with code "IN".
    commands << record(-slip.net, QStringLiteral("C"), slip.idNum, QStringLiteral("CB"), type)
             << record(slip.discount, QStringLiteral("D"), slip.idNum, slip.discountType, type)
             << record(-slip.discount, QStringLiteral("D"), WalkIn, QStringLiteral("IN"), QStringLiteral("O"));
}

// Runs the refundable-amount procedure for the OR number and converts the text of its "Refundable"
// column to a Currency.
Currency RefundPosting::stillHeld(const Database::Connection &connection, const QString &orNumber)
{
    return Currency::fromText(DatabaseCommand(QStringLiteral("BILLING..spCash_RefundableAmount"), {orNumber})
                                  .run(connection)
                                  .text(QStringLiteral("Refundable")));
}

// Every item passed is summed by net, including items without a charge slip, which commands()
// skips. The total goes to the server as two-decimal text, and an empty "Refusal" column means the
// refund passes.
std::optional<QString> RefundPosting::refusal(const Database::Connection &connection, const QList<Item> &items) const
{
    Currency total;
    for (const Item &item : items)
        total += item.net;
    const QString refusal = DatabaseCommand(QStringLiteral("BILLING..spCash_RefundRefusal"),
                                            {m_orNumber, AmountText::TwoDecimals(total)})
                                .run(connection)
                                .text(QStringLiteral("Refusal"));
    if (refusal.isEmpty())
        return std::nullopt;
    return refusal;
}

// The list is ordered as revocations and item records interleaved per item, then one deduction,
// plus slip records, per nonzero slip, and last the receipt's deduction.
QList<DatabaseCommand> RefundPosting::commands(const QList<Item> &items) const
{
    QList<DatabaseCommand> commands;
    QList<Item> slips;
    // Each item is taken by copy, so rewriting its discount type for the slip totals leaves the
    // caller's list untouched.
    for (Item item : items) {
        // An item without a charge slip writes nothing and adds to no slip total.
        if (item.chargeSlip.isEmpty())
            continue;
        // The item is recorded as refunded before its records are written: the receipt's posting
        // procedures take rows for a receipt saved before only while items of it are being refunded.
        commands << DatabaseCommand(QStringLiteral("BILLING..spCash_RevokePaidItem"), {item.assessID, m_orNumber});
        // The item records are written before the discount type is rewritten, so a walk-in's rows
        // carry the type as the grid held it. Only the discount row substitutes "SE".
        addItemRecords(commands, item);
        if (item.idNum == WalkIn && item.discount != Currency())
            item.discountType = walkInDiscountType(item);
        // This is a linear search by charge slip. The first item of a slip seeds its entry, so the
        // slip's payor, reference code, discount type and idNum are that item's. For example,
        // items of 300 and 200 on one slip give a slip amount of 500.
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
        // A slip whose items sum to zero amount gets no deduction and no slip records, and its net
        // stays out of the receipt's total.
        if (slip.amount == Currency())
            continue;
        commands << DatabaseCommand(QStringLiteral("BILLING..spCash_DeductChargeSlips"),
                                    {m_orNumber, slip.chargeSlip, AmountText::TwoDecimals(slip.amount),
                                     AmountText::TwoDecimals(slip.discount), AmountText::TwoDecimals(slip.net)});
        // A walk-in slip's cash side was already written item by item, so it gets only the
        // deduction.
        if (slip.idNum != WalkIn)
            addSlipRecords(commands, slip);
        total += slip.net;
    }
    // This statement is always added. With no slip left it deducts "0.00".
    commands << DatabaseCommand(QStringLiteral("BILLING..spCash_DeductORMaster"),
                                {m_orNumber, AmountText::TwoDecimals(total)});
    return commands;
}

// The statements are all built before the transaction opens. They then run in list order, so each
// item's revocation precedes its records.
void RefundPosting::run(const Database::Connection &connection, const QList<Item> &items) const
{
    const QList<DatabaseCommand> statements = commands(items);
    Database::TransactionGuard transaction(connection);
    for (const DatabaseCommand &statement : statements)
        statement.run(connection);
    transaction.commit();
}
