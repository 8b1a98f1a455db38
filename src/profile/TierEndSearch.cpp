// The shortest path over candidate tier ends.
#include "profile/TierEndSearch.h"

#include "units/Constants.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The lines through a start that pass within the tolerance of every sample seen so far: their
// directions, as angles from the upright, form one interval that each new sample narrows. A
// sample at a distance d from the start allows the directions within asin(tolerance / d) of its
// own. Once the interval is empty no wall from the start can reach higher, whatever the shape
// of the curve above; while it is open, a wall may leave it and come back, as it does past an
// inflection.
struct DirectionWindow {
    double Low = -Units::ExactPi;
    double High = Units::ExactPi;

    bool Narrow(const HalfPlanePoint& from, const HalfPlanePoint& sample, double tolerance) {
        const double dr = sample.Radius - from.Radius, dz = sample.Z - from.Z;
        const double distance = std::sqrt(dr * dr + dz * dz);
        if (distance > tolerance) {
            const double angle = std::atan2(dr, dz);
            const double spread = std::asin(tolerance / distance);
            Low = std::max(Low, angle - spread);
            High = std::min(High, angle + spread);
        }
        return Low <= High;
    }
    bool Holds(const HalfPlanePoint& from, const HalfPlanePoint& to) const {
        const double angle = std::atan2(to.Radius - from.Radius, to.Z - from.Z);
        return angle >= Low && angle <= High;
    }
};

double Squared(double dr, double dz) {
    return dr * dr + dz * dz;
}

bool SegmentHolds(const std::vector<HalfPlanePoint>& curve, std::size_t from, std::size_t to,
                  const HalfPlanePoint& a, const HalfPlanePoint& b, double tolerance) {
    const double ur = b.Radius - a.Radius, uz = b.Z - a.Z;
    const double length2 = ur * ur + uz * uz;
    for (std::size_t s = from; s < to; ++s) {
        const HalfPlanePoint& p = curve[s];
        const double t = ((p.Radius - a.Radius) * ur + (p.Z - a.Z) * uz) / length2;
        // Within the segment's extent the line's distance, already held, is the segment's.
        if (t < 0.0 && Squared(p.Radius - a.Radius, p.Z - a.Z) > tolerance * tolerance)
            return false;
        if (t > 1.0 && Squared(p.Radius - b.Radius, p.Z - b.Z) > tolerance * tolerance)
            return false;
    }
    return true;
}

} // namespace

int FewestEnds(const EndSearchInput& input, double tolerance, int most,
               std::vector<EndChoice>& path) {
    const auto& levels = input.Levels;
    const auto& curve = input.Curve;
    const int levelCount = static_cast<int>(levels.size());
    if (levelCount < 2 || most < 1)
        return -1;
    for (const auto& level : levels)
        if (level.empty())
            return -1;
    const double top = std::fabs(levels.back().front().Point.Z);
    const double near = 1e-12 * std::max(1.0, top);
    // Per level: the first sample at or above its height and the first one above it.
    std::vector<std::size_t> samplesFrom(static_cast<std::size_t>(levelCount)),
        samplesTo(static_cast<std::size_t>(levelCount));
    std::vector<int> first(static_cast<std::size_t>(levelCount) + 1, 0);
    for (int l = 0; l < levelCount; ++l) {
        const double z = levels[static_cast<std::size_t>(l)].front().Point.Z;
        auto lower = std::lower_bound(curve.begin(), curve.end(), z - near,
                                      [](const HalfPlanePoint& p, double h) { return p.Z < h; });
        auto upper = std::upper_bound(curve.begin(), curve.end(), z + near,
                                      [](double h, const HalfPlanePoint& p) { return h < p.Z; });
        samplesFrom[static_cast<std::size_t>(l)] = static_cast<std::size_t>(lower - curve.begin());
        samplesTo[static_cast<std::size_t>(l)] = static_cast<std::size_t>(upper - curve.begin());
        first[static_cast<std::size_t>(l) + 1] =
            first[static_cast<std::size_t>(l)] +
            static_cast<int>(levels[static_cast<std::size_t>(l)].size());
    }
    const std::size_t total = static_cast<std::size_t>(first.back());
    std::vector<int> walls(total, INT_MAX), before(total, -1);
    for (std::size_t i = 0; i < levels[0].size(); ++i)
        if (levels[0][i].CurveDistance <= tolerance)
            walls[i] = 0;
    int best = INT_MAX;
    for (int l = 0; l + 1 < levelCount; ++l) {
        const auto& level = levels[static_cast<std::size_t>(l)];
        for (std::size_t i = 0; i < level.size(); ++i) {
            const int from = first[static_cast<std::size_t>(l)] + static_cast<int>(i);
            const int here = walls[static_cast<std::size_t>(from)];
            // A start that cannot end better than the best way to the top found so far is
            // passed over.
            if (here == INT_MAX || here >= most || here + 1 >= best)
                continue;
            const HalfPlanePoint start = level[i].Point;
            DirectionWindow window;
            std::size_t s = samplesFrom[static_cast<std::size_t>(l)];
            bool open = true;
            for (int m = l + 1; m < levelCount && open; ++m) {
                for (; s < samplesTo[static_cast<std::size_t>(m)] && open; ++s)
                    open = window.Narrow(start, curve[s], tolerance);
                if (!open)
                    break;
                const auto& upper = levels[static_cast<std::size_t>(m)];
                for (std::size_t j = 0; j < upper.size(); ++j) {
                    if (upper[j].CurveDistance > tolerance || !window.Holds(start, upper[j].Point))
                        continue;
                    const std::size_t to =
                        static_cast<std::size_t>(first[static_cast<std::size_t>(m)]) + j;
                    if (here + 1 < walls[to] &&
                        (!input.EndsOffTheCurve ||
                         SegmentHolds(curve, samplesFrom[static_cast<std::size_t>(l)], s, start,
                                      upper[j].Point, tolerance)) &&
                        (!input.WallAllowed || input.WallAllowed(start, upper[j].Point))) {
                        walls[to] = here + 1;
                        before[to] = from;
                        if (m + 1 == levelCount)
                            best = std::min(best, here + 1);
                    }
                }
            }
        }
    }
    const int last = levelCount - 1;
    int end = -1;
    for (int k = first[static_cast<std::size_t>(last)];
         k < first[static_cast<std::size_t>(last) + 1]; ++k)
        if (walls[static_cast<std::size_t>(k)] != INT_MAX &&
            (end < 0 || walls[static_cast<std::size_t>(k)] < walls[static_cast<std::size_t>(end)]))
            end = k;
    if (end < 0)
        return -1;
    path.clear();
    for (int k = end; k >= 0; k = before[static_cast<std::size_t>(k)]) {
        const int l =
            static_cast<int>(std::upper_bound(first.begin(), first.end(), k) - first.begin() - 1);
        path.push_back({l, k - first[static_cast<std::size_t>(l)]});
    }
    std::reverse(path.begin(), path.end());
    return walls[static_cast<std::size_t>(end)];
}
