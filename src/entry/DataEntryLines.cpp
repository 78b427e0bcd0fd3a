#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "entry/DataEntryColumns.h"
#include "platform/FlexGrid.h"
#include "platform/FormEvents.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

#include <QSignalBlocker>
#include <vector>

using namespace DataEntryColumns;

void frmDataEntry::cmdEdit_Click()
{
    mCurrentLine = ui->grdSlips->Row();
    LoadLineEntry();
}

namespace {

// The line entry's fields and discount option as line `line` holds them, the class list aside.
void fillLineFields(Ui::frmDataEntry &ui, int line)
{
    const FlexGrid *lines = ui.grdSlips;
    const auto cell = [lines, line](int col) { return lines->TextMatrix(line, col); };
    ui.txtChargeSlip->setText(cell(ColReference));
    ui.txtAccountCode->setText(cell(ColRefNo));
    ui.txtTransCode->setText(cell(ColCode));
    ui.txtParticulars->setText(cell(ColDescription));
    ui.txtGrossAmount->setText(cell(ColAmount));
    ui.txtNetAmount->setText(cell(ColNet));

    const QString discountCode = cell(ColDiscCode);
    const double discount = Module1::ToDouble(cell(ColDiscAmount));
    if (discountCode == QLatin1String("SC"))
        ui.optSenior->setChecked(true);
    else if (discountCode == QLatin1String("QF"))
        ui.optQFS->setChecked(true);
    else if (discount > 0)
        ui.optGeneral->setChecked(true);
    else
        ui.optNone->setChecked(true);
    ui.txtPercent->setText(cell(ColPercent));
    ui.txtTotalDiscount->setText(VB::FormatNumber2(discount));
}

// The line as it is stored, with no change or click handling: none of it is computed again, so a
// discount amount typed over its class's or percentage's stays, and nothing of the line shown
// before is written into it.
void showStoredLine(Ui::frmDataEntry &ui, int line)
{
    std::vector<QSignalBlocker> quiet;
    for (QWidget *field : std::initializer_list<QWidget *>{
             ui.txtChargeSlip, ui.txtAccountCode, ui.txtTransCode, ui.txtParticulars, ui.txtGrossAmount,
             ui.txtNetAmount, ui.optSenior, ui.optQFS, ui.optGeneral, ui.optNone, ui.txtPercent,
             ui.txtTotalDiscount, ui.cboClass})
        quiet.emplace_back(field);
    fillLineFields(ui, line);
    const QString discountClass = ui.grdSlips->TextMatrix(line, ColMSS);
    const int index = ui.cboClass->findText(discountClass, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui.cboClass->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

// Each field's change handling writes its value back into the line; the discount option and
// class are chosen as the line's discount code and class say.
void frmDataEntry::LoadLineEntry()
{
    fillLineFields(*ui, mCurrentLine);
    const QString discountClass = ui->grdSlips->TextMatrix(mCurrentLine, ColMSS);
    if (discountClass.isEmpty())
        FormEvents::setListIndex(ui->cboClass, 0);
    else
        SelectClassInCombo(discountClass);
}

void frmDataEntry::SelectClassInCombo(const QString &classText)
{
    const int index = ui->cboClass->findText(classText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        FormEvents::setListIndex(ui->cboClass, index);
}

// A line that already holds a reference is loaded for editing; a new one starts empty.
void frmDataEntry::cmdNext_Click()
{
    FlexGrid *lines = ui->grdSlips;
    ++mCurrentLine;
    if (mCurrentLine >= lines->Rows())
        lines->setRows(mCurrentLine + 1);
    lines->setRow(mCurrentLine);
    ClearLineEntry();
    if (!lines->TextMatrix(mCurrentLine, ColReference).isEmpty())
        cmdEdit_Click();
}

// The line's items go with it. The fields then show the line that became current as it stands,
// so that what is typed next changes the line on screen and not one left out of sight, and no
// other line changes.
void frmDataEntry::cmdRemove_Click()
{
    FlexGrid *lines = ui->grdSlips;
    mCurrentLine = lines->Row();
    RemoveSlipItems(lines->TextMatrix(mCurrentLine, ColReference));
    if (lines->Rows() == 2) {
        for (int col = ColReference; col < lines->Cols(); ++col)
            lines->setTextMatrix(mCurrentLine, col, QString());
    } else {
        lines->RemoveItem(mCurrentLine);
    }
    mCurrentLine = lines->Row();
    ComputeTotals(mCurrentLine);
    showStoredLine(*ui, mCurrentLine);
    if (ui->txtChargeSlip->isEnabled())
        FormEvents::setFocus(ui->txtChargeSlip);
}
