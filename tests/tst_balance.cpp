/*
 * Tests the thirteen totals that clsBalance computes from an admission's ledger.
 * ComputeDebitCreditAndBalance reads the in-patient or out-patient ledger table over a connection
 * opened as owner, with test rows posted inside a TransactionGuard on that same connection.
 * ComputeFromRows takes a Recordset built in memory, so odd ledger text can be tried without the
 * database. Totals collects the getters into one struct, and TotalNames pairs each field's name
 * with its member pointer, so differences can report every wrong total in one message. Further
 * cases check that the totals are kept when no row is found or the read fails, and check the demo
 * accounts' balances.
 */
#include "TestMain.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "RaisedErrors.h"

#include "platform/Database.h"
#include "records/clsBalance.h"

#include <QSqlField>
#include <QSqlRecord>
#include <cmath>

namespace {

// One row of an admission's ledger, as text the way the ledger hands it over.
struct Transaction
{
    // The test data reads DrCr C as a credit, D as a debit, and P as a doctor's fee, with revenue
    // MD a fee debit and DD a fee credit; revenue PY counts as payment and PP as deposit.
    QString drCr;
    QString revenueID;
    QString amount;
};
using Transactions = QList<Transaction>;

// Every field starts at zero, so a row that names only some totals expects zero for all the
// others.
struct Totals
{
    double Payment = 0;
    double Deposit = 0;
    double CreditWithoutPaymentAndDeposit = 0;
    double DebitWithoutPaymentAndDeposit = 0;
    double CreditWithoutMedicalFees = 0;
    double CreditWithMedicalFees = 0;
    double DebitWithoutMedicalFees = 0;
    double DebitWithMedicalFees = 0;
    double MedicalFeeDebit = 0;
    double MedicalFeeCredit = 0;
    double BalanceWithoutMedicalFees = 0;
    double BalanceWithMedicalFees = 0;
    double MedicalFeeTotal = 0;
};

// The order follows the fields of Totals; differences walks this table, so a total missing from it
// is never compared.
const std::pair<const char *, double Totals::*> TotalNames[] = {
    {"Payment", &Totals::Payment},
    {"Deposit", &Totals::Deposit},
    {"CreditWithoutPaymentAndDeposit", &Totals::CreditWithoutPaymentAndDeposit},
    {"DebitWithoutPaymentAndDeposit", &Totals::DebitWithoutPaymentAndDeposit},
    {"CreditWithoutMedicalFees", &Totals::CreditWithoutMedicalFees},
    {"CreditWithMedicalFees", &Totals::CreditWithMedicalFees},
    {"DebitWithoutMedicalFees", &Totals::DebitWithoutMedicalFees},
    {"DebitWithMedicalFees", &Totals::DebitWithMedicalFees},
    {"MedicalFeeDebit", &Totals::MedicalFeeDebit},
    {"MedicalFeeCredit", &Totals::MedicalFeeCredit},
    {"BalanceWithoutMedicalFees", &Totals::BalanceWithoutMedicalFees},
    {"BalanceWithMedicalFees", &Totals::BalanceWithMedicalFees},
    {"MedicalFeeTotal", &Totals::MedicalFeeTotal},
};

// The brace list fills Totals in declaration order, so the order of the getters here must match
// the order of the fields.
Totals totalsOf(const clsBalance &balance)
{
    return {balance.Payment(),
            balance.Deposit(),
            balance.CreditWithoutPaymentAndDeposit(),
            balance.DebitWithoutPaymentAndDeposit(),
            balance.CreditWithoutMedicalFees(),
            balance.CreditWithMedicalFees(),
            balance.DebitWithoutMedicalFees(),
            balance.DebitWithMedicalFees(),
            balance.MedicalFeeDebit(),
            balance.MedicalFeeCredit(),
            balance.BalanceWithoutMedicalFees(),
            balance.BalanceWithMedicalFees(),
            balance.MedicalFeeTotal()};
}

// Every total through its own let, so that a computation that skips one shows it.
void setEveryTotal(clsBalance &balance, double value)
{
    balance.setPayment(value);
    balance.setDeposit(value);
    balance.setCreditWithoutPaymentAndDeposit(value);
    balance.setDebitWithoutPaymentAndDeposit(value);
    balance.setCreditWithoutMedicalFees(value);
    balance.setCreditWithMedicalFees(value);
    balance.setDebitWithoutMedicalFees(value);
    balance.setDebitWithMedicalFees(value);
    balance.setMedicalFeeDebit(value);
    balance.setMedicalFeeCredit(value);
    balance.setBalanceWithoutMedicalFees(value);
    balance.setBalanceWithMedicalFees(value);
    balance.setMedicalFeeTotal(value);
}

// The totals that differ, each with what it is and what it should be; the sums are doubles, so
// a difference far below a centavo is binary noise.
QString differences(const Totals &actual, const Totals &expected)
{
    QStringList wrong;
    for (const auto &[name, total] : TotalNames) {
        // The tolerance of 1e-7 is far below a centavo, and values are printed with four decimals
        // so that a near miss is visible.
        if (std::abs(actual.*total - expected.*total) > 1e-7)
            wrong.append(QStringLiteral("%1 is %2, not %3")
                             .arg(QLatin1String(name))
                             .arg(actual.*total, 0, 'f', 4)
                             .arg(expected.*total, 0, 'f', 4));
    }
    return wrong.join(QStringLiteral("; "));
}

// The rows as the ledger procedure would return them, with a column the balance does not read.
Database::Recordset ledgerRows(const Transactions &transactions)
{
    // Every column is a string, so amounts arrive as text, as they do from the ledger; Description
    // comes first, so a reader that takes columns by position instead of by name would get the
    // wrong values.
    QSqlRecord columns;
    for (const char *name : {"Description", "DrCr", "RevenueID", "Amount"})
        columns.append(QSqlField(QLatin1String(name), QMetaType(QMetaType::QString)));
    QList<QSqlRecord> rows;
    for (const Transaction &transaction : transactions) {
        // Copying the empty record gives each row the same named fields, which setValue then fills
        // by name.
        QSqlRecord row = columns;
        row.setValue(QStringLiteral("Description"), QStringLiteral("ENTRY"));
        row.setValue(QStringLiteral("DrCr"), transaction.drCr);
        row.setValue(QStringLiteral("RevenueID"), transaction.revenueID);
        row.setValue(QStringLiteral("Amount"), transaction.amount);
        rows.append(row);
    }
    return Database::Recordset(columns, rows);
}

// One row of each kind, as the demo account 000101 holds them: PY 500, PP 1000, another credit
// 200, a debit 3000, a doctor's fee 800 and a credit against doctors' fees 100.
const Transactions OneOfEachKind = {
    {"C", "PY", "500"}, {"C", "PP", "1000"}, {"C", "CF", "200"},
    {"D", "RB", "3000"}, {"P", "MD", "800"}, {"P", "DD", "100"},
};
// Worked: credit without medical fees 500 + 1000 + 200 = 1700; credit with medical fees 1700 + 100
// = 1800; debit with medical fees 3000 + 800 = 3800; credit without payment and deposit 200 + 100
// = 300; balances 3000 − 1700 = 1300 and 3800 − 1800 = 2000; medical fees 800 − 100 = 700.
const Totals OneOfEachKindTotals = {
    .Payment = 500, .Deposit = 1000,
    .CreditWithoutPaymentAndDeposit = 300, .DebitWithoutPaymentAndDeposit = 3800,
    .CreditWithoutMedicalFees = 1700, .CreditWithMedicalFees = 1800,
    .DebitWithoutMedicalFees = 3000, .DebitWithMedicalFees = 3800,
    .MedicalFeeDebit = 800, .MedicalFeeCredit = 100,
    .BalanceWithoutMedicalFees = 1300, .BalanceWithMedicalFees = 2000, .MedicalFeeTotal = 700,
};

} // namespace

// QTest::addColumn and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(Transactions)
Q_DECLARE_METATYPE(Totals)

class BalanceTest : public QObject
{
    Q_OBJECT

private:
    Database::Connection m_connection;

    void post(bool inpatient, const QString &admission, const Transactions &transactions)
    {
        // The admission is stored in IDNum of the ledger the flag chooses, so the same ID posted
        // as an out-patient never reaches the in-patient ledger.
        const QString ledger = inpatient ? QStringLiteral("billing.tbInpatientTransactions")
                                         : QStringLiteral("billing.tbOutpatientTransactions");
        for (const Transaction &transaction : transactions)
            m_connection.executeNonQuery(
                QStringLiteral("INSERT INTO %1 (IDNum, TransDate, DrCr, RevenueID, Description, Amount) "
                               "VALUES (?, current_date, ?, ?, 'TEST ENTRY', ?)").arg(ledger),
                {admission, transaction.drCr, transaction.revenueID, transaction.amount});
    }

private slots:
    // The ledger rows are the hospital's, not the program's to write: the owner posts them, in the
    // transaction that the totals are then read in.
    void initTestCase()
    {
        m_connection = TestDatabase::openAsOwner();
    }

    // Rows posted to an admission's ledger inside a transaction that is rolled back afterwards.
    void computesTheTotalsOfAnAdmission_data()
    {
        QTest::addColumn<bool>("inpatient");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<Transactions>("transactions");
        QTest::addColumn<Totals>("expected");

        // The expected totals are exactly this row's own totals, so they hold only while 000104
        // has no ledger rows of its own.
        QTest::newRow("one row of each kind") << true << "000104" << OneOfEachKind << OneOfEachKindTotals;

        // Debits 1,850.75 + 412.30 - 95.50 (a return) = 2,167.55.
        // Credits 1,000.00 (" py ") + 500.00 + 303.51 + 250.10 = 2,053.61; payments 1,000.00 +
        // 250.10 = 1,250.10; deposit 500.00; other credits 303.51.
        // Doctors' fees 650.00 + 349.99 (" md") = 999.99; credits against them 75.25.
        // Credit without payment and deposit 303.51 + 75.25 = 378.76; debit without payment and
        // deposit 2,167.55 + 999.99 = 3,167.54; credit with medical fees 2,053.61 + 75.25 =
        // 2,128.86. Balances: 2,167.55 - 2,053.61 = 113.94; 3,167.54 - 2,128.86 = 1,038.68;
        // medical fees 999.99 - 75.25 = 924.74.
        QTest::newRow("hand-computed, out-patient")
            << false << "1002B"
            << Transactions{
                   {"D", "ER", "1850.75"}, {"D", "LB", "412.30"}, {"D", "PH", "-95.50"},
                   {"C", " py ", "1000.00"}, {"C", "PP", "500.00"}, {"C", "PW", "303.51"},
                   {"P", "MD", "650.00"}, {"P", " md", "349.99"}, {"P", "DD", "75.25"},
                   {"C", "PY", "250.10"},
               }
            << Totals{
                   .Payment = 1250.10, .Deposit = 500.00,
                   .CreditWithoutPaymentAndDeposit = 378.76, .DebitWithoutPaymentAndDeposit = 3167.54,
                   .CreditWithoutMedicalFees = 2053.61, .CreditWithMedicalFees = 2128.86,
                   .DebitWithoutMedicalFees = 2167.55, .DebitWithMedicalFees = 3167.54,
                   .MedicalFeeDebit = 999.99, .MedicalFeeCredit = 75.25,
                   .BalanceWithoutMedicalFees = 113.94, .BalanceWithMedicalFees = 1038.68,
                   .MedicalFeeTotal = 924.74,
               };
    }

    void computesTheTotalsOfAnAdmission()
    {
        QFETCH(bool, inpatient);
        QFETCH(QString, admission);
        QFETCH(Transactions, transactions);
        QFETCH(Totals, expected);

        // The rows are posted and the totals read on the same connection inside this guard, so the
        // computation sees the uncommitted rows, and they are gone once the guard ends.
        Database::TransactionGuard posted(m_connection);
        post(inpatient, admission, transactions);
        clsBalance balance;
        balance.setSQLConnection(m_connection);
        QVERIFY(balance.ComputeDebitCreditAndBalance(admission, inpatient));
        const QString wrong = differences(totalsOf(balance), expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // What other programs may leave in a ledger: codes in small letters or with blanks, a DrCr
    // that is none of C, D and P, amounts that are empty or no number. Every total is set first,
    // so that one the computation does not replace shows.
    void readsTheLedgerAsItIsWritten_data()
    {
        QTest::addColumn<Transactions>("transactions");
        QTest::addColumn<Totals>("expected");

        // DrCr and revenue codes are trimmed and matched without regard to case. Worked: debit 300
        // + 80 = 380; credit 500 + 20 = 520; balances 300 − 500 = −200 and 380 − 520 = −140;
        // medical fees 80 − 20 = 60.
        QTest::newRow("blanks and small letters")
            << Transactions{{" c ", "py", "500"}, {"d ", " rb", "300"}, {"p", " md ", "80"}, {" P", "dd", "20"}}
            << Totals{
                   .Payment = 500,
                   .CreditWithoutPaymentAndDeposit = 20, .DebitWithoutPaymentAndDeposit = 380,
                   .CreditWithoutMedicalFees = 500, .CreditWithMedicalFees = 520,
                   .DebitWithoutMedicalFees = 300, .DebitWithMedicalFees = 380,
                   .MedicalFeeDebit = 80, .MedicalFeeCredit = 20,
                   .BalanceWithoutMedicalFees = -200, .BalanceWithMedicalFees = -140, .MedicalFeeTotal = 60,
               };
        // "CD" matches neither C nor D, and a row with an unknown DrCr is left out even when its
        // revenue is PY, MD or PP.
        QTest::newRow("DrCr none of C, D and P counts nowhere")
            << Transactions{{"X", "PY", "500"}, {"", "MD", "70"}, {"CD", "PP", "90"}, {"D", "RB", "100"}}
            << Totals{
                   .DebitWithoutPaymentAndDeposit = 100, .DebitWithoutMedicalFees = 100,
                   .DebitWithMedicalFees = 100, .BalanceWithoutMedicalFees = 100, .BalanceWithMedicalFees = 100,
               };
        // Only " 250.25 " and "1,500" are numbers: debits 250.25, payments 1,500.
        QTest::newRow("empty and non-numeric amounts count as 0")
            << Transactions{{"D", "RB", ""}, {"D", "RB", "abc"}, {"D", "LB", " 250.25 "}, {"C", "PY", "12abc"},
                            {"C", "PY", "1,500"}, {"C", "PP", "1,5"}, {"P", "MD", "1.2.3"}, {"P", "DD", "-"}}
            << Totals{
                   .Payment = 1500,
                   .DebitWithoutPaymentAndDeposit = 250.25,
                   .CreditWithoutMedicalFees = 1500, .CreditWithMedicalFees = 1500,
                   .DebitWithoutMedicalFees = 250.25, .DebitWithMedicalFees = 250.25,
                   .BalanceWithoutMedicalFees = -1249.75, .BalanceWithMedicalFees = -1249.75,
               };
        // The rows exist but add nothing, so every preset 99 must be replaced by zero.
        QTest::newRow("every amount empty")
            << Transactions{{"C", "PY", ""}, {"D", "RB", ""}, {"P", "MD", ""}} << Totals{};
    }

    void readsTheLedgerAsItIsWritten()
    {
        QFETCH(Transactions, transactions);
        QFETCH(Totals, expected);

        clsBalance balance;
        // Presetting 99 shows any total the computation fails to overwrite, since no expected
        // value here is 99.
        setEveryTotal(balance, 99);
        QVERIFY(balance.ComputeFromRows(ledgerRows(transactions)));
        const QString wrong = differences(totalsOf(balance), expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void keepsItsTotalsWhenNoRowIsFound_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<bool>("inpatient");

        QTest::newRow("admission without transactions") << "000103" << true;
        QTest::newRow("unknown admission") << "999999" << true;
        // The ledgers are separate tables, so an in-patient admission looked up as an out-patient
        // finds no rows.
        QTest::newRow("in-patient asked as out-patient") << "000101" << false;
        QTest::newRow("out-patient asked as in-patient") << "T1001" << true;
    }

    void keepsItsTotalsWhenNoRowIsFound()
    {
        QFETCH(QString, admission);
        QFETCH(bool, inpatient);

        clsBalance balance;
        balance.setSQLConnection(m_connection);
        // The first read loads 000101's totals, equal to OneOfEachKindTotals; the second read
        // finds no rows, must return false and must leave those totals in place.
        QVERIFY(balance.ComputeDebitCreditAndBalance(QStringLiteral("000101"), true));
        QVERIFY(!balance.ComputeDebitCreditAndBalance(admission, inpatient));
        const QString wrong = differences(totalsOf(balance), OneOfEachKindTotals);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void failedReadRaisesAndKeepsTheTotals_data()
    {
        QTest::addColumn<bool>("connectionSet");
        QTest::newRow("no connection set") << false;
        QTest::newRow("closed connection") << true;
    }

    void failedReadRaisesAndKeepsTheTotals()
    {
        QFETCH(bool, connectionSet);

        clsBalance balance;
        setEveryTotal(balance, 99);
        if (connectionSet) {
            Database::Connection closed = TestConnection::open();
            closed.close();
            balance.setSQLConnection(closed);
        }
        // The read is expected to raise, and afterwards every total must still hold the preset 99.
        raisedBy([&] { balance.ComputeDebitCreditAndBalance(QStringLiteral("000101"), true); });
        Totals unchanged;
        // This builds a Totals of all 99s through the member pointers, so it stays complete when a
        // total is added to TotalNames.
        for (const auto &[name, total] : TotalNames)
            unchanged.*total = 99;
        const QString wrong = differences(totalsOf(balance), unchanged);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The balances that the demo accounts' comments promise.
    void demoAccountsHaveTheirKnownBalances_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<bool>("inpatient");
        QTest::addColumn<double>("withoutMedicalFees");
        QTest::addColumn<double>("withMedicalFees");
        QTest::addColumn<double>("medicalFees");

        // Balance with medical fees always equals balance without them plus the medical fee total,
        // because it is (debits + fee debits) − (credits + fee credits); for example 1318.99 +
        // 2025.45 = 3344.44.
        QTest::newRow("000101") << "000101" << true << 1300.00 << 2000.00 << 700.00;
        QTest::newRow("000102") << "000102" << true << 1318.99 << 3344.44 << 2025.45;
        QTest::newRow("000105 paid in full") << "000105" << true << -1200.00 << 0.00 << 1200.00;
        QTest::newRow("T1001") << "T1001" << false << 0.00 << 500.00 << 500.00;
    }

    void demoAccountsHaveTheirKnownBalances()
    {
        QFETCH(QString, admission);
        QFETCH(bool, inpatient);
        QFETCH(double, withoutMedicalFees);
        QFETCH(double, withMedicalFees);
        QFETCH(double, medicalFees);

        clsBalance balance;
        balance.setSQLConnection(m_connection);
        QVERIFY(balance.ComputeDebitCreditAndBalance(admission, inpatient));
        Totals actual = totalsOf(balance);
        // Starting from the actual totals means only the three balances set below can differ.
        Totals expected = actual;
        expected.BalanceWithoutMedicalFees = withoutMedicalFees;
        expected.BalanceWithMedicalFees = withMedicalFees;
        expected.MedicalFeeTotal = medicalFees;
        const QString wrong = differences(actual, expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

CASHIER_TEST_MAIN(BalanceTest)
#include "tst_balance.moc"
