#include "TestMain.h"
#include "DraftBuilder.h"
#include "RacingSaves.h"
#include "RaisedErrors.h"
#include "ReceiptSamples.h"
#include "TestConnection.h"

#include "core/DatabaseCommand.h"
#include "core/ReceiptDraft.h"
#include "core/ReceiptSave.h"
#include "core/SessionValues.h"
#include "entry/DataEntryColumns.h"
#include "platform/Connection.h"
#include "platform/TransactionGuard.h"

#include <latch>
#include <thread>
#include <vector>

using namespace DataEntryColumns;

namespace {

const QString Conflict =
    "Another terminal was saving the same records at the same moment, and nothing was saved. Please save again.";

QString text(const Database::Recordset &rows, const char *column)
{
    return rows.text(QLatin1String(column));
}

// The slips of one round, new to the database: a registered payor's assessment of two items, a
// walk-in's assessment of one and a charge slip of two charged to an in-patient.
struct Slips
{
    QString assessment;
    QString walkIn;
    QString chargeSlip;
};

Slips addSlips(const Database::Connection &owner, int round)
{
    const Slips slips{QStringLiteral("LK-%1-A").arg(round), QStringLiteral("LK-%1-W").arg(round),
                      QStringLiteral("LK-%1-C").arg(round)};
    owner.execute("INSERT INTO billing.tbCashAssessment "
                  "(AssessNum, AssessDate, IDNum, PatientName, DepartmentID, Description, AccountCode) "
                  "VALUES (?, now(), 'T1001', 'GONZALES, PAOLO', 'LB', 'LABORATORY', '4101'), "
                  "(?, now(), 'CASH', 'O''BRIEN, PEDRO', 'LB', 'LABORATORY - WALK-IN', '4101')",
                  {slips.assessment, slips.walkIn});
    owner.execute("INSERT INTO billing.tbCashAssessmentItem (AssessNum, RevenueID, ItemID, Description, Quantity, "
                  "Amount) VALUES (?, 'LB', 'LB-0101', 'COMPLETE BLOOD COUNT', 1, 350), "
                  "(?, 'XR', 'XR-0020', 'CHEST X-RAY PA VIEW', 1, 800), "
                  "(?, 'LB', 'LB-0115', 'URINALYSIS', 1, 120)",
                  {slips.assessment, slips.assessment, slips.walkIn});
    owner.execute("INSERT INTO billing.tbCashChargeSlip "
                  "(SlipNum, SlipDate, IDNum, HospNum, PatientName, DepartmentID, Description, AccountCode) "
                  "VALUES (?, now(), '000103', 'H-24-0103', 'VILLANUEVA, ERNESTO', 'XR', 'RADIOLOGY', '4102')",
                  {slips.chargeSlip});
    owner.execute("INSERT INTO billing.tbCashChargeSlipItem (SlipNum, RevenueID, ItemID, Quantity, Amount) "
                  "VALUES (?, 'XR', 'XR-0020', 1, 800), (?, 'FP', 'D003', 1, 500)",
                  {slips.chargeSlip, slips.chargeSlip});
    return slips;
}

// A cash receipt that pays the slips in the order given.
ReceiptDraft receiptOf(const Database::Connection &connection, const QString &refNum, const Slips &slips,
                       const QStringList &order)
{
    ReceiptDraft draft = CashReceipt(refNum, QStringLiteral("GONZALES, PAOLO"));
    draft.cashAmount = QStringLiteral("2570");
    for (const QString &slip : order)
        AddLoadedLine(draft, connection, slip, slip != slips.chargeSlip);
    return draft;
}

} // namespace

// The locks of a receipt's save: receipts that pay the same slips, listed in any order, wait for
// each other and never deadlock; a conflict the server still reports reaches the cashier in words.
class SaveLocksTest : public QObject
{
    Q_OBJECT

    Database::Connection m_owner;
    Database::Connection m_session;

    // The receipts under which the slips' items are marked paid, "-" for an unpaid item.
    QStringList payersOf(const Slips &slips) const
    {
        Database::Recordset rows = m_owner.execute(
            "SELECT DISTINCT coalesce(ORNumber, '-') AS paidby FROM ("
            "SELECT ORNumber FROM billing.tbCashAssessmentItem WHERE AssessNum IN (?, ?) UNION ALL "
            "SELECT ORNumber FROM billing.tbCashChargeSlipItem WHERE SlipNum = ?) AS items ORDER BY 1",
            {slips.assessment, slips.walkIn, slips.chargeSlip});
        QStringList payers;
        for (; !rows.eof(); rows.moveNext())
            payers << text(rows, "paidby");
        return payers;
    }

private slots:
    void initTestCase()
    {
        m_owner = TestDatabase::openAsOwner();
        m_session = TestConnection::open();
        ReceiptSamples::SetSampleSession(1001);
        Module1::SetEmployeeCodeSource([] { return QStringLiteral("0101"); });
    }

    // Two cashiers pay the same assessments and charge slip at the same moment, one listing them
    // in the opposite order of the other, round after round: no save ends in a deadlock, one
    // receipt pays every item, and the other is refused naming a slip it paid.
    void receiptsPayingTheSameSlipsInOppositeOrderNeverDeadlock()
    {
        const int rounds = 30;
        int deadlocks = 0;
        QStringList faults;
        for (int round = 0; round < rounds; ++round) {
            const Slips slips = addSlips(m_owner, round);
            const QList<ReceiptDraft> drafts = {
                receiptOf(m_session, QStringLiteral("OR%1A").arg(930000 + round * 2, 7, 10, QLatin1Char('0')), slips,
                          {slips.assessment, slips.chargeSlip, slips.walkIn}),
                receiptOf(m_session, QStringLiteral("OR%1A").arg(930001 + round * 2, 7, 10, QLatin1Char('0')), slips,
                          {slips.walkIn, slips.chargeSlip, slips.assessment})};
            const std::vector<SaveOutcome> outcomes =
                SaveAtOnce(m_session, ReceiptSamples::SampleSession(), drafts, Module1::gORNumber);
            for (const SaveOutcome &outcome : outcomes) {
                if (outcome.error == Conflict || outcome.error.contains("deadlock"))
                    ++deadlocks;
            }
            const QString context = QStringLiteral("round %1: ").arg(round);
            if (outcomes[0].saved == outcomes[1].saved) {
                faults << context + outcomes[0].error + " | " + outcomes[1].error;
                continue;
            }
            const int winner = outcomes[0].saved ? 0 : 1;
            const QString &refusal = outcomes[1 - winner].error;
            if (!refusal.contains(QStringLiteral(" has already been paid under OR ") + drafts[winner].refNum + u'.'))
                faults << context + refusal;
            if (payersOf(slips) != QStringList{drafts[winner].refNum})
                faults << context + payersOf(slips).join(',');
        }
        QCOMPARE(deadlocks, 0);
        QCOMPARE(faults, QStringList());
    }

    // Two transactions each mark an item the other has marked: the server ends one of them, and
    // its cashier reads the words, not the server's account of the processes.
    void aDeadlockIsToldInTheCashiersWords()
    {
        const Slips slips = addSlips(m_owner, 1000);
        QStringList items;
        for (Database::Recordset rows = m_owner.execute(
                 "SELECT AssessID FROM billing.tbCashAssessmentItem WHERE AssessNum = ? ORDER BY 1",
                 {slips.assessment});
             !rows.eof(); rows.moveNext())
            items << text(rows, "AssessID");
        QCOMPARE(items.size(), 2);

        std::latch firstMarked(2);
        std::vector<QString> errors(2);
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i) {
            threads.emplace_back([&, i] {
                try {
                    const Database::Connection connection = m_session.clone();
                    Database::TransactionGuard transaction(connection);
                    const QString orNumber = QStringLiteral("OR099000%1A").arg(i);
                    const auto mark = [&](const QString &assessID) {
                        DatabaseCommand("billing..spCash_MarkAssessment", {assessID, orNumber}).run(connection);
                    };
                    mark(items[i]);
                    firstMarked.arrive_and_wait();
                    mark(items[1 - i]);
                } catch (const RuntimeError &e) {
                    errors[i] = e.description();
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();

        QStringList shown;
        for (const QString &error : errors) {
            if (!error.isEmpty())
                shown << error;
        }
        QCOMPARE(shown, QStringList{Conflict});
        QCOMPARE(payersOf(slips), QStringList{"-"});
    }

    void aConflictReportedByTheServerIsToldInWords_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("deadlock") << "DO $$BEGIN RAISE EXCEPTION 'deadlock detected' "
                                     "USING ERRCODE = 'deadlock_detected'; END$$";
        QTest::newRow("serialization failure") << "DO $$BEGIN RAISE EXCEPTION 'could not serialize access' "
                                                  "USING ERRCODE = 'serialization_failure'; END$$";
    }

    void aConflictReportedByTheServerIsToldInWords()
    {
        QFETCH(QString, statement);
        const RuntimeError error = raisedBy([&] { m_session.execute(statement); });
        QCOMPARE(error.number(), long(RuntimeError::DatabaseStatement));
        QCOMPARE(error.description(), Conflict);
    }
};

CASHIER_TEST_MAIN(SaveLocksTest)
#include "tst_savelocks.moc"
