// Polygon points, normal, centroid and box.
#include "render3d/3DPolygon.h"

#include "render3d/FaceMath.h"

// Keeps an outline's points in order and works out its normal, centroid and box from them on
// request. Adding, setting or clearing points leaves those results as they were, so the Compute
// methods have to run again after a change.
C3DPolygon::C3DPolygon(const C3DPoint& p0) {
    AddPoint(p0);
}

C3DPolygon::C3DPolygon(const C3DPoint& p0, const C3DPoint& p1) {
    AddPoint(p0);
    AddPoint(p1);
}

C3DPolygon::C3DPolygon(const C3DPoint& p0, const C3DPoint& p1, const C3DPoint& p2) {
    AddPoint(p0);
    AddPoint(p1);
    AddPoint(p2);
}

C3DPolygon::C3DPolygon(const C3DPoint& p0, const C3DPoint& p1, const C3DPoint& p2,
                       const C3DPoint& p3) {
    AddPoint(p0);
    AddPoint(p1);
    AddPoint(p2);
    AddPoint(p3);
}

// Owner keeps its old value too, so a polygon reused for another object's face needs it set again.
void C3DPolygon::Clear() {
    Points.Clear();
    Color = 0;
    FromFace = 0;
}

int C3DPolygon::AddPoint(const C3DPoint& p) {
    Points.Add(p);
    return Points.Count();
}

C3DPoint C3DPolygon::GetPoint(int i) const {
    if (i < 0 || i >= Points.Count())
        return {};
    return Points[i];
}

void C3DPolygon::SetPoint(int i, const C3DPoint& p) {
    if (i < 0 || i >= Points.Count())
        return;
    Points[i] = p;
}

void C3DPolygon::ComputeNormal() {
    Normal = PolygonNormal(Points.Count(), [this](int k) { return Points[k]; });
}

void C3DPolygon::ComputeCentroidAndBox() {
    const int count = Points.Count();
    Centroid = PolygonCentroid(count, [this](int k) { return Points[k]; });
    // Without points the box stays as it was, though Centroid has already been assigned.
    if (count == 0)
        return;
    // Starting at a real point keeps the origin out: x values 5 and 8 give 5..8, not 0..8.
    BoxMax = BoxMin = Points[0];
    for (int k = 0; k < count; ++k) {
        const C3DPoint& p = Points[k];
        if (p.x > BoxMax.x)
            BoxMax.x = p.x;
        if (p.x < BoxMin.x)
            BoxMin.x = p.x;
        if (p.y > BoxMax.y)
            BoxMax.y = p.y;
        if (p.y < BoxMin.y)
            BoxMin.y = p.y;
        if (p.z > BoxMax.z)
            BoxMax.z = p.z;
        if (p.z < BoxMin.z)
            BoxMin.z = p.z;
    }
}
