// A named solid of the 3D model: its vertices and its faces.
#pragma once

#include "platform/ColorRef.h"
#include "render3d/3DFace.h"
#include "render3d/3DPoint.h"
#include "render3d/3DPolygon.h"

#include <string>
#include <vector>

// What a solid of the model is, for the code that looks for one: the name is for people and is
// never read back.
enum class C3DObjectKind : unsigned char {
    Other,
    // A tile placed in its ring.
    Tile,
    // A tier's tile laid flat, and the same tile tilted to the tier's slope.
    FlatTile,
    TiltedTile,
    // The outlines of the assembly's two ends.
    BottomTemplate,
    TopTemplate,
};

struct C3DObjectId {
    C3DObjectKind Kind = C3DObjectKind::Other;
    // -1 where it does not apply.
    int Tier = -1;
    int Tile = -1;
};

class C3DObject {
public:
    // Removes all vertices and faces.
    void Clear();
    const std::string& Name() const { return NameText; }
    void SetName(const std::string& name) { NameText = name; }
    const C3DObjectId& Id() const { return IdValue; }
    void SetId(const C3DObjectId& id) { IdValue = id; }
    // Makes room for this many vertices and faces, so that a large outline does not grow step by
    // step; without the memory the object still grows as it goes.
    void Reserve(int vertexCount, int faceCount);
    COLORREF Color() const { return ColorValue; }
    void SetColor(COLORREF color) { ColorValue = color; }

    void AddVertex(const C3DPoint& p) {
        Vertices.push_back(p);
        FaceCacheValid = false;
        BoxCurrent = false;
    }
    void AddVertex(double x, double y, double z) { AddVertex(C3DPoint(x, y, z)); }
    int VertexCount() const { return static_cast<int>(Vertices.size()); }
    // (0, 0, 0) when out of range.
    C3DPoint GetVertex(int i) const {
        return (i < 0 || i >= VertexCount()) ? C3DPoint() : Vertices[static_cast<size_t>(i)];
    }
    // Ignored when out of range.
    void SetVertex(int i, const C3DPoint& p);

    // Appends a face with a copy of the indexes and returns the new face count; adds nothing and
    // returns 0 while the object has no vertices.
    int AddFace(COLORREF color, int count, const int* indexes);
    int AddQuad(COLORREF color, int i0, int i1, int i2, int i3);
    int FaceCount() const { return static_cast<int>(Faces.size()); }
    // None when out of range.
    const C3DFace* GetFace(int i) const;
    // The face's corners in face order, with normal, centroid and box; from face 1, the face's
    // colour, this object as owner. An empty polygon when the face does not exist.
    C3DPolygon FacePolygon(int i) const;
    // The normal and centroid FacePolygon(i) would have, without making the polygon. They are
    // kept until a vertex changes: the camera turning does not change them.
    bool FaceNormalAndCentroid(int i, C3DPoint& normal, C3DPoint& centroid) const;

    void Translate(double dx, double dy, double dz);
    void Translate(const C3DPoint& p) { Translate(p.x, p.y, p.z); }
    void RotateDegrees(double a, double b, double c);
    void RotateRadians(double a, double b, double c);

    C3DPoint Centroid() const { return CentroidPoint; }
    C3DPoint BoxMax() const { return MaxPoint; }
    C3DPoint BoxMin() const { return MinPoint; }
    // Moving vertices leaves these stale until this is called.
    void UpdateCentroidAndBox();
    // True while the box holds every vertex: from UpdateCentroidAndBox until a vertex changes.
    bool BoxIsCurrent() const { return BoxCurrent; }

private:
    std::string NameText;
    std::vector<C3DPoint> Vertices;
    mutable std::vector<C3DFace> Faces;
    mutable bool FaceCacheValid = false;
    bool BoxCurrent = false;
    C3DPoint CentroidPoint;
    C3DPoint MaxPoint;
    C3DPoint MinPoint;
    COLORREF ColorValue = 0;
    C3DObjectId IdValue;
};
