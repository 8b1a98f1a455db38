// An edit that rebuilds only the tiers it touched gives, over random sequences of edits, exactly
// the model a full build gives: every vertex, face, name, order and colour, to the last bit.
#include "RenderTestSupport.h"

#include "platform/RecordingDeviceContext.h"
#include "render3d/Camera.h"
#include "render3d/ModelUpdate.h"
#include "render3d/Picking.h"
#include "render3d/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

// Holds UpdateModel on one view against BuildModel on a second view of the same assembly, bit for
// bit. The comparisons climb from a double to a point, an object and a whole list, and
// ExpectSameViews adds the camera and a drawing of both views. The random test feeds both views
// the same edits, so that they can differ only in how the model was remade. The other two tests
// check which objects survive an update and how a list finds names after a range is replaced.
// Comparing bytes tells 0.0 from -0.0 and lets a NaN match an identical NaN, which == would not.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

::testing::AssertionResult SamePoint(const C3DPoint& a, const C3DPoint& b) {
    if (SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

::testing::AssertionResult SameObject(const C3DObject& a, const C3DObject& b) {
    if (a.Name() != b.Name() || a.Color() != b.Color())
        return ::testing::AssertionFailure() << a.Name() << " vs " << b.Name();
    // Both counts must match before the loops below, which use the counts of a to index into b as
    // well.
    if (a.VertexCount() != b.VertexCount() || a.FaceCount() != b.FaceCount())
        return ::testing::AssertionFailure() << a.Name() << ": counts differ";
    for (int v = 0; v < a.VertexCount(); ++v) {
        if (!SamePoint(a.GetVertex(v), b.GetVertex(v)))
            return ::testing::AssertionFailure()
                   << a.Name() << ": vertex " << v << " "
                   << SamePoint(a.GetVertex(v), b.GetVertex(v)).message();
    }
    for (int f = 0; f < a.FaceCount(); ++f) {
        const C3DFace* fa = a.GetFace(f);
        const C3DFace* fb = b.GetFace(f);
        // The colour and corner count come first: once same is false the loop does not run, so
        // Index(k) is not asked of fb for a corner that only fa has. Corners are compared in
        // order, so a face that starts at another corner counts as different.
        bool same = fa->Color == fb->Color && fa->Count() == fb->Count();
        for (int k = 0; same && k < fa->Count(); ++k)
            same = fa->Index(k) == fb->Index(k);
        if (!same)
            return ::testing::AssertionFailure() << a.Name() << ": face " << f;
    }
    if (!SamePoint(a.Centroid(), b.Centroid()) || !SamePoint(a.BoxMin(), b.BoxMin()) ||
        !SamePoint(a.BoxMax(), b.BoxMax()))
        return ::testing::AssertionFailure() << a.Name() << ": centroid or box";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameList(const C3DObjectList& a, const C3DObjectList& b) {
    // Checked first because the loop reads b at every position of a.
    if (a.Count() != b.Count())
        return ::testing::AssertionFailure() << a.Count() << " objects vs " << b.Count();
    for (int k = 0; k < a.Count(); ++k) {
        ::testing::AssertionResult same = SameObject(*a.Get(k), *b.Get(k));
        if (!same)
            return same << " at " << k;
        // Finding by name reaches the object the full build's list gives.
        if (a.FindIndex(a.Get(k)->Name()) != b.FindIndex(b.Get(k)->Name()))
            return ::testing::AssertionFailure() << a.Get(k)->Name() << " is found elsewhere";
        // So does finding a placed tile by its tier and place.
        const C3DObjectId& id = a.Get(k)->Id();
        // The comparison is by address within list a: a lookup that returns an equal tile at
        // another position, or one left over from before the update, fails here.
        if (id.Kind == C3DObjectKind::Tile && a.FindTile(id.Tier, id.Tile) != a.Get(k))
            return ::testing::AssertionFailure() << a.Get(k)->Name() << " is not found by identity";
    }
    if (!SamePoint(a.Centre(), b.Centre()) || !SamePoint(a.BoxMin(), b.BoxMin()) ||
        !SamePoint(a.BoxMax(), b.BoxMax()) || !SameBits(a.Radius, b.Radius))
        return ::testing::AssertionFailure() << "centre, box or radius";
    return ::testing::AssertionSuccess();
}

// The views are not const because DrawScene fills their draw lists. A failed ASSERT leaves only
// this function, so the caller has to ask for failures itself before it goes on.
void ExpectSameViews(C3DViewState& updated, C3DViewState& built, const Assembly& assembly) {
    EXPECT_TRUE(SameList(updated.Model.TileModel, built.Model.TileModel));
    EXPECT_TRUE(SameList(updated.Model.PatternModel, built.Model.PatternModel));
    EXPECT_EQ(updated.Model.PatternIndexOfTier, built.Model.PatternIndexOfTier);
    const C3DCamera& a = updated.Camera;
    const C3DCamera& b = built.Camera;
    EXPECT_TRUE(SamePoint(a.EyePoint, b.EyePoint));
    EXPECT_TRUE(SamePoint(a.FitCentre, b.FitCentre));
    EXPECT_TRUE(SameBits(a.Azimuth, b.Azimuth) && SameBits(a.Elevation, b.Elevation));
    // The next picture: the same faces in the same order and colours.
    CRecordingUserPrompt prompt;
    // Each view draws into its own recorder, so the two sequences of calls can be compared side by
    // side.
    CRecordingDeviceContext first, second;
    DrawScene(updated, assembly, first, prompt);
    DrawScene(built, assembly, second, prompt);
    // An ASSERT rather than an EXPECT, since the loop indexes both lists with the same k.
    ASSERT_EQ(updated.DrawList.Count(), built.DrawList.Count());
    for (int k = 0; k < updated.DrawList.Count(); ++k) {
        const C3DDrawItem& x = updated.DrawList.Items[static_cast<size_t>(k)];
        const C3DDrawItem& y = built.DrawList.Items[static_cast<size_t>(k)];
        // Owners are compared by name because each view has objects of its own, whose addresses
        // differ.
        ASSERT_EQ(x.Owner->Name(), y.Owner->Name()) << k;
        ASSERT_EQ(x.Face, y.Face) << k;
        ASSERT_EQ(x.Color, y.Color) << k;
        ASSERT_TRUE(SamePoint(x.Normal, y.Normal)) << k;
    }
    ASSERT_EQ(first.CopiedCalls.size(), second.CopiedCalls.size());
    // Only the operation and its points are compared here; the face colours were already compared
    // through the draw items above.
    for (size_t k = 0; k < first.CopiedCalls.size(); ++k) {
        ASSERT_EQ(first.CopiedCalls[k].Op, second.CopiedCalls[k].Op) << k;
        ASSERT_EQ(first.CopiedCalls[k].Points, second.CopiedCalls[k].Points) << k;
    }
}

// Settings that stay fixed for one whole run of random edits. Name ends up in the test's name,
// where GoogleTest accepts only letters, digits and underscores.
struct EditCase {
    const char* Name;
    bool Mitered;
    bool SkinOnly;
    double Stretch;
};

class ModelUpdateTest : public ::testing::TestWithParam<EditCase> {};

// Both views start from the same full build. Each step then changes the shared assembly once,
// solves it, updates one view, rebuilds the other and compares them, so a mistake left behind by
// one update also shows in later steps.
TEST_P(ModelUpdateTest, RandomEditsGiveWhatAFullBuildGives) {
    const EditCase& c = GetParam();
    Assembly assembly = MakeAssembly({{12, 3, 18, 20, 0.25},
                                      {12, 3, 15, 18, 0.25},
                                      {16, 2, 15, 15, 0.125},
                                      {8, 4, 20, 15, 0.25},
                                      {10, 3, 10, 20, 0.5}});
    assembly.Mitered = c.Mitered;
    assembly.StretchX = assembly.StretchY = c.Stretch;
    ASSERT_TRUE(SolveAll(assembly));
    auto updated = std::make_unique<C3DViewState>();
    auto built = std::make_unique<C3DViewState>();
    // Both views get the same settings, layout and first build, in the same order, so that any
    // later difference comes from the update.
    for (C3DViewState* view : {updated.get(), built.get()}) {
        CopyAssemblySettings(*view, assembly);
        view->Model.SkinOnly = c.SkinOnly;
        view->Settings.ResultsValid = true;
        LayOutView(*view, 800, 600);
        BuildModel(*view, assembly);
    }

    // A fixed seed repeats the same edits on each run, so a reported step number can be reached
    // again. The engine's numbers are set by the standard, but uniform_real_distribution may turn
    // them into other doubles under another standard library.
    std::mt19937 random(20261218);
    auto pick = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    CRecordingUserPrompt prompt;
    for (int step = 0; step < 120; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        Tier& tier = *assembly.TierAt(static_cast<int>(random() % assembly.TierCount()));
        // The values 0 to 7 pick an edit and 8 falls to default, so about one step in nine updates
        // an unchanged assembly.
        switch (random() % 9) {
        case 0:
            // The remainder is 0 to 19, which gives 4 to 23 tiles.
            tier.NumTiles = static_cast<double>(4 + random() % 20);
            break;
        case 1:
            tier.Height = pick(1.0, 6.0);
            break;
        case 2:
            tier.TopDiameter = pick(6.0, 24.0);
            break;
        case 3:
            tier.BottomDiameter = pick(6.0, 24.0);
            break;
        case 4:
            tier.Thickness = pick(0.0, 0.5);
            break;
        case 5:
            tier.Color = static_cast<COLORREF>(random() & 0xffffff);
            break;
        case 6:
            // A tier the solver refuses stays out of the model but keeps its height.
            tier.NumTiles = 2;
            break;
        case 7:
            // A turn of the camera between edits, then a tile moved out by the Move Tile
            // command: the next build puts it back.
            for (C3DViewState* view : {updated.get(), built.get()}) {
                // Both views turn alike, and the eye point is fitted after the angles are set. The
                // drawing must come before the move, because the tile is picked from the faces
                // last drawn.
                view->Camera.Azimuth += 25;
                view->Camera.Elevation = -20;
                view->Camera.EyePoint = FitEyePoint(*view);
                CRecordingDeviceContext dc;
                DrawScene(*view, assembly, dc, prompt);
                MoveTileOut(*view, (view->ModelRect.Left + view->ModelRect.Right) / 2,
                            (view->ModelRect.Top + view->ModelRect.Bottom) / 2, prompt);
            }
            break;
        default:
            // Nothing changed: the update keeps everything.
            break;
        }
        // The result is not asserted, unlike at the start: a tier with 2 tiles is refused on
        // purpose.
        SolveAll(assembly);
        UpdateModel(*updated, assembly);
        BuildModel(*built, assembly);
        ExpectSameViews(*updated, *built, assembly);
        // Stops at the first step that differs, as the later ones would mostly repeat the same
        // failure.
        if (HasFatalFailure() || HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, ModelUpdateTest,
                         ::testing::Values(EditCase{"Plain", false, false, 0.0},
                                           EditCase{"Mitered", true, false, 0.0},
                                           EditCase{"MiteredStretched", true, false, 1.5},
                                           EditCase{"SkinOnly", false, true, 0.5}),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             // The name becomes the last part of the test's full name, such as
                             // Settings/ModelUpdateTest.RandomEditsGiveWhatAFullBuildGives/Mitered.
                             return std::string(info.param.Name);
                         });

TEST(ModelUpdate, AnEditOfOneTierKeepsTheObjectsOfTheOthers) {
    Assembly assembly = MakeAssembly({{12, 3, 18, 20, 0.25},
                                      {12, 3, 15, 18, 0.25},
                                      {12, 3, 12, 15, 0.25},
                                      {8, 3, 9, 12, 0.25},
                                      {8, 3, 6, 9, 0.25}});
    assembly.Mitered = true;
    ASSERT_TRUE(SolveAll(assembly));
    C3DViewState view;
    CopyAssemblySettings(view, assembly);
    LayOutView(view, 800, 600);
    BuildModel(view, assembly);
    // Addresses of the tiles of the first build. They are only compared later and never followed,
    // since the tiles of remade tiers may be gone by then.
    std::vector<const C3DObject*> before;
    for (int k = 0; k < view.Model.TileModel.Count(); ++k)
        before.push_back(view.Model.TileModel.Get(k));
    CRecordingDeviceContext dc;
    CRecordingUserPrompt prompt;
    DrawScene(view, assembly, dc, prompt);
    // Without faces here, the check for an empty list at the end would prove nothing.
    ASSERT_FALSE(view.DrawList.Empty());

    // Tier 3 gets another bottom diameter: tiers 2 to 4 are made again, 0 and 1 are kept.
    assembly.TierAt(3)->BottomDiameter = 11;
    SolveAll(assembly);
    UpdateModel(view, assembly);
    // A new diameter leaves the number of tiles at 12 + 12 + 12 + 8 + 8 = 52, and the equal count
    // keeps the index into before within range.
    ASSERT_EQ(view.Model.TileModel.Count(), static_cast<int>(before.size()));
    for (int k = 0; k < view.Model.TileModel.Count(); ++k) {
        const bool kept = view.Model.TileModel.Get(k) == before[static_cast<size_t>(k)];
        // Tiers 0 and 1 hold 12 tiles each, so positions 0 to 23 must keep their objects and 24
        // onwards must have new ones.
        EXPECT_EQ(kept, k < 24) << view.Model.TileModel.Get(k)->Name();
    }
    // The last picture's faces are gone, as after a build.
    EXPECT_TRUE(view.DrawList.Empty());
}

TEST(ObjectListReplaceRange, FindsTheFirstOfEveryNameAfterAnyReplacement) {
    // Names from a small pool, so that many repeat and differ only in letter case.
    std::mt19937 random(7);
    // Twelve numbers make twelve names when case is ignored, so among the 40 first objects some
    // name must occur at least four times.
    auto name = [&random] {
        std::string text = "Tier " + std::to_string(random() % 12);
        if (random() % 3 == 0)
            text[0] = 't';
        return text;
    };
    C3DObjectList list;
    // A plain copy of the names in list order, edited alongside the list and used to work out the
    // expected answers.
    std::vector<std::string> names;
    for (int k = 0; k < 40; ++k) {
        auto object = std::make_unique<C3DObject>();
        names.push_back(name());
        object->SetName(names.back());
        list.Add(std::move(object));
    }
    for (int step = 0; step < 400; ++step) {
        // The position may equal the size, which makes the step an insertion at the end.
        const int first = static_cast<int>(random() % (names.size() + 1));
        // The first remainder keeps the range inside the list and the second caps it at 5. With 40
        // names and first at 38, count is 0 to 2; with first at 40 it is 0.
        const int count = static_cast<int>(random() % (names.size() - first + 1) % 6);
        std::vector<std::unique_ptr<C3DObject>> objects;
        std::vector<std::string> added;
        for (int k = static_cast<int>(random() % 6); k > 0; --k) {
            added.push_back(name());
            objects.push_back(std::make_unique<C3DObject>());
            objects.back()->SetName(added.back());
        }
        ASSERT_TRUE(list.ReplaceRange(first, count, objects));
        // Erasing first leaves position first as the place where the new names belong. The
        // iterators are taken afresh for the insertion because erase invalidates them.
        names.erase(names.begin() + first, names.begin() + first + count);
        names.insert(names.begin() + first, added.begin(), added.end());
        ASSERT_EQ(list.Count(), static_cast<int>(names.size()));
        for (size_t k = 0; k < names.size(); ++k) {
            ASSERT_EQ(list.Get(static_cast<int>(k))->Name(), names[k]);
            size_t expected = 0;
            // The search needs no bound, since it stops at k at the latest. With "Tier 3" at 5 and
            // "tier 3" at 9, both must be found at 5.
            while (!NamesEqualIgnoringCase(names[expected], names[k]))
                ++expected;
            ASSERT_EQ(list.FindIndex(names[k]), static_cast<int>(expected))
                << "step " << step << ", " << names[k];
        }
    }
    std::vector<std::unique_ptr<C3DObject>> none;
    // A range reaching one past the end is refused, and so is a negative start, even when nothing
    // is to be removed.
    EXPECT_FALSE(list.ReplaceRange(list.Count(), 1, none));
    EXPECT_FALSE(list.ReplaceRange(-1, 0, none));
}

} // namespace
