#pragma once

#include "core/DatabaseCommand.h"
#include "platform/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Undoes an issued receipt of the current collection date: its assessment items made payable
// again (not in a correction), its header cancelled or adjusted, every line of the receipt
// reversed as loaded (a stock item returned on the inventory's stock card, any other line through
// the detail reversal), then its related charges and stock charges, all in one transaction on a
// connection of its own. The database refuses a receipt already cancelled or adjusted inside that
// transaction, so two users undoing one receipt cannot both succeed.
class ReceiptReversal
{
public:
    enum class Mode { Cancel = 0, Adjust = 1, Correction = 2 };

    // A line as the receipt's detail procedure returned it: cell 0 the grid's fixed column, cells
    // 1 to 18 the procedure's first eighteen columns.
    using Line = QStringList;

    // The location look-ups run on the session connection, outside the transaction; the
    // transaction runs on a clone of it.
    ReceiptReversal(Database::Connection session, QString orNumber, Mode mode);

    // The whole reversal, committed. Any failure (the second connection not opened included)
    // raises, and the server keeps nothing of the reversal.
    void run(const QList<Line> &lines) const;

    // The reversal of one line, built with the location its revenue stands for: the stock-card
    // return when the location is not empty, otherwise the detail reversal. Builds, runs nothing.
    DatabaseCommand lineReversal(const Line &line, const QString &location) const;

    // The stock location of a revenue code, "" when it has none or is not on file.
    static QString RevenueLocationID(const Database::Connection &connection, const QString &revenueCode);

private:
    Database::Connection m_session;
    QString m_orNumber;
    Mode m_mode;
};
