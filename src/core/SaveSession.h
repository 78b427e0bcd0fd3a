#pragma once

#include <QDate>
#include <QString>

// The session a receipt is saved under, taken as a value when the save starts: the save and the
// command builders it calls read these members and no session global, so that saves posted from
// several threads at once each carry their own collector, date and OR series.
struct SaveSession
{
    QString collector{};    // the collector whose receipts are issued (gCashierID)
    QString cashierName{};
    QDate cutOffDate{};     // the collection date of every record the receipt writes
    QString principalOR{};
    QString batch{};
    QString shift{};
    double orFrom = 0;      // the collector's OR series
    double orTo = 0;
    QString orSuffix{};
    QString receiptStyle{}; // the printed receipt's style (gReceiptType)
    QString serverDate{};   // the server's date and time read at start-up, which stamps stock-card rows
    QString employeeCode{}; // the signed-in user, recorded beside the collector
};

namespace Module1 {

// The session in force, read from the session values (core/SessionValues.h); reading the
// signed-in user's code raises 91 when nobody is signed in.
SaveSession CurrentSaveSession();

} // namespace Module1
