// The postings of the lines loaded from an assessment or a charge slip: walk-in assessments,
// assessments of registered payors, packages and slips already charged to an account.

#include "core/ItemReference.h"
#include "core/ItemWalk.h"
#include "core/ReceiptPosting.h"
#include "core/StockCard.h"
#include "core/StoredProcs.h"
#include "platform/VBValue.h"

using ItemWalk::Item;
using ItemWalk::VatExemption;

namespace {

// Doctors' fees print one detail per doctor under this account, summed over the whole receipt.
const QString kDoctorsFeeAccount = QStringLiteral("8-84-900");
// The code under which a package's own payment and its discount are booked.
const QString kPackageBill = QStringLiteral("CB");

// The payment record of a loaded line's discount: negative, under the line's payor ID.
StoredProcs::PaymentDiscount LineDiscount(const ReceiptPosting &posting, const ReceiptLine &line,
                                          const QString &orNumber)
{
    // Callers copy this record and overwrite its payor ID, package code or source before running
    // it. The discount account comes from DiscountAccount() of the line's source and account code.
    return {.payor = posting.draft().payor,
            .amount = -line.discountAmount,
            .cashierID = posting.session().collector,
            .recordType = QStringLiteral("D"),
            .accountCode = ReceiptPosting::DiscountAccount(line.sourceID, line.accountCode),
            .collectionDate = VB::DateText(posting.session().cutOffDate),
            .payorID = line.idNum,
            .code = line.discountCode,
            .patientType = ReceiptPosting::PatientType(line.idNum),
            .orNumber = orNumber,
            .chargeSlip = line.reference,
            .receiptType = posting.draft().receiptType(),
            .idNum = line.idNum};
}

// Replaces every apostrophe with a grave accent, so "O'Neil" becomes "O`Neil". Only the cash
// payor's communication records and a package's stock items' communication records pass the payor
// through it.
QString WithGraveAccents(QString text)
{
    return text.replace(u'\'', u'`');
}

// The department that performs the item: the line's source when it has one.
QString DepartmentOf(const QString &source, const Item &item)
{
    return source.isEmpty() ? item.revenueCode : source;
}

QString RecordTypeOf(const Item &item)
{
    // A doctor's fee is recorded as type "P" and any other item as "D", matching the record type
    // of the payment.
    return item.isDoctorsFee() ? QStringLiteral("P") : QStringLiteral("D");
}

bool IsPackagedStock(const Item &item)
{
    // An item code ending in "P" marks stock that also gets a package stock-card row after its
    // own.
    return item.itemCode.endsWith(u'P');
}

DatabaseCommand MarkAssessment(const QString &assessID, const QString &orNumber)
{
    return DatabaseCommand(QStringLiteral("billing..spCash_MarkAssessment"), {assessID, orNumber});
}

DatabaseCommand MarkChargeSlip(const QString &slipNumber, const QString &orNumber)
{
    return DatabaseCommand(QStringLiteral("billing..spCash_MarkChargeSlip"), {slipNumber, orNumber});
}

// A doctor's fee prints under the doctor; any other item adds to its slip's detail.
void AddItemDetail(ReceiptPosting &posting, const Item &item, const QString &slipNumber,
                   const QString &lineDescription, const QString &orNumber)
{
    // A doctor's fee detail is keyed by revenue code plus item code, so each doctor keeps a line
    // of their own. Every other item is keyed by its slip number and carries the line's
    // description.
    if (item.isDoctorsFee())
        posting.addDetail(kDoctorsFeeAccount, item.revenueCode + item.itemCode, item.description, item.gross,
                          orNumber);
    else
        posting.addDetail(QString(), slipNumber, lineDescription, item.gross, orNumber);
}

// The item's communication record, entered by the given user for the given department.
DatabaseCommand CommunicationOf(const Item &item, const QString &orNumber, const QString &payor,
                                const QString &userID, const QString &departmentID, const QString &discountCode)
{
    // The caller chooses the user and department. The cash payor passes the cashier and the item's
    // department, while assessment and package lines pass the assessing user or cashier and the
    // line's source.
    return StoredProcs::spSaveToCommunication(
        {.revenueCode = item.revenueCode, .orNumber = orNumber, .payor = payor, .amount = item.gross,
         .quantity = float(item.quantity), .userID = userID, .itemCode = item.itemCode, .departmentID = departmentID,
         .requestDoc = item.requestDoc, .assessID = item.assessID, .hospNum = item.hospNum,
         .discountCode = discountCode, .netAmount = item.net});
}

// A package line's discount: its discount record, and the same amount booked to the package bill.
void PostPackageDiscount(ReceiptPosting &posting, const ReceiptLine &line, const QString &packageCode,
                         const QString &orNumber)
{
    // Given a discount of 200, this writes -200 under the line's discount code with the package
    // code, and then +200 under "CB" with patient type "O". The printed detail then shows -200.
    StoredProcs::PaymentDiscount discount = LineDiscount(posting, line, orNumber);
    discount.packageCode = packageCode;
    posting.run(StoredProcs::spSavePaymentDiscount(discount));
    StoredProcs::PaymentDiscount billed = discount;
    billed.amount = line.discountAmount;
    billed.code = kPackageBill;
    billed.patientType = QStringLiteral("O");
    posting.run(StoredProcs::spSavePaymentDiscount(billed));
    posting.addDetail(QString(), line.reference, line.description, -line.discountAmount, orNumber);
}

// A walk-in's stock item without an item code cannot go on a stock card: it is posted as any other
// item, under the revenue code that its location stands for where there is one.
void RerouteUnnumberedStock(Item &item)
{
    // Only a walk-in stock item with an empty item code is changed. Location "21" becomes revenue
    // code "SC", "20" becomes "15", and any other location keeps its revenue code but still leaves
    // the stock branch.
    if (!item.itemCode.isEmpty() || !item.stockItem)
        return;
    item.stockItem = false;
    if (item.location == u"21")
        item.revenueCode = QStringLiteral("SC");
    else if (item.location == u"20")
        item.revenueCode = QStringLiteral("15");
}

} // namespace

// The line's discount goes first, as one negative transaction-slip row and a negative detail. Then
// each item is posted by its branch, marked as paid by this OR, and given its detail.
void ReceiptPosting::SaveSlipLineCashPayor(int row, const QString &orNumber)
{
    const ReceiptLine &line = m_draft.lineAt(row);
    const QString &payor = m_draft.payor;
    const QString &cashierID = m_session.collector;

    if (line.discountAmount != Currency()) {
        run(StoredProcs::spSaveOPDTransSlip({.code = line.discountCode, .orNumber = orNumber,
                                             .drCr = QStringLiteral("D"), .payor = payor,
                                             .amount = -line.discountAmount, .cashierID = cashierID,
                                             .collectionDate = m_session.cutOffDate, .accountCode = line.accountCode,
                                             .chargeSlip = line.reference, .receiptType = m_draft.receiptType(),
                                             .referringDoctor = line.referringDr}));
        addDetail(QString(), line.reference, line.description, -line.discountAmount, orNumber);
    }

    // Each item is taken by copy so RerouteUnnumberedStock can change it before the lambdas below
    // read it.
    for (Item item : ItemWalk::ItemsOfLine(m_draft, line.reference, line.discountAmount, VatExemption::Read)) {
        RerouteUnnumberedStock(item);
        // The department master falls back to the revenue code when the item has no department.
        // The communication and cash rows still receive the item's department as it stands, even
        // when empty.
        const QString department = item.departmentID.isEmpty() ? item.revenueCode : item.departmentID;
        // Both lambdas capture by reference and are called after the reroute, so they see the
        // rerouted revenue code.
        const auto communication = [&] {
            return CommunicationOf(item, orNumber, WithGraveAccents(payor), cashierID, item.departmentID,
                                   line.discountCode);
        };
        const auto cashTransaction = [&](bool vatExempt) {
            return StoredProcs::spSaveToCashTrans(
                {.revenueCode = item.revenueCode, .orNumber = orNumber, .collectionDate = m_session.cutOffDate,
                 .amount = item.gross, .quantity = float(item.quantity), .cashierID = cashierID,
                 .itemCode = item.itemCode, .departmentID = item.departmentID, .requestDoc = item.requestDoc,
                 .assessID = item.assessID, .accountCode = line.accountCode, .discountCode = line.discountCode,
                 .netAmount = item.net, .idNum = item.idNum, .vatExempt = vatExempt});
        };

        // Only a stock item passes its own VAT exemption to the cash transaction. A plain item
        // always passes false.
        if (item.stockItem) {
            run(communication());
            run(cashTransaction(item.vatExempt));
            run(StockCard::spSaveToStockCard(
                {.revenueCode = item.revenueCode, .itemCode = item.itemCode, .orNumber = orNumber,
                 .quantity = item.quantity, .amount = item.net, .userID = cashierID,
                 .location = item.location, .discountCode = line.discountCode, .payorID = QStringLiteral("CASH"),
                 .chargeSlip = line.reference, .itemDiscount = item.itemDiscount,
                 .serverDate = m_session.serverDate}));
            run(StoredProcs::spSaveDepartmentMaster(department, item.assessID));
        } else if (item.isDoctorsFee()) {
            run(StoredProcs::spSaveAssessmentAccount(
                {.revenueCode = item.revenueCode, .orNumber = orNumber, .payor = payor,
                 .collectionDate = m_session.cutOffDate, .amount = item.gross, .quantity = item.quantity,
                 .cashierID = cashierID, .itemCode = item.itemCode, .departmentID = item.departmentID,
                 .requestDoc = item.requestDoc, .assessID = item.assessID, .hospNum = item.hospNum,
                 .accountCode = QStringLiteral("8")}));
        } else {
            run(communication());
            run(cashTransaction(false));
            run(StoredProcs::spSaveDepartmentMaster(department, item.assessID));
        }
        // Every item is marked and detailed whichever branch it took, including a doctor's fee.
        run(MarkAssessment(item.assessID, orNumber));
        AddItemDetail(*this, item, line.reference, line.description, orNumber);
    }
}

void ReceiptPosting::SaveAssessmentSlipLine(int row, const QString &orNumber)
{
    const ReceiptLine &line = m_draft.lineAt(row);
    const bool discounted = line.discountAmount != Currency();
    const QString patientType = PatientType(line.idNum);
    const QString collectionDate = VB::DateText(m_session.cutOffDate);
    const QString &payor = m_draft.payor;
    const QString &cashierID = m_session.collector;
    const QString cash = QStringLiteral("CASH");

    // The discount record's payor ID is replaced with "CASH", but its idNum stays the line's.
    if (discounted) {
        StoredProcs::PaymentDiscount discount = LineDiscount(*this, line, orNumber);
        discount.payorID = cash;
        run(StoredProcs::spSavePaymentDiscount(discount));
        addDetail(QString(), line.reference, line.description, -line.discountAmount, orNumber);
    }

    // Each item is written with the gross amount and payor ID "CASH". Its communication record is
    // entered by the item's assessing user for the line's source.
    for (const Item &item : ItemWalk::ItemsOfLine(m_draft, line.reference, line.discountAmount, VatExemption::Read)) {
        run(CommunicationOf(item, orNumber, payor, item.assessUserID, line.sourceID, line.discountCode));
        run(StoredProcs::spSavePaymentDiscount(
            {.payor = payor, .amount = item.gross, .cashierID = cashierID, .recordType = RecordTypeOf(item),
             .collectionDate = collectionDate, .payorID = cash, .code = item.revenueCode, .subCode = item.itemCode,
             .patientType = patientType, .orNumber = orNumber, .chargeSlip = line.reference,
             .quantity = item.quantity, .discountCode = line.discountCode, .netAmount = item.net,
             .receiptType = m_draft.receiptType(), .idNum = line.idNum, .vatExempt = item.vatExempt}));
        run(StoredProcs::spSaveDepartmentMaster(DepartmentOf(line.sourceID, item), item.assessID));
        // The stock-card row's discounted flag is set by the whole line's discount, not by the
        // item's own.
        if (item.stockItem) {
            run(StockCard::spSaveToStockCard(
                {.revenueCode = item.revenueCode, .itemCode = item.itemCode, .orNumber = orNumber,
                 .quantity = item.quantity, .amount = item.gross, .userID = item.assessUserID,
                 .location = item.location, .discountCode = line.discountCode, .payorID = cash,
                 .discounted = discounted, .chargeSlip = line.reference, .serverDate = m_session.serverDate}));
            if (IsPackagedStock(item))
                run(StockCard::spAddPackageToStockcard(
                    {.itemCode = item.itemCode, .orNumber = orNumber, .idNum = line.idNum,
                     .revenueCode = item.revenueCode, .location = item.location, .accountCode = line.accountCode,
                     .assessedBy = item.assessUserID, .discounted = discounted}));
        }
        run(MarkAssessment(item.assessID, orNumber));
        AddItemDetail(*this, item, line.reference, line.description, orNumber);
    }
}

// Items are read with VAT exemption ignored. The line is printed as one detail of its whole
// amount, plus the discount detail, rather than one detail per item.
void ReceiptPosting::SavePackageSlipLine(int row, const QString &orNumber)
{
    // The package's stock-card rows and item payments carry this reference, its other records the OR
    // number itself.
    const QString itemReference = ItemReference(orNumber);
    const ReceiptLine &line = m_draft.lineAt(row);
    const Currency lineAmount = line.amount;
    const QString &packageCode = line.packageCode;
    const bool discounted = line.discountAmount != Currency();
    const QString patientType = PatientType(line.idNum);
    const QString collectionDate = VB::DateText(m_session.cutOffDate);
    const QString &payor = m_draft.payor;
    const QString &cashierID = m_session.collector;

    if (discounted)
        PostPackageDiscount(*this, line, packageCode, orNumber);

    for (const Item &item : ItemWalk::ItemsOfLine(m_draft, line.reference, line.discountAmount, VatExemption::Ignore)) {
        // A stock item's communication record is entered by the cashier with the accented payor. A
        // non-stock item's record is entered by the assessing user with the payor as typed and
        // gets a payment record under the item reference.
        if (item.stockItem) {
            run(CommunicationOf(item, orNumber, WithGraveAccents(payor), cashierID, line.sourceID,
                                line.discountCode));
            run(StockCard::spSaveToStockCard(
                {.revenueCode = item.revenueCode, .itemCode = item.itemCode, .orNumber = itemReference,
                 .quantity = item.quantity, .amount = item.gross, .userID = item.assessUserID,
                 .location = item.location, .discountCode = line.discountCode, .payorID = line.idNum,
                 .discounted = discounted, .chargeSlip = line.reference, .packageCode = packageCode,
                 .serverDate = m_session.serverDate}));
            if (IsPackagedStock(item))
                run(StockCard::spAddPackageToStockcard(
                    {.itemCode = item.itemCode, .orNumber = itemReference, .idNum = line.idNum,
                     .revenueCode = item.revenueCode, .location = item.location, .accountCode = line.accountCode,
                     .assessedBy = item.assessUserID, .discounted = discounted}));
        } else {
            run(CommunicationOf(item, orNumber, payor, item.assessUserID, line.sourceID, line.discountCode));
            run(StoredProcs::spSavePaymentDiscount(
                {.payor = payor, .amount = item.gross, .cashierID = cashierID, .recordType = RecordTypeOf(item),
                 .collectionDate = collectionDate, .payorID = line.idNum, .code = item.revenueCode,
                 .subCode = item.itemCode, .patientType = patientType, .orNumber = itemReference,
                 .chargeSlip = line.reference, .quantity = item.quantity, .discountCode = line.discountCode,
                 .netAmount = item.net, .receiptType = m_draft.receiptType(), .packageCode = packageCode,
                 .idNum = line.idNum}));
        }
        run(StoredProcs::spSaveDepartmentMaster(DepartmentOf(line.sourceID, item), item.assessID));
        run(MarkAssessment(item.assessID, orNumber));
    }

    // After the items, the whole line amount is booked once as a "C" record under "CB", with the
    // OR number itself rather than the item reference.
    addDetail(QString(), line.reference, line.description, lineAmount, orNumber);
    run(StoredProcs::spSavePaymentDiscount(
        {.payor = payor, .amount = lineAmount, .cashierID = cashierID, .recordType = QStringLiteral("C"),
         .accountCode = line.accountCode, .collectionDate = collectionDate, .payorID = line.idNum,
         .code = kPackageBill, .patientType = patientType, .orNumber = orNumber, .chargeSlip = line.reference,
         .receiptType = m_draft.receiptType(), .packageCode = packageCode, .idNum = line.idNum}));
}

void ReceiptPosting::SaveChargedSlipLine(int row, const QString &orNumber)
{
    // The totals are reset for each charged line. The empty-code entry is never added to in this
    // method, so it stays zero and is skipped. Seeding "PY" places the payment total ahead of any
    // doctor's entries.
    mPaymentTotals = {{QString(), QString(), Currency()}, {QStringLiteral("PY"), QString(), Currency()}};
    const ReceiptLine &line = m_draft.lineAt(row);

    // The charged slip's items are already on the account: only their totals are paid.
    for (const Item &item : ItemWalk::ItemsOfLine(m_draft, line.reference, line.discountAmount, VatExemption::Ignore)) {
        AddItemDetail(*this, item, line.reference, line.description, orNumber);
        if (item.isDoctorsFee())
            AddToPaymentTotals(QStringLiteral("FP"), item.itemCode, item.gross);
        else
            AddToPaymentTotals(QStringLiteral("PY"), QString(), item.gross);
    }

    const QString patientType = PatientType(line.idNum);
    const QString collectionDate = VB::DateText(m_session.cutOffDate);
    const QString &payor = m_draft.payor;
    const QString &cashierID = m_session.collector;

    // The discount is written twice: negative under the line's payor with its source, then
    // positive under "CASH" with code "IN" and patient type "O".
    if (line.discountAmount != Currency()) {
        const QString cash = QStringLiteral("CASH");
        StoredProcs::PaymentDiscount discount = LineDiscount(*this, line, orNumber);
        discount.sourceID = line.sourceID;
        run(StoredProcs::spSavePaymentDiscount(discount));
        StoredProcs::PaymentDiscount income = discount;
        income.amount = line.discountAmount;
        income.payorID = cash;
        income.code = QStringLiteral("IN");
        income.patientType = QStringLiteral("O");
        income.idNum = cash;
        run(StoredProcs::spSavePaymentDiscount(income));
        AddToPaymentTotals(QStringLiteral("PY"), QString(), -line.discountAmount);
        addDetail(QString(), line.reference, line.description, -line.discountAmount, orNumber);
    }

    for (const PaymentTotal &total : std::as_const(mPaymentTotals)) {
        // A total left at zero, such as PY when the discount equals the items, writes no record.
        if (total.amount == Currency())
            continue;
        // Doctors' fee totals are recorded as type "P", and the payment total as "C".
        const QString recordType = total.code == u"FP" ? QStringLiteral("P") : QStringLiteral("C");
        run(StoredProcs::spSavePaymentDiscount(
            {.payor = payor, .amount = total.amount, .cashierID = cashierID, .recordType = recordType,
             .accountCode = line.accountCode, .collectionDate = collectionDate, .payorID = line.idNum,
             .code = total.code, .subCode = total.subCode, .patientType = patientType, .orNumber = orNumber,
             .sourceID = line.sourceID, .chargeSlip = line.reference, .receiptType = m_draft.receiptType(),
             .idNum = line.idNum}));
    }
    // The slip is paid by this receipt even when its discount left no total to record a payment of.
    run(MarkChargeSlip(line.reference, orNumber));
}

// The totals are searched linearly on code and subcode together. A match accumulates the amount,
// and a new pair is appended, so each doctor's item code gets its own "FP" entry.
void ReceiptPosting::AddToPaymentTotals(const QString &code, const QString &subCode, Currency amount)
{
    for (PaymentTotal &total : mPaymentTotals) {
        if (total.code == code && total.subCode == subCode) {
            total.amount += amount;
            return;
        }
    }
    mPaymentTotals.append({code, subCode, amount});
}
