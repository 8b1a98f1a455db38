// The profile curves: their ends, the sphere's circle, the spline through points and the
// messages for values that make no profile.
#include "profile/Profile.h"
#include "profile/ProfileTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct StandardCase {
    const char* Name;
    ProfileKind Kind;
    double Height, Bottom, Top;
};

TEST(ProfileTest, EveryStandardKindMeetsItsEndsExactly) {
    const StandardCase cases[] = {
        {"cylinder", ProfileKind::Cylinder, 10, 12, 12}, {"cone", ProfileKind::Cone, 10, 16, 3},
        {"sphere", ProfileKind::Sphere, 8, 16, 0},       {"bell", ProfileKind::Bell, 9, 18, 4},
        {"tulip", ProfileKind::Tulip, 7, 3, 11},         {"bowl", ProfileKind::Sphere, 5, 2, 14},
    };
    for (const StandardCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CProfile profile;
        std::string message;
        ASSERT_TRUE(profile.SetStandard(c.Kind, c.Height, c.Bottom, c.Top, message)) << message;
        EXPECT_EQ(profile.Height(), c.Height);
        EXPECT_EQ(profile.Diameter(0.0), c.Bottom);
        EXPECT_EQ(profile.Diameter(c.Height), c.Top);
        // Heights outside the profile read as its ends.
        EXPECT_EQ(profile.Diameter(-1.0), c.Bottom);
        EXPECT_EQ(profile.Diameter(c.Height + 1.0), c.Top);
        EXPECT_EQ(profile.Diameter(std::numeric_limits<double>::quiet_NaN()), c.Bottom);
        for (int k = 0; k <= 100; ++k)
            EXPECT_GE(profile.Diameter(c.Height * k / 100.0), 0.0);
    }
}

TEST(ProfileTest, SphereIsACircleCentredOnTheAxis) {
    CProfile hemisphere;
    std::string message;
    ASSERT_TRUE(hemisphere.SetStandard(ProfileKind::Sphere, 8, 16, 0, message));
    for (double z : {0.5, 2.0, 4.0, 6.5, 7.9})
        EXPECT_NEAR(hemisphere.Diameter(z), 2.0 * std::sqrt(64.0 - z * z), 1e-12);

    // Bottom 10 and top 6 over height 4: the centre lies at z = (9 + 16 - 25) / 8 = 0, radius 5.
    CProfile band;
    ASSERT_TRUE(band.SetStandard(ProfileKind::Sphere, 4, 10, 6, message));
    for (double z : {1.0, 2.0, 3.0})
        EXPECT_NEAR(band.Diameter(z), 2.0 * std::sqrt(25.0 - z * z), 1e-12);

    // Both ends on the axis: a whole ball of diameter 6.
    CProfile ball;
    ASSERT_TRUE(ball.SetStandard(ProfileKind::Sphere, 6, 0, 0, message));
    EXPECT_NEAR(ball.Diameter(3.0), 6.0, 1e-12);
}

TEST(ProfileTest, BellAndTulipFollowTheirConstruction) {
    std::string message;
    CProfile bell;
    ASSERT_TRUE(bell.SetStandard(ProfileKind::Bell, 10, 20, 4, message));
    // Halfway up the sine term vanishes: the straight line's value.
    EXPECT_NEAR(bell.Diameter(5.0), 12.0, 1e-6);
    // A quarter of the way up the wall has bent inward by 0.8 / (2 pi) of the diameter change.
    EXPECT_NEAR(bell.Diameter(2.5), 4.0 + 16.0 * (0.75 - 0.8 / (2.0 * M_PI)), 1e-6);
    for (int k = 1; k <= 100; ++k)
        EXPECT_LT(bell.Diameter(k / 10.0), bell.Diameter((k - 1) / 10.0));

    CProfile tulip;
    ASSERT_TRUE(tulip.SetStandard(ProfileKind::Tulip, 9, 4, 8, message));
    // Two thirds of the way up: the line's 4 + 4 * 2/3 and the whole belly, 8 / 4.
    EXPECT_NEAR(tulip.Diameter(6.0), 4.0 + 8.0 / 3.0 + 2.0, 1e-12);
}

TEST(ProfileTest, PointsMakeANaturalCubicSpline) {
    std::string message;
    CProfile arch;
    ASSERT_TRUE(arch.SetPoints({{0, 0}, {1, 1}, {0, 2}}, message)) << message;
    // By hand: second derivative -3 at the middle knot, so on the first piece
    // d = 1.5 z - 0.5 z^3.
    EXPECT_NEAR(arch.Diameter(0.5), 0.6875, 1e-12);
    EXPECT_NEAR(arch.Diameter(1.5), 0.6875, 1e-12);
    EXPECT_EQ(arch.Diameter(1.0), 1.0);

    // Heights are measured from the first point; points on a line give that line.
    CProfile line;
    ASSERT_TRUE(line.SetPoints({{10, 5}, {8, 6}, {4, 8}, {2, 9}}, message)) << message;
    EXPECT_EQ(line.Height(), 4.0);
    for (double z : {0.3, 1.7, 2.5, 3.9})
        EXPECT_NEAR(line.Diameter(z), 10.0 - 2.0 * z, 1e-12);

    // The curve runs through every point, and is straight at its two ends (natural).
    const std::vector<ProfilePoint> points{{16, 0}, {15, 2}, {13, 4}, {9, 6}, {5, 7}, {1, 8}};
    CProfile dome;
    ASSERT_TRUE(dome.SetPoints(points, message)) << message;
    for (const ProfilePoint& p : points)
        EXPECT_NEAR(dome.Diameter(p.Height), p.Diameter, 1e-12);
    const double h = 1e-4;
    const double foot = (dome.Diameter(2 * h) - 2 * dome.Diameter(h) + dome.Diameter(0)) / (h * h);
    const double top =
        (dome.Diameter(8) - 2 * dome.Diameter(8 - h) + dome.Diameter(8 - 2 * h)) / (h * h);
    EXPECT_NEAR(foot, 0.0, 1e-2);
    EXPECT_NEAR(top, 0.0, 1e-2);
}

struct BadPoints {
    const char* Name;
    std::vector<ProfilePoint> Points;
    std::string Message;
};

TEST(ProfileTest, PointsThatMakeNoProfileAreRefusedWithTheReason) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const BadPoints cases[] = {
        {"none", {}, ProfileTexts::TooFewPoints},
        {"one", {{4, 0}}, ProfileTexts::TooFewPoints},
        {"falling",
         {{4, 0}, {5, 3}, {6, 2}},
         "The points must be given from the bottom up: point 3 is not higher than point 2."},
        {"level",
         {{4, 1}, {5, 1}},
         "The points must be given from the bottom up: point 2 is not higher than point 1."},
        {"negative", {{4, 0}, {-1, 3}}, "Point 2 has a negative diameter."},
        {"not a number", {{4, 0}, {nan, 3}}, ProfileTexts::NotFinite},
        {"too large", {{4, 0}, {5, 1e300}}, ProfileTexts::TooLarge},
        {"all zero", {{0, 0}, {0, 3}}, ProfileTexts::BothDiametersZero},
        {"dips below zero",
         {{6, 0}, {0, 1}, {6, 1.5}, {6, 3}},
         "The curve through the points dips below a diameter of 0 between point 1 and point 2; "
         "add a point there or move one."},
        // Points a ten-millionth apart in height throw the spline out to a diameter of about
        // 1.1e8 between them, far beyond any vessel.
        {"swings out",
         {{10, 0}, {12, 5}, {0, 5.0000001}},
         "The curve through the points swings out beyond a diameter of 100000 inches between "
         "point 1 and point 2; add a point there or move one."},
    };
    for (const BadPoints& c : cases) {
        SCOPED_TRACE(c.Name);
        CProfile profile;
        std::string message;
        EXPECT_FALSE(profile.SetPoints(c.Points, message));
        EXPECT_EQ(message, c.Message);
        // The profile is left as it was.
        EXPECT_EQ(profile.Kind(), ProfileKind::Cylinder);
    }
}

TEST(ProfileTest, StandardValuesThatMakeNoProfileAreRefused) {
    struct Bad {
        ProfileKind Kind;
        double Height, Bottom, Top;
        const char* Message;
    };
    const Bad cases[] = {
        {ProfileKind::Cone, 0, 5, 3, ProfileTexts::HeightNotPositive},
        {ProfileKind::Cone, -2, 5, 3, ProfileTexts::HeightNotPositive},
        {ProfileKind::Bell, 4, -1, 3, ProfileTexts::DiameterNegative},
        {ProfileKind::Sphere, 4, 5, -3, ProfileTexts::DiameterNegative},
        {ProfileKind::Cylinder, 4, 0, 7, ProfileTexts::BothDiametersZero},
        {ProfileKind::Tulip, std::numeric_limits<double>::infinity(), 1, 2,
         ProfileTexts::NotFinite},
        {ProfileKind::Sphere, 1e300, 1e300, 2, ProfileTexts::TooLarge},
    };
    for (const Bad& c : cases) {
        CProfile profile;
        std::string message;
        EXPECT_FALSE(profile.SetStandard(c.Kind, c.Height, c.Bottom, c.Top, message));
        EXPECT_EQ(message, c.Message);
    }
}

TEST(ProfileTest, KindNamesReadBack) {
    for (ProfileKind kind : {ProfileKind::Cylinder, ProfileKind::Cone, ProfileKind::Sphere,
                             ProfileKind::Bell, ProfileKind::Tulip, ProfileKind::Points}) {
        ProfileKind read = ProfileKind::Cylinder;
        EXPECT_TRUE(ProfileKindFromName(ProfileKindName(kind), read));
        EXPECT_EQ(read, kind);
    }
    ProfileKind read = ProfileKind::Cone;
    EXPECT_FALSE(ProfileKindFromName("Sphere", read));
    EXPECT_EQ(read, ProfileKind::Cone);
}

} // namespace

namespace {

CProfile Through(const std::vector<ProfilePoint>& points, ProfileInterpolation interpolation) {
    CProfile profile;
    std::string message;
    EXPECT_TRUE(profile.SetPoints(points, message, interpolation)) << message;
    return profile;
}

TEST(ProfileTest, PchipNeverLeavesItsNeighboursAndKeepsTheirDirection) {
    const std::vector<std::vector<ProfilePoint>> sets = {
        // The natural spline bulges 3.6 in past every point here.
        {{16, 0}, {16, 6}, {14, 6.5}, {0, 8}},
        {{10, 0}, {12, 3}, {8, 6}, {11, 9}},
        {{6, 0}, {9, 2}, {5, 5}, {7, 8}, {3, 10}},
        {{4, 0}, {4.5, 0.1}, {20, 0.2}, {20, 7}, {1, 7.05}},
        {{12, 0}, {3, 4}},
    };
    for (const auto& points : sets) {
        SCOPED_TRACE(points.size());
        const CProfile pchip = Through(points, ProfileInterpolation::Pchip);
        EXPECT_EQ(pchip.Interpolation(), ProfileInterpolation::Pchip);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const double z0 = points[i].Height, z1 = points[i + 1].Height;
            const double d0 = points[i].Diameter, d1 = points[i + 1].Diameter;
            EXPECT_EQ(pchip.Diameter(z0), d0);
            double before = d0;
            for (int k = 1; k <= 400; ++k) {
                const double d = pchip.Diameter(z0 + (z1 - z0) * k / 400);
                EXPECT_GE(d, std::min(d0, d1) - 1e-12);
                EXPECT_LE(d, std::max(d0, d1) + 1e-12);
                // Rising points make a rising curve, falling ones a falling one.
                if (d1 >= d0) {
                    EXPECT_GE(d, before - 1e-12);
                } else {
                    EXPECT_LE(d, before + 1e-12);
                }
                before = d;
            }
        }
        // No corner at the points: the slope just below a point is the slope just above it.
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            const double z = points[i].Height, e = 1e-9;
            const double below = (pchip.Diameter(z) - pchip.Diameter(z - e)) / e;
            const double above = (pchip.Diameter(z + e) - pchip.Diameter(z)) / e;
            EXPECT_NEAR(below, above, 1e-4 * std::max(1.0, std::fabs(below)));
        }
    }
    // The first set: the natural spline swings out past 19.5 in, the shape-keeping curve stays
    // at 16.
    const CProfile natural = Through(sets[0], ProfileInterpolation::Natural);
    const CProfile pchip = Through(sets[0], ProfileInterpolation::Pchip);
    double widestNatural = 0.0, widestPchip = 0.0;
    for (int k = 0; k <= 8000; ++k) {
        widestNatural = std::max(widestNatural, natural.Diameter(k / 1000.0));
        widestPchip = std::max(widestPchip, pchip.Diameter(k / 1000.0));
    }
    EXPECT_GT(widestNatural, 19.5);
    EXPECT_EQ(widestPchip, 16.0);
}

TEST(ProfileTest, PchipAndStraightLinesByHand) {
    // Points 0, 1, 1 at heights 0, 1, 2. The secants 1 and 0 change direction at the middle
    // point, so its slope is 0; the foot's is (3 * 1 - 1 * 0) / 2 = 1.5, below three times
    // its secant. Halfway up the first piece the Hermite cubic gives
    // 0.125 * 1.5 + 0.5 * 1 - 0.125 * 0 = 0.6875; the second piece stays at 1.
    const std::vector<ProfilePoint> points = {{0, 0}, {1, 1}, {1, 2}};
    const CProfile pchip = Through(points, ProfileInterpolation::Pchip);
    EXPECT_NEAR(pchip.Diameter(0.5), 0.6875, 1e-15);
    EXPECT_EQ(pchip.Diameter(1.5), 1.0);
    const CProfile lines = Through({{10, 0}, {4, 3}, {7, 4}}, ProfileInterpolation::Linear);
    EXPECT_NEAR(lines.Diameter(1.0), 8.0, 1e-14);
    EXPECT_NEAR(lines.Diameter(3.5), 5.5, 1e-14);
    ProfileInterpolation read = ProfileInterpolation::Natural;
    for (ProfileInterpolation i : {ProfileInterpolation::Natural, ProfileInterpolation::Pchip,
                                   ProfileInterpolation::Linear}) {
        EXPECT_TRUE(InterpolationFromName(InterpolationName(i), read));
        EXPECT_EQ(read, i);
    }
    EXPECT_STREQ(InterpolationName(ProfileInterpolation::Pchip), "pchip");
    EXPECT_FALSE(InterpolationFromName("cubic", read));
}

} // namespace
