#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "platform/FormEvents.h"
#include "platform/KeyCodes.h"
#include "shell/Module1.h"

#include <QLabel>

namespace {

const QString AdmissionCaption = QStringLiteral("Admission No.");
const QString WalkInPayor = QStringLiteral("CASH");

// The hot keys of the first four receipt types, in the order of their entries.
const QLatin1String HotKeys("CDIO");

} // namespace

// Sets the window up for the receipt type shown in the type box. While the window is being filled
// or cleared nothing happens, so that the type last set up stays in force.
void frmDataEntry::cboPaymentCode_Click()
{
    if (mBusy)
        return;
    const QString type = ReceiptType();
    ui->txtPatientName->setEnabled(true);
    ui->txtChargeSlip->setEnabled(true);
    ui->txtAccountCode->setEnabled(true);
    ui->txtTransCode->setEnabled(true);
    ui->fraDiscounts->setEnabled(true);
    ui->fraOverAllDiscounts->setEnabled(true);
    ui->txtTotalAmount->setEnabled(false);
    ui->txtTotalAmount->setReadOnly(true);
    ui->lblAdmission->setText(AdmissionCaption);
    ui->txtReferringDr->setEnabled(false);
    ui->cmdReferring->setEnabled(false);
    if (type == QLatin1String("C"))
        SetUpCashReceipt();
    else if (type == QLatin1String("D"))
        SetUpDepositReceipt();
    else if (type == QLatin1String("I") || type == QLatin1String("O"))
        SetUpPatientBillReceipt();
    else if (type == QLatin1String("L"))
        SetUpLumpSumReceipt();
    else if (type == QLatin1String("M"))
        SetUpMiscellaneousReceipt();
    Module1::gTransactionType = type;
}

void frmDataEntry::SetUpCashReceipt()
{
    ui->txtIDNum->setText(WalkInPayor);
    ui->txtIDNum->setEnabled(false);
    ui->txtPatientName->setText(WalkInPayor);
    ui->cmdChargeSlip->setEnabled(true);
    ui->txtTransCode->clear();
    ui->cmdNext->setEnabled(true);
}

// The deposit's single line is completed by the look-up of the admitted patient.
void frmDataEntry::SetUpDepositReceipt()
{
    ui->txtIDNum->clear();
    ui->txtIDNum->setEnabled(true);
    ui->txtPatientName->setEnabled(false);
    ui->txtChargeSlip->clear();
    ui->cmdChargeSlip->setEnabled(true);
    ui->txtAccountCode->clear();
    ui->txtAccountCode->setEnabled(false);
    ui->txtTransCode->clear();
    ui->txtTransCode->setEnabled(false);
    ui->txtParticulars->clear();
    DisableDiscounts();
    ui->cmdNext->setEnabled(true);
}

void frmDataEntry::SetUpPatientBillReceipt()
{
    ui->txtIDNum->clear();
    ui->txtIDNum->setEnabled(true);
    ui->txtPatientName->setEnabled(false);
    ui->cmdChargeSlip->setEnabled(true);
    ui->txtTransCode->clear();
    DisableDiscounts();
    ui->cmdNext->setEnabled(true);
}

void frmDataEntry::SetUpLumpSumReceipt()
{
    ui->lblAdmission->setText(QStringLiteral("Company Code"));
    ui->txtIDNum->clear();
    ui->txtIDNum->setEnabled(true);
    ui->txtPatientName->setEnabled(false);
    ui->cmdChargeSlip->setEnabled(true);
    ui->txtTransCode->clear();
    ui->txtTransCode->setEnabled(false);
    ui->txtParticulars->setText(QStringLiteral("VARIOUS PATIENTS"));
    ui->txtGrossAmount->setEnabled(true);
    DisableDiscounts();
    ui->cmdNext->setEnabled(false);
}

void frmDataEntry::SetUpMiscellaneousReceipt()
{
    ui->txtIDNum->setText(WalkInPayor);
    ui->txtIDNum->setEnabled(false);
    ui->txtPatientName->setText(WalkInPayor);
    ui->txtChargeSlip->setEnabled(false);
    ui->cmdChargeSlip->setEnabled(false);
    ui->txtTransCode->clear();
    ui->cmdNext->setEnabled(false);
}

// The controls stay disabled themselves, so that enabling the frames again later (a cash receipt
// after a deposit) leaves them so until the window is cleared.
void frmDataEntry::DisableDiscounts()
{
    ui->fraDiscounts->setEnabled(false);
    ui->cboClass->setEnabled(false);
    ui->fraOverAllDiscounts->setEnabled(false);
    ui->cboDiscount->setEnabled(false);
    ui->txtTotalDiscount->setEnabled(false);
}

void frmDataEntry::cboPaymentCode_GotFocus()
{
    sbarMessagePanel1->setText(QStringLiteral(
        "[C] Cash Transactions | [D] Deposit/Partial Payment | [I] Inpatient - Bills | [O] Outpatient - Bills"));
    ShowFocusColour(ui->cboPaymentCode, 1);
}

void frmDataEntry::cboPaymentCode_LostFocus()
{
    sbarMessagePanel1->clear();
    ShowFocusColour(ui->cboPaymentCode, 0);
}

// Enter sets the shown type up and still moves on; C, D, I and O choose their type; any other
// character goes to the list, which selects the entry it begins.
void frmDataEntry::cboPaymentCode_KeyPress(int &keyAscii)
{
    if (keyAscii == 0)
        return;
    if (keyAscii == vbKeyReturn) {
        cboPaymentCode_Click();
        return;
    }
    keyAscii = int(QChar::toUpper(char32_t(keyAscii)));
    const qsizetype entry = keyAscii < 0x80 ? HotKeys.indexOf(QLatin1Char(char(keyAscii))) : -1;
    if (entry >= 0) {
        keyAscii = 0;
        FormEvents::setListIndex(ui->cboPaymentCode, int(entry));
    }
}

void frmDataEntry::cboPaymentCode_Validate(bool &cancel)
{
    cancel = ui->cboPaymentCode->currentText().trimmed().isEmpty();
}
