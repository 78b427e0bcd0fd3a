/*
 * A dialog for cancelling or adjusting a card transaction by its number. The typed number is
 * completed and looked up when the box validates, whether from Tab, Enter or the search button. An
 * accepted number fills the transaction's fields and detail list, is kept as m_acceptedNumber, and
 * enables both action buttons; any edit disables them again. An action checks the user's right and
 * asks for confirmation, then runs CardReversal on the kept number through UndoSteps. The dialog
 * closes afterwards either way. Every handler is wrapped by ErrorTrap under this form's name.
 */
#include "maintenance/frmCardCancel.h"
#include "ui_frmCardCancel.h"

#include "maintenance/UndoSteps.h"

#include "core/DatabaseCommand.h"
#include "core/SessionValues.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"

#include <QPushButton>
#include <QStyle>
#include <cmath>

namespace {

const QString FormName = QStringLiteral("frmCardCancel");
const QString Prefix = QStringLiteral("CC");
const int ActionCount = 2;

// "CC" before the text when it lacks it; a numeric rest becomes a whole number of at least six
// digits, any other rest stays as typed.
QString CompletedNumber(const QString &typed)
{
    // "12" gives "CC000012", "-5" gives "CC-000005", and a rest that is not a number, such as
    // "CCAB1", comes back unchanged.
    QString number = typed.trimmed();
    if (!number.startsWith(Prefix))
        number.prepend(Prefix);
    const std::optional<double> value = VB::ParseNumber(number.mid(Prefix.size()));
    if (!value)
        return number;
    const double whole = std::round(*value);
    const QString digits = QString::number(std::fabs(whole), 'f', 0).rightJustified(6, QLatin1Char('0'));
    return Prefix + (whole < 0 ? QStringLiteral("-") : QString()) + digits;
}

} // namespace

frmCardCancel::frmCardCancel(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmCardCancel>())
{
    ui->setupUi(this);
    // The dialog stays at the size the designer gave it.
    setFixedSize(size());
    ui->cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    wireEvents();
}

frmCardCancel::~frmCardCancel() = default;

void frmCardCancel::wireEvents()
{
    FormEvents::onKeyPress(ui->txtSearch,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtSearch_KeyPress"),
                                                      [this](int &keyAscii) { txtSearch_KeyPress(keyAscii); }));
    FormEvents::onValidate(ui->txtSearch,
                           ErrorTrap::TrappedCheck(FormName, QStringLiteral("cmdSearch_Click"),
                                                   [this](bool &cancel) { txtSearch_Validate(cancel); }));
    // The actions belong to the number last accepted: an edit waits for the check again.
    connect(ui->txtSearch, &QLineEdit::textEdited, this, [this] { EnableActions(false); });
    connect(ui->cmdSearch, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdSearch_Click"), [this] { cmdSearch_Click(); }));
    for (int index = 0; index < ActionCount; ++index)
        connect(cmdCancel(index), &QPushButton::clicked, this,
                ErrorTrap::Trapped(FormName, QStringLiteral("cmdCancel_Click"),
                                   [this, index] { cmdCancel_Click(index); }));
    // The close button does not trigger validation, so a bad number in the box cannot keep the
    // dialog open.
    FormEvents::setCausesValidation(ui->cmdClose, false);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCardCancel::txtSearch_KeyPress(int &keyAscii)
{
    // When EnterAsTab reports false, the key is passed through UpperCase instead.
    if (!Module3::EnterAsTab(keyAscii))
        keyAscii = Module3::UpperCase(keyAscii);
}

// The search button checks the box as Enter in it does.
void frmCardCancel::cmdSearch_Click()
{
    // Focus moves to the box and a Tab follows only if that move succeeded; leaving the box then
    // runs the validation.
    if (FormEvents::setFocus(ui->txtSearch))
        Module3::SendKeys(QStringLiteral("{Tab}"));
}

void frmCardCancel::txtSearch_Validate(bool &cancel)
{
    // The completed number is written back first, so the box shows exactly what is searched.
    const QString number = CompletedNumber(ui->txtSearch->text());
    ui->txtSearch->setText(number);
    const Hourglass hourglass;
    // The actions stay disabled after a refusal or a failed look-up.
    EnableActions(false);
    const DatabaseCommand lookUp(QStringLiteral("BILLING..spCash_CardHeader"), {number});
    try {
        const Database::Recordset header = lookUp.run(Module1::gConnection);
        if (Refused(header)) {
            ui->txtSearch->selectAll();
            // Setting cancel fails the validation and selects the text for retyping.
            cancel = true;
            return;
        }
        ShowTransaction(header);
        LoadReceiptDetails(number);
    } catch (const RuntimeError &error) {
        // A failed look-up is handed to ErrorTrap under the search procedure's name.
        ErrorTrap::LogAndRaiseError(FormName, QStringLiteral("cmdSearch_Click"), QString(), error);
    }
    // The number is kept for the actions only after the header and details are shown.
    m_acceptedNumber = number;
    EnableActions(true);
}

// An adjusted transaction is refused as a cancelled one is: its card payment is reversed already.
bool frmCardCancel::Refused(const Database::Recordset &header)
{
    // Any status other than "C" or "A" is accepted.
    if (header.eof()) {
        MsgBox(QStringLiteral("This transaction is not on file."), vbInformation);
        return true;
    }
    const QString status = header.text(QStringLiteral("Status"));
    if (status == QLatin1String("C")) {
        MsgBox(QStringLiteral("This transaction has already been cancelled."), vbExclamation);
        return true;
    }
    if (status == QLatin1String("A")) {
        MsgBox(QStringLiteral("This transaction has already been adjusted."), vbExclamation);
        return true;
    }
    return false;
}

void frmCardCancel::ShowTransaction(const Database::Recordset &header)
{
    if (!header.field(QStringLiteral("TransDate")).isNull())
        ui->txtCutOffDate->setText(header.text(QStringLiteral("TransDate")));
    ui->txtReceivedFrom->setText(header.text(QStringLiteral("PaymentFrom")));
    ui->txtCardType->setText(header.text(QStringLiteral("Card")));
}

void frmCardCancel::LoadReceiptDetails(const QString &number)
{
    if (number.isEmpty())
        return;
    Database::Recordset rows =
        DatabaseCommand(QStringLiteral("BILLING..spCash_InquiryDetail"), {number}).run(Module1::gConnection);
    ui->fraReceiptDetails->setTitle(QStringLiteral("Receipt Details: ") + number);
    // The previous transaction's rows are cleared before the new ones are added.
    ui->lvwDetails->clear();
    for (; !rows.eof(); rows.moveNext()) {
        ui->lvwDetails->addTopLevelItem(new QTreeWidgetItem(
            {rows.text(QStringLiteral("Code")), rows.text(QStringLiteral("Description")),
             VB::FormatNumber2(rows.field(QStringLiteral("Amount")).toDouble())}));
    }
}

void frmCardCancel::EnableActions(bool enabled)
{
    for (int index = 0; index < ActionCount; ++index)
        cmdCancel(index)->setEnabled(enabled);
}

void frmCardCancel::cmdCancel_Click(int index)
{
    const auto mode = static_cast<CardReversal::Mode>(index);
    if (!UndoSteps::MayUndo() || !UndoSteps::Confirmed(mode == CardReversal::Mode::Adjust))
        return;
    CancelCardTransaction(mode);
}

// Whatever the outcome, the window ends: a failed reversal left nothing on the server, and the
// cashier starts again from a fresh window.
void frmCardCancel::CancelCardTransaction(CardReversal::Mode mode)
{
    // The pressed button is disabled before the reversal runs.
    cmdCancel(static_cast<int>(mode))->setEnabled(false);
    const bool undone = UndoSteps::Run(FormName, QStringLiteral("CancelCardTransaction"), [&] {
        CardReversal(Module1::gConnection, m_acceptedNumber, mode).run();
    });
    if (!undone) {
        // Run has already logged and shown the failure, so the dialog simply closes as rejected.
        reject();
        return;
    }
    // The note from OwedNote, when it is not empty, follows the done message.
    UndoSteps::ShowDone(mode == CardReversal::Mode::Adjust, OwedNote());
    accept();
}

// What the receipt still holds and how the payor's debt is collected; the card payment is undone
// whether or not this reads, so a failed read only leaves the note out.
QString frmCardCancel::OwedNote() const
{
    try {
        // The Note column of the procedure's result is returned.
        return DatabaseCommand(QStringLiteral("BILLING..spCash_CardUndoneNote"), {m_acceptedNumber})
            .run(Module1::gConnection)
            .text(QStringLiteral("Note"));
    } catch (const RuntimeError &error) {
        ErrorTrap::LogError(FormName, QStringLiteral("OwedNote"), QString::number(error.number()),
                            error.description());
        return QString();
    }
}

QPushButton *frmCardCancel::cmdCancel(int index) const
{
    // Index 0 maps to cmdCancel_0 and index 1 to cmdCancel_1, the same index that cmdCancel_Click
    // casts to the reversal mode.
    QPushButton *const buttons[ActionCount] = {ui->cmdCancel_0, ui->cmdCancel_1};
    return buttons[index];
}
