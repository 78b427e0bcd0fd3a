/*
 * Reverses a card transaction on a clone of the session connection, inside one transaction: it
 * makes the assessment items payable again, cancels or adjusts the header, then cancels the detail
 * and the stock item lines. The transaction commits only after all four procedures have run.
 */
#include "maintenance/CardReversal.h"

#include "core/DatabaseCommand.h"
#include "platform/TransactionGuard.h"

#include <utility>

CardReversal::CardReversal(Database::Connection session, QString transNumber, Mode mode)
    : m_session(std::move(session))
    , m_transNumber(std::move(transNumber))
    , m_mode(mode)
{
}

void CardReversal::run() const
{
    const Database::Connection connection = m_session.clone();
    Database::TransactionGuard transaction(connection);
    DatabaseCommand(QStringLiteral("billing..spCash_CancelAssessReceipt"), {m_transNumber}).run(connection);
    DatabaseCommand(QStringLiteral("billing..spCash_CardCancelHeader"),
                    {m_transNumber, m_mode == Mode::Adjust ? QStringLiteral("1") : QStringLiteral("0")})
        .run(connection);
    DatabaseCommand(QStringLiteral("billing..spCash_CardCancelDetail"), {m_transNumber}).run(connection);
    DatabaseCommand(QStringLiteral("billing..spCash_CardCancelStockItems"), {m_transNumber}).run(connection);
    transaction.commit();
}
