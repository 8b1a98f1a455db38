// Moving the camera beyond the two angles: zooming about a window point, panning, fitting the
// whole model (moved tiles too), each checked with a projection of the test's own.
#include "RenderTestSupport.h"

#include "render3d/Camera.h"
#include "render3d/CameraNavigation.h"
#include "render3d/GlobalSwitches.h"
#include "render3d/Picking.h"
#include "render3d/SceneRenderer.h"
#include "support/PinholeProjection.h"

#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class CameraNavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        LayOutView(View, 800, 600);
        Model = MakeAssembly({{8, 10, 3, 16, 0.125}, {8, 6, 16, 12, 0.125}});
        ASSERT_TRUE(SolveAll(Model));
        CopySettings(View, Model);
        BuildModel(View, Model);
        Draw();
    }
    void TearDown() override { SetEyepointFrozen(false); }

    void Draw() {
        CRecordingDeviceContext dc;
        DrawScene(View, Model, dc, Prompt);
    }
    PinholeProjection Projection() const {
        const DcRect& r = View.ModelRect;
        const double focal = std::min(r.Right - r.Left, r.Bottom - r.Top);
        return PinholeProjection(View.Camera.EyePoint, View.Camera.FitCentre + View.Camera.Pan,
                                 focal, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }

    Assembly Model;
    C3DViewState View;
    CRecordingUserPrompt Prompt;
};

TEST_F(CameraNavigationTest, TheCameraOfTheArrowsIsUntouchedUntilTheUserMovesIt) {
    // With no zoom and no pan the eye stands where the fit puts it: L + FitMax.y out along +Y
    // from the centre, turned by the angles.
    const C3DCamera& c = View.Camera;
    const double l =
        std::max({c.FitMax.x - c.FitMin.x, c.FitMax.y - c.FitMin.y, c.FitMax.z - c.FitMin.z});
    EXPECT_EQ(c.Zoom, 1.0);
    EXPECT_EQ(c.EyePoint.y, c.FitCentre.y + (l + c.FitMax.y));
    View.Camera.Azimuth = 90;
    const C3DPoint eye = FitEyePoint(View);
    // The degree factor is not exactly pi / 180: a few parts in 10^9 of the distance remain.
    EXPECT_NEAR(eye.x, c.FitCentre.x + l + c.FitMax.y, 1e-6);
    EXPECT_NEAR(eye.y, c.FitCentre.y, 1e-6);
}

struct ZoomCase {
    const char* Name;
    double X, Y;
    double Factor;
};

class ZoomAboutPointTest : public CameraNavigationTest,
                           public ::testing::WithParamInterface<ZoomCase> {};

// The model point under the pointer stays under it; the model's centre, away from the pointer,
// moves on the screen by the zoom.
TEST_P(ZoomAboutPointTest, ThePointUnderThePointerStaysThere) {
    const ZoomCase& c = GetParam();
    const PinholeProjection before = Projection();
    // Where the pointer points: on a face the nearest one under it, else the depth of the
    // centre. The tiles' faces cross the line of sight somewhere between the eye and the far
    // side; the point found must lie on that line.
    C3DPoint under;
    ASSERT_TRUE(ModelPointUnder(View, c.X, c.Y, Prompt, under));
    EXPECT_NEAR(before.X(under), c.X, 1e-6);
    EXPECT_NEAR(before.Y(under), c.Y, 1e-6);
    const bool onFace =
        PickPolygon(View, static_cast<int>(c.X), static_cast<int>(c.Y), Prompt) >= 0;
    if (!onFace)
        EXPECT_NEAR(before.Depth(under), before.Depth(View.Camera.FitCentre), 1e-6);
    const C3DPoint centre = View.Camera.FitCentre;
    const double centreX = before.X(centre), centreY = before.Y(centre);

    ASSERT_TRUE(ZoomCameraAt(View, c.X, c.Y, c.Factor, Prompt));
    Draw();
    const PinholeProjection after = Projection();
    EXPECT_NEAR(after.X(under), c.X, 1e-6);
    EXPECT_NEAR(after.Y(under), c.Y, 1e-6);
    // The distance to the point under the pointer shrank (or grew) by the factor.
    EXPECT_NEAR(after.Depth(under), before.Depth(under) * c.Factor, 1e-6);
    // Seen from the pointer, the centre moved out (zooming in) or in, by somewhat less than
    // 1 / factor as it lies deeper than the point under the pointer.
    const double was = std::hypot(centreX - c.X, centreY - c.Y);
    const double now = std::hypot(after.X(centre) - c.X, after.Y(centre) - c.Y);
    if (was > 20.0) {
        if (c.Factor < 1.0)
            EXPECT_GT(now, was * 1.1);
        else
            EXPECT_LT(now, was / 1.1);
    }
    // The angles are the user's as before.
    EXPECT_EQ(View.Camera.Azimuth, 0.0);
    EXPECT_EQ(View.Camera.Elevation, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ZoomAboutPointTest,
    ::testing::Values(ZoomCase{"OnTheFrontTileInOneNotch", 560, 420, 0.8},
                      ZoomCase{"OnTheUpperTierOutThreeNotches", 530, 250, 1.0 / (0.8 * 0.8 * 0.8)},
                      ZoomCase{"OnTheBackgroundCloser", 330, 60, 0.5},
                      ZoomCase{"OnTheBackgroundFarther", 760, 560, 2.0}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.Name); });

TEST_F(CameraNavigationTest, AZoomFarPastItsLimitsStopsThere) {
    ASSERT_TRUE(ZoomCameraAt(View, 545, 300, 1e-9, Prompt));
    EXPECT_NEAR(View.Camera.Zoom, 1e-3, 1e-15);
    EXPECT_FALSE(ZoomCameraAt(View, 545, 300, 0.5, Prompt));
    ASSERT_TRUE(ZoomCameraAt(View, 545, 300, 1e12, Prompt));
    EXPECT_NEAR(View.Camera.Zoom, 1e3, 1e-9);
    EXPECT_FALSE(ZoomCameraAt(View, 545, 300, std::nan(""), Prompt));
    EXPECT_FALSE(ZoomCameraAt(View, 545, 300, -1.0, Prompt));
}

TEST_F(CameraNavigationTest, PanningMovesThePointLookedAtWithThePointer) {
    View.Camera.Azimuth = 30;
    View.Camera.Elevation = -20;
    View.Camera.EyePoint = FitEyePoint(View);
    Draw();
    const PinholeProjection before = Projection();
    // A point at the depth of the centre under a window point follows a drag of (37, -21).
    const C3DPoint held = before.AtDepth(400, 300, before.Depth(View.Camera.FitCentre));
    ASSERT_TRUE(PanCamera(View, 37, -21));
    const PinholeProjection after = Projection();
    EXPECT_NEAR(after.X(held), 437, 1e-6);
    EXPECT_NEAR(after.Y(held), 279, 1e-6);
    // The line of sight keeps its direction: a slide, not a turn.
    EXPECT_NEAR(after.Forward.Dot(before.Forward), 1.0, 1e-12);
    EXPECT_EQ(View.Camera.Azimuth, 30.0);
    // The arrows turn about the new point looked at.
    const C3DPoint lookedAt = View.Camera.FitCentre + View.Camera.Pan;
    const double distance = (View.Camera.EyePoint - lookedAt).Length();
    TurnCamera(View, 15, 5);
    EXPECT_NEAR((View.Camera.EyePoint - lookedAt).Length(), distance, 1e-9);
}

TEST_F(CameraNavigationTest, ARefitAfterALargeChangeForgetsZoomAndPan) {
    ASSERT_TRUE(ZoomCameraAt(View, 560, 420, 0.5, Prompt));
    ASSERT_TRUE(PanCamera(View, 10, 10));
    Model.Tiers[0].Height = 30;
    ASSERT_TRUE(SolveAll(Model));
    BuildModel(View, Model);
    EXPECT_EQ(View.Camera.Zoom, 1.0);
    EXPECT_EQ(View.Camera.Pan.x, 0.0);
    EXPECT_EQ(View.Camera.Pan.z, 0.0);
    const C3DPoint eye = FitEyePoint(View);
    EXPECT_EQ(View.Camera.EyePoint.y, eye.y);
}

TEST_F(CameraNavigationTest, AFrozenEyeIsNotMovedByTheMouse) {
    SetEyepointFrozen(true);
    const C3DPoint eye = View.Camera.EyePoint;
    EXPECT_FALSE(ZoomCameraAt(View, 560, 420, 0.5, Prompt));
    EXPECT_FALSE(PanCamera(View, 10, 10));
    EXPECT_FALSE(FitCameraToModel(View));
    EXPECT_EQ(View.Camera.EyePoint.x, eye.x);
    EXPECT_EQ(View.Camera.EyePoint.y, eye.y);
    EXPECT_EQ(View.Camera.EyePoint.z, eye.z);
}

struct FitCase {
    const char* Name;
    double Azimuth, Elevation;
    int Width, Height;
    int MovedTiles;
    double StretchX;
    double Explode;
};

class FitTest : public CameraNavigationTest, public ::testing::WithParamInterface<FitCase> {};

// Every vertex of every tile lies inside the drawing, with the tenth of each half-side kept
// free, and the fit is tight: some vertex comes within a pixel of that border.
TEST_P(FitTest, EveryTileCornerIsInViewAndTheFitIsTight) {
    const FitCase& c = GetParam();
    LayOutView(View, c.Width, c.Height);
    if (c.StretchX != 0.0 || c.Explode != 0.0) {
        Model.StretchX = c.StretchX;
        ASSERT_TRUE(SolveAll(Model));
        CopySettings(View, Model);
        View.Model.ExplodeOffset = c.Explode;
        BuildModel(View, Model);
    }
    Draw();
    // Move Tile on the tile under the drawing's centre, again and again.
    const int cx = (View.ModelRect.Left + View.ModelRect.Right) / 2;
    const int cy = (View.ModelRect.Top + View.ModelRect.Bottom) / 2;
    for (int i = 0; i < c.MovedTiles; ++i)
        ASSERT_TRUE(MoveTileOut(View, cx, cy, Prompt));
    // The user had zoomed in and slid off to the side.
    View.Camera.Azimuth = c.Azimuth;
    View.Camera.Elevation = c.Elevation;
    View.Camera.Zoom = 0.2;
    View.Camera.Pan = C3DPoint(5, -3, 2);
    View.Camera.EyePoint = FitEyePoint(View);

    ASSERT_TRUE(FitCameraToModel(View));
    EXPECT_EQ(View.Camera.Azimuth, c.Azimuth);
    EXPECT_EQ(View.Camera.Elevation, c.Elevation);
    const PinholeProjection p = Projection();
    const DcRect& r = View.ModelRect;
    const double halfWidth = 0.9 * std::min(p.CentreX - r.Left, r.Right - p.CentreX);
    const double halfHeight = 0.9 * std::min(p.CentreY - r.Top, r.Bottom - p.CentreY);
    double closest = 1e9;
    int vertices = 0;
    for (int i = 0; i < View.Model.TileModel.Count(); ++i) {
        const C3DObject* tile = View.Model.TileModel.Get(i);
        for (int v = 0; v < tile->VertexCount(); ++v) {
            const C3DPoint q = tile->GetVertex(v);
            ASSERT_GT(p.Depth(q), 0.0);
            const double dx = std::fabs(p.X(q) - p.CentreX);
            const double dy = std::fabs(p.Y(q) - p.CentreY);
            EXPECT_LE(dx, halfWidth + 1e-6);
            EXPECT_LE(dy, halfHeight + 1e-6);
            closest = std::min({closest, halfWidth - dx, halfHeight - dy});
            ++vertices;
        }
    }
    EXPECT_GT(vertices, 100);
    EXPECT_LT(closest, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, FitTest,
    ::testing::Values(FitCase{"FromTheFront", 0, 0, 800, 600, 0, 0, 0},
                      FitCase{"TurnedAndFromAbove", 40, -60, 800, 600, 0, 0, 0},
                      FitCase{"StraightDown", 0, -90, 800, 600, 0, 0, 0},
                      FitCase{"ATileMovedFarOut", 20, 10, 800, 600, 12, 0, 0},
                      FitCase{"StretchedWideInATallWindow", 0, -15, 500, 900, 0, 20, 0},
                      FitCase{"ExplodedAndMoved", -70, 30, 1000, 400, 6, 0, 30}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.Name); });

} // namespace
