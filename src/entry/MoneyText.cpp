/*
 * Reads and shows receipt amounts as Currency. Typed text must pass VB::IsNumeric before
 * Currency::fromText, and only an overflow becomes an empty result; any other error is rethrown.
 */
#include "entry/MoneyText.h"

#include "core/AmountText.h"
#include "platform/RuntimeError.h"
#include "platform/VBValue.h"

namespace MoneyText {

std::optional<Currency> Typed(const QString &text)
{
    if (!VB::IsNumeric(text))
        return std::nullopt;
    try {
        return Currency::fromText(text);
    } catch (const RuntimeError &error) {
        if (error.number() != RuntimeError::Overflow)
            throw;
        return std::nullopt;
    }
}

Currency Largest()
{
    return Currency::fromText(QStringLiteral("922337203685477.58"));
}

QString TooLargeMessage()
{
    return QStringLiteral("The amount entered is too large. A receipt takes at most %1 in all.").arg(Regional(Largest()));
}

QString Regional(Currency amount)
{
    QString text = AmountText::TwoDecimals(amount);
    const qsizetype firstDigit = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Commas go every three digits left of the point, never before the sign. Example:
    // "-1234567.50" gets commas at 5 and then 2, giving "-1,234,567.50".
    for (qsizetype at = text.indexOf(QLatin1Char('.')) - 3; at > firstDigit; at -= 3)
        text.insert(at, QLatin1Char(','));
    return text;
}

} // namespace MoneyText
