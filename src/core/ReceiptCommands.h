#pragma once

#include "core/DatabaseCommand.h"
#include "core/SaveSession.h"

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

// The commands that write a receipt's own records: the receipt master, its lines, the collector's
// OR series, the card payment and the print-buffer row. Their value orders and text forms are shared with other
// programs of the hospital that call the same procedures, so they must not change. Every value
// travels as text; amounts use "." as decimal point. An apostrophe in a payor, a description or
// the cashier's name is stored as a grave accent (`), as the hospital's data has always been.
// The builders that record the session (shift, principal OR, batch, collector, user) take it as a
// value.
namespace Module1 {

struct ORMaster
{
    QString orNumber{};
    QString collectionDate{};
    Currency amount{};
    Currency cashAmount{};
    QString checkNum{};
    QString bank{};
    Currency checkAmount{};
    QString pmo{};
    Currency pmoAmount{};
    QString cashierID{};
    QString idNum{};
    QString hospNum{};
    QString payor{};
    QString paymentType{};
    QString receiptType{};
    QString paymentFor{};
    QString particulars{};
    QString sourceID{};
    QString checkDate{};
    QString cardName{};
    QString cardApproval{};
    QString cardDate{};
    Currency cardAmount{};
};

// billing..spCash_SaveOR_Master, 27 values: the members in order, with the session's shift,
// principal OR, batch and employee code between paymentFor and particulars. Amounts in the general
// form ("1250.5", "0"); apostrophes of payor and paymentFor become graves.
DatabaseCommand BuildSaveORMasterSQL(const ORMaster &values, const SaveSession &session);

struct ChargeSlip
{
    QString orNumber{};
    QString chargeSlip{};
    QString source{};
    QString itemCode{};
    Currency amount{};
    QString discountCode{};
    qint16 discountPercent = 0;
    Currency discountAmount{};
    Currency netAmount{};
    QString accountCode{};
    QString principalOR{};
    QString cashierID{};
    QString description{};
    QString discountClass{};
    QString drCr{};
    QString itemGroup{};
    QString fromCharge{};
    QString idNum{};
    QString sourceID{};
    QString receiptType{};
};

// BILLING..spCash_SaveChargeSlips4, 20 values in the order of the members. Amounts with two
// decimals ("1250.50"), the percentage as a whole number; the description's apostrophes become
// graves.
DatabaseCommand BuildSaveChargeSlipsSQL(const ChargeSlip &values);

// billing..spCash_UpdateReceipt3, 9 values: the session's collector, its OR series from and to and
// the given number, each rounded to a whole number (halves to even), its suffix, principal OR,
// batch, cashier name (apostrophes become graves) and receipt style.
DatabaseCommand BuildUpdateReceiptSQL(const SaveSession &session, double orNumber);

struct CardMaster
{
    QString orNumber{}; // sent again as the last value
    QString cardName{};
    QDate collectionDate{};
    Currency cardAmount{};
    QString cashierID{};
    QString idNum{};
    QString value07{}; // the record's column of that name, which the receipt leaves empty
    QString payor{};
    QString remark{};
    QString employeeCode{};
};

// BILLING..spCash_SaveCardMaster, 11 values: the members in order, then the OR number again. The
// collection date as "MM/dd/yyyy", the amount with two decimals ("1500.00"); the apostrophes of
// payor and remark become graves.
DatabaseCommand BuildSaveCardMasterSQL(const CardMaster &values);

struct DumpTable
{
    QString userID{};
    qint16 detailCount = 0;
    QString accountCode{};
    QString description{};
    QString otherAmount{};
    QString totalText{};
    QString orNumber{};
    QString amountInWords{};
    QString cashMode{};
    QString checkMode{};
    QString cardMode{};
    QString totalAmount{};
};

// billing..spCash_SaveDumpTableZolt, 12 values in the order of the members; the apostrophes of
// the account code, the description and the OR number become graves.
DatabaseCommand BuildSaveDumpTableSQL(const DumpTable &values);

} // namespace Module1
