#pragma once

#include <QString>

// The account code of a receipt line. Validate takes a code typed in full at once; any other text
// that matches account codes opens the "Account Codes" pick list, filtered by the text. After a
// success the properties hold the account's record; a failure leaves them as they were.
class clsAccountCode
{
public:
    // True when an account code was found or picked. A text that matches no account code shows
    // "Item does not exists."; a pick list closed without a choice shows nothing.
    bool Validate(const QString &strCode);

    QString Code() const;
    QString AccountName() const;
    QString AccountCode() const;
    QString RevenueID() const;
    bool WithSubCode() const;

private:
    QString m_code;
    QString m_accountName;
    QString m_accountCode;
    QString m_revenueID;
    bool m_withSubCode = false;
};
