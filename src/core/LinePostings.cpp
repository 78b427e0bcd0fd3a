#include "core/ReceiptPosting.h"

#include "core/DataEntryColumns.h"
#include "core/StoredProcs.h"
#include "platform/VBValue.h"

using namespace DataEntryColumns;

void ReceiptPosting::SaveManualLine(int row, const QString &orNumber)
{
    const QString slipNumber = m_draft.line(row, ColReference);
    const Currency amount = Currency::fromTextOrZero(m_draft.line(row, ColAmount));
    const QString accountCode = m_draft.line(row, ColRefNo);
    const QString lineCode = m_draft.line(row, ColCode);
    const QString itemCode = m_draft.line(row, ColItemID);
    const QString description = m_draft.line(row, ColDescription);
    const QString discountCode = m_draft.line(row, ColDiscCode);
    const Currency lineDiscount = Currency::fromTextOrZero(m_draft.line(row, ColDiscAmount));
    const QString referringDr = m_draft.line(row, ColReferringDr);
    const QString source = m_draft.line(row, ColSourceID);
    const bool sourceDI = source == SourceDI;
    const Currency posted = sourceDI ? amount - lineDiscount : amount;
    const QString &payor = m_draft.payor;
    const QString receiptType = m_draft.receiptType();

    const auto slip = [&](const QString &code, const QString &item, const QString &drCr, Currency slipAmount,
                          const QString &account) {
        return StoredProcs::spSaveOPDTransSlip({.code = code, .orNumber = orNumber, .itemCode = item, .drCr = drCr,
                                                .payor = payor, .amount = slipAmount.toDouble(),
                                                .cashierID = m_session.collector,
                                                .collectionDate = m_session.cutOffDate, .accountCode = account,
                                                .chargeSlip = slipNumber, .receiptType = receiptType,
                                                .referringDoctor = referringDr});
    };

    run(slip(lineCode, itemCode, m_draft.line(row, ColDrCr), posted, accountCode));
    // A doctor's fee prints at its full amount under the fee's own code, apart from its discount.
    if (m_draft.line(row, ColGroup) == QLatin1String("F"))
        addDetail(QString(), lineCode + itemCode, description, amount, orNumber);
    else
        addDetail(QString(), slipNumber, description, amount, orNumber);

    if (lineDiscount == Currency())
        return;
    const QString discountAccount = DiscountAccount(source, accountCode);
    if (sourceDI)
        run(slip(SourceDI, QString(), QStringLiteral("D"), lineDiscount, discountAccount));
    run(slip(discountCode, QString(), QStringLiteral("D"), -lineDiscount, discountAccount));
    addDetail(QString(), slipNumber, description, -lineDiscount, orNumber);
}

void ReceiptPosting::SaveDepositLine(int row, const QString &orNumber)
{
    const Currency amount = Currency::fromTextOrZero(m_draft.line(row, ColAmount));
    const QString id = m_draft.idNum.trimmed();
    run(StoredProcs::spSavePaymentDiscount({.payor = m_draft.payor,
                                            .amount = amount.toDouble(),
                                            .cashierID = m_session.collector,
                                            .recordType = QStringLiteral("C"),
                                            .accountCode = m_draft.line(row, ColRefNo),
                                            .collectionDate = VB::DateText(m_session.cutOffDate),
                                            .payorID = id,
                                            .code = m_draft.line(row, ColCode),
                                            .patientType = PatientType(id),
                                            .orNumber = orNumber,
                                            .receiptType = m_draft.receiptType(),
                                            .idNum = id}));
    addDetail(QStringLiteral("3"), QStringLiteral("DEPOSIT"), m_draft.line(row, ColDescription), amount, orNumber);
}

void ReceiptPosting::SaveBillPaymentLine(int row, const QString &orNumber)
{
    const Currency amount = Currency::fromTextOrZero(m_draft.line(row, ColAmount));
    const QString id = m_draft.idNum.trimmed();
    const QString code = m_draft.line(row, ColCode);
    const QString itemID = m_draft.line(row, ColItemID);
    const bool doctorsFee = code == QLatin1String("FP");
    run(StoredProcs::spSavePaymentDiscount({.payor = m_draft.payor,
                                            .amount = amount.toDouble(),
                                            .cashierID = m_session.collector,
                                            .recordType = doctorsFee ? QStringLiteral("P") : QStringLiteral("C"),
                                            .accountCode = m_draft.line(row, ColRefNo),
                                            .collectionDate = VB::DateText(m_session.cutOffDate),
                                            .payorID = id,
                                            .code = code,
                                            .subCode = itemID,
                                            .patientType = PatientType(id),
                                            .orNumber = orNumber,
                                            .receiptType = m_draft.receiptType(),
                                            .idNum = id}));
    const QString description = m_draft.line(row, ColDescription);
    if (doctorsFee)
        addDetail(QStringLiteral("8"), code + itemID, description, amount, orNumber);
    else
        addDetail(QStringLiteral("2"), QStringLiteral("HB"), description, amount, orNumber);
}
