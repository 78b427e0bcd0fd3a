/*
 * Computes the receipt's money figures from the slip grid and the tender fields. Each slip line's
 * net is its amount less its discount, and the receipt total adds up the nets of the lines that
 * have a reference. Cells and typed fields are read through Currency::fromTextOrZero. The
 * total-amount check formats what was typed and, on a deposit receipt, copies it into the current
 * line.
 */
#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "entry/DataEntryColumns.h"
#include "entry/MoneyText.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"

#include <cmath>

using namespace DataEntryColumns;

namespace {

Currency cellAmount(const FlexGrid *grid, int row, int col)
{
    return Currency::fromTextOrZero(grid->TextMatrix(row, col));
}

Currency typedAmount(const QLineEdit *field)
{
    return Currency::fromTextOrZero(field->text());
}

} // namespace

void frmDataEntry::ComputeTotals(int line)
{
    FlexGrid *grid = ui->grdSlips;
    // Only a line with a reference gets its net written, but the receipt total below is recomputed
    // either way.
    if (!grid->TextMatrix(line, ColReference).isEmpty()) {
        const Currency net = cellAmount(grid, line, ColAmount) - cellAmount(grid, line, ColDiscAmount);
        grid->setTextMatrix(line, ColNet, MoneyText::Regional(net));
        ui->txtNetAmount->setText(grid->TextMatrix(line, ColNet));
    }
    // Passing the line's own amount makes the override change nothing, so this is the plain sum of
    // every referenced line's net.
    const Currency total = TotalWithLineAmount(line, cellAmount(grid, line, ColAmount));
    ui->txtTotalAmount->setText(MoneyText::Regional(total));
    mReceiptTotal = total.toDouble();
}

Currency frmDataEntry::TotalWithLineAmount(int line, Currency amount) const
{
    const FlexGrid *grid = ui->grdSlips;
    Currency total;
    for (int row = 1; row < grid->Rows(); ++row) {
        if (!grid->TextMatrix(row, ColReference).isEmpty())
            total += (row == line ? amount : cellAmount(grid, row, ColAmount)) - cellAmount(grid, row, ColDiscAmount);
    }
    // The sum is rounded to cents once, after all lines are added.
    return total.roundToCents();
}

// A line discounted below nothing would post a negative payment for its slip; the cashier corrects
// the line, and nothing typed is touched.
bool frmDataEntry::CheckLineNets()
{
    const FlexGrid *grid = ui->grdSlips;
    for (int line = 1; line < grid->Rows(); ++line) {
        if (grid->TextMatrix(line, ColReference).isEmpty())
            continue;
        const Currency discount = cellAmount(grid, line, ColDiscAmount);
        // The check stops at the first line whose discount LimitToLineAmount would change.
        if (LimitToLineAmount(line, discount) != discount) {
            MsgBox(QStringLiteral("The discount of line %1 (%2) is greater than its amount. Please correct the "
                                  "line's discount.")
                       .arg(line)
                       .arg(grid->TextMatrix(line, ColReference)),
                   vbExclamation);
            return false;
        }
    }
    return true;
}

void frmDataEntry::ComputeNetAmount()
{
    const Currency total =
        typedAmount(ui->txtCardAmount) + typedAmount(ui->txtCashAmount) + typedAmount(ui->txtCheckAmount);
    ui->txtTotalPayment->setText(MoneyText::Regional(total));
}

double frmDataEntry::TruncateToCents(double amount)
{
    // Rounding to 9 places first keeps a binary error such as 1233.9999999 from truncating to
    // 1233. Example: 12.349 becomes 1234.9, then 1234, then 12.34; negatives truncate toward zero.
    return std::trunc(VB::Round(amount * 100, 9)) / 100;
}

// The receipt total is typed only where a receipt has no slip lines to add up (a deposit).
void frmDataEntry::txtTotalAmount_Validate(bool &cancel)
{
    const std::optional<double> total = VB::ParseNumber(ui->txtTotalAmount->text());
    if (!total) {
        MsgBox(QStringLiteral("Invalid entry for Total Payment."), vbExclamation);
        cancel = true;
        return;
    }
    if (*total <= 0) {
        MsgBox(QStringLiteral("Total Payment must not be Zero or less than Zero."), vbExclamation);
        cancel = true;
        return;
    }
    ui->txtTotalAmount->setText(VB::FormatNumber2(*total));
    ui->txtChange->clear();
    // The type letter D comes from "DEPOSIT/PARTIAL PAYMENT".
    if (ReceiptType() == QLatin1String("D")) {
        ui->grdSlips->setTextMatrix(mCurrentLine, ColAmount, ui->txtTotalAmount->text());
        ui->grdSlips->setTextMatrix(mCurrentLine, ColNet, ui->txtTotalAmount->text());
    }
}
