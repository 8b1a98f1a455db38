// Checks shared by the assembly file readers.
#include "document/AssemblyCheck.h"

#include "model/SolverMessages.h"

#include <cmath>
#include <cstdio>

namespace {

// Tiers are numbered from 0 in the messages, as they are stored.
std::string TierDamaged(std::size_t index) {
    return "damaged file: tier " + std::to_string(index) + " holds a value that is not a number";
}

// The count is a double; up to 15 significant digits are printed without trailing zeros, so a
// whole count reads as a whole number.
std::string CountText(double count) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", count);
    return buffer;
}

} // namespace

// Repairs as well as checks: results of unsolved tiers may be zeroed and Decimal set. After a
// failure the assembly can already be partly changed, so use it only when true is returned; error
// is then empty.
bool CheckReadAssembly(Assembly& assembly, std::string& error) {
    error.clear();
    if (assembly.Tiers.empty()) {
        error = "damaged file: 0 tiers";
        return false;
    }
    if (!std::isfinite(assembly.StretchX) || !std::isfinite(assembly.StretchY)) {
        error = "damaged file: the stretch values are not numbers";
        return false;
    }
    for (std::size_t i = 0; i < assembly.Tiers.size(); ++i) {
        Tier& tier = assembly.Tiers[i];
        for (double value :
             {tier.NumTiles, tier.Height, tier.TopDiameter, tier.BottomDiameter, tier.Thickness}) {
            if (!std::isfinite(value)) {
                error = TierDamaged(i);
                return false;
            }
        }
        const bool resultsFinite = std::isfinite(tier.TileTop) && std::isfinite(tier.TileHeight) &&
                                   std::isfinite(tier.TileBase);
        if (resultsFinite)
            continue;
        // The results of an unsolved tier carry no meaning (they are whatever was in memory when
        // it was written) and the next solve computes them anew; a solved tier's are its sizes.
        if (tier.Solved != 0) {
            error = TierDamaged(i);
            return false;
        }
        // All three are cleared even if only one was bad, so no leftover size stands beside a
        // zero.
        tier.TileTop = tier.TileHeight = tier.TileBase = 0.0;
    }
    // Comes after the loop because a NaN count would make the total NaN, and the comparison with
    // the limit would then be false.
    const double tiles = assembly.TotalTiles();
    if (tiles > MaxAssemblyTiles) {
        error = std::string(SolverMessages::TooManyTilesInAssembly) + " This file holds " +
                CountText(tiles) + ".";
        return false;
    }
    // Metric lengths are always decimal, whatever the file said.
    if (assembly.Metric)
        assembly.Decimal = true;
    return true;
}

// Stricter than reading: the results must be finite even for an unsolved tier, and nothing is
// repaired. The first bad tier ends the check.
bool CheckAssemblyToWrite(const Assembly& assembly, std::string& error) {
    error.clear();
    if (!std::isfinite(assembly.StretchX) || !std::isfinite(assembly.StretchY)) {
        error = "not saved: the stretch values are not finite numbers";
        return false;
    }
    for (std::size_t i = 0; i < assembly.Tiers.size(); ++i) {
        const Tier& tier = assembly.Tiers[i];
        for (double value : {tier.NumTiles, tier.Height, tier.TopDiameter, tier.BottomDiameter,
                             tier.Thickness, tier.TileTop, tier.TileHeight, tier.TileBase}) {
            if (!std::isfinite(value)) {
                error = "not saved: tier " + std::to_string(i) +
                        " holds a value that is not a finite number";
                return false;
            }
        }
    }
    return true;
}
