// Solving every tier again, as opening a file or the CLI's info does, at 100,000 tiers against
// 10,000, measured alternately in one run: the ratio shows whether the pass grows linearly with
// the tier count (goal: at most 15; a pass that counts the tile total for every tier grows by
// about 100). Tiers of 3 tiles, the most tiers an assembly within its tile bound can have.
#include "BenchModels.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

double ResolveSeconds(const Assembly& stored) {
    Assembly assembly = stored;
    std::vector<std::string> warnings;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> refusals = SolveAllTiersInMemory(assembly, warnings);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(refusals.data());
    return seconds;
}

void BM_ResolveAllGrowth(benchmark::State& state) {
    const Assembly small = MakeBenchAssembly(10000, 3, 0.0);
    const Assembly large = MakeBenchAssembly(100000, 3, 0.0);
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += ResolveSeconds(small);
        largeSeconds += ResolveSeconds(large);
    }
    state.counters["small_ms"] = 1000.0 * smallSeconds / state.iterations();
    state.counters["large_ms"] = 1000.0 * largeSeconds / state.iterations();
    state.counters["ratio"] = largeSeconds / smallSeconds;
}

} // namespace

BENCHMARK(BM_ResolveAllGrowth)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
