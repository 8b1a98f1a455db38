// The normal and centroid rules of a polygon, written once over any way of reaching its points,
// so that the drawing's fast path over an object's own vertices gives exactly the values a face
// polygon would.
#pragma once

#include "render3d/3DPoint.h"

// The unit normal of the first corner that is not a straight line: B x A with A = P1 - P0 and
// B = Pk - P1; (0, 0, 1) when every corner is straight, (0, 0, 0) with fewer than 3 points.
template <typename PointAt> C3DPoint PolygonNormal(int count, PointAt pointAt) {
    if (count < 3)
        return {};
    const C3DPoint a = pointAt(1) - pointAt(0);
    for (int k = 2; k < count; ++k) {
        const C3DPoint b = pointAt(k) - pointAt(1);
        C3DPoint normal = C3DPoint::Cross(b, a);
        if (normal.Normalize() > 0.005)
            return normal;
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
