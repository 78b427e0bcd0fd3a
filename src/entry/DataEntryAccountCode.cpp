/*
 * Handles the form's account-code box. Typing copies the code into the reference column of the
 * current grid line, and Enter or the lookup button moves focus on. Validation normalises the
 * code, then fills the particulars, the transaction code and the line's default-code and sub-code
 * columns. On a lump-sum receipt ("L") the code also becomes the charge slip, and the particulars
 * end up as the account name. mCurrentLine selects the grid row that every handler writes.
 */
#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "entry/DataEntryColumns.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "records/clsAccountCode.h"
#include "shell/Module3.h"

using namespace DataEntryColumns;

namespace {

// Account codes of hospital bills and company accounts, whose lines read "BN" unless their source
// is "DI".
bool isBillAccount(const QString &code)
{
    // Built once; codes match exactly, so " 4" does not match "4".
    static const QStringList bills = {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"),
                                      QStringLiteral("6"), QStringLiteral("7")};
    return bills.contains(code);
}

} // namespace

void frmDataEntry::txtAccountCode_Change()
{
    ui->grdSlips->setTextMatrix(mCurrentLine, ColRefNo, ui->txtAccountCode->text());
    if (ReceiptType() != QLatin1String("L"))
        return;
    ui->txtChargeSlip->setText(ui->txtAccountCode->text());
    // Company class "Q" gets "PB"; every other class, "" included, gets "CP".
    ui->txtTransCode->setText(mCompanyClass == QLatin1String("Q") ? QStringLiteral("PB") : QStringLiteral("CP"));
}

void frmDataEntry::cmdAccountCode_Click()
{
    clsAccountCode accountCode;
    // If the lookup fails, the box and the grid stay untouched.
    if (!accountCode.Validate(QString()))
        return;
    ui->txtAccountCode->setText(accountCode.Code());
    ui->txtAccountCode->setFocus();
    // Sends a simulated Enter, so the picked code takes the same path as a typed one.
    int keyAscii = vbKeyReturn;
    txtAccountCode_KeyPress(keyAscii);
}

// On a lump-sum receipt an empty account code means the lines are done: on to the cash tendered.
void frmDataEntry::txtAccountCode_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    if (ReceiptType() == QLatin1String("L") && ui->txtAccountCode->text().trimmed().isEmpty()) {
        // Clearing the key stops it from being handled any further.
        keyAscii = 0;
        ui->txtCashTendered->setFocus();
        return;
    }
    Module3::SendKeys(QStringLiteral("{Tab}"));
}

void frmDataEntry::txtAccountCode_Validate(bool &cancel)
{
    clsAccountCode accountCode;
    if (!accountCode.Validate(ui->txtAccountCode->text())) {
        // The typed text and the grid row are left as they were.
        cancel = true;
        return;
    }
    ui->txtAccountCode->setText(accountCode.Code());
    // Only empty particulars are filled, so text the cashier typed is kept.
    if (ui->txtParticulars->text().trimmed().isEmpty())
        ui->txtParticulars->setText(accountCode.AccountName() + QLatin1Char(' ') + ui->txtChargeSlip->text());
    if (ui->txtTransCode->isEnabled())
        ui->txtTransCode->setText(accountCode.RevenueID());
    FlexGrid *lines = ui->grdSlips;
    lines->setTextMatrix(mCurrentLine, ColRefNo, accountCode.Code());
    lines->setTextMatrix(mCurrentLine, ColDefaultCode, accountCode.RevenueID());
    lines->setTextMatrix(mCurrentLine, ColWithSubCode, accountCode.WithSubCode() ? QStringLiteral("Y") : QStringLiteral("N"));
    // The order matters. For code "4" with a source other than "DI", particulars first become "BN
    // ", and on an "L" receipt the next line then replaces them with the account name.
    MarkBillParticulars();
    if (ReceiptType() == QLatin1String("L"))
        ui->txtParticulars->setText(accountCode.AccountName());
}

void frmDataEntry::MarkBillParticulars()
{
    if (ui->grdSlips->TextMatrix(mCurrentLine, ColSourceID) != QLatin1String("DI")
        && isBillAccount(ui->txtAccountCode->text()))
        ui->txtParticulars->setText(QStringLiteral("BN "));
}
