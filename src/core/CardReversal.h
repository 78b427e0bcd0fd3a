#pragma once

#include "core/DatabaseCommand.h"
#include "platform/Connection.h"

#include <QList>
#include <QString>

// Undoes a card transaction (one card payment, "CC" and six digits): the receipt's assessment
// check, the header cancelled or adjusted, the card payment reversed, the reversal closed, all in
// one transaction on a connection of its own. The database refuses a transaction already undone
// inside that transaction, so two users undoing one card transaction cannot both succeed. It
// sends nothing of the session but its connection: the database records who undid it.
class CardReversal
{
public:
    enum class Mode { Cancel = 0, Adjust = 1 };

    // The transaction runs on a clone of the session connection.
    CardReversal(Database::Connection session, QString transNumber, Mode mode);

    // The whole reversal, committed. Any failure (the second connection not opened included)
    // raises, and the server keeps nothing of the reversal.
    void run() const;

    // Every statement of the reversal, in the order they run. Builds, runs nothing.
    QList<DatabaseCommand> commands() const;

private:
    Database::Connection m_session;
    QString m_transNumber;
    Mode m_mode;
};
