// The normal and centroid rules of a polygon, written once over any way of reaching its points,
// so that the drawing's fast path over an object's own vertices gives exactly the values a face
// polygon would.
#pragma once

#include "render3d/3DPoint.h"

#include <algorithm>

// The unit normal of the first corner that is not a straight line: B x A with A = P1 - P0 and
// B = Pk - P1; (0, 0, 1) when every corner is straight, (0, 0, 0) with fewer than 3 points.
// A corner is straight when the sine of its angle is below 0.005, whatever the face's size, so
// that a model a fraction of an inch across is shaded like a large one. Points that coincide
// with P0 (the two corners of a tile's pointed end) are passed over, so that A is a real edge.
template <typename PointAt> C3DPoint PolygonNormal(int count, PointAt pointAt) {
    if (count < 3)
        return {};
    const C3DPoint p0 = pointAt(0);
    double size = 0.0;
    for (int k = 1; k < count; ++k)
        size = std::max(size, (pointAt(k) - p0).Length());
    // Far below any real edge, far above the rounding of coordinates of that size.
    const double sameCorner = size * 1e-9;
    int j = 1;
    while (j < count - 2 && (pointAt(j) - p0).Length() <= sameCorner)
        ++j;
    const C3DPoint pj = pointAt(j);
    const C3DPoint a = pj - p0;
    const double lengthA = a.Length();
    for (int k = j + 1; k < count; ++k) {
        const C3DPoint b = pointAt(k) - pj;
        C3DPoint normal = C3DPoint::Cross(b, a);
        const double length = normal.Length();
        if (length > 0.005 * lengthA * b.Length()) {
            normal.x /= length;
            normal.y /= length;
            normal.z /= length;
            return normal;
        }
    }
    return {0.0, 0.0, 1.0};
}

// The mean of the points, summed in order; (0, 0, 0) with none.
template <typename PointAt> C3DPoint PolygonCentroid(int count, PointAt pointAt) {
    C3DPoint centroid;
    if (count == 0)
        return centroid;
    for (int k = 0; k < count; ++k)
        centroid += pointAt(k);
    centroid.Scale(1.0 / count);
    return centroid;
}
