// The 3D file formats, in one table read by frustor-cli mesh, the export dialog and its file
// filter: short name, ending, filter, unit, writer. A format is found by the file's ending.
#pragma once

#include "mesh/MeshExport.h"
#include "mesh/MeshModel.h"

#include <string>
#include <vector>

// One file a writer makes: a 3D file, or the material library an OBJ file names.
struct CMeshFile {
    std::string Path;
    std::string Bytes;
};

// Makes the files for path: the file itself last, anything it refers to before it.
using MeshWriter = bool (*)(const CMeshModel& mesh, MeshUnit unit, const std::string& path,
                            std::vector<CMeshFile>& files, std::string& error,
                            const MeshProgress& progress);

struct CMeshFormat {
    const char* ShortName;
    // Lower case, with the dot.
    const char* Ending;
    const char* Filter;
    MeshUnit DefaultUnit;
    // The format's own convention allows no other unit.
    bool FixedUnit;
    MeshWriter Write;
};

const std::vector<CMeshFormat>& MeshFormats();
// The format whose ending the path has (ignoring letter case), or none.
const CMeshFormat* MeshFormatForPath(const std::string& path);
// ".glb, .gltf, .3mf, .stl, .obj or .ply".
std::string MeshEndingsText();
// ".glb|.gltf|.3mf|.stl|.obj|.ply", for the usage line.
std::string MeshEndingsChoice();
// The file dialog's filter: every format, then all of them together.
std::string MeshDialogFilter();
// The message for a path whose ending names no format.
std::string UnknownMeshEnding();

// An empty text when the unit can be used with the format, else why not.
std::string CheckMeshUnit(const CMeshFormat& format, MeshUnit unit);

// Writes the mesh to path in the format: the files the writer makes, each through the write that
// never leaves a partial file, the ones it refers to first. False with error set on failure.
bool WriteMeshFile(const CMeshFormat& format, const CMeshModel& mesh, MeshUnit unit,
                   const std::string& path, std::string& error, const MeshProgress& progress = {});
