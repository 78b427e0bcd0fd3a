/*
 * Tests the collector and head cashier menu items of the cashier frame. Each test chooses a menu
 * item and drives its modal windows with ModalDriver steps, then checks the recorded messages, the
 * Module1 globals and the cash options stored through the owner connection. The frame is started
 * once as "0201", and init puts gCashierID and gHeadCashierID back to "0201" before every test, so
 * each test expects "0201" wherever nothing should have changed. RowRestorer guards bring back the
 * tables a test writes when it ends.
 */
#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "FrameStart.h"
#include "ModalDriver.h"
#include "ModalSteps.h"
#include "RowRestorer.h"
#include "TestDatabase.h"

#include "app/frmMainCashier.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Recordset.h"
#include "shell/Module1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

using namespace Module1;

namespace {

QLineEdit *codeField(QWidget *window)
{
    return control<QLineEdit>(window, "txtCollectorID");
}

QLineEdit *nameField(QWidget *window)
{
    return control<QLineEdit>(window, "txtCollectorName");
}

QPushButton *proceedButton(QWidget *window)
{
    return control<QPushButton>(window, "cmdProceed");
}

// Replaces the code by typing and leaves the field with Enter, as a supervisor does.
void typeCode(QWidget *window, const QString &code)
{
    QLineEdit *field = codeField(window);
    field->setFocus();
    // Selecting all before Delete clears whatever code the window opened with, such as the head
    // cashier in force, so only the typed code is left in the field.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, code);
    QTest::keyClick(field, Qt::Key_Return);
}

void click(QWidget *window, const char *button)
{
    // The button is found by its object name, so a name that is not on the window makes control()
    // fail rather than click another button.
    QTest::mouseClick(control<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
}

} // namespace

class CollectorTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    std::unique_ptr<frmMainCashier> frame;
    Database::Connection owner;

    // Every row's head cashier: the cash options are one row.
    QString storedHeadCashier()
    {
        // string_agg joins every row's code with commas, so an extra row yields "0201,0201" rather
        // than passing as a single "0201".
        return owner.execute("SELECT string_agg(HeadCashierID, ',') AS ids FROM billing.tbCashOptions").text("ids");
    }

    // Chooses the menu item and acts in the modal windows that follow, one step each.
    void choose(const char *item, const QList<ModalDriver::Step> &steps)
    {
        // The steps are queued before the trigger because the modal windows open and are handled
        // while trigger() runs; by the time it returns, every step should have run.
        ModalDriver driver;
        for (const ModalDriver::Step &step : steps)
            driver.then(step);
        frame->menuItem(QLatin1String(item))->trigger();
        // Both counts together prove that each step met a window of its own and that the last step
        // closed its window.
        QCOMPARE(driver.stepsRun(), int(steps.size()));
        QCOMPARE(driver.windowsLeftOpen(), 0);
    }

    QWidget *dataEntryWindow() const
    {
        // Only the first MDI subwindow is taken; null means no data entry window is open.
        const QList<QMdiSubWindow *> windows = frame->findChild<QMdiArea *>("mdiClient")->subWindowList();
        return windows.isEmpty() ? nullptr : windows.first()->widget();
    }

private slots:
    void initTestCase()
    {
        owner = TestDatabase::openAsOwner();
        frame = std::make_unique<frmMainCashier>();
        // Signing in as the supervisor is what makes both menu items visible and enabled, which
        // the next two checks confirm before any test relies on them.
        QVERIFY(FrameStart::start(*frame, "0201", "super1"));
        QVERIFY(frame->menuItem("mnuCollector")->isVisible());
        QVERIFY(frame->menuItem("mnuHeadCashier")->isEnabled());
    }

    void cleanupTestCase()
    {
        // The frame goes before the connections and the current user it was started with are
        // dropped.
        frame.reset();
        owner.close();
        gConnection.close();
        gCurrentUser.reset();
    }

    void init()
    {
        messages.clear();
        // Tests that change the collector, such as a confirmed environment, would otherwise leave
        // their values for the next test.
        gCashierID = "0201";
        gHeadCashierID = "0201";
    }

    // A code that is not a collector's is refused on leaving the field, also after a known code
    // had enabled "&Proceed", and the click on "&Proceed" that left it does not happen.
    void aCodeNotOnFileIsRefused_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("collector: unknown code") << "mnuCollector" << "9999" << "Collector not found on file.";
        QTest::newRow("collector: employee outside the cashiers")
            << "mnuCollector" << "0001" << "Collector not found on file.";
        QTest::newRow("collector: empty code") << "mnuCollector" << "" << "Collector not found on file.";
        QTest::newRow("head cashier: unknown code") << "mnuHeadCashier" << "9999" << "Cashier not found on file.";
    }

    void aCodeNotOnFileIsRefused()
    {
        QFETCH(QString, item);
        QFETCH(QString, code);
        QFETCH(QString, message);
        // Restores the cash options when the test ends, in case the refused code was stored
        // anyway.
        const RowRestorer options("billing.tbCashOptions");
        choose(qPrintable(item), {[&](QWidget *window) {
                   QVERIFY(!proceedButton(window)->isEnabled());
                   // A known code first, so "&Proceed" is enabled and the refusal below must also
                   // disable it again.
                   typeCode(window, "0102");
                   QTRY_COMPARE(nameField(window)->text(), "Maria L. Reyes");
                   QVERIFY(proceedButton(window)->isEnabled());
                   QVERIFY(messages.shown.isEmpty());

                   codeField(window)->setFocus();
                   codeField(window)->selectAll();
                   QTest::keyClick(codeField(window), Qt::Key_Delete);
                   // No Enter after the code: the mouse click on "&Proceed" is what takes focus
                   // from the field, so the check on leaving runs first and must stop the click
                   // from proceeding.
                   QTest::keyClicks(codeField(window), code);
                   QTest::mouseClick(proceedButton(window), Qt::LeftButton);
                   QCOMPARE(messages.shown.size(), 1);
                   QCOMPARE(messages.shown[0].prompt, message);
                   QCOMPARE(messages.shown[0].title, App::Title());
                   // The refusal carries no icon flag, only the application title.
                   QCOMPARE(messages.shown[0].icon(), 0);
                   QVERIFY(nameField(window)->text().isEmpty());
                   QVERIFY(!proceedButton(window)->isEnabled());
                   // Focus goes back to the code field for another try, and the window stays open.
                   QCOMPARE(QApplication::focusWidget(), codeField(window));
                   QVERIFY(window->isVisible());
                   // The window is closed with Cancel, so choose() finds no window left open.
                   click(window, "cmdCancel");
               }});
        // Neither global nor the stored head cashier changes after a refused code.
        QCOMPARE(gCashierID, "0201");
        QCOMPARE(gHeadCashierID, "0201");
        QCOMPARE(storedHeadCashier(), "0201");
    }

    // "&Cancel" and Esc close either window with nothing changed, without checking the code.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("escape");
        QTest::newRow("collector, Cancel") << "mnuCollector" << false;
        QTest::newRow("collector, Esc") << "mnuCollector" << true;
        QTest::newRow("head cashier, Cancel") << "mnuHeadCashier" << false;
        QTest::newRow("head cashier, Esc") << "mnuHeadCashier" << true;
    }

    void cancelChangesNothing()
    {
        QFETCH(QString, item);
        QFETCH(bool, escape);
        choose(qPrintable(item), {[&](QWidget *window) {
                   typeCode(window, "0102");
                   QTRY_VERIFY(proceedButton(window)->isEnabled());
                   codeField(window)->setFocus();
                   // Appending "99" makes the code unknown, so any check made on the way out would
                   // record a message; the empty message list below shows none was made.
                   QTest::keyClicks(codeField(window), "99");
                   if (escape)
                       QTest::keyClick(codeField(window), Qt::Key_Escape);
                   else
                       click(window, "cmdCancel");
                   QVERIFY(!window->isVisible());
               }});
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(gCashierID, "0201");
        QCOMPARE(gHeadCashierID, "0201");
        QCOMPARE(storedHeadCashier(), "0201");
    }

    // The environment dialog follows at once with the new collector's rows. Confirmed, the
    // collector and the environment change; cancelled, the previous collector stays with the
    // previous environment. The receipt entry window stays open either way.
    void theEnvironmentDialogFollowsTheCollectorChange_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("environment confirmed") << true;
        QTest::newRow("environment cancelled") << false;
    }

    void theEnvironmentDialogFollowsTheCollectorChange()
    {
        QFETCH(bool, confirm);
        const RowRestorer terminals("billing.tbCashReceiptTerminal");
        const RowRestorer principals("billing.tbCashPrincipalOR");
        // Known previous values, so the cancelled case can show they are kept.
        gORNumber = 77;
        gPrincipalOR = "PR-PREVIOUS";
        const QWidget *entry = dataEntryWindow();
        QVERIFY(entry);

        // Runs inside the click on "&Proceed"; by then gCashierID is already "0102" even when the
        // environment is cancelled, and the previous collector is put back only afterwards.
        const ModalDriver::Step environmentStep = [&](QWidget *environment) {
            QCOMPARE(gCashierID, "0102");
            // "501" and "MARIA L. REYES" are the new collector's rows in the test database, not
            // the previous collector's series.
            QCOMPARE(control<QLineEdit>(environment, "mskORNumber")->text(), "501");
            QCOMPARE(control<QLineEdit>(environment, "txtCashier")->text(), "MARIA L. REYES");
            click(environment, confirm ? "cmdOR_1" : "cmdOR_0");
        };
        choose("mnuCollector", {[&](QWidget *window) {
                   QCOMPARE(window->windowTitle(), "Collector Entry");
                   typeCode(window, "0102");
                   QTRY_COMPARE(nameField(window)->text(), "Maria L. Reyes");
                   // clickThrough runs the environment step in the dialog that opens from the
                   // click on "&Proceed".
                   QVERIFY(clickThrough(proceedButton(window), {environmentStep}));
               }});
        QVERIFY(messages.shown.isEmpty());
        // The same receipt entry window is open afterwards, so the collector change neither closed
        // nor reopened it.
        QCOMPARE(dataEntryWindow(), entry);
        // The confirmation writes the series under the new collector's key, without the suffix.
        const QString suffix =
            owner.execute("SELECT Suffix FROM billing.tbCashReceiptTerminal WHERE TerminalID = '0102'").text("Suffix");
        QCOMPARE(suffix, QLatin1String(confirm ? "" : "B"));
        if (confirm) {
            QCOMPARE(gCashierID, "0102");
            // gORNumber is held as a number, so it is compared as 501.0.
            QCOMPARE(gORNumber, 501.0);
            QCOMPARE(gPrincipalOR, "PR-2026-002");
        } else {
            QCOMPARE(gCashierID, "0201");
            QCOMPARE(gORNumber, 77.0);
            QCOMPARE(gPrincipalOR, "PR-PREVIOUS");
        }
    }

    // The window opens on the head cashier in force; "&Proceed" stores the new one in the cash
    // options, which are made when the table has none.
    void theHeadCashierIsStored_data()
    {
        QTest::addColumn<QString>("inForce");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<bool>("withoutCashOptions");
        QTest::newRow("head cashier in force") << "0201" << "Ana Santos" << false;
        QTest::newRow("none in force") << "" << "" << false;
        QTest::newRow("no cash options row") << "" << "" << true;
    }

    void theHeadCashierIsStored()
    {
        QFETCH(QString, inForce);
        QFETCH(QString, shownName);
        QFETCH(bool, withoutCashOptions);
        const RowRestorer options("billing.tbCashOptions");
        // With no row left, "&Proceed" has to insert the cash options rather than update them.
        if (withoutCashOptions)
            owner.executeNonQuery("DELETE FROM billing.tbCashOptions");
        // The window opens on this value; an empty code shows an empty name.
        gHeadCashierID = inForce;

        choose("mnuHeadCashier", {[&](QWidget *window) {
                   QCOMPARE(window->windowTitle(), "Update Head Cashier");
                   QCOMPARE(codeField(window)->text(), inForce);
                   QCOMPARE(nameField(window)->text(), shownName);
                   // "&Proceed" stays disabled until a code is looked up, even with a head cashier
                   // in force.
                   QVERIFY(!proceedButton(window)->isEnabled());
                   typeCode(window, "0101");
                   QTRY_COMPARE(nameField(window)->text(), "Juan S. Dela Cruz");
                   click(window, "cmdProceed");
               }});
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].prompt, "Head cashier has been updated.");
        QCOMPARE(messages.shown[0].icon(), int(vbInformation));
        QCOMPARE(messages.shown[0].title, App::Title());
        QCOMPARE(gHeadCashierID, "0101");
        QCOMPARE(storedHeadCashier(), "0101");
        if (withoutCashOptions) {
            // A row made by "&Proceed" gets Discount on and ViewReceipt off.
            const Database::Recordset row = owner.execute("SELECT Discount, ViewReceipt FROM billing.tbCashOptions");
            QVERIFY(row.field("Discount").toBool());
            QVERIFY(!row.field("ViewReceipt").toBool());
        }
    }

    // A failed update is shown and logged; the head cashier in force stays as it was.
    void aFailedUpdateKeepsTheHeadCashier()
    {
        const RowRestorer options("billing.tbCashOptions");
        // The check constraint makes the database refuse "0101", so the update fails in the store
        // rather than in the window's own lookup.
        owner.executeNonQuery("ALTER TABLE billing.tbCashOptions ADD CONSTRAINT refuse CHECK (HeadCashierID <> '0101')");
        choose("mnuHeadCashier", {[&](QWidget *window) {
                   typeCode(window, "0101");
                   QTRY_VERIFY(proceedButton(window)->isEnabled());
                   click(window, "cmdProceed");
                   // A failed update leaves the window open; Cancel then closes it for choose().
                   QVERIFY(window->isVisible());
                   click(window, "cmdCancel");
               }});
        // The constraint is dropped before the checks below, whose failure would end the test, so
        // later tests see the table without it.
        owner.executeNonQuery("ALTER TABLE billing.tbCashOptions DROP CONSTRAINT refuse");
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, "Error");
        // The global and the stored head cashier both stay at "0201", so nothing was changed
        // before the update failed.
        QCOMPARE(gHeadCashierID, "0201");
        QCOMPARE(storedHeadCashier(), "0201");
    }
};

CASHIER_TEST_MAIN(CollectorTest)
#include "tst_collector.moc"
