// Stock planning: at 100,000 tiles against 10,000 (the ratio of the times shows whether planning
// grows linearly, as its bound on nesting promises), and libnest2d against the head-to-tail
// rows on a design of large pieces (the time each takes and the sheets each buys).
#include "BenchModels.h"

#include "render3d/ModelBuild.h"
#include "stock/StockPlan.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// Each benchmark builds its assemblies and views once, before its loop, and then hands them to
// PlanOnce, which times a single PlanStock call and counts the sheets. The benchmarks add up those
// times themselves and publish them as counters. The library's own time per iteration is wider,
// since it also covers setting up the materials.
struct Planned {
    double Seconds = 0.0;
    int Sheets = 0;
};

Planned PlanOnce(const C3DViewState& view, const Assembly& assembly, const CStockOptions& options) {
    CMaterialLibrary library;
    CMaterial glass;
    glass.Color = assembly.TierColor;
    glass.Width = 24.0;
    glass.Height = 24.0;
    library.Materials = {glass};
    CStockPlan plan;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    PlanStock(view.Model, assembly, library, options, plan, error);
    Planned planned;
    // Read straight after the plan is made, so that adding up the sheets below is not timed.
    planned.Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const CStockMaterialPlan& material : plan.Materials)
        planned.Sheets += material.Bought;
    return planned;
}

// The view holds the model but not the assembly, so the caller must pass PlanOnce the same
// assembly the view was built from.
std::unique_ptr<C3DViewState> Built(const Assembly& assembly) {
    auto view = std::make_unique<C3DViewState>();
    ApplyBenchSettings(*view, assembly, 1200, 800);
    BuildModel(*view, assembly);
    return view;
}

// Ten tiers of 1000 tiles are planned against a hundred, so linear planning gives a ratio near 10,
// while quadratic planning would give one near 100.
void BM_PlanGrowth(benchmark::State& state) {
    const Assembly small = MakeBenchAssembly(10, 1000, 0.0);
    const Assembly large = MakeBenchAssembly(100, 1000, 0.0);
    const auto smallView = Built(small);
    const auto largeView = Built(large);
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += PlanOnce(*smallView, small, CStockOptions()).Seconds;
        largeSeconds += PlanOnce(*largeView, large, CStockOptions()).Seconds;
    }
    state.counters["small_ms"] = 1000.0 * smallSeconds / state.iterations();
    state.counters["large_ms"] = 1000.0 * largeSeconds / state.iterations();
    state.counters["ratio"] = largeSeconds / smallSeconds;
}

// Rings of 12 large tiles: a 24 by 24 sheet holds a few, so every shape is nested.
void BM_NestAgainstRows(benchmark::State& state) {
    const Assembly assembly = MakeBenchAssembly(5, 12, 0.0);
    const auto view = Built(assembly);
    CStockOptions nest, rows;
    nest.Method = StockMethod::Nest;
    rows.Method = StockMethod::Rows;
    double nestSeconds = 0, rowSeconds = 0;
    int nestSheets = 0, rowSheets = 0;
    // Both methods plan the same 60 tiles (5 rings of 12) in each iteration. Times are summed, but
    // sheet counts are overwritten, so the counters show the last iteration's sheets.
    for (auto _ : state) {
        const Planned n = PlanOnce(*view, assembly, nest);
        const Planned r = PlanOnce(*view, assembly, rows);
        nestSeconds += n.Seconds;
        rowSeconds += r.Seconds;
        nestSheets = n.Sheets;
        rowSheets = r.Sheets;
    }
    state.counters["nest_ms"] = 1000.0 * nestSeconds / state.iterations();
    state.counters["rows_ms"] = 1000.0 * rowSeconds / state.iterations();
    state.counters["ratio"] = nestSeconds / rowSeconds;
    state.counters["nest_sheets"] = nestSheets;
    state.counters["rows_sheets"] = rowSheets;
}

} // namespace

// The count is fixed at three because one iteration already plans 110,000 tiles.
BENCHMARK(BM_PlanGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NestAgainstRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
