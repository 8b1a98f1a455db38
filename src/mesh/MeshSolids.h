// Closed triangle solids made from polygon faces: corners that coincide are joined, each face is
// cut into triangles without slivers, and faces that have shrunk to nothing are dropped.
#pragma once

#include "mesh/MeshModel.h"

#include <string>
#include <vector>

// Corners closer than this (inches) are one corner: a pointed tile's two head corners, or the
// same seam corner reached through two tiles' arithmetic.
constexpr double MeshWeldDistance = 1e-6;

struct CMeshFace {
    // Up to four corners, in the order that is counter-clockwise seen from outside.
    int Corner[4] = {0, 0, 0, 0};
    int Count = 0;
};

// Joins corners closer than MeshWeldDistance: weldOf[k] becomes the first corner that k joins.
// Fast for any count (a grid of cells the weld distance wide).
void WeldCorners(const std::vector<C3DPoint>& points, std::vector<int>& weldOf);

// Appends one solid of the faces over the points to the current group of mesh. False (nothing
// appended) when what is left after the welding is not closed: some edge not shared by exactly
// two triangles running opposite ways.
bool AppendSolid(CMeshModel& mesh, const std::string& name, const std::vector<C3DPoint>& points,
                 const std::vector<CMeshFace>& faces);

// Every edge of the solid's triangles used exactly once each way, and no triangle without area.
bool IsClosedSolid(const CMeshModel& mesh, int solid);
