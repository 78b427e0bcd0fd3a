/*
 * Drives the program's sign-in dialog as a cashier would, through clsCurrentUser::ShowMain and a
 * ModalDriver that hands the modal dialog to a script, then checks what the session, the recorded
 * message boxes and the database hold afterwards. Widgets are found by object name, keys are sent
 * with QTest, and showMain reports whether the dialog came up and whether the script left it open.
 * The cases cover each kind of employee signing in, a retry after a wrong password, refusals
 * including quoted and statement-bearing input, the three ways of giving up, a connection the
 * server dropped mid-dialog, and a server that cannot be reached.
 */
#include "TestMain.h"
#include "ExtraEmployee.h"
#include "ModalDriver.h"
#include "TestHelpers.h"
#include "TestConnection.h"
#include "ScopedEnvironment.h"
#include "ServerFaults.h"

#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/SettingsStore.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <functional>
#include <memory>

using Corvane_User::clsCurrentUser;

namespace {

// Finds the widget by objectName, so these names must match the dialog's widgets; findChild
// returns null when none matches.
QLineEdit *field(QDialog *dialog, const char *name)
{
    return dialog->findChild<QLineEdit *>(QLatin1String(name));
}

QPushButton *button(QDialog *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// Types the code, Enter, the password and Enter, as a cashier does.
void typeAndEnter(QDialog *dialog, const QString &code, const QString &password)
{
    // Both fields are looked up fresh on each call because a retry types into the same dialog
    // again.
    QLineEdit *txtEmployeeCode = field(dialog, "txtEmployeeCode");
    QLineEdit *txtPassword = field(dialog, "txtPassword");
    // The code is cleared first so that a second attempt replaces the first code instead of
    // appending to it.
    txtEmployeeCode->clear();
    txtEmployeeCode->setFocus();
    QTest::keyClicks(txtEmployeeCode, code);
    QTest::keyClick(txtEmployeeCode, Qt::Key_Return);
    // Enter in the code field must move focus to the password field; if it does not, QVERIFY
    // returns from this helper and the password is never typed.
    QVERIFY(txtPassword->hasFocus());
    QTest::keyClicks(txtPassword, password);
    QTest::keyClick(txtPassword, Qt::Key_Return);
}

// Outcome of one ShowMain run, taken from the driver once ShowMain has returned.
struct Showing
{
    // True when the driver ran its one step, meaning the dialog appeared exactly once.
    bool dialogShown = false;
    // True when any window was still open after ShowMain returned; the driver closes it.
    bool leftOpen = false;
};

// Runs ShowMain and lets `script` act in the sign-in dialog once it is up. The script is to end
// the dialog; one it leaves open is rejected and reported, so that a failing script cannot hang
// the test.
Showing showMain(clsCurrentUser &user, const std::function<void(QDialog *)> &script)
{
    ModalDriver driver;
    // The script receives null if the modal window is not a QDialog.
    driver.then([&](QWidget *window) { script(qobject_cast<QDialog *>(window)); });
    user.ShowMain();
    return {driver.stepsRun() == 1, driver.windowsLeftOpen() > 0};
}

} // namespace

// Each test builds its own clsCurrentUser, so sessions never carry over between rows; message
// boxes are recorded, not shown.
class SessionTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_messages because that reference binds to this recorder's list, and members
    // are initialised in declaration order.
    MessageRecorder m_recorder;
    QList<MessageBoxRequest> &m_messages = m_recorder.shown;
    // A separate connection for checks, opened once, that sees the tables independently of any
    // session under test.
    Database::Connection m_check;
    // Created in initTestCase because refuses_data reads its code and password, and data functions
    // run after initTestCase.
    std::unique_ptr<Nurse> m_nurse;

    // Department "47" is the default; refuses checks that the department set here survives a
    // refusal unchanged.
    static std::unique_ptr<clsCurrentUser> cashierSession(const QString &deptCode = QStringLiteral("47"))
    {
        auto user = std::make_unique<clsCurrentUser>();
        user->setPasswordDeptCode(deptCode);
        return user;
    }

private slots:
    void initTestCase()
    {
        m_check = TestConnection::open();
        m_nurse = std::make_unique<Nurse>();
    }

    void init()
    {
        // Emptied before every row so that message counts belong to that row alone.
        m_messages.clear();
    }

    void signsIn_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("deptCode");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("supervisor");
        // Rights "S" mark a supervisor; Have_Rights is expected to match "S" and "s" alike, and
        // never an empty right.
        QTest::newRow("cashier") << "0101" << "cashier1" << "Juan S. Dela Cruz" << "47" << "" << false;
        QTest::newRow("small middle name") << "0102" << "cashier2" << "Maria L. Reyes" << "47" << "" << false;
        QTest::newRow("supervisor without middle name") << "0201" << "super1" << "Ana Santos" << "47" << "S" << true;
        QTest::newRow("IT department") << "0001" << "admin1" << "Pedro M. Garcia" << "00" << "S" << true;
    }

    void signsIn()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, name);
        QFETCH(QString, deptCode);
        QFETCH(QString, rights);
        QFETCH(bool, supervisor);
        auto user = cashierSession();
        QWidget owner;
        // The dialog must take this widget as its parent, which the script records as dialogOwner.
        user->setHwndParentForm(&owner);
        QWidget *dialogOwner = nullptr;

        const Showing showing = showMain(*user, [&](QDialog *dialog) {
            dialogOwner = dialog->parentWidget();
            QVERIFY(field(dialog, "txtEmployeeCode")->hasFocus());
            QCOMPARE(field(dialog, "txtPassword")->echoMode(), QLineEdit::Password);
            typeAndEnter(dialog, code, password);
        });

        QVERIFY(!showing.leftOpen);
        QCOMPARE(dialogOwner, &owner);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(user->Connected());
        QCOMPARE(user->employeecode(), code);
        QCOMPARE(user->EmployeeName(), name);
        QCOMPARE(user->PasswordDeptCode(), deptCode);
        QCOMPARE(user->UserRights(), rights);
        QCOMPARE(user->Have_Rights("S"), supervisor);
        QCOMPARE(user->Have_Rights("s"), supervisor);
        QVERIFY(!user->Have_Rights(""));
        // Server name and user come from PGHOST and PGUSER, and no server password is kept in the
        // session.
        QCOMPARE(user->ServerName(), qEnvironmentVariable("PGHOST"));
        QCOMPARE(user->UserID(), qEnvironmentVariable("PGUSER"));
        QCOMPARE(user->ServerPassword(), QString());

        // The program keeps the connection after the session that opened it is replaced.
        Database::Connection connection = user->SQLConnection();
        // The connection handle is copied before the session is destroyed, so only the session
        // object goes away.
        user.reset();
        QVERIFY(connection.isOpen());
        QCOMPARE(connection.execute("SELECT current_database() AS db").text("db"), TestDatabase::name());
    }

    void retriesAfterAWrongPassword()
    {
        auto user = cashierSession();
        const Showing showing = showMain(*user, [&](QDialog *dialog) {
            // 0101 with 0102's password: one message, the dialog stays up, and the right password
            // then succeeds with no second message.
            typeAndEnter(dialog, "0101", "cashier2");
            QCOMPARE(m_messages.size(), 1);
            QVERIFY(dialog->isVisible());
            typeAndEnter(dialog, "0101", "cashier1");
        });

        QVERIFY(!showing.leftOpen);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(user->Connected());
        QCOMPARE(user->employeecode(), "0101");
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("deptCode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Every bad-credential row gives the same text, so a caller cannot tell an unknown code
        // from a wrong password.
        const QString invalid = "Invalid employee code or password.";
        QTest::newRow("wrong password") << "47" << "0101" << "super1" << invalid << "txtPassword";
        QTest::newRow("another user's password") << "47" << "0201" << "cashier1" << invalid << "txtPassword";
        QTest::newRow("no password set, empty typed") << "47" << "0301" << "" << invalid << "txtPassword";
        QTest::newRow("no password set, text typed") << "47" << "0301" << "cashier1" << invalid << "txtPassword";
        QTest::newRow("unknown code") << "47" << "9999" << "cashier1" << invalid << "txtPassword";
        QTest::newRow("empty code") << "47" << "" << "cashier1" << invalid << "txtPassword";
        // Quotes and statements in either field must be treated as plain text and refused like any
        // wrong password.
        QTest::newRow("quoted condition") << "47" << "0101" << "x' OR '1'='1" << invalid << "txtPassword";
        QTest::newRow("statement in the password")
            << "47" << "0101" << "'); DELETE FROM password.tbPasswordMain; --" << invalid << "txtPassword";
        QTest::newRow("statement in the code")
            << "47" << "0101' OR EmployeeID <> '" << "cashier1" << invalid << "txtPassword";
        // A real password of another department's employee gets its own message and sends focus
        // back to the code field.
        QTest::newRow("another department")
            << "12" << m_nurse->code << m_nurse->password << "You are not allowed to use the Cashier System."
            << "txtEmployeeCode";
    }

    void refuses()
    {
        QFETCH(QString, deptCode);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto user = cashierSession(deptCode);

        const Showing showing = showMain(*user, [&](QDialog *dialog) {
            typeAndEnter(dialog, code, password);
            QVERIFY(dialog->isVisible());
            // The password is cleared after each refusal while the code stays.
            QVERIFY(field(dialog, "txtPassword")->text().isEmpty());
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
            QTest::mouseClick(button(dialog, "cmdCancel"), Qt::LeftButton);
        });

        QVERIFY(!showing.leftOpen);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].prompt, message);
        QCOMPARE(m_messages[0].icon(), int(vbExclamation));
        QCOMPARE(m_messages[0].title, App::Title());
        QVERIFY(!user->Connected());
        QVERIFY(user->employeecode().isEmpty());
        QCOMPARE(user->PasswordDeptCode(), deptCode);
        // The row count is unchanged, so the DELETE typed as a password ran nothing.
        QCOMPARE(m_check.execute("SELECT count(*) AS n FROM password.tbPasswordMain").field("n").toInt(), 6);
    }

    void givesUp_data()
    {
        QTest::addColumn<std::function<void(QDialog *)>>("giveUp");
        QTest::newRow("Cancel") << std::function<void(QDialog *)>(
            [](QDialog *d) { QTest::mouseClick(button(d, "cmdCancel"), Qt::LeftButton); });
        QTest::newRow("Esc") << std::function<void(QDialog *)>(
            [](QDialog *d) { QTest::keyClick(field(d, "txtPassword"), Qt::Key_Escape); });
        // QWidget::close on a modal dialog ends it as rejected.
        QTest::newRow("close box") << std::function<void(QDialog *)>([](QDialog *d) { d->close(); });
    }

    void givesUp()
    {
        QFETCH(std::function<void(QDialog *)>, giveUp);
        auto user = cashierSession();

        const Showing showing = showMain(*user, [&](QDialog *dialog) {
            // Code and password are typed without Enter, so nothing is submitted before giving up.
            QTest::keyClicks(field(dialog, "txtEmployeeCode"), "0101");
            QTest::keyClicks(field(dialog, "txtPassword"), "cashier1");
            giveUp(dialog);
        });

        QVERIFY(showing.dialogShown);
        QVERIFY(!showing.leftOpen);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!user->Connected());
        QVERIFY(!user->SQLConnection().isOpen());
        QVERIFY(user->employeecode().isEmpty());
        QCOMPARE(user->PasswordDeptCode(), "47");
    }

    // A server restart while the dialog waits ends the session the dialog checks passwords on.
    void signsInAfterTheServerDroppedTheConnection()
    {
        auto user = cashierSession();
        const Showing showing = showMain(*user, [&](QDialog *dialog) {
            // Ends the server process behind the dialog's connection while the dialog waits;
            // signing in must still work with no message.
            ServerFaults::killBackend(user->SQLConnection());
            typeAndEnter(dialog, "0101", "cashier1");
        });

        QVERIFY(!showing.leftOpen);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(user->Connected());
        QCOMPARE(user->EmployeeName(), "Juan S. Dela Cruz");
    }

    void unreachableServer_data()
    {
        QTest::addColumn<bool>("throughSettings");
        QTest::newRow("PGPORT") << false;
        QTest::newRow("settings") << true;
    }

    // Nothing listens on port 1 of the test server's socket folder. The error goes to the caller,
    // whose error handling shows and logs it.
    void unreachableServer()
    {
        QFETCH(bool, throughSettings);
        // In the settings row PGPORT keeps its real value, so only the stored Port of 1 can send
        // the connection to the dead port.
        const ScopedEnvironment port("PGPORT", throughSettings ? qgetenv("PGPORT") : "1");
        // A recognisable password lets the test show the error text does not repeat PGPASSWORD.
        const ScopedEnvironment password("PGPASSWORD", "marker-pw-7f3");
        if (throughSettings)
            SettingsStore::SaveSetting("Database", "Port", "1");
        auto user = cashierSession();

        ModalDriver driver;
        const RuntimeError error = raisedBy([&] { user->ShowMain(); });
        // The setting is removed before any assertion so that a failing check cannot leave port 1
        // stored for later tests.
        SettingsStore::open()->remove("Database");
        // No driver step ran: the connection fails before the dialog is shown.
        QCOMPARE(driver.stepsRun(), 0);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(error.number(), long(RuntimeError::DatabaseUnspecified));
        QVERIFY2(error.description().contains("connection to server"), qPrintable(error.description()));
        QVERIFY(!error.description().contains("marker-pw-7f3"));
        QVERIFY(!user->Connected());
        QVERIFY(!user->SQLConnection().isOpen());
    }
};

CASHIER_TEST_MAIN(SessionTest)
#include "tst_session.moc"
