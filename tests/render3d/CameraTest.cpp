// The camera: when a build refits it, where it stands, the frozen eye, the projection.
#include "RenderTestSupport.h"

#include "platform/RecordingDeviceContext.h"
#include "render3d/Camera.h"
#include "render3d/GlobalSwitches.h"
#include "render3d/Render3DMessages.h"
#include "render3d/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Builds a one-tier model and checks where the camera ends up, when a later build refits it, and
// how points are projected from it. BuildTier solves, copies the settings and builds, and the
// build fits the camera held in View. The tests then change the angles or the eye directly and ask
// FitEyePoint for the matching position, which has to be stored in EyePoint before a view is
// prepared. PrepareView turns the eye and the window rectangle into the rotation, scale and screen
// centre that ProjectPolygon reads, so it has to run first.
class CameraTest : public ::testing::Test {
protected:
    // The switch is set without naming a view, so it outlives the fixture. Left on, it would keep
    // the next test's camera from being fitted.
    void TearDown() override { SetEyepointFrozen(false); }

    void BuildTier(double height) {
        Model = MakeAssembly({{8, height, 3, 16, 0.125}});
        ASSERT_TRUE(SolveAll(Model));
        CopySettings(View, Model);
        BuildModel(View, Model);
    }

    Assembly Model;
    C3DViewState View;
};

TEST_F(CameraTest, FirstBuildFitsTheCameraOnThePositiveYSide) {
    LayOutView(View, 800, 600);
    BuildTier(10);
    const C3DCamera& camera = View.Camera;
    const C3DPoint centre = View.Model.TileModel.Centre();
    EXPECT_EQ(camera.FitCentre.x, centre.x);
    EXPECT_EQ(camera.FitCentre.z, centre.z);
    EXPECT_EQ(camera.FitMax.y, View.Model.TileModel.BoxMax().y);
    EXPECT_EQ(camera.FitMin.z, View.Model.TileModel.BoxMin().z);
    EXPECT_EQ(camera.Azimuth, 0.0);
    EXPECT_EQ(camera.Elevation, 0.0);
    // The eye stands the longest box side plus FitMax.y out from the centre. With the centre at y
    // = 0 that is one longest side in front of the model's nearest point.
    const C3DPoint size = View.Model.TileModel.BoxMax() - View.Model.TileModel.BoxMin();
    const double l = std::max(size.x, std::max(size.y, size.z));
    EXPECT_NEAR(camera.EyePoint.x, centre.x, 1e-12);
    EXPECT_NEAR(camera.EyePoint.y, centre.y + l + camera.FitMax.y, 1e-12);
    EXPECT_NEAR(camera.EyePoint.z, centre.z, 1e-12);
}

// The directions the render command's help gives: a positive elevation puts the eye below the
// model's centre, a positive azimuth moves it from the +Y side towards +X (clockwise seen from
// above, +Z up).
TEST_F(CameraTest, PositiveElevationLooksFromBelowAndPositiveAzimuthTurnsClockwise) {
    LayOutView(View, 800, 600);
    BuildTier(10);
    const C3DPoint centre = View.Camera.FitCentre;
    View.Camera.Elevation = 30;
    C3DPoint eye = FitEyePoint(View);
    EXPECT_LT(eye.z, centre.z - 1.0);
    View.Camera.Elevation = -30;
    eye = FitEyePoint(View);
    EXPECT_GT(eye.z, centre.z + 1.0);
    View.Camera.Elevation = 0;
    View.Camera.Azimuth = 90;
    eye = FitEyePoint(View);
    EXPECT_GT(eye.x, centre.x + 1.0);
    // The small tolerance is for the degree factor, which is not exactly pi / 180, so a quarter
    // turn leaves a trace of the distance along Y.
    EXPECT_NEAR(eye.y, centre.y, 1e-6);
    // Halfway round, the eye must be out along both axes, which shows that it travels from +Y to
    // +X by the short way.
    View.Camera.Azimuth = 45;
    eye = FitEyePoint(View);
    EXPECT_GT(eye.x, centre.x + 1.0);
    EXPECT_GT(eye.y, centre.y + 1.0);
}

TEST_F(CameraTest, SmallChangesKeepTheCameraAndLargeOnesRefitIt) {
    BuildTier(10);
    View.Camera.Azimuth = 30;
    View.Camera.Elevation = 20;
    View.Camera.EyePoint = FitEyePoint(View);
    const C3DPoint turned = View.Camera.EyePoint;

    Model.Tiers[0].Height = 11;
    ASSERT_TRUE(SolveAll(Model));
    BuildModel(View, Model);
    EXPECT_EQ(View.Camera.Azimuth, 30.0);
    EXPECT_EQ(View.Camera.Elevation, 20.0);
    EXPECT_EQ(View.Camera.EyePoint.x, turned.x);
    // The fit must still be that of height 10. The wall leans in by (16 - 3) / 2 = 6.5 over a
    // slant of 11.927, so the 0.125 thickness lifts the top by about 0.068 and the centre by half
    // of that, to 5.034. A refit at height 11 would give about 5.53.
    EXPECT_NEAR(View.Camera.FitCentre.z, 5.0 + 0.125 * 6.5 / 11.927 / 2, 0.01);

    // Twice the fitted height is a large change: the user's angles are dropped and the eye goes
    // back in front of the new centre.
    Model.Tiers[0].Height = 20;
    ASSERT_TRUE(SolveAll(Model));
    BuildModel(View, Model);
    EXPECT_EQ(View.Camera.Azimuth, 0.0);
    EXPECT_EQ(View.Camera.Elevation, 0.0);
    EXPECT_NEAR(View.Camera.FitCentre.z, View.Model.TileModel.Centre().z, 1e-12);
    EXPECT_NEAR(View.Camera.EyePoint.x, View.Model.TileModel.Centre().x, 1e-9);
}

TEST_F(CameraTest, ARatioOverAZeroDivisorCountsOnlyWhenSomethingMoved) {
    BuildTier(10);
    C3DCamera& camera = View.Camera;
    // A fit box that equals the model's but with a centre of exactly 0: unchanged only when
    // the model's centre is 0 too.
    camera.FitCentre = {0, 0, 0};
    // The angle serves as a marker: a refit sets it to 0, so it stays 45 only when the fit is
    // kept.
    camera.Azimuth = 45;
    UpdateCameraFit(View);
    EXPECT_EQ(camera.Azimuth, 0.0) << "the centre moved away from 0";

    // Any coordinate of the centre that is 0 is now 0 on both sides, and that must not be taken
    // for a change.
    camera.FitCentre = View.Model.TileModel.Centre();
    camera.Azimuth = 45;
    UpdateCameraFit(View);
    EXPECT_EQ(camera.Azimuth, 45.0);
}

TEST_F(CameraTest, AFrozenEyeStaysUnfittedAndTheErrorIsShownOnce) {
    // The freeze has to come before the first build. The eye then stays at the origin, which is
    // what marks a camera as never fitted.
    SetEyepointFrozen(true);
    LayOutView(View, 800, 600);
    BuildTier(10);
    View.Settings.ResultsValid = true;
    EXPECT_EQ(View.Camera.EyePoint.Length(), 0.0);
    EXPECT_EQ(FitEyePoint(View).Length(), 0.0);

    CRecordingUserPrompt prompt;
    for (int tick = 0; tick < 3; ++tick) {
        RotationStep(View);
        CRecordingDeviceContext dc;
        DrawScene(View, Model, dc, prompt);
        EXPECT_TRUE(dc.CopiedCalls.empty()) << "nothing is copied to the screen";
        EXPECT_TRUE(View.DrawList.Empty());
    }
    ASSERT_EQ(prompt.Messages.size(), 1u);
    EXPECT_EQ(prompt.Messages[0], Render3DMessages::CameraNotFitted);
    EXPECT_EQ(prompt.Messages[0].rfind("Tell Brannoc he blew it (", 0), 0u);

    SetEyepointFrozen(false);
    // With the switch off, a rotation step is enough to give the eye its place; no new build is
    // needed.
    RotationStep(View);
    CRecordingDeviceContext dc;
    DrawScene(View, Model, dc, prompt);
    EXPECT_FALSE(View.DrawList.Empty());
    EXPECT_EQ(prompt.Messages.size(), 1u);

    // The condition coming back is reported again.
    View.Camera.EyePoint = {0, 0, 0};
    // No rotation step comes first here, as it would move the eye away from the origin again. The
    // good drawing in between is what allows a second message.
    DrawScene(View, Model, dc, prompt);
    EXPECT_EQ(prompt.Messages.size(), 2u);
}

// With the eye straight above or below the centre, the line of sight has almost no horizontal part
// to take a direction from. The azimuth must still settle it, without a division by zero leaking
// into the rotation.
TEST_F(CameraTest, StraightUpOrDownTheViewStillHasASidewaysDirection) {
    BuildTier(10);
    LayOutView(View, 800, 600);
    for (double elevation : {90.0, -90.0}) {
        for (double azimuth : {0.0, 90.0}) {
            View.Camera.Elevation = elevation;
            View.Camera.Azimuth = azimuth;
            View.Camera.EyePoint = FitEyePoint(View);
            ASSERT_TRUE(PrepareView(View, true));
            const CViewRotation& r = View.Camera.ViewRotation;
            EXPECT_TRUE(std::isfinite(r.sA) && std::isfinite(r.cA));
            EXPECT_NEAR(std::fabs(r.sB), 1.0, 1e-12);
            EXPECT_NEAR(std::hypot(r.sA, r.cA), 1.0, 1e-9);
            // The sideways direction turns with the azimuth.
            if (azimuth == 0.0)
                EXPECT_NEAR(std::fabs(r.sA), 1.0, 1e-6);
            else
                EXPECT_NEAR(std::fabs(r.cA), 1.0, 1e-6);
        }
    }
}

TEST_F(CameraTest, ProjectionHasAFocalLengthOfTheSmallerSide) {
    View.ModelRect = {0, 0, 400, 300};
    View.Camera.EyePoint = {0, 10, 0};
    View.Camera.FitCentre = {0, 0, 0};
    ASSERT_TRUE(PrepareView(View, true));
    EXPECT_EQ(View.Camera.ViewScale, 15.0);
    EXPECT_EQ(View.Camera.ScreenCentreX, 200.0);
    EXPECT_EQ(View.Camera.ScreenCentreY, 150.0);

    // One unit sideways and one up at a depth of one unit.
    C3DPolygon polygon({1, 9, 1}, {0, 8, 0}, {0, 9, 0});
    // The eye is at y = 10, so the first point has depth 1 and moves by the full focal length of
    // 300: 200 + 300 = 500 across and 150 - 300 = -150 up, as window y grows downward.
    ASSERT_TRUE(ProjectPolygon(View, polygon));
    EXPECT_NEAR(polygon.GetPoint(0).x, 500.0, 1e-9);
    EXPECT_NEAR(polygon.GetPoint(0).y, -150.0, 1e-9);
    EXPECT_NEAR(polygon.GetPoint(1).x, 200.0, 1e-9);

    // Picking keeps the scale of the last drawing.
    View.ModelRect = {0, 0, 100, 100};
    // With false the smaller side's drop from 300 to 100 leaves the scale alone, while the screen
    // centre follows the new rectangle.
    ASSERT_TRUE(PrepareView(View, false));
    EXPECT_EQ(View.Camera.ViewScale, 15.0);
    EXPECT_EQ(View.Camera.ScreenCentreX, 50.0);
}

TEST_F(CameraTest, APointAtOrBehindTheEyeRejectsThePolygon) {
    View.ModelRect = {0, 0, 400, 300};
    View.Camera.EyePoint = {0, 10, 0};
    View.Camera.FitCentre = {0, 0, 0};
    ASSERT_TRUE(PrepareView(View, true));
    // The first point is one unit behind the eye, the second level with it, where the depth to
    // divide by is 0. One such point rejects the polygon although the other two lie in front.
    for (const C3DPoint& bad : {C3DPoint(0, 11, 0), C3DPoint(3, 10, 2)}) {
        C3DPolygon polygon({0, 0, 0}, bad, {1, 0, 0});
        EXPECT_FALSE(ProjectPolygon(View, polygon));
    }
    // About 0.07 from the centre looked at, the eye is too near for a view to be prepared.
    View.Camera.EyePoint = {0, 0.05, 0.05};
    EXPECT_FALSE(PrepareView(View, true));
}

TEST(PixelTest, ProjectedCoordinatesTruncateTowardZero) {
    EXPECT_EQ(ToPixel(10.9), 10);
    EXPECT_EQ(ToPixel(-10.9), -10);
    // Values too large for an int are held at a billion either way, since converting them directly
    // would be undefined; a NaN becomes 0.
    EXPECT_EQ(ToPixel(1e300), 1000000000);
    EXPECT_EQ(ToPixel(-1e300), -1000000000);
    EXPECT_EQ(ToPixel(std::nan("")), 0);
}

} // namespace
