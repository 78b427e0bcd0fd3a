#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "entry/DataEntryColumns.h"
#include "entry/MoneyText.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/VBValue.h"

#include <QSignalBlocker>

using namespace DataEntryColumns;

void frmDataEntry::txtParticulars_Change()
{
    ui->grdSlips->setTextMatrix(mCurrentLine, ColDescription, ui->txtParticulars->text());
}

// Typing continues what is there, such as the "BN " of a bill.
void frmDataEntry::txtParticulars_GotFocus()
{
    ShowFocusColour(ui->txtParticulars, 1);
    ui->txtParticulars->deselect();
    ui->txtParticulars->end(false);
}

// The window's own Enter handling has already moved on.
void frmDataEntry::txtParticulars_KeyPress(int &keyAscii)
{
    if (keyAscii == vbKeyReturn)
        keyAscii = 0;
}

void frmDataEntry::txtParticulars_Validate(bool &)
{
    ui->grdSlips->setTextMatrix(mCurrentLine, ColDescription, ui->txtParticulars->text());
    ui->grdSlips->setTextMatrix(mCurrentLine, ColRefNo, ui->txtAccountCode->text());
}

void frmDataEntry::txtGrossAmount_Change()
{
    ui->grdSlips->setTextMatrix(mCurrentLine, ColAmount, ui->txtGrossAmount->text());
}

void frmDataEntry::txtNetAmount_Change()
{
    ui->grdSlips->setTextMatrix(mCurrentLine, ColNet, ui->txtNetAmount->text());
}

// On deposit, lump-sum and miscellaneous receipts the item amount is the receipt total; on the
// others it is the line's amount.
void frmDataEntry::txtGrossAmount_Validate(bool &cancel)
{
    const QString type = ReceiptType();
    bool accepted = false;
    if (type == QLatin1String("L") || type == QLatin1String("D"))
        accepted = AcceptReceiptTotal(true);
    else if (type == QLatin1String("M"))
        accepted = AcceptReceiptTotal(false);
    else
        accepted = AcceptLineAmount();
    cancel = !accepted;
}

// A miscellaneous receipt shows the total as typed; the others in the number format. The total
// kept for the overall discount is the whole typed number ("1,500" is 1500). As a line amount, it
// is read exactly; a number beyond what the database holds is refused as too large.
bool frmDataEntry::AcceptReceiptTotal(bool formatted)
{
    const QString typed = ui->txtGrossAmount->text();
    if (!VB::IsNumeric(typed)) {
        MsgBox(QStringLiteral("Invalid entry for Total Payment."), vbExclamation);
        return false;
    }
    const std::optional<Currency> amount = MoneyText::Typed(typed);
    if (amount ? *amount <= Currency() : VB::ToDoubleOrZero(typed) < 0) {
        MsgBox(QStringLiteral("Total Payment must not be Zero or less than Zero."), vbExclamation);
        return false;
    }
    if (!amount) {
        MsgBox(MoneyText::TooLargeMessage(), vbExclamation);
        return false;
    }
    const QString total = formatted ? MoneyText::Regional(*amount) : typed;
    ui->txtTotalAmount->setText(total);
    ui->txtNetAmount->setText(total);
    mReceiptTotal = amount->toDouble();
    ui->txtChange->clear();
    if (ReceiptType() == QLatin1String("D")) {
        ui->grdSlips->setTextMatrix(mCurrentLine, ColAmount, ui->txtTotalAmount->text());
        ui->grdSlips->setTextMatrix(mCurrentLine, ColNet, ui->txtTotalAmount->text());
    }
    return true;
}

// A "VT" line is taken off the receipt: its cell holds the amount negated while the field shows
// it positive. The amount is read and shown exactly, to the centavo, so that no digit is lost on
// the way. A number beyond what the database holds, or that would bring the receipt total beyond
// it, is refused as too large, with the most a receipt takes.
bool frmDataEntry::AcceptLineAmount()
{
    const QString typed = ui->txtGrossAmount->text();
    if (!VB::IsNumeric(typed)) {
        MsgBox(QStringLiteral("Amount entered is not a valid number."), vbExclamation);
        return false;
    }
    const std::optional<Currency> amount = MoneyText::Typed(typed);
    if (amount ? *amount <= Currency() : VB::ToDoubleOrZero(typed) < 0) {
        MsgBox(QStringLiteral("Amount must not be equal or less than zero."), vbOKOnly);
        return false;
    }
    const bool voucher = ui->grdSlips->TextMatrix(mCurrentLine, ColSourceID) == QLatin1String("VT");
    const QString shown = amount ? MoneyText::Regional(*amount) : QString();
    if (!amount || !FitsReceiptTotal(voucher ? -Currency::fromText(shown) : Currency::fromText(shown))) {
        MsgBox(MoneyText::TooLargeMessage(), vbExclamation);
        return false;
    }
    if (voucher) {
        const Currency cents = Currency::fromText(shown);
        ui->grdSlips->setTextMatrix(mCurrentLine, ColAmount, (-cents).toText());
        const QSignalBlocker unchanged(ui->txtGrossAmount);
        ui->txtGrossAmount->setText(cents.toText());
    } else {
        ui->grdSlips->setTextMatrix(mCurrentLine, ColAmount, shown);
        ui->txtGrossAmount->setText(shown);
    }
    ComputeTotals(mCurrentLine);
    return true;
}

bool frmDataEntry::FitsReceiptTotal(Currency cellAmount) const
{
    try {
        return TotalWithLineAmount(mCurrentLine, cellAmount) <= MoneyText::Largest();
    } catch (const RuntimeError &error) {
        if (error.number() != RuntimeError::Overflow)
            throw;
        return false;
    }
}
