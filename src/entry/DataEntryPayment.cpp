#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "entry/frmTenderScreen.h"
#include "platform/Currency.h"
#include "platform/FormEvents.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"
#include "shell/Module3.h"

#include <QDateEdit>
#include <QLabel>

namespace {

// A field's amount as the tender screen shows it; text that is no number shows as zero.
QString screenAmount(const QLineEdit *field)
{
    return VB::FormatNumber2(Module1::ToDouble(field->text()));
}

// Enter in a date picker moves on by one field. A Tab walks the picker's month, day and year
// before it leaves, so the picker is put on its last part first; the key is taken here, so that
// the window's Enter handling does not queue a second Tab.
void tabOnEnter(QDateEdit *picker, int &keyCode)
{
    if (keyCode != Qt::Key_Return)
        return;
    picker->setCurrentSectionIndex(picker->sectionCount() - 1);
    Module3::SendKeys(QStringLiteral("{Tab}"));
    keyCode = 0;
}

} // namespace

// Typing replaces the whole receipt total proposed here.
void frmDataEntry::txtCashAmount_GotFocus()
{
    ui->txtCashAmount->setText(ui->txtTotalAmount->text());
    ui->txtCashAmount->selectAll();
    ShowFocusColour(ui->txtCashAmount, 1);
}

// Any cash amount is taken; one that is no number counts as nothing.
void frmDataEntry::txtCashAmount_Validate(bool &)
{
    ComputeNetAmount();
}

void frmDataEntry::txtCashAmount_LostFocus()
{
    ShowFocusColour(ui->txtCashAmount, 0);
    frmTenderScreen::instance()->lblAmount()->setText(screenAmount(ui->txtCashAmount));
}

// What the cashier typed earlier stays; only an empty field proposes the cash amount.
void frmDataEntry::txtCashTendered_GotFocus()
{
    if (ui->txtCashTendered->text().isEmpty())
        ui->txtCashTendered->setText(ui->txtCashAmount->text());
    ui->txtCashTendered->selectAll();
    ShowFocusColour(ui->txtCashTendered, 1);
}

// A tendered amount below the cash amount is taken and gives a negative change; a card or cheque
// may pay the rest. Nothing tendered is accepted only when there is no cash to pay. Amounts are
// judged as they will be shown, so that 0.001 cannot pass and then read 0.00.
void frmDataEntry::txtCashTendered_Validate(bool &cancel)
{
    const std::optional<double> typed = VB::ParseNumber(ui->txtCashTendered->text());
    if (!typed) {
        MsgBox(QStringLiteral("Invalid entry for Cash Tendered."), vbExclamation);
        cancel = true;
        return;
    }
    const QString shown = VB::FormatNumber2(*typed);
    const Currency tendered = Currency::fromText(shown);
    const Currency cash = Currency::fromTextOrZero(ui->txtCashAmount->text());
    if (tendered <= Currency() && cash > Currency()) {
        MsgBox(QStringLiteral("Cash Tendered must not be Zero or less than Zero."), vbExclamation);
        cancel = true;
        return;
    }
    ui->txtCashTendered->setText(shown);
    ui->txtChange->setText(VB::FormatNumber2((tendered - cash).toDouble()));
}

void frmDataEntry::txtCashTendered_LostFocus()
{
    ShowFocusColour(ui->txtCashTendered, 0);
    const frmTenderScreen *screen = frmTenderScreen::instance();
    screen->lblPaid()->setText(screenAmount(ui->txtCashTendered));
    screen->lblChange()->setText(screenAmount(ui->txtChange));
}

void frmDataEntry::txtCheckAmount_Change()
{
    ComputeNetAmount();
}

void frmDataEntry::txtCheckAmount_Validate(bool &cancel)
{
    cancel = !CheckOptionalAmount(ui->txtCheckAmount);
}

void frmDataEntry::txtCardAmount_Change()
{
    ComputeNetAmount();
}

void frmDataEntry::txtCardAmount_Validate(bool &cancel)
{
    cancel = !CheckOptionalAmount(ui->txtCardAmount);
}

// Judged as it will be shown, as the tendered amount is. The rewrite in the number format runs the
// field's change handling, which totals the payment.
bool frmDataEntry::CheckOptionalAmount(QLineEdit *field)
{
    if (field->text().trimmed().isEmpty())
        return true;
    const std::optional<double> typed = VB::ParseNumber(field->text());
    if (!typed) {
        MsgBox(QStringLiteral("Invalid entry for Total Payment."), vbExclamation);
        return false;
    }
    const QString shown = VB::FormatNumber2(*typed);
    if (Currency::fromText(shown) <= Currency()) {
        MsgBox(QStringLiteral("Total Payment must not be Zero or less than Zero."), vbExclamation);
        return false;
    }
    field->setText(shown);
    return true;
}

// The window's own Enter handling has queued a Tab, which then moves on from the card date: the
// picker is put on its last part, so that the Tab leaves it instead of walking its parts.
void frmDataEntry::txtApproval_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn || !FormEvents::setFocus(ui->dtpCardDate))
        return;
    ui->dtpCardDate->setCurrentSectionIndex(ui->dtpCardDate->sectionCount() - 1);
}

void frmDataEntry::dtpCheckDate_KeyDown(int &keyCode, Qt::KeyboardModifiers)
{
    tabOnEnter(ui->dtpCheckDate, keyCode);
}

void frmDataEntry::dtpCardDate_KeyDown(int &keyCode, Qt::KeyboardModifiers)
{
    tabOnEnter(ui->dtpCardDate, keyCode);
}
