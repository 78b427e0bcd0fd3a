#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "entry/DataEntryColumns.h"
#include "platform/FlexGrid.h"
#include "platform/FormEvents.h"
#include "shell/Module1.h"
#include "shell/Module3.h"
#include "suite/Lookmere/clsCodeSearch.h"
#include "suite/Paywick/clsPaywick.h"

using namespace DataEntryColumns;

void frmDataEntry::txtTransCode_Change()
{
    ui->grdSlips->setTextMatrix(mCurrentLine, ColCode, ui->txtTransCode->text());
}

void frmDataEntry::txtTransCode_GotFocus()
{
    ui->txtTransCode->selectAll();
    ShowFocusColour(ui->txtTransCode, 1);
}

// The revenue found fills the line; a doctor's fee asks for the doctor, and the default code of an
// account with sub-codes asks for the sub-code among the other revenues of that section. A doctor
// not picked keeps the focus here, but the line keeps what the revenue wrote.
void frmDataEntry::txtTransCode_Validate(bool &cancel)
{
    mVatExempt = 0;
    const QString typed = ui->txtTransCode->text();
    if (!Module1::gCashierLookup->SearchListing(typed, Paywick::clsPaywick::RevenueKind)) {
        cancel = true;
        return;
    }
    FlexGrid *lines = ui->grdSlips;
    const Paywick::RevenueEntry &revenue = Module1::gCashierLookup->Revenue();
    lines->setTextMatrix(mCurrentLine, ColCode, revenue.RevenueID);
    lines->setTextMatrix(mCurrentLine, ColSourceID, revenue.RevenueID);
    lines->setTextMatrix(mCurrentLine, ColDescription, revenue.Revenue);
    lines->setTextMatrix(mCurrentLine, ColDrCr, revenue.AccountCode.isEmpty() ? QStringLiteral("D") : revenue.AccountCode);
    lines->setTextMatrix(mCurrentLine, ColGroup, revenue.GroupCode);

    Lookmere::clsCodeSearch &codes = *Module1::gCodeSearch;
    if (revenue.GroupCode == QLatin1String("F")) {
        if (codes.SearchListing(QString(), Lookmere::clsCodeSearch::DoctorKind)) {
            const Lookmere::DoctorEntry &doctor = codes.DoctorRecord();
            lines->setTextMatrix(mCurrentLine, ColDescription,
                                 QStringLiteral("DR. ") + doctor.LastName + QStringLiteral(", ") + doctor.FirstName);
            lines->setTextMatrix(mCurrentLine, ColItemID, doctor.ResultCode);
        } else {
            cancel = true;
        }
    } else if (typed == lines->TextMatrix(mCurrentLine, ColDefaultCode)
               && lines->TextMatrix(mCurrentLine, ColWithSubCode) == QLatin1String("Y")) {
        codes.setOtherSectionID(typed);
        if (codes.SearchListing(QString(), Lookmere::clsCodeSearch::OtherRevenueKind)) {
            lines->setTextMatrix(mCurrentLine, ColItemID, codes.OtherRevenueRecord().ResultCode);
            lines->setTextMatrix(mCurrentLine, ColDescription, codes.OtherRevenueRecord().OtherRevenue);
        }
    }

    ui->txtTransCode->setText(lines->TextMatrix(mCurrentLine, ColCode));
    ui->txtParticulars->setText(lines->TextMatrix(mCurrentLine, ColDescription) + QLatin1Char(' ')
                                + lines->TextMatrix(mCurrentLine, ColReference));
    MarkBillParticulars();
}

// The button runs the field's check as leaving the field would.
void frmDataEntry::cmdTransactionCode_Click()
{
    if (ui->txtTransCode->isEnabled() && FormEvents::setFocus(ui->txtTransCode))
        Module3::SendKeys(QStringLiteral("{Tab}"));
}

void frmDataEntry::txtReferringDr_GotFocus()
{
    ui->txtReferringDr->selectAll();
    ShowFocusColour(ui->txtReferringDr, 1);
}

// The doctor accepted is the line's referring doctor: a manual line posts it from its cells, and
// the doctor is usually typed after the line was accepted as a manual charge slip.
void frmDataEntry::txtReferringDr_Validate(bool &cancel)
{
    const QString typed = ui->txtReferringDr->text();
    if (!typed.isEmpty()) {
        Lookmere::clsCodeSearch &codes = *Module1::gCodeSearch;
        if (codes.SearchListing(typed, Lookmere::clsCodeSearch::DoctorKind)) {
            ui->txtReferringDr->setText(codes.DoctorRecord().ResultCode);
        } else {
            ui->txtReferringDr->clear();
            cancel = true;
            return;
        }
    }
    ui->grdSlips->setTextMatrix(mCurrentLine, ColReferringDr, ui->txtReferringDr->text());
}

void frmDataEntry::cmdReferring_Click()
{
    if (ui->txtReferringDr->isEnabled() && FormEvents::setFocus(ui->txtReferringDr))
        Module3::SendKeys(QStringLiteral("{Tab}"));
}
