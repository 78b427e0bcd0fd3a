#include "entry/frmDataEntry.h"
#include "ui_frmDataEntry.h"

#include "platform/Currency.h"
#include "platform/FormEvents.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "records/clsAssess.h"
#include "records/clsMain.h"
#include "shell/Module1.h"
#include "suite/Lookmere/clsCodeSearch.h"
#include "suite/Paywick/clsPaywick.h"

#include <QLabel>

namespace {

const QString PersonalAccount = QStringLiteral("P1000");

QString payorName(const QString &lastName, const QString &firstName)
{
    return lastName + QStringLiteral(", ") + firstName;
}

} // namespace

// Looks the payor up by the receipt type; one that is not found keeps the focus in the field,
// without a message. The hospital bill is shown either way.
void frmDataEntry::txtIDNum_Validate(bool &cancel)
{
    cancel = !LoadPayor(ReceiptType());
    ShowHospitalBill();
}

bool frmDataEntry::LoadPayor(const QString &type)
{
    if (type == QLatin1String("D"))
        return LoadDepositPatient();
    if (type == QLatin1String("I")) {
        if (!LoadInpatient())
            return false;
        sbarMessagePanel1->setText(QStringLiteral("Press F10 to show SOA"));
        return true;
    }
    if (type == QLatin1String("O"))
        return LoadOutpatient();
    if (type != QLatin1String("L"))
        return true;
    if (ui->txtIDNum->text() == PersonalAccount) {
        ui->txtPatientName->setText(QStringLiteral("PERSONAL"));
        ui->txtChargeSlip->setText(PersonalAccount);
        ui->txtTransCode->setText(QStringLiteral("CP"));
        return true;
    }
    if (!LoadCompany())
        return false;
    ui->txtTransCode->setText(mCompanyClass == QLatin1String("Q") ? QStringLiteral("PB") : QStringLiteral("CP"));
    return true;
}

// An admitted patient: the receipt becomes a single partial-payment line of which only the
// amounts are left to type.
bool frmDataEntry::LoadDepositPatient()
{
    if (!LoadInpatient())
        return false;
    ui->txtIDNum->setEnabled(true);
    ui->txtPatientName->setEnabled(false);
    ui->txtChargeSlip->clear();
    ui->txtChargeSlip->setEnabled(false);
    ui->txtAccountCode->setText(QStringLiteral("3"));
    ui->txtAccountCode->setEnabled(false);
    ui->txtTransCode->setText(QStringLiteral("PP"));
    ui->txtTransCode->setEnabled(false);
    ui->txtParticulars->setText(QStringLiteral("PARTIAL PAYMENT"));
    ui->fraDiscounts->setEnabled(false);
    ui->cmdNext->setEnabled(false);
    ui->txtTotalAmount->setEnabled(true);
    ui->txtTotalAmount->setReadOnly(false);
    MoveFocusAfterCheck(ui->txtGrossAmount);
    return true;
}

bool frmDataEntry::LoadInpatient()
{
    Paywick::clsPaywick &lookup = *Module1::gCashierLookup;
    const bool found = lookup.PatientListing(ui->txtIDNum->text(), Paywick::clsPaywick::InpatientKind);
    if (!found)
        return false;
    const Paywick::InpatientEntry &patient = lookup.Inpatient();
    ui->txtIDNum->setText(patient.IDNumber);
    ui->txtPatientName->setText(payorName(patient.LastName, patient.FirstName));
    return true;
}

bool frmDataEntry::LoadOutpatient()
{
    Paywick::clsPaywick &lookup = *Module1::gCashierLookup;
    const bool found = lookup.PatientListing(ui->txtIDNum->text(), Paywick::clsPaywick::OutpatientKind);
    if (!found)
        return false;
    const Paywick::OutpatientEntry &patient = lookup.Outpatient();
    ui->txtIDNum->setText(patient.IDNumber);
    ui->txtPatientName->setText(payorName(patient.LastName, patient.FirstName));
    return true;
}

// A company not found leaves no class behind, so that a later line of the receipt takes "CP".
bool frmDataEntry::LoadCompany()
{
    Lookmere::clsCodeSearch &lookup = *Module1::gCodeSearch;
    const bool found = lookup.SearchListing(ui->txtIDNum->text(), Lookmere::clsCodeSearch::CompanyKind);
    if (!found) {
        mCompanyClass.clear();
        return false;
    }
    const Lookmere::CompanyEntry &company = lookup.CompanyRecord();
    ui->txtIDNum->setText(company.ResultCode);
    ui->txtPatientName->setText(company.CompanyName);
    mCompanyClass = company.Class;
    ui->txtChargeSlip->setText(company.ResultCode);
    return true;
}

// A payor without a bill shows an empty field rather than an amount.
void frmDataEntry::ShowHospitalBill()
{
    const QString bill = Module1::gMain().GetPatientHospitalBill(ui->txtIDNum->text());
    ui->txtTotalHospbill->setText(bill.isEmpty() ? QString() : VB::FormatNumber2(Currency::fromText(bill).toDouble()));
}

void frmDataEntry::txtPatientName_GotFocus()
{
    ui->txtPatientName->setSelection(0, int(ui->txtPatientName->text().size()));
    ShowFocusColour(ui->txtPatientName, 1);
}

// A walk-in's name may be a slip or assessment number, which then fills the current line.
void frmDataEntry::txtPatientName_Validate(bool &cancel)
{
    const QString text = ui->txtPatientName->text();
    mPayorSlipText = text;
    if (text.trimmed().isEmpty()) {
        cancel = MsgBox(QStringLiteral("Please type the payor's name."), vbOKCancel | vbExclamation) == vbOK;
        return;
    }
    if (ReceiptType() != QLatin1String("C"))
        return;
    if (text == QLatin1String("CASH") || !CheckAndLoadSlip(text, QStringLiteral("name"))) {
        cancel = true;
        return;
    }
    if (!mPayorSlipText.isEmpty())
        ui->txtChargeSlip->setText(mPayorSlipText);
}

void frmDataEntry::txtPatientName_KeyDown(int &keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1)
        PickPayorAssessment();
}

// The picker lists the pending assessments of every payor: the payor field is emptied first.
void frmDataEntry::PickPayorAssessment()
{
    ui->txtPatientName->clear();
    if (!mAssess)
        mAssess = std::make_unique<clsAssess>();
    mAssess->setPatientName(ui->txtPatientName->text().trimmed());
    const bool chosen = mAssess->ShowForm();
    if (!chosen)
        return;
    ui->txtChargeSlip->setText(mAssess->ResultCode());
    ui->txtChargeSlip->setVisible(true);
    if (!AddSlipLine())
        return;
    ui->txtParticulars->end(false);
    if (ui->txtParticulars->isEnabled() && ui->txtParticulars->isVisible())
        FormEvents::setFocus(ui->txtParticulars);
}
