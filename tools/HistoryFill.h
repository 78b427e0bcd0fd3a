#pragma once

#include "platform/Connection.h"

#include <QList>
#include <QPair>
#include <QString>

// Years of a hospital's older receipts written into a scratch copy of the demo database, beside
// its own rows, by set-based statements of the owner: each receipt pays one walk-in or charged
// slip, one assessment, or both, every item of them paid by it; the payors' payment records and
// the pharmacy's stock-card rows go with them. The demo's own receipts, slips and assessments stay
// as they are, and no number of the history is one of theirs.
namespace HistoryFill {

// Writes `receipts` receipts and what they paid, on `owner`, a connection of the owner (a
// superuser) without a statement timeout: a statement may take minutes.
void fill(const Database::Connection &owner, int receipts);

// The tables the fill writes and how many rows each holds, in the order it writes them.
QList<QPair<QString, qint64>> rowCounts(const Database::Connection &connection);

} // namespace HistoryFill
