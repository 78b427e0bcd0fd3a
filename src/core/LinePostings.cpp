#include "core/ReceiptPosting.h"

#include "core/DataEntryColumns.h"
#include "core/SessionValues.h"
#include "core/StoredProcs.h"
#include "platform/VBValue.h"

using namespace DataEntryColumns;

namespace {

// A line of this source is booked net of its discount, which is booked under this same code too,
// and its discount records go to account "0".
const QString kSourceDI = QStringLiteral("DI");

} // namespace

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
    const bool sourceDI = m_draft.line(row, ColSourceID) == kSourceDI;
    const Currency posted = sourceDI ? amount - lineDiscount : amount;
    const QString discountAccount = sourceDI ? QStringLiteral("0") : accountCode;
    const QString &payor = m_draft.payor;
    const QString receiptType = m_draft.receiptType();

    run(StoredProcs::spSaveOPDTransSlip(lineCode, orNumber, itemCode, 0, m_draft.line(row, ColDrCr), payor,
                                        posted.toDouble(), Module1::gCashierID, Module1::gCutOffDate, accountCode,
                                        0, slipNumber, receiptType, referringDr));
    // A doctor's fee prints at its full amount under the fee's own code, apart from its discount.
    if (m_draft.line(row, ColGroup) == QLatin1String("F"))
        addDetail(QString(), lineCode + itemCode, description, amount, orNumber);
    else
        addDetail(QString(), slipNumber, description, amount, orNumber);

    if (lineDiscount == Currency())
        return;
    if (sourceDI)
        run(StoredProcs::spSaveOPDTransSlip(kSourceDI, orNumber, QString(), 0, QStringLiteral("D"), payor,
                                            lineDiscount.toDouble(), Module1::gCashierID, Module1::gCutOffDate,
                                            QStringLiteral("0"), 0, slipNumber, receiptType, referringDr));
    run(StoredProcs::spSaveOPDTransSlip(discountCode, orNumber, QString(), 0, QStringLiteral("D"), payor,
                                        (-lineDiscount).toDouble(), Module1::gCashierID, Module1::gCutOffDate,
                                        discountAccount, 0, slipNumber, receiptType, referringDr));
    addDetail(QString(), slipNumber, description, -lineDiscount, orNumber);
}

void ReceiptPosting::SaveDepositLine(int row, const QString &orNumber)
{
    const Currency amount = Currency::fromTextOrZero(m_draft.line(row, ColAmount));
    const QString id = m_draft.idNum.trimmed();
    run(StoredProcs::spSavePaymentDiscount(
        m_draft.payor, QString(), QString(), amount.toDouble(), Module1::gCashierID, QStringLiteral("C"), QString(),
        QString(), QString(), m_draft.line(row, ColRefNo), VB::DateText(Module1::gCutOffDate), id,
        m_draft.line(row, ColCode), QString(), PatientType(id), orNumber, QString(), QString(), 0, QString(),
        Currency(), m_draft.receiptType(), QString(), id, false));
    addDetail(QStringLiteral("3"), QStringLiteral("DEPOSIT"), m_draft.line(row, ColDescription), amount, orNumber);
}

void ReceiptPosting::SaveBillPaymentLine(int row, const QString &orNumber)
{
    const Currency amount = Currency::fromTextOrZero(m_draft.line(row, ColAmount));
    const QString id = m_draft.idNum.trimmed();
    const QString code = m_draft.line(row, ColCode);
    const QString itemID = m_draft.line(row, ColItemID);
    const bool doctorsFee = code == QLatin1String("FP");
    run(StoredProcs::spSavePaymentDiscount(
        m_draft.payor, QString(), QString(), amount.toDouble(), Module1::gCashierID,
        doctorsFee ? QStringLiteral("P") : QStringLiteral("C"), QString(), QString(), QString(),
        m_draft.line(row, ColRefNo), VB::DateText(Module1::gCutOffDate), id, code, itemID, PatientType(id),
        orNumber, QString(), QString(), 0, QString(), Currency(), m_draft.receiptType(), QString(), id, false));
    const QString description = m_draft.line(row, ColDescription);
    if (doctorsFee)
        addDetail(QStringLiteral("8"), code + itemID, description, amount, orNumber);
    else
        addDetail(QStringLiteral("2"), QStringLiteral("HB"), description, amount, orNumber);
}
