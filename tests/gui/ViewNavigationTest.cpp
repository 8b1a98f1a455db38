// The 3D drawing under the mouse, the wheel and the keys in the running program: turning by
// dragging the background or with the middle button, sliding with Shift, zooming about the
// pointer, Home and the toolbar button fitting the model, while a click still picks a tile and
// the right button still opens the tile menu. Positions are checked with a projection of the
// test's own.
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "commands/CommandIds.h"
#include "model/Assembly.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "support/PinholeProjection.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"

#include <QMenu>
#include <QNativeGestureEvent>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class CNoDialogs : public CShellDialogs {
public:
    SaveAnswer AskSaveChanges(const QString&) override { return SaveAnswer::Discard; }
    QString OpenFileName() override { return {}; }
    QString SaveFileName(const QString&) override { return {}; }
};

class ViewNavigationTest : public GuiTest {
protected:
    ViewNavigationTest() : App(Settings, nullptr, &Dialogs, &Prompt) {}

    // The program with its first document in a large window: two tiers, drawn.
    void SetUp() override {
        ASSERT_TRUE(App.Start({}));
        App.MainFrame()->resize(1200, 900);
        App.ActiveFrame()->showMaximized();
        ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
        ASSERT_TRUE(View()->RunCommand(CommandId::NewTierTop));
        View()->repaint();
        ASSERT_FALSE(View()->Scene.DrawList.Empty());
    }
    CFrustorView* View() { return App.ActiveFrame()->View(); }
    const C3DCamera& Camera() { return View()->Scene.Camera; }
    PinholeProjection Projection() {
        const DcRect& r = View()->ModelRect;
        const C3DCamera& c = Camera();
        return PinholeProjection(c.EyePoint, c.FitCentre + c.Pan,
                                 std::min(r.Right - r.Left, r.Bottom - r.Top),
                                 (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // The pixel of the centroid of tier's tile nearest to the eye, and that centroid.
    QPoint FrontTileOf(int tier, C3DPoint* centroid = nullptr) {
        const PinholeProjection p = Projection();
        const std::string name = "Tier " + std::to_string(tier) + " ";
        double nearest = std::numeric_limits<double>::max();
        C3DPoint best;
        for (int i = 0; i < View()->Scene.Model.TileModel.Count(); ++i) {
            const C3DObject* tile = View()->Scene.Model.TileModel.Get(i);
            if (tile->Name().rfind(name, 0) != 0)
                continue;
            const double depth = p.Depth(tile->Centroid());
            if (depth < nearest) {
                nearest = depth;
                best = tile->Centroid();
            }
        }
        if (centroid != nullptr)
            *centroid = best;
        return QPoint(static_cast<int>(std::lround(p.X(best))),
                      static_cast<int>(std::lround(p.Y(best))));
    }
    QPoint Background() {
        const QPoint p(View()->ModelRect.Left + 80, View()->ModelRect.Top + 12);
        EXPECT_EQ(View()->TierAtPoint(p.x(), p.y()), -1);
        return p;
    }

    // The mouse as the window system delivers it, to the main window at a point of the view.
    QWindow* Window() { return App.MainFrame()->windowHandle(); }
    QPoint InWindow(const QPoint& p) { return View()->mapTo(App.MainFrame(), p); }
    void Press(Qt::MouseButton b, const QPoint& p, Qt::KeyboardModifiers m = {}) {
        QTest::mousePress(Window(), b, m, InWindow(p));
    }
    void Release(Qt::MouseButton b, const QPoint& p, Qt::KeyboardModifiers m = {}) {
        QTest::mouseRelease(Window(), b, m, InWindow(p));
    }
    // A drag in small steps, as a hand makes it.
    void Drag(Qt::MouseButton b, const QPoint& from, const QPoint& by,
              Qt::KeyboardModifiers m = {}) {
        Press(b, from, m);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(Window(), InWindow(from + by * i / 10));
        Release(b, from + by, m);
    }
    void Wheel(const QPoint& p, int angle) {
        QWheelEvent wheel(p, View()->mapToGlobal(p), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View(), &wheel);
        View()->repaint();
    }
    // Every tile corner projects inside the drawing.
    void ExpectEveryCornerInView() {
        const PinholeProjection p = Projection();
        const DcRect& r = View()->ModelRect;
        int corners = 0;
        for (int i = 0; i < View()->Scene.Model.TileModel.Count(); ++i) {
            const C3DObject* tile = View()->Scene.Model.TileModel.Get(i);
            for (int v = 0; v < tile->VertexCount(); ++v, ++corners) {
                const C3DPoint q = tile->GetVertex(v);
                ASSERT_GT(p.Depth(q), 0.0);
                EXPECT_GT(p.X(q), r.Left);
                EXPECT_LT(p.X(q), r.Right);
                EXPECT_GT(p.Y(q), r.Top);
                EXPECT_LT(p.Y(q), r.Bottom);
            }
        }
        EXPECT_GT(corners, 100);
    }
    // Whether some corner lies outside the drawing.
    bool SomeCornerOutOfView() {
        const PinholeProjection p = Projection();
        const DcRect& r = View()->ModelRect;
        for (int i = 0; i < View()->Scene.Model.TileModel.Count(); ++i) {
            const C3DObject* tile = View()->Scene.Model.TileModel.Get(i);
            for (int v = 0; v < tile->VertexCount(); ++v) {
                const C3DPoint q = tile->GetVertex(v);
                if (p.Depth(q) <= 0 || p.X(q) < r.Left || p.X(q) > r.Right || p.Y(q) < r.Top ||
                    p.Y(q) > r.Bottom)
                    return true;
            }
        }
        return false;
    }

    CMemorySettingsStore Settings;
    CNoDialogs Dialogs;
    CRecordingUserPrompt Prompt;
    CFrustorApp App;
};

TEST_F(ViewNavigationTest, DraggingTheBackgroundTurnsTheModelAndAClickOnATileStillPicksIt) {
    ASSERT_EQ(View()->CurrentTierIndex(), 1);
    C3DPoint front;
    const QPoint before = FrontTileOf(0, &front);
    const double frontX = Projection().X(front);
    const double frontY = Projection().Y(front);

    // 40 pixels right and 20 up on the background: the model follows the pointer, as it does
    // for the right and up arrows (azimuth down, elevation up), half a degree a pixel.
    Drag(Qt::LeftButton, Background(), QPoint(40, -20));
    EXPECT_DOUBLE_EQ(Camera().Azimuth, -20.0);
    EXPECT_DOUBLE_EQ(Camera().Elevation, 10.0);
    EXPECT_GT(Projection().X(front), frontX + 5);
    EXPECT_LT(Projection().Y(front), frontY - 5);
    // Nothing was picked and nothing turns on afterwards.
    EXPECT_EQ(View()->CurrentTierIndex(), 1);
    EXPECT_EQ(View()->Scene.Rotation.AzimuthRate, 0.0);

    // A click without a drag: on the background nothing moves, on a tile its tier is chosen.
    const C3DPoint eye = Camera().EyePoint;
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(Background()));
    EXPECT_EQ(Camera().EyePoint.x, eye.x);
    EXPECT_EQ(Camera().EyePoint.z, eye.z);
    View()->repaint();
    const QPoint tile = FrontTileOf(0);
    ASSERT_NE(tile, before);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(tile));
    EXPECT_EQ(View()->CurrentTierIndex(), 0);
    EXPECT_EQ(Camera().EyePoint.x, eye.x);
    EXPECT_EQ(Camera().EyePoint.y, eye.y);

    // A left drag that starts on a tile picks the tile and does not turn the model.
    Drag(Qt::LeftButton, FrontTileOf(1), QPoint(50, 0));
    EXPECT_EQ(View()->CurrentTierIndex(), 1);
    EXPECT_DOUBLE_EQ(Camera().Azimuth, -20.0);
    // The middle button turns from anywhere, a tile too, and picks nothing.
    Drag(Qt::MiddleButton, FrontTileOf(0), QPoint(-30, 0));
    EXPECT_DOUBLE_EQ(Camera().Azimuth, -5.0);
    EXPECT_EQ(View()->CurrentTierIndex(), 1);
    // The rotation arrows work as before.
    const DcRect& square = View()->RotatorRect;
    const QPoint rightArrow((square.Left + square.Right) / 2 + 13,
                            (square.Top + square.Bottom) / 2);
    Press(Qt::LeftButton, rightArrow);
    EXPECT_DOUBLE_EQ(View()->Scene.Rotation.AzimuthRate, -3.25);
    Release(Qt::LeftButton, rightArrow);
    EXPECT_EQ(View()->Scene.Rotation.AzimuthRate, 0.0);
}

TEST_F(ViewNavigationTest, TheWheelAndAPinchZoomAboutThePointer) {
    C3DPoint front;
    const QPoint pointer = FrontTileOf(0, &front);
    const C3DPoint centre = Camera().FitCentre;
    const double centreDistance =
        std::hypot(Projection().X(centre) - pointer.x(), Projection().Y(centre) - pointer.y());
    const double distance = (Camera().EyePoint - front).Length();
    // Three notches towards the model.
    Wheel(pointer, 360);
    // The tile's centre, a sixteenth of an inch inside the face under the pointer, stays within
    // a pixel of it while the rest of the model spreads out from the pointer.
    EXPECT_NEAR(Projection().X(front), pointer.x(), 1.0);
    EXPECT_NEAR(Projection().Y(front), pointer.y(), 1.0);
    EXPECT_NEAR((Camera().EyePoint - front).Length(), distance * 0.512, distance * 0.01);
    EXPECT_GT(
        std::hypot(Projection().X(centre) - pointer.x(), Projection().Y(centre) - pointer.y()),
        centreDistance * 1.3);

    // Over the background the point at the depth of the point looked at stays.
    const QPoint empty = Background();
    const PinholeProjection p = Projection();
    const C3DPoint held =
        p.AtDepth(empty.x(), empty.y(), p.Depth(Camera().FitCentre + Camera().Pan));
    Wheel(empty, -120);
    EXPECT_NEAR(Projection().X(held), empty.x(), 1e-6);
    EXPECT_NEAR(Projection().Y(held), empty.y(), 1e-6);

    // A touchpad pinch opening by a quarter brings the eye that much closer.
    const double zoom = Camera().Zoom;
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                              QPointF(empty), QPointF(empty), QPointF(View()->mapToGlobal(empty)),
                              0.25, QPointF());
    QApplication::sendEvent(View(), &pinch);
    EXPECT_NEAR(Camera().Zoom, zoom / 1.25, 1e-12);
    EXPECT_NEAR(Projection().X(held), empty.x(), 1e-6);
}

TEST_F(ViewNavigationTest, ShiftDragSlidesTheViewAndTheRightButtonStillOpensTheTileMenu) {
    const QPoint start = Background();
    const PinholeProjection p = Projection();
    const C3DPoint held = p.AtDepth(start.x(), start.y(), p.Depth(Camera().FitCentre));
    Drag(Qt::LeftButton, start, QPoint(60, 45), Qt::ShiftModifier);
    EXPECT_NEAR(Projection().X(held), start.x() + 60, 1e-6);
    EXPECT_NEAR(Projection().Y(held), start.y() + 45, 1e-6);
    EXPECT_EQ(Camera().Azimuth, 0.0);
    EXPECT_EQ(Camera().Elevation, 0.0);

    View()->repaint();
    std::vector<std::pair<QString, bool>> items;
    View()->RunMenu = [&items](QMenu& menu, const QPoint&) {
        items.clear();
        for (QAction* a : menu.actions())
            items.push_back({a->text(), a->isEnabled()});
    };
    const QPoint tile = FrontTileOf(0);
    QTest::mouseClick(Window(), Qt::RightButton, {}, InWindow(tile));
    const std::vector<std::pair<QString, bool>> onTile = {{"&Move Tile", true},
                                                          {"Set Tier &Color", true}};
    EXPECT_EQ(items, onTile);
    items.clear();
    QTest::mouseClick(Window(), Qt::RightButton, {}, InWindow(Background()));
    const std::vector<std::pair<QString, bool>> offTile = {{"&Move Tile", false},
                                                           {"Set Tier &Color", true}};
    EXPECT_EQ(items, offTile);
    // A right drag is no camera drag.
    const C3DPoint eye = Camera().EyePoint;
    Drag(Qt::RightButton, Background(), QPoint(40, 40));
    EXPECT_EQ(Camera().EyePoint.x, eye.x);
    EXPECT_EQ(Camera().EyePoint.z, eye.z);
}

TEST_F(ViewNavigationTest, HomeAndTheToolbarButtonFitTheModelMovedTilesToo) {
    // Move Tile, many times, on one tile of the top tier; then zoom in on the model.
    View()->RunMenu = [](QMenu& menu, const QPoint&) { menu.actions()[0]->trigger(); };
    for (int i = 0; i < 15; ++i) {
        const QPoint tile = FrontTileOf(1);
        View()->ShowTileMenu(tile);
        View()->repaint();
    }
    Wheel(FrontTileOf(0), 480);
    ASSERT_TRUE(SomeCornerOutOfView());

    // Home in a panel field stays the field's own key: the cursor goes to the start.
    CDimensionEdit* height = View()->Field(PanelField::TierHeight);
    height->setFocus(Qt::MouseFocusReason);
    height->setCursorPosition(2);
    const double zoom = Camera().Zoom;
    QTest::keyClick(height, Qt::Key_Home);
    EXPECT_EQ(height->cursorPosition(), 0);
    EXPECT_EQ(Camera().Zoom, zoom);

    // A click on the drawing gives it the keys; there Home fits the view.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(Background()));
    ASSERT_EQ(QApplication::focusWidget(), View());
    QTest::keyClick(View(), Qt::Key_Home);
    ExpectEveryCornerInView();

    // Turned, slid and zoomed again, the toolbar button does the same.
    Drag(Qt::MiddleButton, Background(), QPoint(-60, 50));
    Drag(Qt::LeftButton, Background(), QPoint(300, 200), Qt::ShiftModifier);
    Wheel(FrontTileOf(0), 480);
    ASSERT_TRUE(SomeCornerOutOfView());
    QToolBar* tools = App.MainFrame()->MainToolBar();
    QAction* fit = nullptr;
    for (QAction* a : tools->actions())
        if (a->data().toInt() == CommandId::FitInView)
            fit = a;
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(fit->isEnabled());
    QTest::mouseClick(tools->widgetForAction(fit), Qt::LeftButton);
    ExpectEveryCornerInView();
    EXPECT_DOUBLE_EQ(Camera().Elevation, -25.0);
}

} // namespace
