#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

#include <cmath>

namespace {

// A grid cell's amount as currency; a cell that holds no number counts as 0.
Currency cellAmount(const FlexGrid *grid, int row, int col)
{
    return Currency::fromDouble(Module1::ToDouble(grid->TextMatrix(row, col)));
}

} // namespace

void frmDataEntry::ComputeTotals(int line)
{
    FlexGrid *grid = ui->grdSlips;
    if (!grid->TextMatrix(line, 1).isEmpty()) {
        const Currency net = cellAmount(grid, line, 5) - cellAmount(grid, line, 8);
        grid->setTextMatrix(line, 4, VB::FormatNumber2(net.toDouble()));
        ui->txtNetAmount->setText(grid->TextMatrix(line, 4));
    }
    Currency total;
    for (int row = 1; row < grid->Rows(); ++row) {
        if (!grid->TextMatrix(row, 1).isEmpty())
            total += cellAmount(grid, row, 5) - cellAmount(grid, row, 8);
    }
    total = total.roundToCents();
    ui->txtTotalAmount->setText(VB::FormatNumber2(total.toDouble()));
    mReceiptTotal = total.toDouble();
}

void frmDataEntry::ComputeNetAmount()
{
    const double total = Module1::ToDouble(ui->txtCardAmount->text()) + Module1::ToDouble(ui->txtCashAmount->text())
                         + Module1::ToDouble(ui->txtCheckAmount->text());
    ui->txtTotalPayment->setText(VB::FormatNumber2(total));
}

double frmDataEntry::TruncateToCents(double amount)
{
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
    if (ReceiptType() == QLatin1String("D")) {
        ui->grdSlips->setTextMatrix(mCurrentLine, 5, ui->txtTotalAmount->text());
        ui->grdSlips->setTextMatrix(mCurrentLine, 4, ui->txtTotalAmount->text());
    }
}
