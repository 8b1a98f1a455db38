// Small geometry of flat outlines.
#include "render3d/FlatOutline.h"

#include <algorithm>
#include <cmath>

// Sums the cross product of each edge's ends, which is twice the area: the unit square from the
// origin gives 0 + 1 + 1 + 0 = 2, so 1. An empty outline skips the loop and gives 0.
double SignedArea(const CFlatOutline& outline) {
    double twice = 0.0;
    const size_t n = outline.size();
    for (size_t k = 0; k < n; ++k) {
        const CFlatPoint& a = outline[k];
        const CFlatPoint& b = outline[(k + 1) % n];
        twice += a.X * b.Y - b.X * a.Y;
    }
    return twice * 0.5;
}

CFlatBox BoxOf(const CFlatOutline& outline) {
    CFlatBox box;
    if (outline.empty())
        return box;
    // Starting from a real point matters: from zeros, the box of an outline away from the origin
    // would stretch back to it.
    box.MinX = box.MaxX = outline[0].X;
    box.MinY = box.MaxY = outline[0].Y;
    for (const CFlatPoint& p : outline) {
        box.MinX = std::min(box.MinX, p.X);
        box.MaxX = std::max(box.MaxX, p.X);
        box.MinY = std::min(box.MinY, p.Y);
        box.MaxY = std::max(box.MaxY, p.Y);
    }
    return box;
}

void MoveOutline(CFlatOutline& outline, double dx, double dy) {
    for (CFlatPoint& p : outline) {
        p.X += dx;
        p.Y += dy;
    }
}

CFlatOutline TurnedOutline(const CFlatOutline& outline, int quarterTurns) {
    CFlatOutline turned;
    turned.reserve(outline.size());
    // The remainder of a negative number is negative in C++, so 4 is added: -1 becomes 3, one turn
    // clockwise.
    const int q = ((quarterTurns % 4) + 4) % 4;
    for (const CFlatPoint& p : outline) {
        // Exact for quarter turns: no sine or cosine rounding enters the coordinates.
        switch (q) {
        case 0:
            turned.push_back(p);
            break;
        case 1:
            turned.push_back({-p.Y, p.X});
            break;
        case 2:
            turned.push_back({-p.X, -p.Y});
            break;
        default:
            turned.push_back({p.Y, -p.X});
            break;
        }
    }
    // A turn can leave negative coordinates: a 2 by 1 box at the origin turned once spans x from
    // -1 to 0. Zero turns are moved to the origin too.
    const CFlatBox box = BoxOf(turned);
    MoveOutline(turned, -box.MinX, -box.MinY);
    return turned;
}

void TidyOutline(CFlatOutline& outline) {
    // The ends of neighbouring faces of the model meet to within a few millionths of an inch,
    // not exactly: closer points are one corner.
    constexpr double SamePoint = 1.0e-5;
    CFlatOutline kept;
    kept.reserve(outline.size());
    // Each point is measured against the last one kept, not the last one seen, so a run of tiny
    // steps cannot vanish whole: of x = 0, 0.6e-5 and 1.2e-5 only the middle one goes.
    for (const CFlatPoint& p : outline) {
        if (!kept.empty() && std::hypot(p.X - kept.back().X, p.Y - kept.back().Y) < SamePoint)
            continue;
        kept.push_back(p);
    }
    // The closing edge gets the same test; points go from the end, so the first corner stays, and
    // one point is always left of a non-empty outline.
    while (kept.size() > 1 &&
           std::hypot(kept.front().X - kept.back().X, kept.front().Y - kept.back().Y) < SamePoint)
        kept.pop_back();
    // Reversing also makes the last point the first, so callers cannot count on the starting
    // corner.
    if (SignedArea(kept) < 0.0)
        std::reverse(kept.begin(), kept.end());
    outline.swap(kept);
}

// Partners are paired by index, so the same shape started at another corner does not match. The
// tolerance holds for x and y separately.
bool OutlinesMatch(const CFlatOutline& a, const CFlatOutline& b, double tolerance) {
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (std::fabs(a[k].X - b[k].X) > tolerance || std::fabs(a[k].Y - b[k].Y) > tolerance)
            return false;
    }
    return true;
}

namespace {

// Where the edge from a to b meets the line at y, widening the span by it; the edges of an
// outline come in order, as SpanAt takes them.
void WidenSpan(const CFlatPoint& a, const CFlatPoint& b, double y, CFlatSpan& span) {
    double x1 = a.X, x2 = b.X;
    // A level edge would divide by almost nothing, so both its ends count instead.
    if (std::max(a.Y, b.Y) - std::min(a.Y, b.Y) > 1e-12) {
        // From (0, 0) to (4, 2) at y = 0.5, t is 0.25 and x is 1.
        const double t = (y - a.Y) / (b.Y - a.Y);
        x1 = x2 = a.X + t * (b.X - a.X);
    }
    const double lo = std::min(x1, x2), hi = std::max(x1, x2);
    // Left and Right mean nothing until Hit is set, so the first edge sets them outright.
    if (!span.Hit) {
        span.Left = lo;
        span.Right = hi;
        span.Hit = true;
    } else {
        span.Left = std::min(span.Left, lo);
        span.Right = std::max(span.Right, hi);
    }
}

} // namespace

bool SpanAt(const CFlatOutline& outline, double y, double& left, double& right) {
    CFlatSpan span;
    const size_t n = outline.size();
    for (size_t k = 0; k < n; ++k) {
        const CFlatPoint& a = outline[k];
        const CFlatPoint& b = outline[(k + 1) % n];
        const double low = std::min(a.Y, b.Y), high = std::max(a.Y, b.Y);
        // Both ends of an edge count, so a line through a corner still hits. In a concave outline,
        // gaps between edges are covered by the span.
        if (y < low || y > high)
            continue;
        WidenSpan(a, b, y, span);
    }
    // On a miss, left and right keep the caller's values.
    if (span.Hit) {
        left = span.Left;
        right = span.Right;
    }
    return span.Hit;
}

void SpansAt(const CFlatOutline& outline, const std::vector<double>& heights,
             std::vector<CFlatSpan>& spans) {
    spans.assign(heights.size(), CFlatSpan());
    const size_t n = outline.size();
    for (size_t k = 0; k < n; ++k) {
        const CFlatPoint& a = outline[k];
        const CFlatPoint& b = outline[(k + 1) % n];
        const double low = std::min(a.Y, b.Y), high = std::max(a.Y, b.Y);
        // The same inclusive reach as in SpanAt: with heights 0, 1, 2, 3, an edge from 0.5 to 2
        // widens the spans at 1 and 2. The binary search relies on the ascending order.
        for (auto y = std::lower_bound(heights.begin(), heights.end(), low);
             y != heights.end() && *y <= high; ++y)
            WidenSpan(a, b, *y, spans[static_cast<size_t>(y - heights.begin())]);
    }
}
