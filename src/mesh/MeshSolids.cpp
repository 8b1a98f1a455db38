// Welding, triangulation and the closedness check of the exported solids.
#include "mesh/MeshSolids.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace {

// A tile has 8 corners: comparing each with each is quicker than any table.
constexpr size_t SmallCornerCount = 32;

// Left squared so that callers compare it with the squared weld distance and need no root.
double DistanceSquared(const C3DPoint& a, const C3DPoint& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Rounds down rather than toward 0: -0.0000005 falls in cell -1. A cast alone would put it in cell
// 0 and make that cell twice as wide as the others.
std::int64_t CellOf(double v) {
    return static_cast<std::int64_t>(std::floor(v / MeshWeldDistance));
}

// Mixes the three cell numbers into one key with unsigned arithmetic, which may wrap. Two
// different cells can get the same key; WeldCorners stays right because it measures the distance
// to each corner it finds under a key.
std::uint64_t CellKey(std::int64_t x, std::int64_t y, std::int64_t z) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h;
}

// Twice the triangle's area over its longest side squared: 0 for three points on a line, about
// 0.87 for an equilateral triangle.
double TriangleShape(const C3DPoint& a, const C3DPoint& b, const C3DPoint& c) {
    const C3DPoint ab = b - a, ac = c - a, bc = c - b;
    const double cross = C3DPoint::Cross(ab, ac).Length();
    const double longest = std::max({ab.Dot(ab), ac.Dot(ac), bc.Dot(bc)});
    // Written as negated comparisons so that a NaN also ends here as 0, and so that the division
    // below never has a zero divisor.
    if (!(longest > 0.0) || !(cross > 1e-14))
        return 0.0;
    return cross / longest;
}

// Below this a triangle is a sliver with no area to speak of.
constexpr double SliverShape = 1e-9;

} // namespace

// Every corner ends up pointing at itself or at an earlier corner that points at itself, so one
// lookup in weldOf is enough and no chain has to be followed. Few corners are compared pair by
// pair; larger sets go through the grid of cells.
void WeldCorners(const std::vector<C3DPoint>& points, std::vector<int>& weldOf) {
    const double reach = MeshWeldDistance * MeshWeldDistance;
    weldOf.assign(points.size(), -1);
    if (points.size() <= SmallCornerCount) {
        for (size_t k = 0; k < points.size(); ++k) {
            weldOf[k] = static_cast<int>(k);
            for (size_t m = 0; m < k; ++m) {
                // Only corners that stand for themselves can be joined, so welds do not creep
                // along a row. With corners at 0, 0.0000008 and 0.0000016 inches on a line, the
                // second joins the first, but the third is too far from the first and stays its
                // own corner.
                if (weldOf[m] == static_cast<int>(m) &&
                    DistanceSquared(points[k], points[m]) <= reach) {
                    weldOf[k] = static_cast<int>(m);
                    break;
                }
            }
        }
        return;
    }
    // Each cell keeps a chain of the first corners of their weld that fell in it.
    std::unordered_map<std::uint64_t, int> headOfCell;
    headOfCell.reserve(points.size());
    std::vector<int> next(points.size(), -1);
    for (size_t k = 0; k < points.size(); ++k) {
        const C3DPoint& p = points[k];
        const std::int64_t cx = CellOf(p.x), cy = CellOf(p.y), cz = CellOf(p.z);
        int found = -1;
        // A cell is as wide as the weld distance, so a corner within reach lies in the same cell
        // or one directly beside it: 27 cells to look through. Looking only in the corner's own
        // cell would miss partners just across a cell border.
        for (int dx = -1; dx <= 1 && found < 0; ++dx) {
            for (int dy = -1; dy <= 1 && found < 0; ++dy) {
                for (int dz = -1; dz <= 1 && found < 0; ++dz) {
                    auto cell = headOfCell.find(CellKey(cx + dx, cy + dy, cz + dz));
                    for (int m = cell == headOfCell.end() ? -1 : cell->second; m >= 0 && found < 0;
                         m = next[static_cast<size_t>(m)]) {
                        if (DistanceSquared(p, points[static_cast<size_t>(m)]) <= reach)
                            found = m;
                    }
                }
            }
        }
        if (found >= 0) {
            weldOf[k] = found;
            continue;
        }
        weldOf[k] = static_cast<int>(k);
        // emplace leaves an existing entry alone and returns it. The new corner then becomes the
        // head and links to the old one: after corners 5 and 9 under one key, the head is 9,
        // next[9] is 5 and next[5] stays -1, which ends the chain.
        auto [cell, added] = headOfCell.emplace(CellKey(cx, cy, cz), static_cast<int>(k));
        if (!added) {
            next[k] = cell->second;
            cell->second = static_cast<int>(k);
        }
    }
}

// Vertices and triangles go straight onto the end of the mesh while the faces are walked.
// FirstVertex and FirstTriangle, taken before anything is added, are both the solid's offsets and
// the marks to cut back to if the closedness check refuses it.
bool AppendSolid(CMeshModel& mesh, const std::string& name, const std::vector<C3DPoint>& points,
                 const std::vector<CMeshFace>& faces) {
    std::vector<int> weldOf;
    WeldCorners(points, weldOf);
    // The solid's own numbering, in the order its corners are first used.
    std::vector<int> local(points.size(), -1);
    CMeshSolid solid;
    solid.Name = name;
    solid.Group = mesh.Groups.empty() ? 0 : static_cast<int>(mesh.Groups.size()) - 1;
    solid.FirstVertex = static_cast<int>(mesh.Vertices.size());
    solid.FirstTriangle = static_cast<int>(mesh.Triangles.size());
    // Numbers a corner when a triangle first uses it, so points that no kept triangle touches add
    // no vertex. Corners of one weld share a number: welds 4, 7, 4 asked for in turn give 0, 1, 0.
    auto localOf = [&](int corner) {
        const int weld = weldOf[static_cast<size_t>(corner)];
        int& index = local[static_cast<size_t>(weld)];
        if (index < 0) {
            index = solid.VertexCount++;
            mesh.Vertices.push_back(points[static_cast<size_t>(weld)]);
        }
        return index;
    };
    auto addTriangle = [&](int a, int b, int c) {
        // A braced list is evaluated from left to right, so new corners are numbered in the order
        // a, b, c.
        mesh.Triangles.push_back({localOf(a), localOf(b), localOf(c)});
        ++solid.TriangleCount;
    };
    auto shape = [&](int a, int b, int c) {
        return TriangleShape(points[static_cast<size_t>(weldOf[static_cast<size_t>(a)])],
                             points[static_cast<size_t>(weldOf[static_cast<size_t>(b)])],
                             points[static_cast<size_t>(weldOf[static_cast<size_t>(c)])]);
    };

    for (const CMeshFace& face : faces) {
        // The face's corners with those joined by the weld taken once.
        int corner[4];
        int count = 0;
        for (int k = 0; k < face.Count && k < 4; ++k) {
            const int c = face.Corner[k];
            // A corner number outside points is passed over, and the face goes on with the corners
            // that remain.
            if (c < 0 || c >= static_cast<int>(points.size()))
                continue;
            if (count > 0 &&
                weldOf[static_cast<size_t>(corner[count - 1])] == weldOf[static_cast<size_t>(c)])
                continue;
            corner[count++] = c;
        }
        // The loop above compares only neighbours; this closes the ring by dropping last corners
        // that are welded to the first. A face 0, 1, 2, 3 whose corner 3 is welded to 0 is left
        // with three corners and becomes one triangle.
        while (count > 1 && weldOf[static_cast<size_t>(corner[count - 1])] ==
                                weldOf[static_cast<size_t>(corner[0])])
            --count;
        // A face left with fewer than three corners has shrunk to a line or a point and adds
        // nothing.
        if (count == 3) {
            if (shape(corner[0], corner[1], corner[2]) >= SliverShape)
                addTriangle(corner[0], corner[1], corner[2]);
        } else if (count == 4) {
            // The diagonal whose worse triangle is the better: a corner lying on the line of its
            // neighbours then stays a corner of both triangles instead of making a sliver.
            const double first = std::min(shape(corner[0], corner[1], corner[2]),
                                          shape(corner[0], corner[2], corner[3]));
            const double second = std::min(shape(corner[1], corner[2], corner[3]),
                                           shape(corner[1], corner[3], corner[0]));
            // For corners (0,0), (1,0), (2,0), (1,1) the cut from corner 0 to 2 has a worst shape
            // of 0, the cut from 1 to 3 has 0.5, so the second is taken. On a tie, as in a square,
            // the cut from 0 to 2 wins. Both cuts keep the face's turning direction.
            if (first >= second) {
                // Each half is tested by itself, so a face may give one triangle or none; the
                // closedness check decides whether what is left still closes.
                if (shape(corner[0], corner[1], corner[2]) >= SliverShape)
                    addTriangle(corner[0], corner[1], corner[2]);
                if (shape(corner[0], corner[2], corner[3]) >= SliverShape)
                    addTriangle(corner[0], corner[2], corner[3]);
            } else {
                if (shape(corner[1], corner[2], corner[3]) >= SliverShape)
                    addTriangle(corner[1], corner[2], corner[3]);
                if (shape(corner[1], corner[3], corner[0]) >= SliverShape)
                    addTriangle(corner[1], corner[3], corner[0]);
            }
        }
    }
    // The solid must be in the mesh before the check, because IsClosedSolid finds it by index and
    // reads its triangles through the mesh.
    mesh.Solids.push_back(solid);
    if (!IsClosedSolid(mesh, static_cast<int>(mesh.Solids.size()) - 1)) {
        mesh.Solids.pop_back();
        mesh.Vertices.resize(static_cast<size_t>(solid.FirstVertex));
        mesh.Triangles.resize(static_cast<size_t>(solid.FirstTriangle));
        return false;
    }
    // Counted only after the check, so a refused solid leaves the group's count unchanged.
    if (!mesh.Groups.empty())
        ++mesh.Groups.back().SolidCount;
    return true;
}

// Lists each triangle edge as a directed pair of corners and sorts the list. When no pair occurs
// twice and every pair has its reverse, each edge is used exactly once each way. The corner
// numbers are compared, not the positions, so this relies on coinciding corners having been welded
// first.
bool IsClosedSolid(const CMeshModel& mesh, int solidIndex) {
    if (solidIndex < 0 || solidIndex >= static_cast<int>(mesh.Solids.size()))
        return false;
    const CMeshSolid& solid = mesh.Solids[static_cast<size_t>(solidIndex)];
    // A tetrahedron, with four triangles, is the smallest closed solid.
    if (solid.TriangleCount < 4)
        return false;
    std::vector<std::pair<int, int>> edges;
    edges.reserve(static_cast<size_t>(solid.TriangleCount) * 3);
    for (int t = 0; t < solid.TriangleCount; ++t) {
        const CMeshTriangle& tri = mesh.Triangles[static_cast<size_t>(solid.FirstTriangle + t)];
        const C3DPoint& a = mesh.Vertices[static_cast<size_t>(solid.FirstVertex + tri.A)];
        const C3DPoint& b = mesh.Vertices[static_cast<size_t>(solid.FirstVertex + tri.B)];
        const C3DPoint& c = mesh.Vertices[static_cast<size_t>(solid.FirstVertex + tri.C)];
        if (TriangleShape(a, b, c) < SliverShape)
            return false;
        edges.push_back({tri.A, tri.B});
        edges.push_back({tri.B, tri.C});
        edges.push_back({tri.C, tri.A});
    }
    std::sort(edges.begin(), edges.end());
    for (size_t k = 0; k < edges.size(); ++k) {
        // After sorting, equal pairs lie side by side. A pair found twice means two triangles run
        // along the edge in the same direction, as when one face is turned round.
        if (k + 1 < edges.size() && edges[k] == edges[k + 1])
            return false;
        // A triangle 0, 1, 2 gives 0-1, 1-2 and 2-0, so neighbours must supply 1-0, 2-1 and 0-2; a
        // missing one is the rim of a hole.
        if (!std::binary_search(edges.begin(), edges.end(),
                                std::make_pair(edges[k].second, edges[k].first)))
            return false;
    }
    return true;
}
