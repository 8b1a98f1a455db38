// Tiers fitted to a profile: where the tier ends lie on the curve, how far each straight tier
// wall strays from it, how many tiles each tier gets, and the solved assembly that results.
#pragma once

#include "model/Assembly.h"
#include "profile/Profile.h"

#include <cmath>
#include <string>
#include <vector>

constexpr int MaxProfileTiers = 500;

// The lengths a tier end may take: whole steps of a grid, the k-th one (k / Divisions) * Scale
// inches, which is the very value the panel reads back from the text of a length of its format.
// No grid while Divisions is 0.
struct ProfileGrid {
    double Divisions = 0.0;
    double Scale = 1.0;

    bool On() const { return Divisions > 0.0; }
    double Value(long long k) const { return static_cast<double>(k) / Divisions * Scale; }
    long long Index(double length) const { return std::llround(length / Scale * Divisions); }
};

// The grid of a panel length format: sixteenths with fractions, else thousandths of an inch or
// of a centimetre.
ProfileGrid GridOfFormat(int format);
// A grid of steps of length inches. A step that goes a whole number of times into an inch or a
// centimetre is formed as the panel reads such text (0.1 cm steps are the tenths of a centimetre
// typed). A length of 0 or less gives no grid.
ProfileGrid GridOfLength(double length);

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
    // Every tier end's height and diameter on this grid; the tolerance is still held where the
    // grid allows it.
    ProfileGrid Grid;
    // By tile width: counts whose seams line up from tier to tier, each a multiple of the one
    // above (or the same), as near the tile width as such counts come.
    bool AlignedSeams = false;
    // Above 0 (fewest tiers only): every tile's height along the slant is this strip width or a
    // whole fraction of it, so that the tiles are cut from strips of one width.
    double Strip = 0.0;
};

struct FittedTier {
    // Heights of the tier's two ends above the profile's foot, and the curve's diameters there.
    double BottomZ = 0.0;
    double TopZ = 0.0;
    double BottomDiameter = 0.0;
    double TopDiameter = 0.0;
    // The height the tier record gets: on a grid a whole number of steps, not the difference of
    // two rounded heights.
    double Height = 0.0;
    // The largest distance between the tier's wall and the curve, in the (d/2, z) half plane,
    // with the values the tier record holds: of the curve from the wall, and of the wall's ends
    // from the curve.
    double Deviation = 0.0;
    int NumTiles = 3;
    // Cut from strips: the tile's height along the slant is the strip width over this; 0 for
    // none.
    int StripParts = 0;
};

// The largest distance, in the (d/2, z) half plane, of the curve between heights z0 and z1 from
// the straight wall through the curve's points at those heights.
double WallDeviation(const CProfile& profile, double z0, double z1);
// The largest distance of the curve between heights from and to from the wall with ends of
// diameters d0 and d1 at heights z0 and z1, or of those ends from the curve.
double EndsWallDeviation(const CProfile& profile, double d0, double z0, double d1, double z1,
                         double from, double to);
// The largest deviation of the fitted tiers; 0 for none.
double LargestDeviation(const std::vector<FittedTier>& tiers);
// A deviation as the reports show it: far below a sixteenth, so in four decimals of the length
// format's unit, "0.0047 in" or "0.0119 cm".
std::string DeviationText(double deviation, int format);
// The warning that the walls could not keep within the tolerance on the grid, with the largest
// deviation.
std::string GridMissWarning(double deviation, int format);

// Width of the tile base of a tier end of that diameter with numTiles tiles, as the solver
// computes it.
double TileBaseWidth(double diameter, int numTiles, double thickness, bool inscribed,
                     bool interior);
// The tile count, 3 or more, whose tile base at that diameter is nearest width; of two equally
// near the smaller count.
int NearestTileCount(double diameter, double width, double thickness, bool inscribed,
                     bool interior);

// The tile counts, bottom tier first, one per diameter (each tier's sized end), whose seams
// line up: each a multiple of the one above. Of all such counts, those whose tile bases stray
// least from width, as the sum of the squared differences; of equal ones the smaller counts.
std::vector<int> AlignedTileCounts(const std::vector<double>& diameters, double width,
                                   double thickness, bool inscribed, bool interior);
// The tile's height along the slant of a tier with those ends and tiles, as the solver computes
// it; 0 where the ends cannot close into a tile.
double TierTileHeight(double bottomDiameter, double topDiameter, double height, int numTiles,
                      const ProfileFitSettings& settings);
// The warning that the walls of tiles cut from strips of width strip could not keep within the
// tolerance, with the largest deviation.
std::string StripMissWarning(double strip, double deviation, int format);

// Fits the tiers, bottom tier first. False, with message set, for settings out of range. On a
// grid the tolerance may not be reachable: then the tiers stray as little as the grid allows,
// and LargestDeviation tells by how much.
bool FitTiers(const CProfile& profile, const ProfileFitSettings& settings,
              std::vector<FittedTier>& tiers, std::string& message);

// The tier records of the fitted tiers with that thickness, unsolved. Tier k keeps the colour
// keep[k] of the stack it replaces where that stack had a tier k; the others are drawn in color.
std::vector<Tier> FittedTierRecords(const std::vector<FittedTier>& tiers, double thickness,
                                    COLORREF color, const std::vector<COLORREF>& keep = {});
// The colours of a stack's tiers, bottom first.
std::vector<COLORREF> TierColors(const Assembly& assembly);
// A length of a report: as the format shows it, or, where that would show 0 for a length above
// 0 (a tier lower than the finest step of the format), its value in four significant digits
// with the unit, "0.02 in".
std::string ReportLength(double length, int format);

// Replaces the tiers of assembly by the fitted ones, coloured as FittedTierRecords colours them,
// with the settings' thickness, and solves every tier with the assembly's stretch values and
// diameter convention. The result holds each tier's refusal message, empty when it was solved;
// warnings go to warnings as "tier i: text".
std::vector<std::string> ApplyFittedTiers(Assembly& assembly, const std::vector<FittedTier>& tiers,
                                          double thickness, COLORREF color,
                                          std::vector<std::string>& warnings,
                                          const std::vector<COLORREF>& keep = {});
