#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "core/PrintDetail.h"
#include "core/ReceiptDraft.h"
#include "core/ReceiptSave.h"
#include "core/SaveSession.h"
#include "entry/DataEntryColumns.h"
#include "entry/DataEntryDraft.h"
#include "entry/frmReceiptsInfo.h"
#include "platform/FlexGrid.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/ModalDialog.h"
#include "platform/MsgBox.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"
#include "records/clsOfficialReceipt.h"
#include "records/clsReceiptPrinting.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

#include <QScopedValueRollback>
#include <optional>

using namespace DataEntryColumns;

namespace {

const QString FormName = QStringLiteral("frmDataEntry");
const QString SeniorDiscount = QStringLiteral("CF");

QString paymentMark(const QString &amount)
{
    return amount.isEmpty() ? QString() : QStringLiteral("*");
}

// A saved receipt that was not printed: the error is logged and the cashier sent to the reprint
// window.
void ShowSavedNotPrinted(const QString &orNumber, const RuntimeError &error, const QString &reason)
{
    ErrorTrap::LogError(FormName, QStringLiteral("SaveReceipt"), QString::number(error.number()), error.description());
    MsgBox(orNumber + QStringLiteral(" was saved, but it was not printed:\n\"") + reason
               + QStringLiteral("\"\nIt can be printed from Receipt Reprinting."),
           vbExclamation);
}

// Whether the server kept the receipt of a save whose commit went unanswered; nothing when that
// cannot be learnt either, which is logged.
std::optional<bool> StoredDespiteLostAnswer(const ReceiptSave &save)
{
    try {
        return save.IsStored();
    } catch (const RuntimeError &error) {
        ErrorTrap::LogError(FormName, QStringLiteral("SaveReceipt"), QString::number(error.number()),
                            error.description());
        return std::nullopt;
    }
}

} // namespace

void frmDataEntry::cmdSave_Click()
{
    ui->txtTotalAmount->setEnabled(false);
    if (!CheckReceiptBeforeSave())
        return;
    const bool miscellaneous = ReceiptType() == QLatin1String("M");
    // A miscellaneous collection is saved under no receipt number of its own.
    if (!miscellaneous) {
        const QString orNumber = ui->txtRefNum->text().trimmed();
        if (ShowReceiptNumberUnset(orNumber) || ShowReceiptNumberUsed(orNumber))
            return;
    }
    const short result = miscellaneous ? SaveOthers() : SaveReceipt();
    if (result == 0)
        PrepareNextReceipt();
    else if (result == -2)
        MsgBox(QStringLiteral("Saving of data is not successful. Please save the data again."), vbExclamation);
}

// The payor and the card details are both checked, so that the cashier learns of both at once;
// the other checks only run on a receipt that passed those two.
bool frmDataEntry::CheckReceiptBeforeSave()
{
    bool valid = true;
    if (ui->txtPatientName->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please type the payor's name."), vbInformation);
        ui->txtPatientName->setEnabled(true);
        ui->txtPatientName->setReadOnly(false);
        FormEvents::setFocus(ui->txtPatientName);
        valid = false;
    }
    const bool cardIncomplete = ui->txtApproval->text().isEmpty() || ui->txtCardAmount->text().isEmpty()
        || ui->txtRemarks->text().isEmpty() || ui->txtCardHolder->text().isEmpty();
    if (!ui->cboCard->currentText().isEmpty() && cardIncomplete) {
        MsgBox(QStringLiteral("Credit Card has been supplied. Please enter Approval Num, Card Holder, Relationship "
                              "and Card Amount."),
               vbInformation);
        // The payor, when it is missing too, keeps the focus: it comes first on the window.
        if (valid)
            FocusMissingCardDetail();
        valid = false;
    }
    if (!valid)
        return false;

    if (Module1::ToDouble(ui->txtTotalAmount->text()) != Module1::ToDouble(ui->txtTotalPayment->text())) {
        MsgBox(QStringLiteral("Total Payment should not be greater or lesser than Total Amount Of Charges"),
               vbInformation, QStringLiteral("Information"));
        return false;
    }
    if (ui->txtCardAmount->text().trimmed().isEmpty() && ui->txtCheckAmount->text().trimmed().isEmpty()
        && ui->txtCashAmount->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please Input Any Of The Mode Of Payment."), vbInformation);
        return false;
    }
    const QString type = ReceiptType();
    const FlexGrid *lines = ui->grdSlips;
    if (lines->Rows() == 2 && type != QLatin1String("M") && type != QLatin1String("D")
        && lines->TextMatrix(1, ColReference).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter the charge slip to be paid."), vbInformation);
        if (ui->txtChargeSlip->isEnabled())
            FormEvents::setFocus(ui->txtChargeSlip);
        return false;
    }
    return CheckLineNets();
}

// In the order of the card fields on the window.
void frmDataEntry::FocusMissingCardDetail()
{
    for (QLineEdit *field : {ui->txtCardAmount, ui->txtApproval, ui->txtCardHolder, ui->txtRemarks}) {
        if (field->text().isEmpty()) {
            FormEvents::setFocus(field);
            return;
        }
    }
}

bool frmDataEntry::ShowReceiptNumberUsed(const QString &orNumber)
{
    clsOfficialReceipt receipt;
    {
        const Hourglass hourglass;
        receipt.RetrieveReceipt(orNumber);
    }
    if (!receipt.ReceiptFound())
        return false;
    MsgBox(receipt.RefNum() + QStringLiteral(" was already used by ") + Module1::GetEmployeeName(receipt.UserID()),
           vbInformation);
    return true;
}

// As after Reset, the window shows the first receipt type without having set it up, laid out as
// when the window opened.
void frmDataEntry::PrepareNextReceipt()
{
    {
        const QScopedValueRollback<bool> busy(mBusy, true);
        ClearForm();
        ui->txtRefNum->setText(GetNextORNumber());
        ui->cboPaymentCode->setEnabled(true);
        FormEvents::setFocus(ui->cboPaymentCode);
        ui->txtGrossAmount->setEnabled(true);
        ui->txtTotalHospbill->clear();
    }
    ResetTenderScreen();
    RestoreOpeningLayout();
}

ReceiptDraft frmDataEntry::ReadDraft() const
{
    ReceiptDraft draft;
    draft.refNum = ui->txtRefNum->text();
    draft.paymentCode = ui->cboPaymentCode->currentText();
    draft.idNum = ui->txtIDNum->text();
    draft.payor = ui->txtPatientName->text();
    draft.transCode = ui->txtTransCode->text();
    draft.particulars = ui->txtParticulars->text();
    draft.grossAmount = ui->txtGrossAmount->text();
    draft.referringDr = ui->txtReferringDr->text();
    draft.lineClass = ui->cboClass->currentText();
    draft.discountType = ui->cboDiscount->currentText();
    draft.discount = ui->txtDiscount->text();
    draft.cashAmount = ui->txtCashAmount->text();
    draft.checkAmount = ui->txtCheckAmount->text();
    draft.checkNum = ui->txtCheckNum->text();
    draft.checkDate = VB::DateText(ui->dtpCheckDate->date());
    draft.draweeBank = ui->txtDraweeBank->currentText();
    draft.card = ui->cboCard->currentText();
    draft.cardAmount = ui->txtCardAmount->text();
    draft.approval = ui->txtApproval->text();
    draft.cardDate = VB::DateText(ui->dtpCardDate->date());
    draft.cardHolder = ui->txtCardHolder->text();
    draft.remarks = ui->txtRemarks->text();
    draft.seniorID = mSeniorID;
    draft.vatExempt = mVatExempt;
    draft.vat = mVat;
    draft.slipIDNum = mSlipIDNum;
    draft.lines = DataEntryDraft::LinesOf(*ui->grdSlips);
    draft.items = DataEntryDraft::ItemsOf(*ui->grdPentry);
    return draft;
}

// The counter is taken over only once the receipt is committed, so that a failed or cancelled
// save cannot make the next receipt skip a number of the booklet. What fails after the commit
// leaves a saved receipt: it is reported as not printed, never as a failed save. So is a commit
// whose answer was lost, when the server holds the receipt of this save attempt; when it does not,
// or cannot say, the save failed.
short frmDataEntry::SaveReceipt()
{
    ReceiptDraft draft = ReadDraft();
    QList<PrintDetail> details;
    bool inTransaction = false;
    // Whether a receipt master standing under the number after a failure is another's.
    bool numberTellsTheIssuer = true;
    try {
        const Hourglass hourglass;
        // Read as the save will read it, so that a cheque amount that is no number stops the save
        // before anything is written.
        ReceiptSave::CheckAmount(draft);
        // Asked before the transaction begins: no transaction waits on the cashier, whom the
        // server would otherwise cut off once it has stayed idle for its timeout.
        if (!AskSeniorID(draft.discountType.left(2)))
            return 1;
        draft.seniorID = mSeniorID;
        Database::TransactionGuard transaction(mSaveConnection);
        inTransaction = true;
        mPrinter = std::make_unique<clsReceiptPrinting>();
        mPrinter->setConnect(Module1::gConnection);
        mPrinter->setUserID(Module1::gCashierID);
        ReceiptSave save(mSaveConnection, Module1::CurrentSaveSession(), draft);
        const double nextCounter = save.post(Module1::gORNumber);
        try {
            transaction.commit();
        } catch (const RuntimeError &error) {
            if (error.number() != RuntimeError::DatabaseConnectionLost)
                throw;
            const std::optional<bool> stored = StoredDespiteLostAnswer(save);
            if (stored != true) {
                numberTellsTheIssuer = stored.has_value();
                throw;
            }
            Module1::gORNumber = nextCounter;
            mPrinter.reset();
            ShowSavedNotPrinted(draft.refNum, error,
                                QStringLiteral("The connection to the database was lost before the receipt could "
                                               "be printed."));
            return 0;
        }
        inTransaction = false;
        Module1::gORNumber = nextCounter;
        details = save.details();
    } catch (...) {
        return SaveFailed(QStringLiteral("SaveReceipt"), inTransaction,
                          numberTellsTheIssuer ? draft.refNum : QString());
    }
    PrintSavedReceipt(draft, details);
    mPrinter.reset();
    return 0;
}

short frmDataEntry::SaveOthers()
{
    const ReceiptDraft draft = ReadDraft();
    bool inTransaction = false;
    try {
        const Hourglass hourglass;
        Database::TransactionGuard transaction(mSaveConnection);
        inTransaction = true;
        ::SaveOthers(mSaveConnection, Module1::CurrentSaveSession(), draft);
        transaction.commit();
    } catch (...) {
        return SaveFailed(QStringLiteral("SaveOthers"), inTransaction, QString());
    }
    return 0;
}

bool frmDataEntry::AskSeniorID(const QString &discountCode)
{
    if (discountCode != SeniorDiscount) {
        mSeniorID.clear();
        return true;
    }
    frmReceiptsInfo prompt(this);
    prompt.setDiscountType(discountCode);
    ModalDialog::Exec(prompt);
    if (!prompt.Accept())
        return false;
    mSeniorID = prompt.PWDID();
    return true;
}

void frmDataEntry::PrintSavedReceipt(const ReceiptDraft &draft, const QList<PrintDetail> &details)
{
    try {
        for (const PrintDetail &detail : details)
            mPrinter->AddDetail(detail.accountCode, detail.chargeSlip, detail.description, detail.amount,
                                detail.orNumber, detail.receiptType);
        mPrinter->setCashMode(paymentMark(draft.cashAmount));
        mPrinter->setCheckMode(paymentMark(draft.checkAmount));
        mPrinter->setCreditCardMode(paymentMark(draft.cardAmount));
        mPrinter->SaveBuffer();
        mPrinter->setReceiptNum(draft.refNum);
        mPrinter->setPayor(draft.payor);
        mPrinter->setHospNum(QString());
        mPrinter->setPayMode(QStringLiteral("CASH"));
        mPrinter->setCheckNo(draft.checkNum);
        // The cheque date box always holds a date: it prints only beside a cheque, as on a reprint.
        mPrinter->setCheckDate(ReceiptSave::CheckAmount(draft) == Currency() ? QString() : draft.checkDate);
        mPrinter->setBank(draft.draweeBank);
        mPrinter->setCard(draft.card);
        mPrinter->setApprovalNum(draft.approval);
        mPrinter->setCashier(Module1::GetEmployeeInitials(Module1::gCashierID));
        mPrinter->setUserID(Module1::gCashierID);
        mPrinter->setDirectPrint(Module1::gDirectPrint);
        mPrinter->PrintReceipt(window());
    } catch (...) {
        const RuntimeError error = RuntimeError::current();
        ShowSavedNotPrinted(draft.refNum, error, error.description());
    }
}

// Another terminal may have saved the same receipt number since the Save button checked it: the
// cashier is then told so, not shown the server's refusal of a second receipt with that number.
short frmDataEntry::SaveFailed(const QString &procedureName, bool inTransaction, const QString &orNumber)
{
    const RuntimeError error = RuntimeError::current();
    ErrorTrap::LogError(FormName, procedureName, QString::number(error.number()), error.description());
    bool numberUsed = false;
    if (inTransaction && !orNumber.isEmpty()) {
        try {
            numberUsed = ShowReceiptNumberUsed(orNumber.trimmed());
        } catch (const RuntimeError &) {
            // Without the look-up the cashier still learns of the failure itself.
        }
    }
    if (!numberUsed)
        MsgBox(QStringLiteral("The following error was encountered while saving the data: \n\"")
                   + error.description() + QStringLiteral("\""),
               vbCritical);
    return inTransaction ? -2 : -1;
}
