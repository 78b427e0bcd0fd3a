#pragma once

// Twips, the unit of the original's sizes and places (1440 to the inch), and whole pixels at a
// widget's logical DPI, each converted to the nearest of the other.
namespace Twips {

constexpr int PerInch = 1440;

int ToPixels(double twips, int dpi);
int FromPixels(int pixels, int dpi);

} // namespace Twips
