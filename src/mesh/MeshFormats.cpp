// The format table and the write of a format's files.
#include "mesh/MeshFormats.h"

#include "document/SafeFileWrite.h"
#include "mesh/MeshTexts.h"
#include "mesh/MeshWriters.h"
#include "units/FileEndings.h"

#include <cmath>

// Keeps the supported formats in one static table, from which the path lookup, the ending lists
// and the dialog filter are all derived, so a new row reaches each of them. WriteMeshFile checks
// the unit, lets the format's writer build its files in memory, and then puts them on disk in the
// order given. The vertex, colour and progress helpers at the end serve the writers.
const std::vector<CMeshFormat>& MeshFormats() {
    static const std::vector<CMeshFormat> formats = {
        {"glb", ".glb", "glTF binary (*.glb)", MeshUnit::Metre, true, WriteGlbMesh},
        {"gltf", ".gltf", "glTF (*.gltf)", MeshUnit::Metre, true, WriteGltfMesh},
        {"3mf", ".3mf", "3D Manufacturing Format (*.3mf)", MeshUnit::Inch, false, Write3mfMesh},
        {"stl", ".stl", "STL (*.stl)", MeshUnit::Millimetre, false, WriteStlMesh},
        {"obj", ".obj", "Wavefront OBJ (*.obj)", MeshUnit::Millimetre, false, WriteObjMesh},
        {"ply", ".ply", "PLY with vertex colours (*.ply)", MeshUnit::Millimetre, false,
         WritePlyMesh},
    };
    return formats;
}

const CMeshFormat* MeshFormatForPath(const std::string& path) {
    // The first match wins. The returned pointer leads into the static table, so callers need not
    // free it.
    for (const CMeshFormat& format : MeshFormats()) {
        if (HasNameWithEnding(path, format.Ending))
            return &format;
    }
    return nullptr;
}

namespace {

std::vector<std::string> MeshEndings() {
    std::vector<std::string> endings;
    for (const CMeshFormat& format : MeshFormats())
        endings.push_back(format.Ending);
    return endings;
}

} // namespace

std::string MeshEndingsText() {
    return OrList(MeshEndings());
}

std::string MeshEndingsChoice() {
    return ChoiceList(MeshEndings());
}

std::string MeshDialogFilter() {
    std::string filter, all;
    for (const CMeshFormat& format : MeshFormats()) {
        filter += std::string(format.Filter) + ";;";
        // The space goes only between patterns, giving "*.glb *.gltf" with none in front.
        all += std::string(all.empty() ? "" : " ") + "*" + format.Ending;
    }
    return filter + "3D models (" + all + ")";
}

std::string UnknownMeshEnding() {
    return MeshTexts::UnknownEnding + MeshEndingsText() + ".";
}

std::string CheckMeshUnit(const CMeshFormat& format, MeshUnit unit) {
    // Wrapping one side in std::string compares the text; two bare char pointers would compare
    // addresses.
    if (format.FixedUnit && unit != format.DefaultUnit)
        return std::string(format.ShortName == std::string("glb") ? "glTF binary" : "glTF") +
               MeshTexts::FixedMetres;
    return "";
}

bool WriteMeshFile(const CMeshFormat& format, const CMeshModel& mesh, MeshUnit unit,
                   const std::string& path, std::string& error, const MeshProgress& progress) {
    error = CheckMeshUnit(format, unit);
    if (!error.empty())
        return false;
    std::vector<CMeshFile> files;
    // Everything is built before the first write, so a cancelled or failed writer leaves the disk
    // untouched.
    if (!format.Write(mesh, unit, path, files, error, progress))
        return false;
    for (const CMeshFile& file : files) {
        if (!WriteFileReplacing(file.Path, file.Bytes, error))
            return false;
    }
    return true;
}

C3DPoint ZUpVertex(const CMeshModel& mesh, const CMeshSolid& solid, int v, double scale) {
    const C3DPoint& p = mesh.Vertices[static_cast<size_t>(solid.FirstVertex + v)];
    return C3DPoint(p.x * scale, p.y * scale, p.z * scale);
}

C3DPoint YUpVertex(const CMeshModel& mesh, const CMeshSolid& solid, int v, double scale) {
    const C3DPoint& p = mesh.Vertices[static_cast<size_t>(solid.FirstVertex + v)];
    // A quarter turn about X, not a mirror: (1, 2, 3) becomes (1, 3, -2), so triangles keep their
    // outward winding.
    return C3DPoint(p.x * scale, p.z * scale, -p.y * scale);
}

double LinearChannel(int channel) {
    const double c = channel / 255.0;
    // The sRGB decoding curve: channel 128 is 0.502 and gives about 0.216, while 10 takes the
    // straight part and gives about 0.003.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

bool WriteProgress(const MeshProgress& progress, size_t solid, size_t count, std::string& error) {
    if (!progress || solid % 4096 != 0)
        return true;
    // Writing takes the second half of the bar: solid 4096 of 8192 reports 75.
    if (progress(50 + static_cast<int>(50 * solid / (count > 0 ? count : 1))))
        return true;
    error = MeshTexts::Cancelled;
    return false;
}
