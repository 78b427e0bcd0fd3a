/*
 * Loads one receipt master row by OR number into the members, then looks up its principal OR's
 * remittance date in a second query. clear resets every member to a fresh object's value except
 * ReceiptSummary. amountOf maps Null tender amounts to a default Currency.
 */
#include "clsOfficialReceipt.h"

#include "platform/Recordset.h"
#include "shell/Module1.h"

namespace {

// Amounts the receipt did not take (a tender not used, or a row written before it was recorded)
// may be Null; they read as nothing paid.
Currency amountOf(const Database::Recordset &row, const QString &column)
{
    return row.isNull(column) ? Currency() : Currency::fromText(row.text(column));
}

} // namespace

void clsOfficialReceipt::RetrieveReceipt(const QString &receiptNum)
{
    const Database::Recordset row = Module1::gConnection.execute(
        QStringLiteral("SELECT * FROM BILLING..tbCashORMaster WHERE RefNum = ?"), {receiptNum});
    // With no row, clear wipes the previous receipt, so ReceiptFound is false and no field from an
    // earlier retrieval survives.
    if (row.eof()) {
        clear();
        return;
    }
    copyRow(row);
    m_ReceiptFound = true;
    // RemitDate is cleared first, so a receipt with no principal OR, or whose principal OR has no
    // row, never keeps the date of the receipt read before.
    m_RemitDate.clear();
    if (!m_PrincipalOR.isEmpty())
        m_RemitDate = remitDateOf(m_PrincipalOR);
}

void clsOfficialReceipt::copyRow(const Database::Recordset &row)
{
    m_RefNum = row.text(QStringLiteral("RefNum"));
    m_TransDate = row.text(QStringLiteral("TransDate"));
    m_CutOffDate = row.text(QStringLiteral("CutOffDate"));
    m_Amount = amountOf(row, QStringLiteral("Amount"));
    m_CashAmount = amountOf(row, QStringLiteral("CashAmount"));
    m_CardAmount = amountOf(row, QStringLiteral("CardAmount"));
    m_CheckNum = row.text(QStringLiteral("CheckNum"));
    m_CheckDate = row.text(QStringLiteral("CheckDate"));
    m_Bank = row.text(QStringLiteral("Bank"));
    m_CheckAmount = amountOf(row, QStringLiteral("CheckAmount"));
    m_PMO = row.text(QStringLiteral("PMO"));
    m_PMOAmount = amountOf(row, QStringLiteral("PMOAmount"));
    m_UserID = row.text(QStringLiteral("UserID"));
    m_IDNum = row.text(QStringLiteral("IDNum"));
    m_HospNum = row.text(QStringLiteral("HospNum"));
    m_PaymentFrom = row.text(QStringLiteral("PaymentFrom"));
    m_PaymentType = row.text(QStringLiteral("PaymentType"));
    m_PaymentCode = row.text(QStringLiteral("PrintType"));
    m_PaymentFor = row.text(QStringLiteral("PaymentFor"));
    m_Status = row.text(QStringLiteral("Status"));
    m_CancelDate = row.text(QStringLiteral("CancelDate"));
    m_Shift = row.text(QStringLiteral("Shift"));
    m_PrincipalOR = row.text(QStringLiteral("PrincipalOR"));
    m_Batch = row.text(QStringLiteral("Batch"));
}

void clsOfficialReceipt::clear()
{
    // ReceiptSummary is saved across the reset because it belongs to the caller, not to the
    // retrieved receipt.
    const QVariant summary = m_ReceiptSummary;
    *this = clsOfficialReceipt();
    m_ReceiptSummary = summary;
}

QString clsOfficialReceipt::remitDateOf(const QString &principalOR) const
{
    const Database::Recordset row = Module1::gConnection.execute(
        QStringLiteral("SELECT RemitDate FROM BILLING..tbCashPrincipalOR WHERE PrincipalOR = ?"), {principalOR});
    return row.eof() ? QString() : row.text(QStringLiteral("RemitDate"));
}
