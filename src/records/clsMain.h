#pragma once

#include <QString>

// Two questions answered from the database on the session connection: what a patient's hospital
// bill comes to, and how an issued receipt was paid. A failed call raises its RuntimeError to the
// caller.
class clsMain
{
public:
    // The total as the database gives it ("12345.5"), "0" for a bill with no total, "" for a
    // patient without a bill. The ID is looked up exactly as given.
    QString GetPatientHospitalBill(const QString &strIDNum) const;
    // The receipt's payment mode; "" when the receipt is unknown or has none.
    QString GetPayMentMode(const QString &strRefNum) const;
};

namespace Module1 {

// The one clsMain of the run, created on first use.
clsMain &gMain();

} // namespace Module1
