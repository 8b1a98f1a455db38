// The pieces laid flat from the tile solids: their sizes against the solver's, the grouping of
// equal tiles, the wider stretched tiles, the bowl rings, the templates and the allowance.
#include "render3d/RenderTestSupport.h"
#include "support/FlatGeometrySupport.h"

#include "pattern/PatternPieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const double Pi = 3.14159265358979;

struct Built {
    Assembly Model;
    C3DViewState View;
};

void Build(Built& built, bool mitered = false) {
    ASSERT_TRUE(SolveAll(built.Model));
    built.Model.Mitered = mitered;
    CopySettings(built.View, built.Model);
    BuildModel(built.View, built.Model);
}

using Trapezium = FlatTrapezium;

Trapezium Measure(const CFlatOutline& outline) {
    return MeasureTrapezium(outline, 1e-9);
}

std::vector<CPatternPiece> Pieces(const Built& built, const CPatternOptions& options,
                                  std::vector<std::string>* notes = nullptr) {
    std::vector<CPatternPiece> pieces;
    std::vector<std::string> kept;
    std::string error;
    EXPECT_TRUE(LayFlatPieces(built.View.Model, built.Model, options, pieces, kept, error))
        << error;
    if (notes != nullptr)
        *notes = kept;
    return pieces;
}

CPatternOptions TiersOnly() {
    CPatternOptions o;
    o.TopTemplate = o.BottomTemplate = false;
    return o;
}

TEST(PatternPiecesTest, EqualTilesOfATierAreOneOutlineWithTheSolversSizes) {
    Built built;
    built.Model = MakeAssembly({{8, 10, 3, 16, 0.125}, {6, 4, 2, 3, 0.25}});
    Build(built);
    const std::vector<CPatternPiece> pieces = Pieces(built, TiersOnly());
    ASSERT_EQ(pieces.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Tier& tier = built.Model.Tiers[i];
        const CPatternPiece& piece = pieces[i];
        EXPECT_EQ(piece.Layer, "Tier " + std::to_string(i));
        EXPECT_EQ(piece.Tier, i);
        EXPECT_EQ(piece.Tiles.size(), static_cast<size_t>(tier.NumTiles));
        EXPECT_EQ(piece.Label, "T" + std::to_string(i) + " tiles 0-" +
                                   std::to_string(static_cast<int>(tier.NumTiles) - 1));
        ASSERT_EQ(piece.Outline.size(), 4u);
        EXPECT_GT(SignedArea(piece.Outline), 0.0);
        const Trapezium t = Measure(piece.Outline);
        EXPECT_NEAR(t.Foot, tier.TileBase, 1e-9);
        EXPECT_NEAR(t.Head, tier.TileTop, 1e-9);
        EXPECT_NEAR(t.Height, tier.TileHeight, 1e-9);
    }
}

TEST(PatternPiecesTest, OutsideSurfaceOfAMiteredTierIsTheMeasuredOutsideFace) {
    Built built;
    built.Model = MakeAssembly({{8, 10, 3, 16, 0.5}});
    Build(built, true);
    const CTileMeasurement m = MeasureTile(built.View.Model, built.Model, 0);
    CPatternOptions automatic = TiersOnly();
    CPatternOptions inside = TiersOnly();
    inside.Surface = PatternSurface::Inside;
    const Trapezium out = Measure(Pieces(built, automatic).at(0).Outline);
    const Trapezium in = Measure(Pieces(built, inside).at(0).Outline);
    EXPECT_NEAR(out.Foot, m.Outside.Base, 1e-9);
    EXPECT_NEAR(out.Head, m.Outside.Top, 1e-9);
    EXPECT_NEAR(out.Height, m.Outside.Height, 1e-9);
    EXPECT_NEAR(in.Foot, m.Inside.Base, 1e-9);
    EXPECT_NEAR(in.Head, m.Inside.Top, 1e-9);
    EXPECT_GT(out.Foot, in.Foot + 0.1);
}

TEST(PatternPiecesTest, StretchedTilesAreTheirOwnWiderOutlines) {
    struct Case {
        double StretchX, StretchY;
        std::vector<size_t> Counts;
        std::vector<double> Widening;
        // Which tiles each outline stands for, in runs.
        std::vector<std::string> Labels;
    };
    const std::vector<Case> cases = {
        // Outlines come in the order of their first tile; tile 0 is one of the stretched ones.
        {1.5, 0.0, {2, 6}, {1.5, 0.0}, {"T0 tiles 0, 4", "T0 tiles 1-3, 5-7"}},
        {1.0, 1.0, {4, 4}, {1.0, 0.0}, {"T0 tiles 0, 2, 4, 6", "T0 tiles 1, 3, 5, 7"}},
        {1.0,
         0.5,
         {2, 4, 2},
         {1.0, 0.0, 0.5},
         {"T0 tiles 0, 4", "T0 tiles 1, 3, 5, 7", "T0 tiles 2, 6"}},
    };
    for (const Case& c : cases) {
        Built built;
        built.Model = MakeAssembly({{8, 10, 3, 16, 0.125}});
        built.Model.StretchX = c.StretchX;
        built.Model.StretchY = c.StretchY;
        Build(built);
        const Tier& tier = built.Model.Tiers[0];
        const std::vector<CPatternPiece> pieces = Pieces(built, TiersOnly());
        ASSERT_EQ(pieces.size(), c.Counts.size()) << c.StretchX << " " << c.StretchY;
        for (size_t k = 0; k < pieces.size(); ++k) {
            EXPECT_EQ(pieces[k].Tiles.size(), c.Counts[k]);
            EXPECT_EQ(pieces[k].Label, c.Labels[k]);
            const Trapezium t = Measure(pieces[k].Outline);
            EXPECT_NEAR(t.Foot, tier.TileBase + c.Widening[k], 1e-9);
            EXPECT_NEAR(t.Head, tier.TileTop + c.Widening[k], 1e-9);
            EXPECT_NEAR(t.Height, tier.TileHeight, 1e-9);
        }
    }
}

TEST(PatternPiecesTest, BowlRingKeepsTheTiersBottomEdgeAtTheFoot) {
    Built built;
    built.Model = MakeAssembly({{8, 4, 16, 10, 0.125}});
    Build(built);
    const Tier& tier = built.Model.Tiers[0];
    const Trapezium t = Measure(Pieces(built, TiersOnly()).at(0).Outline);
    EXPECT_NEAR(t.Foot, tier.TileBase, 1e-9);
    EXPECT_NEAR(t.Head, tier.TileTop, 1e-9);
    EXPECT_GT(t.Head, t.Foot);
}

TEST(PatternPiecesTest, TemplatesAreTheRingsOfTheEndFaces) {
    Built built;
    built.Model = MakeAssembly({{8, 10, 3, 16, 0.125}});
    Build(built);
    CPatternOptions options;
    options.TierPieces = false;
    const std::vector<CPatternPiece> inside = Pieces(built, options);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0].Label, "Top");
    EXPECT_EQ(inside[1].Label, "Bottom");
    EXPECT_EQ(inside[1].Layer, "Bottom");
    EXPECT_EQ(inside[1].Tier, -1);
    // Inscribed inside diameters: the bottom opening is the octagon whose sides touch the
    // circle of diameter 16.
    ASSERT_EQ(inside[1].Outline.size(), 8u);
    EXPECT_NEAR(SignedArea(inside[1].Outline), 8 * 8 * 8 * std::tan(Pi / 8), 1e-6);
    EXPECT_NEAR(BoxOf(inside[1].Outline).Height(), 16.0, 1e-6);
    options.Surface = PatternSurface::Outside;
    const std::vector<CPatternPiece> outside = Pieces(built, options);
    EXPECT_GT(SignedArea(outside[1].Outline), SignedArea(inside[1].Outline) + 1.0);
}

// The ends of neighbouring faces meet to within the model's rounding, not exactly: each corner of
// the ring is one vertex, and no edge (the closing one included) has zero length.
TEST(PatternPiecesTest, TemplateRingsHaveOneCornerPerTileAndNoZeroLengthEdge) {
    struct Case {
        double Tiles, Top, Bottom;
    };
    for (const Case& c :
         std::vector<Case>{{8, 12, 30}, {8, 3, 16}, {12, 20, 47.3}, {5, 7, 100}, {24, 30, 13}}) {
        // The inside ring of a plain stack, and the outside ring of a mitered one, whose tiles
        // meet at their outside edges too.
        for (bool mitered : {false, true}) {
            Built built;
            built.Model = MakeAssembly({{c.Tiles, 6, c.Top, c.Bottom, 0.125}});
            Build(built, mitered);
            CPatternOptions options;
            options.TierPieces = false;
            options.Surface = mitered ? PatternSurface::Outside : PatternSurface::Inside;
            for (const CPatternPiece& piece : Pieces(built, options)) {
                const CFlatOutline& o = piece.Outline;
                EXPECT_EQ(o.size(), static_cast<size_t>(c.Tiles))
                    << piece.Label << " of " << c.Tiles << " tiles, " << c.Bottom << " base";
                double shortest = 1e9;
                for (size_t k = 0; k < o.size(); ++k) {
                    const CFlatPoint& a = o[k];
                    const CFlatPoint& b = o[(k + 1) % o.size()];
                    shortest = std::min(shortest, std::hypot(b.X - a.X, b.Y - a.Y));
                }
                // A side of the ring is the diameter times the sine of half the tiles' angle.
                EXPECT_GT(shortest, 0.5 * std::min(c.Top, c.Bottom) * std::sin(Pi / c.Tiles))
                    << piece.Label;
            }
        }
    }
}

// A pointed cone's outside surface closes its top with a speck a few tenths across: no template
// to cut. Tiles are never left out, however narrow.
TEST(PatternPiecesTest, TemplatesTooSmallToCutAreLeftOutWithANote) {
    Built built;
    built.Model = MakeAssembly({{8, 10, 0, 16, 0.125}});
    Build(built, true);
    CPatternOptions options;
    options.Surface = PatternSurface::Outside;
    std::vector<CPatternPiece> pieces = Pieces(built, options);
    ASSERT_EQ(pieces.size(), 3u);
    const CFlatBox top = BoxOf(pieces[1].Outline);
    ASSERT_EQ(pieces[1].Label, "Top");
    EXPECT_LT(std::min(top.Width(), top.Height()), 0.5);
    std::vector<std::string> notes;
    LeaveOutUncuttableTemplates(pieces, 0.0, notes);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].Label, "Bottom");
    EXPECT_EQ(notes,
              std::vector<std::string>{
                  "The Top template is too small for the allowance to cut and is left out."});

    // Beyond half an inch, four times the allowance is the bound.
    CPatternPiece narrowTile, small, fine;
    narrowTile.Tier = 0;
    narrowTile.Label = "T0-0";
    narrowTile.Outline = {{0, 0}, {0.1, 0}, {0.1, 3}, {0, 3}};
    small.Label = "Top";
    small.Outline = {{0, 0}, {0.7, 0}, {0.7, 0.7}, {0, 0.7}};
    fine.Label = "Bottom";
    fine.Outline = {{0, 0}, {0.9, 0}, {0.9, 0.9}, {0, 0.9}};
    for (const auto& [allowance, kept] : std::vector<std::pair<double, size_t>>{
             {0.0, 3}, {0.1, 3}, {0.2, 2}, {-0.2, 2}, {0.25, 1}}) {
        pieces = {narrowTile, small, fine};
        notes.clear();
        LeaveOutUncuttableTemplates(pieces, allowance, notes);
        EXPECT_EQ(pieces.size(), kept) << allowance;
        EXPECT_EQ(notes.size(), 3 - kept) << allowance;
        EXPECT_EQ(pieces[0].Label, "T0-0");
    }
}

TEST(PatternPiecesTest, ChosenTiersOnlyAndUnsolvedTiersLeftOutWithANote) {
    Built built;
    built.Model = MakeAssembly({{8, 10, 3, 16, 0.125}, {6, 4, 2, 3, 0.25}, {6, 2, 1, 2, 0.25}});
    Build(built);
    CPatternOptions options = TiersOnly();
    options.Tiers = {2, 0};
    std::vector<CPatternPiece> pieces = Pieces(built, options);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].Tier, 2);
    EXPECT_EQ(pieces[1].Tier, 0);

    built.Model.Tiers[1].Solved = 0;
    BuildModel(built.View, built.Model);
    std::vector<std::string> notes;
    pieces = Pieces(built, TiersOnly(), &notes);
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "Tier 1 has no solved tiles and is left out.");

    options.Tiers = {3};
    std::string error;
    EXPECT_FALSE(LayFlatPieces(built.View.Model, built.Model, options, pieces, notes, error));
    EXPECT_EQ(error, "There is no tier 3.");
}

// The distance between the lines through two parallel edges.
double EdgeGap(const CFlatPoint& a, const CFlatPoint& b, const CFlatPoint& c) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    return std::fabs((c.X - a.X) * dy - (c.Y - a.Y) * dx) / std::hypot(dx, dy);
}

TEST(PatternPiecesTest, AllowanceMovesParallelEdgesApartByTwiceItself) {
    for (double a : {0.0625, 0.25, -0.03125, -0.5}) {
        Built built;
        built.Model = MakeAssembly({{8, 10, 3, 16, 0.125}});
        Build(built);
        std::vector<CPatternPiece> pieces = Pieces(built, TiersOnly());
        const Trapezium before = Measure(pieces[0].Outline);
        const double sideBefore = SignedArea(pieces[0].Outline);
        std::string error;
        ASSERT_TRUE(ApplyAllowance(pieces, a, error)) << error;
        const CFlatOutline& grown = pieces[0].Outline;
        // Mitred corners: still four corners, no rounding.
        ASSERT_EQ(grown.size(), 4u) << a;
        const Trapezium after = Measure(grown);
        EXPECT_NEAR(after.Height, before.Height + 2 * a, 2e-6) << a;
        // The two side edges of a trapezium are not parallel; each moves out by a, so its
        // distance from the opposite corner of the far side grows accordingly, and the area
        // grows by perimeter x a plus the corner wedges.
        EXPECT_EQ(SignedArea(grown) > sideBefore, a > 0) << a;
        // The foot and the head stay parallel and are 2a further apart, measured square to them.
        EXPECT_NEAR(EdgeGap(grown[0], grown[1], grown[2]), before.Height + 2 * a, 2e-6) << a;
    }
}

TEST(PatternPiecesTest, AllowanceThatLeavesNothingIsRefused) {
    Built built;
    built.Model = MakeAssembly({{8, 10, 3, 16, 0.125}});
    Build(built);
    std::vector<CPatternPiece> pieces = Pieces(built, TiersOnly());
    std::string error;
    EXPECT_FALSE(ApplyAllowance(pieces, -3.0, error));
    EXPECT_EQ(error, "The allowance leaves nothing of piece T0 tiles 0-7.");
}

TEST(PatternPiecesTest, EveryTileCopyCarriesItsOwnNumber) {
    Built built;
    built.Model = MakeAssembly({{6, 4, 2, 3, 0.25}});
    built.Model.StretchX = 1.0;
    Build(built);
    CPatternOptions options = TiersOnly();
    options.TopTemplate = true;
    const std::vector<CPatternPiece> copies = CopiesForEveryTile(Pieces(built, options));
    std::vector<std::string> labels;
    for (const CPatternPiece& p : copies)
        labels.push_back(p.Label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"T0-0", "T0-3", "T0-1", "T0-2", "T0-4", "T0-5", "Top"}));
}

} // namespace

// The pieces read ring by ring, without a model of the whole, are those of the full build to the
// last bit, in the chosen order with the same notes: mitered ends that meet their neighbours,
// stretched rings, a ring wider at the top, a tier that is not solved and both templates.
TEST(PatternPiecesTest, RingByRingGivesThePiecesOfTheFullModel) {
    struct Case {
        bool Mitered;
        double Stretch;
        PatternSurface Surface;
        std::vector<int> Tiers;
    };
    const Case cases[] = {
        {false, 0.0, PatternSurface::Automatic, {}},
        {true, 0.0, PatternSurface::Outside, {}},
        {true, 1.5, PatternSurface::Automatic, {4, 2, 0, 2}},
        {false, 2.0, PatternSurface::Inside, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Mitered) + " " + std::to_string(c.Stretch));
        Built built;
        built.Model = MakeAssembly({{8, 3, 18, 20, 0.25},
                                    {12, 2, 15, 18, 0.5},
                                    {16, 4, 22, 15, 0.125},
                                    {8, 4, 20, 22, 0.25},
                                    {4, 3, 10, 20, 0.5}});
        built.Model.StretchX = built.Model.StretchY = c.Stretch;
        Build(built, c.Mitered);
        built.Model.Tiers[3].Solved = 0;
        BuildModel(built.View, built.Model);
        CPatternOptions options;
        options.Surface = c.Surface;
        options.Tiers = c.Tiers;
        std::vector<CPatternPiece> whole, rings;
        std::vector<std::string> wholeNotes, ringNotes;
        std::string error;
        ASSERT_TRUE(
            LayFlatPieces(built.View.Model, built.Model, options, whole, wholeNotes, error));
        ASSERT_TRUE(LayFlatPiecesRingByRing(built.View.Model, built.Model, options, rings,
                                            ringNotes, error))
            << error;
        EXPECT_EQ(ringNotes, wholeNotes);
        ASSERT_EQ(rings.size(), whole.size());
        ASSERT_GE(whole.size(), 4u);
        EXPECT_EQ(whole.back().Label, "Bottom");
        for (size_t k = 0; k < whole.size(); ++k) {
            SCOPED_TRACE(whole[k].Label);
            EXPECT_EQ(rings[k].Layer, whole[k].Layer);
            EXPECT_EQ(rings[k].Tier, whole[k].Tier);
            EXPECT_EQ(rings[k].Tiles, whole[k].Tiles);
            EXPECT_EQ(rings[k].Label, whole[k].Label);
            EXPECT_EQ(rings[k].Color, whole[k].Color);
            EXPECT_EQ(rings[k].Material, whole[k].Material);
            ASSERT_EQ(rings[k].Outline.size(), whole[k].Outline.size());
            for (size_t p = 0; p < whole[k].Outline.size(); ++p) {
                EXPECT_EQ(rings[k].Outline[p].X, whole[k].Outline[p].X);
                EXPECT_EQ(rings[k].Outline[p].Y, whole[k].Outline[p].Y);
            }
        }
    }
    Built built;
    built.Model = MakeAssembly({{8, 3, 18, 20, 0.25}});
    Build(built);
    CPatternOptions options;
    options.Tiers = {1};
    std::vector<CPatternPiece> pieces;
    std::vector<std::string> notes;
    std::string error;
    EXPECT_FALSE(
        LayFlatPiecesRingByRing(built.View.Model, built.Model, options, pieces, notes, error));
    EXPECT_EQ(error, "There is no tier 1.");
}
