#include "TestMain.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

constexpr int StartTimeoutMs = 60000;
constexpr int EndTimeoutMs = 30000;

// The program as the build leaves it, beside the folder of the test executables.
QString builtProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../Cashier"));
}

// With Qt's paint log on, a window reaching the screen is logged under its name.
bool shownOnScreen(const QByteArray &errorOutput, const QString &window)
{
    const QRegularExpression flushed(QStringLiteral("Flushing .*name=\"%1\"").arg(window));
    return flushed.match(QString::fromLocal8Bit(errorOutput)).hasMatch();
}

// What the program itself wrote to its error output, the paint log left out.
QByteArray withoutPaintLog(const QByteArray &errorOutput)
{
    QByteArrayList lines = errorOutput.split('\n');
    lines.removeIf([](const QByteArray &line) { return line.startsWith("qt.widgets.painting"); });
    return lines.join('\n');
}

// The sessions the program's role holds on this test's database.
int programSessions()
{
    return TestDatabase::openAsOwner()
        .execute(QStringLiteral("SELECT count(*) AS n FROM pg_stat_activity WHERE datname = current_database() "
                                "AND usename = ?"),
                 {qEnvironmentVariable("PGUSER")})
        .field(QStringLiteral("n"))
        .toInt();
}

} // namespace

class DisplayLossTest : public QObject
{
    Q_OBJECT

private slots:
    // The X server ends under the running program, as when a session is logged out or a remote
    // display drops: the program ends by itself rather than by a signal, its database session is
    // closed, and its error log says why it ended.
    void theProgramEndsCleanlyWhenItsDisplayGoes()
    {
        // A copy of the program of the test's own, so that the error log beside it is the test's.
        QTemporaryDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("displayloss-XXXXXX")));
        QVERIFY(folder.isValid());
        const QString program = folder.filePath(QStringLiteral("Cashier"));
        QVERIFY(QFile::copy(builtProgram(), program));

        QProcess display;
        display.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        const auto stopDisplay = qScopeGuard([&display] {
            display.kill();
            display.waitForFinished();
        });
        QVERIFY2(display.waitForStarted(), qPrintable(display.errorString()));
        // Xvfb takes a free display and writes its number once it accepts clients.
        QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine(), StartTimeoutMs);
        const QString number = QString::fromLatin1(display.readLine().trimmed());

        QProcess cashier;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
        cashier.setProcessEnvironment(environment);
        QByteArray errorOutput;
        connect(&cashier, &QProcess::readyReadStandardError, this,
                [&] { errorOutput += cashier.readAllStandardError(); });
        cashier.start(program);
        const auto stopProgram = qScopeGuard([&cashier] {
            cashier.kill();
            cashier.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(shownOnScreen(errorOutput, QStringLiteral("frmLogin")), StartTimeoutMs);
        QCOMPARE(programSessions(), 1);

        display.terminate();
        QVERIFY(display.waitForFinished(EndTimeoutMs));
        QVERIFY(cashier.waitForFinished(EndTimeoutMs));
        QVERIFY2(cashier.exitStatus() == QProcess::NormalExit, withoutPaintLog(errorOutput).constData());
        QCOMPARE(cashier.exitCode(), EXIT_FAILURE);

        QFile log(folder.filePath(QStringLiteral("CASHIER.ERR")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray records = log.readAll();
        QVERIFY2(records.contains("The program ended because its display went away (The X11 connection broke"),
                 records.constData());
        QVERIFY(records.contains("Form: Cashier\r\nProcedure: Main\r\n"));
        QTRY_COMPARE(programSessions(), 0);
    }
};

CASHIER_TEST_MAIN(DisplayLossTest)
#include "tst_displayloss.moc"
