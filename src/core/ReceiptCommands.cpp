#include "ReceiptCommands.h"

#include "core/SessionValues.h"
#include "platform/VBValue.h"

namespace Module1 {

namespace {

QString grave(QString text)
{
    return text.replace(u'\'', u'`');
}

QString decimalText(double value)
{
    return VB::GeneralForm(value);
}

QString twoDecimals(Currency amount)
{
    return VB::FormatFixed2(amount.toDouble());
}

// Adding 0.0 turns a negative zero into zero, so that -0.4 reads "0", not "-0".
QString wholeNumberText(double value)
{
    return QString::number(VB::Round(value) + 0.0, 'f', 0);
}

} // namespace

DatabaseCommand BuildSaveORMasterSQL(const QString &orNumber, const QString &collectionDate, double amount,
                                     double cashAmount, const QString &checkNum, const QString &bank,
                                     double checkAmount, const QString &pmo, double pmoAmount,
                                     const QString &cashierID, const QString &idNum, const QString &hospNum,
                                     const QString &payor, const QString &paymentType,
                                     const QString &receiptType, const QString &paymentFor,
                                     const QString &particulars, const QString &sourceID,
                                     const QString &checkDate, const QString &cardName,
                                     const QString &cardApproval, const QString &cardDate, double cardAmount)
{
    return DatabaseCommand(QStringLiteral("billing..spCash_SaveOR_Master"),
                           {orNumber, collectionDate, decimalText(amount), decimalText(cashAmount), checkNum,
                            bank, decimalText(checkAmount), pmo, decimalText(pmoAmount), cashierID, idNum,
                            hospNum, grave(payor), paymentType, receiptType, grave(paymentFor), gShift,
                            gPrincipalOR, gBatch, SignedInEmployeeCode(), particulars, sourceID, checkDate,
                            cardName, cardApproval, cardDate, decimalText(cardAmount)});
}

DatabaseCommand BuildSaveChargeSlipsSQL(const QString &orNumber, const QString &chargeSlip, const QString &source,
                                        const QString &itemCode, Currency amount, const QString &discountCode,
                                        qint16 discountPercent, Currency discountAmount, Currency netAmount,
                                        const QString &accountCode, const QString &principalOR,
                                        const QString &cashierID, const QString &description,
                                        const QString &discountClass, const QString &drCr,
                                        const QString &itemGroup, const QString &fromCharge, const QString &idNum,
                                        const QString &sourceID, const QString &receiptType)
{
    return DatabaseCommand(QStringLiteral("BILLING..spCash_SaveChargeSlips4"),
                           {orNumber, chargeSlip, source, itemCode, twoDecimals(amount), discountCode,
                            QString::number(discountPercent), twoDecimals(discountAmount), twoDecimals(netAmount),
                            accountCode, principalOR, cashierID, grave(description), discountClass, drCr,
                            itemGroup, fromCharge, idNum, sourceID, receiptType});
}

DatabaseCommand BuildUpdateReceiptSQL(double orFrom, double orTo, double orNumber, const QString & /*cashierID*/,
                                      const QString &suffix)
{
    return DatabaseCommand(QStringLiteral("billing..spCash_UpdateReceipt3"),
                           {gCashierID, wholeNumberText(orFrom), wholeNumberText(orTo), wholeNumberText(orNumber),
                            suffix, gPrincipalOR, gBatch, grave(gCashierName), gReceiptType});
}

DatabaseCommand BuildSaveCardMasterSQL(const QString &orNumber, const QString &cardName,
                                       const QDate &collectionDate, double cardAmount, const QString &cashierID,
                                       const QString &idNum, const QString &value7, const QString &payor,
                                       const QString &remark, const QString &employeeCode)
{
    return DatabaseCommand(QStringLiteral("BILLING..spCash_SaveCardMaster"),
                           {orNumber, cardName, VB::DateText(collectionDate), VB::FormatFixed2(cardAmount), cashierID,
                            idNum, value7, grave(payor), grave(remark), employeeCode, orNumber});
}

DatabaseCommand BuildSaveDumpTableSQL(const QString &userID, qint16 detailCount, const QString &accountCode,
                                      const QString &description, const QString &otherAmount,
                                      const QString &totalText, const QString &orNumber,
                                      const QString &amountInWords, const QString &cashMode,
                                      const QString &checkMode, const QString &cardMode,
                                      const QString &totalAmount)
{
    return DatabaseCommand(QStringLiteral("billing..spCash_SaveDumpTableZolt"),
                           {userID, QString::number(detailCount), grave(accountCode), grave(description),
                            otherAmount, totalText, grave(orNumber), amountInWords, cashMode, checkMode, cardMode,
                            totalAmount});
}

} // namespace Module1
