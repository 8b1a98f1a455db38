// The libnest2d call. Its Clipper backend works in whole numbers: a millionth of an inch each.
#include "stock/StockNest.h"

// Libnest2d's target selects its std::async backend, which starts a thread for every no-fit
// polygon of every placement: with the sheet's few dozen pieces that is thousands of threads,
// and starting them costs more than the geometry (two thirds of the time in the kernel). Its
// OpenMP backend without -fopenmp is the same loop run in this thread, so the nesting is
// single-threaded, as the planner is (the desktop runs it off the GUI thread).
#ifdef LIBNEST2D_THREADING_std
#undef LIBNEST2D_THREADING_std
#define LIBNEST2D_THREADING_omp
#endif
#include <libnest2d/libnest2d.hpp>

#include <cmath>
#include <exception>
#include <limits>

namespace {

constexpr double Units = 1.0e6;

ClipperLib::cInt Whole(double inches) {
    return static_cast<ClipperLib::cInt>(std::llround(inches * Units));
}

} // namespace

int NestOnSheets(const std::vector<const CFlatOutline*>& outlines, double width, double height,
                 double margin, double gap, bool turn, std::vector<CNestPlace>& places) {
    using namespace libnest2d;
    places.assign(outlines.size(), CNestPlace());
    if (outlines.empty())
        return 0;
    std::vector<Item> items;
    items.reserve(outlines.size());
    for (const CFlatOutline* outline : outlines) {
        // Libnest2d takes closed contours running clockwise.
        ClipperLib::Path path;
        for (auto p = outline->rbegin(); p != outline->rend(); ++p)
            path.push_back({Whole(p->X), Whole(p->Y)});
        path.push_back(path.front());
        items.emplace_back(path);
    }
    NestConfig<NfpPlacer, FirstFitSelection> config;
    config.placer_config.rotations = {0.0};
    if (turn)
        config.placer_config.rotations.push_back(Pi);
    config.placer_config.alignment = NfpPlacer::Config::Alignment::BOTTOM_LEFT;
    config.placer_config.starting_point = NfpPlacer::Config::Alignment::BOTTOM_LEFT;
    // One thread: the planner may run beside the desktop's own work, and the result must not
    // depend on which thread finished first.
    config.placer_config.parallel = false;
    // Every piece is grown by half the gap before it is placed, so the sheet it may fill is the
    // one inside the margin grown by that half too.
    const double half = gap / 2.0;
    const double binWidth = width - 2.0 * margin + gap;
    const double binHeight = height - 2.0 * margin + gap;
    const Box bin(PointImpl{0, 0}, PointImpl{Whole(binWidth), Whole(binHeight)});
    std::size_t sheets = 0;
    try {
        sheets = nest(items, bin, Whole(gap), config);
    } catch (const std::exception&) {
        return 0;
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item& item = items[k];
        if (item.binId() < 0)
            continue;
        const auto& shape = item.transformedShape();
        double minX = std::numeric_limits<double>::infinity(), minY = minX;
        for (const auto& p : shape.Contour) {
            minX = std::min(minX, static_cast<double>(p.X) / Units);
            minY = std::min(minY, static_cast<double>(p.Y) / Units);
        }
        CNestPlace& place = places[k];
        place.Sheet = item.binId();
        place.Rotation = std::fabs(static_cast<double>(item.rotation())) > 1.0 ? 180 : 0;
        place.X = minX + margin - half;
        place.Y = minY + margin - half;
    }
    return static_cast<int>(sheets);
}
