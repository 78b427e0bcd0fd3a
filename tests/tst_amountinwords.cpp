/*
 * Table-driven test of ORStyles::AmountInWords, applied to a Currency parsed from text by
 * Currency::fromText. Each row pairs an amount, written with or without thousands separators, with
 * the exact words expected. The rows cover centavos alone, singular and plural, the teens and
 * hyphenated tens, groups up to the trillions, rounding past the centavo, and negative amounts.
 * The test runs without a GUI.
 */
#include "core/ORStyles.h"
#include "platform/Currency.h"

#include <QTest>

class tst_amountinwords : public QObject
{
    Q_OBJECT

private slots:
    void amountInWords_data();
    void amountInWords();
};

void tst_amountinwords::amountInWords_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");

    // Zero, and any amount that rounds to zero centavos, gives an empty text rather than words for
    // zero.
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("one centavo") << "0.01" << "One Centavo";
    QTest::newRow("fifty centavos") << "0.50" << "Fifty Centavos";
    QTest::newRow("five centavos") << "0.05" << "Five Centavos";
    QTest::newRow("ninety-nine centavos") << "0.99" << "Ninety-nine Centavos";
    // 0.29 has no exact double: as a double times 100 it is 28.999999999999996, so truncating
    // through a double would give twenty-eight centavos.
    QTest::newRow("inexact as a double") << "0.29" << "Twenty-nine Centavos";
    QTest::newRow("one peso") << "1.00" << "One Peso";
    // "And" appears only when both pesos and centavos are nonzero, and a count of one takes the
    // singular.
    QTest::newRow("one peso one centavo") << "1.01" << "One Peso And One Centavo";
    QTest::newRow("two pesos") << "2.00" << "Two Pesos";
    QTest::newRow("ten") << "10" << "Ten Pesos";
    QTest::newRow("eleven") << "11" << "Eleven Pesos";
    QTest::newRow("fifteen fifteen") << "15.15" << "Fifteen Pesos And Fifteen Centavos";
    QTest::newRow("nineteen") << "19" << "Nineteen Pesos";
    QTest::newRow("twenty") << "20" << "Twenty Pesos";
    QTest::newRow("twenty-one") << "21" << "Twenty-one Pesos";
    QTest::newRow("twenty-one twenty-one") << "21.21" << "Twenty-one Pesos And Twenty-one Centavos";
    QTest::newRow("hundred") << "100" << "One Hundred Pesos";
    QTest::newRow("hundred one") << "101" << "One Hundred One Pesos";
    QTest::newRow("hundred five") << "105.00" << "One Hundred Five Pesos";
    QTest::newRow("hundred ten") << "110" << "One Hundred Ten Pesos";
    QTest::newRow("thousand") << "1000" << "One Thousand Pesos";
    QTest::newRow("thousand one") << "1,001.00" << "One Thousand One Pesos";
    QTest::newRow("thousand two hundred fifty") << "1,250.50"
                                                << "One Thousand Two Hundred Fifty Pesos And Fifty Centavos";
    QTest::newRow("hundred thousand") << "100,000.00" << "One Hundred Thousand Pesos";
    QTest::newRow("million") << "1000000" << "One Million Pesos";
    // A group of three digits that is all zeros, here the thousands group 000, is left out
    // entirely, and the group 020 reads as "Twenty".
    QTest::newRow("empty groups skipped") << "2,000,020.20" << "Two Million Twenty Pesos And Twenty Centavos";
    QTest::newRow("millions") << "1234567.89"
                              << "One Million Two Hundred Thirty-four Thousand Five Hundred Sixty-seven Pesos And "
                                 "Eighty-nine Centavos";
    QTest::newRow("trillions inexact as a double")
        << "1234567890123.45"
        << "One Trillion Two Hundred Thirty-four Billion Five Hundred Sixty-seven Million Eight Hundred Ninety "
           "Thousand One Hundred Twenty-three Pesos And Forty-five Centavos";
    QTest::newRow("fifteen digits")
        << "123,456,789,012,345.67"
        << "One Hundred Twenty-three Trillion Four Hundred Fifty-six Billion Seven Hundred Eighty-nine Million "
           "Twelve Thousand Three Hundred Forty-five Pesos And Sixty-seven Centavos";
    // This value is (2^63 − 1) divided by 10,000, and its .5807 rounds to fifty-eight centavos.
    QTest::newRow("largest amount")
        << "922337203685477.5807"
        << "Nine Hundred Twenty-two Trillion Three Hundred Thirty-seven Billion Two Hundred Three Million Six "
           "Hundred Eighty-five Thousand Four Hundred Seventy-seven Pesos And Fifty-eight Centavos";

    // Decimals beyond the centavo round to the nearest centavo, halves away from zero.
    QTest::newRow("below half a centavo") << "0.0049" << "";
    // Exactly half a centavo rounds up: 0.005 becomes 0.01.
    QTest::newRow("half a centavo") << "0.005" << "One Centavo";
    QTest::newRow("fourth decimal rounds down") << "12.3449" << "Twelve Pesos And Thirty-four Centavos";
    // 1234.5 centavos becomes 1235 even though 4 is even, so halves are not rounded to even.
    QTest::newRow("half rounds up from even") << "12.345" << "Twelve Pesos And Thirty-five Centavos";
    QTest::newRow("rounding reaches one peso") << "0.995" << "One Peso";
    // 999.9951 rounds to 1000.00, so the carry has to happen before the amount is split into
    // groups and centavos.
    QTest::newRow("rounding carries into thousands") << "999.9951" << "One Thousand Pesos";

    QTest::newRow("negative") << "-1,001.01" << "Minus One Thousand One Pesos And One Centavo";
    // An amount that rounds to zero loses its sign as well: the text is empty, with no "Minus".
    QTest::newRow("negative below a centavo") << "-0.0049" << "";
    // This value is −2^63 divided by 10,000, one ten-thousandth larger in size than the largest
    // amount, yet it gives the same words after "Minus".
    QTest::newRow("smallest amount")
        << "-922337203685477.5808"
        << "Minus Nine Hundred Twenty-two Trillion Three Hundred Thirty-seven Billion Two Hundred Three Million "
           "Six Hundred Eighty-five Thousand Four Hundred Seventy-seven Pesos And Fifty-eight Centavos";
}

void tst_amountinwords::amountInWords()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);
    // The texts are compared whole, so capitals, hyphens and spaces must all match.
    QCOMPARE(ORStyles::AmountInWords(Currency::fromText(amount)), words);
}

QTEST_GUILESS_MAIN(tst_amountinwords)
#include "tst_amountinwords.moc"
