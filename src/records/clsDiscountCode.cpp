/*
 * Resolves a discount code the same way account codes are resolved: frmSearch::PickRecord returns
 * the found or picked record, or nothing. The record's five columns are copied into the members
 * only on success.
 */
#include "records/clsDiscountCode.h"

#include "records/frmSearch.h"

bool clsDiscountCode::Validate(const QString &revenueID)
{
    const std::optional<Database::Recordset> record = frmSearch::PickRecord(
        QStringLiteral("billing..spCash_SearchDiscountCodes"), QStringLiteral("Discount Codes"), revenueID);
    if (!record)
        return false;
    m_revenueID = record->text(QStringLiteral("RevenueID"));
    m_revenue = record->text(QStringLiteral("Revenue"));
    // WithItems is kept as the column's text and is not turned into a bool.
    m_withItems = record->text(QStringLiteral("WithItems"));
    m_accountCode = record->text(QStringLiteral("AccountCode"));
    m_groupCode = record->text(QStringLiteral("GroupCode"));
    return true;
}

QString clsDiscountCode::RevenueID() const
{
    return m_revenueID;
}

QString clsDiscountCode::Revenue() const
{
    return m_revenue;
}

QString clsDiscountCode::WithItems() const
{
    return m_withItems;
}

QString clsDiscountCode::AccountCode() const
{
    return m_accountCode;
}

QString clsDiscountCode::GroupCode() const
{
    return m_groupCode;
}
