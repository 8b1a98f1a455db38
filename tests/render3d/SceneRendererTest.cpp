// The scene drawing through a recording surface: the shading arithmetic, the order of the
// drawing calls, painter's order and the back-face rule, highlight, wireframe, outline mode,
// printing and the empty model.
#include "RenderTestSupport.h"

#include "platform/RecordingDeviceContext.h"
#include "render3d/Camera.h"
#include "render3d/GlobalSwitches.h"
#include "render3d/Render3DMessages.h"
#include "render3d/SceneRenderer.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The scene is drawn on a surface that records its calls, and the tests compare those calls with
// the draw list that DrawScene leaves in View. On a screen the frame goes to an off-screen surface
// and arrives by CopyFrom, so its calls are found in CopiedCalls; for a printer, or without an
// off-screen surface, they are in Calls. Build has to run before any drawing, and again or with a
// new BuildModel after tier data change. As long as no face is skipped, the k-th recorded face
// belongs to the k-th item of the list, and several tests rely on that pairing.
const COLORREF Grey = Rgb(192, 192, 192);
const COLORREF Yellow = Rgb(255, 255, 0);

TEST(ShadingTest, LightComesFromAFixedDirection) {
    const C3DPoint light = LightDirection();
    EXPECT_NEAR(light.x, 0.771, 0.001);
    EXPECT_NEAR(light.y, -0.637, 0.001);
    // The light is horizontal, so z is exactly zero, and the squares of 0.771 and 0.637 add up to
    // about 1.
    EXPECT_EQ(light.z, 0.0);
    EXPECT_NEAR(light.Length(), 1.0, 1e-15);
}

TEST(ShadingTest, EachByteChangesByAQuarterOfTheCosineTruncated) {
    struct Case {
        COLORREF In;
        double K;
        COLORREF Out;
    };
    // A byte b becomes b plus the whole part of b * K / 4, held at 255. 192 gains 48 and gives
    // 240; 250 would reach 312 and stops at 255; 10 gains 2.5, cut to 2. With K = -0.5, 255 loses
    // 31.875, cut to 31, which leaves 224. A zero byte stays zero whatever the light.
    const std::vector<Case> cases = {
        {Grey, 1.0, Rgb(240, 240, 240)},
        {Grey, -1.0, Rgb(144, 144, 144)},
        {Grey, 0.0, Grey},
        {Grey, -0.1, Rgb(188, 188, 188)}, // -4.8 truncates to -4
        {Grey, 0.1, Rgb(196, 196, 196)},
        {Rgb(250, 10, 0), 1.0, Rgb(255, 12, 0)},
        {Yellow, -0.5, Rgb(224, 224, 0)},
        // A face without a direction (coordinates that overflowed) is left unshaded, and a
        // cosine that rounding pushed past 1 counts as 1.
        {Grey, std::numeric_limits<double>::quiet_NaN(), Grey},
        {Grey, std::numeric_limits<double>::infinity(), Rgb(240, 240, 240)},
        {Grey, -std::numeric_limits<double>::infinity(), Rgb(144, 144, 144)},
        {Grey, 1e300, Rgb(240, 240, 240)},
    };
    for (const Case& c : cases) {
        const COLORREF shaded = ShadeColor(c.In, c.K);
        // The bytes are compared one by one so that a failure names the channel as well as the
        // cosine.
        EXPECT_EQ(RedOf(shaded), RedOf(c.Out)) << c.K;
        EXPECT_EQ(GreenOf(shaded), GreenOf(c.Out)) << c.K;
        EXPECT_EQ(BlueOf(shaded), BlueOf(c.Out)) << c.K;
    }
}

class SceneTest : public ::testing::Test {
protected:
    // The switch is global and outlives the test that sets it. Resetting it here also covers a
    // test that an ASSERT left early.
    void TearDown() override { SetTierHighlightingDisabled(false); }

    // A test may call this more than once: the model is replaced and the view's settings, layout
    // and tiles are made anew.
    void Build(const std::vector<TierSpec>& tiers) {
        Model = MakeAssembly(tiers);
        ASSERT_TRUE(SolveAll(Model));
        CopySettings(View, Model);
        LayOutView(View, 800, 600);
        View.Settings.ResultsValid = true;
        BuildModel(View, Model);
    }
    // Draws on a screen surface and gives back what reached the off-screen surface.
    std::vector<DcCall> DrawOnScreen() {
        CRecordingDeviceContext screen;
        DrawScene(View, Model, screen, Prompt);
        // The surface is gone when the function returns, so its own calls are kept in Screen for
        // tests that look at the window side.
        Screen = screen.Calls;
        return screen.CopiedCalls;
    }
    // The order of the calls is kept.
    static std::vector<DcCall> Only(const std::vector<DcCall>& calls, DcOp op) {
        std::vector<DcCall> selected;
        for (const DcCall& call : calls)
            if (call.Op == op)
                selected.push_back(call);
        return selected;
    }
    // Face polygons: those with four corners (the arrows have seven).
    static std::vector<DcCall> Faces(const std::vector<DcCall>& calls) {
        // A filled face is a polygon of 4 points. An outlined one is a polyline of 5, because the
        // first corner is repeated to close it. The drawing order is kept, so positions can be
        // matched with the draw list.
        std::vector<DcCall> faces;
        for (const DcCall& call : calls)
            if ((call.Op == DcOp::Polygon && call.Points.size() == 4) ||
                (call.Op == DcOp::Polyline && call.Points.size() == 5))
                faces.push_back(call);
        return faces;
    }

    Assembly Model;
    C3DViewState View;
    CRecordingUserPrompt Prompt;
    std::vector<DcCall> Screen;
};

TEST_F(SceneTest, OnScreenTheFrameIsDrawnOffScreenAndCopiedInOneBlock) {
    Build({{8, 10, 3, 16, 0.125}});
    const std::vector<DcCall> drawn = DrawOnScreen();
    // The screen itself sees two calls and no more, so no half-drawn frame can show.
    ASSERT_EQ(Screen.size(), 2u);
    EXPECT_EQ(Screen[0].Op, DcOp::CreateCompatible);
    // The off-screen surface has the size of the whole client area, so both surfaces share
    // coordinates, although only the model rectangle is copied.
    EXPECT_EQ(Screen[0].Rect, (DcRect{0, 0, 800, 600}));
    EXPECT_EQ(Screen[1].Op, DcOp::CopyFrom);
    EXPECT_EQ(Screen[1].Rect, View.ModelRect);

    ASSERT_GT(drawn.size(), 10u);
    EXPECT_EQ(drawn[0].Op, DcOp::SaveState);
    EXPECT_EQ(drawn[1].Op, DcOp::SetClipRect);
    EXPECT_EQ(drawn[1].Rect, View.ModelRect);
    EXPECT_EQ(drawn[2].Op, DcOp::Rectangle);
    EXPECT_EQ(drawn[2].Rect, View.ModelRect);
    EXPECT_EQ(drawn[2].PenColor, 0);
    EXPECT_EQ(drawn[2].BrushColor, static_cast<long long>(Rgb(255, 255, 255)));
    // The four arrows, up, down, left, right, with the surface's pen and brush.
    for (int k = 0; k < 4; ++k) {
        // Calls 0 to 2 are the saved state, the clip and the background, so the arrows are calls 3
        // to 6.
        EXPECT_EQ(drawn[3 + static_cast<size_t>(k)].Op, DcOp::Polygon);
        ASSERT_EQ(drawn[3 + static_cast<size_t>(k)].Points.size(), 7u);
        EXPECT_EQ(drawn[3 + static_cast<size_t>(k)].Points[0],
                  View.Rotation.Arrows[static_cast<size_t>(k)][0]);
        EXPECT_EQ(drawn[3 + static_cast<size_t>(k)].BrushColor,
                  static_cast<long long>(Rgb(255, 255, 255)));
    }
    // The square is excluded only after the arrows are in it. Earlier, the arrows themselves would
    // be cut away; later, the model could paint over them.
    EXPECT_EQ(drawn[7].Op, DcOp::ExcludeClipRect);
    EXPECT_EQ(drawn[7].Rect, View.RotatorRect);
    // The edge comes after all faces, so the model cannot cover it, and it is drawn before
    // RestoreState lifts the clip.
    EXPECT_EQ(drawn[drawn.size() - 2].Op, DcOp::DrawEdge);
    EXPECT_EQ(drawn[drawn.size() - 2].Rect, View.ModelRect);
    EXPECT_EQ(drawn[drawn.size() - 2].Flags, static_cast<unsigned>(EDGE_BUMP_));
    EXPECT_EQ(drawn[drawn.size() - 2].Sides, static_cast<unsigned>(BF_RECT_));
    EXPECT_EQ(drawn.back().Op, DcOp::RestoreState);
    // Each item of the draw list gave exactly one face call, so none was skipped here.
    EXPECT_EQ(static_cast<int>(Faces(drawn).size()), View.DrawList.Count());
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(SceneTest, WithoutAnOffScreenSurfaceTheFrameIsDrawnDirectly) {
    Build({{8, 10, 3, 16, 0.125}});
    CRecordingDeviceContext screen;
    // CreateCompatible then yields no surface, and the recorder's own calls must hold the complete
    // frame.
    screen.OffscreenAvailable = false;
    DrawScene(View, Model, screen, Prompt);
    EXPECT_TRUE(screen.CallsOf(DcOp::CopyFrom).empty());
    // A single background shows that the frame is not drawn twice on the fallback path.
    ASSERT_EQ(screen.CallsOf(DcOp::Rectangle).size(), 1u);
    EXPECT_EQ(screen.CallsOf(DcOp::SetClipRect).size(), 1u);
    EXPECT_EQ(static_cast<int>(Faces(screen.Calls).size()), View.DrawList.Count());
}

TEST_F(SceneTest, FacesAreDrawnFarToNearAndOnlyWhenTheyFaceTheEye) {
    Build({{8, 10, 3, 16, 0.125}, {12, 4, 1, 3, 0.25}});
    DrawOnScreen();
    const C3DPoint eye = View.Camera.EyePoint;
    int total = 0;
    for (int k = 0; k < View.Model.TileModel.Count(); ++k)
        total += View.Model.TileModel.Get(k)->FaceCount();
    ASSERT_GT(View.DrawList.Count(), 0);
    // Fewer faces than the tiles have means that the back-face rule dropped some.
    EXPECT_LT(View.DrawList.Count(), total);
    // The start value is larger than any distance in the model, so the first object always passes.
    double last = 1e300;
    const C3DObject* previousOwner = nullptr;
    std::map<const C3DObject*, int> seen;
    for (int k = 0; k < View.DrawList.Count(); ++k) {
        const C3DPolygon polygon = View.DrawList.Polygon(k);
        // Normals point into the solid, so for a face turned towards the eye the normal and the
        // line from the eye to the face run the same way. Zero is a face seen edge-on, which is
        // kept.
        EXPECT_GE(polygon.Normal.Dot(polygon.Centroid - eye), 0.0);
        const C3DObject* owner = View.DrawList.Owner(k);
        if (owner != previousOwner) {
            // Objects are sorted as a whole by the distance of their centroid, not face by face.
            // An owner that came back after another one would break that.
            EXPECT_EQ(seen.count(owner), 0u) << "an object's faces come together";
            const double distance = (owner->Centroid() - eye).Length();
            // Equal distances are allowed, since tiles placed symmetrically around the ring can be
            // equally far away.
            EXPECT_LE(distance, last);
            last = distance;
            previousOwner = owner;
        }
        // The count ends with one entry for each tile that shows at least one face: 8 in the first
        // tier and 12 in the second make 20.
        ++seen[owner];
    }
    // Faces the eye sees from the side of the ring drop out, those of tiles at the back stay
    // (their inside faces the eye through the open top).
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(SceneTest, AFaceSeenEdgeOnStaysAndOneTurnedAwayGoes) {
    // The view is set up by hand with the eye on the y axis, so the signs for the three faces can
    // be read off the coordinates.
    View.Camera.EyePoint = {0, 10, 0.5};
    View.Camera.FitCentre = {0, 0, 0.5};
    LayOutView(View, 800, 600);
    auto object = std::make_unique<C3DObject>();
    object->SetName("Tier 0 - Tile 0");
    object->AddVertex(0, -1, 0);
    object->AddVertex(0, 1, 0);
    object->AddVertex(0, 1, 1);
    object->AddVertex(0, -1, 1);
    object->AddQuad(Grey, 0, 1, 2, 3); // in a plane through the eye
    object->AddVertex(-1, 0, 0);
    object->AddVertex(1, 0, 0);
    object->AddVertex(1, 0, 1);
    object->AddVertex(-1, 0, 1);
    object->AddQuad(Grey, 4, 5, 6, 7); // inward normal toward the eye: its back is seen
    // The same four corners in reverse order turn the normal round, so exactly one face of this
    // pair may remain.
    object->AddQuad(Grey, 7, 6, 5, 4); // inward normal away from the eye: seen from the front
    // The ordering goes by the centroid, so it is brought up to date once all corners are in and
    // before the object is handed over.
    object->UpdateCentroidAndBox();
    View.Model.TileModel.Add(std::move(object));
    ASSERT_TRUE(MakeDrawList(View, -1, {}, Prompt));
    ASSERT_EQ(View.DrawList.Count(), 2);
    // Faces are numbered in the order they were added: 0 is the edge-on one, 1 is dropped, and 2
    // is the reversed one.
    EXPECT_EQ(View.DrawList.Items[0].Face, 0);
    EXPECT_EQ(View.DrawList.Items[1].Face, 2);
}

TEST_F(SceneTest, OnlyTheCurrentTierOfSeveralIsHighlighted) {
    struct Case {
        const char* Name;
        int Tiers;
        int Current;
        bool Disabled;
        bool Printing;
        COLORREF Lower, Upper; // the colours tier 0's and the top tier's faces get
    };
    // Both colours differ from the highlight yellow and from grey, so the colour found tells which
    // rule chose it.
    const COLORREF red = Rgb(200, 0, 0), blue = Rgb(0, 0, 200);
    // With highlighting disabled the current tier turns grey instead of keeping its own blue,
    // while the other tier is not affected. On paper, and in a model of one tier, the tiers keep
    // their own colours.
    const std::vector<Case> cases = {
        {"current upper tier", 2, 1, false, false, red, Yellow},
        {"current lower tier", 2, 0, false, false, Yellow, blue},
        {"highlighting disabled", 2, 1, true, false, red, Grey},
        {"printing", 2, 1, false, true, red, blue},
        {"one tier", 1, 0, false, false, red, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Tiers == 2)
            Build({{8, 5, 10, 16, 0.125}, {8, 5, 3, 10, 0.125}});
        else
            Build({{8, 5, 3, 16, 0.125}});
        // The order matters for the model of one tier, where both lines set the same tier: red has
        // to be written last.
        Model.Tiers.back().Color = blue;
        Model.Tiers[0].Color = red;
        // Build has already made tiles in the old colours, so they are made again after the
        // change.
        BuildModel(View, Model);
        View.Settings.CurrentTier = c.Current;
        View.Settings.LightSource = false;
        SetTierHighlightingDisabled(c.Disabled);
        CRecordingDeviceContext dc(c.Printing);
        DrawScene(View, Model, dc, Prompt);
        for (const C3DDrawItem& item : View.DrawList.Items) {
            const bool lower = item.Owner->Id().Tier == 0;
            ASSERT_EQ(item.Color, lower ? c.Lower : c.Upper) << item.Owner->Name();
        }
        // With the light off every face is filled in exactly its colour.
        const std::vector<DcCall> faces = Faces(c.Printing ? dc.Calls : dc.CopiedCalls);
        // The loop below would pass on an empty list, so there must be faces to compare.
        ASSERT_FALSE(faces.empty());
        for (size_t k = 0; k < faces.size(); ++k)
            EXPECT_EQ(faces[k].BrushColor, static_cast<long long>(View.DrawList.Items[k].Color));
    }
}

TEST_F(SceneTest, PrintingUsesNoOffScreenSurfaceNoClipAndNoArrows) {
    Build({{8, 10, 3, 16, 0.125}});
    CRecordingDeviceContext printer(true);
    // The pen is chosen before the drawing to stand for the page's own. Clearing the record
    // afterwards leaves the pen selected but keeps this call out of the counts.
    printer.SelectPen(3, Rgb(0, 0, 255));
    printer.Calls.clear();
    DrawScene(View, Model, printer, Prompt);
    EXPECT_TRUE(printer.CallsOf(DcOp::CreateCompatible).empty());
    EXPECT_TRUE(printer.CallsOf(DcOp::SetClipRect).empty());
    EXPECT_TRUE(printer.CallsOf(DcOp::ExcludeClipRect).empty());
    EXPECT_TRUE(printer.CallsOf(DcOp::CopyFrom).empty());
    const std::vector<DcCall> polygons = printer.CallsOf(DcOp::Polygon);
    // Every polygon on the page belongs to a face. An arrow would raise the count and would have 7
    // points instead of 4.
    ASSERT_EQ(static_cast<int>(polygons.size()), View.DrawList.Count());
    for (const DcCall& polygon : polygons) {
        EXPECT_EQ(polygon.Points.size(), 4u);
        // The page's own pen outlines the faces.
        EXPECT_EQ(polygon.PenColor, static_cast<long long>(Rgb(0, 0, 255)));
        EXPECT_EQ(polygon.PenWidth, 3);
    }
    // The edge around the model is drawn on paper too.
    EXPECT_EQ(printer.CallsOf(DcOp::DrawEdge).size(), 1u);
}

TEST_F(SceneTest, ShadedFacesFollowTheLight) {
    Build({{8, 10, 3, 16, 0.125}});
    const std::vector<DcCall> faces = Faces(DrawOnScreen());
    ASSERT_EQ(static_cast<int>(faces.size()), View.DrawList.Count());
    const C3DPoint light = LightDirection();
    bool lighter = false, darker = false;
    for (size_t k = 0; k < faces.size(); ++k) {
        const C3DDrawItem& item = View.DrawList.Items[k];
        // The item keeps the normal that was used for shading, so the expected colour can be
        // worked out from the list alone.
        const double cosine = item.Normal.Dot(light);
        const int red = RedOf(static_cast<COLORREF>(faces[k].BrushColor));
        // The most a byte of 192 can change is 48. A cosine of 0.5 gives 216, and one of -0.1
        // gives 188, because the cast cuts -4.8 to -4.
        EXPECT_EQ(red, 192 + static_cast<int>(192 * cosine * 0.25));
        lighter = lighter || red > 192;
        darker = darker || red < 192;
    }
    // Both kinds must occur, or a light that acts in one direction only would go unnoticed.
    EXPECT_TRUE(lighter);
    EXPECT_TRUE(darker);
}

TEST_F(SceneTest, WireframeOutlinesAllButTheFirstTilesAndTheHighlight) {
    Build({{8, 5, 10, 16, 0.125}, {8, 5, 3, 10, 0.125}, {6, 2, 2, 3, 0.125}});
    const COLORREF red = Rgb(200, 0, 0);
    Model.Tiers[0].Color = red;
    Model.Tiers[2].Color = Yellow; // drawn like the highlighted tier
    // The tiles take their colours from the tiers when they are built, so the new colours need a
    // new build.
    BuildModel(View, Model);
    View.Settings.SolidFill = false;
    // The middle tier is filled because it is the highlighted one, and the top tier because its
    // colour equals the highlight.
    View.Settings.CurrentTier = 1;
    const std::vector<DcCall> drawn = Faces(DrawOnScreen());
    ASSERT_EQ(static_cast<int>(drawn.size()), View.DrawList.Count());
    int outlined = 0;
    for (size_t k = 0; k < drawn.size(); ++k) {
        const C3DDrawItem& item = View.DrawList.Items[k];
        const std::string& name = item.Owner->Name();
        const C3DObjectId& id = item.Owner->Id();
        // That leaves tiles 1 to 7 of the lowest tier as outlines; its tile 0 is filled like the
        // first tile of every tier.
        const bool filled = id.Tier != 0 || id.Tile == 0;
        SCOPED_TRACE(name);
        if (filled) {
            EXPECT_EQ(drawn[k].Op, DcOp::Polygon);
            EXPECT_EQ(drawn[k].PenColor, 0);
        } else {
            ASSERT_EQ(drawn[k].Op, DcOp::Polyline);
            // A polyline does not close by itself, so the last point has to repeat the first.
            EXPECT_EQ(drawn[k].Points.front(), drawn[k].Points.back());
            // An outline has no fill to carry the tier colour, so the pen carries it; a filled
            // face has the black pen.
            EXPECT_EQ(drawn[k].PenColor, static_cast<long long>(red));
            EXPECT_EQ(drawn[k].PenWidth, 1);
            ++outlined;
        }
    }
    EXPECT_GT(outlined, 0);
}

TEST_F(SceneTest, OutlinePicturesAreWhiteAndUnshaded) {
    Build({{8, 5, 10, 16, 0.125}, {8, 5, 3, 10, 0.125}});
    // In an ordinary picture this tier would be highlighted and the light would shade the rest.
    // White everywhere shows that outline mode overrides both.
    View.Settings.CurrentTier = 1;
    CRecordingDeviceContext printer(true);
    DrawOutline(View, Model, printer, Prompt);
    // DrawOutline switches the mode on for its own drawing only, so the next DrawScene is an
    // ordinary one again.
    EXPECT_EQ(View.Settings.OutlineMode, 0);
    const std::vector<DcCall> polygons = printer.CallsOf(DcOp::Polygon);
    ASSERT_FALSE(polygons.empty());
    for (const DcCall& polygon : polygons)
        EXPECT_EQ(polygon.BrushColor, static_cast<long long>(Rgb(255, 255, 255)));
}

TEST_F(SceneTest, ARectangleOfItsOwnLeavesTheModelRectangleAlone) {
    Build({{8, 10, 3, 16, 0.125}});
    const DcRect saved = View.ModelRect;
    // The rectangle is 200 by 150, smaller than the model rectangle and in another place, so a
    // mix-up of the two would show.
    const DcRect preview{10, 20, 210, 170};
    CRecordingDeviceContext dc;
    DrawSceneInRect(View, Model, preview, dc, Prompt);
    EXPECT_EQ(View.ModelRect, saved);
    EXPECT_EQ(dc.CallsOf(DcOp::CopyFrom).at(0).Rect, preview);
    // The scale follows the rectangle drawn into: 0.05 * 150 = 7.5. Unlike the model rectangle, it
    // is not put back afterwards.
    EXPECT_EQ(View.Camera.ViewScale, 0.05 * 150);

    CRecordingDeviceContext outline;
    DrawOutlineInRect(View, Model, preview, outline, Prompt);
    EXPECT_EQ(View.ModelRect, saved);
    EXPECT_EQ(View.Settings.OutlineMode, 0);
    // Only polygons of 4 points are faces; the arrows, with 7, are passed over.
    for (const DcCall& call : outline.CopiedCalls)
        if (call.Op == DcOp::Polygon && call.Points.size() == 4)
            EXPECT_EQ(call.BrushColor, static_cast<long long>(Rgb(255, 255, 255)));
}

TEST_F(SceneTest, AnEmptyModelSaysItCannotBeDrawnOnlyWhenTheResultsAreValid) {
    Build({{8, 10, 3, 16, 0.125}});
    // A tier marked as unsolved gets no tiles, so the rebuilt model is empty.
    Model.Tiers[0].Solved = 0;
    BuildModel(View, Model);
    ASSERT_EQ(View.Model.TileModel.Count(), 0);
    CRecordingDeviceContext dc;
    DrawScene(View, Model, dc, Prompt);
    // The message is the only call: no off-screen surface, background or edge comes with it.
    ASSERT_EQ(dc.Calls.size(), 1u);
    EXPECT_EQ(dc.Calls[0].Op, DcOp::DrawText);
    EXPECT_EQ(dc.Calls[0].Text, "(Cannot draw this)");
    EXPECT_EQ(dc.Calls[0].Flags, static_cast<unsigned>(DT_CENTER_));
    // The text box spans the model rectangle from 291 to 796 and reaches 16 pixels above and below
    // its middle row, 300.
    EXPECT_EQ(dc.Calls[0].Rect, (DcRect{291, 284, 796, 316}));

    // Without valid results the empty model is drawn as an ordinary frame, with background and
    // edge but no faces.
    View.Settings.ResultsValid = false;
    const std::vector<DcCall> drawn = DrawOnScreen();
    EXPECT_EQ(Only(drawn, DcOp::Rectangle).size(), 1u);
    EXPECT_EQ(Only(drawn, DcOp::DrawEdge).size(), 1u);
    EXPECT_TRUE(Faces(drawn).empty());
}

TEST_F(SceneTest, FacesWithAPointBehindTheEyeAreSkipped) {
    Build({{8, 10, 3, 16, 0.125}});
    // The eye inside the ring, looking at its far side.
    View.Camera.EyePoint = {0, 5, 5};
    // A tile that reaches behind the eye has no usable projection, so its face is left out while
    // drawing.
    const std::vector<DcCall> faces = Faces(DrawOnScreen());
    EXPECT_GT(View.DrawList.Count(), 0);
    // Such faces are still in the draw list, so here the recorded faces can't be matched with the
    // items by position. The last check makes sure that the faces in front of the eye are still
    // drawn.
    EXPECT_LT(static_cast<int>(faces.size()), View.DrawList.Count());
    EXPECT_FALSE(faces.empty());
}

} // namespace
