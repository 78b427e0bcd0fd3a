#pragma once

#include "core/DatabaseCommand.h"

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

// The commands through which a paid item reaches the rest of the hospital: doctors' assessment
// accounts, out-patient transaction slips, communication and cash-transaction records, the
// departments' masters and the payment and discount records. Other programs of the hospital call
// the same procedures, so their value orders and text forms must not change. Every value travels
// as text with "." as decimal point: amounts in the general form ("1250.5") or as "0.00", as each
// builder says, quantities likewise, dates as "MM/dd/yyyy", flags as "True" or "False".
// Nothing is trimmed and apostrophes stay as typed.
//
// Each builder takes one struct of named values, declared in the procedure's order; a value not
// given is empty text, 0 or false.
namespace StoredProcs {

struct AssessmentAccount
{
    QString revenueCode{}; // sent in capitals
    QString orNumber{};
    QString payor{};
    QDate collectionDate{};
    Currency amount{};
    double quantity = 0;
    QString cashierID{};
    QString itemCode{};
    QString departmentID{};
    QString requestDoc{};
    QString assessID{};
    QString hospNum{};
    QString accountCode{};
};

// billing..spCash_SaveAssessment_Account, 13 values; amount and quantity in the general form.
DatabaseCommand spSaveAssessmentAccount(const AssessmentAccount &values);

struct OPDTransSlip
{
    QString code{}; // sent in capitals
    QString orNumber{};
    QString itemCode{};
    double quantity = 0; // quantity and amount keep the sign they were given
    QString drCr{};
    QString payor{};
    Currency amount{};
    QString cashierID{};
    QDate collectionDate{};
    QString accountCode{};
    qint16 flag = 0;
    QString chargeSlip{};
    QString receiptType{};
    QString referringDoctor{};
};

// billing..spCash_SaveOPDTrans_Slip, 14 values; quantity and amount in the general form.
DatabaseCommand spSaveOPDTransSlip(const OPDTransSlip &values);

struct Communication
{
    QString revenueCode{};
    QString orNumber{};
    QString payor{};
    Currency amount{};
    float quantity = 0;
    QString userID{};
    QString itemCode{};
    QString departmentID{};
    QString requestDoc{};
    QString assessID{};
    QString hospNum{};
    QString discountCode{};
    Currency netAmount{};
};

// BILLING..spCash_SaveToCommunication2, 13 values; amounts and quantity as "0.00".
DatabaseCommand spSaveToCommunication(const Communication &values);

struct CashTrans
{
    QString revenueCode{};
    QString orNumber{};
    QDate collectionDate{};
    Currency amount{};
    float quantity = 0;
    QString cashierID{};
    QString itemCode{};
    QString departmentID{};
    QString requestDoc{};
    QString assessID{};
    QString accountCode{};
    QString discountCode{};
    Currency netAmount{};
    QString idNum{};
    bool vatExempt = false;
};

// BILLING..spCash_SaveToCashTrans2, 16 values: the members in order, with an empty text before the
// VAT-exempt flag; amounts and quantity as "0.00".
DatabaseCommand spSaveToCashTrans(const CashTrans &values);

// The master procedure of the department that performs the item, with the item's assessment ID as
// its one value. Department codes are matched exactly; any other code, "" included, goes to the
// generic master.
DatabaseCommand spSaveDepartmentMaster(const QString &deptCode, const QString &key);

struct PaymentDiscount
{
    QString payor{};
    // value02, value03 and value07 to value09 go to the record's columns of the same names, which
    // the hospital's programs keep for their own use; the receipt leaves them empty.
    QString value02{};
    QString value03{};
    Currency amount{};
    QString cashierID{};
    QString recordType{}; // "C" a payment, "P" a doctor's fee payment, "D" a discount
    QString value07{};
    QString value08{};
    QString value09{};
    QString accountCode{};
    QString collectionDate{}; // "MM/dd/yyyy"
    QString payorID{};
    QString code{};
    QString subCode{};
    QString patientType{};
    QString orNumber{};
    QString sourceID{};
    QString chargeSlip{};
    double quantity = 0;
    QString discountCode{};
    Currency netAmount{};
    QString receiptType{};
    QString packageCode{};
    QString idNum{};
    bool vatExempt = false;
};

// billing..spCash_SavePayment_Discount, 31 values: the members in order with six empty texts
// before the VAT-exempt flag; the amount in the general form, quantity and net amount as "0.00".
DatabaseCommand spSavePaymentDiscount(const PaymentDiscount &values);

} // namespace StoredProcs
