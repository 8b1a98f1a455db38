// One rotation tick (the camera step and a full redraw of the window's 3D area) of a 10,000-tile
// assembly in an 860 x 560 view, against the 50 ms a tick may take for twenty frames a second.
// Reported: the mean tick in milliseconds and its ratio to the budget (at most 1).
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

namespace {

constexpr double BudgetMs = 50.0;

// tiers rings of tilesPerTier tiles each; the view is seen from a little above, turning.
void BM_RotationTick(benchmark::State& state) {
    const int tiers = static_cast<int>(state.range(0));
    const int tilesPerTier = static_cast<int>(state.range(1));
    const int width = 860, height = 560;
    Assembly assembly = MakeBenchAssembly(tiers, tilesPerTier, 0.0);
    auto view = std::make_unique<C3DViewState>();
    ApplyBenchSettings(*view, assembly, width, height);
    MakeRotationArrows(*view);
    BuildModel(*view, assembly);
    view->Camera.Elevation = -25;
    view->Rotation.SmoothRotation = false;
    view->Rotation.AzimuthRate = 2.0;
    view->Settings.CurrentTier = tiers / 2;

    QImage window(width, height, QImage::Format_RGB32);
    CRecordingUserPrompt prompt;
    double seconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        RotationStep(*view);
        {
            QPainter painter(&window);
            QtDeviceContext dc(painter);
            DrawScene(*view, assembly, dc, prompt);
        }
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    const double tickMs = 1000.0 * seconds / state.iterations();
    state.counters["tiles"] = view->Model.TileModel.Count();
    state.counters["drawn_faces"] = view->DrawList.Count();
    state.counters["tick_ms"] = tickMs;
    state.counters["ratio_to_50ms"] = tickMs / BudgetMs;
}

} // namespace

BENCHMARK(BM_RotationTick)->Args({10, 1000})->Args({20, 500})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
