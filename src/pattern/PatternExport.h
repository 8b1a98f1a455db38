// The road from a built model to a laid-out cutting pattern, and the report on it.
#pragma once

#include "model/Assembly.h"
#include "pattern/PatternOptions.h"
#include "render3d/3DModel.h"
#include "render3d/PatternLayout.h"
#include "render3d/PatternPiece.h"
#include "units/Dimension.h"

#include <string>
#include <vector>

// The pieces of the chosen tiers and templates, grown by the allowance, copied for every tile
// when asked, and packed on the stock. notes gets what was left out; false with error set when
// the pattern cannot be made.
bool BuildPatternLayout(const C3DModel& view, const Assembly& assembly,
                        const CPatternOptions& options, CPatternLayout& layout,
                        std::vector<std::string>& notes, std::string& error);

// The steps after LayFlatPieces, on the pieces alone, so that another thread may take them while
// the model goes on changing: the uncuttable templates left out, the allowance, the copies and
// the packing.
// progress, when given, follows the packing of a long pattern.
bool FinishPatternLayout(std::vector<CPatternPiece> pieces, const CPatternOptions& options,
                         CPatternLayout& layout, std::vector<std::string>& notes,
                         std::string& error, const LayoutProgress& progress = nullptr);

// "Pieces: 12", "Stock used: 24 in by 37 1/4 in", "Cover: 61.2%", lengths in the given format.
std::vector<std::string> PatternReport(const CPatternLayout& layout, int flags);

// A length with its unit: "37 1/4 in", "94.6 cm".
std::string LengthWithUnit(double inches, int flags);
