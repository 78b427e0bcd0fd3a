/*
 * Tests the program's lock. One frmMainCashier is started as supervisor 0201 for the whole class.
 * Each test locks it from the lock button or the menu and drives the lock window and sign-in
 * dialogs through ModalDriver steps. It then checks the session the unlock leaves. Tests that sign
 * in as someone else finish by unlocking as 0201 again, so the next test finds the supervisor
 * session. MessageRecorder collects the messages shown and is emptied before each test.
 */
#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "DraftBuilder.h"
#include "EntryWindowSave.h"
#include "FrameStart.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "ModalSteps.h"
#include "RaisedErrors.h"
#include "ReceiptSamples.h"
#include "RowRestorer.h"
#include "ScopedEnvironment.h"
#include "TestConnection.h"
#include "TestDatabase.h"

#include "app/frmMainCashier.h"
#include "core/ReceiptCommands.h"
#include "core/ReceiptSave.h"
#include "core/SessionValues.h"
#include "platform/TransactionGuard.h"
#include "platform/MsgBox.h"
#include "platform/Recordset.h"
#include "shell/Module1.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <memory>

using namespace Module1;

namespace {

// Cancels a sign-in dialog without signing in.
const ModalDriver::Step giveUp = [](QWidget *login) {
    QTest::mouseClick(control<QPushButton>(login, "cmdCancel"), Qt::LeftButton);
};

// The lock window's button that opens the sign-in dialog.
QPushButton *unlockButton(QWidget *lock)
{
    return control<QPushButton>(lock, "cmdOK");
}

// The server process serving the connection. The same value before and after an unlock shows the
// connection was not reopened.
int backendOf(const Database::Connection &connection)
{
    return connection.execute("SELECT pg_backend_pid() AS pid").field("pid").toInt();
}

} // namespace

class LockTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    std::unique_ptr<frmMainCashier> frame;

    // Locks the program from the lock button or the menu bar, and acts in the lock windows and
    // sign-in dialogs that follow, one step each, until the lock lets go.
    void lockAndUnlock(bool fromToolbar, const QList<ModalDriver::Step> &steps)
    {
        // The steps are queued before the lock is triggered, because the comparisons straight
        // after the trigger expect every step to have run by the time it returns.
        ModalDriver driver;
        for (const ModalDriver::Step &step : steps)
            driver.then(step);
        if (fromToolbar)
            QTest::mouseClick(frame->cmdBtnLock(), Qt::LeftButton);
        else
            frame->menuItem("mnuLock")->trigger();
        // Each step must have found its window, and none of them may be left open.
        QCOMPARE(driver.stepsRun(), int(steps.size()));
        QCOMPARE(driver.windowsLeftOpen(), 0);
    }

    // Locks from the menu and signs straight in as the given user.
    void unlockAs(const QString &code, const QString &password)
    {
        lockAndUnlock(false, {[&](QWidget *lock) {
                          QVERIFY(clickThrough(unlockButton(lock), {FrameStart::signInAs(code, password)}));
                      }});
    }

    // The frame's state as the supervisor's start-up left it.
    void verifySupervisorSession()
    {
        QCOMPARE(gCurrentUser->employeecode(), "0201");
        QVERIFY(frame->menuItem("mnuCollector")->isVisible());
    }

private slots:
    // Started once, so every test shares the frame and the globals its start-up set.
    void initTestCase()
    {
        frame = std::make_unique<frmMainCashier>();
        QVERIFY(FrameStart::start(*frame, "0201", "super1"));
        frame->show();
    }

    // The frame and the global connection and user outlive each test and are released only here.
    void cleanupTestCase()
    {
        frame.reset();
        gConnection.close();
        gCurrentUser.reset();
    }

    void init()
    {
        messages.clear();
    }

    // Esc, Alt+F4 and the window system's close leave the lock up; a sign-in given up or refused
    // brings a lock window back; only a sign-in that succeeds lets go.
    void theLockHoldsUntilASignInSucceeds_data()
    {
        QTest::addColumn<bool>("fromToolbar");
        QTest::newRow("lock button") << true;
        QTest::newRow("menu bar") << false;
    }

    // Three lock windows are needed. The first tries Esc, Alt+F4, a close event and close(), then
    // gives the sign-in up. The second enters a wrong password and gives up. Only the third signs
    // in, after which no modal window remains.
    void theLockHoldsUntilASignInSucceeds()
    {
        QFETCH(bool, fromToolbar);
        int lockWindows = 0;
        const ModalDriver::Step holdsAndGivesUp = [&](QWidget *lock) {
            ++lockWindows;
            QVERIFY(lock->isModal());
            QCOMPARE(lock->windowModality(), Qt::ApplicationModal);
            // The lock window has neither a title bar nor a close button.
            QVERIFY(!(lock->windowFlags() & (Qt::WindowTitleHint | Qt::WindowCloseButtonHint)));
            QTest::keyClick(lock, Qt::Key_Escape);
            QTest::keyClick(lock, Qt::Key_F4, Qt::AltModifier);
            QCloseEvent closeBox;
            QApplication::sendEvent(lock, &closeBox);
            QVERIFY(!closeBox.isAccepted());
            QVERIFY(!lock->close());
            QVERIFY(lock->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), lock);
            QVERIFY(clickThrough(unlockButton(lock), {giveUp}));
        };
        const ModalDriver::Step wrongPasswordThenGiveUp = [&](QWidget *lock) {
            ++lockWindows;
            QVERIFY(clickThrough(unlockButton(lock), {[&](QWidget *login) {
                                     FrameStart::signInAs("0102", "wrong")(login);
                                     // Exactly one message, because init emptied the recorder and
                                     // the earlier steps raise none.
                                     QCOMPARE(messages.shown.size(), 1);
                                     QCOMPARE(messages.shown[0].prompt, "Invalid employee code or password.");
                                     giveUp(login);
                                 }}));
        };
        const ModalDriver::Step signIn = [&](QWidget *lock) {
            ++lockWindows;
            QVERIFY(clickThrough(unlockButton(lock), {FrameStart::signInAs("0201", "super1")}));
        };
        lockAndUnlock(fromToolbar, {holdsAndGivesUp, wrongPasswordThenGiveUp, signIn});
        QCOMPARE(lockWindows, 3);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        verifySupervisorSession();
    }

    // Unlocking starts the user's own session: department, supervisor items and rights follow
    // the user, while the collector, the connection and the environment stay as they were.
    void unlockingAppliesTheUsersRights_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("withoutRightsRow");
        QTest::addColumn<QString>("deptCode");
        QTest::addColumn<bool>("supervisor");
        QTest::addColumn<bool>("reports");
        QTest::addColumn<bool>("dataEntry");
        QTest::addColumn<bool>("headCashier");
        QTest::newRow("another cashier") << "0102" << "cashier2" << false << "47" << false << false << true << false;
        QTest::newRow("IT staff") << "0001" << "admin1" << false << "00" << true << true << false << true;
        QTest::newRow("a cashier without a rights row")
            << "0102" << "cashier2" << true << "47" << false << false << false << false;
    }

    // The RowRestorer puts the rights row back after the test. The third row deletes it first, and
    // a cashier with no row gets no reports, data entry or head-cashier rights. The collector,
    // next OR number and server process are read first, so the test can show the unlock left them
    // alone.
    void unlockingAppliesTheUsersRights()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, withoutRightsRow);
        QFETCH(QString, deptCode);
        QFETCH(bool, supervisor);
        QFETCH(bool, reports);
        QFETCH(bool, dataEntry);
        QFETCH(bool, headCashier);
        const RowRestorer rights("billing.tbFinancialUserSettings", "UserID = ?", {code});
        if (withoutRightsRow)
            TestDatabase::openAsOwner().executeNonQuery("DELETE FROM billing.tbFinancialUserSettings WHERE UserID = ?",
                                                        {code});
        const QString collector = gCashierID;
        const double nextOR = gORNumber;
        const int sessionBackend = backendOf(gConnection);

        lockAndUnlock(false, {[&](QWidget *lock) {
                          QVERIFY(clickThrough(unlockButton(lock), {FrameStart::signInAs(code, password)}));
                      }});
        // Fails on any message and prints the first one's prompt.
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).prompt));
        QCOMPARE(gCurrentUser->employeecode(), code);
        QCOMPARE(SignedInEmployeeCode(), code);
        QCOMPARE(gDeptCode, deptCode);
        for (const char *item : {"mnuCollector", "mnuHeadCashier", "mnuRemit"})
            QCOMPARE(frame->menuItem(QLatin1String(item))->isVisible(), supervisor);
        QCOMPARE(frame->menuItem("mnuReports")->isEnabled(), reports);
        QCOMPARE(frame->menuItem("mnuDataEntry")->isEnabled(), dataEntry);
        QCOMPARE(frame->toolbarButton("entry")->isEnabled(), dataEntry);
        QCOMPARE(frame->menuItem("mnuHeadCashier")->isEnabled(), headCashier);
        QCOMPARE(gCashierID, collector);
        QCOMPARE(gORNumber, nextOR);
        QCOMPARE(backendOf(gConnection), sessionBackend);

        // Unlocks as the supervisor again so later tests find the start-up session.
        lockAndUnlock(false, {[](QWidget *lock) {
                          QVERIFY(clickThrough(unlockButton(lock), {FrameStart::signInAs("0201", "super1")}));
                      }});
        verifySupervisorSession();
    }

    // Who unlocks goes on as the collector in force, on the server too: the cashier 0102, unlocking
    // the screen of the cashier 0101, writes 0101's OR series and print buffer and saves as
    // collector 0101, recorded as the one who saved; 0102 signed in on its own may do none of it.
    void theOneWhoUnlocksWorksAsTheCollectorInForce()
    {
        // The scope guard puts the collector, the supervisor session and the tables back even when
        // a comparison ends the test early.
        HospitalTables tables;
        tables.keep();
        const QString collector = gCashierID;
        const auto restore = qScopeGuard([&] {
            gCashierID = collector;
            unlockAs("0201", "super1");
            tables.restore();
        });
        ReceiptSamples::SetSampleSession(9001);
        unlockAs("0101", "cashier1");
        unlockAs("0102", "cashier2");

        const SaveSession session = CurrentSaveSession();
        const QList<DatabaseCommand> writes = {
            BuildUpdateReceiptSQL(session, 9001),
            BuildSaveDumpTableSQL({.userID = "0101", .detailCount = 1, .description = "MEDICAL RECORDS",
                                   .otherAmount = "0.00", .totalText = "150.00", .orNumber = "OR0009001A",
                                   .amountInWords = "One Hundred Fifty Pesos", .cashMode = "*",
                                   .totalAmount = "150.00"})};
        ReceiptDraft draft = CashReceipt("OR0009001A", "CARLOS TAN");
        AddTypedLine(draft, "M-9001", 150);
        PayInCash(draft);

        // A separate connection signed in as 0102 alone: each write, and a whole post inside a
        // transaction, is refused with the message naming collector 0101.
        const Database::Connection alone = TestConnection::openAs("0102");
        const QString notFor0101 = "You are not allowed to work as collector 0101.";
        for (const DatabaseCommand &write : writes)
            QCOMPARE(failureOf([&] { write.run(alone); }), notFor0101);
        QCOMPARE(failureOf([&] {
                     Database::TransactionGuard transaction(alone);
                     ReceiptSave(alone, session, draft).post(9001);
                     transaction.commit();
                 }),
                 notFor0101);

        // The same writes pass on the program's own connection, where 0102 unlocked 0101's screen.
        for (const DatabaseCommand &write : writes)
            QCOMPARE(failureOf([&] { write.run(gConnection); }), std::nullopt);
        SaveAsTheEntryWindow(draft, QDate(2026, 12, 14));
        const Database::Recordset saved = tables.owner().execute(
            "SELECT UserID, EmployeeCode FROM billing.tbCashORMaster WHERE RefNum = 'OR0009001A'");
        // The receipt is saved under collector 0101, while EmployeeCode records 0102 as the one
        // who saved it.
        QCOMPARE(saved.text("UserID"), "0101");
        QCOMPARE(saved.text("EmployeeCode"), "0102");
    }

    // A sign-in that cannot reach the database is shown and logged, and the program stays locked.
    void anUnreachableDatabaseKeepsTheLock()
    {
        // PGPORT points at port 1 only while the unlock button is clicked, so that sign-in cannot
        // reach the database. It shows one message titled Error and leaves the lock window up.
        // Once the variable is restored, a normal sign-in lets go.
        lockAndUnlock(true, {[&](QWidget *lock) {
                          {
                              const ScopedEnvironment port("PGPORT", "1");
                              QVERIFY(clickThrough(unlockButton(lock), {}));
                          }
                          QCOMPARE(messages.shown.size(), 1);
                          QCOMPARE(messages.shown[0].title, "Error");
                          QVERIFY(lock->isVisible());
                          QVERIFY(clickThrough(unlockButton(lock), {FrameStart::signInAs("0201", "super1")}));
                      }});
        verifySupervisorSession();
    }
};

CASHIER_TEST_MAIN(LockTest)
#include "tst_lock.moc"
