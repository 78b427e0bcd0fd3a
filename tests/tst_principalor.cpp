#include "TestMain.h"
#include "TestHelpers.h"
#include "Control.h"
#include "DraftBuilder.h"
#include "HospitalTables.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "RaisedErrors.h"
#include "SignedInCalls.h"
#include "TestSession.h"
#include "WindowFocus.h"

#include "core/DatabaseCommand.h"
#include "core/ORStyles.h"
#include "core/ReceiptCommands.h"
#include "core/ReceiptSave.h"
#include "maintenance/frmPrincipalOR.h"
#include "platform/TransactionGuard.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "shell/Module1.h"
#include "shell/frmReport.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <optional>

using ReportEngine::Report;

namespace {

const QString collector = QStringLiteral("0101");
const QString headCashier = QStringLiteral("0201");
const QString NothingRefused = QStringLiteral("(nothing refused)");

// Where a transaction leaves the server's checks: all at its commit, all run at once by SET
// CONSTRAINTS ALL IMMEDIATE and each later one at the end of its statement, or at the commit of
// steps taken inside a savepoint released before it.
enum class Variant { Plain, Immediate, Savepoint };

const QMap<Variant, const char *> VariantNames = {
    {Variant::Plain, "at commit"},
    {Variant::Immediate, "after SET CONSTRAINTS ALL IMMEDIATE"},
    {Variant::Savepoint, "in a released savepoint"},
};

// What a row's steps start from, written by the owner, whom the server's checks do not bind: the
// demo as it is, or a principal OR carried by 0101's receipts that an older version let 0102 hold
// by its OR series (over a row of no collector) or by its row.
enum class Before { Demo, SeriesOf0102, RowOf0102 };

// The server's date, which a collector's environment proposes as the collection date.
QDate serverDate(const Database::Connection &connection)
{
    return connection.execute(QStringLiteral("SELECT LOCALTIMESTAMP::date AS Today"))
        .field(QStringLiteral("Today"))
        .toDate();
}

// The principal OR that the collector's OR series names.
QString seriesPrincipalOR(const Database::Connection &owner, const QString &collector)
{
    return owner
        .execute(QStringLiteral("SELECT PrinORNumber FROM billing.tbCashReceiptTerminal WHERE TerminalID = ?"),
                 {collector})
        .text(QStringLiteral("PrinORNumber"));
}

// The steps of a row, taken by the signed-in employee as the collector, in one transaction of the
// variant, separated by ";": "record:P" records the principal OR P as the environment does,
// "series:P" names it in the collector's OR series, "receipt" saves a receipt under the series,
// "move:OR,P" moves the receipt OR of batch 2 to P, "sql:STATEMENT" sends a statement of its own.
// The checks are run early at "|", or before the first step of a row without one: a receipt's
// postings written before its master are refused once checked alone.
class PrincipalORSteps
{
public:
    PrincipalORSteps(Database::Connection connection, Database::Connection owner, QString collector)
        : m_connection(std::move(connection)), m_owner(std::move(owner)), m_collector(std::move(collector))
    {
    }

    std::optional<QString> failureOf(const QString &steps, Variant variant) const
    {
        return ::failureOf([&] {
            Database::TransactionGuard transaction(m_connection);
            if (variant == Variant::Savepoint)
                m_connection.execute(QStringLiteral("SAVEPOINT s"));
            const QStringList taken = steps.split(u';');
            if (variant == Variant::Immediate && !taken.contains(u"|"))
                checkEarly();
            for (const QString &step : taken) {
                if (step != u"|")
                    take(step.section(u':', 0, 0), step.section(u':', 1));
                else if (variant == Variant::Immediate)
                    checkEarly();
            }
            if (variant == Variant::Savepoint)
                m_connection.execute(QStringLiteral("RELEASE SAVEPOINT s"));
            transaction.commit();
        });
    }

private:
    void checkEarly() const { m_connection.execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")); }

    void take(const QString &name, const QString &value) const
    {
        if (name == u"record")
            DatabaseCommand(QStringLiteral("BILLING..spCash_SavePrincipalOR"),
                            {value, serverDate(m_connection), m_collector, serverDate(m_connection).addDays(1),
                             QStringLiteral("1")})
                .run(m_connection);
        else if (name == u"series")
            Module1::BuildUpdateReceiptSQL(series(value), 5001).run(m_connection);
        else if (name == u"receipt")
            saveReceipt();
        else if (name == u"move")
            DatabaseCommand(QStringLiteral("BILLING..spCash_UpdateORMaster"),
                            {value.section(u',', 0, 0), value.section(u',', 1), QStringLiteral("2")})
                .run(m_connection);
        else if (name == u"sql")
            m_connection.execute(value);
        else
            QFAIL(qPrintable(QStringLiteral("no step ") + name));
    }

    // The collector's OR series as stored (a new one for a collector without), naming the principal
    // OR, with the batch and the shift of its principal OR's row.
    SaveSession series(const QString &principalOR) const
    {
        const Database::Recordset stored = m_owner.execute(
            QStringLiteral("SELECT t.Suffix, t.CashierName, t.Batch, t.ReceiptType, p.Shift "
                           "FROM billing.tbCashReceiptTerminal t "
                           "LEFT JOIN billing.tbCashPrincipalOR p ON p.PrincipalOR = t.PrinORNumber "
                           "WHERE t.TerminalID = ?"),
            {m_collector});
        const auto column = [&](const char *name, const char *none) {
            return stored.eof() ? QString::fromLatin1(none) : stored.text(QString::fromLatin1(name));
        };
        return {.collector = m_collector,
                .cashierName = column("CashierName", "ANA SANTOS"),
                .cutOffDate = serverDate(m_connection),
                .principalOR = principalOR,
                .batch = column("Batch", "1"),
                .shift = column("Shift", "1"),
                .orFrom = 1,
                .orTo = 99999999,
                .orSuffix = column("Suffix", ""),
                .receiptStyle = column("ReceiptType", "A"),
                .serverDate = QStringLiteral("12/14/2026 2:05:09 PM"),
                .employeeCode = m_collector};
    }

    // A laboratory line typed by hand, paid in cash, under the collector's stored series.
    void saveReceipt() const
    {
        const SaveSession session = series(seriesPrincipalOR(m_owner, m_collector));
        ReceiptDraft draft = CashReceipt(QStringLiteral("OR0007001") + session.orSuffix, QStringLiteral("REYES, ANA"));
        AddTypedLine(draft, QStringLiteral("M-7001"), 100.0);
        PayInCash(draft);
        ReceiptSave(m_connection, session, draft).post(7001);
    }

    const Database::Connection m_connection;
    const Database::Connection m_owner;
    const QString m_collector;
};

// One row of the case per variant, followed by the values of the table's further columns.
template <typename... Columns>
void addVariants(const char *name, const Columns &...columns)
{
    for (auto variant = VariantNames.cbegin(); variant != VariantNames.cend(); ++variant)
        ((QTest::addRow("%s, %s", name, variant.value()) << variant.key()) << ... << columns);
}

// The parameters of OR_SERIES.rpt in the order the cases list their values.
const QStringList parameterNames = {"@PRINCIPALOR", "RECEIPTNUM",   "PAYOR",          "COLLECTIONDATE",
                                    "REMITTANCEDATE", "CASHAMOUNT", "CHECKAMOUNT",    "BATCHSERIES1",
                                    "BATCHAMOUNT1",   "BATCHCOUNT1", "BATCHSERIES2",  "BATCHAMOUNT2",
                                    "BATCHCOUNT2",    "CASHIER",    "USERID",         "PAYMODE"};

} // namespace

Q_DECLARE_METATYPE(Variant)
Q_DECLARE_METATYPE(Before)

// The principal OR summary: the window proposes the environment's principal OR, and "&View"
// shows OR_SERIES.rpt with the collection under the principal OR typed, by name, as the
// receipts on file give it; its PDF reads the values back.
//
// A principal OR belongs to the collector whose receipts carry it: whatever a signed-in employee
// sends through the program's role, in any order, in a savepoint or checked early, the server
// gives it to no other collector and leaves every table as it was; the collector who holds it, and
// one taking a principal OR no one holds, are served.
class PrincipalORTest : public QObject
{
    Q_OBJECT

    MessageRecorder messages;
    QTemporaryDir m_files;
    std::unique_ptr<HospitalTables> m_tables;
    EmployeeConnections m_employees;

    // The state the row starts from, written by the owner.
    void prepare(Before before)
    {
        const Database::Connection &owner = m_tables->owner();
        const QDate today = serverDate(m_employees.of(QStringLiteral("0102")));
        if (before == Before::SeriesOf0102) {
            owner.executeNonQuery(QStringLiteral("UPDATE billing.tbCashReceiptTerminal "
                                                 "SET PrinORNumber = 'PR-2025-117' WHERE TerminalID = '0102'"));
            owner.executeNonQuery(QStringLiteral("INSERT INTO billing.tbCashPrincipalOR "
                                                 "(PrincipalOR, ReportDate, Shift) VALUES ('PR-2025-117', ?, '2')"),
                                  {today});
        } else if (before == Before::RowOf0102) {
            owner.executeNonQuery(QStringLiteral("INSERT INTO billing.tbCashPrincipalOR (PrincipalOR, ReportDate, "
                                                 "Shift, UserID) VALUES ('PR-2025-117', ?, '2', '0102')"),
                                  {today});
        }
    }

    QString collectorOfRow(const QString &principalOR) const
    {
        return m_tables->owner()
            .execute(QStringLiteral("SELECT UserID FROM billing.tbCashPrincipalOR WHERE PrincipalOR = ?"),
                     {principalOR})
            .text(QStringLiteral("UserID"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(TestSession::signIn(collector, "cashier1"));
        QVERIFY(m_files.isValid());
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "poppler-utils is not installed");
        Module1::gCashierID = collector;
        Module1::gPrincipalOR = QStringLiteral("PR-2026-001");
        Module1::gHeadCashierID = headCashier;
        Module1::gHospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
        m_tables = std::make_unique<HospitalTables>();
    }

    void init()
    {
        messages.clear();
        m_tables->keep();
    }

    void cleanup() { m_tables->restore(); }

    void cleanupTestCase() { m_tables.reset(); }

    // One case per principal OR: the collector's booklet of four receipts in batch 1; another
    // collector's with one receipt in batch 2 and no remittance date; one whose only receipt is
    // cancelled; one not on file, which prints with its dates empty.
    void theSummaryShowsTheCollectionUnderThePrincipalOR_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("four receipts in batch 1")
            << "pr-2026-001"
            << QStringList{"PR-2026-001", "PR-2026-001", "JUAN S. DELA CRUZ", "12/14/2026", "12/15/2026", "3585.5",
                           "1475.25", "OR0001001 - OR0001002A", "6060.75", "4", "", "0", "0", "Ana Santos", collector,
                           "CASH"}
            << "6060.75"
            << QStringList{"OR0001001 - OR0001002A", "6,060.75", "3,585.50", "1,475.25", "JUAN S. DELA CRUZ",
                           "12/14/2026", "12/15/2026", "Ana Santos"};
        QTest::newRow("another collector's, batch 2, no remittance date")
            << "PR-2026-002"
            << QStringList{"PR-2026-002", "PR-2026-002", "MARIA L. REYES", "12/14/2026", "", "89.75", "0", "",
                           "0", "0", "OR0000500B - OR0000500B", "89.75", "1", "Ana Santos", collector, "CASH"}
            << "89.75" << QStringList{"OR0000500B - OR0000500B", "89.75", "MARIA L. REYES"};
        QTest::newRow("its one receipt cancelled")
            << "PR-2026-000"
            << QStringList{"PR-2026-000", "PR-2026-000", "JUAN S. DELA CRUZ", "12/11/2026", "12/12/2026", "0", "0",
                           "", "0", "0", "", "0", "0", "Ana Santos", collector, "CASH"}
            << "0" << QStringList{"12/11/2026", "12/12/2026", "0.00"};
        QTest::newRow("not on file")
            << "PR-1999-999"
            << QStringList{"PR-1999-999", "PR-1999-999", "", "", "", "0", "0", "", "0", "0", "", "0", "0",
                           "Ana Santos", collector, "CASH"}
            << "0" << QStringList{"PR-1999-999", "0.00"};
    }

    void theSummaryShowsTheCollectionUnderThePrincipalOR()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, values);
        QFETCH(QString, total);
        QFETCH(QStringList, printed);
        frmPrincipalOR window;
        window.show();
        giveKeyboardTo(&window);
        QVERIFY(QTest::qWaitFor([&] { return takesKeys(&window); }));
        auto *number = control<QLineEdit>(&window, "txtPrincipalOR");
        QCOMPARE(number->text(), Module1::gPrincipalOR);
        QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(number, typed);
        QCOMPARE(number->text(), typed.toUpper());

        QString title;
        std::shared_ptr<Report> report;
        const QString pdf = m_files.filePath(QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        ModalDriver driver;
        driver.then([&](QWidget *viewer) {
            title = viewer->windowTitle();
            report = static_cast<frmReport *>(viewer)->crvReport()->reportSource();
            report->exportPdf(pdf);
            viewer->close();
        });
        QTest::mouseClick(control<QPushButton>(&window, "cmdView"), Qt::LeftButton);
        QTRY_VERIFY(driver.finished());
        QCOMPARE(driver.windowsLeftOpen(), 0);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(title, "Receipt Viewing");
        QVERIFY(report);

        QStringList given;
        for (const QString &name : parameterNames)
            given << report->parameterField(name)->value().toString();
        QCOMPARE(given, values);
        QCOMPARE(report->parameterField("AMOUNTINWORDS")->value().toString(),
                 ORStyles::AmountInWords(Currency::fromText(total)));
        const QString text = PdfText(pdf);
        QStringList expected = printed;
        expected << values.at(1) << "SAN ISIDRO GENERAL HOSPITAL" << "PRINCIPAL O.R. SUMMARY"
                 << ORStyles::AmountInWords(Currency::fromText(total));
        for (const QString &part : expected)
            QVERIFY2(text.contains(part.simplified()), qPrintable(part + " missing from:\n" + text));
    }

    // "&Close" ends the window without printing.
    void closeEndsTheWindow()
    {
        frmPrincipalOR window;
        window.show();
        QTest::mouseClick(control<QPushButton>(&window, "cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(!window.isVisible());
        QVERIFY(messages.shown.isEmpty());
    }

    // Another collector's principal OR, carried by 0101's receipts with its row or without one,
    // given to a collector by each way there is, in either order, written as typed; and the
    // statements the role may not send at all.
    void anotherCollectorsPrincipalORIsRefused_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<Before>("before");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("refusal");
        const QString heldBy0101And = QStringLiteral("Principal OR PR-2025-117 would belong to collectors 0101 and %1; "
                                                     "a principal OR belongs to one collector.");
        const QString assigned = QStringLiteral("The Principal OR entered is already assigned to another collector.");
        addVariants("0201 records PR-2026-003, 0101's, as the environment does", QStringLiteral("0201"), Before::Demo,
                    QStringLiteral("record:PR-2026-003;series:PR-2026-003"), assigned);
        addVariants("0201 records PR-2025-117, carried by 0101's receipts, without a row", QStringLiteral("0201"),
                    Before::Demo, QStringLiteral("record:PR-2025-117"), heldBy0101And.arg(u"0201"));
        addVariants("0201 names pr-2025-117 with blanks around it in its series", QStringLiteral("0201"), Before::Demo,
                    QStringLiteral("series: pr-2025-117 "), heldBy0101And.arg(u"0201"));
        addVariants("0201 names PR-2025-117 in its series, then records it", QStringLiteral("0201"), Before::Demo,
                    QStringLiteral("series:PR-2025-117;record:PR-2025-117"), heldBy0101And.arg(u"0201"));
        addVariants("0102 saves a receipt under PR-2025-117, which its series named before", QStringLiteral("0102"),
                    Before::SeriesOf0102, QStringLiteral("receipt;|"), heldBy0101And.arg(u"0102"));
        addVariants("0102 moves its OR0000500B to PR-2025-117, recorded as 0102's before", QStringLiteral("0102"),
                    Before::RowOf0102, QStringLiteral("move:OR0000500B,PR-2025-117"), heldBy0101And.arg(u"0102"));
        addVariants("0201 inserts a row of PR-2025-117", QStringLiteral("0201"), Before::Demo,
                    QStringLiteral("sql:INSERT INTO billing.tbCashPrincipalOR (PrincipalOR, UserID) "
                                   "VALUES ('PR-2025-117', '0201')"),
                    QStringLiteral("permission denied for table tbcashprincipalor"));
        addVariants("0201 hands PR-2026-003's row to itself", QStringLiteral("0201"), Before::Demo,
                    QStringLiteral("sql:UPDATE billing.tbCashPrincipalOR SET UserID = '0201' "
                                   "WHERE PrincipalOR = 'PR-2026-003'"),
                    QStringLiteral("permission denied for table tbcashprincipalor"));
        addVariants("0201 names PR-2026-003 in 0102's series", QStringLiteral("0201"), Before::Demo,
                    QStringLiteral("sql:UPDATE billing.tbCashReceiptTerminal SET PrinORNumber = 'PR-2026-003' "
                                   "WHERE TerminalID = '0102'"),
                    QStringLiteral("permission denied for table tbcashreceiptterminal"));
    }

    void anotherCollectorsPrincipalORIsRefused()
    {
        QFETCH(Variant, variant);
        QFETCH(QString, employee);
        QFETCH(Before, before);
        QFETCH(QString, steps);
        QFETCH(QString, refusal);
        prepare(before);
        const QMap<QString, QString> kept = m_tables->fingerprints();
        const PrincipalORSteps calls(m_employees.of(employee), m_tables->owner(), employee);

        QCOMPARE(calls.failureOf(steps, variant).value_or(NothingRefused), refusal);
        QCOMPARE(m_tables->changedSince(kept), QStringList());
    }

    void aPrincipalORNoOtherCollectorHoldsIsServed_data()
    {
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("principalOR");
        addVariants("0101 records PR-2026-003, which its receipts carry", QStringLiteral("0101"),
                    QStringLiteral("PR-2026-003"));
        addVariants("0101 records PR-2025-117, which its receipts carry, without a row", QStringLiteral("0101"),
                    QStringLiteral("PR-2025-117"));
        addVariants("0201 records PR-2026-004, which no one holds", QStringLiteral("0201"),
                    QStringLiteral("PR-2026-004"));
    }

    // As the environment records it: the principal OR's row, then the series naming it.
    void aPrincipalORNoOtherCollectorHoldsIsServed()
    {
        QFETCH(Variant, variant);
        QFETCH(QString, employee);
        QFETCH(QString, principalOR);
        const PrincipalORSteps calls(m_employees.of(employee), m_tables->owner(), employee);

        const QString steps = QStringLiteral("record:%1;series:%1").arg(principalOR);

        QCOMPARE(calls.failureOf(steps, variant).value_or(NothingRefused), NothingRefused);
        QCOMPARE(collectorOfRow(principalOR), employee);
        QCOMPARE(seriesPrincipalOR(m_tables->owner(), employee), principalOR);
    }
};

CASHIER_TEST_MAIN(PrincipalORTest)
#include "tst_principalor.moc"
