// Printing the tier pages of 100 tiers of 1,000 tiles against 10 tiers of 1,000, into PDF
// documents at 600 dpi: the ratio of the two times (ten times the pages, ten times the tiles)
// and the PDF's bytes per page at both sizes. A page's cost should follow the page, not the
// number of tiles the thumbnail shows.
#include "BenchModels.h"
#include "QtBenchMain.h"

#include "platform/qt/QtDeviceContext.h"
#include "print/PrintJob.h"
#include "render3d/Camera.h"
#include "render3d/ModelBuild.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

constexpr int Dpi = 600;

struct PrintRun {
    double Seconds = 0;
    qint64 Bytes = 0;
    int Pages = 0;
};

PrintRun PrintTierPages(const Assembly& assembly) {
    auto view = std::make_unique<C3DViewState>();
    ApplyBenchSettings(*view, assembly, 860, 560);
    BuildModel(*view, assembly);
    view->Camera.Elevation = -25;
    view->Camera.EyePoint = FitEyePoint(*view);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const auto start = std::chrono::steady_clock::now();
    QPdfWriter writer(&buffer);
    writer.setResolution(Dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    CRecordingUserPrompt prompt;
    CPrintChoices choices;
    choices.PrintTierPages = true;
    CPrintJob job(*view, assembly, prompt, choices, false, false, Dpi, Dpi, writer.width(),
                  writer.height());
    QPainter painter(&writer);
    for (int page = 1; page <= job.PageCount(); ++page) {
        if (page > 1)
            writer.newPage();
        QtDeviceContext dc(painter, true);
        job.PrintPage(dc, page);
    }
    painter.end();
    PrintRun run;
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.Bytes = bytes.size();
    run.Pages = job.PageCount();
    return run;
}

void BM_PrintTierPagesGrowth(benchmark::State& state) {
    const Assembly small = MakeBenchAssembly(10, 1000, 0.0);
    const Assembly large = MakeBenchAssembly(100, 1000, 0.0);
    PrintRun s, l;
    for (auto _ : state) {
        s = PrintTierPages(small);
        l = PrintTierPages(large);
    }
    state.counters["small_s"] = s.Seconds;
    state.counters["large_s"] = l.Seconds;
    state.counters["ratio"] = l.Seconds / s.Seconds;
    state.counters["small_bytes_per_page"] = static_cast<double>(s.Bytes) / s.Pages;
    state.counters["large_bytes_per_page"] = static_cast<double>(l.Bytes) / l.Pages;
    state.counters["bytes_per_page_ratio"] =
        (static_cast<double>(l.Bytes) / l.Pages) / (static_cast<double>(s.Bytes) / s.Pages);
}

} // namespace

BENCHMARK(BM_PrintTierPagesGrowth)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
