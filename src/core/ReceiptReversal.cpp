/*
 * Reverses an issued receipt. post emits the header statements, then one reversal per non-blank
 * grid line, then the related-charge cancellations, handing each statement to a sink as soon as it
 * is built. run supplies a sink that executes each statement on a cloned connection inside a
 * transaction guard, and commits only after every statement has run. Cells are addressed by
 * ReceiptReversalColumns indices; amounts and quantities are parsed with VB::Val and negated.
 */
#include "core/ReceiptReversal.h"

#include "core/ReceiptReversalColumns.h"
#include "core/StockCard.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"

#include <utility>

using namespace ReceiptReversalColumns;

namespace {

QString cell(const ReceiptReversal::Line &line, int column)
{
    return line.value(column);
}

// The grid holds amounts as text; the reversal takes the number they start with, to the
// ten-thousandth that the receipt's amounts are kept to.
Currency amountOf(const ReceiptReversal::Line &line, int column)
{
    // VB::Val takes the leading number, so "150.50" gives 150.5 and text with no leading number
    // gives 0.
    return Currency::fromDouble(VB::Val(cell(line, column)));
}

// The line's date when it holds one, otherwise the server's date of the start-up.
QString reversalDate(const QString &text, const QString &serverDate)
{
    const std::optional<QDateTime> date = VB::ParseDateTime(text);
    // A cell that does not parse as a date falls back to the session's server date; a parsed date
    // is rewritten as general date text.
    return date ? VB::GeneralDateText(*date) : serverDate;
}

DatabaseCommand receiptCommand(const char *procedure, const QString &orNumber)
{
    return DatabaseCommand(QLatin1String(procedure), {orNumber});
}

} // namespace

ReceiptReversal::ReceiptReversal(Database::Connection connection, UndoSession session, QString orNumber, Mode mode)
    : m_connection(std::move(connection))
    , m_session(std::move(session))
    , m_orNumber(std::move(orNumber))
    , m_mode(mode)
{
}

QString ReceiptReversal::RevenueLocationID(const Database::Connection &connection, const QString &revenueCode)
{
    const Database::Recordset row = connection.execute(
        QStringLiteral("SELECT LocationID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"), {revenueCode});
    // A revenue code with no matching row yields an empty location, which sends its line to the
    // detail reversal rather than the stock card.
    return row.eof() ? QString() : row.text(QStringLiteral("LocationID"));
}

// Quantity and amount are negated: 150 goes as "-150", 0 as "0".
DatabaseCommand ReceiptReversal::lineReversal(const Line &line, const QString &location) const
{
    const Currency reversed = -amountOf(line, ColAmount);
    // A non-empty location makes the line a stock-card return, and this return always carries
    // payor "CASH", whatever the line's payor cell holds.
    if (!location.isEmpty())
        return StockCard::spDrugAppendStockCard({.revenueCode = cell(line, ColRevenue),
                                                 .itemCode = cell(line, ColItem),
                                                 .orNumber = m_orNumber,
                                                 .quantity = -VB::Val(cell(line, ColQuantity)),
                                                 .amount = reversed,
                                                 .userID = cell(line, ColUser),
                                                 .location = location,
                                                 .discountCode = cell(line, ColDiscountCode),
                                                 .payorID = QStringLiteral("CASH"),
                                                 .chargeSlip = cell(line, ColChargeSlip),
                                                 .serverDate = m_session.serverDate});
    return DatabaseCommand(QStringLiteral("billing..spCash_CancelORDetail_Slip"),
                           {cell(line, ColRevenue), m_orNumber, cell(line, ColPosting), cell(line, ColKey),
                            reversed.toText(), cell(line, ColUser), cell(line, ColAccount),
                            cell(line, ColDiscountPercent), cell(line, ColDiscountCode),
                            cell(line, ColDiscountAmount), cell(line, ColPayorID),
                            reversalDate(cell(line, ColDate), m_session.serverDate), cell(line, ColGroup),
                            cell(line, ColItem), cell(line, ColType), cell(line, ColChargeSlip)});
}

void ReceiptReversal::post(const QList<Line> &lines, const LocationOf &locationOf, const CommandSink &send) const
{
    // A correction skips making the assessment items payable again; Cancel and Adjust both send
    // this statement.
    if (m_mode != Mode::Correction)
        send(receiptCommand("billing..spCash_CancelAssessReceipt", m_orNumber));
    // Only Cancel cancels the header; Adjust and Correction both adjust it.
    send(receiptCommand(m_mode == Mode::Cancel ? "billing..spCash_CancelORHeader" : "billing..spCash_AdjustORHeader",
                        m_orNumber));
    for (const Line &line : lines) {
        // A row with an empty kind cell, the blank row of an empty grid, produces no statement.
        if (cell(line, ColKind).isEmpty())
            continue;
        // The location is looked up just before this line's reversal is built, so a failing
        // look-up stops post before that line's statement is sent.
        send(lineReversal(line, locationOf(cell(line, ColRevenue))));
    }
    send(receiptCommand("billing..spCash_CancelRelatedCharges", m_orNumber));
    send(receiptCommand("billing..spCash_CancelRelatedStockCharges", m_orNumber));
}

void ReceiptReversal::run(const QList<Line> &lines) const
{
    // The transaction runs on the clone, while the location look-ups below use m_connection and so
    // stay outside it.
    const Database::Connection connection = m_connection.clone();
    Database::TransactionGuard transaction(connection);
    post(
        lines, [&](const QString &revenueCode) { return RevenueLocationID(m_connection, revenueCode); },
        [&](const DatabaseCommand &statement) { statement.run(connection); });
    // If any statement throws, post never returns normally and this commit is not reached.
    transaction.commit();
}
