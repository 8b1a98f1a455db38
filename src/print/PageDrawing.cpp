// Shared page drawing arithmetic.
#include "print/PageDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Turns model measures in inches into device pixels for the printed drawings. A caller takes an
// object's box, gets a scale from FitScale, passes both to CPageProjection::Plan and then maps
// each point with Map. Plan and Map cut lengths with the same TruncToPixel.
CPageBox PageBoxOf(const C3DObject& object) {
    CPageBox box;
    box.Min = object.BoxMin();
    const C3DPoint max = object.BoxMax();
    box.Dx = max.x - box.Min.x;
    box.Dy = max.y - box.Min.y;
    box.Dz = max.z - box.Min.z;
    return box;
}

void OffsetRect(DcRect& rect, int dx, int dy) {
    rect.Left += dx;
    rect.Right += dx;
    rect.Top += dy;
    rect.Bottom += dy;
}

DcRect ShrinkRect(const DcRect& rect, int dx, int dy) {
    return {rect.Left + dx, rect.Top + dy, rect.Right - dx, rect.Bottom - dy};
}

int TruncToPixel(double value) {
    // Only NaN differs from itself; it becomes 0, as clamping would let it through to the int
    // conversion.
    if (!(value == value))
        return 0;
    // Converting a double outside the int range is undefined, so the clamp comes first: 1e12 gives
    // 2147483647, and -3.7 gives -3.
    const double limit = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(std::trunc(std::clamp(value, -limit, limit)));
}

double FitScale(const CPageMetrics& m, const DcRect& area, const CFitExtents& e) {
    double s = std::numeric_limits<double>::infinity();
    const int width = area.Width() - m.PixelsPerInchX / 10;
    const int height = area.Height() - m.PixelsPerInchY / 10;
    if (e.AcrossWidth > 0)
        s = std::min(s, width / (m.PixelsPerInchX * e.AcrossWidth));
    if (e.AlongHeight > 0)
        s = std::min(s, height / (m.PixelsPerInchY * e.AlongHeight));
    if (e.AlsoAlongHeight > 0)
        s = std::min(s, height / (m.PixelsPerInchY * e.AlsoAlongHeight));
    // At 600 pixels per inch, an area 4500 wide leaves 4440, so a 10 inch extent gives 4440 / 6000
    // = 0.74. With no extent set, s is still infinite and the result is 1.
    return s < 1.0 ? s : 1.0;
}

CPageProjection CPageProjection::Plan(const CPageMetrics& m, double minA, double minB,
                                      double extentA, double extentB, const DcRect& area,
                                      double s) {
    CPageProjection p;
    p.X0 = area.Left + (area.Width() - TruncToPixel(extentA * m.PixelsPerInchX * s)) / 2;
    // Device y grows downwards, so the origin is the box's lower edge: bottom 900, height 800 and
    // a 400 pixel drawing give 900 - 200 = 700.
    p.Y0 = area.Bottom - (area.Height() - TruncToPixel(extentB * m.PixelsPerInchY * s)) / 2;
    p.ScaleX = m.PixelsPerInchX;
    p.ScaleY = m.PixelsPerInchY;
    p.MinA = minA;
    p.MinB = minB;
    p.S = s;
    return p;
}

DcPoint CPageProjection::Map(double a, double b) const {
    return {X0 + TruncToPixel(ScaleX * (a - MinA) * S), Y0 - TruncToPixel(ScaleY * (b - MinB) * S)};
}
