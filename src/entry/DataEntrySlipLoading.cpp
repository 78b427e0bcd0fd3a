#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "core/DatabaseCommand.h"
#include "entry/DataEntryColumns.h"
#include "platform/FlexGrid.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

using namespace DataEntryColumns;

namespace {

const QString LoadChargeSlipProcedure = QStringLiteral("BILLING..spCash_LoadChargeSlip");
const QString LoadAssessmentProcedure = QStringLiteral("BILLING..spCash_LoadAssessment");
const QString ItemNameProcedure = QStringLiteral("BILLING..spCash_ItemName");

QString text(const Database::Recordset &rows, const char *column)
{
    return rows.text(QLatin1String(column));
}

// A missing number counts as 0.
double numberOf(const Database::Recordset &rows, const char *column)
{
    const QString name = QLatin1String(column);
    return rows.isNull(name) ? 0 : VB::CDbl(rows.text(name));
}

QString flag(const Database::Recordset &rows, const char *column)
{
    const QString name = QLatin1String(column);
    return !rows.isNull(name) && VB::CBool(rows.field(name)) ? QStringLiteral("1") : QStringLiteral("0");
}

// A row holds an item while its mark, its department or its slip is there: an item that came
// without a department is never taken for a free row and written over.
bool isFreeItemRow(const FlexGrid *items, int row)
{
    return items->TextMatrix(row, ItemColDeptCode).isEmpty() && items->TextMatrix(row, ItemColLine).isEmpty()
           && items->TextMatrix(row, ItemColMark).isEmpty();
}

// The columns every loaded item has, charge slip or assessment, written into row `row`, which
// becomes the grid's last; the item's gross amount comes back.
double writeItemRow(FlexGrid *items, int row, const Database::Recordset &rows, double seniorRate,
                    const QString &slipNumber)
{
    items->setRows(row + 1);
    items->setTextMatrix(row, ItemColMark, QStringLiteral("*"));
    items->setTextMatrix(row, ItemColDeptCode, text(rows, "RevenueID"));
    items->setTextMatrix(row, ItemColItemCode, text(rows, "ItemID"));
    items->setTextMatrix(row, ItemColDescription, text(rows, "Description"));
    const QVariantList item = {items->TextMatrix(row, ItemColDeptCode), items->TextMatrix(row, ItemColItemCode)};
    const Database::Recordset name = DatabaseCommand(ItemNameProcedure, item).run(Module1::gConnection);
    if (!name.eof())
        items->setTextMatrix(row, ItemColDescription, name.text(QStringLiteral("Description")));

    double quantity = numberOf(rows, "Quantity");
    if (quantity == 0)
        quantity = 1;
    const double amount = numberOf(rows, "Amount");
    const Currency senior = Currency::fromDouble(amount * seniorRate);
    items->setTextMatrix(row, ItemColQuantity, VB::FormatFixed2(quantity));
    items->setTextMatrix(row, ItemColUnitCost, VB::FormatFixed2(amount / quantity));
    items->setTextMatrix(row, ItemColGrossAmount, VB::FormatFixed2(amount));
    items->setTextMatrix(row, ItemColDrCr, text(rows, "DrCr"));
    items->setTextMatrix(row, ItemColLGrp, text(rows, "LGrp"));
    items->setTextMatrix(row, ItemColRWith, text(rows, "RWith"));
    items->setTextMatrix(row, ItemColAssessID, QString());
    items->setTextMatrix(row, ItemColDepartmentID, text(rows, "DepartmentID"));
    items->setTextMatrix(row, ItemColRequestDocID, text(rows, "RequestDocID"));
    items->setTextMatrix(row, ItemColLocationID, text(rows, "LocationID"));
    const bool stocked = !items->TextMatrix(row, ItemColLocationID).isEmpty();
    items->setTextMatrix(row, ItemColHasLocation, stocked ? QStringLiteral("1") : QStringLiteral("0"));
    items->setTextMatrix(row, ItemColCommunication, flag(rows, "Communication"));
    items->setTextMatrix(row, ItemColHospNum, text(rows, "HospNum"));
    items->setTextMatrix(row, ItemColLine, slipNumber);
    items->setTextMatrix(row, ItemColAccountCode, text(rows, "AccountCode"));
    items->setTextMatrix(row, ItemColQFSProc, text(rows, "QFSProc"));
    items->setTextMatrix(row, ItemColSeniorDiscount, VB::FormatFixed2(senior.toDouble()));
    return amount;
}

// What an assessment item carries beyond a charge-slip item; the loaded gross and exemption stay
// beside the ones the VAT exemption rewrites, so that it can be undone.
void writeAssessmentColumns(FlexGrid *items, int row, const Database::Recordset &rows, double amount)
{
    items->setTextMatrix(row, ItemColAssessID, text(rows, "AssessID"));
    items->setTextMatrix(row, ItemColIDNum, text(rows, "IDNum"));
    items->setTextMatrix(row, ItemColAssessUserID, text(rows, "AssessUserID"));
    items->setTextMatrix(row, ItemColVat, text(rows, "Vat"));
    items->setTextMatrix(row, ItemColVatExempt, text(rows, "VatExempt"));
    items->setTextMatrix(row, ItemColLoadedGross, VB::FormatFixed2(amount));
    items->setTextMatrix(row, ItemColLoadedVatExempt, text(rows, "VatExempt"));
}

} // namespace

void frmDataEntry::ClearSlipHeader()
{
    mSlipNumber.clear();
    mSlipPayee.clear();
    mSlipDescription.clear();
    mSlipAccountCode.clear();
    mSlipAmount = Currency();
    mSlipFromCharge.clear();
    mSlipIDNum.clear();
    mSlipSourceID.clear();
    mSlipCreditTrans = QStringLiteral("N");
    mSlipOriginalSlip.clear();
    mSlipPackageCode.clear();
}

// What every load takes from the first row.
void frmDataEntry::ReadSlipHeader(const Database::Recordset &rows, const QString &number)
{
    mSlipNumber = number.toUpper();
    mSlipPayee = text(rows, "Name");
    mSlipDescription = text(rows, "Description");
    mSlipAccountCode = text(rows, "AccountCode");
    mSlipIDNum = text(rows, "IDNum");
    mSlipSourceID = text(rows, "DepartmentID");
}

bool frmDataEntry::LoadChargeSlip(const QString &number)
{
    ClearSlipHeader();
    Database::Recordset rows = DatabaseCommand(LoadChargeSlipProcedure, {number}).run(Module1::gConnection);
    if (rows.eof())
        return false;
    ReadSlipHeader(rows, number);
    mSlipFromCharge = QStringLiteral("Y");

    FlexGrid *items = ui->grdPentry;
    for (int row = FirstItemRowFor(mSlipNumber); !rows.eof(); rows.moveNext(), ++row) {
        const double amount = writeItemRow(items, row, rows, numberOf(rows, "SeniorRate"), mSlipNumber);
        mSlipAmount += Currency::fromDouble(amount);
    }
    return true;
}

// A package is paid at its package price, whatever its items add up to, and takes no line
// discount; items without a package code are added to it.
bool frmDataEntry::LoadAssessment(const QString &number)
{
    ClearSlipHeader();
    Database::Recordset rows = DatabaseCommand(LoadAssessmentProcedure, {number}).run(Module1::gConnection);
    if (rows.eof())
        return false;
    ReadSlipHeader(rows, number);
    mSlipCreditTrans = text(rows, "CreditTrans");
    mSlipOriginalSlip = text(rows, "OriginalSlip");
    mSlipPackageCode = text(rows, "PackageCode");
    // The first item's rate serves the whole assessment.
    const double seniorRate = numberOf(rows, "SeniorRate");

    FlexGrid *items = ui->grdPentry;
    for (int row = FirstItemRowFor(mSlipNumber); !rows.eof(); rows.moveNext(), ++row) {
        const double amount = writeItemRow(items, row, rows, seniorRate, mSlipNumber);
        writeAssessmentColumns(items, row, rows, amount);
        if (text(rows, "PackageCode").isEmpty()) {
            mSlipAmount += Currency::fromDouble(amount);
        } else {
            mSlipAmount = Currency::fromDouble(numberOf(rows, "PackageAmount"));
            ui->cboClass->setEnabled(false);
            ui->txtPercent->setEnabled(false);
            ui->txtTotalDiscount->setEnabled(false);
        }
    }
    return true;
}

// The new items go after every item already listed: the free rows are only ever the last ones,
// so no item below the first of them can be cut off.
int frmDataEntry::FirstItemRowFor(const QString &slipNumber)
{
    const QString previous = ui->grdSlips->TextMatrix(mCurrentLine, ColReference);
    if (slipNumber != previous)
        RemoveSlipItems(previous);
    RemoveSlipItems(slipNumber);

    FlexGrid *items = ui->grdPentry;
    if (!isFreeItemRow(items, items->Rows() - 1))
        items->setRows(items->Rows() + 1);
    int row = items->Rows() - 1;
    while (row > 1 && isFreeItemRow(items, row - 1))
        --row;
    return row;
}

// The grid keeps its last row: when that row is the slip's last item it is blanked instead.
void frmDataEntry::RemoveSlipItems(const QString &slipNumber)
{
    if (slipNumber.isEmpty())
        return;
    FlexGrid *items = ui->grdPentry;
    for (int row = 1; row < items->Rows();) {
        if (items->TextMatrix(row, ItemColLine) != slipNumber) {
            ++row;
        } else if (row == items->Rows() - 1) {
            for (int col = 0; col < PentryCols; ++col)
                items->setTextMatrix(row, col, QString());
            return;
        } else {
            items->RemoveItem(row);
        }
    }
}
