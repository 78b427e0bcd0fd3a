/*
 * Exercises the error trap end to end. RuntimeError values go to ErrorTrap's show, log and raise
 * calls, or to handlers wrapped by its Trapped family. Results are checked through two outputs:
 * the message boxes captured by a MessageRecorder and the bytes of the log file. Each record is a
 * block of CRLF-terminated lines that ends in 80 equals signs. init deletes the log and resets the
 * server date before every test, so each test reads only its own records; the logged date line
 * keeps the minutes but drops the seconds.
 */
#include "TestMain.h"
#include "TestHelpers.h"

#include "platform/Hourglass.h"
#include "platform/MsgBox.h"
#include "shell/ErrorTrap.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QDir>
#include <QFile>

class ErrorLogTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    // Declared after messages, so the reference binds to a member that is already constructed;
    // tests inspect the captured boxes through this alias.
    QList<MessageBoxRequest> &shown = messages.shown;

    // An absent log, or a directory standing at the log path, reads as an empty array instead of
    // failing the helper.
    static QByteArray readLog()
    {
        QFile log(ErrorTrap::LogFilePath());
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    // Every line, the last included, ends in CRLF, so an empty entry in lines yields a bare CRLF
    // in the expected bytes.
    static QByteArray record(const QByteArrayList &lines)
    {
        return lines.join("\r\n") + "\r\n";
    }

    static QByteArray title() { return "Cashier System 2.0.245"; }
    static QByteArray closing() { return QByteArray(80, '='); }

private slots:
    void init()
    {
        // The path is removed both as a file and as a directory, which undoes an unwritable-log
        // test that stopped before its own cleanup; otherwise every later log would fail to open.
        QFile::remove(ErrorTrap::LogFilePath());
        QDir().rmdir(ErrorTrap::LogFilePath());
        messages.clear();
        Module1::gServerDate = QStringLiteral("12/14/2026 03:05:09 PM");
    }

    void logFileIsBesideTheExecutableInCapitals()
    {
        QCOMPARE(ErrorTrap::LogFilePath(), QDir(QCoreApplication::applicationDirPath()).filePath("TST_ERRORLOG.ERR"));
    }

    // The user reads the text; the log keeps the number beside it.
    void showAndLogErrorShowsThenWritesTheStandardText()
    {
        ErrorTrap::ShowAndLogError("frmMainCashier", "Form_Load", RuntimeError(91, "ignored description"));

        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QString("Error"));
        QCOMPARE(shown[0].icon(), int(vbCritical));
        QCOMPARE(shown[0].prompt, QString("Object variable or With block variable not set"));
        // ShowAndLogError leaves a space where a sign would go, so 91 is logged as "ERROR:  91".
        // The box shows only the standard text, and the passed description appears nowhere.
        QCOMPARE(readLog(), record({title(), "12/14/2026 03:05 PM", "ERROR:  91",
                                    "Object variable or With block variable not set", "Form: frmMainCashier",
                                    "Procedure: Form_Load", closing()}));
    }

    // Database errors have no standard text of their own: the server's message is what the
    // cashier needs to see, without the number.
    void showAndLogErrorOfANegativeNumberKeepsTheServerMessage()
    {
        // An empty server date leaves the date line blank rather than dropping it, so the record
        // keeps seven lines.
        Module1::gServerDate.clear();
        ErrorTrap::ShowAndLogError("frmMainCashier", "Form_Load",
                                   RuntimeError(RuntimeError::DatabaseStatement, "relation does not exist"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].prompt, QString("relation does not exist"));
        // A negative number fills the sign slot, leaving one space after the colon.
        QCOMPARE(readLog(), record({title(), "", "ERROR: -2147217900", "relation does not exist",
                                    "Form: frmMainCashier", "Procedure: Form_Load", closing()}));
    }

    void logErrorWritesTheNumberAsPassedAndShowsNothing()
    {
        // LogError writes the number text unchanged after one space, and each line of the message
        // becomes its own log line.
        ErrorTrap::LogError("frmDataEntry", "SaveOthers", "91", "first line\nsecond line");
        QVERIFY(shown.isEmpty());
        QCOMPARE(readLog(), record({title(), "12/14/2026 03:05 PM", "ERROR: 91", "first line", "second line",
                                    "Form: frmDataEntry", "Procedure: SaveOthers", closing()}));
    }

    void recordsAreAppended()
    {
        ErrorTrap::LogError("A", "B", "1", "one");
        ErrorTrap::LogError("A", "B", "2", "two");
        // Two closing lines show that the second call added to the file instead of replacing the
        // first record.
        QCOMPARE(readLog().count(closing() + "\r\n"), 2);
    }

    void logAndRaiseErrorWritesTenLinesAndRaisesTheSameError_data()
    {
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QByteArray>("seventhLine");
        // Without remarks the seventh line is still written, left blank, so the record has ten
        // lines either way.
        QTest::newRow("no remarks") << QString() << QByteArray();
        QTest::newRow("remarks") << QString("select 1") << QByteArray("Remarks: select 1");
    }

    void logAndRaiseErrorWritesTenLinesAndRaisesTheSameError()
    {
        QFETCH(QString, remarks);
        QFETCH(QByteArray, seventhLine);
        const RuntimeError original(-2147217900, "bad statement", "PostgreSQL");
        try {
            ErrorTrap::LogAndRaiseError("frmReceiptInquiry", "Search", remarks, original);
            QFAIL("the error was not raised again");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.number(), original.number());
            QCOMPARE(e.description(), original.description());
            QCOMPARE(e.source(), original.source());
        }
        // The title and date appear twice, number and description share one line, and the error's
        // source is joined with the form and procedure by "; ".
        QCOMPARE(readLog(), record({title(), "12/14/2026 03:05 PM", title(), "12/14/2026 03:05 PM",
                                    "Description: -2147217900 bad statement",
                                    "Source: PostgreSQL; frmReceiptInquiry; Search", seventhLine,
                                    "Form: frmReceiptInquiry", "Procedure: Search", closing()}));
    }

    // A log that cannot be written must neither crash nor hide the error, and is reported once
    // per run, after the first error's own message.
    void anUnwritableLogIsReportedOnceAndStillReportsTheError()
    {
        // A directory at the log path makes opening it for writing fail while the path still
        // exists.
        QVERIFY(QDir().mkdir(ErrorTrap::LogFilePath()));
        ErrorTrap::ShowAndLogError("frmMainCashier", "Form_Load", RuntimeError(13, "x"));
        // The error's own box comes first, and the exclamation warning naming the native path
        // follows it.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].prompt, QString("Type mismatch"));
        QCOMPARE(shown[1].icon(), int(vbExclamation));
        QVERIFY2(shown[1].prompt.contains(QDir::toNativeSeparators(ErrorTrap::LogFilePath()) + " cannot be written"),
                 qPrintable(shown[1].prompt));
        ErrorTrap::LogError("frmDataEntry", "SaveOthers", "13", "x");
        QVERIFY_THROWS_EXCEPTION(RuntimeError, ErrorTrap::LogAndRaiseError("f", "p", "", RuntimeError(13, "x")));
        ErrorTrap::ShowAndLogError("frmMainCashier", "Form_Load", RuntimeError(91, "x"));
        // Only the new error's box was added: none of the three later calls repeats the
        // unwritable-log warning, and LogAndRaiseError still raises.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[2].prompt, QString("Object variable or With block variable not set"));
        // Clears the path for the next test; init repeats this in case the test stops early.
        QDir().rmdir(ErrorTrap::LogFilePath());
    }

    // No error leaves a handler wired through the edge: it is shown and logged under the
    // window's and the procedure's names, and the pointer is given back.
    void aTrappedHandlerShowsAndLogsItsError()
    {
        const FormEvents::Handler handler = ErrorTrap::Trapped("frmDataEntry", "cmdReset_Click", [] {
            // The hourglass is alive when the throw happens, so the cursor check below shows it is
            // released while the exception unwinds through the handler.
            const Hourglass hourglass;
            throw RuntimeError(RuntimeError::TypeMismatch, "x");
        });
        handler();

        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].prompt, QString("Type mismatch"));
        QCOMPARE(readLog(), record({title(), "12/14/2026 03:05 PM", "ERROR:  13", "Type mismatch",
                                    "Form: frmDataEntry", "Procedure: cmdReset_Click", closing()}));
    }

    void aTrappedCheckKeepsItsAnswerAndRefusesOnAnError_data()
    {
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("reported");

        // A handler that sets cancel itself is passed through unreported; only a throw makes the
        // trap set cancel and report.
        QTest::newRow("accepts") << false << false << false << false;
        QTest::newRow("refuses") << true << false << true << false;
        QTest::newRow("fails before answering") << false << true << true << true;
    }

    // A check whose error would let the cashier leave an unchecked field keeps the focus there.
    void aTrappedCheckKeepsItsAnswerAndRefusesOnAnError()
    {
        QFETCH(bool, refuses);
        QFETCH(bool, fails);
        QFETCH(bool, cancelled);
        QFETCH(bool, reported);

        const FormEvents::CheckHandler check =
            ErrorTrap::TrappedCheck("frmDataEntry", "txtRefNum_Validate", [&](bool &cancel) {
                if (fails)
                    throw RuntimeError(RuntimeError::DatabaseStatement, "connection lost");
                cancel = refuses;
            });
        bool cancel = false;
        // cancel starts false, so a true result can come only from the handler or from the trap.
        check(cancel);

        QCOMPARE(cancel, cancelled);
        QCOMPARE(shown.size(), reported ? 1 : 0);
        QCOMPARE(readLog().contains("Procedure: txtRefNum_Validate\r\n"), reported);
    }

    // A key handler that fails leaves the key as it had set it: the key is neither lost nor
    // changed behind the cashier's back.
    void trappedKeyHandlersKeepTheKeyAsTheyLeftIt()
    {
        const FormEvents::KeyPressHandler press =
            ErrorTrap::TrappedKeyPress("frmDataEntry", "Form_KeyPress", [](int &keyAscii) {
                keyAscii = 'A';
                throw RuntimeError(RuntimeError::TypeMismatch, "x");
            });
        int keyAscii = 'a';
        press(keyAscii);
        // The trap does not restore the key's value from before the call, so the handler's 'A'
        // survives the throw.
        QCOMPARE(keyAscii, int('A'));

        const FormEvents::KeyDownHandler down =
            ErrorTrap::TrappedKeyDown("frmDataEntry", "Form_KeyDown", [](int &, Qt::KeyboardModifiers) {
                throw RuntimeError(RuntimeError::TypeMismatch, "x");
            });
        int keyCode = Qt::Key_F10;
        down(keyCode, Qt::NoModifier);
        // This handler never touches keyCode, so the trap must leave the key unchanged as well.
        QCOMPARE(keyCode, int(Qt::Key_F10));

        QCOMPARE(shown.size(), 2);
        QCOMPARE(readLog().count("Form: frmDataEntry\r\n"), 2);
    }
};

CASHIER_TEST_MAIN(ErrorLogTest)
#include "tst_errorlog.moc"
