#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "entry/DataEntryColumns.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

#include <QSignalBlocker>

using namespace DataEntryColumns;

namespace {

const QString InvalidPercent = QStringLiteral("Invalid entry.");
const QString PercentOver100 = QStringLiteral("Discount must not be greater than 100 percent.");
const QString InvalidDiscount = QStringLiteral("Invalid entry for discount. Please check your entry.");
const QString OverTotal =
    QStringLiteral("Discount must not be greater than the total amount. \nPlease check your entry.");

// The departments whose items carry VAT that the senior and PWD types take off.
bool carriesVat(const QString &department)
{
    return department == QLatin1String("CS") || department == QLatin1String("PH");
}

bool exemptsVat(const QString &discountCode)
{
    return discountCode == QLatin1String("CF") || discountCode == QLatin1String("PW");
}

// Two decimals, halves away from zero, as the "0.00" form shows it.
double roundAway2(double value)
{
    return Module1::ToDouble(VB::FormatFixed2(value));
}

} // namespace

// The class is chosen, not typed: choosing it (also by its first letter) is its click.
void frmDataEntry::cboClass_Click()
{
    ComputeLineClass();
    ValidateLineDiscountAmount();
}

void frmDataEntry::ComputeLineClass()
{
    FlexGrid *lines = ui->grdSlips;
    const QString classText = ui->cboClass->currentText();
    lines->setTextMatrix(mCurrentLine, ColDiscCode, classText.left(2));
    std::optional<Currency> discount;
    if (!classText.isEmpty())
        discount = ComputeMSSDiscount(classText, mCurrentLine);
    else if (VB::IsNumeric(ui->txtPercent->text()))
        discount = ComputeLineDiscount(lines->TextMatrix(mCurrentLine, ColDiscCode), mCurrentLine);
    if (discount) {
        discount = LimitToLineAmount(mCurrentLine, *discount);
        lines->setTextMatrix(mCurrentLine, ColDiscAmount, VB::FormatNumber2(discount->toDouble()));
        ui->txtTotalDiscount->setText(lines->TextMatrix(mCurrentLine, ColDiscAmount));
    }
    lines->setTextMatrix(mCurrentLine, ColMSS, classText);
}

// The window has already queued the Tab of the Enter: the percentage is enabled or disabled
// before the focus moves on.
void frmDataEntry::cboClass_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    cboClass_Click();
    ui->txtPercent->setEnabled(!ui->cboClass->currentText().isEmpty());
}

void frmDataEntry::txtPercent_Change()
{
    FlexGrid *lines = ui->grdSlips;
    lines->setTextMatrix(mCurrentLine, ColPercent, ui->txtPercent->text());
    lines->setTextMatrix(mCurrentLine, ColDiscCode, ui->cboClass->currentText().left(2));
}

// The percentage counts in whole numbers, halves to the even neighbour (12.5 is 12).
void frmDataEntry::txtPercent_Validate(bool &cancel)
{
    FlexGrid *lines = ui->grdSlips;
    const QString typed = ui->txtPercent->text();
    if (!typed.isEmpty()) {
        if (!VB::IsNumeric(typed) || VB::Round(Module1::ToDouble(typed)) < 0) {
            MsgBox(InvalidPercent, vbInformation);
            cancel = true;
            return;
        }
        const double percent = VB::Round(Module1::ToDouble(typed));
        if (percent > 100) {
            MsgBox(PercentOver100, vbInformation);
            lines->setTextMatrix(mCurrentLine, ColPercent, QString());
            lines->setTextMatrix(mCurrentLine, ColDiscAmount, QStringLiteral("0.00"));
            ui->txtPercent->clear();
            ui->txtTotalDiscount->clear();
            cancel = true;
            return;
        }
        ApplyLinePercent(percent);
    }
    ComputeTotals(mCurrentLine);
}

// The whole percentage of the current line and the discount it gives, shown in both fields.
void frmDataEntry::ApplyLinePercent(double percent)
{
    FlexGrid *lines = ui->grdSlips;
    lines->setTextMatrix(mCurrentLine, ColPercent, QString::number(int(percent)));
    const Currency discount = LimitToLineAmount(
        mCurrentLine, ComputeLineDiscount(lines->TextMatrix(mCurrentLine, ColDiscCode), mCurrentLine));
    lines->setTextMatrix(mCurrentLine, ColDiscAmount, VB::FormatNumber2(discount.toDouble()));
    ui->txtPercent->setText(lines->TextMatrix(mCurrentLine, ColPercent));
    ui->txtTotalDiscount->setText(lines->TextMatrix(mCurrentLine, ColDiscAmount));
}

void frmDataEntry::txtTotalDiscount_Validate(bool &cancel)
{
    cancel = !ValidateLineDiscountAmount();
}

void frmDataEntry::AutoDiscount(QString &strPercent)
{
    FlexGrid *lines = ui->grdSlips;
    if (!strPercent.isEmpty()) {
        if (!VB::IsNumeric(strPercent)) {
            MsgBox(InvalidPercent, vbInformation);
        } else if (const double percent = VB::Round(Module1::ToDouble(strPercent)); percent < 101) {
            ApplyLinePercent(percent);
        } else {
            MsgBox(PercentOver100, vbInformation);
            lines->setTextMatrix(mCurrentLine, ColPercent, QString());
            lines->setTextMatrix(mCurrentLine, ColDiscAmount, QStringLiteral("0.00"));
            ui->txtPercent->clear();
            ui->txtTotalDiscount->clear();
        }
    }
    ComputeTotals(mCurrentLine);
}

// The lines whose items lost or got back their VAT follow them, and so does the receipt total,
// from which an overall discount already given is taken again.
void frmDataEntry::cboDiscount_Click()
{
    mVatExempt = 0;
    mVat = 0;
    if (!ApplyVatExemption(ui->cboDiscount->currentText().left(2)))
        return;
    ReAddSlipLines();
    if (!ui->txtDiscount->isEnabled()) {
        if (VB::IsNumeric(ui->txtPercentDiscount->text()))
            ApplyOverallPercent(Module1::ToDouble(ui->txtPercentDiscount->text()));
        return;
    }
    const QString typed = ui->txtDiscount->text();
    if (!VB::IsNumeric(typed))
        return;
    const Currency total = Currency::fromDouble(mReceiptTotal);
    const Currency discount = Currency::fromDouble(Module1::ToDouble(typed));
    if (discount > total) {
        MsgBox(OverTotal, vbExclamation);
        ui->txtDiscount->clear();
        return;
    }
    ui->txtTotalAmount->setText((total - discount).toText());
}

// An item is divided only while its flag reads "False", so that no type divides twice; another
// type gives back the gross and flag it was loaded with. A charge-slip item keeps both.
bool frmDataEntry::ApplyVatExemption(const QString &discountCode)
{
    FlexGrid *items = ui->grdPentry;
    bool found = false;
    for (int row = 1; row < items->Rows(); ++row) {
        if (!carriesVat(items->TextMatrix(row, ItemColDeptCode)))
            continue;
        found = true;
        if (exemptsVat(discountCode)) {
            if (items->TextMatrix(row, ItemColVatExempt) == QLatin1String("False")) {
                const double gross = Module1::ToDouble(items->TextMatrix(row, ItemColGrossAmount));
                items->setTextMatrix(row, ItemColGrossAmount, VB::FormatFixed2(gross / 1.12));
                items->setTextMatrix(row, ItemColVatExempt, QStringLiteral("True"));
            }
        } else if (!items->TextMatrix(row, ItemColLoadedGross).isEmpty()) {
            items->setTextMatrix(row, ItemColGrossAmount, items->TextMatrix(row, ItemColLoadedGross));
            items->setTextMatrix(row, ItemColVatExempt, items->TextMatrix(row, ItemColLoadedVatExempt));
        }
    }
    return found;
}

// A package keeps its package price whatever its items add up to. The nets are written here, not
// through ComputeTotals, whose net field would carry another line's net into the current line.
void frmDataEntry::ReAddSlipLines()
{
    FlexGrid *lines = ui->grdSlips;
    const FlexGrid *items = ui->grdPentry;
    for (int line = 1; line < lines->Rows(); ++line) {
        const QString reference = lines->TextMatrix(line, ColReference);
        if (lines->TextMatrix(line, ColMark) != QLatin1String("*")
            || !lines->TextMatrix(line, ColPackageCode).isEmpty())
            continue;
        Currency amount;
        bool withVat = false;
        for (int row = 1; row < items->Rows(); ++row) {
            if (items->TextMatrix(row, ItemColLine) != reference)
                continue;
            amount += Currency::fromTextOrZero(items->TextMatrix(row, ItemColGrossAmount));
            withVat = withVat || carriesVat(items->TextMatrix(row, ItemColDeptCode));
        }
        if (!withVat)
            continue;
        lines->setTextMatrix(line, ColAmount, VB::FormatNumber2(amount.toDouble()));
        const Currency discount = LimitLineDiscount(line);
        lines->setTextMatrix(line, ColNet, VB::FormatNumber2((amount - discount).toDouble()));
        if (line == mCurrentLine) {
            const QSignalBlocker unchanged(ui->txtGrossAmount);
            ui->txtGrossAmount->setText(lines->TextMatrix(line, ColAmount));
        }
    }
    ComputeTotals(mCurrentLine);
}

// An emptied amount gives back the total without an overall discount.
void frmDataEntry::txtDiscount_Validate(bool &cancel)
{
    const QString typed = ui->txtDiscount->text();
    const Currency total = Currency::fromDouble(mReceiptTotal);
    if (typed.isEmpty()) {
        if (Module1::ToDouble(ui->txtTotalAmount->text()) != mReceiptTotal)
            ui->txtTotalAmount->setText(VB::FormatNumber2(mReceiptTotal));
        return;
    }
    if (!VB::IsNumeric(typed) || Module1::ToDouble(typed) < 0) {
        MsgBox(InvalidDiscount, vbExclamation);
        cancel = true;
        return;
    }
    const Currency discount = Currency::fromDouble(Module1::ToDouble(typed));
    if (discount > total) {
        MsgBox(OverTotal, vbExclamation);
        cancel = true;
        return;
    }
    ui->txtTotalAmount->setText((total - discount).toText());
}

void frmDataEntry::txtPercentDiscount_Validate(bool &cancel)
{
    const QString typed = ui->txtPercentDiscount->text();
    if (typed.isEmpty())
        return;
    if (!VB::IsNumeric(typed) || Module1::ToDouble(typed) < 0) {
        MsgBox(InvalidDiscount, vbExclamation);
        cancel = true;
        return;
    }
    const double percent = Module1::ToDouble(typed);
    if (percent > 100) {
        MsgBox(OverTotal, vbExclamation);
        cancel = true;
        return;
    }
    ApplyOverallPercent(percent);
    if (ui->txtCashAmount->isEnabled())
        MoveFocusAfterCheck(ui->txtCashAmount);
}

// The senior and PWD type takes its percentage of the loaded slips' lines alone; any other type
// of the receipt total. Both start from the total before an overall discount, so that leaving
// the field again takes nothing off twice. The discount is cut to whole centavos.
void frmDataEntry::ApplyOverallPercent(double percent)
{
    const FlexGrid *lines = ui->grdSlips;
    Currency loaded;
    for (int line = 1; line < lines->Rows(); ++line) {
        if (!lines->TextMatrix(line, ColVat).isEmpty())
            loaded += Currency::fromTextOrZero(lines->TextMatrix(line, ColAmount));
    }
    ui->txtDiscount->setEnabled(false);
    const bool fromLoadedLines = ui->cboDiscount->currentText().left(2) == QLatin1String("CF");
    const double base = roundAway2(fromLoadedLines ? loaded.toDouble() : mReceiptTotal);
    ui->txtDiscount->setText(VB::GeneralForm(percent / 100 * base));
    const double discount = TruncateToCents(Module1::ToDouble(ui->txtDiscount->text()));
    ui->txtDiscount->setText(VB::GeneralForm(discount));
    const Currency total =
        Currency::fromDouble(roundAway2(mReceiptTotal)) - Currency::fromDouble(roundAway2(discount));
    ui->txtTotalAmount->setText(total.toText());
}
