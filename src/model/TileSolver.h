// The tile solver: turns the current tier's panel values into the sizes of its tiles, with the
// refusals, the stretch rules and Sticky Top and Bottom, and stores them in the tier.
#pragma once

#include "model/Assembly.h"
#include "model/SolverHost.h"
#include "units/Constants.h"
#include "units/Dimension.h"

// The most tiles one tier may have: far more than any real ring, few enough that the 3D model of
// a whole assembly stays within memory.
constexpr double MaxTilesPerTier = 10000.0;

// A height or a diameter below this is none: a tier of no height and no foot is passed over
// without a word.
constexpr double ZeroLength = 0.0001;

// The largest height, diameter, tile thickness and stretch the solver accepts: the one length
// bound of every value, far beyond any real tier, and small enough that the bevels, the widened
// tiles, the areas and the shading of the 3D model stay finite.
constexpr double MaxTileThickness = MaxLength;
constexpr double MaxStretch = MaxLength;

// Diameter of the circle through the inside-surface corners of a tier end of the given stated
// diameter.
double InnerVertexDiameter(double diameter, double thickness, int numTiles, bool inscribed,
                           bool interior);

// The tile of a tier: the widths of its top and base edges on the inside surface, and the square
// of its height along the slant (below 0 where the ends cannot close into a tile).
struct TileSizes {
    double Top = 0.0;
    double Base = 0.0;
    double HeightSquared = 0.0;
};
TileSizes TierTileSizes(double bottomDiameter, double topDiameter, double height, double thickness,
                        int numTiles, bool inscribed, bool interior);

// The tile total of an assembly for a pass that solves many tiers: counted once before the pass
// and kept up to date by every solve of it, so that checking the assembly's tile bound costs the
// same for the last tier as for the first.
class CTileTally {
public:
    explicit CTileTally(const Assembly& assembly) : Total(assembly.TotalTiles()) {}
    double Value() const { return Total; }
    // A tier's stored count changed from before to after (as Assembly::TotalTiles counts them).
    void Replace(double before, double after);

private:
    double Total;
};

// Solves the current tier of assembly from the host's panel values. False when refused (a
// message was shown, or none for the silent refusals) with the tier's inputs unchanged. A pass
// over many tiers hands in its tally, which must hold the assembly's total as stored.
bool SolveTier(Assembly& assembly, CSolverHost& host, const RecalcCause& cause,
               CTileTally* tally = nullptr);
