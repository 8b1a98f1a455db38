// Printing every page of an assembly as frustor-cli prints it, without the whole model (each tier
// page makes its tier's tile, the pictures are drawn tile by tile), at ten times the size against
// one time in the same run: many tiers of three tiles (pages dominate) and many tiles per ring
// (the pictures dominate). Time should grow tenfold, and the heap's peak by the few numbers kept
// per tile only; the peak of building the large model whole is given beside it.
#include "BenchModels.h"
#include "HeapCounter.h"
#include "QtBenchMain.h"

#include "platform/qt/QtDeviceContext.h"
#include "print/PrintJob.h"
#include "render3d/ModelBuild.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int Dpi = 150;

struct PrintRun {
    double Seconds = 0;
    long long PeakBytes = 0;
    int Pages = 0;
};

PrintRun PrintAllPages(const Assembly& assembly) {
    PrintRun run;
    const long long before = StartPeakCount();
    const auto start = std::chrono::steady_clock::now();
    auto view = std::make_unique<C3DViewState>();
    ApplyBenchSettings(*view, assembly, 800, 600);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(Dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    CRecordingUserPrompt prompt;
    const CPrintChoices all{true, true, true, true, true, true};
    CPrintJob job(*view, assembly, prompt, all, false, false, Dpi, Dpi, writer.width(),
                  writer.height(), CPrintModel::RingByRing);
    QPainter painter(&writer);
    for (int page = 1; page <= job.PageCount(); ++page) {
        if (page > 1)
            writer.newPage();
        QtDeviceContext dc(painter, true);
        job.PrintPage(dc, page);
    }
    painter.end();
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.PeakBytes = PeakBytes.load() - before;
    run.Pages = job.PageCount();
    return run;
}

long long WholeModelPeak(const Assembly& assembly) {
    const long long before = StartPeakCount();
    auto view = std::make_unique<C3DViewState>();
    ApplyBenchSettings(*view, assembly, 800, 600);
    BuildModel(*view, assembly);
    return PeakBytes.load() - before;
}

void Report(benchmark::State& state, const Assembly& small, const Assembly& large) {
    PrintRun s, l;
    for (auto _ : state) {
        s = PrintAllPages(small);
        l = PrintAllPages(large);
    }
    const double mb = 1024.0 * 1024.0;
    state.counters["small_pages"] = s.Pages;
    state.counters["large_pages"] = l.Pages;
    state.counters["small_s"] = s.Seconds;
    state.counters["large_s"] = l.Seconds;
    state.counters["time_ratio"] = l.Seconds / s.Seconds;
    state.counters["small_peak_mb"] = s.PeakBytes / mb;
    state.counters["large_peak_mb"] = l.PeakBytes / mb;
    state.counters["peak_ratio"] = static_cast<double>(l.PeakBytes) / s.PeakBytes;
    const long long whole = WholeModelPeak(large);
    state.counters["large_whole_model_mb"] = whole / mb;
    state.counters["whole_model_to_print_peak"] = static_cast<double>(whole) / l.PeakBytes;
}

void BM_PrintRingByRingManyTiers(benchmark::State& state) {
    Report(state, MakeBenchAssembly(1000, 3, 0.0), MakeBenchAssembly(10000, 3, 0.0));
}

void BM_PrintRingByRingManyTiles(benchmark::State& state) {
    Report(state, MakeBenchAssembly(10, 1000, 0.0), MakeBenchAssembly(100, 1000, 0.0));
}

} // namespace

BENCHMARK(BM_PrintRingByRingManyTiers)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PrintRingByRingManyTiles)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
