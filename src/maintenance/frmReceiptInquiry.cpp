/*
 * Lists the receipts matching the search text and shows the lines of the picked receipt.
 * cmdSearch_Click runs InquiryList with the cut-off date, the search text and the past flag, and
 * fills lvwIssued. Enter on a row of that list, or a double-click on one, runs ShowReceiptDetails.
 * It reads the receipt number from column 0 of the current row, fills lvwDetails from
 * InquiryDetail, and lets addTotalRow append a TOTAL row. Each handler is wrapped in ErrorTrap
 * under FormName and its own handler name.
 */
#include "maintenance/frmReceiptInquiry.h"
#include "ui_frmReceiptInquiry.h"

#include "core/DatabaseCommand.h"
#include "core/ORStyles.h"
#include "core/SessionValues.h"
#include "platform/FormEvents.h"
#include "platform/Hourglass.h"
#include "platform/KeyCodes.h"
#include "platform/RuntimeError.h"
#include "platform/VBValue.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

#include <QKeyEvent>
#include <QStyle>

namespace {

const QString FormName = QStringLiteral("frmReceiptInquiry");
// As called below, InquiryList takes the cut-off date text, the search text and "1" or "0";
// InquiryDetail takes the receipt number.
const QString InquiryList = QStringLiteral("BILLING..spCash_InquiryList");
const QString InquiryDetail = QStringLiteral("BILLING..spCash_InquiryDetail");

// Base colour of the search field while it has focus.
const QColor FocusedColour(0x00, 0xFF, 0xFF);

// Only the Active and Inactive groups are repainted, so a disabled field keeps its own Base
// colour.
void paintBase(QWidget *field, const QColor &colour)
{
    QPalette palette = field->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Base, colour);
    field->setPalette(palette);
}

} // namespace

frmReceiptInquiry::frmReceiptInquiry(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmReceiptInquiry>())
{
    ui->setupUi(this);
    // Locks the size laid out by setupUi; with the fixed-size hint, the window cannot be resized.
    setFixedSize(size());
    ui->cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    wireEvents();
}

frmReceiptInquiry::~frmReceiptInquiry() = default;

void frmReceiptInquiry::wireEvents()
{
    FormEvents::onGotFocus(ui->txtSearch, [this] { txtSearch_GotFocus(); });
    FormEvents::onLostFocus(ui->txtSearch, [this] { txtSearch_LostFocus(); });
    FormEvents::onKeyPress(ui->txtSearch,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("txtSearch_KeyPress"),
                                                      [this](int &keyAscii) { txtSearch_KeyPress(keyAscii); }));
    connect(ui->cmdSearch, &QPushButton::clicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("cmdSearch_Click"), [this] { cmdSearch_Click(); }));
    // Enter on a row opens its details, the same as a double-click.
    FormEvents::onKeyPress(ui->lvwIssued,
                           ErrorTrap::TrappedKeyPress(FormName, QStringLiteral("lvwIssued_KeyPress"),
                                                      [this](int &keyAscii) { lvwIssued_KeyPress(keyAscii); }));
    connect(ui->lvwIssued, &QTreeWidget::itemDoubleClicked, this,
            ErrorTrap::Trapped(FormName, QStringLiteral("lvwIssued_DblClick"), [this] { ShowReceiptDetails(); }));
    // Close does not trigger the check of the focused field, so it always closes.
    FormEvents::setCausesValidation(ui->cmdClose, false);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Esc leaves the window open; only "&Close" and the close box end it.
void frmReceiptInquiry::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Esc; accepting the event and returning keeps the window open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The search text goes as typed, blanks and all; which receipts it matches is the procedure's.
void frmReceiptInquiry::cmdSearch_Click()
{
    const Hourglass wait;
    const QString past = ui->chkPast->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // The command is built outside the try block so that its procedure name is still in reach for
    // the error report.
    const DatabaseCommand query(InquiryList, {VB::DateText(Module1::gCutOffDate), ui->txtSearch->text(), past});
    try {
        Database::Recordset rows = query.run(Module1::gConnection);
        // The list is cleared only after the query returns, so a failed search leaves the earlier
        // list on screen.
        ui->lvwIssued->clear();
        for (; !rows.eof(); rows.moveNext()) {
            // ShowReceiptDetails reads column 0 (receipt #) and column 3 (status) back from these
            // rows, so the column order matters.
            ui->lvwIssued->addTopLevelItem(new QTreeWidgetItem(
                {rows.text(QStringLiteral("Receipt #")), rows.text(QStringLiteral("Payment From")),
                 rows.text(QStringLiteral("Report Date")), rows.text(QStringLiteral("Status")),
                 rows.text(QStringLiteral("Cashier")), rows.text(QStringLiteral("Shift"))}));
        }
    } catch (const RuntimeError &error) {
        ErrorTrap::LogAndRaiseError(FormName, QStringLiteral("cmdSearch_Click"), query.procedure(), error);
    }
}

void frmReceiptInquiry::txtSearch_KeyPress(int &keyAscii)
{
    if (keyAscii == vbKeyReturn) {
        keyAscii = 0;
        cmdSearch_Click();
        return;
    }
    // Letters are upper-cased as they are typed; other keys pass unchanged.
    keyAscii = int(QChar::toUpper(char32_t(keyAscii)));
}

void frmReceiptInquiry::txtSearch_GotFocus()
{
    paintBase(ui->txtSearch, FocusedColour);
}

void frmReceiptInquiry::txtSearch_LostFocus()
{
    // Restores the Base colour of the dialog's palette, not whatever the field had before it got
    // focus.
    paintBase(ui->txtSearch, palette().color(QPalette::Base));
}

void frmReceiptInquiry::lvwIssued_KeyPress(int &keyAscii)
{
    if (keyAscii != vbKeyReturn)
        return;
    keyAscii = 0;
    ShowReceiptDetails();
}

void frmReceiptInquiry::ShowReceiptDetails()
{
    const QTreeWidgetItem *picked = ui->lvwIssued->currentItem();
    // Nothing happens with no current row, with a current row that is not selected, or with a
    // blank receipt number; the details pane keeps what it showed.
    if (!picked || !picked->isSelected() || picked->text(0).isEmpty())
        return;
    const QString receipt = picked->text(0);
    const Hourglass wait;
    // The query runs before the title and the list change, so an error leaves the earlier details
    // in place; the error goes up to the caller's ErrorTrap wrapper.
    Database::Recordset rows = DatabaseCommand(InquiryDetail, {receipt}).run(Module1::gConnection);
    ui->fraReceiptDetails->setTitle(QStringLiteral("Receipt Details: ") + receipt);
    ui->lvwDetails->clear();
    Currency total;
    for (; !rows.eof(); rows.moveNext()) {
        ui->lvwDetails->addTopLevelItem(new QTreeWidgetItem(
            {rows.text(QStringLiteral("Code")), rows.text(QStringLiteral("Description")),
             VB::FormatNumber2(rows.field(QStringLiteral("Amount")).toDouble())}));
        // The sum adds Currency values parsed from the text, not the doubles used for display.
        total += Currency::fromText(rows.text(QStringLiteral("Amount")));
    }
    // No TOTAL row is added for a receipt without lines. Lines of 100.00, 50.00 and a -50.00
    // refund give a TOTAL of 100.00; a row whose status reads "Cancelled" gives 0.00.
    if (ui->lvwDetails->topLevelItemCount() > 0)
        addTotalRow(picked->text(3) == QLatin1String("Cancelled") ? Currency() : total);
}

// What the receipt still holds, in figures and in words, below its lines: their sum, as its undoing
// lines follow the lines they undo; nothing for a cancelled receipt, whose lines end with their
// cancellation.
void frmReceiptInquiry::addTotalRow(const Currency &held)
{
    // The TOTAL row fills the code column with "TOTAL", the description column with the words and
    // the amount column with the figure.
    ui->lvwDetails->addTopLevelItem(new QTreeWidgetItem(
        {QStringLiteral("TOTAL"), ORStyles::HeldAmountInWords(held), VB::FormatNumber2(held.toDouble())}));
}
