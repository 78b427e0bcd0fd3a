/*
 * Drives the receipt cancellation window as a user would, and checks both what it shows and what
 * it leaves in the billing tables. The helpers open the window the way its caller does, save
 * receipts through the entry-window path, and read status, slip payment and posting counts back
 * through an owner connection, so a test can compare the database before and after a click.
 * initTestCase seeds shared receipts once: one left as saved, one cancelled, one adjusted, one
 * from the day before, and one with a refunded line. Tests that undo a receipt save a fresh one
 * under newNumber so the shared ones stay as seeded. init resets the recorded messages, the
 * signed-in user and the cut-off date before each test, and cleanup calls endUndoingCase after it.
 */
#include "TestMain.h"
#include "ErrorLog.h"
#include "ServerFaults.h"
#include "TestHelpers.h"
#include "CashierAndSupervisor.h"
#include "Control.h"
#include "DraftBuilder.h"
#include "EntryWindowSave.h"
#include "ModalDriver.h"
#include "ReceiptSamples.h"
#include "TwoLineReceipt.h"
#include "UndoWindowSteps.h"

#include "app/frmMainCashier.h"
#include "core/ReceiptReversal.h"
#include "core/ReceiptReversalColumns.h"
#include "maintenance/frmORDisplay.h"
#include "platform/App.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "shell/Module1.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace ReceiptReversalColumns;

namespace {

// Day the seeded receipts are collected on and the cut-off date init sets, so a receipt saved a
// day earlier is refused as already posted; the window shows it in month/day/year form.
const QDate CollectionDate(2026, 12, 14);
// Title the window is opened with; refusals about the receipt's own state (cancelled, adjusted,
// refunded) carry it, while the other messages carry the program title.
const QString Caption = QStringLiteral("OR Cancellation");
// Text expected both for a signed-in cashier without the right and for no one signed in at all.
const QString NoRight = QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!");

QLineEdit *numberBox(const QWidget *window)
{
    // Controls are found by object name, so a renamed widget makes these lookups fail rather than
    // the checks that follow.
    return control<QLineEdit>(window, "txtORNumber");
}

FlexGrid *lines(const QWidget *window)
{
    return control<FlexGrid>(window, "grdDetails");
}

// The window as the main frame opens it for a cancellation, taking the keys.
std::unique_ptr<frmORDisplay> openWindow()
{
    auto window = std::make_unique<frmORDisplay>();
    // Mode, caller and title are set before OpenForCancellation so the window prepares itself with
    // them; every test checks the returned pointer before using it.
    window->setCancelMode(true);
    window->setCaller(QStringLiteral("frmMainCashier"));
    window->setWindowTitle(Caption);
    window->OpenForCancellation();
    return shownTakingKeys(std::move(window));
}

QString statusOf(const QString &number)
{
    // A receipt never undone has a Null Status and reads as "-"; the reversal test expects "C"
    // after a cancel and "A" after an adjust.
    return TestDatabase::openAsOwner()
        .execute("SELECT coalesce(Status, '-') AS s FROM billing.tbCashORMaster WHERE RefNum = ?", {number})
        .text("s");
}

// The receipts under which the slip's items are marked paid, "-" for an item payable.
QString slipPaidBy(const QString &slip)
{
    // Each distinct receipt number, or "-" for Null, gets "+" when the item is Paid, and the
    // results are joined by commas: a slip paid by OR7100001A reads "OR7100001A+", and once the
    // receipt is undone it reads "-", meaning no receipt and not paid.
    return TestDatabase::openAsOwner()
        .execute("SELECT string_agg(DISTINCT coalesce(ORNumber, '-') || CASE WHEN Paid THEN '+' ELSE '' END, ',') "
                 "AS v FROM billing.tbCashChargeSlipItem WHERE SlipNum = ?",
                 {slip})
        .text("v");
}

// Rows of the receipt's postings and of their reversals, so that "nothing changed" can be seen.
int postingRows(const QString &number)
{
    // Sums detail rows and transaction-slip rows filed under the receipt number; a refused or
    // declined reversal must leave this total as it was before the click.
    return TestDatabase::openAsOwner()
        .execute("SELECT (SELECT count(*) FROM billing.tbCashORDetail WHERE RefNum = ?) + "
                 "(SELECT count(*) FROM billing.tbCashOPDTransSlip WHERE RefNum = ?) AS n",
                 {number, number})
        .text("n")
        .toInt();
}

// A walk-in's pending laboratory slip of one item.
void addSlip(const QString &slip)
{
    // One owner connection serves both inserts, the slip header first and then its single item of
    // 350 under the same SlipNum.
    const Database::Connection connection = TestDatabase::openAsOwner();
    connection.execute("INSERT INTO billing.tbCashChargeSlip "
                       "(SlipNum, SlipDate, IDNum, PatientName, DepartmentID, Description, AccountCode) "
                       "VALUES (?, now(), 'CASH', 'O''BRIEN, PEDRO', 'LB', 'LABORATORY - WALK-IN', '4101')",
                       {slip});
    connection.execute("INSERT INTO billing.tbCashChargeSlipItem (SlipNum, RevenueID, ItemID, Quantity, Amount) "
                       "VALUES (?, 'LB', 'LB-0101', 1, 350)",
                       {slip});
}

// A cash receipt saved as the entry window saves one, on the collection date given: the slip's
// items when a slip is named, and a line typed by hand.
void saveReceipt(const QString &number, const QString &slip = QString(), const QDate &collectionDate = CollectionDate)
{
    ReceiptDraft draft = CashReceipt(number, QStringLiteral("O'BRIEN, PEDRO"));
    // A slip is created and its items loaded onto the draft only when one is named; otherwise the
    // receipt holds just the typed line.
    if (!slip.isEmpty()) {
        addSlip(slip);
        AddLoadedLine(draft, Module1::gConnection, slip, false);
    }
    // The typed line's charge-slip text is "M-" plus the receipt number, e.g. "M-OR1234567A",
    // which is what the tests look for in the grid's charge-slip column.
    AddTypedLine(draft, QStringLiteral("M-") + number, 150);
    // The cash tendered equals the sum of the lines: 150 for the typed line alone, or 350 + 150 =
    // 500 when a slip is loaded.
    Currency total;
    for (const ReceiptLine &line : draft.lines)
        total += line.amount;
    draft.cashAmount = total.toText();
    SaveAsTheEntryWindow(draft, collectionDate);
}

QStringList shownHeadings(const FlexGrid *grid)
{
    QStringList headings;
    // Starts at ColKind and keeps only the row-0 text of columns with a width above zero, so
    // hidden columns drop out of the compared headings.
    for (int column = ColKind; column < grid->Cols(); ++column) {
        if (grid->ColWidth(column) > 0)
            headings << grid->TextMatrix(0, column);
    }
    return headings;
}

QStringList column(const FlexGrid *grid, int index)
{
    QStringList texts;
    // Starts at row 1 to skip the heading row.
    for (int row = 1; row < grid->Rows(); ++row)
        texts << grid->TextMatrix(row, index);
    return texts;
}

} // namespace

// The cancellation window: the check of a typed number, the right and the confirmation asked
// before a receipt is undone, the reversal itself through the window, and its failures.
class ORDisplayTest : public QObject, private CashierAndSupervisor
{
    Q_OBJECT

    MessageRecorder messages;
    // Receipts saved through newNumber so far; it only grows during the run, so each call gives a
    // number no earlier call gave.
    int m_saved = 0;

    // A receipt number of its own for each receipt a test saves.
    QString newNumber()
    {
        // Adds the incremented count to 7100000 and pads to seven digits: the first call gives
        // OR7100001A, the second OR7100002A.
        return QStringLiteral("OR%1A").arg(7100000 + ++m_saved, 7, 10, QChar(u'0'));
    }

private slots:
    void initTestCase()
    {
        // Seeds what the data rows expect: OR7000001A cancelled, OR7000002A adjusted, OR7000003A
        // dated a day before the collection date, and a two-line receipt with its second line
        // refunded. SetSampleSession is given the same 7100000 that newNumber counts from.
        QVERIFY(signInCashierAndSupervisor());
        ReceiptSamples::SetSampleSession(7100000);
        saveReceipt(QStringLiteral("OR1234567A"));
        saveReceipt(QStringLiteral("OR7000001A"));
        UndoReceipt(QStringLiteral("OR7000001A"), ReceiptReversal::Mode::Cancel);
        saveReceipt(QStringLiteral("OR7000002A"));
        UndoReceipt(QStringLiteral("OR7000002A"), ReceiptReversal::Mode::Adjust);
        saveReceipt(QStringLiteral("OR7000003A"), QString(), CollectionDate.addDays(-1));
        RefundLines(SaveTwoLineReceipt(7000004, CollectionDate), {2});
    }

    void init()
    {
        // Runs before every test row: the supervisor is signed in, so actions are allowed unless a
        // test swaps the user, and the cut-off date goes back to the collection date, against
        // which OR7000003A reads as posted.
        messages.clear();
        Module1::gCurrentUser = m_supervisor;
        Module1::gCutOffDate = CollectionDate;
    }

    void cleanup() { endUndoingCase(); }

    // The number is completed with "OR" and upper-cased as it is typed, never filled up with
    // zeros. A refused number keeps the focus (and the focus colour) in the box, with its message;
    // quotes and a long text are looked up as they stand. Only an accepted number opens up the
    // actions.
    void theNumberIsCheckedWhenTheFocusLeaves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("afterProposal");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        const QString program = App::Title();
        // Each row gives the text typed, whether it follows the proposed "OR", the number the box
        // must end with and, for a refusal, its message, icon and title; an empty message means
        // the number is accepted.
        QTest::newRow("after the proposed OR") << "1234567A" << true << "OR1234567A" << "" << 0 << "";
        QTest::newRow("without OR, lower case") << "1234567a" << false << "OR1234567A" << "" << 0 << "";
        // "1234" is not padded with zeros: the box reads OR1234 and the lookup fails as not on
        // file, titled with the program name.
        QTest::newRow("no zeros filled up") << "1234" << false << "OR1234" << "Receipt OR1234 is not on file."
                                            << int(vbInformation) << program;
        QTest::newRow("cancelled") << "OR7000001A" << false << "OR7000001A" << "OR7000001A is already cancelled."
                                   << int(vbExclamation) << Caption;
        QTest::newRow("adjusted") << "or7000002a" << false << "OR7000002A" << "OR7000002A is already adjusted."
                                  << int(vbExclamation) << Caption;
        // OR7000003A was collected a day before the cut-off date, so it is refused as posted
        // rather than as cancelled or adjusted.
        QTest::newRow("another collection date")
            << "OR7000003A" << false << "OR7000003A" << "Cannot cancel receipt because it was already posted."
            << int(vbInformation) << program;
        // The 250.50 is what the refund of the second line in initTestCase paid back, and the
        // message names where the rest can be refunded.
        QTest::newRow("refunded")
            << "OR7000004A" << false << "OR7000004A"
            << "Receipt OR7000004A has refunded items: 250.50 was paid back from it. It cannot be cancelled or "
               "adjusted, since that would bring the refunded money back into the collection. Refund its remaining "
               "items in \"Per Item Adjustment\" instead (a card payment that stands is given back in \"Card "
               "Transaction Maintenance\")."
            << int(vbExclamation) << Caption;
        // A text with quotes is looked up as a plain value: it is not found, and the box keeps it
        // as typed.
        const QString quoted = "OR1' OR '1'='1";
        QTest::newRow("quotes") << quoted << false << quoted << "Receipt " + quoted + " is not on file."
                                << int(vbInformation) << program;
        // "OR" followed by 198 nines makes 200 characters, checked the same way as the quoted
        // text.
        const QString long200 = "OR" + QString(198, QChar(u'9'));
        QTest::newRow("200 characters") << long200 << false << long200 << "Receipt " + long200 + " is not on file."
                                        << int(vbInformation) << program;
    }

    void theNumberIsCheckedWhenTheFocusLeaves()
    {
        QFETCH(QString, typed);
        QFETCH(bool, afterProposal);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, title);
        const auto window = openWindow();
        QVERIFY(window);
        // The box opens holding only the proposed "OR".
        QCOMPARE(numberBox(window.get())->text(), "OR");

        enterNumber(numberBox(window.get()), typed, !afterProposal);
        // Accepted: the actions enable, no message appears, the focus moves on, and the header and
        // lines are filled from the receipt.
        if (message.isEmpty()) {
            QTRY_VERIFY(button(window.get(), "cmdCancel_0")->isEnabled());
            QVERIFY(messages.shown.isEmpty());
            QVERIFY(QApplication::focusWidget() != numberBox(window.get()));
            // The receipt was saved for O'BRIEN, PEDRO; the box is expected to show the apostrophe
            // as a backquote.
            QCOMPARE(control<QLineEdit>(window.get(), "txtReceivedFrom")->text(), "O`BRIEN, PEDRO");
            QCOMPARE(control<QLineEdit>(window.get(), "txtCutOffDate")->text(), "12/14/2026");
            const FlexGrid *grid = lines(window.get());
            QCOMPARE(shownHeadings(grid),
                     (QStringList{"Kind", "Amount", "Item", "Quantity", "Description", "Charge Slip"}));
            // Only the typed line shows for these receipts, with its 150 formatted as 150.00.
            QCOMPARE(column(grid, ColChargeSlip), QStringList{"M-" + number});
            QCOMPARE(column(grid, ColAmount), QStringList{"150.00"});
        } else {
            // Refused: exactly one OK-only message, and the focus stays in the box.
            QTRY_COMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.shown[0].prompt, message);
            QCOMPARE(messages.shown[0].buttonSet(), int(vbOKOnly));
            QCOMPARE(messages.shown[0].icon(), icon);
            QCOMPARE(messages.shown[0].title, title);
            QCOMPARE(QApplication::focusWidget(), numberBox(window.get()));
        }
        // The box keeps the focus colour only when a refusal keeps the focus in it.
        const QColor cyan(0x00, 0xFF, 0xFF);
        QCOMPARE(numberBox(window.get())->palette().color(QPalette::Active, QPalette::Base) == cyan,
                 !message.isEmpty());
        QCOMPARE(numberBox(window.get())->text(), number);
        // Both actions follow acceptance, while the third action button stays hidden in this
        // window as opened.
        QCOMPARE(button(window.get(), "cmdCancel_0")->isEnabled(), message.isEmpty());
        QCOMPARE(button(window.get(), "cmdCancel_1")->isEnabled(), message.isEmpty());
        QVERIFY(!button(window.get(), "cmdCancel_2")->isVisible());
    }

    // An edit of the accepted number takes the actions away until a number is accepted again; a
    // refused number leaves the lines of the receipt last loaded on view, and nothing to act on.
    void anEditTakesTheActionsAway()
    {
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(enterAcceptedNumber(numberBox(window.get()), "OR1234567A"));
        // A click followed by Backspace edits the accepted number, which must disable both actions
        // at once, before the focus leaves the box.
        QTest::mouseClick(numberBox(window.get()), Qt::LeftButton);
        QTest::keyClick(numberBox(window.get()), Qt::Key_Backspace);
        QVERIFY(!button(window.get(), "cmdCancel_0")->isEnabled());
        QVERIFY(!button(window.get(), "cmdCancel_1")->isEnabled());

        // OR7654321A is not on file; the grid still holds the lines of OR1234567A loaded before,
        // yet neither action is enabled.
        enterNumber(numberBox(window.get()), "OR7654321A");
        QTRY_COMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].prompt, "Receipt OR7654321A is not on file.");
        QCOMPARE(QApplication::focusWidget(), numberBox(window.get()));
        QVERIFY(!button(window.get(), "cmdCancel_0")->isEnabled());
        QVERIFY(!button(window.get(), "cmdCancel_1")->isEnabled());
        QCOMPARE(column(lines(window.get()), ColChargeSlip), QStringList{"M-OR1234567A"});

        // Accepting the same number again brings the actions back.
        QVERIFY(enterAcceptedNumber(numberBox(window.get()), "OR1234567A"));
        QVERIFY(button(window.get(), "cmdCancel_1")->isEnabled());
    }

    // Cancel and adjust, answered Yes: the confirmation as asked, the reversal committed, the
    // receipt's status, its slip payable again, the message, and the window closed.
    void theReceiptIsUndoneThroughTheWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("status");
        QTest::newRow("cancel") << "cmdCancel_0" << "CANCEL" << "OR has been CANCELLED." << "C";
        QTest::newRow("adjust") << "cmdCancel_1" << "ADJUST" << "OR has been ADJUSTED." << "A";
    }

    void theReceiptIsUndoneThroughTheWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, word);
        QFETCH(QString, done);
        QFETCH(QString, status);
        // A fresh receipt with its own slip, so the reversal leaves the shared receipts as seeded.
        const QString number = newNumber();
        const QString slip = "LB-" + number;
        saveReceipt(number, slip);
        // Before the reversal, the slip's item is marked paid by this receipt.
        QCOMPARE(slipPaidBy(slip), number + "+");
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(enterAcceptedNumber(numberBox(window.get()), number));
        QCOMPARE(column(lines(window.get()), ColChargeSlip).count(slip), 1);

        // The recorder answers Yes to the confirmation the click raises.
        messages.answer = vbYes;
        QTest::mouseClick(button(window.get(), qPrintable(action)), Qt::LeftButton);
        // The window closes itself after a successful reversal and reports Accepted.
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(messages.shown[0].prompt, "This will " + word + " the receipt. Do you want to proceed?");
        QCOMPARE(messages.shown[0].buttonSet(), int(vbYesNo));
        QCOMPARE(messages.shown[0].icon(), int(vbCritical));
        // The confirmation defaults to No, so the receipt is undone only on an explicit Yes.
        QCOMPARE(messages.shown[0].defaultAnswer(), vbNo);
        QCOMPARE(messages.shown[0].title, App::Title());
        QCOMPARE(messages.shown[1].prompt, done);
        QCOMPARE(messages.shown[1].buttonSet(), int(vbOKOnly));
        QCOMPARE(messages.shown[1].icon(), int(vbInformation));
        QCOMPARE(messages.shown[1].title, App::Title());
        QCOMPARE(statusOf(number), status);
        // The item is no longer paid and no longer carries a receipt number.
        QCOMPARE(slipPaidBy(slip), "-");
        // No override cursor is left once the reversal is done.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Without the right, a click is refused before any confirmation: nobody signed in counts as
    // no right. The receipt and the window stay as they were.
    void aUserWithoutTheRightIsRefused_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("a cashier without it") << true;
        QTest::newRow("nobody signed in") << false;
    }

    void aUserWithoutTheRightIsRefused()
    {
        QFETCH(bool, signedIn);
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(enterAcceptedNumber(numberBox(window.get()), "OR1234567A"));
        // The user is swapped after the number was accepted, so the right is checked at the click
        // and not when the window opens.
        Module1::gCurrentUser = signedIn ? m_cashier : nullptr;

        messages.answer = vbYes;
        QTest::mouseClick(button(window.get(), "cmdCancel_0"), Qt::LeftButton);
        // Only the refusal shows; no confirmation comes before it.
        QTRY_COMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].prompt, NoRight);
        QCOMPARE(messages.shown[0].buttonSet(), int(vbOKOnly));
        QCOMPARE(messages.shown[0].icon(), int(vbInformation));
        QCOMPARE(messages.shown[0].title, App::Title());
        QVERIFY(window->isVisible());
        QVERIFY(button(window.get(), "cmdCancel_0")->isEnabled());
        // The status is still Null, read as "-".
        QCOMPARE(statusOf("OR1234567A"), "-");
    }

    // No at the confirmation: nothing is posted, and the window and its action stay.
    void noAtTheConfirmationLeavesAllAsItWas()
    {
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(enterAcceptedNumber(numberBox(window.get()), "OR1234567A"));
        // Counted before the click, to show that No adds no posting rows.
        const int before = postingRows("OR1234567A");

        messages.answer = vbNo;
        QTest::mouseClick(button(window.get(), "cmdCancel_1"), Qt::LeftButton);
        QTRY_COMPARE(messages.shown.size(), 1);
        // The confirmation still names the action clicked, ADJUST here.
        QCOMPARE(messages.shown[0].prompt, "This will ADJUST the receipt. Do you want to proceed?");
        QVERIFY(window->isVisible());
        QVERIFY(button(window.get(), "cmdCancel_1")->isEnabled());
        QCOMPARE(statusOf("OR1234567A"), "-");
        QCOMPARE(postingRows("OR1234567A"), before);
    }

    // "&Close" and Esc close the window without checking the number typed.
    void closingChecksNothing_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Close") << false;
        QTest::newRow("Esc") << true;
    }

    void closingChecksNothing()
    {
        QFETCH(bool, byEsc);
        const auto window = openWindow();
        QVERIFY(window);
        // Text is left in the box unchecked, so any check made when the window closes would show a
        // message.
        QTest::keyClicks(numberBox(window.get()), "9999X");
        if (byEsc)
            QTest::keyClick(numberBox(window.get()), Qt::Key_Escape);
        else
            QTest::mouseClick(button(window.get(), "cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(messages.shown.isEmpty());
    }

    // A receipt undone elsewhere after the window loaded it: the server refuses the reversal
    // inside the transaction, the window shows its words (and logs them) and closes, and the
    // receipt keeps what the other side did.
    void aRefusalInsideTheTransactionIsShown()
    {
        const QString number = newNumber();
        saveReceipt(number);
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(enterAcceptedNumber(numberBox(window.get()), number));
        // The receipt is cancelled outside the window after the window has loaded it, so the
        // window still offers its actions.
        UndoReceipt(number, ReceiptReversal::Mode::Cancel);
        const int before = postingRows(number);

        messages.answer = vbYes;
        // Adjust is tried on a receipt that is now cancelled; the confirmation is the first
        // message and the server's refusal the second.
        QTest::mouseClick(button(window.get(), "cmdCancel_1"), Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(messages.shown[1].prompt, number + " is already cancelled.");
        QCOMPARE(messages.shown[1].buttonSet(), int(vbOKOnly));
        // The server's refusal is shown without an icon.
        QCOMPARE(messages.shown[1].icon(), 0);
        QCOMPARE(messages.shown[1].title, App::Title());
        // The status stays C from the earlier cancel, and no posting rows are added.
        QCOMPARE(statusOf(number), "C");
        QCOMPARE(postingRows(number), before);
        QVERIFY(errorLog().contains(number + " is already cancelled."));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // A second connection that the server does not open is shown, and the window closes with the
    // receipt untouched.
    void aSecondConnectionThatCannotOpenIsShown()
    {
        const QString number = newNumber();
        saveReceipt(number);
        const auto window = openWindow();
        QVERIFY(window);
        QVERIFY(enterAcceptedNumber(numberBox(window.get()), number));
        const int before = postingRows(number);
        {
            // Sessions are refused only while this object lives in the block, so the window's
            // second connection fails, but the checks after the block can connect again.
            const ServerFaults::RefusedNewSessions refused;
            messages.answer = vbYes;
            QTest::mouseClick(button(window.get(), "cmdCancel_0"), Qt::LeftButton);
            QTRY_VERIFY(!window->isVisible());
        }
        QCOMPARE(messages.shown.size(), 2);
        // The server's wording is matched as a part of the prompt, and the whole prompt is printed
        // if it is not found.
        QVERIFY2(messages.shown[1].prompt.contains("too many connections for database"),
                 qPrintable(messages.shown[1].prompt));
        QCOMPARE(messages.shown[1].buttonSet(), int(vbOKOnly));
        QCOMPARE(messages.shown[1].icon(), 0);
        QCOMPARE(statusOf(number), "-");
        QCOMPARE(postingRows(number), before);
        QVERIFY(!errorLog().isEmpty());
    }

    // The menu item and the toolbar key open the window for a cancellation, modally.
    void theMainFrameOpensTheWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("menu item") << "mnuCancel";
        QTest::newRow("toolbar key") << "cancel";
    }

    void theMainFrameOpensTheWindow()
    {
        QFETCH(QString, command);
        frmMainCashier frame;
        // Names starting with "mnu" are menu items; any other name is a toolbar button.
        QAction *action = command.startsWith("mnu") ? frame.menuItem(command) : frame.toolbarButton(command);
        QVERIFY(action);
        QString title, number, header;
        bool actionsShown = false, actionsEnabled = true, correctionShown = true;
        ModalDriver driver;
        // The driver runs this step inside the modal window that trigger() opens, records what it
        // shows, then clicks cmdClose so that trigger() returns.
        driver.then([&](QWidget *window) {
            title = window->windowTitle();
            number = numberBox(window)->text();
            header = control<QGroupBox>(window, "Frame1")->title();
            actionsShown = button(window, "cmdCancel_0")->isVisible() && button(window, "cmdCancel_1")->isVisible();
            actionsEnabled = button(window, "cmdCancel_0")->isEnabled() || button(window, "cmdCancel_1")->isEnabled();
            correctionShown = button(window, "cmdCancel_2")->isVisible();
            QTest::mouseClick(button(window, "cmdClose"), Qt::LeftButton);
        });
        action->trigger();
        // The step ran, and no window is left open afterwards.
        QVERIFY(driver.finished());
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QCOMPARE(title, Caption);
        QCOMPARE(number, "OR");
        QCOMPARE(header, "Header");
        QVERIFY(actionsShown);
        // Both actions are visible but disabled until a number is accepted.
        QVERIFY(!actionsEnabled);
        QVERIFY(!correctionShown);
        QVERIFY(messages.shown.isEmpty());
    }
};

CASHIER_TEST_MAIN(ORDisplayTest)
#include "tst_ordisplay.moc"
