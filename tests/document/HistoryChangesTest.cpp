// The change history told as changes: each kind of change in words, and the list of the kept
// states in time order after real changes, undos and redos, with the steps that lead to each.
#include "document/HistoryChanges.h"
#include "document/FrustorDoc.h"
#include "units/Dimension.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

Tier MakeTier(double tiles, double height, double top, double bottom, double thickness = 0.125) {
    Tier t;
    t.NumTiles = tiles;
    t.Height = height;
    t.TopDiameter = top;
    t.BottomDiameter = bottom;
    t.Thickness = thickness;
    return t;
}

// The common starting point of the cases. Neighbours meet without a step: tier 0's top of 12 is
// tier 1's bottom, and tier 1's top of 8 is tier 2's bottom. All three have 8 tiles and a
// thickness of 0.125, so a change of either in every tier has a single old value to tell. The two
// zeros are the stretch values.
HistoryState ThreeTiers() {
    return {{MakeTier(8, 10, 12, 16), MakeTier(8, 4, 8, 12), MakeTier(8, 3, 3, 8)}, 0.0, 0.0};
}

// One row of the table. Change edits a copy of the starting state in place, Flags picks the number
// format, and Told is the whole expected text, compared character for character.
struct ChangeCase {
    const char* Name;
    std::function<void(HistoryState&)> Change;
    int Flags;
    std::string Told;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChangeCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.Name;
}

class HistoryChangeTest : public testing::TestWithParam<ChangeCase> {};

// The description comes from comparing two finished states, so nothing about the order of the
// edits inside Change can reach the text.
TEST_P(HistoryChangeTest, TellsWhatChanged) {
    const ChangeCase& c = GetParam();
    const HistoryState before = ThreeTiers();
    HistoryState after = before;
    c.Change(after);
    EXPECT_EQ(DescribeHistoryChange(before, after, c.Flags), c.Told);
}

// Inches with fractions: 3.5 is told as 3 1/2. DF_INCH without DF_FRAC gives decimals, as the
// Stretch row shows with 0.5.
constexpr int Frac = DF_INCH | DF_FRAC;

// The same edit appears in two units to show that the flags affect the text alone: heights 3 and
// 3.5 become 7.62 and 8.89 after multiplying by 2.54. Row names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryChangeTest,
    testing::Values(
        ChangeCase{"Height", [](HistoryState& s) { s.Tiers[2].Height = 3.5; }, Frac,
                   "Tier 2 height 3 -> 3 1/2"},
        ChangeCase{"HeightInCentimetres", [](HistoryState& s) { s.Tiers[2].Height = 3.5; }, DF_CM,
                   "Tier 2 height 7.62 -> 8.89"},
        ChangeCase{"Nothing", [](HistoryState&) {}, Frac, "No change"},
        ChangeCase{"TwoValuesOfOneTier",
                   [](HistoryState& s) {
                       // Two fields of one tier give two parts joined by a semicolon, and the tier
                       // is named again in the second.
                       s.Tiers[1].TopDiameter = 9;
                       s.Tiers[1].Color = Rgb(255, 0, 0);
                   },
                   Frac, "Tier 1 top diameter 8 -> 9; Tier 1 color #c0c0c0 -> #ff0000"},
        ChangeCase{"StickyNeighbour",
                   [](HistoryState& s) {
                       // Tier 1 is edited first, yet tier 0 is told first: the parts follow the
                       // tier index. A diameter shared by two neighbours is still told once for
                       // each of them.
                       s.Tiers[1].BottomDiameter = 13;
                       s.Tiers[0].TopDiameter = 13;
                   },
                   Frac, "Tier 0 top diameter 12 -> 13; Tier 1 bottom diameter 12 -> 13"},
        ChangeCase{"EveryTierAlike",
                   [](HistoryState& s) {
                       // The same old and new value in all three tiers folds into one part instead
                       // of three.
                       for (Tier& t : s.Tiers)
                           t.NumTiles = 12;
                   },
                   Frac, "All tiers tiles 8 -> 12"},
        ChangeCase{"EveryTierAlikeFromDifferentValues",
                   [](HistoryState& s) {
                       // Here 0.125 becomes 0.25 in all three tiers. The fraction format keeps the
                       // whole number even when it is zero, hence 0 1/8 and 0 1/4.
                       s.Tiers[0].Thickness = 0.25;
                       s.Tiers[1].Thickness = 0.25;
                       s.Tiers[2].Thickness = 0.25;
                   },
                   Frac, "All tiers thickness 0 1/8 -> 0 1/4"},
        ChangeCase{
            "Added",
            [](HistoryState& s) { s.Tiers.insert(s.Tiers.begin() + 1, MakeTier(6, 2, 12, 12)); },
            Frac, "Tier 1 added"},
        ChangeCase{"AddedOnTop", [](HistoryState& s) { s.Tiers.push_back(MakeTier(6, 2, 1, 3)); },
                   Frac, "Tier 3 added"},
        ChangeCase{"Deleted", [](HistoryState& s) { s.Tiers.erase(s.Tiers.begin()); }, Frac,
                   "Tier 0 deleted"},
        ChangeCase{"ManyTiersAtOnce", [](HistoryState& s) { s.Tiers = {MakeTier(5, 1, 1, 1)}; },
                   Frac, "Tiers 3 -> 1"},
        ChangeCase{"UpsideDown",
                   [](HistoryState& s) {
                       // The reversed list is built aside because a vector must not be assigned
                       // from iterators into itself.
                       std::vector<Tier> turned(s.Tiers.rbegin(), s.Tiers.rend());
                       // Reversing the order is half of a turn; the diameters have to change
                       // places too. Old tier 2, with top 3 and bottom 8, becomes tier 0 with top
                       // 8 and bottom 3.
                       for (Tier& t : turned)
                           std::swap(t.TopDiameter, t.BottomDiameter);
                       s.Tiers = turned;
                   },
                   Frac, "Turned upside-down"},
        ChangeCase{"Stretch",
                   [](HistoryState& s) {
                       // The stretch values belong to the whole state, so they are told without a
                       // tier number.
                       s.StretchX = 0.5;
                       s.StretchY = 0.25;
                   },
                   DF_INCH, "Stretch X 0 -> 0.5; Stretch Y 0 -> 0.25"},
        ChangeCase{"ScaledIsToldByTheFirstThreeAndTheCount",
                   [](HistoryState& s) {
                       // Two fields in three tiers make six changes. The first three are spelled
                       // out in tier order and the other 6 - 3 = 3 are counted. The bottom
                       // diameters stay as they were and are not mentioned.
                       for (Tier& t : s.Tiers) {
                           t.Height *= 2;
                           t.TopDiameter *= 2;
                       }
                   },
                   Frac,
                   "Tier 0 height 10 -> 20; Tier 0 top diameter 12 -> 24; Tier 1 height 4 -> 8; "
                   "and 3 more"}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.Name); });

// Four real changes of tier 0's height, then two undos: the oldest state, the four changes, the
// current state marked in the middle and the two undone ones after it.
TEST(HistoryListTest, ListsTheKeptStatesInTimeOrderWithTheCurrentMarked) {
    CFrustorDoc doc;
    // The first told change starts from this height, so a different default would make the
    // expected texts below wrong.
    ASSERT_EQ(FormatDimension(doc.TierAt(0)->Height, Frac), "10");
    for (double h : {11.0, 12.0, 13.0, 14.0}) {
        // Saving comes before the edit, so the history receives the state being left: 10, 11, 12
        // and 13 are saved while 14 is the current height.
        ASSERT_TRUE(doc.SaveHistory());
        doc.TierAt(0)->Height = h;
    }
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    // The current state lives in the document and not in the history, so the list needs both.
    const std::vector<HistoryListEntry> list =
        HistoryList(doc.GetHistory(), doc.GetAssembly(), Frac);
    std::vector<std::string> told;
    std::vector<int> steps;
    int current = -1;
    // Copies the fields into separate vectors so that one comparison covers the whole list and a
    // failure prints all of it. The index stays -1 if no entry is marked.
    for (std::size_t k = 0; k < list.size(); ++k) {
        told.push_back(list[k].Change);
        steps.push_back(list[k].Steps);
        if (list[k].Current)
            current = static_cast<int>(k);
    }
    // Each text tells the step from the entry before it. The oldest entry has none before it and
    // gets a fixed text.
    EXPECT_EQ(told, (std::vector<std::string>{"Oldest state kept", "Tier 0 height 10 -> 11",
                                              "Tier 0 height 11 -> 12", "Tier 0 height 12 -> 13",
                                              "Tier 0 height 13 -> 14"}));
    // Negative steps are undos, positive ones redos, and zero is the current state.
    EXPECT_EQ(steps, (std::vector<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(current, 2);
    EXPECT_EQ(doc.TierAt(0)->Height, 12.0);
}

// Twenty changes keep sixteen earlier states: with the current one, seventeen entries, and the
// oldest is the state before the fifth change.
TEST(HistoryListTest, AFullHistoryHoldsSixteenEarlierStatesAndTheCurrentOne) {
    CFrustorDoc doc;
    // Save number k holds the height 9 + k, so the saves hold 10 to 29 and the current height ends
    // at 30. The first four, 10 to 13, fall out, which leaves 14 as the oldest.
    for (int k = 1; k <= 20; ++k) {
        ASSERT_TRUE(doc.SaveHistory());
        doc.TierAt(0)->Height = 10 + k;
    }
    std::vector<HistoryListEntry> list = HistoryList(doc.GetHistory(), doc.GetAssembly(), Frac);
    ASSERT_EQ(list.size(), 17u);
    EXPECT_EQ(list.front().Steps, -16);
    // Entry 0 carries the fixed text for the oldest state, so the first real change is in entry 1.
    EXPECT_EQ(list[1].Change, "Tier 0 height 14 -> 15");
    EXPECT_TRUE(list.back().Current);
    EXPECT_EQ(list.back().Change, "Tier 0 height 29 -> 30");
    // All of it undone: the current state is the oldest, sixteen redo steps ahead of it.
    for (int k = 0; k < 16; ++k)
        ASSERT_TRUE(doc.Undo());
    // The entries and their texts are the same as before the undos; the mark and the step counts
    // have moved.
    list = HistoryList(doc.GetHistory(), doc.GetAssembly(), Frac);
    ASSERT_EQ(list.size(), 17u);
    EXPECT_TRUE(list.front().Current);
    EXPECT_EQ(list.back().Steps, 16);
    EXPECT_EQ(list.back().Change, "Tier 0 height 29 -> 30");
}

} // namespace
