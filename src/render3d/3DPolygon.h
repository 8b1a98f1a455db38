// A closed planar outline of 3D points: a face being drawn, projected or picked.
#pragma once

#include "platform/ColorRef.h"
#include "render3d/3DPoint.h"
#include "render3d/InlineList.h"

class C3DObject;

class C3DPolygon {
public:
    C3DPolygon() = default;
    // The given points in order.
    explicit C3DPolygon(const C3DPoint& p0);
    C3DPolygon(const C3DPoint& p0, const C3DPoint& p1);
    C3DPolygon(const C3DPoint& p0, const C3DPoint& p1, const C3DPoint& p2);
    C3DPolygon(const C3DPoint& p0, const C3DPoint& p1, const C3DPoint& p2, const C3DPoint& p3);

    // Removes the points; colour and from-face flag become 0.
    void Clear();
    int AddPoint(const C3DPoint& p);
    // (0, 0, 0) outside 0..Count()-1.
    C3DPoint GetPoint(int i) const;
    // Ignored outside 0..Count()-1.
    void SetPoint(int i, const C3DPoint& p);
    int Count() const { return Points.Count(); }
    const C3DPoint* PointData() const { return Points.Data(); }

    // The unit normal of the first corner that is not a straight line; with the face orders of
    // the tile solids it points into the solid.
    void ComputeNormal();
    void ComputeCentroidAndBox();

    C3DPoint Normal;
    C3DPoint Centroid;
    C3DPoint BoxMax;
    C3DPoint BoxMin;
    COLORREF Color = 0;
    unsigned char FromFace = 0;
    // The object whose face this is; not owned.
    const C3DObject* Owner = nullptr;

private:
    CInlineList<C3DPoint> Points;
};
