/*
 * commands() builds the four procedure calls keyed on the transaction number. run() sends them, in
 * that order, on a cloned connection inside one transaction guard, and commits only after every
 * call has returned.
 */
#include "core/CardReversal.h"

#include "platform/TransactionGuard.h"

#include <utility>

CardReversal::CardReversal(Database::Connection session, QString transNumber, Mode mode)
    : m_session(std::move(session))
    , m_transNumber(std::move(transNumber))
    , m_mode(mode)
{
}

QList<DatabaseCommand> CardReversal::commands() const
{
    return {DatabaseCommand(QStringLiteral("billing..spCash_CancelAssessReceipt"), {m_transNumber}),
            DatabaseCommand(QStringLiteral("billing..spCash_CardCancelHeader"),
                            {m_transNumber, m_mode == Mode::Adjust ? QStringLiteral("1") : QStringLiteral("0")}),
            DatabaseCommand(QStringLiteral("billing..spCash_CardCancelDetail"), {m_transNumber}),
            DatabaseCommand(QStringLiteral("billing..spCash_CardCancelStockItems"), {m_transNumber})};
}

void CardReversal::run() const
{
    const QList<DatabaseCommand> statements = commands();
    const Database::Connection connection = m_session.clone();
    Database::TransactionGuard transaction(connection);
    for (const DatabaseCommand &statement : statements)
        statement.run(connection);
    transaction.commit();
}
