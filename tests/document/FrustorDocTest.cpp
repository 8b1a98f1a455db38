// The document without any window: the new-document state, the flag setters, the list
// primitives, Turn Upside-Down's rebuild, and opening and saving through a path.
#include "document/FrustorDoc.h"
#include "document/DisplaySettings.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "support/TirBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Lists the heights from bottom to top. The list tests give each tier a different height, so this
// shows at once which tier ended up where.
std::vector<double> Heights(const CFrustorDoc& doc) {
    std::vector<double> heights;
    for (int i = 0; i < doc.TierCount(); ++i)
        heights.push_back(doc.TierAt(i)->Height);
    return heights;
}

// A document of three tiers of heights 1, 2, 3, bottom to top.
CFrustorDoc ThreeTiers() {
    CFrustorDoc doc;
    // The default tier is changed in place, and the other two are added as copies of it, so the
    // three differ in height alone.
    doc.TierAt(0)->Height = 1;
    Tier tier = *doc.TierAt(0);
    tier.Height = 2;
    doc.AddTierAtEnd(tier);
    tier.Height = 3;
    doc.AddTierAtEnd(tier);
    return doc;
}

// Solves every tier from its stored values, as the program does after a structural change.
void SolveAll(CFrustorDoc& doc) {
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    // The host must know the document's stretch before the first solve, since a fresh host has not
    // seen this document.
    host.SetAcceptedStretch(doc.StretchX(), doc.StretchY());
    for (int i = 0; i < doc.TierCount(); ++i) {
        // Each tier is loaded into the panel before its solve, as the solver reads its inputs from
        // there.
        host.LoadPanelFromTier(doc.GetAssembly(), i);
        // A failed solve ends this helper but not the test that called it. The index in the
        // message tells which tier failed.
        ASSERT_TRUE(SolveTier(doc.GetAssembly(), host, RecalcCause::ResolveOnly())) << i;
    }
}

// Doubles are compared exactly, so this suits values that were copied or moved and not values
// computed again.
void ExpectSameTier(const Tier& a, const Tier& b) {
    EXPECT_EQ(a.NumTiles, b.NumTiles);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.TopDiameter, b.TopDiameter);
    EXPECT_EQ(a.BottomDiameter, b.BottomDiameter);
    EXPECT_EQ(a.Thickness, b.Thickness);
    EXPECT_EQ(a.TileTop, b.TileTop);
    EXPECT_EQ(a.TileHeight, b.TileHeight);
    EXPECT_EQ(a.TileBase, b.TileBase);
    EXPECT_EQ(a.Solved, b.Solved);
    EXPECT_EQ(a.Color, b.Color);
}

TEST(FrustorDoc, ANewDocumentHasOneDefaultTierAndTheStoresDisplayValues) {
    // Nothing is stored, so the display values checked below are the defaults.
    CMemorySettingsStore empty;
    CFrustorDoc doc(empty);
    ASSERT_EQ(doc.TierCount(), 1);
    const Tier& tier = *doc.TierAt(0);
    EXPECT_EQ(tier.NumTiles, 8);
    EXPECT_EQ(tier.Height, 10);
    EXPECT_EQ(tier.TopDiameter, 3);
    EXPECT_EQ(tier.BottomDiameter, 16);
    EXPECT_EQ(tier.Thickness, 0.125);
    EXPECT_EQ(tier.Solved, 0);
    EXPECT_EQ(tier.Color, Rgb(192, 192, 192));
    EXPECT_EQ(doc.TierColor(), Rgb(192, 192, 192));
    EXPECT_EQ(doc.HighlightColor(), Rgb(255, 255, 0));
    EXPECT_FALSE(doc.Decimal());
    EXPECT_FALSE(doc.Metric());
    EXPECT_TRUE(doc.Inscribed());
    EXPECT_TRUE(doc.Interior());
    EXPECT_FALSE(doc.Mitered());
    EXPECT_EQ(doc.StretchX(), 0);
    EXPECT_EQ(doc.StretchY(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.GetHistory().CanUndo());

    CMemorySettingsStore store;
    store.SetInt("Display Settings", "Dec", 1);
    store.SetInt("Display Settings", "Metric", 1);
    store.SetInt("Display Settings", "HColor", static_cast<int>(Rgb(0, 0, 255)));
    store.SetInt("Display Settings", "TColor", static_cast<int>(Rgb(10, 20, 30)));
    // Set so that the last check shows NewDocument clearing it. A fresh document would be
    // unmodified anyway.
    doc.SetModified();
    doc.NewDocument(store);
    EXPECT_TRUE(doc.Decimal());
    EXPECT_TRUE(doc.Metric());
    EXPECT_EQ(doc.HighlightColor(), Rgb(0, 0, 255));
    EXPECT_EQ(doc.TierColor(), Rgb(10, 20, 30));
    // The default tier takes the stored colour too, so the first tier and the tiers added later
    // look the same.
    EXPECT_EQ(doc.TierAt(0)->Color, Rgb(10, 20, 30));
    EXPECT_FALSE(doc.IsModified());
}

TEST(FrustorDoc, TierAtOutsideTheListGivesNoTier) {
    CFrustorDoc doc = ThreeTiers();
    // An index outside the list gives null and is not moved to the nearest tier, so callers have
    // to check the pointer before using it.
    EXPECT_EQ(doc.TierAt(-1), nullptr);
    EXPECT_EQ(doc.TierAt(3), nullptr);
    ASSERT_NE(doc.TierAt(2), nullptr);
    EXPECT_EQ(doc.TierAt(2)->Height, 3);
}

// Pairs a flag's reader with its setter, so one loop can put all five flags through the same
// steps. The setter returns whether the value changed.
struct FlagRow {
    const char* Name;
    bool (CFrustorDoc::*Get)() const;
    bool (CFrustorDoc::*Set)(bool);
};

TEST(FrustorDoc, FlagSettersStoreOnlyADifferentValueAndMarkNothing) {
    const FlagRow rows[] = {
        {"Decimal", &CFrustorDoc::Decimal, &CFrustorDoc::SetDecimal},
        {"Metric", &CFrustorDoc::Metric, &CFrustorDoc::SetMetric},
        {"Inscribed", &CFrustorDoc::Inscribed, &CFrustorDoc::SetInscribed},
        {"Interior", &CFrustorDoc::Interior, &CFrustorDoc::SetInterior},
        {"Mitered", &CFrustorDoc::Mitered, &CFrustorDoc::SetMitered},
    };
    for (const FlagRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CFrustorDoc doc;
        // Read from the document because the flags do not start alike: Inscribed and Interior are
        // on, the others off.
        const bool initial = (doc.*row.Get)();
        EXPECT_FALSE((doc.*row.Set)(initial));
        EXPECT_TRUE((doc.*row.Set)(!initial));
        EXPECT_EQ((doc.*row.Get)(), !initial);
        // Setting the same value a second time reports no change, which lets a caller skip the
        // work that would follow one.
        EXPECT_FALSE((doc.*row.Set)(!initial));
        // Marking the document and saving the history are left to the caller, even when the value
        // did change.
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(doc.GetHistory().CanUndo());
    }
}

// One call on the three-tier document and the list it should leave. For F and E the index has no
// effect.
struct PrimitiveRow {
    const char* Name;
    char Op; // F front, E end, B before, A after, D delete
    int Index;
    std::vector<double> Heights;
    int NewIndex; // where the new tier is, -1 for a delete
};

class ListPrimitiveTest : public testing::TestWithParam<PrimitiveRow> {};

TEST_P(ListPrimitiveTest, PutsTheTierWhereItBelongs) {
    const PrimitiveRow& row = GetParam();
    CFrustorDoc doc = ThreeTiers();
    Tier model = *doc.TierAt(0);
    // The height 9 is used by no other tier, so it marks the new one in the list.
    model.Height = 9;
    // Set on purpose, so the check further down shows that the primitive clears it in the stored
    // tier.
    model.Solved = 1;
    Tier* added = nullptr;
    switch (row.Op) {
    case 'F':
        added = doc.AddTierAtFront(model);
        break;
    case 'E':
        added = doc.AddTierAtEnd(model);
        break;
    case 'B':
        added = doc.InsertTierBefore(row.Index, model);
        break;
    case 'A':
        added = doc.InsertTierAfter(row.Index, model);
        break;
    case 'D':
        // Starting from three tiers, an expected list of two means a tier was removed and the call
        // must return true. For an index outside the list three remain and it must return false.
        EXPECT_EQ(doc.DeleteTier(row.Index), row.Heights.size() == 2);
        break;
    }
    EXPECT_EQ(Heights(doc), row.Heights);
    if (row.NewIndex >= 0) {
        ASSERT_NE(added, nullptr);
        // The returned pointer leads to the tier inside the list, not to the model passed in, so a
        // caller can go on editing it.
        EXPECT_EQ(added, doc.TierAt(row.NewIndex));
        // A new tier is unsolved until the solve after the command.
        EXPECT_EQ(added->Solved, 0);
    }
    EXPECT_FALSE(doc.IsModified());
}

// An insert takes an index outside the list to the nearest end: before 50 appends, before -4 goes
// to the front, after 7 lands on top. A delete with such an index does nothing. The last argument
// turns each row's name into the test name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ListPrimitiveTest,
    testing::Values(PrimitiveRow{"AddAtFront", 'F', 0, {9, 1, 2, 3}, 0},
                    PrimitiveRow{"AddAtEnd", 'E', 0, {1, 2, 3, 9}, 3},
                    PrimitiveRow{"InsertBeforeFirst", 'B', 0, {9, 1, 2, 3}, 0},
                    PrimitiveRow{"InsertBeforeMiddle", 'B', 1, {1, 9, 2, 3}, 1},
                    PrimitiveRow{"InsertBeforeTop", 'B', 2, {1, 2, 9, 3}, 2},
                    PrimitiveRow{"InsertBeforePastTopAppends", 'B', 3, {1, 2, 3, 9}, 3},
                    PrimitiveRow{"InsertBeforeFarPastTopAppends", 'B', 50, {1, 2, 3, 9}, 3},
                    PrimitiveRow{"InsertBeforeNegativeIsFront", 'B', -4, {9, 1, 2, 3}, 0},
                    PrimitiveRow{"InsertAfterFirst", 'A', 0, {1, 9, 2, 3}, 1},
                    PrimitiveRow{"InsertAfterTop", 'A', 2, {1, 2, 3, 9}, 3},
                    PrimitiveRow{"InsertAfterPastTopIsAfterTop", 'A', 7, {1, 2, 3, 9}, 3},
                    PrimitiveRow{"DeleteBottom", 'D', 0, {2, 3}, -1},
                    PrimitiveRow{"DeleteMiddle", 'D', 1, {1, 3}, -1},
                    PrimitiveRow{"DeleteTop", 'D', 2, {1, 2}, -1},
                    PrimitiveRow{"DeletePastTopDoesNothing", 'D', 3, {1, 2, 3}, -1},
                    PrimitiveRow{"DeleteNegativeDoesNothing", 'D', -1, {1, 2, 3}, -1}),
    [](const testing::TestParamInfo<PrimitiveRow>& info) { return info.param.Name; });

// The list primitives are a road into the tier list like the file readers: a tier whose tiles
// would take the assembly past its bound is not added, and the list stays as it was.
TEST(FrustorDoc, APrimitiveAddsNoTierBeyondTheAssemblysTileBound) {
    CFrustorDoc doc;
    Tier big;
    big.NumTiles = 10000;
    // Written straight into the list to get close to the bound quickly: 99 x 10000 + 9992 = 999992
    // tiles.
    doc.GetAssembly().Tiers.assign(99, big);
    doc.GetAssembly().Tiers.push_back(doc.GetAssembly().Tiers[0]);
    doc.GetAssembly().Tiers.back().NumTiles = 9992;
    ASSERT_EQ(doc.GetAssembly().TotalTiles(), 999992);
    // A default tier has 8 tiles, so the first one lands exactly on 1000000, which is still
    // allowed, and the next would pass it.
    Tier eight;
    EXPECT_NE(doc.AddTierAtEnd(eight), nullptr);
    EXPECT_EQ(doc.GetAssembly().TotalTiles(), 1000000);
    // Each way of adding has to refuse by itself. The count stays at the 99 + 1 + 1 = 101 tiers
    // reached above.
    for (int way = 0; way < 4; ++way) {
        Tier* added = way == 0   ? doc.AddTierAtFront(eight)
                      : way == 1 ? doc.AddTierAtEnd(eight)
                      : way == 2 ? doc.InsertTierBefore(3, eight)
                                 : doc.InsertTierAfter(3, eight);
        EXPECT_EQ(added, nullptr) << way;
        EXPECT_EQ(doc.TierCount(), 101) << way;
    }
}

TEST(FrustorDoc, InsertsIntoAnEmptyListPutTheTierAtTheFront) {
    for (char op : {'B', 'A'}) {
        CFrustorDoc doc;
        // Cleared directly, because DeleteTier refuses to remove the last tier and so cannot
        // produce an empty list.
        doc.GetAssembly().Tiers.clear();
        EXPECT_FALSE(doc.DeleteTier(0));
        Tier tier;
        tier.Height = 5;
        // Index 4 points at nothing here. Both inserts must still add the tier without looking for
        // a neighbour.
        Tier* added = op == 'B' ? doc.InsertTierBefore(4, tier) : doc.InsertTierAfter(4, tier);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(Heights(doc), std::vector<double>{5});
    }
}

TEST(FrustorDoc, TheLastTierIsNeverDeleted) {
    CFrustorDoc doc;
    EXPECT_FALSE(doc.DeleteTier(0));
    EXPECT_EQ(doc.TierCount(), 1);
}

// A dome of three tiers (bottom/top diameters 20/18, 18/15, 15/10), each its own colour.
CFrustorDoc Dome() {
    CFrustorDoc doc;
    const double diameters[][2] = {{20, 18}, {18, 15}, {15, 10}};
    // Removes the default tier, which would otherwise sit beneath the dome.
    doc.GetAssembly().Tiers.clear();
    for (int i = 0; i < 3; ++i) {
        Tier tier;
        // Each tier's top is as wide as the next one's bottom, so the stack is continuous and has
        // to remain so when turned.
        tier.BottomDiameter = diameters[i][0];
        tier.TopDiameter = diameters[i][1];
        // Height, tile count, thickness and colour differ from tier to tier, for example 4, 5 and
        // 6 for the heights, so values that went to the wrong tier show up.
        tier.Height = 4 + i;
        tier.NumTiles = 8 + 4 * i;
        tier.Thickness = 0.125 * (i + 1);
        tier.Color = Rgb(10 * i, 20 * i, 30 * i);
        doc.AddTierAtEnd(tier);
    }
    return doc;
}

TEST(FrustorDoc, TurnUpsideDownReversesTheStackAndSwapsEveryTiersEnds) {
    CFrustorDoc doc = Dome();
    // A copy, since the turn changes the document's own assembly.
    const Assembly before = doc.GetAssembly();
    doc.TurnUpsideDown();
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.TierCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Tier& turned = *doc.TierAt(i);
        // With three tiers, place i holds what was at 2 - i: the old top tier is at 0 and the
        // middle one stays at 1.
        const Tier& original = before.Tiers[static_cast<std::size_t>(2 - i)];
        EXPECT_EQ(turned.TopDiameter, original.BottomDiameter);
        EXPECT_EQ(turned.BottomDiameter, original.TopDiameter);
        EXPECT_EQ(turned.NumTiles, original.NumTiles);
        EXPECT_EQ(turned.Height, original.Height);
        EXPECT_EQ(turned.Thickness, original.Thickness);
        EXPECT_EQ(turned.Color, original.Color);
    }
    // The narrow top of the dome is now the base of the bowl.
    EXPECT_EQ(doc.TierAt(0)->BottomDiameter, 10);
    EXPECT_EQ(doc.TierAt(2)->TopDiameter, 20);
}

TEST(FrustorDoc, TurnUpsideDownTwiceGivesTheFirstAssemblyBack) {
    CFrustorDoc doc = Dome();
    // Solved first, so the comparison below covers real tile sizes too.
    SolveAll(doc);
    const Assembly first = doc.GetAssembly();
    // The turn does not record itself. The caller saves the history before each one, which is why
    // exactly two undos succeed at the end.
    doc.SaveHistory();
    doc.TurnUpsideDown();
    doc.SaveHistory();
    doc.TurnUpsideDown();
    ASSERT_EQ(doc.TierCount(), first.TierCount());
    // Exact equality is possible because two swaps bring back the same stored numbers, with no
    // rounding in between.
    for (int i = 0; i < first.TierCount(); ++i)
        ExpectSameTier(*doc.TierAt(i), first.Tiers[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(doc.Undo());
    ASSERT_TRUE(doc.Undo());
    EXPECT_FALSE(doc.Undo());
}

TEST(FrustorDoc, TurnedTileSizesAreThoseASolveOfTheTurnedTiersGives) {
    CFrustorDoc doc = Dome();
    SolveAll(doc);
    doc.TurnUpsideDown();
    // Copied before the solve below overwrites the sizes that the turn left in the document.
    const Assembly turned = doc.GetAssembly();
    SolveAll(doc);
    for (int i = 0; i < doc.TierCount(); ++i) {
        SCOPED_TRACE(i);
        const Tier& kept = turned.Tiers[static_cast<std::size_t>(i)];
        EXPECT_EQ(kept.Solved, 1);
        // The solve reaches these sizes by its own arithmetic with the ends exchanged, so a
        // difference in the last bits is allowed.
        EXPECT_DOUBLE_EQ(kept.TileTop, doc.TierAt(i)->TileTop);
        EXPECT_DOUBLE_EQ(kept.TileBase, doc.TierAt(i)->TileBase);
        EXPECT_DOUBLE_EQ(kept.TileHeight, doc.TierAt(i)->TileHeight);
    }
}

TEST(FrustorDoc, ATurnedTierWhoseBaseWasNegativeIsNoLongerSolved) {
    CFrustorDoc doc;
    Tier& tier = *doc.TierAt(0);
    tier.TileTop = 0.5;
    // Turning exchanges the tile's top and base, which would leave a tile with a top of -0.25, so
    // the tier loses its solved mark.
    tier.TileBase = -0.25;
    tier.Solved = 1;
    doc.TurnUpsideDown();
    // The tier is fetched again because the turn rebuilds the list, and the reference taken
    // earlier may no longer be valid.
    EXPECT_EQ(doc.TierAt(0)->Solved, 0);
}

TEST(FrustorDoc, ANewDocumentSavedAtOnceIs116BytesAndOpensAgain) {
    CTempFolder folder("doc-save");
    CFrustorDoc doc;
    // Solving fills in the tile sizes, which are part of the bytes compared below.
    SolveAll(doc);
    doc.SetModified();
    std::string error;
    ASSERT_TRUE(doc.SaveDocument(folder.File("new.tir"), error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_FALSE(doc.IsModified());
    const std::string bytes = folder.Read("new.tir");
    // The size is a 44-byte header plus 72 bytes for the one tier.
    ASSERT_EQ(bytes.size(), 116u);
    const Tier& t = *doc.TierAt(0);
    CTirBytes expected;
    // The header holds two integers, the second being the number of tiers, then both stretch
    // values and five flags: 7 x 4 + 2 x 8 = 44 bytes.
    expected.Int(7).Int(1).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    expected.TierValues(8, 10, 3, 16, 0.125, t.TileTop, t.TileHeight, t.TileBase, 1);
    expected.UInt(0xc0c0c0);
    EXPECT_EQ(bytes, expected.Bytes);
    // Nothing else may be left in the folder, such as a temporary file from the save.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"new.tir"});

    CFrustorDoc opened;
    // An undo step and a modified mark are put in place first, so the checks below show that
    // opening clears both.
    opened.SaveHistory();
    opened.SetModified();
    CMemorySettingsStore store;
    AssemblyFileResult result;
    ASSERT_TRUE(opened.OpenDocument(folder.File("new.tir"), store, result)) << result.Error;
    EXPECT_EQ(result.VersionMessage, "");
    EXPECT_FALSE(opened.IsModified());
    EXPECT_FALSE(opened.GetHistory().CanUndo());
    ExpectSameTier(*opened.TierAt(0), t);
}

TEST(FrustorDoc, OpeningTakesTheDisplayValuesFromTheStoreNotFromTheFile) {
    CTempFolder folder("doc-display");
    CTirBytes file;
    // The first two flags are the display flags, and both are on in this file, unlike in the
    // store.
    file.Int(7).Int(1).Double(0).Double(0).Int(1).Int(1).Int(1).Int(1).Int(0);
    file.TierValues(8, 10, 3, 16, 0.125, 0, 0, 0, 0).UInt(Rgb(1, 2, 3));
    folder.Write("metric.tir", file.Bytes);

    CMemorySettingsStore store;
    store.SetInt("Display Settings", "HColor", static_cast<int>(Rgb(0, 255, 0)));
    CFrustorDoc doc;
    AssemblyFileResult result;
    ASSERT_TRUE(doc.OpenDocument(folder.File("metric.tir"), store, result));
    EXPECT_FALSE(doc.Metric());
    EXPECT_FALSE(doc.Decimal());
    EXPECT_EQ(doc.HighlightColor(), Rgb(0, 255, 0));
    EXPECT_EQ(doc.TierColor(), Rgb(192, 192, 192));
    // The tier keeps the colour it was saved with.
    EXPECT_EQ(doc.TierAt(0)->Color, Rgb(1, 2, 3));

    // The same file opened again now gives the opposite result, so the store alone decides.
    store.SetInt("Display Settings", "Metric", 1);
    store.SetInt("Display Settings", "Dec", 1);
    ASSERT_TRUE(doc.OpenDocument(folder.File("metric.tir"), store, result));
    EXPECT_TRUE(doc.Metric());
    EXPECT_TRUE(doc.Decimal());
}

TEST(FrustorDoc, AMixedDiameterInterpretationSurvivesOpenSolveAndSave) {
    CTempFolder folder("doc-mixed");
    CTirBytes file;
    // The third flag is Inscribed and the fourth Interior. They disagree here, and neither may be
    // adjusted to match the other.
    file.Int(7).Int(1).Double(0).Double(0).Int(0).Int(0).Int(1).Int(0).Int(0);
    file.TierValues(8, 10, 3, 16, 0.125, 0, 0, 0, 0).UInt(0xc0c0c0);
    folder.Write("mixed.tir", file.Bytes);
    CFrustorDoc doc;
    AssemblyFileResult result;
    ASSERT_TRUE(doc.OpenDocument(folder.File("mixed.tir"), CMemorySettingsStore(), result));
    EXPECT_TRUE(doc.Inscribed());
    EXPECT_FALSE(doc.Interior());
    SolveAll(doc);
    std::string error;
    ASSERT_TRUE(doc.SaveDocument(folder.File("mixed.tir"), error));
    const std::string saved = folder.Read("mixed.tir");
    // The comparison stops after the 44-byte header because the solve has filled in tile sizes
    // that were zero in the first file.
    EXPECT_EQ(saved.substr(0, 44), file.Bytes.substr(0, 44));
}

TEST(FrustorDoc, AFailedOpenKeepsTheDocumentAsItWas) {
    CTempFolder folder("doc-failed-open");
    CTirBytes file;
    // The header announces two tiers but one follows, so the reader runs out of data after it has
    // already read a complete tier.
    file.Int(7).Int(2).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    file.TierValues(8, 10, 3, 16, 0.125, 0, 0, 0, 0).UInt(0);
    folder.Write("cut.tir", file.Bytes);
    CFrustorDoc doc = ThreeTiers();
    // The undo step and the modified mark must survive the failure along with the tiers, so the
    // document is replaced only after a complete read.
    doc.SaveHistory();
    doc.SetModified();
    AssemblyFileResult result;
    EXPECT_FALSE(doc.OpenDocument(folder.File("cut.tir"), CMemorySettingsStore(), result));
    EXPECT_EQ(result.Error, folder.File("cut.tir") + ": unexpected end of file");
    EXPECT_EQ(Heights(doc), (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetHistory().CanUndo());

    EXPECT_FALSE(doc.OpenDocument(folder.File("missing.tir"), CMemorySettingsStore(), result));
    // The reason after the path is the system's own text for a file that does not exist.
    EXPECT_EQ(result.Error, folder.File("missing.tir") + ": No such file or directory");
}

TEST(FrustorDoc, SavingOverAnExistingFileReplacesItAndKeepsItsPermissions) {
    CTempFolder folder("doc-replace");
    folder.Write("old.tir", "previous contents");
    namespace fs = std::filesystem;
    // An unusual set of permissions, so a new file made with the default ones would be noticed.
    fs::permissions(folder.File("old.tir"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    CFrustorDoc doc = ThreeTiers();
    std::string error;
    ASSERT_TRUE(doc.SaveDocument(folder.File("old.tir"), error)) << error;
    // Three tiers give 44 + 3 x 72 = 260 bytes, with nothing left of the previous contents.
    EXPECT_EQ(folder.Read("old.tir").size(), 44u + 3 * 72u);
    EXPECT_EQ(fs::status(folder.File("old.tir")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"old.tir"});
}

TEST(FrustorDoc, SavingThroughALinkWritesTheFileItPointsToAndKeepsTheLink) {
    CTempFolder folder("doc-link");
    std::filesystem::create_directory(folder.File("designs"));
    folder.Write("designs/real.tir", "old");
    // A relative link target is resolved from the link's own folder, so this works wherever the
    // test is started.
    std::filesystem::create_symlink("designs/real.tir", folder.File("link.tir"));
    CFrustorDoc doc;
    std::string error;
    ASSERT_TRUE(doc.SaveDocument(folder.File("link.tir"), error)) << error;
    // Renaming a new file onto the link's path would replace the link itself and leave the real
    // design unchanged, so the save has to follow the link first.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.tir")));
    EXPECT_EQ(folder.Read("designs/real.tir").size(), 116u);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"designs", "link.tir"}));
}

TEST(FrustorDoc, AFailedSaveLeavesWhatWasThereAndNoTemporaryFile) {
    CTempFolder folder("doc-failed-save");
    // The target is a folder: the new file is written beside it but cannot replace it.
    std::filesystem::create_directory(folder.File("taken.tir"));
    folder.Write("taken.tir/inside", "keep");
    CFrustorDoc doc;
    doc.SetModified();
    std::string error;
    EXPECT_FALSE(doc.SaveDocument(folder.File("taken.tir"), error));
    // The call rfind(text, 0) == 0 tests for a prefix. The system's reason that follows is not
    // compared, since its wording can vary.
    EXPECT_EQ(error.rfind(folder.File("taken.tir") + ": cannot replace the file: ", 0), 0u)
        << error;
    // The mark stays after a failure, so the program still knows there are changes to save.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken.tir"});
    EXPECT_EQ(folder.Read("taken.tir/inside"), "keep");

    // This fails at an earlier step: there is no folder to write the new file in, hence "cannot
    // write" and not "cannot replace".
    EXPECT_FALSE(doc.SaveDocument(folder.File("no-such-folder/x.tir"), error));
    EXPECT_EQ(error.rfind(folder.File("no-such-folder/x.tir") + ": cannot write: ", 0), 0u)
        << error;
}

// A value that is not finite would make a file the readers refuse; the save fails with the
// reason, in either form, and the file saved before stays as it was.
TEST(FrustorDoc, ASaveOfANumberThatIsNotFiniteFailsAndKeepsTheOldFile) {
    CTempFolder folder("doc-not-finite");
    // The ending of the name selects the form, and the check for finite numbers has to cover both.
    for (const char* name : {"lamp.tir", "lamp.json"}) {
        CFrustorDoc doc;
        std::string error;
        // A good save comes first, so there is an old file whose bytes can be compared after each
        // failed attempt.
        ASSERT_TRUE(doc.SaveDocument(folder.File(name), error)) << error;
        const std::string saved = folder.Read(name);
        const struct {
            const char* What;
            // Changes the assembly directly, to put in a value for the save to reject.
            std::function<void(Assembly&)> Spoil;
            const char* Error;
        } rows[] = {
            {"infinite height", [](Assembly& a) { a.Tiers[0].Height = HUGE_VAL; },
             "tier 0 holds a value that is not a finite number"},
            {"NaN result", [](Assembly& a) { a.Tiers[0].TileTop = std::nan(""); },
             "tier 0 holds a value that is not a finite number"},
            {"infinite stretch", [](Assembly& a) { a.StretchY = -HUGE_VAL; },
             "the stretch values are not finite numbers"},
        };
        for (const auto& row : rows) {
            // A new document for each row, so one bad value cannot hide behind another.
            CFrustorDoc spoilt;
            row.Spoil(spoilt.GetAssembly());
            spoilt.SetModified();
            EXPECT_FALSE(spoilt.SaveDocument(folder.File(name), error)) << row.What;
            EXPECT_EQ(error, folder.File(name) + ": not saved: " + row.Error) << row.What;
            EXPECT_TRUE(spoilt.IsModified());
            // The bytes are unchanged, so a refused save does not touch the existing file.
            EXPECT_EQ(folder.Read(name), saved) << row.What;
        }
    }
}

} // namespace

// A JSON assembly giving each tier's inputs alone opens with every tier solved, not only the
// first one the window solves on opening: the tile's base follows the flats of the ring,
// D tan(pi / n), to within what the thickness adds.
TEST(FrustorDoc, AJsonAssemblyWithInputsAloneOpensWithEveryTierSolved) {
    CFrustorDoc doc;
    AssemblyFileResult result;
    ASSERT_TRUE(
        doc.OpenDocument(FRUSTOR_TEST_DATA "/lampshade.json", CMemorySettingsStore(), result))
        << result.Error;
    const Assembly& a = doc.GetAssembly();
    ASSERT_EQ(a.TierCount(), 5);
    for (const Tier& t : a.Tiers) {
        EXPECT_NE(t.Solved, 0);
        // For example, a bottom of 16 with 8 tiles gives 16 x tan(22.5 degrees), about 6.63.
        const double flat = t.BottomDiameter * std::tan(3.14159265358979 / t.NumTiles);
        // The tolerance is what a change in diameter of two thicknesses does to the flat: at a
        // thickness of 0.125 and 8 tiles, 0.25 x 0.414 or about 0.10.
        EXPECT_NEAR(t.TileBase, flat, 2 * t.Thickness * std::tan(3.14159265358979 / t.NumTiles))
            << "bottom " << t.BottomDiameter;
    }
    // The solving done while opening is not an edit by the user, so it must not mark the document.
    EXPECT_FALSE(doc.IsModified());
}
