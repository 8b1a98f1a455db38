// The export's steps in order, and its report.
#include "pattern/PatternExport.h"

#include "pattern/PatternPieces.h"
#include "pattern/PatternTexts.h"
#include "units/Constants.h"
#include "units/Dimension.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace {

// Each material in rows of its own, in the order the materials first come, so that the stock is
// cut across between two glasses; the templates, which are forms and no stock, fill in after the
// last material as before.
bool LayOutByMaterial(std::vector<CPatternPiece> pieces, double stockWidth, double spacing,
                      CPatternLayout& layout, std::string& error, const LayoutProgress& progress) {
    std::vector<std::string> order;
    // A material's place in order; looked up, not searched, as every tier may have its own.
    std::unordered_map<std::string, size_t> groupOf;
    for (const CPatternPiece& p : pieces)
        if (!p.Material.empty() && groupOf.emplace(p.Material, order.size()).second)
            order.push_back(p.Material);
    if (order.size() <= 1)
        return LayOutPieces(std::move(pieces), stockWidth, spacing, layout, error, progress);
    // Progress counts the pieces of all materials together.
    size_t before = 0;
    const size_t all = pieces.size();
    const LayoutProgress partProgress = [&progress, &before, all](size_t placed, size_t) {
        if (progress)
            progress(before + placed, all);
    };
    // The pieces are moved into their groups and each part into the whole as it comes, so that
    // a large pattern is held once, not twice.
    std::vector<std::vector<CPatternPiece>> groups(order.size());
    for (CPatternPiece& p : pieces) {
        const auto found = groupOf.find(p.Material);
        groups[found == groupOf.end() ? order.size() - 1 : found->second].push_back(std::move(p));
    }
    std::vector<CPatternPiece>().swap(pieces);
    std::vector<CPatternLayout> parts;
    double total = 0.0;
    for (size_t k = 0; k < order.size(); ++k) {
        std::vector<CPatternPiece> group;
        group.swap(groups[k]);
        CPatternLayout part;
        const size_t count = group.size();
        if (!LayOutPieces(std::move(group), stockWidth, spacing, part, error, partProgress))
            return false;
        before += count;
        total += (parts.empty() ? 0.0 : spacing) + part.Length;
        parts.push_back(std::move(part));
    }
    layout = CPatternLayout();
    layout.StockWidth = stockWidth;
    layout.Length = total;
    layout.Pieces.reserve(all);
    // The first material at the top of the stock, as the first row is.
    double top = total;
    for (CPatternLayout& part : parts) {
        const double base = top - part.Length;
        for (CPlacedPiece& placed : part.Pieces) {
            MoveOutline(placed.Piece.Outline, 0.0, base);
            placed.LabelAt.Y += base;
            layout.Pieces.push_back(std::move(placed));
        }
        std::vector<CPlacedPiece>().swap(part.Pieces);
        layout.PieceArea += part.PieceArea;
        top = base - spacing;
    }
    return true;
}

} // namespace

bool FinishPatternLayout(std::vector<CPatternPiece> pieces, const CPatternOptions& options,
                         CPatternLayout& layout, std::vector<std::string>& notes,
                         std::string& error, const LayoutProgress& progress) {
    LeaveOutUncuttableTemplates(pieces, options.Allowance, notes);
    if (pieces.empty()) {
        error = PatternTexts::NothingToExport;
        return false;
    }
    if (!ApplyAllowance(pieces, options.Allowance, error))
        return false;
    if (options.AllCopies)
        pieces = CopiesForEveryTile(pieces);
    return LayOutByMaterial(std::move(pieces), options.StockWidth, options.Spacing, layout, error,
                            progress);
}

bool BuildPatternLayout(const C3DModel& view, const Assembly& assembly,
                        const CPatternOptions& options, CPatternLayout& layout,
                        std::vector<std::string>& notes, std::string& error) {
    std::vector<CPatternPiece> pieces;
    if (!LayFlatPieces(view, assembly, options, pieces, notes, error))
        return false;
    return FinishPatternLayout(std::move(pieces), options, layout, notes, error);
}

std::string LengthWithUnit(double inches, int flags) {
    return FormatDimension(inches, flags) + ((flags & DF_CM) ? " cm" : " in");
}

namespace {

// The stock a maker buys must be at least as long as the pattern: the length is rounded up to
// the last place its text shows (a sixteenth of an inch, or a thousandth of an inch or a cm).
// The model's corners carry rounding of a few millionths of an inch, which is no excess: only a
// length beyond the place by more than LengthNoise rounds up.
constexpr double LengthNoise = 1.0e-5;

double RoundedUpForText(double inches, int flags) {
    const double length = inches - LengthNoise;
    if (flags & DF_FRAC)
        return std::ceil(length * 16.0) / 16.0;
    if (flags & DF_CM)
        return std::ceil(length * Units::CmPerInch * 1000.0) / 1000.0 / Units::CmPerInch;
    return std::ceil(length * 1000.0) / 1000.0;
}

} // namespace

std::vector<std::string> PatternReport(const CPatternLayout& layout, int flags) {
    return {PatternTexts::ReportPieces + std::to_string(layout.Pieces.size()),
            PatternTexts::ReportStock + LengthWithUnit(layout.StockWidth, flags) +
                PatternTexts::ReportBy +
                LengthWithUnit(RoundedUpForText(layout.Length, flags), flags),
            PatternTexts::ReportCover + FixedNumber(layout.Cover() * 100.0, 1) + "%"};
}
