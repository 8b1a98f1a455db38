// Distances and sizes of flat outlines, computed here and not by the code under test, for the
// checks that pieces keep apart and have the solver's sizes.
#pragma once

#include "render3d/FlatOutline.h"

#include <algorithm>
#include <cmath>

inline double SegmentPointDistance(const CFlatPoint& a, const CFlatPoint& b, const CFlatPoint& p) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y);
}

inline bool PointInOutline(const CFlatOutline& o, const CFlatPoint& p) {
    bool in = false;
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
        if ((o[i].Y > p.Y) != (o[j].Y > p.Y) &&
            p.X < (o[j].X - o[i].X) * (p.Y - o[i].Y) / (o[j].Y - o[i].Y) + o[i].X)
            in = !in;
    }
    return in;
}

inline bool SegmentsCross(const CFlatPoint& a, const CFlatPoint& b, const CFlatPoint& c,
                          const CFlatPoint& d) {
    auto side = [](const CFlatPoint& p, const CFlatPoint& q, const CFlatPoint& r) {
        return (q.X - p.X) * (r.Y - p.Y) - (q.Y - p.Y) * (r.X - p.X);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// 0 when the outlines overlap, else the least distance between them.
inline double OutlineGap(const CFlatOutline& a, const CFlatOutline& b) {
    if (a.empty() || b.empty() || PointInOutline(a, b[0]) || PointInOutline(b, a[0]))
        return 0.0;
    double gap = 1e300;
    for (size_t i = 0; i < a.size(); ++i) {
        const CFlatPoint &a0 = a[i], &a1 = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            const CFlatPoint &b0 = b[j], &b1 = b[(j + 1) % b.size()];
            if (SegmentsCross(a0, a1, b0, b1))
                return 0.0;
            gap =
                std::min({gap, SegmentPointDistance(a0, a1, b0), SegmentPointDistance(b0, b1, a0)});
        }
    }
    return gap;
}

// A four-cornered outline as the piece lies: the width of its lowest edge (foot), of its highest
// edge (head) and the height between. Corners within tolerance of the lowest or highest y count
// as on that edge (outlines read back from a file carry its rounding).
struct FlatTrapezium {
    double Foot, Head, Height;
};

inline FlatTrapezium MeasureTrapezium(const CFlatOutline& outline, double tolerance) {
    const CFlatBox box = BoxOf(outline);
    double footLeft = 1e9, footRight = -1e9, headLeft = 1e9, headRight = -1e9;
    for (const CFlatPoint& p : outline) {
        if (std::fabs(p.Y - box.MinY) < tolerance) {
            footLeft = std::min(footLeft, p.X);
            footRight = std::max(footRight, p.X);
        }
        if (std::fabs(p.Y - box.MaxY) < tolerance) {
            headLeft = std::min(headLeft, p.X);
            headRight = std::max(headRight, p.X);
        }
    }
    return {footRight - footLeft, headRight - headLeft, box.Height()};
}
