// The tile solver: refusals and warnings with their texts and order, the four diameter
// interpretations, the tile sizes, Sticky Top and Bottom and what a refusal leaves behind.
#include "model/TileSolver.h"
#include "model/MemorySolverHost.h"
#include "model/SolverMessages.h"
#include "platform/RecordingUserPrompt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Eight decimals matter here: a more exact Pi would move 16 * Tan22 by about 8e-9, far past the
// tolerance of 1e-12 used below.
const double Pi = 3.14159265;
// 22.5 degrees is half the angle that one of 8 tiles takes up around the axis.
const double Cos22 = std::cos(22.5 * Pi / 180.0);
const double Tan22 = std::sin(22.5 * Pi / 180.0) / Cos22;

// The order is tile count, height, top, bottom, thickness, stretch x and y, and the tables below
// rely on it. Values left out at the end of a braced list keep these defaults, which are those of
// a new assembly's tier, so Solve({}) solves the default tier.
struct PanelInput {
    double N = 8, H = 10, Dt = 3, Db = 16, T = 0.125, SX = 0, SY = 0;
};

class SolverTest : public ::testing::Test {
protected:
    // Must be declared before Host, which is built from it, since members are initialized in the
    // order of their declaration.
    CRecordingUserPrompt Prompt;
    CMemorySolverHost Host{Prompt};
    Assembly Model;

    // Types all seven values into the panel and then solves once, so nothing from an earlier call
    // stays in the panel. The tier solved is the one Host.TierNum selects, and the cause decides
    // what else the solve touches.
    bool Solve(const PanelInput& in, RecalcCause cause = RecalcCause::StructuralChange()) {
        Host.SetPanelValue(PanelField::NumTiles, in.N);
        Host.SetPanelValue(PanelField::TierHeight, in.H);
        Host.SetPanelValue(PanelField::TopDiameter, in.Dt);
        Host.SetPanelValue(PanelField::BottomDiameter, in.Db);
        Host.SetPanelValue(PanelField::Thickness, in.T);
        Host.SetPanelValue(PanelField::StretchX, in.SX);
        Host.SetPanelValue(PanelField::StretchY, in.SY);
        return SolveTier(Model, Host, cause);
    }
};

struct RefusalCase {
    const char* Name;
    PanelInput In;
    const char* Message; // empty: refused without a message
};

TEST_F(SolverTest, RefusesBadValuesInOrderWithTheirMessages) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using namespace SolverMessages;
    // Rows with several bad values fix the order of the checks: with 2 tiles and everything else
    // negative, only the tile message may come. The kind of bad number matters too: NaN tiles
    // count as no whole number and infinite tiles as too many, while a NaN or infinite height
    // gives NoClosedShape.
    const std::vector<RefusalCase> cases = {
        {"two tiles", {2, 10, 3, 16}, Panels},
        {"three and a half tiles", {3.5, 10, 3, 16}, Panels},
        {"tiles before height", {2, -1, -1, -1, -1, -1, -1}, Panels},
        {"NaN tiles", {nan, 10, 3, 16}, Panels},
        {"too many tiles", {10001, 10, 3, 16}, TooManyPanels},
        {"a billion tiles", {1e9, 10, 3, 16}, TooManyPanels},
        {"infinite tiles", {inf, 10, 3, 16}, TooManyPanels},
        {"negative height", {8, -1, -1, -1, -1, -1, -1}, NegativeHeight},
        {"negative top", {8, 1, -1, -1, -1, -1, -1}, NegativeCap},
        {"negative bottom", {8, 1, 1, -1, -1, -1, -1}, NegativeBase},
        {"flat with no bottom", {8, 0, 10, 0}, ""},
        {"flat and narrower below", {8, 0, 12, 10}, NoPanelFit},
        {"no diameter", {8, 5, 0, 0}, NoDiameter},
        {"negative stretch x", {8, 5, 3, 16, -1, -1, 0}, NegativeStretch},
        {"negative stretch y before warnings", {7, 5, 3, 16, 0.125, 0, -1}, NegativeStretch},
        {"negative thickness", {8, 5, 3, 16, -1}, NegativeThickness},
        {"flat with equal diameters", {8, 0, 10, 10}, NoClosedShape},
        {"huge height", {8, 1e200, 3, 16}, HeightTooLarge},
        {"huge diameter", {8, 10, 3, 1e308}, BottomTooLarge},
        {"a top of ten trillion inches", {8, 4, 1e13, 20}, TopTooLarge},
        {"a height just over the bound", {8, 1000000.5, 3, 16}, HeightTooLarge},
        {"infinite height", {8, inf, 3, 16}, NoClosedShape},
        {"NaN height", {8, nan, 3, 16}, NoClosedShape},
        {"NaN thickness", {8, 10, 3, 16, nan}, NoClosedShape},
        {"NaN stretch", {8, 10, 3, 16, 0.125, nan}, NoClosedShape},
        {"a thickness of 1e300", {8, 10, 3, 16, 1e300}, ThicknessTooLarge},
        {"a thickness just over the bound", {8, 10, 3, 16, 1000000.5}, ThicknessTooLarge},
        {"a stretch x of 1e308", {8, 10, 3, 16, 0.125, 1e308}, StretchTooLarge},
        {"a stretch y of two million", {8, 10, 3, 16, 0.125, 0, 2e6}, StretchTooLarge},
        {"a huge stretch before the odd-count warning",
         {7, 10, 3, 16, 0.125, 1e7},
         StretchTooLarge},
    };
    for (const RefusalCase& c : cases) {
        // A new model and an empty message list keep one row from passing on what another left
        // behind.
        Model = Assembly();
        Prompt.Messages.clear();
        // A copy, not a reference, so that it still shows the old values after the solve.
        const Tier before = *Model.TierAt(0);
        EXPECT_FALSE(Solve(c.In)) << c.Name;
        // An empty text stands for a refusal that tells the user nothing, so even an empty message
        // would fail here.
        if (*c.Message == '\0')
            EXPECT_TRUE(Prompt.Messages.empty()) << c.Name;
        else
            EXPECT_EQ(Prompt.Messages, std::vector<std::string>{c.Message}) << c.Name;
        // A refusal must come before any input is stored: each value typed in the panel has to
        // leave the tier as it was.
        const Tier& after = *Model.TierAt(0);
        EXPECT_EQ(after.NumTiles, before.NumTiles) << c.Name;
        EXPECT_EQ(after.Height, before.Height) << c.Name;
        EXPECT_EQ(after.TopDiameter, before.TopDiameter) << c.Name;
        EXPECT_EQ(after.BottomDiameter, before.BottomDiameter) << c.Name;
        EXPECT_EQ(after.Thickness, before.Thickness) << c.Name;
        EXPECT_EQ(after.Solved, 0) << c.Name;
        EXPECT_FALSE(Host.ResultsValid) << c.Name;
        EXPECT_FALSE(Host.ResultsShown) << c.Name;
    }
}

TEST_F(SolverTest, LengthsOfAMillionInchesAreAccepted) {
    // The bound itself is allowed, for thickness and both stretches here and for height and both
    // diameters in the next solve. The table above has 1000000.5 as the first value refused.
    EXPECT_TRUE(Solve({8, 10, 3, 16, 1000000, 1000000, 1000000}));
    EXPECT_TRUE(Prompt.Messages.empty());
    EXPECT_EQ(Model.TierAt(0)->Thickness, 1000000);
    EXPECT_EQ(Model.StretchX, 1000000);
    EXPECT_EQ(Model.StretchY, 1000000);
    EXPECT_TRUE(Solve({8, 1000000, 1000000, 1000000, 0.125}));
    EXPECT_TRUE(Prompt.Messages.empty());
    // Equal diameters: the tile is as high as the tier.
    EXPECT_DOUBLE_EQ(Model.TierAt(0)->TileHeight, 1000000);
}

TEST_F(SolverTest, RefusalAfterAnEarlierSolveLeavesTheTierUnsolvedButKeepsItsInputs) {
    ASSERT_TRUE(Solve({}));
    // Kept to show that a refusal does not clear the old tile sizes. They stay readable, and only
    // Solved says that they no longer count.
    const double tileTop = Model.TierAt(0)->TileTop;
    EXPECT_FALSE(Solve({8, -2, 3, 16}));
    EXPECT_EQ(Model.TierAt(0)->Height, 10.0);
    EXPECT_EQ(Model.TierAt(0)->TileTop, tileTop);
    EXPECT_EQ(Model.TierAt(0)->Solved, 0);
}

TEST_F(SolverTest, DefaultTierGivesTheTileOfAnOctagonalShade) {
    ASSERT_TRUE(Solve({}));
    const Tier& t = *Model.TierAt(0);
    EXPECT_NEAR(t.TileTop, 3 * Tan22, 1e-12);
    EXPECT_NEAR(t.TileBase, 16 * Tan22, 1e-12);
    // The height is measured along the slope: the tier rises 10 while its flats move in by (16 -
    // 3) / 2 = 6.5, so the tile is the square root of 142.25, about 11.927.
    EXPECT_NEAR(t.TileHeight, std::sqrt(100 + 6.5 * 6.5), 1e-12);
    // The rounded sizes are written out as plain numbers, so these checks do not depend on the
    // formulas above.
    EXPECT_NEAR(t.TileTop, 1.243, 0.001);
    EXPECT_NEAR(t.TileBase, 6.627, 0.001);
    EXPECT_NEAR(t.TileHeight, 11.927, 0.001);
    EXPECT_EQ(t.Solved, 1);
    EXPECT_FALSE(Host.ResultsValid); // the pass, not the solver, sets it from the result
    EXPECT_TRUE(Host.ResultsShown);
    // The host is shown the very numbers stored in the tier, hence the exact comparison.
    EXPECT_EQ(Host.ResultTop, t.TileTop);
    EXPECT_EQ(Host.ResultBase, t.TileBase);
    EXPECT_EQ(Host.ResultHeight, t.TileHeight);
    EXPECT_TRUE(Prompt.Messages.empty());
}

// A typed tile count may not take the whole assembly past its bound; the tier's own count is
// replaced, not added, and a damaged negative count elsewhere hides nothing.
TEST_F(SolverTest, ACountThatPassesTheAssemblysBoundIsRefused) {
    // Tiers 0 to 98 keep 10,000 tiles each, tier 99 starts with 8 and tier 100 has the damaged
    // count.
    Tier big;
    big.NumTiles = 10000;
    Model.Tiers.assign(100, big);
    Model.Tiers[99].NumTiles = 8;
    Model.Tiers.push_back(big);
    Model.Tiers.back().NumTiles = -10000;
    Host.TierNum = 99;
    // 990,000 in the others: 10,000 more is exactly the bound.
    PanelInput in;
    in.N = 10000;
    EXPECT_TRUE(Solve(in));
    EXPECT_TRUE(Prompt.Messages.empty());
    // The sum is a full million although tier 100 holds -10,000, so a negative count adds nothing
    // and takes nothing away.
    EXPECT_EQ(Model.TotalTiles(), 1000000);
    // Solving a full tier again with its own count must pass. Were the old 10,000 not taken out
    // first, the sum would be 1,010,000 and the solve refused.
    Host.TierNum = 0;
    in.N = 10000;
    EXPECT_TRUE(Solve(in));
    // The other tiers already fill the bound, so even the smallest legal count is too much here.
    // Letting -10,000 lower the sum would wrongly leave room for it.
    Host.TierNum = 100;
    in.N = 3;
    EXPECT_FALSE(Solve(in));
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{SolverMessages::TooManyTilesInAssembly});
    EXPECT_EQ(Model.Tiers[100].NumTiles, -10000);
    EXPECT_EQ(Model.Tiers[100].Solved, 0);
}

// A pass over many tiers counts the assembly's tiles once and keeps the count up to date itself:
// every tier raised from 9,000 to 10,000 tiles in turn, 101 tiers (909,000 tiles), so the first
// 91 raises fit the bound and the last 10 are refused, with or without the pass's tally.
TEST_F(SolverTest, APassKeepsItsTileTotalAsEachSolveChangesIt) {
    for (bool withTally : {false, true}) {
        Tier tier;
        tier.NumTiles = 9000;
        Model.Tiers.assign(101, tier);
        Prompt.Messages.clear();
        // Built after the tiers are assigned, because it takes its starting total from the model.
        CTileTally tally(Model);
        int accepted = 0;
        for (int i = 0; i < Model.TierCount(); ++i) {
            Host.TierNum = i;
            PanelInput in;
            in.N = 10000;
            // The panel is filled by hand because the fixture's Solve has no way to pass a tally
            // on.
            Host.SetPanelValue(PanelField::NumTiles, in.N);
            Host.SetPanelValue(PanelField::TierHeight, in.H);
            Host.SetPanelValue(PanelField::TopDiameter, in.Dt);
            Host.SetPanelValue(PanelField::BottomDiameter, in.Db);
            Host.SetPanelValue(PanelField::Thickness, in.T);
            if (SolveTier(Model, Host, RecalcCause::FieldEdit(PanelField::NumTiles),
                          withTally ? &tally : nullptr))
                ++accepted;
        }
        // Each raise adds 1,000 tiles and 91,000 are free, so 91 raises fit and 101 - 91 = 10 are
        // refused, each with one message.
        const int fit = (1000000 - 909000) / 1000;
        EXPECT_EQ(accepted, fit) << withTally;
        EXPECT_EQ(Prompt.Messages.size(), static_cast<size_t>(101 - fit)) << withTally;
        EXPECT_EQ(Model.TotalTiles(), 909000 + 1000 * fit) << withTally;
        // The tally must agree with a fresh count after both accepted and refused solves; a
        // refused raise that was still added would show here.
        if (withTally)
            EXPECT_EQ(tally.Value(), Model.TotalTiles());
        // Tier 90 is the last one raised. Tier 91 is the first one refused and keeps its 9,000
        // tiles.
        EXPECT_EQ(Model.Tiers[fit - 1].NumTiles, 10000);
        EXPECT_EQ(Model.Tiers[fit].NumTiles, 9000);
        EXPECT_EQ(Model.Tiers[fit].Solved, 0);
    }
}

TEST_F(SolverTest, ThreeTilesAreEnough) {
    // The smallest count accepted, next to the two tiles refused above.
    EXPECT_TRUE(Solve({3, 10, 3, 16}));
}

// Inscribed chooses whether the given diameter runs across the flats or the corners, and Interior
// whether it is that of the inside or the outside.
struct InterpretationCase {
    bool Inscribed, Interior;
    double Expected; // InnerVertexDiameter of D = 10, T = 0.5, 8 tiles
};

TEST(InnerVertexDiameter, CoversTheFourInterpretations) {
    // The thickness counts on both sides, 2 * 0.5 = 1. Across the flats it comes off before the
    // division by the cosine, giving 10.824 inside and 9.741 outside. Across the corners the wall
    // is cut at a slant and takes 1 / Cos22 = 1.082, which leaves 8.918 from 10.
    const std::vector<InterpretationCase> cases = {
        {true, true, 10 / Cos22},
        {true, false, (10 - 1.0) / Cos22},
        {false, true, 10},
        {false, false, 10 - 1.0 / Cos22},
    };
    for (const InterpretationCase& c : cases)
        EXPECT_NEAR(InnerVertexDiameter(10, 0.5, 8, c.Inscribed, c.Interior), c.Expected, 1e-12)
            << c.Inscribed << c.Interior;
}

TEST_F(SolverTest, EveryInterpretationSolvesWithItsOwnInnerDiameters) {
    for (bool inscribed : {true, false}) {
        for (bool interior : {true, false}) {
            // Each combination starts from a new assembly, so no solved value is carried over from
            // the one before.
            Model = Assembly();
            Model.Inscribed = inscribed;
            Model.Interior = interior;
            ASSERT_TRUE(Solve({8, 10, 3, 16, 0.25}));
            // A tile's edge is a chord of the circle through the inner corners: the diameter times
            // the sine of half a tile's angle. For an inscribed, interior 16 this is 16 / cos *
            // sin, the same as the 16 * Tan22 of the default tier.
            const double s = std::sin(22.5 * Pi / 180.0);
            const double f = InnerVertexDiameter(16, 0.25, 8, inscribed, interior);
            const double g = InnerVertexDiameter(3, 0.25, 8, inscribed, interior);
            EXPECT_NEAR(Model.TierAt(0)->TileBase, s * f, 1e-12);
            EXPECT_NEAR(Model.TierAt(0)->TileTop, s * g, 1e-12);
        }
    }
}

TEST_F(SolverTest, CircumscribedExteriorRingsOfThickTiles) {
    Model.Inscribed = Model.Interior = false;
    ASSERT_TRUE(Solve({8, 10, 48, 48, 2.25}));
    // Two walls of 2.25 make 4.5, or 4.871 at the corners. That leaves 43.129, and times 0.3827
    // the edge is 16.50.
    const double expected = (48 - 4.5 / Cos22) * std::sin(22.5 * Pi / 180.0);
    EXPECT_NEAR(Model.TierAt(0)->TileTop, expected, 1e-12);
    EXPECT_NEAR(Model.TierAt(0)->TileBase, expected, 1e-12);
    EXPECT_NEAR(Model.TierAt(0)->TileTop, 16.50, 0.01);
    // With 17 tiles the half angle is only 180 / 17 = 10.59 degrees, so both the cosine and the
    // sine change and the edge drops to 7.98.
    ASSERT_TRUE(Solve({17, 10, 48, 48, 2.25}));
    EXPECT_NEAR(Model.TierAt(0)->TileTop, 7.98, 0.01);
    // Equal diameters leave no slope, so the tile is as high as the tier.
    EXPECT_NEAR(Model.TierAt(0)->TileHeight, 10.0, 1e-9);
}

TEST_F(SolverTest, TilesThickerThanTheRingStillSolveWithATopOfZero) {
    Model.Inscribed = Model.Interior = false;
    // Twice the thickness is 6, or 6.494 at the corners, more than either diameter. The inner
    // diameters become -3.494 and -2.494; the top is held at 0 while the base keeps its negative
    // size.
    ASSERT_TRUE(Solve({8, 10, 3, 4, 3}));
    EXPECT_EQ(Model.TierAt(0)->TileTop, 0.0);
    EXPECT_LT(Model.TierAt(0)->TileBase, 0.0);
}

TEST_F(SolverTest, AFlatRingIsMadeWhenTheBottomIsWider) {
    // With no height the tile is just the width of the ring, (12 - 10) / 2 = 1. The same ring with
    // its bottom narrower is in the refusal table.
    ASSERT_TRUE(Solve({8, 0, 10, 12}));
    EXPECT_NEAR(Model.TierAt(0)->TileHeight, 1.0, 1e-12);
}

// StoredX and StoredY are the values expected after the correction, not those typed.
struct StretchCase {
    const char* Name;
    double N, SX, SY;
    std::vector<std::string> Messages;
    double StoredX, StoredY;
};

TEST_F(SolverTest, StretchWarningsCorrectTheValueAndTheSolveGoesOn) {
    using namespace SolverMessages;
    // Stretch x needs an even count and stretch y a multiple of 4. Seven tiles lose both, six keep
    // x but lose y, and eight keep both. A stretch that is already 0 needs no correction and
    // brings no warning, as the second row shows.
    const std::vector<StretchCase> cases = {
        {"odd count, both set", 7, 1, 1, {StretchXOdd, StretchYNotFour}, 0, 0},
        {"odd count, x only", 7, 1, 0, {StretchXOdd}, 0, 0},
        {"six tiles, y set", 6, 1, 1, {StretchYNotFour}, 1, 0},
        {"eight tiles keep both", 8, 1, 2, {}, 1, 2},
    };
    for (const StretchCase& c : cases) {
        Model = Assembly();
        Prompt.Messages.clear();
        // Cleared for each row, and ResolveOnly is used because that cause does not set it, so
        // that only a warning can.
        Host.Modified = false;
        ASSERT_TRUE(Solve({c.N, 10, 3, 16, 0.125, c.SX, c.SY}, RecalcCause::ResolveOnly()))
            << c.Name;
        EXPECT_EQ(Prompt.Messages, c.Messages) << c.Name;
        EXPECT_EQ(Model.StretchX, c.StoredX) << c.Name;
        EXPECT_EQ(Model.StretchY, c.StoredY) << c.Name;
        // The corrected value has to reach the model, the accepted values and the panel alike;
        // otherwise the user would see a stretch that the solve did not use.
        EXPECT_EQ(Host.AcceptedStretchX, c.StoredX) << c.Name;
        EXPECT_EQ(Host.AcceptedStretchY, c.StoredY) << c.Name;
        EXPECT_EQ(Host.PanelValue(PanelField::StretchX), c.StoredX) << c.Name;
        EXPECT_EQ(Host.PanelValue(PanelField::StretchY), c.StoredY) << c.Name;
        // A warning marks the document modified even when nothing else would.
        EXPECT_EQ(Host.Modified, !c.Messages.empty()) << c.Name;
    }
}

TEST_F(SolverTest, OnlyAResolveLeavesTheDocumentUnmodified) {
    ASSERT_TRUE(Solve({}, RecalcCause::ResolveOnly()));
    EXPECT_FALSE(Host.Modified);
    ASSERT_TRUE(Solve({}, RecalcCause::StructuralChange()));
    EXPECT_TRUE(Host.Modified);
    // The solve before has just set the flag, so without this reset the next check would prove
    // nothing.
    Host.Modified = false;
    ASSERT_TRUE(Solve({}, RecalcCause::FieldEdit(PanelField::TierHeight)));
    EXPECT_TRUE(Host.Modified);
}

TEST_F(SolverTest, CausesOtherThanTheSevenFieldsAreIgnoredSilently) {
    ASSERT_TRUE(Solve({}));
    Host.Modified = false;
    // Neither of these is among the seven values that a solve reads from the panel.
    for (PanelField other : {PanelField::TierNum, PanelField::SetTileLimits}) {
        // The panel now holds a height of 20, and the model must still have 10 afterwards. Unlike
        // a refusal, an ignored cause leaves Solved as it was.
        EXPECT_FALSE(Solve({8, 20, 3, 16}, RecalcCause::FieldEdit(other)));
        EXPECT_EQ(Model.TierAt(0)->Height, 10.0);
        EXPECT_EQ(Model.TierAt(0)->Solved, 1); // nothing at all was touched
    }
    EXPECT_TRUE(Prompt.Messages.empty());
    EXPECT_FALSE(Host.Modified);
}

// Current is the tier being edited. The three diameters are those expected afterwards, and Posted
// is the number of full recalculations asked for.
struct StickyCase {
    const char* Name;
    int Current;
    PanelField Edited;
    bool StickyOn;
    double Tier0Top, Tier1Bottom, Tier2Bottom;
    int Posted;
};

TEST_F(SolverTest, StickyCarriesAnEditedDiameterToTheNeighbourOnly) {
    // Three tiers; the edited tier gets top 5 and bottom 7.
    const std::vector<StickyCase> cases = {
        {"bottom of tier 1 moves tier 0's top", 1, PanelField::BottomDiameter, true, 7, 7, 16, 1},
        {"top of tier 1 moves tier 2's bottom", 1, PanelField::TopDiameter, true, 3, 7, 5, 1},
        {"bottom of tier 0 has no tier below", 0, PanelField::BottomDiameter, true, 5, 16, 16, 0},
        {"top of tier 2 has no tier above", 2, PanelField::TopDiameter, true, 3, 16, 7, 0},
        {"height edits move nothing", 1, PanelField::TierHeight, true, 3, 7, 16, 0},
        {"sticky off", 1, PanelField::BottomDiameter, false, 3, 7, 16, 0},
    };
    for (const StickyCase& c : cases) {
        Model = Assembly();
        // All three start as the default tier, top 3 and bottom 16, so those numbers in the table
        // mean a diameter that was not touched.
        Model.Tiers.resize(3, *Model.TierAt(0));
        Host.RecalcAllPosted = 0;
        Host.StickyOn = c.StickyOn;
        Host.TierNum = c.Current;
        // Both diameters are typed each time, and only the field named by the cause may be carried
        // to a neighbour.
        ASSERT_TRUE(Solve({8, 10, 5, 7}, RecalcCause::FieldEdit(c.Edited))) << c.Name;
        EXPECT_EQ(Model.TierAt(0)->TopDiameter, c.Tier0Top) << c.Name;
        EXPECT_EQ(Model.TierAt(1)->BottomDiameter, c.Tier1Bottom) << c.Name;
        EXPECT_EQ(Model.TierAt(2)->BottomDiameter, c.Tier2Bottom) << c.Name;
        EXPECT_EQ(Host.RecalcAllPosted, c.Posted) << c.Name;
    }
}

TEST(Assembly, NewAssemblyHasOneDefaultTier) {
    // The first color goes to the tier and the second is the highlight; the two flags after them
    // are Decimal and Metric.
    Assembly a(Rgb(1, 2, 3), Rgb(4, 5, 6), true, false);
    ASSERT_EQ(a.TierCount(), 1);
    const Tier& t = *a.TierAt(0);
    EXPECT_EQ(t.NumTiles, 8);
    EXPECT_EQ(t.Height, 10);
    EXPECT_EQ(t.TopDiameter, 3);
    EXPECT_EQ(t.BottomDiameter, 16);
    EXPECT_EQ(t.Thickness, 0.125);
    EXPECT_EQ(t.Solved, 0);
    EXPECT_EQ(t.Color, Rgb(1, 2, 3));
    EXPECT_EQ(a.HighlightColor, Rgb(4, 5, 6));
    EXPECT_TRUE(a.Decimal);
    EXPECT_FALSE(a.Metric);
    EXPECT_TRUE(a.Inscribed);
    EXPECT_TRUE(a.Interior);
    EXPECT_FALSE(a.Mitered);
    EXPECT_EQ(a.StretchX, 0);
    EXPECT_EQ(a.StretchY, 0);
    // An assembly made without arguments has gray tiles and a yellow highlight.
    EXPECT_EQ(Assembly().TierAt(0)->Color, Rgb(192, 192, 192));
    EXPECT_EQ(Assembly().HighlightColor, Rgb(255, 255, 0));
}

TEST(Assembly, TierAtOutsideTheStackIsNone) {
    Assembly a;
    a.Tiers.resize(2);
    // Both ends are tried, just below 0 and just past the last tier, as the index equal to the
    // count is the first one outside.
    EXPECT_EQ(a.TierAt(-1), nullptr);
    EXPECT_EQ(a.TierAt(2), nullptr);
    EXPECT_NE(a.TierAt(1), nullptr);
}

TEST(Assembly, ColorRefKeepsRedInTheLowByte) {
    // Red counts once, green 256 times and blue 65536 times: 255 + 255 * 256 = 65535, and 192 *
    // 65793 = 12632256.
    EXPECT_EQ(Rgb(255, 255, 0), 65535u);
    EXPECT_EQ(Rgb(192, 192, 192), 12632256u);
    // Three different values make sure that no two channels are swapped, which the gray above
    // could not show.
    EXPECT_EQ(RedOf(Rgb(1, 2, 3)), 1);
    EXPECT_EQ(GreenOf(Rgb(1, 2, 3)), 2);
    EXPECT_EQ(BlueOf(Rgb(1, 2, 3)), 3);
}

// The solver's messages are read by the user word for word, typos and all: each constant holds
// exactly its text, so that the tables above, which name the constants, check the real words.
TEST(SolverMessagesTest, EachMessageHoldsItsExactText) {
    // Each constant is paired with its text written out again, so changing a message means
    // changing it here as well.
    const std::vector<std::pair<const char*, const char*>> messages = {
        {SolverMessages::Panels, "# of Panels must be a whole number 3 or greater."},
        {SolverMessages::TooManyPanels, "# of Panels must be 10000 or fewer."},
        {SolverMessages::TooManyTilesInAssembly,
         "An assembly may hold at most 1000000 tiles in all tiers together."},
        {SolverMessages::NegativeHeight, "Negative Height? We're not doing depression glass here!"},
        {SolverMessages::NegativeCap,
         "Negative Cap Diameter? Perhaps your own cap size is negative...."},
        {SolverMessages::NegativeBase, "Negative Base Diameter? Surely you jest!"},
        {SolverMessages::NoPanelFit, "I cannot make a panel to fit these assembly dimensions."},
        {SolverMessages::NoDiameter, "Either Top or Bottom Diameter has to be non-zero!"},
        {SolverMessages::NegativeStretch, "Negative stretch ain't allowed."},
        {SolverMessages::NegativeThickness, "Negative Tile Thickness? Oh, please!"},
        {SolverMessages::ThicknessTooLarge, "Tile Thickness must be 1000000 inches or less."},
        {SolverMessages::StretchTooLarge, "Stretch must be 1000000 inches or less."},
        {SolverMessages::NoClosedShape,
         "I cannot make a closed shape with these panel dimensions."},
        {SolverMessages::StretchXOdd, "Setting Stretch X to 0 for odd # of tiles."},
        {SolverMessages::StretchYNotFour,
         "Setting Stretch Y to 0 (#of tiles isn't a multiple of 4)."},
    };
    for (const auto& [message, text] : messages)
        EXPECT_STREQ(message, text);
}

// A refused solve's last message is the refusal, the ones before it warnings; a solve that went
// through told warnings only, and a refusal without a message still says it was refused.
TEST(TakeRefusalTest, SplitsTheRefusalFromTheWarnings) {
    // Told is what the user was told during the solve, in order. Refusal and Warnings are the two
    // parts it should be split into.
    struct Case {
        const char* Name;
        bool Solved;
        std::vector<std::string> Told;
        std::string Refusal;
        std::vector<std::string> Warnings;
    };
    const std::vector<Case> cases = {
        {"solved, silent", true, {}, "", {}},
        {"solved with warnings", true, {"w1", "w2"}, "", {"w1", "w2"}},
        {"refused silently", false, {}, "refused", {}},
        {"refused", false, {"no fit"}, "no fit", {}},
        {"warned, then refused", false, {"w1", "no fit"}, "no fit", {"w1"}},
    };
    for (const Case& c : cases) {
        // TakeRefusal removes the refusal from the list it is given, so it needs a copy that can
        // change.
        std::vector<std::string> told = c.Told;
        // This call must come first, since the next line checks what it left in the list. After a
        // solve that went through it returns an empty text and leaves the list whole.
        EXPECT_EQ(TakeRefusal(c.Solved, told), c.Refusal) << c.Name;
        EXPECT_EQ(told, c.Warnings) << c.Name;
    }
}

} // namespace
