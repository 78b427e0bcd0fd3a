#include "StoredProcs.h"

#include "core/SessionValues.h"
#include "platform/VBValue.h"

#include <array>
#include <utility>

namespace StoredProcs {

namespace {

QString twoDecimals(Currency amount)
{
    return VB::FormatFixed2(amount.toDouble());
}

QString twoDecimals(float quantity)
{
    return VB::FormatFixed2(quantity);
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

QString departmentMasterProcedure(const QString &deptCode)
{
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
        if (deptCode == code)
            return procedure.toString();
    }
    return QStringLiteral("BILLING..spCash_SaveGenericMaster");
}

} // namespace

DatabaseCommand spSaveAssessmentAccount(const QString &revenueCode, const QString &orNumber, const QString &payor,
                                        const QDate &collectionDate, double amount, double quantity,
                                        const QString &cashierID, const QString &itemCode,
                                        const QString &departmentID, const QString &requestDoc,
                                        const QString &assessID, const QString &hospNum,
                                        const QString &accountCode)
{
    return DatabaseCommand(QStringLiteral("billing..spCash_SaveAssessment_Account"),
                           {revenueCode.toUpper(), orNumber, payor, VB::DateText(collectionDate),
                            VB::GeneralForm(amount), VB::GeneralForm(quantity), cashierID, itemCode, departmentID,
                            requestDoc, assessID, hospNum, accountCode});
}

DatabaseCommand spSaveOPDTransSlip(const QString &code, const QString &orNumber, const QString &itemCode,
                                   double quantity, const QString &drCr, const QString &payor, double amount,
                                   const QString &cashierID, const QDate &collectionDate,
                                   const QString &accountCode, qint16 p11, const QString &chargeSlip,
                                   const QString &receiptType, const QString &referringDoctor)
{
    return DatabaseCommand(QStringLiteral("billing..spCash_SaveOPDTrans_Slip"),
                           {code.toUpper(), orNumber, itemCode, VB::GeneralForm(quantity), drCr, payor,
                            VB::GeneralForm(amount), cashierID, VB::DateText(collectionDate), accountCode,
                            QString::number(p11), chargeSlip, receiptType, referringDoctor});
}

DatabaseCommand spSaveToCommunication(const QString &revenueCode, const QString &orNumber, const QString &payor,
                                      Currency amount, float quantity, const QString &userID,
                                      const QString &itemCode, const QString &departmentID,
                                      const QString &requestDoc, const QString &assessID, const QString &hospNum,
                                      const QString &discountCode, Currency netAmount)
{
    return DatabaseCommand(QStringLiteral("BILLING..spCash_SaveToCommunication2"),
                           {revenueCode, orNumber, payor, twoDecimals(amount), twoDecimals(quantity), userID,
                            itemCode, departmentID, requestDoc, assessID, hospNum, discountCode,
                            twoDecimals(netAmount)});
}

DatabaseCommand spSaveToCashTrans(const QString &revenueCode, const QString &orNumber, Currency amount,
                                  float quantity, const QString &cashierID, const QString &itemCode,
                                  const QString &departmentID, const QString &requestDoc, const QString &assessID,
                                  const QString &accountCode, const QString &discountCode, Currency netAmount,
                                  const QString &idNum, bool vatExempt)
{
    return DatabaseCommand(QStringLiteral("BILLING..spCash_SaveToCashTrans2"),
                           {revenueCode, orNumber, VB::DateText(Module1::gCutOffDate), twoDecimals(amount),
                            twoDecimals(quantity), cashierID, itemCode, departmentID, requestDoc, assessID,
                            accountCode, discountCode, twoDecimals(netAmount), idNum, QString(),
                            flagText(vatExempt)});
}

DatabaseCommand spSaveDepartmentMaster(const QString &deptCode, const QString &key)
{
    return DatabaseCommand(departmentMasterProcedure(deptCode), {key});
}

DatabaseCommand spSavePaymentDiscount(const QString &payor, const QString &p2, const QString &p3, double amount,
                                      const QString &cashierID, const QString &recordType, const QString &p7,
                                      const QString &p8, const QString &p9, const QString &accountCode,
                                      const QString &collectionDate, const QString &payorID, const QString &code,
                                      const QString &subCode, const QString &patientType, const QString &orNumber,
                                      const QString &sourceID, const QString &chargeSlip, double quantity,
                                      const QString &discountCode, Currency netAmount,
                                      const QString &receiptType, const QString &packageCode,
                                      const QString &idNum, bool vatExempt)
{
    return DatabaseCommand(QStringLiteral("billing..spCash_SavePayment_Discount"),
                           {payor, p2, p3, VB::GeneralForm(amount), cashierID, recordType, p7, p8, p9, accountCode,
                            collectionDate, payorID, code, subCode, patientType, orNumber, sourceID, chargeSlip,
                            VB::FormatFixed2(quantity), discountCode, twoDecimals(netAmount), receiptType,
                            packageCode, idNum, QString(), QString(), QString(), QString(), QString(), QString(),
                            flagText(vatExempt)});
}

} // namespace StoredProcs
