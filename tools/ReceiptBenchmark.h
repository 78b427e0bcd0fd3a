#pragma once

#include "core/ReceiptDraft.h"
#include "platform/Connection.h"

#include <QDate>
#include <QList>
#include <QString>

// What the save and history benchmarks share: a 20-line cash receipt loaded as the entry window
// loads its slips, the timing of its save, and medians.
namespace ReceiptBenchmark {

constexpr int Lines = 20;

// The demo cashier the program's session signs in as.
extern const QString SignInCode;
extern const QString SignInPassword;

// A session of the program's role on the database of `owner`, opened and signed in as the program
// opens its own.
Database::Connection programSession(const Database::Connection &owner);

// Every pending charge slip and assessment of the demo data but the 50-item ward slip, loaded into
// a line with its items; manual lines make up the rest of the 20.
ReceiptDraft receipt(const Database::Connection &connection);

// The OR number of the collector's counter: "OR0005001A".
QString orNumber(double counter);

double milliseconds(qint64 nanoseconds);
double median(QList<double> values);
// The value below which `fraction` of the values lie (0.25: the lower quartile).
double quantile(QList<double> values, double fraction);

// `count` round trips of the trivial statement, added to the samples.
void timeRoundTrips(const Database::Connection &connection, int count, QList<double> &samples);

struct Save
{
    qint64 statements = 0;
    double saveMs = 0;
    double commitMs = 0;
};

// The receipt saved as the program saves it (begin, the core's post, commit) in the sample
// session of collector 0101 under the number of the counter, which the draft takes.
Save save(const Database::Connection &connection, ReceiptDraft &draft, double orCounter);

// What the receipt's loaded lines paid is unpaid again, so that the next save pays it once more.
void takeBackPaidMarks(const Database::Connection &owner, const ReceiptDraft &draft);

// The median save set against what its statements must cost at least: one round trip each, and
// the median commit.
double floorRatio(const QList<Save> &saves, double roundTripMs);

// How an owner's import writes its receipts: each statement committing on its own (a script run
// statement by statement, a restore of one table after another), or all in one transaction.
enum class Import { StatementByStatement, OneTransaction };

// The owner imports `receipts` issued receipts of one line each, spread evenly over the month that
// starts on `month`, from five collectors, for 2,000 payors: their masters in one statement, then
// their lines in another. The receipt numbers carry the month, so that the imports of several
// months never meet.
void importMonth(const Database::Connection &owner, const QDate &month, int receipts, Import form);

} // namespace ReceiptBenchmark
