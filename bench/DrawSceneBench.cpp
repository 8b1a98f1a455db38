// DrawScene on a 1200 x 800 window against a plain loop that fills the same projected polygons
// with QPainter, with the same brushes and the same pen. Reported: the ratio of the two times,
// measured alternately in the same run.
#include "BenchModels.h"
#include "QtBenchMain.h"

#include "platform/qt/QtDeviceContext.h"
#include "render3d/Camera.h"
#include "render3d/ModelBuild.h"
#include "render3d/Rotation.h"
#include "render3d/SceneRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct PlainPolygon {
    QColor Brush;
    std::vector<QPoint> Points;
};

void BM_DrawSceneAgainstPlainFill(benchmark::State& state) {
    const int tilesPerTier = static_cast<int>(state.range(0));
    const int width = 1200, height = 800;
    Assembly assembly = MakeBenchAssembly(20, tilesPerTier, 0.0);
    auto view = std::make_unique<C3DViewState>();
    ApplyBenchSettings(*view, assembly, width, height);
    MakeRotationArrows(*view);
    BuildModel(*view, assembly);
    view->Camera.Elevation = -25;
    view->Camera.EyePoint = FitEyePoint(*view);

    QImage window(width, height, QImage::Format_RGB32);
    CRecordingUserPrompt prompt;
    {
        QPainter painter(&window);
        QtDeviceContext dc(painter);
        DrawScene(*view, assembly, dc, prompt);
    }
    // The same polygons, projected once, in the same order and colours.
    std::vector<PlainPolygon> plain;
    const C3DPoint light = LightDirection();
    for (int k = 0; k < view->DrawList.Count(); ++k) {
        C3DPolygon polygon = view->DrawList.Polygon(k);
        if (!ProjectPolygon(*view, polygon))
            continue;
        const COLORREF c =
            ShadeColor(view->DrawList.Items[static_cast<size_t>(k)].Color,
                       view->DrawList.Items[static_cast<size_t>(k)].Normal.Dot(light));
        PlainPolygon p{QtDeviceContext::ToQColor(c), {}};
        for (int i = 0; i < polygon.Count(); ++i)
            p.Points.emplace_back(ToPixel(polygon.GetPoint(i).x), ToPixel(polygon.GetPoint(i).y));
        plain.push_back(std::move(p));
    }

    double sceneSeconds = 0, plainSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            QPainter painter(&window);
            QtDeviceContext dc(painter);
            DrawScene(*view, assembly, dc, prompt);
        }
        const auto t1 = Clock::now();
        {
            QPainter painter(&window);
            QPen pen(Qt::black);
            pen.setWidth(0);
            painter.setPen(pen);
            // A brush is only made when the colour changes, as the drawing surface does.
            QColor current;
            for (const PlainPolygon& p : plain) {
                if (p.Brush != current) {
                    painter.setBrush(p.Brush);
                    current = p.Brush;
                }
                painter.drawPolygon(p.Points.data(), static_cast<int>(p.Points.size()),
                                    Qt::OddEvenFill);
            }
        }
        const auto t2 = Clock::now();
        sceneSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["faces"] = static_cast<double>(plain.size());
    state.counters["scene_ms"] = 1000.0 * sceneSeconds / state.iterations();
    state.counters["plain_ms"] = 1000.0 * plainSeconds / state.iterations();
    state.counters["ratio"] = sceneSeconds / plainSeconds;
}

} // namespace

// 20 tiers; the tile counts give about 10,000 and 100,000 faces drawn.
BENCHMARK(BM_DrawSceneAgainstPlainFill)->Arg(170)->Arg(1925)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
