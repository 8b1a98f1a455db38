// Clipper's offsets in millionths of an inch.
#include "render3d/FlatOffset.h"

#include <polyclipping/clipper.hpp>

#include <cmath>

namespace {

// A millionth of an inch keeps every offset far below the precision a cutter can use.
constexpr double UnitsPerInch = 1.0e6;
// A shrunk part smaller than this (square inches) is nothing.
constexpr double SmallestArea = 1.0e-6;

// NaN and infinity fail; the limit itself passes, since 1e9 inches becomes 1e15 units, which a
// 64-bit integer holds.
bool InRange(double value) {
    return std::isfinite(value) && std::fabs(value) <= PatternLargestCoordinate;
}

} // namespace

bool OutlineInRange(const CFlatOutline& outline) {
    for (const CFlatPoint& p : outline)
        if (!InRange(p.X) || !InRange(p.Y))
            return false;
    return true;
}

OffsetResult OffsetOutline(const CFlatOutline& outline, double distance, OffsetCorners corners,
                           double limit, CFlatOutline& result) {
    // Cleared before the outline is read, so result must be a different object from outline; each
    // return other than Done leaves it empty.
    result.clear();
    if (!OutlineInRange(outline) || !InRange(distance) || !std::isfinite(limit) || limit <= 0.0)
        return OffsetResult::OutOfRange;
    ClipperLib::Path path;
    path.reserve(outline.size());
    for (const CFlatPoint& p : outline)
        path.push_back({static_cast<ClipperLib::cInt>(std::llround(p.X * UnitsPerInch)),
                        static_cast<ClipperLib::cInt>(std::llround(p.Y * UnitsPerInch))});
    ClipperLib::Paths parts;
    try {
        if (corners == OffsetCorners::Mitred) {
            // Here limit is a ratio to the distance and goes in unscaled; the round branch takes
            // it as a length in inches and scales it.
            ClipperLib::ClipperOffset offset(limit);
            offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
            offset.Execute(parts, distance * UnitsPerInch);
        } else {
            // The 2.0 is the mitre limit, which round joins do not use.
            ClipperLib::ClipperOffset offset(2.0, limit * UnitsPerInch);
            offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            offset.Execute(parts, distance * UnitsPerInch);
        }
    } catch (const ClipperLib::clipperException&) {
        return OffsetResult::OutOfRange;
    }
    const ClipperLib::Path* largest = nullptr;
    double largestArea = 0.0;
    for (const ClipperLib::Path& part : parts) {
        // Clipper signs an area by the direction of the points, so only its size is compared; of
        // equal parts the first one stays.
        const double area = std::fabs(ClipperLib::Area(part));
        if (area > largestArea) {
            largestArea = area;
            largest = &part;
        }
    }
    // Areas are in square units, hence the factor twice: the bar is 1e6, so a sliver of 0.0005 by
    // 0.001 in, 5e5 square units, counts as vanished.
    if (largest == nullptr || largestArea < SmallestArea * UnitsPerInch * UnitsPerInch)
        return OffsetResult::Vanished;
    result.reserve(largest->size());
    for (const ClipperLib::IntPoint& p : *largest)
        result.push_back(
            {static_cast<double>(p.X) / UnitsPerInch, static_cast<double>(p.Y) / UnitsPerInch});
    return OffsetResult::Done;
}
