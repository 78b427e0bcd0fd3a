/*
 * Holds the state of one receipt's posting: the connection statements run on, the session and
 * draft they read, and the print details gathered in the order lines are posted.
 */
#include "core/ReceiptPosting.h"

#include "platform/VBValue.h"

#include <utility>

const QString ReceiptPosting::SourceDI = QStringLiteral("DI");

ReceiptPosting::ReceiptPosting(Database::Connection connection, SaveSession session, const ReceiptDraft &draft)
    : m_connection(std::move(connection))
    , m_session(std::move(session))
    , m_draft(draft)
{
}

void ReceiptPosting::run(const DatabaseCommand &command)
{
    command.run(m_connection);
}

void ReceiptPosting::addDetail(const QString &accountCode, const QString &chargeSlip, const QString &description,
                               Currency amount, const QString &orNumber)
{
    // Each detail is stamped with the draft's receipt type, the first letter of its payment code.
    m_details.append({accountCode, chargeSlip, description, amount, orNumber, m_draft.receiptType()});
}

QString ReceiptPosting::PatientType(const QString &idNum)
{
    // "12345" gives "I"; "CASH" gives "O".
    return VB::IsNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

QString ReceiptPosting::DiscountAccount(const QString &source, const QString &accountCode)
{
    return source == SourceDI ? QStringLiteral("0") : accountCode;
}
