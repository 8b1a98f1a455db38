// The closed triangle solids written to 3D files: one per tile (or per piece of the assembly
// form), each in a group that a 3D program shows as one tier. Lengths are inches, Z up, as in the
// 3D model; the writers turn them into each format's unit and axes.
#pragma once

#include "platform/ColorRef.h"
#include "render3d/3DPoint.h"

#include <string>
#include <vector>

struct CMeshTriangle {
    // Corners in the solid's own vertex numbering, counter-clockwise seen from outside.
    int A = 0, B = 0, C = 0;
};

struct CMeshSolid {
    std::string Name;
    int Group = 0;
    int FirstVertex = 0;
    int VertexCount = 0;
    int FirstTriangle = 0;
    int TriangleCount = 0;
};

struct CMeshGroup {
    std::string Name;
    COLORREF Color = 0;
    // Tiles are glass: drawn see-through where a format can say so. The form is not.
    bool Glass = true;
    // The tiles of a tier stay parts of one object in a printing program; the pieces of the
    // form are objects of their own, laid out on the bed one by one.
    bool KeepsTogether = true;
    int FirstSolid = 0;
    int SolidCount = 0;
};

struct CMeshModel {
    std::vector<C3DPoint> Vertices;
    std::vector<CMeshTriangle> Triangles;
    std::vector<CMeshSolid> Solids;
    std::vector<CMeshGroup> Groups;

    bool Empty() const { return Solids.empty(); }
    // The box over every vertex; both points (0, 0, 0) when there is none.
    void Box(C3DPoint& min, C3DPoint& max) const;
    // Starts a group; the solids added after it belong to it.
    void BeginGroup(const std::string& name, COLORREF color, bool glass, bool keepsTogether);
};
