// The printed cutting pattern of 1,000 pieces against 100: the PDF's bytes per piece at both
// sizes and their ratio, and the ratio of the two times. Each sheet carries only the pieces
// that fall on it, so bytes per piece should stay flat and the time grow with the pieces.
#include "QtBenchMain.h"

#include "pattern/qt/PatternPdfFile.h"
#include "render3d/PatternLayout.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct PdfRun {
    double Seconds = 0;
    double Bytes = 0;
    int Sheets = 0;
};

// Trapezia like the tiles of a tier, laid out in rows across a 24 in stock.
CPatternLayout Pieces(int count) {
    std::vector<CPatternPiece> pieces;
    for (int k = 0; k < count; ++k) {
        CPatternPiece piece;
        piece.Layer = "Tier 0";
        piece.Tier = 0;
        piece.Tiles = {k};
        piece.Label = "T0-" + std::to_string(k);
        piece.Outline = {{0, 0}, {3.0, 0}, {2.4, 4.0}, {0.6, 4.0}};
        pieces.push_back(piece);
    }
    CPatternLayout layout;
    std::string error;
    LayOutPieces(pieces, 24.0, 0.125, layout, error);
    return layout;
}

PdfRun Print(const CPatternLayout& layout) {
    const auto start = std::chrono::steady_clock::now();
    std::string bytes, error;
    CSheetPlan plan;
    CPatternFileChoices choices;
    PatternFileBytes(PatternFormat::Pdf, layout, choices, bytes, plan, error);
    PdfRun run;
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.Bytes = static_cast<double>(bytes.size());
    run.Sheets = plan.Count();
    return run;
}

void BM_PatternPdfGrowth(benchmark::State& state) {
    const CPatternLayout small = Pieces(100), large = Pieces(1000);
    PdfRun s, l;
    for (auto _ : state) {
        s = Print(small);
        l = Print(large);
    }
    state.counters["small_sheets"] = s.Sheets;
    state.counters["large_sheets"] = l.Sheets;
    state.counters["small_bytes_per_piece"] = s.Bytes / 100;
    state.counters["large_bytes_per_piece"] = l.Bytes / 1000;
    state.counters["bytes_per_piece_ratio"] = (l.Bytes / 1000) / (s.Bytes / 100);
    state.counters["time_ratio"] = l.Seconds / s.Seconds;
}

} // namespace

BENCHMARK(BM_PatternPdfGrowth)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    return RunBenchmarksWithQt(argc, argv);
}
