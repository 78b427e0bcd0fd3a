/*
 * Tests clsReceiptPrinting, which gathers receipt details through AddDetail, writes one summary
 * row per collector into billing.tbCashDumpOR with SaveBuffer, and prints that row with
 * PrintReceipt. Each test fills a printer the way the receipt save does: setConnect, setUserID,
 * the details, then the payment marks and SaveBuffer, and only after that the header fields that
 * the report shows. Rows are read back through the program's connection and planted as the owner.
 * Printing either writes a PDF to the file named by Report::setDirectPrintFile without opening any
 * window, or opens the frmReport viewer, which ModalDriver inspects and closes.
 */
#include "TestMain.h"
#include "ModalDriver.h"
#include "ShownWindows.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include "platform/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "records/clsReceiptPrinting.h"
#include "shell/Module1.h"
#include "shell/frmReport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using ReportEngine::Report;

namespace {

// One AddDetail call's arguments as text; fill parses the amount with Currency::fromText, so data
// rows can give fractions such as "0.0005" or a negative amount that takes a line back.
struct Detail
{
    QString accountCode;
    QString chargeSlip;
    QString description;
    QString amount;
    QString receiptNum;
    QString transactionType;
};

// What a detail list and the payment marks leave in the print buffer: detail count, account
// code, description, the constant, total "0.00", OR number, words, the three marks, total.
using BufferRow = QStringList;

// Column names in the order of BufferRow, so saveBufferWritesTheReceiptsRow compares expected[i]
// with column bufferColumns[i]; the two lists must keep the same length and order.
const QStringList bufferColumns = {"DetailCount", "AccountCode", "Description", "OtherAmount",
                                   "TotalText",   "ORNumber",    "AmountInWords", "CashMode",
                                   "CheckMode",   "CardMode",    "TotalAmount"};

// The collector every test writes under; connectClearsTheRowOfTheCollectorInForce shows that
// setConnect empties this collector's row even when the printer's user ID is another.
const QString collector = QStringLiteral("0101");

// Reads through the program's own connection, so eof on the result means the signed-in role sees
// no row for that user.
Database::Recordset bufferRow(const QString &userID)
{
    return Module1::gConnection.execute(QStringLiteral("SELECT * FROM billing.tbCashDumpOR WHERE userid = ?"),
                                        {userID});
}

// A row left by an earlier receipt, set up as the owner: the signed-in cashier may write only the
// rows of the collectors it works as.
void putBufferRow(const QString &userID)
{
    // The ON CONFLICT clause makes the insert repeatable: a second call for the same UserID
    // replaces only the description and keeps one row.
    TestDatabase::openAsOwner().execute(
        QStringLiteral("INSERT INTO billing.tbCashDumpOR (UserID, DetailCount, AccountCode, Description, OtherAmount, "
                       "TotalText, ORNumber, AmountInWords, CashMode, CheckMode, CardMode, TotalAmount) "
                       "VALUES (?, 1, '', 'left over', '0.00', '9.00', 'OR1', 'Nine Pesos', '*', '', '', 9) "
                       "ON CONFLICT (UserID) DO UPDATE SET Description = EXCLUDED.Description"),
        {userID});
}

// The printer of one receipt as the receipt save fills it.
void fill(clsReceiptPrinting &printer, const QList<Detail> &details)
{
    // The connection is set before the user ID, as the receipt save does; setConnect clears
    // collector 0101's buffer row at this point.
    printer.setConnect(Module1::gConnection);
    printer.setUserID(collector);
    for (const Detail &detail : details)
        printer.AddDetail(detail.accountCode, detail.chargeSlip, detail.description,
                          Currency::fromText(detail.amount), detail.receiptNum, detail.transactionType);
}

} // namespace

// Registers the detail list so that QTest::addColumn and QFETCH can carry it in data rows.
Q_DECLARE_METATYPE(QList<Detail>)

class ReceiptPrinterTest : public QObject
{
    Q_OBJECT

private:
    // Holds the PDFs that the print tests write; its files are removed along with the test object.
    QTemporaryDir m_files;

    // A receipt of OR0001001A (in the demo data, issued 12/14/2026) paid by card, ready to print.
    void fillReceipt(clsReceiptPrinting &printer)
    {
        // Two distinct lines of 1000 and 250.50 total 1,250.50, which the preview checks both in
        // figures and in words.
        fill(printer, {{"8", "CS-1", "LABORATORY", "1000", "OR0001001A", "C"},
                       {"12", "CS-2", "X-RAY", "250.50", "OR0001001A", "C"}});
        printer.setCreditCardMode("*");
        // SaveBuffer runs before the header setters below, so the buffer row holds only the
        // details and marks, and the receipt number, payor, cheque, card and cashier are given to
        // the report when PrintReceipt runs.
        printer.SaveBuffer();
        printer.setReceiptNum("OR0001001A");
        // The quotes, statement text and angle brackets in these values must come out on the
        // receipt as typed, except the payor, whose apostrophe prints as a backquote.
        printer.setPayor("Pedro O'Brien");
        printer.setCheckNo("CHK-'1");
        printer.setCheckDate("12/13/2026");
        printer.setCard("Visa'); DELETE FROM billing.tbCashDumpOR; --");
        printer.setApprovalNum("AP-<778812> & 'x' OR '1'='1");
        // Initials only: the preview expects the report to show the cashier's full name and never
        // "JSD".
        printer.setCashier("JSD");
        printer.setUserID(collector);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestSession::signInToPrintReceipts());
    }

    // Each test starts with the view-receipt setting off and no direct-print file, so a test that
    // sets them cannot change the next one.
    void init()
    {
        Module1::gViewReceipt = false;
        Report::setDirectPrintFile(QString());
    }

    void connectClearsTheRowOfTheCollectorInForce()
    {
        // Rows for two collectors exist before setConnect; afterwards only collector 0101's is
        // gone, although the printer's user ID was set to 0102 first.
        putBufferRow(collector);
        putBufferRow("0102");
        clsReceiptPrinting printer;
        printer.setUserID("0102");
        printer.setConnect(Module1::gConnection);
        QVERIFY(bufferRow(collector).eof());
        QVERIFY(!bufferRow("0102").eof());
    }

    void saveBufferWritesTheReceiptsRow_data()
    {
        QTest::addColumn<QList<Detail>>("details");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<BufferRow>("expected");
        const QString words = "One Thousand Two Hundred Fifty Pesos And Fifty Centavos";
        // Same code 8 and slip CS-1: 1000 + 250.5 sum into one line, so the count is 2 (the
        // printer's empty first detail plus this line), the second description and OR number are
        // dropped, and the total reads 1250.50 as text and 1250.5 as a number.
        QTest::newRow("same account code and slip summed")
            << QList<Detail>{{"8", "CS-1", "LABORATORY", "1000", "OR7", "C"}, {"8", "CS-1", "X-RAY", "250.5", "OR8", "C"}}
            << QStringList{"*", "", ""}
            << BufferRow{"2", "8", "LABORATORY", "0.00", "1250.50", "OR7", words, "*", "", "", "1250.5"};
        // The slip comparison is case-sensitive: "CS-1" and "cs-1" stay two lines, which gives a
        // count of 3 and joins the descriptions as "A, B".
        QTest::newRow("other slip, same code")
            << QList<Detail>{{"8", "CS-1", "A", "1", "OR7", "C"}, {"8", "cs-1", "B", "2", "OR7", "C"}}
            << QStringList{"*", "", "*"}
            << BufferRow{"3", "8", "A, B", "0.00", "3.00", "OR7", "Three Pesos", "*", "", "*", "3"};
        // Apostrophes become backquotes, and the account code and OR number come from the last
        // detail: 0.1 + 0.2 gives 0.30 and "Thirty Centavos".
        QTest::newRow("descriptions joined, last code and OR")
            << QList<Detail>{{"1", "CS-1", "O'Neil's lab", "0.1", "OR1", "D"}, {"2", "CS-2", "B", "0.2", "OR2", "C"}}
            << QStringList{"", "*", ""}
            << BufferRow{"3", "2", "O`Neil`s lab, B", "0.00", "0.30", "OR2", "Thirty Centavos", "", "*", "", "0.3"};
        // A zero amount still raises the count to 3, but it adds no description and does not
        // replace the first line's code and OR number.
        QTest::newRow("zero detail left out")
            << QList<Detail>{{"1", "CS-1", "A", "5", "OR1", "C"}, {"2", "CS-2", "B", "0", "OR2", "C"}}
            << QStringList{"*", "", ""}
            << BufferRow{"3", "1", "A", "0.00", "5.00", "OR1", "Five Pesos", "*", "", "", "5"};
        QTest::newRow("discharge replaces earlier descriptions")
            << QList<Detail>{{"1", "CS-1", "A", "1", "OR1", "C"}, {"2", "CS-2", "Room", "2", "OR1", "I"},
                             {"3", "CS-3", "C", "3", "OR1", "C"}}
            << QStringList{"*", "", ""}
            << BufferRow{"4", "3", "PAYMENT FOR DISCHARGE, C", "0.00", "6.00", "OR1", "Six Pesos", "*", "", "", "6"};
        // Type L replaces the earlier descriptions with "OLD ACCOUNTS" in the same way.
        QTest::newRow("old accounts")
            << QList<Detail>{{"1", "CS-1", "A", "1", "OR1", "C"}, {"2", "", "Old bill", "2", "OR1", "L"}}
            << QStringList{"*", "", ""}
            << BufferRow{"3", "2", "OLD ACCOUNTS", "0.00", "3.00", "OR1", "Three Pesos", "*", "", "", "3"};
        // A line with neither code nor slip fills the empty first detail, so the count stays 1.
        QTest::newRow("no code and slip take the empty first detail's place")
            << QList<Detail>{{"", "", "Deposit", "500", "OR9", "D"}} << QStringList{"*", "", ""}
            << BufferRow{"1", "", "Deposit", "0.00", "500.00", "OR9", "Five Hundred Pesos", "*", "", "", "500"};
        // A second such line sums into that first detail, and its description is not added.
        QTest::newRow("no code and slip twice: the second sums into the first")
            << QList<Detail>{{"", "", "A", "1", "OR9", "C"}, {"", "", "B", "2", "OR9", "C"}} << QStringList{"*", "", ""}
            << BufferRow{"1", "", "A", "0.00", "3.00", "OR9", "Three Pesos", "*", "", "", "3"};
        // The -100 on slip CS-1 brings that line to zero, so only B's description, 50.25 and its
        // words remain, while the count stays 3.
        QTest::newRow("a line taken back sums to nothing and leaves the description")
            << QList<Detail>{{"", "CS-1", "A", "100", "OR1", "C"}, {"", "CS-2", "B", "50.25", "OR1", "C"},
                             {"", "CS-1", "A", "-100", "OR1", "C"}}
            << QStringList{"*", "", ""}
            << BufferRow{"3", "", "B", "0.00", "50.25", "OR1", "Fifty Pesos And Twenty-five Centavos", "*", "", "",
                         "50.25"};
        // When every line sums to zero, the description, OR number and words are empty and the
        // total is 0.00, yet the cash mark is still written.
        QTest::newRow("every line taken back")
            << QList<Detail>{{"", "CS-1", "A", "100", "OR1", "C"}, {"", "CS-2", "B", "50.25", "OR1", "C"},
                             {"", "CS-1", "A", "-100", "OR1", "C"}, {"", "CS-2", "B", "-50.25", "OR1", "C"}}
            << QStringList{"*", "", ""} << BufferRow{"3", "", "", "0.00", "0.00", "", "", "*", "", "", "0"};
        // With no details and no marks the row is still written, with a count of 1 and zero
        // totals.
        QTest::newRow("nothing to print")
            << QList<Detail>{} << QStringList{"", "", ""}
            << BufferRow{"1", "", "", "0.00", "0.00", "", "", "", "", "", "0"};
        // 0.0005 + 1234567890.1 is kept exact as 1234567890.1005 in TotalAmount, while TotalText
        // and the words show only the cents.
        QTest::newRow("exact to the ten-thousandth")
            << QList<Detail>{{"1", "A", "x", "0.0005", "OR1", "C"}, {"2", "B", "y", "1234567890.1", "OR1", "C"}}
            << QStringList{"*", "", ""}
            << BufferRow{"3", "2", "x, y", "0.00", "1234567890.10", "OR1",
                         "One Billion Two Hundred Thirty-four Million Five Hundred Sixty-seven Thousand Eight "
                         "Hundred Ninety Pesos And Ten Centavos",
                         "*", "", "", "1234567890.1005"};
    }

    void saveBufferWritesTheReceiptsRow()
    {
        QFETCH(QList<Detail>, details);
        QFETCH(QStringList, marks);
        QFETCH(BufferRow, expected);
        clsReceiptPrinting printer;
        fill(printer, details);
        // The three marks go to cash, check and card mode in that order.
        printer.setCashMode(marks[0]);
        printer.setCheckMode(marks[1]);
        printer.setCreditCardMode(marks[2]);
        printer.SaveBuffer();
        Database::Recordset row = bufferRow(collector);
        QVERIFY(!row.eof());
        for (int i = 0; i < bufferColumns.size(); ++i)
            QCOMPARE(row.text(bufferColumns[i]), expected[i]);
    }

    void directPrintPrintsWithoutShowingAnything()
    {
        const QString pdf = m_files.filePath("receipt.pdf");
        Report::setDirectPrintFile(pdf);
        clsReceiptPrinting printer;
        fillReceipt(printer);
        printer.setDirectPrint(true);
        // ShownWindows records the class of each window shown while it lives; for direct print
        // that list must stay empty.
        ShownWindows shown;
        printer.PrintReceipt();
        QVERIFY2(shown.classes.isEmpty(), qPrintable(shown.classes.join(", ")));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the PDF signature is checked, which shows that a report file was written.
        QVERIFY(file.read(5) == "%PDF-");
    }

    void previewShowsTheReceiptAsTyped_data()
    {
        QTest::addColumn<bool>("directPrint");
        QTest::addColumn<bool>("viewReceipt");
        QTest::newRow("view before printing") << false << false;
        // With direct print on, the global view-receipt setting still brings up the viewer.
        QTest::newRow("direct printing, but ViewReceipt") << true << true;
    }

    void previewShowsTheReceiptAsTyped()
    {
        QFETCH(bool, directPrint);
        QFETCH(bool, viewReceipt);
        const QString pdf = m_files.filePath("not-printed.pdf");
        Report::setDirectPrintFile(pdf);
        Module1::gViewReceipt = viewReceipt;
        clsReceiptPrinting printer;
        fillReceipt(printer);
        printer.setDirectPrint(directPrint);
        QString windowClass;
        QString title;
        QString text;
        std::shared_ptr<Report> shown;
        ModalDriver driver;
        // The driver handles the modal viewer: it reads the report and its rendered text before it
        // closes the window, so that PrintReceipt can return.
        driver.then([&](QWidget *window) {
            windowClass = QLatin1String(window->metaObject()->className());
            title = window->windowTitle();
            shown = static_cast<frmReport *>(window)->crvReport()->reportSource();
            text = shown->render().text();
            window->close();
        });
        printer.PrintReceipt();
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QCOMPARE(windowClass, "frmReport");
        QCOMPARE(title, "Receipt Viewing");
        // Viewing writes no PDF, even though a direct-print file is set.
        QVERIFY(!QFile::exists(pdf));

        QCOMPARE(shown->parameterField("PAYOR")->value().toString(), "Pedro O`Brien");
        // The cashier parameter holds the full name, not the initials set on the printer.
        QCOMPARE(shown->parameterField("CASHIER")->value().toString(), "Juan S. Dela Cruz");
        const QStringList printed = {"St. Anne's General Hospital", "12 Rizal Avenue, Quezon City",
                                     "OR0001001A", "12/14/2026", "Pedro O`Brien",
                                     "One Thousand Two Hundred Fifty Pesos And Fifty Centavos", "LABORATORY, X-RAY",
                                     "1,250.50", "CHK-'1", "12/13/2026",
                                     "Visa'); DELETE FROM billing.tbCashDumpOR; --",
                                     "AP-<778812> & 'x' OR '1'='1", "Juan S. Dela Cruz"};
        for (const QString &part : printed)
            QVERIFY2(text.contains(part), qPrintable(part + " missing from:\n" + text));
        QVERIFY(!text.contains("JSD"));
        // Printing leaves the buffer row in place.
        QVERIFY(!bufferRow(collector).eof());
    }

    void missingBufferRowPrintsNoReceipt()
    {
        // No SaveBuffer call: setConnect empties collector 0101's row, so PrintReceipt finds
        // nothing to print.
        clsReceiptPrinting printer;
        printer.setConnect(Module1::gConnection);
        printer.setUserID(collector);
        printer.setReceiptNum("OR0001001A");
        QString text;
        ModalDriver driver;
        driver.then([&](QWidget *window) {
            text = static_cast<frmReport *>(window)->crvReport()->reportSource()->render().text();
            window->close();
        });
        printer.PrintReceipt();
        // The viewer still opens, but it shows a message naming the collector instead of the
        // receipt body.
        QVERIFY2(text.contains("No receipt is waiting to be printed for collector 0101."), qPrintable(text));
        QVERIFY(!text.contains("Received from"));
    }
};

CASHIER_TEST_MAIN(ReceiptPrinterTest)
#include "tst_receiptprinter.moc"
