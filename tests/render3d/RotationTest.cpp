// The rotation arrows, the rate the mouse sets, the timer step and the smoothing filters.
#include "RenderTestSupport.h"

#include "render3d/Rotation.h"
#include "render3d/SmoothingFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A pointer position in the rotation square becomes a rate for azimuth and elevation, the rate
// passes through smoothing filters, and each RotationStep adds the result to the camera angles.
// RotationPress starts this and sets the filter gains, ApplyRotationRate changes the rates during
// a drag, and RotationRelease sets them to zero. A press is accepted only while the draw list
// holds something, so the fixture puts one item in by hand. A filter moves its level by the gain
// times the distance to the input: 0.3, then 0.3 + 0.3 * 0.7 = 0.51, then 0.51 * 0.7 = 0.357.
TEST(SmoothingFilterTest, EachInputMovesTheLevelByTheGain) {
    CSmoothingFilter filter(0.3);
    EXPECT_DOUBLE_EQ(filter.Update(1.0), 0.3);
    EXPECT_DOUBLE_EQ(filter.Update(1.0), 0.51);
    EXPECT_DOUBLE_EQ(filter.Update(0.0), 0.357);
    filter.SetLevel(2.0);
    EXPECT_DOUBLE_EQ(filter.Update(0.0), 1.4);
    filter.Reset(1.0);
    EXPECT_EQ(filter.Level, 0.0);
    EXPECT_EQ(filter.Update(-4.5), -4.5);
}

TEST(RotationArrowsTest, OutlinesSitInTheRotationSquare) {
    C3DViewState view;
    view.RotatorRect = {293, 554, 333, 594}; // centre (313, 574)
    MakeRotationArrows(view);
    // The order is up, down, left, right, each with its tip first. The up arrow's tip is 18 pixels
    // above the centre, its head is 8 pixels deep and reaches 8 to either side, and its shaft runs
    // from column 310 to 316, stopping 2 pixels short of the centre.
    const std::vector<std::vector<DcPoint>> expected = {
        {{313, 556}, {305, 564}, {310, 564}, {310, 572}, {316, 572}, {316, 564}, {321, 564}},
        {{313, 592}, {305, 584}, {310, 584}, {310, 576}, {316, 576}, {316, 584}, {321, 584}},
        {{295, 574}, {303, 566}, {303, 571}, {311, 571}, {311, 577}, {303, 577}, {303, 582}},
        {{331, 574}, {323, 566}, {323, 571}, {315, 571}, {315, 577}, {323, 577}, {323, 582}},
    };
    for (size_t arrow = 0; arrow < 4; ++arrow)
        for (size_t k = 0; k < 7; ++k)
            EXPECT_EQ(view.Rotation.Arrows[arrow][k], expected[arrow][k]) << arrow << " " << k;

    // After a resize they follow the new square.
    view.RotatorRect = {293, 100, 333, 140};
    MakeRotationArrows(view);
    // The new centre is (313, 120), and 18 pixels above it is row 102.
    EXPECT_EQ(view.Rotation.Arrows[ArrowUp][0], (DcPoint{313, 102}));
}

class RotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Model = MakeAssembly({{8, 10, 3, 16, 0.125}});
        ASSERT_TRUE(SolveAll(Model));
        CopySettings(View, Model);
        LayOutView(View, 800, 600);
        BuildModel(View, Model);
        // Something drawn: the arrows only work then.
        View.DrawList.Items.push_back({View.Model.TileModel.Get(0), 0, 0, {}});
        Cx = (View.RotatorRect.Left + View.RotatorRect.Right) / 2;
        Cy = (View.RotatorRect.Top + View.RotatorRect.Bottom) / 2;
    }

    Assembly Model;
    C3DViewState View;
    int Cx = 0, Cy = 0;
};

TEST_F(RotationTest, RatesGrowWithTheDistanceFromTheCentre) {
    struct Case {
        const char* Name;
        int Dx, Dy;
        double Azimuth, Elevation;
    };
    // The rate is a quarter of the distance with its sign turned: 13 / 4 gives -3.25 to the right
    // and 3.25 upwards. The one pixel off the axis in the left and down cases adds nothing to the
    // other angle.
    const std::vector<Case> cases = {
        {"right arrow", 13, 0, -3.25, 0},   {"right tip", 17, 0, -4.25, 0},
        {"right shaft end", 2, 0, -0.5, 0}, {"left arrow", -13, 1, 3.25, 0},
        {"up arrow", 0, -13, 0, 3.25},      {"down arrow", 1, 13, 0, -3.25},
        {"empty corner", -17, -17, 0, 0},   {"centre", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The odd start value shows that a press writes both rates, including those that become
        // zero.
        View.Rotation.AzimuthRate = View.Rotation.ElevationRate = 99;
        ASSERT_TRUE(RotationPress(View, Cx + c.Dx, Cy + c.Dy)) << c.Name;
        EXPECT_DOUBLE_EQ(View.Rotation.AzimuthRate, c.Azimuth) << c.Name;
        EXPECT_DOUBLE_EQ(View.Rotation.ElevationRate, c.Elevation) << c.Name;
    }
}

TEST_F(RotationTest, HeldRightArrowTurnsAndWrapsTheAzimuth) {
    // Without smoothing each step adds the full rate, so the angles can be worked out by
    // multiplication.
    View.Rotation.SmoothRotation = false;
    ASSERT_TRUE(RotationPress(View, Cx + 13, Cy));
    for (int tick = 0; tick < 110; ++tick)
        RotationStep(View);
    // 110 steps of -3.25 make -357.5. The next would reach -360.75, which passes a full turn and
    // becomes -0.75.
    EXPECT_NEAR(View.Camera.Azimuth, -357.5, 1e-9);
    RotationStep(View);
    EXPECT_NEAR(View.Camera.Azimuth, -0.75, 1e-9);
    // The eye follows the angles.
    View.Camera.Azimuth = 90;
    RotationStep(View);
    // The step took the azimuth from 90 to 86.75, where the eye stands on the positive x side of
    // the centre.
    const C3DPoint offset = View.Camera.EyePoint - View.Camera.FitCentre;
    EXPECT_GT(offset.x, 0.0);
}

TEST_F(RotationTest, ElevationStopsAtExactlyNinety) {
    View.Rotation.SmoothRotation = false;
    ASSERT_TRUE(RotationPress(View, Cx, Cy - 17));
    // At 4.25 a step, 30 steps add 127.5 and would run past 90. As 90 is no multiple of 4.25, the
    // exact comparison shows that the angle is set to the limit.
    for (int tick = 0; tick < 30; ++tick)
        RotationStep(View);
    EXPECT_EQ(View.Camera.Elevation, 90.0);
    ApplyRotationRate(View, true, Cx, Cy + 17);
    // The way from 90 to -90 is 180, and 60 steps would cover 255.
    for (int tick = 0; tick < 60; ++tick)
        RotationStep(View);
    EXPECT_EQ(View.Camera.Elevation, -90.0);
}

TEST_F(RotationTest, DraggingChangesTheRateOnlyInsideTheSquareWithTheButtonDown) {
    ASSERT_TRUE(RotationPress(View, Cx + 13, Cy));
    // Outside the square the last rate stays in force, so a held arrow keeps turning when the
    // pointer slips off. The corner further down is inside the square but on no arrow, and there
    // the rate becomes zero.
    ApplyRotationRate(View, true, Cx + 300, Cy); // out of the square
    EXPECT_DOUBLE_EQ(View.Rotation.AzimuthRate, -3.25);
    ApplyRotationRate(View, false, Cx, Cy - 13); // button up
    EXPECT_DOUBLE_EQ(View.Rotation.AzimuthRate, -3.25);
    EXPECT_EQ(View.Rotation.ElevationRate, 0.0);
    ApplyRotationRate(View, true, View.RotatorRect.Left, View.RotatorRect.Top); // corner
    EXPECT_EQ(View.Rotation.AzimuthRate, 0.0);
    ApplyRotationRate(View, true, Cx - 13, Cy);
    EXPECT_DOUBLE_EQ(View.Rotation.AzimuthRate, 3.25);
    RotationRelease(View);
    EXPECT_EQ(View.Rotation.AzimuthRate, 0.0);
    EXPECT_EQ(View.Rotation.ElevationRate, 0.0);
}

TEST_F(RotationTest, NothingDrawnMeansThePressDoesNothing) {
    View.DrawList.Release();
    EXPECT_FALSE(RotationPress(View, Cx + 13, Cy));
    EXPECT_EQ(View.Rotation.AzimuthRate, 0.0);
    // The gain still has its starting value, so a refused press has not touched the filters
    // either.
    EXPECT_EQ(View.Rotation.AzimuthOuter.Gain, 1.0);
    View.DrawList.Items.push_back({View.Model.TileModel.Get(0), 0, 0, {}});
    EXPECT_FALSE(RotationPress(View, View.RotatorRect.Right, Cy)) << "right edge is outside";
}

TEST_F(RotationTest, SmoothRotationSpeedsUpGentlyAndCoastsToAStop) {
    ASSERT_TRUE(RotationPress(View, Cx + 13, Cy));
    EXPECT_EQ(View.Rotation.AzimuthOuter.Gain, 0.09);
    EXPECT_EQ(View.Rotation.AzimuthInner.Gain, 0.3);
    RotationStep(View);
    // The rate passes two filters in a row: 3.25 * 0.3 = 0.975, and 0.975 * 0.09 = 0.08775 degrees
    // in the first step.
    EXPECT_NEAR(View.Camera.Azimuth, -3.25 * 0.3 * 0.09, 1e-12);
    // These steps build up the filter levels, which is what carries the rotation on after the rate
    // drops to zero.
    for (int tick = 0; tick < 20; ++tick)
        RotationStep(View);
    RotationRelease(View);
    const double before = View.Camera.Azimuth;
    RotationStep(View);
    EXPECT_LT(View.Camera.Azimuth, before) << "still turning after the release";

    // Off and on again: every filter starts from rest.
    ToggleSmoothRotation(View);
    EXPECT_FALSE(View.Rotation.SmoothRotation);
    ToggleSmoothRotation(View);
    EXPECT_EQ(View.Rotation.AzimuthOuter.Level, 0.0);
    EXPECT_EQ(View.Rotation.AzimuthInner.Level, 0.0);
    EXPECT_EQ(View.Rotation.AzimuthOuter.Gain, 0.09);
    const double stopped = View.Camera.Azimuth;
    // The rate is zero since the release and the levels were cleared, so nothing is left to move
    // the camera.
    RotationStep(View);
    EXPECT_EQ(View.Camera.Azimuth, stopped);
}

TEST_F(RotationTest, BeforeAnyPressTheFiltersPassTheRateUnchanged) {
    View.Rotation.AzimuthRate = 2.0;
    // The filters start with gain 1, which hands the input straight through: one step adds the
    // whole 2.0.
    RotationStep(View);
    EXPECT_EQ(View.Camera.Azimuth, 2.0);
}

} // namespace
