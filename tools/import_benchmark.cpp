// Times an owner's import of receipts with one line each (ReceiptBenchmark::importMonth), as a
// data import, a restore or a benchmark's fill writes them: 1,000 and 10,000 receipts, statement by
// statement and in one transaction, each into a month of its own, on a copy of the demo database
// that every round makes afresh. Each figure is the inserts' and their commits' wall time.
//
// With CASHIER_BEFORE_DB naming a second template database, the demo database as an earlier
// version of the database loads it (scripts/benchmark-against), the same imports are timed on
// copies of each in turns, so that the machine's other work weighs on both alike; last come the
// ratios of this version's median import to the earlier one's.

#include "ReceiptBenchmark.h"
#include "ScratchDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace ReceiptBenchmark;

namespace {

constexpr int Rounds = 5;

struct Case
{
    int receipts;
    Import form;
    const char *name;
};

const QList<Case> Cases = {{1000, Import::StatementByStatement, "1,000 receipts, statement by statement"},
                           {1000, Import::OneTransaction, "1,000 receipts, one transaction"},
                           {10000, Import::StatementByStatement, "10,000 receipts, statement by statement"},
                           {10000, Import::OneTransaction, "10,000 receipts, one transaction"}};

// Every case's import into one copy, each into the month after the last one's; the times in the
// order of Cases.
QList<double> importAll(const Database::Connection &owner)
{
    QList<double> times;
    QDate month(2031, 1, 1);
    for (const Case &imported : Cases) {
        QElapsedTimer timer;
        timer.start();
        importMonth(owner, month, imported.receipts, imported.form);
        times << milliseconds(timer.nsecsElapsed());
        month = month.addMonths(1);
    }
    return times;
}

struct Version
{
    QString label;
    QList<QList<double>> times; // per case, one per round
};

void run(const QList<Database::Connection> &owners, int versions)
{
    QList<Version> timed{{versions > 1 ? QStringLiteral("this version: ") : QString(), {}},
                         {QStringLiteral("before:       "), {}}};
    for (Version &version : timed)
        version.times.resize(Cases.size());
    ScratchDatabase::inTurns(owners, versions, [&](const Database::Connection &owner, int version, int round) {
        const QList<double> times = importAll(owner);
        std::printf("%sround %d:", qPrintable(timed.at(version).label), round + 1);
        for (qsizetype c = 0; c < Cases.size(); ++c) {
            timed[version].times[c] << times.at(c);
            std::printf(" %.1f ms", times.at(c));
        }
        std::printf("\n");
    });
    std::printf("owner's import, median of %d rounds, each on a fresh copy:\n", Rounds);
    for (qsizetype c = 0; c < Cases.size(); ++c) {
        std::printf("  %s:", Cases.at(c).name);
        for (int version = 0; version < versions; ++version)
            std::printf(" %s%.1f ms", qPrintable(timed.at(version).label.trimmed() + QLatin1Char(' ')),
                        median(timed.at(version).times.at(c)));
        if (versions > 1)
            std::printf(", ratio (this version / before) %.2f",
                        median(timed.at(0).times.at(c)) / median(timed.at(1).times.at(c)));
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList versions = ScratchDatabase::versionTemplates();
    return ScratchDatabase::run("import_benchmark", ScratchDatabase::rounds(versions, Rounds),
                                [&](const QList<Database::Connection> &owners) { run(owners, int(versions.size())); });
}
