/*
 * Converts between twips and pixels, rounding to the nearest whole: 720 twips at 96 DPI is 48
 * pixels.
 */
#include "Twips.h"

#include <QtGlobal>

namespace Twips {

int ToPixels(double twips, int dpi)
{
    return qRound(twips * dpi / PerInch);
}

int FromPixels(int pixels, int dpi)
{
    return qRound(double(pixels) * PerInch / dpi);
}

} // namespace Twips
