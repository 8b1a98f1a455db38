// BuildModel at 100,000 tiles against 10,000 tiles, with stretch on: the ratio of the times
// shows whether the build grows linearly. Also the peak memory of a 100,000-tile model (the
// tile and pattern lists and a draw list), per tile.
#include "BenchModels.h"
#include "HeapCounter.h"

#include "render3d/Camera.h"
#include "render3d/ModelBuild.h"
#include "render3d/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

double BuildSeconds(C3DViewState& view, const Assembly& assembly) {
    const auto start = std::chrono::steady_clock::now();
    BuildModel(view, assembly);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Ten rings of 1,000 tiles against, with the first argument 0, ten rings of 10,000 (the rings
// grow) or, with 1, a hundred rings of 1,000 (the stack grows); all stretched in X and Y.
void BM_BuildModelGrowth(benchmark::State& state) {
    const Assembly small = MakeBenchAssembly(10, 1000, 1.0);
    const Assembly large =
        state.range(0) == 0 ? MakeBenchAssembly(10, 10000, 1.0) : MakeBenchAssembly(100, 1000, 1.0);
    // One view each, so that each build empties a model of its own size.
    auto smallView = std::make_unique<C3DViewState>();
    auto largeView = std::make_unique<C3DViewState>();
    ApplyBenchSettings(*smallView, small, 1200, 800);
    ApplyBenchSettings(*largeView, large, 1200, 800);
    BuildModel(*smallView, small);
    BuildModel(*largeView, large);
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += BuildSeconds(*smallView, small);
        largeSeconds += BuildSeconds(*largeView, large);
    }
    state.counters["tiles_small"] = smallView->Model.TileModel.Count();
    state.counters["tiles_large"] = largeView->Model.TileModel.Count();
    state.counters["small_ms"] = 1000.0 * smallSeconds / state.iterations();
    state.counters["large_ms"] = 1000.0 * largeSeconds / state.iterations();
    state.counters["ratio"] = largeSeconds / smallSeconds;
}

void BM_ModelMemoryPerTile(benchmark::State& state) {
    const Assembly assembly = MakeBenchAssembly(10, 10000, 1.0);
    double perTile = 0;
    for (auto _ : state) {
        const long long before = StartPeakCount();
        auto view = std::make_unique<C3DViewState>();
        ApplyBenchSettings(*view, assembly, 1200, 800);
        BuildModel(*view, assembly);
        CRecordingUserPrompt prompt;
        PrepareView(*view, true);
        MakeDrawList(*view, -1, {}, prompt);
        perTile = static_cast<double>(PeakBytes.load() - before) / view->Model.TileModel.Count();
        state.counters["drawn_faces"] = view->DrawList.Count();
    }
    state.counters["peak_bytes_per_tile"] = perTile;
}

} // namespace

BENCHMARK(BM_BuildModelGrowth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ModelMemoryPerTile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
