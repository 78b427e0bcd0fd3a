#include "Currency.h"

#include "RuntimeError.h"
#include "VBValue.h"

#include <QtNumeric>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 Scale = 10000;

[[noreturn]] void raise(long number)
{
    throw RuntimeError(number, RuntimeError::standardMessage(number));
}

void raiseOverflowIf(bool overflowed)
{
    if (overflowed)
        raise(RuntimeError::Overflow);
}

// Adds a digit to a magnitude of ten-thousandths, false when it no longer fits 64 bits.
bool appendDigit(quint64 &magnitude, QChar digit)
{
    // Builds the magnitude left to right: reading "12" gives 1, then 1 * 10 + 2 = 12.
    return !qMulOverflow(magnitude, quint64(10), &magnitude)
        && !qAddOverflow(magnitude, quint64(digit.unicode() - u'0'), &magnitude);
}

} // namespace

Currency Currency::fromDouble(double value)
{
    // Infinite values, NaN and magnitudes of 1e15 or more raise before any rounding or text is
    // made.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        raise(RuntimeError::Overflow);
    // The rounded value has at most 15 significant digits, so its general form is exactly the
    // rounded decimal.
    return fromText(VB::GeneralForm(VB::Round(value, 4)));
}

Currency Currency::fromText(const QString &text)
{
    if (!VB::IsNumeric(text))
        raise(RuntimeError::TypeMismatch);
    // Commas are dropped as group separators, and one leading sign is taken off and remembered in
    // negative.
    QString plain = text.trimmed().remove(u',');
    const bool negative = plain.startsWith(u'-');
    if (negative || plain.startsWith(u'+'))
        plain.remove(0, 1);
    const qsizetype point = plain.indexOf(u'.');
    const QString integer = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? QString() : plain.mid(point + 1);

    quint64 magnitude = 0;
    // The integer digits followed by the first four fraction digits, padded with zeros, form the
    // magnitude: "12.5" reads as "125000", that is 125000 ten-thousandths.
    for (const QChar digit : integer + fraction.left(4).leftJustified(4, u'0'))
        raiseOverflowIf(!appendDigit(magnitude, digit));
    const QStringView beyond = QStringView(fraction).mid(4);
    // Digits beyond the fourth round half to even: "0.00015" keeps 1 with an exact half beyond,
    // and 1 is odd, so it becomes 2; "0.00025" stays 2; "0.000251" is more than a half and becomes
    // 3.
    if (!beyond.isEmpty() && beyond[0] >= u'5') {
        const bool exactHalf = beyond[0] == u'5' && beyond.count(u'0') == beyond.size() - 1;
        if (!exactHalf || magnitude % 2 == 1)
            raiseOverflowIf(qAddOverflow(magnitude, quint64(1), &magnitude));
    }
    // A negative amount may reach one more than the positive maximum, since two's-complement is
    // asymmetric; 0 - magnitude in unsigned arithmetic then gives qint64's minimum.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        raise(RuntimeError::Overflow);
    return Currency(negative ? qint64(0 - magnitude) : qint64(magnitude));
}

Currency Currency::fromTextOrZero(const QString &text)
{
    return VB::IsNumeric(text) ? fromText(text) : Currency();
}

double Currency::toDouble() const
{
    return toText().toDouble();
}

QString Currency::toText() const
{
    // The magnitude is taken unsigned so that the minimum value, whose negation does not fit
    // qint64, still prints.
    const quint64 magnitude = m_raw < 0 ? 0 - quint64(m_raw) : quint64(m_raw);
    QString text = QString::number(magnitude / Scale);
    QString fraction = QString::number(magnitude % Scale).rightJustified(4, u'0');
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return m_raw < 0 ? u'-' + text : text;
}

Currency Currency::roundToCents() const
{
    // Division truncates toward zero, so for a negative raw the rest is negative and rounding
    // moves away from zero: raw -12350 gives cents -123 and rest -50, and -123 is odd, so it
    // becomes -124 (-1.24); 12250 stays 1.22.
    qint64 cents = m_raw / 100;
    const qint64 rest = m_raw % 100;
    const qint64 away = rest < 0 ? -1 : 1;
    const qint64 restSize = rest < 0 ? -rest : rest;
    if (restSize > 50 || (restSize == 50 && cents % 2 != 0))
        cents += away;
    return Currency(cents * 100);
}

Currency Currency::operator-() const
{
    qint64 negated;
    raiseOverflowIf(qSubOverflow(qint64(0), m_raw, &negated));
    return Currency(negated);
}

Currency &Currency::operator+=(Currency other)
{
    qint64 sum;
    raiseOverflowIf(qAddOverflow(m_raw, other.m_raw, &sum));
    m_raw = sum;
    return *this;
}

Currency &Currency::operator-=(Currency other)
{
    qint64 difference;
    raiseOverflowIf(qSubOverflow(m_raw, other.m_raw, &difference));
    m_raw = difference;
    return *this;
}

Currency operator*(Currency amount, qint64 factor)
{
    qint64 product;
    raiseOverflowIf(qMulOverflow(amount.m_raw, factor, &product));
    return Currency(product);
}
