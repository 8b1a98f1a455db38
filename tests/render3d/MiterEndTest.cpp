// Mitered tile ends where the bevel would be steep: a (nearly) flat tier at the top or bottom of
// the stack, and tiers folded back onto each other, keep square ends and sizes of the order of
// the tile; ordinary slopes are still levelled.
#include "RenderTestSupport.h"

#include "render3d/ModelBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const double Pi = 3.14159265;

struct Built {
    Assembly Model;
    C3DViewState View;
};

void BuildMitered(Built& built, const std::vector<TierSpec>& tiers) {
    built.Model = MakeAssembly(tiers);
    ASSERT_TRUE(SolveAll(built.Model));
    built.Model.Mitered = true;
    CopySettings(built.View, built.Model);
    BuildModel(built.View, built.Model);
}

const C3DObject* FlatTile(const Built& built, int tier) {
    return built.View.Model.PatternModel.Get(
        built.View.Model.PatternIndexOfTier[static_cast<size_t>(tier)]);
}

// The outside corners 4 to 7 of tier i's flat tile before the ends are bevelled.
std::vector<C3DPoint> PlainOutside(const Tier& tier, bool widerAtTop) {
    const double b = widerAtTop ? tier.TileTop : tier.TileBase;
    const double u = widerAtTop ? tier.TileBase : tier.TileTop;
    const double h = tier.TileHeight, t = tier.Thickness;
    const double d = (b - u) / 2;
    const double m = std::tan(360.0 / tier.NumTiles * Pi / 360) * t * tier.Height / h;
    return {{-m, 0, t}, {b + m, 0, t}, {d + u + m, h, t}, {d - m, h, t}};
}

void ExpectUnmoved(const C3DObject& flat, const std::vector<C3DPoint>& plain, int vertex,
                   const std::string& what) {
    const C3DPoint p = flat.GetVertex(vertex);
    const C3DPoint q = plain[static_cast<size_t>(vertex - 4)];
    EXPECT_NEAR(p.x, q.x, 1e-12) << what << " vertex " << vertex;
    EXPECT_NEAR(p.y, q.y, 1e-12) << what << " vertex " << vertex;
}

struct SquareEndCase {
    const char* Name;
    std::vector<TierSpec> Tiers;
    int Tier;
    // Ends of the flat tile (its foot at y = 0, its head at y = h) that must stay square.
    bool FootSquare, HeadSquare;
};

TEST(MiterEnds, SteepEndBevelsStaySquareAndTheTileKeepsItsSize) {
    const std::vector<SquareEndCase> cases = {
        {"a flat ring under a cylinder, its free bottom end",
         {{12, 0, 4, 16, 0.25}, {12, 6, 4, 4, 0.25}},
         0,
         true,
         false},
        {"a flat lid on a cone, its free top end",
         {{8, 5, 4, 10, 0.25}, {8, 0, 0, 4, 0.25}},
         1,
         false,
         true},
        {"a nearly flat ring alone, both ends", {{12, 0.001, 4, 16, 0.25}}, 0, true, true},
        {"a nearly flat bowl ring alone, both ends", {{12, 0.001, 16, 4, 0.25}}, 0, true, true},
        {"a flat ring folded back onto a flaring one, its foot",
         {{12, 0.01, 16, 4, 0.25}, {12, 0, 4, 16, 0.25}},
         1,
         true,
         true},
        {"a flaring ring under a flat one folded back onto it, its top end (the foot)",
         {{12, 0.01, 16, 4, 0.25}, {12, 0, 4, 16, 0.25}},
         0,
         true,
         true},
        {"a ring of slope 8 degrees on top, both ends",
         {{12, 6 * std::tan(8 * Pi / 180), 4, 16, 1}},
         0,
         true,
         true},
    };
    for (const SquareEndCase& c : cases) {
        Built built;
        BuildMitered(built, c.Tiers);
        const Tier& tier = built.Model.Tiers[static_cast<size_t>(c.Tier)];
        const C3DObject* flat = FlatTile(built, c.Tier);
        ASSERT_NE(flat, nullptr) << c.Name;
        const std::vector<C3DPoint> plain = PlainOutside(tier, IsWiderAtTop(tier));
        if (c.FootSquare) {
            ExpectUnmoved(*flat, plain, 4, c.Name);
            ExpectUnmoved(*flat, plain, 5, c.Name);
        }
        if (c.HeadSquare) {
            ExpectUnmoved(*flat, plain, 6, c.Name);
            ExpectUnmoved(*flat, plain, 7, c.Name);
        }
        // Whatever the ends, the outside surface stays within a few thicknesses of the inside.
        const CTileMeasurement m = MeasureTile(built.View.Model, built.Model, c.Tier);
        const double t = tier.Thickness;
        EXPECT_NEAR(m.Outside.Base, m.Inside.Base, 8 * t) << c.Name;
        EXPECT_NEAR(m.Outside.Top, m.Inside.Top, 8 * t) << c.Name;
        EXPECT_NEAR(m.Outside.Height, m.Inside.Height, 8 * t) << c.Name;
        EXPECT_GT(m.Outside.Height, 0.0) << c.Name;
        // The ring keeps its hole: no tile reaches the axis.
        for (int k = 0; k < built.View.Model.TileModel.Count(); ++k) {
            const C3DObject* tile = built.View.Model.TileModel.Get(k);
            for (int v = 0; v < tile->VertexCount(); ++v) {
                const C3DPoint p = tile->GetVertex(v);
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                    << c.Name;
                EXPECT_LT(std::hypot(p.x, p.y), 20.0) << c.Name;
            }
        }
    }
}

// Outward unit normal of the inside face of a placed tile (corners 0 to 3 span it).
C3DPoint InsideNormal(const C3DObject& tile) {
    const C3DPoint p0 = tile.GetVertex(0), p1 = tile.GetVertex(1), p3 = tile.GetVertex(3);
    C3DPoint normal = C3DPoint::Cross(p1 - p0, p3 - p0);
    normal.Normalize();
    const C3DPoint centre = p0 + p1 + tile.GetVertex(2) + p3;
    if (normal.x * centre.x + normal.y * centre.y < 0.0)
        normal.Scale(-1.0);
    return normal;
}

// The corners of a placed tile at the tier's bottom and top, each as inside left, inside right,
// outside left, outside right seen from outside. A tier wider at the top is built from its top
// end and turned over about the Y axis, which mirrors its ring: its tile j stands where tile
// n - j of another tier does, left and right exchanged.
struct EndCorners {
    int Bottom[4], Top[4];
};
EndCorners CornersOf(bool widerAtTop) {
    if (widerAtTop)
        return {{2, 3, 6, 7}, {1, 0, 5, 4}};
    return {{0, 1, 4, 5}, {3, 2, 7, 6}};
}
int TileAt(bool widerAtTop, int n, int j) {
    return widerAtTop ? (n - j) % n : j;
}

struct LevelledCase {
    int N;
    double Slope; // degrees from horizontal; above 90 for a ring wider at the top
    double T;
};

// A single tier has both ends levelled: on the floor and the top plane every outside edge lies
// t / sin S further out than the inside edge (S' = S, or 180 - S for a bowl), so each outside
// side is longer than the inside one by 2 tan(180 / n) t / sin S'.
TEST(MiterEnds, ASingleTierHasBothEndsExactlyOnTheFloorAndTopPlanes) {
    std::vector<LevelledCase> cases;
    for (int n : {3, 4, 5, 6, 8, 12, 24})
        for (double slope : {15.0, 30.0, 45.0, 60.0, 75.0, 90.0, 120.0, 150.0})
            for (double t : {0.125, 0.75, 2.0})
                cases.push_back({n, slope, t});
    for (const LevelledCase& c : cases) {
        const std::string name = std::to_string(c.N) + " tiles at " + std::to_string(c.Slope) +
                                 " deg, " + std::to_string(c.T) + " thick";
        // Inscribed interior diameters: the inside apothems are the half diameters.
        const double run = 5.0;
        const double height =
            c.Slope == 90.0 ? 10.0 : run * std::fabs(std::tan(c.Slope * Pi / 180));
        const double bottom = 40.0;
        const double top = c.Slope == 90.0  ? bottom
                           : c.Slope < 90.0 ? bottom - 2 * run
                                            : bottom + 2 * run;
        Built built;
        BuildMitered(built, {{static_cast<double>(c.N), height, top, bottom, c.T}});
        const double half = 3.14159265358979 / c.N;
        const double lean = std::sin(c.Slope * 3.14159265358979 / 180);
        const double insideBase = bottom * std::tan(half), insideTop = top * std::tan(half);
        const double grow = 2 * std::tan(half) * c.T / lean;
        const CTileMeasurement m = MeasureTile(built.View.Model, built.Model, 0);
        // (to the precision of the program's own pi)
        EXPECT_NEAR(m.Inside.Base, insideBase, 1e-6) << name;
        EXPECT_NEAR(m.Inside.Top, insideTop, 1e-6) << name;
        EXPECT_NEAR(m.Outside.Base, insideBase + grow, 1e-6) << name;
        EXPECT_NEAR(m.Outside.Top, insideTop + grow, 1e-6) << name;
        // Between two parallel planes the outside face is as long as the inside one.
        EXPECT_NEAR(m.Outside.Height, m.Inside.Height, 1e-6) << name;
        const EndCorners corners = CornersOf(c.Slope > 90.0);
        for (int j = 0; j < c.N; ++j) {
            const C3DObject* tile = built.View.Model.TileModel.Find(TileName(0, j));
            ASSERT_NE(tile, nullptr) << name;
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(tile->GetVertex(corners.Bottom[k]).z, 0.0, 1e-6) << name << " " << k;
                EXPECT_NEAR(tile->GetVertex(corners.Top[k]).z, height, 1e-6) << name << " " << k;
            }
        }
    }
}

struct JointCase {
    const char* Name;
    std::vector<TierSpec> Tiers;
};

// Where two tiers meet, every outside corner of both lies on the plane that bisects their inside
// faces, and each tile's outside corner is the one of the tile above: the joint is closed.
TEST(MiterEnds, TwoTiersMeetOnTheirBisectingPlaneWithClosedJoints) {
    const std::vector<JointCase> cases = {
        {"a cone under a steeper cone", {{8, 4, 14, 20, 0.75}, {8, 6, 10, 14, 0.75}}},
        {"a cylinder under a cone", {{8, 6, 14, 14, 0.5}, {8, 3, 6, 14, 0.5}}},
        {"a cone under a cylinder", {{6, 3, 12, 18, 1.0}, {6, 8, 12, 12, 1.0}}},
        {"a bowl ring under a cone", {{12, 3, 20, 14, 0.4}, {12, 5, 8, 20, 0.4}}},
        {"a cone under a bowl ring", {{5, 4, 10, 16, 0.3}, {5, 2, 13, 10, 0.3}}},
        {"a shallow dome band", {{4, 2, 16, 24, 0.75}, {4, 3, 6, 16, 0.75}}},
    };
    for (const JointCase& c : cases) {
        Built built;
        BuildMitered(built, c.Tiers);
        const int n = static_cast<int>(c.Tiers[0].N);
        const EndCorners below = CornersOf(IsWiderAtTop(built.Model.Tiers[0]));
        const EndCorners above = CornersOf(IsWiderAtTop(built.Model.Tiers[1]));
        for (int j = 0; j < n; ++j) {
            const bool lowerWider = IsWiderAtTop(built.Model.Tiers[0]);
            const bool upperWider = IsWiderAtTop(built.Model.Tiers[1]);
            const C3DObject* lower =
                built.View.Model.TileModel.Find(TileName(0, TileAt(lowerWider, n, j)));
            const C3DObject* upper =
                built.View.Model.TileModel.Find(TileName(1, TileAt(upperWider, n, j)));
            ASSERT_TRUE(lower != nullptr && upper != nullptr) << c.Name;
            // The plane holds the shared inside edge; its normal is the difference of the two
            // faces' normals.
            C3DPoint across = InsideNormal(*lower) - InsideNormal(*upper);
            ASSERT_GT(across.Length(), 1e-3) << c.Name;
            across.Normalize();
            const C3DPoint edge = lower->GetVertex(below.Top[0]);
            for (int k = 0; k < 4; ++k) {
                const C3DPoint p = lower->GetVertex(below.Top[k]);
                const C3DPoint q = upper->GetVertex(above.Bottom[k]);
                EXPECT_NEAR((p - edge).Dot(across), 0.0, 1e-6)
                    << c.Name << " tile " << j << " " << k;
                EXPECT_NEAR((q - edge).Dot(across), 0.0, 1e-6)
                    << c.Name << " tile " << j << " " << k;
                EXPECT_NEAR((p - q).Length(), 0.0, 1e-6) << c.Name << " tile " << j << " " << k;
            }
            // The assembly's own ends are level.
            for (int k : {2, 3}) {
                EXPECT_NEAR(lower->GetVertex(below.Bottom[k]).z, 0.0, 1e-6) << c.Name;
                EXPECT_NEAR(upper->GetVertex(above.Top[k]).z, c.Tiers[0].H + c.Tiers[1].H, 1e-6)
                    << c.Name;
            }
        }
    }
}

TEST(MiterEnds, TheFlatRingUnderACylinderStillMeetsTheCylinder) {
    Built built;
    BuildMitered(built, {{12, 0, 4, 16, 0.25}, {12, 6, 4, 4, 0.25}});
    // Its head meets the upright cylinder at a right angle: a 45 degree bevel, the outside corner
    // a thickness in from the inside edge along the tile, where the cylinder's outside face is.
    const C3DObject* flat = FlatTile(built, 0);
    const Tier& tier = built.Model.Tiers[0];
    const std::vector<C3DPoint> plain = PlainOutside(tier, false);
    for (int v : {6, 7}) {
        const C3DPoint moved = flat->GetVertex(v) - plain[static_cast<size_t>(v - 4)];
        EXPECT_NEAR(moved.y, -tier.Thickness, 1e-9) << v;
    }
    for (int j = 0; j < 12; ++j) {
        const C3DObject* ring = built.View.Model.TileModel.Find(TileName(0, j));
        const C3DObject* wall = built.View.Model.TileModel.Find(TileName(1, j));
        EXPECT_NEAR((ring->GetVertex(6) - wall->GetVertex(5)).Length(), 0.0, 1e-6) << j;
        EXPECT_NEAR((ring->GetVertex(7) - wall->GetVertex(4)).Length(), 0.0, 1e-6) << j;
    }
}

TEST(MiterEnds, ASlopeOfTwelveDegreesIsStillLevelled) {
    const double height = 6 * std::tan(12 * Pi / 180);
    Built built;
    BuildMitered(built, {{12, height, 4, 16, 0.25}});
    for (int j = 0; j < 12; ++j) {
        const C3DObject* tile = built.View.Model.TileModel.Find(TileName(0, j));
        for (int v : {4, 5})
            EXPECT_NEAR(tile->GetVertex(v).z, 0.0, 1e-7) << j << " " << v;
        for (int v : {6, 7})
            EXPECT_NEAR(tile->GetVertex(v).z, height, 1e-7) << j << " " << v;
    }
}

} // namespace
