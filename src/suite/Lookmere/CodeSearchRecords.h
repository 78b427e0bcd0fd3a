#pragma once

#include <QString>

// The entries that the code look-up finds, as the callers read them.
namespace Lookmere {

struct DoctorEntry
{
    QString ResultCode;
    QString LastName;
    QString FirstName;
};

struct CompanyEntry
{
    QString ResultCode;
    QString CompanyName;
    QString Class;
};

struct OtherRevenueEntry
{
    QString ResultCode;
    QString OtherRevenue;
};

} // namespace Lookmere
