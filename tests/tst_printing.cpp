#include "TestMain.h"
#include "EntryWindowDriver.h"
#include "ModalDriver.h"
#include "PendingEvents.h"

#include "platform/report/ReportViewer.h"
#include "shell/Module1.h"
#include "suite/Corvane_User/clsCurrentUser.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Module1;

namespace {

// Generous: the print server's filters share the machine with the whole test run.
constexpr int PrintTimeoutMs = 120000;

// The receipt's half-letter sheet goes through the printer upright, the receipt turned onto it.
const QString HalfLetterUpright = "396 x 612 pts";

// What every printed copy of the receipt that saveReceipt saves shows, its number aside.
QStringList receiptText()
{
    return {"OFFICIAL RECEIPT", "JUAN DELA CRUZ", "1,250.50", "One Thousand Two Hundred Fifty Pesos And Fifty Centavos",
            "LABORATORY M-2001"};
}

// What scripts/with-print-server says about the private print server it started.
struct PrintServer
{
    QString socket = qEnvironmentVariable("CASHIER_PRINT_SERVER");
    QString config = qEnvironmentVariable("CASHIER_PRINT_CONFIG");
    QString queue = qEnvironmentVariable("CASHIER_PRINT_QUEUE");
    QString output = qEnvironmentVariable("CASHIER_PRINT_OUTPUT");
};

// Why the private print server cannot be used; "" when it can.
QString unavailable(const PrintServer &server)
{
    if (qEnvironmentVariableIsSet("CASHIER_PRINT_SERVER_MISSING"))
        return "no print server: " + qEnvironmentVariable("CASHIER_PRINT_SERVER_MISSING");
    if (server.socket.isEmpty())
        return "no print server: run the test through scripts/with-print-server (./test does)";
    for (const QString &program : QStringList{"lpstat", "pdftotext", "pdfinfo"}) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return program + " is not installed (Debian packages cups-client, poppler-utils)";
    }
    return QString();
}

// The program's standard output, or "" when it did not run to its end.
QString outputOf(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(PrintTimeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// What the program prints reaches a real print system: the cashier's default printer is a queue
// of a private print server whose printer is a PDF file, which is read back as text once the
// server has finished the job.
class PrintingTest : public QObject, private EntryWindowDriver
{
    Q_OBJECT

    PrintServer m_server;
    QTemporaryDir m_home;
    int m_jobsEnded = 0;

    // The queue's jobs that have ended, one line each.
    int jobsEnded() const
    {
        return outputOf("lpstat", {"-W", "completed", "-o", m_server.queue}).count('\n');
    }

    // The one job that the test sent has ended, and the queue's printer has written its file.
    bool printed() const { return jobsEnded() == m_jobsEnded + 1 && QFile(m_server.output).size() > 0; }

    QString queueState() const
    {
        return outputOf("lpstat", {"-l", "-p", m_server.queue}) + outputOf("lpstat", {"-l", "-W", "all", "-o"});
    }

    QString printedText() const { return outputOf("pdftotext", {"-layout", m_server.output, "-"}); }

    QString printedPageSize() const
    {
        const QString info = outputOf("pdfinfo", {m_server.output});
        for (const QString &line : info.split('\n')) {
            if (line.startsWith("Page size:"))
                return line.section(':', 1).simplified();
        }
        return info;
    }

    // Waits for the queue to finish what was sent to it.
    void expectPrinted(QStringList parts)
    {
        parts << gCurrentUser->EmployeeName();
        QTRY_VERIFY2_WITH_TIMEOUT(printed(), qPrintable(queueState()), PrintTimeoutMs);
        const QString text = printedText();
        for (const QString &part : parts)
            QVERIFY2(text.contains(part), qPrintable(part + " missing from what was printed:\n" + text));
    }

    // A cash receipt of 1,250.50 with one laboratory line, saved; its number.
    QString saveReceipt()
    {
        gViewReceipt = false;
        const QString number = edit("txtRefNum")->text();
        startCashReceipt();
        addManualLine("M-2001", "LB", "1250.50");
        retype(edit("txtCashAmount"), "1250.50");
        click("cmdSave");
        return number;
    }

    // F10 on an in-patient bill.
    void showStatementOfAccount()
    {
        list("cboPaymentCode")->setCurrentIndex(2);
        edit("txtIDNum")->setText("000101");
        QWidget *at = button("cmdReset");
        focusOn(at);
        QTest::keyClick(at, Qt::Key_F10);
        runPendingEvents();
    }

private slots:
    void initTestCase()
    {
        const QString reason = unavailable(m_server);
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        // The print system's clients find the private server and its default queue; a private home
        // keeps a default printer of the user's own (~/.cups/lpoptions) out of the test, and so
        // does clearing the variables that name a destination over every default.
        qputenv("CUPS_SERVER", m_server.socket.toUtf8());
        qputenv("CUPS_SERVERROOT", m_server.config.toUtf8());
        qputenv("HOME", m_home.path().toUtf8());
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        QCOMPARE(QPrinterInfo::defaultPrinterName(), m_server.queue);
        QVERIFY(startSession());
    }

    void init()
    {
        QFile::remove(m_server.output);
        m_jobsEnded = jobsEnded();
        start();
    }

    void cleanup() { close(); }

    // The direct print of a save: no dialog, the default printer, the receipt on its own paper.
    void aSavedReceiptIsPrintedOnTheDefaultPrinter()
    {
        gDirectPrint = true;
        const QString number = saveReceipt();
        QCOMPARE(messages->shown.size(), 0);

        expectPrinted(receiptText() << number);
        QCOMPARE(printedPageSize(), HalfLetterUpright);
    }

    // The Print command of a report window: the print dialog offers the default printer, and the
    // report comes out whole on the paper of its template.
    void theViewersPrintCommandPrintsOnTheDefaultPrinter_data()
    {
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("statement of account")
            << false
            << QStringList{"STATEMENT OF ACCOUNT", "BAUTISTA, ROMEO", "000101", "PHARMACY", "300.00", "LABORATORY",
                           "650.00", "950.00"}
            << "612 x 792 pts (letter)";
        QTest::newRow("receipt viewed before printing") << true << receiptText() << HalfLetterUpright;
    }

    void theViewersPrintCommandPrintsOnTheDefaultPrinter()
    {
        QFETCH(bool, receipt);
        QFETCH(QStringList, printed);
        QFETCH(QString, pageSize);

        QString offered;
        int printDialogs = 0;
        ModalDriver driver;
        driver.then([&](QWidget *viewer) {
            // The print dialog comes up while this step still runs: a driver of its own answers it.
            ModalDriver dialogDriver;
            dialogDriver.then([&](QWidget *dialog) {
                QVERIFY(qobject_cast<QPrintDialog *>(dialog));
                offered = control<QComboBox>(dialog, "printers")->currentText();
                QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                                  Qt::LeftButton);
            });
            viewer->findChild<ReportEngine::ReportViewer *>()->findChild<QAction *>("actionPrint")->trigger();
            printDialogs = dialogDriver.stepsRun() - dialogDriver.windowsLeftOpen();
            viewer->close();
        });
        if (receipt) {
            gDirectPrint = false;
            printed << saveReceipt();
        } else {
            showStatementOfAccount();
        }

        QCOMPARE(driver.stepsRun(), 1);
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QCOMPARE(printDialogs, 1);
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(offered, m_server.queue);
        expectPrinted(printed);
        QCOMPARE(printedPageSize(), pageSize);
    }
};

CASHIER_TEST_MAIN(PrintingTest)
#include "tst_printing.moc"
