// The assembly form. Its outer surface is the tiles' inside faces, joined where they meet; its
// inner surface is that surface moved inward by the wall, each corner placed so that every face
// keeps the wall's distance; rims and sector cuts close the wall along the surface's edges.
#include "mesh/MeshForm.h"

#include "mesh/MeshSolids.h"
#include "mesh/MeshTexts.h"
#include "render3d/ModelBuild.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

// How strongly a rim corner is held in its end plane, against the faces' wish; and how weakly
// every corner is drawn to its plain inward offset, which only settles what the faces leave open
// (a corner between faces of one plane).
constexpr double RimWeight = 1e6;
constexpr double SettleWeight = 1e-6;

struct COuterFace {
    int Corner[4];
    int Count;
    int Sector;
};

int FindRoot(std::vector<int>& parent, int k) {
    while (parent[static_cast<size_t>(k)] != k) {
        parent[static_cast<size_t>(k)] =
            parent[static_cast<size_t>(parent[static_cast<size_t>(k)])];
        k = parent[static_cast<size_t>(k)];
    }
    return k;
}

// Newell's normal of a face: its direction for any planar or nearly planar polygon.
C3DPoint FaceNormal(const std::vector<C3DPoint>& points, const COuterFace& face) {
    C3DPoint n;
    for (int k = 0; k < face.Count; ++k) {
        const C3DPoint& a = points[static_cast<size_t>(face.Corner[k])];
        const C3DPoint& b = points[static_cast<size_t>(face.Corner[(k + 1) % face.Count])];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    n.Normalize();
    return n;
}

// Solves m x = r by Cramer's rule; false when m is singular.
bool Solve3(const double m[3][3], const double r[3], C3DPoint& x) {
    auto det = [](double a, double b, double c, double d, double e, double f, double g, double h,
                  double i) {
        return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    };
    const double d =
        det(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
    if (!(std::fabs(d) > 1e-300))
        return false;
    x.x = det(r[0], m[0][1], m[0][2], r[1], m[1][1], m[1][2], r[2], m[2][1], m[2][2]) / d;
    x.y = det(m[0][0], r[0], m[0][2], m[1][0], r[1], m[1][2], m[2][0], r[2], m[2][2]) / d;
    x.z = det(m[0][0], m[0][1], r[0], m[1][0], m[1][1], r[1], m[2][0], m[2][1], r[2]) / d;
    return std::isfinite(x.x) && std::isfinite(x.y) && std::isfinite(x.z);
}

} // namespace

bool BuildFormSolids(const C3DModel& scene, const Assembly& assembly, const CMeshOptions& options,
                     CMeshModel& mesh, std::vector<std::string>& notes, std::string& error,
                     const MeshProgress& progress) {
    const int split = options.FormSplit;
    const double wall = options.FormWall;
    // The tiles' inside faces, turned to face away from the axis, with the sector of each.
    std::vector<C3DPoint> points;
    std::vector<COuterFace> faces;
    int next = 0;
    for (int i = 0; i < assembly.TierCount(); ++i) {
        const Tier& tier = *assembly.TierAt(i);
        if (!TierIsPlaced(scene, i))
            continue;
        const int n = TileCount(tier);
        if (n % split != 0) {
            error = TierObjectName(i) + " has " + std::to_string(n) + MeshTexts::FormSplitSeams;
            return false;
        }
        const bool turned = IsWiderAtTop(tier);
        for (int j = 0; j < n; ++j) {
            const C3DObject* tile = scene.TileModel.Get(next++);
            if (tile == nullptr || tile->VertexCount() < 4)
                continue;
            COuterFace face;
            face.Count = 4;
            for (int k = 0; k < 4; ++k) {
                face.Corner[k] = static_cast<int>(points.size());
                points.push_back(tile->GetVertex(k));
            }
            // A tier built from its wide end and turned over runs round the ring the other way.
            const int place = turned ? (n - j) % n : j;
            face.Sector = static_cast<int>(static_cast<long long>(place) * split / n);
            faces.push_back(face);
        }
    }
    if (progress && !progress(20)) {
        error = MeshTexts::Cancelled;
        return false;
    }

    std::vector<int> weldOf;
    WeldCorners(points, weldOf);
    for (COuterFace& face : faces) {
        int count = 0;
        int corner[4];
        for (int k = 0; k < face.Count; ++k) {
            const int c = weldOf[static_cast<size_t>(face.Corner[k])];
            if (count == 0 || corner[count - 1] != c)
                corner[count++] = c;
        }
        while (count > 1 && corner[count - 1] == corner[0])
            --count;
        std::copy(corner, corner + count, face.Corner);
        face.Count = count;
    }
    faces.erase(
        std::remove_if(faces.begin(), faces.end(), [](const COuterFace& f) { return f.Count < 3; }),
        faces.end());

    // Edges run one way in one face; one with no face running back is on the surface's edge.
    std::vector<std::pair<int, int>> edges;
    for (const COuterFace& face : faces)
        for (int k = 0; k < face.Count; ++k)
            edges.push_back({face.Corner[k], face.Corner[(k + 1) % face.Count]});
    std::sort(edges.begin(), edges.end());
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end()) {
        error = MeshTexts::FormOverlaps;
        return false;
    }
    auto hasEdge = [&edges](int a, int b) {
        return std::binary_search(edges.begin(), edges.end(), std::make_pair(a, b));
    };
    std::vector<char> onRim(points.size(), 0);
    for (const auto& e : edges) {
        if (!hasEdge(e.second, e.first))
            onRim[static_cast<size_t>(e.first)] = onRim[static_cast<size_t>(e.second)] = 1;
    }

    // Each corner's inward position: as near as can be to wall below every face that meets it,
    // rim corners kept in their end plane.
    constexpr size_t Stride = 15;
    std::vector<double> sums(points.size() * Stride, 0.0);
    for (const COuterFace& face : faces) {
        const C3DPoint n = FaceNormal(points, face);
        const double nv[3] = {n.x, n.y, n.z};
        for (int k = 0; k < face.Count; ++k) {
            const size_t c = static_cast<size_t>(face.Corner[k]);
            double* s = &sums[c * Stride];
            const double target = n.Dot(points[c]) - wall;
            for (int r = 0; r < 3; ++r) {
                for (int q = 0; q < 3; ++q)
                    s[r * 3 + q] += nv[r] * nv[q];
                s[9 + r] += nv[r] * target;
                s[12 + r] += nv[r];
            }
        }
    }
    std::vector<C3DPoint> inner(points.size());
    for (size_t c = 0; c < points.size(); ++c) {
        if (weldOf[c] != static_cast<int>(c))
            continue;
        const double* s = &sums[c * Stride];
        double m[3][3], r[3];
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b)
                m[a][b] = s[a * 3 + b];
            r[a] = s[9 + a];
        }
        // The plain inward step, along the mean of the faces' normals.
        C3DPoint inward(-s[12], -s[13], -s[14]);
        inward.Normalize();
        const C3DPoint settle(points[c].x + inward.x * wall, points[c].y + inward.y * wall,
                              points[c].z + inward.z * wall);
        for (int a = 0; a < 3; ++a) {
            m[a][a] += SettleWeight;
        }
        r[0] += SettleWeight * settle.x;
        r[1] += SettleWeight * settle.y;
        r[2] += SettleWeight * settle.z;
        if (onRim[c]) {
            m[2][2] += RimWeight;
            r[2] += RimWeight * points[c].z;
        }
        if (!Solve3(m, r, inner[c])) {
            error = MeshTexts::FormWallTooThick;
            return false;
        }
        // The inside may come nearer the axis, never cross it.
        const double outX = points[c].x, outY = points[c].y;
        const double reach = std::sqrt(outX * outX + outY * outY);
        if (reach > MeshWeldDistance && (inner[c].x * outX + inner[c].y * outY) / reach <= 0.0) {
            error = MeshTexts::FormWallTooThick;
            return false;
        }
    }
    if (progress && !progress(40)) {
        error = MeshTexts::Cancelled;
        return false;
    }

    // The pieces: faces that share corners, then each cut into its sectors.
    std::vector<int> parent(points.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (const COuterFace& face : faces)
        for (int k = 1; k < face.Count; ++k)
            parent[static_cast<size_t>(FindRoot(parent, face.Corner[k]))] =
                FindRoot(parent, face.Corner[0]);
    std::vector<int> pieceOfRoot(points.size(), -1);
    int pieces = 0;
    std::vector<int> pieceOfFace(faces.size());
    for (size_t f = 0; f < faces.size(); ++f) {
        int& piece = pieceOfRoot[static_cast<size_t>(FindRoot(parent, faces[f].Corner[0]))];
        if (piece < 0)
            piece = pieces++;
        pieceOfFace[f] = piece;
    }
    if (pieces > 1)
        notes.push_back(MeshTexts::FormPieces + std::to_string(pieces) + MeshTexts::FormPiecesEnd);

    mesh.BeginGroup(MeshTexts::FormName, scene.TierColor, false, false);
    const int innerStart = static_cast<int>(points.size());
    std::vector<C3DPoint> solidPoints(points);
    solidPoints.insert(solidPoints.end(), inner.begin(), inner.end());
    std::vector<CMeshFace> solidFaces;
    std::vector<std::pair<int, int>> pieceEdges;
    std::vector<C3DPoint> piecePoints;
    std::vector<int> localOf(solidPoints.size(), -1);
    std::vector<int> used;
    for (int p = 0; p < pieces; ++p) {
        for (int sector = 0; sector < split; ++sector) {
            solidFaces.clear();
            pieceEdges.clear();
            for (size_t f = 0; f < faces.size(); ++f) {
                const COuterFace& face = faces[f];
                if (pieceOfFace[f] != p || face.Sector != sector)
                    continue;
                CMeshFace outerFace, innerFace;
                outerFace.Count = innerFace.Count = face.Count;
                for (int k = 0; k < face.Count; ++k) {
                    outerFace.Corner[k] = face.Corner[k];
                    innerFace.Corner[k] = innerStart + face.Corner[face.Count - 1 - k];
                    pieceEdges.push_back({face.Corner[k], face.Corner[(k + 1) % face.Count]});
                }
                solidFaces.push_back(outerFace);
                solidFaces.push_back(innerFace);
            }
            if (solidFaces.empty())
                continue;
            std::sort(pieceEdges.begin(), pieceEdges.end());
            for (const auto& e : pieceEdges) {
                if (std::binary_search(pieceEdges.begin(), pieceEdges.end(),
                                       std::make_pair(e.second, e.first)))
                    continue;
                // The wall's edge face: back along the outer edge, down, along the inner one.
                CMeshFace side;
                side.Count = 4;
                side.Corner[0] = e.second;
                side.Corner[1] = e.first;
                side.Corner[2] = innerStart + e.first;
                side.Corner[3] = innerStart + e.second;
                solidFaces.push_back(side);
            }
            std::string name = MeshTexts::FormName;
            if (pieces > 1)
                name += MeshTexts::PieceWord + std::to_string(p + 1);
            if (split > 1)
                name += MeshTexts::SectorWord + std::to_string(sector + 1);
            // Only this piece's corners, so that each piece costs its own size.
            piecePoints.clear();
            for (CMeshFace& face : solidFaces) {
                for (int k = 0; k < face.Count; ++k) {
                    int& local = localOf[static_cast<size_t>(face.Corner[k])];
                    if (local < 0) {
                        local = static_cast<int>(piecePoints.size());
                        piecePoints.push_back(solidPoints[static_cast<size_t>(face.Corner[k])]);
                        used.push_back(face.Corner[k]);
                    }
                    face.Corner[k] = local;
                }
            }
            for (int c : used)
                localOf[static_cast<size_t>(c)] = -1;
            used.clear();
            if (!AppendSolid(mesh, name, piecePoints, solidFaces)) {
                error = name + MeshTexts::NotClosed;
                return false;
            }
            if (progress && !progress(40 + 10 * (p * split + sector + 1) / (pieces * split))) {
                error = MeshTexts::Cancelled;
                return false;
            }
        }
    }
    return true;
}
