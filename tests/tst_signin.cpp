#include "TestMain.h"
#include "HospitalTables.h"
#include "RaisedErrors.h"
#include "ReceiptLines.h"
#include "ReceiptSamples.h"
#include "RefundItems.h"
#include "RowRestorer.h"
#include "ServerFaults.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "TwoLineReceipt.h"

#include "core/DatabaseCommand.h"
#include "core/SessionValues.h"
#include "core/StoredProcs.h"
#include "core/CardReversal.h"
#include "core/ReceiptReversal.h"
#include "core/RefundPosting.h"
#include "platform/Connection.h"
#include "platform/RuntimeError.h"
#include "suite/Corvane_User/SignIn.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <optional>

namespace {

const QString NotSignedIn = QStringLiteral("You are not signed in to the Cashier System. Please sign in again.");
const QString NoRight = QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!");
const QString NotOwn = QStringLiteral("You are only allowed to adjust your own receipts.");
const QString Reported = QStringLiteral("The receipt is already reported.");
const QString NotOwnUpdate = QStringLiteral("Sorry, you are not allowed to update this receipt.");
const QString SignInEnded = QStringLiteral("Your sign-in has ended. Please sign in again.");

const QMap<QString, QString> Passwords = {{QStringLiteral("0101"), QStringLiteral("cashier1")},
                                          {QStringLiteral("0102"), QStringLiteral("cashier2")},
                                          {QStringLiteral("0201"), QStringLiteral("super1")}};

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

// How long the next password check of the code waits, in milliseconds.
int delayMs(const Database::Connection &connection, const QString &code)
{
    return qRound(connection.execute(QStringLiteral("SELECT password.fnSignInDelay(?) AS delay"), {code})
                      .field(QStringLiteral("delay"))
                      .toDouble() *
                  1000);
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
// sign-in stands, and only to its own employee; guessing a password is slowed for its code alone;
// the lock screen passes every connection of the program on to the one who unlocked it.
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
    // a password, a binding without a secret, a code's failures cleared.
    void theSignInIsTheServersOwn_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("start a sign-in") << "SELECT password.fnStartSignIn('0201')"
                                         << "permission denied for function fnstartsignin";
        QTest::newRow("bind to a sign-in by its number") << "SELECT password.fnBindConnection(1)"
                                                         << "permission denied for function fnbindconnection";
        QTest::newRow("clear a code's failures") << "SELECT password.fnRecordCheck('0201', true)"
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
    }

    // A check is answered only from a later transaction, once it and its failure are committed: a
    // guess whose check is rolled back tells nothing, so none escapes the count.
    void aPasswordCheckIsAnsweredOnlyOnceCommitted()
    {
        const Database::Connection &owner = tables->owner();
        const auto forgetFailures =
            qScopeGuard([&] { owner.execute(QStringLiteral("DELETE FROM password.tbSignInFailure")); });
        Database::Connection workstation = TestConnection::openUnbound();
        const auto check = [&](const QString &password) {
            return workstation
                .callProcedure(QStringLiteral("PASSWORD..spCheckPassword"), {QStringLiteral("0102"), password,
                                                                           QStringLiteral("47")})
                .text(QStringLiteral("Ticket"));
        };
        const auto answer = [&](const QString &ticket) {
            return workstation.callProcedure(QStringLiteral("PASSWORD..spSignIn"), {ticket});
        };
        const QString Expired = QStringLiteral("The password check has expired. Please sign in again.");

        workstation.beginTrans();
        const QString rolledBack = check(QStringLiteral("guess"));
        QCOMPARE(failureOf([&] { answer(rolledBack); }), Expired);
        workstation.rollbackTrans();
        QCOMPARE(failureOf([&] { answer(rolledBack); }), Expired);

        const QString wrong = check(QStringLiteral("guess"));
        QCOMPARE(owner.execute(QStringLiteral("SELECT count(*) AS n FROM password.tbSignInFailure "
                                              "WHERE EmployeeID = '0102'"))
                     .field(QStringLiteral("n"))
                     .toInt(),
                 1);
        QVERIFY(answer(wrong).eof());
        QCOMPARE(failureOf([&] { answer(wrong); }), Expired);

        const QString right = check(Passwords.value(QStringLiteral("0102")));
        QVERIFY(!answer(right).eof());
        QCOMPARE(employeeOf(workstation), "0102");
    }

    void theSignInIsTheServersOwn()
    {
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        const Database::Connection workstation = TestConnection::openUnbound();
        QCOMPARE(failureOf([&] { workstation.execute(statement); }), refusal);
        QCOMPARE(employeeOf(workstation), QString());
    }

    // Twenty wrong passwords for one code: from the fifth on each check waits as the policy says,
    // longer with each failure up to the longest delay; the right password still signs in, after
    // the wait, and clears the count. Another code is not slowed. The policy's delays are made
    // short for the test.
    void repeatedFailuresSlowTheChecksOfTheirCode()
    {
        const Database::Connection &owner = tables->owner();
        const RowRestorer policy(QStringLiteral("password.tbSignInPolicy"));
        const auto forgetFailures =
            qScopeGuard([&] { owner.execute(QStringLiteral("DELETE FROM password.tbSignInFailure")); });
        owner.execute(QStringLiteral("UPDATE password.tbSignInPolicy "
                                     "SET FreeFailures = 4, WindowMinutes = 10, FirstDelayMs = 50, LongestDelayMs = 400"));
        const QString code = QStringLiteral("0102");
        Database::Connection workstation = TestConnection::openUnbound();
        QList<int> delays;
        for (int attempt = 1; attempt <= 20; ++attempt) {
            const int delay = delayMs(owner, code);
            QElapsedTimer answer;
            answer.start();
            QVERIFY(!Corvane_User::CheckPassword(workstation, code, QStringLiteral("cashier1"), QStringLiteral("47")).matched);
            QVERIFY2(answer.elapsed() >= delay, qPrintable(QStringLiteral("attempt %1").arg(attempt)));
            delays << delay;
        }
        QCOMPARE(delays, (QList<int>{0, 0, 0, 0, 50, 100, 200, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400,
                                     400, 400}));
        QCOMPARE(delayMs(owner, code), 400);
        QCOMPARE(delayMs(owner, QStringLiteral("0101")), 0);
        QElapsedTimer answer;
        answer.start();
        const Corvane_User::PasswordCheck check =
            Corvane_User::CheckPassword(workstation, code, Passwords.value(code), QStringLiteral("47"));
        QVERIFY(answer.elapsed() >= 400);
        QVERIFY(check.allowed);
        QCOMPARE(employeeOf(workstation), code);
        QCOMPARE(delayMs(owner, code), 0);
    }

    // The lock screen: once another employee unlocked it, the program's connection and a connection
    // cloned from it before act for that employee at their next statement, and the previous
    // sign-in's secret binds nothing. That holds also when the server dropped every connection of
    // the program, which then cannot bind its reopened sessions until someone signs in again.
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
        Corvane_User::SignOut(program);
        Corvane_User::TakeSignIn(program, unlocked);
        QCOMPARE(employeeOf(clonedBefore), "0201");
        QCOMPARE(employeeOf(program), "0201");
        QCOMPARE(bindFailure(TestConnection::openUnbound(), previous), SignInEnded);
    }
};

CASHIER_TEST_MAIN(SignInTest)
#include "tst_signin.moc"
