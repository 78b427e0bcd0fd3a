#include "maintenance/frmMiscellaneousCancellation.h"
#include "ui_frmMiscellaneousCancellation.h"

#include "core/SessionValues.h"
#include "core/StoredProcs.h"
#include "platform/Currency.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"
#include "suite/Paywick/clsPaywick.h"

#include <QPushButton>
#include <cmath>
#include <optional>

namespace {

const QString FormName = QStringLiteral("frmMiscellaneousCancellation");

// An amount of this size or more has 15 digits before the point, and the slip, which takes its
// amount as a double in the general form of 15 significant digits, would keep none of its centavos.
constexpr double kTooLarge = 1e14;

// The amount the slip takes back: the typed number as currency, rounded to the centavo with halves
// to the even neighbour. Nothing when the text is no number, when it rounds to zero, or when the
// slip could not carry it to the centavo.
std::optional<Currency> CancellableAmount(const QString &text)
{
    if (!VB::IsNumeric(text) || !(std::abs(Module1::ToDouble(text)) < kTooLarge))
        return std::nullopt;
    const Currency amount = Currency::fromText(text).roundToCents();
    if (amount == Currency() || Currency::fromDouble(amount.toDouble()) != amount)
        return std::nullopt;
    return amount;
}

void RefuseAmount()
{
    MsgBox(QStringLiteral("Invalid amount!"), vbCritical);
}

} // namespace

frmMiscellaneousCancellation::frmMiscellaneousCancellation(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmMiscellaneousCancellation>())
{
    ui->setupUi(this);
    setFixedSize(size());
    wireEvents();
}

frmMiscellaneousCancellation::~frmMiscellaneousCancellation() = default;

void frmMiscellaneousCancellation::wireEvents()
{
    FormEvents::onKeyPress(this, ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("Form_KeyPress"),
                                                            [this](int &keyAscii) { Form_KeyPress(keyAscii); }));
    FormEvents::onValidate(ui->txtCode, ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtCode_Validate"),
                                                                [this](bool &cancel) { txtCode_Validate(cancel); }));
    FormEvents::onValidate(ui->txtAmount,
                           ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtAmount_Validate"),
                                                   [this](bool &cancel) { txtAmount_Validate(cancel); }));
    connect(ui->cmdSave, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdSave_Click"), [this] { cmdSave_Click(); }));
    FormEvents::setCausesValidation(ui->cmdExit, false);
    connect(ui->cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

// The window sees the keys of its fields first (not those of its buttons).
void frmMiscellaneousCancellation::Form_KeyPress(int &keyAscii)
{
    if (Module3::EnterAsTab(keyAscii))
        return;
    keyAscii = keyAscii == '\'' ? 0 : Module3::UpperCase(keyAscii);
}

// A code not found keeps the focus; the look-up has shown its own list or message.
void frmMiscellaneousCancellation::txtCode_Validate(bool &cancel)
{
    if (!Module1::gCashierLookup->SearchListing(ui->txtCode->text(), Paywick::clsPaywick::RevenueKind)) {
        cancel = true;
        return;
    }
    const Paywick::RevenueEntry &revenue = Module1::gCashierLookup->Revenue();
    ui->txtCode->setText(revenue.RevenueID);
    ui->txtDescription->setText(revenue.Revenue);
}

void frmMiscellaneousCancellation::txtAmount_Validate(bool &cancel)
{
    if (VB::IsNumeric(ui->txtAmount->text()))
        return;
    RefuseAmount();
    cancel = true;
}

// The amount is checked again here: the field may never have been visited, or may hold an amount
// that is zero to the centavo.
void frmMiscellaneousCancellation::cmdSave_Click()
{
    const std::optional<Currency> amount = CancellableAmount(ui->txtAmount->text());
    if (!amount) {
        RefuseAmount();
        ui->txtAmount->setFocus();
        ui->txtAmount->selectAll();
        return;
    }
    {
        const Hourglass hourglass;
        StoredProcs::spSaveOPDTransSlip({.code = ui->txtCode->text(),
                                         .orNumber = QStringLiteral("OR000000"),
                                         .itemCode = QString(),
                                         .quantity = 1,
                                         .drCr = QStringLiteral("D"),
                                         .payor = QString(),
                                         .amount = -*amount,
                                         .cashierID = Module1::gCashierID,
                                         .collectionDate = Module1::gCutOffDate,
                                         .accountCode = QString(),
                                         .flag = 0,
                                         .chargeSlip = QString(),
                                         .receiptType = QStringLiteral("M"),
                                         .referringDoctor = QString()})
            .run(Module1::gConnection);
    }
    MsgBox(QStringLiteral("Data successfully cancelled!"), vbInformation);
    accept();
}
