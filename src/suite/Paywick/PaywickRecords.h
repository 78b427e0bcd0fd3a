#pragma once

#include <QString>

// The entries that the cashier look-up finds, as the callers read them.
namespace Paywick {

struct InpatientEntry
{
    QString IDNumber;
    QString LastName;
    QString FirstName;
    QString RoomID;
    // The day billing of the stay began, "MM/dd/yyyy".
    QString BillingDate;
};

struct OutpatientEntry
{
    QString IDNumber;
    QString LastName;
    QString FirstName;
};

struct RevenueEntry
{
    QString RevenueID;
    QString Revenue;
    // The revenue's debit/credit mark; "" reads as debit.
    QString AccountCode;
    // "F" for a doctor's fee.
    QString GroupCode;
};

} // namespace Paywick
