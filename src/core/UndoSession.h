#pragma once

#include <QDate>
#include <QString>

// The session a refund or a receipt reversal posts under, taken as a value when it starts: the
// postings read these members and no session global, as the save reads its SaveSession.
struct UndoSession
{
    QString collector{};  // the collector whose records a refund writes (gCashierID)
    QDate cutOffDate{};   // the collection date of those records
    QString serverDate{}; // the server's date and time read at start-up, which stamps stock-card rows
};

namespace Module1 {

// The session in force, read from the session values (core/SessionValues.h).
UndoSession CurrentUndoSession();

} // namespace Module1
