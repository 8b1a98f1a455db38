// PLY for point-cloud and mesh programs: one mesh of every solid, each corner coloured with its
// tier's colour.
#include "mesh/MeshBytes.h"
#include "mesh/MeshWriters.h"

// Builds the whole binary PLY in memory: a text header with both counts, then every vertex, then
// every triangle, solid by solid. A triangle's corners are numbered within its solid, so
// FirstVertex is added to reach the file-wide index. That index is right only while the solids'
// vertex ranges follow one another in mesh.Vertices from 0 without gaps, which is how AppendSolid
// lays them down. The file joins files only at the very end, so a stop from WriteProgress leaves
// files as it was.
bool WritePlyMesh(const CMeshModel& mesh, MeshUnit unit, const std::string& path,
                  std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress) {
    const double scale = UnitsPerInch(unit);
    CMeshFile file;
    file.Path = path;
    std::string& bytes = file.Bytes;
    // A vertex takes 15 bytes, three 4-byte floats and three colour bytes; a triangle takes 13,
    // one count byte and three 4-byte indices. The 512 leaves room for the header.
    bytes.reserve(512 + mesh.Vertices.size() * 15 + mesh.Triangles.size() * 13);
    bytes += "ply\nformat binary_little_endian 1.0\ncomment Frustor 3D model, units: ";
    bytes += UnitName(unit);
    bytes += "\nelement vertex " + std::to_string(mesh.Vertices.size()) +
             "\nproperty float x\nproperty float y\nproperty float z\nproperty uchar red\n"
             "property uchar green\nproperty uchar blue\nelement face " +
             std::to_string(mesh.Triangles.size()) +
             "\nproperty list uchar uint vertex_indices\nend_header\n";
    for (size_t s = 0; s < mesh.Solids.size(); ++s) {
        // Both passes share one count: with 10 solids the vertices report 0 to 9 of 20 and the
        // triangles 10 to 19.
        if (!WriteProgress(progress, s, mesh.Solids.size() * 2, error))
            return false;
        const CMeshSolid& solid = mesh.Solids[s];
        const COLORREF color = mesh.Groups[static_cast<size_t>(solid.Group)].Color;
        for (int v = 0; v < solid.VertexCount; ++v) {
            AppendPoint(bytes, ZUpVertex(mesh, solid, v, scale));
            bytes.push_back(static_cast<char>(RedOf(color)));
            bytes.push_back(static_cast<char>(GreenOf(color)));
            bytes.push_back(static_cast<char>(BlueOf(color)));
        }
    }
    for (size_t s = 0; s < mesh.Solids.size(); ++s) {
        if (!WriteProgress(progress, mesh.Solids.size() + s, mesh.Solids.size() * 2, error))
            return false;
        const CMeshSolid& solid = mesh.Solids[s];
        const auto first = static_cast<std::uint32_t>(solid.FirstVertex);
        for (int t = 0; t < solid.TriangleCount; ++t) {
            const CMeshTriangle& tri = mesh.Triangles[static_cast<size_t>(solid.FirstTriangle + t)];
            // The header declares a face as a list with a uchar length, so each triangle begins
            // with its corner count.
            bytes.push_back(3);
            AppendUint32(bytes, first + static_cast<std::uint32_t>(tri.A));
            AppendUint32(bytes, first + static_cast<std::uint32_t>(tri.B));
            AppendUint32(bytes, first + static_cast<std::uint32_t>(tri.C));
        }
    }
    files.push_back(std::move(file));
    return true;
}
