// Stock planning checked against what a maker would work out by hand: every piece inside its
// sheet and clear of its neighbours by the spacing and the kerf, each the area of its tile's
// trapezium, as many per colour as the cut list counts, sheets near the area bound, costs that
// add up, boards by the head-to-tail arithmetic, and the refusals.
#include "render3d/RenderTestSupport.h"
#include "support/FlatGeometrySupport.h"

#include "cutlist/CutList.h"
#include "stock/StockPlan.h"
#include "stock/StockReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Plans stock for small assemblies and compares the result with figures reached another way: tile
// areas from the solver's sizes, piece counts from the cut list, and boards filled by a loop in
// the test itself. A test first puts an assembly in Model, then Build colours and solves it and
// derives View from it; PlanStock needs both halves, so nothing can be planned before Build has
// run. The finished plan is judged mostly through PlacedOutline, which gives a piece's outline on
// its sheet for the checks of margins, gaps and areas. The last test covers refusals, where the
// wording of the message is the result.
struct Built {
    Assembly Model;
    C3DViewState View;
};

// Model must already hold its tiers. Colours go to tiers by index: a list shorter than the tiers
// leaves the rest as they were, and surplus colours are ignored. They are set first so that the
// view is built from tiers already coloured.
void Build(Built& built, const std::vector<COLORREF>& colours = {}) {
    for (size_t i = 0; i < colours.size() && i < built.Model.Tiers.size(); ++i)
        built.Model.Tiers[i].Color = colours[i];
    // A fatal assertion can stand only in a function returning void, which is why the result comes
    // back through the parameter. On failure it leaves Build, and the view is not built.
    ASSERT_TRUE(SolveAll(built.Model));
    CopySettings(built.View, built.Model);
    BuildModel(built.View, built.Model);
}

// Kind, grain and offcuts stay at CMaterial's defaults, and tests that need a grain or offcuts set
// them afterwards. The name is the same for all colours; the shopping list check relies on it.
CMaterial Sheet(COLORREF colour, double width, double height, double price) {
    CMaterial m;
    m.Color = colour;
    m.Name = "Glass";
    m.Width = width;
    m.Height = height;
    m.Price = price;
    return m;
}

const COLORREF Red = Rgb(255, 0, 0), Blue = Rgb(0, 0, 255), Brown = Rgb(139, 69, 19);

// Every piece within its sheet, the margin clear, and no two nearer than gap (less a
// millionth of an inch of rounding from the nester's whole numbers).
void ExpectPlacedSoundly(const CStockMaterialPlan& material, double margin, double gap) {
    // Sheets are judged one at a time, since only pieces on the same sheet can touch. The limits
    // come from the sheet's own size and not the material's, so an offcut is held to its smaller
    // edges.
    for (const CStockSheet& sheet : material.Layouts) {
        std::vector<CFlatOutline> outlines;
        for (const CStockPiece& piece : sheet.Pieces) {
            const CFlatOutline outline = PlacedOutline(material, piece);
            for (const CFlatPoint& p : outline) {
                EXPECT_GE(p.X, margin - 1e-5);
                EXPECT_GE(p.Y, margin - 1e-5);
                EXPECT_LE(p.X, sheet.Width - margin + 1e-5);
                EXPECT_LE(p.Y, sheet.Height - margin + 1e-5);
            }
            outlines.push_back(outline);
        }
        // Takes each pair once. Two outlines that are each out by the 1e-5 allowed at the margins
        // could close a gap by twice that, hence 2e-5 here.
        for (size_t a = 0; a < outlines.size(); ++a)
            for (size_t b = a + 1; b < outlines.size(); ++b)
                EXPECT_GE(OutlineGap(outlines[a], outlines[b]), gap - 2e-5)
                    << material.Method << " pieces " << a << " and " << b;
    }
}

// The area of a tier's tile from the solver's three sizes, the flat face being a trapezium.
double TileArea(const Tier& tier) {
    // With a top of 3, a base of 5 and a height of 2 this gives (3 + 5) / 2 * 2 = 8.
    return (tier.TileTop + tier.TileBase) / 2.0 * tier.TileHeight;
}

// Lengths are in inches. Method is what is asked for and MethodName what the plan must report
// having used; they are kept apart because Best leaves the choice to the planner.
struct PlacementCase {
    const char* Name;
    std::vector<TierSpec> Tiers;
    double Kerf, Spacing, Margin;
    MaterialGrain Grain;
    StockMethod Method;
    const char* MethodName;
};

class StockPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(StockPlacement, PiecesLieInsideApartAndTrue) {
    const PlacementCase& c = GetParam();
    Built built;
    built.Model = MakeAssembly(c.Tiers);
    // Colours alternate, so two tiers make one material each, while three tiers put the first and
    // third together on red and test a sheet shared by different shapes.
    std::vector<COLORREF> colours;
    for (size_t i = 0; i < c.Tiers.size(); ++i)
        colours.push_back(i % 2 == 0 ? Red : Blue);
    Build(built, colours);
    CMaterialLibrary library;
    library.Materials = {Sheet(Red, 12, 16, 5), Sheet(Blue, 10, 10, 3)};
    for (CMaterial& m : library.Materials)
        m.Grain = c.Grain;
    CStockOptions options;
    options.Kerf = c.Kerf;
    options.Spacing = c.Spacing;
    options.Margin = c.Margin;
    options.Method = c.Method;
    CStockPlan plan;
    std::string error;
    ASSERT_TRUE(PlanStock(built.View.Model, built.Model, library, options, plan, error)) << error;

    const CCutList list = MakeCutList(built.View.Model, built.Model);
    ASSERT_EQ(plan.Materials.size(), list.Totals.ByColor.size());
    for (const CStockMaterialPlan& material : plan.Materials) {
        // The saw takes its kerf out of the space between pieces, so the two add up: a spacing of
        // 0.05 and a kerf of 0.1 demand 0.15 between neighbours.
        ExpectPlacedSoundly(material, c.Margin, c.Spacing + c.Kerf);
        EXPECT_EQ(material.Method, c.MethodName);
        std::map<std::pair<int, int>, int> seen;
        int placed = 0;
        for (const CStockSheet& sheet : material.Layouts)
            for (const CStockPiece& piece : sheet.Pieces) {
                const int tier = material.Shapes[piece.Shape].Tier;
                // The sign of the area depends on which way round the outline runs, so only its
                // size is compared.
                const double area = std::fabs(SignedArea(PlacedOutline(material, piece)));
                EXPECT_NEAR(area, TileArea(built.Model.Tiers[tier]), 1e-6);
                // Along a grain a piece may not be turned at all, not even head to tail.
                if (c.Grain == MaterialGrain::Along)
                    EXPECT_EQ(piece.Rotation, 0);
                // Counts by tier and tile number, since tile numbers alone could repeat from one
                // tier to the next. No pair seen twice, together with a total equal to the cut
                // list's, means that no tile is missing and none is placed double.
                ++seen[{tier, piece.Tile}];
                ++placed;
            }
        // Every tile of the colour once, as many as the cut list counts.
        for (const auto& entry : seen)
            EXPECT_EQ(entry.second, 1);
        // Looked up by colour, so the check does not depend on the plan and the cut list naming
        // colours in the same order.
        const auto total =
            std::find_if(list.Totals.ByColor.begin(), list.Totals.ByColor.end(),
                         [&](const CCutListColorTotal& t) { return t.Color == material.Color; });
        ASSERT_NE(total, list.Totals.ByColor.end());
        EXPECT_EQ(placed, total->Pieces);
        EXPECT_EQ(material.Pieces, total->Pieces);
    }
}

// The same two tiers are nested and set in rows, with and without a grain, so a failure in one
// case alone points to the method or the grain. The cases with a kerf also widen the margin to
// 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockPlacement,
    testing::Values(
        PlacementCase{"Nested",
                      {{6, 4, 9, 11, 0.125}, {6, 3, 7, 9, 0.125}},
                      0.0,
                      0.125,
                      0.25,
                      MaterialGrain::None,
                      StockMethod::Nest,
                      "nest"},
        PlacementCase{"NestedWithKerf",
                      {{6, 4, 9, 11, 0.125}, {6, 3, 7, 9, 0.125}},
                      0.1,
                      0.05,
                      0.5,
                      MaterialGrain::None,
                      StockMethod::Nest,
                      "nest"},
        PlacementCase{"NestedGrainAlongNeverTurned",
                      {{6, 4, 9, 11, 0.125}, {6, 3, 7, 9, 0.125}},
                      0.0,
                      0.125,
                      0.25,
                      MaterialGrain::Along,
                      StockMethod::Nest,
                      "nest"},
        PlacementCase{"Rows",
                      {{6, 4, 9, 11, 0.125}, {6, 3, 7, 9, 0.125}},
                      0.1,
                      0.05,
                      0.5,
                      MaterialGrain::None,
                      StockMethod::Rows,
                      "rows"},
        PlacementCase{"RowsGrainAlongNeverTurned",
                      {{6, 4, 9, 11, 0.125}, {6, 3, 7, 9, 0.125}},
                      0.0,
                      0.125,
                      0.25,
                      MaterialGrain::Along,
                      StockMethod::Rows,
                      "rows"},
        // Many small pieces a sheet: beyond what is nested, so in rows whatever is asked.
        PlacementCase{"SmallPiecesInRows",
                      {{40, 1, 16, 18, 0.125}, {36, 1, 14, 16, 0.125}, {30, 1, 12, 14, 0.125}},
                      0.0,
                      0.0625,
                      0.25,
                      MaterialGrain::None,
                      StockMethod::Best,
                      "rows"}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.Name); });

TEST(StockPlan, ManySmallTilesTakeSheetsNearTheAreaBound) {
    Built built;
    // The spans run 28 to 30 for the first ring, 26 to 28 for the next and 6 to 8 for the last, so
    // neighbouring rings meet. That makes 12 * 48 = 576 tiles.
    std::vector<TierSpec> tiers;
    // A dome of 12 rings of 48 small tiles, narrowing to the top.
    for (int k = 0; k < 12; ++k)
        tiers.push_back({48, 1.0, 30.0 - 2.0 * (k + 1), 30.0 - 2.0 * k, 0.125});
    built.Model = MakeAssembly(tiers);
    Build(built);
    CMaterialLibrary library;
    // Build was given no colours, so the tiers share the assembly's own colour and one material
    // covers them all.
    library.Materials = {Sheet(built.Model.TierColor, 12, 12, 1)};
    CStockOptions options;
    options.Spacing = 0.0625;
    options.Margin = 0.125;
    CStockPlan plan;
    std::string error;
    ASSERT_TRUE(PlanStock(built.View.Model, built.Model, library, options, plan, error)) << error;
    ASSERT_EQ(plan.Materials.size(), 1u);
    double area = 0.0;
    for (const Tier& tier : built.Model.Tiers)
        area += TileArea(tier) * tier.NumTiles;
    const double usable = (12 - 0.25) * (12 - 0.25);
    // Fewer sheets than this cannot hold the tiles however well they are laid. A margin of 0.125
    // on both sides leaves 11.75 * 11.75 = 138.0625 square inches a sheet, so 1000 square inches
    // of tiles would need at least 8, and the check further down would then allow up to 11.
    const int bound = static_cast<int>(std::ceil(area / usable));
    EXPECT_NEAR(plan.Materials[0].PieceArea, area, 1e-6 * area);
    EXPECT_GE(plan.Materials[0].Bought, bound);
    // Trapezia head to tail leave slivers at the ends of rows and the spacing between them: a
    // fifth above the bound, and one sheet for the last row's rounding.
    EXPECT_LE(plan.Materials[0].Bought, static_cast<int>(std::ceil(bound * 1.2)) + 1);
    ExpectPlacedSoundly(plan.Materials[0], 0.125, 0.0625);
}

TEST(StockPlan, CostsAddUpAndFoilIsBoughtInWholeRolls) {
    Built built;
    built.Model = MakeAssembly({{6, 4, 9, 11, 0.125}, {8, 2, 5, 9, 0.125}, {5, 2, 3, 5, 0.125}});
    Build(built, {Red, Blue, Rgb(1, 2, 3)});
    CMaterialLibrary library;
    library.Materials = {Sheet(Red, 12, 16, 18.5), Sheet(Blue, 10, 10, 7.25)};
    library.HasFoil = true;
    library.Foil = {100.0, 9.95};
    CStockPlan plan;
    std::string error;
    ASSERT_TRUE(PlanStock(built.View.Model, built.Model, library, CStockOptions(), plan, error))
        << error;
    const double foil = MakeCutList(built.View.Model, built.Model).Totals.Foil;
    // Works on a plan already made: it fills in the foil's length, rolls and cost and brings them
    // into the total, so it has to follow PlanStock.
    PriceFoil(plan, foil, library);
    ASSERT_EQ(plan.Materials.size(), 3u);
    EXPECT_FALSE(plan.Materials[2].InLibrary);
    EXPECT_EQ(plan.Materials[2].Cost, 0.0);
    EXPECT_EQ(plan.Materials[2].Material.Width, 12.0);
    EXPECT_EQ(plan.Materials[2].Material.Height, 12.0);
    ASSERT_EQ(plan.Notes.size(), 1u);
    EXPECT_EQ(plan.Notes[0], "No material for #010203: 12 in by 12 in sheets priced 0.");
    double total = 0.0;
    for (const CStockMaterialPlan& m : plan.Materials) {
        int sheets = 0;
        double onSheets = 0.0;
        for (const CStockSheet& sheet : m.Layouts) {
            // An offcut is already owned and so is not counted as bought.
            sheets += sheet.Offcut ? 0 : 1;
            for (const CStockPiece& piece : sheet.Pieces)
                onSheets += std::fabs(SignedArea(PlacedOutline(m, piece)));
        }
        EXPECT_EQ(m.Bought, sheets);
        EXPECT_NEAR(m.Cost, sheets * m.Material.Price, 1e-9);
        // Waste is the area of the bought sheets less the pieces on them. Two sheets of 12 by 16
        // carrying 300 square inches of glass leave 384 - 300 = 84.
        EXPECT_NEAR(m.Waste, sheets * m.Material.Width * m.Material.Height - onSheets, 1e-6);
        total += sheets * m.Material.Price;
    }
    EXPECT_NEAR(plan.FoilLength, foil, 1e-9);
    // A part roll is paid for whole: 250 inches of foil from rolls of 100 would be 3 rolls,
    // costing 29.85.
    EXPECT_EQ(plan.FoilRolls, static_cast<int>(std::ceil(foil / 100.0)));
    EXPECT_NEAR(plan.FoilCost, plan.FoilRolls * 9.95, 1e-9);
    EXPECT_NEAR(plan.TotalCost, total + plan.FoilRolls * 9.95, 1e-9);
    const std::vector<std::string> shopping = ShoppingList(plan, DF_INCH | DF_FRAC);
    // One line for each of the three materials, including the one not in the library, and the foil
    // last.
    ASSERT_EQ(shopping.size(), 4u);
    EXPECT_EQ(shopping[0],
              std::to_string(plan.Materials[0].Bought) + " sheets of Glass (12 in by 16 in)");
    EXPECT_EQ(shopping[3], std::to_string(plan.FoilRolls) +
                               (plan.FoilRolls == 1 ? " roll of foil" : " rolls of foil"));
}

TEST(StockPlan, OffcutsAreFilledFirstAndNotBought) {
    Built built;
    built.Model = MakeAssembly({{6, 4, 9, 11, 0.125}});
    Build(built, {Red});
    CMaterialLibrary library;
    library.Materials = {Sheet(Red, 12, 16, 5)};
    // The second offcut is there to be passed over: a margin of 0.25 on each side leaves only half
    // an inch of it, too little for a tile.
    library.Materials[0].Offcuts = {{8.0, 6.0}, {1.0, 1.0}};
    CStockPlan plan;
    std::string error;
    ASSERT_TRUE(PlanStock(built.View.Model, built.Model, library, CStockOptions(), plan, error))
        << error;
    const CStockMaterialPlan& m = plan.Materials[0];
    ASSERT_FALSE(m.Layouts.empty());
    EXPECT_TRUE(m.Layouts[0].Offcut);
    EXPECT_EQ(m.OffcutsUsed, 1);
    EXPECT_EQ(m.Layouts[0].Width, 8.0);
    EXPECT_FALSE(m.Layouts[0].Pieces.empty());
    // Exactly one layout is the offcut, so the rest must be bought sheets.
    EXPECT_EQ(m.Bought, static_cast<int>(m.Layouts.size()) - 1);
    ExpectPlacedSoundly(m, 0.25, 0.125);
}

// n segments of foot F, head T and height h, turned head to tail, share each leaning cut: the
// run is n (F + T) / 2 + (F - T) / 2 long, and each of the n - 1 cuts between them takes the kerf
// square to the cut, k sqrt(h^2 + d^2) / h along the board, d = (F - T) / 2.
TEST(StockPlan, StripsAreCutHeadToTailWithAKerfPerCut) {
    Built built;
    built.Model = MakeAssembly({{12, 1.5, 10, 10.8, 0.75}, {16, 1.5, 9.2, 10, 0.75}});
    // Both tiers share one colour, so they are cut from the same boards but reported separately in
    // StripTiers.
    Build(built, {Brown, Brown});
    CMaterial walnut;
    walnut.Color = Brown;
    walnut.Name = "Walnut";
    walnut.Kind = MaterialKind::Strip;
    walnut.Width = 2.0;
    walnut.Length = 36.0;
    walnut.Price = 12.0;
    CMaterialLibrary library;
    library.Materials = {walnut};
    CStockOptions options;
    options.Kerf = 0.125;
    CStockPlan plan;
    std::string error;
    ASSERT_TRUE(PlanStock(built.View.Model, built.Model, library, options, plan, error)) << error;
    const CStockMaterialPlan& m = plan.Materials[0];
    ASSERT_EQ(m.StripTiers.size(), 2u);

    // The boards filled by hand: each tier's runs, a new board when the next piece would not
    // fit, a kerf between two runs on one board.
    int boards = 0;
    // Starting with a full board makes the first piece open a new one, with no special case. The
    // value carries over from tier to tier, so the second tier goes on where the first one's last
    // board ended.
    double used = 36.0, length = 0.0;
    for (int i = 0; i < 2; ++i) {
        const Tier& tier = built.Model.Tiers[i];
        // The formulas need the longer side as the foot, whichever of base and top that is;
        // otherwise d would be negative.
        const double f = std::max(tier.TileBase, tier.TileTop);
        const double t = std::min(tier.TileBase, tier.TileTop);
        const double h = tier.TileHeight, d = (f - t) / 2.0;
        // A leaning cut takes more of the board's length than the saw is thick. With h = 3 and d =
        // 4 the factor is 5 / 3, and a kerf of 0.125 uses about 0.208.
        const double kerf = 0.125 * std::sqrt(h * h + d * d) / h;
        const int n = static_cast<int>(tier.NumTiles);
        double tierLength = 0.0;
        int left = n;
        while (left > 0) {
            double start = used + 0.125;
            if (start + f > 36.0) {
                ++boards;
                start = 0.0;
            }
            // The first piece takes its whole foot f and each later one only half of f + t plus a
            // cut. With f = 5, t = 3 and a cut of 0.25, an empty board gives floor(31 / 4.25) + 1
            // = 8 pieces, a run of 34.75; a ninth would need 39. The test above leaves room for f,
            // so the result is at least 1 and the loop moves on.
            const int fit =
                static_cast<int>(std::floor((36.0 - start - f) / ((f + t) / 2 + kerf))) + 1;
            const int k = std::min(fit, left);
            // For a single piece this comes to (f + t) / 2 + (f - t) / 2 = f, its foot and no cut.
            const double run = k * (f + t) / 2.0 + d + (k - 1) * kerf;
            tierLength += run;
            used = start + run;
            left -= k;
        }
        EXPECT_EQ(m.StripTiers[i].Pieces, n);
        EXPECT_NEAR(m.StripTiers[i].Length, tierLength, 1e-6) << "tier " << i;
        length += tierLength;
    }
    EXPECT_EQ(m.Bought, boards);
    EXPECT_NEAR(m.Length, length, 1e-6);
    EXPECT_NEAR(m.Cost, boards * 12.0, 1e-9);
    // Neighbours on a board alternate and never overlap.
    for (const CStockSheet& board : m.Layouts) {
        // Written as k + 1 < size() because size() - 1 would wrap round to a huge number for an
        // empty list.
        for (size_t k = 0; k + 1 < board.Pieces.size(); ++k) {
            const CFlatOutline a = PlacedOutline(m, board.Pieces[k]);
            const CFlatOutline b = PlacedOutline(m, board.Pieces[k + 1]);
            // Only within one tier must neighbours be turned against each other. Where one tier's
            // run meets the next the shapes differ, and either way round is allowed.
            if (board.Pieces[k].Shape == board.Pieces[k + 1].Shape)
                EXPECT_NE(board.Pieces[k].Rotation, board.Pieces[k + 1].Rotation);
            EXPECT_GE(OutlineGap(a, b), 0.125 - 1e-6);
            for (const CFlatPoint& p : b)
                EXPECT_LE(p.X, 36.0 + 1e-6);
        }
    }
}

TEST(StockPlan, RefusesAPieceLargerThanItsSheetAndOptionsOutOfRange) {
    Built built;
    built.Model = MakeAssembly({{6, 4, 9, 11, 0.125}});
    Build(built, {Red});
    CMaterialLibrary library;
    library.Materials = {Sheet(Red, 4, 4, 5)};
    library.Materials[0].Name = "Ruby";
    CStockPlan plan;
    std::string error;
    EXPECT_FALSE(PlanStock(built.View.Model, built.Model, library, CStockOptions(), plan, error));
    const Tier& tier = built.Model.Tiers[0];
    // The sizes are formatted from the solved tile with the same flags, so the expected text
    // follows the solver and not a figure copied by hand.
    EXPECT_EQ(error, "T0-0 (" + FormatDimension(tier.TileBase, DF_INCH | DF_FRAC) + " in by " +
                         FormatDimension(tier.TileHeight, DF_INCH | DF_FRAC) +
                         " in) is larger than the sheet of Ruby (4 in by 4 in) whichever way it "
                         "may lie.");

    // Holds a pointer to the member to spoil, so that one loop can put a bad value into any of the
    // options.
    struct Bad {
        double CStockOptions::*Field;
        double Value;
        const char* Message;
    };
    // The NAN row matters because comparisons with it are false: a check asking only whether the
    // value is below the lower limit or above the upper one would let it through.
    for (const Bad& bad :
         {Bad{&CStockOptions::Kerf, -0.1, "The kerf must lie between 0 in and 1 in."},
          Bad{&CStockOptions::Spacing, NAN, "The spacing must lie between 0 in and 12 in."},
          Bad{&CStockOptions::Margin, 13, "The margin must lie between 0 in and 12 in."},
          Bad{&CStockOptions::Allowance, 5, "The allowance must lie between -4 in and 4 in."},
          Bad{&CStockOptions::SheetWidth, 0,
              "The sheet size must be above 0 and at most 1200 in."}}) {
        // Fresh defaults for each row, so just one option is out of range and the message can only
        // be about that one.
        CStockOptions options;
        options.*bad.Field = bad.Value;
        EXPECT_EQ(CheckStockOptions(options, DF_INCH | DF_FRAC), bad.Message);
        // The library still holds the 4 by 4 sheet that was refused above. Getting the option's
        // message and not the one about the piece shows that the options are judged first.
        EXPECT_FALSE(PlanStock(built.View.Model, built.Model, library, options, plan, error));
        EXPECT_EQ(error, bad.Message);
    }
}

} // namespace
