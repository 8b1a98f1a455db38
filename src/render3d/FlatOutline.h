// Outlines of pieces laid flat: points in inches, x to the right and y up, the closing edge from
// the last point to the first implied.
#pragma once

#include <vector>

struct CFlatPoint {
    double X = 0.0;
    double Y = 0.0;
};

using CFlatOutline = std::vector<CFlatPoint>;

struct CFlatBox {
    double MinX = 0.0;
    double MinY = 0.0;
    double MaxX = 0.0;
    double MaxY = 0.0;
    double Width() const { return MaxX - MinX; }
    double Height() const { return MaxY - MinY; }
};

// Positive when the points run counter-clockwise.
double SignedArea(const CFlatOutline& outline);
// All zero for an empty outline.
CFlatBox BoxOf(const CFlatOutline& outline);
void MoveOutline(CFlatOutline& outline, double dx, double dy);
// Turned by quarter turns counter-clockwise about the origin, then moved so that its box starts
// at the origin.
CFlatOutline TurnedOutline(const CFlatOutline& outline, int quarterTurns);
// Counter-clockwise, with points closer than 1e-5 in to the one before dropped (the first
// against the last too), so that no edge has zero length.
void TidyOutline(CFlatOutline& outline);
// The same number of points, each within tolerance of its partner.
bool OutlinesMatch(const CFlatOutline& a, const CFlatOutline& b, double tolerance);
// The smallest x and the largest x of the outline on the horizontal line at y; false when the
// line misses it.
bool SpanAt(const CFlatOutline& outline, double y, double& left, double& right);

struct CFlatSpan {
    bool Hit = false;
    double Left = 0.0;
    double Right = 0.0;
};
// SpanAt at each of heights, which must be in ascending order, with the same result for each:
// every edge meets only the heights within its own reach, so an outline of many points costs
// little more than one pass over it.
void SpansAt(const CFlatOutline& outline, const std::vector<double>& heights,
             std::vector<CFlatSpan>& spans);
