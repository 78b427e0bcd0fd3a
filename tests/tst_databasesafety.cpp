/*
 * Checks against a live PostgreSQL test database that the cashier program's role can do only what
 * the program needs, that the server procedures refuse to change receipts already saved, and that
 * the password checks hold up when misused. A single program connection and a HospitalTables
 * snapshot are made once; after every test the cleanup deletes dump rows written under the user
 * 'RANGE' and restores the kept tables, so tests that write leave nothing behind. Most tests pair
 * a _data slot that builds rows with a slot that fetches each row and checks it. Two RAII helpers
 * change settings for the whole database as its owner and undo them in their destructors.
 */
#include "TestMain.h"
#include "TestHelpers.h"
#include "HospitalTables.h"
#include "TestConnection.h"
#include "TestDatabase.h"

#include "core/DatabaseCommand.h"
#include "platform/Database.h"
#include "platform/TransactionGuard.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <memory>

using Database::Connection;

namespace {


// A receipt saved the day before, by cheque and card, under the principal OR PR-2026-003, batch 1.
const QString SavedReceipt = QStringLiteral("OR0001205A");
// The reference under which a save posts a package's items of that receipt.
const QString SavedItemsReference = QStringLiteral("AS0001205A");
// The refusal that most rows of the save-procedure test expect; it is compared whole, so it must
// match the server's message word for word.
const QString IssuedMessage = QStringLiteral("This OR number has already been issued.");

// Reads as the owner, so the program role's grants play no part, the smallest AssessID of one
// assessment, cast to text; the save-procedure data uses it to name one item of the saved
// receipt's assessment and one item of an unpaid assessment.
QString firstItemOf(const QString &assessNum)
{
    return TestDatabase::openAsOwner()
        .execute(QStringLiteral("SELECT min(AssessID)::varchar AS id FROM billing.tbCashAssessmentItem "
                                "WHERE AssessNum = ?"),
                 {assessNum})
        .text(QStringLiteral("id"));
}

// A step that the same transaction takes before the call under test.
enum class Before { Nothing, ReceiptMoved, OtherReceiptRefunded, ReceiptRefunded };

// The password check and its answer, as the program's sign-in calls them, with the password as
// given (a null one too).
bool signsIn(const Connection &connection, const QString &code, const QVariant &password)
{
    // The first procedure answers with a Ticket field, and that ticket alone is passed on, as the
    // program's sign-in does.
    const QString ticket = connection
                               .callProcedure(QStringLiteral("PASSWORD..spCheckPassword"), {code, password})
                               .text(QStringLiteral("Ticket"));
    // A sign-in counts as successful only when the second procedure returns at least one row for
    // the ticket.
    return !connection.callProcedure(QStringLiteral("PASSWORD..spSignIn"), {ticket}).eof();
}

// While it lives, every new session of the test's database finds a schema of another's first in
// its search_path, whose crypt() answers the stored hash for any password.
class IntruderFirstInPath
{
public:
    // As the owner, creates a crypt() that returns its second argument, the salt, so a check
    // comparing crypt(password, hash) with the hash passes for any password. It grants the role
    // named by PGUSER use of that crypt() and makes the schema the database's default first entry.
    // A database-level SET applies only to sessions opened after it.
    IntruderFirstInPath()
    {
        m_owner.execute(QStringLiteral(
            "CREATE SCHEMA intruder;"
            "CREATE FUNCTION intruder.crypt(text, text) RETURNS text LANGUAGE sql AS 'SELECT $2';"
            "GRANT USAGE ON SCHEMA intruder TO %1;"
            "GRANT EXECUTE ON FUNCTION intruder.crypt(text, text) TO %1;"
            "ALTER DATABASE %2 SET search_path = intruder, public")
                            .arg(qEnvironmentVariable("PGUSER"), TestDatabase::name()));
    }
    // Resets the database default and drops the schema; CASCADE also removes the function created
    // inside it.
    ~IntruderFirstInPath()
    {
        m_owner.execute(QStringLiteral("ALTER DATABASE %1 RESET search_path; DROP SCHEMA intruder CASCADE")
                            .arg(TestDatabase::name()));
    }
    // Copying is deleted so the schema is created once and dropped once.
    IntruderFirstInPath(const IntruderFirstInPath &) = delete;
    IntruderFirstInPath &operator=(const IntruderFirstInPath &) = delete;

private:
    // Built by the member initializer before the constructor body runs, so the owner connection
    // exists for both statements.
    Connection m_owner = TestDatabase::openAsOwner();
};

// While it lives, wrong passwords slow no password check down; afterwards the slowdown is as it
// was, and the failures counted meanwhile are gone, so that they slow no later check.
class NoSignInSlowdown
{
public:
    NoSignInSlowdown()
    {
        // Keeps the current delays and the time at which it started, as text, to restore them
        // later and to bound the clean-up of failures.
        const Database::Recordset policy = m_owner.execute(QStringLiteral(
            "SELECT FirstDelayMs, LongestDelayMs, localtimestamp::text AS since FROM password.tbSignInPolicy"));
        m_firstDelay = policy.field(QStringLiteral("FirstDelayMs"));
        m_longestDelay = policy.field(QStringLiteral("LongestDelayMs"));
        m_since = policy.text(QStringLiteral("since"));
        // This UPDATE has no WHERE, so it zeroes the delays in every row of the policy table.
        m_owner.executeNonQuery(
            QStringLiteral("UPDATE password.tbSignInPolicy SET FirstDelayMs = 0, LongestDelayMs = 0"));
    }
    ~NoSignInSlowdown()
    {
        m_owner.executeNonQuery(
            QStringLiteral("UPDATE password.tbSignInPolicy SET FirstDelayMs = ?, LongestDelayMs = ?"),
            {m_firstDelay, m_longestDelay});
        // Deletes only failures logged at or after the saved start time; failures from before
        // stay, so earlier counts are unchanged.
        m_owner.executeNonQuery(
            QStringLiteral("DELETE FROM password.tbSignInFailure WHERE FailedAt >= ?::timestamp"), {m_since});
    }
    NoSignInSlowdown(const NoSignInSlowdown &) = delete;
    NoSignInSlowdown &operator=(const NoSignInSlowdown &) = delete;

private:
    Connection m_owner = TestDatabase::openAsOwner();
    QVariant m_firstDelay;
    QVariant m_longestDelay;
    QString m_since;
};

} // namespace

// Registers Before with Qt's meta-type system, which QTest::addColumn<Before> and QFETCH require.
Q_DECLARE_METATYPE(Before)

class DatabaseSafetyTest : public QObject
{
    Q_OBJECT

private:
    // The connection under the program's own role; most tests act through it, so refusals show
    // what the program itself could do.
    Connection m_program;
    // Snapshot of the hospital tables, kept once and restored after each test; the save-procedure
    // test also compares its fingerprints.
    std::unique_ptr<HospitalTables> m_tables;

private slots:
    void initTestCase()
    {
        m_program = TestConnection::open();
        m_tables = std::make_unique<HospitalTables>();
        // keep() records the state that every later restore() returns to, so it must come before
        // the first test writes anything.
        m_tables->keep();
    }

    void cleanup()
    {
        // Removes what the amount test stored through the dump procedure, which is keyed by the
        // user 'RANGE'.
        TestDatabase::openAsOwner().execute(QStringLiteral("DELETE FROM billing.tbCashDumpOR WHERE UserID = 'RANGE'"));
        m_tables->restore();
    }

    // The program's role reaches its own rows through its own procedures, and nothing beyond.
    void programRoleIsRefusedWhatTheProgramNeverDoes_data()
    {
        // Each row is one statement the program role must be refused outright.
        QTest::addColumn<QString>("statement");
        QTest::newRow("read the sign-in hashes") << "SELECT PasswordHash FROM password.tbPasswordMain";
        QTest::newRow("read the settings hash") << "SELECT ReceivablePassword FROM patient_data.tbHospitalInfo";
        QTest::newRow("change an employee") << "UPDATE password.tbPasswordMain SET UserRights = 'S'";
        QTest::newRow("create in a schema") << "CREATE TABLE billing.intruder (a int)";
        // A public crypt() would shadow the one the password check calls, as IntruderFirstInPath
        // does below with the owner's help.
        QTest::newRow("create in public") << "CREATE FUNCTION public.crypt(varchar, varchar) RETURNS text "
                                             "LANGUAGE sql AS 'SELECT $2'";
        QTest::newRow("create a schema") << "CREATE SCHEMA intruder";
        QTest::newRow("drop a table") << "DROP TABLE billing.tbCashORMaster";
        QTest::newRow("create a role") << "CREATE ROLE intruder SUPERUSER";
        QTest::newRow("create a database") << "CREATE DATABASE intruder";
        QTest::newRow("become a superuser") << "ALTER ROLE CURRENT_USER SUPERUSER";
        QTest::newRow("lift its connection limit") << "ALTER ROLE CURRENT_USER CONNECTION LIMIT -1";
        QTest::newRow("run a server program") << "COPY (SELECT 1) TO PROGRAM 'true'";
        QTest::newRow("read a server file") << "SELECT pg_read_file('PG_VERSION')";
        QTest::newRow("write a server file") << "COPY (SELECT 1) TO '/tmp/cashier-intruder'";
        // The large-object rows cover each function that creates, writes or grows an object,
        // because any of them could fill the server's storage.
        QTest::newRow("store a large object") << "SELECT lo_from_bytea(0, 'x')";
        QTest::newRow("create a large object") << "SELECT lo_create(0)";
        QTest::newRow("create a large object by mode") << "SELECT lo_creat(-1)";
        QTest::newRow("write a large object") << "SELECT lowrite(0, 'x')";
        QTest::newRow("put into a large object") << "SELECT lo_put(0, 0, 'x')";
        // Large lengths ask the server to grow an object by a large amount in one call.
        QTest::newRow("grow a large object") << "SELECT lo_truncate(0, 1000000000)";
        QTest::newRow("grow a large object far") << "SELECT lo_truncate64(0, 1000000000000)";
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
        QTest::newRow("hand a principal OR to another collector") << "UPDATE billing.tbCashPrincipalOR "
                                                                     "SET UserID = '0101' "
                                                                     "WHERE PrincipalOR = 'PR-2026-002'";
        QTest::newRow("record a principal OR") << "INSERT INTO billing.tbCashPrincipalOR (PrincipalOR, UserID) "
                                                  "VALUES ('PR-2026-999', '0101')";

        // Every table of the hospital's schemas, one added later included.
        Database::Recordset tables = TestDatabase::openAsOwner().execute(QStringLiteral(
            "SELECT format('%I.%I', n.nspname, c.relname) AS name "
            "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting') "
            "  AND c.relkind IN ('r', 'p') "
            "ORDER BY 1"));
        // A lower bound, so that a catalog query that matched no schema cannot pass by producing
        // no rows.
        QVERIFY(tables.recordCount() >= 40);
        for (; !tables.eof(); tables.moveNext()) {
            const QString table = tables.text(QStringLiteral("name"));
            // Two rows per table, so both DELETE and TRUNCATE are refused for each table found,
            // including any table added later.
            QTest::addRow("delete from %s", qPrintable(table)) << QStringLiteral("DELETE FROM ") + table;
            QTest::addRow("truncate %s", qPrintable(table)) << QStringLiteral("TRUNCATE ") + table;
        }
    }

    void programRoleIsRefusedWhatTheProgramNeverDoes()
    {
        QFETCH(QString, statement);
        // raisedBy runs the statement and returns the RuntimeError it throws. The error must be a
        // database statement error, and its text must contain one of PostgreSQL's privilege
        // refusals, such as "permission denied" or "must be owner".
        const RuntimeError error = raisedBy([&] { m_program.execute(statement); });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QVERIFY2(error.description().contains(QRegularExpression(QStringLiteral("permission denied|must be"))),
                 qPrintable(error.description()));
    }

    // The save writes its master's extra columns through a procedure with the owner's rights; the
    // procedure must not serve to rewrite a receipt saved before.
    void savedReceiptsExtraColumnsAreNotRewritten()
    {
        // Passes the number of a receipt saved before, so the procedure must treat it as none of
        // this save's masters.
        const RuntimeError error = raisedBy([&] {
            m_program.callProcedure(QStringLiteral("billing..spCash_SaveOR_MasterExtra"),
                                    {QStringLiteral("OR0001001A"), QString(), QString(), QString(),
                                     QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0b7c9a52-8d4e-4f0e-9a51-6c2d1e3f4a5b")});
        });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QCOMPARE(error.description(), QStringLiteral("No receipt master of this save has this OR number."));
    }

    // A procedure that only a save calls adds nothing to a receipt saved before: no line, card
    // payment, posting or paid mark under its number or its items' reference, also when the same
    // transaction has changed the receipt through another procedure first. The postings that the
    // refund shares take such a receipt only while items of that receipt are being refunded.
    void saveProceduresAddNothingToASavedReceipt_data()
    {
        // The step taken first in the same transaction; together with procedure and values it
        // makes up one call.
        QTest::addColumn<Before>("before");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("refusal"); // empty: accepted

        const QString r = SavedReceipt;
        // Argument lists are positional; their order must follow each procedure's parameters. All
        // of them name the saved receipt r.
        const QVariantList line{r, "AS-26-0922", "XR", "", "100000.00", "", "0", "0.00", "100000.00", "4102",
                                "PR-2026-003", "0101", "EXTRA LINE", "", "D", "", "", "CASH", "XR", "C"};
        const QVariantList card{r, "VISA", "12/14/2026", "50000.00", "0101", "CASH", "", "CASTILLO, ROSARIO",
                                "EXTRA", "0101", r};
        const auto payment = [](const QString &reference) {
            return QVariantList{"CASTILLO, ROSARIO", "", "", "-100000", "0101", "C", "", "", "", "4102",
                                "12/14/2026", "CASH", "PY", "", "O", reference, "", "AS-26-0922", "1", "",
                                "0.00", "C", "", "CASH", "", "", "", "", "", "", "False"};
        };
        const QVariantList cashTrans{"XR", r, "12/14/2026", "-100000.00", "-1.00", "0101", "XR-0020", "XR", "D006",
                                     "", "4102", "", "-100000.00", "CASH", "", "False"};
        const QVariantList stockCard{"PH", "", "CASH", "PH-0035", "12/14/2026 11:48AM", "PH", r, "-100", "",
                                     "-100000", "0101", "", "", "D", "", "PHARMACY", "", "", "", "AS-26-0922", "O",
                                     "", "", "", "", "False", "0", ""};
        // One item of the assessment paid under the saved receipt, and one of an assessment not
        // yet paid.
        const QString paidItem = firstItemOf(QStringLiteral("AS-26-0922"));
        const QString unpaidItem = firstItemOf(QStringLiteral("AS-26-0011"));

        const auto row = [](const char *name, Before before, const char *procedure, const QVariantList &values,
                            const QString &refusal) {
            QTest::newRow(name) << before << QString::fromLatin1(procedure) << values << refusal;
        };
        row("receipt line", Before::Nothing, "BILLING..spCash_SaveChargeSlips4", line, IssuedMessage);
        row("receipt line after the receipt was moved", Before::ReceiptMoved, "BILLING..spCash_SaveChargeSlips4",
            line, IssuedMessage);
        row("card payment", Before::Nothing, "BILLING..spCash_SaveCardMaster", card, IssuedMessage);
        row("card payment after the receipt was moved", Before::ReceiptMoved, "BILLING..spCash_SaveCardMaster", card,
            IssuedMessage);
        // Keeps r in the card's last field and changes only the first, so the receipt is reached
        // through the other argument.
        QVariantList miscellaneousCard = card;
        miscellaneousCard[0] = QStringLiteral("OR000000");
        row("card payment naming the receipt as its OR", Before::Nothing, "BILLING..spCash_SaveCardMaster",
            miscellaneousCard, IssuedMessage);
        row("communication record", Before::Nothing, "BILLING..spCash_SaveToCommunication2",
            {"XR", r, "CASTILLO, ROSARIO", "100000.00", "1.00", "0101", "XR-0020", "XR", "D006", "", "", "",
             "100000.00"},
            IssuedMessage);
        row("doctor's fee account", Before::Nothing, "billing..spCash_SaveAssessment_Account",
            {"FP", r, "CASTILLO, ROSARIO", "12/14/2026", "100000", "1", "0101", "D005", "XR", "D006", "", "", "8"},
            IssuedMessage);
        row("out-patient slip", Before::Nothing, "billing..spCash_SaveOPDTrans_Slip",
            {"MI", r, "", "1", "D", "CASTILLO, ROSARIO", "100000", "0101", "12/14/2026", "", "0", "", "C", ""},
            IssuedMessage);
        row("package stock card under the items' reference", Before::Nothing,
            "BILLING..spCash_AddPackageToStockcard2",
            {"PH-0035P", "PH", "", "1001B", "PH", SavedItemsReference, "0303", "4102", "D", "", "PHARMACY", "", "",
             "", "", "", "", "", "", "", "False"},
            IssuedMessage);
        row("paid mark of an unpaid assessment item", Before::Nothing, "billing..spCash_MarkAssessment",
            {unpaidItem, r}, IssuedMessage);
        row("paid mark of an unpaid charge slip", Before::Nothing, "billing..spCash_MarkChargeSlip",
            {"LB-26-00420", r}, IssuedMessage);
        // For these procedures the refusal names the assessment and its receipt rather than the
        // common message.
        row("laboratory's order of the receipt's item", Before::Nothing, "BILLING..sp_Cash_SaveLabMaster", {paidItem},
            "Assessment AS-26-0922 has already been paid under OR OR0001205A.");
        row("generic order of the receipt's item", Before::Nothing, "BILLING..spCash_SaveGenericMaster", {paidItem},
            "Assessment AS-26-0922 has already been paid under OR OR0001205A.");
        row("payment record", Before::Nothing, "billing..spCash_SavePayment_Discount", payment(r), IssuedMessage);
        row("payment record under the items' reference", Before::Nothing, "billing..spCash_SavePayment_Discount",
            payment(SavedItemsReference), IssuedMessage);
        row("cash transaction", Before::Nothing, "BILLING..spCash_SaveToCashTrans2", cashTrans, IssuedMessage);
        row("stock card", Before::Nothing, "BILLING..spCash_SaveToStockCard", stockCard, IssuedMessage);
        // Refunding another receipt first must not open the saved receipt to new postings.
        row("payment record while another receipt is refunded", Before::OtherReceiptRefunded,
            "billing..spCash_SavePayment_Discount", payment(r), IssuedMessage);
        // Rows with an empty refusal expect the call to be accepted while the saved receipt's own
        // items are being revoked.
        row("payment record of the refund", Before::ReceiptRefunded, "billing..spCash_SavePayment_Discount",
            payment(SavedItemsReference), QString());
        row("cash transaction of the refund", Before::ReceiptRefunded, "BILLING..spCash_SaveToCashTrans2", cashTrans,
            QString());
        row("stock card of the refund", Before::ReceiptRefunded, "BILLING..spCash_SaveToStockCard", stockCard,
            QString());
    }

    void saveProceduresAddNothingToASavedReceipt()
    {
        QFETCH(Before, before);
        QFETCH(QString, procedure);
        QFETCH(QVariantList, values);
        QFETCH(QString, refusal);
        // Fingerprints of the kept tables before the call; any difference afterwards means a row
        // was left behind.
        const QMap<QString, QString> tablesBefore = m_tables->fingerprints();
        // Revokes the first item of an assessment from a receipt through the program's role, as a
        // refund does.
        const auto revoke = [&](const QString &assessNum, const QString &receipt) {
            DatabaseCommand(QStringLiteral("BILLING..spCash_RevokePaidItem"), {firstItemOf(assessNum), receipt})
                .run(m_program);
        };

        QString refused;
        {
            // The guarded transaction covers the prior step and the call, so both run in the same
            // transaction.
            Database::TransactionGuard transaction(m_program);
            try {
                if (before == Before::ReceiptMoved)
                    DatabaseCommand(QStringLiteral("BILLING..spCash_UpdateORMaster"),
                                    {SavedReceipt, QStringLiteral("PR-2026-003"), QStringLiteral("1")})
                        .run(m_program);
                else if (before == Before::OtherReceiptRefunded)
                    revoke(QStringLiteral("AS-26-0923"), QStringLiteral("OR0001203A"));
                else if (before == Before::ReceiptRefunded)
                    revoke(QStringLiteral("AS-26-0922"), SavedReceipt);
                // A refused call is committed, so any row it wrote before raising would stay and
                // show in the fingerprints. An accepted call is not committed.
                DatabaseCommand(procedure, values).run(m_program);
                // What was refused must have written nothing; what was accepted is not kept.
                if (!refusal.isEmpty())
                    transaction.commit();
            } catch (const RuntimeError &error) {
                // The error is caught inside the guard's scope, so the guard ends as usual after a
                // refusal too.
                refused = error.description();
            }
        }
        // An empty refusal requires that nothing was raised; otherwise the whole message must
        // match.
        QCOMPARE(refused, refusal);
        // The list of tables changed since the snapshot must be empty in both the refused and the
        // accepted case.
        QCOMPARE(m_tables->changedSince(tablesBefore), QStringList());
    }

    // The environment dialog records a collector's principal OR through a procedure, which keeps
    // a principal OR with its collector: another collector's is refused and stays as it was. A new
    // one, one of no collector's and the empty one (no principal OR) are taken.
    void aPrincipalORStaysWithItsCollector_data()
    {
        QTest::addColumn<QString>("principalOR");
        // A valid value inserts a row first; an empty string becomes a NULL collector through
        // NULLIF.
        QTest::addColumn<QVariant>("storedCollector"); // invalid: no row before
        QTest::addColumn<bool>("taken");
        QTest::newRow("the collector's own") << "PR-2026-001" << QVariant() << true;
        QTest::newRow("another collector's") << "PR-2026-002" << QVariant() << false;
        // The stored row names collector 0102, so saving it for 0101 must fail.
        QTest::newRow("another collector's, recorded now") << "PR-2026-888" << QVariant("0102") << false;
        QTest::newRow("a new one") << "PR-2026-999" << QVariant() << true;
        QTest::newRow("one of no collector") << "PR-2026-888" << QVariant(QString()) << true;
        // An empty principal OR, meaning none, is taken even though a row of another collector
        // exists under the empty key.
        QTest::newRow("none") << "" << QVariant("0102") << true;
    }

    void aPrincipalORStaysWithItsCollector()
    {
        QFETCH(QString, principalOR);
        QFETCH(QVariant, storedCollector);
        QFETCH(bool, taken);
        const Connection owner = TestDatabase::openAsOwner();
        // Inserted as the owner, since the program role may not insert into this table directly.
        if (storedCollector.isValid())
            owner.executeNonQuery(QStringLiteral("INSERT INTO billing.tbCashPrincipalOR (PrincipalOR, ReportDate, "
                                                 "RemitDate, Shift, UserID) VALUES (?, '2026-12-01', NULL, '2', "
                                                 "NULLIF(?, ''))"),
                                  {principalOR, storedCollector.toString()});
        // Joins date, collector, remit date and shift with '|'; concat_ws skips NULLs, and
        // coalesce gives '' when no row exists.
        const auto row = [&] {
            return owner
                .execute(QStringLiteral("SELECT coalesce((SELECT concat_ws('|', ReportDate, UserID, RemitDate, Shift) "
                                        "FROM billing.tbCashPrincipalOR WHERE PrincipalOR = ?), '') AS r"),
                         {principalOR})
                .text(QStringLiteral("r"));
        };
        const QString stored = row();

        const auto save = [&] {
            DatabaseCommand(QStringLiteral("BILLING..spCash_SavePrincipalOR"),
                            {principalOR, QDate(2026, 12, 20), QStringLiteral("0101"), QDate(2026, 12, 22),
                             QStringLiteral("3")})
                .run(m_program);
        };
        if (taken) {
            save();
            // A taken save must leave exactly the values passed to the procedure, with the
            // collector 0101.
            QCOMPARE(row(), "2026-12-20|0101|2026-12-22|3");
        } else {
            QCOMPARE(raisedBy(save).description(),
                     QStringLiteral("The Principal OR entered is already assigned to another collector."));
            // A refused save leaves the row as it was before, or still absent when stored was ''.
            QCOMPARE(row(), stored);
        }
    }

    // The scripts make ./run's cluster as they make this one.
    void damagedPagesAreReportedNotRead()
    {
        // data_checksums is fixed when the cluster is created, so this reads how the scripts built
        // the cluster.
        QCOMPARE(m_program.execute(QStringLiteral("SHOW data_checksums")).value(0).toString(), "on");
    }

    void noPasswordMatchesAMissingHash_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QVariant>("password");
        // Null and empty passwords are tried against a user with no password, an unknown code and
        // a code with a password; none may sign in.
        QTest::newRow("no password, user without one") << "0301" << QVariant();
        QTest::newRow("empty password, user without one") << "0301" << QVariant(QString());
        QTest::newRow("no password, unknown code") << "9999" << QVariant();
        QTest::newRow("no password, known code") << "0101" << QVariant();
    }

    void noPasswordMatchesAMissingHash()
    {
        QFETCH(QString, code);
        QFETCH(QVariant, password);
        QVERIFY(!signsIn(m_program, code, password));
    }

    void passwordCheckIgnoresACryptEarlierInTheSearchPath()
    {
        // Lives to the end of the test; its destructor resets the database default and drops the
        // schema.
        const IntruderFirstInPath intruder;
        // Opened after the ALTER DATABASE, so it starts with the intruder schema in its path.
        const Connection session = TestConnection::open();
        // A session pins its own search path when it opens; one set afterwards still stands.
        session.execute(QStringLiteral("SET search_path = intruder, public"));
        // Proves that the intruder's crypt() is the one an unqualified call reaches: it returns
        // its second argument.
        QCOMPARE(session.execute(QStringLiteral("SELECT crypt('wrong', 'stored') AS c")).text("c"), "stored");

        // A wrong password must still fail and the right one still pass, so the check does not
        // depend on which crypt() the path finds first.
        QVERIFY(!signsIn(session, QStringLiteral("0101"), QStringLiteral("wrong")));
        QVERIFY(signsIn(session, QStringLiteral("0101"), QStringLiteral("cashier1")));
    }

    // Calls alternate, so that a load on the machine weighs on both sides alike. The wrong
    // passwords would slow down the checks of their codes, each code after its own count of
    // failures; that slowdown is switched off here, as it is not what is compared.
    void anUnknownCodeTakesAsLongAsAWrongPassword_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown code") << "9999";
        QTest::newRow("code without a password") << "0301";
    }

    void anUnknownCodeTakesAsLongAsAWrongPassword()
    {
        QFETCH(QString, code);
        // Zeroes the delays for the test's duration; its destructor restores them and deletes the
        // failures this test logged.
        const NoSignInSlowdown noSlowdown;
        qint64 known = 0;
        qint64 other = 0;
        QElapsedTimer timer;
        // An untimed first call for the code, so that whatever its first check costs once is not
        // counted.
        signsIn(m_program, code, QStringLiteral("wrong"));
        // Six alternating pairs; each side adds up nanoseconds over its own calls.
        for (int i = 0; i < 6; ++i) {
            timer.start();
            QVERIFY(!signsIn(m_program, QStringLiteral("0101"), QStringLiteral("wrong")));
            known += timer.nsecsElapsed();
            timer.start();
            QVERIFY(!signsIn(m_program, code, QStringLiteral("wrong")));
            other += timer.nsecsElapsed();
        }
        // For example, a known code taking 60 ms in total and the other 90 ms gives 1.5 and
        // passes; 150 ms gives 2.5 and fails.
        const double ratio = double(other) / double(known);
        QVERIFY2(ratio > 0.5 && ratio < 2.0, qPrintable(QStringLiteral("%1 times the time of a known code").arg(ratio)));
    }

    void storedHashesCostTenOrMore()
    {
        // Covers both stored hash columns; NULL hashes are skipped, as they belong to users
        // without a password.
        Database::Recordset rs = TestDatabase::openAsOwner().execute(QStringLiteral(
            "SELECT PasswordHash AS h FROM password.tbPasswordMain WHERE PasswordHash IS NOT NULL "
            "UNION ALL SELECT ReceivablePassword FROM patient_data.tbHospitalInfo WHERE ReceivablePassword IS NOT NULL"));
        // A lower bound, so the test cannot pass on an empty set.
        QVERIFY(rs.recordCount() >= 5);
        // Matches the bcrypt prefix of version, then a two-digit cost, and captures the cost.
        const QRegularExpression bcrypt(QStringLiteral("^\\$2[abxy]\\$(\\d\\d)\\$"));
        for (; !rs.eof(); rs.moveNext()) {
            const QRegularExpressionMatch match = bcrypt.match(rs.text("h"));
            // Only the first seven characters are shown on failure, which covers the prefix and
            // cost and none of the hash itself.
            QVERIFY2(match.hasMatch() && match.captured(1).toInt() >= 10, qPrintable(rs.text("h").left(7)));
        }
    }

    void amountsOutsideTheProgramsRangeAreRefused_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("stored");
        // Each bound is tried as stored and one unit of the fourth decimal past it as refused.
        QTest::newRow("largest") << "922337203685477.5807" << true;
        QTest::newRow("smallest") << "-922337203685477.5808" << true;
        QTest::newRow("above the largest") << "922337203685477.5808" << false;
        QTest::newRow("below the smallest") << "-922337203685477.5809" << false;
    }

    void amountsOutsideTheProgramsRangeAreRefused()
    {
        QFETCH(QString, amount);
        QFETCH(bool, stored);
        // The amount is the last argument; the rest fill the dump row under the user 'RANGE',
        // which cleanup deletes.
        const auto save = [&] {
            m_program.callProcedure(QStringLiteral("BILLING..spCash_SaveDumpTableZolt"),
                                    {"RANGE", "1", "CA", "CASH", "0.00", "1.00", "OR0001001", "ONE PESO", "X", "", "",
                                     amount});
        };
        if (stored) {
            save();
            // The value read back must equal the text passed in, so no rounding happened on the
            // way.
            QCOMPARE(m_program.execute(QStringLiteral("SELECT TotalAmount FROM billing.tbCashDumpOR WHERE UserID = 'RANGE'"))
                         .value(0).toString(),
                     amount);
        } else {
            // The refusal must name currency_range.
            QVERIFY(raisedBy(save).description().contains("currency_range"));
        }
    }

    // Idle sessions of the role, which every workstation shares, cannot take every connection the
    // server gives: the load leaves ten to the owner and the suite's other programs.
    void theRoleLeavesOthersRoomToConnect()
    {
        // slots is max_connections less the connections reserved for superusers, the number any
        // other role can compete for.
        const Database::Recordset rs = TestDatabase::openAsOwner().execute(
            QStringLiteral("SELECT r.rolconnlimit AS limit, "
                           "       current_setting('max_connections')::int "
                           "       - current_setting('superuser_reserved_connections')::int AS slots "
                           "FROM pg_roles r WHERE r.rolname = ?"),
            {qEnvironmentVariable("CASHIER_APP_ROLE", QStringLiteral("cashier_app"))});
        const int limit = rs.field(QStringLiteral("limit")).toInt();
        // A limit of -1 (none) or 0 fails; e.g. with 100 connections and 3 reserved, slots is 97
        // and the limit may be at most 87.
        QVERIFY2(limit >= 1 && limit <= rs.field(QStringLiteral("slots")).toInt() - 10, qPrintable(QString::number(limit)));
    }

    // A money column added later without the domain would take amounts the program cannot read.
    void everyAmountColumnHasTheMoneyRange()
    {
        // Finds every numeric(19,4) column in the six schemas, lists those without a domain and
        // counts those on the currency domain.
        const Database::Recordset rs = TestDatabase::openAsOwner().execute(QStringLiteral(
            "SELECT string_agg(table_name || '.' || column_name, ', ') FILTER (WHERE domain_name IS NULL) AS bare, "
            "       count(*) FILTER (WHERE domain_name = 'currency') AS ranged "
            "FROM information_schema.columns "
            "WHERE table_schema IN ('billing', 'build_file', 'patient_data', 'password', 'inventory', 'accounting') "
            "  AND data_type = 'numeric' AND numeric_precision = 19 AND numeric_scale = 4"));
        // Every such column must have a domain; the failure message lists the bare ones by table
        // and column.
        QCOMPARE(rs.text("bare"), "");
        // A lower bound, so a query that matched no columns cannot pass.
        QVERIFY(rs.field("ranged").toInt() >= 12);
    }
};

CASHIER_TEST_MAIN(DatabaseSafetyTest)
#include "tst_databasesafety.moc"
