// What the 3D area shows matches the state: no rotation left running after a message, the
// design's own colours on request, the model drawn behind dialogs, and no drawing while nothing
// changes.
#include "ViewTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "commands/CommandIds.h"
#include "document/DisplaySettings.h"
#include "model/Assembly.h"
#include "model/SolverMessages.h"
#include "view/DimensionEdit.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <string>

namespace {

int PixelsOf(CFrustorView* view, COLORREF color) {
    const DcRect m = view->ModelRect;
    const QImage image = view->grab().toImage().copy(m.Left, m.Top, m.Width(), m.Height());
    const QRgb wanted = qRgb(RedOf(color), GreenOf(color), BlueOf(color));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == wanted ? 1 : 0;
    return n;
}

class ViewStateTest : public ViewGuiTest {};

// The timer keeps ticking, but the model is drawn only while the camera moves: held arrow,
// then the coast after the release, which ends.
TEST_F(ViewStateTest, TheModelIsDrawnOnlyWhileSomethingChanges) {
    ShowView();
    QTest::qWait(20);
    const int idle = View->SceneFrames;
    for (int i = 0; i < 20; ++i)
        View->RotationTick();
    QTest::qWait(200);
    EXPECT_TRUE(View->TimerRunning());
    EXPECT_EQ(View->SceneFrames, idle);

    const DcRect r = View->RotatorRect;
    const QPoint right((r.Left + r.Right) / 2 + 13, (r.Top + r.Bottom) / 2);
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, right);
    View->RotationTick();
    View->RotationTick();
    EXPECT_EQ(View->SceneFrames, idle + 2);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, right);
    // Smooth rotation coasts on after the release, drawing ever more seldom, and then stops.
    const int released = View->SceneFrames;
    int ticks = 0, quiet = 0;
    for (; ticks < 5000 && quiet < 500; ++ticks) {
        const int frames = View->SceneFrames;
        View->RotationTick();
        quiet = View->SceneFrames == frames ? quiet + 1 : 0;
    }
    EXPECT_GT(View->SceneFrames, released + 5);
    EXPECT_EQ(quiet, 500);
}

// While a value is being typed (results blank) the model is still drawn when the area is
// exposed, as it is behind a dialog.
TEST_F(ViewStateTest, TheModelIsDrawnWhileAValueIsBeingTyped) {
    // With two tiers the current one is highlighted.
    Doc.Doc().AddTierAtEnd(*Doc.Model().TierAt(0));
    ShowView();
    View->LightSource = false;
    CDimensionEdit* height = View->Field(PanelField::TierHeight);
    height->setFocus(Qt::MouseFocusReason);
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("12"));
    ASSERT_FALSE(View->ResultsValid);
    EXPECT_GT(PixelsOf(View, DefaultHighlightColor), 100);
}

// View > Highlight Selected Tier off shows every tier in its own colour; the choice is kept for
// the next window, and the tier colour chooser opens on the tier's colour.
TEST_F(ViewStateTest, HighlightSelectedTierShowsTheDesignsOwnColours) {
    const COLORREF own = Rgb(200, 30, 40);
    Doc.Model().TierAt(0)->Color = own;
    Doc.Doc().AddTierAtEnd(*Doc.Model().TierAt(0));
    ShowView();
    View->ResolveAllTiers();
    View->LightSource = false;
    EXPECT_TRUE(View->CommandState(CommandId::HighlightSelected).Checked);
    const int highlighted = PixelsOf(View, DefaultHighlightColor);
    const int others = PixelsOf(View, own);
    EXPECT_GT(highlighted, 100);
    EXPECT_GT(others, 100);

    View->RunCommand(CommandId::HighlightSelected);
    EXPECT_FALSE(View->CommandState(CommandId::HighlightSelected).Checked);
    EXPECT_EQ(PixelsOf(View, DefaultHighlightColor), 0);
    EXPECT_GT(PixelsOf(View, own), others + highlighted / 2);
    EXPECT_EQ(
        Settings.GetInt(DisplaySettingsNames::Section, DisplaySettingsNames::HighlightSelected, -1),
        0);

    CFrustorView next(Doc, Prompt, &Window);
    next.setGeometry(0, 0, 800, 600);
    next.OnInitialUpdate();
    EXPECT_FALSE(next.HighlightSelected);

    COLORREF preset = 0;
    View->ChooseColor = [&preset](COLORREF& color) {
        preset = color;
        return false;
    };
    View->RunCommand(CommandId::SetTierColor);
    EXPECT_EQ(preset, own);
}

// A value refused while the press on a rotation arrow takes the focus: the message is answered
// after the button was let go, and no rotation starts.
TEST(ViewStateWithMessageBox, NoRotationStartsWhenTheButtonWasLetGoDuringTheMessage) {
    GuiApplication();
    CMemorySettingsStore settings;
    CFrustorApp app(settings, nullptr, nullptr, nullptr);
    ASSERT_TRUE(app.Start({}));
    ASSERT_TRUE(ActivateWindow(*app.MainFrame()));
    CFrustorView* v = app.ActiveFrame()->View();
    // Without the coast after a release, any turn left shows as a rate.
    v->Scene.Rotation.SmoothRotation = false;
    v->repaint();
    QWindow* window = app.MainFrame()->windowHandle();
    const DcRect r = v->RotatorRect;
    const QPoint arrow =
        v->mapTo(app.MainFrame(), QPoint((r.Left + r.Right) / 2 + 13, (r.Top + r.Bottom) / 2));

    // Without a message the press turns the model.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, arrow);
    EXPECT_NE(v->Scene.Rotation.AzimuthRate, 0.0);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, arrow);
    EXPECT_EQ(v->Scene.Rotation.AzimuthRate, 0.0);

    CDimensionEdit* height = v->Field(PanelField::TierHeight);
    height->setFocus(Qt::MouseFocusReason);
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("-1"));
    QString seen;
    QTimer::singleShot(0, [&] {
        // The user lets go of the button, then answers the message.
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, arrow);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, arrow);
    EXPECT_EQ(seen.toStdString(), SolverMessages::NegativeHeight);
    EXPECT_EQ(v->Scene.Rotation.AzimuthRate, 0.0);
    const double azimuth = v->Scene.Camera.Azimuth;
    v->RotationTick();
    EXPECT_EQ(v->Scene.Camera.Azimuth, azimuth);
}

// Ctrl+N over a maximized document window opens the new one maximized in its place.
TEST(ViewStateWindows, ANewWindowInAMaximizedAreaOpensMaximized) {
    GuiApplication();
    CMemorySettingsStore settings;
    CRecordingUserPrompt prompt;
    CFrustorApp app(settings, nullptr, nullptr, &prompt);
    ASSERT_TRUE(app.Start({}));
    ASSERT_TRUE(ActivateWindow(*app.MainFrame()));
    CChildFrame* first = app.ActiveFrame();
    first->showMaximized();
    QCoreApplication::processEvents();
    const QRect whole = first->geometry();
    QTest::keyClick(app.MainFrame(), Qt::Key_N, Qt::ControlModifier);
    QCoreApplication::processEvents();
    CChildFrame* second = app.ActiveFrame();
    ASSERT_NE(second, first);
    EXPECT_TRUE(second->isMaximized());
    EXPECT_EQ(second->geometry(), whole);
    // Not maximized, it cascades as before.
    second->showNormal();
    QTest::keyClick(app.MainFrame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(app.ActiveFrame()->isMaximized());
}

} // namespace
