// Binary STL, the file every slicer reads: triangles only, no names, no colours; its 80-byte
// header names the unit, which the format itself cannot state.
#include "mesh/MeshBytes.h"
#include "mesh/MeshWriters.h"

#include <cstdint>

bool WriteStlMesh(const CMeshModel& mesh, MeshUnit unit, const std::string& path,
                  std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress) {
    const double scale = UnitsPerInch(unit);
    CMeshFile file;
    file.Path = path;
    std::string& bytes = file.Bytes;
    bytes.reserve(84 + mesh.Triangles.size() * 50);
    // A header that began with "solid" would be taken for the text form by some readers.
    std::string header = std::string("Frustor 3D model, units: ") + UnitName(unit);
    header.resize(80, ' ');
    bytes += header;
    AppendUint32(bytes, static_cast<std::uint32_t>(mesh.Triangles.size()));
    for (size_t s = 0; s < mesh.Solids.size(); ++s) {
        if (!WriteProgress(progress, s, mesh.Solids.size(), error))
            return false;
        const CMeshSolid& solid = mesh.Solids[s];
        for (int t = 0; t < solid.TriangleCount; ++t) {
            const CMeshTriangle& tri = mesh.Triangles[static_cast<size_t>(solid.FirstTriangle + t)];
            const C3DPoint a = ZUpVertex(mesh, solid, tri.A, scale);
            const C3DPoint b = ZUpVertex(mesh, solid, tri.B, scale);
            const C3DPoint c = ZUpVertex(mesh, solid, tri.C, scale);
            C3DPoint normal = C3DPoint::Cross(b - a, c - a);
            normal.Normalize();
            AppendPoint(bytes, normal);
            AppendPoint(bytes, a);
            AppendPoint(bytes, b);
            AppendPoint(bytes, c);
            bytes.append(2, '\0');
        }
    }
    files.push_back(std::move(file));
    return true;
}
