// The assembly form makers lay tiles on: a wall whose outer surface is the tiles' inside
// surface, open at the ends as the assembly is, whole or in sectors cut along tile seams.
#pragma once

#include "mesh/MeshExport.h"
#include "mesh/MeshModel.h"
#include "model/Assembly.h"
#include "render3d/3DModel.h"

#include <string>
#include <vector>

// Adds the form of the model built in scene (not exploded) to mesh: options.FormWall thick,
// in options.FormSplit sectors. False with error set when the tiers' tile counts cannot be cut
// into that many equal sectors, a piece is not closed, or progress stopped the work.
bool BuildFormSolids(const C3DModel& scene, const Assembly& assembly, const CMeshOptions& options,
                     CMeshModel& mesh, std::vector<std::string>& notes, std::string& error,
                     const MeshProgress& progress);
