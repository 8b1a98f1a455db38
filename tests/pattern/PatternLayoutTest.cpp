// The row layout: pieces inside the stock, never nearer each other than the spacing, turned head
// to tail so that trapezia nest, and the report of stock used and cover.
#include "render3d/RenderTestSupport.h"
#include "support/FlatGeometrySupport.h"

#include "pattern/PatternExport.h"
#include "pattern/PatternPieces.h"
#include "render3d/FlatOffset.h"
#include "render3d/PatternLayout.h"
#include "units/Dimension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

CPatternLayout Lay(const Assembly& input, CPatternOptions options) {
    Assembly assembly = input;
    EXPECT_TRUE(SolveAll(assembly));
    C3DViewState view;
    CopySettings(view, assembly);
    BuildModel(view, assembly);
    CPatternLayout layout;
    std::vector<std::string> notes;
    std::string error;
    EXPECT_TRUE(BuildPatternLayout(view.Model, assembly, options, layout, notes, error)) << error;
    return layout;
}

TEST(PatternLayoutTest, EveryTileOnTheStockKeepingTheSpacingHeadToTail) {
    struct Case {
        double Width, Spacing, Allowance;
    };
    for (const Case& c : std::vector<Case>{{24, 0.125, 0}, {18, 0.25, 0.0625}, {17, 0, -0.03}}) {
        CPatternOptions options;
        options.AllCopies = true;
        options.StockWidth = c.Width;
        options.Spacing = c.Spacing;
        options.Allowance = c.Allowance;
        const CPatternLayout layout =
            Lay(MakeAssembly({{8, 10, 3, 16, 0.125}, {12, 3, 2, 3, 0.125}}), options);
        // 8 + 12 tiles and the two templates.
        ASSERT_EQ(layout.Pieces.size(), 22u) << c.Width;
        double area = 0.0;
        for (size_t i = 0; i < layout.Pieces.size(); ++i) {
            const CFlatOutline& o = layout.Pieces[i].Piece.Outline;
            const CFlatBox box = BoxOf(o);
            EXPECT_GE(box.MinX, -1e-9);
            EXPECT_LE(box.MaxX, c.Width + 1e-9);
            EXPECT_GE(box.MinY, -1e-9);
            EXPECT_LE(box.MaxY, layout.Length + 1e-9);
            area += std::fabs(SignedArea(o));
            for (size_t j = 0; j < i; ++j)
                EXPECT_GE(OutlineGap(o, layout.Pieces[j].Piece.Outline), c.Spacing - 1e-6)
                    << layout.Pieces[i].Piece.Label << " " << layout.Pieces[j].Piece.Label;
        }
        EXPECT_NEAR(layout.PieceArea, area, 1e-9);
        EXPECT_NEAR(layout.Cover(), area / (c.Width * layout.Length), 1e-12);
    }
}

TEST(PatternLayoutTest, NeighbouringTrapeziaNestHeadToTail) {
    CPatternOptions options;
    options.AllCopies = true;
    options.TopTemplate = options.BottomTemplate = false;
    const CPatternLayout layout = Lay(MakeAssembly({{8, 10, 3, 16, 0.125}}), options);
    ASSERT_EQ(layout.Pieces.size(), 8u);
    const Assembly solved = [] {
        Assembly a = MakeAssembly({{8, 10, 3, 16, 0.125}});
        SolveAll(a);
        return a;
    }();
    const Tier& tier = solved.Tiers[0];
    // Each next piece stands on its head and its slanted side follows the previous piece's at
    // the spacing measured square to the sides: five pieces fit across 24 inches, three go on a
    // second row.
    for (size_t k = 0; k < layout.Pieces.size(); ++k)
        EXPECT_EQ(layout.Pieces[k].QuarterTurns, k % 2 == 0 ? 0 : 2) << k;
    const double b = tier.TileBase, u = tier.TileTop, h = tier.TileHeight;
    const double along = 0.125 * std::hypot((b - u) / 2, h) / h;
    auto rowLength = [&](int k) { return k * (b + u) / 2 + (b - u) / 2 + (k - 1) * along; };
    // The spacing is kept with a margin of about a hundred-thousandth of an inch per gap.
    EXPECT_NEAR(BoxOf(layout.Pieces[4].Piece.Outline).MaxX, rowLength(5) + 3e-5, 3e-5);
    EXPECT_NEAR(BoxOf(layout.Pieces[7].Piece.Outline).MaxX, rowLength(3) + 2e-5, 2e-5);
    EXPECT_NEAR(BoxOf(layout.Pieces[0].Piece.Outline).MaxY, 2 * h + 0.125, 1e-9);
    EXPECT_NEAR(BoxOf(layout.Pieces[7].Piece.Outline).MinY, 0.0, 1e-9);
    EXPECT_NEAR(layout.Length, 2 * h + 0.125, 1e-9);
}

TEST(PatternLayoutTest, PieceWiderThanTheStockIsRefusedOrTurned) {
    CPatternPiece wide;
    wide.Label = "T0-0";
    wide.Outline = {{0, 0}, {30, 0}, {30, 2}, {0, 2}};
    CPatternLayout layout;
    std::string error;
    ASSERT_TRUE(LayOutPieces({wide}, 24, 0.125, layout, error));
    EXPECT_EQ(layout.Pieces[0].QuarterTurns % 2, 1);
    EXPECT_NEAR(layout.Length, 30, 1e-12);
    wide.Outline = {{0, 0}, {30, 0}, {30, 25}, {0, 25}};
    EXPECT_FALSE(LayOutPieces({wide}, 24, 0.125, layout, error));
    EXPECT_EQ(error, "T0-0 is wider than the stock, whichever way it lies.");
}

TEST(PatternLayoutTest, ReportGivesPiecesStockAndCover) {
    CPatternPiece square;
    square.Label = "T0-0";
    square.Outline = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
    CPatternLayout layout;
    std::string error;
    ASSERT_TRUE(LayOutPieces({square, square, square}, 13, 0.5, layout, error));
    // Two squares in the first row (6 + 0.5 + 6), the third in a second row 0.5 below.
    EXPECT_NEAR(layout.Length, 12.5, 1e-9);
    EXPECT_EQ(
        PatternReport(layout, DF_INCH | DF_FRAC),
        (std::vector<std::string>{"Pieces: 3", "Stock used: 13 in by 12 1/2 in", "Cover: 66.5%"}));
    EXPECT_EQ(PatternReport(layout, DF_CM)[1], "Stock used: 33.02 cm by 31.75 cm");
    // A length just past a sixteenth is reported as the next sixteenth: stock cut to the
    // reported length is never short.
    square.Outline = {{0, 0}, {6, 0}, {6, 6.01}, {0, 6.01}};
    ASSERT_TRUE(LayOutPieces({square}, 13, 0.5, layout, error));
    EXPECT_EQ(PatternReport(layout, DF_INCH | DF_FRAC)[1], "Stock used: 13 in by 6 1/16 in");
    EXPECT_EQ(PatternReport(layout, DF_INCH)[1], "Stock used: 13 in by 6.01 in");
}

TEST(PatternLayoutTest, StockUsedRoundsUpOnlyPastARealExcess) {
    struct Case {
        double Length;
        int Flags;
        const char* Expected;
    };
    // The model's corners carry a few millionths of rounding; a real excess is anything from a
    // ten-thousandth of an inch up.
    for (const Case& c : std::vector<Case>{{16.0, DF_INCH | DF_FRAC, "24 in by 16 in"},
                                           {16.000003, DF_INCH | DF_FRAC, "24 in by 16 in"},
                                           {15.999997, DF_INCH | DF_FRAC, "24 in by 16 in"},
                                           {16.0001, DF_INCH | DF_FRAC, "24 in by 16 1/16 in"},
                                           {16.000003, DF_INCH, "24 in by 16 in"},
                                           {16.0002, DF_INCH, "24 in by 16.001 in"},
                                           {10.0 / 2.54 + 3e-6, DF_CM, "60.96 cm by 10 cm"},
                                           {10.0 / 2.54 + 1e-4, DF_CM, "60.96 cm by 10.001 cm"}}) {
        CPatternLayout layout;
        layout.StockWidth = 24;
        layout.Length = c.Length;
        EXPECT_EQ(PatternReport(layout, c.Flags)[1], std::string("Stock used: ") + c.Expected)
            << c.Length;
    }
}

// Outlines far beyond any stock, or not numbers at all, are refused by name instead of reaching
// the polygon library, which ends the program on coordinates out of its range.
TEST(PatternLayoutTest, OutlinesBeyondTheOffsetsRangeAreRefusedByName) {
    const double nan = std::nan("");
    struct Case {
        CFlatOutline Outline;
        double Distance;
        OffsetResult Expected;
    };
    const std::vector<Case> cases = {
        {{{0, 0}, {1e13, 0}, {1e13, 4}, {0, 4}}, 0.1, OffsetResult::OutOfRange},
        {{{0, 0}, {2, 0}, {2, -1e13}}, 0.1, OffsetResult::OutOfRange},
        {{{0, 0}, {2, 0}, {nan, 1}}, 0.1, OffsetResult::OutOfRange},
        {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 1e10, OffsetResult::OutOfRange},
        {{{0, 0}, {2, 0}, {2, 2}, {0, 2}},
         std::numeric_limits<double>::infinity(),
         OffsetResult::OutOfRange},
        {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, -1.5, OffsetResult::Vanished},
        {{{0, 0}, {5e8, 0}, {5e8, 2}, {0, 2}}, 0.5, OffsetResult::Done},
    };
    for (const Case& c : cases) {
        for (OffsetCorners corners : {OffsetCorners::Mitred, OffsetCorners::Round}) {
            CFlatOutline grown;
            EXPECT_EQ(OffsetOutline(c.Outline, c.Distance, corners,
                                    corners == OffsetCorners::Mitred ? 50.0 : 1e-5, grown),
                      c.Expected)
                << c.Outline[1].X << " by " << c.Distance;
        }
    }
    CFlatOutline grown;
    ASSERT_EQ(OffsetOutline(cases.back().Outline, 0.5, OffsetCorners::Mitred, 50.0, grown),
              OffsetResult::Done);
    EXPECT_NEAR(BoxOf(grown).Width(), 5e8 + 1.0, 1e-5);
    EXPECT_NEAR(BoxOf(grown).Height(), 3.0, 1e-5);

    CPatternPiece huge;
    huge.Label = "T0-0 x8";
    huge.Outline = cases[0].Outline;
    std::vector<CPatternPiece> pieces = {huge};
    std::string error;
    EXPECT_FALSE(ApplyAllowance(pieces, 0.0625, error));
    EXPECT_EQ(error, "T0-0 x8 is too large to lay out: check the design's sizes.");
    huge.Outline = {{0, 0}, {2, 0}, {2, 1e13}, {0, 1e13}};
    CPatternLayout layout;
    for (double spacing : {0.0, 0.125}) {
        error.clear();
        EXPECT_FALSE(LayOutPieces({huge}, 24, spacing, layout, error));
        EXPECT_EQ(error, "T0-0 x8 is too large to lay out: check the design's sizes.") << spacing;
    }
}

} // namespace

// The spans of an outline at many heights at once, as the layout takes them for outlines of
// thousands of corners (an end template), against each edge's own crossing worked out here: at
// every corner height (horizontal edges among them), between them and beyond the outline.
TEST(PatternLayoutTest, SpansAtManyHeightsAreEachEdgesCrossings) {
    std::srand(31);
    CFlatOutline outline;
    const int corners = 400;
    for (int k = 0; k < corners; ++k) {
        const double angle = 2.0 * 3.14159265358979 * k / corners;
        const double radius = 3.0 + (std::rand() % 100) / 50.0;
        // Heights on a coarse grid, so that many corners share one and some edges lie flat.
        outline.push_back({10.0 + radius * std::cos(angle),
                           std::round((5.0 + radius * std::sin(angle)) * 8.0) / 8.0});
    }
    std::vector<double> heights = {-1.0, 20.0};
    for (const CFlatPoint& p : outline)
        heights.push_back(p.Y);
    for (int k = 0; k < 300; ++k)
        heights.push_back((std::rand() % 12000) / 1000.0);
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    std::vector<CFlatSpan> spans;
    SpansAt(outline, heights, spans);
    ASSERT_EQ(spans.size(), heights.size());
    int hits = 0;
    for (size_t h = 0; h < heights.size(); ++h) {
        const double y = heights[h];
        double left = std::numeric_limits<double>::infinity(), right = -left;
        for (int k = 0; k < corners; ++k) {
            const CFlatPoint& a = outline[static_cast<size_t>(k)];
            const CFlatPoint& b = outline[static_cast<size_t>((k + 1) % corners)];
            if (y < std::min(a.Y, b.Y) || y > std::max(a.Y, b.Y))
                continue;
            if (a.Y == b.Y) {
                left = std::min({left, a.X, b.X});
                right = std::max({right, a.X, b.X});
            } else {
                const double x = a.X + (b.X - a.X) * ((y - a.Y) / (b.Y - a.Y));
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        SCOPED_TRACE(y);
        const bool hit = left <= right;
        ASSERT_EQ(spans[h].Hit, hit);
        if (!hit)
            continue;
        ++hits;
        EXPECT_NEAR(spans[h].Left, left, 1e-12);
        EXPECT_NEAR(spans[h].Right, right, 1e-12);
        double one = 0.0, other = 0.0;
        ASSERT_TRUE(SpanAt(outline, y, one, other));
        EXPECT_EQ(spans[h].Left, one);
        EXPECT_EQ(spans[h].Right, other);
    }
    EXPECT_GT(hits, 200);
    EXPECT_FALSE(spans.front().Hit);
    EXPECT_FALSE(spans.back().Hit);
}

// A long layout tells how far it has come, in order, and ends with every piece placed; the
// pieces come out in rows of whole squares, each where a grid of the stock's width puts it.
TEST(PatternLayoutTest, ALongLayoutReportsItsProgressAndKeepsEveryPieceInItsRow) {
    CPatternPiece square;
    square.Label = "T0-0";
    square.Outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const size_t count = 2 * LayoutProgressStep + 100;
    std::vector<std::pair<size_t, size_t>> told;
    CPatternLayout layout;
    std::string error;
    // Ten squares of 1 in with 1/4 in between fit across 12 in: 10 + 9 x 0.25 = 12.25 is too
    // much, so nine a row (9 + 8 x 0.25 = 11), each a few hundred-thousandths more apart than the
    // spacing, which the keepout rounds up.
    ASSERT_TRUE(
        LayOutPieces(std::vector<CPatternPiece>(count, square), 12, 0.25, layout, error,
                     [&told](size_t placed, size_t total) { told.emplace_back(placed, total); }));
    EXPECT_EQ(told,
              (std::vector<std::pair<size_t, size_t>>{
                  {LayoutProgressStep, count}, {2 * LayoutProgressStep, count}, {count, count}}));
    ASSERT_EQ(layout.Pieces.size(), count);
    const size_t rows = (count + 8) / 9;
    EXPECT_NEAR(layout.Length, rows * 1.0 + (rows - 1) * 0.25, 1e-6);
    for (size_t k = 0; k < count; k += 997) {
        const CFlatBox box = BoxOf(layout.Pieces[k].Piece.Outline);
        SCOPED_TRACE(k);
        EXPECT_NEAR(box.MinX, double(k % 9) * 1.25, 1e-3);
        EXPECT_NEAR(box.MaxY, layout.Length - double(k / 9) * 1.25, 1e-6);
    }
}
