// The pieces of a cutting pattern, read from the 3D model's tile solids and laid flat in their
// own plane, their allowance, and their copies.
#pragma once

#include "model/Assembly.h"
#include "pattern/PatternOptions.h"
#include "render3d/3DModel.h"
#include "render3d/FlatPieces.h"
#include "render3d/PatternLayout.h"
#include "render3d/PatternPiece.h"

#include <string>
#include <vector>

// The surface used for the options' choice: Automatic means the outside surface (the larger
// face, cut first and bevelled after) when the assembly is mitered.
PatternSurface ResolveSurface(PatternSurface surface, bool mitered);

// The distinct outlines of the chosen tiers (tiles equal to within PatternMatchTolerance are one
// outline) and the chosen templates, from a model built by BuildModel. Tiers that have no solids
// are left out with a note. False with error set when nothing is left to export or a chosen
// tier does not exist.
bool LayFlatPieces(const C3DModel& view, const Assembly& assembly, const CPatternOptions& options,
                   std::vector<CPatternPiece>& pieces, std::vector<std::string>& notes,
                   std::string& error);
// The same pieces with no model of the whole: each ring is built on its own (ForEachTierAsBuilt
// with the build settings of settings) and let go once its outlines are read, so that memory
// holds one ring however many tiles the assembly has.
bool LayFlatPiecesRingByRing(const C3DModel& settings, const Assembly& assembly,
                             const CPatternOptions& options, std::vector<CPatternPiece>& pieces,
                             std::vector<std::string>& notes, std::string& error);

// The narrowest template worth cutting, inches: a pointed end leaves a speck.
constexpr double SmallestTemplate = 0.5;

// Leaves out, with a note, every template narrower than SmallestTemplate or than four times the
// allowance (which would grow it into a blob or shrink it to nothing).
void LeaveOutUncuttableTemplates(std::vector<CPatternPiece>& pieces, double allowance,
                                 std::vector<std::string>& notes);

// One piece for every tile an outline stands for, each labelled with its own tile.
std::vector<CPatternPiece> CopiesForEveryTile(const std::vector<CPatternPiece>& pieces);
// How many pieces CopiesForEveryTile makes.
size_t CopyCount(const std::vector<CPatternPiece>& pieces);
// The pieces one at a time, for AppendLayout: each as it is (moved out of pieces), or with copies
// those of CopiesForEveryTile in its order, each made only when it is asked for. pieces must
// outlive the source.
PieceSource PiecesOneByOne(std::vector<CPatternPiece>& pieces, bool copies);

// What a piece of this colour is cut from: the material options name for it, else the colour
// itself, "#0000ff".
std::string MaterialName(const CPatternOptions& options, COLORREF color);
