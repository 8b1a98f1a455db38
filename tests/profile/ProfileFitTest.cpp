// Tiers fitted to profiles: ends on the curve, shared diameters, the tolerance, the tile counts
// and the solved hemisphere.
#include "profile/ProfileFit.h"
#include "profile/ProfileTexts.h"

#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"
#include "units/Dimension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

CProfile Standard(ProfileKind kind, double height, double bottom, double top) {
    CProfile profile;
    std::string message;
    EXPECT_TRUE(profile.SetStandard(kind, height, bottom, top, message)) << message;
    return profile;
}

// Fits and solves; every tier must be solved.
Assembly FitAndSolve(const CProfile& profile, const ProfileFitSettings& settings,
                     std::vector<FittedTier>& fitted) {
    std::string message;
    EXPECT_TRUE(FitTiers(profile, settings, fitted, message)) << message;
    Assembly assembly;
    std::vector<std::string> warnings;
    const std::vector<std::string> refusals =
        ApplyFittedTiers(assembly, fitted, settings.Thickness, Rgb(10, 20, 30), warnings);
    for (const std::string& refusal : refusals)
        EXPECT_EQ(refusal, "");
    EXPECT_TRUE(warnings.empty());
    return assembly;
}

struct CurveCase {
    const char* Name;
    CProfile Profile;
    // The curve written out independently of the module.
    std::function<double(double)> Curve;
    bool EqualHeights;
};

TEST(ProfileFitTest, TierEndsLieOnTheCurveAndNeighboursShareDiameters) {
    const CurveCase cases[] = {
        {"hemisphere", Standard(ProfileKind::Sphere, 8, 16, 0),
         [](double z) { return 2.0 * std::sqrt(64.0 - z * z); }, true},
        {"hemisphere by tolerance", Standard(ProfileKind::Sphere, 8, 16, 0),
         [](double z) { return 2.0 * std::sqrt(64.0 - z * z); }, false},
        {"cone", Standard(ProfileKind::Cone, 12, 20, 8), [](double z) { return 20.0 - z; }, true},
        {"tulip by tolerance", Standard(ProfileKind::Tulip, 9, 4, 8),
         [](double z) {
             const double t = z / 9.0;
             return 4.0 + 4.0 * t + 2.0 * 6.75 * t * t * (1.0 - t);
         },
         false},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ProfileFitSettings settings;
        settings.EqualHeights = c.EqualHeights;
        settings.TierCount = 7;
        settings.Tolerance = 0.05;
        std::vector<FittedTier> fitted;
        const Assembly assembly = FitAndSolve(c.Profile, settings, fitted);
        ASSERT_GE(assembly.TierCount(), 2);
        double z = 0.0;
        for (int i = 0; i < assembly.TierCount(); ++i) {
            const Tier& tier = assembly.Tiers[static_cast<std::size_t>(i)];
            EXPECT_EQ(tier.Solved, 1);
            EXPECT_NEAR(tier.BottomDiameter, c.Curve(z), 1e-9);
            z += tier.Height;
            EXPECT_NEAR(tier.TopDiameter, c.Curve(z), 1e-9);
            if (i + 1 < assembly.TierCount()) {
                EXPECT_EQ(tier.TopDiameter,
                          assembly.Tiers[static_cast<std::size_t>(i + 1)].BottomDiameter);
            }
        }
        EXPECT_NEAR(z, c.Profile.Height(), 1e-9);
    }
}

TEST(ProfileFitTest, HemisphereInSixEqualTiersOfTwelveTiles) {
    ProfileFitSettings settings;
    settings.TierCount = 6;
    settings.NumTiles = 12;
    std::vector<FittedTier> fitted;
    const Assembly assembly =
        FitAndSolve(Standard(ProfileKind::Sphere, 8, 16, 0), settings, fitted);
    ASSERT_EQ(assembly.TierCount(), 6);
    // By hand: the ends lie at z = 4k/3 on d = 2 sqrt(64 - z^2) = (8/3) sqrt(36 - k^2), that is
    // 16, 15.7762, 15.0849, 13.8564 (8 sqrt 3), 11.9257, 8.8443 and 0.
    const double diameters[] = {16.0,
                                8.0 / 3.0 * std::sqrt(35.0),
                                8.0 / 3.0 * std::sqrt(32.0),
                                8.0 * std::sqrt(3.0),
                                8.0 / 3.0 * std::sqrt(20.0),
                                8.0 / 3.0 * std::sqrt(11.0),
                                0.0};
    EXPECT_NEAR(diameters[1], 15.7762, 1e-4);
    EXPECT_NEAR(diameters[5], 8.8443, 1e-4);
    for (int k = 0; k < 6; ++k) {
        const Tier& tier = assembly.Tiers[static_cast<std::size_t>(k)];
        EXPECT_NEAR(tier.Height, 4.0 / 3.0, 1e-12);
        EXPECT_NEAR(tier.BottomDiameter, diameters[k], 1e-12);
        EXPECT_NEAR(tier.TopDiameter, diameters[k + 1], 1e-12);
        EXPECT_EQ(tier.NumTiles, 12);
        EXPECT_EQ(tier.Thickness, 0.125);
        EXPECT_EQ(tier.Color, Rgb(10, 20, 30));
    }
    // Tile of the bottom tier: base 16 tan 15 deg, top 15.7762 tan 15 deg, slant from the
    // apothem difference and the height.
    const Tier& bottom = assembly.Tiers[0];
    EXPECT_NEAR(bottom.TileBase, 4.2872, 1e-4);
    EXPECT_NEAR(bottom.TileTop, 4.2272, 1e-4);
    EXPECT_NEAR(bottom.TileTop, diameters[1] * std::tan(M_PI / 12), 1e-7);
    EXPECT_NEAR(bottom.TileHeight, std::hypot(4.0 / 3.0, (16.0 - diameters[1]) / 2.0), 1e-7);
    // The top tier closes to a point.
    EXPECT_EQ(assembly.Tiers[5].TileTop, 0.0);
}

TEST(ProfileFitTest, WallDeviationOfASphereIsTheSagittaOfTheChord) {
    const CProfile sphere = Standard(ProfileKind::Sphere, 8, 16, 0);
    // A chord spanning the angle theta of a circle of radius 8 lies 8 (1 - cos(theta / 2)) from
    // the arc at its middle.
    for (const auto& [a0, a1] : {std::pair{0.0, 0.3}, {0.4, 1.2}, {1.0, M_PI / 2}, {0.0, 1.5}}) {
        const double z0 = 8.0 * std::sin(a0), z1 = 8.0 * std::sin(a1);
        EXPECT_NEAR(WallDeviation(sphere, z0, z1), 8.0 * (1.0 - std::cos((a1 - a0) / 2.0)), 1e-10);
    }
    EXPECT_NEAR(WallDeviation(Standard(ProfileKind::Cone, 5, 9, 2), 1.0, 4.0), 0.0, 1e-12);
}

TEST(ProfileFitTest, ToleranceModeStaysWithinAndUsesTheFewestTiersOnASphere) {
    const CProfile sphere = Standard(ProfileKind::Sphere, 8, 16, 0);
    for (double tolerance : {0.5, 0.1, 0.02, 0.003}) {
        SCOPED_TRACE(tolerance);
        ProfileFitSettings settings;
        settings.EqualHeights = false;
        settings.Tolerance = tolerance;
        std::vector<FittedTier> fitted;
        std::string message;
        ASSERT_TRUE(FitTiers(sphere, settings, fitted, message)) << message;
        const int tiers = static_cast<int>(fitted.size());
        ASSERT_GE(tiers, 2);
        for (const FittedTier& tier : fitted) {
            EXPECT_LE(tier.Deviation, tolerance);
            EXPECT_LE(WallDeviation(sphere, tier.BottomZ, tier.TopZ), tolerance);
            // The slack is spread over every tier: on a circle they all stray alike, and none
            // is left a sliver at the pole.
            EXPECT_NEAR(tier.Deviation, fitted[0].Deviation, 1e-6 * tolerance);
        }
        // On a circle a chord's deviation depends only on the angle it spans, so one tier fewer
        // does best with equal angles; even then some tier strays too far.
        double worst = 0.0;
        for (int k = 0; k < tiers - 1; ++k) {
            const double a0 = M_PI / 2 * k / (tiers - 1), a1 = M_PI / 2 * (k + 1) / (tiers - 1);
            worst = std::max(worst, WallDeviation(sphere, 8.0 * std::sin(a0), 8.0 * std::sin(a1)));
        }
        EXPECT_GT(worst, tolerance);
    }
}

TEST(ProfileFitTest, StraightProfilesNeedOneTier) {
    ProfileFitSettings settings;
    settings.EqualHeights = false;
    settings.Tolerance = 1e-6;
    for (const CProfile& profile :
         {Standard(ProfileKind::Cone, 10, 16, 3), Standard(ProfileKind::Cylinder, 4, 9, 9)}) {
        std::vector<FittedTier> fitted;
        std::string message;
        ASSERT_TRUE(FitTiers(profile, settings, fitted, message)) << message;
        ASSERT_EQ(fitted.size(), 1u);
        EXPECT_EQ(fitted[0].TopZ, profile.Height());
    }
}

// The tile base the solver gives a tier of that bottom diameter and count.
double SolvedBase(double diameter, int tiles, double thickness, bool inscribed, bool interior) {
    Assembly assembly;
    assembly.Inscribed = inscribed;
    assembly.Interior = interior;
    Tier& tier = assembly.Tiers[0];
    tier.NumTiles = tiles;
    tier.BottomDiameter = diameter;
    tier.TopDiameter = diameter / 2.0;
    tier.Height = 3.0;
    tier.Thickness = thickness;
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    host.LoadPanelFromTier(assembly, 0);
    EXPECT_TRUE(SolveTier(assembly, host, RecalcCause::ResolveOnly()));
    return assembly.Tiers[0].TileBase;
}

TEST(ProfileFitTest, TileWidthPicksTheCountWhoseBaseIsNearest) {
    struct Case {
        double Diameter, Width, Thickness;
        bool Inscribed, Interior;
    };
    const Case cases[] = {
        {16, 2.0, 0.125, true, true},  {16, 4.3, 0.125, true, true},  {30, 1.1, 0.25, false, false},
        {12.5, 3.0, 0.5, true, false}, {40, 0.8, 0.125, false, true}, {9, 2.6, 0.125, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        const int n = NearestTileCount(c.Diameter, c.Width, c.Thickness, c.Inscribed, c.Interior);
        ASSERT_GE(n, 3);
        const double here =
            std::fabs(SolvedBase(c.Diameter, n, c.Thickness, c.Inscribed, c.Interior) - c.Width);
        for (int other : {n - 2, n - 1, n + 1, n + 2}) {
            if (other < 3)
                continue;
            EXPECT_LE(here, std::fabs(SolvedBase(c.Diameter, other, c.Thickness, c.Inscribed,
                                                 c.Interior) -
                                      c.Width));
        }
    }
    // Tiles far wider than the ring allows still make a ring of 3.
    EXPECT_EQ(NearestTileCount(5, 100, 0.125, true, true), 3);
}

TEST(ProfileFitTest, TileWidthSetsEachTiersOwnCount) {
    ProfileFitSettings settings;
    settings.TierCount = 6;
    settings.ByTileWidth = true;
    settings.TileWidth = 2.0;
    std::vector<FittedTier> fitted;
    const Assembly assembly =
        FitAndSolve(Standard(ProfileKind::Sphere, 8, 16, 0), settings, fitted);
    // The base of the bottom tier (diameter 16) nearest 2 is 16 tan(180/n): n = 25 gives 2.01.
    EXPECT_EQ(assembly.Tiers[0].NumTiles, 25);
    for (int i = 1; i < assembly.TierCount(); ++i)
        EXPECT_LE(assembly.Tiers[static_cast<std::size_t>(i)].NumTiles,
                  assembly.Tiers[static_cast<std::size_t>(i - 1)].NumTiles);
    for (const Tier& tier : assembly.Tiers)
        EXPECT_NEAR(tier.TileBase, 2.0, 0.2);
}

TEST(ProfileFitTest, SettingsOutOfRangeAreRefused) {
    const CProfile sphere = Standard(ProfileKind::Sphere, 8, 16, 0);
    struct Case {
        std::function<void(ProfileFitSettings&)> Change;
        const char* Message;
    };
    const Case cases[] = {
        {[](ProfileFitSettings& s) { s.TierCount = 0; }, ProfileTexts::TierCountRange},
        {[](ProfileFitSettings& s) { s.TierCount = 501; }, ProfileTexts::TierCountRange},
        {[](ProfileFitSettings& s) { s.NumTiles = 2; }, ProfileTexts::TileCountRange},
        {[](ProfileFitSettings& s) { s.Thickness = -0.1; }, ProfileTexts::ThicknessNegative},
        {[](ProfileFitSettings& s) {
             s.ByTileWidth = true;
             s.TileWidth = 0;
         },
         ProfileTexts::TileWidthNotPositive},
        {[](ProfileFitSettings& s) {
             s.EqualHeights = false;
             s.Tolerance = 0;
         },
         ProfileTexts::ToleranceNotPositive},
        {[](ProfileFitSettings& s) {
             s.EqualHeights = false;
             s.Tolerance = 1e-7;
         },
         ProfileTexts::ToleranceTooSmall},
        {[](ProfileFitSettings& s) {
             s.TierCount = 500;
             s.NumTiles = 5000;
         },
         ProfileTexts::TooManyTiles},
    };
    for (const Case& c : cases) {
        ProfileFitSettings settings;
        c.Change(settings);
        std::vector<FittedTier> fitted{FittedTier{}};
        std::string message;
        EXPECT_FALSE(FitTiers(sphere, settings, fitted, message));
        EXPECT_EQ(message, c.Message);
        EXPECT_EQ(fitted.size(), 1u);
    }
}

TEST(ProfileFitTest, ARefusedTierIsReportedWithTheSolversMessage) {
    // A profile whose top tier narrows to a point and whose foot also does: the sphere through
    // two points on the axis is a ball, and a single tier from axis to axis has no diameter.
    ProfileFitSettings settings;
    settings.TierCount = 1;
    std::vector<FittedTier> fitted;
    std::string message;
    ASSERT_TRUE(FitTiers(Standard(ProfileKind::Sphere, 6, 0, 0), settings, fitted, message));
    Assembly assembly;
    std::vector<std::string> warnings;
    const auto refusals = ApplyFittedTiers(assembly, fitted, 0.125, Rgb(1, 2, 3), warnings);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0], "Either Top or Bottom Diameter has to be non-zero!");
    EXPECT_EQ(assembly.Tiers[0].Solved, 0);
}

} // namespace

namespace {

// A diameter as a function of the height, written out in the test.
using Curve = std::function<double(double)>;

double DistanceFromSegment(double r, double z, double r0, double z0, double r1, double z1) {
    const double ur = r1 - r0, uz = z1 - z0, length2 = ur * ur + uz * uz;
    const double t =
        length2 > 0.0 ? std::clamp(((r - r0) * ur + (z - z0) * uz) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(r - r0 - t * ur, z - z0 - t * uz);
}

// The largest distance of the curve between from and to from the wall with these end
// diameters and heights, by dense sampling.
double SampledDeviation(const Curve& curve, double d0, double z0, double d1, double z1, double from,
                        double to, int samples = 2000) {
    double largest = 0.0;
    for (int k = 0; k <= samples; ++k) {
        const double z = from + (to - from) * k / samples;
        largest =
            std::max(largest, DistanceFromSegment(curve(z) / 2.0, z, d0 / 2.0, z0, d1 / 2.0, z1));
    }
    return largest;
}

// The fewest walls within the tolerance with ends among n + 1 evenly spaced heights, every
// wall tried: an upper bound of the true fewest, which the fit must not exceed.
int BruteForceFewest(const Curve& curve, double height, double tolerance, int n) {
    std::vector<int> walls(static_cast<std::size_t>(n) + 1, 1 << 20);
    walls[0] = 0;
    for (int i = 0; i < n; ++i) {
        const double z0 = height * i / n;
        for (int j = i + 1; j <= n; ++j) {
            const double z1 = height * j / n;
            if (walls[static_cast<std::size_t>(i)] + 1 < walls[static_cast<std::size_t>(j)] &&
                SampledDeviation(curve, curve(z0), z0, curve(z1), z1, z0, z1, 200) <= tolerance)
                walls[static_cast<std::size_t>(j)] = walls[static_cast<std::size_t>(i)] + 1;
        }
    }
    return walls[static_cast<std::size_t>(n)];
}

Curve Bell(double height, double bottom, double top) {
    return [=](double z) {
        const double t = z / height;
        return top + (bottom - top) * (1.0 - t - 0.8 * std::sin(2.0 * M_PI * t) / (2.0 * M_PI));
    };
}

Curve Tulip(double height, double bottom, double top) {
    return [=](double z) {
        const double t = z / height;
        return bottom + (top - bottom) * t + std::max(bottom, top) / 4.0 * 6.75 * t * t * (1.0 - t);
    };
}

CProfile Points(const std::vector<ProfilePoint>& points) {
    CProfile profile;
    std::string message;
    EXPECT_TRUE(profile.SetPoints(points, message)) << message;
    return profile;
}

std::vector<FittedTier> FitWithin(const CProfile& profile, double tolerance,
                                  ProfileGrid grid = ProfileGrid()) {
    ProfileFitSettings settings;
    settings.EqualHeights = false;
    settings.Tolerance = tolerance;
    settings.Grid = grid;
    std::vector<FittedTier> fitted;
    std::string message;
    EXPECT_TRUE(FitTiers(profile, settings, fitted, message)) << message;
    return fitted;
}

TEST(ProfileFitTest, TheFewestTiersOfTheBellAndTulipExamples) {
    // The bell of 9.923 in within 0.0219 in: nine walls suffice, since the wall from 3.788 to
    // 6.135 strays only 0.0216.
    const Curve bell = Bell(9.923, 13.524, 0);
    EXPECT_LT(SampledDeviation(bell, bell(3.788), 3.788, bell(6.135), 6.135, 3.788, 6.135), 0.0219);
    const struct {
        const char* Name;
        CProfile Profile;
        Curve Own;
        double Tolerance;
        std::size_t Fewest;
    } cases[] = {
        {"bell", Standard(ProfileKind::Bell, 9.923, 13.524, 0), bell, 0.0219, 9},
        {"tulip", Standard(ProfileKind::Tulip, 5.337, 11.224, 0), Tulip(5.337, 11.224, 0), 0.0663,
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<FittedTier> fitted = FitWithin(c.Profile, c.Tolerance);
        EXPECT_EQ(fitted.size(), c.Fewest);
        double z = 0.0;
        for (const FittedTier& tier : fitted) {
            EXPECT_EQ(tier.BottomZ, z);
            EXPECT_LE(SampledDeviation(c.Own, c.Own(tier.BottomZ), tier.BottomZ, c.Own(tier.TopZ),
                                       tier.TopZ, tier.BottomZ, tier.TopZ),
                      c.Tolerance);
            z = tier.TopZ;
        }
        EXPECT_EQ(z, c.Profile.Height());
    }
}

TEST(ProfileFitTest, InflectedProfilesNeedNoMoreTiersThanABruteForceSearch) {
    const std::vector<ProfilePoint> wave = {{10, 0}, {12, 3}, {8, 6}, {11, 9}};
    const std::vector<ProfilePoint> vase = {{6, 0}, {9, 2}, {5, 5}, {7, 8}, {3, 10}};
    const CProfile waveProfile = Points(wave), vaseProfile = Points(vase);
    const struct {
        const char* Name;
        CProfile Profile;
        Curve Own;
        double Tolerance;
    } cases[] = {
        {"bell 6/10/4", Standard(ProfileKind::Bell, 6, 10, 4), Bell(6, 10, 4), 0.01},
        {"bell 9.923/13.524/0", Standard(ProfileKind::Bell, 9.923, 13.524, 0),
         Bell(9.923, 13.524, 0), 0.0219},
        {"tulip 9/4/8", Standard(ProfileKind::Tulip, 9, 4, 8), Tulip(9, 4, 8), 0.03},
        {"tulip 5.337/11.224/0", Standard(ProfileKind::Tulip, 5.337, 11.224, 0),
         Tulip(5.337, 11.224, 0), 0.0663},
        {"wave", waveProfile, [&](double z) { return waveProfile.Diameter(z); }, 0.02},
        {"vase", vaseProfile, [&](double z) { return vaseProfile.Diameter(z); }, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<FittedTier> fitted = FitWithin(c.Profile, c.Tolerance);
        const int brute = BruteForceFewest(c.Own, c.Profile.Height(), c.Tolerance, 160);
        EXPECT_LE(static_cast<int>(fitted.size()), brute);
        for (const FittedTier& tier : fitted)
            EXPECT_LE(SampledDeviation(c.Own, c.Own(tier.BottomZ), tier.BottomZ, c.Own(tier.TopZ),
                                       tier.TopZ, tier.BottomZ, tier.TopZ),
                      c.Tolerance * (1.0 + 1e-9));
    }
}

// Whether value is a whole number of steps of 1 / steps, formed as the panel reads such text.
bool OnGrid(double value, double steps) {
    return value == std::round(value * steps) / steps;
}

TEST(ProfileFitTest, OnAGridEveryEndIsAWholeStepAndTheWallsKeepTheTolerance) {
    // The sphere of radius 8 about the foot's centre: a point's distance from it is
    // |hypot(r, z) - 8|, and its wall deviation can be had from the circle itself.
    const CProfile sphere = Standard(ProfileKind::Sphere, 8, 16, 0);
    const Curve circle = [](double z) { return 2.0 * std::sqrt(std::max(0.0, 64.0 - z * z)); };
    // Off the grid, within 0.005, the quarter circle takes 23 chords of at most
    // 2 acos(1 - 0.005 / 8) = 0.0707 radians each.
    EXPECT_EQ(FitWithin(sphere, 0.005).size(), 23u);
    for (const auto& [steps, tolerance] :
         {std::pair{16.0, 0.0625}, {16.0, 0.02}, {32.0, 0.01}, {1000.0, 0.005}}) {
        SCOPED_TRACE(steps);
        SCOPED_TRACE(tolerance);
        const std::vector<FittedTier> fitted =
            FitWithin(sphere, tolerance, GridOfLength(1.0 / steps));
        ASSERT_FALSE(fitted.empty());
        EXPECT_LE(fitted.size(), FitWithin(sphere, tolerance).size() + 1);
        double z = 0.0;
        for (std::size_t k = 0; k < fitted.size(); ++k) {
            const FittedTier& tier = fitted[k];
            EXPECT_TRUE(OnGrid(tier.Height, steps)) << tier.Height;
            EXPECT_TRUE(OnGrid(tier.BottomDiameter, steps)) << tier.BottomDiameter;
            EXPECT_TRUE(OnGrid(tier.TopDiameter, steps)) << tier.TopDiameter;
            if (k > 0) {
                EXPECT_EQ(tier.BottomDiameter, fitted[k - 1].TopDiameter);
            }
            // Measured with the stored values: the heights stacked as the tier records do.
            const double z1 = z + tier.Height;
            double own = SampledDeviation(circle, tier.BottomDiameter, z, tier.TopDiameter, z1, z,
                                          std::min(z1, 8.0));
            own = std::max({own, std::fabs(std::hypot(tier.BottomDiameter / 2.0, z) - 8.0),
                            std::fabs(std::hypot(tier.TopDiameter / 2.0, z1) - 8.0)});
            EXPECT_LE(own, tolerance);
            EXPECT_NEAR(tier.Deviation, own, 1e-6);
            z = z1;
        }
        // Sixteenths and thirty-seconds add up exactly, thousandths to the last bit.
        EXPECT_NEAR(z, 8.0, steps == 1000.0 ? 1e-12 : 0.0);
        EXPECT_EQ(fitted.front().BottomDiameter, 16.0);
        EXPECT_EQ(fitted.back().TopDiameter, 0.0);
    }
}

TEST(ProfileFitTest, AGridTooCoarseForTheToleranceGivesTheLeastDeviationItAllows) {
    const CProfile sphere = Standard(ProfileKind::Sphere, 8, 16, 0);
    const std::vector<FittedTier> fitted = FitWithin(sphere, 0.005, GridOfLength(0.5));
    ASSERT_FALSE(fitted.empty());
    const double worst = LargestDeviation(fitted);
    EXPECT_GT(worst, 0.005);
    // Half-inch ends cannot come nearer: the points of the half-inch lattice nearest the circle
    // of radius 8 (radius steps of 1/4, heights of 1/2) that are not on it stray this much.
    double nearest = 1e9;
    for (int i = 0; i <= 16; ++i)
        for (int j = 0; j <= 64; ++j) {
            const double off = std::fabs(std::hypot(i * 0.5, j * 0.25) - 8.0);
            if (off > 1e-12)
                nearest = std::min(nearest, off);
        }
    EXPECT_GE(worst, std::min(nearest, 0.005));
    EXPECT_EQ(GridMissWarning(worst, DF_INCH | DF_FRAC),
              "On this grid the walls cannot keep within the tolerance: they stray up to " +
                  DeviationText(worst, DF_INCH) + ".");
    EXPECT_EQ(DeviationText(0.00474, DF_INCH), "0.0047 in");
    EXPECT_EQ(DeviationText(0.005, DF_CM), "0.0127 cm");
}

TEST(ProfileFitTest, EqualHeightsOnAGridTakeTheNearestStepsAndEndsThatMeetAreOne) {
    const CProfile sphere = Standard(ProfileKind::Sphere, 8, 16, 0);
    ProfileFitSettings settings;
    settings.TierCount = 6;
    settings.Grid = GridOfLength(1.0 / 16.0);
    std::vector<FittedTier> tiers;
    std::string message;
    ASSERT_TRUE(FitTiers(sphere, settings, tiers, message));
    // 4k/3 in sixteenths: 1 5/16, 2 11/16, 4, 5 5/16, 6 11/16, 8; each diameter the sixteenth
    // nearest the circle's there.
    const double tops[] = {1.3125, 2.6875, 4.0, 5.3125, 6.6875, 8.0};
    ASSERT_EQ(tiers.size(), 6u);
    double below = 0.0;
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(tiers[k].BottomZ, below);
        EXPECT_EQ(tiers[k].TopZ, tops[k]);
        EXPECT_EQ(tiers[k].Height, tops[k] - below);
        EXPECT_EQ(tiers[k].TopDiameter,
                  std::round(32.0 * std::sqrt(64.0 - tops[k] * tops[k])) / 16.0);
        below = tops[k];
    }
    // A cone of a quarter inch in eight tiers: ends every 1/32 round to sixteenths in pairs.
    settings.TierCount = 8;
    ASSERT_TRUE(FitTiers(Standard(ProfileKind::Cone, 0.25, 4, 2), settings, tiers, message));
    ASSERT_EQ(tiers.size(), 4u);
    for (const FittedTier& tier : tiers)
        EXPECT_EQ(tier.Height, 0.0625);
    // Grids of the panel's formats are formed as the panel reads their text back.
    EXPECT_EQ(GridOfFormat(DF_INCH).Value(3125), ParseDimension("3.125", DF_INCH));
    EXPECT_EQ(GridOfFormat(DF_CM).Value(7937), ParseDimension("7.937", DF_CM));
    EXPECT_EQ(GridOfFormat(DF_INCH | DF_FRAC).Value(53), ParseDimension("3 5/16", DF_INCH));
    EXPECT_EQ(GridOfLength(0.1 * 0.39370078740157477).Value(37), ParseDimension("3.7", DF_CM));
}

} // namespace

// The solver measures its angles with this value of pi.
constexpr double SolverPi = 3.14159265;

// The tile base of a tier end with the diameter on the inside surface: across the flats
// (inscribed) D tan(180 / n), across the corners D sin(180 / n).
double OwnBase(double diameter, int tiles, bool inscribed) {
    const double half = SolverPi / tiles;
    return diameter * (inscribed ? std::tan(half) : std::sin(half));
}

// The least sum of squared base misses over every chain of counts, each a multiple of the one
// above, from the top down, with counts up to most: a depth-first search that drops a chain once
// it costs more than the best found.
double BruteForceSeams(const std::vector<double>& diameters, double width, bool inscribed,
                       int most) {
    double best = INFINITY;
    std::function<void(int, int, double)> down = [&](int tier, int above, double cost) {
        if (cost >= best)
            return;
        if (tier < 0) {
            best = cost;
            return;
        }
        for (int n = above; n <= most; n += above) {
            const double miss =
                OwnBase(diameters[static_cast<std::size_t>(tier)], n, inscribed) - width;
            down(tier - 1, n, cost + miss * miss);
        }
    };
    const int top = static_cast<int>(diameters.size()) - 1;
    for (int n = 3; n <= most; ++n) {
        const double miss = OwnBase(diameters.back(), n, inscribed) - width;
        down(top - 1, n, miss * miss);
    }
    return best;
}

TEST(ProfileFitTest, AlignedSeamsAreMultiplesOfTheCountAboveAndNearestTheWidthOfAllSuch) {
    const struct {
        const char* Name;
        CProfile Profile;
        double Width;
        bool Inscribed;
        bool Free;
    } cases[] = {
        {"dome", Standard(ProfileKind::Sphere, 8, 16, 0), 2.0, true, false},
        {"dome across the corners", Standard(ProfileKind::Sphere, 8, 16, 0), 1.5, false, false},
        {"bell", Standard(ProfileKind::Bell, 10, 14, 3), 2.5, true, false},
        {"narrowing cone", Standard(ProfileKind::Cone, 6, 20, 5), 3.0, true, false},
        {"widening cone", Standard(ProfileKind::Cone, 6, 8, 20), 2.0, true, false},
        // Every tier's nearest count is the same: aligned already.
        {"cylinder", Standard(ProfileKind::Cylinder, 9, 12, 12), 1.7, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ProfileFitSettings settings;
        settings.TierCount = 7;
        settings.ByTileWidth = true;
        settings.TileWidth = c.Width;
        settings.Thickness = 0.125;
        settings.Inscribed = c.Inscribed;
        settings.Interior = true;
        std::vector<FittedTier> free, aligned;
        std::string message;
        ASSERT_TRUE(FitTiers(c.Profile, settings, free, message)) << message;
        settings.AlignedSeams = true;
        ASSERT_TRUE(FitTiers(c.Profile, settings, aligned, message)) << message;
        ASSERT_EQ(aligned.size(), free.size());
        ASSERT_GE(aligned.size(), 2u);
        std::vector<double> diameters;
        double cost = 0.0;
        int widest = 3;
        for (std::size_t k = 0; k < aligned.size(); ++k) {
            const FittedTier& tier = aligned[k];
            // The seams line up: every count is a multiple of the one above it.
            if (k + 1 < aligned.size())
                EXPECT_EQ(tier.NumTiles % aligned[k + 1].NumTiles, 0)
                    << tier.NumTiles << " below " << aligned[k + 1].NumTiles;
            EXPECT_EQ(tier.BottomZ, free[k].BottomZ);
            const double d = tier.BottomDiameter > 0.0 ? tier.BottomDiameter : tier.TopDiameter;
            diameters.push_back(d);
            const double miss = OwnBase(d, tier.NumTiles, c.Inscribed) - c.Width;
            cost += miss * miss;
            widest = std::max(widest, free[k].NumTiles);
        }
        // No chain of multiples, up to six times the widest free count, comes nearer.
        EXPECT_NEAR(cost, BruteForceSeams(diameters, c.Width, c.Inscribed, 6 * widest + 6),
                    1e-12 * (1.0 + cost));
        if (c.Free) {
            for (std::size_t k = 0; k < aligned.size(); ++k)
                EXPECT_EQ(aligned[k].NumTiles, free[k].NumTiles);
        }
    }
    // On the dome the free counts fall by ones near the top; aligned, they halve.
    ProfileFitSettings dome;
    dome.EqualHeights = false;
    dome.Tolerance = 0.02;
    dome.ByTileWidth = true;
    dome.TileWidth = 2.0;
    dome.AlignedSeams = true;
    std::vector<FittedTier> fitted;
    const Assembly assembly = FitAndSolve(Standard(ProfileKind::Sphere, 8, 16, 0), dome, fitted);
    EXPECT_EQ(assembly.Tiers.front().NumTiles, 24);
    EXPECT_EQ(assembly.Tiers.back().NumTiles, 6);
}

// The tile height along the slant, written out: the height and the difference of the flats'
// distances from the axis, which are the radius across the flats and cos(180 / n) of it across
// the corners.
double OwnTileHeight(double bottom, double top, double height, int tiles, bool inscribed) {
    const double flats = (bottom - top) / 2.0 * (inscribed ? 1.0 : std::cos(SolverPi / tiles));
    return std::sqrt(height * height + flats * flats);
}

TEST(ProfileFitTest, StripTilesAreTheStripOrAWholeFractionOfItAndTheWallsKeepTheTolerance) {
    const struct {
        const char* Name;
        CProfile Profile;
        Curve Own;
        double Strip, Tolerance;
        bool Inscribed, ByWidth;
    } cases[] = {
        {"dome", Standard(ProfileKind::Sphere, 8, 16, 0),
         [](double z) { return 2.0 * std::sqrt(std::max(0.0, 64.0 - z * z)); }, 2.0, 0.02, true,
         false},
        {"dome across the corners", Standard(ProfileKind::Sphere, 8, 16, 0),
         [](double z) { return 2.0 * std::sqrt(std::max(0.0, 64.0 - z * z)); }, 1.5, 0.03, false,
         true},
        {"bell", Standard(ProfileKind::Bell, 20, 24, 4), Bell(20, 24, 4), 1.5, 1.0 / 32, true,
         true},
        {"tulip", Standard(ProfileKind::Tulip, 10, 8, 6), Tulip(10, 8, 6), 2.5, 0.03, true, false},
        // A straight wall cannot bend to take up the slack: 3.7 + 3.7 + 1.85 + 0.74 = 9.99 lies
        // within 1/16 of the height 10, no three fractions do.
        {"cylinder", Standard(ProfileKind::Cylinder, 10, 8, 8), [](double) { return 8.0; }, 3.7,
         0.0625, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ProfileFitSettings settings;
        settings.EqualHeights = false;
        settings.Tolerance = c.Tolerance;
        settings.Strip = c.Strip;
        settings.ByTileWidth = c.ByWidth;
        settings.TileWidth = 2.0;
        settings.NumTiles = 12;
        settings.Inscribed = c.Inscribed;
        std::vector<FittedTier> fitted;
        std::string message;
        ASSERT_TRUE(FitTiers(c.Profile, settings, fitted, message)) << message;
        Assembly assembly;
        assembly.Inscribed = c.Inscribed;
        std::vector<std::string> warnings;
        const std::vector<std::string> refusals =
            ApplyFittedTiers(assembly, fitted, settings.Thickness, Rgb(1, 2, 3), warnings);
        double z = 0.0;
        for (std::size_t k = 0; k < fitted.size(); ++k) {
            SCOPED_TRACE(k);
            const Tier& tier = assembly.Tiers[k];
            EXPECT_EQ(refusals[k], "");
            const double tileHeight = OwnTileHeight(tier.BottomDiameter, tier.TopDiameter,
                                                    tier.Height, tier.NumTiles, c.Inscribed);
            const double parts = c.Strip / tileHeight;
            EXPECT_NEAR(parts, std::round(parts), 1e-9 * parts);
            EXPECT_EQ(fitted[k].StripParts, std::lround(parts));
            // The solver makes the same tiles.
            EXPECT_NEAR(tier.TileHeight, tileHeight, 1e-9);
            const double z1 = z + tier.Height;
            const bool last = k + 1 == fitted.size();
            // The curve above the top end belongs to the top tier.
            EXPECT_LE(SampledDeviation(c.Own, tier.BottomDiameter, z, tier.TopDiameter, z1, z,
                                       last ? c.Profile.Height() : z1),
                      c.Tolerance * (1.0 + 1e-9));
            z = z1;
        }
        EXPECT_NEAR(z, c.Profile.Height(), c.Tolerance);
    }
}

TEST(ProfileFitTest, StripTilesOnAGridComeWithinAQuarterStepOfTheFractions) {
    ProfileFitSettings settings;
    settings.EqualHeights = false;
    settings.Tolerance = 0.0625;
    settings.Strip = 2.0;
    settings.ByTileWidth = true;
    settings.TileWidth = 2.0;
    settings.AlignedSeams = true;
    settings.Grid = GridOfLength(1.0 / 16);
    std::vector<FittedTier> fitted;
    const Assembly assembly =
        FitAndSolve(Standard(ProfileKind::Sphere, 8, 16, 0), settings, fitted);
    double z = 0.0;
    for (std::size_t k = 0; k < fitted.size(); ++k) {
        const Tier& tier = assembly.Tiers[k];
        for (double value : {tier.Height, tier.BottomDiameter, tier.TopDiameter})
            EXPECT_TRUE(OnGrid(value, 16)) << value;
        const double tileHeight =
            OwnTileHeight(tier.BottomDiameter, tier.TopDiameter, tier.Height, tier.NumTiles, true);
        const double fraction = 2.0 / std::round(2.0 / tileHeight);
        EXPECT_LE(std::fabs(tileHeight - fraction), 1.0 / 64 + 1e-12) << k;
        if (k + 1 < fitted.size())
            EXPECT_EQ(std::fmod(tier.NumTiles, assembly.Tiers[k + 1].NumTiles), 0.0);
        const double z1 = z + tier.Height;
        const double off = std::max(std::fabs(std::hypot(tier.BottomDiameter / 2.0, z) - 8.0),
                                    std::fabs(std::hypot(tier.TopDiameter / 2.0, z1) - 8.0));
        EXPECT_LE(off, 0.0625);
        EXPECT_LE(fitted[k].Deviation, 0.0625);
        z = z1;
    }
    EXPECT_EQ(z, 8.0);
}

TEST(ProfileFitTest, StripSettingsOutOfRangeAreRefused) {
    const CProfile sphere = Standard(ProfileKind::Sphere, 8, 16, 0);
    const struct {
        bool EqualHeights;
        double Strip;
        const char* Message;
    } cases[] = {
        {true, 2.0, ProfileTexts::StripNeedsTolerance},
        {false, -1.0, ProfileTexts::StripRange},
        {false, NAN, ProfileTexts::StripRange},
        {false, 1e-7, ProfileTexts::StripRange},
    };
    for (const auto& c : cases) {
        ProfileFitSettings settings;
        settings.EqualHeights = c.EqualHeights;
        settings.Tolerance = 0.05;
        settings.Strip = c.Strip;
        std::vector<FittedTier> fitted;
        std::string message;
        EXPECT_FALSE(FitTiers(sphere, settings, fitted, message));
        EXPECT_EQ(message, c.Message);
    }
}
