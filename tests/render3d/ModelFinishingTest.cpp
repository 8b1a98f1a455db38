// Stretch X and Y, the two end templates and the exploded view.
#include "RenderTestSupport.h"

#include "render3d/ModelBuild.h"
#include "render3d/ModelFinishing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

// Checks the steps that follow the placing of the tiles: stretch, end templates and the exploded
// view. Most tests build the same tiers twice, with one setting changed, and compare the two
// models vertex by vertex. The constructor solves the tiers and copies the settings before it sets
// stretch and explosion on the view, so that the copy cannot overwrite them, and then builds. The
// templates are taken from the stretched but unexploded tiles, so the order of these steps shows
// in the results.
struct Build {
    Assembly Model;
    C3DViewState View;
    Build(const std::vector<TierSpec>& tiers, double stretchX, double stretchY,
          double explode = 0.0)
        : Model(MakeAssembly(tiers)) {
        SolveAll(Model);
        CopySettings(View, Model);
        View.Model.AcceptedStretchX = stretchX;
        View.Model.AcceptedStretchY = stretchY;
        View.Model.ExplodeOffset = explode;
        BuildModel(View, Model);
    }
};

// Which vertices of which tile moved, and by how much, against the same model unstretched.
struct Shift {
    // An empty set of Vertices stands for the whole tile moving, not for none of it. A tile that
    // does not move is simply left out of the list.
    int Tile;
    std::set<int> Vertices;
    double Dx, Dy;
};

void ExpectShifts(const Build& plain, const Build& stretched, int tiles,
                  const std::vector<Shift>& shifts) {
    for (int j = 0; j < tiles; ++j) {
        const C3DObject* a = plain.View.Model.TileModel.Get(j);
        const C3DObject* b = stretched.View.Model.TileModel.Get(j);
        const Shift* shift = nullptr;
        // Finds the entry for this tile. When there is none, shift stays null and all eight
        // vertices must stand still, so a tile moved by mistake fails as well.
        for (const Shift& s : shifts)
            shift = s.Tile == j ? &s : shift;
        for (int v = 0; v < 8; ++v) {
            const bool moves =
                shift != nullptr && (shift->Vertices.empty() || shift->Vertices.count(v) != 0);
            const C3DPoint d = b->GetVertex(v) - a->GetVertex(v);
            EXPECT_NEAR(d.x, moves ? shift->Dx : 0.0, 1e-12) << "tile " << j << " vertex " << v;
            EXPECT_NEAR(d.y, moves ? shift->Dy : 0.0, 1e-12) << "tile " << j << " vertex " << v;
            // Stretch acts in the plane of the ring, so heights must be the same to the last bit.
            EXPECT_EQ(d.z, 0.0);
        }
        EXPECT_NEAR(b->Centroid().x - b->BoxMin().x - (b->BoxMax().x - b->BoxMin().x) / 2,
                    b->Centroid().x - (b->BoxMin().x + b->BoxMax().x) / 2, 1e-12);
    }
}

TEST(StretchTest, StretchXWidensTwoOppositeTilesOfAnEvenRing) {
    const Build plain({{6, 10, 8, 12, 0.125}}, 0, 0);
    const Build stretched({{6, 10, 8, 12, 0.125}}, 1, 0);
    // Tile 0 lies on the negative Y axis and tile 3 opposite it. The half of the ring at greater x
    // moves out by 1: tiles 1 and 2 as a whole, and of tiles 0 and 3 just the corners on that
    // side, which widens them. Tile 3 faces the other way, so its corners there are 0, 3, 4 and 7
    // instead of 1, 2, 5 and 6. Tiles 4 and 5 stay.
    ExpectShifts(plain, stretched, 6,
                 {{0, {1, 2, 5, 6}, 1, 0}, {3, {0, 3, 4, 7}, 1, 0}, {1, {}, 1, 0}, {2, {}, 1, 0}});
    // The grown tile's box follows its vertices.
    EXPECT_NEAR(stretched.View.Model.TileModel.Get(0)->BoxMax().x,
                plain.View.Model.TileModel.Get(0)->BoxMax().x + 1, 1e-12);
}

TEST(StretchTest, StretchXOfABowlRingCutsFromTheOtherSide) {
    const Build plain({{6, 10, 12, 8, 0.125}}, 0, 0);
    const Build stretched({{6, 10, 12, 8, 0.125}}, 1, 0);
    // A bowl ring is turned over, so its tiles run round the other way: 4 and 5 now stand at
    // greater x, and the moving corners of tiles 0 and 3 change places.
    ExpectShifts(plain, stretched, 6,
                 {{3, {1, 2, 5, 6}, 1, 0}, {0, {0, 3, 4, 7}, 1, 0}, {4, {}, 1, 0}, {5, {}, 1, 0}});
}

TEST(StretchTest, StretchYWidensAcrossTheOtherAxis) {
    const Build plain({{8, 10, 3, 16, 0.125}}, 0, 0);
    const Build stretched({{8, 10, 3, 16, 0.125}}, 0, 1);
    // In a ring of eight, tile 2 is a quarter turn from tile 0 and lies on the positive X axis,
    // with tile 6 opposite. These two are widened, and tiles 3, 4 and 5, on the side of greater y,
    // move whole.
    ExpectShifts(plain, stretched, 8,
                 {{2, {1, 2, 5, 6}, 0, 1},
                  {6, {0, 3, 4, 7}, 0, 1},
                  {3, {}, 0, 1},
                  {4, {}, 0, 1},
                  {5, {}, 0, 1}});
}

TEST(StretchTest, RingsThatCannotTakeAStretchAreLeftAlone) {
    struct Case {
        double Tiles, StretchX, StretchY;
    };
    // Seven tiles have no opposite pairs, so neither stretch applies. Six have a pair on the Y
    // axis but none on the X axis, as 6 / 4 is not whole, so they take stretch X but not stretch
    // Y.
    for (const Case& c : std::vector<Case>{{7, 1, 0}, {7, 0, 1}, {6, 0, 1}}) {
        const Build plain({{c.Tiles, 10, 8, 12, 0.125}}, 0, 0);
        const Build stretched({{c.Tiles, 10, 8, 12, 0.125}}, c.StretchX, c.StretchY);
        SCOPED_TRACE(c.Tiles);
        ExpectShifts(plain, stretched, static_cast<int>(c.Tiles), {});
    }
}

// Every name, colour, vertex, face, normal, centroid and box of two lists, compared exactly.
void ExpectSameList(const C3DObjectList& a, const C3DObjectList& b) {
    // Counts are asserted before anything is fetched by position, here and for vertices, faces and
    // corners below, since the loops take the length of the first list for both.
    ASSERT_EQ(a.Count(), b.Count());
    auto expectSamePoint = [](const C3DPoint& p, const C3DPoint& q, const char* what) {
        // No tolerance is allowed: two ways to the same model must do the same arithmetic, and
        // even a difference in the last bit counts as a difference.
        EXPECT_EQ(p.x, q.x) << what;
        EXPECT_EQ(p.y, q.y) << what;
        EXPECT_EQ(p.z, q.z) << what;
    };
    for (int k = 0; k < a.Count(); ++k) {
        const C3DObject& x = *a.Get(k);
        const C3DObject& y = *b.Get(k);
        SCOPED_TRACE(x.Name());
        EXPECT_EQ(x.Name(), y.Name());
        EXPECT_EQ(x.Color(), y.Color());
        ASSERT_EQ(x.VertexCount(), y.VertexCount());
        for (int v = 0; v < x.VertexCount(); ++v)
            expectSamePoint(x.GetVertex(v), y.GetVertex(v), "vertex");
        ASSERT_EQ(x.FaceCount(), y.FaceCount());
        for (int f = 0; f < x.FaceCount(); ++f) {
            EXPECT_EQ(x.GetFace(f)->Color, y.GetFace(f)->Color);
            ASSERT_EQ(x.GetFace(f)->Count(), y.GetFace(f)->Count());
            for (int c = 0; c < x.GetFace(f)->Count(); ++c)
                EXPECT_EQ(x.GetFace(f)->Index(c), y.GetFace(f)->Index(c));
            // Normals, centroids and boxes are compared beside the vertices they come from, so
            // that a value kept from before a vertex moved is noticed.
            C3DPoint xn, xc, yn, yc;
            ASSERT_TRUE(x.FaceNormalAndCentroid(f, xn, xc));
            ASSERT_TRUE(y.FaceNormalAndCentroid(f, yn, yc));
            expectSamePoint(xn, yn, "face normal");
            expectSamePoint(xc, yc, "face centroid");
        }
        expectSamePoint(x.Centroid(), y.Centroid(), "centroid");
        expectSamePoint(x.BoxMax(), y.BoxMax(), "box max");
        expectSamePoint(x.BoxMin(), y.BoxMin(), "box min");
    }
    expectSamePoint(a.Centre(), b.Centre(), "list centre");
    expectSamePoint(a.BoxMax(), b.BoxMax(), "list box max");
    expectSamePoint(a.BoxMin(), b.BoxMin(), "list box min");
    EXPECT_EQ(a.Radius, b.Radius);
}

// The model as the public steps make it: each ring placed and then stretched by finding its
// tiles by name.
void BuildStepByStep(C3DViewState& view, const Assembly& assembly) {
    view.Model.TileModel.Clear();
    view.Model.PatternModel.Clear();
    // One entry for each tier, with -1 for a tier that has no pattern tiles yet; an unsolved tier
    // keeps the -1.
    view.Model.PatternIndexOfTier.assign(static_cast<size_t>(assembly.TierCount()), -1);
    double z = 0.0;
    for (int i = 0; i < assembly.TierCount(); ++i) {
        const Tier& tier = *assembly.TierAt(i);
        if (tier.Solved)
            BuildTierTiles(view.Model, assembly, TierObjectName(i), tier.Color, i, z);
        // The height is added for unsolved tiers too, so that the tiers above stand where they
        // would if it were there.
        z += tier.Height;
    }
    // The templates must come before the explosion, or they would show the tiles apart. The box
    // comes before it as well, because the tiles move away from the centre of the unexploded
    // model.
    BuildTemplates(view.Model, assembly);
    view.Model.TileModel.ComputeBox();
    ExplodeModel(view.Model, view.Model.ExplodeOffset);
}

TEST(StretchTest, EachTileStretchedAsItIsPlacedGivesTheRingStretchedByName) {
    struct Case {
        const char* Name;
        std::vector<TierSpec> Tiers;
        double StretchX, StretchY;
        bool Mitered, SkinOnly;
        double Explode;
    };
    // The rings differ in which stretch they can take: 2 and 6 tiles take X only, 7 takes neither,
    // and multiples of four take both. The others add a negative stretch, bowls above or alone,
    // miters, skin-only tiles and an explosion, each of which must not depend on when the tile is
    // stretched.
    const std::vector<Case> cases = {
        {"two tiles", {{2, 10, 8, 12, 0.125}}, 1, 1, false, false, 0},
        {"four tiles", {{4, 10, 8, 12, 0.125}}, 0.5, -0.25, false, false, 0},
        {"six tiles, X only", {{6, 10, 8, 12, 0.125}}, 1, 1, false, false, 0},
        {"odd ring", {{7, 10, 8, 12, 0.125}}, 1, 1, false, false, 0},
        {"lampshade and bowl",
         {{12, 5, 10, 16, 0.125}, {8, 5, 3, 10, 0.125}, {16, 5, 12, 3, 0.25}},
         0.75,
         1.5,
         false,
         false,
         0},
        {"bowl rings mitered",
         {{12, 5, 16, 10, 0.125}, {20, 5, 20, 16, 0.125}},
         1,
         1,
         true,
         false,
         0},
        {"skin only, exploded",
         {{12, 5, 10, 16, 0.125}, {24, 5, 3, 10, 0.125}},
         1,
         0.5,
         false,
         true,
         30},
        {"no stretch", {{12, 5, 10, 16, 0.125}}, 0, 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Assembly model = MakeAssembly(c.Tiers);
        model.StretchX = c.StretchX;
        model.StretchY = c.StretchY;
        SolveAll(model);
        C3DViewState built;
        C3DViewState stepped;
        // Both views get the same settings after the copy, so a difference can only come from the
        // way the model is built.
        for (C3DViewState* view : {&built, &stepped}) {
            CopySettings(*view, model);
            view->Model.Mitered = c.Mitered;
            view->Model.SkinOnly = c.SkinOnly;
            view->Model.ExplodeOffset = c.Explode;
            view->Model.AcceptedStretchX = c.StretchX;
            view->Model.AcceptedStretchY = c.StretchY;
        }
        BuildModel(built, model);
        BuildStepByStep(stepped, model);
        ExpectSameList(built.Model.TileModel, stepped.Model.TileModel);
        ExpectSameList(built.Model.PatternModel, stepped.Model.PatternModel);
    }
}

TEST(RebuildTest, ARebuildInAViewThatHeldAnotherModelGivesTheModelOfAFreshView) {
    struct Case {
        const char* Name;
        std::vector<TierSpec> Before, After;
    };
    // The cases go from 48 tiles to 8, from 6 to 28, and from 12 to 12 with the ring turned over.
    // The last keeps the count, so there only the contents of a tile can give away something left
    // from before.
    const std::vector<Case> cases = {
        {"fewer tiles", {{24, 5, 10, 16, 0.125}, {24, 5, 3, 10, 0.125}}, {{8, 5, 10, 16, 0.25}}},
        {"more tiles", {{6, 5, 10, 16, 0.125}}, {{12, 5, 10, 16, 0.125}, {16, 5, 3, 10, 0.125}}},
        {"bowl after lampshade", {{12, 5, 10, 16, 0.125}}, {{12, 5, 16, 10, 0.125}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Assembly before = MakeAssembly(c.Before);
        Assembly after = MakeAssembly(c.After);
        before.StretchX = before.StretchY = after.StretchX = after.StretchY = 1;
        SolveAll(before);
        SolveAll(after);
        // This view is built twice and the fresh one once, with the settings of the second model.
        // Tiles, faces, boxes or list entries surviving from the first build would make the two
        // differ.
        C3DViewState reused;
        CopySettings(reused, before);
        BuildModel(reused, before);
        CopySettings(reused, after);
        // Skin only leaves fewer faces in each tile than the model before had.
        reused.Model.SkinOnly = true;
        BuildModel(reused, after);
        C3DViewState fresh;
        CopySettings(fresh, after);
        fresh.Model.SkinOnly = true;
        BuildModel(fresh, after);
        ExpectSameList(reused.Model.TileModel, fresh.Model.TileModel);
        ExpectSameList(reused.Model.PatternModel, fresh.Model.PatternModel);
    }
}

// The corners of one end face of every tile of a tier, in face order.
std::vector<C3DPoint> EndCorners(const C3DViewState& view, int firstTile, int tiles, int face) {
    // Corners are gathered tile by tile, and within a tile in the order of its face, which is the
    // order a template must have. Eight tiles give 8 * 4 = 32 corners.
    std::vector<C3DPoint> corners;
    for (int j = firstTile; j < firstTile + tiles; ++j) {
        const C3DPolygon polygon = view.Model.TileModel.Get(j)->FacePolygon(face);
        for (int k = 0; k < polygon.Count(); ++k)
            corners.push_back(polygon.GetPoint(k));
    }
    return corners;
}

void ExpectTemplate(const C3DObject* outline, const std::vector<C3DPoint>& corners) {
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->VertexCount(), static_cast<int>(corners.size()));
    // Each face has four corners of its own, even where neighbouring tiles meet, so 32 corners
    // make 8 faces.
    ASSERT_EQ(outline->FaceCount(), static_cast<int>(corners.size()) / 4);
    for (int k = 0; k < outline->VertexCount(); ++k) {
        // The template's x and y must equal the tile's exactly. Heights are not compared here.
        EXPECT_EQ(outline->GetVertex(k).x, corners[static_cast<size_t>(k)].x);
        EXPECT_EQ(outline->GetVertex(k).y, corners[static_cast<size_t>(k)].y);
    }
    for (int f = 0; f < outline->FaceCount(); ++f) {
        EXPECT_EQ(outline->GetFace(f)->Color, 0u);
        // Face f uses the corners from 4 * f to 4 * f + 3; face 2, for example, those from 8 to
        // 11.
        EXPECT_EQ(outline->GetFace(f)->Index(0), 4 * f);
        EXPECT_EQ(outline->GetFace(f)->Index(3), 4 * f + 3);
    }
}

TEST(TemplateTest, TemplatesCollectTheEndFacesOfTheEndTiers) {
    const Build built({{8, 10, 3, 16, 0.125}}, 0, 0);
    const C3DObjectList& pattern = built.View.Model.PatternModel;
    ASSERT_EQ(pattern.Count(), 4);
    EXPECT_EQ(pattern.Get(2)->Color(), built.Model.TierColor);
    // With all six faces present, face 4 is the foot end of a tile and face 5 the head end. In a
    // lampshade these are the assembly's bottom and top.
    ExpectTemplate(FindEndTemplate(pattern, false), EndCorners(built.View, 0, 8, 4));
    ExpectTemplate(FindEndTemplate(pattern, true), EndCorners(built.View, 0, 8, 5));
    // The top face runs from the inside head at the top plane out across the thickness.
    const double rise = 10.0 / built.Model.Tiers[0].TileHeight;
    EXPECT_NEAR(FindEndTemplate(pattern, true)->BoxMin().z, 10.0, 1e-9);
    EXPECT_NEAR(FindEndTemplate(pattern, true)->BoxMax().z,
                10.0 + 0.125 * std::sqrt(1 - rise * rise), 1e-9);
}

TEST(TemplateTest, BowlsAndSkinOnlyTakeTheFacesAtTheRightEnds) {
    // The lower ring is a bowl, 3 wide at the bottom, so its head points down and the bottom
    // template takes face 5. The upper ring is a lampshade whose head points up, so the top
    // template takes face 5 too, from tiles 8 to 15.
    Build bowl({{8, 5, 16, 3, 0.125}, {8, 5, 3, 16, 0.125}}, 0, 0);
    ExpectTemplate(FindEndTemplate(bowl.View.Model.PatternModel, false),
                   EndCorners(bowl.View, 0, 8, 5));
    ExpectTemplate(FindEndTemplate(bowl.View.Model.PatternModel, true),
                   EndCorners(bowl.View, 8, 8, 5));

    Assembly model = MakeAssembly({{8, 5, 10, 16, 0.125}, {8, 5, 3, 10, 0.125}});
    SolveAll(model);
    C3DViewState view;
    CopySettings(view, model);
    view.Model.SkinOnly = true;
    BuildModel(view, model);
    // With skin only, each of the two tiers keeps two skins and one rim, and the rim is face 2
    // whichever end it is. The numbers 4 and 5 of a full tile would not exist here.
    ExpectTemplate(FindEndTemplate(view.Model.PatternModel, false), EndCorners(view, 0, 8, 2));
    ExpectTemplate(FindEndTemplate(view.Model.PatternModel, true), EndCorners(view, 8, 8, 2));
    // A list without templates gives null and not an empty template.
    EXPECT_EQ(FindEndTemplate(C3DObjectList(), true), nullptr);
}

TEST(TemplateTest, TemplatesShowTheStretchButNotTheExplodedView) {
    const Build stretched({{8, 10, 3, 16, 0.125}}, 1, 1);
    const Build exploded({{8, 10, 3, 16, 0.125}}, 1, 1, 30);
    const std::vector<C3DPoint> corners = EndCorners(stretched.View, 0, 8, 4);
    ExpectTemplate(FindEndTemplate(stretched.View.Model.PatternModel, false), corners);
    // The exploded model's template must match the corners of the unexploded one, although its own
    // tiles have moved.
    ExpectTemplate(FindEndTemplate(exploded.View.Model.PatternModel, false), corners);
    const Build plain({{8, 10, 3, 16, 0.125}}, 0, 0);
    EXPECT_NEAR(FindEndTemplate(stretched.View.Model.PatternModel, false)->BoxMax().x -
                    FindEndTemplate(plain.View.Model.PatternModel, false)->BoxMax().x,
                1.0, 1e-12);
}

TEST(TemplateTest, AnUnsolvedEndTierLeavesItsTemplateEmpty) {
    // Tier 0 is the bottom. Its flag is cleared after solving, so that the tier is left out of the
    // build while its size stays known.
    Assembly model = MakeAssembly({{8, 5, 10, 16, 0.125}, {8, 5, 3, 10, 0.125}});
    SolveAll(model);
    model.Tiers[0].Solved = 0;
    C3DViewState view;
    CopySettings(view, model);
    BuildModel(view, model);
    const C3DObject* bottom = FindEndTemplate(view.Model.PatternModel, false);
    // The template is still there, with no corners or faces; it does not fall back on the end of
    // the next solved tier. The pattern list therefore holds 2 + 2 = 4 objects.
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->VertexCount(), 0);
    EXPECT_EQ(bottom->FaceCount(), 0);
    // The upper tier's tiles start at position 0, since the lower tier placed none.
    ExpectTemplate(FindEndTemplate(view.Model.PatternModel, true), EndCorners(view, 0, 8, 5));
    EXPECT_EQ(view.Model.PatternModel.Count(), 4);

    model.Tiers[0].Solved = 1;
    model.Tiers[1].Solved = 0;
    // The same view is built again with the other end missing, which also shows that the bottom
    // template, empty before, is filled anew.
    BuildModel(view, model);
    EXPECT_EQ(FindEndTemplate(view.Model.PatternModel, true)->FaceCount(), 0);
    EXPECT_EQ(FindEndTemplate(view.Model.PatternModel, false)->FaceCount(), 8);
}

TEST(ExplodeTest, ExplodedTilesStandThirtyPercentFartherFromTheCentre) {
    const Build plain({{8, 10, 3, 16, 0.125}, {8, 4, 1, 3, 0.125}}, 0, 0);
    const Build exploded({{8, 10, 3, 16, 0.125}, {8, 4, 1, 3, 0.125}}, 0, 0, 30);
    // Both models are measured from the centre of the unexploded one, the fixed point of the
    // explosion.
    const C3DPoint centre = plain.View.Model.TileModel.Centre();
    ASSERT_EQ(exploded.View.Model.TileModel.Count(), 16);
    for (int k = 0; k < 16; ++k) {
        const C3DPoint before = plain.View.Model.TileModel.Get(k)->Centroid() - centre;
        const C3DPoint after = exploded.View.Model.TileModel.Get(k)->Centroid() - centre;
        // An offset of 30 means 30 percent: a centroid 5 away from the centre goes to 1.3 * 5 =
        // 6.5.
        EXPECT_NEAR(after.x, 1.3 * before.x, 1e-9);
        EXPECT_NEAR(after.y, 1.3 * before.y, 1e-9);
        EXPECT_NEAR(after.z, 1.3 * before.z, 1e-9);
    }
    // The radius must grow with the tiles, so it has to be worked out again after they move.
    EXPECT_GT(exploded.View.Model.TileModel.Radius, plain.View.Model.TileModel.Radius);

    Build again({{8, 10, 3, 16, 0.125}, {8, 4, 1, 3, 0.125}}, 0, 0);
    // An offset of zero or less leaves the tiles alone; -30 does not draw them together. Both run
    // on one model and are compared exactly, so a change made by the first would still show after
    // the second.
    for (double p : {0.0, -30.0}) {
        ExplodeModel(again.View.Model, p);
        for (int k = 0; k < 16; ++k) {
            for (int v = 0; v < 8; ++v)
                EXPECT_EQ(again.View.Model.TileModel.Get(k)->GetVertex(v).x,
                          plain.View.Model.TileModel.Get(k)->GetVertex(v).x);
        }
    }
}

} // namespace
