#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "core/DatabaseCommand.h"
#include "entry/DataEntryColumns.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

using namespace DataEntryColumns;

namespace {

// The state of a number as the server reports it. A positive amount makes it an assessment,
// whose state is the first positive one of the other four; no row reads as all zero.
struct SlipStatus
{
    Currency amount;
    Currency available;
    Currency revoked;
    Currency expired;
    Currency paid;
};

SlipStatus statusOf(const QString &number)
{
    const Database::Recordset row =
        DatabaseCommand(QStringLiteral("BILLING..spCash_AssessStatus"), {number}).run(Module1::gConnection);
    if (row.eof())
        return {};
    const auto amount = [&row](const char *column) {
        return Currency::fromTextOrZero(row.text(QLatin1String(column)));
    };
    return {amount("Amount"), amount("Available"), amount("Revoked"), amount("Expired"), amount("Paid")};
}

} // namespace

// True when the current line was filled, or, for a payor name (a non-empty origin), when the name
// is no slip number at all. A refused status shows its message and fills nothing.
bool frmDataEntry::CheckAndLoadSlip(const QString &number, const QString &origin)
{
    if (number.left(2) == QLatin1String("PH"))
        MsgBox(QStringLiteral("Pharmacy Assessment should not be mixed with other Assessment!"), vbOKOnly);
    const SlipStatus status = statusOf(number);
    const Currency none;
    bool loaded = false;
    if (status.amount < none) {
        RefuseUnknownStatus();
    } else if (status.amount == none) {
        loaded = LoadChargeSlip(number);
    } else if (status.available > none) {
        loaded = LoadAssessment(number);
    } else if (status.revoked > none) {
        MsgBox(QStringLiteral("This slip was revoked by the cost center. "
                              "Please instruct the patient to secure a new slip."),
               vbExclamation);
    } else if (status.expired > none) {
        MsgBox(QStringLiteral("This slip is already expired. Please instruct the patient to secure a new slip."),
               vbExclamation);
    } else if (status.paid > none) {
        MsgBox(QStringLiteral("This slip is already marked as paid. Please type another slip."), vbInformation);
    } else {
        RefuseUnknownStatus();
    }

    if (loaded)
        return FillLineFromSlip();
    if (status.amount != none)
        return false;
    if (!origin.isEmpty()) {
        mPayorSlipText.clear();
        return true;
    }
    return ConfirmManualChargeSlip();
}

// A state the server knows and the cashier does not (a negative amount, or an assessment in none
// of the four states): nothing of it may reach the line.
void frmDataEntry::RefuseUnknownStatus()
{
    MsgBox(QStringLiteral("The status of this slip is not recognized. Please refer the patient to the cost center."),
           vbExclamation);
}

// The payee question comes first: Cancel leaves the line as it was.
bool frmDataEntry::FillLineFromSlip()
{
    QLineEdit *payor = ui->txtPatientName;
    if (payor->text() == QLatin1String(".")) {
        payor->setText(mSlipPayee);
    } else if (payor->text() != mSlipPayee) {
        const MsgBoxResult answer = MsgBox(QStringLiteral("Change Payee Name from [") + payor->text()
                                               + QStringLiteral("] to [") + mSlipPayee + QStringLiteral("]?"),
                                           vbYesNoCancel | vbQuestion);
        if (answer == vbCancel)
            return false;
        if (answer == vbYes)
            payor->setText(mSlipPayee);
    }

    FlexGrid *lines = ui->grdSlips;
    const int line = mCurrentLine;
    const QString amount = VB::FormatNumber2(mSlipAmount.toDouble());
    QString description = mSlipDescription;
    if (mSlipCreditTrans == QLatin1String("Y"))
        description += QLatin1Char(' ') + mSlipOriginalSlip;
    lines->setTextMatrix(line, ColMark, QStringLiteral("*"));
    lines->setTextMatrix(line, ColReference, mSlipNumber);
    lines->setTextMatrix(line, ColDescription, description);
    lines->setTextMatrix(line, ColAmount, amount);
    lines->setTextMatrix(line, ColDiscAmount, QStringLiteral("0.00"));
    lines->setTextMatrix(line, ColCode, QString());
    lines->setTextMatrix(line, ColRefNo, mSlipAccountCode);
    lines->setTextMatrix(line, ColFromCharge, mSlipFromCharge);
    lines->setTextMatrix(line, ColIDNum, mSlipIDNum);
    lines->setTextMatrix(line, ColSourceID, mSlipSourceID);
    lines->setTextMatrix(line, ColCreditTrans, mSlipCreditTrans);
    lines->setTextMatrix(line, ColOriginalSlip, mSlipOriginalSlip);
    lines->setTextMatrix(line, ColPackageCode, mSlipPackageCode);

    // A pharmacy amount includes VAT: the VAT is what is left after the amount without it, cut to
    // whole centavos. Without a VAT divisor there is no VAT.
    QString vat = QStringLiteral("0");
    if (mSlipSourceID == QLatin1String("PH") && mVatDivisor != 0) {
        const double gross = Module1::ToDouble(amount);
        vat = VB::GeneralForm(gross - TruncateToCents(gross / mVatDivisor));
    }
    lines->setTextMatrix(line, ColVat, vat);

    ui->txtParticulars->setText(lines->TextMatrix(line, ColDescription));
    ui->txtGrossAmount->setText(amount);
    ui->txtNetAmount->setText(amount);
    ui->txtIDNum->setText(mSlipIDNum);
    ui->txtAccountCode->setText(mSlipAccountCode);
    // The slip's own code and amount are not to be typed over.
    ui->txtTransCode->setEnabled(false);
    ui->txtGrossAmount->setEnabled(false);
    ComputeTotals(line);
    return true;
}

// A number the records do not know may still be a slip written by hand: its code, amount and
// referring doctor are then typed.
bool frmDataEntry::ConfirmManualChargeSlip()
{
    if (MsgBox(QStringLiteral("Charge Slip not found on computer records. Is this a manual charge slip?"),
               vbYesNo | vbQuestion)
        != vbYes)
        return false;
    FlexGrid *lines = ui->grdSlips;
    lines->setTextMatrix(mCurrentLine, ColReference, ui->txtChargeSlip->text());
    for (int col : {ColMark, ColCreditTrans, ColFromCharge, ColIDNum})
        lines->setTextMatrix(mCurrentLine, col, QString());
    lines->setTextMatrix(mCurrentLine, ColReferringDr, ui->txtReferringDr->text());
    for (QWidget *field :
         std::initializer_list<QWidget *>{ui->txtTransCode, ui->txtGrossAmount, ui->txtReferringDr, ui->cmdReferring})
        field->setEnabled(true);
    return true;
}
