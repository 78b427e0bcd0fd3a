#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "shell/Module1.h"

#include <QHeaderView>

namespace {

const int SlipsCols = 24;
const int PentryCols = 30;

const QStringList SlipsCaptions = {
    QString(),                   QStringLiteral("Reference"),   QStringLiteral("Code"),
    QStringLiteral("Description"), QStringLiteral("Net"),       QStringLiteral("Amount"),
    QStringLiteral("Disc. Code"), QStringLiteral("%"),          QStringLiteral("Disc. Amt."),
    QStringLiteral("Ref. No."),  QStringLiteral("*ItemID"),     QStringLiteral("*DrCr"),
    QStringLiteral("Group"),     QStringLiteral("*FromCharge"), QStringLiteral("*IDNum"),
    QStringLiteral("*SourceID"), QStringLiteral("*MSS"),        QStringLiteral("*DefaultCode"),
    QStringLiteral("*WithSubCode"), QStringLiteral("*CreditTrans"), QStringLiteral("*OriginalSlip"),
    QString(),                   QString(),                     QStringLiteral("VAT"),
};

QStringList pentryCaptions()
{
    QStringList captions(PentryCols);
    captions[1] = QStringLiteral("Dept. Code");
    captions[2] = QStringLiteral("Item Code");
    captions[3] = QStringLiteral("Description");
    captions[4] = QStringLiteral("Quantity");
    captions[5] = QStringLiteral("Unit Cost");
    captions[6] = QStringLiteral("Gross Amt");
    captions[9] = QStringLiteral("Ref. No.");
    captions[18] = QStringLiteral("Hosp. No.");
    captions[25] = QStringLiteral("VAT");
    captions[26] = QStringLiteral("Is VAT EXEMPT");
    return captions;
}

void showCaptions(FlexGrid *grid, const QStringList &captions)
{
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
    grid->Clear();
    grid->setRows(2);
    grid->setFixedCols(1);
    grid->setCols(PentryCols);
    showCaptions(grid, pentryCaptions());
    grid->setColWidth(0, 300);
    // The senior-citizen discount columns leave less room for the item codes.
    const int narrow = Module1::gDiscount ? 1000 : 1250;
    setWidths(grid, {1, 2, 4, 5, 6}, narrow);
    grid->setColWidth(3, Module1::gDiscount ? 3900 : 3250);
    showAtDefaultWidth(grid, 7);
    showAtDefaultWidth(grid, 19);
    setWidths(grid, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21}, 0);
    alignRight(grid, {4, 5, 6, 7, 8, 25});
    mCurrentLine = 1;
}

void frmDataEntry::InitSlipsGrid()
{
    ui->SSTab1->setCurrentIndex(0);
    FlexGrid *grid = ui->grdSlips;
    grid->Clear();
    grid->setRows(2);
    grid->setCols(SlipsCols);
    showCaptions(grid, SlipsCaptions);
    grid->setColWidth(0, 250);
    setWidths(grid, {1, 2, 4, 5, 6, 7, 8, 9}, 1000);
    grid->setColWidth(3, 2000);
    setWidths(grid, {10, 11, 12}, 0);
    alignRight(grid, {4, 5, 7, 8, 23});
}
