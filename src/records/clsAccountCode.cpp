/*
 * Resolves an account code through frmSearch::PickRecord, which returns the found or picked record
 * or nothing. Only on success are the record's columns copied into the members that the getters
 * return, so a failed pick leaves the earlier values in place.
 */
#include "records/clsAccountCode.h"

#include "platform/VBValue.h"
#include "records/frmSearch.h"

bool clsAccountCode::Validate(const QString &strCode)
{
    const std::optional<Database::Recordset> record = frmSearch::PickRecord(
        QStringLiteral("billing..spCash_SearchAccountCodes"), QStringLiteral("Account Codes"), strCode);
    if (!record)
        return false;
    m_code = record->text(QStringLiteral("PaymentID"));
    m_accountName = record->text(QStringLiteral("PaymentDesc"));
    m_accountCode = record->text(QStringLiteral("AccountCode"));
    m_revenueID = record->text(QStringLiteral("RevenueID"));
    const QString withSubCode = QStringLiteral("WithSubCode");
    // A Null WithSubCode reads as false, and the null check comes first so that CBool only ever
    // sees a value.
    m_withSubCode = !record->isNull(withSubCode) && VB::CBool(record->field(withSubCode));
    return true;
}

QString clsAccountCode::Code() const
{
    return m_code;
}

QString clsAccountCode::AccountName() const
{
    return m_accountName;
}

QString clsAccountCode::AccountCode() const
{
    return m_accountCode;
}

QString clsAccountCode::RevenueID() const
{
    return m_revenueID;
}

bool clsAccountCode::WithSubCode() const
{
    return m_withSubCode;
}
