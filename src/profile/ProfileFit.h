// Tiers fitted to a profile: where the tier ends lie on the curve, how far each straight tier
// wall strays from it, how many tiles each tier gets, and the solved assembly that results.
#pragma once

#include "model/Assembly.h"
#include "profile/Profile.h"

#include <string>
#include <vector>

constexpr int MaxProfileTiers = 500;

struct ProfileFitSettings {
    // Equal heights: TierCount tiers of the same height. Otherwise the fewest tiers, chosen from
    // the bottom up, whose walls stray from the curve by no more than Tolerance.
    bool EqualHeights = true;
    int TierCount = 6;
    double Tolerance = 0.125;
    // Tile width: per tier the count whose tile base is nearest TileWidth. Otherwise NumTiles
    // for every tier.
    bool ByTileWidth = false;
    int NumTiles = 12;
    double TileWidth = 2.0;
    double Thickness = 0.125;
    // The diameter convention, which the tile base of a count depends on.
    bool Inscribed = true;
    bool Interior = true;
};

struct FittedTier {
    // Heights of the tier's two ends above the profile's foot, and the curve's diameters there.
    double BottomZ = 0.0;
    double TopZ = 0.0;
    double BottomDiameter = 0.0;
    double TopDiameter = 0.0;
    // The largest distance between the tier's wall line and the curve, in the (d/2, z) half
    // plane, measured at right angles to the line.
    double Deviation = 0.0;
    int NumTiles = 3;
};

// The largest distance, at right angles to the line through the curve's points at heights z0
// and z1 in the (d/2, z) half plane, between that line and the curve between the two heights.
double WallDeviation(const CProfile& profile, double z0, double z1);

// Width of the tile base of a tier end of that diameter with numTiles tiles, as the solver
// computes it.
double TileBaseWidth(double diameter, int numTiles, double thickness, bool inscribed,
                     bool interior);
// The tile count, 3 or more, whose tile base at that diameter is nearest width; of two equally
// near the smaller count.
int NearestTileCount(double diameter, double width, double thickness, bool inscribed,
                     bool interior);

// Fits the tiers, bottom tier first. False, with message set, for settings out of range.
bool FitTiers(const CProfile& profile, const ProfileFitSettings& settings,
              std::vector<FittedTier>& tiers, std::string& message);

// Moves every tier end but the foot to snap(height, format), a height the panel can show
// exactly, and takes the curve's diameters and the deviations there again; a tier whose ends
// meet is left out. Tier heights then add up to the snapped total instead of drifting by one
// rounding per tier.
void SnapTierEnds(const CProfile& profile, std::vector<FittedTier>& tiers,
                  double (*snap)(double height, int format), int format);

// The tier records of the fitted tiers, each drawn in color with that thickness, unsolved.
std::vector<Tier> FittedTierRecords(const std::vector<FittedTier>& tiers, double thickness,
                                    COLORREF color);

// Replaces the tiers of assembly by the fitted ones, each drawn in color with the settings'
// thickness, and solves every tier with the assembly's stretch values and diameter convention.
// The result holds each tier's refusal message, empty when it was solved; warnings go to
// warnings as "tier i: text".
std::vector<std::string> ApplyFittedTiers(Assembly& assembly, const std::vector<FittedTier>& tiers,
                                          double thickness, COLORREF color,
                                          std::vector<std::string>& warnings);
