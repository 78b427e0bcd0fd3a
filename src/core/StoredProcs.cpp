/*
 * Turns each builder's struct into the text values of one stored procedure, in that procedure's
 * order, and wraps them in a DatabaseCommand for the caller to run. Amounts go out in Currency's
 * general form or as two-decimal text, quantities likewise, and flags as "True" or "False". The
 * department master's procedure is picked from a fixed table by department code. The builders
 * share no state, so they can be called in any order.
 */
#include "StoredProcs.h"

#include "core/AmountText.h"
#include "platform/VBValue.h"

#include <array>
#include <utility>

namespace StoredProcs {

namespace {

// The Currency overload, for amounts and net amounts sent as two-decimal text.
QString twoDecimals(Currency amount)
{
    return AmountText::TwoDecimals(amount);
}

// The float overload, picked by the float quantities of Communication and CashTrans;
// PaymentDiscount's double quantity calls VB::FormatFixed2 directly instead.
QString twoDecimals(float quantity)
{
    return VB::FormatFixed2(quantity);
}

QString flagText(bool flag)
{
    // These procedures take "True"/"False", unlike the stock-card procedures, which take "1"/"0".
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

QString departmentMasterProcedure(const QString &deptCode)
{
    // Ten codes map onto eight procedures: "XR", "CT" and "US" all go to the radiology master.
    static const std::array<std::pair<QStringView, QStringView>, 10> masters{{
        {u"LB", u"BILLING..sp_Cash_SaveLabMaster"},
        {u"XR", u"BILLING..spCash_SaveRadioMaster"},
        {u"CT", u"BILLING..spCash_SaveRadioMaster"},
        {u"US", u"BILLING..spCash_SaveRadioMaster"},
        {u"PA", u"BILLING..sp_Cash_SavePulmoMaster"},
        {u"NU", u"BILLING..sp_Cash_SaveNuclearMaster"},
        {u"HS", u"BILLING..spCash_SaveCardioMaster"},
        {u"PT", u"BILLING..spCash_SavePTLogbook"},
        {u"NE", u"BILLING..sp_Cash_SaveNeuroMaster"},
        {u"MI", u"BILLING..spCash_SaveMRI"},
    }};
    for (const auto &[code, procedure] : masters) {
        // The comparison is exact and case-sensitive, so "CT" finds the radiology master but "ct"
        // does not.
        if (deptCode == code)
            return procedure.toString();
    }
    // Any code not in the table, "" and lower-case codes included, falls through to the generic
    // master.
    return QStringLiteral("BILLING..spCash_SaveGenericMaster");
}

} // namespace

DatabaseCommand spSaveAssessmentAccount(const AssessmentAccount &v)
{
    // Only the revenue code is upper-cased; the other texts are sent exactly as given.
    return DatabaseCommand(QStringLiteral("billing..spCash_SaveAssessment_Account"),
                           {v.revenueCode.toUpper(), v.orNumber, v.payor, VB::DateText(v.collectionDate),
                            v.amount.toText(), VB::GeneralForm(v.quantity), v.cashierID, v.itemCode,
                            v.departmentID, v.requestDoc, v.assessID, v.hospNum, v.accountCode});
}

DatabaseCommand spSaveOPDTransSlip(const OPDTransSlip &v)
{
    // The qint16 flag is sent as its decimal digits, so 1 goes as "1".
    return DatabaseCommand(QStringLiteral("billing..spCash_SaveOPDTrans_Slip"),
                           {v.code.toUpper(), v.orNumber, v.itemCode, VB::GeneralForm(v.quantity), v.drCr, v.payor,
                            v.amount.toText(), v.cashierID, VB::DateText(v.collectionDate), v.accountCode,
                            QString::number(v.flag), v.chargeSlip, v.receiptType, v.referringDoctor});
}

DatabaseCommand spSaveToCommunication(const Communication &v)
{
    return DatabaseCommand(QStringLiteral("BILLING..spCash_SaveToCommunication2"),
                           {v.revenueCode, v.orNumber, v.payor, twoDecimals(v.amount), twoDecimals(v.quantity),
                            v.userID, v.itemCode, v.departmentID, v.requestDoc, v.assessID, v.hospNum,
                            v.discountCode, twoDecimals(v.netAmount)});
}

DatabaseCommand spSaveToCashTrans(const CashTrans &v)
{
    // The empty text at position 15 keeps the VAT-exempt flag in position 16.
    return DatabaseCommand(QStringLiteral("BILLING..spCash_SaveToCashTrans2"),
                           {v.revenueCode, v.orNumber, VB::DateText(v.collectionDate), twoDecimals(v.amount),
                            twoDecimals(v.quantity), v.cashierID, v.itemCode, v.departmentID, v.requestDoc,
                            v.assessID, v.accountCode, v.discountCode, twoDecimals(v.netAmount), v.idNum, QString(),
                            flagText(v.vatExempt)});
}

DatabaseCommand spSaveDepartmentMaster(const QString &deptCode, const QString &key)
{
    return DatabaseCommand(departmentMasterProcedure(deptCode), {key});
}

DatabaseCommand spSavePaymentDiscount(const PaymentDiscount &v)
{
    // collectionDate is already text here and is passed through unchanged; positions 25 to 30 are
    // empty texts before the VAT-exempt flag at 31.
    return DatabaseCommand(QStringLiteral("billing..spCash_SavePayment_Discount"),
                           {v.payor, v.value02, v.value03, v.amount.toText(), v.cashierID, v.recordType,
                            v.value07, v.value08, v.value09, v.accountCode, v.collectionDate, v.payorID, v.code,
                            v.subCode, v.patientType, v.orNumber, v.sourceID, v.chargeSlip,
                            VB::FormatFixed2(v.quantity), v.discountCode, twoDecimals(v.netAmount), v.receiptType,
                            v.packageCode, v.idNum, QString(), QString(), QString(), QString(), QString(), QString(),
                            flagText(v.vatExempt)});
}

} // namespace StoredProcs
