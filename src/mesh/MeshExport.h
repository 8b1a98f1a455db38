// The 3D model export's steps: the choices of the export dialog and of frustor-cli mesh, the
// solids built from the assembly as the 3D view builds them, and the report of what was written.
#pragma once

#include "mesh/MeshModel.h"
#include "model/Assembly.h"
#include "render3d/3DModel.h"

#include <functional>
#include <string>
#include <vector>

enum class MeshUnit { Inch, Millimetre, Metre };
enum class MeshEdges { Document, Mitered, Square };

struct CMeshOptions {
    bool Exploded = false;
    MeshEdges Edges = MeshEdges::Document;
    // Greater than 0: the assembly form of this wall (inches) instead of the tiles.
    double FormWall = 0.0;
    int FormSplit = 1;
};

// The largest count of form sectors.
constexpr int MaxFormSplit = 360;

// Told how far the work has come (0 to 100); answers false to stop it.
using MeshProgress = std::function<bool(int percent)>;

// An empty text when the options can be used for this assembly, else what is wrong.
std::string CheckMeshOptions(const CMeshOptions& options);

// The solids of the assembly: the tiles of every solved tier, placed, mitered and stretched as
// the 3D view places them with the settings of view (its diameter convention, its accepted
// stretches, mitering unless the options choose), exploded if chosen; or the assembly form. A
// tier that is not solved is left out with a note. False with error set when nothing is left,
// memory runs out, a solid is not closed or progress stopped the work.
bool BuildMeshModel(const C3DModel& view, const Assembly& assembly, const CMeshOptions& options,
                    CMeshModel& mesh, std::vector<std::string>& notes, std::string& error,
                    const MeshProgress& progress = {});

// The settings of a model the mesh build reads (the diameter convention, mitering, the accepted
// stretches and the tier colour), copied into a model of its own: a build off the window's thread
// then shares nothing with the window.
void CopyMeshSettings(const C3DModel& from, C3DModel& to);

// True when the model of scene holds tier i's ring: it is solved and has tiles.
bool TierIsPlaced(const C3DModel& scene, int i);

// How many of the unit one inch makes.
double UnitsPerInch(MeshUnit unit);
// "in", "mm" or "m".
const char* UnitName(MeshUnit unit);
// Reads "in", "mm" or "m".
bool ParseMeshUnit(const std::string& text, MeshUnit& unit);

// The lines that tell what was written: the objects, and the size in the file's unit.
std::vector<std::string> MeshReport(const CMeshModel& mesh, MeshUnit unit);
