// Solids: vertex and face access, moves and bounds.
#include "render3d/3DObject.h"

#include "render3d/FaceMath.h"

#include <cmath>
#include <new>
#include <stdexcept>

// Keeps a solid as vertices plus faces that index into them, with two sets of derived values.
// Normals and centroids of the faces are recomputed on demand by FaceNormalAndCentroid, while the
// box and the solid's centroid wait for an explicit UpdateCentroidAndBox. Code that changes a
// vertex must drop both flags, or stale values pass for current ones. Clearing keeps the name, id,
// colour and the vectors' capacity, so a reused object can refill without allocating.
void C3DObject::Clear() {
    Vertices.clear();
    Faces.clear();
    FaceCacheValid = false;
    BoxCurrent = false;
}

void C3DObject::Reserve(int vertexCount, int faceCount) {
    try {
        // A negative count cast to size_t would become an enormous request, so only positive
        // counts get through.
        if (vertexCount > 0)
            Vertices.reserve(static_cast<size_t>(vertexCount));
        if (faceCount > 0)
            Faces.reserve(static_cast<size_t>(faceCount));
    } catch (const std::bad_alloc&) {
        // The vertices and faces are then added without the room made first.
    } catch (const std::length_error&) {
    }
}

void C3DObject::SetVertex(int i, const C3DPoint& p) {
    if (i < 0 || i >= VertexCount())
        return;
    Vertices[static_cast<size_t>(i)] = p;
    FaceCacheValid = false;
    BoxCurrent = false;
}

int C3DObject::AddFace(COLORREF color, int count, const int* indexes) {
    if (Vertices.empty() || count < 1 || indexes == nullptr)
        return 0;
    Faces.emplace_back(color, count, indexes);
    // The box depends on vertices alone, so BoxCurrent stays as it is.
    FaceCacheValid = false;
    return FaceCount();
}

int C3DObject::AddQuad(COLORREF color, int i0, int i1, int i2, int i3) {
    const int indexes[4] = {i0, i1, i2, i3};
    return AddFace(color, 4, indexes);
}

const C3DFace* C3DObject::GetFace(int i) const {
    if (i < 0 || i >= FaceCount())
        return nullptr;
    // Points into the Faces vector: adding a face may reallocate it and leave the pointer
    // dangling.
    return &Faces[static_cast<size_t>(i)];
}

C3DPolygon C3DObject::FacePolygon(int i) const {
    C3DPolygon polygon;
    const C3DFace* face = GetFace(i);
    if (face == nullptr)
        return polygon;
    for (int k = 0; k < face->Count(); ++k)
        polygon.AddPoint(GetVertex(face->Index(k)));
    polygon.ComputeNormal();
    polygon.ComputeCentroidAndBox();
    polygon.FromFace = 1;
    polygon.Color = face->Color;
    polygon.Owner = this;
    return polygon;
}

bool C3DObject::FaceNormalAndCentroid(int i, C3DPoint& normal, C3DPoint& centroid) const {
    if (i < 0 || i >= FaceCount())
        return false;
    // One flag covers the whole list, so a miss refills every face in one pass: six faces asked in
    // turn cost six computations. This writes to Faces although the method is const, so threads
    // sharing an object must not overlap here.
    if (!FaceCacheValid) {
        const int vertexCount = VertexCount();
        for (C3DFace& face : Faces) {
            auto pointAt = [&](int k) {
                const int index = face.Index(k);
                // A bad index counts as the origin, as in GetVertex, to match FacePolygon.
                return (index < 0 || index >= vertexCount) ? C3DPoint()
                                                           : Vertices[static_cast<size_t>(index)];
            };
            face.CachedNormal = PolygonNormal(face.Count(), pointAt);
            face.CachedCentroid = PolygonCentroid(face.Count(), pointAt);
        }
        FaceCacheValid = true;
    }
    normal = Faces[static_cast<size_t>(i)].CachedNormal;
    centroid = Faces[static_cast<size_t>(i)].CachedCentroid;
    return true;
}

void C3DObject::Translate(double dx, double dy, double dz) {
    for (C3DPoint& v : Vertices)
        v.Translate(dx, dy, dz);
    // A shift leaves normals alone but moves the centroids, which share the flag.
    FaceCacheValid = false;
    BoxCurrent = false;
}

void C3DObject::RotateDegrees(double a, double b, double c) {
    RotateRadians(a * DegreeFactor, b * DegreeFactor, c * DegreeFactor);
}

void C3DObject::RotateRadians(double a, double b, double c) {
    const double sA = std::sin(a), cA = std::cos(a);
    const double sB = std::sin(b), cB = std::cos(b);
    const double sC = std::sin(c), cC = std::cos(c);
    for (C3DPoint& v : Vertices)
        v.RotatePrecomputed(sA, cA, sB, cB, sC, cC);
    FaceCacheValid = false;
    BoxCurrent = false;
}

void C3DObject::UpdateCentroidAndBox() {
    CentroidPoint = {};
    if (Vertices.empty())
        return;
    // Starting from a real vertex keeps the origin out of the box: x values 5 and 7 give 5..7, not
    // 0..7.
    MaxPoint = MinPoint = Vertices.front();
    for (const C3DPoint& p : Vertices) {
        CentroidPoint += p;
        ExtendBox(MinPoint, MaxPoint, p, p);
    }
    CentroidPoint.Scale(1.0 / static_cast<double>(Vertices.size()));
    BoxCurrent = true;
}
