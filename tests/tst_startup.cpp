/*
 * Tests the cashier frame's start-up and exit. Each test builds a frmMainCashier and queues steps
 * that a ModalDriver plays against the modal windows MDIForm_Load opens. It then checks the
 * Module1 globals, the menu and toolbar states, the recorded message boxes and the error log. init
 * and cleanup reset the settings store, the log file, the recorded messages and the shared
 * connection, so one test's state never reaches the next. Database changes are made through sql
 * and paired with a RowRestorer on the same table and filter.
 */
#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "ModalDriver.h"
#include "RowRestorer.h"
#include "TestConnection.h"
#include "ScopedEnvironment.h"
#include "TestDatabase.h"

#include "app/frmMainCashier.h"
#include "entry/frmDataEntry.h"
#include "entry/frmTenderScreen.h"
#include "platform/MsgBox.h"
#include "platform/Recordset.h"
#include "platform/SettingsStore.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QSplashScreen>
#include <QToolButton>
#include <algorithm>

namespace {

// Builds a step that types the code into txtEmployeeCode and presses Return, then types the
// password into txtPassword and presses Return; both strings are captured by value, so the step
// can run after this call has returned.
ModalDriver::Step signInAs(const QString &code, const QString &password)
{
    return [=](QWidget *login) {
        auto *txtEmployeeCode = login->findChild<QLineEdit *>("txtEmployeeCode");
        auto *txtPassword = login->findChild<QLineEdit *>("txtPassword");
        txtEmployeeCode->setFocus();
        QTest::keyClicks(txtEmployeeCode, code);
        QTest::keyClick(txtEmployeeCode, Qt::Key_Return);
        QTest::keyClicks(txtPassword, password);
        QTest::keyClick(txtPassword, Qt::Key_Return);
    };
}

// Only the pointer is captured, so name must outlive the step; each caller passes a string
// literal, which lives for the whole program.
ModalDriver::Step clickButton(const char *name)
{
    return [=](QWidget *window) {
        QTest::mouseClick(control<QPushButton>(window, QLatin1String(name)), Qt::LeftButton);
    };
}

// Built once at namespace scope and shared by every test that clicks these buttons.
const ModalDriver::Step proceed = clickButton("cmdOR_1");
const ModalDriver::Step cancelEnvironment = clickButton("cmdOR_0");
const ModalDriver::Step giveUp = clickButton("cmdCancel");

// Opens its own owner connection from TestDatabase rather than using Module1::gConnection, so
// tests can change rows before the frame has signed in.
void sql(const QString &statement, const QVariantList &values = {})
{
    TestDatabase::openAsOwner().executeNonQuery(statement, values);
}

// Whether the splash window was still up each time the tender screen was shown.
class WindowsShown : public QObject
{
public:
    // A filter on qApp sees events for every object in the program; the destructor removes it so
    // that no event reaches a destroyed filter.
    WindowsShown() { qApp->installEventFilter(this); }
    ~WindowsShown() override { qApp->removeEventFilter(this); }

    // Gets one entry per Show event of a frmTenderScreen, in order, so a second showing would make
    // the list longer than one entry.
    QList<bool> splashWhenTenderScreenShown;

    static bool splashVisible()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
            return qobject_cast<const QSplashScreen *>(window) && window->isVisible();
        });
    }

protected:
    // Returns false so the Show event still reaches the widget; the filter only records.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<frmTenderScreen *>(watched))
            splashWhenTenderScreenShown << splashVisible();
        return false;
    }
};

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    // References into the recorder, so a test reads shown and sets answer by name;
    // exitAsksAndCancelKeepsTheProgram sets answer before closing so that Cancel is the reply.
    QList<MessageBoxRequest> &shown = messages.shown;
    MsgBoxResult &answer = messages.answer;

    // Queues the steps in order before MDIForm_Load, because the load opens the modal windows and
    // the driver plays the steps against them as they appear. Afterwards it checks that every step
    // ran and that no window was left open.
    bool start(frmMainCashier &frame, const QList<ModalDriver::Step> &steps)
    {
        ModalDriver driver;
        for (const auto &step : steps)
            driver.then(step);
        const bool started = frame.MDIForm_Load();
        // QVERIFY and QCOMPARE return from the function they are in when they fail, which a bool
        // function cannot do, so the checks run in a void lambda; start still returns the load's
        // result, and the test is already marked failed.
        [&] {
            QVERIFY(driver.finished());
            QCOMPARE(driver.windowsLeftOpen(), 0);
            // Any recorded message's prompt is printed, so an unexpected box explains why a start
            // failed.
            if (!shown.isEmpty())
                qWarning("message shown: %s", qPrintable(shown.last().prompt));
        }();
        return started;
    }

    static bool enabled(frmMainCashier &frame, const char *item)
    {
        return frame.menuItem(QLatin1String(item))->isEnabled();
    }
    static bool visible(frmMainCashier &frame, const char *item)
    {
        return frame.menuItem(QLatin1String(item))->isVisible();
    }
    static bool buttonEnabled(frmMainCashier &frame, const char *key)
    {
        return frame.toolbarButton(QLatin1String(key))->isEnabled();
    }

private slots:
    // Clearing the settings store removes any "Autoshow menu" or "Printing" value that an earlier
    // test saved. Removing the log lets the tests that check for its presence or absence see only
    // their own record.
    void init()
    {
        messages.clear();
        SettingsStore::open()->clear();
        QFile::remove(ErrorTrap::LogFilePath());
        Module1::gCashierID.clear();
        Module1::gHospitalName.clear();
    }

    // The connection and current user are globals, so without this a test would begin already
    // signed in on the previous test's session.
    void cleanup()
    {
        if (Module1::gConnection.isOpen())
            Module1::gConnection.close();
        Module1::gCurrentUser.reset();
    }

    void aCashierStartsWithTheHospitalCaptionAndTheirRights()
    {
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0101", "cashier1"), proceed}));
        QVERIFY(shown.isEmpty());
        QCOMPARE(frame.windowTitle(), QString("Tessaline: SAN ISIDRO GENERAL HOSPITAL"));
        QCOMPARE(Module1::gCashierID, QString("0101"));
        QCOMPARE(Module1::gDeptCode, QString("47"));
        QCOMPARE(Module1::gHospitalAddress, QString("1200 RIZAL AVENUE, STA. CRUZ, MANILA"));
        QVERIFY(!Module1::gServerDate.isEmpty());
        QCOMPARE(Module1::gHeadCashierID, QString("0201"));
        QVERIFY(Module1::gDiscount);
        QVERIFY(!Module1::gViewReceipt);

        QVERIFY(enabled(frame, "mnuReports"));
        QVERIFY(!enabled(frame, "mnuCancel"));
        QVERIFY(!buttonEnabled(frame, "cancel"));
        QVERIFY(enabled(frame, "mnuDataEntry"));
        QVERIFY(buttonEnabled(frame, "entry"));
        QVERIFY(buttonEnabled(frame, "inquiry"));
        QVERIFY(!buttonEnabled(frame, "prin"));
        QVERIFY(!enabled(frame, "mnuItem"));
        QVERIFY(buttonEnabled(frame, "KEYCLEARANCESLIP"));
        QVERIFY(buttonEnabled(frame, "reprint"));
        QVERIFY(enabled(frame, "mnuFileSettings"));

        QVERIFY(!visible(frame, "mnuCollector"));
        QVERIFY(!visible(frame, "mnuHeadCashier"));
        QVERIFY(!visible(frame, "mnuRemit"));
        QVERIFY(frame.menuItem("mnuViewBeforePrinting")->isChecked());
        QVERIFY(!frame.menuItem("mnuDirectPrint")->isChecked());
    }

    void aSupervisorSeesTheSupervisorItems()
    {
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0201", "super1"), proceed}));
        for (const char *item : {"mnuCollector", "mnuHeadCashier", "mnuRemit"})
            QVERIFY2(visible(frame, item), item);
        QVERIFY(enabled(frame, "mnuHeadCashier"));
        QVERIFY(!enabled(frame, "mnuRemit"));
        QVERIFY(enabled(frame, "mnuCancel"));
        QVERIFY(enabled(frame, "mnuItem"));
        QVERIFY(buttonEnabled(frame, "prin"));
    }

    // Storing the right as a lowercase 's' still shows mnuCollector, so the rights check must
    // ignore case.
    void rightsInSmallLettersCount()
    {
        const RowRestorer rights("password.tbPasswordMain", "EmployeeID = '0102'");
        sql("UPDATE password.tbPasswordMain SET UserRights = 's' WHERE EmployeeID = '0102'");
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0102", "cashier2"), proceed}));
        QVERIFY(visible(frame, "mnuCollector"));
    }

    // With the user's settings row deleted, the rights items turn off, yet exit stays available
    // from both the menu and the toolbar.
    void aUserWithoutARightsRowHasEveryRightsItemDisabled()
    {
        const RowRestorer rights("billing.tbFinancialUserSettings", "UserID = '0102'");
        sql("DELETE FROM billing.tbFinancialUserSettings WHERE UserID = '0102'");
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0102", "cashier2"), proceed}));
        QVERIFY(!enabled(frame, "mnuReports"));
        QVERIFY(!enabled(frame, "mnuDataEntry"));
        QVERIFY(!buttonEnabled(frame, "entry"));
        QVERIFY(!buttonEnabled(frame, "inquiry"));
        QVERIFY(buttonEnabled(frame, "exit"));
        QVERIFY(enabled(frame, "mnuFileExit"));
    }

    // Autoshow is switched on in both rows, so the test also proves that an abandoned start never
    // shows the tender screen.
    void givingUpTheSignInOrTheEnvironmentEndsWithoutAMessage_data()
    {
        QTest::addColumn<bool>("atSignIn");
        QTest::newRow("sign-in given up") << true;
        QTest::newRow("environment cancelled") << false;
    }

    void givingUpTheSignInOrTheEnvironmentEndsWithoutAMessage()
    {
        QFETCH(bool, atSignIn);
        SettingsStore::SaveSetting("Settings", "Autoshow menu", "True");
        frmMainCashier frame;
        // Giving up needs only the cancel click at sign-in; cancelling the environment needs a
        // successful sign-in first.
        const QList<ModalDriver::Step> steps = atSignIn
            ? QList<ModalDriver::Step>{giveUp}
            : QList<ModalDriver::Step>{signInAs("0101", "cashier1"), cancelEnvironment};
        QVERIFY(!start(frame, steps));
        QVERIFY(shown.isEmpty());
        QVERIFY(!frmTenderScreen::instance()->isVisible());
        QVERIFY(!QFile::exists(ErrorTrap::LogFilePath()));
    }

    // The collector is the one who signed in even when the hospital's row is missing.
    void withoutTheHospitalRowTheCaptionIsBareAndTheCashierIsTheLogin()
    {
        // No filter, so the whole table is restored; the caption then keeps its prefix with
        // nothing after it.
        const RowRestorer hospital("patient_data.tbHospitalInfo");
        sql("DELETE FROM patient_data.tbHospitalInfo");
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0101", "cashier1"), proceed}));
        QCOMPARE(frame.windowTitle(), QString("Tessaline: "));
        QCOMPARE(Module1::gCashierID, QString("0101"));
    }

    void withoutCashOptionsTheDefaultsHold()
    {
        const RowRestorer options("billing.tbCashOptions");
        sql("DELETE FROM billing.tbCashOptions");
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0101", "cashier1"), proceed}));
        QCOMPARE(Module1::gHeadCashierID, QString());
        QVERIFY(Module1::gDiscount);
        QVERIFY(!Module1::gViewReceipt);
    }

    void storedPrintingPreferenceChecksDirectPrint_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("direct");
        // Only "True" selects direct print; "false" and an unreadable value both fall back to
        // viewing before printing.
        QTest::newRow("True") << "True" << true;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("not a Boolean") << "maybe" << false;
    }

    void storedPrintingPreferenceChecksDirectPrint()
    {
        QFETCH(QString, stored);
        QFETCH(bool, direct);
        SettingsStore::SaveSetting("Settings", "Printing", stored);
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0101", "cashier1"), proceed}));
        QCOMPARE(Module1::gDirectPrint, direct);
        QCOMPARE(frame.menuItem("mnuDirectPrint")->isChecked(), direct);
        QCOMPARE(frame.menuItem("mnuViewBeforePrinting")->isChecked(), !direct);
    }

    void theReceiptEntryWindowOpensInTheFrameAndComesBack()
    {
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0101", "cashier1"), proceed}));
        auto *area = frame.findChild<QMdiArea *>("mdiClient");
        QCOMPARE(area->subWindowList().size(), 1);
        QVERIFY(qobject_cast<frmDataEntry *>(area->subWindowList().first()->widget()));
        // close only schedules deletion; sending the posted DeferredDelete events removes the
        // subwindow so that the list can be checked right away.
        area->subWindowList().first()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(area->subWindowList().isEmpty());
        frame.menuItem("mnuDataEntry")->trigger();
        QCOMPARE(area->subWindowList().size(), 1);
        // Opening the entry window again from the toolbar leaves a single subwindow, so an open
        // entry window is not duplicated.
        frame.toolbarButton("entry")->trigger();
        QCOMPARE(area->subWindowList().size(), 1);
    }

    void autoShowOpensTheTenderScreen()
    {
        SettingsStore::SaveSetting("Settings", "Autoshow menu", "True");
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0101", "cashier1"), proceed}));
        QVERIFY(frame.menuItem("mnuShow")->isChecked());
        QVERIFY(frmTenderScreen::instance()->isVisible());
        // frmTenderScreen::instance() is shared across tests, so it is hidden here to keep it from
        // looking visible in later tests.
        frmTenderScreen::instance()->hide();
    }

    // The customer must not see the tender screen behind the start-up's splash.
    void theSplashIsGoneBeforeAutoShowOpensTheTenderScreen()
    {
        SettingsStore::SaveSetting("Settings", "Autoshow menu", "True");
        bool splashAtSignIn = false;
        // This local shown hides the member of the same name within this test.
        WindowsShown shown;
        frmMainCashier frame;
        const ModalDriver::Step signIn = signInAs("0101", "cashier1");
        // Wraps the sign-in step to sample the splash as the login appears. That proves the splash
        // was up, so the later false means it was closed, not that it never showed.
        QVERIFY(start(frame, {[&](QWidget *login) {
                                  splashAtSignIn = shown.splashVisible();
                                  signIn(login);
                              },
                              proceed}));
        QVERIFY(splashAtSignIn);
        QCOMPARE(shown.splashWhenTenderScreenShown, QList<bool>{false});
        QVERIFY(!shown.splashVisible());
        frmTenderScreen::instance()->hide();
    }

    // Picture and workspace in one grab: the picture once in the middle, the workspace colour
    // around it, not the picture repeated.
    void theBackgroundPictureStandsOnceInTheMiddleOfTheWorkspace()
    {
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0101", "cashier1"), proceed}));
        const QImage picture(QCoreApplication::applicationDirPath() + "/CorvaneLogo.jpg");
        QVERIFY(!picture.isNull());
        auto *area = frame.findChild<QMdiArea *>("mdiClient");
        for (QMdiSubWindow *window : area->subWindowList())
            window->hide();
        frame.resize(picture.width() + 400, picture.height() + 400);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QWidget *workspace = area->viewport();
        QVERIFY(workspace->width() > picture.width() && workspace->height() > picture.height());
        const QImage shown = workspace->grab().toImage();
        const QRgb workspaceColour = area->palette().color(QPalette::Dark).rgb();
        // Centres the picture: in an 800×600 viewport a 400×300 picture starts at (200, 150).
        const QPoint origin((workspace->width() - picture.width()) / 2, (workspace->height() - picture.height()) / 2);
        const QRect inner = picture.rect().translated(origin);

        // The viewport's two corners and the pixel just outside each corner of the picture must
        // show the workspace colour; a tiled picture would cover them.
        for (const QPoint &outside : {QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1),
                                      inner.topLeft() - QPoint(1, 1), inner.bottomRight() + QPoint(1, 1)})
            QCOMPARE(shown.pixel(outside), workspaceColour);
        // Three of the picture's own pixels, offset by origin, must match the grab, so the picture
        // is drawn at full size and not scaled.
        for (const QPoint &at : {QPoint(0, 0), picture.rect().center(), picture.rect().bottomRight()})
            QCOMPARE(shown.pixel(origin + at), picture.pixel(at));
    }

    // A rights column that cannot be read as a Boolean stops the start-up with a message and a
    // record in the error log.
    void aStartUpErrorIsShownLoggedAndEndsTheProgram()
    {
        const RowRestorer rights("billing.tbFinancialUserSettings", "UserID = '0101'");
        // A NULL Reports column is the value that cannot be read as a Boolean.
        sql("UPDATE billing.tbFinancialUserSettings SET Reports = NULL WHERE UserID = '0101'");
        frmMainCashier frame;
        QVERIFY(!start(frame, {signInAs("0101", "cashier1"), proceed}));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QString("Error"));
        QCOMPARE(shown[0].prompt, QString("Type mismatch"));
        QFile log(ErrorTrap::LogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log record uses CRLF line endings and names the form and procedure where the error
        // was trapped.
        QVERIFY(log.readAll().contains("Form: frmMainCashier\r\nProcedure: Form_Load\r\n"));
    }

    void anUnreachableDatabaseIsShownAndLogged()
    {
        // PGPORT is set only for this test's scope, so the connection attempt fails. No steps are
        // queued because the sign-in window never opens.
        const ScopedEnvironment port("PGPORT", "1");
        frmMainCashier frame;
        QVERIFY(!start(frame, {}));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QString("Error"));
        // The prompt is the database client's own error text, checked only by its start; the log
        // also carries the error number ahead of that text.
        QVERIFY2(shown[0].prompt.startsWith("connection to server"), qPrintable(shown[0].prompt));
        QFile log(ErrorTrap::LogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray record = log.readAll();
        QVERIFY(record.contains("\r\nERROR: -2147467259\r\nconnection to server"));
        QVERIFY(record.contains("Form: frmMainCashier\r\nProcedure: Form_Load\r\n"));
    }

    void exitAsksAndCancelKeepsTheProgram()
    {
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0101", "cashier1"), proceed}));
        frame.show();
        answer = vbCancel;
        // Cancel at the exit prompt makes close return false, and the frame stays up with its
        // connection still open.
        QVERIFY(!frame.close());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].prompt, QString("Exit Cashier System??"));
        QCOMPARE(shown[0].title, QString("Cashier System"));
        QCOMPARE(shown[0].buttonSet(), int(vbOKCancel));
        QCOMPARE(shown[0].icon(), int(vbQuestion));
        QVERIFY(frame.isVisible());
        QVERIFY(Module1::gConnection.isOpen());
    }

    void exitFromTheToolbarClosesTheConnectionAndStoresThePrintPreference()
    {
        frmMainCashier frame;
        QVERIFY(start(frame, {signInAs("0101", "cashier1"), proceed}));
        frame.show();
        // Switching to direct print just before exit is what makes the stored "Printing" value
        // "True"; the single message is the exit prompt, answered with the recorder's default
        // reply.
        frame.menuItem("mnuDirectPrint")->trigger();
        frame.toolbarButton("exit")->trigger();
        QCOMPARE(shown.size(), 1);
        QVERIFY(!frame.isVisible());
        QVERIFY(!Module1::gConnection.isOpen());
        QCOMPARE(SettingsStore::GetSetting("Settings", "Printing"), QString("True"));
    }
};

CASHIER_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
