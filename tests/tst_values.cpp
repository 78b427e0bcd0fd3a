/*
 * Tests the value conversion layer in the VB namespace and the fixed-point Currency type. Strict
 * numeric text parsing is covered along with the lenient Val reader, half-to-even rounding in
 * Round, CInt and CLng, text forms of doubles, month-first date text and its parsing, Boolean
 * parsing, the text of variants and SQL fields, and Currency arithmetic. Expected failures are
 * checked through raisedNumber, which gives the runtime error number a call raised and 0 when none
 * was raised, as its comparisons with 0L show. Doubles are compared through exact(), so a last-bit
 * difference or the sign of a zero fails a test. A randomized test requires all the readers to
 * agree with ParseNumber on generated texts.
 */
#include "RaisedErrors.h"

#include "platform/Currency.h"
#include "platform/RuntimeError.h"
#include "platform/VBValue.h"

#include <QRandomGenerator>
#include <QSqlField>
#include <QTest>
#include <limits>

namespace {

// 17 significant digits tell every double apart, -0 from 0 included.
QByteArray exact(double value)
{
    return QByteArray::number(value, 'g', 17);
}

// The non-finite values feed the rows that expect Overflow from rounding, conversion and
// formatting.
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The time parts default to zero, so a call with only a date gives midnight, the value CDate and
// ParseDateTime return for date-only text.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

} // namespace

// Each _data slot builds rows that the slot of the same name without the suffix fetches with
// QFETCH.
class tst_values : public QObject
{
    Q_OBJECT

private slots:
    void numericText_data();
    void numericText();
    void readingIsExact();
    void val_data();
    void val();
    void valOverflow();
    void round_data();
    void round();
    void roundRefusesWhatItCannotRound();
    void wholeNumbers_data();
    void wholeNumbers();
    void textForms_data();
    void textForms();
    void textFormsRefuseNonFiniteValues();
    void dateTexts();
    void parseDateTime_data();
    void parseDateTime();
    void dateTextsReadBack();
    void parseBool_data();
    void parseBool();
    void cbool();
    void textOfVariant();
    void textOfDatabaseField_data();
    void textOfDatabaseField();
    void currencySumsAreExact();
    void currencyFromDouble_data();
    void currencyFromDouble();
    void currencyFromText_data();
    void currencyFromText();
    void currencyFromTextOrZero_data();
    void currencyFromTextOrZero();
    void typedAmountsAddUpExactly();
    void currencyText();
    void currencyArithmeticOverflow();
    void currencyRoundToCents_data();
    void currencyRoundToCents();
    void anyTextIsReadSafely();
};

void tst_values::numericText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("value");

    QTest::newRow("grouped amount") << "1,250.50" << true << 1250.5;
    QTest::newRow("grouped thousands") << "1,500" << true << 1500.0;
    QTest::newRow("two groups") << "12,345,678.9" << true << 12345678.9;
    QTest::newRow("negative grouped") << "-1,250.50" << true << -1250.5;
    QTest::newRow("blanks around") << "  7 \t" << true << 7.0;
    QTest::newRow("plus sign") << "+5" << true << 5.0;
    QTest::newRow("no integer part") << ".5" << true << 0.5;
    QTest::newRow("no decimals") << "5." << true << 5.0;
    QTest::newRow("negative fraction") << "-.5" << true << -0.5;
    QTest::newRow("leading zeros") << "00012" << true << 12.0;
    QTest::newRow("minus zero reads as zero") << "-0" << true << 0.0;
    QTest::newRow("ungrouped large") << "1234567.89" << true << 1234567.89;
    // Underflow is not an error: 400 zeros before the 1 still count as numeric and read as 0,
    // whereas 400 nines at the end of the list exceed the double range and are refused.
    QTest::newRow("below the smallest double") << QString("0." + QString(400, u'0') + "1") << true << 0.0;
    QTest::newRow("hundreds of digits") << QString("1." + QString(1000, u'1')) << true << 1.1111111111111112;

    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks") << "   " << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("number then word") << "12abc" << false << 0.0;
    QTest::newRow("leading comma") << ",5" << false << 0.0;
    QTest::newRow("double comma") << "1,,2" << false << 0.0;
    QTest::newRow("comma as decimal point") << "12,34" << false << 0.0;
    QTest::newRow("one digit after comma") << "1,5" << false << 0.0;
    QTest::newRow("first group too long") << "1234,567" << false << 0.0;
    QTest::newRow("short last group") << "1,234,56" << false << 0.0;
    QTest::newRow("trailing comma") << "1," << false << 0.0;
    QTest::newRow("comma in decimals") << "1,234.5,6" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("two signs") << "+-5" << false << 0.0;
    QTest::newRow("blank after sign") << "- 5" << false << 0.0;
    QTest::newRow("trailing sign") << "5-" << false << 0.0;
    QTest::newRow("blank inside") << "1 000" << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
    QTest::newRow("currency sign") << "$5" << false << 0.0;
    QTest::newRow("parentheses") << "(5)" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662") << false << 0.0;
    QTest::newRow("beyond a double") << QString(400, u'9') << false << 0.0;
}

void tst_values::numericText()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);

    QCOMPARE(VB::IsNumeric(text), numeric);
    QCOMPARE(VB::ParseNumber(text).has_value(), numeric);
    QCOMPARE(exact(VB::ToDoubleOrZero(text)), exact(value));
    if (numeric)
        QCOMPARE(exact(VB::CDbl(text)), exact(value));
    else
        QCOMPARE(raisedNumber([&] { VB::CDbl(text); }), long(RuntimeError::TypeMismatch));
}

// Readings must be the nearest double, not merely close to it: a 34-digit decimal expansion of
// 0.1's binary value must come back as 0.1 itself.
void tst_values::readingIsExact()
{
    QCOMPARE(exact(VB::CDbl("0.29")), exact(0.29));
    QCOMPARE(exact(VB::CDbl("1,250.10")), exact(1250.1));
    QCOMPARE(exact(VB::CDbl("0.1000000000000000055511151231257827")), exact(0.1));
    // 2^53 + 1 lies halfway between two doubles; a correct reading takes the even one.
    QCOMPARE(exact(VB::CDbl("9,007,199,254,740,993")), exact(9007199254740992.0));
    QCOMPARE(exact(VB::CDbl("123456.789012345678")), exact(123456.789012345678));
}

// Val reads a leading number and stops at the first character it cannot use, skipping blanks, tabs
// and line feeds anywhere, so " 1 2 3" gives 123 and "- 5" gives -5. A comma stops it, so "1,500"
// gives 1. E or D starts an exponent, and an exponent letter with no digits is ignored, so "1e"
// gives 1. Two signs give 0.
void tst_values::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("number then word") << "12abc" << 12.0;
    QTest::newRow("word") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("grouping stops it") << "1,500" << 1.0;
    QTest::newRow("blanks inside skipped") << " 1 2 3" << 123.0;
    QTest::newRow("tab and line feed skipped") << "\t7\n5" << 75.0;
    QTest::newRow("negative") << "-5.25" << -5.25;
    QTest::newRow("blank after sign") << "- 5" << -5.0;
    QTest::newRow("no integer part") << ".5" << 0.5;
    QTest::newRow("second point stops it") << "5.5.5" << 5.5;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("D exponent") << "1D2" << 100.0;
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("minus zero") << "-0" << 0.0;
    QTest::newRow("window width") << "11520" << 11520.0;
    QTest::newRow("below the smallest double") << "1e-400" << 0.0;
}

void tst_values::val()
{
    QFETCH(QString, text);
    QFETCH(double, value);

    QCOMPARE(exact(VB::Val(text)), exact(value));
}

// Val raises Overflow once the value passes the double range, even for an exponent too long for
// any integer type, while an equally long negative exponent simply gives 0.
void tst_values::valOverflow()
{
    QCOMPARE(raisedNumber([] { VB::Val("1e400"); }), long(RuntimeError::Overflow));
    QCOMPARE(raisedNumber([] { VB::Val("-1E99999999999999999999"); }), long(RuntimeError::Overflow));
    QCOMPARE(raisedNumber([] { VB::Val(QString(400, u'9')); }), long(RuntimeError::Overflow));
    QCOMPARE(exact(VB::Val("1E-99999999999999999999")), exact(0.0));
}

void tst_values::round_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("rounded");

    QTest::newRow("typed half rounds to even up") << 2.675 << 2 << 2.68;
    QTest::newRow("half to even down") << 0.125 << 2 << 0.12;
    QTest::newRow("half to even up") << 0.135 << 2 << 0.14;
    QTest::newRow("negative half") << -2.675 << 2 << -2.68;
    QTest::newRow("whole half down") << 2.5 << 0 << 2.0;
    QTest::newRow("whole half up") << 3.5 << 0 << 4.0;
    QTest::newRow("negative whole half") << -2.5 << 0 << -2.0;
    QTest::newRow("difference with noise") << 100 - 89.28 << 2 << 10.72;
    QTest::newRow("product with noise") << 0.29 * 100 << 0 << 29.0;
    QTest::newRow("1.005") << 1.005 << 2 << 1.0;
    QTest::newRow("12.345") << 12.345 << 2 << 12.34;
    QTest::newRow("carry into a new digit") << 9.995 << 2 << 10.0;
    QTest::newRow("below half") << 1.2349999 << 2 << 1.23;
    QTest::newRow("large") << 1234567.125 << 2 << 1234567.12;
    // exact() tells -0 from 0, so rounding -0.004 must return a positive zero.
    QTest::newRow("negative to zero") << -0.004 << 2 << 0.0;
    QTest::newRow("far below the unit") << 0.0004 << 0 << 0.0;
    QTest::newRow("huge") << 1e20 << 2 << 1e20;
    QTest::newRow("many digits") << 0.1 + 0.2 << 10 << 0.3;
    QTest::newRow("more digits than a double") << 2.675 << 400 << 2.675;
}

void tst_values::round()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(double, rounded);

    QCOMPARE(exact(VB::Round(value, digits)), exact(rounded));
}

// A negative digit count raises InvalidProcedureCall, and NaN or infinity raises Overflow; the
// infinity call relies on the default digit count.
void tst_values::roundRefusesWhatItCannotRound()
{
    QCOMPARE(raisedNumber([] { VB::Round(1.5, -1); }), long(RuntimeError::InvalidProcedureCall));
    QCOMPARE(raisedNumber([] { VB::Round(NaN, 2); }), long(RuntimeError::Overflow));
    QCOMPARE(raisedNumber([] { VB::Round(Infinity); }), long(RuntimeError::Overflow));
}

void tst_values::wholeNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<long>("cint");   // 0 with cintError set
    QTest::addColumn<long>("cintError");
    QTest::addColumn<long>("clng");
    QTest::addColumn<long>("clngError");

    const long overflow = RuntimeError::Overflow;
    QTest::newRow("half down to even") << 2.5 << 2L << 0L << 2L << 0L;
    QTest::newRow("half up to even") << 3.5 << 4L << 0L << 4L << 0L;
    QTest::newRow("negative half") << -2.5 << -2L << 0L << -2L << 0L;
    QTest::newRow("negative half up") << -3.5 << -4L << 0L << -4L << 0L;
    QTest::newRow("zero point five") << 0.5 << 0L << 0L << 0L << 0L;
    QTest::newRow("above half") << 2.5000001 << 3L << 0L << 3L << 0L;
    QTest::newRow("integer top") << 32767.4 << 32767L << 0L << 32767L << 0L;
    QTest::newRow("integer bottom half") << -32768.5 << -32768L << 0L << -32768L << 0L;
    QTest::newRow("beyond integer top") << 32767.5 << 0L << overflow << 32768L << 0L;
    QTest::newRow("beyond integer bottom") << -32768.6 << 0L << overflow << -32769L << 0L;
    QTest::newRow("long top") << 2147483647.4 << 0L << overflow << 2147483647L << 0L;
    QTest::newRow("beyond long top") << 2147483647.5 << 0L << overflow << 0L << overflow;
    QTest::newRow("long bottom half") << -2147483648.5 << 0L << overflow << -2147483648L << 0L;
    QTest::newRow("huge") << 1e300 << 0L << overflow << 0L << overflow;
    QTest::newRow("infinite") << -Infinity << 0L << overflow << 0L << overflow;
    QTest::newRow("not a number") << NaN << 0L << overflow << 0L << overflow;
}

void tst_values::wholeNumbers()
{
    QFETCH(double, value);
    QFETCH(long, cint);
    QFETCH(long, cintError);
    QFETCH(long, clng);
    QFETCH(long, clngError);

    // The error check runs first, because calling CInt again to read the value would raise on
    // overflow rows.
    QCOMPARE(raisedNumber([&] { VB::CInt(value); }), cintError);
    if (!cintError)
        QCOMPARE(long(VB::CInt(value)), cint);
    QCOMPARE(raisedNumber([&] { VB::CLng(value); }), clngError);
    if (!clngError)
        QCOMPARE(long(VB::CLng(value)), clng);
}

// FormatFixed2 gives two decimals without grouping and FormatNumber2 adds comma groups; both round
// half away from zero on the decimal digits, so 0.125 gives 0.13, unlike Round. Results that round
// to zero, and -0, print without a sign. GeneralForm keeps up to 15 significant digits and
// switches to E notation with a signed exponent of at least two digits from 1E+15 up and below
// 0.0001.
void tst_values::textForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("general");

    QTest::newRow("amount") << 1250.5 << "1250.50" << "1,250.50" << "1250.5";
    QTest::newRow("difference with noise") << 100 - 89.28 << "10.72" << "10.72" << "10.72";
    QTest::newRow("product with noise") << 0.29 * 100 << "29.00" << "29.00" << "29";
    QTest::newRow("sum with noise") << 0.1 + 0.2 << "0.30" << "0.30" << "0.3";
    QTest::newRow("typed half cent") << 1.005 << "1.01" << "1.01" << "1.005";
    QTest::newRow("typed half cent below") << 2.675 << "2.68" << "2.68" << "2.675";
    QTest::newRow("half away from zero") << 0.125 << "0.13" << "0.13" << "0.125";
    QTest::newRow("negative half cent") << -0.005 << "-0.01" << "-0.01" << "-0.005";
    QTest::newRow("negative to zero") << -0.004 << "0.00" << "0.00" << "-0.004";
    QTest::newRow("zero") << 0.0 << "0.00" << "0.00" << "0";
    QTest::newRow("negative zero") << -0.0 << "0.00" << "0.00" << "0";
    QTest::newRow("whole") << 100.0 << "100.00" << "100.00" << "100";
    QTest::newRow("negative grouped") << -1234567.891 << "-1234567.89" << "-1,234,567.89" << "-1234567.891";
    QTest::newRow("carry into grouping") << 999.995 << "1000.00" << "1,000.00" << "999.995";
    QTest::newRow("six digits") << 100000.5 << "100000.50" << "100,000.50" << "100000.5";
    QTest::newRow("one third") << 1.0 / 3 << "0.33" << "0.33" << "0.333333333333333";
    QTest::newRow("two thirds") << 2.0 / 3 << "0.67" << "0.67" << "0.666666666666667";
    QTest::newRow("fifteen digits") << 999999999999999.0 << "999999999999999.00"
                                    << "999,999,999,999,999.00" << "999999999999999";
    QTest::newRow("1E+15") << 1e15 << "1000000000000000.00" << "1,000,000,000,000,000.00" << "1E+15";
    // The fixed forms keep 15 significant digits and fill the rest with zeros, so
    // 123456789012345678 prints as 123456789012346000.00.
    QTest::newRow("many digits") << 123456789012345678.0 << "123456789012346000.00"
                                 << "123,456,789,012,346,000.00" << "1.23456789012346E+17";
    // The grouped column is a null QString here, which tells textForms to skip the FormatNumber2
    // check for this row.
    QTest::newRow("1E+100") << 1e100 << QString("1" + QString(100, u'0') + ".00")
                            << QString() << "1E+100";
    QTest::newRow("smallest plain") << 0.0001 << "0.00" << "0.00" << "0.0001";
    QTest::newRow("1E-05") << 0.00001 << "0.00" << "0.00" << "1E-05";
    QTest::newRow("negative small") << -0.000015 << "0.00" << "0.00" << "-1.5E-05";
    QTest::newRow("tiny") << 1e-300 << "0.00" << "0.00" << "1E-300";
}

void tst_values::textForms()
{
    QFETCH(double, value);
    QFETCH(QString, fixed);
    QFETCH(QString, number);
    QFETCH(QString, general);

    QCOMPARE(VB::FormatFixed2(value), fixed);
    if (!number.isNull())
        QCOMPARE(VB::FormatNumber2(value), number);
    QCOMPARE(VB::GeneralForm(value), general);
}

void tst_values::textFormsRefuseNonFiniteValues()
{
    // All three text forms raise Overflow for both infinities and NaN, never returning text for
    // them.
    for (const double value : {Infinity, -Infinity, NaN}) {
        QCOMPARE(raisedNumber([&] { VB::FormatFixed2(value); }), long(RuntimeError::Overflow));
        QCOMPARE(raisedNumber([&] { VB::FormatNumber2(value); }), long(RuntimeError::Overflow));
        QCOMPARE(raisedNumber([&] { VB::GeneralForm(value); }), long(RuntimeError::Overflow));
    }
}

// Dates print month first with a four-digit year, and times use a 12-hour clock with two-digit
// parts, so hour 0 prints as 12 AM and half past noon as 12:30 PM. GeneralDateText drops the time
// only at exact midnight. An invalid date or date-time gives a null string.
void tst_values::dateTexts()
{
    QCOMPARE(VB::DateText(QDate(2024, 1, 5)), "01/05/2024");
    QCOMPARE(VB::DateText(QDate()), QString());
    QCOMPARE(VB::DateTimeText(at(2024, 1, 5, 15, 5, 9)), "01/05/2024 03:05:09 PM");
    QCOMPARE(VB::DateTimeText(at(2024, 12, 31, 0, 0, 1)), "12/31/2024 12:00:01 AM");
    QCOMPARE(VB::DateTimeText(at(2024, 1, 5, 12, 30)), "01/05/2024 12:30:00 PM");
    QCOMPARE(VB::DateTimeText(at(2024, 1, 5)), "01/05/2024 12:00:00 AM");
    QCOMPARE(VB::DateTimeText(QDateTime()), QString());
    QCOMPARE(VB::GeneralDateText(at(2024, 1, 5)), "01/05/2024");
    QCOMPARE(VB::GeneralDateText(at(2024, 1, 5, 0, 0, 1)), "01/05/2024 12:00:01 AM");
    QCOMPARE(VB::GeneralDateText(at(2024, 1, 5, 9, 41, 7)), "01/05/2024 09:41:07 AM");
    QCOMPARE(VB::GeneralDateText(QDateTime()), QString());
}

// Accepted forms are month-first dates with an optional 12-hour time, where one-digit parts, small
// am/pm and blanks around are allowed, and ISO dates with an optional time that must include
// seconds. Fractions are cut to milliseconds, so .123456 gives 123 and .5 gives 500. Day-first
// order, impossible dates, two-digit years, AM/PM hours outside 1 to 12, 24-hour time without
// AM/PM, trailing text, short ISO parts, missing seconds and zones are refused.
void tst_values::parseDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");   // invalid: the text is refused

    QTest::newRow("date") << "01/05/2024" << at(2024, 1, 5);
    QTest::newRow("date and time") << "01/05/2024 03:05:09 PM" << at(2024, 1, 5, 15, 5, 9);
    QTest::newRow("short parts, small letters") << "1/5/2024 3:05:09 pm" << at(2024, 1, 5, 15, 5, 9);
    QTest::newRow("midnight") << "01/05/2024 12:00:00 AM" << at(2024, 1, 5);
    QTest::newRow("noon") << "01/05/2024 12:30:00 PM" << at(2024, 1, 5, 12, 30);
    QTest::newRow("blanks around") << "  01/05/2024  " << at(2024, 1, 5);
    QTest::newRow("leap day") << "02/29/2024" << at(2024, 2, 29);
    QTest::newRow("iso date") << "2024-01-05" << at(2024, 1, 5);
    QTest::newRow("iso date and time") << "2024-01-05 15:05:09" << at(2024, 1, 5, 15, 5, 9);
    QTest::newRow("iso with T") << "2024-01-05T15:05:09" << at(2024, 1, 5, 15, 5, 9);
    QTest::newRow("iso milliseconds") << "2024-01-05 15:05:09.123" << at(2024, 1, 5, 15, 5, 9, 123);
    QTest::newRow("iso tenths") << "2024-01-05 15:05:09.5" << at(2024, 1, 5, 15, 5, 9, 500);
    QTest::newRow("iso microseconds") << "2024-01-05 15:05:09.123456" << at(2024, 1, 5, 15, 5, 9, 123);

    QTest::newRow("empty") << "" << QDateTime();
    QTest::newRow("word") << "yesterday" << QDateTime();
    QTest::newRow("month 13") << "13/05/2024" << QDateTime();
    QTest::newRow("day/month order") << "25/12/2024" << QDateTime();
    QTest::newRow("no such day") << "02/30/2024" << QDateTime();
    QTest::newRow("no leap day") << "02/29/2023" << QDateTime();
    QTest::newRow("two-digit year") << "01/05/24" << QDateTime();
    QTest::newRow("hour 13 PM") << "01/05/2024 13:05:09 PM" << QDateTime();
    QTest::newRow("hour 0 AM") << "01/05/2024 00:05:09 AM" << QDateTime();
    QTest::newRow("no AM or PM") << "01/05/2024 15:05:09" << QDateTime();
    QTest::newRow("minute 60") << "01/05/2024 03:60:09 PM" << QDateTime();
    QTest::newRow("text after") << "01/05/2024 03:05:09 PMX" << QDateTime();
    QTest::newRow("iso short parts") << "2024-1-5" << QDateTime();
    QTest::newRow("iso hour 25") << "2024-01-05 25:00:00" << QDateTime();
    QTest::newRow("iso without seconds") << "2024-01-05 10:00" << QDateTime();
    QTest::newRow("iso with zone") << "2024-01-05 10:00:00+08" << QDateTime();
}

void tst_values::parseDateTime()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);

    const std::optional<QDateTime> parsed = VB::ParseDateTime(text);
    // An invalid expected value marks refused text: ParseDateTime must return no value and CDate
    // must raise TypeMismatch; otherwise both must give the same date-time.
    QCOMPARE(parsed.has_value(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(*parsed, expected);
        QCOMPARE(VB::CDate(text), expected);
    } else {
        QCOMPARE(raisedNumber([&] { VB::CDate(text); }), long(RuntimeError::TypeMismatch));
    }
}

// Each printed form must read back through CDate to the value it came from, and the date-only form
// reads back as midnight of that day.
void tst_values::dateTextsReadBack()
{
    for (const QDateTime &dateTime : {at(2024, 1, 5), at(2024, 1, 5, 0, 0, 1), at(2024, 6, 30, 12, 0),
                                      at(1999, 12, 31, 23, 59, 59), at(2024, 2, 29, 11, 59, 59)}) {
        QCOMPARE(VB::CDate(VB::DateTimeText(dateTime)), dateTime);
        QCOMPARE(VB::CDate(VB::GeneralDateText(dateTime)), dateTime);
        QCOMPARE(VB::CDate(VB::DateText(dateTime.date())), QDateTime(dateTime.date(), QTime(0, 0)));
    }
}

// True and False are accepted in any case with blanks around them. Any text that ParseNumber
// accepts also counts, nonzero as true and zero as false, so "-1" and "1,000" are true and "0.00"
// is false. "1,0" is refused because its grouping is not numeric, and so is a lone "T".
void tst_values::parseBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");   // -1: not a Boolean

    QTest::newRow("True") << "True" << 1;
    QTest::newRow("false in small letters") << "false" << 0;
    QTest::newRow("capitals with blanks") << " TRUE " << 1;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("zero with decimals") << "0.00" << 0;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("minus one") << "-1" << 1;
    QTest::newRow("grouped number") << "1,000" << 1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("yes") << "yes" << -1;
    QTest::newRow("first letter") << "T" << -1;
    QTest::newRow("word after") << "Truex" << -1;
    QTest::newRow("loose grouping") << "1,0" << -1;
}

void tst_values::parseBool()
{
    QFETCH(QString, text);
    QFETCH(int, expected);

    const std::optional<bool> flag = VB::ParseBool(text);
    QCOMPARE(flag.has_value(), expected != -1);
    if (flag)
        QCOMPARE(*flag, expected == 1);
    // value_or(false) shows how refused text falls back to false, and CBool must raise
    // TypeMismatch exactly for those texts.
    QCOMPARE(flag.value_or(false), expected == 1);
    QCOMPARE(raisedNumber([&] { VB::CBool(text); }), expected == -1 ? long(RuntimeError::TypeMismatch) : 0L);
}

// Numbers are true when nonzero, 0.5 included. An empty variant, a null variant typed as bool and
// a date all raise TypeMismatch instead of converting.
void tst_values::cbool()
{
    QCOMPARE(VB::CBool(true), true);
    QCOMPARE(VB::CBool(0), false);
    QCOMPARE(VB::CBool(-1), true);
    QCOMPARE(VB::CBool(0.5), true);
    QCOMPARE(VB::CBool(QString("False")), false);
    QCOMPARE(raisedNumber([] { VB::CBool(QVariant()); }), long(RuntimeError::TypeMismatch));
    QCOMPARE(raisedNumber([] { VB::CBool(QVariant(QMetaType::fromType<bool>())); }), long(RuntimeError::TypeMismatch));
    QCOMPARE(raisedNumber([] { VB::CBool(QDate(2024, 1, 5)); }), long(RuntimeError::TypeMismatch));
}

// Null variants, including a null typed as double, give empty text. Doubles use the general form,
// so noise vanishes and -0 gives "0". 64-bit integers print in full, and booleans print as True
// and False. A date-time at midnight prints only the date. Strings come back untouched, leading
// and trailing zeros kept.
void tst_values::textOfVariant()
{
    QCOMPARE(VB::TextOf(QVariant()), QString());
    QCOMPARE(VB::TextOf(QVariant(QMetaType::fromType<double>())), QString());
    QCOMPARE(VB::TextOf(100 - 89.28), "10.72");
    QCOMPARE(VB::TextOf(-0.0), "0");
    QCOMPARE(VB::TextOf(1234567890123456789LL), "1234567890123456789");
    QCOMPARE(VB::TextOf(-7), "-7");
    QCOMPARE(VB::TextOf(true), "True");
    QCOMPARE(VB::TextOf(false), "False");
    QCOMPARE(VB::TextOf(at(2024, 1, 5)), "01/05/2024");
    QCOMPARE(VB::TextOf(at(2024, 1, 5, 15, 5, 9)), "01/05/2024 03:05:09 PM");
    QCOMPARE(VB::TextOf(QDate(2024, 1, 5)), "01/05/2024");
    QCOMPARE(VB::TextOf(QString("000123")), "000123");
    QCOMPARE(VB::TextOf(QString("1250.5000")), "1250.5000");
}

// In a Double column, text values print as numbers without trailing zeros and keep digits a double
// could not hold, as the 19-digit row shows. A null field gives empty text. A QString column
// returns its text unchanged.
void tst_values::textOfDatabaseField_data()
{
    QTest::addColumn<int>("columnType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    const int numeric = QMetaType::Double;
    const int text = QMetaType::QString;
    QTest::newRow("exact amount") << numeric << QVariant("1250.5000") << "1250.5";
    QTest::newRow("exact zero") << numeric << QVariant("0.0000") << "0";
    QTest::newRow("exact negative") << numeric << QVariant("-0.2900") << "-0.29";
    QTest::newRow("exact whole") << numeric << QVariant("1250.0000") << "1250";
    QTest::newRow("beyond fifteen digits") << numeric << QVariant("123456789012345.1234")
                                           << "123456789012345.1234";
    QTest::newRow("no decimals") << numeric << QVariant("1250") << "1250";
    QTest::newRow("amount as double") << numeric << QVariant(1250.5) << "1250.5";
    QTest::newRow("null amount") << numeric << QVariant(QMetaType(numeric)) << "";
    QTest::newRow("text column") << text << QVariant("1250.5000") << "1250.5000";
    QTest::newRow("text column with zeros") << text << QVariant("00120") << "00120";
}

void tst_values::textOfDatabaseField()
{
    QFETCH(int, columnType);
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    // The field takes its type from the column while the value keeps its own type, which is how a
    // Double column can hold text here.
    QSqlField field(QStringLiteral("Amount"), QMetaType(columnType));
    field.setValue(value);
    QCOMPARE(VB::TextOf(field), text);
}

// Ten doubles of 0.1 do not sum to 1.0, as the QVERIFY confirms, but ten Currency values do.
// fromRaw(10000) equals one unit, so raw counts are ten-thousandths. A hundred thousand cents sum
// to exactly 1000, which prints without decimals. An integer factor works on either side of the
// multiplication.
void tst_values::currencySumsAreExact()
{
    Currency fromDoubles;
    Currency fromTexts;
    double binary = 0;
    for (int i = 0; i < 10; ++i) {
        fromDoubles += Currency::fromDouble(0.1);
        fromTexts += Currency::fromText("0.1");
        binary += 0.1;
    }
    QVERIFY(binary != 1.0);
    QCOMPARE(fromDoubles, Currency::fromRaw(10000));
    QCOMPARE(fromTexts, Currency::fromRaw(10000));
    QCOMPARE(exact(fromDoubles.toDouble()), exact(1.0));

    Currency cents;
    for (int i = 0; i < 100000; ++i)
        cents += Currency::fromDouble(0.01);
    QCOMPARE(cents.toText(), "1000");
    QCOMPARE(Currency::fromText("0.29") * 3, Currency::fromText("0.87"));
    QCOMPARE(3 * Currency::fromText("0.29") - Currency::fromText("0.87"), Currency());
    QVERIFY(Currency::fromText("0.1") < Currency::fromText("0.2"));
    QVERIFY(-Currency::fromText("0.1") < Currency());
}

// Doubles round to four decimals half to even on their decimal digits, so 1.00005 gives raw 10000
// and 1.00015 gives 10002. The range ends between 922337203685477 and 922337203685478. Anything
// beyond it, infinities and NaN included, raises Overflow.
void tst_values::currencyFromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");   // with error set: not read
    QTest::addColumn<long>("error");

    const long overflow = RuntimeError::Overflow;
    QTest::newRow("0.29") << 0.29 << qint64(2900) << 0L;
    QTest::newRow("0.29 * 100") << 0.29 * 100 << qint64(290000) << 0L;
    QTest::newRow("difference with noise") << 100 - 89.28 << qint64(107200) << 0L;
    QTest::newRow("typed value") << 2.675 << qint64(26750) << 0L;
    QTest::newRow("half to even down") << 1.00005 << qint64(10000) << 0L;
    QTest::newRow("half to even up") << 1.00015 << qint64(10002) << 0L;
    QTest::newRow("negative half down") << -1.00005 << qint64(-10000) << 0L;
    QTest::newRow("negative half up") << -1.00015 << qint64(-10002) << 0L;
    QTest::newRow("above half") << 1.000051 << qint64(10001) << 0L;
    QTest::newRow("half of the unit") << 0.00005 << qint64(0) << 0L;
    QTest::newRow("large half") << 12345678.12345 << qint64(123456781234) << 0L;
    QTest::newRow("negative zero") << -0.0 << qint64(0) << 0L;
    QTest::newRow("largest") << 922337203685477.0 << qint64(9223372036854770000) << 0L;
    QTest::newRow("beyond the range") << 922337203685478.0 << qint64(0) << overflow;
    QTest::newRow("1E+15") << 1e15 << qint64(0) << overflow;
    QTest::newRow("negative beyond") << -1e300 << qint64(0) << overflow;
    QTest::newRow("infinite") << Infinity << qint64(0) << overflow;
    QTest::newRow("not a number") << NaN << qint64(0) << overflow;
}

void tst_values::currencyFromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QFETCH(long, error);

    QCOMPARE(raisedNumber([&] { Currency::fromDouble(value); }), error);
    if (!error)
        QCOMPARE(Currency::fromDouble(value).raw(), raw);
}

// Text is read as an exact decimal and rounded half to even at the fourth decimal using every
// remaining digit, so 0.000250000 gives 2 and 0.000250001 gives 3. The raw range is all of qint64.
// Rounding past the top overflows too: 1844674407370955.16159 times 10000 rounds to 2^64, which
// must raise rather than wrap. Invalid text raises TypeMismatch under IsNumeric's grouping rules.
void tst_values::currencyFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<long>("error");

    const long overflow = RuntimeError::Overflow;
    const long mismatch = RuntimeError::TypeMismatch;
    const qint64 top = std::numeric_limits<qint64>::max();
    const qint64 bottom = std::numeric_limits<qint64>::min();
    QTest::newRow("grouped") << "1,250.50" << qint64(12505000) << 0L;
    QTest::newRow("negative with blanks") << " -0.29 " << qint64(-2900) << 0L;
    QTest::newRow("four decimals") << "0.0001" << qint64(1) << 0L;
    QTest::newRow("half to even down") << "0.00005" << qint64(0) << 0L;
    QTest::newRow("half to even up") << "0.00015" << qint64(2) << 0L;
    QTest::newRow("half with zeros") << "0.000250000" << qint64(2) << 0L;
    QTest::newRow("above half far out") << "0.000250001" << qint64(3) << 0L;
    QTest::newRow("below half") << "0.000149" << qint64(1) << 0L;
    QTest::newRow("negative half") << "-0.00015" << qint64(-2) << 0L;
    QTest::newRow("leading zeros") << "0000000000000000000001" << qint64(10000) << 0L;
    QTest::newRow("top") << "922,337,203,685,477.5807" << top << 0L;
    QTest::newRow("bottom") << "-922337203685477.5808" << bottom << 0L;
    QTest::newRow("beyond top") << "922337203685477.5808" << qint64(0) << overflow;
    QTest::newRow("beyond bottom") << "-922337203685477.5809" << qint64(0) << overflow;
    QTest::newRow("rounded beyond top") << "922337203685477.58075" << qint64(0) << overflow;
    QTest::newRow("twenty digits") << "99999999999999999999" << qint64(0) << overflow;
    QTest::newRow("wraps 64 bits when rounded") << "1844674407370955.16159" << qint64(0) << overflow;
    QTest::newRow("empty") << "" << qint64(0) << mismatch;
    QTest::newRow("word") << "abc" << qint64(0) << mismatch;
    QTest::newRow("loose grouping") << "12,34" << qint64(0) << mismatch;
}

void tst_values::currencyFromText()
{
    QFETCH(QString, text);
    QFETCH(qint64, raw);
    QFETCH(long, error);

    QCOMPARE(raisedNumber([&] { Currency::fromText(text); }), error);
    if (!error)
        QCOMPARE(Currency::fromText(text).raw(), raw);
}

// Text that is not numeric gives zero without any error, but numeric text beyond the range still
// raises Overflow.
void tst_values::currencyFromTextOrZero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<long>("error");

    QTest::newRow("grouped") << "1,250.50" << qint64(12505000) << 0L;
    QTest::newRow("negative with blanks") << " -3.10 " << qint64(-31000) << 0L;
    QTest::newRow("word") << "abc" << qint64(0) << 0L;
    QTest::newRow("empty") << "" << qint64(0) << 0L;
    QTest::newRow("number at the start only") << "12abc" << qint64(0) << 0L;
    QTest::newRow("comma for a point") << "1,5" << qint64(0) << 0L;
    QTest::newRow("beyond the range") << "922337203685477.5808" << qint64(0) << long(RuntimeError::Overflow);
}

void tst_values::currencyFromTextOrZero()
{
    QFETCH(QString, text);
    QFETCH(qint64, raw);
    QFETCH(long, error);

    QCOMPARE(raisedNumber([&] { Currency::fromTextOrZero(text); }), error);
    if (!error)
        QCOMPARE(Currency::fromTextOrZero(text).raw(), raw);
}

// Typed amounts that binary fractions cannot hold add up to the centavo.
void tst_values::typedAmountsAddUpExactly()
{
    QCOMPARE(Currency::fromTextOrZero("0.29") + Currency::fromTextOrZero("0.01"), Currency::fromRaw(3000));
    QCOMPARE(Currency::fromTextOrZero("0.1") + Currency::fromTextOrZero("0.2"), Currency::fromTextOrZero("0.3"));
    QCOMPARE(Currency::fromTextOrZero("1,000.50") + Currency::fromTextOrZero("cash"), Currency::fromRaw(10005000));
}

void tst_values::currencyText()
{
    QCOMPARE(Currency().toText(), "0");
    QCOMPARE(Currency::fromRaw(1).toText(), "0.0001");
    QCOMPARE(Currency::fromRaw(-2900).toText(), "-0.29");
    QCOMPARE(Currency::fromRaw(12505000).toText(), "1250.5");
    QCOMPARE(Currency::fromRaw(std::numeric_limits<qint64>::min()).toText(), "-922337203685477.5808");
    QCOMPARE(exact(Currency::fromText("0.29").toDouble()), exact(0.29));
    QCOMPARE(exact(Currency::fromText("10.72").toDouble()), exact(10.72));
    QCOMPARE(exact(Currency::fromRaw(std::numeric_limits<qint64>::max()).toDouble()),
             exact(922337203685477.5807));
}

// Every result outside the qint64 raw range raises Overflow, including negating the bottom and
// multiplying -1, which is raw -10000, by the smallest qint64. The range is one step wider below,
// so -top equals bottom + unit. A compound assignment that raises leaves its left side as it was.
void tst_values::currencyArithmeticOverflow()
{
    const Currency top = Currency::fromRaw(std::numeric_limits<qint64>::max());
    const Currency bottom = Currency::fromRaw(std::numeric_limits<qint64>::min());
    const Currency unit = Currency::fromRaw(1);
    const long overflow = RuntimeError::Overflow;

    QCOMPARE(raisedNumber([&] { return top + unit; }), overflow);
    QCOMPARE(raisedNumber([&] { return bottom - unit; }), overflow);
    QCOMPARE(raisedNumber([&] { return -bottom; }), overflow);
    QCOMPARE(raisedNumber([&] { return top * 2; }), overflow);
    QCOMPARE(raisedNumber([&] { return Currency::fromText("-1") * std::numeric_limits<qint64>::min(); }), overflow);
    QCOMPARE(-top, bottom + unit);

    Currency total = top;
    QCOMPARE(raisedNumber([&] { total += unit; }), overflow);
    QCOMPARE(total, top);
    total = bottom;
    QCOMPARE(raisedNumber([&] { total -= unit; }), overflow);
    QCOMPARE(total, bottom);
}

// Raw values round to a multiple of 100 with halves going to even by magnitude, symmetrically for
// negatives, so -49 gives 0. The extremes end in 07 and 08, below half, so they round toward zero
// and stay in range.
void tst_values::currencyRoundToCents_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("rounded");

    QTest::newRow("below half") << qint64(12345) << qint64(12300);
    QTest::newRow("half to even up") << qint64(12350) << qint64(12400);
    QTest::newRow("half to even down") << qint64(12250) << qint64(12200);
    QTest::newRow("above half") << qint64(12251) << qint64(12300);
    QTest::newRow("negative half up") << qint64(-12350) << qint64(-12400);
    QTest::newRow("negative half down") << qint64(-12250) << qint64(-12200);
    QTest::newRow("negative above half") << qint64(-12351) << qint64(-12400);
    QTest::newRow("negative below half") << qint64(-49) << qint64(0);
    QTest::newRow("whole cents") << qint64(12300) << qint64(12300);
    QTest::newRow("top") << std::numeric_limits<qint64>::max() << qint64(9223372036854775800);
    QTest::newRow("bottom") << std::numeric_limits<qint64>::min() << qint64(-9223372036854775800);
}

void tst_values::currencyRoundToCents()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, rounded);

    QCOMPARE(Currency::fromRaw(raw).roundToCents().raw(), rounded);
}

// Random texts from the characters that amounts are made of: every reader answers without
// failing, and the readers agree with the one numeric predicate.
void tst_values::anyTextIsReadSafely()
{
    // The alphabet mixes digits, grouping, signs, exponent letters, blanks and date and time
    // characters, so the texts reach every reader's branches. The fixed seed repeats the same
    // texts on each run, and lengths run from 0 to 13.
    const QString alphabet = QStringLiteral("0123456789,.-+ eE\tx/:AMP");
    QRandomGenerator random(20240105);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int length = random.bounded(14);
        for (int i = 0; i < length; ++i)
            text += alphabet[random.bounded(alphabet.size())];

        const std::optional<double> number = VB::ParseNumber(text);
        QCOMPARE(VB::IsNumeric(text), number.has_value());
        QCOMPARE(raisedNumber([&] { VB::CDbl(text); }), number ? 0L : long(RuntimeError::TypeMismatch));
        QCOMPARE(raisedNumber([&] { Currency::fromText(text); }), number ? 0L : long(RuntimeError::TypeMismatch));
        // Val is compared only on texts without commas, because it stops at a comma while
        // ParseNumber accepts grouping.
        if (number && !text.contains(u','))
            QCOMPARE(exact(VB::Val(text)), exact(*number));
        // Reading the text and converting its double must agree only below 1e11, well inside the
        // range both constructors accept.
        if (number && std::fabs(*number) < 1e11)
            QCOMPARE(Currency::fromText(text), Currency::fromDouble(*number));
        // Val may overflow on long digit runs or exponents but must raise nothing else, and
        // ParseBool and ParseDateTime must never raise.
        const long valError = raisedNumber([&] { VB::Val(text); });
        QVERIFY(valError == 0 || valError == RuntimeError::Overflow);
        QCOMPARE(raisedNumber([&] { VB::ParseBool(text); }), 0L);
        QCOMPARE(raisedNumber([&] { VB::ParseDateTime(text); }), 0L);
    }
}

// The tests here need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_values)
#include "tst_values.moc"
