/*
 * Converts numbers, Booleans and dates to and from text under fixed rules that do not depend on
 * the locale. Text becomes a number through plainDecimal, which strips the sign, blanks and
 * grouping, and then decimalValue, which makes the double. Rounding and writing a number go
 * through decimalForm, which fixes a double at 15 significant digits, then roundedAt and the digit
 * helpers. Dates are read by two patterns tried in order and are written with the C locale, and
 * each failure raises RuntimeError with its number.
 */
#include "VBValue.h"

#include "NumberType.h"
#include "RuntimeError.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlField>
#include <algorithm>
#include <cmath>
#include <limits>

namespace VB {

namespace {

[[noreturn]] void raise(long number)
{
    // The description is the number's standard text, so these errors carry no detail of the value
    // that failed.
    throw RuntimeError(number, RuntimeError::standardMessage(number));
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Adding +0.0 turns -0.0 into 0.0, so that no reading or rounding ever yields a signed zero.
double withoutNegativeZero(double value)
{
    return value + 0.0;
}

// Numeric text reduced to "[-]digits[.digits]": blanks, "+" and grouping taken out.
std::optional<QByteArray> plainDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    QByteArray plain;
    qsizetype i = 0;
    // At most one sign is taken; a minus is kept and a plus dropped, and "- 5" is refused because
    // the blank ends the digits before the text ends.
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
        if (trimmed[i] == u'-')
            plain += '-';
        ++i;
    }
    int digitCount = 0;
    int groupLength = 0;
    bool grouped = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (isDigit(c)) {
            plain += char(c.unicode());
            ++groupLength;
            ++digitCount;
        } else if (c == u',') {
            // The first group holds one to three digits and every later group exactly three:
            // "12,345,678" has groupLength 2 at the first comma and 3 at the second. "1,5" passes
            // here but fails the check after the loop, and ",5" fails here.
            const bool groupFits = grouped ? groupLength == 3 : groupLength >= 1 && groupLength <= 3;
            if (!groupFits)
                return std::nullopt;
            grouped = true;
            groupLength = 0;
        } else {
            break;
        }
    }
    if (grouped && groupLength != 3)
        return std::nullopt;
    if (i < trimmed.size() && trimmed[i] == u'.') {
        plain += '.';
        for (++i; i < trimmed.size() && isDigit(trimmed[i]); ++i) {
            plain += char(trimmed[i].unicode());
            ++digitCount;
        }
    }
    // Leftover characters ("12a", "1.2.3") and text without digits (".", "-", "") are refused.
    if (i != trimmed.size() || digitCount == 0)
        return std::nullopt;
    return plain;
}

// The power of ten of the first significant digit of "[-]digits[.digits][e[+-]digits]", whose
// digits are not all zero: 1 for "5", 0 for "0.5", -2 for "0.005".
qint64 orderOfMagnitude(const QByteArray &number)
{
    // The exponent is capped at a million so that a very long exponent cannot overflow the qint64.
    const qsizetype exponentAt = number.indexOf('e');
    const QByteArray mantissa = exponentAt < 0 ? number : number.left(exponentAt);
    qint64 exponent = 0;
    if (exponentAt >= 0) {
        const QByteArray exponentText = number.mid(exponentAt + 1);
        for (const char c : exponentText) {
            if (c >= '0' && c <= '9')
                exponent = std::min<qint64>(exponent * 10 + (c - '0'), 1'000'000);
        }
        if (exponentText.startsWith('-'))
            exponent = -exponent;
    }
    const qsizetype pointAt = mantissa.indexOf('.');
    const qsizetype integerEnd = pointAt < 0 ? mantissa.size() : pointAt;
    qsizetype first = 0;
    while (first < mantissa.size() && (mantissa[first] < '1' || mantissa[first] > '9'))
        ++first;
    // With the first nonzero digit before the point, the order counts digits from it to the point
    // ("250" gives 3). After the point it counts back: "0.005" has first 4 and integerEnd 1, so
    // 1-4+1 = -2.
    const qint64 order = first < integerEnd ? integerEnd - first : integerEnd - first + 1;
    return order + exponent;
}

// The double nearest to "[-]digits[.digits][e[+-]digits]"; nothing beyond the range of a double.
// toDouble fails alike above that range and below the smallest double; a value below it is 0.
std::optional<double> decimalValue(const QByteArray &number)
{
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok)
        return withoutNegativeZero(value);
    // A failed conversion of a value of 1 or more ("1e400") is out of range; a smaller one
    // ("1e-400", order -399) has underflowed and reads as 0.
    if (orderOfMagnitude(number) > 0)
        return std::nullopt;
    return 0.0;
}

// A value as decimal digits: digits (the first not zero, trailing zeros dropped, empty for zero)
// with the decimal point after pointPosition of them (negative: zeros before the digits).
struct DecimalForm
{
    bool negative = false;
    QByteArray digits;
    int pointPosition = 0;
};

// The value rounded to 15 significant digits: the form in which binary noise has disappeared.
DecimalForm decimalForm(double value)
{
    if (!std::isfinite(value))
        raise(RuntimeError::Overflow);
    DecimalForm form;
    if (value == 0)
        return form;
    form.negative = value < 0;
    // "d.dddddddddddddde+XX"
    const QByteArray scientific = QByteArray::number(std::fabs(value), 'e', 14);
    const qsizetype exponentAt = scientific.indexOf('e');
    // 1250.5 gives digits "12505" and exponent 3, so pointPosition is 4.
    form.digits = scientific.left(1) + scientific.mid(2, exponentAt - 2);
    while (form.digits.endsWith('0'))
        form.digits.chop(1);
    form.pointPosition = scientific.mid(exponentAt + 1).toInt() + 1;
    return form;
}

enum class Tie { ToEven, AwayFromZero };

DecimalForm roundedAt(DecimalForm form, int decimals, Tie tie)
{
    // keep counts the digits that stay: digits "2675" with pointPosition 1 at two decimals keep 3,
    // "267", with rest "5".
    const qint64 keep = qint64(form.pointPosition) + decimals;
    if (keep >= form.digits.size())
        return form;
    // The first digit lies past the rounding place, so the value is under half a unit: 0.0009 at
    // two decimals has keep -1.
    if (keep < 0)
        return {};
    QByteArray kept = form.digits.left(keep);
    const QByteArray rest = form.digits.mid(keep);
    bool up;
    // Trailing zeros are never stored, so only a lone 5 is a tie; an empty kept part counts as
    // even, so 0.5 to even gives zero.
    if (rest[0] != '5')
        up = rest[0] > '5';
    else if (rest.size() > 1)
        up = true;
    else
        up = tie == Tie::AwayFromZero || (!kept.isEmpty() && (kept.back() - '0') % 2 == 1);
    // The carry runs left over nines; past the first digit it prepends 1 and moves the point, so
    // "999" becomes "1" with pointPosition one higher once the zeros are chopped.
    if (up) {
        qsizetype i = kept.size() - 1;
        for (; i >= 0 && kept[i] == '9'; --i)
            kept[i] = '0';
        if (i >= 0) {
            ++kept[i];
        } else {
            kept.prepend('1');
            ++form.pointPosition;
        }
    }
    while (kept.endsWith('0'))
        kept.chop(1);
    // An empty form has negative false, so a value that rounds to zero carries no sign.
    if (kept.isEmpty())
        return {};
    form.digits = kept;
    return form;
}

double toDouble(const DecimalForm &form)
{
    if (form.digits.isEmpty())
        return 0;
    // Digits "268" with pointPosition 1 become "0.268e1", which is 2.68.
    const QByteArray text = (form.negative ? "-0." : "0.") + form.digits + 'e'
        + QByteArray::number(form.pointPosition);
    return text.toDouble();
}

QByteArray integerDigits(const DecimalForm &form)
{
    // Missing integer places are padded with zeros: digits "15" with pointPosition 4 give "1500".
    if (form.pointPosition <= 0)
        return "0";
    return form.digits.left(form.pointPosition).leftJustified(form.pointPosition, '0');
}

// The digits after the point, as many as the form has.
QByteArray fractionDigits(const DecimalForm &form)
{
    if (form.digits.size() <= form.pointPosition)
        return {};
    if (form.pointPosition >= 0)
        return form.digits.mid(form.pointPosition);
    // A negative pointPosition puts that many zeros before the digits: "5" at -2 gives "005", for
    // 0.005.
    return QByteArray(-form.pointPosition, '0') + form.digits;
}

QByteArray withGrouping(const QByteArray &digits)
{
    QByteArray grouped = digits;
    // Commas go in from the right every three digits: "1250" becomes "1,250", while "125" is
    // untouched because at starts at 0.
    for (qsizetype at = grouped.size() - 3; at > 0; at -= 3)
        grouped.insert(at, ',');
    return grouped;
}

QString twoDecimals(double value, bool grouping)
{
    // 1.005 is stored just below 1.005 but has the form digits "1005", so rounding away from zero
    // gives "101".
    const DecimalForm form = roundedAt(decimalForm(value), 2, Tie::AwayFromZero);
    const QByteArray integer = integerDigits(form);
    const QByteArray sign = form.negative && !form.digits.isEmpty() ? "-" : "";
    // Short fractions are padded: 1.5 has fraction "5" and reads "1.50".
    const QByteArray fraction = fractionDigits(form).leftJustified(2, '0');
    return QString::fromLatin1(sign + (grouping ? withGrouping(integer) : integer) + '.' + fraction);
}

double roundHalfEven(double value)
{
    // Only an exact half goes to the even neighbour, by rounding half the value: 2.5 gives
    // 2*round(1.25) = 2, and 3.5 gives 2*round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

template<typename Whole>
Whole wholeNumber(double value)
{
    const double rounded = roundHalfEven(value);
    // NaN fails this comparison and raises too. The rounded value is checked, so 32767.4 fits a
    // qint16, but 32767.5, which rounds to 32768, does not.
    if (!(rounded >= std::numeric_limits<Whole>::min() && rounded <= std::numeric_limits<Whole>::max()))
        raise(RuntimeError::Overflow);
    return static_cast<Whole>(rounded);
}

// Exact decimal text without its trailing fraction zeros: "1250.5000" is "1250.5".
QString withoutTrailingZeros(const QString &decimal)
{
    // Only digits with a point are trimmed, so "100" and exponent forms keep their zeros; "-0.000"
    // trims to "-0" and is shown as "0".
    static const QRegularExpression exactDecimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    if (!exactDecimal.match(decimal).hasMatch())
        return decimal;
    QString text = decimal;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

std::optional<QDateTime> dateTimeOf(int year, int month, int day, int hour, int minute, int second,
                                    int msec)
{
    // QDate and QTime refuse dates and times that do not exist, such as 02/30/2024.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime dateTime(date, time);
    if (!dateTime.isValid())
        return std::nullopt;
    return dateTime;
}

std::optional<QDateTime> parseMonthDayYear(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})"
                       "(?:\\s+([0-9]{1,2}):([0-9]{2}):([0-9]{2})\\s*([AP]M))?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int hour = 0;
    if (match.hasCaptured(4)) {
        const int clockHour = match.captured(4).toInt();
        if (clockHour < 1 || clockHour > 12)
            return std::nullopt;
        const bool afternoon = match.captured(7).compare(u"PM", Qt::CaseInsensitive) == 0;
        // % 12 maps 12 to 0, so 12 AM is hour 0, 12 PM is 12, and 3 PM is 15.
        hour = clockHour % 12 + (afternoon ? 12 : 0);
    }
    // Without a time, captures 5 and 6 are empty and read as 0, which gives midnight.
    return dateTimeOf(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt(),
                      hour, match.captured(5).toInt(), match.captured(6).toInt(), 0);
}

std::optional<QDateTime> parseIso(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})"
                       "(?:[ T]([0-9]{2}):([0-9]{2}):([0-9]{2})(?:\\.([0-9]{1,6}))?)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The fraction is cut or padded to three digits: ".5" gives 500 ms and ".123456" gives 123.
    const int msec = match.captured(7).left(3).leftJustified(3, u'0').toInt();
    return dateTimeOf(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                      match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                      msec);
}

} // namespace

bool IsNumeric(const QString &text)
{
    return ParseNumber(text).has_value();
}

std::optional<double> ParseNumber(const QString &text)
{
    const std::optional<QByteArray> plain = plainDecimal(text);
    if (!plain)
        return std::nullopt;
    // The range is checked only here, because plainDecimal accepts any number of digits.
    return decimalValue(*plain);
}

double ToDoubleOrZero(const QString &text)
{
    return ParseNumber(text).value_or(0.0);
}

double Val(const QString &text)
{
    QString compact = text;
    // The characters are taken out before matching, so "1 2 3" reads as 123.
    compact.remove(u' ').remove(u'\t').remove(u'\n');
    // ".5" and "5." match, "." alone does not.
    static const QRegularExpression leadingNumber(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([EeDd][+-]?[0-9]+)?"));
    QString number = leadingNumber.match(compact).captured(0);
    if (number.isEmpty())
        return 0;
    // D and d mark an exponent like E, so "1.5D3" reads as 1500.
    number.replace(u'E', u'e').replace(u'D', u'e').replace(u'd', u'e');
    const std::optional<double> value = decimalValue(number.toLatin1());
    if (!value)
        raise(RuntimeError::Overflow);
    return *value;
}

double CDbl(const QString &text)
{
    const std::optional<double> value = ParseNumber(text);
    if (!value)
        raise(RuntimeError::TypeMismatch);
    return *value;
}

int CInt(double value)
{
    return wholeNumber<qint16>(value);
}

qint32 CLng(double value)
{
    return wholeNumber<qint32>(value);
}

double Round(double value, int digits)
{
    if (digits < 0)
        raise(RuntimeError::InvalidProcedureCall);
    // 2.675, stored just below it, has the form digits "2675"; the lone 5 after the odd 7 rounds
    // up to 2.68.
    return withoutNegativeZero(toDouble(roundedAt(decimalForm(value), digits, Tie::ToEven)));
}

QString FormatFixed2(double value)
{
    return twoDecimals(value, false);
}

QString FormatNumber2(double value)
{
    return twoDecimals(value, true);
}

QString GeneralForm(double value)
{
    const DecimalForm form = decimalForm(value);
    if (form.digits.isEmpty())
        return QStringLiteral("0");
    const QByteArray sign = form.negative ? "-" : "";
    const int exponent = form.pointPosition - 1;
    // 123456789012345678 has exponent 17 and reads "1.23456789012346E+17", while 0.0001 (exponent
    // -4) stays "0.0001".
    if (exponent >= 15 || exponent < -4) {
        const QByteArray mantissa = form.digits.size() > 1
            ? form.digits.left(1) + '.' + form.digits.mid(1)
            : form.digits;
        // The exponent is padded to two digits: "1.5E-05", not "1.5E-5".
        const QByteArray exponentDigits = QByteArray::number(std::abs(exponent)).rightJustified(2, '0');
        return QString::fromLatin1(sign + mantissa + 'E' + (exponent < 0 ? '-' : '+') + exponentDigits);
    }
    const QByteArray fraction = fractionDigits(form);
    return QString::fromLatin1(sign + integerDigits(form) + (fraction.isEmpty() ? "" : "." + fraction));
}

std::optional<bool> ParseBool(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    // Other text falls back to numeric reading, so " 0 " is false and "-2.5" is true.
    if (const std::optional<double> number = ParseNumber(trimmed))
        return *number != 0;
    return std::nullopt;
}

bool CBool(const QVariant &value)
{
    // Null, text that ParseBool refuses and every other type reach the Type mismatch raise.
    if (!value.isNull()) {
        if (value.typeId() == QMetaType::Bool)
            return value.toBool();
        if (IsNumberType(value.typeId()))
            return value.toDouble() != 0;
        if (value.typeId() == QMetaType::QString) {
            if (const std::optional<bool> flag = ParseBool(value.toString()))
                return *flag;
        }
    }
    raise(RuntimeError::TypeMismatch);
}

QString DateText(const QDate &date)
{
    // The C locale keeps the digits and the AM/PM text the same on every workstation.
    return date.isValid() ? QLocale::c().toString(date, u"MM/dd/yyyy") : QString();
}

QString DateTimeText(const QDateTime &dateTime)
{
    return dateTime.isValid() ? QLocale::c().toString(dateTime, u"MM/dd/yyyy hh:mm:ss AP") : QString();
}

QString GeneralDateText(const QDateTime &dateTime)
{
    const QTime time = dateTime.time();
    // Only a valid value at midnight to the second drops its time; milliseconds are not examined.
    if (dateTime.isValid() && time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return DateText(dateTime.date());
    return DateTimeText(dateTime);
}

std::optional<QDateTime> ParseDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Month/day/year is tried first; the ISO pattern needs "-", so the two never match the same
    // text.
    if (std::optional<QDateTime> dateTime = parseMonthDayYear(trimmed))
        return dateTime;
    return parseIso(trimmed);
}

QDateTime CDate(const QString &text)
{
    const std::optional<QDateTime> dateTime = ParseDateTime(text);
    if (!dateTime)
        raise(RuntimeError::TypeMismatch);
    return *dateTime;
}

QString TextOf(const QVariant &value)
{
    if (value.isNull())
        return QString();
    // Values that NumberTypeOf classes as Floating go through GeneralForm, so 0.1+0.2 reads "0.3";
    // other numbers fall to toString.
    if (NumberTypeOf(value.typeId()) == NumberType::Floating)
        return GeneralForm(value.toDouble());
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
        return GeneralDateText(value.toDateTime());
    case QMetaType::QDate:
        return DateText(value.toDate());
    default:
        return value.toString();
    }
}

QString TextOf(const QSqlField &field)
{
    const QVariant value = field.value();
    const bool floating = NumberTypeOf(field.metaType().id()) == NumberType::Floating;
    // A floating column delivered as text is trimmed as text, not converted to a double, so none
    // of its digits are rounded.
    if (floating && !value.isNull() && value.typeId() == QMetaType::QString)
        return withoutTrailingZeros(value.toString());
    return TextOf(value);
}

} // namespace VB
