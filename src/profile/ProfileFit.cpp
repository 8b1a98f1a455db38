// Fitting straight-walled tiers to a profile curve and solving them.
#include "profile/ProfileFit.h"

#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "profile/ProfileTexts.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples along a tier before the largest one is refined.
constexpr int DeviationSamples = 64;

// Distance of the curve's point at height z from the wall line, for a line given by its foot
// (r0, z0) and its direction (ur, uz) of length len.
double DistanceFromLine(const CProfile& profile, double z, double r0, double z0, double ur,
                        double uz, double len) {
    const double r = profile.Diameter(z) / 2.0;
    return std::fabs(ur * (z - z0) - uz * (r - r0)) / len;
}

// The tier ends from the foot up, each tier reaching as high as its wall stays within the
// tolerance; the number of tiers, or -1 when more than most would be needed.
int GreedyEnds(const CProfile& profile, double tolerance, int most, std::vector<double>& ends);

} // namespace

double WallDeviation(const CProfile& profile, double z0, double z1) {
    if (!(z1 > z0))
        return 0.0;
    const double r0 = profile.Diameter(z0) / 2.0;
    const double ur = profile.Diameter(z1) / 2.0 - r0, uz = z1 - z0;
    const double len = std::hypot(ur, uz);
    auto distance = [&](double z) { return DistanceFromLine(profile, z, r0, z0, ur, uz, len); };
    int best = 0;
    double largest = 0.0;
    const double step = (z1 - z0) / DeviationSamples;
    for (int k = 1; k < DeviationSamples; ++k) {
        const double d = distance(z0 + step * k);
        if (d > largest) {
            largest = d;
            best = k;
        }
    }
    if (best == 0)
        return largest;
    // The curve's distance from a chord rises to one peak between neighbouring samples; a
    // golden-section search closes in on it.
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = z0 + step * (best - 1), b = z0 + step * (best + 1);
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = distance(c), fd = distance(d);
    for (int i = 0; i < 80 && b - a > 1e-15 * (z1 - z0); ++i) {
        if (fc > fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = distance(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = distance(d);
        }
    }
    return std::max({largest, fc, fd});
}

namespace {

int GreedyEnds(const CProfile& profile, double tolerance, int most, std::vector<double>& ends) {
    const double height = profile.Height();
    ends.assign(1, 0.0);
    double z0 = 0.0;
    while (z0 < height) {
        if (static_cast<int>(ends.size()) > most)
            return -1;
        double z1 = height;
        if (WallDeviation(profile, z0, height) > tolerance) {
            double lo = z0, hi = height;
            for (int i = 0; i < 200 && hi - lo > 1e-13 * height; ++i) {
                const double mid = lo + (hi - lo) / 2.0;
                if (WallDeviation(profile, z0, mid) > tolerance)
                    hi = mid;
                else
                    lo = mid;
            }
            z1 = lo;
        }
        if (!(z1 > z0))
            return -1;
        ends.push_back(z1);
        z0 = z1;
    }
    return static_cast<int>(ends.size()) - 1;
}

} // namespace

double TileBaseWidth(double diameter, int numTiles, double thickness, bool inscribed,
                     bool interior) {
    const double n = std::max(3, numTiles);
    return std::sin(360.0 / n * (FrustorPi / 360.0)) *
           InnerVertexDiameter(diameter, thickness, static_cast<int>(n), inscribed, interior);
}

int NearestTileCount(double diameter, double width, double thickness, bool inscribed,
                     bool interior) {
    const int most = static_cast<int>(MaxTilesPerTier);
    int best = 3;
    double bestDiff = std::fabs(TileBaseWidth(diameter, 3, thickness, inscribed, interior) - width);
    for (int n = 4; n <= most; ++n) {
        const double base = TileBaseWidth(diameter, n, thickness, inscribed, interior);
        const double diff = std::fabs(base - width);
        if (diff < bestDiff) {
            best = n;
            bestDiff = diff;
        } else if (base < width) {
            // More tiles only make the base narrower still.
            break;
        }
    }
    return best;
}

bool FitTiers(const CProfile& profile, const ProfileFitSettings& settings,
              std::vector<FittedTier>& tiers, std::string& message) {
    if (!std::isfinite(settings.Thickness) || settings.Thickness < 0.0) {
        message = ProfileTexts::ThicknessNegative;
        return false;
    }
    if (settings.ByTileWidth && !(settings.TileWidth > 0.0 && std::isfinite(settings.TileWidth))) {
        message = ProfileTexts::TileWidthNotPositive;
        return false;
    }
    if (!settings.ByTileWidth && (settings.NumTiles < 3 || settings.NumTiles > MaxTilesPerTier)) {
        message = ProfileTexts::TileCountRange;
        return false;
    }
    const double height = profile.Height();
    std::vector<double> ends{0.0};
    if (settings.EqualHeights) {
        if (settings.TierCount < 1 || settings.TierCount > MaxProfileTiers) {
            message = ProfileTexts::TierCountRange;
            return false;
        }
        for (int k = 1; k < settings.TierCount; ++k)
            ends.push_back(height * k / settings.TierCount);
        ends.push_back(height);
    } else {
        const double tolerance = settings.Tolerance;
        if (!(tolerance > 0.0) || !std::isfinite(tolerance)) {
            message = ProfileTexts::ToleranceNotPositive;
            return false;
        }
        const int fewest = GreedyEnds(profile, tolerance, MaxProfileTiers, ends);
        if (fewest < 0) {
            message = ProfileTexts::ToleranceTooSmall;
            return false;
        }
        // The greedy walls use the whole tolerance and leave what is over to the top tier, which
        // can be a sliver too thin to make. The smallest tolerance that still needs no more
        // tiers spreads the slack over all of them: the same count, every wall within.
        double lo = 0.0, hi = tolerance;
        for (int i = 0; i < 40 && fewest > 1; ++i) {
            const double mid = lo + (hi - lo) / 2.0;
            std::vector<double> tighter;
            if (GreedyEnds(profile, mid, fewest, tighter) >= 0)
                hi = mid;
            else
                lo = mid;
        }
        if (fewest > 1)
            GreedyEnds(profile, hi, fewest, ends);
    }

    std::vector<FittedTier> fitted;
    double totalTiles = 0.0;
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        FittedTier tier;
        tier.BottomZ = ends[k];
        tier.TopZ = ends[k + 1];
        tier.BottomDiameter = profile.Diameter(tier.BottomZ);
        tier.TopDiameter = profile.Diameter(tier.TopZ);
        tier.Deviation = WallDeviation(profile, tier.BottomZ, tier.TopZ);
        if (settings.ByTileWidth) {
            // A tier that comes to a point at its foot has no base to size; its top is used.
            const double diameter =
                tier.BottomDiameter > 0.0 ? tier.BottomDiameter : tier.TopDiameter;
            tier.NumTiles = NearestTileCount(diameter, settings.TileWidth, settings.Thickness,
                                             settings.Inscribed, settings.Interior);
        } else {
            tier.NumTiles = settings.NumTiles;
        }
        totalTiles += tier.NumTiles;
        fitted.push_back(tier);
    }
    if (totalTiles > MaxAssemblyTiles) {
        message = ProfileTexts::TooManyTiles;
        return false;
    }
    tiers = std::move(fitted);
    return true;
}

void SnapTierEnds(const CProfile& profile, std::vector<FittedTier>& tiers,
                  double (*snap)(double height, int format), int format) {
    std::vector<FittedTier> snapped;
    double below = 0.0;
    for (FittedTier tier : tiers) {
        const double top = snap(tier.TopZ, format);
        // A tier whose ends snap together is left out; the one below reaches its top instead.
        if (!(top > below))
            continue;
        tier.BottomZ = below;
        tier.TopZ = top;
        tier.BottomDiameter = profile.Diameter(tier.BottomZ);
        tier.TopDiameter = profile.Diameter(tier.TopZ);
        tier.Deviation = WallDeviation(profile, tier.BottomZ, tier.TopZ);
        snapped.push_back(tier);
        below = top;
    }
    if (!snapped.empty())
        tiers = std::move(snapped);
}

std::vector<Tier> FittedTierRecords(const std::vector<FittedTier>& tiers, double thickness,
                                    COLORREF color) {
    std::vector<Tier> stack;
    for (const FittedTier& fitted : tiers) {
        Tier tier;
        tier.NumTiles = fitted.NumTiles;
        tier.Height = fitted.TopZ - fitted.BottomZ;
        tier.TopDiameter = fitted.TopDiameter;
        tier.BottomDiameter = fitted.BottomDiameter;
        tier.Thickness = thickness;
        tier.Color = color;
        stack.push_back(tier);
    }
    return stack;
}

std::vector<std::string> ApplyFittedTiers(Assembly& assembly, const std::vector<FittedTier>& tiers,
                                          double thickness, COLORREF color,
                                          std::vector<std::string>& warnings) {
    if (!tiers.empty())
        assembly.Tiers = FittedTierRecords(tiers, thickness, color);
    return SolveAllTiersInMemory(assembly, warnings);
}
