// The search for the fewest tier ends: candidate ends at rising heights, a wall between two of
// them allowed when every sample of the curve between their heights lies within the tolerance of
// the wall's line, and the shortest path of allowed walls from the foot to the top.
#pragma once

#include <functional>
#include <vector>

// A point of the curve or of a tier end in the (d/2, z) half plane.
struct HalfPlanePoint {
    double Radius = 0.0;
    double Z = 0.0;
};

struct EndCandidate {
    HalfPlanePoint Point;
    // How far the candidate lies from the curve: one farther than the tolerance is no end.
    double CurveDistance = 0.0;
};

struct EndSearchInput {
    // The curve, from the foot up, sampled densely enough that the largest distance of its
    // samples from a wall is the curve's own to well within the tolerance.
    std::vector<HalfPlanePoint> Curve;
    // The candidates of each height, from the foot up, every level above the one before; each
    // level's candidates share its height. The walls start at the first level and end at the
    // last.
    std::vector<std::vector<EndCandidate>> Levels;
    // Ends off the curve can have the curve run on past them along the wall's line (a wall
    // ending short of the pole of a dome), which the line's distance does not see: each wall
    // is then measured against its samples as a segment too.
    bool EndsOffTheCurve = false;
    // Where set, a wall is allowed only where this allows it too (its foot first).
    std::function<bool(const HalfPlanePoint&, const HalfPlanePoint&)> WallAllowed;
};

struct EndChoice {
    int Level = 0;
    int Index = 0;
};

// The fewest walls, at most most, from a candidate of the first level to one of the last, with
// every curve sample between a wall's end heights within tolerance of its line; the ends chosen,
// bottom first, go to path. -1 when there are none.
int FewestEnds(const EndSearchInput& input, double tolerance, int most,
               std::vector<EndChoice>& path);
