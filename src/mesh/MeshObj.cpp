// Wavefront OBJ with its material library beside it: one object per solid, a group and a
// material per tier. Y is up, as 3D programs read OBJ; the material colours are the tier colours
// as shown on screen.
#include "mesh/MeshBytes.h"
#include "mesh/MeshWriters.h"

namespace {

// Writes the mesh as OBJ text plus a material library whose path is derived from the OBJ path.
// WriteObjMesh first fills the library with one material per group, then goes through the solids,
// writing each one's vertices and then its faces. Materials are matched by group name, so the name
// after usemtl must be the same text as after newmtl.
std::string MaterialPath(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // A dot counts only after the last slash: "a.b/tower" becomes "a.b/tower.mtl", and
    // "a.b/tower.obj" gives the same.
    const bool hasEnding = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasEnding ? path.substr(0, dot) : path) + ".mtl";
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void AppendChannel(std::string& text, int channel) {
    // Only scaled to 0 to 1, without the linear decoding that the glTF writer applies.
    text += ' ';
    AppendNumber(text, channel / 255.0);
}

} // namespace

bool WriteObjMesh(const CMeshModel& mesh, MeshUnit unit, const std::string& path,
                  std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress) {
    const double scale = UnitsPerInch(unit);
    CMeshFile library;
    library.Path = MaterialPath(path);
    library.Bytes = "# Frustor 3D model materials\n";
    for (const CMeshGroup& group : mesh.Groups) {
        library.Bytes += "newmtl " + group.Name + "\nKd";
        AppendChannel(library.Bytes, RedOf(group.Color));
        AppendChannel(library.Bytes, GreenOf(group.Color));
        AppendChannel(library.Bytes, BlueOf(group.Color));
        library.Bytes += group.Glass ? "\nKs 0.5 0.5 0.5\nNs 200\nd 0.5\n\n" : "\nd 1\n\n";
    }

    CMeshFile file;
    file.Path = path;
    std::string& text = file.Bytes;
    // A rough guess at the text length, to spare repeated regrowth; longer text still fits.
    text.reserve(64 + mesh.Vertices.size() * 40 + mesh.Triangles.size() * 28);
    // The library is named without its folder, so the reference holds when both files are moved
    // together.
    text += std::string("# Frustor 3D model, units: ") + UnitName(unit) + "\nmtllib " +
            BaseName(library.Path) + "\n";
    // OBJ numbers its vertices through the whole file, from 1.
    size_t first = 1;
    for (size_t s = 0; s < mesh.Solids.size(); ++s) {
        if (!WriteProgress(progress, s, mesh.Solids.size(), error))
            return false;
        const CMeshSolid& solid = mesh.Solids[s];
        const CMeshGroup& group = mesh.Groups[static_cast<size_t>(solid.Group)];
        text += "o " + solid.Name + "\ng " + group.Name + "\nusemtl " + group.Name + "\n";
        for (int v = 0; v < solid.VertexCount; ++v) {
            const C3DPoint p = YUpVertex(mesh, solid, v, scale);
            text += "v ";
            AppendNumber(text, p.x);
            text += ' ';
            AppendNumber(text, p.y);
            text += ' ';
            AppendNumber(text, p.z);
            text += '\n';
        }
        for (int t = 0; t < solid.TriangleCount; ++t) {
            const CMeshTriangle& tri = mesh.Triangles[static_cast<size_t>(solid.FirstTriangle + t)];
            // Turns the solid's own numbering into the file's: after a first solid of 8 vertices,
            // first is 9, so corner 0 of the second is written as 9.
            text += "f " + std::to_string(first + static_cast<size_t>(tri.A)) + ' ' +
                    std::to_string(first + static_cast<size_t>(tri.B)) + ' ' +
                    std::to_string(first + static_cast<size_t>(tri.C)) + '\n';
        }
        // Advances even past vertices that no face uses, since every "v" line takes a number.
        first += static_cast<size_t>(solid.VertexCount);
    }
    // The library goes in first because files are written in this order and the OBJ refers to it.
    files.push_back(std::move(library));
    files.push_back(std::move(file));
    return true;
}
