/*
 * Refunds chosen items of a receipt. Leaving the number box completes a bare number, then requires
 * the receipt to be on file, neither cancelled nor adjusted, the current cashier's own and of the
 * current cut-off date. Only then are the header shown and Save enabled. Items are picked through
 * txtEntry, a hidden line edit laid over the current grid cell; a new entry in the charge-slip
 * column asks clsReceiptDetails for an item and fills the row with its visible and hidden fields.
 * Save turns the rows into RefundPosting items, asks for the server's refusal first, then posts.
 * mAcceptedReceipt gates Save, and mListedReceipt ties the listed items to one receipt.
 */
#include "maintenance/frmReceiptAdjustment.h"
#include "ui_frmReceiptAdjustment.h"

#include "core/SessionValues.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/VBValue.h"
#include "records/clsMain.h"
#include "records/clsOfficialReceipt.h"
#include "records/clsReceiptDetails.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/Module3.h"

#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

const QString FormName = QStringLiteral("frmReceiptAdjustment");

struct ColumnLayout
{
    int column;
    const char *header;
    int width;
};

// Column 0 is the narrow leading column with no header. Every column from ColAssessID on stays at
// width 0 and carries the item fields that the posting needs.
const ColumnLayout Columns[] = {
    {0, "", 200},
    {frmReceiptAdjustment::ColChargeSlip, "Charge Slip", 1500},
    {frmReceiptAdjustment::ColDescription, "Description", 3500},
    {frmReceiptAdjustment::ColAmount, "Amount", 1500},
    {frmReceiptAdjustment::ColDiscount, "Discount", 1500},
    {frmReceiptAdjustment::ColNetAmount, "Net Amount", 1500},
};

QString number(Currency amount)
{
    // ComputeRefundTotal and ListedItems read these texts back as currency, so every amount cell
    // goes through this formatting.
    return VB::FormatNumber2(amount.toDouble());
}

// A cancelled or adjusted receipt has its every line reversed already; its items would only be
// found missing when picked.
std::optional<QString> UndoneReceiptRefusal(const clsOfficialReceipt &receipt)
{
    if (receipt.Status() == QLatin1String("C"))
        return QStringLiteral("Receipt %1 is cancelled; nothing of it can be refunded.").arg(receipt.RefNum());
    if (receipt.Status() == QLatin1String("A"))
        return QStringLiteral("Receipt %1 was adjusted; nothing of it can be refunded.").arg(receipt.RefNum());
    return std::nullopt;
}

// A number typed alone is the receipt of that sequence number, with no suffix letter.
QString completedReceiptNumber(const QString &typed)
{
    if (!VB::IsNumeric(typed))
        return typed;
    // For example, "123" gives "OR0000123" and "-5" gives "OR-0000005". A sequence longer than
    // seven digits is written out in full, and a typed text that is not a number is returned
    // unchanged.
    const double sequence = VB::Round(VB::ToDoubleOrZero(typed));
    const QString digits = QStringLiteral("%1").arg(qAbs(sequence), 7, 'f', 0, QLatin1Char('0'));
    return QStringLiteral("OR") + (sequence < 0 ? QStringLiteral("-") : QString()) + digits;
}

} // namespace

frmReceiptAdjustment::frmReceiptAdjustment(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmReceiptAdjustment>())
    , txtEntry(nullptr)
{
    ui->setupUi(this);
    // The editor is made in code, parented to the dialog and hidden until a grid cell is opened.
    txtEntry = new QLineEdit(this);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();
    QWidget::setTabOrder(ui->txtRefNum, txtEntry);
    // The editor sits between the number box and the grid in tab order. A Tab sent from the editor
    // lands on the grid, whose focus handler opens the editor again on the new current cell.
    QWidget::setTabOrder(txtEntry, ui->flexDetails);
    wireEvents();
    Form_Load();
}

frmReceiptAdjustment::~frmReceiptAdjustment() = default;

void frmReceiptAdjustment::wireEvents()
{
    FormEvents::onKeyPress(ui->txtRefNum,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtRefNum_KeyPress"),
                                                      [this](int &keyAscii) { txtRefNum_KeyPress(keyAscii); }));
    FormEvents::onValidate(ui->txtRefNum,
                           ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtRefNum_Validate"),
                                                   [this](bool &cancel) { txtRefNum_Validate(cancel); }));
    // The refund posts only under the number last accepted: an edit waits for the check again.
    connect(ui->txtRefNum, &QLineEdit::textEdited, this, [this] {
        mAcceptedReceipt.clear();
        ui->cmdSave->setEnabled(false);
    });
    // Both the grid's focus and a click open the editor over the current cell.
    FormEvents::onGotFocus(ui->flexDetails, ErrorTrap::Trapped(FormName, QStringLiteral("flexDetails_GotFocus"),
                                                               [this] { ShowCellEditor(); }));
    connect(ui->flexDetails, &FlexGrid::Click, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("flexDetails_Click"), [this] { ShowCellEditor(); }));
    FormEvents::onGotFocus(txtEntry, [this] { ui->lblReminder->show(); });
    // Leaving the editor hides it and the reminder together, after the validation has had its say.
    FormEvents::onLostFocus(txtEntry, [this] {
        ui->lblReminder->hide();
        txtEntry->hide();
    });
    FormEvents::onKeyDown(txtEntry, ErrorTrap::TrappedKeyDown(FormName, QStringLiteral("txtEntry_KeyDown"),
                                                              [this](int &keyCode, Qt::KeyboardModifiers shift) {
                                                                  txtEntry_KeyDown(keyCode, shift);
                                                              }));
    FormEvents::onKeyPress(txtEntry, ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtEntry_KeyPress"),
                                                                [this](int &keyAscii) { txtEntry_KeyPress(keyAscii); }));
    FormEvents::onValidate(txtEntry, ErrorTrap::TrappedCheck(FormName, QStringLiteral("txtEntry_Validate"),
                                                             [this](bool &cancel) { txtEntry_Validate(cancel); }));
    // Ignore skips validation, so it closes the window even while the number or the entry would be
    // refused.
    FormEvents::setCausesValidation(ui->cmdIgnore, false);
    connect(ui->cmdRemove, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdRemove_Click"), [this] { cmdRemove_Click(); }));
    connect(ui->cmdIgnore, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdSave, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdSave_Click"), [this] { cmdSave_Click(); }));
}

void frmReceiptAdjustment::Form_Load()
{
    // One receipt object is kept for the window's life; each look-up overwrites it.
    mReceipt = std::make_unique<clsOfficialReceipt>();
    ui->lblReminder->hide();
    ui->cmdSave->setEnabled(false);
    FlexGrid *grid = ui->flexDetails;
    // One header row and one empty row for the first item.
    grid->setRows(2);
    grid->setCols(ColCount);
    for (int col = ColAssessID; col < ColCount; ++col)
        grid->setColWidth(col, 0);
    for (const ColumnLayout &layout : Columns) {
        grid->setTextMatrix(0, layout.column, QString::fromLatin1(layout.header));
        grid->setColWidth(layout.column, layout.width);
    }
}

void frmReceiptAdjustment::txtRefNum_KeyPress(int &keyAscii)
{
    // Enter is swallowed and turned into a Tab, which leaves the box and so triggers its
    // validation.
    if (keyAscii == vbKeyReturn) {
        keyAscii = 0;
        Module3::SendKeys(QStringLiteral("{Tab}"));
    }
}

void frmReceiptAdjustment::txtRefNum_Validate(bool &cancel)
{
    // Acceptance is withdrawn first, so any refusal below leaves Save disabled.
    mAcceptedReceipt.clear();
    ui->cmdSave->setEnabled(false);
    const QString receiptNumber = completedReceiptNumber(ui->txtRefNum->text());
    ui->txtRefNum->setText(receiptNumber);
    const Hourglass hourglass;
    // The pay mode is fetched for whatever number was typed, before the checks, and is kept for
    // the posting.
    mPayMode = Module1::gMain().GetPayMentMode(receiptNumber);
    // An empty box passes with no message and no acceptance; Save stays disabled.
    if (receiptNumber.isEmpty())
        return;
    mReceipt->RetrieveReceipt(receiptNumber);
    // An empty RefNum after the retrieval is taken to mean that the receipt was not found.
    if (mReceipt->RefNum().isEmpty()) {
        MsgBox(QStringLiteral("The receipt is not on file."), vbExclamation);
        cancel = true;
        return;
    }
    if (const std::optional<QString> undone = UndoneReceiptRefusal(*mReceipt)) {
        MsgBox(*undone, vbExclamation);
        cancel = true;
        return;
    }
    // Receipts of other cashiers are refused before the date check, so that message wins when both
    // apply.
    if (mReceipt->UserID() != Module1::gCashierID) {
        MsgBox(QStringLiteral("You are only allowed to adjust your own receipts."), vbInformation);
        cancel = true;
        return;
    }
    // The stored cut-off text is compared with the session date formatted by VB::DateText.
    if (mReceipt->CutOffDate() != VB::DateText(Module1::gCutOffDate)) {
        MsgBox(QStringLiteral("The receipt is already reported."), vbInformation);
        cancel = true;
        return;
    }
    ShowReceipt();
    // ShowReceipt runs first, and AcceptedReceiptChanged takes the number from the retrieved
    // receipt, not from the typed text.
    AcceptedReceiptChanged();
}

void frmReceiptAdjustment::ShowReceipt()
{
    ui->txtRefNum->setText(mReceipt->RefNum());
    ui->txtPaymentFrom->setText(mReceipt->PaymentFrom());
    ui->txtTransDate->setText(mReceipt->TransDate());
    ui->txtCutOffDate->setText(mReceipt->CutOffDate());
    ui->txtUserID->setText(mReceipt->UserID());
    ui->txtCashierName->setText(Module1::GetEmployeeName(mReceipt->UserID()));
    ui->txtPrincipalOR->setText(mReceipt->PrincipalOR());
    // What a refund could still take from the receipt, not its master's amount, which keeps its
    // card payments cancelled on their own.
    ui->txtAmount->setText(number(RefundPosting::stillHeld(Module1::gConnection, mReceipt->RefNum())));
}

// The items listed belong to the receipt they were picked from: accepting another receipt empties
// the grid, so that no item is ever posted under a receipt it was not paid on.
void frmReceiptAdjustment::AcceptedReceiptChanged()
{
    mAcceptedReceipt = mReceipt->RefNum();
    // The first acceptance has no listed receipt and clears nothing. Accepting the same receipt
    // again keeps the items, while accepting another receipt clears them.
    if (!mListedReceipt.isEmpty() && mListedReceipt != mAcceptedReceipt)
        ClearItems();
    mListedReceipt = mAcceptedReceipt;
    ui->cmdSave->setEnabled(true);
}

void frmReceiptAdjustment::ClearItems()
{
    FlexGrid *grid = ui->flexDetails;
    // Row 1 is blanked from the charge slip to the last hidden column, and the total is
    // recomputed, which gives zero.
    grid->setRows(2);
    for (int col = ColChargeSlip; col < ColCount; ++col)
        grid->setTextMatrix(1, col, QString());
    grid->setRow(1);
    grid->setCol(ColChargeSlip);
    ComputeRefundTotal();
}

void frmReceiptAdjustment::ShowCellEditor()
{
    FlexGrid *grid = ui->flexDetails;
    const QModelIndex index = grid->model()->index(grid->Row(), grid->Col());
    // The cell is scrolled into view before its rectangle is taken. The rectangle is in viewport
    // coordinates and is mapped to the dialog, the editor's parent.
    grid->scrollTo(index);
    const QRect cell = grid->visualRect(index);
    txtEntry->setGeometry(QRect(grid->viewport()->mapTo(this, cell.topLeft()), cell.size()));
    txtEntry->setText(grid->Text());
    txtEntry->show();
    txtEntry->raise();
    // The cell's text is fully selected, so typing replaces it.
    txtEntry->setSelection(0, int(txtEntry->text().size()));
    FormEvents::setFocus(txtEntry);
}

void frmReceiptAdjustment::txtEntry_KeyDown(int &keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1) {
        keyCode = 0;
        // A single space differs from an empty cell, so the validation treats it as a request for
        // an item; the Tab then leaves the editor.
        txtEntry->setText(QStringLiteral(" "));
        Module3::SendKeys(QStringLiteral("{Tab}"));
    }
}

void frmReceiptAdjustment::txtEntry_KeyPress(int &keyAscii)
{
    if (keyAscii == vbKeyReturn) {
        keyAscii = 0;
        // Enter works like F1: the space asks for an item, and the Tab moves on.
        txtEntry->setText(QStringLiteral(" "));
        Module3::SendKeys(QStringLiteral("{Tab}"));
    }
}

// Leaving the editor over an item's cell as it was opened is a move, not a request for the list:
// only F1, Enter or a typed text ask for an item.
void frmReceiptAdjustment::txtEntry_Validate(bool &cancel)
{
    FlexGrid *grid = ui->flexDetails;
    const QString entry = txtEntry->text();
    // An entry in any other column is never written back to the grid.
    if (grid->Col() != ColChargeSlip || entry.isEmpty() || entry == grid->Text())
        return;
    const int row = grid->Row();
    clsReceiptDetails item;
    // When nothing is picked, the row stays as it was, but the total is still recomputed and the
    // cursor still moves down.
    if (item.Validate(ui->txtRefNum->text())) {
        // Duplicates are found by AssessID on the other rows; cancelling keeps the editor open on
        // the same cell.
        if (!IsItemNotYetEntered(item.AssessID(), row)) {
            MsgBox(QStringLiteral("This item is already entered for refund. Please select another."), vbInformation);
            cancel = true;
            return;
        }
        FillRow(row, item);
    }
    ComputeRefundTotal();
    // The grid grows only when the last row was edited, so an empty row always remains at the
    // bottom; for example, editing row 1 of a two-row grid makes three rows.
    if (grid->Rows() == row + 1)
        grid->setRows(row + 2);
    // The next Tab's focus handler opens the editor on this new current cell.
    grid->setRow(row + 1);
    grid->setCol(ColChargeSlip);
}

void frmReceiptAdjustment::FillRow(int row, const clsReceiptDetails &item)
{
    FlexGrid *grid = ui->flexDetails;
    grid->setTextMatrix(row, ColChargeSlip, item.ChargeSlip());
    grid->setTextMatrix(row, ColDescription, item.ExamName());
    grid->setTextMatrix(row, ColAmount, number(item.Amount()));
    grid->setTextMatrix(row, ColDiscount, number(item.DiscountAmount()));
    grid->setTextMatrix(row, ColNetAmount, number(item.NetAmount()));
    grid->setTextMatrix(row, ColAssessID, item.AssessID());
    grid->setTextMatrix(row, ColRevenueID, item.RevenueID());
    grid->setTextMatrix(row, ColItemID, item.ItemID());
    grid->setTextMatrix(row, ColDiscountType, item.DiscountType());
    grid->setTextMatrix(row, ColIDNum, item.IDNum());
    // The quantity is stored as formatted text, and ListedItems reads it back as a float.
    grid->setTextMatrix(row, ColQuantity, VB::FormatNumber2(double(item.Quantity())));
    grid->setTextMatrix(row, ColSourceID, item.SourceID());
    grid->setTextMatrix(row, ColRequestDocID, item.RequestDocID());
    grid->setTextMatrix(row, ColReferenceCode, item.ReferenceCode());
    grid->setTextMatrix(row, ColLocationID, item.LocationID());
}

void frmReceiptAdjustment::ComputeRefundTotal()
{
    const FlexGrid *grid = ui->flexDetails;
    Currency total;
    for (int row = 1; row < grid->Rows(); ++row) {
        const QString net = grid->TextMatrix(row, ColNetAmount);
        // Rows without a charge slip or with a non-numeric net are skipped; for example, nets of
        // "100.00" and "50.50" give 150.50.
        if (!grid->TextMatrix(row, ColChargeSlip).isEmpty() && VB::IsNumeric(net))
            total += Currency::fromText(net);
    }
    ui->txtRefund->setText(number(total));
}

bool frmReceiptAdjustment::IsItemNotYetEntered(const QString &assessID, int row) const
{
    const FlexGrid *grid = ui->flexDetails;
    for (int other = 1; other < grid->Rows(); ++other) {
        // Any other row holding the same AssessID counts as already entered; the row being edited
        // is ignored.
        if (other != row && grid->TextMatrix(other, ColAssessID) == assessID)
            return false;
    }
    return true;
}

void frmReceiptAdjustment::cmdRemove_Click()
{
    FlexGrid *grid = ui->flexDetails;
    txtEntry->hide();
    const int row = grid->Row();
    // The bottom row is the entry row, so it is blanked rather than removed; any other row is
    // removed and the rows below it move up.
    if (row == grid->Rows() - 1) {
        for (int col = ColChargeSlip; col < grid->Cols(); ++col)
            grid->setTextMatrix(row, col, QString());
    } else {
        grid->RemoveItem(row);
    }
    ComputeRefundTotal();
}

QList<RefundPosting::Item> frmReceiptAdjustment::ListedItems() const
{
    const FlexGrid *grid = ui->flexDetails;
    QList<RefundPosting::Item> items;
    for (int row = 1; row < grid->Rows(); ++row) {
        const auto cell = [&](int col) { return grid->TextMatrix(row, col); };
        // Rows without a charge slip are skipped, and cells that are not numbers count as zero.
        if (cell(ColChargeSlip).isEmpty())
            continue;
        items << RefundPosting::Item{.chargeSlip = cell(ColChargeSlip),
                                     .amount = Currency::fromTextOrZero(cell(ColAmount)),
                                     .discount = Currency::fromTextOrZero(cell(ColDiscount)),
                                     .net = Currency::fromTextOrZero(cell(ColNetAmount)),
                                     .assessID = cell(ColAssessID),
                                     .revenueID = cell(ColRevenueID),
                                     .itemID = cell(ColItemID),
                                     .discountType = cell(ColDiscountType),
                                     .idNum = cell(ColIDNum),
                                     .quantity = float(VB::ToDoubleOrZero(cell(ColQuantity))),
                                     .sourceID = cell(ColSourceID),
                                     .requestDocID = cell(ColRequestDocID),
                                     .referenceCode = cell(ColReferenceCode),
                                     .locationID = cell(ColLocationID)};
    }
    return items;
}

// The posting ends the window, whether it succeeded or the server refused it; a refusal is shown
// with the server's reason, and nothing of the refund is kept. Items that would give back more than
// the receipt still holds are refused before anything is written, and stay listed, so that the
// cashier can remove some.
void frmReceiptAdjustment::cmdSave_Click()
{
    // Save is disabled whenever this is empty, but the click is guarded on its own as well.
    if (mAcceptedReceipt.isEmpty())
        return;
    const QList<RefundPosting::Item> items = ListedItems();
    if (items.isEmpty()) {
        MsgBox(QStringLiteral("Please select the items to refund."), vbInformation);
        return;
    }
    // The posting uses the number last accepted, not the box's current text.
    const RefundPosting posting(Module1::CurrentUndoSession(), mAcceptedReceipt, ui->txtPaymentFrom->text(),
                                mPayMode);
    // The hourglass is held in an optional so that it can be ended before each message box.
    std::optional<Hourglass> hourglass(std::in_place);
    try {
        if (const std::optional<QString> refused = posting.refusal(Module1::gConnection, items)) {
            hourglass.reset();
            MsgBox(*refused, vbExclamation);
            // Returning here leaves the window open and the items listed.
            return;
        }
        posting.run(Module1::gConnection, items);
    } catch (const RuntimeError &error) {
        hourglass.reset();
        ErrorTrap::LogError(FormName, QStringLiteral("cmdSave_Click"), QString::number(error.number()),
                            error.description());
        MsgBox(error.description());
        reject();
        return;
    }
    // The hourglass ends before the success message, and the window then closes as accepted.
    hourglass.reset();
    MsgBox(QStringLiteral("Refund has been posted and receipt has been updated."), vbInformation);
    accept();
}
