// Times the save of a 20-line cash receipt (begin, the core's post, commit) against a scratch copy
// of the demo database that CASHIER_TEMPLATE_DB names on the server of the libpq settings
// (scripts/with-test-db provides both), on a connection of the program's role opened as the
// program opens its save connection. Every pending charge slip and assessment of the demo data
// but the 50-item ward slip is loaded into a line, with its items, as the entry window loads it;
// manual lines make up the rest. The scratch copy first gets a year's worth of older slips, so that
// a look-up that reads every slip shows. The receipt is saved several times under fresh OR
// numbers, its paid marks taken back after each save, and the save is set against what its
// statements must cost at least: one round trip each, and the commit.

#include "ReceiptBenchmark.h"
#include "ScratchDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace ReceiptBenchmark;

namespace {

constexpr int Saves = 20;
constexpr int RoundTrips = 500;
constexpr double FirstOR = 5001;
constexpr int HistorySlips = 100000;

// A year of the hospital's charge slips and assessments beside the demo's few: the save looks its
// slips up among all of them. The demo's slips are written again after them, as today's slips are
// the newest.
void addHistory(const Database::Connection &owner)
{
    owner.execute(QStringLiteral(R"(
        INSERT INTO billing.tbCashChargeSlip (SlipNum, SlipDate, IDNum, PatientName, DepartmentID, Description)
        SELECT 'LB-25-' || lpad(n::text, 6, '0'), timestamp '2025-01-01' + n * interval '5 minutes', 'CASH',
               'HISTORY, PATIENT', 'LB', 'LABORATORY - WALK-IN'
        FROM generate_series(1, ?::int) AS n)"),
                  {HistorySlips});
    owner.execute(QStringLiteral(R"(
        INSERT INTO billing.tbCashAssessment (AssessNum, AssessDate, IDNum, PatientName, DepartmentID, Description)
        SELECT 'AS-25-' || lpad(n::text, 6, '0'), timestamp '2025-01-01' + n * interval '5 minutes', 'CASH',
               'HISTORY, PATIENT', 'LB', 'LABORATORY - ROUTINE TESTS'
        FROM generate_series(1, ?::int) AS n)"),
                  {HistorySlips});
    owner.execute(QStringLiteral(R"(
        INSERT INTO billing.tbCashChargeSlipItem (SlipNum, RevenueID, ItemID, Quantity, Amount)
        SELECT SlipNum, 'LB', 'LB-0101', 1, 350 FROM billing.tbCashChargeSlip WHERE SlipNum LIKE 'LB-25-%';
        INSERT INTO billing.tbCashAssessmentItem (AssessNum, RevenueID, ItemID, Description, Quantity, Amount)
        SELECT AssessNum, 'LB', 'LB-0101', 'COMPLETE BLOOD COUNT', 1, 350
        FROM billing.tbCashAssessment WHERE AssessNum LIKE 'AS-25-%';
        UPDATE billing.tbCashChargeSlip SET SlipDate = SlipDate WHERE SlipNum NOT LIKE 'LB-25-%';
        UPDATE billing.tbCashAssessment SET AssessDate = AssessDate WHERE AssessNum NOT LIKE 'AS-25-%')"));
    owner.execute(QStringLiteral("VACUUM ANALYZE"));
}

constexpr int SignIns = 20;

// The program's sign-in on the database: the session connection opened and signed in (the
// password checked, the connection bound), and the entry window's save connection cloned from it,
// which binds itself with the sign-in's secret before its first statement.
double signInMs(const Database::Connection &owner)
{
    QList<double> times;
    for (int i = 0; i <= SignIns; ++i) {
        QElapsedTimer timer;
        timer.start();
        const Database::Connection session = programSession(owner);
        const Database::Connection save = session.clone();
        if (i > 0)
            times << timer.nsecsElapsed() / 1e6;
    }
    return median(times);
}

// The round trip is measured before every save, on the save's connection, and taken as the median
// of all its samples, so that it follows the machine's load over the same stretch as the saves.
void run(const Database::Connection &owner)
{
    addHistory(owner);
    const Database::Connection session = programSession(owner);
    const Database::Connection connection = session.clone();

    ReceiptDraft draft = receipt(session);
    std::printf("receipt: %d lines, %d items; %d saves after a warm-up, %d round trips of SELECT 1 before each\n",
                draft.lineCount(), draft.itemCount(), Saves, RoundTrips);
    QList<double> roundTrips;
    QList<Save> saves;
    for (int i = 0; i <= Saves; ++i) {
        timeRoundTrips(connection, RoundTrips, roundTrips);
        const Save timing = save(connection, draft, FirstOR + i);
        takeBackPaidMarks(owner, draft);
        std::printf("%s %s: %lld statements, save %.3f ms, commit %.3f ms\n", i == 0 ? "warm-up" : "save   ",
                    qPrintable(draft.refNum), qlonglong(timing.statements), timing.saveMs, timing.commitMs);
        if (i > 0)
            saves << timing;
    }

    const double rtt = median(roundTrips);
    QList<double> saveTimes, commitTimes, ratios;
    for (const Save &timing : saves) {
        saveTimes << timing.saveMs;
        commitTimes << timing.commitMs;
        ratios << floorRatio({timing}, rtt);
    }
    std::printf("sign-in (session opened and signed in, save connection cloned): %.3f ms (median of %d)\n",
                signInMs(owner), SignIns);
    std::printf("statements per save: %lld\nround trip of SELECT 1: %.4f ms (median of %lld)\n"
                "commit: %.3f ms (median)\nsave: %.3f ms (median)\n",
                qlonglong(saves.first().statements), rtt, qlonglong(roundTrips.size()), median(commitTimes),
                median(saveTimes));
    std::printf("ratio save / (statements x round trip + commit): %.2f (each save: %.2f to %.2f)\n",
                floorRatio(saves, rtt), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ScratchDatabase::run("save_benchmark", run);
}
