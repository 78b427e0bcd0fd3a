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
// as text with "." as decimal point: amounts given as double in the general form ("1250.5"),
// currency and single amounts as "0.00", dates as "MM/dd/yyyy", flags as "True" or "False".
// Nothing is trimmed and apostrophes stay as typed.
namespace StoredProcs {

// billing..spCash_SaveAssessment_Account, 13 values in the order of the arguments; the revenue
// code in capitals.
DatabaseCommand spSaveAssessmentAccount(const QString &revenueCode, const QString &orNumber, const QString &payor,
                                        const QDate &collectionDate, double amount, double quantity,
                                        const QString &cashierID, const QString &itemCode,
                                        const QString &departmentID, const QString &requestDoc,
                                        const QString &assessID, const QString &hospNum,
                                        const QString &accountCode);

// billing..spCash_SaveOPDTrans_Slip, 14 values in the order of the arguments; the code in
// capitals, quantity and amount with the sign they were given.
DatabaseCommand spSaveOPDTransSlip(const QString &code, const QString &orNumber, const QString &itemCode,
                                   double quantity, const QString &drCr, const QString &payor, double amount,
                                   const QString &cashierID, const QDate &collectionDate,
                                   const QString &accountCode, qint16 p11, const QString &chargeSlip,
                                   const QString &receiptType, const QString &referringDoctor);

// BILLING..spCash_SaveToCommunication2, 13 values in the order of the arguments.
DatabaseCommand spSaveToCommunication(const QString &revenueCode, const QString &orNumber, const QString &payor,
                                      Currency amount, float quantity, const QString &userID,
                                      const QString &itemCode, const QString &departmentID,
                                      const QString &requestDoc, const QString &assessID, const QString &hospNum,
                                      const QString &discountCode, Currency netAmount);

// BILLING..spCash_SaveToCashTrans2, 16 values: the arguments in order with gCutOffDate third (read
// when the builder runs) and an empty text before the VAT-exempt flag.
DatabaseCommand spSaveToCashTrans(const QString &revenueCode, const QString &orNumber, Currency amount,
                                  float quantity, const QString &cashierID, const QString &itemCode,
                                  const QString &departmentID, const QString &requestDoc, const QString &assessID,
                                  const QString &accountCode, const QString &discountCode, Currency netAmount,
                                  const QString &idNum, bool vatExempt);

// The master procedure of the department that performs the item, with the item's assessment ID as
// its one value. Department codes are matched exactly; any other code, "" included, goes to the
// generic master.
DatabaseCommand spSaveDepartmentMaster(const QString &deptCode, const QString &key);

// billing..spCash_SavePayment_Discount, 31 values: the arguments in order with six empty texts
// before the VAT-exempt flag; quantity and net amount as "0.00".
DatabaseCommand spSavePaymentDiscount(const QString &payor, const QString &p2, const QString &p3, double amount,
                                      const QString &cashierID, const QString &recordType, const QString &p7,
                                      const QString &p8, const QString &p9, const QString &accountCode,
                                      const QString &collectionDate, const QString &payorID, const QString &code,
                                      const QString &subCode, const QString &patientType, const QString &orNumber,
                                      const QString &sourceID, const QString &chargeSlip, double quantity,
                                      const QString &discountCode, Currency netAmount,
                                      const QString &receiptType, const QString &packageCode,
                                      const QString &idNum, bool vatExempt);

} // namespace StoredProcs
