#pragma once

#include "core/DatabaseCommand.h"

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

// The commands that write a receipt's own records: the receipt master, its lines, the collector's
// OR series, the card payment and the print-buffer row. Their value orders and text forms are shared with other
// programs of the hospital that call the same procedures, so they must not change. Every value
// travels as text; amounts use "." as decimal point. An apostrophe in a payor, a description or
// the cashier's name is stored as a grave accent (`), as the hospital's data has always been.
// Session values (shift, principal OR, batch, collector, user) are read when a builder runs.
namespace Module1 {

// billing..spCash_SaveOR_Master, 27 values: the arguments in order, with gShift, gPrincipalOR,
// gBatch and the signed-in user's employee code between paymentFor and particulars. Amounts in
// the general form ("1250.5", "0"); apostrophes of payor and paymentFor become graves.
DatabaseCommand BuildSaveORMasterSQL(const QString &orNumber, const QString &collectionDate, double amount,
                                     double cashAmount, const QString &checkNum, const QString &bank,
                                     double checkAmount, const QString &pmo, double pmoAmount,
                                     const QString &cashierID, const QString &idNum, const QString &hospNum,
                                     const QString &payor, const QString &paymentType,
                                     const QString &receiptType, const QString &paymentFor,
                                     const QString &particulars, const QString &sourceID,
                                     const QString &checkDate, const QString &cardName,
                                     const QString &cardApproval, const QString &cardDate, double cardAmount);

// BILLING..spCash_SaveChargeSlips4, 20 values in the order of the arguments. Amounts with two
// decimals ("1250.50"), the percentage as a whole number; the description's apostrophes become
// graves.
DatabaseCommand BuildSaveChargeSlipsSQL(const QString &orNumber, const QString &chargeSlip, const QString &source,
                                        const QString &itemCode, Currency amount, const QString &discountCode,
                                        qint16 discountPercent, Currency discountAmount, Currency netAmount,
                                        const QString &accountCode, const QString &principalOR,
                                        const QString &cashierID, const QString &description,
                                        const QString &discountClass, const QString &drCr,
                                        const QString &itemGroup, const QString &fromCharge, const QString &idNum,
                                        const QString &sourceID, const QString &receiptType);

// billing..spCash_UpdateReceipt3, 9 values: gCashierID, the three numbers rounded to whole
// numbers (halves to even), the suffix, gPrincipalOR, gBatch, gCashierName (apostrophes become
// graves) and gReceiptType. The series always belongs to the collector in force, so the given
// cashier ID is not used.
DatabaseCommand BuildUpdateReceiptSQL(double orFrom, double orTo, double orNumber, const QString &cashierID,
                                      const QString &suffix);

// BILLING..spCash_SaveCardMaster, 11 values: the arguments in order, then the OR number again. The
// collection date as "MM/dd/yyyy", the amount with two decimals ("1500.00"); the apostrophes of
// payor and remark become graves.
DatabaseCommand BuildSaveCardMasterSQL(const QString &orNumber, const QString &cardName,
                                       const QDate &collectionDate, double cardAmount, const QString &cashierID,
                                       const QString &idNum, const QString &value7, const QString &payor,
                                       const QString &remark, const QString &employeeCode);

// billing..spCash_SaveDumpTableZolt, 12 values in the order of the arguments; the apostrophes of
// the account code, the description and the OR number become graves.
DatabaseCommand BuildSaveDumpTableSQL(const QString &userID, qint16 detailCount, const QString &accountCode,
                                      const QString &description, const QString &otherAmount,
                                      const QString &totalText, const QString &orNumber,
                                      const QString &amountInWords, const QString &cashMode,
                                      const QString &checkMode, const QString &cardMode,
                                      const QString &totalAmount);

} // namespace Module1
