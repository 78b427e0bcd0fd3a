#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "ReceiptSamples.h"
#include "PdfLines.h"
#include "PdfText.h"
#include "TestSession.h"
#include "UndoneReceipt.h"
#include "WindowFocus.h"
#include "UserSettingFlag.h"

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
#include <QTemporaryDir>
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

// What the receipt viewer was given, read before it was closed: its report, the report's text,
// and the text of the pages it prints, read back from their PDF.
struct Shown
{
    QString title;
    QString text;
    QString printed;
    QStringList printedLines;
    std::shared_ptr<Report> report;

    QString parameter(const char *name) const { return report->parameterField(QLatin1String(name))->value().toString(); }
};

// Clicks "&View", prints the viewer's report as a PDF file and closes the viewer. False when no
// single viewer came up.
bool view(QWidget *window, Shown &shown)
{
    const QTemporaryDir files;
    const QString pdf = files.filePath(QStringLiteral("reprint.pdf"));
    ModalDriver driver;
    driver.then([&](QWidget *viewer) {
        shown.title = viewer->windowTitle();
        shown.report = static_cast<frmReport *>(viewer)->crvReport()->reportSource();
        shown.text = shown.report->render().text();
        shown.report->exportPdf(pdf);
        shown.printed = PdfText(pdf);
        shown.printedLines = PdfLines(pdf);
        viewer->close();
    });
    QTest::mouseClick(button(window, "cmdView"), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return driver.finished(); }) || driver.windowsLeftOpen() != 0 || !shown.report)
        return false;
    giveKeyboardTo(window);
    return QTest::qWaitFor([&] { return takesKeys(window); });
}

} // namespace

Q_DECLARE_METATYPE(UndoStep)

class ReceiptReprintTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;

private slots:
    void initTestCase()
    {
        QVERIFY(TestSession::signInToPrintReceipts());
        // The cashier 0101 refunds a receipt, which the demo's rights do not let him.
        SetUserSetting(QStringLiteral("0101"), QStringLiteral("Refund"));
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
    // issuing cashier's initials as its cashier, whoever reprints it. Only a receipt a cheque paid
    // prints a cheque date. The lines go to the printer
    // without their account codes: a line without a slip takes the place of the printer's first,
    // empty detail, and the receipt keeps its number and particulars.
    void theReprintShowsTheStoredReceipt_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("buffer");
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QString>("cashier");
        QTest::addColumn<QString>("chequeLine");
        QTest::newRow("cash, two lines")
            << "OR0001001A" << QStringList{"OR0001001A", "LABORATORY, X-RAY", "1250.5", "*", "", ""}
            << QStringList{"OR0001001A", "PEDRO O`BRIEN", "", "", "", ""} << "JSD" << "Check No.: Check date:";
        QTest::newRow("cash, cheque and card")
            << "OR0001002A" << QStringList{"OR0001002A", "PAYMENT FOR DISCHARGE", "3475.25", "*", "*", "*"}
            << QStringList{"OR0001002A", "ROSA M. VILLANUEVA", "CHK-0045521", "12/13/2026", "VISA", "AP-778812"}
            << "JSD" << "Check No.: CHK-0045521 Check date: 12/13/2026";
        QTest::newRow("another collector's")
            << "OR0000500B" << QStringList{"OR0000500B", "MEDICAL RECORDS", "89.75", "*", "", ""}
            << QStringList{"OR0000500B", "CARLOS B. TAN", "", "", "", ""} << "MlR" << "Check No.: Check date:";
        QTest::newRow("written before the tenders were recorded")
            << "OR0000999A" << QStringList{"OR0000999A", "MISCELLANEOUS", "500", "", "", ""}
            << QStringList{"OR0000999A", "LUZ P. MERCADO", "", "", "", ""} << "JSD" << "Check No.: Check date:";
    }

    void theReprintShowsTheStoredReceipt()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, buffer);
        QFETCH(QStringList, parameters);
        QFETCH(QString, cashier);
        QFETCH(QString, chequeLine);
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
        QCOMPARE(shown.parameter("CASHIER"), cashier);
        QCOMPARE(shown.parameter("USERID"), collector);
        QVERIFY2(shown.printed.contains(number), qPrintable(shown.printed));
        QVERIFY2(shown.printed.contains(cashier + " Cashier / Authorized Signature"), qPrintable(shown.printed));
        QVERIFY2(!shown.printed.contains(collectorName), qPrintable(shown.printed));
        QVERIFY2(shown.printedLines.contains(chequeLine), qPrintable(shown.printedLines.join(u'\n')));
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(window->isVisible());
    }

    // A receipt reprints what it stands for now. Once refunded, adjusted or its card payment
    // undone on its own, its lines are printed one by one, then each refund and reversal line and
    // the undone card payment on a line of its own, REFUNDED, ADJUSTED or CANCELLED; the total is
    // what the daily collection counts for it, in words too, and a card payment that never came
    // in leaves no card mark. A receipt as it was issued reprints its particulars on one line, as
    // its first print did. The cashier is the issuer's initials, not the name of who reprints.
    void anUndoneReceiptReprintsWhatItStandsFor_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QList<UndoStep>>("steps");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("marks");
        const QStringList issued = {"LABORATORY, X-RAY 1,250.50"};
        const QStringList lines = {"LABORATORY 1,000.00", "X-RAY 250.50"};
        const QString wholeWords = "One Thousand Two Hundred Fifty Pesos And Fifty Centavos";
        const QString cash = "* Cash Check Credit card";
        QTest::newRow("issued") << "" << QList<UndoStep>{} << issued << "1,250.50" << wholeWords << cash;
        QTest::newRow("one line refunded") << "" << QList<UndoStep>{UndoStep::RefundSecondLine}
                                           << lines + QStringList{"X-RAY REFUNDED -250.50"} << "1,000.00"
                                           << "One Thousand Pesos" << cash;
        QTest::newRow("adjusted") << "" << QList<UndoStep>{UndoStep::AdjustReceipt}
                                  << lines + QStringList{"LABORATORY ADJUSTED -1,000.00", "X-RAY ADJUSTED -250.50"}
                                  << "0.00" << "Zero Pesos" << cash;
        QTest::newRow("refunded, then adjusted by an earlier version")
            << "" << QList<UndoStep>{UndoStep::RefundSecondLine, UndoStep::AdjustReceiptAsBefore}
            << lines + QStringList{"X-RAY REFUNDED -250.50", "LABORATORY ADJUSTED -1,000.00", "X-RAY ADJUSTED -250.50",
                                   "X-RAY ADJUSTED 250.50"}
            << "0.00" << "Zero Pesos" << cash;
        QTest::newRow("card standing") << "500.00" << QList<UndoStep>{} << issued << "1,250.50" << wholeWords
                                       << "* Cash Check * Credit card";
        QTest::newRow("card cancelled on its own")
            << "500.00" << QList<UndoStep>{UndoStep::CancelCard} << lines + QStringList{"VISA CANCELLED -500.00"}
            << "750.50" << "Seven Hundred Fifty Pesos And Fifty Centavos" << cash;
        QTest::newRow("card cancelled on its own, then the receipt adjusted")
            << "500.00" << QList<UndoStep>{UndoStep::CancelCard, UndoStep::AdjustReceipt}
            << lines + QStringList{"VISA CANCELLED -500.00", "LABORATORY ADJUSTED -1,000.00", "X-RAY ADJUSTED -250.50",
                                   "VISA CANCELLED ADJUSTED 500.00"}
            << "0.00" << "Zero Pesos" << cash;
        QTest::newRow("card adjusted on its own, then the receipt adjusted")
            << "500.00" << QList<UndoStep>{UndoStep::AdjustCard, UndoStep::AdjustReceipt}
            << lines + QStringList{"VISA ADJUSTED -500.00", "LABORATORY ADJUSTED -1,000.00", "X-RAY ADJUSTED -250.50",
                                   "VISA ADJUSTED ADJUSTED 500.00"}
            << "0.00" << "Zero Pesos" << cash;
    }

    void anUndoneReceiptReprintsWhatItStandsFor()
    {
        QFETCH(QString, card);
        QFETCH(QList<UndoStep>, steps);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        QFETCH(QString, words);
        QFETCH(QString, marks);
        HospitalTables tables;
        tables.keep();
        const auto putBack = qScopeGuard([&] { tables.restore(); });
        ReceiptSamples::SetSampleEnvironment();
        const QString number = SaveAndUndo(7300001, card, steps).number;

        const auto window = openWindow();
        QVERIFY(window);
        enterNumber(window.get(), number);
        QTRY_COMPARE(QApplication::focusWidget(), button(window.get(), "cmdView"));
        Shown shown;
        QVERIFY(view(window.get(), shown));
        QVERIFY(messages.shown.isEmpty());

        // The page, line by line, from the amount in words to the tender marks.
        const QStringList expected =
            QStringList{"the sum of " + words, "In payment of Amount"} + lines
            + QStringList{"TOTAL AMOUNT PAID PHP " + total, marks};
        const qsizetype from = shown.printedLines.indexOf("the sum of " + words);
        QVERIFY2(from >= 0, qPrintable(shown.printedLines.join(u'\n')));
        QCOMPARE(shown.printedLines.mid(from, expected.size()), expected);
        const QString cardLine = marks.contains("* Credit card") ? QStringLiteral("Card: VISA Approval No.:")
                                                                  : QStringLiteral("Card: Approval No.:");
        QVERIFY2(shown.printedLines.contains(cardLine), qPrintable(shown.printedLines.join(u'\n')));
        QVERIFY2(shown.printed.contains("JSD Cashier / Authorized Signature"), qPrintable(shown.printed));
        QVERIFY2(!shown.printed.contains(collectorName), qPrintable(shown.printed));
        QCOMPARE(std::optional(Currency::fromText(QString(total).remove(u','))), DailyCollectionReceived(number));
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
