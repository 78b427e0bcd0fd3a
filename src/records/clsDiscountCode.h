#pragma once

#include <QString>

// A discount code. Validate takes a code typed in full at once; any other text that matches
// discount codes opens the "Discount Codes" pick list, filtered by the text. After a success the
// properties hold the discount's record; a failure leaves them as they were.
class clsDiscountCode
{
public:
    // True when a discount code was found or picked. A text that matches no discount code shows
    // "Item does not exists."; a pick list closed without a choice shows nothing.
    bool Validate(const QString &revenueID);

    QString RevenueID() const;
    QString Revenue() const;
    QString WithItems() const;
    QString AccountCode() const;
    QString GroupCode() const;

private:
    QString m_revenueID;
    QString m_revenue;
    QString m_withItems;
    QString m_accountCode;
    QString m_groupCode;
};
