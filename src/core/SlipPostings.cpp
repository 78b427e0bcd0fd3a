// The postings of the lines loaded from an assessment or a charge slip: walk-in assessments,
// assessments of registered payors, packages and slips already charged to an account.

#include "core/DataEntryColumns.h"
#include "core/ItemWalk.h"
#include "core/ReceiptPosting.h"
#include "core/SessionValues.h"
#include "core/StockCard.h"
#include "core/StoredProcs.h"
#include "platform/VBValue.h"

using namespace DataEntryColumns;
using ItemWalk::Item;
using ItemWalk::VatExemption;

namespace {

// Doctors' fees print one detail per doctor under this account, summed over the whole receipt.
const QString kDoctorsFeeAccount = QStringLiteral("8-84-900");

Currency LineCurrency(const ReceiptDraft &draft, int row, int column)
{
    return Currency::fromTextOrZero(draft.line(row, column));
}

// What every loaded slip's posting reads of its line.
struct LoadedLine
{
    QString slipNumber;
    QString accountCode;
    QString idNum;
    QString source;
    QString description;
    QString discountCode;
    Currency discount;
};

LoadedLine ReadLoadedLine(const ReceiptDraft &draft, int row)
{
    return {draft.line(row, ColReference), draft.line(row, ColRefNo),       draft.line(row, ColIDNum),
            draft.line(row, ColSourceID),  draft.line(row, ColDescription), draft.line(row, ColDiscCode),
            LineCurrency(draft, row, ColDiscAmount)};
}

// The discount records of a "DI" line take account "0" rather than the line's account.
QString DiscountAccount(const QString &source, const QString &accountCode)
{
    return source == u"DI" ? QStringLiteral("0") : accountCode;
}

QString CollectionDate()
{
    return VB::DateText(Module1::gCutOffDate);
}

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
    return item.isDoctorsFee() ? QStringLiteral("P") : QStringLiteral("D");
}

bool IsPackagedStock(const Item &item)
{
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
    if (item.isDoctorsFee())
        posting.addDetail(kDoctorsFeeAccount, item.revenueCode + item.itemCode, item.description, item.grossAmount(),
                          orNumber);
    else
        posting.addDetail(QString(), slipNumber, lineDescription, item.grossAmount(), orNumber);
}

// A walk-in's stock item without an item code cannot go on a stock card: it is posted as any other
// item, under the revenue code that its location stands for where there is one.
void RerouteUnnumberedStock(Item &item)
{
    if (!item.itemCode.isEmpty() || !item.stockItem)
        return;
    item.stockItem = false;
    if (item.location == u"21")
        item.revenueCode = QStringLiteral("SC");
    else if (item.location == u"20")
        item.revenueCode = QStringLiteral("15");
}

} // namespace

void ReceiptPosting::SaveSlipLineCashPayor(int row, const QString &orNumber)
{
    const LoadedLine line = ReadLoadedLine(m_draft, row);
    const QString referringDoctor = m_draft.line(row, ColReferringDr);
    const QString &payor = m_draft.payor;
    const QString &cashierID = Module1::gCashierID;

    if (line.discount != Currency()) {
        run(StoredProcs::spSaveOPDTransSlip(line.discountCode, orNumber, QString(), 0, QStringLiteral("D"), payor,
                                            (-line.discount).toDouble(), cashierID, Module1::gCutOffDate,
                                            line.accountCode, 0, line.slipNumber, m_draft.receiptType(),
                                            referringDoctor));
        addDetail(QString(), line.slipNumber, line.description, -line.discount, orNumber);
    }

    for (Item item : ItemWalk::ItemsOfLine(m_draft, line.slipNumber, line.discount, VatExemption::Read)) {
        RerouteUnnumberedStock(item);
        const QString department = item.departmentID.isEmpty() ? item.revenueCode : item.departmentID;
        const auto communication = [&] {
            return StoredProcs::spSaveToCommunication(
                item.revenueCode, orNumber, WithGraveAccents(payor), item.grossAmount(), float(item.quantity),
                cashierID, item.itemCode, item.departmentID, item.requestDoc, item.assessID, item.hospNum,
                line.discountCode, item.net);
        };
        const auto cashTransaction = [&](bool vatExempt) {
            return StoredProcs::spSaveToCashTrans(item.revenueCode, orNumber, item.grossAmount(),
                                                  float(item.quantity), cashierID, item.itemCode, item.departmentID,
                                                  item.requestDoc, item.assessID, line.accountCode, line.discountCode,
                                                  item.net, item.idNum, vatExempt);
        };

        if (item.stockItem) {
            run(communication());
            run(cashTransaction(item.vatExempt));
            run(StockCard::spSaveToStockCard(item.revenueCode, item.itemCode, orNumber, item.quantity,
                                             item.net.toDouble(), cashierID, item.location, line.discountCode,
                                             QStringLiteral("CASH"), false, line.slipNumber,
                                             item.itemDiscount.toDouble(), QString()));
            run(StoredProcs::spSaveDepartmentMaster(department, item.assessID));
        } else if (item.isDoctorsFee()) {
            run(StoredProcs::spSaveAssessmentAccount(item.revenueCode, orNumber, payor, Module1::gCutOffDate,
                                                     item.gross, item.quantity, cashierID, item.itemCode,
                                                     item.departmentID, item.requestDoc, item.assessID,
                                                     item.hospNum, QStringLiteral("8")));
        } else {
            run(communication());
            run(cashTransaction(false));
            run(StoredProcs::spSaveDepartmentMaster(department, item.assessID));
        }
        run(MarkAssessment(item.assessID, orNumber));
        AddItemDetail(*this, item, line.slipNumber, line.description, orNumber);
    }
}

void ReceiptPosting::SaveAssessmentSlipLine(int row, const QString &orNumber)
{
    const LoadedLine line = ReadLoadedLine(m_draft, row);
    const bool discounted = line.discount != Currency();
    const QString patientType = PatientType(line.idNum);
    const QString collectionDate = CollectionDate();
    const QString &payor = m_draft.payor;
    const QString &cashierID = Module1::gCashierID;
    const QString cash = QStringLiteral("CASH");

    if (discounted) {
        run(StoredProcs::spSavePaymentDiscount(
            payor, QString(), QString(), (-line.discount).toDouble(), cashierID, QStringLiteral("D"), QString(),
            QString(), QString(), DiscountAccount(line.source, line.accountCode), collectionDate, cash,
            line.discountCode, QString(), patientType, orNumber, QString(), line.slipNumber, 0, QString(), Currency(),
            m_draft.receiptType(), QString(), line.idNum, false));
        addDetail(QString(), line.slipNumber, line.description, -line.discount, orNumber);
    }

    for (const Item &item : ItemWalk::ItemsOfLine(m_draft, line.slipNumber, line.discount, VatExemption::Read)) {
        run(StoredProcs::spSaveToCommunication(item.revenueCode, orNumber, payor, item.grossAmount(),
                                               float(item.quantity), item.assessUserID, item.itemCode, line.source,
                                               item.requestDoc, item.assessID, item.hospNum, line.discountCode,
                                               item.net));
        run(StoredProcs::spSavePaymentDiscount(
            payor, QString(), QString(), item.gross, cashierID, RecordTypeOf(item), QString(), QString(), QString(),
            QString(), collectionDate, cash, item.revenueCode, item.itemCode, patientType, orNumber, QString(),
            line.slipNumber, item.quantity, line.discountCode, item.net, m_draft.receiptType(), QString(), line.idNum,
            item.vatExempt));
        run(StoredProcs::spSaveDepartmentMaster(DepartmentOf(line.source, item), item.assessID));
        if (item.stockItem) {
            run(StockCard::spSaveToStockCard(item.revenueCode, item.itemCode, orNumber, item.quantity, item.gross,
                                             item.assessUserID, item.location, line.discountCode, cash, discounted,
                                             line.slipNumber, 0, QString()));
            if (IsPackagedStock(item))
                run(StockCard::spAddPackageToStockcard(item.itemCode, orNumber, line.idNum, item.revenueCode,
                                                       item.location, line.accountCode, item.assessUserID, discounted));
        }
        run(MarkAssessment(item.assessID, orNumber));
        AddItemDetail(*this, item, line.slipNumber, line.description, orNumber);
    }
}

void ReceiptPosting::SavePackageSlipLine(int row, const QString &orNumber)
{
    // The package's stock-card rows and item payments carry this reference, its other records the OR
    // number itself.
    const QString itemReference = QString(orNumber).replace(QStringLiteral("OR"), QStringLiteral("AS"));
    const LoadedLine line = ReadLoadedLine(m_draft, row);
    const Currency lineAmount = LineCurrency(m_draft, row, ColAmount);
    const QString packageCode = m_draft.line(row, ColPackageCode);
    const bool discounted = line.discount != Currency();
    const QString patientType = PatientType(line.idNum);
    const QString collectionDate = CollectionDate();
    const QString &payor = m_draft.payor;
    const QString &cashierID = Module1::gCashierID;
    const QString packageBill = QStringLiteral("CB");

    if (discounted) {
        const QString discountAccount = DiscountAccount(line.source, line.accountCode);
        run(StoredProcs::spSavePaymentDiscount(
            payor, QString(), QString(), (-line.discount).toDouble(), cashierID, QStringLiteral("D"), QString(),
            QString(), QString(), discountAccount, collectionDate, line.idNum, line.discountCode, QString(),
            patientType, orNumber, QString(), line.slipNumber, 0, QString(), Currency(), m_draft.receiptType(),
            packageCode, line.idNum, false));
        run(StoredProcs::spSavePaymentDiscount(
            payor, QString(), QString(), line.discount.toDouble(), cashierID, QStringLiteral("D"), QString(),
            QString(), QString(), discountAccount, collectionDate, line.idNum, packageBill, QString(),
            QStringLiteral("O"), orNumber, QString(), line.slipNumber, 0, QString(), Currency(), m_draft.receiptType(),
            packageCode, line.idNum, false));
        addDetail(QString(), line.slipNumber, line.description, -line.discount, orNumber);
    }

    for (const Item &item : ItemWalk::ItemsOfLine(m_draft, line.slipNumber, line.discount, VatExemption::Ignore)) {
        if (item.stockItem) {
            run(StoredProcs::spSaveToCommunication(item.revenueCode, orNumber, WithGraveAccents(payor),
                                                   item.grossAmount(), float(item.quantity), cashierID,
                                                   item.itemCode, line.source, item.requestDoc, item.assessID,
                                                   item.hospNum, line.discountCode, item.net));
            run(StockCard::spSaveToStockCard(item.revenueCode, item.itemCode, itemReference, item.quantity,
                                             item.gross, item.assessUserID, item.location, line.discountCode,
                                             line.idNum, discounted, line.slipNumber, 0, packageCode));
            if (IsPackagedStock(item))
                run(StockCard::spAddPackageToStockcard(item.itemCode, itemReference, line.idNum, item.revenueCode,
                                                       item.location, line.accountCode, item.assessUserID, discounted));
        } else {
            run(StoredProcs::spSaveToCommunication(item.revenueCode, orNumber, payor, item.grossAmount(),
                                                   float(item.quantity), item.assessUserID, item.itemCode, line.source,
                                                   item.requestDoc, item.assessID, item.hospNum, line.discountCode,
                                                   item.net));
            run(StoredProcs::spSavePaymentDiscount(
                payor, QString(), QString(), item.gross, cashierID, RecordTypeOf(item), QString(), QString(), QString(),
                QString(), collectionDate, line.idNum, item.revenueCode, item.itemCode, patientType, itemReference,
                QString(), line.slipNumber, item.quantity, line.discountCode, item.net, m_draft.receiptType(),
                packageCode, line.idNum, false));
        }
        run(StoredProcs::spSaveDepartmentMaster(DepartmentOf(line.source, item), item.assessID));
        run(MarkAssessment(item.assessID, orNumber));
    }

    addDetail(QString(), line.slipNumber, line.description, lineAmount, orNumber);
    run(StoredProcs::spSavePaymentDiscount(
        payor, QString(), QString(), lineAmount.toDouble(), cashierID, QStringLiteral("C"), QString(), QString(),
        QString(), line.accountCode, collectionDate, line.idNum, packageBill, QString(), patientType, orNumber,
        QString(), line.slipNumber, 0, QString(), Currency(), m_draft.receiptType(), packageCode, line.idNum, false));
}

void ReceiptPosting::SaveChargedSlipLine(int row, const QString &orNumber)
{
    mPaymentTotals = {{QString(), QString(), Currency()}, {QStringLiteral("PY"), QString(), Currency()}};
    const LoadedLine line = ReadLoadedLine(m_draft, row);

    // The charged slip's items are already on the account: only their totals are paid.
    for (const Item &item : ItemWalk::ItemsOfLine(m_draft, line.slipNumber, line.discount, VatExemption::Ignore)) {
        AddItemDetail(*this, item, line.slipNumber, line.description, orNumber);
        if (item.isDoctorsFee())
            AddToPaymentTotals(QStringLiteral("FP"), item.itemCode, item.grossAmount());
        else
            AddToPaymentTotals(QStringLiteral("PY"), QString(), item.grossAmount());
    }

    const QString patientType = PatientType(line.idNum);
    const QString collectionDate = CollectionDate();
    const QString &payor = m_draft.payor;
    const QString &cashierID = Module1::gCashierID;

    if (line.discount != Currency()) {
        const QString discountAccount = DiscountAccount(line.source, line.accountCode);
        const QString cash = QStringLiteral("CASH");
        run(StoredProcs::spSavePaymentDiscount(
            payor, QString(), QString(), (-line.discount).toDouble(), cashierID, QStringLiteral("D"), QString(),
            QString(), QString(), discountAccount, collectionDate, line.idNum, line.discountCode, QString(),
            patientType, orNumber, line.source, line.slipNumber, 0, QString(), Currency(), m_draft.receiptType(),
            QString(), line.idNum, false));
        run(StoredProcs::spSavePaymentDiscount(
            payor, QString(), QString(), line.discount.toDouble(), cashierID, QStringLiteral("D"), QString(), QString(),
            QString(), discountAccount, collectionDate, cash, QStringLiteral("IN"), QString(), QStringLiteral("O"),
            orNumber, line.source, line.slipNumber, 0, QString(), Currency(), m_draft.receiptType(), QString(), cash,
            false));
        AddToPaymentTotals(QStringLiteral("PY"), QString(), -line.discount);
        addDetail(QString(), line.slipNumber, line.description, -line.discount, orNumber);
    }

    for (const PaymentTotal &total : std::as_const(mPaymentTotals)) {
        if (total.amount == Currency())
            continue;
        const QString recordType = total.code == u"FP" ? QStringLiteral("P") : QStringLiteral("C");
        run(StoredProcs::spSavePaymentDiscount(
            payor, QString(), QString(), total.amount.toDouble(), cashierID, recordType, QString(), QString(),
            QString(), line.accountCode, collectionDate, line.idNum, total.code, total.subCode, patientType, orNumber,
            line.source, line.slipNumber, 0, QString(), Currency(), m_draft.receiptType(), QString(), line.idNum,
            false));
    }
    // The slip is paid by this receipt even when its discount left no total to record a payment of.
    run(MarkChargeSlip(line.slipNumber, orNumber));
}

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
