#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "FrameStart.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "ModalSteps.h"
#include "PendingEvents.h"
#include "WindowFocus.h"

#include "app/frmMainCashier.h"
#include "entry/frmDataEntry.h"
#include "platform/MsgBox.h"
#include "platform/Recordset.h"
#include "platform/RuntimeError.h"
#include "platform/report/Report.h"
#include "shell/Module1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace Module1;

namespace {

const QString SetTheNumber =
    QStringLiteral(" is not a receipt number. Please set the OR number in \"Update Cashier Settings\".");

void click(QWidget *window, const char *button)
{
    QTest::mouseClick(control<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
}

QLineEdit *field(QWidget *window, const char *name)
{
    return control<QLineEdit>(window, QLatin1String(name));
}

void retype(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// The environment dialog confirmed with the OR number typed in, and "Manual OR" ticked or not.
ModalDriver::Step confirmEnvironment(const QString &orNumber, bool manual = false)
{
    return [=](QWidget *environment) {
        retype(field(environment, "mskORNumber"), orNumber);
        control<QCheckBox>(environment, QStringLiteral("chkManualOR"))->setChecked(manual);
        click(environment, "cmdOR_1");
    };
}

} // namespace

// A supervisor changes the collector while the receipt entry window is open, as the day's work
// goes on: the window takes the new collector's header and OR number for the receipt on screen.
// Whatever the environment holds, no receipt is saved under OR number 0.
class CollectorChangeTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    std::unique_ptr<frmMainCashier> frame;
    std::unique_ptr<HospitalTables> tables;
    QTemporaryDir files;

    // The frame's receipt entry window, once the closed ones are gone.
    frmDataEntry *entryWindow() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QMdiSubWindow *> windows = frame->findChild<QMdiArea *>("mdiClient")->subWindowList();
        return windows.size() == 1 ? qobject_cast<frmDataEntry *>(windows.first()->widget()) : nullptr;
    }

    QLineEdit *entryField(const char *name) const { return field(entryWindow(), name); }

    // Runs the menu item inside an event loop, as a menu choice runs in the program, with the
    // steps acting in the modal windows that it opens.
    static bool choose(QAction *item, const QList<ModalDriver::Step> &steps)
    {
        ModalDriver driver;
        for (const ModalDriver::Step &step : steps)
            driver.then(step);
        QEventLoop menuLoop;
        QTimer::singleShot(0, &menuLoop, [&] {
            item->trigger();
            menuLoop.quit();
        });
        menuLoop.exec();
        return driver.stepsRun() == int(steps.size()) && driver.windowsLeftOpen() == 0;
    }

    // "Log In as Different Collector" with the collector's code, then its environment.
    bool changeCollector(const QString &code, const ModalDriver::Step &environment)
    {
        return choose(frame->menuItem("mnuCollector"), {[&](QWidget *window) {
                          QLineEdit *codeField = field(window, "txtCollectorID");
                          codeField->setFocus();
                          QTest::keyClicks(codeField, code);
                          QTest::keyClick(codeField, Qt::Key_Return);
                          QTRY_VERIFY(control<QPushButton>(window, QStringLiteral("cmdProceed"))->isEnabled());
                          QVERIFY(clickThrough(control<QPushButton>(window, QStringLiteral("cmdProceed")),
                                               {environment}));
                      }});
    }

    // The frame takes keys again, as the window manager hands it the keyboard.
    void reactivate()
    {
        giveKeyboardTo(frame.get());
        QTRY_VERIFY(takesKeys(frame.get()));
    }

    // Into the field by the mouse, through the check of the field being left, typed over and left
    // by Tab.
    void typeAndLeave(const char *name, const QString &text)
    {
        QLineEdit *target = entryField(name);
        QTest::mouseClick(target, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        retype(target, text);
        QTest::keyClick(target, Qt::Key_Tab);
        runPendingEvents();
        reactivate();
    }

    // A deposit of 1,500.00 for patient 000101, begun: its type and payor.
    void beginDeposit()
    {
        auto *types = control<QComboBox>(entryWindow(), QStringLiteral("cboPaymentCode"));
        types->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), types);
        QTest::keyClick(types, 'd');
        QTest::keyClick(types, Qt::Key_Return);
        runPendingEvents();
        QCOMPARE(gTransactionType, "D");
        typeAndLeave("txtIDNum", "000101");
    }

    // The rest of the deposit, paid in cash, up to the Save button.
    void finishDeposit()
    {
        typeAndLeave("txtGrossAmount", "1500");
        typeAndLeave("txtCashAmount", "1500");
        QTRY_COMPARE(QApplication::focusWidget(), entryField("txtCashTendered"));
        QTest::keyClick(entryField("txtCashTendered"), Qt::Key_Tab);
        runPendingEvents();
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).prompt));
    }

    void save()
    {
        QTest::mouseClick(control<QPushButton>(entryWindow(), QStringLiteral("cmdSave")), Qt::LeftButton);
        runPendingEvents();
    }

    // Every text field and list of the entry window.
    QStringList typedOnWindow() const
    {
        QStringList texts;
        for (const QLineEdit *text : entryWindow()->findChildren<QLineEdit *>())
            texts << text->objectName() + u'=' + text->text();
        for (const QComboBox *box : entryWindow()->findChildren<QComboBox *>())
            texts << box->objectName() + u'=' + box->currentText();
        return texts;
    }

    QStringList masters(const QString &pattern) const
    {
        Database::Recordset rows = tables->owner().execute(
            QStringLiteral("SELECT concat_ws('|', RefNum, UserID, PrincipalOR, Amount::numeric(19, 2)) AS master "
                           "FROM billing.tbCashORMaster WHERE RefNum LIKE ? ORDER BY RefNum"),
            {pattern});
        QStringList found;
        for (; !rows.eof(); rows.moveNext())
            found << rows.text(QStringLiteral("master"));
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        frame = std::make_unique<frmMainCashier>();
        // The supervisor has no OR series: the environment proposes an empty OR number.
        QVERIFY(FrameStart::start(*frame, "0201", "super1"));
        frame->show();
        gDirectPrint = true;
        gViewReceipt = false;
        ReportEngine::Report::setDirectPrintFile(files.filePath("receipt.pdf"));
        tables = std::make_unique<HospitalTables>();
        tables->keep();
    }

    void init()
    {
        reactivate();
        messages.clear();
    }

    void cleanup()
    {
        try {
            tables->restore();
        } catch (const RuntimeError &e) {
            QFAIL(qPrintable(QStringLiteral("the tables were not put back: ") + e.description()));
        }
    }

    void cleanupTestCase()
    {
        ReportEngine::Report::setDirectPrintFile(QString());
        frame.reset();
        tables.reset();
        gConnection.close();
        gCurrentUser.reset();
    }

    // The supervisor's entry window proposes OR0000000. A deposit begun there, the collector
    // changes to 0101 with the OR number 1008: the same window shows the new collector's header
    // and number, and the deposit is saved under them; the next number follows.
    void theOpenEntryWindowTakesTheNewCollector()
    {
        frmDataEntry *entry = entryWindow();
        QVERIFY(entry);
        QCOMPARE(field(entry, "txtRefNum")->text(), "OR0000000");
        beginDeposit();

        QVERIFY(changeCollector("0101", confirmEnvironment("1008")));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(entryWindow(), entry);
        QCOMPARE(gCashierID, "0101");
        // "Proceed>>" keeps a suffix only for manual receipts.
        QCOMPARE(gORSuffix, "");
        QCOMPARE(field(entry, "txtRefNum")->text(), "OR0001008");
        QCOMPARE(field(entry, "txtCollector")->text(), "JUAN S. DELA CRUZ");
        QCOMPARE(field(entry, "txtPrincipalOR")->text(), "PR-2026-001");
        QCOMPARE(field(entry, "txtIDNum")->text(), "000101");

        reactivate();
        finishDeposit();
        save();
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.value(0).prompt));
        QCOMPARE(masters("OR0001008%"), QStringList{"OR0001008|0101|PR-2026-001|1500.00"});
        QCOMPARE(masters("OR0000000%"), QStringList());
        QCOMPARE(field(entry, "txtRefNum")->text(), "OR0001009");
        QCOMPARE(gORNumber, 1009.0);
    }

    // The environment's empty OR number is accepted, and the entry window proposes it; the save
    // of that number is refused before anything is written, the cashier is told where to set the
    // number, and everything typed stays.
    void aReceiptUnderORNumberZeroIsRefused_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("orNumber");
        QTest::newRow("empty OR number") << false << "OR0000000";
        QTest::newRow("empty OR number of manual receipts") << true << "OR0000000M";
    }

    void aReceiptUnderORNumberZeroIsRefused()
    {
        QFETCH(bool, manual);
        QFETCH(QString, orNumber);
        QVERIFY(choose(frame->menuItem("mnuFileSettings"), {confirmEnvironment(QString(), manual)}));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(gORNumber, 0.0);
        QVERIFY(entryWindow());
        QCOMPARE(entryField("txtRefNum")->text(), orNumber);

        reactivate();
        beginDeposit();
        finishDeposit();
        const QMap<QString, QString> before = tables->fingerprints();
        const QStringList typed = typedOnWindow();
        save();
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].prompt, orNumber + SetTheNumber);
        QCOMPARE(messages.shown[0].icon(), int(vbInformation));
        QCOMPARE(tables->changedSince(before), QStringList());
        QCOMPARE(gORNumber, 0.0);
        QCOMPARE(typedOnWindow(), typed);
        QCOMPARE(entryField("txtRefNum")->text(), orNumber);
    }
};

CASHIER_TEST_MAIN(CollectorChangeTest)
#include "tst_collectorchange.moc"
