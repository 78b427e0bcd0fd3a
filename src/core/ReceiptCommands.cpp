/*
 * Builds the receipt's procedure calls, turning each value into the text its procedure takes:
 * amounts through toText or TwoDecimals, OR series numbers through wholeNumberText, dates through
 * VB::DateText, and free text through grave(). Nothing runs here.
 */
#include "ReceiptCommands.h"

#include "core/AmountText.h"
#include "platform/VBValue.h"

namespace Module1 {

namespace {

// Takes its argument by value, so the caller's string is left as it was.
QString grave(QString text)
{
    return text.replace(u'\'', u'`');
}

// Adding 0.0 turns a negative zero into zero, so that -0.4 reads "0", not "-0".
QString wholeNumberText(double value)
{
    // Fixed notation with no decimals keeps large series numbers out of exponent form: 12345678
    // prints "12345678".
    return QString::number(VB::Round(value) + 0.0, 'f', 0);
}

} // namespace

DatabaseCommand BuildSaveORMasterSQL(const ORMaster &v, const SaveSession &session)
{
    // Apart from the amounts, every member goes as the caller gave it, including the dates and
    // check and card details, which arrive as text.
    return DatabaseCommand(QStringLiteral("billing..spCash_SaveOR_Master"),
                           {v.orNumber, v.collectionDate, v.amount.toText(), v.cashAmount.toText(),
                            v.checkNum, v.bank, v.checkAmount.toText(), v.pmo, v.pmoAmount.toText(),
                            v.cashierID, v.idNum, v.hospNum, grave(v.payor), v.paymentType, v.receiptType,
                            grave(v.paymentFor), session.shift, session.principalOR, session.batch,
                            session.employeeCode, v.particulars, v.sourceID, v.checkDate, v.cardName,
                            v.cardApproval, v.cardDate, v.cardAmount.toText()});
}

DatabaseCommand BuildSaveChargeSlipsSQL(const ChargeSlip &v)
{
    return DatabaseCommand(QStringLiteral("BILLING..spCash_SaveChargeSlips4"),
                           {v.orNumber, v.chargeSlip, v.source, v.itemCode, AmountText::TwoDecimals(v.amount),
                            v.discountCode, QString::number(v.discountPercent),
                            AmountText::TwoDecimals(v.discountAmount), AmountText::TwoDecimals(v.netAmount),
                            v.accountCode, v.principalOR, v.cashierID, grave(v.description), v.discountClass,
                            v.drCr, v.itemGroup, v.fromCharge, v.idNum, v.sourceID, v.receiptType});
}

DatabaseCommand BuildUpdateReceiptSQL(const SaveSession &session, double orNumber)
{
    return DatabaseCommand(QStringLiteral("billing..spCash_UpdateReceipt3"),
                           {session.collector, wholeNumberText(session.orFrom), wholeNumberText(session.orTo),
                            wholeNumberText(orNumber), session.orSuffix, session.principalOR, session.batch,
                            grave(session.cashierName), session.receiptStyle});
}

DatabaseCommand BuildSaveCardMasterSQL(const CardMaster &v)
{
    // Unlike the master's dates, the card's collection date is a QDate and is formatted here.
    return DatabaseCommand(QStringLiteral("BILLING..spCash_SaveCardMaster"),
                           {v.orNumber, v.cardName, VB::DateText(v.collectionDate),
                            AmountText::TwoDecimals(v.cardAmount), v.cashierID, v.idNum, v.value07, grave(v.payor),
                            grave(v.remark), v.employeeCode, v.orNumber});
}

DatabaseCommand BuildSaveDumpTableSQL(const DumpTable &v)
{
    // The detail count is the only number formatted here. The other amounts and the three payment
    // modes arrive as text and go unchanged.
    return DatabaseCommand(QStringLiteral("billing..spCash_SaveDumpTableZolt"),
                           {v.userID, QString::number(v.detailCount), grave(v.accountCode), grave(v.description),
                            v.otherAmount, v.totalText, grave(v.orNumber), v.amountInWords, v.cashMode, v.checkMode,
                            v.cardMode, v.totalAmount});
}

} // namespace Module1
