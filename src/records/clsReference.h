#pragma once

#include <QString>

// A payment type. Validate reads the payment type of a code, with no message and no pick list;
// a failure leaves the properties as they were. The properties may also be set directly.
class clsReference
{
public:
    // True when a payment type has that code.
    bool Validate(const QString &strCode);

    QString ReferenceCode() const;
    void setReferenceCode(const QString &code);
    QString AccountCode() const;
    void setAccountCode(const QString &code);
    QString Description() const;
    void setDescription(const QString &description);

private:
    QString m_referenceCode;
    QString m_accountCode;
    QString m_description;
};
