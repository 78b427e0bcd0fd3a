#include "core/ReceiptSave.h"

#include "core/ItemWalk.h"
#include "core/ReceiptCommands.h"
#include "core/ReceiptPosting.h"
#include "core/StoredProcs.h"
#include "platform/Currency.h"
#include "platform/VBValue.h"

#include <QStringList>
#include <utility>

namespace {

// The overall discount code: the first two characters of the discount type shown.
QString discountCode(const ReceiptDraft &draft)
{
    return draft.discountType.left(2);
}

// A tender amount as the receipt master takes it: an empty box is 0, any other text must be a
// number.
Currency tenderAmount(const QString &text)
{
    return text.isEmpty() ? Currency() : Currency::fromText(text);
}

// How a line is posted: by the receipt's type first, then by the line's marks.
enum class LineKind { Deposit, BillPayment, Manual, Package, Charged, CashPayor, Assessment };

LineKind kindOf(const ReceiptDraft &draft, const ReceiptLine &line)
{
    const QString type = draft.receiptType();
    if (type == QLatin1String("D"))
        return LineKind::Deposit;
    if (type == QLatin1String("I") || type == QLatin1String("O") || type == QLatin1String("L"))
        return LineKind::BillPayment;
    if (!line.loaded)
        return LineKind::Manual;
    if (!line.packageCode.trimmed().isEmpty())
        return LineKind::Package;
    if (line.fromCharge == QLatin1String("Y"))
        return LineKind::Charged;
    if (line.idNum == QLatin1String("CASH"))
        return LineKind::CashPayor;
    return LineKind::Assessment;
}

void postLine(ReceiptPosting &posting, int row, const ReceiptLine &line, const QString &orNumber)
{
    switch (kindOf(posting.draft(), line)) {
    case LineKind::Deposit:
        posting.SaveDepositLine(row, orNumber);
        break;
    case LineKind::BillPayment:
        posting.SaveBillPaymentLine(row, orNumber);
        break;
    case LineKind::Manual:
        posting.SaveManualLine(row, orNumber);
        break;
    case LineKind::Package:
        posting.SavePackageSlipLine(row, orNumber);
        break;
    case LineKind::Charged:
        posting.SaveChargedSlipLine(row, orNumber);
        break;
    case LineKind::CashPayor:
        posting.SaveSlipLineCashPayor(row, orNumber);
        break;
    case LineKind::Assessment:
        posting.SaveAssessmentSlipLine(row, orNumber);
        break;
    }
}

// What the posted lines mark paid: a charged line its charge slip, a line loaded from an
// assessment the items it carries.
struct PaidItems
{
    QStringList assessIDs;
    QStringList chargeSlips;
};

PaidItems paidItemsOf(const ReceiptDraft &draft)
{
    PaidItems paid;
    for (const ReceiptLine &line : draft.lines) {
        if (!line.hasAmount)
            continue;
        const QString &slipNumber = line.reference;
        switch (kindOf(draft, line)) {
        case LineKind::Charged:
            paid.chargeSlips << slipNumber;
            break;
        case LineKind::Package:
        case LineKind::CashPayor:
        case LineKind::Assessment:
            for (const ItemWalk::Item &item :
                 ItemWalk::ItemsOfLine(draft, slipNumber, Currency(), ItemWalk::VatExemption::Ignore))
                paid.assessIDs << item.assessID;
            break;
        case LineKind::Deposit:
        case LineKind::BillPayment:
        case LineKind::Manual:
            break;
        }
    }
    return paid;
}

// The line as the receipt's own record of what it paid.
DatabaseCommand receiptLine(const ReceiptPosting &posting, const ReceiptLine &line, const QString &orNumber)
{
    return Module1::BuildSaveChargeSlipsSQL(
        {.orNumber = orNumber, .chargeSlip = line.reference, .source = line.sourceID, .itemCode = line.itemID,
         .amount = line.amount, .discountCode = line.discountCode, .discountPercent = qint16(VB::CInt(line.percent)),
         .discountAmount = line.discountAmount, .netAmount = line.net, .accountCode = line.accountCode,
         .principalOR = posting.session().principalOR, .cashierID = posting.session().collector,
         .description = line.description, .discountClass = line.discountClass, .drCr = line.drCr,
         .itemGroup = line.group, .fromCharge = line.fromCharge, .idNum = line.idNum, .sourceID = line.sourceID,
         .receiptType = posting.draft().receiptType()});
}

// Texts as one value of a text array, each quoted, so that the server reads every text as it is.
QString arrayText(const QStringList &texts)
{
    QStringList quoted;
    for (QString text : texts) {
        text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        quoted << u'"' + text + u'"';
    }
    return u'{' + quoted.join(u',') + u'}';
}

// The rows of what the receipt marks paid are locked first, all at once and in the order of their
// keys, whatever the order of the lines: two receipts that pay some of the same slips then wait for
// each other at this step, never each for a row that the other has marked.
void lockPaidItems(ReceiptPosting &posting)
{
    const PaidItems paid = paidItemsOf(posting.draft());
    if (paid.assessIDs.isEmpty() && paid.chargeSlips.isEmpty())
        return;
    posting.run(DatabaseCommand(QStringLiteral("billing..spCash_LockReceiptItems"),
                                {arrayText(paid.assessIDs), arrayText(paid.chargeSlips)}));
}

// The overall discount as a payment-discount record, a negative receipt line and a print detail.
// Its receipt line goes with the last line, and its detail with the detail posted last, so that the
// printer adds it to what that detail paid: the discount names nothing that the lines do not name
// already.
void postOverallDiscount(ReceiptPosting &posting, const QString &orNumber, Currency discount,
                         const ReceiptLine &last)
{
    const ReceiptDraft &draft = posting.draft();
    const SaveSession &session = posting.session();
    const QString code = discountCode(draft);
    const Currency amount = -discount;
    posting.run(StoredProcs::spSavePaymentDiscount(
        {.payor = draft.payor, .amount = amount, .cashierID = session.collector, .recordType = QStringLiteral("D"),
         .collectionDate = VB::DateText(session.cutOffDate), .payorID = QStringLiteral("CASH"), .code = code,
         .patientType = ReceiptPosting::PatientType(last.idNum), .orNumber = orNumber, .quantity = 1,
         .receiptType = draft.receiptType(), .idNum = last.idNum}));
    posting.run(Module1::BuildSaveChargeSlipsSQL(
        {.orNumber = orNumber, .chargeSlip = last.reference, .source = code, .amount = amount, .netAmount = amount,
         .accountCode = last.accountCode, .principalOR = session.principalOR, .cashierID = session.collector,
         .discountClass = last.discountClass, .drCr = last.drCr, .itemGroup = last.group, .fromCharge = last.fromCharge,
         .idNum = last.idNum, .sourceID = last.sourceID, .receiptType = draft.receiptType()}));
    const PrintDetail paid = posting.details().isEmpty() ? PrintDetail() : posting.details().last();
    posting.addDetail(paid.accountCode, paid.chargeSlip, paid.description, amount, orNumber);
}

// The receipt master, then the columns its procedure does not take, the save key among them.
void postMaster(ReceiptPosting &posting, const QString &orNumber, Currency receiptAmount, const QString &summary,
                const ReceiptLine &last, const QUuid &saveKey)
{
    const ReceiptDraft &draft = posting.draft();
    const SaveSession &session = posting.session();
    posting.run(Module1::BuildSaveORMasterSQL(
        {.orNumber = orNumber, .collectionDate = VB::DateText(session.cutOffDate),
         .amount = receiptAmount, .cashAmount = tenderAmount(draft.cashAmount),
         .checkNum = draft.checkNum, .bank = draft.draweeBank, .checkAmount = ReceiptSave::CheckAmount(draft),
         .cashierID = session.collector, .idNum = draft.idNum, .payor = draft.payor,
         .paymentType = ReceiptPosting::PatientType(draft.idNum), .receiptType = draft.receiptType(),
         .paymentFor = summary, .particulars = draft.particulars, .sourceID = last.sourceID,
         .checkDate = draft.checkDate, .cardName = draft.card, .cardApproval = draft.approval,
         .cardDate = draft.cardDate, .cardAmount = tenderAmount(draft.cardAmount)},
        session));
    posting.run(DatabaseCommand(QStringLiteral("billing..spCash_SaveOR_MasterExtra"),
                                {orNumber, draft.seniorID, draft.remarks, draft.cardHolder,
                                 VB::GeneralForm(draft.vatExempt), VB::GeneralForm(draft.vat),
                                 saveKey.toString(QUuid::WithoutBraces)}));
}

// The card payment of a receipt, when a card paid any of it.
void postCard(const Database::Connection &connection, const SaveSession &session, const ReceiptDraft &draft,
              const QString &reference, const QString &remark)
{
    const Currency cardAmount = Currency::fromTextOrZero(draft.cardAmount);
    if (cardAmount == Currency())
        return;
    Module1::BuildSaveCardMasterSQL({.orNumber = reference, .cardName = draft.card,
                                     .collectionDate = session.cutOffDate, .cardAmount = cardAmount,
                                     .cashierID = session.collector, .idNum = draft.idNum, .payor = draft.payor,
                                     .remark = remark, .employeeCode = session.employeeCode})
        .run(connection);
}

} // namespace

ReceiptSave::ReceiptSave(Database::Connection connection, SaveSession session, const ReceiptDraft &draft)
    : m_connection(std::move(connection))
    , m_session(std::move(session))
    , m_draft(draft)
{
}

double ReceiptSave::post(double orCounter)
{
    ReceiptPosting posting(m_connection, m_session, m_draft);
    const QString orNumber = m_draft.refNum;
    Currency netTotal;
    // The last line posted: the overall discount and the receipt master carry its values, all empty
    // when no line was posted.
    ReceiptLine last;
    lockPaidItems(posting);
    for (int row = 1; row <= m_draft.lineCount(); ++row) {
        const ReceiptLine &line = m_draft.lineAt(row);
        if (!line.hasAmount)
            continue;
        netTotal += line.net;
        last = line;
        postLine(posting, row, line, orNumber);
        posting.run(receiptLine(posting, line, orNumber));
    }

    const double nextCounter = orCounter + 1;
    posting.run(Module1::BuildUpdateReceiptSQL(m_session, nextCounter));

    Currency discount;
    if (!m_draft.discount.isEmpty()) {
        discount = Currency::fromTextOrZero(m_draft.discount);
        postOverallDiscount(posting, orNumber, discount, last);
    }

    const QString summary = LineSummary(m_draft);
    postMaster(posting, orNumber, netTotal - discount, summary, last, m_saveKey);
    postCard(m_connection, m_session, m_draft, orNumber, summary);
    m_details = posting.details();
    return nextCounter;
}

bool ReceiptSave::IsStored() const
{
    return !DatabaseCommand(QStringLiteral("billing..spCash_ReceiptOfSaveKey"),
                            {m_saveKey.toString(QUuid::WithoutBraces)})
                .run(m_connection)
                .eof();
}

QString ReceiptSave::LineSummary(const ReceiptDraft &draft)
{
    QStringList items;
    for (const ReceiptLine &line : draft.lines) {
        const QString &reference = line.reference;
        const QString &description = line.description;
        if (reference.startsWith(QLatin1String("MD")) || reference == QLatin1String("HB"))
            items << description;
        else if (!reference.isEmpty())
            items << reference;
        else if (!description.isEmpty())
            items << description;
    }
    return items.join(QLatin1String("; "));
}

Currency ReceiptSave::CheckAmount(const ReceiptDraft &draft)
{
    return tenderAmount(draft.checkAmount);
}

void SaveOthers(const Database::Connection &connection, const SaveSession &session, const ReceiptDraft &draft)
{
    const QString reference = QStringLiteral("OR000000");
    StoredProcs::spSaveOPDTransSlip({.code = draft.transCode, .orNumber = reference, .quantity = 1,
                                     .drCr = QStringLiteral("D"), .payor = draft.payor,
                                     .amount = Currency::fromTextOrZero(draft.grossAmount),
                                     .cashierID = session.collector,
                                     .collectionDate = session.cutOffDate, .receiptType = draft.receiptType(),
                                     .referringDoctor = draft.referringDr})
        .run(connection);
    if (!draft.discount.isEmpty()) {
        StoredProcs::spSavePaymentDiscount(
            {.payor = draft.payor, .amount = -Currency::fromTextOrZero(draft.discount), .cashierID = session.collector,
             .recordType = QStringLiteral("D"), .collectionDate = VB::DateText(session.cutOffDate),
             .payorID = QStringLiteral("CASH"), .code = discountCode(draft), .patientType = QStringLiteral("O"),
             .orNumber = reference, .quantity = 1, .receiptType = draft.receiptType()})
            .run(connection);
    }
    postCard(connection, session, draft, reference, draft.particulars);
}
