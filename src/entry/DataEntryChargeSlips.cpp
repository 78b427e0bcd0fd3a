#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "entry/DataEntryColumns.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "records/clsAssess.h"
#include "shell/Module1.h"
#include "shell/Module3.h"
#include "suite/Lookmere/clsCodeSearch.h"

#include <QTimer>

using namespace DataEntryColumns;

void frmDataEntry::txtChargeSlip_GotFocus()
{
    ShowFocusColour(ui->txtChargeSlip, 1);
    if (Module1::gTransactionType == QLatin1String("I") || Module1::gTransactionType == QLatin1String("O"))
        sbarMessagePanel1->setText(QStringLiteral("HB = HOSPITAL BILL | MD = DOCTORS PAYMENT"));
}

void frmDataEntry::txtChargeSlip_Change()
{
    ui->grdSlips->setTextMatrix(mCurrentLine, ColReference, ui->txtChargeSlip->text());
}

void frmDataEntry::txtChargeSlip_KeyDown(int &keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        PickPendingAssessment();
}

void frmDataEntry::txtChargeSlip_Validate(bool &cancel)
{
    if (!AddSlipLine())
        cancel = true;
}

// A line that takes a typed transaction code goes on to it; one whose amount is already there
// goes on to its particulars. The move waits for the focus change that raised this: when the window
// gets the keyboard back, LostFocus comes before the GotFocus of the control the focus went to,
// and a move made here would leave that control coloured as focused.
void frmDataEntry::txtChargeSlip_LostFocus()
{
    ShowFocusColour(ui->txtChargeSlip, 0);
    if (!ui->txtTransCode->isEnabled())
        return;
    if (!ui->txtGrossAmount->text().isEmpty()) {
        ui->txtParticulars->setEnabled(true);
        MoveFocusAfterCheck(ui->txtParticulars);
    } else {
        MoveFocusAfterCheck(ui->txtTransCode);
    }
}

// The button checks the number already typed, as leaving the field does.
void frmDataEntry::cmdChargeSlip_Click()
{
    ui->txtChargeSlip->setFocus(Qt::OtherFocusReason);
    Module3::SendKeys(QStringLiteral("{Tab}"));
}

// The payor's pending assessments, all of them for a walk-in; the one chosen is checked as a
// typed number is.
void frmDataEntry::PickPendingAssessment()
{
    if (!mAssess)
        mAssess = std::make_unique<clsAssess>();
    const QString payor = ui->txtPatientName->text();
    mAssess->setPatientName(payor == QLatin1String("CASH") ? QString() : payor.left(3));
    const bool chosen = mAssess->ShowForm();
    if (!chosen)
        return;
    ui->txtChargeSlip->setText(mAssess->ResultCode());
    ui->txtChargeSlip->setVisible(true);
    ui->txtChargeSlip->setFocus(Qt::OtherFocusReason);
    Module3::SendKeys(QStringLiteral("{Tab}"));
}

// The check of the charge-slip field: false keeps the focus there.
bool frmDataEntry::AddSlipLine()
{
    const QString slip = ui->txtChargeSlip->text();
    if (slip.isEmpty())
        return EndLineEntry();
    const QString type = ReceiptType();
    if (type == QLatin1String("L") || type == QLatin1String("O") || type == QLatin1String("I"))
        return AddBillLine(type);
    return AddSlipNumberLine(slip);
}

// An empty field after the first line closes the line entry and moves on to the discount and the
// payment; on the first line a reference is still due.
bool frmDataEntry::EndLineEntry()
{
    FlexGrid *lines = ui->grdSlips;
    if (lines->Rows() == 2) {
        if (!lines->TextMatrix(1, ColReference).trimmed().isEmpty())
            return true;
        MsgBox(QStringLiteral("Please enter the charge slip to be paid."), vbInformation);
        return false;
    }
    for (QWidget *field : std::initializer_list<QWidget *>{ui->txtParticulars, ui->txtGrossAmount, ui->txtTotalDiscount,
                                                           ui->txtTransCode, ui->cboClass, ui->txtPercent})
        field->setEnabled(false);
    ui->txtCashAmount->setEnabled(true);
    ui->txtReferringDr->setEnabled(false);
    ui->cmdReferring->setEnabled(false);
    MoveFocusAfterCheck(ui->cboDiscount->isEnabled() ? static_cast<QWidget *>(ui->cboDiscount) : ui->txtCashAmount);
    return true;
}

// Patient bills take the codes HB (hospital bill) and MD (a doctor's fee); a lump-sum receipt
// takes any other reference as it is.
bool frmDataEntry::AddBillLine(const QString &type)
{
    const QString slip = ui->txtChargeSlip->text();
    const bool accepted = type == QLatin1String("L") || slip == QLatin1String("HB") || slip == QLatin1String("MD");
    if (slip.left(2) == QLatin1String("HB")) {
        AddHospitalBillLine(type);
        if (accepted)
            MoveFocusAfterCheck(ui->txtParticulars);
    } else if (slip == QLatin1String("MD")) {
        AddDoctorLine();
    }
    return accepted;
}

// The account code's change handling copies it into the reference on a lump-sum receipt. The
// particulars take the focus only where the reference is accepted.
void frmDataEntry::AddHospitalBillLine(const QString &type)
{
    ui->txtAccountCode->setText(QStringLiteral("2"));
    ui->txtTransCode->setEnabled(false);
    ui->txtTransCode->setText(QStringLiteral("PY"));
    if (type == QLatin1String("L"))
        ui->txtTransCode->setText(mCompanyClass == QLatin1String("Q") ? QStringLiteral("PB") : QStringLiteral("CP"));
    ui->txtGrossAmount->setEnabled(true);
    ui->txtParticulars->setText(QStringLiteral("HOSPITAL BILL "));
    FlexGrid *lines = ui->grdSlips;
    lines->setTextMatrix(mCurrentLine, ColCode, ui->txtTransCode->text());
    lines->setTextMatrix(mCurrentLine, ColReference, ui->txtChargeSlip->text());
    ui->txtParticulars->setEnabled(true);
}

// Without a doctor picked the line stays as typed.
void frmDataEntry::AddDoctorLine()
{
    Lookmere::clsCodeSearch &search = *Module1::gCodeSearch;
    const bool chosen = search.SearchListing(QString(), Lookmere::clsCodeSearch::DoctorKind);
    if (!chosen)
        return;
    const Lookmere::DoctorEntry &doctor = search.DoctorRecord();
    const QString name = QStringLiteral("DR. ") + doctor.LastName + QStringLiteral(", ") + doctor.FirstName;
    FlexGrid *lines = ui->grdSlips;
    lines->setTextMatrix(mCurrentLine, ColDescription, name);
    lines->setTextMatrix(mCurrentLine, ColItemID, doctor.ResultCode);
    ui->txtParticulars->setText(name);
    ui->txtAccountCode->setText(QStringLiteral("8"));
    ui->txtTransCode->setText(QStringLiteral("FP"));
    ui->txtChargeSlip->setText(QStringLiteral("MD") + doctor.ResultCode);
    lines->setTextMatrix(mCurrentLine, ColReference, ui->txtChargeSlip->text());
    lines->setTextMatrix(mCurrentLine, ColCode, ui->txtTransCode->text());
    ui->txtTransCode->setEnabled(false);
    ui->txtGrossAmount->setEnabled(true);
    ui->txtParticulars->setEnabled(true);
    MoveFocusAfterCheck(ui->txtParticulars);
}

// A slip or assessment number is taken once per receipt; the payor field may have loaded it
// already.
bool frmDataEntry::AddSlipNumberLine(const QString &slip)
{
    FlexGrid *lines = ui->grdSlips;
    for (int line = 1; line < lines->Rows(); ++line) {
        if (line != mCurrentLine && lines->TextMatrix(line, ColReference) == slip) {
            MsgBox(QStringLiteral("Charge Slip is already entered at line number ") + QString::number(line)
                       + QStringLiteral("."),
                   vbInformation);
            return false;
        }
    }
    if (slip == mPayorSlipText)
        return true;
    if (!CheckAndLoadSlip(slip, QString()))
        return false;
    ui->txtTransCode->setEnabled(true);
    return true;
}

// The move that ran the check goes on first; the focus is then taken from wherever it landed,
// without the checks of a field the cashier never entered.
void frmDataEntry::MoveFocusAfterCheck(QWidget *target)
{
    QTimer::singleShot(0, target, [target] {
        if (target->isEnabled() && target->isVisible())
            target->setFocus(Qt::OtherFocusReason);
    });
}
