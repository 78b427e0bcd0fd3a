// Times what a cashier waits for, on a database with years of older receipts and on one without:
// the save of the 20-line cash receipt of save_benchmark, loading the pharmacy's 50-item ward slip,
// the status of a pending assessment and of a pending charge slip, the pending-assessment list of
// a payor and the proposal of the next OR number, each through the procedures and statements the
// program sends, on sessions of the program's role. Two scratch copies of the demo database that
// CASHIER_TEMPLATE_DB names on the server of the libpq settings (scripts/with-test-db provides
// both) are made; one gets a million older receipts with what they paid (tools/HistoryFill.h),
// then both are analysed, as a hospital's autovacuum would. The operations are timed in rounds,
// the two copies taking turns, so that the machine's load weighs on both alike, and the medians
// are set side by side; the save is also set against what its statements must cost at least
// (save_benchmark).

#include "DraftBuilder.h"
#include "HistoryFill.h"
#include "ReceiptBenchmark.h"
#include "ScratchDatabase.h"

#include "core/DatabaseCommand.h"
#include "platform/Recordset.h"
#include "platform/RuntimeError.h"
#include "records/clsOfficialReceipt.h"
#include "shell/Module1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace ReceiptBenchmark;

namespace {

constexpr int HistoryReceipts = 1000000;
constexpr int Workstations = 8;
constexpr int Rounds = 64;
constexpr int LookUpsPerRound = 6;
constexpr int SaveWarmUps = 1;
constexpr int LookUpWarmUps = 3;
constexpr int RoundTrips = 500;
constexpr double FirstOR = 5001;
// The receipts of this run that the OR proposal steps over.
constexpr int IssuedAhead = 5;
const QString WardSlip = QStringLiteral("PH-26-01650");
const QString PendingAssessment = QStringLiteral("AS-26-0001");
const QString PendingSlip = QStringLiteral("LB-26-00420");
// The entry window lists the pending assessments of the payor's first three letters: the demo's
// "BAUTISTA, ROMEO" has two, the history's Bautistas none.
const QString PayorLetters = QStringLiteral("BAU");
constexpr int PayorPending = 2;

// The program at one workstation: the window's session and the save's own connection, both of
// the program's role.
struct Workstation
{
    Database::Connection session;
    Database::Connection saving;
};

// One copy of the database as several workstations use it, each operation on the next: which
// server process serves an operation, and how the machine's other work treats it, then weighs on
// neither copy more than on the other. All of them save the one receipt again and again.
struct Copy
{
    Database::Connection owner;
    QList<Workstation> workstations;
    qsizetype turn = 0;
    ReceiptDraft draft;
    double counter = FirstOR;
    QList<double> roundTrips;
    QList<Save> saves;

    const Workstation &workstation() const { return workstations[turn % workstations.size()]; }
};

Copy open(const Database::Connection &owner)
{
    Copy copy;
    copy.owner = owner;
    for (int i = 0; i < Workstations; ++i) {
        const Database::Connection session = programSession(owner);
        copy.workstations.append({session, session.clone()});
    }
    copy.draft = receipt(copy.workstation().session);
    return copy;
}

QString thousands(qint64 number)
{
    return QLocale(QLocale::English).toString(number);
}

void expect(bool condition, const QString &what)
{
    if (!condition)
        throw RuntimeError(RuntimeError::InvalidProcedureCall, what);
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return milliseconds(timer.nsecsElapsed());
}

Database::Recordset statusOf(const Database::Connection &session, const QString &number)
{
    return DatabaseCommand(QStringLiteral("BILLING..spCash_AssessStatus"), {number}).run(session);
}

// The round trips before each save, as save_benchmark measures them; the marks taken back after.
double saveReceipt(Copy &copy)
{
    const Database::Connection &saving = copy.workstation().saving;
    timeRoundTrips(saving, RoundTrips, copy.roundTrips);
    const Save timing = save(saving, copy.draft, copy.counter);
    copy.counter += 1;
    takeBackPaidMarks(copy.owner, copy.draft);
    copy.saves << timing;
    return timing.saveMs;
}

// The number typed and Tab pressed: its status, then its items and their names.
double loadWardSlip(Copy &copy)
{
    const Database::Connection &session = copy.workstation().session;
    ReceiptDraft draft;
    const double ms = timed([&] {
        expect(statusOf(session, WardSlip).eof(), QStringLiteral("the ward slip reports a status"));
        AddLoadedLine(draft, session, WardSlip, false, Loading::AsTheWindow);
    });
    expect(draft.itemCount() == 50, QStringLiteral("the ward slip loaded %1 items").arg(draft.itemCount()));
    return ms;
}

double assessmentStatus(Copy &copy)
{
    Database::Recordset row;
    const double ms = timed([&] { row = statusOf(copy.workstation().session, PendingAssessment); });
    expect(!row.eof() && row.text(QStringLiteral("Available")).toDouble() > 0,
           QStringLiteral("%1 is not available").arg(PendingAssessment));
    return ms;
}

double chargeSlipStatus(Copy &copy)
{
    Database::Recordset row;
    const double ms = timed([&] { row = statusOf(copy.workstation().session, PendingSlip); });
    expect(row.eof(), QStringLiteral("%1 reports a status").arg(PendingSlip));
    return ms;
}

// The count first, then the list, as the pick list asks for them.
double pendingAssessments(Copy &copy)
{
    const QString procedure = QStringLiteral("billing..spCash_SearchAssess");
    const Database::Connection &session = copy.workstation().session;
    qint64 counted = 0;
    int listed = 0;
    const double ms = timed([&] {
        counted = DatabaseCommand(procedure, {QStringLiteral("2"), PayorLetters})
                      .run(session)
                      .field(QStringLiteral("RecCount"))
                      .toLongLong();
        for (Database::Recordset rows = DatabaseCommand(procedure, {QStringLiteral("0"), PayorLetters}).run(session);
             !rows.eof(); rows.moveNext())
            ++listed;
    });
    expect(counted == PayorPending && listed == PayorPending,
           QStringLiteral("%1 pending assessments counted, %2 listed").arg(counted).arg(listed));
    return ms;
}

// The entry window's proposal from a collector's counter that stands a few receipts behind the
// last one this run saved (another workstation issued them): each of those numbers is read and
// stepped over.
double proposeORNumber(Copy &copy)
{
    Module1::gConnection = copy.workstation().session;
    const auto release = qScopeGuard([] { Module1::gConnection = Database::Connection(); });
    QString proposed;
    const double ms = timed([&] {
        double counter = copy.counter - IssuedAhead;
        clsOfficialReceipt receipt;
        proposed = orNumber(counter);
        receipt.RetrieveReceipt(proposed);
        while (receipt.ReceiptFound()) {
            counter += 1;
            proposed = orNumber(counter);
            receipt.RetrieveReceipt(proposed);
        }
    });
    expect(proposed == orNumber(copy.counter), QStringLiteral("%1 was proposed").arg(proposed));
    return ms;
}

struct Operation
{
    const char *name;
    // on each workstation, before the rounds
    int warmUps;
    int perRound;
    std::function<double(Copy &)> run;
};

struct Samples
{
    QList<double> empty;
    QList<double> history;
};

double runOnNextWorkstation(Copy &copy, const Operation &operation)
{
    const double ms = operation.run(copy);
    ++copy.turn;
    return ms;
}

// Every round runs every operation, so that a stretch of heavier load or of the server's own
// upkeep is shared out among all of them instead of falling on one; within a round the copies
// take turns at going first. The samples come back in the order of the operations.
QList<Samples> timeInRounds(Copy &empty, Copy &history, const QList<Operation> &operations)
{
    for (const Operation &operation : operations) {
        for (int i = 0; i < operation.warmUps * Workstations; ++i) {
            runOnNextWorkstation(empty, operation);
            runOnNextWorkstation(history, operation);
        }
    }
    QList<Samples> samples(operations.size());
    bool emptyFirst = true;
    for (int round = 0; round < Rounds; ++round) {
        for (qsizetype op = 0; op < operations.size(); ++op) {
            for (int i = 0; i < operations[op].perRound; ++i, emptyFirst = !emptyFirst) {
                if (emptyFirst) {
                    samples[op].empty << runOnNextWorkstation(empty, operations[op]);
                    samples[op].history << runOnNextWorkstation(history, operations[op]);
                } else {
                    samples[op].history << runOnNextWorkstation(history, operations[op]);
                    samples[op].empty << runOnNextWorkstation(empty, operations[op]);
                }
            }
        }
    }
    return samples;
}

void fillHistory(const Database::Connection &owner)
{
    owner.execute(QStringLiteral("SET statement_timeout = 0"));
    const double fillMs = timed([&] { HistoryFill::fill(owner, HistoryReceipts); });
    const double analyzeMs = timed([&] { owner.execute(QStringLiteral("ANALYZE")); });
    std::printf("history: %s older receipts written in %.1f s, then ANALYZE (as a hospital's autovacuum would) "
                "in %.1f s\n",
                qPrintable(thousands(HistoryReceipts)), fillMs / 1000, analyzeMs / 1000);
    for (const auto &[table, rows] : HistoryFill::rowCounts(owner))
        std::printf("  %-32s %12s rows\n", qPrintable(table), qPrintable(thousands(rows)));
}

// Autovacuum would analyse the small tables of the empty copy after every few saves, and its
// sessions plan their statements again, where the history's large tables are left alone; on the
// history copy it would vacuum the tables just written while the operations are timed. Neither
// copy is touched by it: both are analysed once, before the timing.
void stopAutovacuum(const Database::Connection &owner)
{
    owner.execute(QStringLiteral(R"(
        DO $$
        DECLARE
            vTable regclass;
        BEGIN
            FOR vTable IN SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                          WHERE c.relkind = 'r' AND n.nspname IN ('billing', 'build_file', 'inventory')
            LOOP
                EXECUTE format('ALTER TABLE %s SET (autovacuum_enabled = false)', vTable);
            END LOOP;
        END
        $$)"));
}

void run(const QList<Database::Connection> &copies)
{
    for (const Database::Connection &owner : copies)
        stopAutovacuum(owner);
    fillHistory(copies[1]);
    copies[0].execute(QStringLiteral("ANALYZE"));
    Copy empty = open(copies[0]);
    Copy history = open(copies[1]);
    std::printf("receipt: %d lines, %d items; on each copy %d workstations in turn, each warmed up; %d rounds, "
                "each of one save (%d round trips of SELECT 1 before it) and %d of each look-up\n",
                empty.draft.lineCount(), empty.draft.itemCount(), Workstations, Rounds, RoundTrips, LookUpsPerRound);

    const QList<Operation> operations = {
        {"the 20-line save", SaveWarmUps, 1, saveReceipt},
        {"loading the 50-item charge slip", LookUpWarmUps, LookUpsPerRound, loadWardSlip},
        {"status of a pending assessment", LookUpWarmUps, LookUpsPerRound, assessmentStatus},
        {"status of a pending charge slip", LookUpWarmUps, LookUpsPerRound, chargeSlipStatus},
        {"pending-assessment list of a payor", LookUpWarmUps, LookUpsPerRound, pendingAssessments},
        {"the OR proposal", LookUpWarmUps, LookUpsPerRound, proposeORNumber},
    };
    const QList<Samples> samples = timeInRounds(empty, history, operations);
    std::printf("%-38s %12s %12s %7s\n", "operation (median)", "empty ms", "history ms", "ratio");
    double worst = 0;
    for (qsizetype op = 0; op < operations.size(); ++op) {
        const double emptyMs = median(samples[op].empty);
        const double historyMs = median(samples[op].history);
        worst = std::max(worst, historyMs / emptyMs);
        std::printf("%-38s %12.3f %12.3f %7.2f\n", operations[op].name, emptyMs, historyMs, historyMs / emptyMs);
    }

    for (Copy *copy : {&empty, &history})
        copy->saves.remove(0, SaveWarmUps * Workstations);
    std::printf("save / (statements x round trip + commit): empty %.2f, history %.2f (%lld statements; round trip "
                "of SELECT 1: empty %.4f ms, history %.4f ms)\n",
                floorRatio(empty.saves, median(empty.roundTrips)),
                floorRatio(history.saves, median(history.roundTrips)), qlonglong(empty.saves.first().statements),
                median(empty.roundTrips), median(history.roundTrips));
    std::printf("history ratio (%s / empty), worst operation: %.2f\n", qPrintable(thousands(HistoryReceipts)), worst);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ScratchDatabase::run("history_benchmark", 2, run);
}
