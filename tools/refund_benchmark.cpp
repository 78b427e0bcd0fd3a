// Times the refund of one X-ray item as the refund window posts it, on a connection of the
// program's role signed in as the demo cashier 0101 with the Refund right: the receipt's item list
// read, the refund's statements and its commit. Each timed refund runs on a copy of the demo
// database of its own, where that session first saves two cash receipts as the entry window saves
// them, one of the pending X-ray slip XR-26-00095, one of the laboratory slip LB-26-00420, and
// refunds a laboratory item as a warm-up; then the X-ray item is refunded, timed. So every timed
// refund meets the same rows and a session past its first statements.
//
// With CASHIER_BEFORE_DB naming a second template database, the demo database as an earlier
// version of the database loads it (scripts/benchmark-against), the same refund is timed on copies
// of each in turns, so that the machine's other work weighs on both alike; last comes the ratio of
// this version's median refund (statements and commit) to the earlier one's.

#include "DraftBuilder.h"
#include "ReceiptBenchmark.h"
#include "ReceiptSamples.h"
#include "RefundItems.h"
#include "ScratchDatabase.h"

#include "core/RefundPosting.h"
#include "platform/TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace ReceiptBenchmark;

namespace {

constexpr int Rounds = 15;
constexpr double FirstOR = 5001;

const QString WarmUpSlip = QStringLiteral("LB-26-00420");
const QString TimedSlip = QStringLiteral("XR-26-00095");
const QString Payor = QStringLiteral("O'BRIEN, PEDRO");

struct Timing
{
    double listMs = 0;
    double statementsMs = 0;
    double commitMs = 0;
    double postingMs() const { return statementsMs + commitMs; }
};

double elapsedMs(const QElapsedTimer &timer)
{
    return milliseconds(timer.nsecsElapsed());
}

// A cash receipt of the slip's line, saved as the entry window saves it under the counter's
// number.
QString saveReceiptOf(const Database::Connection &session, const QString &slip, double counter)
{
    ReceiptDraft draft = CashReceipt(QString(), Payor);
    AddLoadedLine(draft, session, slip, false, Loading::AsTheWindow);
    PayInCash(draft);
    save(session, draft, counter);
    return draft.refNum;
}

// The refund of the slip's first item on the receipt, posted as the window posts it
// (RefundPosting::run), with its commit timed apart.
Timing refund(const Database::Connection &session, const QString &receipt, const QString &slip)
{
    Timing timing;
    QElapsedTimer timer;
    timer.start();
    const RefundPosting::Item item = itemOfSlip(itemsOf(session, receipt), slip).item;
    timing.listMs = elapsedMs(timer);
    const SaveSession sample = ReceiptSamples::SampleSession();
    const RefundPosting posting({sample.collector, sample.cutOffDate, sample.serverDate}, receipt, Payor,
                                QStringLiteral("CASH"));
    timer.restart();
    Database::TransactionGuard transaction(session);
    for (const DatabaseCommand &statement : posting.commands({item}))
        statement.run(session);
    timing.statementsMs = elapsedMs(timer);
    timer.restart();
    transaction.commit();
    timing.commitMs = elapsedMs(timer);
    return timing;
}

Timing timedRefund(const Database::Connection &owner)
{
    owner.executeNonQuery(QStringLiteral("UPDATE billing.tbFinancialUserSettings SET Refund = true "
                                         "WHERE UserID = ? AND FormType = '1'"),
                          {SignInCode});
    const Database::Connection session = programSession(owner);
    const QString warmUp = saveReceiptOf(session, WarmUpSlip, FirstOR);
    const QString timed = saveReceiptOf(session, TimedSlip, FirstOR + 1);
    refund(session, warmUp, WarmUpSlip);
    return refund(session, timed, TimedSlip);
}

struct Version
{
    QString label;
    QList<Timing> refunds;
};

QList<double> timesOf(const Version &version, double (*figure)(const Timing &))
{
    QList<double> times;
    for (const Timing &timing : version.refunds)
        times << figure(timing);
    return times;
}

void report(const Version &version)
{
    const QByteArray label = version.label.toUtf8();
    const auto line = [&](const char *what, double (*figure)(const Timing &)) {
        const QList<double> times = timesOf(version, figure);
        std::printf("%s%s: %.3f ms (median), %.3f ms (lower quartile)\n", label.constData(), what, median(times),
                    quantile(times, 0.25));
    };
    line("item list", [](const Timing &t) { return t.listMs; });
    line("statements", [](const Timing &t) { return t.statementsMs; });
    line("commit", [](const Timing &t) { return t.commitMs; });
    line("statements and commit", [](const Timing &t) { return t.postingMs(); });
}

void run(const QList<Database::Connection> &owners, int versions)
{
    QList<Version> timed{{versions > 1 ? QStringLiteral("this version: ") : QString(), {}},
                         {QStringLiteral("before:       "), {}}};
    ScratchDatabase::inTurns(owners, versions, [&](const Database::Connection &owner, int version, int round) {
        const Timing timing = timedRefund(owner);
        timed[version].refunds << timing;
        std::printf("%srefund %d: statements %.3f ms, commit %.3f ms\n", qPrintable(timed[version].label), round + 1,
                    timing.statementsMs, timing.commitMs);
    });
    std::printf("refund of the item of %s, %d rounds, each on a copy of its own after a warm-up refund\n",
                qPrintable(TimedSlip), Rounds);
    for (int version = 0; version < versions; ++version)
        report(timed.at(version));
    if (versions > 1) {
        const auto posting = [](const Timing &t) { return t.postingMs(); };
        std::printf("refund ratio (this version / before), statements and commit: %.3f (medians), "
                    "%.3f (lower quartiles)\n",
                    median(timesOf(timed.at(0), posting)) / median(timesOf(timed.at(1), posting)),
                    quantile(timesOf(timed.at(0), posting), 0.25) / quantile(timesOf(timed.at(1), posting), 0.25));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList versions = ScratchDatabase::versionTemplates();
    return ScratchDatabase::run("refund_benchmark", ScratchDatabase::rounds(versions, Rounds),
                                [&](const QList<Database::Connection> &owners) { run(owners, int(versions.size())); });
}
