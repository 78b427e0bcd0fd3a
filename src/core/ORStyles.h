#pragma once

#include "platform/Currency.h"

#include <QString>

namespace ORStyles {

// The amount in English words, pesos and centavos, as the receipt prints it: "One Thousand Two
// Hundred Fifty Pesos And Fifty Centavos", "One Peso And One Centavo", "Twenty-one Centavos".
// The amount is first rounded to whole centavos, halves away from zero as the receipt's "0.00"
// amounts are; an amount that rounds to zero gives "". A negative amount reads as its size after
// "Minus". Every Currency value has at most fifteen digits of pesos, so every value has words.
QString AmountInWords(const Currency &amount);

// The words of what a receipt still holds, as AmountInWords, but "Zero Pesos" for an amount that
// rounds to zero: a receipt undone whole still says what it holds.
QString HeldAmountInWords(const Currency &amount);

} // namespace ORStyles
