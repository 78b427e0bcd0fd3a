/*
 * Collects the lines of one official receipt, writes their summary to the print buffer, and prints
 * either the receipt or the principal OR summary from templates in the program folder. setConnect
 * has to come before SaveBuffer and PrintPrincipal, because both run on the connection it keeps.
 * AddDetail merges lines by account code and charge slip into m_Details. SaveBuffer turns them
 * into one row holding the total, the description, the amount in words and the payment marks. Both
 * print paths match report parameters by name in capitals, so a field's spelling case in the
 * template does not matter.
 */
#include "records/clsReceiptPrinting.h"

#include "core/DatabaseCommand.h"
#include "core/ORStyles.h"
#include "core/ReceiptCommands.h"
#include "platform/App.h"
#include "platform/RuntimeError.h"
#include "platform/VBValue.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/Module1.h"
#include "shell/ReportRunner.h"
#include "shell/frmReport.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QDir>
#include <QHash>

namespace {

const QString receiptTemplate = QStringLiteral("OR.rpt");
const QString principalTemplate = QStringLiteral("OR_SERIES.rpt");
const QString hospitalAddressProperty = QStringLiteral("HospitalAddress");

QString signedInUserName()
{
    // Only a first print calls this, through the ternary in PrintReceipt, so a reprint works with
    // nobody signed in. With no user, the print stops with an ObjectNotSet RuntimeError.
    if (!Module1::gCurrentUser)
        throw RuntimeError(RuntimeError::ObjectNotSet, QStringLiteral("No user is signed in."), App::Title());
    return Module1::gCurrentUser->EmployeeName();
}

// A discharge or an old account names the whole receipt, whatever its lines are called; other
// details add their own descriptions.
QString describe(const QString &description, const QString &transactionType, const QString &detailDescription)
{
    // Types I, L and O throw away the text gathered so far, but later details append to it. For
    // example, details LAB (type X), one of type I, then XRAY (type X) give "PAYMENT FOR
    // DISCHARGE, XRAY".
    if (transactionType == QLatin1String("I"))
        return QStringLiteral("PAYMENT FOR DISCHARGE");
    if (transactionType == QLatin1String("L") || transactionType == QLatin1String("O"))
        return QStringLiteral("OLD ACCOUNTS");
    if (description.isEmpty())
        return detailDescription;
    return description + QStringLiteral(", ") + detailDescription;
}

template <typename Detail>
bool isBlank(const Detail &detail)
{
    // Account code and slip are not checked here; AddDetail has already matched them.
    return detail.Description.isEmpty() && detail.ReceiptNum.isEmpty() && detail.TransactionType.isEmpty()
           && detail.Amount == Currency();
}

// Every parameter field whose name, in capitals, has a value here gets it; the others keep theirs.
void setByName(const ReportEngine::Report &report, const QHash<QString, QVariant> &values)
{
    for (ReportEngine::ParameterField *field : report.parameterFields()) {
        const auto value = values.constFind(field->name().toUpper());
        // A field with no value in the hash keeps its own; a value with no matching field is
        // ignored.
        if (value != values.constEnd())
            field->setCurrentValue(*value);
    }
}

double amountAt(const Database::Recordset &row, int position)
{
    // The column is read by position, and its text goes through Currency parsing before it becomes
    // a double.
    return Currency::fromText(row.value(position).toString()).toDouble();
}

void showReceipt(const std::shared_ptr<ReportEngine::Report> &report, QWidget *owner)
{
    // exec() runs the window modally. The function returns only after the user closes it, and the
    // stack window is destroyed then.
    frmReport window(owner);
    window.setWindowTitle(QStringLiteral("Receipt Viewing"));
    window.crvReport()->setReportSource(report);
    window.crvReport()->viewReport();
    window.exec();
}

} // namespace

// The list starts with one default detail. If no detail without account code and slip ever
// replaces it, it stays in the list and is counted in detailCount.
clsReceiptPrinting::clsReceiptPrinting()
    : m_Details{PrintDetail()}
{
}

void clsReceiptPrinting::setPayor(const QString &value)
{
    m_Payor = QString(value).replace(QLatin1Char('\''), QLatin1Char('`'));
}

void clsReceiptPrinting::setConnect(const Database::Connection &connection)
{
    m_Connect = connection;
    // The row is emptied on every call, so calling this again after SaveBuffer discards the buffer
    // just written.
    m_Connect.callProcedure(QStringLiteral("BILLING..spCash_ClearDumpTable"), {Module1::gCashierID});
}

void clsReceiptPrinting::AddDetail(const QString &accountCode, const QString &chargeSlip, const QString &description,
                                   const Currency &amount, const QString &receiptNum,
                                   const QString &transactionType)
{
    // Keys stay unique, because a line is appended only when no detail matches, so at most one
    // detail can match here.
    for (PrintDetail &detail : m_Details) {
        if (detail.AccountCode != accountCode || detail.ChargeSlip != chargeSlip)
            continue;
        // The printer starts with one empty detail. A detail without account or slip matches it,
        // and takes its place rather than leave the receipt's number and particulars empty.
        if (isBlank(detail))
            detail = {accountCode, chargeSlip, description, amount, receiptNum, transactionType};
        else
            detail.Amount += amount;
        return;
    }
    m_Details.append({accountCode, chargeSlip, description, amount, receiptNum, transactionType});
}

void clsReceiptPrinting::SaveBuffer()
{
    Currency total;
    QString accountCode;
    QString description;
    QString orNumber;
    // Zero-amount details add nothing to the total and are skipped for the rest. The account code
    // and OR number therefore come from the last non-zero detail, and a blank starting detail is
    // passed over.
    for (const PrintDetail &detail : std::as_const(m_Details)) {
        total += detail.Amount;
        if (detail.Amount == Currency())
            continue;
        accountCode = detail.AccountCode;
        orNumber = detail.ReceiptNum;
        description = describe(description, detail.TransactionType, detail.Description);
    }
    const auto detailCount = static_cast<qint16>(VB::CInt(m_Details.size()));
    // otherAmount is always "0.00". totalText is the total fixed to two decimals, while
    // totalAmount is Currency's own text form.
    Module1::BuildSaveDumpTableSQL({.userID = m_UserID, .detailCount = detailCount, .accountCode = accountCode,
                                    .description = description, .otherAmount = QStringLiteral("0.00"),
                                    .totalText = VB::FormatFixed2(total.toDouble()), .orNumber = orNumber,
                                    .amountInWords = totalInWords(total), .cashMode = m_CashMode,
                                    .checkMode = m_CheckMode, .cardMode = m_CreditCardMode,
                                    .totalAmount = total.toText()})
        .run(m_Connect);
}

// A reprint of a receipt that holds nothing any more still says what it holds; the words of an
// amount are otherwise empty for 0.00.
QString clsReceiptPrinting::totalInWords(const Currency &total) const
{
    return m_Reprint ? ORStyles::HeldAmountInWords(total) : ORStyles::AmountInWords(total);
}

void clsReceiptPrinting::PrintReceipt(QWidget *owner)
{
    // The template path is App::Path() joined with OR.rpt. Every table is pointed at the database
    // before any value is set.
    const auto report = ReportEngine::Report::open(QDir(App::Path()).filePath(receiptTemplate));
    for (ReportEngine::ReportTable *table : report->tables())
        Module1::SetReportTableLogOn(table);
    const QHash<QString, QString> values = {
        {QStringLiteral("RECEIPTNUM"), m_ReceiptNum}, {QStringLiteral("PAYOR"), m_Payor},
        {QStringLiteral("CASHIER"), m_Reprint ? m_Cashier : signedInUserName()},
        {QStringLiteral("USERID"), m_UserID},
        {QStringLiteral("CHECKNUM"), m_CheckNo},       {QStringLiteral("CHECKDATE"), m_CheckDate},
        {QStringLiteral("CARD"), m_Card},               {QStringLiteral("APPROVALNUM"), m_ApprovalNum},
        {QStringLiteral("REPRINTNUM"), m_Reprint ? m_ReceiptNum : QString()},
    };
    for (ReportEngine::ParameterField *field : report->parameterFields()) {
        const auto value = values.constFind(field->name().toUpper());
        if (value != values.constEnd())
            field->setCurrentValue(*value);
    }
    report->setTextProperty(ReportEngine::Report::HospitalNameProperty, Module1::gHospitalName);
    report->setTextProperty(hospitalAddressProperty, Module1::gHospitalAddress);
    // Printing directly needs DirectPrint set and the global gViewReceipt off; if gViewReceipt is
    // on, the preview is forced.
    if (m_DirectPrint && !Module1::gViewReceipt) {
        // The progress dialog is turned off only on the direct path.
        report->setDisplayProgressDialog(false);
        report->printDirect();
    } else {
        showReceipt(report, owner);
    }
}

void clsReceiptPrinting::PrintPrincipal(const QString &collectionDate, const QString &remittanceDate,
                                        QWidget *owner)
{
    const Database::Recordset summary =
        DatabaseCommand(QStringLiteral("BILLING..spCash_PrincipalOR"), {m_ReceiptNum}).run(m_Connect);
    // Columns are read by position: 0 is the collector passed to GetEmployeeName, 1 and 2 are the
    // cash and cheque amounts, 3 and 4 the batch series, 5 and 6 the batch amounts, 7 the total,
    // and 8 and 9 the batch counts. Reordering the procedure's columns shifts every value.
    const QString collector = summary.value(0).toString();
    const Currency amount = Currency::fromText(summary.value(7).toString());

    const auto report = ReportEngine::Report::open(QDir(App::Path()).filePath(principalTemplate));
    for (ReportEngine::ReportTable *table : report->tables())
        Module1::SetReportTableLogOn(table);
    // @PRINCIPALOR and RECEIPTNUM both receive ReceiptNum. Amounts and counts go in as numbers,
    // not text.
    setByName(*report, {
                           {QStringLiteral("@PRINCIPALOR"), m_ReceiptNum},
                           {QStringLiteral("RECEIPTNUM"), m_ReceiptNum},
                           {QStringLiteral("PAYOR"), Module1::GetEmployeeName(collector).toUpper()},
                           {QStringLiteral("HOSPNUM"), m_HospNum},
                           {QStringLiteral("AMOUNTINWORDS"), ORStyles::AmountInWords(amount)},
                           {QStringLiteral("PAYMODE"), m_PayMode},
                           {QStringLiteral("CHECKNO"), m_CheckNo},
                           {QStringLiteral("CHECKDATE"), m_CheckDate},
                           {QStringLiteral("BANK"), m_Bank},
                           {QStringLiteral("CASHIER"), m_Cashier},
                           {QStringLiteral("USERID"), m_UserID},
                           {QStringLiteral("CASHAMOUNT"), amountAt(summary, 1)},
                           {QStringLiteral("CHECKAMOUNT"), amountAt(summary, 2)},
                           {QStringLiteral("BATCHSERIES1"), summary.value(3).toString()},
                           {QStringLiteral("BATCHSERIES2"), summary.value(4).toString()},
                           {QStringLiteral("BATCHAMOUNT1"), amountAt(summary, 5)},
                           {QStringLiteral("BATCHAMOUNT2"), amountAt(summary, 6)},
                           {QStringLiteral("REMITTANCEDATE"), remittanceDate},
                           {QStringLiteral("COLLECTIONDATE"), collectionDate},
                           {QStringLiteral("BATCHCOUNT1"), summary.value(8).toInt()},
                           {QStringLiteral("BATCHCOUNT2"), summary.value(9).toInt()},
                       });
    report->setTextProperty(ReportEngine::Report::HospitalNameProperty, Module1::gHospitalName);
    // Unlike PrintReceipt, this path never prints directly and sets no hospital address.
    showReceipt(report, owner);
}
