#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "ReceiptSamples.h"
#include "TestSession.h"
#include "TwoLineReceipt.h"
#include "WindowFocus.h"

#include "app/frmMainCashier.h"
#include "maintenance/frmReceiptEntry.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/Module1.h"
#include "shell/frmReport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>

using ReportEngine::Report;

namespace {

const QString collector = QStringLiteral("0101");
const QString collectorName = QStringLiteral("Juan S. Dela Cruz");

QLineEdit *numberField(QWidget *window)
{
    return control<QLineEdit>(window, "txtReceipt");
}

QPushButton *button(QWidget *window, const char *name)
{
    return control<QPushButton>(window, QLatin1String(name));
}

// The window as the main frame shows it, taking the keys.
std::unique_ptr<frmReceiptEntry> openWindow()
{
    auto window = std::make_unique<frmReceiptEntry>();
    if (!showTakingKeys(window.get()))
        return nullptr;
    return window;
}

// The cashier types the number, over the field's text or after the proposed "OR", and presses
// Enter.
void enterNumber(QWidget *window, const QString &typed, bool afterProposal = false)
{
    QLineEdit *field = numberField(window);
    if (!afterProposal) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
}

Database::Recordset bufferRow(const QString &userID)
{
    return Module1::gConnection.execute(QStringLiteral("SELECT * FROM billing.tbCashDumpOR WHERE UserID = ?"), {userID});
}

// What the receipt viewer was given, read before it was closed.
struct Shown
{
    QString title;
    QString text;
    std::shared_ptr<Report> report;

    QString parameter(const char *name) const { return report->parameterField(QLatin1String(name))->value().toString(); }
};

// Clicks "&View" and closes the viewer it brings up. False when no single viewer came up.
bool view(QWidget *window, Shown &shown)
{
    ModalDriver driver;
    driver.then([&](QWidget *viewer) {
        shown.title = viewer->windowTitle();
        shown.report = static_cast<frmReport *>(viewer)->crvReport()->reportSource();
        shown.text = shown.report->render().text();
        viewer->close();
    });
    QTest::mouseClick(button(window, "cmdView"), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return driver.finished(); }) || driver.windowsLeftOpen() != 0 || !shown.report)
        return false;
    giveKeyboardTo(window);
    return QTest::qWaitFor([&] { return takesKeys(window); });
}

} // namespace

class ReceiptReprintTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;

private slots:
    void initTestCase()
    {
        QVERIFY(TestSession::signInToPrintReceipts());
    }

    void init()
    {
        messages.clear();
        Module1::gDirectPrint = true;
        Module1::gViewReceipt = false;
        Report::setDirectPrintFile(QString());
    }

    // The number is completed with "OR" and upper-cased, never filled up with zeros; an unknown or
    // cancelled number is refused with the focus kept in the field and "&View" left disabled.
    // Quotes and a long text are looked up as they stand.
    void theNumberIsCheckedWhenTheFocusLeaves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("afterProposal");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("after the proposed OR") << "0001001A" << true << "OR0001001A" << "";
        QTest::newRow("lower case") << "or0001001a" << false << "OR0001001A" << "";
        QTest::newRow("without OR") << "0001001A" << false << "OR0001001A" << "";
        QTest::newRow("no zeros filled up") << "1234" << false << "OR1234" << "Receipt # OR1234 is not found on file.";
        QTest::newRow("cancelled") << "OR0000998A" << false << "OR0000998A"
                                   << "Receipt # OR0000998A is already cancelled.";
        const QString quoted = "OR1' OR '1'='1";
        QTest::newRow("quotes") << quoted << false << quoted << "Receipt # " + quoted + " is not found on file.";
        const QString long200 = "OR" + QString(198, QChar(u'9'));
        QTest::newRow("200 characters") << long200 << false << long200
                                        << "Receipt # " + long200 + " is not found on file.";
    }

    void theNumberIsCheckedWhenTheFocusLeaves()
    {
        QFETCH(QString, typed);
        QFETCH(bool, afterProposal);
        QFETCH(QString, number);
        QFETCH(QString, message);
        const auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(numberField(window.get())->text(), "OR");
        QVERIFY(!button(window.get(), "cmdView")->isEnabled());

        enterNumber(window.get(), typed, afterProposal);
        if (message.isEmpty()) {
            QTRY_COMPARE(QApplication::focusWidget(), button(window.get(), "cmdView"));
            QVERIFY(messages.shown.isEmpty());
        } else {
            QTRY_COMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.shown[0].prompt, message);
            QCOMPARE(messages.shown[0].buttonSet(), int(vbOKOnly));
            QCOMPARE(messages.shown[0].icon(), 0);
            QCOMPARE(messages.shown[0].title, App::Title());
            QCOMPARE(QApplication::focusWidget(), numberField(window.get()));
        }
        QCOMPARE(numberField(window.get())->text(), number);
        QCOMPARE(button(window.get(), "cmdView")->isEnabled(), message.isEmpty());
    }

    // The reprint is rebuilt from the stored lines and tenders: the buffer row and the viewer hold
    // the receipt as it was issued, under the collector who reprints it, and the receipt names the
    // signed-in user as its cashier, also for a receipt of another collector. The lines go to the
    // printer without their account codes: a line without a slip takes the place of the printer's
    // first, empty detail, and the receipt keeps its number and particulars.
    void theReprintShowsTheStoredReceipt_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("buffer");
        QTest::addColumn<QStringList>("parameters");
        QTest::newRow("cash, two lines")
            << "OR0001001A" << QStringList{"OR0001001A", "LABORATORY, X-RAY", "1250.5", "*", "", ""}
            << QStringList{"OR0001001A", "PEDRO O`BRIEN", "", "12/14/2026", "", ""};
        QTest::newRow("cash, cheque and card")
            << "OR0001002A" << QStringList{"OR0001002A", "PAYMENT FOR DISCHARGE", "3475.25", "*", "*", "*"}
            << QStringList{"OR0001002A", "ROSA M. VILLANUEVA", "CHK-0045521", "12/13/2026", "VISA", "AP-778812"};
        QTest::newRow("another collector's")
            << "OR0000500B" << QStringList{"OR0000500B", "MEDICAL RECORDS", "89.75", "*", "", ""}
            << QStringList{"OR0000500B", "CARLOS B. TAN", "", "12/14/2026", "", ""};
        QTest::newRow("written before the tenders were recorded")
            << "OR0000999A" << QStringList{"OR0000999A", "MISCELLANEOUS", "500", "", "", ""}
            << QStringList{"OR0000999A", "LUZ P. MERCADO", "", "", "", ""};
    }

    void theReprintShowsTheStoredReceipt()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, buffer);
        QFETCH(QStringList, parameters);
        const auto window = openWindow();
        QVERIFY(window);
        enterNumber(window.get(), number);
        QTRY_COMPARE(QApplication::focusWidget(), button(window.get(), "cmdView"));

        Shown shown;
        QVERIFY(view(window.get(), shown));
        QCOMPARE(shown.title, "Receipt Viewing");
        const Database::Recordset row = bufferRow(collector);
        QVERIFY(!row.eof());
        const QStringList columns = {"ORNumber", "Description", "TotalAmount", "CashMode", "CheckMode", "CardMode"};
        QStringList written;
        for (const QString &column : columns)
            written << row.text(column);
        QCOMPARE(written, buffer);

        const QStringList names = {"RECEIPTNUM", "PAYOR", "CHECKNUM", "CHECKDATE", "CARD", "APPROVALNUM"};
        QStringList given;
        for (const QString &name : names)
            given << shown.parameter(qPrintable(name));
        QCOMPARE(given, parameters);
        QCOMPARE(shown.parameter("CASHIER"), collectorName);
        QCOMPARE(shown.parameter("USERID"), collector);
        QVERIFY2(shown.text.contains(number), qPrintable(shown.text));
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(window->isVisible());
    }

    // A refunded or adjusted receipt reprints what it stands for now: its refund lines and an
    // adjustment's reversing lines are added after its lines, so that the lines they took back
    // leave the particulars, and the total and its words are what the receipt still holds (nothing
    // once every line was taken back). Untouched, the receipt reprints as issued.
    void anUndoneReceiptReprintsWhatItStandsFor_data()
    {
        QTest::addColumn<QList<QList<int>>>("refunds");
        QTest::addColumn<bool>("adjusted");
        QTest::addColumn<QString>("particulars");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("words");
        QTest::newRow("issued") << QList<QList<int>>{} << false << "LABORATORY, X-RAY" << "1,250.50"
                                << "One Thousand Two Hundred Fifty Pesos And Fifty Centavos";
        QTest::newRow("one line refunded") << QList<QList<int>>{{2}} << false << "LABORATORY" << "1,000.00"
                                           << "One Thousand Pesos";
        QTest::newRow("the other line refunded") << QList<QList<int>>{{1}} << false << "X-RAY" << "250.50"
                                                 << "Two Hundred Fifty Pesos And Fifty Centavos";
        QTest::newRow("both lines, in two refunds") << QList<QList<int>>{{2}, {1}} << false << "" << "0.00" << "";
        QTest::newRow("adjusted") << QList<QList<int>>{} << true << "" << "0.00" << "";
        QTest::newRow("refunded, then adjusted") << QList<QList<int>>{{2}} << true << "" << "0.00" << "";
    }

    void anUndoneReceiptReprintsWhatItStandsFor()
    {
        QFETCH(QList<QList<int>>, refunds);
        QFETCH(bool, adjusted);
        QFETCH(QString, particulars);
        QFETCH(QString, total);
        QFETCH(QString, words);
        HospitalTables tables;
        tables.keep();
        const auto putBack = qScopeGuard([&] { tables.restore(); });
        ReceiptSamples::SetSampleEnvironment();
        Module1::gCutOffDate = QDate(2026, 12, 14);
        Module1::gServerDate = QStringLiteral("12/14/2026 2:05:09 PM");
        const QString number = SaveTwoLineReceipt(7300001, Module1::gCutOffDate);
        for (const QList<int> &lines : refunds)
            RefundLines(number, lines);
        if (adjusted)
            UndoReceipt(number, ReceiptReversal::Mode::Adjust);

        const auto window = openWindow();
        QVERIFY(window);
        enterNumber(window.get(), number);
        QTRY_COMPARE(QApplication::focusWidget(), button(window.get(), "cmdView"));
        Shown shown;
        QVERIFY(view(window.get(), shown));
        QVERIFY(messages.shown.isEmpty());

        const Database::Recordset row = bufferRow(collector);
        QVERIFY(!row.eof());
        QCOMPARE(row.text("Description"), particulars);
        QCOMPARE(row.text("TotalText"), QString(total).remove(u','));
        QCOMPARE(row.text("AmountInWords"), words);
        QCOMPARE(row.text("CashMode"), "*");
        QVERIFY2(shown.text.contains("TOTAL AMOUNT PAID\nPHP " + total), qPrintable(shown.text));
        if (!words.isEmpty())
            QVERIFY2(shown.text.contains(words), qPrintable(shown.text));
        for (const QString &line : {QStringLiteral("LABORATORY"), QStringLiteral("X-RAY")})
            QCOMPARE(shown.text.contains(line), particulars.contains(line));
    }

    // An edit of the number disables "&View" until the number is accepted again; each "&View"
    // prints the receipt in the field, and the window stays open for the next one until it is
    // closed, by "&Close" or Esc, without a check of the field.
    void severalReceiptsBeforeClose_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Close") << false;
        QTest::newRow("Esc") << true;
    }

    void severalReceiptsBeforeClose()
    {
        QFETCH(bool, byEsc);
        const auto window = openWindow();
        QVERIFY(window);
        QPushButton *viewButton = button(window.get(), "cmdView");
        for (const QString &number : {QStringLiteral("OR0001001A"), QStringLiteral("OR0001001")}) {
            enterNumber(window.get(), number);
            QTRY_COMPARE(QApplication::focusWidget(), viewButton);
            Shown shown;
            QVERIFY(view(window.get(), shown));
            QCOMPARE(shown.parameter("RECEIPTNUM"), number);
            QCOMPARE(bufferRow(collector).text("ORNumber"), number);
            QVERIFY(window->isVisible());
            QTest::mouseClick(numberField(window.get()), Qt::LeftButton);
            QTest::keyClick(numberField(window.get()), Qt::Key_Backspace);
            QVERIFY(!viewButton->isEnabled());
        }
        QTest::keyClicks(numberField(window.get()), "X");
        if (byEsc)
            QTest::keyClick(numberField(window.get()), Qt::Key_Escape);
        else
            QTest::mouseClick(button(window.get(), "cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(messages.shown.isEmpty());
    }

    // A reprint that fails on the server is shown; the window, the number and "&View" stay as
    // they were, and the next "&View" prints.
    void aFailedReprintLeavesTheWindowUsable()
    {
        const auto window = openWindow();
        QVERIFY(window);
        enterNumber(window.get(), "OR0001001A");
        QTRY_COMPARE(QApplication::focusWidget(), button(window.get(), "cmdView"));

        Module1::gConnection.failStatement(2);
        QTest::mouseClick(button(window.get(), "cmdView"), Qt::LeftButton);
        QTRY_COMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].icon(), int(vbCritical));
        QCOMPARE(messages.shown[0].title, "Error");
        QVERIFY(window->isVisible());
        QCOMPARE(numberField(window.get())->text(), "OR0001001A");
        QVERIFY(button(window.get(), "cmdView")->isEnabled());

        Shown shown;
        QVERIFY(view(window.get(), shown));
        QCOMPARE(shown.parameter("RECEIPTNUM"), "OR0001001A");
    }

    // The menu item and the toolbar key open the window modally.
    void theMainFrameOpensTheWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("menu item") << "mnuReprint";
        QTest::newRow("toolbar key") << "reprint";
    }

    void theMainFrameOpensTheWindow()
    {
        QFETCH(QString, command);
        frmMainCashier frame;
        QAction *action = command.startsWith("mnu") ? frame.menuItem(command) : frame.toolbarButton(command);
        QVERIFY(action);
        QString title;
        ModalDriver driver;
        driver.then([&](QWidget *window) {
            title = window->windowTitle();
            QTest::mouseClick(button(window, "cmdClose"), Qt::LeftButton);
        });
        action->trigger();
        QVERIFY(driver.finished());
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QCOMPARE(title, "Select Receipt");
    }
};

CASHIER_TEST_MAIN(ReceiptReprintTest)
#include "tst_receiptreprint.moc"
