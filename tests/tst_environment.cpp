/*
 * Drives the cashier's environment dialog that ShowCashierOptions shows modally, against the demo
 * database, and checks what it proposes, refuses and stores. Each test hands one step to
 * showOptions; the step acts in the dialog by control names and then leaves it, by cmdOR_0
 * (Cancel) or cmdOR_1 (Proceed>>). The returned Showing tells whether the step ran, whether the
 * dialog was confirmed and whether a window stayed open. init puts back the terminal and principal
 * OR rows that initTestCase copied into temp tables, switches to the supervisor's session and sets
 * the Module1 globals to values no stored row proposes. verifyPreviousEnvironment and
 * verifyRowsUnchanged can then show that nothing was written, while m_check, the owner's
 * connection, reads what the dialog did write.
 */
#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "ControlInput.h"
#include "ModalDriver.h"
#include "TableSnapshot.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include "platform/MsgBox.h"
#include "shell/Module1.h"
#include "shell/frmOptions.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

using namespace Module1;
using Corvane_User::clsCurrentUser;

namespace {

// Shorthand for the many line edits the tests look up by object name in the dialog.
QLineEdit *edit(QWidget *window, const QString &name)
{
    return control<QLineEdit>(window, name);
}

// The environment in force before each test: no value a stored row proposes.
void setPreviousEnvironment()
{
    // Each value differs from every demo row and from every value a test expects the dialog to
    // store, so one stray assignment by the dialog shows up as a mismatch.
    gORFrom = 5;
    gORTo = 500;
    gORNumber = 77;
    gORSuffix = "Z";
    gCashierName = "PREVIOUS CASHIER";
    gPrincipalOR = "PR-PREVIOUS";
    gBatch = "2";
    gRemitDate = QDate(2026, 1, 2);
    gCutOffDate = QDate(2026, 1, 1);
    gShift = "3";
    gShiftName = "previous shift";
    gReceiptType = "";
}

void verifyPreviousEnvironment()
{
    // Checked after every cancel and every refusal: any global that differs here was written by a
    // path that should only have proposed or refused.
    QCOMPARE(gORFrom, 5.0);
    QCOMPARE(gORTo, 500.0);
    QCOMPARE(gORNumber, 77.0);
    QCOMPARE(gORSuffix, "Z");
    QCOMPARE(gCashierName, "PREVIOUS CASHIER");
    QCOMPARE(gPrincipalOR, "PR-PREVIOUS");
    QCOMPARE(gBatch, "2");
    QCOMPARE(gRemitDate, QDate(2026, 1, 2));
    QCOMPARE(gCutOffDate, QDate(2026, 1, 1));
    QCOMPARE(gShift, "3");
    QCOMPARE(gShiftName, "previous shift");
    QCOMPARE(gReceiptType, "");
}

// What one showing of the dialog came to, filled by showOptions after ShowCashierOptions returns.
struct Showing
{
    // The return value of ShowCashierOptions, true only when Proceed>> was accepted.
    bool confirmed = false;
    // True when the driver ran the one step, that is, the dialog did appear modally; a test whose
    // step never ran would otherwise pass its checks on default values.
    bool shown = false;
    // True when any window was still open after the call returned, which means a step left the
    // dialog without closing it.
    bool leftOpen = false;
};

// Runs ShowCashierOptions with `step` acting in the dialog while it is shown modally.
Showing showOptions(const ModalDriver::Step &step)
{
    // The step is queued before the call because ShowCashierOptions does not return until the
    // dialog is closed; the driver runs it inside the modal loop.
    ModalDriver driver;
    driver.then(step);
    Showing showing;
    showing.confirmed = ShowCashierOptions();
    showing.shown = driver.stepsRun() == 1;
    showing.leftOpen = driver.windowsLeftOpen() > 0;
    return showing;
}

} // namespace

class EnvironmentTest : public QObject
{
    Q_OBJECT

private:
    // The owner's connection, used for setup, for restoring rows and for reading what the dialog
    // wrote under the signed-in user's connection.
    Database::Connection m_check;
    // Cashier 0101 may not change the collection date; supervisor 0201 may.
    std::shared_ptr<clsCurrentUser> m_cashier;
    // Both sessions are signed in once in initTestCase and swapped with useSession, so the tests
    // never sign in again.
    std::shared_ptr<clsCurrentUser> m_supervisor;
    MessageRecorder m_recorder;
    // Bound to the recorder's list; m_recorder is declared first, so it exists when this reference
    // is initialized.
    QList<MessageBoxRequest> &m_messages = m_recorder.shown;

    // The dialog reads the user's rights from gCurrentUser and runs its statements on gConnection,
    // so both are swapped together.
    void useSession(const std::shared_ptr<clsCurrentUser> &user)
    {
        gCurrentUser = user;
        gConnection = user->SQLConnection();
    }

    // The shifts in ShiftNum order, the same list frmOptions::ProposedShift takes; with the demo
    // rows the index is ShiftNum minus one, e.g. stored shift "2" is index 1.
    QList<frmOptions::Shift> demoShifts()
    {
        QList<frmOptions::Shift> shifts;
        Database::Recordset rs = m_check.execute("SELECT ShiftNum, BeginHour FROM billing.tbCashShift ORDER BY ShiftNum");
        for (; !rs.eof(); rs.moveNext())
            shifts.append({rs.text("ShiftNum"), rs.field("BeginHour").toInt()});
        return shifts;
    }

    // The hour of the server's local time, which the dialog uses to propose a shift when no stored
    // shift applies.
    int serverHour()
    {
        return m_check.execute("SELECT EXTRACT(HOUR FROM LOCALTIMESTAMP)::int AS h").field("h").toInt();
    }

    Database::Recordset terminalRow(const QString &cashierID)
    {
        return m_check.execute("SELECT * FROM billing.tbCashReceiptTerminal WHERE TerminalID = ?", {cashierID});
    }

    Database::Recordset principalRow(const QString &principalOR)
    {
        return m_check.execute("SELECT * FROM billing.tbCashPrincipalOR WHERE PrincipalOR = ?", {principalOR});
    }

    int principalRows()
    {
        return m_check.execute("SELECT count(*) AS n FROM billing.tbCashPrincipalOR").field("n").toInt();
    }

    // The demo values of collector 0101's terminal row and of PR-2026-001, and the demo count of
    // four principal OR rows; a refused or cancelled dialog must leave all of them.
    void verifyRowsUnchanged()
    {
        QCOMPARE(terminalRow("0101").text("ORNumber"), "1001");
        QCOMPARE(terminalRow("0101").text("Suffix"), "A");
        QCOMPARE(principalRow("PR-2026-001").field("ReportDate").toDate(), QDate(2026, 12, 14));
        QCOMPARE(principalRows(), 4);
    }

private slots:
    void initTestCase()
    {
        m_check = TestDatabase::openAsOwner();
        // Keeps notices, such as the one DROP ... IF EXISTS gives in cleanup, out of the test
        // output.
        m_check.executeNonQuery("SET client_min_messages TO warning");
        // The demo rows, put back before every test.
        m_check.executeNonQuery("CREATE TEMP TABLE terminal0 AS SELECT * FROM billing.tbCashReceiptTerminal");
        m_check.executeNonQuery("CREATE TEMP TABLE principal0 AS SELECT * FROM billing.tbCashPrincipalOR");
        // signIn leaves the new session in gCurrentUser, which is kept before the next sign-in
        // replaces it.
        QVERIFY(TestSession::signIn("0101", "cashier1"));
        m_cashier = gCurrentUser;
        QVERIFY(TestSession::signIn("0201", "super1"));
        m_supervisor = gCurrentUser;
    }

    void init()
    {
        // Rows are deleted and copied back rather than rolled back, because the dialog writes
        // through its own connection and commits there.
        m_check.executeNonQuery("DELETE FROM billing.tbCashReceiptTerminal");
        m_check.executeNonQuery("INSERT INTO billing.tbCashReceiptTerminal SELECT * FROM terminal0");
        m_check.executeNonQuery("DELETE FROM billing.tbCashPrincipalOR");
        m_check.executeNonQuery("INSERT INTO billing.tbCashPrincipalOR SELECT * FROM principal0");
        useSession(m_supervisor);
        gCashierID = "0101";
        // The proposed cut-off date comes from this text: the fill tests expect 2026-12-14 as the
        // cut-off date and 2026-12-15 as the remittance date.
        gServerDate = "12/14/2026 03:05:09 PM";
        setPreviousEnvironment();
        m_messages.clear();
    }

    void cleanup()
    {
        // Removes what failedSaveKeepsEverything creates, in case it stopped before dropping its
        // trigger; otherwise every later save would be refused.
        m_check.executeNonQuery("DROP TRIGGER IF EXISTS refuse ON billing.tbCashPrincipalOR");
        m_check.executeNonQuery("DROP FUNCTION IF EXISTS public.refuse()");
    }

    void fillsFromTheCollectorsRows_data()
    {
        QTest::addColumn<QString>("cashierID");
        QTest::addColumn<QString>("storedORNumber");
        QTest::addColumn<QString>("storedShift");
        QTest::addColumn<QString>("orNumber");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("cashierName");
        QTest::addColumn<QString>("principalOR");
        QTest::addColumn<bool>("batch1");
        QTest::addColumn<int>("receipt");
        QTest::addColumn<QDate>("remitDate");
        // The expected index in cmbShift; rows without a valid stored shift expect -1 and are then
        // checked against the server's hour.
        QTest::addColumn<int>("shift");  // -1: the shift of the server's hour
        const QDate dec15(2026, 12, 15);
        QTest::newRow("terminal and principal rows")
            << "0101" << "" << "" << "1001" << "A" << "JUAN S. DELA CRUZ" << "PR-2026-001" << true << 0 << dec15 << 0;
        QTest::newRow("no remittance date, second style and batch, stored shift wins")
            << "0102" << "" << "" << "501" << "B" << "MARIA L. REYES" << "PR-2026-002" << false << 1 << dec15 << 1;
        // Collector 0201 has neither a terminal nor a principal row in the demo data, so every
        // field falls back: the name comes from the collector's account and the OR fields stay
        // empty.
        QTest::newRow("no rows: the collector's name, first style, batch 1, a day after the server date")
            << "0201" << "" << "" << "" << "" << "Ana Santos" << "" << true << 0 << dec15 << -1;
        // The stored text "OR0001234" is shown as "0001234": the dialog drops the OR prefix when
        // filling.
        QTest::newRow("stored OR prefix")
            << "0101" << "OR0001234" << "" << "0001234" << "A" << "JUAN S. DELA CRUZ" << "PR-2026-001" << true << 0
            << dec15 << 0;
        // Shift 9 is not in tbCashShift, so the stored shift is ignored and the shift of the
        // server's hour is proposed.
        QTest::newRow("unknown stored shift")
            << "0101" << "" << "9" << "1001" << "A" << "JUAN S. DELA CRUZ" << "PR-2026-001" << true << 0 << dec15 << -1;
    }

    void fillsFromTheCollectorsRows()
    {
        QFETCH(QString, cashierID);
        QFETCH(QString, storedORNumber);
        QFETCH(QString, storedShift);
        QFETCH(QString, orNumber);
        QFETCH(QString, suffix);
        QFETCH(QString, cashierName);
        QFETCH(QString, principalOR);
        QFETCH(bool, batch1);
        QFETCH(int, receipt);
        QFETCH(QDate, remitDate);
        QFETCH(int, shift);
        // Only rows that name a stored value change the demo rows; the rest test the rows as init
        // restored them.
        if (!storedORNumber.isEmpty())
            m_check.executeNonQuery("UPDATE billing.tbCashReceiptTerminal SET ORNumber = ? WHERE TerminalID = ?",
                                    {storedORNumber, cashierID});
        if (!storedShift.isEmpty())
            m_check.executeNonQuery("UPDATE billing.tbCashPrincipalOR SET Shift = ? WHERE PrincipalOR = ?",
                                    {storedShift, principalOR});
        gCashierID = cashierID;
        // Read before the dialog opens and again inside the step, so a test that runs as the hour
        // turns accepts either proposal.
        const int hourBefore = serverHour();

        const Showing showing = showOptions([&](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), "Cashier's Environment Setting");
            QCOMPARE(edit(dialog, "mskORNumber")->text(), orNumber);
            QCOMPARE(edit(dialog, "mskSuffix")->text(), suffix);
            QCOMPARE(edit(dialog, "txtCashier")->text(), cashierName);
            QCOMPARE(edit(dialog, "mskPrincipalOR")->text(), principalOR);
            QCOMPARE(control<QRadioButton>(dialog, "optBatch1")->isChecked(), batch1);
            QCOMPARE(control<QRadioButton>(dialog, "optBatch2")->isChecked(), !batch1);
            QCOMPARE(control<QComboBox>(dialog, "cmbReceipt")->currentIndex(), receipt);
            QCOMPARE(control<QDateEdit>(dialog, "dtpCutOff")->date(), QDate(2026, 12, 14));
            QCOMPARE(control<QDateEdit>(dialog, "dtpRemittance")->date(), remitDate);
            QVERIFY(!control<QCheckBox>(dialog, "chkManualOR")->isChecked());
            QVERIFY(control<QLabel>(dialog, "lblCashierName")->text().isEmpty());
            auto *cmbShift = control<QComboBox>(dialog, "cmbShift");
            QCOMPARE(cmbShift->count(), 3);
            // The third demo shift, starting at 22 and ending at 6 the next morning, is shown with
            // its hours in 12-hour form.
            QCOMPARE(cmbShift->itemText(2), "10:00 PM - 6:00 AM");
            if (shift >= 0) {
                QCOMPARE(cmbShift->currentIndex(), shift);
            } else {
                const int hourAfter = serverHour();
                const int current = cmbShift->currentIndex();
                QVERIFY(current == frmOptions::ProposedShift(demoShifts(), "", hourBefore)
                        || current == frmOptions::ProposedShift(demoShifts(), "", hourAfter));
            }
            // Leaves by Cancel, so the check below can show that filling alone stores nothing.
            click(dialog, "cmdOR_0");
        });

        QVERIFY(showing.shown);
        QVERIFY(!showing.leftOpen);
        QVERIFY(!showing.confirmed);
        // Filling proposes; only Proceed>> stores.
        verifyPreviousEnvironment();
    }

    void proposedShift_data()
    {
        QTest::addColumn<QString>("storedShift");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("expected");
        // Demo shifts begin at 6, 14 and 22; hour 3 comes before the first beginning, so it
        // belongs to the night shift that began the evening before, index 2.
        QTest::newRow("before the first shift: the night shift") << "" << 3 << 2;
        QTest::newRow("first shift begins") << "" << 6 << 0;
        // Hour 13 is still below the second shift's 14, so the first shift, index 0, holds.
        QTest::newRow("last hour of the first shift") << "" << 13 << 0;
        QTest::newRow("second shift begins") << "" << 14 << 1;
        QTest::newRow("night shift") << "" << 23 << 2;
        // A stored shift that exists wins over the hour: "2" gives index 1 at hour 3 as well as at
        // hour 6.
        QTest::newRow("stored shift wins at night") << "2" << 3 << 1;
        QTest::newRow("stored shift wins in the morning") << "2" << 6 << 1;
        // An unknown stored shift falls back to the hour: 14 gives index 1 and 3 gives the night
        // shift, index 2.
        QTest::newRow("unknown stored shift: by the hour") << "9" << 14 << 1;
        QTest::newRow("unknown stored shift before the first") << "9" << 3 << 2;
    }

    void proposedShift()
    {
        QFETCH(QString, storedShift);
        QFETCH(int, hour);
        QFETCH(int, expected);
        QCOMPARE(frmOptions::ProposedShift(demoShifts(), storedShift, hour), expected);
    }

    void proposesNoShiftWithoutShifts()
    {
        // With no shifts there is nothing to propose, and a stored shift cannot be found either,
        // so both give -1.
        QCOMPARE(frmOptions::ProposedShift({}, "", 10), -1);
        QCOMPARE(frmOptions::ProposedShift({}, "1", 10), -1);
    }

    void collectionDateFollowsTheRight_data()
    {
        QTest::addColumn<bool>("supervisor");
        QTest::newRow("supervisor may change it") << true;
        QTest::newRow("cashier may not") << false;
    }

    void collectionDateFollowsTheRight()
    {
        QFETCH(bool, supervisor);
        useSession(supervisor ? m_supervisor : m_cashier);
        // Starts as the opposite of the expected value, so a step that never ran cannot make the
        // comparison pass.
        bool enabled = !supervisor;

        const Showing showing = showOptions([&](QWidget *dialog) {
            enabled = control<QDateEdit>(dialog, "dtpCutOff")->isEnabled();
            click(dialog, "cmdOR_0");
        });

        QVERIFY(showing.shown);
        QCOMPARE(enabled, supervisor);
    }

    void enterMovesOn()
    {
        const Showing showing = showOptions([&](QWidget *dialog) {
            auto *mskORNumber = edit(dialog, "mskORNumber");
            // Focus is set by hand because the step runs while the dialog has just been shown and
            // the test does not rely on which control has focus at first.
            mskORNumber->setFocus();
            // Return moves focus to the next field in the dialog's order instead of pressing a
            // button: from the OR number to the shift combo, then to the cut-off date.
            QTest::keyClick(mskORNumber, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), control<QComboBox>(dialog, "cmbShift"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // QTRY waits because the move out of the combo may happen only after the event loop
            // runs again.
            QTRY_COMPARE(QApplication::focusWidget(), control<QDateEdit>(dialog, "dtpCutOff"));
            auto *mskPrincipalOR = edit(dialog, "mskPrincipalOR");
            mskPrincipalOR->setFocus();
            QTest::keyClick(mskPrincipalOR, Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), edit(dialog, "txtCashier"));
            // Return never accepted or closed the dialog along the way.
            QVERIFY(dialog->isVisible());
            click(dialog, "cmdOR_0");
        });

        QVERIFY(showing.shown);
        QVERIFY(!showing.leftOpen);
    }

    void suffixKeysAndManualOR()
    {
        const Showing showing = showOptions([&](QWidget *dialog) {
            auto *mskSuffix = edit(dialog, "mskSuffix");
            // A typed lowercase letter is shown in uppercase.
            retype(mskSuffix, "m");
            QCOMPARE(mskSuffix->text(), "M");
            retype(mskSuffix, "b");
            QCOMPARE(mskSuffix->text(), "B");
            // Ticking manual OR sets the suffix to M; unticking clears it rather than giving back
            // the B typed before.
            click(dialog, "chkManualOR");
            QCOMPARE(mskSuffix->text(), "M");
            click(dialog, "chkManualOR");
            QCOMPARE(mskSuffix->text(), "");
            click(dialog, "cmdOR_0");
        });

        QVERIFY(showing.shown);
        QVERIFY(!showing.leftOpen);
    }

    void refusesASuffixThatIsNoLetter_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("digit") << "1";
        QTest::newRow("sign") << "#";
    }

    void refusesASuffixThatIsNoLetter()
    {
        QFETCH(QString, suffix);

        const Showing showing = showOptions([&](QWidget *dialog) {
            retype(edit(dialog, "mskORNumber"), "2001");
            retype(edit(dialog, "mskSuffix"), suffix);
            // Proceed>> checks the suffix, shows one message and keeps the dialog open with the
            // cursor in the suffix and every typed value as it was.
            click(dialog, "cmdOR_1");
            QCOMPARE(m_messages.size(), 1);
            QVERIFY(dialog->isVisible());
            QCOMPARE(QApplication::focusWidget(), edit(dialog, "mskSuffix"));
            QCOMPARE(edit(dialog, "mskSuffix")->text(), suffix);
            QCOMPARE(edit(dialog, "mskORNumber")->text(), "2001");
            click(dialog, "cmdOR_0");
        });

        QVERIFY(showing.shown);
        QVERIFY(!showing.leftOpen);
        QVERIFY(!showing.confirmed);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].prompt, "Suffix must be a letter or blank.");
        QCOMPARE(m_messages[0].icon(), int(vbExclamation));
        QCOMPARE(m_messages[0].title, "Input Error!");
        verifyRowsUnchanged();
        verifyPreviousEnvironment();
    }

    // A double holds 15 digits exactly; a longer number would be stored as another one.
    void refusesAnORNumberOfMoreThan15Digits_data()
    {
        QTest::addColumn<QString>("typed");
        // Sixteen digits, one more than the limit; the same number after the OR prefix is refused
        // too, as the prefix is not counted.
        QTest::newRow("16 digits") << "9007199254740993";
        QTest::newRow("16 digits after OR") << "OR9007199254740993";
        // Only the leading digits are read, and nineteen of them are refused even though a letter
        // follows.
        QTest::newRow("19 leading digits before a letter") << "1234567890123456789X";
    }

    void refusesAnORNumberOfMoreThan15Digits()
    {
        QFETCH(QString, typed);

        const Showing showing = showOptions([&](QWidget *dialog) {
            retype(edit(dialog, "mskORNumber"), typed);
            // Suffix "1" would be refused as well, yet only one message, the one about the OR
            // number, is expected: the OR number is checked first and the check stops there.
            retype(edit(dialog, "mskSuffix"), "1");
            click(dialog, "cmdOR_1");
            QCOMPARE(m_messages.size(), 1);
            QVERIFY(dialog->isVisible());
            // The cursor goes back to the OR number for a correction.
            QCOMPARE(QApplication::focusWidget(), edit(dialog, "mskORNumber"));
            QCOMPARE(edit(dialog, "mskORNumber")->text(), typed);
            click(dialog, "cmdOR_0");
        });

        QVERIFY(showing.shown);
        QVERIFY(!showing.leftOpen);
        QVERIFY(!showing.confirmed);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].prompt, "OR Number must not have more than 15 digits.");
        QCOMPARE(m_messages[0].icon(), int(vbExclamation));
        QCOMPARE(m_messages[0].title, "Input Error!");
        verifyRowsUnchanged();
        verifyPreviousEnvironment();
    }

    void proceedStoresTheEnvironment_data()
    {
        QTest::addColumn<QString>("typedORNumber");
        // The number that gORNumber should hold; storedORNumber is its text in the terminal row,
        // with no prefix and no leading zeros.
        QTest::addColumn<double>("orNumber");
        QTest::addColumn<QString>("storedORNumber");
        QTest::addColumn<QString>("principalOR");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("suffix");
        // The number of principal OR rows after Proceed>>; the new PR-2026-009 makes the fifth.
        QTest::addColumn<int>("rowCount");
        QTest::newRow("prefixed number, existing principal OR, typed suffix dropped")
            << "OR0001234" << 1234.0 << "1234" << "PR-2026-001" << false << "" << 4;
        QTest::newRow("new principal OR, manual receipts") << "1500" << 1500.0 << "1500" << "PR-2026-009" << true
                                                           << "M" << 5;
        // "0042X7" is read up to the first non-digit, giving 42; the 7 after the letter is
        // ignored.
        QTest::newRow("only the leading digits count") << "0042X7" << 42.0 << "42" << "PR-2026-000" << false << ""
                                                       << 4;
        // With no digits after the prefix the number is 0, which is accepted rather than refused.
        QTest::newRow("no digits") << "ORX" << 0.0 << "0" << "PR-2026-001" << false << "" << 4;
        QTest::newRow("15 digits") << "999999999999999" << 999999999999999.0 << "999999999999999" << "PR-2026-001"
                                   << false << "" << 4;
        // Nineteen digits, but the four leading zeros are not counted: the remaining
        // 123456789012345 has exactly 15 digits and passes.
        QTest::newRow("leading zeros do not count") << "OR0000123456789012345" << 123456789012345.0
                                                    << "123456789012345" << "PR-2026-001" << false << "" << 4;
    }

    void proceedStoresTheEnvironment()
    {
        QFETCH(QString, typedORNumber);
        QFETCH(double, orNumber);
        QFETCH(QString, storedORNumber);
        QFETCH(QString, principalOR);
        QFETCH(bool, manual);
        QFETCH(QString, suffix);
        QFETCH(int, rowCount);

        const Showing showing = showOptions([&](QWidget *dialog) {
            retype(edit(dialog, "mskORNumber"), typedORNumber);
            // The b typed here is stored only by way of manual OR: without it the suffix is stored
            // empty, and with it the suffix is M.
            retype(edit(dialog, "mskSuffix"), "b");
            if (manual)
                click(dialog, "chkManualOR");
            auto *cmbShift = control<QComboBox>(dialog, "cmbShift");
            cmbShift->setFocus();
            // End selects the last shift, the night shift with ShiftNum 3.
            QTest::keyClick(cmbShift, Qt::Key_End);
            control<QDateEdit>(dialog, "dtpCutOff")->setDate(QDate(2026, 12, 20));
            control<QDateEdit>(dialog, "dtpRemittance")->setDate(QDate(2026, 12, 22));
            retype(edit(dialog, "mskPrincipalOR"), principalOR);
            retype(edit(dialog, "txtCashier"), "JUAN DELA CRUZ");
            auto *cmbReceipt = control<QComboBox>(dialog, "cmbReceipt");
            cmbReceipt->setFocus();
            // Down moves the receipt style from the first entry to the second, stored as receipt
            // type B.
            QTest::keyClick(cmbReceipt, Qt::Key_Down);
            click(dialog, "optBatch2");
            click(dialog, "cmdOR_1");
        });

        QVERIFY(showing.shown);
        QVERIFY(!showing.leftOpen);
        QVERIFY(showing.confirmed);
        QVERIFY(m_messages.isEmpty());
        // Proceed>> stores 0 and 99999999 as the OR range whatever the globals held before, here 5
        // and 500.
        QCOMPARE(gORFrom, 0.0);
        QCOMPARE(gORTo, 99999999.0);
        QCOMPARE(gORNumber, orNumber);
        QCOMPARE(gORSuffix, suffix);
        QCOMPARE(gCashierName, "JUAN DELA CRUZ");
        QCOMPARE(gPrincipalOR, principalOR);
        QCOMPARE(gBatch, "2");
        QCOMPARE(gRemitDate, QDate(2026, 12, 22));
        QCOMPARE(gCutOffDate, QDate(2026, 12, 20));
        QCOMPARE(gShift, "3");
        QCOMPARE(gShiftName, "10:00 PM - 6:00 AM");
        QCOMPARE(gReceiptType, "B");

        Database::Recordset terminal = terminalRow("0101");
        QCOMPARE(terminal.text("ORFrom"), "0");
        QCOMPARE(terminal.text("ORTo"), "99999999");
        QCOMPARE(terminal.text("ORNumber"), storedORNumber);
        QCOMPARE(terminal.text("Suffix"), suffix);
        QCOMPARE(terminal.text("PrinORNumber"), principalOR);
        QCOMPARE(terminal.text("Batch"), "2");
        QCOMPARE(terminal.text("CashierName"), "JUAN DELA CRUZ");
        QCOMPARE(terminal.text("ReceiptType"), "B");
        // The principal row carries the dates, the chosen shift and the collector, whether it
        // existed or was added.
        Database::Recordset principal = principalRow(principalOR);
        QVERIFY(!principal.eof());
        QCOMPARE(principal.field("ReportDate").toDate(), QDate(2026, 12, 20));
        QCOMPARE(principal.field("RemitDate").toDate(), QDate(2026, 12, 22));
        QCOMPARE(principal.text("Shift"), "3");
        QCOMPARE(principal.text("UserID"), "0101");
        QCOMPARE(principalRows(), rowCount);
    }

    // A cashier, who may not change the collection date, confirms the environment as the dialog
    // proposes it: the server's date, which the server takes from no one else.
    void aCashierConfirmsTheProposedCollectionDate()
    {
        useSession(m_cashier);
        // Whole seconds, so that the text built below, in the same MM/dd/yyyy hh:mm:ss AP form as
        // init's, describes the server's own clock.
        const QDateTime now = m_check.execute("SELECT LOCALTIMESTAMP(0) AS now").field("now").toDateTime();
        gServerDate = now.toString("MM/dd/yyyy hh:mm:ss AP");

        const Showing showing = showOptions([&](QWidget *dialog) {
            // The cashier cannot change the date, so Proceed>> must accept the date the dialog
            // proposed from gServerDate.
            QVERIFY(!control<QDateEdit>(dialog, "dtpCutOff")->isEnabled());
            click(dialog, "cmdOR_1");
        });

        QVERIFY(showing.confirmed);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).prompt));
        QCOMPARE(gCutOffDate, now.date());
        // The stored report date of the principal row is the server's date as well.
        QCOMPARE(principalRow("PR-2026-001").field("ReportDate").toDate(), now.date());
        QCOMPARE(terminalRow("0101").text("PrinORNumber"), "PR-2026-001");
    }

    void cancelKeepsTheEnvironment_data()
    {
        QTest::addColumn<std::function<void(QWidget *)>>("leave");
        // Each row leaves the dialog a different way; all three must act as Cancel.
        QTest::newRow("Cancel") << std::function<void(QWidget *)>([](QWidget *d) { click(d, "cmdOR_0"); });
        QTest::newRow("Esc") << std::function<void(QWidget *)>(
            [](QWidget *d) { QTest::keyClick(edit(d, "mskSuffix"), Qt::Key_Escape); });
        QTest::newRow("close box") << std::function<void(QWidget *)>([](QWidget *d) { d->close(); });
    }

    void cancelKeepsTheEnvironment()
    {
        QFETCH(std::function<void(QWidget *)>, leave);

        const Showing showing = showOptions([&](QWidget *dialog) {
            retype(edit(dialog, "mskORNumber"), "5000");
            retype(edit(dialog, "mskPrincipalOR"), "PR-2026-009");
            // A suffix that Proceed>> would refuse: leaving checks nothing.
            retype(edit(dialog, "mskSuffix"), "1");
            leave(dialog);
            // Whichever way was used, the dialog closes at once, with no question and no message.
            QVERIFY(!dialog->isVisible());
        });

        QVERIFY(showing.shown);
        QVERIFY(!showing.leftOpen);
        QVERIFY(!showing.confirmed);
        QVERIFY(m_messages.isEmpty());
        verifyPreviousEnvironment();
        verifyRowsUnchanged();
    }

    // A principal OR belongs to the collector whose receipts carry it, recorded or not, and a
    // recorded one to its row's collector: confirming it in another collector's environment is
    // refused in words that name its collector, nothing is stored, and the dialog stays with the
    // cursor in the principal OR for a correction.
    void anotherCollectorsPrincipalORIsRefused_data()
    {
        QTest::addColumn<QString>("collector");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        // The refusal names the collector who holds the OR as written in the refusal, not the
        // typed text: the last row types " pr-2026-003 " and is told about PR-2026-003, so the
        // text is trimmed and uppercased before the check.
        const QString juans = "Principal OR %1 belongs to another collector, Juan S. Dela Cruz. Please enter a "
                              "Principal OR of your own.";
        QTest::newRow("0101 confirms PR-2026-002, recorded as 0102's")
            << "0101" << "PR-2026-002"
            << "Principal OR PR-2026-002 belongs to another collector, Maria L. Reyes. Please enter a Principal OR "
               "of your own.";
        // PR-2026-003 has a row but is carried by 0101's receipts, and 0201 may not take it.
        QTest::newRow("0201 confirms PR-2026-003, carried by 0101's receipts")
            << "0201" << "PR-2026-003" << juans.arg("PR-2026-003");
        // PR-2025-117 has no row at all; the receipts that carry it alone make it 0101's.
        QTest::newRow("0201 confirms PR-2025-117, carried by 0101's receipts, without a row")
            << "0201" << "PR-2025-117" << juans.arg("PR-2025-117");
        QTest::newRow("0201 confirms pr-2026-003 with blanks around it")
            << "0201" << " pr-2026-003 " << juans.arg("PR-2026-003");
    }

    void anotherCollectorsPrincipalORIsRefused()
    {
        QFETCH(QString, collector);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        gCashierID = collector;
        // A snapshot of the tables, so that the check after the dialog closes shows that no table
        // changed at all, not only the rows verifyRowsUnchanged reads.
        const TableSnapshot before(m_check);
        bool stayed = false;
        QWidget *focused = nullptr;
        QWidget *principalField = nullptr;

        const Showing showing = showOptions([&](QWidget *dialog) {
            retype(edit(dialog, "mskORNumber"), "5001");
            retype(edit(dialog, "mskPrincipalOR"), typed);
            click(dialog, "cmdOR_1");
            // Captured while the dialog is still open and compared after it closed; the step
            // cancels right after.
            stayed = dialog->isVisible();
            focused = QApplication::focusWidget();
            principalField = edit(dialog, "mskPrincipalOR");
            // The typed text is left as typed, blanks and lowercase included, for the correction.
            QCOMPARE(edit(dialog, "mskPrincipalOR")->text(), typed);
            click(dialog, "cmdOR_0");
        });

        QVERIFY(showing.shown);
        QVERIFY(!showing.leftOpen);
        QVERIFY(stayed);
        QCOMPARE(focused, principalField);
        QVERIFY(!showing.confirmed);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].prompt, refusal);
        QCOMPARE(m_messages[0].icon(), int(vbExclamation));
        QCOMPARE(m_messages[0].title, "Input Error!");
        QCOMPARE(TableSnapshot(m_check).changesSince(before), QStringList());
        verifyRowsUnchanged();
        verifyPreviousEnvironment();
    }

    // The collector whose receipts carry a principal OR confirms it, recorded or not, and so does
    // a collector taking one that no one holds.
    void aPrincipalORNoOtherCollectorHoldsIsTaken_data()
    {
        QTest::addColumn<QString>("collector");
        QTest::addColumn<QString>("typed");
        QTest::newRow("0101 confirms PR-2026-003, which its receipts carry") << "0101" << "PR-2026-003";
        QTest::newRow("0101 confirms PR-2025-117, which its receipts carry, without a row") << "0101" << "PR-2025-117";
        // Collector 0201 has no terminal row in the demo data, so Proceed>> adds the one read back
        // below.
        QTest::newRow("0201 confirms PR-2026-004, which no one holds") << "0201" << "PR-2026-004";
    }

    void aPrincipalORNoOtherCollectorHoldsIsTaken()
    {
        QFETCH(QString, collector);
        QFETCH(QString, typed);
        gCashierID = collector;

        const Showing showing = showOptions([&](QWidget *dialog) {
            retype(edit(dialog, "mskORNumber"), "5001");
            retype(edit(dialog, "mskPrincipalOR"), typed);
            click(dialog, "cmdOR_1");
        });

        QVERIFY(showing.shown);
        QVERIFY(!showing.leftOpen);
        QVERIFY(showing.confirmed);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).prompt));
        QCOMPARE(gPrincipalOR, typed);
        // The principal row, new or existing, is stored with the confirming collector's ID.
        QCOMPARE(principalRow(typed).text("UserID"), collector);
        QCOMPARE(terminalRow(collector).text("PrinORNumber"), typed);
    }

    // A refused write leaves the rows, the session state and the typed fields; once the cause is
    // gone, Proceed>> succeeds from the same dialog.
    void failedSaveKeepsEverything()
    {
        // Every insert or update of a principal OR row now fails with this message, so only that
        // write is refused while the rest of the save runs as usual.
        m_check.executeNonQuery("CREATE FUNCTION public.refuse() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$ BEGIN RAISE EXCEPTION 'principal OR refused by the test'; END $$");
        m_check.executeNonQuery("CREATE TRIGGER refuse BEFORE INSERT OR UPDATE ON billing.tbCashPrincipalOR "
                                "FOR EACH ROW EXECUTE FUNCTION public.refuse()");
        bool confirmedAfterwards = false;

        const Showing showing = showOptions([&](QWidget *dialog) {
            retype(edit(dialog, "mskORNumber"), "2500");
            retype(edit(dialog, "mskPrincipalOR"), "PR-2026-009");
            click(dialog, "cmdOR_1");
            // The database error reaches the user as one message while the dialog stays open with
            // its fields.
            QCOMPARE(m_messages.size(), 1);
            QVERIFY(dialog->isVisible());
            QCOMPARE(edit(dialog, "mskORNumber")->text(), "2500");
            QCOMPARE(edit(dialog, "mskPrincipalOR")->text(), "PR-2026-009");
            verifyPreviousEnvironment();
            // The terminal row is unchanged too, so the terminal write does not remain when the
            // principal OR write fails.
            QCOMPARE(terminalRow("0101").text("ORNumber"), "1001");
            QCOMPARE(terminalRow("0101").text("PrinORNumber"), "PR-2026-001");
            // Dropped from within the step, so the next Proceed>> runs from the same dialog with
            // the same typed fields.
            m_check.executeNonQuery("DROP TRIGGER refuse ON billing.tbCashPrincipalOR");
            click(dialog, "cmdOR_1");
            confirmedAfterwards = !dialog->isVisible();
        });

        QVERIFY(showing.shown);
        QVERIFY(!showing.leftOpen);
        QVERIFY(confirmedAfterwards);
        QVERIFY(showing.confirmed);
        // The one message is the refusal from the first Proceed>>, critical this time, unlike the
        // input errors shown with an exclamation icon, and it carries the server's text.
        QCOMPARE(m_messages[0].icon(), int(vbCritical));
        QCOMPARE(m_messages[0].title, "Error");
        QVERIFY2(m_messages[0].prompt.contains("principal OR refused by the test"), qPrintable(m_messages[0].prompt));
        QCOMPARE(gORNumber, 2500.0);
        QCOMPARE(gPrincipalOR, "PR-2026-009");
        // After the second Proceed>> both rows carry the typed values.
        QCOMPARE(terminalRow("0101").text("ORNumber"), "2500");
        QVERIFY(!principalRow("PR-2026-009").eof());
    }
};

CASHIER_TEST_MAIN(EnvironmentTest)
#include "tst_environment.moc"
