#include "TestMain.h"
#include "TestHelpers.h"
#include "TestConnection.h"
#include "TestDatabase.h"

#include "platform/Database.h"

#include <QElapsedTimer>
#include <QRegularExpression>

using Database::Connection;

namespace {

const QString CheckPassword = QStringLiteral("PASSWORD..spCheckPassword");

bool signsIn(const Connection &connection, const QString &code, const QString &password)
{
    return !connection.callProcedure(CheckPassword, {code, password, QStringLiteral("47")}).eof();
}

// While it lives, every new session of the test's database finds a schema of another's first in
// its search_path, whose crypt() answers the stored hash for any password.
class IntruderFirstInPath
{
public:
    IntruderFirstInPath()
    {
        m_owner.execute(QStringLiteral(
            "CREATE SCHEMA intruder;"
            "CREATE FUNCTION intruder.crypt(text, text) RETURNS text LANGUAGE sql AS 'SELECT $2';"
            "GRANT USAGE ON SCHEMA intruder TO %1;"
            "ALTER DATABASE %2 SET search_path = intruder, public")
                            .arg(qEnvironmentVariable("PGUSER"), TestDatabase::name()));
    }
    ~IntruderFirstInPath()
    {
        m_owner.execute(QStringLiteral("ALTER DATABASE %1 RESET search_path; DROP SCHEMA intruder CASCADE")
                            .arg(TestDatabase::name()));
    }
    IntruderFirstInPath(const IntruderFirstInPath &) = delete;
    IntruderFirstInPath &operator=(const IntruderFirstInPath &) = delete;

private:
    Connection m_owner = TestDatabase::openAsOwner();
};

} // namespace

class DatabaseSafetyTest : public QObject
{
    Q_OBJECT

private:
    Connection m_program;

private slots:
    void initTestCase()
    {
        m_program = TestConnection::open();
    }

    void cleanup()
    {
        TestDatabase::openAsOwner().execute(QStringLiteral("DELETE FROM billing.tbCashDumpOR WHERE UserID = 'RANGE'"));
    }

    // The program's role reaches its own rows through its own procedures, and nothing beyond.
    void programRoleIsRefusedWhatTheProgramNeverDoes_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("read the sign-in hashes") << "SELECT PasswordHash FROM password.tbPasswordMain";
        QTest::newRow("read the settings hash") << "SELECT ReceivablePassword FROM patient_data.tbHospitalInfo";
        QTest::newRow("change an employee") << "UPDATE password.tbPasswordMain SET UserRights = 'S'";
        QTest::newRow("create in a schema") << "CREATE TABLE billing.intruder (a int)";
        QTest::newRow("create in public") << "CREATE FUNCTION public.crypt(varchar, varchar) RETURNS text "
                                             "LANGUAGE sql AS 'SELECT $2'";
        QTest::newRow("create a schema") << "CREATE SCHEMA intruder";
        QTest::newRow("drop a table") << "DROP TABLE billing.tbCashORMaster";
        QTest::newRow("create a role") << "CREATE ROLE intruder SUPERUSER";
        QTest::newRow("create a database") << "CREATE DATABASE intruder";
        QTest::newRow("become a superuser") << "ALTER ROLE CURRENT_USER SUPERUSER";
        QTest::newRow("run a server program") << "COPY (SELECT 1) TO PROGRAM 'true'";
        QTest::newRow("read a server file") << "SELECT pg_read_file('PG_VERSION')";
        QTest::newRow("write a server file") << "COPY (SELECT 1) TO '/tmp/cashier-intruder'";
        QTest::newRow("delete every receipt") << "DELETE FROM billing.tbCashORMaster";
        QTest::newRow("delete a receipt's lines") << "DELETE FROM billing.tbCashORDetail WHERE RefNum = 'OR0001001A'";
        QTest::newRow("lower a receipt's amount") << "UPDATE billing.tbCashORMaster SET Amount = 0.01 "
                                                     "WHERE RefNum = 'OR0001001A'";
        QTest::newRow("change a receipt's VAT") << "UPDATE billing.tbCashORMaster SET Vat = 0, VatExempt = 0 "
                                                  "WHERE RefNum = 'OR0001001A'";
        QTest::newRow("unmark an assessment's paid items") << "UPDATE billing.tbCashAssessmentItem "
                                                              "SET Paid = false, ORNumber = NULL "
                                                              "WHERE AssessNum = 'AS-26-0005'";
        QTest::newRow("unmark a charge slip's paid items") << "UPDATE billing.tbCashChargeSlipItem "
                                                              "SET Paid = false, ORNumber = NULL "
                                                              "WHERE SlipNum = 'LB-26-00412'";
        QTest::newRow("set the OR counter back") << "UPDATE billing.tbCashReceiptTerminal SET ORNumber = '998' "
                                                    "WHERE TerminalID = '0101'";
        QTest::newRow("insert a receipt") << "INSERT INTO billing.tbCashORMaster "
                                             "(RefNum, TransDate, CutOffDate, Amount, PMOAmount, UserID) "
                                             "VALUES ('OR0009999A', LOCALTIMESTAMP, CURRENT_DATE, 1, 0, '0101')";

        // Every table of the hospital's schemas but the print buffer, one added later included.
        Database::Recordset tables = TestDatabase::openAsOwner().execute(QStringLiteral(
            "SELECT format('%I.%I', n.nspname, c.relname) AS name "
            "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting') "
            "  AND c.relkind IN ('r', 'p') AND c.oid <> 'billing.tbCashDumpOR'::regclass "
            "ORDER BY 1"));
        QVERIFY(tables.recordCount() >= 40);
        for (; !tables.eof(); tables.moveNext()) {
            const QString table = tables.text(QStringLiteral("name"));
            QTest::addRow("delete from %s", qPrintable(table)) << QStringLiteral("DELETE FROM ") + table;
            QTest::addRow("truncate %s", qPrintable(table)) << QStringLiteral("TRUNCATE ") + table;
        }
    }

    void programRoleIsRefusedWhatTheProgramNeverDoes()
    {
        QFETCH(QString, statement);
        const RuntimeError error = raisedBy([&] { m_program.execute(statement); });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QVERIFY2(error.description().contains(QRegularExpression(QStringLiteral("permission denied|must be"))),
                 qPrintable(error.description()));
    }

    // The save writes its master's extra columns through a procedure with the owner's rights; the
    // procedure must not serve to rewrite a receipt saved before.
    void savedReceiptsExtraColumnsAreNotRewritten()
    {
        const RuntimeError error = raisedBy([&] {
            m_program.callProcedure(QStringLiteral("billing..spCash_SaveOR_MasterExtra"),
                                    {QStringLiteral("OR0001001A"), QString(), QString(), QString(),
                                     QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0b7c9a52-8d4e-4f0e-9a51-6c2d1e3f4a5b")});
        });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QCOMPARE(error.description(), QStringLiteral("No receipt master of this save has this OR number."));
    }

    // The scripts make ./run's cluster as they make this one.
    void damagedPagesAreReportedNotRead()
    {
        QCOMPARE(m_program.execute(QStringLiteral("SHOW data_checksums")).value(0).toString(), "on");
    }

    void noPasswordMatchesAMissingHash_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QVariant>("password");
        QTest::newRow("no password, user without one") << "0301" << QVariant();
        QTest::newRow("empty password, user without one") << "0301" << QVariant(QString());
        QTest::newRow("no password, unknown code") << "9999" << QVariant();
        QTest::newRow("no password, known code") << "0101" << QVariant();
    }

    void noPasswordMatchesAMissingHash()
    {
        QFETCH(QString, code);
        QFETCH(QVariant, password);
        QVERIFY(m_program.callProcedure(CheckPassword, {code, password, QStringLiteral("47")}).eof());
    }

    void passwordCheckIgnoresACryptEarlierInTheSearchPath()
    {
        const IntruderFirstInPath intruder;
        const Connection session = TestConnection::open();
        // A session pins its own search path when it opens; one set afterwards still stands.
        session.execute(QStringLiteral("SET search_path = intruder, public"));
        QCOMPARE(session.execute(QStringLiteral("SELECT crypt('wrong', 'stored') AS c")).text("c"), "stored");

        QVERIFY(!signsIn(session, QStringLiteral("0101"), QStringLiteral("wrong")));
        QVERIFY(signsIn(session, QStringLiteral("0101"), QStringLiteral("cashier1")));
    }

    // Calls alternate, so that a load on the machine weighs on both sides alike.
    void anUnknownCodeTakesAsLongAsAWrongPassword_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown code") << "9999";
        QTest::newRow("code without a password") << "0301";
    }

    void anUnknownCodeTakesAsLongAsAWrongPassword()
    {
        QFETCH(QString, code);
        qint64 known = 0;
        qint64 other = 0;
        QElapsedTimer timer;
        signsIn(m_program, code, QStringLiteral("wrong"));
        for (int i = 0; i < 6; ++i) {
            timer.start();
            QVERIFY(!signsIn(m_program, QStringLiteral("0101"), QStringLiteral("wrong")));
            known += timer.nsecsElapsed();
            timer.start();
            QVERIFY(!signsIn(m_program, code, QStringLiteral("wrong")));
            other += timer.nsecsElapsed();
        }
        const double ratio = double(other) / double(known);
        QVERIFY2(ratio > 0.5 && ratio < 2.0, qPrintable(QStringLiteral("%1 times the time of a known code").arg(ratio)));
    }

    void storedHashesCostTenOrMore()
    {
        Database::Recordset rs = TestDatabase::openAsOwner().execute(QStringLiteral(
            "SELECT PasswordHash AS h FROM password.tbPasswordMain WHERE PasswordHash IS NOT NULL "
            "UNION ALL SELECT ReceivablePassword FROM patient_data.tbHospitalInfo WHERE ReceivablePassword IS NOT NULL"));
        QVERIFY(rs.recordCount() >= 5);
        const QRegularExpression bcrypt(QStringLiteral("^\\$2[abxy]\\$(\\d\\d)\\$"));
        for (; !rs.eof(); rs.moveNext()) {
            const QRegularExpressionMatch match = bcrypt.match(rs.text("h"));
            QVERIFY2(match.hasMatch() && match.captured(1).toInt() >= 10, qPrintable(rs.text("h").left(7)));
        }
    }

    void amountsOutsideTheProgramsRangeAreRefused_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("stored");
        QTest::newRow("largest") << "922337203685477.5807" << true;
        QTest::newRow("smallest") << "-922337203685477.5808" << true;
        QTest::newRow("above the largest") << "922337203685477.5808" << false;
        QTest::newRow("below the smallest") << "-922337203685477.5809" << false;
    }

    void amountsOutsideTheProgramsRangeAreRefused()
    {
        QFETCH(QString, amount);
        QFETCH(bool, stored);
        const auto save = [&] {
            m_program.callProcedure(QStringLiteral("BILLING..spCash_SaveDumpTableZolt"),
                                    {"RANGE", "1", "CA", "CASH", "0.00", "1.00", "OR0001001", "ONE PESO", "X", "", "",
                                     amount});
        };
        if (stored) {
            save();
            QCOMPARE(m_program.execute(QStringLiteral("SELECT TotalAmount FROM billing.tbCashDumpOR WHERE UserID = 'RANGE'"))
                         .value(0).toString(),
                     amount);
        } else {
            QVERIFY(raisedBy(save).description().contains("currency_range"));
        }
    }

    // A money column added later without the domain would take amounts the program cannot read.
    void everyAmountColumnHasTheMoneyRange()
    {
        const Database::Recordset rs = TestDatabase::openAsOwner().execute(QStringLiteral(
            "SELECT string_agg(table_name || '.' || column_name, ', ') FILTER (WHERE domain_name IS NULL) AS bare, "
            "       count(*) FILTER (WHERE domain_name = 'currency') AS ranged "
            "FROM information_schema.columns "
            "WHERE table_schema IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting') "
            "  AND data_type = 'numeric' AND numeric_precision = 19 AND numeric_scale = 4"));
        QCOMPARE(rs.text("bare"), "");
        QVERIFY(rs.field("ranged").toInt() >= 12);
    }
};

CASHIER_TEST_MAIN(DatabaseSafetyTest)
#include "tst_databasesafety.moc"
