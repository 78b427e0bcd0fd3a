/*
 * Shows an issued receipt and reverses it as a whole. When the opener leaves the cancel mode off,
 * Form_Load fills the header from the setters and fills the grid from the opener's query. In
 * cancel mode the grid stays empty until a number is typed. On leaving the box the number gets the
 * "OR" prefix, is looked up with billing..sp_Cash_LoadORNumber and checked by Refused, and its
 * lines are bound to the grid by billing..spCash_ORDetail. The three action buttons pass their
 * index as a ReceiptReversal::Mode. After confirmation, the reversal reads every grid row and
 * posts under m_acceptedNumber, so the grid and that number must always describe the same receipt.
 */
#include "maintenance/frmORDisplay.h"
#include "ui_frmORDisplay.h"

#include "maintenance/UndoSteps.h"

#include "core/DatabaseCommand.h"
#include "core/ReceiptReversalColumns.h"
#include "core/SessionValues.h"
#include "platform/FocusColours.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"

#include <QLineEdit>
#include <QPushButton>

using namespace ReceiptReversalColumns;

namespace {

const QString FormName = QStringLiteral("frmORDisplay");
const QString Prefix = QStringLiteral("OR");
// Button i runs the mode whose underlying value is i (cmdCancel_Click casts the index), so
// cmdCancel_0 to cmdCancel_2 must stay in the order of the Mode enumerators.
const int ActionCount = 3;

// The columns of the receipt's lines that the cashier reads; the others stay loaded for the
// reversal but out of sight.
struct ShownColumn
{
    int column;
    // Handed to setColWidth as it stands; ShowLines gives every column that is not listed here a
    // width of 0.
    int twips;
};
const ShownColumn ShownColumns[] = {{ColKind, 900},     {ColAmount, 1300},      {ColItem, 1200},
                                    {ColQuantity, 900}, {ColDescription, 3600}, {ColChargeSlip, 1500}};

} // namespace

frmORDisplay::frmORDisplay(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmORDisplay>())
{
    ui->setupUi(this);
    wireEvents();
}

frmORDisplay::~frmORDisplay() = default;

void frmORDisplay::setCaller(const QString &caller)
{
    m_caller = caller;
}

void frmORDisplay::setORNumber(const QString &orNumber)
{
    m_orNumber = orNumber;
}

void frmORDisplay::setCutOffDate(const QString &cutOffDate)
{
    m_cutOffDate = cutOffDate;
}

void frmORDisplay::setReceivedFrom(const QString &receivedFrom)
{
    m_receivedFrom = receivedFrom;
}

void frmORDisplay::setQuery(const QString &query)
{
    m_query = query;
}

void frmORDisplay::setCancelMode(bool cancelMode)
{
    m_cancelMode = cancelMode;
}

void frmORDisplay::OpenForCancellation()
{
    // Only the first two actions are shown here; the third keeps the visibility the form gives it.
    cmdCancel(0)->setVisible(true);
    cmdCancel(1)->setVisible(true);
    ui->Frame1->setTitle(QStringLiteral("Header"));
    ui->txtORNumber->setReadOnly(false);
    // The box starts with the prefix so that the cashier types only the digits;
    // txtORNumber_Validate adds the prefix again when it is missing.
    ui->txtORNumber->setText(Prefix);
}

void frmORDisplay::wireEvents()
{
    FormEvents::onGotFocus(ui->txtORNumber, [this] { ShowFocusColor(1); });
    FormEvents::onLostFocus(ui->txtORNumber, [this] { ShowFocusColor(0); });
    FormEvents::onKeyPress(ui->txtORNumber,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtORNumber_KeyPress"),
                                                      [this](int &keyAscii) { txtORNumber_KeyPress(keyAscii); }));
    FormEvents::onValidate(ui->txtORNumber,
                           ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtORNumber_Validate"),
                                                   [this](bool &cancel) { txtORNumber_Validate(cancel); }));
    // The actions belong to the number last accepted: an edit waits for the check again.
    connect(ui->txtORNumber, &QLineEdit::textEdited, this, [this] { EnableActions(false); });
    // The index is captured by value, so each button reports its own position and, through it, its
    // mode.
    for (int index = 0; index < ActionCount; ++index)
        connect(cmdCancel(index), &QPushButton::clicked, this,
                ErrorTrap::Trapped(FormName, QStringLiteral("cmdCancel_Click"),
                                   [this, index] { cmdCancel_Click(index); }));
    // Close skips validation, so the window can be left with a half-typed number without a look-up
    // or a refusal message.
    FormEvents::setCausesValidation(ui->cmdClose, false);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The load waits for the first showing, so that the opener's properties decide the mode.
void frmORDisplay::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag keeps a later showing from loading the grid again; the focus steps below run on
    // every showing.
    if (!m_loaded) {
        m_loaded = true;
        ErrorTrap::HandleEvent(FormName, QStringLiteral("Form_Load"), [this] { Form_Load(); });
    }
    // The caret goes after any text already in the box, for example after the "OR" that
    // OpenForCancellation writes, so typing continues from there.
    ui->txtORNumber->setFocus();
    ui->txtORNumber->deselect();
    ui->txtORNumber->setCursorPosition(ui->txtORNumber->text().size());
}

void frmORDisplay::Form_Load()
{
    // The opener's query runs exactly as it was set, on the session connection.
    if (!m_cancelMode) {
        ui->txtORNumber->setText(m_orNumber);
        ui->txtCutOffDate->setText(m_cutOffDate);
        ui->txtReceivedFrom->setText(m_receivedFrom);
        Database::Recordset rows = Module1::gConnection.execute(m_query);
        ui->grdDetails->BindRows(rows);
    }
    // The grid starts with the columns up to the date, those from the key on out of sight; the
    // rows of a receipt accepted for cancelling show their own (ShowLines).
    ui->grdDetails->setCols(ColItem);
    // ColMark is the only column before the key that gets a set width here.
    ui->grdDetails->setColWidth(ColMark, 500);
    for (int column = ColKey; column <= ColDate; ++column)
        ui->grdDetails->setColWidth(column, 0);
}

void frmORDisplay::ShowFocusColor(short state)
{
    FocusColours::Paint(ui->txtORNumber, FocusColours::ColourNumber(state).toInt());
}

void frmORDisplay::txtORNumber_KeyPress(int &keyAscii)
{
    if (!Module3::EnterAsTab(keyAscii))
        keyAscii = Module3::UpperCase(keyAscii);
}

void frmORDisplay::txtORNumber_Validate(bool &cancel)
{
    // For example, " 123" becomes "OR123" and "OR123" stays as it is; no zero padding is added.
    QString number = ui->txtORNumber->text().trimmed();
    if (!number.startsWith(Prefix))
        number.prepend(Prefix);
    ui->txtORNumber->setText(number);

    // The hourglass lasts to the end of the method and covers both the look-up and the load of the
    // lines.
    const Hourglass hourglass;
    const Database::Recordset receipt =
        DatabaseCommand(QStringLiteral("billing..sp_Cash_LoadORNumber"), {number}).run(Module1::gConnection);
    // Cancelling keeps the focus in the box. The previously accepted number and the grid stay as
    // they were, and any edit has already disabled the actions.
    if (Refused(number, receipt)) {
        cancel = true;
        return;
    }
    LoadReceipt(number, receipt);
}

// An adjusted receipt is refused as a cancelled one is: its lines are reversed already. A receipt
// with refunded items is refused with the server's reason (the refund's cash stays paid out).
bool frmORDisplay::Refused(const QString &number, const Database::Recordset &receipt)
{
    // The checks run in order and stop at the first match: not on file, cancelled, adjusted,
    // another collection date, then the server's own refusal.
    if (receipt.eof()) {
        MsgBox(QStringLiteral("Receipt ") + number + QStringLiteral(" is not on file."), vbInformation);
        return true;
    }
    const QString status = receipt.text(QStringLiteral("Status"));
    if (status == QLatin1String("C")) {
        MsgBox(number + QStringLiteral(" is already cancelled."), vbExclamation, windowTitle());
        return true;
    }
    if (status == QLatin1String("A")) {
        MsgBox(number + QStringLiteral(" is already adjusted."), vbExclamation, windowTitle());
        return true;
    }
    // Both dates are compared as VB::DateText strings, so only a receipt of the session's cut-off
    // date passes.
    if (VB::DateText(receipt.field(QStringLiteral("CutOffDate")).toDate()) != VB::DateText(Module1::gCutOffDate)) {
        MsgBox(QStringLiteral("Cannot cancel receipt because it was already posted."), vbInformation);
        return true;
    }
    const QString refusal = receipt.text(QStringLiteral("Refusal"));
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbExclamation, windowTitle());
        return true;
    }
    return false;
}

void frmORDisplay::LoadReceipt(const QString &number, const Database::Recordset &receipt)
{
    ui->txtCutOffDate->setText(receipt.text(QStringLiteral("CutOffDate")));
    ui->txtReceivedFrom->setText(receipt.text(QStringLiteral("PaymentFrom")));
    // A numeric IDNum marks an in-patient ("I"), anything else an out-patient ("O"); for example,
    // "12345" gives "I".
    const QString patientType =
        VB::IsNumeric(receipt.text(QStringLiteral("IDNum"))) ? QStringLiteral("I") : QStringLiteral("O");
    Database::Recordset lines =
        DatabaseCommand(QStringLiteral("billing..spCash_ORDetail"), {number, patientType}).run(Module1::gConnection);
    ui->grdDetails->BindRows(lines);
    // The number is recorded and the actions are enabled only after the grid holds that receipt's
    // lines.
    ShowLines();
    m_acceptedNumber = number;
    EnableActions(true);
}

// The cells keep the text the procedure returned, which is what the reversal reads.
void frmORDisplay::ShowLines()
{
    FlexGrid *grid = ui->grdDetails;
    // Every column from ColKind on is hidden first. Only the listed columns that the procedure
    // actually returned are widened again, so a shorter result set causes no out-of-range column.
    for (int column = ColKind; column < grid->Cols(); ++column)
        grid->setColWidth(column, 0);
    for (const ShownColumn &shown : ShownColumns) {
        if (shown.column < grid->Cols())
            grid->setColWidth(shown.column, shown.twips);
    }
    if (ColAmount < grid->Cols())
        grid->setColAlignment(ColAmount, Qt::AlignRight | Qt::AlignVCenter);
}

void frmORDisplay::EnableActions(bool enabled)
{
    for (int index = 0; index < ActionCount; ++index)
        cmdCancel(index)->setEnabled(enabled);
}

void frmORDisplay::cmdCancel_Click(int index)
{
    const auto mode = static_cast<ReceiptReversal::Mode>(index);
    // MayUndo is asked first. Confirmed is passed true for every mode except Cancel, and a refusal
    // from either returns before anything is disabled.
    if (!UndoSteps::MayUndo() || !UndoSteps::Confirmed(mode != ReceiptReversal::Mode::Cancel))
        return;
    ProcessReceiptCancellation(mode);
}

// Whatever the outcome, the window ends: a failed reversal left nothing on the server, and the
// cashier starts again from a fresh window.
void frmORDisplay::ProcessReceiptCancellation(ReceiptReversal::Mode mode)
{
    // The clicked button is disabled before the reversal starts; the other two are left as they
    // are.
    cmdCancel(static_cast<int>(mode))->setEnabled(false);
    // LoadedLines is called inside the step, so the reversal gets the grid as it stands at that
    // moment, under the number last accepted.
    const bool undone = UndoSteps::Run(FormName, QStringLiteral("ProcessReceiptCancellation"), [&] {
        ReceiptReversal(Module1::gConnection, Module1::CurrentUndoSession(), m_acceptedNumber, mode)
            .run(LoadedLines());
    });
    if (!undone) {
        reject();
        return;
    }
    UndoSteps::ShowDone(mode != ReceiptReversal::Mode::Cancel);
    accept();
}

QList<ReceiptReversal::Line> frmORDisplay::LoadedLines() const
{
    const FlexGrid *grid = ui->grdDetails;
    QList<ReceiptReversal::Line> lines;
    // Row 0 holds the headers. Each line carries every column, hidden ones included, as text in
    // column order, which is the order the ReceiptReversalColumns constants index.
    for (int row = 1; row < grid->Rows(); ++row) {
        ReceiptReversal::Line line;
        for (int column = 0; column < grid->Cols(); ++column)
            line << grid->TextMatrix(row, column);
        lines << line;
    }
    return lines;
}

QPushButton *frmORDisplay::cmdCancel(int index) const
{
    // The index must lie between 0 and ActionCount − 1.
    QPushButton *const buttons[ActionCount] = {ui->cmdCancel_0, ui->cmdCancel_1, ui->cmdCancel_2};
    return buttons[index];
}
