#pragma once

#include "core/DatabaseCommand.h"
#include "core/UndoSession.h"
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

    // A row of the cancellation window's grid, its cells addressed by ReceiptReversalColumns: the
    // fixed column, then the columns of the receipt's detail procedure.
    using Line = QStringList;
    // The stock location of a revenue code, "" when it has none.
    using LocationOf = std::function<QString(const QString &revenueCode)>;
    // Takes each statement of the reversal as soon as it is built.
    using CommandSink = std::function<void(const DatabaseCommand &)>;

    // The location look-ups run on the session connection, outside the transaction; the
    // transaction runs on a clone of it. A line without a date of its own is dated with the
    // session's server date.
    ReceiptReversal(Database::Connection connection, UndoSession session, QString orNumber, Mode mode);

    // The whole reversal, committed. Any failure (the second connection not opened included)
    // raises, and the server keeps nothing of the reversal.
    void run(const QList<Line> &lines) const;

    // Every statement of the reversal, in the order they run, each handed to `send` before the
    // next is built; a line's location is asked of `locationOf` just before its reversal is built.
    void post(const QList<Line> &lines, const LocationOf &locationOf, const CommandSink &send) const;

    // The reversal of one line, built with the location its revenue stands for: the stock-card
    // return when the location is not empty, otherwise the detail reversal. Builds, runs nothing.
    DatabaseCommand lineReversal(const Line &line, const QString &location) const;

    // The stock location of a revenue code, "" when it has none or is not on file.
    static QString RevenueLocationID(const Database::Connection &connection, const QString &revenueCode);

private:
    Database::Connection m_connection;
    UndoSession m_session;
    QString m_orNumber;
    Mode m_mode;
};
