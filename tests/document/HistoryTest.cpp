// The change history: the ring of 17 slots, its depth of 16, redo states dropped by a new change,
// and undo and redo moving lists instead of copying them.
#include "document/History.h"
#include "document/FrustorDoc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Content = HistoryEntry::Content;

// Runs a script on a new document: 'c' a change (saves the history, then sets tier 0's height
// to the next whole number and adds a tier on every third change), 'u'/'r' an undo/redo that
// must succeed, 'U'/'R' one that must fail.
struct HistoryScript {
    const char* Name;
    std::string Script;
    // The height names the change that made the state, with 10 standing for the new document. The
    // tier count is one plus the number of third changes up to that state: 20 changes include six
    // of them, which gives 7 tiers.
    double FinalHeight;
    int FinalTierCount;
    bool CanUndo, CanRedo;
};

class HistoryScriptTest : public testing::TestWithParam<HistoryScript> {};

TEST_P(HistoryScriptTest, EndsInTheExpectedState) {
    const HistoryScript& row = GetParam();
    CFrustorDoc doc;
    // Counts the changes made so far and is not lowered by an undo. In cccuuc the last change
    // therefore sets height 4, though it is made on the state after change 1.
    int changes = 0;
    for (std::size_t k = 0; k < row.Script.size(); ++k) {
        const char op = row.Script[k];
        // Adds the step and its letter to a failure message, since one script runs many steps
        // through the same few lines.
        SCOPED_TRACE("step " + std::to_string(k) + " '" + std::string(1, op) + "'");
        if (op == 'c') {
            ASSERT_TRUE(doc.SaveHistory());
            ++changes;
            doc.TierAt(0)->Height = changes;
            // A changing tier count makes undo and redo restore lists of different lengths, not
            // just a different height.
            if (changes % 3 == 0)
                ASSERT_NE(doc.AddTierAtEnd(*doc.TierAt(0)), nullptr);
        } else if (op == 'u' || op == 'U') {
            // The comparison is itself the expected result: true for the small letter, false for
            // the capital. A failed call must also leave the document as it was, which the final
            // checks would show.
            EXPECT_EQ(doc.Undo(), op == 'u');
        } else {
            EXPECT_EQ(doc.Redo(), op == 'r');
        }
    }
    EXPECT_EQ(doc.TierAt(0)->Height, row.FinalHeight);
    EXPECT_EQ(doc.TierCount(), row.FinalTierCount);
    EXPECT_EQ(doc.GetHistory().CanUndo(), row.CanUndo);
    EXPECT_EQ(doc.GetHistory().CanRedo(), row.CanRedo);
}

// The parentheses matter: with braces the two arguments would be taken as a list of characters.
// The count must not be negative, because the cast would turn it into a huge size.
std::string Repeat(char op, int times) {
    return std::string(static_cast<std::size_t>(times), op);
}

// In the last row the saves hold the heights 10 and 1 to 16. The seventeenth save pushes out the
// 10, so sixteen undos end at height 1 and one more fails. With sixteen changes the 10 is still
// there, as the row before it shows.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HistoryScriptTest,
    testing::Values(
        HistoryScript{"NewDocumentHasNothingToUndoOrRedo", "UR", 10, 1, false, false},
        HistoryScript{"UndoThenRedoThenNothingMore", "curR", 1, 1, true, false},
        HistoryScript{"UndoBringsTheOldHeightBack", "cu", 10, 1, false, true},
        // 16 states are kept: after 20 changes the oldest reachable is the one after change 4.
        HistoryScript{"TwentyChangesSixteenUndos", Repeat('c', 20) + Repeat('u', 16) + "U", 4, 2,
                      false, true},
        HistoryScript{"SixteenUndosThenAllRedone",
                      Repeat('c', 20) + Repeat('u', 16) + Repeat('r', 16) + "R", 20, 7, true,
                      false},
        // A new change drops the two undone states and stacks on the state it was made in.
        HistoryScript{"NewChangeAfterUndosDropsRedo", "cccuucR", 4, 1, true, false},
        HistoryScript{"NewChangeAfterUndosUndoesTwice", "cccuucuu", 10, 1, false, true},
        HistoryScript{"NewChangeAfterUndosThenNoThirdUndo", "cccuucuuU", 10, 1, false, true},
        HistoryScript{"SixteenChangesSixteenUndosOneChange",
                      Repeat('c', 16) + Repeat('u', 16) + "U" + "cR" + "u" + "U", 10, 1, false,
                      true},
        HistoryScript{"SeventeenthChangeDropsTheFirstState",
                      Repeat('c', 17) + Repeat('u', 16) + "U", 1, 1, false, true}),
    [](const testing::TestParamInfo<HistoryScript>& info) { return info.param.Name; });

// Slots are read from both ends: states to undo are counted up from slot 0 and states to redo down
// from slot 16, with the boundary between them. A boundary in slot 16 therefore means nothing to
// redo.
TEST(History, StartsWithEverySlotEmptyAndTheBoundaryInTheLast) {
    History history;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(history.Slot(i).Kind, Content::Empty) << "slot " << i;
    EXPECT_EQ(history.Slot(16).Kind, Content::Boundary);
    // An index outside the ring, above or below, reads as an empty slot instead of failing.
    EXPECT_EQ(history.Slot(17).Kind, Content::Empty);
    EXPECT_EQ(history.Slot(-1).Kind, Content::Empty);
}

TEST(History, TheBoundaryMovesDownWithEveryUndoAndBackUpWithANewChange) {
    Assembly assembly;
    History history;
    // Saves the heights 12, 11 and 10 into slots 0, 1 and 2, the newest first, while the assembly
    // itself reaches 13.
    for (int i = 0; i < 3; ++i) {
        history.SaveHistory(assembly);
        assembly.Tiers[0].Height += 1.0;
    }
    // An undo takes the state from slot 0, moves the others down by one and puts the state being
    // left into slot 16. After two undos the current height is 11, slot 0 holds 10, and 13 and 12
    // are in slots 15 and 16, so the next redo is the one in slot 16.
    ASSERT_TRUE(history.Undo(assembly));
    ASSERT_TRUE(history.Undo(assembly));
    EXPECT_EQ(history.Slot(0).Kind, Content::State);
    EXPECT_EQ(history.Slot(1).Kind, Content::Empty);
    EXPECT_EQ(history.Slot(14).Kind, Content::Boundary);
    EXPECT_EQ(history.Slot(15).Kind, Content::State);
    EXPECT_EQ(history.Slot(15).Tiers[0].Height, 13.0);
    EXPECT_EQ(history.Slot(16).Tiers[0].Height, 12.0);
    // Saving with redo states present drops 12 and 13, puts the current 11 in front of the 10 and
    // returns the boundary to the last slot.
    history.SaveHistory(assembly);
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(history.Slot(i).Kind, Content::Empty) << "slot " << i;
    EXPECT_EQ(history.Slot(16).Kind, Content::Boundary);
    EXPECT_EQ(history.Slot(0).Tiers[0].Height, 11.0);
    EXPECT_EQ(history.Slot(1).Tiers[0].Height, 10.0);
}

TEST(History, KeepsTheStretchValuesAndTheTierCountOfEachState) {
    CFrustorDoc doc;
    doc.SetStretchX(1.5);
    doc.SetStretchY(0.25);
    doc.SaveHistory();
    doc.SetStretchX(3.0);
    doc.SetStretchY(0.0);
    doc.AddTierAtFront(*doc.TierAt(0));
    // The slot still counts one tier although the document now has two.
    EXPECT_EQ(doc.GetHistory().Slot(0).TierCount, 1);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.StretchX(), 1.5);
    EXPECT_EQ(doc.StretchY(), 0.25);
    EXPECT_EQ(doc.TierCount(), 1);
    // The undone state went to slot 16 with its own count, ready for the redo.
    EXPECT_EQ(doc.GetHistory().Slot(16).TierCount, 2);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.StretchX(), 3.0);
    EXPECT_EQ(doc.TierCount(), 2);
}

TEST(History, ASavedStateIsACopyThatLaterEditsDoNotReach) {
    CFrustorDoc doc;
    doc.TierAt(0)->TileTop = 1.25;
    doc.TierAt(0)->Solved = 1;
    doc.TierAt(0)->Color = Rgb(1, 2, 3);
    doc.SaveHistory();
    doc.TierAt(0)->TileTop = 9.0;
    doc.TierAt(0)->Color = Rgb(9, 9, 9);
    // Refers straight into the slot, so it holds as long as nothing is saved, undone or redone
    // after it.
    const Tier& saved = doc.GetHistory().Slot(0).Tiers[0];
    EXPECT_EQ(saved.TileTop, 1.25);
    EXPECT_EQ(saved.Solved, 1);
    EXPECT_EQ(saved.Color, Rgb(1, 2, 3));
}

TEST(History, UndoAndRedoMoveTheListsWithoutCopying) {
    CFrustorDoc doc;
    doc.SaveHistory();
    // Moving a vector hands over its buffer, while a copy gets a new one. Equal addresses before
    // and after therefore prove that no tier was copied.
    const Tier* savedList = doc.GetHistory().Slot(0).Tiers.data();
    const Tier* currentList = doc.TierAt(0);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.TierAt(0), savedList);
    // The two lists have traded places: the saved one is in the document and the former current
    // one waits for the redo.
    EXPECT_EQ(doc.GetHistory().Slot(16).Tiers.data(), currentList);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.TierAt(0), currentList);
    EXPECT_EQ(doc.GetHistory().Slot(0).Tiers.data(), savedList);
}

TEST(History, UndoAndRedoLeaveTheModifiedFlagAndTheFlagsAlone) {
    // Both values are needed: with one of them alone, an undo that forced the flag to that value
    // would go unnoticed.
    for (bool modified : {false, true}) {
        CFrustorDoc doc;
        doc.SaveHistory();
        doc.TierAt(0)->Height = 4.0;
        // Both flags are set after the save, so a history that stored them would bring back their
        // earlier values on undo.
        doc.SetMitered(true);
        doc.SetMetric(true);
        // Comes last so that the flag has a known value at the undo, whatever the calls before did
        // to it.
        doc.SetModified(modified);
        ASSERT_TRUE(doc.Undo());
        EXPECT_EQ(doc.IsModified(), modified);
        EXPECT_TRUE(doc.Mitered());
        EXPECT_TRUE(doc.Metric());
        EXPECT_EQ(doc.TierAt(0)->Height, 10.0);
        ASSERT_TRUE(doc.Redo());
        EXPECT_EQ(doc.IsModified(), modified);
    }
}

} // namespace
