// An edit of one tier of a 100,000-tile assembly (100 rings of 1,000): the model brought up to
// date by rebuilding what the edit touched, against a full build of the same model, measured
// alternately in one run. Reported: both times and their ratio (goal: at most 0.1), for an edit
// that keeps the tier's tile count (a diameter) and one that changes it.
#include "BenchModels.h"

#include "render3d/ModelBuild.h"
#include "render3d/ModelUpdate.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

void Resolve(Assembly& assembly, int i) {
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    host.TierNum = i;
    host.LoadPanelFromTier(assembly, i);
    SolveTier(assembly, host, RecalcCause::ResolveOnly());
}

// Argument 0: the bottom diameter of tier 50 changes; 1: its tile count changes.
void BM_EditOneTier(benchmark::State& state) {
    Assembly assembly = MakeBenchAssembly(100, 1000, 0.0);
    auto updated = std::make_unique<C3DViewState>();
    auto built = std::make_unique<C3DViewState>();
    ApplyBenchSettings(*updated, assembly, 860, 560);
    ApplyBenchSettings(*built, assembly, 860, 560);
    BuildModel(*updated, assembly);
    BuildModel(*built, assembly);
    Tier& tier = *assembly.TierAt(50);
    const double diameter = tier.BottomDiameter;
    using Clock = std::chrono::steady_clock;
    double updateSeconds = 0, buildSeconds = 0;
    int step = 0;
    for (auto _ : state) {
        if (state.range(0) == 0)
            tier.BottomDiameter = diameter + ((++step % 2) ? 0.25 : 0.0);
        else
            tier.NumTiles = (++step % 2) ? 1001 : 1000;
        Resolve(assembly, 50);
        const auto t0 = Clock::now();
        UpdateModel(*updated, assembly);
        const auto t1 = Clock::now();
        BuildModel(*built, assembly);
        const auto t2 = Clock::now();
        updateSeconds += std::chrono::duration<double>(t1 - t0).count();
        buildSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["tiles"] = updated->Model.TileModel.Count();
    state.counters["update_ms"] = 1000.0 * updateSeconds / state.iterations();
    state.counters["build_ms"] = 1000.0 * buildSeconds / state.iterations();
    state.counters["ratio"] = updateSeconds / buildSeconds;
}

} // namespace

BENCHMARK(BM_EditOneTier)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
