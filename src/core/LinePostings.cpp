/*
 * Posts one receipt line of one of three kinds, each read from the draft by row. A manual line
 * becomes transaction slips, while a deposit or bill payment becomes one payment record. Each
 * method sends its procedure calls through run() with the session's collector and cut-off date,
 * and adds the printed detail through addDetail() under the OR number its caller gives.
 */
#include "core/ReceiptPosting.h"

#include "core/StoredProcs.h"
#include "platform/VBValue.h"

void ReceiptPosting::SaveManualLine(int row, const QString &orNumber)
{
    const ReceiptLine &line = m_draft.lineAt(row);
    const QString &slipNumber = line.reference;
    const Currency amount = line.amount;
    const QString &accountCode = line.accountCode;
    const QString &lineCode = line.code;
    const QString &itemCode = line.itemID;
    const QString &description = line.description;
    const Currency lineDiscount = line.discountAmount;
    const QString &referringDr = line.referringDr;
    const bool sourceDI = line.sourceID == SourceDI;
    // A SourceDI line posts its amount net of the discount: amount 1000 with discount 100 posts
    // 900, while any other source posts 1000.
    const Currency posted = sourceDI ? amount - lineDiscount : amount;
    const QString &payor = m_draft.payor;
    const QString receiptType = m_draft.receiptType();

    // Fixes what every slip of the line shares, so each call varies only the code, item,
    // debit/credit mark, amount and account.
    const auto slip = [&](const QString &code, const QString &item, const QString &drCr, Currency slipAmount,
                          const QString &account) {
        return StoredProcs::spSaveOPDTransSlip({.code = code, .orNumber = orNumber, .itemCode = item, .drCr = drCr,
                                                .payor = payor, .amount = slipAmount,
                                                .cashierID = m_session.collector,
                                                .collectionDate = m_session.cutOffDate, .accountCode = account,
                                                .chargeSlip = slipNumber, .receiptType = receiptType,
                                                .referringDoctor = referringDr});
    };

    run(slip(lineCode, itemCode, line.drCr, posted, accountCode));
    // A doctor's fee prints under the fee's own code. Its discount prints under the same code, so
    // that the printer adds the two and names the line once.
    const QString printedSlip = line.group == QLatin1String("F") ? lineCode + itemCode : slipNumber;
    // The detail prints the gross amount, not the posted one, so that the negative discount detail
    // below subtracts from it.
    addDetail(QString(), printedSlip, description, amount, orNumber);

    if (lineDiscount == Currency())
        return;
    const QString discountAccount = DiscountAccount(line.sourceID, accountCode);
    // Only a SourceDI line, which already posted the net, gets this extra positive "D" slip under
    // the SourceDI code before the negative one.
    if (sourceDI)
        run(slip(SourceDI, QString(), QStringLiteral("D"), lineDiscount, discountAccount));
    // The discount goes out negated as a slip and as a detail. For example, 1000 with a 100
    // discount prints 1000 and -100 under one slip key.
    run(slip(line.discountCode, QString(), QStringLiteral("D"), -lineDiscount, discountAccount));
    addDetail(QString(), printedSlip, description, -lineDiscount, orNumber);
}

void ReceiptPosting::SaveDepositLine(int row, const QString &orNumber)
{
    const ReceiptLine &line = m_draft.lineAt(row);
    // The trimmed ID is sent as payor ID, as ID number and as the input of PatientType.
    const QString id = m_draft.idNum.trimmed();
    run(StoredProcs::spSavePaymentDiscount({.payor = m_draft.payor,
                                            .amount = line.amount,
                                            .cashierID = m_session.collector,
                                            .recordType = QStringLiteral("C"),
                                            .accountCode = line.accountCode,
                                            .collectionDate = VB::DateText(m_session.cutOffDate),
                                            .payorID = id,
                                            .code = line.code,
                                            .patientType = PatientType(id),
                                            .orNumber = orNumber,
                                            .receiptType = m_draft.receiptType(),
                                            .idNum = id}));
    // Deposits print under "3" and "DEPOSIT", whatever the line's own code is.
    addDetail(QStringLiteral("3"), QStringLiteral("DEPOSIT"), line.description, line.amount, orNumber);
}

void ReceiptPosting::SaveBillPaymentLine(int row, const QString &orNumber)
{
    const ReceiptLine &line = m_draft.lineAt(row);
    const Currency amount = line.amount;
    const QString id = m_draft.idNum.trimmed();
    const QString &code = line.code;
    const QString &itemID = line.itemID;
    // "FP" marks a doctor's fee. It is recorded as type "P" and printed as "8" under the code and
    // item joined (FP with item 123 prints FP123). Any other bill payment is "C" and prints as "2"
    // under "HB".
    const bool doctorsFee = code == QLatin1String("FP");
    run(StoredProcs::spSavePaymentDiscount({.payor = m_draft.payor,
                                            .amount = amount,
                                            .cashierID = m_session.collector,
                                            .recordType = doctorsFee ? QStringLiteral("P") : QStringLiteral("C"),
                                            .accountCode = line.accountCode,
                                            .collectionDate = VB::DateText(m_session.cutOffDate),
                                            .payorID = id,
                                            .code = code,
                                            .subCode = itemID,
                                            .patientType = PatientType(id),
                                            .orNumber = orNumber,
                                            .receiptType = m_draft.receiptType(),
                                            .idNum = id}));
    const QString &description = line.description;
    if (doctorsFee)
        addDetail(QStringLiteral("8"), code + itemID, description, amount, orNumber);
    else
        addDetail(QStringLiteral("2"), QStringLiteral("HB"), description, amount, orNumber);
}
