#include "maintenance/frmReceiptEntry.h"
#include "ui_frmReceiptEntry.h"

#include "core/DatabaseCommand.h"
#include "platform/FocusColours.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "records/clsOfficialReceipt.h"
#include "records/clsReceiptPrinting.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

const QString FormName = QStringLiteral("frmReceiptEntry");
const QString Prefix = QStringLiteral("OR");

QString mark(const Currency &amount)
{
    return amount == Currency() ? QString() : QStringLiteral("*");
}

} // namespace

frmReceiptEntry::frmReceiptEntry(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmReceiptEntry>())
{
    ui->setupUi(this);
    FormEvents::setCausesValidation(ui->cmdClose, false);
    FormEvents::onGotFocus(ui->txtReceipt, [this] { ShowFocusColor(1); });
    FormEvents::onLostFocus(ui->txtReceipt, [this] { ShowFocusColor(0); });
    FormEvents::onKeyPress(ui->txtReceipt,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtReceipt_KeyPress"),
                                                      [this](int &keyAscii) { txtReceipt_KeyPress(keyAscii); }));
    FormEvents::onValidate(ui->txtReceipt,
                           ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtReceipt_Validate"),
                                                   [this](bool &cancel) { txtReceipt_Validate(cancel); }));
    // A reprint is only of the number last accepted: an edit waits for the check again.
    connect(ui->txtReceipt, &QLineEdit::textEdited, ui->cmdView, [this] { ui->cmdView->setEnabled(false); });
    connect(ui->cmdView, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdView_Click"), [this] { cmdView_Click(); }));
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

frmReceiptEntry::~frmReceiptEntry() = default;

void frmReceiptEntry::Form_Load()
{
    ui->txtReceipt->setText(Prefix);
    ui->txtReceipt->setCursorPosition(Prefix.size());
    ui->cmdView->setEnabled(false);
}

QString frmReceiptEntry::FocusColor(short state) const
{
    return FocusColours::ColourNumber(state);
}

void frmReceiptEntry::ShowFocusColor(short state)
{
    FocusColours::Paint(ui->txtReceipt, FocusColor(state).toInt());
}

// Enter hands the number to its check on the way to "&View", which stands ready for it: the check
// disables it again when it refuses the number.
void frmReceiptEntry::txtReceipt_KeyPress(int &keyAscii)
{
    if (keyAscii == vbKeyReturn) {
        keyAscii = 0;
        ui->cmdView->setEnabled(true);
        Module3::SendKeys(QStringLiteral("{Tab}"));
        return;
    }
    keyAscii = Module3::UpperCase(keyAscii);
}

void frmReceiptEntry::txtReceipt_Validate(bool &cancel)
{
    ui->cmdView->setEnabled(false);
    if (!ui->txtReceipt->text().startsWith(Prefix))
        ui->txtReceipt->setText(Prefix + ui->txtReceipt->text());
    const QString number = ui->txtReceipt->text();

    const Hourglass hourglass;
    clsOfficialReceipt receipt;
    receipt.RetrieveReceipt(number);
    if (receipt.RefNum().isEmpty()) {
        MsgBox(QStringLiteral("Receipt # ") + number + QStringLiteral(" is not found on file."));
        cancel = true;
        return;
    }
    if (receipt.Status() == QLatin1String("C")) {
        MsgBox(QStringLiteral("Receipt # ") + number + QStringLiteral(" is already cancelled."));
        cancel = true;
        return;
    }
    KeepReceipt(receipt);
    ui->cmdView->setEnabled(true);
}

void frmReceiptEntry::KeepReceipt(const clsOfficialReceipt &receipt)
{
    mPayor = receipt.PaymentFrom();
    mCheckNum = receipt.CheckNum();
    mCheckDate = receipt.CheckDate();
    mCheckAmount = receipt.CheckAmount();
    mCashAmount = receipt.CashAmount();
    mIssuer = receipt.UserID();
}

// The receipt is rebuilt from its stored lines, then its refund and reversal lines and a card
// payment undone on its own, so that it reprints what it stands for now: the card mark stands only
// for card money that came in. The receipt names the issuing cashier's initials, while the print
// buffer and the printout belong to the collector who reprints.
void frmReceiptEntry::cmdView_Click()
{
    const Hourglass hourglass;
    const QString number = ui->txtReceipt->text();
    clsReceiptPrinting printer;
    printer.setConnect(Module1::gConnection);
    printer.setUserID(Module1::gCashierID);
    printer.setReprint(true);

    Database::Recordset lines =
        DatabaseCommand(QStringLiteral("billing..spCash_ReprintLines"), {number}).run(Module1::gConnection);
    for (; !lines.eof(); lines.moveNext()) {
        const Currency amount = lines.isNull(QStringLiteral("NetAmount"))
                                    ? Currency()
                                    : Currency::fromText(lines.text(QStringLiteral("NetAmount")));
        printer.AddDetail(QString(), lines.text(QStringLiteral("ChargeSlip")), lines.text(QStringLiteral("Particulars")),
                          amount, number, lines.text(QStringLiteral("TransactionType")));
    }
    const Database::Recordset card =
        DatabaseCommand(QStringLiteral("billing..spCash_ReprintCard"), {number}).run(Module1::gConnection);
    const QString cardName = card.eof() ? QString() : card.text(QStringLiteral("CardName"));
    const QString approvalNum = card.eof() ? QString() : card.text(QStringLiteral("ApprovalNum"));
    const Currency cardAmount =
        card.eof() ? Currency() : Currency::fromText(card.text(QStringLiteral("CardAmount")));

    printer.setCashMode(mark(mCashAmount));
    printer.setCheckMode(mark(mCheckAmount));
    printer.setCreditCardMode(mark(cardAmount));
    printer.SaveBuffer();
    printer.setReceiptNum(number);
    printer.setPayor(mPayor);
    printer.setHospNum(QString());
    printer.setPayMode(mCheckAmount > Currency() ? QStringLiteral("CHECK") : QStringLiteral("CASH"));
    printer.setCheckNo(mCheckNum);
    // A receipt keeps the date its cheque field showed also when no cheque paid it.
    printer.setCheckDate(mCheckAmount == Currency() ? QString() : mCheckDate);
    printer.setCard(cardName);
    printer.setApprovalNum(approvalNum);
    printer.setCashier(Module1::GetEmployeeInitials(mIssuer));
    printer.setUserID(Module1::gCashierID);
    printer.setDirectPrint(false);
    printer.PrintReceipt(this);
}
