// Reading a large JSON assembly: the peak of the heap while a file of about 100 MB is read,
// against the file's size, for the streaming reader and, as the baseline in the same run, for
// parsing the same text into a whole document tree first.
#include "HeapCounter.h"

#include "document/AssemblyFile.h"
#include "document/AssemblyJson.h"
#include "document/SafeFileWrite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// 250,000 tiers of 4 tiles (the most tiles an assembly may hold) whose values take the longest
// form the writer gives a double: about 90 MB.
std::string LargeJsonFile() {
    Assembly assembly;
    Tier tier;
    tier.NumTiles = 4;
    tier.Height = 1.2345678901234567;
    tier.TopDiameter = 2.2345678901234567;
    tier.BottomDiameter = 3.2345678901234567;
    tier.Thickness = 0.12345678901234567;
    tier.TileTop = 0.52345678901234567;
    tier.TileHeight = 1.3345678901234567;
    tier.TileBase = 0.92345678901234567;
    tier.Solved = 1;
    assembly.Tiers.assign(250000, tier);
    const std::string path = "/tmp/frustor-json-read-bench-" + std::to_string(getpid()) + ".json";
    std::ofstream(path, std::ios::binary) << WriteAssemblyJson(assembly);
    return path;
}

void BM_JsonReadPeakMemory(benchmark::State& state) {
    const std::string path = LargeJsonFile();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const double fileBytes = static_cast<double>(in.tellg());
    double streamed = 0, tree = 0;
    for (auto _ : state) {
        {
            const long long before = StartPeakCount();
            Assembly assembly;
            AssemblyFileResult result;
            if (!ReadAssemblyFile(path, assembly, result))
                state.SkipWithError(result.Error.c_str());
            streamed = static_cast<double>(PeakBytes.load() - before);
            state.counters["tiers"] = assembly.TierCount();
        }
        {
            const long long before = StartPeakCount();
            std::string text;
            std::string error;
            ReadWholeFile(path, text, error);
            nlohmann::json root = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(root);
            tree = static_cast<double>(PeakBytes.load() - before);
        }
    }
    std::remove(path.c_str());
    state.counters["file_mb"] = fileBytes / 1e6;
    state.counters["peak_over_size"] = streamed / fileBytes;
    state.counters["tree_peak_over_size"] = tree / fileBytes;
}

} // namespace

BENCHMARK(BM_JsonReadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
