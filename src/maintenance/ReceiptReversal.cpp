/*
 * Reverses an issued receipt. run opens a transaction on a clone of the session and runs the
 * header procedures its mode chooses. It then runs one reversal per loaded line, cancels the
 * related charges and commits. lineReversal builds each line's command. It uses the stock-card
 * return when RevenueLocationID, reading the session connection, finds a location for the line's
 * revenue code, and the detail-cancel procedure otherwise. The helpers turn grid text into
 * numbers, negated decimal text and dates.
 */
#include "maintenance/ReceiptReversal.h"

#include "core/SessionValues.h"
#include "core/StockCard.h"
#include "platform/TransactionGuard.h"
#include "platform/VBValue.h"

#include <utility>

namespace {

QString cell(const ReceiptReversal::Line &line, int column)
{
    return line.value(column);
}

// The grid holds amounts and quantities as text; the reversal takes the number they start with.
double numberOf(const ReceiptReversal::Line &line, int column)
{
    return VB::Val(cell(line, column));
}

// Plain decimal text, negated: 150 goes as "-150", 0 as "0".
QString negated(double value)
{
    // Adding 0.0 turns -0.0 into +0.0, so a zero amount is sent as "0" and not "-0".
    return VB::GeneralForm(-value + 0.0);
}

// The line's date when it holds one, otherwise the server's date of the start-up.
QString reversalDate(const QString &text)
{
    const std::optional<QDateTime> date = VB::ParseDateTime(text);
    return date ? VB::GeneralDateText(*date) : Module1::gServerDate;
}

DatabaseCommand receiptCommand(const char *procedure, const QString &orNumber)
{
    return DatabaseCommand(QLatin1String(procedure), {orNumber});
}

} // namespace

ReceiptReversal::ReceiptReversal(Database::Connection session, QString orNumber, Mode mode)
    : m_session(std::move(session))
    , m_orNumber(std::move(orNumber))
    , m_mode(mode)
{
}

QString ReceiptReversal::RevenueLocationID(const Database::Connection &connection, const QString &revenueCode)
{
    const Database::Recordset row = connection.execute(
        QStringLiteral("SELECT LocationID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"), {revenueCode});
    // An unknown revenue code gives an empty location, which sends its line down the detail path.
    return row.eof() ? QString() : row.text(QStringLiteral("LocationID"));
}

DatabaseCommand ReceiptReversal::lineReversal(const Line &line, const QString &location) const
{
    // Stock path: quantity from cell 14 and amount from cell 4, both negated, so a line of 3 units
    // at 150 returns -3 and -150 to the location's stock card.
    if (!location.isEmpty())
        return StockCard::spDrugAppendStockCard({.revenueCode = cell(line, 2),
                                                 .itemCode = cell(line, 13),
                                                 .orNumber = m_orNumber,
                                                 .quantity = -numberOf(line, 14),
                                                 .amount = -numberOf(line, 4),
                                                 .userID = cell(line, 3),
                                                 .location = location,
                                                 .discountCode = cell(line, 9),
                                                 .payorID = QStringLiteral("CASH"),
                                                 .chargeSlip = cell(line, 18)});
    // Detail path: the cells go through as text except cell 4, sent negated by negated(), and cell
    // 12, whose date falls back to the server date.
    return DatabaseCommand(QStringLiteral("billing..spCash_CancelORDetail_Slip"),
                           {cell(line, 2), m_orNumber, cell(line, 5), cell(line, 6), negated(numberOf(line, 4)),
                            cell(line, 3), cell(line, 7), cell(line, 8), cell(line, 9), cell(line, 10),
                            cell(line, 11), reversalDate(cell(line, 12)), cell(line, 15), cell(line, 13),
                            cell(line, 17), cell(line, 18)});
}

void ReceiptReversal::run(const QList<Line> &lines) const
{
    const Database::Connection connection = m_session.clone();
    Database::TransactionGuard transaction(connection);
    // A correction skips the assessment reset, so the receipt's assessment items stay paid.
    if (m_mode != Mode::Correction)
        receiptCommand("billing..spCash_CancelAssessReceipt", m_orNumber).run(connection);
    // Cancel runs the cancel-header procedure; Adjust and Correction both run the adjust-header
    // one.
    receiptCommand(m_mode == Mode::Cancel ? "billing..spCash_CancelORHeader" : "billing..spCash_AdjustORHeader",
                   m_orNumber)
        .run(connection);
    for (const Line &line : lines) {
        // A line whose cell 1 is empty, such as a blank grid row, is skipped.
        if (cell(line, 1).isEmpty())
            continue;
        // The location is read on m_session, outside the transaction that runs on the clone.
        lineReversal(line, RevenueLocationID(m_session, cell(line, 2))).run(connection);
    }
    // The related charges are cancelled only after every line has been reversed.
    receiptCommand("billing..spCash_CancelRelatedCharges", m_orNumber).run(connection);
    receiptCommand("billing..spCash_CancelRelatedStockCharges", m_orNumber).run(connection);
    transaction.commit();
}
