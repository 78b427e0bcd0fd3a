/*
 * Looks up a payment type by ID in BUILD_FILE..tbCoPaymentType and keeps its ID, account code and
 * description; the other members are plain accessors over those three fields.
 */
#include "records/clsReference.h"

#include "shell/Module1.h"

bool clsReference::Validate(const QString &strCode)
{
    // The code is passed as a bound parameter rather than spliced into the SQL text.
    const Database::Recordset type = Module1::gConnection.execute(
        QStringLiteral("SELECT PaymentID, AccountCode, PaymentDesc FROM BUILD_FILE..tbCoPaymentType WHERE PaymentID = ?"),
        {strCode});
    // With no row, this returns before any field is assigned.
    if (type.eof())
        return false;
    m_referenceCode = type.text(QStringLiteral("PaymentID"));
    m_accountCode = type.text(QStringLiteral("AccountCode"));
    m_description = type.text(QStringLiteral("PaymentDesc"));
    return true;
}

QString clsReference::ReferenceCode() const
{
    return m_referenceCode;
}

void clsReference::setReferenceCode(const QString &code)
{
    m_referenceCode = code;
}

QString clsReference::AccountCode() const
{
    return m_accountCode;
}

void clsReference::setAccountCode(const QString &code)
{
    m_accountCode = code;
}

QString clsReference::Description() const
{
    return m_description;
}

void clsReference::setDescription(const QString &description)
{
    m_description = description;
}
