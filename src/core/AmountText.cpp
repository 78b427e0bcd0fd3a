#include "core/AmountText.h"

namespace AmountText {

QString TwoDecimals(Currency amount)
{
    // Ten-thousandths to whole cents, the half away from zero.
    qint64 cents = amount.raw() / 100;
    const qint64 rest = amount.raw() % 100;
    if (rest >= 50)
        ++cents;
    else if (rest <= -50)
        --cents;
    const quint64 magnitude = cents < 0 ? 0 - quint64(cents) : quint64(cents);
    const QString text =
        QString::number(magnitude / 100) + u'.' + QString::number(magnitude % 100).rightJustified(2, u'0');
    return cents < 0 ? u'-' + text : text;
}

} // namespace AmountText
