#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "EntryWindowDriver.h"
#include "ModalDriver.h"
#include "UndoWindowSteps.h"

#include "app/frmMainCashier.h"
#include "core/DatabaseCommand.h"
#include "core/SessionValues.h"
#include "maintenance/frmMiscellaneousCancellation.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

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

std::unique_ptr<frmMiscellaneousCancellation> openWindow()
{
    return shownTakingKeys(std::make_unique<frmMiscellaneousCancellation>());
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

// The amounts of those slips exactly as stored, oldest first.
QStringList miscellaneousAmounts()
{
    QStringList amounts;
    for (Database::Recordset rows = TestDatabase::openAsOwner().execute(
             "SELECT Amount::text AS amount FROM billing.tbCashOPDTransSlip WHERE RefNum = 'OR000000' ORDER BY TransID");
         !rows.eof(); rows.moveNext())
        amounts << rows.text("amount");
    return amounts;
}

int slipsBelowACentavo()
{
    return TestDatabase::openAsOwner()
        .execute("SELECT count(*) AS n FROM billing.tbCashOPDTransSlip WHERE Amount <> round(Amount, 2)")
        .field("n")
        .toInt();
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

    // The amount typed is taken to the centavo, halves to the even centavo, before it is checked:
    // one that comes to zero, or that the slip could not carry to the centavo, is refused with
    // "Invalid amount!" and writes nothing; any other is written to the centavo.
    void anAmountIsTakenToTheCentavo_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("written"); // empty: refused
        QTest::newRow("half a centavo, to the even centavo below") << "1,000.005" << "-1000.0000";
        QTest::newRow("half a centavo, to the even centavo above") << "1,000.015" << "-1000.0200";
        QTest::newRow("a tenth of a centavo") << "0.001" << "";
        QTest::newRow("a thousandth of a centavo") << "0.00001" << "";
        QTest::newRow("half a centavo alone") << "0.005" << "";
        QTest::newRow("minus zero") << "-0" << "";
        QTest::newRow("negative, half a centavo") << "-250.125" << "250.1200";
        QTest::newRow("more digits than the slip carries") << "99999999999999.99" << "";
        QTest::newRow("the most digits the slip carries") << "9,999,999,999,999.99" << "-9999999999999.9900";
        QTest::newRow("spaces") << "   " << "";
        QTest::newRow("blanks around a number") << " 12.50 " << "-12.5000";
        QTest::newRow("a letter among digits") << "1O0" << "";
        QTest::newRow("letters") << "XYZ" << "";
    }

    void anAmountIsTakenToTheCentavo()
    {
        QFETCH(QString, amount);
        QFETCH(QString, written);
        const QStringList before = miscellaneousAmounts();
        const auto window = openWindow();
        QVERIFY(window);
        QTest::keyClicks(field(window.get(), "txtCode"), "MI");
        QTest::keyClick(field(window.get(), "txtCode"), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), field(window.get(), "txtAmount"));
        QTest::keyClicks(field(window.get(), "txtAmount"), amount);
        QCOMPARE(field(window.get(), "txtAmount")->text(), amount);
        QTest::mouseClick(button(window.get(), "cmdSave"), Qt::LeftButton);

        QTRY_COMPARE(messages.shown.size(), 1);
        if (written.isEmpty()) {
            QCOMPARE(messages.shown[0].prompt, "Invalid amount!");
            QVERIFY(window->isVisible());
            QCOMPARE(miscellaneousAmounts(), before);
        } else {
            QCOMPARE(messages.shown[0].prompt, "Data successfully cancelled!");
            QTRY_VERIFY(!window->isVisible());
            QCOMPARE(miscellaneousAmounts(), before + QStringList{written});
        }
        QCOMPARE(slipsBelowACentavo(), 0);
    }

    // Whoever calls the procedure, a slip that takes a miscellaneous collection back is refused
    // with a fraction of a centavo.
    void theServerRefusesACancellationBelowACentavo_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("half a centavo") << "-1000.005";
        QTest::newRow("a hundredth of a centavo") << "-0.0001";
    }

    void theServerRefusesACancellationBelowACentavo()
    {
        QFETCH(QString, amount);
        const QStringList before = miscellaneousAmounts();
        const DatabaseCommand slip(QStringLiteral("billing..spCash_SaveOPDTrans_Slip"),
                                   {"MI", "OR000000", "", "1", "D", "", amount, Module1::gCashierID, "12/14/2026", "",
                                    "0", "", "M", ""});
        QCOMPARE(raisedBy([&] { slip.run(Module1::gConnection); }).description(),
                 QStringLiteral("The cancelled amount has a fraction of a centavo."));
        QCOMPARE(miscellaneousAmounts(), before);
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
