#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "EntryWindowDriver.h"
#include "ModalDriver.h"
#include "WindowFocus.h"

#include "core/SessionValues.h"
#include "maintenance/frmMiscellaneousCancellation.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"
#include "shell/frmMainCashier.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>

namespace {

QLineEdit *field(const QWidget *window, const char *name)
{
    return control<QLineEdit>(window, QLatin1String(name));
}

QPushButton *button(const QWidget *window, const char *name)
{
    return control<QPushButton>(window, QLatin1String(name));
}

std::unique_ptr<frmMiscellaneousCancellation> openWindow()
{
    auto window = std::make_unique<frmMiscellaneousCancellation>();
    if (!showTakingKeys(window.get()))
        return nullptr;
    return window;
}

// The slips written under the miscellaneous reference, one text per slip, oldest first.
QStringList miscellaneousSlips()
{
    QStringList slips;
    for (Database::Recordset rows = TestDatabase::openAsOwner().execute(
             "SELECT concat_ws('|', TransCode, ItemID, Quantity::numeric(9,2), DrCr, Particulars, "
             "Amount::numeric(19,2), UserID, to_char(CutOffDate, 'MM/DD/YYYY'), AccountCode, Flag, ChargeSlip, "
             "TransType, ReferringDocID) AS slip FROM billing.tbCashOPDTransSlip WHERE RefNum = 'OR000000' "
             "ORDER BY TransID");
         !rows.eof(); rows.moveNext())
        slips << rows.text("slip");
    return slips;
}

} // namespace

// The miscellaneous cancellation: the revenue look-up, the amount checked on leaving its field
// and again at Save, and the one negative slip it writes.
class MiscCancellationTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;

private slots:
    void initTestCase()
    {
        QVERIFY(EntryWindowDriver::startSession());
        EntryWindowDriver::setEnvironment();
    }

    void init() { messages.clear(); }

    void cleanup() { QFile::remove(ErrorTrap::LogFilePath()); }

    // The code typed in lower case is upper-cased and completed by the look-up; the amount as
    // typed, grouping included, is written with its sign turned, under the miscellaneous
    // reference, receipt type M, the collector and the collection date.
    void theCancellationWritesTheNegativeSlip_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("written");
        QTest::newRow("grouped") << "1,500.00" << "-1500.00";
        QTest::newRow("decimals") << "75.5" << "-75.50";
        QTest::newRow("negative, written positive") << "-250" << "250.00";
    }

    void theCancellationWritesTheNegativeSlip()
    {
        QFETCH(QString, amount);
        QFETCH(QString, written);
        const QStringList before = miscellaneousSlips();
        const auto window = openWindow();
        QVERIFY(window);
        QTest::keyClicks(field(window.get(), "txtCode"), "mi");
        QCOMPARE(field(window.get(), "txtCode")->text(), "MI");
        QTest::keyClick(field(window.get(), "txtCode"), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), field(window.get(), "txtAmount"));
        QCOMPARE(field(window.get(), "txtDescription")->text(), "MISCELLANEOUS INCOME");
        QTest::keyClicks(field(window.get(), "txtAmount"), amount);
        QTest::mouseClick(button(window.get(), "cmdSave"), Qt::LeftButton);

        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].prompt, "Data successfully cancelled!");
        QCOMPARE(messages.shown[0].icon(), int(vbInformation));
        QCOMPARE(messages.shown[0].title, App::Title());
        QCOMPARE(miscellaneousSlips(),
                 before + QStringList{"MI||1.00|D||" + written + "|" + Module1::gCashierID + "|12/14/2026||0||M|"});
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // An amount that is empty, not a number or zero is refused with "Invalid amount!": on leaving
    // the field, or at Save when the field was never left or holds a zero. Nothing is written,
    // the window stays with what was typed, and the focus in the amount.
    void aBadAmountIsRefused_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("visited");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("not a number") << "ABC" << true;
        QTest::newRow("a comma for a point") << "12,34" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("zero with decimals") << "0.00" << true;
        QTest::newRow("Save before the amount was visited") << "" << false;
    }

    void aBadAmountIsRefused()
    {
        QFETCH(QString, amount);
        QFETCH(bool, visited);
        const QStringList before = miscellaneousSlips();
        const auto window = openWindow();
        QVERIFY(window);
        QTest::keyClicks(field(window.get(), "txtCode"), "MI");
        if (visited) {
            QTest::keyClick(field(window.get(), "txtCode"), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), field(window.get(), "txtAmount"));
            QTest::keyClicks(field(window.get(), "txtAmount"), amount);
        }
        QTest::mouseClick(button(window.get(), "cmdSave"), Qt::LeftButton);

        QTRY_COMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].prompt, "Invalid amount!");
        QCOMPARE(messages.shown[0].icon(), int(vbCritical));
        QCOMPARE(messages.shown[0].title, App::Title());
        QTRY_COMPARE(QApplication::focusWidget(), field(window.get(), "txtAmount"));
        QVERIFY(window->isVisible());
        QCOMPARE(field(window.get(), "txtAmount")->text(), amount);
        QCOMPARE(field(window.get(), "txtCode")->text(), "MI");
        QCOMPARE(miscellaneousSlips(), before);
    }

    // An apostrophe cannot be typed; a code that is not a revenue's opens the pick list, and
    // closing it keeps the focus in the code with the text as typed.
    void anUnknownCodeKeepsTheFocus_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("quotes") << "x' or '1'='1" << "X OR 1=1";
        const QString long200(200, QChar(u'z'));
        QTest::newRow("200 characters") << long200 << long200.toUpper();
    }

    void anUnknownCodeKeepsTheFocus()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const QStringList before = miscellaneousSlips();
        const auto window = openWindow();
        QVERIFY(window);
        QTest::keyClicks(field(window.get(), "txtCode"), typed);
        QCOMPARE(field(window.get(), "txtCode")->text(), kept);
        ModalDriver driver;
        driver.then([](QWidget *list) { list->close(); });
        QTest::keyClick(field(window.get(), "txtCode"), Qt::Key_Return);
        QTRY_VERIFY(driver.finished());
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), field(window.get(), "txtCode"));
        QCOMPARE(field(window.get(), "txtCode")->text(), kept);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(miscellaneousSlips(), before);
    }

    // "&Exit" checks nothing and writes nothing.
    void exitWritesNothing()
    {
        const QStringList before = miscellaneousSlips();
        const auto window = openWindow();
        QVERIFY(window);
        QTest::keyClicks(field(window.get(), "txtCode"), "MI");
        QTest::keyClick(field(window.get(), "txtCode"), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), field(window.get(), "txtAmount"));
        QTest::keyClicks(field(window.get(), "txtAmount"), "ABC");
        QTest::mouseClick(button(window.get(), "cmdExit"), Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(miscellaneousSlips(), before);
    }

    // A slip the server refuses is shown and logged, never reported as cancelled; the window
    // stays with what was typed.
    void aRefusedSlipIsNotReportedAsCancelled()
    {
        const QDate collectionDate = Module1::gCutOffDate;
        const auto restore = qScopeGuard([collectionDate] { Module1::gCutOffDate = collectionDate; });
        Module1::gCutOffDate = QDate();
        const QStringList before = miscellaneousSlips();
        const auto window = openWindow();
        QVERIFY(window);
        QTest::keyClicks(field(window.get(), "txtCode"), "MI");
        QTest::keyClick(field(window.get(), "txtCode"), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), field(window.get(), "txtAmount"));
        QTest::keyClicks(field(window.get(), "txtAmount"), "100");
        QTest::mouseClick(button(window.get(), "cmdSave"), Qt::LeftButton);

        QTRY_COMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].prompt != "Data successfully cancelled!");
        QCOMPARE(messages.shown[0].icon(), int(vbCritical));
        QVERIFY(window->isVisible());
        QCOMPARE(field(window.get(), "txtAmount")->text(), "100");
        QCOMPARE(miscellaneousSlips(), before);
        QVERIFY(QFile::exists(ErrorTrap::LogFilePath()));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The menu item and the toolbar key open the window modally; no rights setting disables
    // either.
    void theMainFrameOpensTheWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("menu item") << "mnuMiscCancellation";
        QTest::newRow("toolbar key") << "MISCCANCELLATION";
    }

    void theMainFrameOpensTheWindow()
    {
        QFETCH(QString, command);
        frmMainCashier frame;
        QAction *action = command.startsWith("mnu") ? frame.menuItem(command) : frame.toolbarButton(command);
        QVERIFY(action);
        Module1::ApplyUserRights(QStringLiteral("0101"), QStringLiteral("1"));
        QVERIFY(action->isEnabled());
        QString title;
        ModalDriver driver;
        driver.then([&](QWidget *window) {
            title = window->windowTitle();
            QTest::mouseClick(button(window, "cmdExit"), Qt::LeftButton);
        });
        action->trigger();
        QVERIFY(driver.finished());
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QCOMPARE(title, "MISCELLANEOUS CANCELLATION");
        QVERIFY(messages.shown.isEmpty());
    }
};

CASHIER_TEST_MAIN(MiscCancellationTest)
#include "tst_misccancellation.moc"
