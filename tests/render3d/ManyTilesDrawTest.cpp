// Drawing a model of many tiles: the faces that enclose less than a pixel are left out, and the
// picture stays the one every face drawn in painter's order gives.
#include "RenderTestSupport.h"

#include "platform/RecordingDeviceContext.h"
#include "platform/qt/QtDeviceContext.h"
#include "render3d/Camera.h"
#include "render3d/SceneRenderer.h"
#include "support/QtImageSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

constexpr int Width = 860, Height = 560;

struct ManyTiles {
    Assembly Model;
    std::unique_ptr<C3DViewState> View = std::make_unique<C3DViewState>();
    CRecordingUserPrompt Prompt;

    ManyTiles() {
        std::vector<TierSpec> tiers;
        for (int i = 0; i < 8; ++i)
            tiers.push_back({600, 2, 36.0 - 3 * (i + 1), 36.0 - 3 * i, 0.125});
        Model = MakeAssembly(tiers);
        EXPECT_TRUE(SolveAll(Model));
        View->Settings.ResultsValid = true;
        LayOutView(*View, Width, Height);
        BuildModel(*View, Model);
        View->Camera.Elevation = -25;
        View->Camera.Azimuth = 17;
        View->Camera.EyePoint = FitEyePoint(*View);
        View->Settings.CurrentTier = 3;
    }
};

TEST(ManyTilesDraw, LeavesOutSpecksWithoutAVisibleChange) {
    EnsureTestGuiApplication();
    ManyTiles m;
    QImage drawn(Width, Height, QImage::Format_RGB32);
    {
        QPainter painter(&drawn);
        QtDeviceContext dc(painter);
        DrawScene(*m.View, m.Model, dc, m.Prompt);
    }
    ASSERT_GT(m.View->DrawList.Count(), 10000);

    // Every face of the draw list, filled and outlined in its order, on the same background.
    QImage every(Width, Height, QImage::Format_RGB32);
    every.fill(Qt::white);
    const DcRect& r = m.View->ModelRect;
    {
        QPainter painter(&every);
        painter.setClipRect(QRect(r.Left, r.Top, r.Width(), r.Height()));
        painter.setPen(QPen(Qt::black, 0));
        const C3DPoint light = LightDirection();
        for (int k = 0; k < m.View->DrawList.Count(); ++k) {
            C3DPolygon polygon = m.View->DrawList.Polygon(k);
            if (!ProjectPolygon(*m.View, polygon))
                continue;
            const C3DDrawItem& item = m.View->DrawList.Items[static_cast<size_t>(k)];
            painter.setBrush(
                QtDeviceContext::ToQColor(ShadeColor(item.Color, item.Normal.Dot(light))));
            std::vector<QPoint> points;
            for (int i = 0; i < polygon.Count(); ++i)
                points.emplace_back(ToPixel(polygon.GetPoint(i).x), ToPixel(polygon.GetPoint(i).y));
            painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
        }
    }
    // Inside the frame's edge and outside the rotation arrows' square.
    const DcRect& arrows = m.View->RotatorRect;
    int differing = 0, compared = 0;
    for (int y = r.Top + 2; y < r.Bottom - 2; ++y) {
        for (int x = r.Left + 2; x < r.Right - 2; ++x) {
            if (arrows.Contains(x, y))
                continue;
            ++compared;
            if (PixelAt(drawn, x, y) != PixelAt(every, x, y))
                ++differing;
        }
    }
    // At most one pixel in two thousand.
    EXPECT_LT(differing, compared / 2000) << differing << " of " << compared;

    // Far fewer faces reach the surface than the draw list holds.
    CRecordingDeviceContext recording;
    DrawScene(*m.View, m.Model, recording, m.Prompt);
    size_t faces = 0;
    for (const DcCall& call : recording.CopiedCalls)
        faces += call.Op == DcOp::Polygon ? 1 : 0;
    EXPECT_LT(faces, static_cast<size_t>(m.View->DrawList.Count()) * 9 / 10);
}

} // namespace
