#pragma once

#include "platform/Currency.h"

#include <QString>

// The "0.00" form in which the postings send an amount: two decimals, no grouping, "." as decimal
// point, halves away from zero ("0.125" gives "0.13", "-0.125" gives "-0.13"); an amount that
// rounds to zero reads "0.00", never "-0.00". Read from the exact amount, so that it is what
// VB::FormatFixed2 gives for the same amount without passing through a double. The general form
// of an amount is Currency::toText.
namespace AmountText {

QString TwoDecimals(Currency amount);

} // namespace AmountText
