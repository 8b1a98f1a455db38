// Page tile corners, sizes and miter angles.
#include "render3d/TileMeasures.h"

#include "units/Constants.h"

#include <cmath>
#include <utility>

namespace {

constexpr double RadiansToDegrees = 180.0 / Units::PagePi;
constexpr double SmallestOffset = 0.0001;

double PrintedAngle(double inPlane, double thickness) {
    double angle = 90.0;
    if (std::fabs(inPlane) > SmallestOffset)
        angle = std::atan(thickness / inPlane) * RadiansToDegrees;
    return 90.0 - std::fabs(angle);
}

} // namespace

TileCorners PageTileCorners(const C3DObject& flatTile, bool widerAtTop) {
    TileCorners v;
    for (int k = 0; k < 8; ++k)
        v[static_cast<size_t>(k)] = flatTile.GetVertex(k);
    // The solid of such a tier has its foot at the tier's top end; exchanging left and right
    // across the tile's length puts the tier's top edge at the top of the page.
    if (widerAtTop) {
        for (auto [a, b] : {std::pair{0, 3}, std::pair{1, 2}, std::pair{4, 7}, std::pair{5, 6}})
            std::swap(v[static_cast<size_t>(a)].x, v[static_cast<size_t>(b)].x);
    }
    return v;
}

CPageTileSizes MeasurePageTile(const TileCorners& v) {
    CPageTileSizes s;
    s.Base = v[1].x - v[0].x;
    s.Top = v[2].x - v[3].x;
    s.Height = v[2].y - v[1].y;
    s.OutsideBase = v[5].x - v[4].x;
    s.OutsideTop = v[6].x - v[7].x;
    s.OutsideHeight = v[6].y - v[5].y;
    return s;
}

CMiterAngles ComputeMiterAngles(const TileCorners& v) {
    CMiterAngles a;
    a.Sides = PrintedAngle(v[5].x - v[1].x, v[5].z - v[1].z);
    a.Top = PrintedAngle(v[6].y - v[2].y, v[6].z - v[2].z);
    a.Bottom = PrintedAngle(v[5].y - v[1].y, v[5].z - v[1].z);
    return a;
}
