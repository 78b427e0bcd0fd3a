#include "ORStyles.h"

#include <QStringList>
#include <QtGlobal>

namespace {

// The words are put together in capitals, each ending in a blank except the tens, and proper-cased
// at the end, so that the word after a hyphen keeps a small initial ("Twenty-one").
const char *const Units[] = {"", "ONE ", "TWO ", "THREE ", "FOUR ", "FIVE ", "SIX ", "SEVEN ", "EIGHT ", "NINE "};
const char *const Hundreds[] = {"",
                                "ONE HUNDRED ",
                                "TWO HUNDRED ",
                                "THREE HUNDRED ",
                                "FOUR HUNDRED ",
                                "FIVE HUNDRED ",
                                "SIX HUNDRED ",
                                "SEVEN HUNDRED ",
                                "EIGHT HUNDRED ",
                                "NINE HUNDRED "};
const char *const Teens[] = {"TEN ",     "ELEVEN ",  "TWELVE ",    "THIRTEEN ", "FOURTEEN ",
                             "FIFTEEN ", "SIXTEEN ", "SEVENTEEN ", "EIGHTEEN ", "NINETEEN "};
const char *const Tens[] = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
// Largest first, one per group of three digits of fifteen; the last group has none.
const char *const Scales[] = {"TRILLION ", "BILLION ", "MILLION ", "THOUSAND ", ""};

QString twoDigits(int value)
{
    const int tens = value / 10;
    const int units = value % 10;
    if (tens == 1)
        return QLatin1String(Teens[units]);
    if (tens == 0)
        return QLatin1String(Units[units]);
    return QLatin1String(Tens[tens]) + (units == 0 ? QStringLiteral(" ") : u'-' + QLatin1String(Units[units]));
}

QString pesosWords(quint64 pesos)
{
    if (pesos == 0)
        return {};
    if (pesos == 1)
        return QStringLiteral("ONE PESO ");
    QString words;
    quint64 groupSize = 1'000'000'000'000;
    for (const char *scale : Scales) {
        const int group = int(pesos / groupSize % 1000);
        groupSize /= 1000;
        if (group != 0)
            words += QLatin1String(Hundreds[group / 100]) + twoDigits(group % 100) + QLatin1String(scale);
    }
    return words + QStringLiteral("PESOS ");
}

QString centavosWords(int centavos, bool afterPesos)
{
    if (centavos == 0)
        return {};
    const QString joint = afterPesos ? QStringLiteral("AND ") : QString();
    if (centavos == 1)
        return joint + QStringLiteral("ONE CENTAVO ");
    return joint + twoDigits(centavos) + QStringLiteral("CENTAVOS ");
}

// Capital initial and small letters after it, for each blank-separated word; the blanks at either
// end go.
QString properCase(const QString &words)
{
    QStringList list = words.split(u' ', Qt::SkipEmptyParts);
    for (QString &word : list)
        word = word.left(1) + word.mid(1).toLower();
    return list.join(u' ');
}

} // namespace

namespace ORStyles {

QString AmountInWords(const Currency &amount)
{
    const qint64 raw = amount.raw();
    // The size in unsigned arithmetic, so that the smallest Currency value has one too.
    const quint64 size = raw < 0 ? 0 - quint64(raw) : quint64(raw);
    const quint64 centavos = (size + 50) / 100;
    const quint64 pesos = centavos / 100;
    QString words = pesosWords(pesos) + centavosWords(int(centavos % 100), pesos > 0);
    if (raw < 0 && !words.isEmpty())
        words.prepend(QStringLiteral("MINUS "));
    return properCase(words);
}

QString HeldAmountInWords(const Currency &amount)
{
    const QString words = AmountInWords(amount);
    return words.isEmpty() ? QStringLiteral("Zero Pesos") : words;
}

} // namespace ORStyles
