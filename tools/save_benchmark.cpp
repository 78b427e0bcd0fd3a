// Times the save of a 20-line cash receipt (begin, the core's post, commit) against a scratch copy
// of the demo database that CASHIER_TEMPLATE_DB names on the server of the libpq settings
// (scripts/with-test-db provides both), on a connection of the program's role opened as the
// program opens its save connection. Every pending charge slip and assessment of the demo data
// but the 50-item ward slip is loaded into a line, with its items, as the entry window loads it;
// manual lines make up the rest. The scratch copy first gets a year's worth of older slips, so that
// a look-up that reads every slip shows. The receipt is saved several times under fresh OR
// numbers, its paid marks taken back after each save, and the save is set against what its
// statements must cost at least: one round trip each, and the commit.
//
// With CASHIER_BEFORE_DB naming a second template database, the demo database as an earlier
// version of the database loads it (scripts/save-against), the same save is timed on a copy of
// each, save by save in turns, so that the machine's other work weighs on both alike; last comes
// the ratio of this version's median save to the earlier one's.

#include "ReceiptBenchmark.h"
#include "ScratchDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace ReceiptBenchmark;

namespace {

constexpr int Saves = 20;
constexpr int PairedSaves = 64;
constexpr int PairedWorkstations = 8;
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

// The program at one workstation: the window's session and the save's own connection.
struct Workstation
{
    Database::Connection session;
    Database::Connection connection;
};

// One scratch copy with the workstations that save on it, in turn, and what was timed there.
struct Copy
{
    QString label;
    Database::Connection owner;
    QList<Workstation> workstations;
    ReceiptDraft draft;
    QList<double> roundTrips;
    QList<Save> saves;
};

Copy prepare(const QString &label, const Database::Connection &owner, int workstations)
{
    addHistory(owner);
    Copy copy{label, owner, {}, {}, {}, {}};
    for (int i = 0; i < workstations; ++i) {
        const Database::Connection session = programSession(owner);
        copy.workstations.append({session, session.clone()});
    }
    copy.draft = receipt(copy.workstations.first().session);
    return copy;
}

// The round trip is measured before every save, on the save's connection, and taken as the median
// of all its samples, so that it follows the machine's load over the same stretch as the saves.
// The first save of each workstation warms it up and is not counted.
void saveOnce(Copy &copy, int i)
{
    const bool warmUp = i < copy.workstations.size();
    const Database::Connection &connection = copy.workstations.at(i % copy.workstations.size()).connection;
    timeRoundTrips(connection, RoundTrips, copy.roundTrips);
    const Save timing = save(connection, copy.draft, FirstOR + i);
    takeBackPaidMarks(copy.owner, copy.draft);
    std::printf("%s%s %s: %lld statements, save %.3f ms, commit %.3f ms\n", qPrintable(copy.label),
                warmUp ? "warm-up" : "save   ", qPrintable(copy.draft.refNum), qlonglong(timing.statements),
                timing.saveMs, timing.commitMs);
    if (!warmUp)
        copy.saves << timing;
}

// One figure of every counted save.
QList<double> timesOf(const Copy &copy, double Save::*figure)
{
    QList<double> times;
    for (const Save &timing : copy.saves)
        times << timing.*figure;
    return times;
}

void report(const Copy &copy)
{
    const double rtt = median(copy.roundTrips);
    const QList<double> saveTimes = timesOf(copy, &Save::saveMs);
    const QList<double> commitTimes = timesOf(copy, &Save::commitMs);
    QList<double> ratios;
    for (const Save &timing : copy.saves)
        ratios << floorRatio({timing}, rtt);
    const QByteArray labelText = copy.label.toUtf8();
    const char *label = labelText.constData();
    std::printf("%ssign-in (session opened and signed in, save connection cloned): %.3f ms (median of %d)\n",
                label, signInMs(copy.owner), SignIns);
    std::printf("%sstatements per save: %lld\n%sround trip of SELECT 1: %.4f ms (median of %lld)\n"
                "%scommit: %.3f ms (median), %.3f ms (lower quartile)\n"
                "%ssave: %.3f ms (median), %.3f ms (lower quartile)\n",
                label, qlonglong(copy.saves.first().statements), label, rtt, qlonglong(copy.roundTrips.size()),
                label, median(commitTimes), quantile(commitTimes, 0.25), label, median(saveTimes),
                quantile(saveTimes, 0.25));
    std::printf("%sratio save / (statements x round trip + commit): %.2f (each save: %.2f to %.2f)\n", label,
                floorRatio(copy.saves, rtt), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
}

// Alone, one workstation saves; beside an earlier version, each copy has several workstations,
// each save on the next one, so that which server process serves a save, and how the machine's
// other work treats it, weighs on neither copy more than on the other. The copies save in turns,
// each round starting with the other one.
void run(const QList<Database::Connection> &owners)
{
    const bool paired = owners.size() > 1;
    const int workstations = paired ? PairedWorkstations : 1;
    const int saves = paired ? PairedSaves : Saves;
    QList<Copy> copies;
    copies << prepare(paired ? QStringLiteral("this version: ") : QString(), owners.first(), workstations);
    if (paired)
        copies << prepare(QStringLiteral("before:       "), owners.at(1), workstations);
    std::printf("receipt: %d lines, %d items; %d saves after a warm-up on each of %d workstations, "
                "%d round trips of SELECT 1 before each\n",
                copies.first().draft.lineCount(), copies.first().draft.itemCount(), saves, workstations, RoundTrips);
    for (int i = 0; i < workstations + saves; ++i) {
        for (int turn = 0; turn < copies.size(); ++turn)
            saveOnce(copies[(i + turn) % copies.size()], i);
    }
    for (const Copy &copy : std::as_const(copies))
        report(copy);
    if (paired)
        std::printf("save ratio (this version / before): %.3f (medians), %.3f (lower quartiles)\n",
                    median(timesOf(copies.first(), &Save::saveMs)) / median(timesOf(copies.at(1), &Save::saveMs)),
                    quantile(timesOf(copies.first(), &Save::saveMs), 0.25)
                        / quantile(timesOf(copies.at(1), &Save::saveMs), 0.25));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return ScratchDatabase::run("save_benchmark", ScratchDatabase::versionTemplates(), run);
}
