#pragma once

#include "platform/Currency.h"

#include <QString>

// One detail of a receipt being printed, in the order the receipt printer takes it.
struct PrintDetail
{
    QString accountCode;
    QString chargeSlip;
    QString description;
    Currency amount;
    QString orNumber;
    QString receiptType;

    friend bool operator==(const PrintDetail &, const PrintDetail &) = default;
};
