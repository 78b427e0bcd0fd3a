/*
 * Resets the receipt entry window's two grids: the slips grid, one receipt line per row, and the
 * pentry grid, one item per row. Each grid is cleared to a caption row plus one empty row and
 * given its column count. It then takes captions from a list indexed by the column constants, gets
 * column widths in twips, and has its amount columns right-aligned. InitTable resets the slips
 * grid through InitSlipsGrid before the item grid, then sets the current line back to the first
 * row.
 */
#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "entry/DataEntryColumns.h"
#include "shell/Module1.h"

#include <QHeaderView>

using namespace DataEntryColumns;

namespace {

QStringList slipsCaptions()
{
    // The list starts with SlipsCols empty entries, so a column given no caption below, such as
    // the mark column, shows an empty header; every index assigned must stay below SlipsCols.
    QStringList captions(SlipsCols);
    captions[ColReference] = QStringLiteral("Reference");
    captions[ColCode] = QStringLiteral("Code");
    captions[ColDescription] = QStringLiteral("Description");
    captions[ColNet] = QStringLiteral("Net");
    captions[ColAmount] = QStringLiteral("Amount");
    captions[ColDiscCode] = QStringLiteral("Disc. Code");
    captions[ColPercent] = QStringLiteral("%");
    captions[ColDiscAmount] = QStringLiteral("Disc. Amt.");
    captions[ColRefNo] = QStringLiteral("Ref. No.");
    captions[ColItemID] = QStringLiteral("*ItemID");
    captions[ColDrCr] = QStringLiteral("*DrCr");
    captions[ColGroup] = QStringLiteral("Group");
    captions[ColFromCharge] = QStringLiteral("*FromCharge");
    captions[ColIDNum] = QStringLiteral("*IDNum");
    captions[ColSourceID] = QStringLiteral("*SourceID");
    captions[ColMSS] = QStringLiteral("*MSS");
    captions[ColDefaultCode] = QStringLiteral("*DefaultCode");
    captions[ColWithSubCode] = QStringLiteral("*WithSubCode");
    captions[ColCreditTrans] = QStringLiteral("*CreditTrans");
    captions[ColOriginalSlip] = QStringLiteral("*OriginalSlip");
    captions[ColVat] = QStringLiteral("VAT");
    return captions;
}

QStringList pentryCaptions()
{
    QStringList captions(PentryCols);
    captions[ItemColDeptCode] = QStringLiteral("Dept. Code");
    captions[ItemColItemCode] = QStringLiteral("Item Code");
    captions[ItemColDescription] = QStringLiteral("Description");
    captions[ItemColQuantity] = QStringLiteral("Quantity");
    captions[ItemColUnitCost] = QStringLiteral("Unit Cost");
    captions[ItemColGrossAmount] = QStringLiteral("Gross Amt");
    captions[ItemColRefNo] = QStringLiteral("Ref. No.");
    captions[ItemColHospNum] = QStringLiteral("Hosp. No.");
    captions[ItemColVat] = QStringLiteral("VAT");
    captions[ItemColVatExempt] = QStringLiteral("Is VAT EXEMPT");
    return captions;
}

void showCaptions(FlexGrid *grid, const QStringList &captions)
{
    // Writes row 0 only, so the grid must already have at least captions.size() columns, as the
    // callers set before calling.
    for (int col = 0; col < captions.size(); ++col)
        grid->setTextMatrix(0, col, captions[col]);
}

void setWidths(FlexGrid *grid, std::initializer_list<int> cols, int twips)
{
    for (int col : cols)
        grid->setColWidth(col, twips);
}

void showAtDefaultWidth(FlexGrid *grid, int col)
{
    // Whatever hidden state or width the column had, it ends visible at the header's default
    // section width.
    grid->setColumnHidden(col, false);
    grid->setColumnWidth(col, grid->horizontalHeader()->defaultSectionSize());
}

void alignRight(FlexGrid *grid, std::initializer_list<int> cols)
{
    for (int col : cols)
        grid->setColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

void frmDataEntry::InitTable()
{
    InitSlipsGrid();
    FlexGrid *grid = ui->grdPentry;
    // Row 0 holds the captions and row 1 is the first empty item.
    grid->Clear();
    grid->setRows(2);
    grid->setFixedCols(1);
    grid->setCols(PentryCols);
    showCaptions(grid, pentryCaptions());
    grid->setColWidth(ItemColMark, 300);
    // The senior-citizen discount columns leave less room for the item codes.
    const int narrow = Module1::gDiscount ? 1000 : 1250;
    setWidths(grid, {ItemColDeptCode, ItemColItemCode, ItemColQuantity, ItemColUnitCost, ItemColGrossAmount}, narrow);
    // The five narrowed columns give up 250 twips each, 1250 in all, of which 650 go to the
    // description (3250 to 3900).
    grid->setColWidth(ItemColDescription, Module1::gDiscount ? 3900 : 3250);
    showAtDefaultWidth(grid, ItemColSeniorDiscount);
    showAtDefaultWidth(grid, ItemColLine);
    setWidths(grid,
              {ItemColRefNo, ItemColLGrp, ItemColRWith, ItemColAssessID, ItemColDepartmentID, ItemColRequestDocID,
               ItemColHasLocation, ItemColLocationID, ItemColCommunication, ItemColHospNum, ItemColAccountCode,
               ItemColDrCr},
              0);
    alignRight(grid, {ItemColQuantity, ItemColUnitCost, ItemColGrossAmount, ItemColSeniorDiscount,
                      ItemColLineDiscount, ItemColVat});
    // Row 1 is the first row under the captions, where the line entry writes next.
    mCurrentLine = 1;
}

void frmDataEntry::InitSlipsGrid()
{
    // The window goes back to its first tab whenever the grids are reset.
    ui->SSTab1->setCurrentIndex(0);
    FlexGrid *grid = ui->grdSlips;
    grid->Clear();
    grid->setRows(2);
    grid->setCols(SlipsCols);
    showCaptions(grid, slipsCaptions());
    grid->setColWidth(ColMark, 250);
    setWidths(grid, {ColReference, ColCode, ColNet, ColAmount, ColDiscCode, ColPercent, ColDiscAmount, ColRefNo},
              1000);
    grid->setColWidth(ColDescription, 2000);
    // These columns hold values the window reads back but, at width 0, take no room on screen.
    setWidths(grid, {ColItemID, ColDrCr, ColGroup}, 0);
    alignRight(grid, {ColNet, ColAmount, ColPercent, ColDiscAmount, ColVat});
}
