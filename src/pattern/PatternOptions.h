// What a cutting-pattern export holds and how it is laid out: the choices of the export dialog
// and of frustor-cli export, lengths in inches.
#pragma once

#include "platform/ColorRef.h"

#include <map>
#include <string>
#include <vector>

enum class PatternSurface { Automatic, Inside, Outside };
enum class PatternPaper { Letter, A4 };

struct CPatternOptions {
    bool TierPieces = true;
    bool TopTemplate = true;
    bool BottomTemplate = true;
    // The tiers to export; empty for every tier.
    std::vector<int> Tiers;
    // Automatic is the outside surface when the assembly is mitered, else the inside surface.
    PatternSurface Surface = PatternSurface::Automatic;
    // Grows every outline outward by this distance; negative shrinks it.
    double Allowance = 0.0;
    // One copy of each distinct outline, or one for every tile.
    bool AllCopies = false;
    double StockWidth = 24.0;
    double Spacing = 0.125;
    bool Labels = true;
    PatternPaper Paper = PatternPaper::Letter;
    // How far neighbouring sheets of a printed pattern overlap.
    double Overlap = 0.5;
    // The materials that colours name (from the user's material library), printed on each
    // piece; a colour without one is named by itself.
    std::map<COLORREF, std::string> MaterialNames;
};

// The largest lengths the export takes: beyond them a value is a typing slip, not a pattern.
namespace PatternLimits {
constexpr double MaxStockWidth = 1200.0;
constexpr double MaxSpacing = 12.0;
constexpr double MaxAllowance = 4.0;
constexpr double MaxOverlap = 3.0;
} // namespace PatternLimits

// An empty text when the lengths are in range; otherwise what is wrong, in the user's words,
// lengths shown with the length format flags.
std::string CheckPatternOptions(const CPatternOptions& options, int flags);
