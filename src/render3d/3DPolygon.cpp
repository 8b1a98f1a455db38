// Polygon points, normal, centroid and box.
#include "render3d/3DPolygon.h"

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
    const int count = Points.Count();
    if (count < 3) {
        Normal = {};
        return;
    }
    const C3DPoint a = Points[1] - Points[0];
    for (int k = 2; k < count; ++k) {
        const C3DPoint b = Points[k] - Points[1];
        Normal = C3DPoint::Cross(b, a);
        if (Normal.Normalize() > 0.005)
            return;
    }
    Normal = {0.0, 0.0, 1.0};
}

void C3DPolygon::ComputeCentroidAndBox() {
    Centroid = {};
    const int count = Points.Count();
    if (count == 0)
        return;
    BoxMax = BoxMin = Points[0];
    for (int k = 0; k < count; ++k) {
        const C3DPoint& p = Points[k];
        Centroid += p;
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
    Centroid.Scale(1.0 / count);
}
