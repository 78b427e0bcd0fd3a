#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "entry/DataEntryColumns.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

using namespace DataEntryColumns;

namespace {

const QString DoctorsFee = QStringLiteral("MD");
const QString OverLineAmount = QStringLiteral("Discount must not be greater than the item amount.");
const QString Pharmacy = QStringLiteral("PH");

// A whole percentage, halves to the even neighbour; text that is no number is 0. Rounded as a
// double, so that a long typed number cannot overflow a 16-bit whole number.
double percentOf(const QString &text)
{
    return VB::IsNumeric(text) ? VB::Round(Module1::ToDouble(text)) : 0;
}

// A line typed by hand is discounted on its Amount as a whole.
Currency wholeLineDiscount(const FlexGrid *lines, int line)
{
    const Currency amount = Currency::fromTextOrZero(lines->TextMatrix(line, ColAmount));
    const double percent = percentOf(lines->TextMatrix(line, ColPercent));
    return Currency::fromDouble(amount.toDouble() * (percent * 0.01)).roundToCents();
}

// A "VT" line holds its amount negated on purpose, as it is taken off the receipt: its amount is
// no ceiling for a discount.
bool isDeductionLine(const FlexGrid *lines, int line)
{
    return lines->TextMatrix(line, ColSourceID) == QLatin1String("VT");
}

bool isLoadedLine(const FlexGrid *lines, int line)
{
    return lines->TextMatrix(line, ColMark) == QLatin1String("*");
}

struct ClassRates
{
    double procedures = 0;
    double supplies = 0;
};

// The rates are stored single precision; the discount is taken with them as stored.
ClassRates readClassRates(const QString &classText)
{
    const Database::Recordset rows = Module1::gConnection.execute(
        QStringLiteral("SELECT Procedures2, Supplies2 FROM billing..tbMSSClassification WHERE Type = ?"),
        {classText});
    if (rows.eof())
        return {};
    return {double(float(Module1::ToDouble(rows.text(QStringLiteral("Procedures2"))))),
            double(float(Module1::ToDouble(rows.text(QStringLiteral("Supplies2")))))};
}

} // namespace

// Every item's share is rounded before it is added, so the line's discount is the sum of what the
// items show. A pharmacy item's VAT is split off its gross first; with no VAT divisor it has none.
Currency frmDataEntry::ComputeLineDiscount(const QString &discountCode, int line)
{
    const FlexGrid *lines = ui->grdSlips;
    if (!isLoadedLine(lines, line))
        return wholeLineDiscount(lines, line);
    const QString reference = lines->TextMatrix(line, ColReference);
    const double percent = percentOf(lines->TextMatrix(line, ColPercent));
    FlexGrid *items = ui->grdPentry;
    Currency total;
    for (int row = 1; row < items->Rows(); ++row) {
        if (items->TextMatrix(row, ItemColLine) != reference)
            continue;
        const QString department = items->TextMatrix(row, ItemColDeptCode);
        const double gross = Module1::ToDouble(items->TextMatrix(row, ItemColGrossAmount));
        double share = 0;
        if (department == DoctorsFee) {
            share = 0;
        } else if (discountCode == QLatin1String("SC")) {
            share = VB::Round(Module1::ToDouble(items->TextMatrix(row, ItemColSeniorDiscount)), 2);
        } else {
            if (department == Pharmacy) {
                const double net = mVatDivisor == 0 ? gross : TruncateToCents(gross / mVatDivisor);
                items->setTextMatrix(row, ItemColVat, (Currency::fromDouble(gross) - Currency::fromDouble(net)).toText());
            }
            double base = gross;
            if (discountCode == QLatin1String("CF"))
                base = gross - Module1::ToDouble(items->TextMatrix(row, ItemColVat));
            share = VB::Round(percent * 0.01 * base, 2);
        }
        items->setTextMatrix(row, ItemColLineDiscount, VB::FormatFixed2(share));
        total += Currency::fromDouble(share);
    }
    return total.roundToCents();
}

// Stock items take the supplies rate, procedures the procedures rate, the rest the supplies rate;
// doctor's fees are never discounted. A class without rates discounts nothing.
Currency frmDataEntry::ComputeMSSDiscount(const QString &classText, int line)
{
    const ClassRates rates = readClassRates(classText);
    const FlexGrid *lines = ui->grdSlips;
    if (!isLoadedLine(lines, line))
        return wholeLineDiscount(lines, line);
    const QString reference = lines->TextMatrix(line, ColReference);
    FlexGrid *items = ui->grdPentry;
    Currency total;
    for (int row = 1; row < items->Rows(); ++row) {
        if (items->TextMatrix(row, ItemColLine) != reference)
            continue;
        Currency share;
        if (items->TextMatrix(row, ItemColDeptCode) != DoctorsFee) {
            const double gross = Module1::ToDouble(items->TextMatrix(row, ItemColGrossAmount));
            const bool procedure = items->TextMatrix(row, ItemColLocationID).isEmpty()
                                   && items->TextMatrix(row, ItemColQFSProc) == QLatin1String("Y");
            share = Currency::fromDouble(gross * (procedure ? rates.procedures : rates.supplies)).roundToCents();
        }
        items->setTextMatrix(row, ItemColLineDiscount, VB::FormatFixed2(share.toDouble()));
        total += share;
    }
    return total.roundToCents();
}

// A discount worked out from a class, a percentage or a type takes at most the whole line.
Currency frmDataEntry::LimitToLineAmount(int line, Currency discount) const
{
    const FlexGrid *lines = ui->grdSlips;
    const Currency amount = Currency::fromTextOrZero(lines->TextMatrix(line, ColAmount));
    return !isDeductionLine(lines, line) && discount > amount ? amount : discount;
}

// A line whose amount fell below its discount, as the VAT left its items, keeps a discount of the
// whole line.
Currency frmDataEntry::LimitLineDiscount(int line)
{
    FlexGrid *lines = ui->grdSlips;
    const Currency discount = Currency::fromTextOrZero(lines->TextMatrix(line, ColDiscAmount));
    const Currency limited = LimitToLineAmount(line, discount);
    if (limited != discount) {
        lines->setTextMatrix(line, ColDiscAmount, VB::FormatNumber2(limited.toDouble()));
        if (line == mCurrentLine)
            ui->txtTotalDiscount->setText(lines->TextMatrix(line, ColDiscAmount));
    }
    return limited;
}

// A negative amount is refused like text, and so is one above the line's amount; the typed text
// stays for the cashier to correct.
bool frmDataEntry::ValidateLineDiscountAmount()
{
    FlexGrid *lines = ui->grdSlips;
    if (lines->TextMatrix(mCurrentLine, ColReference).isEmpty())
        return true;
    QLineEdit *field = ui->txtTotalDiscount;
    const QString typed = field->text().trimmed();
    if (typed.isEmpty()) {
        lines->setTextMatrix(mCurrentLine, ColDiscAmount, QStringLiteral("0.00"));
        field->setText(QStringLiteral("0.00"));
    } else {
        if (!VB::IsNumeric(typed) || Module1::ToDouble(typed) < 0) {
            MsgBox(QStringLiteral("Invalid entry for discount. Please check your entry."), vbExclamation);
            return false;
        }
        const QString shown = VB::FormatNumber2(Module1::ToDouble(typed));
        const Currency discount = Currency::fromTextOrZero(shown);
        if (LimitToLineAmount(mCurrentLine, discount) != discount) {
            MsgBox(OverLineAmount, vbExclamation);
            return false;
        }
        lines->setTextMatrix(mCurrentLine, ColDiscAmount, shown);
        field->setText(shown);
    }
    ComputeTotals(mCurrentLine);
    return true;
}
