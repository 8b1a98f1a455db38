// The pattern export's growth, measured alternately in one run: laying out the pieces of rings
// read one at a time, at 100 rings against 10 (ten times the tiles; the ratio should be near 10),
// and the end templates of rings of 10,000 tiles against rings of 1,000 (ten times the corners of
// each template; a layout that takes every span at every corner height by a pass over all edges
// grows by about 100). Peak memory is for /usr/bin/time -v on frustor-cli export.
#include "BenchModels.h"

#include "pattern/PatternExport.h"
#include "pattern/PatternPieces.h"
#include "render3d/ModelBuild.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

double ExportSeconds(const Assembly& assembly, bool tiers, bool templates) {
    const auto start = std::chrono::steady_clock::now();
    auto settings = std::make_unique<C3DViewState>();
    CopyAssemblySettings(*settings, assembly);
    CPatternOptions options;
    options.TierPieces = tiers;
    options.TopTemplate = options.BottomTemplate = templates;
    options.StockWidth = 60.0;
    std::vector<CPatternPiece> pieces;
    std::vector<std::string> notes;
    std::string error;
    CPatternLayout layout;
    const bool made =
        LayFlatPiecesRingByRing(settings->Model, assembly, options, pieces, notes, error) &&
        FinishPatternLayout(std::move(pieces), options, layout, notes, error);
    benchmark::DoNotOptimize(made);
    benchmark::DoNotOptimize(layout.Length);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double smallSeconds, double largeSeconds) {
    state.counters["small_ms"] = 1000.0 * smallSeconds / double(state.iterations());
    state.counters["large_ms"] = 1000.0 * largeSeconds / double(state.iterations());
    state.counters["ratio"] = largeSeconds / smallSeconds;
}

void BM_TierPiecesGrowth(benchmark::State& state) {
    const Assembly small = MakeBenchAssembly(10, 1000, 0.5);
    const Assembly large = MakeBenchAssembly(100, 1000, 0.5);
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += ExportSeconds(small, true, false);
        largeSeconds += ExportSeconds(large, true, false);
    }
    Report(state, smallSeconds, largeSeconds);
}

void BM_TemplateCornersGrowth(benchmark::State& state) {
    const Assembly small = MakeBenchAssembly(2, 1000, 0.0);
    const Assembly large = MakeBenchAssembly(2, 10000, 0.0);
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += ExportSeconds(small, false, true);
        largeSeconds += ExportSeconds(large, false, true);
    }
    Report(state, smallSeconds, largeSeconds);
}

} // namespace

BENCHMARK(BM_TierPiecesGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TemplateCornersGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
