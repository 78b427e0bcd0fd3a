#include "TestMain.h"
#include "ExtraEmployee.h"
#include "HospitalTables.h"
#include "RaisedErrors.h"
#include "ReceiptLines.h"
#include "ReceiptSamples.h"
#include "RefundItems.h"
#include "RowRestorer.h"
#include "ServerFaults.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "TestHelpers.h"
#include "TwoLineReceipt.h"
#include "UserSettingFlag.h"

#include "core/DatabaseCommand.h"
#include "core/SessionValues.h"
#include "core/StoredProcs.h"
#include "core/CardReversal.h"
#include "core/ReceiptReversal.h"
#include "core/RefundPosting.h"
#include "platform/Connection.h"
#include "platform/RuntimeError.h"
#include "shell/ErrorTrap.h"
#include "suite/Corvane_User/SignIn.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <atomic>
#include <optional>
#include <thread>

namespace {

const QString NotSignedIn = QStringLiteral("You are not signed in to the Cashier System. Please sign in again.");
const QString NoRight = QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!");
const QString NotOwn = QStringLiteral("You are only allowed to adjust your own receipts.");
const QString Reported = QStringLiteral("The receipt is already reported.");
const QString NotOwnUpdate = QStringLiteral("Sorry, you are not allowed to update this receipt.");
const QString SignInEnded = QStringLiteral("Your sign-in has ended. To go on, click Lock and sign in again.");
const QString Expired = QStringLiteral("The password check has expired. Please enter the password again.");

const QMap<QString, QString> Passwords = {{QStringLiteral("0101"), QStringLiteral("cashier1")},
                                          {QStringLiteral("0102"), QStringLiteral("cashier2")},
                                          {QStringLiteral("0201"), QStringLiteral("super1")},
                                          {QStringLiteral("0001"), QStringLiteral("admin1")}};
const QString SettingsPassword = QStringLiteral("settings1");

Database::Connection signedIn(const QString &employee)
{
    return TestConnection::open(employee, Passwords.value(employee));
}

// Who the server takes the connection's work to be; empty for no one. The program's role may not
// read the bindings: the owner reads the one of the connection's server process.
QString employeeOf(const Database::Connection &connection)
{
    static const Database::Connection owner = TestDatabase::openAsOwner();
    const QVariant process =
        connection.execute(QStringLiteral("SELECT pg_backend_pid() AS pid")).field(QStringLiteral("pid"));
    return owner
        .execute(QStringLiteral("SELECT (SELECT s.EmployeeID "
                                "        FROM password.tbSignInConnection c JOIN password.tbSignIn s ON s.SignInID = c.SignInID "
                                "        WHERE c.BackendPID = ? AND s.SignedOutAt IS NULL AND c.BackendStart = "
                                "              (SELECT a.backend_start FROM pg_stat_get_activity(?) a)) AS employee"),
                 {process, process})
        .text(QStringLiteral("employee"));
}

// The secret that the sign-in on the connection returned, as the program holds it in memory.
QString secretOf(const Database::Connection &connection)
{
    return connection.sessionBinding()->call().values.value(0).toString();
}

std::optional<QString> bindFailure(const Database::Connection &connection, const QString &secret)
{
    return failureOf([&] { connection.callProcedure(QStringLiteral("PASSWORD..spBindConnection"), {secret}); });
}

// The server's own time, to the second, as the undo procedures record it.
QString serverNow(const Database::Connection &connection)
{
    return connection.execute(QStringLiteral("SELECT date_trunc('second', localtimestamp)::text AS now"))
        .text(QStringLiteral("now"));
}

// How long the next password check of the code waits, in milliseconds; the code Null is the
// user-settings password's.
int delayMs(const Database::Connection &connection, const QVariant &code)
{
    return qRound(connection.execute(QStringLiteral("SELECT password.fnSignInDelay(?::varchar) AS delay"), {code})
                      .field(QStringLiteral("delay"))
                      .toDouble() *
                  1000);
}

// The slowing of password checks set for a test, as `settings` of password.tbSignInPolicy: put
// back afterwards, with the failures the test's checks counted forgotten.
class SignInPolicyForTest
{
public:
    SignInPolicyForTest(const Database::Connection &owner, const QString &settings)
        : m_owner(owner)
    {
        m_owner.execute(QStringLiteral("UPDATE password.tbSignInPolicy SET ") + settings);
    }
    ~SignInPolicyForTest() { m_owner.execute(QStringLiteral("DELETE FROM password.tbSignInFailure")); }
    SignInPolicyForTest(const SignInPolicyForTest &) = delete;
    SignInPolicyForTest &operator=(const SignInPolicyForTest &) = delete;

private:
    const RowRestorer m_policy{QStringLiteral("password.tbSignInPolicy")};
    Database::Connection m_owner;
};

// A password the server checks: an employee's at the sign-in, or the user-settings password on a
// connection signed in by the IT staff. A check returns a ticket, which another call answers.
struct CheckedPassword
{
    QString checkProcedure;
    QString answerProcedure;
    // The employee code checked; empty for the user-settings password.
    QString code;
    QString right;

    // A connection on which the password may be checked.
    Database::Connection workstation() const
    {
        return code.isEmpty() ? signedIn(QStringLiteral("0001")) : TestConnection::openUnbound();
    }

    // The code the failures count under: Null for the user-settings password.
    QVariant failureKey() const { return code.isEmpty() ? QVariant() : QVariant(code); }

    QString check(const Database::Connection &connection, const QString &typed) const
    {
        const QVariantList values = code.isEmpty() ? QVariantList{typed} : QVariantList{code, typed};
        return connection.callProcedure(checkProcedure, values).text(QStringLiteral("Ticket"));
    }

    bool answer(const Database::Connection &connection, const QString &ticket) const
    {
        const Database::Recordset rs = connection.callProcedure(answerProcedure, {ticket});
        return code.isEmpty() ? rs.field(QStringLiteral("PasswordValid")).toBool() : !rs.eof();
    }

    // The password typed as the program's sign-in dialog or user-settings window sends it.
    bool typed(Database::Connection &connection, const QString &password) const
    {
        return code.isEmpty() ? Corvane_User::CheckSettingsPassword(connection, password)
                              : Corvane_User::CheckPassword(connection, code, password).matched;
    }
};

const CheckedPassword EmployeePassword{QStringLiteral("PASSWORD..spCheckPassword"), QStringLiteral("PASSWORD..spSignIn"),
                                       QStringLiteral("0102"), QStringLiteral("cashier2")};
const CheckedPassword UserSettingsPassword{QStringLiteral("PASSWORD..spCheckSettingsPassword"),
                                           QStringLiteral("PASSWORD..spAnswerSettingsPassword"), QString(),
                                           SettingsPassword};

const CheckedPassword &checkedPassword(const QString &name)
{
    return name == u"employee" ? EmployeePassword : UserSettingsPassword;
}

// The failed checks that count under the code (Null: the user-settings password's).
int failuresOf(const Database::Connection &owner, const QVariant &code)
{
    return owner
        .execute(QStringLiteral("SELECT count(*) AS n FROM password.tbSignInFailure "
                                "WHERE EmployeeID IS NOT DISTINCT FROM ?::varchar"),
                 {code})
        .field(QStringLiteral("n"))
        .toInt();
}

// The sign-ins on record and those of them that passed the user-settings password.
QString signInsOf(const Database::Connection &owner)
{
    return owner.execute(QStringLiteral("SELECT count(*) || ' ' || count(SettingsPasswordAt) AS n FROM password.tbSignIn"))
        .text(QStringLiteral("n"));
}

// One undo of money as its window posts it, on the session connection of the employee.
void undo(const QString &action, const Database::Connection &session, const QString &number)
{
    if (action == u"cancel" || action == u"adjust") {
        ReceiptReversal(session, Module1::CurrentUndoSession(), number,
                        action == u"cancel" ? ReceiptReversal::Mode::Cancel : ReceiptReversal::Mode::Adjust)
            .run(receiptLines(session, number));
    } else if (action == u"card cancel") {
        CardReversal(session, number, CardReversal::Mode::Cancel).run();
    } else if (action == u"refund") {
        const QString payor = session
                                  .execute(QStringLiteral("SELECT PaymentFrom FROM billing.tbCashORMaster WHERE RefNum = ?"),
                                           {number})
                                  .text(QStringLiteral("PaymentFrom"));
        RefundPosting(Module1::CurrentUndoSession(), number, payor, QStringLiteral("CASH"))
            .run(session, {itemsOf(session, number).value(0).item});
    } else if (action == u"update") {
        DatabaseCommand(QStringLiteral("BILLING..spCash_UpdateORMaster"),
                        {number, QStringLiteral("PR-2026-001"), QStringLiteral("2")})
            .run(session);
    } else {
        StoredProcs::spSaveOPDTransSlip({.code = QStringLiteral("MI"),
                                         .orNumber = number,
                                         .quantity = 1,
                                         .drCr = QStringLiteral("D"),
                                         .amount = Currency::fromText(QStringLiteral("-150.25")),
                                         .cashierID = Module1::gCashierID,
                                         .collectionDate = Module1::gCutOffDate,
                                         .receiptType = QStringLiteral("M")})
            .run(session);
    }
}

// Whether the moment an undo recorded lies between `since` (the first value) and now.
QString moment(const char *column)
{
    return QStringLiteral("CASE WHEN %1 BETWEEN ?::timestamp AND localtimestamp THEN 'just now' "
                          "ELSE coalesce(%1::text, 'no moment') END")
        .arg(QLatin1String(column));
}

// What the undo left on its row: the status or amount it set, who did it, and when.
QString recordOf(const Database::Connection &owner, const QString &action, const QString &number, const QString &since)
{
    QString sql;
    QVariant key = number;
    if (action == u"cancel" || action == u"adjust") {
        sql = QStringLiteral("SELECT concat_ws('|', Status, CancelledBy, %1) AS r FROM billing.tbCashORMaster "
                             "WHERE RefNum = ?")
                  .arg(moment("CancelDate"));
    } else if (action == u"card cancel") {
        sql = QStringLiteral("SELECT concat_ws('|', Status, CancelledBy, %1) AS r FROM billing.tbCashCardMaster "
                             "WHERE CardID = ?")
                  .arg(moment("CancelDate"));
        key = number.mid(2).toLongLong();
    } else if (action == u"refund") {
        sql = QStringLiteral("SELECT string_agg(concat_ws('|', NetAmount::numeric(19,2), RefundedBy, %1), ', ') AS r "
                             "FROM billing.tbCashRefundItem WHERE RefNum = ?")
                  .arg(moment("RefundedAt"));
    } else if (action == u"update") {
        sql = QStringLiteral("SELECT concat_ws('|', Batch, UpdatedBy, %1) AS r FROM billing.tbCashORMaster "
                             "WHERE RefNum = ?")
                  .arg(moment("UpdatedAt"));
    } else {
        sql = QStringLiteral("SELECT string_agg(concat_ws('|', Amount::numeric(19,2), CancelledBy, %1), ', ') AS r "
                             "FROM billing.tbCashOPDTransSlip WHERE RefNum = ? AND CancelledBy IS NOT NULL")
                  .arg(moment("CancelledAt"));
    }
    return owner.execute(sql, {since, key}).text(QStringLiteral("r"));
}

} // namespace

// Proofs that the server itself knows who is signed in: a connection of the program's role that no
// one signed in on writes no money; the undo procedures check the right and the ownership that
// their windows check and record who undid what and when; a sign-in's secret binds only while the
// sign-in stands, and only to its own employee; a password check is answered only from another
// transaction, and guessing a password is slowed for its code alone; the server decides who may use
// the program; the lock screen passes every connection of the program on to the one who unlocked it.
class SignInTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HospitalTables> tables;

private slots:
    void initTestCase()
    {
        ReceiptSamples::SetSampleEnvironment();
        Module1::gCutOffDate = QDate(2026, 12, 14);
        Module1::gServerDate = QStringLiteral("12/14/2026 2:05:09 PM");
        // The cashier 0101 refunds his own receipt, which the demo's rights do not let him.
        SetUserSetting(QStringLiteral("0101"), QStringLiteral("Refund"));
        tables = std::make_unique<HospitalTables>();
        tables->keep();
    }

    void cleanup() { tables->restore(); }

    void cleanupTestCase() { tables.reset(); }

    // Each procedure that writes money rows or paid marks, called with values it would take from a
    // signed-in cashier, refuses a connection that no one signed in on, and writes nothing.
    void moneyProceduresRefuseAConnectionBoundToNoOne_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariantList>("values");
        const QString number = QStringLiteral("OR0009001A");
        const QString day = QStringLiteral("12/14/2026");
        QTest::newRow("the receipt master")
            << "spCash_SaveOR_Master"
            << QVariantList{number, day, "89.75", "89.75", "", "", "0", "", "0", "0101", "CASH", "", "CARLOS TAN", "O",
                            "C", "MEDICAL RECORDS", "1", "PR-2026-001", "1", "0101", "", "MR", day, "", "", day, "0"};
        QTest::newRow("the receipt's save key")
            << "spCash_SaveOR_MasterExtra"
            << QVariantList{number, "", "", "", "0", "0", "5b7c2f3e-3a52-4f0e-9d1a-6c1e0f2b9a11"};
        QTest::newRow("a receipt line")
            << "spCash_SaveChargeSlips4"
            << QVariantList{number, "LB-26-00420", "LB", "LB-0101", "450.50", "", "0", "0", "450.50", "4101",
                            "PR-2026-001", "0101", "LABORATORY", "", "C", "", "Y", "CASH", "LB", "C"};
        QTest::newRow("a charge slip's paid mark") << "spCash_MarkChargeSlip" << QVariantList{"LB-26-00420", number};
        QTest::newRow("a miscellaneous cancellation")
            << "spCash_SaveOPDTrans_Slip"
            << QVariantList{"MI", "OR000000", "", "1", "D", "", "-150.25", "0101", day, "", "0", "", "M", ""};
        QTest::newRow("the cancellation's paid marks") << "spCash_CancelAssessReceipt" << QVariantList{"OR0001001"};
        QTest::newRow("a receipt cancelled") << "spCash_CancelORHeader" << QVariantList{"OR0001001"};
        QTest::newRow("a receipt adjusted") << "spCash_AdjustORHeader" << QVariantList{"OR0001001"};
        QTest::newRow("a card transaction cancelled")
            << "spCash_CardCancelHeader" << QVariantList{CardTransactionOf(QStringLiteral("OR0001201A")), "0"};
        QTest::newRow("an item refunded") << "spCash_RevokePaidItem" << QVariantList{"L7", "OR0001001"};
        QTest::newRow("a refunded slip deducted")
            << "spCash_DeductChargeSlips" << QVariantList{"OR0001001", "LB-26-00415", "215.00", "0.00", "215.00"};
        QTest::newRow("a refund deducted") << "spCash_DeductORMaster" << QVariantList{"OR0001001", "215.00"};
        QTest::newRow("a receipt moved") << "spCash_UpdateORMaster" << QVariantList{"OR0001001", "PR-2026-001", "2"};
        QTest::newRow("the cash position")
            << "spCash_UpdatePosition"
            << QVariantList{day, "0.00", "OR0001001-OR0001002", "1335.00", "", "", "0.00", "", "1335.00"};
        QTest::newRow("the card batch's final run") << "spCash_ReportCreditCard_Final" << QVariantList{};
        QTest::newRow("the discharge list")
            << "spCash_SaveCashierDischargeList" << QVariantList{"000101", "C", "0101"};
    }

    void moneyProceduresRefuseAConnectionBoundToNoOne()
    {
        QFETCH(QString, procedure);
        QFETCH(QVariantList, values);
        const Database::Connection workstation = TestConnection::openUnbound();
        QCOMPARE(employeeOf(workstation), QString());
        const QMap<QString, QString> before = tables->fingerprints();
        QCOMPARE(failureOf([&] { DatabaseCommand("BILLING.." + procedure, values).run(workstation); }), NotSignedIn);
        QCOMPARE(tables->changedSince(before), QStringList());
    }

    // The undo procedures decide for themselves: cancelling, adjusting and cancelling a card
    // payment need the right "S"; a refund takes only the signed-in collector's own receipt of the
    // present collection date, a move to another principal OR only the collector's own receipt.
    // What is refused writes nothing; what is allowed names the employee the server checked, and
    // the moment.
    void undoIsCheckedAndRecordedByTheServer_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("record");
        const QString card = CardTransactionOf(QStringLiteral("OR0001201A"));
        QTest::newRow("cancellation without S") << "0101" << "cancel" << "OR0001001" << NoRight << "";
        QTest::newRow("adjustment without S") << "0101" << "adjust" << "OR0001001" << NoRight << "";
        QTest::newRow("card cancellation without S") << "0101" << "card cancel" << card << NoRight << "";
        QTest::newRow("cancellation by 0201") << "0201" << "cancel" << "OR0001001" << "" << "C|0201|just now";
        QTest::newRow("adjustment by 0201") << "0201" << "adjust" << "OR0001002" << "" << "A|0201|just now";
        QTest::newRow("card cancellation by 0201") << "0201" << "card cancel" << card << "" << "C|0201|just now";
        QTest::newRow("refund of another collector's receipt") << "0102" << "refund" << "OR0001001" << NotOwn << "";
        QTest::newRow("refund of an earlier collection date") << "0101" << "refund" << "OR0000997A" << Reported << "";
        QTest::newRow("refund by its collector") << "0101" << "refund" << "OR0001001" << "" << "215.00|0101|just now";
        QTest::newRow("update of another collector's receipt") << "0102" << "update" << "OR0001001" << NotOwnUpdate
                                                               << "";
        QTest::newRow("update by its collector") << "0101" << "update" << "OR0001001" << "" << "2|0101|just now";
        QTest::newRow("miscellaneous cancellation") << "0101" << "miscellaneous" << "OR000000" << ""
                                                    << "-150.25|0101|just now";
    }

    void undoIsCheckedAndRecordedByTheServer()
    {
        QFETCH(QString, employee);
        QFETCH(QString, action);
        QFETCH(QString, number);
        QFETCH(QString, refusal);
        QFETCH(QString, record);
        const Database::Connection session = signedIn(employee);
        const QString since = serverNow(tables->owner());
        const QMap<QString, QString> before = tables->fingerprints();
        const std::optional<QString> failure = failureOf([&] { undo(action, session, number); });
        if (!refusal.isEmpty()) {
            QCOMPARE(failure, refusal);
            QCOMPARE(tables->changedSince(before), QStringList());
            return;
        }
        QCOMPARE(failure, std::nullopt);
        QCOMPARE(recordOf(tables->owner(), action, number, since), record);
    }

    // A sign-in's secret binds nothing once the sign-in has ended: signed out, every connection of
    // the program closed, or every server process of it ended.
    void theSecretOfAnEndedSignInBindsNothing_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("signed out") << "signed out";
        QTest::newRow("the program ended") << "closed";
        QTest::newRow("its server processes ended") << "killed";
    }

    void theSecretOfAnEndedSignInBindsNothing()
    {
        QFETCH(QString, end);
        Database::Connection program = signedIn(QStringLiteral("0101"));
        Database::Connection clone = program.clone();
        QCOMPARE(employeeOf(clone), "0101");
        const QString secret = secretOf(program);
        const Database::Connection replay = TestConnection::openUnbound();
        if (end == u"signed out") {
            Corvane_User::SignOut(program);
            QCOMPARE(secretOf(program), QString());
            QCOMPARE(employeeOf(program), QString());
            QCOMPARE(employeeOf(clone), QString());
        } else if (end == u"closed") {
            program.close();
            clone.close();
        } else {
            ServerFaults::killBackend(program);
            ServerFaults::killBackend(clone);
        }
        QCOMPARE(bindFailure(replay, secret), SignInEnded);
        QCOMPARE(employeeOf(replay), QString());
        QCOMPARE(failureOf([&] { DatabaseCommand("BILLING..spCash_CancelORHeader", {"OR0001001"}).run(replay); }),
                 NotSignedIn);
    }

    // The program's reopen path: a connection whose server process ended opens a new session,
    // which binds itself again while another connection of its sign-in lives (one that has run a
    // statement, as a connection binds before its first); with none left, the new session cannot
    // be bound and the statement is refused.
    void aReopenedConnectionIsBoundAgainWhileItsSignInStands()
    {
        const Database::Connection program = signedIn(QStringLiteral("0101"));
        const Database::Connection clone = program.clone();
        QCOMPARE(employeeOf(clone), "0101");
        ServerFaults::killBackend(program);
        QCOMPARE(employeeOf(program), "0101");
        ServerFaults::killBackend(program);
        ServerFaults::killBackend(clone);
        const std::optional<QString> refused = failureOf([&] { employeeOf(program); });
        QVERIFY2(refused && refused->contains(SignInEnded), qPrintable(refused.value_or(QStringLiteral("nothing"))));
    }

    // A secret binds a connection to its own sign-in's employee, never another; a secret that no
    // sign-in returned binds nothing.
    void aSecretBindsItsOwnEmployeeOnly()
    {
        const Database::Connection cashier = signedIn(QStringLiteral("0101"));
        const Database::Connection supervisor = signedIn(QStringLiteral("0201"));
        const Database::Connection probe = TestConnection::openUnbound();
        QCOMPARE(bindFailure(probe, secretOf(cashier)), std::nullopt);
        QCOMPARE(employeeOf(probe), "0101");
        QCOMPARE(bindFailure(probe, secretOf(supervisor)), std::nullopt);
        QCOMPARE(employeeOf(probe), "0201");
        QCOMPARE(bindFailure(probe, secretOf(supervisor).toUpper()), SignInEnded);
        QCOMPARE(bindFailure(probe, QString()), SignInEnded);
        QCOMPARE(employeeOf(cashier), "0101");
    }

    // The steps of a sign-in and its tables are out of the program role's reach: a sign-in without
    // a password, a binding without a secret, a code's failures cleared, its checks held, the
    // user-settings password passed without typing it; and the caller names no department.
    void theSignInIsTheServersOwn_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("start a sign-in") << "SELECT password.fnStartSignIn('0201')"
                                         << "permission denied for function fnstartsignin";
        QTest::newRow("bind to a sign-in by its number") << "SELECT password.fnBindConnection(1)"
                                                         << "permission denied for function fnbindconnection";
        QTest::newRow("record a matched check") << "SELECT password.fnRecordCheck('0201', true)"
                                                << "permission denied for function fnrecordcheck";
        QTest::newRow("read the sign-ins") << "SELECT * FROM password.tbSignIn"
                                           << "permission denied for table tbsignin";
        QTest::newRow("bind by hand") << "INSERT INTO password.tbSignInConnection "
                                         "SELECT pg_backend_pid(), backend_start, 1 FROM pg_stat_activity "
                                         "WHERE pid = pg_backend_pid()"
                                      << "permission denied for table tbsigninconnection";
        QTest::newRow("sign in again") << "UPDATE password.tbSignIn SET SignedOutAt = NULL"
                                       << "permission denied for table tbsignin";
        QTest::newRow("forget the failures") << "DELETE FROM password.tbSignInFailure"
                                             << "permission denied for table tbsigninfailure";
        QTest::newRow("loosen the policy") << "UPDATE password.tbSignInPolicy SET FreeFailures = 1000"
                                           << "permission denied for table tbsigninpolicy";
        QTest::newRow("read the checks' answers") << "SELECT * FROM password.tbPasswordCheck"
                                                  << "permission denied for table tbpasswordcheck";
        QTest::newRow("hold an employee's checks") << "SELECT password.fnWaitBeforeCheck('0201')"
                                                   << "permission denied for function fnwaitbeforecheck";
        QTest::newRow("hold an employee's row") << "SELECT 1 FROM password.tbPasswordMain "
                                                   "WHERE EmployeeID = '0201' FOR NO KEY UPDATE"
                                                << "permission denied for table tbpasswordmain";
        QTest::newRow("hold a code's checks") << "INSERT INTO password.tbPasswordCheckLock VALUES ('0201')"
                                              << "permission denied for table tbpasswordchecklock";
        QTest::newRow("pass the user-settings password") << "UPDATE password.tbSignIn SET SettingsPasswordAt = now()"
                                                         << "permission denied for table tbsignin";
        // An older program still names a department: it is told to be updated, and checks nothing.
        QTest::newRow("name a department") << "SELECT * FROM password.spCheckPassword('0101', 'cashier1', '47')"
                                           << "This Cashier System is older than its database and cannot sign in. "
                                              "Please install the program's new version at this workstation.";
    }

    // A program names, as it connects, the last migration of the database it was built for; the
    // sign-in refuses one built for an earlier database, and one that names none, as every program
    // before this check, and checks nothing. One built for this database signs in.
    void anOlderProgramIsRefusedAtSignIn_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("refused");
        const int level = TestDatabase::openAsOwner()
                              .execute(QStringLiteral("SELECT max(Version) AS level FROM public.tbSchemaMigration"))
                              .field(QStringLiteral("level"))
                              .toInt();
        const auto built = [](int migration) {
            return QStringLiteral("Cashier System 2.0.245, database %1").arg(migration, 4, 10, QLatin1Char('0'));
        };
        QTest::newRow("names nothing") << "" << true;
        QTest::newRow("another program") << "psql" << true;
        QTest::newRow("built for the database before") << built(level - 1) << true;
        QTest::newRow("built for this database") << built(level) << false;
    }

    void anOlderProgramIsRefusedAtSignIn()
    {
        QFETCH(QString, program);
        QFETCH(bool, refused);
        Database::Connection workstation = TestConnection::openUnbound();
        workstation.execute(QStringLiteral("SELECT set_config('application_name', ?, false)"), {program});
        const std::optional<QString> failure = failureOf(
            [&] { TestConnection::signIn(workstation, QStringLiteral("0101"), QStringLiteral("cashier1")); });
        if (refused)
            QCOMPARE(failure, QStringLiteral("This Cashier System is older than its database and cannot sign in. "
                                             "Please install the program's new version at this workstation."));
        else
            QCOMPARE(failure, std::nullopt);
        QCOMPARE(employeeOf(workstation).isEmpty(), refused);
    }

    void theSignInIsTheServersOwn()
    {
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        const Database::Connection workstation = TestConnection::openUnbound();
        QCOMPARE(failureOf([&] { workstation.execute(statement); }), refusal);
        QCOMPARE(employeeOf(workstation), QString());
    }

    // A check is answered only from another transaction than the one that made it, savepoints
    // included, once it is committed; it counts as a failure from then on, right password or not,
    // until a matched answer clears it. A check rolled back answers nothing. A transaction that
    // would read the failures as they stood when it began makes no check. The caller learns nothing
    // and no one is signed in, and the answer, asked for later, is given once.
    void aCheckIsAnsweredOnlyByAnotherTransaction_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("checkRefusal");
        QTest::addColumn<int>("counted");
        const QString isolation = QStringLiteral("A password is checked only in a read committed transaction.");
        for (const char *password : {"employee", "user settings"}) {
            QTest::addRow("%s: in its transaction, committed", password)
                << password << QStringList{"check", "answer", "COMMIT"} << "" << 1;
            QTest::addRow("%s: in its transaction, rolled back", password)
                << password << QStringList{"check", "answer", "ROLLBACK"} << "" << 0;
            QTest::addRow("%s: after its savepoint was released", password)
                << password << QStringList{"SAVEPOINT s", "check", "RELEASE SAVEPOINT s", "answer", "COMMIT"} << ""
                << 1;
            QTest::addRow("%s: inside its savepoint", password)
                << password << QStringList{"SAVEPOINT s", "check", "answer", "RELEASE SAVEPOINT s", "COMMIT"} << ""
                << 1;
            QTest::addRow("%s: after its savepoint was rolled back", password)
                << password << QStringList{"SAVEPOINT s", "check", "ROLLBACK TO SAVEPOINT s", "answer", "COMMIT"}
                << "" << 0;
            QTest::addRow("%s: in a repeatable read transaction", password)
                << password << QStringList{"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ", "check", "ROLLBACK"}
                << isolation << 0;
        }
    }

    void aCheckIsAnsweredOnlyByAnotherTransaction()
    {
        QFETCH(QString, password);
        QFETCH(QStringList, steps);
        QFETCH(QString, checkRefusal);
        QFETCH(int, counted);
        const CheckedPassword &checked = checkedPassword(password);
        const Database::Connection &owner = tables->owner();
        const auto forgetFailures =
            qScopeGuard([&] { owner.execute(QStringLiteral("DELETE FROM password.tbSignInFailure")); });
        Database::Connection workstation = checked.workstation();
        const QString signInsBefore = signInsOf(owner);
        const QMap<QString, QString> before = tables->fingerprints();

        QString ticket;
        std::optional<QString> refused;
        workstation.beginTrans();
        for (const QString &step : steps) {
            if (step == u"check") {
                refused = failureOf([&] { ticket = checked.check(workstation, checked.right); });
            } else if (step == u"answer") {
                workstation.execute(QStringLiteral("SAVEPOINT answer"));
                QCOMPARE(failureOf([&] { checked.answer(workstation, ticket); }), Expired);
                workstation.execute(QStringLiteral("ROLLBACK TO SAVEPOINT answer"));
            } else if (step == u"COMMIT") {
                workstation.commitTrans();
            } else if (step == u"ROLLBACK") {
                workstation.rollbackTrans();
            } else {
                workstation.execute(step);
            }
        }

        QCOMPARE(refused.value_or(QString()), checkRefusal);
        QCOMPARE(failuresOf(owner, checked.failureKey()), counted);
        QCOMPARE(tables->changedSince(before), QStringList());
        QCOMPARE(signInsOf(owner), signInsBefore);
        if (!checkRefusal.isEmpty())
            return;
        if (counted == 0) {
            QCOMPARE(failureOf([&] { checked.answer(workstation, ticket); }), Expired);
            return;
        }
        QVERIFY(checked.answer(workstation, ticket));
        QCOMPARE(failuresOf(owner, checked.failureKey()), 0);
        QCOMPARE(failureOf([&] { checked.answer(workstation, ticket); }), Expired);
    }

    // Twenty wrong passwords for one code, or for the user-settings password: from the fifth on
    // each check waits as the policy says, longer with each failure up to the longest delay; the
    // right password still passes, after the wait, and clears the count. Other codes and the other
    // password are not slowed. The policy's delays are made short for the test.
    void repeatedFailuresSlowTheChecksOfTheirCode_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QVariant>("other");
        QTest::newRow("an employee's") << "employee" << QVariant();
        QTest::newRow("the user settings'") << "user settings" << QVariant(QStringLiteral("0102"));
    }

    void repeatedFailuresSlowTheChecksOfTheirCode()
    {
        QFETCH(QString, password);
        QFETCH(QVariant, other);
        const CheckedPassword &checked = checkedPassword(password);
        const Database::Connection &owner = tables->owner();
        const SignInPolicyForTest policy(owner, QStringLiteral("FreeFailures = 4, WindowMinutes = 10, FirstDelayMs = 50, "
                                                               "LongestDelayMs = 400"));
        const QVariant code = checked.failureKey();
        Database::Connection workstation = checked.workstation();
        QList<int> delays;
        for (int attempt = 1; attempt <= 20; ++attempt) {
            const int delay = delayMs(owner, code);
            QElapsedTimer answer;
            answer.start();
            QVERIFY(!checked.typed(workstation, QStringLiteral("cashier1")));
            QVERIFY2(answer.elapsed() >= delay, qPrintable(QStringLiteral("attempt %1").arg(attempt)));
            delays << delay;
        }
        QCOMPARE(delays, (QList<int>{0, 0, 0, 0, 50, 100, 200, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400,
                                     400, 400}));
        QCOMPARE(delayMs(owner, code), 400);
        QCOMPARE(delayMs(owner, QStringLiteral("0101")), 0);
        QCOMPARE(delayMs(owner, other), 0);
        QElapsedTimer answer;
        answer.start();
        QVERIFY(checked.typed(workstation, checked.right));
        QVERIFY(answer.elapsed() >= 400);
        QCOMPARE(employeeOf(workstation), checked.code.isEmpty() ? QStringLiteral("0001") : checked.code);
        QCOMPARE(delayMs(owner, code), 0);
    }

    // A check waits its delay before it takes its code's row: while it waits it holds nothing that
    // another check of the code waits for, so that the right password, typed while others guess the
    // code, waits its own delay and the checks in progress, never the delays of the guesses. The
    // guess here would wait ten minutes; it is cancelled once seen waiting.
    void aCheckWaitsItsDelayHoldingNothing()
    {
        const Database::Connection &owner = tables->owner();
        const SignInPolicyForTest policy(owner,
                                         QStringLiteral("FreeFailures = 0, FirstDelayMs = 600000, LongestDelayMs = 600000"));
        // A connection belongs to the thread that opens it: the guess opens its own.
        std::atomic<qint64> pid = 0;
        std::thread guess([&] {
            try {
                Database::Connection guesser = TestConnection::openUnbound();
                pid = guesser.execute(QStringLiteral("SELECT pg_backend_pid() AS pid")).field(QStringLiteral("pid")).toLongLong();
                Corvane_User::CheckPassword(guesser, QStringLiteral("0201"), QStringLiteral("guess"));
            } catch (const RuntimeError &) {
            }
        });
        const auto stopGuess = qScopeGuard([&] {
            QTRY_VERIFY_WITH_TIMEOUT(pid != 0, 60000);
            owner.execute(QStringLiteral("SELECT pg_cancel_backend(?)"), {qint64(pid)});
            guess.join();
        });

        QTRY_VERIFY_WITH_TIMEOUT(pid != 0
                                     && !owner.execute(QStringLiteral("SELECT 1 FROM pg_stat_activity "
                                                                      "WHERE pid = ? AND wait_event = 'PgSleep'"),
                                                       {qint64(pid)})
                                             .eof(),
                                 60000);
        QVERIFY(owner.execute(QStringLiteral("SELECT 1 FROM pg_locks "
                                             "WHERE pid = ? AND relation = 'password.tbpasswordchecklock'::regclass"),
                              {qint64(pid)})
                    .eof());
    }

    // A failure counts by the server's clock: no time zone that the caller sets dates it out of the
    // window in which it slows the code's checks.
    void aFailureCountsWhateverTheCallersTimeZone()
    {
        const Database::Connection &owner = tables->owner();
        const SignInPolicyForTest policy(owner, QStringLiteral("FreeFailures = 1, FirstDelayMs = 50"));
        Database::Connection workstation = TestConnection::openUnbound();
        workstation.execute(QStringLiteral("SET TimeZone = 'Etc/GMT+12'"));
        QVERIFY(!Corvane_User::CheckPassword(workstation, EmployeePassword.code, QStringLiteral("guess")).matched);
        QCOMPARE(delayMs(owner, EmployeePassword.code), 50);
    }

    // Who may use the cashier program is the server's to say: the employees of the cashiers'
    // department it keeps, which are also the only collectors, and the IT staff; never a department
    // that the caller names. An employee of another department is not signed in.
    void theCashiersDepartmentIsTheServers_data()
    {
        QTest::addColumn<QString>("cashierDept");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("collector");
        QTest::newRow("a nurse") << "47" << "1201" << false << false;
        QTest::newRow("a cashier") << "47" << "0101" << true << true;
        QTest::newRow("the IT staff") << "47" << "0001" << true << false;
        QTest::newRow("a nurse where nurses are the cashiers") << "12" << "1201" << true << true;
        QTest::newRow("a cashier where nurses are the cashiers") << "12" << "0101" << false << false;
    }

    void theCashiersDepartmentIsTheServers()
    {
        QFETCH(QString, cashierDept);
        QFETCH(QString, employee);
        QFETCH(bool, allowed);
        QFETCH(bool, collector);
        const Nurse nurse;
        const RowRestorer policy(QStringLiteral("password.tbSignInPolicy"));
        tables->owner().execute(QStringLiteral("UPDATE password.tbSignInPolicy SET CashierDeptCode = ?"), {cashierDept});
        const QString signInsBefore = signInsOf(tables->owner());
        Database::Connection workstation = TestConnection::openUnbound();

        const Corvane_User::PasswordCheck check = Corvane_User::CheckPassword(
            workstation, employee, employee == nurse.code ? nurse.password : Passwords.value(employee));

        QVERIFY(check.matched);
        QCOMPARE(check.allowed, allowed);
        QCOMPARE(employeeOf(workstation), allowed ? employee : QString());
        if (!allowed)
            QCOMPARE(signInsOf(tables->owner()), signInsBefore);
        QCOMPARE(!workstation.callProcedure(QStringLiteral("BILLING..spCash_CollectorValidate"), {employee}).eof(),
                 collector);
    }

    // A session left open in the middle of password checks, with a check of every code in its
    // transaction, is ended by the server once it has been idle for the idle timeout that the
    // program sets on its sessions (the role's default is the same), which the program's own wait
    // for a code's checks outlasts: the sign-ins that waited then go through, a wrong password
    // counted as ever. The abandoned session's checks answer nothing.
    void anAbandonedSessionHoldingChecksIsEnded()
    {
        const Database::Connection &owner = tables->owner();
        const auto forgetFailures =
            qScopeGuard([&] { owner.execute(QStringLiteral("DELETE FROM password.tbSignInFailure")); });

        Database::Connection abandoned = TestConnection::openUnbound();
        const QVariant abandonedPid = abandoned.execute(QStringLiteral("SELECT pg_backend_pid() AS pid")).field(QStringLiteral("pid"));
        abandoned.beginTrans();
        for (Database::Recordset codes = owner.execute(QStringLiteral(
                 "SELECT EmployeeID FROM password.tbPasswordMain UNION ALL SELECT '9999' ORDER BY 1"));
             !codes.eof(); codes.moveNext())
            abandoned.callProcedure(EmployeePassword.checkProcedure,
                                    {codes.text(QStringLiteral("EmployeeID")), QStringLiteral("guess")});

        Database::Connection workstation = TestConnection::openUnbound();
        QVERIFY(!Corvane_User::CheckPassword(workstation, QStringLiteral("0101"), QStringLiteral("guess")).matched);
        QCOMPARE(failuresOf(owner, QStringLiteral("0101")), 1);
        QVERIFY(Corvane_User::CheckPassword(workstation, QStringLiteral("0102"), Passwords.value("0102")).allowed);
        QTRY_VERIFY(owner.execute(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {abandonedPid}).eof());
        QCOMPARE(raisedNumber([&] { abandoned.execute(QStringLiteral("SELECT 1")); }),
                 long(RuntimeError::DatabaseConnectionLost));
    }

    // After the server dropped every connection of the program (a restart), the next action tells
    // the user in words how to go on; the error's number is for the log alone.
    void anEndedSignInSaysHowToGoOn()
    {
        MessageRecorder messages;
        const Database::Connection program = signedIn(QStringLiteral("0101"));
        ServerFaults::killBackend(program);
        ErrorTrap::HandleEvent(QStringLiteral("frmMainCashier"), QStringLiteral("mnuInquiry_Click"),
                               [&] { employeeOf(program); });
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].prompt, SignInEnded);
    }

    // The lock screen: once another employee unlocked it, the program's connection and a connection
    // cloned from it before act for that employee at their next statement, and the previous
    // sign-in's secret binds nothing; the new secret is held once, by the program's binding. That
    // holds also when the server dropped every connection of the program, which then cannot bind
    // its reopened sessions until someone signs in again.
    void theLockScreenPassesTheConnectionsOnToWhoUnlocked_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("connections open") << false;
        QTest::newRow("connections dropped by the server") << true;
    }

    void theLockScreenPassesTheConnectionsOnToWhoUnlocked()
    {
        QFETCH(bool, dropped);
        Database::Connection program = signedIn(QStringLiteral("0101"));
        const Database::Connection clonedBefore = program.clone();
        QCOMPARE(employeeOf(clonedBefore), "0101");
        const QString previous = secretOf(program);
        if (dropped) {
            ServerFaults::killBackend(program);
            ServerFaults::killBackend(clonedBefore);
            const std::optional<QString> refused = failureOf([&] { employeeOf(program); });
            QVERIFY2(refused && refused->contains(SignInEnded), qPrintable(refused.value_or(QStringLiteral("nothing"))));
        }
        const Database::Connection unlocked = signedIn(QStringLiteral("0201"));
        const auto unlockedBinding = unlocked.sessionBinding();
        Corvane_User::SignOut(program);
        Corvane_User::TakeSignIn(program, unlocked);
        QCOMPARE(unlocked.sessionBinding(), program.sessionBinding());
        QCOMPARE(unlockedBinding->call().values, QVariantList());
        QCOMPARE(employeeOf(clonedBefore), "0201");
        QCOMPARE(employeeOf(program), "0201");
        QCOMPARE(bindFailure(TestConnection::openUnbound(), previous), SignInEnded);
    }
};

CASHIER_TEST_MAIN(SignInTest)
#include "tst_signin.moc"
