// The tile solids: what a build holds, where the tiles stand, the bowl rings built from their
// top, unsolved tiers, skin-only faces, the miters and the tile measurement.
#include "RenderTestSupport.h"

#include "render3d/ModelBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds small assemblies and checks the tile solids against geometry worked out by hand. A test
// solves its tiers, copies the assembly's settings to a view, and BuildModel then fills the view's
// two lists: the placed tiles, and the pattern tiles with the end templates. The order matters,
// since a tier whose Solved flag is zero gets no tiles. Vertices 0 to 3 are a tile's inside
// corners, foot edge first, and 4 to 7 the outside corners in the same order; the expected numbers
// here rest on that numbering.
const double Pi = 3.14159265;
const double Cos22 = std::cos(22.5 * Pi / 180.0);
// Half the angle of one side in a ring of eight. A side's length is the inscribed diameter times
// this, so a foot of 16 gives 16 * 0.41421 = 6.627. The eight decimals of Pi shift that product by
// about 8e-9, more than the default tolerance of ExpectPoint, so the expected corners depend on
// the exact value of Pi above.
const double Tan22 = std::tan(22.5 * Pi / 180.0);

void ExpectPoint(const C3DPoint& p, double x, double y, double z, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
    EXPECT_NEAR(p.z, z, tolerance);
}

struct Built {
    Assembly Model;
    C3DViewState View;
};

// Solves every tier, then builds the model with the given view settings.
void Build(Built& built, bool mitered = false, bool skinOnly = false) {
    // A failed ASSERT leaves only this helper, not the calling test, and the model is then never
    // built; the tests' own checks on the count or on a null tile stop them there.
    ASSERT_TRUE(SolveAll(built.Model));
    // Mitered is set on the assembly before its settings are copied, SkinOnly on the view after
    // the copy, so that the copy cannot overwrite it.
    built.Model.Mitered = mitered;
    CopySettings(built.View, built.Model);
    built.View.Model.SkinOnly = skinOnly;
    BuildModel(built.View, built.Model);
}

TEST(ModelBuildTest, NewDocumentGivesEightTilesStandingOnTheGround) {
    // A default Assembly is the new document. The checks of this test and the next show its one
    // tier: eight tiles, height 10, inscribed diameters of 16 at the bottom and 3 at the top.
    Built built;
    Build(built);
    const C3DObjectList& tiles = built.View.Model.TileModel;
    ASSERT_EQ(tiles.Count(), 8);
    for (int j = 0; j < 8; ++j) {
        const C3DObject* tile = tiles.Get(j);
        EXPECT_EQ(tile->Name(), "Tier 0 - Tile " + std::to_string(j));
        EXPECT_EQ(tile->FaceCount(), 6);
        EXPECT_EQ(tile->VertexCount(), 8);
        EXPECT_EQ(tile->Color(), DefaultTierColor);
        // The inside foot edge, vertices 0 and 1, stands on the ground, and the inside head edge,
        // 2 and 3, reaches the tier's full height.
        for (int v : {0, 1})
            EXPECT_NEAR(tile->GetVertex(v).z, 0.0, 1e-9) << j << " " << v;
        for (int v : {2, 3})
            EXPECT_NEAR(tile->GetVertex(v).z, 10.0, 1e-9) << j << " " << v;
    }
    const C3DObjectList& pattern = built.View.Model.PatternModel;
    // A solved tier adds two pattern objects with the same name, the flat tile and then the tilted
    // one, and the two templates follow: 2 * 1 + 2 = 4. The name alone therefore does not tell a
    // flat tile from a tilted one.
    ASSERT_EQ(pattern.Count(), 4);
    EXPECT_EQ(pattern.Get(0)->Name(), "Tier 0");
    EXPECT_EQ(pattern.Get(1)->Name(), "Tier 0");
    EXPECT_EQ(pattern.Get(2)->Name(), "Bottom");
    EXPECT_EQ(pattern.Get(3)->Name(), "Top");
    EXPECT_EQ(pattern.Get(0)->FaceCount(), 6);
}

TEST(ModelBuildTest, TilesCloseTheRingFromTheNegativeYAxis) {
    Built built;
    Build(built);
    const C3DObjectList& tiles = built.View.Model.TileModel;
    // With inscribed diameters the foot's inside edge lies at the inscribed radius, 8.
    const double b = 16 * Tan22;
    // Tile 0 is centred on the negative Y axis, so its foot runs from x = -3.314 to 3.314 at y =
    // -8.
    ExpectPoint(tiles.Get(0)->GetVertex(0), -b / 2, -8, 0);
    ExpectPoint(tiles.Get(0)->GetVertex(1), b / 2, -8, 0);
    // Vertex 1 of a tile and vertex 0 of the next are the same corner of the ring. A gap or
    // overlap between neighbours shows here, and the last tile is checked against the first below.
    for (int j = 1; j < 8; ++j) {
        const C3DPoint previous = tiles.Get(j - 1)->GetVertex(1);
        const C3DPoint start = tiles.Get(j)->GetVertex(0);
        ExpectPoint(start, previous.x, previous.y, previous.z);
    }
    // The ring closes, turning anticlockwise seen from above.
    ExpectPoint(tiles.Get(7)->GetVertex(1), -b / 2, -8, 0, 1e-7);
    EXPECT_GT(tiles.Get(1)->Centroid().x, tiles.Get(0)->Centroid().x);
    // The outside surface faces away from the axis.
    EXPECT_LT(tiles.Get(0)->GetVertex(4).y, tiles.Get(0)->GetVertex(0).y);
    // The head's inside edge lies at the top's inscribed radius.
    EXPECT_NEAR(tiles.Get(0)->GetVertex(3).y, -1.5, 1e-9);
    // The head edge has the side length of the top diameter, 3 * 0.41421 = 1.243. Vertex 2 lies on
    // the side of greater x, so the difference is positive.
    EXPECT_NEAR(tiles.Get(0)->GetVertex(2).x - tiles.Get(0)->GetVertex(3).x, 3 * Tan22, 1e-9);
}

TEST(ModelBuildTest, BowlRingIsBuiltFromItsTopAndTurnedOver) {
    Built built;
    built.Model = MakeAssembly({{8, 10, 16, 3, 0.125}});
    Build(built);
    const C3DObject* tile = built.View.Model.TileModel.Get(0);
    ASSERT_NE(tile, nullptr);
    // The tile is as wide at its foot as one of the lampshade with the same two diameters, because
    // a bowl's foot is its wide end, here the top of 16.
    const double b = 16 * Tan22;
    // The foot (the wide end) is at the top plane, centred on the negative Y axis.
    ExpectPoint(tile->GetVertex(0), b / 2, -8, 10, 1e-7);
    // Turning over is a half turn about the Y direction, not a mirroring: x changes sign and z
    // becomes 10 - z. The corner that stood at (-b/2, -8, 0) comes to (b/2, -8, 10), so vertices 0
    // and 1 change sides while y stays as it was.
    ExpectPoint(tile->GetVertex(1), -b / 2, -8, 10, 1e-7);
    EXPECT_NEAR(tile->GetVertex(2).z, 0.0, 1e-7);
    EXPECT_NEAR(tile->GetVertex(3).y, -1.5, 1e-7);
    EXPECT_TRUE(IsWiderAtTop(built.Model.Tiers[0]));
}

TEST(ModelBuildTest, WiderAtTopNeedsMoreThanATenThousandth) {
    struct Case {
        double Top, Bottom;
        bool Wider;
    };
    // Equal diameters are not wider, and neither is a difference of 0.0001; 0.0002 is. The margin
    // keeps rounding in a diameter from turning a straight ring into a bowl.
    const std::vector<Case> cases = {
        {16, 3, true}, {3, 16, false}, {10, 10, false}, {10.0001, 10, false}, {10.0002, 10, true},
    };
    for (const Case& c : cases) {
        Tier tier;
        tier.TopDiameter = c.Top;
        tier.BottomDiameter = c.Bottom;
        EXPECT_EQ(IsWiderAtTop(tier), c.Wider) << c.Top << " over " << c.Bottom;
    }
}

TEST(ModelBuildTest, UnsolvedTierLeavesItsGapAndMeasuresNothing) {
    Built built;
    built.Model = MakeAssembly({{8, 4, 12, 16, 0.125}, {6, 5, 8, 12, 0.125}});
    ASSERT_TRUE(SolveAll(built.Model));
    // The flag is cleared after solving, and the model is built by hand here, because the Build
    // helper would solve the tier again.
    built.Model.Tiers[0].Solved = 0;
    CopySettings(built.View, built.Model);
    BuildModel(built.View, built.Model);
    // Just the six tiles of the upper tier are there. They start at z = 4, the height of the tier
    // left out, and their heads reach 4 + 5 = 9, so an unsolved tier still takes up its height.
    ASSERT_EQ(built.View.Model.TileModel.Count(), 6);
    EXPECT_EQ(built.View.Model.TileModel.Get(0)->Name(), "Tier 1 - Tile 0");
    EXPECT_NEAR(built.View.Model.TileModel.BoxMin().z, 4.0, 1e-9);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(built.View.Model.TileModel.Get(k)->GetVertex(2).z, 9.0, 1e-9);

    // The upper tier's own tile is measured, not whatever lies at its old position.
    const Tier& upper = built.Model.Tiers[1];
    // The upper tier's pattern tiles stand at positions 0 and 1, since the lower tier added none.
    // A position worked out as twice the tier number would be 2, which is the bottom template.
    const CTileMeasurement measured = MeasureTile(built.View.Model, built.Model, 1);
    EXPECT_NEAR(measured.Inside.Base, upper.TileBase, 1e-12);
    EXPECT_NEAR(measured.Inside.Top, upper.TileTop, 1e-12);
    EXPECT_NEAR(measured.Inside.Height, upper.TileHeight, 1e-12);
    const CTileMeasurement none = MeasureTile(built.View.Model, built.Model, 0);
    EXPECT_EQ(none.Inside.Base, 0.0);
    EXPECT_EQ(none.Outside.Height, 0.0);
    // A tier number past the last one or below zero measures as zeros, just as an unsolved tier
    // does.
    EXPECT_EQ(MeasureTile(built.View.Model, built.Model, 2).Inside.Base, 0.0);
    EXPECT_EQ(MeasureTile(built.View.Model, built.Model, -1).Inside.Base, 0.0);
}

TEST(ModelBuildTest, SkinOnlyKeepsTheSkinsAndTheAssemblysEndRims) {
    struct Case {
        std::vector<TierSpec> Tiers;
        std::vector<int> FacesPerTier;
    };
    // Two skins are kept for each tile, and a rim just where the assembly ends. A single tier has
    // both rims, 2 + 2 = 4; of three tiers the middle one has none, giving 3, 2, 3. In the last
    // case the lower ring is a bowl, and its rim at the assembly's bottom is still the one that
    // stays.
    const std::vector<Case> cases = {
        {{{8, 10, 3, 16, 0.125}}, {4}},
        {{{8, 4, 14, 16, 0.125}, {8, 4, 10, 14, 0.125}, {8, 4, 6, 10, 0.125}}, {3, 2, 3}},
        {{{8, 10, 16, 3, 0.125}, {8, 4, 20, 16, 0.125}}, {3, 3}},
    };
    for (const Case& c : cases) {
        Built built;
        built.Model = MakeAssembly(c.Tiers);
        Build(built, false, true);
        ASSERT_EQ(built.View.Model.TileModel.Count(), 8 * static_cast<int>(c.Tiers.size()));
        // The tiles are listed tier by tier, eight to a tier, so k / 8 is the tier: tile 17
        // belongs to tier 2.
        for (int k = 0; k < built.View.Model.TileModel.Count(); ++k)
            EXPECT_EQ(built.View.Model.TileModel.Get(k)->FaceCount(),
                      c.FacesPerTier[static_cast<size_t>(k / 8)])
                << built.View.Model.TileModel.Get(k)->Name();
        // The pattern tiles keep all six faces.
        EXPECT_EQ(built.View.Model.PatternModel.Get(0)->FaceCount(), 6);
    }
}

TEST(ModelBuildTest, MeasureTileWithoutMitersGivesTheSolversSizes) {
    // A lampshade, a bowl, and a nearly upright ring with thick tiles. Without bevels the outside
    // is the same size as the inside, whatever the thickness.
    for (const TierSpec& spec :
         std::vector<TierSpec>{{8, 10, 3, 16, 0.125}, {8, 10, 16, 3, 0.125}, {12, 3, 9, 9.5, 1}}) {
        Built built;
        built.Model = MakeAssembly({spec});
        Build(built);
        const Tier& tier = built.Model.Tiers[0];
        const CTileMeasurement m = MeasureTile(built.View.Model, built.Model, 0);
        EXPECT_NEAR(m.Inside.Base, tier.TileBase, 1e-12);
        EXPECT_NEAR(m.Inside.Top, tier.TileTop, 1e-12);
        EXPECT_NEAR(m.Inside.Height, tier.TileHeight, 1e-12);
        EXPECT_NEAR(m.Outside.Base, tier.TileBase, 1e-12);
        EXPECT_NEAR(m.Outside.Top, tier.TileTop, 1e-12);
        EXPECT_NEAR(m.Outside.Height, tier.TileHeight, 1e-12);
    }
}

// The outside corners of a flat tile before the ends are bevelled.
std::vector<C3DPoint> UnbevelledOutside(const Tier& tier) {
    // The angle of one tile in degrees. The tangent below multiplies by Pi / 360 instead of Pi /
    // 180 because it needs half of this angle in radians.
    const double a = 360.0 / tier.NumTiles;
    const double t = tier.Thickness, h = tier.TileHeight;
    // The head is centred over the foot, so it is set in by d on either side. With diameters of 16
    // and 3 in a ring of eight, d = (6.627 - 1.243) / 2 = 2.692.
    const double b = tier.TileBase, u = tier.TileTop, d = (b - u) / 2;
    // How far the bevelled sides widen the outside on each side. Height / h is the sine of the
    // tile's slope, which makes the bevel smaller as the tile leans over. For eight tiles 0.125
    // thick, 10 high and 11.927 along the slope, m = 0.41421 * 0.125 * 0.8384 = 0.0434.
    const double m = std::tan(a * Pi / 360) * t * tier.Height / h;
    return {{-m, 0, t}, {b + m, 0, t}, {d + u + m, h, t}, {d - m, h, t}};
}

TEST(ModelBuildTest, MitersOfASingleTierLevelBothEnds) {
    Built built;
    Build(built, true);
    const Tier& tier = built.Model.Tiers[0];
    // In the flat tile y runs from foot to head and z is the thickness, so the move of a corner
    // can be read directly, without the tile's tilt.
    const C3DObject* flat = built.View.Model.PatternModel.Get(0);
    const std::vector<C3DPoint> plain = UnbevelledOutside(tier);
    const double phi = std::asin(tier.Height / tier.TileHeight);
    // Each outside corner goes a thickness x cot(slope) along the tile toward the foot (the
    // bottom end out to the ground, the top end back to the top plane), along its own side edge.
    const double along = tier.Thickness / std::tan(phi);
    // The sideways run of a side edge for each unit along the tile. A corner that slides along its
    // edge moves this much in x for each unit in y: 2.692 / 11.927 = 0.2257 for diameters of 16
    // and 3.
    const double lean = (tier.TileBase - tier.TileTop) / 2 / tier.TileHeight;
    for (int v = 4; v < 8; ++v) {
        const C3DPoint moved = flat->GetVertex(v) - plain[static_cast<size_t>(v - 4)];
        EXPECT_NEAR(moved.y, -along, 1e-9) << v;
        EXPECT_NEAR(std::fabs(moved.x), along * lean, 1e-9) << v;
        EXPECT_EQ(flat->GetVertex(v).z, tier.Thickness);
    }
    // Two places in the ring are checked, since the same bevel must come out level after each tile
    // is turned to its place. Without miters the outside head corners would stand above 10.
    for (const C3DObject* tile :
         {built.View.Model.TileModel.Get(0), built.View.Model.TileModel.Get(5)}) {
        EXPECT_NEAR(tile->GetVertex(4).z, 0.0, 1e-9);
        EXPECT_NEAR(tile->GetVertex(5).z, 0.0, 1e-9);
        EXPECT_NEAR(tile->GetVertex(6).z, 10.0, 1e-9);
        EXPECT_NEAR(tile->GetVertex(7).z, 10.0, 1e-9);
    }
    // With bevelled sides the outside is wider than the inside.
    const CTileMeasurement m = MeasureTile(built.View.Model, built.Model, 0);
    EXPECT_GT(m.Outside.Base, m.Inside.Base);
    // The bevels move outside corners only, so the inside keeps the solver's size.
    EXPECT_NEAR(m.Inside.Base, tier.TileBase, 1e-12);
}

TEST(ModelBuildTest, MitersBetweenTiersOfEqualSlopeLeaveTheSharedEnds) {
    Built built;
    // Both tiers go in by 3.25 over a height of 5: from radius 8 to 4.75, then from 4.75 to 1.5.
    // With equal slopes there is no angle at the joint to share between the tiers.
    built.Model = MakeAssembly({{8, 5, 9.5, 16, 0.125}, {8, 5, 3, 9.5, 0.125}});
    Build(built, true);
    const C3DObject* lower = built.View.Model.PatternModel.Get(0);
    // Each tier has two pattern objects, so the upper tier's flat tile is at position 2.
    const C3DObject* upper = built.View.Model.PatternModel.Get(2);
    const std::vector<C3DPoint> lowerPlain = UnbevelledOutside(built.Model.Tiers[0]);
    const std::vector<C3DPoint> upperPlain = UnbevelledOutside(built.Model.Tiers[1]);
    // The joint is the lower tile's head, corners 6 and 7, and the upper tile's foot, corners 4
    // and 5. They must stay where they are before any end is bevelled.
    for (int v : {6, 7}) {
        const C3DPoint p = lowerPlain[static_cast<size_t>(v - 4)];
        ExpectPoint(lower->GetVertex(v), p.x, p.y, p.z, 1e-9);
    }
    for (int v : {4, 5}) {
        const C3DPoint p = upperPlain[static_cast<size_t>(v - 4)];
        ExpectPoint(upper->GetVertex(v), p.x, p.y, p.z, 1e-9);
    }
    // The outer ends are still levelled.
    EXPECT_LT(lower->GetVertex(4).y, lowerPlain[0].y);
    EXPECT_LT(upper->GetVertex(7).y, upperPlain[3].y);
}

TEST(ModelBuildTest, FootDiameterOfZeroPlacesTheTilesAtTheAxis) {
    Built built;
    // Two opposite walls 0.5 thick fill the whole bottom diameter of 1, and with Interior off the
    // foot comes out at the axis itself.
    built.Model = MakeAssembly({{8, 4, 0.5, 1, 0.5}});
    built.Model.Interior = false;
    ASSERT_TRUE(SolveAll(built.Model));
    CopySettings(built.View, built.Model);
    BuildModel(built.View, built.Model);
    ASSERT_EQ(built.View.Model.TileModel.Count(), 8);
    ExpectPoint(built.View.Model.TileModel.Get(0)->GetVertex(0), 0, 0, 0);
    for (int k = 0; k < 8; ++k) {
        for (int v = 0; v < 8; ++v) {
            const C3DPoint p = built.View.Model.TileModel.Get(k)->GetVertex(v);
            // An edge of no length has no direction, and dividing by its length would give NaN.
            // One such value would spread to the box and the radius, so the corners and the list's
            // radius are all checked.
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
    }
    EXPECT_TRUE(std::isfinite(built.View.Model.TileModel.Radius));
}

TEST(ModelBuildTest, EverySolidCarriesItsTierTileAndKindBesideItsName) {
    EXPECT_EQ(TileName(3, 12), "Tier 3 - Tile 12");
    EXPECT_EQ(TierObjectName(0), "Tier 0");
    // The middle tier unsolved: the identities follow the tiers, not the positions in the lists.
    Built built;
    built.Model = MakeAssembly({{8, 4, 12, 16, 0.125}, {6, 5, 8, 12, 0.125}, {5, 3, 6, 8, 0.125}});
    ASSERT_TRUE(SolveAll(built.Model));
    // With the middle tier missing, tier 2 is the second tier in the lists, so an identity taken
    // from a list position would come out as 1.
    built.Model.Tiers[1].Solved = 0;
    CopySettings(built.View, built.Model);
    BuildModel(built.View, built.Model);
    struct Expected {
        C3DObjectKind Kind;
        int Tier, Tile;
        std::string Name;
    };
    std::vector<Expected> tiles, pattern;
    // The expected order is the order of building: 8 + 5 = 13 tiles; in the pattern list a flat
    // and a tilted tile for each solved tier, then the two templates. Pattern objects stand for a
    // whole tier and so carry -1 as their tile.
    for (const auto& [tier, count] : {std::pair{0, 8}, std::pair{2, 5}}) {
        for (int j = 0; j < count; ++j)
            tiles.push_back({C3DObjectKind::Tile, tier, j, TileName(tier, j)});
        pattern.push_back({C3DObjectKind::FlatTile, tier, -1, TierObjectName(tier)});
        pattern.push_back({C3DObjectKind::TiltedTile, tier, -1, TierObjectName(tier)});
    }
    pattern.push_back({C3DObjectKind::BottomTemplate, 0, -1, "Bottom"});
    // The top template belongs to the last tier, 2, and not to the count of solved tiers.
    pattern.push_back({C3DObjectKind::TopTemplate, 2, -1, "Top"});
    for (const auto& [list, expected] : {std::pair{&built.View.Model.TileModel, &tiles},
                                         std::pair{&built.View.Model.PatternModel, &pattern}}) {
        ASSERT_EQ(list->Count(), static_cast<int>(expected->size()));
        for (int k = 0; k < list->Count(); ++k) {
            const Expected& e = (*expected)[static_cast<size_t>(k)];
            const C3DObjectId& id = list->Get(k)->Id();
            SCOPED_TRACE(e.Name);
            EXPECT_EQ(id.Kind, e.Kind);
            EXPECT_EQ(id.Tier, e.Tier);
            EXPECT_EQ(id.Tile, e.Tile);
            EXPECT_EQ(list->Get(k)->Name(), e.Name);
        }
    }
    // A tile is found by its tier and place, and a tier or place with none gives nothing.
    const C3DObjectList& placed = built.View.Model.TileModel;
    EXPECT_EQ(placed.FindTile(0, 0), placed.Get(0));
    EXPECT_EQ(placed.FindTile(0, 7), placed.Get(7));
    // Tier 2 starts at position 8, right after the eight tiles of tier 0, because tier 1 takes no
    // places.
    EXPECT_EQ(placed.FindTile(2, 0), placed.Get(8));
    EXPECT_EQ(placed.FindTile(2, 4), placed.Get(12));
    // The pairs are the unsolved tier, the first place past the end of each ring, a tier past the
    // last, and negative numbers.
    for (const auto& [tier, tile] : {std::pair{1, 0}, std::pair{0, 8}, std::pair{2, 5},
                                     std::pair{3, 0}, std::pair{-1, 0}, std::pair{0, -1}})
        EXPECT_EQ(placed.FindTile(tier, tile), nullptr) << tier << " " << tile;
}

TEST(ModelBuildTest, RebuildDiscardsTheOldModelAndTheDrawList) {
    Built built;
    Build(built);
    // A draw list item points at a tile of the model. A rebuild replaces the tiles, so an item
    // left in the list would point at an object that is no longer the one it was drawn for.
    built.View.DrawList.Items.push_back({built.View.Model.TileModel.Get(0), 0, 0, {}});
    built.Model.Tiers[0].NumTiles = 6;
    ASSERT_TRUE(SolveAll(built.Model));
    BuildModel(built.View, built.Model);
    // Six tiles and not 8 + 6: the new tiles replace the old ones, and the pattern list too is
    // made anew instead of growing to eight.
    EXPECT_EQ(built.View.Model.TileModel.Count(), 6);
    EXPECT_EQ(built.View.Model.PatternModel.Count(), 4);
    EXPECT_TRUE(built.View.DrawList.Empty());
}

} // namespace
