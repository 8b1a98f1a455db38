// The ink of a piece's outline: its tier's colour, or that colour darkened to show on paper.
#include "pattern/PatternInk.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int Encoded(double linear) {
    const double c =
        linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    // Rounded down, so that the darkened colour never comes out lighter than its bound.
    return std::clamp(static_cast<int>(std::floor(c * 255.0)), 0, 255);
}

// A hairline needs the contrast asked of text against its ground, 4.5 to 1 against white paper:
// a relative luminance of at most 1.05 / 4.5 - 0.05.
constexpr double DarkestPaleInk = 1.05 / 4.5 - 0.05;

} // namespace

COLORREF OutlineInk(COLORREF color) {
    const double r = Linear(RedOf(color)), g = Linear(GreenOf(color)), b = Linear(BlueOf(color));
    const double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    if (luminance <= DarkestPaleInk)
        return color & 0xffffff;
    // Scaling the light itself keeps the hue.
    const double k = DarkestPaleInk / luminance;
    return Rgb(Encoded(r * k), Encoded(g * k), Encoded(b * k));
}
