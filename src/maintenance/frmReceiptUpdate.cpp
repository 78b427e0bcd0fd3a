/*
 * Lets the cashier who issued a receipt move it to another principal OR and batch.
 * txtRefNum_Validate completes the typed number and loads it into mReceipt. It refuses a receipt
 * that is not found or belongs to another cashier; otherwise ShowReceipt fills the present values,
 * proposes them as the new ones and enables the save. txtNewPrincipalOR_Validate accepts only a
 * principal OR owned by the receipt's cashier and copies that OR's dates into the new-date fields.
 * txtNewBatch_Validate allows only 1 or 2. cmdSave_Click posts the number, principal OR and batch,
 * then empties the form for the next receipt.
 */
#include "maintenance/frmReceiptUpdate.h"
#include "ui_frmReceiptUpdate.h"

#include "core/DatabaseCommand.h"
#include "core/RefundPosting.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "records/clsOfficialReceipt.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {

// Name handed to ErrorTrap with each handler name.
const QString FormName = QStringLiteral("frmReceiptUpdate");
const QString Prefix = QStringLiteral("OR");

// Numbers beyond this have no whole-number form; such a text is looked up as typed.
constexpr double LargestNumber = 1e15;

// "OR" and the typed number as seven digits at least: 123 and OR123 both read OR0000123. Text
// that is no number after "OR" (a suffix letter included) stays as typed.
QString CompletedNumber(QString text)
{
    // "123" becomes "OR123"; "OR123" is left alone.
    if (!text.startsWith(Prefix))
        text = Prefix + text;
    const QString rest = text.mid(Prefix.size());
    // Text after "OR" that is not numeric is returned as typed: "OR12A" stays "OR12A".
    if (!VB::IsNumeric(rest))
        return text;
    // A decimal is rounded to a whole number; std::round takes halves away from zero, so "OR12.5"
    // reads OR0000013.
    const double number = std::round(VB::CDbl(rest));
    // An absolute value of 1e15 or more is returned as typed.
    if (std::abs(number) >= LargestNumber)
        return text;
    // rightJustified pads but never cuts, so 12345678 stays OR12345678. The sign goes before the
    // padding: -5 reads OR-0000005.
    const QString digits = QString::number(qint64(std::abs(number))).rightJustified(7, QLatin1Char('0'));
    return Prefix + (number < 0 ? QStringLiteral("-") : QString()) + digits;
}

} // namespace

frmReceiptUpdate::frmReceiptUpdate(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmReceiptUpdate>())
{
    ui->setupUi(this);
    // These fields only display values; with click focus, Tab skips them but a click can still
    // select their text.
    for (QLineEdit *shown : {ui->txtPaymentFrom, ui->txtCashierName, ui->txtAmount, ui->txtPrincipalOR,
                             ui->txtCutOffDate, ui->txtRemitDate, ui->txtBatch, ui->txtNewCollectionDate,
                             ui->txtNewRemitDate}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::ClickFocus);
    }
    wireEvents();
    Form_Load();
}

frmReceiptUpdate::~frmReceiptUpdate() = default;

void frmReceiptUpdate::wireEvents()
{
    FormEvents::onKeyPress(ui->txtRefNum,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtRefNum_KeyPress"),
                                                      [this](int &keyAscii) { txtRefNum_KeyPress(keyAscii); }));
    // Enter moves on like Tab, and the whole value is selected on entry so that typing replaces
    // it.
    for (QLineEdit *field : {ui->txtNewPrincipalOR, ui->txtNewBatch}) {
        FormEvents::onKeyPress(field, [](int &keyAscii) { Module3::EnterAsTab(keyAscii); });
        FormEvents::onGotFocus(field, [field] { field->selectAll(); });
    }
    FormEvents::onValidate(ui->txtRefNum,
                           ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtRefNum_Validate"),
                                                   [this](bool &cancel) { txtRefNum_Validate(cancel); }));
    FormEvents::onValidate(ui->txtNewPrincipalOR,
                           ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtNewPrincipalOR_Validate"),
                                                   [this](bool &cancel) { txtNewPrincipalOR_Validate(cancel); }));
    FormEvents::onValidate(ui->txtNewBatch,
                           ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtNewBatch_Validate"),
                                                   [this](bool &cancel) { txtNewBatch_Validate(cancel); }));
    // The change is saved only under the receipt last accepted: an edit waits for the check again.
    connect(ui->txtRefNum, &QLineEdit::textEdited, ui->cmdSave, [this] { ui->cmdSave->setEnabled(false); });
    connect(ui->cmdSave, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdSave_Click"), [this] { cmdSave_Click(); }));
    // Ignore and Close do not trigger the check of the focused field, so a refused entry cannot
    // trap the cashier; each handler asks for itself before discarding.
    FormEvents::setCausesValidation(ui->cmdIgnore, false);
    connect(ui->cmdIgnore, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdIgnore_Click"), [this] { cmdIgnore_Click(); }));
    FormEvents::setCausesValidation(ui->cmdClose, false);
    connect(ui->cmdClose, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdClose_Click"), [this] { cmdClose_Click(); }));
}

void frmReceiptUpdate::Form_Load()
{
    // The one receipt object that txtRefNum_Validate fills and ShowReceipt reads.
    mReceipt = std::make_unique<clsOfficialReceipt>();
    // Save stays off until a receipt number is accepted.
    ui->cmdSave->setEnabled(false);
}

void frmReceiptUpdate::keyPressEvent(QKeyEvent *event)
{
    // Esc goes through Close, so it asks the same abandon question instead of rejecting the dialog
    // outright.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        ui->cmdClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmReceiptUpdate::ClearReceiptForm()
{
    for (QLineEdit *field : {ui->txtRefNum, ui->txtPaymentFrom, ui->txtCashierName, ui->txtAmount,
                             ui->txtPrincipalOR, ui->txtCutOffDate, ui->txtRemitDate, ui->txtBatch,
                             ui->txtNewPrincipalOR, ui->txtNewCollectionDate, ui->txtNewRemitDate, ui->txtNewBatch})
        field->clear();
    // Emptied so that no principal OR can pass the owner check until another receipt is accepted.
    mReceiptCashier.clear();
    ui->cmdSave->setEnabled(false);
    // Straight to the number: the fields just emptied have nothing left to check.
    ui->txtRefNum->setFocus();
}

void frmReceiptUpdate::txtRefNum_KeyPress(int &keyAscii)
{
    // A key that EnterAsTab does not handle is upper-cased.
    if (!Module3::EnterAsTab(keyAscii))
        keyAscii = Module3::UpperCase(keyAscii);
}

void frmReceiptUpdate::txtRefNum_Validate(bool &cancel)
{
    // Disabled first, so every refusal below leaves the save off.
    ui->cmdSave->setEnabled(false);
    // The completed number is written back into the field and looked up: "123" becomes OR0000123.
    ui->txtRefNum->setText(CompletedNumber(ui->txtRefNum->text()));
    const QString number = ui->txtRefNum->text();
    const Hourglass hourglass;
    mReceipt->RetrieveReceipt(number);
    // An empty RefNum after retrieval means that no receipt was found.
    if (mReceipt->RefNum().isEmpty()) {
        mReceiptCashier.clear();
        MsgBox(number.trimmed() + QStringLiteral(" is not found on file."), vbInformation);
        // Cancelling keeps the focus in the number field.
        cancel = true;
        return;
    }
    // Only the cashier who issued the receipt may change it.
    if (mReceipt->UserID() != Module1::gCashierID) {
        MsgBox(QStringLiteral("Sorry, you are not allowed to update this receipt."), vbCritical);
        cancel = true;
        return;
    }
    ShowReceipt();
    ui->cmdSave->setEnabled(true);
}

// The present values, and the same values as the proposal for the new ones.
void frmReceiptUpdate::ShowReceipt()
{
    const clsOfficialReceipt &receipt = *mReceipt;
    ui->txtRefNum->setText(receipt.RefNum());
    ui->txtPaymentFrom->setText(receipt.PaymentFrom());
    ui->txtCutOffDate->setText(receipt.CutOffDate());
    // Kept for txtNewPrincipalOR_Validate, which accepts only principal ORs owned by this cashier.
    mReceiptCashier = receipt.UserID();
    ui->txtCashierName->setText(Module1::GetEmployeeName(receipt.UserID()));
    ui->txtPrincipalOR->setText(receipt.PrincipalOR());
    ui->txtBatch->setText(receipt.Batch());
    // What the receipt holds now, as the refund window and the reports show it, not the amount it
    // was saved with: a card payment undone on its own never came in.
    ui->txtAmount->setText(
        VB::FormatNumber2(RefundPosting::stillHeld(Module1::gConnection, receipt.RefNum()).toDouble()));
    ui->txtRemitDate->setText(receipt.RemitDate());
    ui->txtNewPrincipalOR->setText(receipt.PrincipalOR());
    ui->txtNewBatch->setText(receipt.Batch());
    ui->txtNewCollectionDate->setText(receipt.CutOffDate());
    ui->txtNewRemitDate->setText(receipt.RemitDate());
}

// The present principal OR needs no check; its dates come back to the proposal, so that the
// dates shown are always those of the principal OR in the field.
void frmReceiptUpdate::txtNewPrincipalOR_Validate(bool &cancel)
{
    // Both values are compared trimmed; returning to the present OR restores its present dates
    // without a lookup.
    const QString principalOR = ui->txtNewPrincipalOR->text().trimmed();
    if (principalOR == ui->txtPrincipalOR->text().trimmed()) {
        ui->txtNewCollectionDate->setText(ui->txtCutOffDate->text());
        ui->txtNewRemitDate->setText(ui->txtRemitDate->text());
        return;
    }
    // Only the first matching row is read; its UserID decides ownership.
    const Database::Recordset row = Module1::gConnection.execute(
        QStringLiteral("SELECT UserID, ReportDate, RemitDate FROM BILLING..tbCashPrincipalOR WHERE PrincipalOR = ?"),
        {principalOR});
    if (row.eof()) {
        MsgBox(QStringLiteral("The Principal OR entered is not found on file."), vbInformation);
        cancel = true;
        return;
    }
    const QString owner = row.text(QStringLiteral("UserID"));
    // A principal OR owned by any cashier other than the receipt's issuer is refused, with that
    // owner's name.
    if (owner != mReceiptCashier) {
        MsgBox(QStringLiteral("The Principal OR entered is already assigned to ") + Module1::GetEmployeeName(owner)
                   + QStringLiteral("."),
               vbInformation);
        cancel = true;
        return;
    }
    // The new dates come from the principal OR's row.
    ui->txtNewCollectionDate->setText(row.text(QStringLiteral("ReportDate")));
    ui->txtNewRemitDate->setText(row.text(QStringLiteral("RemitDate")));
}

void frmReceiptUpdate::txtNewBatch_Validate(bool &cancel)
{
    // The trimmed text is written back, so " 2 " is saved as "2"; any other value, blank included,
    // is refused.
    ui->txtNewBatch->setText(ui->txtNewBatch->text().trimmed());
    const QString batch = ui->txtNewBatch->text();
    if (batch == QLatin1String("1") || batch == QLatin1String("2"))
        return;
    MsgBox(QStringLiteral("Valid values for Batch are 1 and 2 only."), vbExclamation);
    cancel = true;
}

// The new dates are only shown: they belong to the principal OR, not to the receipt.
void frmReceiptUpdate::cmdSave_Click()
{
    {
        // Scoped so that the hourglass ends before the message box appears.
        const Hourglass hourglass;
        // The number and principal OR go trimmed; the batch has already been trimmed by its check.
        // The dates are not sent.
        DatabaseCommand(QStringLiteral("BILLING..spCash_UpdateORMaster"),
                        {ui->txtRefNum->text().trimmed(), ui->txtNewPrincipalOR->text().trimmed(),
                         ui->txtNewBatch->text()})
            .run(Module1::gConnection);
    }
    MsgBox(QStringLiteral("Receipt information has already been updated."), vbInformation);
    // Clearing also disables the save, so the same entry cannot be posted twice without loading it
    // again.
    ClearReceiptForm();
}

bool frmReceiptUpdate::MayAbandon() const
{
    // A blank number has nothing to lose, so no question is asked.
    if (ui->txtRefNum->text().trimmed().isEmpty())
        return true;
    // Only a Yes answer allows the entry to be discarded.
    return MsgBox(QStringLiteral("Do you want to abandon the changes entered on this receipt?"),
                  vbYesNo | vbQuestion)
           == vbYes;
}

void frmReceiptUpdate::cmdIgnore_Click()
{
    // On No, the entry stays as typed.
    if (MayAbandon())
        ClearReceiptForm();
}

void frmReceiptUpdate::cmdClose_Click()
{
    // The window closes only when there is nothing to lose or the cashier agrees.
    if (MayAbandon())
        QDialog::reject();
}
