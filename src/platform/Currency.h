#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>

// A money amount as a whole number of ten-thousandths in 64 bits, so that sums are exact; its
// range is -922,337,203,685,477.5808 to 922,337,203,685,477.5807. Every operation that would leave
// the range raises RuntimeError 6 (Overflow).
class Currency
{
public:
    constexpr Currency() = default;

    static constexpr Currency fromRaw(qint64 tenThousandths) { return Currency(tenThousandths); }
    // The nearest ten-thousandth, halves to the even neighbour, decided on the value's
    // 15-significant-digit decimal form (0.29 is exactly 2900 ten-thousandths). Raises 6 for a
    // value that is not finite or out of range.
    static Currency fromDouble(double value);
    // Numeric text (VB::IsNumeric) read exactly; decimals beyond the fourth are rounded, halves to
    // the even neighbour. Raises 13 for any other text, 6 out of range.
    static Currency fromText(const QString &text);
    // An amount typed on screen, to be added up: numeric text as fromText reads it, any other
    // text (the empty text included) 0, the same reading as VB::ToDoubleOrZero. Raises 6 for a
    // number beyond the range.
    static Currency fromTextOrZero(const QString &text);

    constexpr qint64 raw() const { return m_raw; }
    // The double nearest to the exact amount.
    double toDouble() const;
    // The general form: all digits, trailing zeros of the fraction dropped, never an exponent
    // ("1250.5", "-0.29", "0").
    QString toText() const;
    // Rounded to whole cents, halves to the even neighbour.
    Currency roundToCents() const;

    Currency operator-() const;
    Currency &operator+=(Currency other);
    Currency &operator-=(Currency other);
    friend Currency operator+(Currency left, Currency right) { return left += right; }
    friend Currency operator-(Currency left, Currency right) { return left -= right; }
    friend Currency operator*(Currency amount, qint64 factor);
    friend Currency operator*(qint64 factor, Currency amount) { return amount * factor; }

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr std::strong_ordering operator<=>(Currency, Currency) = default;

private:
    constexpr explicit Currency(qint64 tenThousandths) : m_raw(tenThousandths) {}

    qint64 m_raw = 0;
};
