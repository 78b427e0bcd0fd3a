#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "entry/frmTenderScreen.h"
#include "platform/FormEvents.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "shell/Module1.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <utility>

namespace {

bool namedByTheForm(const QObject *object)
{
    const QString name = object->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// The form names each of its controls and each control's parent (the window, a frame, a tab
// page). Qt names its own parts of a control "qt_..." or not at all, and sets their state itself;
// the parts of those parts (a tab bar's scroll buttons) have such a parent.
bool isFormControl(const QWidget *widget)
{
    return namedByTheForm(widget) && widget->parentWidget() && namedByTheForm(widget->parentWidget());
}

} // namespace

void frmDataEntry::cmdReset_Click()
{
    const QString question = QStringLiteral(
        "Do you want to ignore the data entry made on the screen? if YES, data entered will be cleared and will not "
        "be saved. if NO, you may continue with this option.");
    if (!ui->txtPatientName->text().isEmpty() && MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2) != vbYes)
        return;
    {
        const QScopedValueRollback<bool> busy(mBusy, true);
        ClearForm();
        ui->txtRefNum->setText(GetNextORNumber());
        ui->cboPaymentCode->setEnabled(true);
        FormEvents::setListIndex(ui->cboPaymentCode, 0);
        FormEvents::setFocus(ui->cboPaymentCode);
    }
    ui->txtGrossAmount->setEnabled(true);
    ui->txtTotalHospbill->clear();
    ui->txtTotalAmount->clear();
    ui->txtNetAmount->clear();
    LoadDiscountLists();
    LoadDraweeBanks();
    ResetTenderScreen();
    RestoreOpeningLayout();
}

// The card holder, remarks, drawee bank, both dates, the session header and the hospital bill
// stay as they are; the caller proposes the next OR number.
void frmDataEntry::ClearForm()
{
    FormEvents::setListIndex(ui->cboPaymentCode, 0);
    ui->optNone->setChecked(true);
    ui->txtIDNum->clear();
    ui->txtIDNum->setEnabled(true);
    ui->txtPatientName->clear();
    ui->txtRefNum->clear();
    ui->txtChargeSlip->clear();
    ui->txtAccountCode->clear();
    ui->txtTransCode->clear();
    ui->txtTransCode->setEnabled(false);
    ui->txtParticulars->clear();
    ui->txtGrossAmount->clear();
    ui->txtPercent->clear();
    ui->txtPercent->setFocusPolicy(Qt::StrongFocus);
    ui->txtTotalDiscount->clear();
    ui->txtPercentDiscount->clear();
    ui->txtDiscount->setEnabled(true);
    ui->txtDiscount->clear();
    ui->txtNetAmount->clear();
    ui->txtTotalAmount->clear();
    mReceiptTotal = 0;
    ui->txtCashTendered->clear();
    ui->txtChange->clear();
    ui->txtCheckNum->clear();
    // A customer's bank, remarks and card holder must not pass on to the next receipt, where they
    // would satisfy the card check and be stored with a receipt they do not belong to.
    FormEvents::setListIndex(ui->txtDraweeBank, 0);
    ui->txtRemarks->clear();
    ui->txtCardHolder->clear();
    ui->txtReferringDr->clear();
    ui->cboClass->setEnabled(true);
    FormEvents::setListIndex(ui->cboClass, 0);
    ui->cboDiscount->setEnabled(true);
    FormEvents::setListIndex(ui->cboDiscount, 0);
    ui->txtTotalAmount->setText(QStringLiteral("0"));
    ui->txtCheckAmount->clear();
    ui->cboCard->clear();
    ui->txtCardAmount->clear();
    ui->txtApproval->clear();
    ui->txtCashAmount->clear();
    ui->txtTotalPayment->clear();
    sbarMessagePanel1->clear();
    LoadCards();
    InitSlipsGrid();
    InitTable();
}

// The fields are emptied without their change handling, so that the line that becomes current
// keeps its cells. Lump-sum and miscellaneous receipts have no charge slip to go back to.
void frmDataEntry::ClearLineEntry()
{
    const QList<QLineEdit *> lineFields = {ui->txtChargeSlip, ui->txtAccountCode,   ui->txtTransCode,
                                           ui->txtParticulars, ui->txtGrossAmount,  ui->txtPercent,
                                           ui->txtTotalDiscount, ui->txtNetAmount, ui->txtReferringDr};
    for (QLineEdit *field : lineFields) {
        const QSignalBlocker unchanged(field);
        field->clear();
    }
    ui->txtTransCode->setEnabled(false);
    ui->txtGrossAmount->setEnabled(false);
    ui->txtDiscount->clear();
    ui->txtPercentDiscount->clear();
    // The letter of the type last set up, which a reset or a save leaves as it was.
    if (Module1::gTransactionType != QLatin1String("L") && Module1::gTransactionType != QLatin1String("M"))
        FormEvents::setFocus(ui->txtChargeSlip);
    mCompanyClass.clear();
}

void frmDataEntry::RememberOpeningLayout()
{
    for (QWidget *control : findChildren<QWidget *>()) {
        if (!isFormControl(control))
            continue;
        const auto *field = qobject_cast<const QLineEdit *>(control);
        mOpeningLayout.append({control, !control->testAttribute(Qt::WA_ForceDisabled), field && field->isReadOnly()});
    }
    mOpeningIDCaption = ui->lblAdmission->text();
}

// The receipt types, the line entry and the tender enable, disable and lock controls that the
// clearing does not all give back: after a deposit, say, the payor and the discounts would stay
// closed under a type box that shows the cash type.
void frmDataEntry::RestoreOpeningLayout()
{
    for (const OpeningState &state : std::as_const(mOpeningLayout)) {
        state.control->setEnabled(state.enabled);
        if (auto *field = qobject_cast<QLineEdit *>(state.control))
            field->setReadOnly(state.readOnly);
    }
    ui->lblAdmission->setText(mOpeningIDCaption);
}

void frmDataEntry::ResetTenderScreen()
{
    const frmTenderScreen *screen = frmTenderScreen::instance();
    const QString zero = VB::FormatNumber2(0);
    screen->lblAmount()->setText(zero);
    screen->lblPaid()->setText(zero);
    screen->lblChange()->setText(zero);
}
