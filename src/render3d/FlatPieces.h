// The tiles and end templates of a built model laid flat in their own plane, one outline per
// distinct tile of a tier, and their allowance: what the pattern export draws and stock planning
// places on sheets.
#pragma once

#include "model/Assembly.h"
#include "render3d/3DModel.h"
#include "render3d/PatternPiece.h"

#include <string>
#include <vector>

// Equal tiles: outlines whose corners agree to within this distance are one outline.
constexpr double PatternMatchTolerance = 0.001;

// Appends the distinct outlines of tier i's tiles (the inside face, or the outside face when
// outside), each standing for the tiles it matches and labelled with them. A tier with no solids
// adds a note and nothing else, and gives false.
bool LayFlatTier(const C3DModel& model, const Assembly& assembly, int i, bool outside,
                 std::vector<CPatternPiece>& pieces, std::vector<std::string>& notes);

// Appends the top or bottom template, found by what it is; name is its layer and label. One with
// no outline adds a note instead.
void LayFlatTemplate(const C3DModel& model, bool top, const char* name, bool outside,
                     std::vector<CPatternPiece>& pieces, std::vector<std::string>& notes);
// The same for a template at hand (BuildEndTemplate), or nullptr for none.
void LayFlatTemplate(const C3DObject* object, const char* name, bool outside,
                     std::vector<CPatternPiece>& pieces, std::vector<std::string>& notes);

// "T%d-%d".
std::string PieceLabel(int tier, int tile);

// Grows each outline outward by allowance (shrinks it when negative), a polygon offset with
// mitred corners. False with error set when a piece would vanish.
bool ApplyAllowance(std::vector<CPatternPiece>& pieces, double allowance, std::string& error);
