// Picking the face under a window point and the Move Tile command; the point test against the
// region a filled polygon covers.
#include "RenderTestSupport.h"

#include "platform/RecordingDeviceContext.h"
#include "render3d/Camera.h"
#include "render3d/Picking.h"
#include "render3d/Render3DMessages.h"
#include "render3d/SceneRenderer.h"

#include <QPolygon>
#include <QRegion>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests the path from a window point to a tile. PointInPolygon is compared pixel by pixel with
// Qt's region for the same outline. The fixture then solves, lays out, builds and draws one ring
// of tiles, because PickPolygon and MoveTileOut work on the faces of the last drawing. Its tests
// project a known model point into the window, pick there, and check the tile found, the messages
// shown or the distance moved.
TEST(PointInPolygonTest, MatchesTheRegionOfTheIntegerOutline) {
    struct Case {
        const char* Name;
        std::vector<DcPoint> Outline;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"triangle", {{3, 1}, {17, 6}, {5, 14}}},
        {"thin sliver", {{0, 0}, {20, 1}, {20, 2}}},
        {"arrow", {{2, 20}, {10, 12}, {10, 17}, {18, 17}, {18, 23}, {10, 23}, {10, 28}}},
        {"concave", {{0, 0}, {12, 0}, {12, 12}, {6, 4}, {0, 12}}},
        {"clockwise quad", {{1, 1}, {1, 9}, {15, 12}, {14, 2}}},
    };
    // The outlines are not closed by a repeated first point; the last corner joins the first.
    for (const Case& c : cases) {
        QPolygon polygon;
        for (const DcPoint& p : c.Outline)
            polygon << QPoint(p.X, p.Y);
        const QRegion region(polygon, Qt::OddEvenFill);
        int inside = 0;
        // The grid reaches past every outline on all sides, the largest coordinates being x = 20
        // and y = 28. Points on edges and corners are therefore compared too, not only those
        // clearly inside or outside.
        for (int y = -2; y < 32; ++y) {
            for (int x = -2; x < 24; ++x) {
                const bool ours =
                    PointInPolygon(c.Outline.data(), static_cast<int>(c.Outline.size()), x, y);
                EXPECT_EQ(ours, region.contains(QPoint(x, y))) << c.Name << " at " << x << "," << y;
                inside += ours ? 1 : 0;
            }
        }
        // Agreement alone would also hold if both tests found nothing at all.
        EXPECT_GT(inside, 0) << c.Name;
    }
    const DcPoint line[2] = {{0, 0}, {10, 10}};
    // The point lies on the line, but two corners enclose no area. A null outline is likewise
    // answered with false, whatever count comes with it.
    EXPECT_FALSE(PointInPolygon(line, 2, 5, 5));
    EXPECT_FALSE(PointInPolygon(nullptr, 4, 0, 0));
}

// Each test starts from a fresh ring of 8 tiles, already drawn. A test that changes the model or
// the camera settings has to build or draw again itself where it needs the new state.
class PickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Model = MakeAssembly({{8, 10, 3, 16, 0.125}});
        ASSERT_TRUE(SolveAll(Model));
        CopySettings(View, Model);
        LayOutView(View, 800, 600);
        View.Settings.ResultsValid = true;
        BuildModel(View, Model);
        Draw();
    }
    // The recorder is thrown away; what the tests need is the draw list left in View.
    void Draw() {
        CRecordingDeviceContext dc;
        DrawScene(View, Model, dc, Prompt);
    }
    // Where a model point appears in the window.
    DcPoint WindowPoint(const C3DPoint& p) {
        // A polygon of one point goes through the same projection and rounding as the faces. The
        // checks are EXPECTs because GoogleTest's ASSERTs cannot be used in a function that
        // returns a value.
        C3DPolygon polygon(p);
        EXPECT_TRUE(PrepareView(View, false));
        EXPECT_TRUE(ProjectPolygon(View, polygon));
        return {ToPixel(polygon.GetPoint(0).x), ToPixel(polygon.GetPoint(0).y)};
    }
    // Counts the drawn faces whose outline covers the point, whatever their depth, whereas
    // PickPolygon has to choose one of them.
    int Hits(const DcPoint& at) {
        int hits = 0;
        for (int k = 0; k < View.DrawList.Count(); ++k) {
            C3DPolygon polygon = View.DrawList.Polygon(k);
            if (!ProjectPolygon(View, polygon))
                continue;
            std::vector<DcPoint> points;
            for (int i = 0; i < polygon.Count(); ++i)
                points.push_back({ToPixel(polygon.GetPoint(i).x), ToPixel(polygon.GetPoint(i).y)});
            hits += PointInPolygon(points.data(), polygon.Count(), at.X, at.Y) ? 1 : 0;
        }
        return hits;
    }

    Assembly Model;
    C3DViewState View;
    CRecordingUserPrompt Prompt;
};

TEST_F(PickingTest, TheFrontTileWinsWhereTilesOverlap) {
    // The camera stands on the positive Y side; tile 4 faces it, tile 0 is at the back.
    const C3DObject* front = View.Model.TileModel.Find("Tier 0 - Tile 4");
    ASSERT_NE(front, nullptr);
    const DcPoint at = WindowPoint(front->FacePolygon(1).Centroid);
    // At least two faces must overlap here, or the pick would have no choice to make.
    EXPECT_GE(Hits(at), 2) << "the back of the ring lies under the point too";
    const int k = PickPolygon(View, at.X, at.Y, Prompt);
    ASSERT_GE(k, 0);
    EXPECT_EQ(View.DrawList.Owner(k), front);
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(PickingTest, NothingIsPickedOffTheModelOrBeforeAnyDrawing) {
    EXPECT_EQ(PickPolygon(View, View.ModelRect.Left + 30, View.ModelRect.Top + 5, Prompt), -1);
    EXPECT_EQ(PickPolygon(View, 100, 300, Prompt), -1) << "in the panel";
    EXPECT_EQ(PickPolygon(View, View.ModelRect.Right, 300, Prompt), -1);
    // The model stays built while the draw list goes, so a point on the front tile must still give
    // -1. The empty message list shows that a miss is not reported as an error.
    View.DrawList.Release();
    const C3DObject* front = View.Model.TileModel.Find("Tier 0 - Tile 4");
    const DcPoint at = WindowPoint(front->Centroid());
    EXPECT_EQ(PickPolygon(View, at.X, at.Y, Prompt), -1);
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(PickingTest, AnUnfittedCameraReportsTheInternalError) {
    const C3DObject* front = View.Model.TileModel.Find("Tier 0 - Tile 4");
    // Taken while the camera is still fitted, before the eye point is set to zero.
    const DcPoint at = WindowPoint(front->Centroid());
    View.Camera.EyePoint = {0, 0, 0};
    EXPECT_EQ(PickPolygon(View, at.X, at.Y, Prompt), -1);
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0], Render3DMessages::CameraNotFitted);
}

TEST_F(PickingTest, MoveTileOutPushesTheTileATenthFartherEachTime) {
    C3DObject* front = View.Model.TileModel.Find("Tier 0 - Tile 4");
    // A copy, so the last check can compare it with the list's centre after the moves.
    const C3DPoint centre = View.Model.TileModel.Centre();
    const C3DPoint start = front->Centroid() - centre;
    const DcPoint at = WindowPoint(front->FacePolygon(1).Centroid);
    ASSERT_TRUE(MoveTileOut(View, at.X, at.Y, Prompt));
    const C3DPoint once = front->Centroid() - centre;
    // The move scales the offset from the centre by 1.1, so an offset of 10 becomes 11 and, after
    // the second move, 12.1, which is 1.21 times the start.
    EXPECT_NEAR(once.x, 1.1 * start.x, 1e-12);
    EXPECT_NEAR(once.y, 1.1 * start.y, 1e-12);
    EXPECT_NEAR(once.z, 1.1 * start.z, 1e-12);
    Draw();
    // The point is projected again because the tile now appears elsewhere in the window. The
    // pointer front is still good, as no build has run since it was found.
    const DcPoint again = WindowPoint(front->FacePolygon(1).Centroid);
    ASSERT_TRUE(MoveTileOut(View, again.X, again.Y, Prompt));
    const C3DPoint twice = front->Centroid() - centre;
    EXPECT_NEAR(twice.y, 1.21 * start.y, 1e-12);
    // The list's own box is left as it was.
    EXPECT_EQ(View.Model.TileModel.Centre().y, centre.y);

    EXPECT_FALSE(MoveTileOut(View, View.ModelRect.Left + 30, View.ModelRect.Top + 5, Prompt));
}

TEST_F(PickingTest, MoveTileOutOnAnExplodedViewMovesFromTheExplodedCentre) {
    View.Model.ExplodeOffset = 30;
    // The offset is set in the model's settings first, then built in and drawn, so that the pick
    // sees the exploded tiles.
    BuildModel(View, Model);
    Draw();
    // Looked up only after the rebuild, and the centre with it, so that both belong to the
    // exploded model. The factor is still 1.1 of the offset from that centre.
    C3DObject* front = View.Model.TileModel.Find("Tier 0 - Tile 4");
    const C3DPoint centre = View.Model.TileModel.Centre();
    const C3DPoint start = front->Centroid() - centre;
    const DcPoint at = WindowPoint(front->FacePolygon(1).Centroid);
    ASSERT_TRUE(MoveTileOut(View, at.X, at.Y, Prompt));
    EXPECT_NEAR((front->Centroid() - centre).y, 1.1 * start.y, 1e-12);
}

} // namespace
