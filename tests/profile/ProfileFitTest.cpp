// Tiers fitted to profiles: ends on the curve, shared diameters, the tolerance, the tile counts
// and the solved hemisphere.
#include "profile/ProfileFit.h"
#include "profile/ProfileTexts.h"

#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"

#include <gtest/gtest.h>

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

double Sixteenths(double value, int) {
    return std::round(value * 16.0) / 16.0;
}

TEST(ProfileFitTest, SnappedEndsStayOnTheCurveAndAddUpToTheHeight) {
    const CProfile sphere = Standard(ProfileKind::Sphere, 8, 16, 0);
    ProfileFitSettings settings;
    settings.TierCount = 6;
    std::vector<FittedTier> tiers;
    std::string message;
    ASSERT_TRUE(FitTiers(sphere, settings, tiers, message));
    SnapTierEnds(sphere, tiers, Sixteenths, 0);
    // 4k/3 in sixteenths: 1 5/16, 2 11/16, 4, 5 5/16, 6 11/16, 8.
    const double tops[] = {1.3125, 2.6875, 4.0, 5.3125, 6.6875, 8.0};
    ASSERT_EQ(tiers.size(), 6u);
    double below = 0.0;
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(tiers[k].BottomZ, below);
        EXPECT_EQ(tiers[k].TopZ, tops[k]);
        EXPECT_NEAR(tiers[k].TopDiameter, 2.0 * std::sqrt(64.0 - tops[k] * tops[k]), 1e-9);
        EXPECT_EQ(tiers[k].BottomDiameter, sphere.Diameter(below));
        below = tops[k];
    }

    // Ends that snap together leave their tier out; the one below reaches the top.
    std::vector<FittedTier> sliver(3);
    const double ends[] = {0.0, 4.0, 7.99, 8.0};
    for (std::size_t k = 0; k < 3; ++k) {
        sliver[k].BottomZ = ends[k];
        sliver[k].TopZ = ends[k + 1];
    }
    SnapTierEnds(sphere, sliver, Sixteenths, 0);
    ASSERT_EQ(sliver.size(), 2u);
    EXPECT_EQ(sliver[1].BottomZ, 4.0);
    EXPECT_EQ(sliver.back().TopZ, 8.0);
    tiers = sliver;
    EXPECT_EQ(tiers.back().TopDiameter, 0.0);
}

} // namespace
