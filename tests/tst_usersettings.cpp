/*
 * Drives the user-settings password dialog and the rights editor of the cashier shell through Qt
 * Test against a test database, and checks both the widgets and the rows stored in
 * billing.tbFinancialUserSettings. initTestCase signs in two IT sessions once for the whole run.
 * Before each test, init makes the second IT employee the current user in department 47 and clears
 * the recorded messages. cleanup destroys the editor, so every test opens a fresh one. Modal
 * windows are driven by ModalDriver steps queued before the call that opens them, and tests that
 * change rows keep RowRestorer objects alive for their whole body.
 */
#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "ExtraEmployee.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "RowRestorer.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include "app/frmMainCashier.h"
#include "core/DatabaseCommand.h"
#include "platform/Recordset.h"
#include "platform/RuntimeError.h"
#include "platform/SettingsStore.h"
#include "shell/Module1.h"
#include "shell/frmUserPassword.h"
#include "shell/frmUserSettings.h"
#include "suite/Corvane_User/SignIn.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <memory>

using namespace Module1;

namespace {

// Every right of the rights table, whichever program reads it.
const QStringList AllRights = {
    "Reports", "BuildFile", "ORCancellation", "ComputerizedOR", "ManualOR", "TemporaryOR", "EditCollectionDate",
    "Refund", "ClearanceSlip", "CreditMemo", "DoctorRefund", "Verify", "Discharge", "Consolidate",
    "PartitionAccount", "UpdateAccount", "SOA", "UpdateBill", "AdjustBill", "ClearanceOverride", "Wenk",
    "RevokeWnek", "PaymentRequest", "ComputeDiscount", "MasterFile", "PatientLedger", "Allocation", "Blocklist",
    "ManualAR", "CIFile", "RecomputeBill"};

// The boxes of the cashier tab: Check All first.
const QList<int> CashierBoxes = {8, 0, 1, 2, 3, 4, 5, 6, 7, 42, 43, 44};

// What each tab has of its own: the program's key, its OK button and the message of a save.
struct Tab
{
    // The FormType value of the program's rights row: "1" cashier, "2" billing, "3" the third
    // program, as the save procedure's refusal message lists them.
    QString code;
    // Index of the optOptions_ button that saves this tab; 0, 2 and 4 are the three OK buttons.
    int ok;
    QString saved;
};

// The comparison is case-sensitive and falls through, so "DOLV" and any other string both get code
// "3" and OK button 4; callers pass upper-case types only.
Tab tabOf(const QString &formType)
{
    if (formType == "CASHIER")
        return {"1", 2, "Cashier Settings has been successfully saved."};
    if (formType == "BILLING")
        return {"2", 0, "Billing Settings has been successfully saved."};
    return {"3", 4, "DOLV Settings has been successfully saved."};
}

// Runs on an owner connection from TestDatabase rather than gConnection, so setup and checks do
// not depend on the rights of the session under test.
void sql(const QString &statement, const QVariantList &values = {})
{
    TestDatabase::openAsOwner().executeNonQuery(statement, values);
}

// The stored rights of one row as "Column" -> true/false; Null reads as absent.
QMap<QString, bool> storedRights(const QString &userID, const QString &formType)
{
    // Stays empty when the row is missing, so a caller's value("Reports") reads false for a
    // missing row just as for a stored false.
    QMap<QString, bool> rights;
    Database::Recordset row = TestDatabase::openAsOwner().execute(
        "SELECT * FROM billing.tbFinancialUserSettings WHERE UserID = ? AND FormType = ?", {userID, formType});
    if (row.eof())
        return rights;
    // Only the columns named in AllRights are read; a Null column leaves its key out, which lets a
    // caller tell a stored false from no value by counting keys.
    for (const QString &column : AllRights)
        if (!row.isNull(column))
            rights[column] = row.field(column).toBool();
    return rights;
}

// A session signed in once for the whole run, which passed the user-settings password.
std::shared_ptr<Corvane_User::clsCurrentUser> settingsEditor(const QString &code, const QString &password)
{
    // Returns null if either the sign-in or the settings-password check fails; the check uses
    // gConnection right after signIn, and the result is the gCurrentUser that signIn left behind.
    if (!TestSession::signIn(code, password) || !Corvane_User::CheckSettingsPassword(gConnection, "settings1"))
        return nullptr;
    return gCurrentUser;
}

// The values of a save of the employee's rights for the program: every right the same.
QVariantList rightsToSave(const QString &employeeID, const QString &formType, int right)
{
    // Layout: employee ID, 28 equal rights, the form type, then five zeros. For example,
    // rightsToSave("0102", "1", 1) gives 35 values: "0102", twenty-eight 1s, "1" and 0, 0, 0, 0,
    // 0.
    QVariantList values{employeeID};
    // Runs for i = 2 through 29, which is 28 iterations, one value each.
    for (int i = 2; i <= 29; ++i)
        values << right;
    values << formType << 0 << 0 << 0 << 0 << 0;
    return values;
}

// A click on the box's indicator, where a user clicks; the box may be wider than its caption.
void clickBox(QCheckBox *box)
{
    // A plain QTest::mouseClick hits the widget's centre, which on a wide box can fall beside the
    // caption and not toggle it; the indicator's rectangle is asked from the box's own style
    // instead.
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    // initFrom takes the box's rect, so the indicator rectangle is in the box's own coordinates,
    // which mouseClick expects.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

// Builds a step for a password dialog that opens later from a menu; it types the text into
// txtPassword and presses Return.
ModalDriver::Step typePasswordAndEnter(const QString &password)
{
    // Captures by value: the step runs after this function has returned, so a reference to
    // password would dangle.
    return [=](QWidget *window) {
        auto *box = control<QLineEdit>(window, "txtPassword");
        QTest::keyClicks(box, password);
        QTest::keyClick(box, Qt::Key_Return);
    };
}

} // namespace

// Each test runs as a signed-in session; messages collects the message boxes raised by the code
// under test and is cleared in init, so checks see only the current test's messages.
class UserSettingsTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    // A second employee of the IT department, so that the demo's 0001 is not the one editing.
    std::unique_ptr<ExtraEmployee> m_secondITStaff;
    // Session of the second IT employee, made current by init for every test.
    std::shared_ptr<Corvane_User::clsCurrentUser> m_editor;
    // Session of employee 0001, used where that user must be the signed-in one, as when their own
    // rights are applied to the menu.
    std::shared_ptr<Corvane_User::clsCurrentUser> m_itStaff;
    // Form under test; helpers find its controls by name, and cleanup resets it.
    std::unique_ptr<frmUserSettings> editor;

    // Sets both globals together, so forms and procedure calls run on that session's connection.
    void use(const std::shared_ptr<Corvane_User::clsCurrentUser> &user)
    {
        gCurrentUser = user;
        gConnection = user->SQLConnection();
    }

    // The form type is set before show; waiting until the window is active makes the later focus
    // checks meaningful.
    void openEditor(const QString &formType)
    {
        editor = std::make_unique<frmUserSettings>();
        editor->setFormType(formType);
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    }

    QLineEdit *idBox() const { return control<QLineEdit>(editor.get(), "txtFileValue_0"); }
    QLineEdit *nameBox() const { return control<QLineEdit>(editor.get(), "txtFileValue_1"); }
    // Boxes of every tab share the chkCashier_ prefix; indices 0 to 44 span all three tabs:
    // cashier 0–8 and 42–44, billing 9–25, the third tab 26–41.
    QCheckBox *box(int index) const { return control<QCheckBox>(editor.get(), QString("chkCashier_%1").arg(index)); }
    QPushButton *button(int index) const
    {
        return control<QPushButton>(editor.get(), QString("optOptions_%1").arg(index));
    }

    void click(int index) { clickBox(box(index)); }

    // Focus and clear come first so a previous search's text is replaced; Return in the ID box is
    // what starts the search.
    void search(const QString &text)
    {
        idBox()->setFocus();
        idBox()->clear();
        QTest::keyClicks(idBox(), text);
        QTest::keyClick(idBox(), Qt::Key_Return);
    }

    // Keeps the order of the list passed in, so a comparison with a literal list depends on that
    // order.
    QList<int> checkedBoxes(const QList<int> &boxes) const
    {
        QList<int> checked;
        for (int index : boxes)
            if (box(index)->isChecked())
                checked << index;
        return checked;
    }

    // Covers Check All (8) and the last three boxes too; the boxes and the cashier OK button (2)
    // must all share the given enabled state.
    void verifyCashierBoxesCleared(bool enabled)
    {
        for (int index : CashierBoxes) {
            QVERIFY2(!box(index)->isChecked(), qPrintable(QString::number(index)));
            QCOMPARE(box(index)->isEnabled(), enabled);
        }
        QCOMPARE(button(2)->isEnabled(), enabled);
    }

    // Only the last message is compared; callers that need exactly one message also check the
    // count.
    void verifyLastMessage(const QString &prompt, int icon, const QString &title)
    {
        QVERIFY(!messages.shown.isEmpty());
        QCOMPARE(messages.shown.last().prompt, prompt);
        QCOMPARE(messages.shown.last().icon(), icon);
        QCOMPARE(messages.shown.last().title, title);
    }

private slots:
    // The extra employee is created before signing in as them. The 0001 sign-in comes last, so the
    // globals point at 0001 until init calls use.
    void initTestCase()
    {
        m_secondITStaff = std::make_unique<ExtraEmployee>("0002", "LIM", "00", "admin2");
        m_editor = settingsEditor(m_secondITStaff->code, m_secondITStaff->password);
        QVERIFY(m_editor);
        m_itStaff = settingsEditor("0001", "admin1");
        QVERIFY(m_itStaff);
    }

    // Department 47 is one that the password test refuses, so the IT menu path is opened only by
    // tests that set "00".
    void init()
    {
        use(m_editor);
        gDeptCode = "47";
        messages.clear();
    }

    void cleanup()
    {
        editor.reset();
    }

    void onlyTheITDepartmentReachesThePassword_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("cashier department") << "47" << false;
        QTest::newRow("IT department") << "00" << true;
        QTest::newRow("blank") << "" << false;
    }

    // stepsRun counts the modal windows the driver's step saw: the password dialog for the IT
    // department, none for the others, which show a single message instead.
    void onlyTheITDepartmentReachesThePassword()
    {
        QFETCH(QString, dept);
        QFETCH(bool, allowed);
        gDeptCode = dept;
        frmMainCashier frame;
        QString title;
        {
            // The driver lives only in this block, around the menu trigger that opens the dialog.
            ModalDriver driver;
            driver.then([&](QWidget *window) { title = window->windowTitle(); });
            frame.menuItem("mnuUserSettings")->trigger();
            QCOMPARE(driver.stepsRun(), allowed ? 1 : 0);
        }
        if (allowed) {
            QCOMPARE(title, "User Settings Password");
            QVERIFY(messages.shown.isEmpty());
        } else {
            QCOMPARE(messages.shown.size(), 1);
            verifyLastMessage("You are not authorized to edit USER SETTINGS.", vbInformation, "Message");
        }
    }

    // The stored hash decides; an empty password opens only where the hospital stored an empty
    // one, never where it stored none.
    void thePasswordIsCheckedAgainstTheStoredHash_data()
    {
        QTest::addColumn<QString>("stored");  // "": the demo's "settings1"; "(empty)": ""; "(none)": Null
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("right") << "" << "settings1" << true;
        QTest::newRow("other case") << "" << "SETTINGS1" << false;
        QTest::newRow("trailing blank") << "" << "settings1 " << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("stored empty, typed empty") << "(empty)" << "" << true;
        QTest::newRow("stored empty, typed blank") << "(empty)" << " " << false;
        QTest::newRow("none stored, typed empty") << "(none)" << "" << false;
    }

    void thePasswordIsCheckedAgainstTheStoredHash()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, admitted);
        // Created before the hospital row's password is changed below, so that row can be put back
        // after the test.
        const RowRestorer hospital("patient_data.tbHospitalInfo");
        // "(empty)" stores a pgcrypto bcrypt hash of the empty string with cost 4, "(none)" stores
        // Null, and "" leaves the stored hash of "settings1".
        if (stored == "(empty)")
            sql("UPDATE patient_data.tbHospitalInfo SET ReceivablePassword = crypt('', gen_salt('bf', 4))");
        else if (stored == "(none)")
            sql("UPDATE patient_data.tbHospitalInfo SET ReceivablePassword = NULL");

        // Filled inside the first step while exec is still running, because the dialog's widgets
        // are checked after it has closed.
        struct
        {
            bool focusedFirst = false;
            bool hidden = false;
            QString left;
            bool focusedAfter = false;
            bool open = false;
        } password;
        QString editorTitle;
        QList<bool> tabsEnabled;
        ModalDriver driver;
        driver
            .then([&](QWidget *window) {
                auto *box = control<QLineEdit>(window, "txtPassword");
                password.focusedFirst = QApplication::focusWidget() == box;
                password.hidden = box->echoMode() == QLineEdit::Password;
                QTest::keyClicks(box, typed);
                QTest::keyClick(box, Qt::Key_Return);
                // Read after Return: the box must be emptied whether the password was accepted or
                // refused, and on a refusal the dialog stays visible with focus back in the box.
                password.left = box->text();
                password.focusedAfter = QApplication::focusWidget() == box;
                password.open = window->isVisible();
            })
            .then([&](QWidget *opened) {
                editorTitle = opened->windowTitle();
                auto *tabs = control<QTabWidget>(opened, "tabSettings");
                for (int i = 0; i < tabs->count(); ++i)
                    tabsEnabled << tabs->isTabEnabled(i);
            });
        // exec blocks until the dialog closes; the driver's steps run inside it.
        frmUserPassword window;
        QCOMPARE(window.exec(), int(admitted ? QDialog::Accepted : QDialog::Rejected));

        QVERIFY(password.focusedFirst);
        QVERIFY(password.hidden);
        QCOMPARE(password.left, "");
        QCOMPARE(password.open, !admitted);
        if (admitted) {
            QVERIFY(messages.shown.isEmpty());
            QCOMPARE(editorTitle, "Financial User Settings");
            // The editor opened from the password dialog enables only the first, cashier, tab.
            QCOMPARE(tabsEnabled, (QList<bool>{true, false, false}));
        } else {
            // On a refusal no editor opens, so only the password step ran.
            QCOMPARE(driver.stepsRun(), 1);
            verifyLastMessage("Invalid Password!", vbCritical, "Warning!");
            QVERIFY(password.focusedAfter);
        }
    }

    // Lower-case and mixed-case types still select their tab; any other type enables no tab.
    void formTypeSelectsTheOnlyEnabledTab_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<int>("tab");
        QTest::newRow("CASHIER") << "CASHIER" << 0;
        QTest::newRow("billing") << "billing" << 1;
        QTest::newRow("Dolv") << "Dolv" << 2;
        QTest::newRow("another") << "PAYROLL" << -1;
    }

    void formTypeSelectsTheOnlyEnabledTab()
    {
        QFETCH(QString, formType);
        QFETCH(int, tab);
        openEditor(formType);
        auto *tabs = control<QTabWidget>(editor.get(), "tabSettings");
        for (int i = 0; i < tabs->count(); ++i)
            QCOMPARE(tabs->isTabEnabled(i), i == tab);
        // With no tab enabled, the current index is left unchecked.
        if (tab >= 0)
            QCOMPARE(tabs->currentIndex(), tab);
        QCOMPARE(QApplication::focusWidget(), idBox());
        // Every OK button stays disabled until an employee is found.
        for (int ok : {0, 2, 4})
            QVERIFY(!button(ok)->isEnabled());
    }

    void searchFindsAnEmployeeOfTheProgram_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<QString>("employeeID");  // "": not found
        QTest::addColumn<QString>("employeeName");
        QTest::newRow("by ID") << "CASHIER" << "0101" << false << "0101" << "DELA CRUZ, JUAN SANTOS";
        QTest::newRow("by a last name's first letters, any case")
            << "CASHIER" << "rey" << false << "0102" << "REYES, MARIA lopez";
        QTest::newRow("by the search button") << "CASHIER" << "santos" << true << "0201" << "SANTOS, ANA";
        QTest::newRow("IT staff under any program") << "DOLV" << "GARCIA" << false << "0001" << "GARCIA, PEDRO M";
        QTest::newRow("a cashier is not billing staff") << "BILLING" << "dela" << false << "" << "";
        QTest::newRow("unknown") << "CASHIER" << "9999" << false << "" << "";
        QTest::newRow("no wildcard") << "CASHIER" << "%" << false << "" << "";
    }

    void searchFindsAnEmployeeOfTheProgram()
    {
        QFETCH(QString, formType);
        QFETCH(QString, typed);
        QFETCH(bool, byButton);
        QFETCH(QString, employeeID);
        QFETCH(QString, employeeName);
        openEditor(formType);
        // No clearing is needed: a new editor's ID box is empty.
        QTest::keyClicks(idBox(), typed);
        if (byButton)
            QTest::mouseClick(control<QPushButton>(editor.get(), "cmdHeld"), Qt::LeftButton);
        else
            QTest::keyClick(idBox(), Qt::Key_Return);

        // Picks the OK button of this row's program; a failed search must leave it disabled.
        const int ok = tabOf(formType).ok;
        if (employeeID.isEmpty()) {
            verifyLastMessage("Employee(s) not found.", vbCritical, "Message");
            QCOMPARE(idBox()->text(), "");
            QVERIFY(!button(ok)->isEnabled());
        } else {
            QVERIFY(messages.shown.isEmpty());
            QCOMPARE(idBox()->text(), employeeID);
            QCOMPARE(nameBox()->text(), employeeName);
            QVERIFY(button(ok)->isEnabled());
        }
        QCOMPARE(QApplication::focusWidget(), idBox());
    }

    void aBlankSearchAsksForText()
    {
        openEditor("CASHIER");
        // Three spaces count as no text.
        search("   ");
        QCOMPARE(messages.shown.size(), 1);
        verifyLastMessage("Please enter Employee ID or First Few Letters of Last Name to Search.", vbInformation,
                          "Information");
        QCOMPARE(QApplication::focusWidget(), idBox());
        // After the refused search, the cashier boxes stay cleared and disabled.
        verifyCashierBoxesCleared(false);
    }

    // Between employees every box is cleared, the last three and Check All included, so that an
    // employee without a rights row never shows (and saves) the previous one's rights.
    void theBoxesShowOnlyTheFoundEmployeesRights()
    {
        openEditor("CASHIER");
        search("0201");
        // 0201 holds every cashier right, yet Check All (8) stays unchecked: loading rights does
        // not tick it.
        QCOMPARE(checkedBoxes(CashierBoxes), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 42, 43, 44}));
        search("0101");
        QCOMPARE(checkedBoxes(CashierBoxes), (QList<int>{1, 4, 5, 7}));
        search("0201");
        // Check All is ticked here, so the next search must clear it as well as the rights boxes.
        click(8);
        search("0301");
        QCOMPARE(nameBox()->text(), "");
        verifyCashierBoxesCleared(true);
    }

    void editingTheIDNeedsANewSearchBeforeSaving()
    {
        openEditor("CASHIER");
        search("0201");
        // Any edit to a found ID clears the name and disables the boxes at once.
        QTest::keyClick(idBox(), Qt::Key_1);
        QCOMPARE(nameBox()->text(), "");
        verifyCashierBoxesCleared(false);
        // Undoing the edit restores the text but not the boxes; only Return, a new search, loads
        // them again.
        QTest::keyClick(idBox(), Qt::Key_Backspace);
        QCOMPARE(idBox()->text(), "0201");
        verifyCashierBoxesCleared(false);
        QTest::keyClick(idBox(), Qt::Key_Return);
        QVERIFY(button(2)->isEnabled());
        // Boxes 0 and 44 come back checked from 0201's stored row.
        QCOMPARE(checkedBoxes({0, 44}), (QList<int>{0, 44}));
        idBox()->selectAll();
        QTest::keyClick(idBox(), Qt::Key_Delete);
        verifyCashierBoxesCleared(false);
    }

    // Each row gives the index of Check All and the boxes it sets. The cashier's Check All skips
    // 44 (EditCollectionDate), whose state must not change.
    void checkAllSetsItsRangeOnly_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<int>("checkAll");
        QTest::addColumn<QList<int>>("range");
        QTest::addColumn<QList<int>>("outside");
        QList<int> billing, dolv;
        for (int i = 10; i <= 25; ++i)
            billing << i;
        for (int i = 27; i <= 41; ++i)
            dolv << i;
        QTest::newRow("CASHIER") << "CASHIER" << 8 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 42, 43} << QList<int>{44};
        QTest::newRow("BILLING") << "BILLING" << 9 << billing << QList<int>{};
        QTest::newRow("DOLV") << "DOLV" << 26 << dolv << QList<int>{};
    }

    void checkAllSetsItsRangeOnly()
    {
        QFETCH(QString, formType);
        QFETCH(int, checkAll);
        QFETCH(QList<int>, range);
        QFETCH(QList<int>, outside);
        openEditor(formType);
        // 0001 is IT staff, found under any program.
        search("0001");
        // Recorded first, because 0001's stored rights may already check box 44.
        const QList<int> outsideBefore = checkedBoxes(outside);
        click(checkAll);
        QCOMPARE(checkedBoxes(range), range);
        QCOMPARE(checkedBoxes(outside), outsideBefore);
        // The second click unchecks the whole range; neither click touches the boxes outside it.
        click(checkAll);
        QCOMPARE(checkedBoxes(range), QList<int>{});
        QCOMPARE(checkedBoxes(outside), outsideBefore);
    }

    // One right checked alone reaches its own column, and every other right of the row is stored
    // false, the other programs' included.
    void eachBoxIsSavedInItsColumn_data()
    {
        QTest::addColumn<QString>("formType");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("column");
        const QList<std::pair<int, QString>> cashier = {
            {0, "ORCancellation"}, {1, "ClearanceSlip"}, {2, "Refund"}, {3, "BuildFile"}, {4, "ComputerizedOR"},
            {5, "ManualOR"}, {6, "TemporaryOR"}, {7, "Reports"}, {42, "CreditMemo"}, {43, "DoctorRefund"},
            {44, "EditCollectionDate"}};
        const QList<std::pair<int, QString>> billing = {
            {10, "Verify"}, {11, "BuildFile"}, {12, "Reports"}, {13, "Discharge"}, {14, "Consolidate"},
            {15, "PartitionAccount"}, {16, "UpdateAccount"}, {17, "SOA"}, {18, "ClearanceSlip"},
            {19, "ClearanceOverride"}, {20, "Wenk"}, {21, "RevokeWnek"}, {22, "PaymentRequest"},
            {23, "ComputeDiscount"}, {24, "UpdateBill"}, {25, "AdjustBill"}};
        const QList<std::pair<int, QString>> dolv = {
            {27, "Reports"}, {28, "MasterFile"}, {29, "PatientLedger"}, {30, "Allocation"}, {31, "Blocklist"},
            {32, "UpdateBill"}, {33, "AdjustBill"}, {34, "CIFile"}, {35, "ManualAR"}, {36, "UpdateAccount"},
            {37, "PartitionAccount"}, {38, "RecomputeBill"}, {39, "SOA"}, {40, "BuildFile"}, {41, "Verify"}};
        // Row names read like "CASHIER box 42".
        for (const auto &[formType, rights] :
             {std::pair{QString("CASHIER"), cashier}, std::pair{QString("BILLING"), billing},
              std::pair{QString("DOLV"), dolv}})
            for (const auto &[index, column] : rights)
                QTest::addRow("%s box %d", qPrintable(formType), index) << formType << index << column;
    }

    void eachBoxIsSavedInItsColumn()
    {
        QFETCH(QString, formType);
        QFETCH(int, box);
        QFETCH(QString, column);
        const Tab tab = tabOf(formType);
        const RowRestorer rights("billing.tbFinancialUserSettings", "UserID = '0001'");
        // The program's row is removed first, so the save writes a new row and no right left from
        // an earlier row can pass as stored.
        sql("DELETE FROM billing.tbFinancialUserSettings WHERE UserID = '0001' AND FormType = ?", {tab.code});
        openEditor(formType);
        search("0001");
        click(box);
        QTest::mouseClick(button(tab.ok), Qt::LeftButton);

        verifyLastMessage(tab.saved, vbInformation, "Message");
        const QMap<QString, bool> stored = storedRights("0001", tab.code);
        // All 31 rights must be non-Null; counting keys catches a column that was left Null.
        QCOMPARE(stored.keys().size(), AllRights.size());
        for (const QString &right : AllRights)
            QVERIFY2(stored.value(right) == (right == column), qPrintable(right));

        // A successful save resets the form: ID and name empty, OK disabled, the box unchecked and
        // focus back on the ID.
        QCOMPARE(idBox()->text(), "");
        QCOMPARE(nameBox()->text(), "");
        QVERIFY(!button(tab.ok)->isEnabled());
        // this-> is needed because the fetched int named box hides the member function.
        QVERIFY(!this->box(box)->isChecked());
        QCOMPARE(QApplication::focusWidget(), idBox());
    }

    void aRefusedSaveShowsTheServersReasonAndKeepsEverything()
    {
        const RowRestorer rights("billing.tbFinancialUserSettings", "UserID = '0102'");
        // Drops the trigger and function even when a check fails early; IF EXISTS because the test
        // itself drops the trigger halfway.
        const auto dropTrigger = qScopeGuard([] {
            sql("DROP TRIGGER IF EXISTS refuse ON billing.tbFinancialUserSettings");
            sql("DROP FUNCTION IF EXISTS public.refuse()");
        });
        // The function raises on every insert or update of the rights table, so any save fails
        // with this text as the server's message.
        sql("CREATE FUNCTION public.refuse() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'Rights are frozen for the audit.'; END $$");
        sql("CREATE TRIGGER refuse BEFORE INSERT OR UPDATE ON billing.tbFinancialUserSettings "
            "FOR EACH ROW EXECUTE FUNCTION public.refuse()");
        openEditor("CASHIER");
        search("0102");
        click(7);
        QTest::mouseClick(button(2), Qt::LeftButton);

        verifyLastMessage("Rights are frozen for the audit.", vbCritical, "Warning!");
        QCOMPARE(idBox()->text(), "0102");
        QCOMPARE(nameBox()->text(), "REYES, MARIA lopez");
        // The refused save keeps the edit: clicking 7 added Reports to 0102's stored 4 and 5.
        QCOMPARE(checkedBoxes(CashierBoxes), (QList<int>{4, 5, 7}));
        QVERIFY(button(2)->isEnabled());
        QCOMPARE(storedRights("0102", "1").value("Reports"), false);

        // With the trigger gone, the same unchanged form is saved again.
        sql("DROP TRIGGER refuse ON billing.tbFinancialUserSettings");
        QTest::mouseClick(button(2), Qt::LeftButton);
        verifyLastMessage("Cashier Settings has been successfully saved.", vbInformation, "Message");
        QCOMPARE(storedRights("0102", "1").value("Reports"), true);
    }

    void theSaveProcedureRefusesWhatItCannotStore_data()
    {
        QTest::addColumn<QString>("employeeID");
        QTest::addColumn<QString>("formType");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown employee") << "9999" << "1" << 1 << "There is no employee with this ID.";
        // "4" is no program code; the form type is passed as the stored code, not the tab name.
        QTest::newRow("unknown program")
            << "0101" << "4" << 1 << "The program is not one of 1 (cashier), 2 (billing) and 3 (receivables).";
        QTest::newRow("a right of 2") << "0101" << "1" << 2 << "A right is neither 0 nor 1.";
    }

    void theSaveProcedureRefusesWhatItCannotStore()
    {
        QFETCH(QString, employeeID);
        QFETCH(QString, formType);
        QFETCH(int, right);
        QFETCH(QString, reason);
        // For an unknown employee this is an empty map, and it must stay empty.
        const QMap<QString, bool> before = storedRights(employeeID, formType);
        try {
            // Called straight on the session from init, bypassing the form, so only the
            // procedure's own checks refuse.
            gConnection.callProcedure("BILLING..spBilling_SaveUserSettingsCash", rightsToSave(employeeID, formType, right));
            // Reached only if the call returns without an error.
            QFAIL("saved");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.description(), reason);
        }
        QCOMPARE(storedRights(employeeID, formType), before);
    }

    // The user settings and rights are written only in a sign-in of the IT department that passed
    // the user-settings password; the password itself is checked only for such a sign-in. What is
    // refused changes no table.
    void onlyTheITStaffWriteRightsAfterThePassword_data()
    {
        // checkRefusal is expected from the password check and saveRefusal from the save; an empty
        // string means accepted.
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("checkRefusal");
        QTest::addColumn<QString>("saveRefusal");
        const QString notSignedIn = "You are not signed in to the Cashier System. Please sign in again.";
        const QString notAuthorized = "You are not authorized to edit USER SETTINGS.";
        const QString passwordFirst = "Please enter the user settings password first.";
        QTest::newRow("no one signed in") << "" << "settings1" << notSignedIn << notSignedIn;
        QTest::newRow("a cashier") << "0101" << "settings1" << notAuthorized << notAuthorized;
        QTest::newRow("a supervisor") << "0201" << "settings1" << notAuthorized << notAuthorized;
        QTest::newRow("the IT staff without the password") << "0001" << "" << "" << passwordFirst;
        QTest::newRow("the IT staff after a wrong password") << "0001" << "settings2" << "" << passwordFirst;
        QTest::newRow("the IT staff after the password") << "0001" << "settings1" << "" << "";
    }

    void onlyTheITStaffWriteRightsAfterThePassword()
    {
        QFETCH(QString, employee);
        QFETCH(QString, typed);
        QFETCH(QString, checkRefusal);
        QFETCH(QString, saveRefusal);
        const QMap<QString, QString> passwords = {{"0101", "cashier1"}, {"0201", "super1"}, {"0001", "admin1"}};
        // Made first, so that it does not take the restorer's kept rows for a table of the database.
        const HospitalTables tables;
        const RowRestorer rights("billing.tbFinancialUserSettings", "UserID = '0102'");
        // No one signed in gets an unbound connection; the others sign in with their stored
        // passwords.
        const Database::Connection connection =
            employee.isEmpty() ? TestConnection::openUnbound() : TestConnection::open(employee, passwords.value(employee));
        // Taken after all setup, so only what the calls below change shows up.
        const QMap<QString, QString> before = tables.fingerprints();

        // An empty typed value skips the check, so that row's session never passed the password.
        if (!typed.isEmpty()) {
            bool valid = false;
            const std::optional<QString> refused =
                failureOf([&] { valid = Corvane_User::CheckSettingsPassword(connection, typed); });
            QCOMPARE(refused.value_or(QString()), checkRefusal);
            // A wrong password returns false without an error; true needs no refusal and
            // "settings1".
            QCOMPARE(valid, checkRefusal.isEmpty() && typed == "settings1");
        }
        // Saves every right as 1 for 0102 under the cashier program.
        const std::optional<QString> refused = failureOf([&] {
            DatabaseCommand("BILLING..spBilling_SaveUserSettingsCash", rightsToSave("0102", "1", 1)).run(connection);
        });

        QCOMPARE(refused.value_or(QString()), saveRefusal);
        // An accepted save changes exactly the rights table, whose name is reported in lower case.
        QCOMPARE(tables.changedSince(before),
                 saveRefusal.isEmpty() ? QStringList{"billing.tbfinancialusersettings"} : QStringList());
        // Reports reads true only after an accepted save, so a refused one must have left the
        // stored false.
        QCOMPARE(storedRights("0102", "1").value("Reports"), saveRefusal.isEmpty());
    }

    void savingTheSignedInUsersOwnRightsAppliesThemAtOnce()
    {
        const RowRestorer rights("billing.tbFinancialUserSettings", "UserID IN ('0001', '0101')");
        use(m_itStaff);
        frmMainCashier frame;
        // Applies 0001's stored cashier rights to the open frame; Reports starts enabled.
        ApplyUserRights("0001", "1");
        QAction *reports = frame.menuItem("mnuReports");
        QVERIFY(reports->isEnabled());

        openEditor("CASHIER");
        search("0101");
        // Toggling Reports and saving another employee's row stores it false but leaves the
        // signed-in user's menu as it was.
        click(7);
        QTest::mouseClick(button(2), Qt::LeftButton);
        QCOMPARE(storedRights("0101", "1").value("Reports"), false);
        QVERIFY(reports->isEnabled());

        search("0001");
        // The toggle gives false, so 0001 held Reports; saving one's own row disables the menu
        // item at once.
        click(7);
        QTest::mouseClick(button(2), Qt::LeftButton);
        QCOMPARE(storedRights("0001", "1").value("Reports"), false);
        QVERIFY(!reports->isEnabled());
    }

    // As the IT staff do it: the menu, the password, the editor; the cashier sees the new right
    // after signing in again.
    void aGrantReachesTheCashierAtTheNextSignIn()
    {
        // Restorers for the rights row, plus the terminal and OR rows that the cashier's sign-in
        // below may change.
        const RowRestorer rights("billing.tbFinancialUserSettings", "UserID = '0102'");
        const RowRestorer terminal("billing.tbCashReceiptTerminal");
        const RowRestorer principal("billing.tbCashPrincipalOR");
        QVERIFY(!storedRights("0102", "1").value("Reports"));
        use(m_itStaff);
        // Department "00" lets the menu open the password dialog.
        gDeptCode = "00";
        {
            frmMainCashier itFrame;
            ModalDriver driver;
            // First step: the password dialog. Second: the editor, where "reyes" finds 0102, box 7
            // is Reports, button 2 saves and button 3 is clicked after it.
            driver.then(typePasswordAndEnter("settings1")).then([](QWidget *window) {
                auto *id = control<QLineEdit>(window, "txtFileValue_0");
                QTest::keyClicks(id, "reyes");
                QTest::keyClick(id, Qt::Key_Return);
                clickBox(control<QCheckBox>(window, "chkCashier_7"));
                QTest::mouseClick(control<QPushButton>(window, "optOptions_2"), Qt::LeftButton);
                QTest::mouseClick(control<QPushButton>(window, "optOptions_3"), Qt::LeftButton);
            });
            itFrame.menuItem("mnuUserSettings")->trigger();
            QCOMPARE(driver.stepsRun(), 2);
            // After both steps, no modal window may stay open.
            QCOMPARE(driver.windowsLeftOpen(), 0);
        }
        verifyLastMessage("Cashier Settings has been successfully saved.", vbInformation, "Message");

        // Clears the settings store before the cashier's frame loads.
        SettingsStore::open()->clear();
        frmMainCashier cashierFrame;
        ModalDriver driver;
        driver
            .then([](QWidget *login) {
                auto *code = control<QLineEdit>(login, "txtEmployeeCode");
                auto *password = control<QLineEdit>(login, "txtPassword");
                code->setFocus();
                QTest::keyClicks(code, "0102");
                QTest::keyClick(code, Qt::Key_Return);
                QTest::keyClicks(password, "cashier2");
                QTest::keyClick(password, Qt::Key_Return);
            })
            .then([](QWidget *environment) {
                // The second window after sign-in is answered with cmdOR_1.
                QTest::mouseClick(control<QPushButton>(environment, "cmdOR_1"), Qt::LeftButton);
            });
        // Returns true when the cashier's sign-in completes; the rights read at that sign-in must
        // include the new Reports.
        QVERIFY(cashierFrame.MDIForm_Load());
        QVERIFY(cashierFrame.menuItem("mnuReports")->isEnabled());
        // The cashier's sign-in replaced gConnection, so it is closed here; init restores the
        // editor session for the next test.
        gConnection.close();
    }
};

CASHIER_TEST_MAIN(UserSettingsTest)
#include "tst_usersettings.moc"
