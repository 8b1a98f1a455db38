// The whole pattern export, from the assembly to the bytes of the file, at ten times the tiers
// against one (the ratio should be near 10 for time and for peak memory): one outline per tier
// (rings of 3 tiles, tall as at the assembly bound), and a copy for every tile. The file goes to
// a sink that only counts it, as it goes to the safe writer: peak_mb is the live heap's peak
// over the export, the file not held.
#include "BenchModels.h"
#include "HeapCounter.h"

#include "pattern/PatternExport.h"
#include "pattern/PatternPieces.h"
#include "pattern/PatternWriters.h"
#include "render3d/ModelBuild.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

struct CExportRun {
    double Seconds = 0.0;
    double PeakMb = 0.0;
};

CExportRun Export(const Assembly& assembly, bool allCopies) {
    const long long before = StartPeakCount();
    const auto start = std::chrono::steady_clock::now();
    auto settings = std::make_unique<C3DModel>();
    CopyAssemblySettings(*settings, assembly);
    CPatternOptions options;
    options.TopTemplate = options.BottomTemplate = false;
    options.AllCopies = allCopies;
    options.StockWidth = 60.0;
    std::vector<CPatternPiece> pieces;
    std::vector<std::string> notes;
    std::string error;
    CPatternLayout layout;
    size_t bytes = 0;
    const bool made = LayFlatPiecesRingByRing(*settings, assembly, options, pieces, notes, error) &&
                      FinishPatternLayout(std::move(pieces), options, layout, notes, error) &&
                      WritePatternSvg(layout, false, true, [&bytes](const char*, size_t size) {
                          bytes += size;
                          return true;
                      });
    benchmark::DoNotOptimize(made);
    benchmark::DoNotOptimize(bytes);
    CExportRun run;
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.PeakMb = static_cast<double>(PeakBytes.load() - before) / 1.0e6;
    return run;
}

void Compare(benchmark::State& state, int smallTiers, int largeTiers, int tiles, bool allCopies) {
    const Assembly small = MakeBenchAssembly(smallTiers, tiles, 0.0);
    const Assembly large = MakeBenchAssembly(largeTiers, tiles, 0.0);
    CExportRun smallRun, largeRun;
    for (auto _ : state) {
        const CExportRun s = Export(small, allCopies);
        const CExportRun l = Export(large, allCopies);
        smallRun.Seconds += s.Seconds;
        largeRun.Seconds += l.Seconds;
        smallRun.PeakMb = s.PeakMb;
        largeRun.PeakMb = l.PeakMb;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["small_ms"] = 1000.0 * smallRun.Seconds / n;
    state.counters["large_ms"] = 1000.0 * largeRun.Seconds / n;
    state.counters["ratio"] = largeRun.Seconds / smallRun.Seconds;
    state.counters["small_peak_mb"] = smallRun.PeakMb;
    state.counters["large_peak_mb"] = largeRun.PeakMb;
    state.counters["peak_ratio"] = largeRun.PeakMb / smallRun.PeakMb;
}

void BM_OneCopyExportGrowth(benchmark::State& state) {
    Compare(state, 3000, 30000, 3, false);
}

void BM_AllCopiesExportGrowth(benchmark::State& state) {
    Compare(state, 1000, 10000, 30, true);
}

} // namespace

BENCHMARK(BM_OneCopyExportGrowth)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AllCopiesExportGrowth)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
