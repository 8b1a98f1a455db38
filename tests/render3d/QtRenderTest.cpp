// The scene drawn through the QPainter surface into an image, checked pixel by pixel: the
// background and its edge, the arrows, light shading and the highlighted tier.
#include "RenderTestSupport.h"
#include "support/QtImageSupport.h"

#include "platform/qt/QtDeviceContext.h"
#include "render3d/Camera.h"
#include "render3d/Picking.h"
#include "render3d/SceneRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A solved model is built into View, drawn into an 800 by 600 image and compared with expected
// colours at chosen pixels. Build has to come before Render, and Render before VisibleFaces,
// because DrawScene fills the draw list that VisibleFaces walks and picks from. The image starts
// out magenta, so that colour marks pixels the drawing never touched. The face tests take a pixel
// from the middle of each visible face and look up the face's own data through its index in the
// draw list.
const COLORREF Magenta = Rgb(255, 0, 255);
const COLORREF White = Rgb(255, 255, 255);
const COLORREF Black = Rgb(0, 0, 0);

class QtRenderTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTestGuiApplication(); }

    // The settings are copied and the view is laid out before BuildModel runs. The helper returns
    // void because ASSERT_TRUE can only be used in such a function.
    void Build(const std::vector<TierSpec>& tiers) {
        Model = MakeAssembly(tiers);
        ASSERT_TRUE(SolveAll(Model));
        CopySettings(View, Model);
        LayOutView(View, 800, 600);
        View.Settings.ResultsValid = true;
        BuildModel(View, Model);
    }
    // FRUSTOR_DUMP_RENDER=/some/prefix saves every picture drawn, to look at.
    QImage Render() {
        // The size equals the client size given to LayOutView, so view coordinates can be used
        // directly as image coordinates.
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        QPainter painter(&image);
        QtDeviceContext dc(painter);
        DrawScene(View, Model, dc, Prompt);
        // The painter has to let go of the image before it is saved or returned.
        painter.end();
        if (const char* dump = std::getenv("FRUSTOR_DUMP_RENDER"))
            image.save(QString::fromUtf8(dump) + QString::number(++Dumps) + ".png");
        return image;
    }
    // Faces whose middle shows in the picture: the nearest face there, big enough on screen that
    // the middle pixel is not on an outline.
    struct Shown {
        int Index;
        DcPoint At;
    };
    std::vector<Shown> VisibleFaces() {
        std::vector<Shown> shown;
        for (int k = 0; k < View.DrawList.Count(); ++k) {
            C3DPolygon polygon = View.DrawList.Polygon(k);
            // The centroid is taken before the projection, which replaces the polygon's points
            // with screen coordinates.
            C3DPolygon middle(polygon.Centroid);
            if (!ProjectPolygon(View, polygon) || !ProjectPolygon(View, middle))
                continue;
            double area = 0;
            // The sum over the corners gives twice the signed area, with j one corner behind i and
            // starting at the last. A square of 100 by 100 pixels gives 20000 or -20000 depending
            // on its direction, hence the absolute value and the halving below.
            for (int i = 0, j = polygon.Count() - 1; i < polygon.Count(); j = i++)
                area += polygon.GetPoint(j).x * polygon.GetPoint(i).y -
                        polygon.GetPoint(i).x * polygon.GetPoint(j).y;
            if (std::fabs(area) / 2 < 5000)
                continue;
            const DcPoint at{ToPixel(middle.GetPoint(0).x), ToPixel(middle.GetPoint(0).y)};
            // Another face may cover this one's middle. Picking returns the index of the face
            // found at the pixel, so only a face that finds itself is kept.
            if (PickPolygon(View, at.X, at.Y, Prompt) == k)
                shown.push_back({k, at});
        }
        return shown;
    }

    Assembly Model;
    C3DViewState View;
    CRecordingUserPrompt Prompt;
    int Dumps = 0;
};

TEST_F(QtRenderTest, BackgroundEdgeAndArrowsOfTheDefaultDocument) {
    Build({{8, 10, 3, 16, 0.125}});
    const QImage image = Render();
    const DcRect& m = View.ModelRect;
    // Only the 3D rectangle is copied to the window.
    EXPECT_EQ(PixelAt(image, 100, 100), Magenta);
    // The right side is exclusive: column 796 still has the start colour, while column 795 carries
    // the outer line of the edge.
    EXPECT_EQ(PixelAt(image, m.Right, 300), Magenta);
    EXPECT_EQ(PixelAt(image, m.Left + 30, m.Top + 30), White);
    EXPECT_EQ(PixelAt(image, m.Right - 30, m.Bottom - 30), White);
    // The bump edge: raised outside, sunken inside.
    EXPECT_EQ(PixelAt(image, m.Left, 300), Rgb(227, 227, 227));
    EXPECT_EQ(PixelAt(image, m.Left + 1, 300), Rgb(160, 160, 160));
    EXPECT_EQ(PixelAt(image, m.Right - 1, 300), Rgb(105, 105, 105));
    EXPECT_EQ(PixelAt(image, m.Right - 2, 300), Rgb(255, 255, 255));
    EXPECT_EQ(PixelAt(image, 500, m.Top), Rgb(227, 227, 227));

    // The four arrows: black outlines with white inside, in the rotation square.
    const DcRect& r = View.RotatorRect;
    // The square from (293, 554) to (333, 594) has its centre at (313, 574).
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    struct Probe {
        int X, Y;
        COLORREF Color;
    };
    // The arrow tips lie 2 pixels inside the square, and 6 pixels in is within the arrow head. The
    // probe at (cx - 3, cy - 6) is (310, 568), on the left side of the up arrow's shaft, and the
    // last one is the empty corner.
    const std::vector<Probe> probes = {
        {r.Left + 2, cy, Black},        {r.Right - 2, cy, Black},  {cx, r.Top + 2, Black},
        {cx, r.Bottom - 2, Black},      {r.Left + 6, cy, White},   {r.Right - 6, cy, White},
        {cx, r.Top + 6, White},         {cx, r.Bottom - 6, White}, {cx - 3, cy - 6, Black},
        {r.Left + 4, r.Top + 4, White},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PixelAt(image, p.X, p.Y), p.Color) << p.X << "," << p.Y;
    // The model is drawn and lies somewhere in the middle.
    bool modelShown = false;
    // The scan starts 10 pixels in to stay clear of the edge, whose greys would otherwise count as
    // the model. Row 300 also lies above the rotation square.
    for (int x = m.Left + 10; x < m.Right - 10 && !modelShown; ++x) {
        const COLORREF c = PixelAt(image, x, (m.Top + m.Bottom) / 2);
        modelShown = c != White && c != Black;
    }
    EXPECT_TRUE(modelShown);
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(QtRenderTest, LitFacesAreLighterThanUnlitOnes) {
    Build({{8, 10, 3, 16, 0.125}});
    const QImage image = Render();
    const std::vector<Shown> shown = VisibleFaces();
    // The pointers below are dereferenced, so the list must not be empty; several faces are also
    // needed for a light and a dark one.
    ASSERT_GE(shown.size(), 3u);
    const C3DPoint light = LightDirection();
    const Shown* lightest = nullptr;
    const Shown* darkest = nullptr;
    // A positive cosine lightens a face and a negative one darkens it.
    auto cosine = [&](const Shown& s) {
        return View.DrawList.Items[static_cast<size_t>(s.Index)].Normal.Dot(light);
    };
    for (const Shown& s : shown) {
        EXPECT_EQ(PixelAt(image, s.At.X, s.At.Y), ShadeColor(DefaultTierColor, cosine(s)));
        if (lightest == nullptr || cosine(s) > cosine(*lightest))
            lightest = &s;
        if (darkest == nullptr || cosine(s) < cosine(*darkest))
            darkest = &s;
    }
    const int bright = RedOf(PixelAt(image, lightest->At.X, lightest->At.Y));
    const int dim = RedOf(PixelAt(image, darkest->At.X, darkest->At.Y));
    // 192 is the red byte of the unshaded tier colour, so one face must lie above it and another
    // below.
    EXPECT_GT(bright, 192);
    EXPECT_LT(dim, 192);

    // The camera has not moved, so the same two pixels still belong to the same faces and must now
    // show the plain colour.
    View.Settings.LightSource = false;
    const QImage flat = Render();
    EXPECT_EQ(PixelAt(flat, lightest->At.X, lightest->At.Y), DefaultTierColor);
    EXPECT_EQ(PixelAt(flat, darkest->At.X, darkest->At.Y), DefaultTierColor);
}

TEST_F(QtRenderTest, TheSelectedTierOfTwoIsDrawnInTheHighlightColour) {
    Build({{8, 5, 10, 16, 0.125}, {8, 5, 3, 10, 0.125}});
    // Without shading each face has exactly its tier colour, so the comparison needs no cosine.
    View.Settings.LightSource = false;
    View.Settings.CurrentTier = 1;
    const QImage image = Render();
    int upper = 0, lower = 0;
    for (const Shown& s : VisibleFaces()) {
        const C3DObject* owner = View.DrawList.Owner(s.Index);
        const bool selected = owner->Id().Tier == 1;
        EXPECT_EQ(PixelAt(image, s.At.X, s.At.Y),
                  selected ? DefaultHighlightColor : DefaultTierColor)
            << owner->Name();
        (selected ? upper : lower) += 1;
    }
    // Both counts have to be above zero, or the loop could pass without having seen one of the
    // tiers.
    EXPECT_GT(upper, 0);
    EXPECT_GT(lower, 0);
}

} // namespace
