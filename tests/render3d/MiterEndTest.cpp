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
    return built.View.PatternModel.Get(built.View.PatternIndexOfTier[static_cast<size_t>(tier)]);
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
        const CTileMeasurement m = MeasureTile(built.View, built.Model, c.Tier);
        const double t = tier.Thickness;
        EXPECT_NEAR(m.Outside.Base, m.Inside.Base, 8 * t) << c.Name;
        EXPECT_NEAR(m.Outside.Top, m.Inside.Top, 8 * t) << c.Name;
        EXPECT_NEAR(m.Outside.Height, m.Inside.Height, 8 * t) << c.Name;
        EXPECT_GT(m.Outside.Height, 0.0) << c.Name;
        // The ring keeps its hole: no tile reaches the axis.
        for (int k = 0; k < built.View.TileModel.Count(); ++k) {
            const C3DObject* tile = built.View.TileModel.Get(k);
            for (int v = 0; v < tile->VertexCount(); ++v) {
                const C3DPoint p = tile->GetVertex(v);
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                    << c.Name;
                EXPECT_LT(std::hypot(p.x, p.y), 20.0) << c.Name;
            }
        }
    }
}

TEST(MiterEnds, TheFlatRingUnderACylinderStillMeetsTheCylinder) {
    Built built;
    BuildMitered(built, {{12, 0, 4, 16, 0.25}, {12, 6, 4, 4, 0.25}});
    // Its head meets the upright cylinder at a right angle: a 45 degree bevel of t.
    const C3DObject* flat = FlatTile(built, 0);
    const Tier& tier = built.Model.Tiers[0];
    const double k = 1 / std::cos(30.0 * Pi / 180 * 0.3846153846153846);
    const std::vector<C3DPoint> plain = PlainOutside(tier, false);
    for (int v : {6, 7}) {
        const C3DPoint moved = flat->GetVertex(v) - plain[static_cast<size_t>(v - 4)];
        EXPECT_NEAR(moved.Length(), k * tier.Thickness, 1e-9) << v;
        EXPECT_LT(moved.y, 0.0) << v;
    }
}

TEST(MiterEnds, ASlopeOfTwelveDegreesIsStillLevelled) {
    Built built;
    BuildMitered(built, {{12, 6 * std::tan(12 * Pi / 180), 4, 16, 0.25}});
    const Tier& tier = built.Model.Tiers[0];
    const C3DObject* flat = FlatTile(built, 0);
    const std::vector<C3DPoint> plain = PlainOutside(tier, false);
    const double phi = std::asin(tier.Height / tier.TileHeight);
    const double k = 1 / std::cos(30.0 * Pi / 180 * 0.3846153846153846);
    for (int v = 4; v < 8; ++v) {
        const C3DPoint moved = flat->GetVertex(v) - plain[static_cast<size_t>(v - 4)];
        // (to the precision of the program's own pi)
        EXPECT_NEAR(moved.Length(), k * tier.Thickness / std::tan(phi), 1e-7) << v;
    }
}

} // namespace
