#pragma once

#include "platform/Currency.h"

#include <QString>
#include <optional>

// Amounts of the entry window read and shown exactly. An amount read through a double keeps 15
// significant digits, so a large one would be shown rounded, and one beyond the money range would
// be shown as a number that no receipt can hold; these never pass through a double.
namespace MoneyText {

// The typed amount exactly, to the ten-thousandth; nothing for text that is no number
// (VB::IsNumeric) and for a number beyond the money range, which the database refuses as well.
std::optional<Currency> Typed(const QString &text);

// The most a receipt takes, on a line and in all: the top of the money range to the centavo,
// 922,337,203,685,477.58, which the window shows as it is.
Currency Largest();

// The refusal of an amount beyond Largest(), which names it.
QString TooLargeMessage();

// The regional number format of the amount to the centavo, halves away from zero, as
// VB::FormatNumber2 shows it ("1,250.50", "-0.13", "0.00").
QString Regional(Currency amount);

} // namespace MoneyText
