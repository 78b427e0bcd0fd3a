#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

class QSqlField;

// Conversions between values and their text with the rules of the program's original platform,
// independent of the workstation's locale: "." is the decimal point, "," groups thousands, dates
// are month/day/year. Conversions that cannot succeed raise RuntimeError with the platform's
// number (13 Type mismatch, 6 Overflow, 5 Invalid procedure call).
namespace VB {

// Numeric text: optional blanks, an optional sign directly before the number, digits, optional
// "." and decimals, optional blanks. The integer part may be grouped by "," in the usual way only:
// one to three digits, then groups of exactly three ("1,250.50", "12,345,678"); "12,34", "1,,2",
// ",5" and "1,5" are refused, so that a comma typed as a decimal point is never read as grouping.
// Either side of the point may be empty, not both (".5" and "5." are numbers). No exponent, no
// currency sign. A value beyond the range of a double is not numeric.
bool IsNumeric(const QString &text);
// The value of numeric text, nothing for any other text.
std::optional<double> ParseNumber(const QString &text);
// The value of numeric text, 0 for any other text (the empty text included); never fails.
double ToDoubleOrZero(const QString &text);
// The number at the start of the text: blanks, tabs and line breaks anywhere are skipped, then an
// optional sign, digits, "." and an optional exponent (E or D); reading stops at the first other
// character ("12abc" is 12, "1,500" is 1, "abc" is 0). Raises 6 beyond the range of a double.
double Val(const QString &text);
// The value of numeric text; raises 13 for any other text.
double CDbl(const QString &text);

// Whole numbers, halves to the even neighbour (2.5 gives 2, 3.5 gives 4); raise 6 out of range.
int CInt(double value);       // -32768 to 32767
qint32 CLng(double value);    // -2147483648 to 2147483647

// The value rounded to a number of decimals, halves to the even neighbour, decided on the value's
// 15-significant-digit decimal form so that binary noise does not flip a half: 2.675 rounds to
// 2.68 at two decimals, 0.125 to 0.12. Raises 5 for negative digits, 6 for a value that is not
// finite.
double Round(double value, int digits = 0);

// The "0.00" form: two decimals, no grouping, halves away from zero, decided on the 15-digit form
// (1.005 gives "1.01", -0.005 gives "-0.01"). An amount that rounds to zero reads "0.00", never
// "-0.00". Raises 6 for a value that is not finite.
QString FormatFixed2(double value);
// The regional number format: the "0.00" form with "," between groups of thousands ("1,250.50",
// "-1,250.50").
QString FormatNumber2(double value);
// The general form: at most 15 significant digits, trailing zeros dropped, "0" for zero; an
// exponent only from 1E+15 upwards and below 1E-04 ("1E+15", "1.5E-05"). Raises 6 for a value
// that is not finite.
QString GeneralForm(double value);

// "True" or "False" in any case, or numeric text (0 is false, any other number true), blanks
// around allowed; nothing for any other text. A settings value that must read as false when it is
// no Boolean is ParseBool(text).value_or(false).
std::optional<bool> ParseBool(const QString &text);
// A Boolean, a number (non-zero is true) or text as ParseBool reads it; raises 13 for anything
// else, Null included.
bool CBool(const QVariant &value);

// "MM/dd/yyyy"; "" for an invalid date.
QString DateText(const QDate &date);
// "MM/dd/yyyy hh:mm:ss AM" on the 12-hour clock with a two-digit hour ("01/05/2024 03:05:09 PM",
// midnight is "12:00:00 AM"); "" for an invalid date and time.
QString DateTimeText(const QDateTime &dateTime);
// DateTimeText without the time when the time is midnight, as the platform shows a date.
QString GeneralDateText(const QDateTime &dateTime);
// Reads "M/d/yyyy" with an optional " h:mm:ss AM/PM" (so every text of the three functions above)
// and the database's "yyyy-MM-dd" with an optional " hh:mm:ss" (or "T") and up to six decimals of
// a second (kept to the millisecond); blanks around allowed. Nothing for any other text or for a
// date or time that does not exist.
std::optional<QDateTime> ParseDateTime(const QString &text);
// ParseDateTime's result; raises 13 for text it does not read.
QDateTime CDate(const QString &text);

// The text of a value as the platform converts a Variant: "" for Null, numbers in the general form
// (whole numbers with all their digits), a date and time as GeneralDateText, a date as DateText,
// "True"/"False", and text unchanged.
QString TextOf(const QVariant &value);
// The text of a database field's value. A numeric column that the driver hands over as exact
// decimal text ("1250.5000") keeps every digit and loses the trailing zeros ("1250.5"); any other
// value reads as TextOf its value.
QString TextOf(const QSqlField &field);

} // namespace VB
