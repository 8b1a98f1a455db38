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
// last material as before. With copies, each outline is laid out once for every tile it stands
// for, the copies made one at a time as they are placed.
bool LayOutByMaterial(std::vector<CPatternPiece> pieces, bool copies, double stockWidth,
                      double spacing, CPatternLayout& layout, std::string& error,
                      const LayoutProgress& progress) {
    layout = CPatternLayout();
    layout.StockWidth = stockWidth;
    std::vector<std::string> order;
    // A material's place in order; looked up, not searched, as every tier may have its own.
    std::unordered_map<std::string, size_t> groupOf;
    for (const CPatternPiece& p : pieces)
        if (!p.Material.empty() && groupOf.emplace(p.Material, order.size()).second)
            order.push_back(p.Material);
    const size_t all = copies ? CopyCount(pieces) : pieces.size();
    layout.Pieces.reserve(all);
    if (order.size() <= 1)
        return AppendLayout(PiecesOneByOne(pieces, copies), all, stockWidth, spacing, layout.Pieces,
                            layout.Length, layout.PieceArea, error, progress);
    // Progress counts the pieces of all materials together.
    size_t before = 0;
    const LayoutProgress partProgress = [&progress, &before, all](size_t placed, size_t) {
        if (progress)
            progress(before + placed, all);
    };
    // The pieces are moved into their groups, and every part is laid out into the one list of
    // the whole, so that a large pattern is held once, not twice.
    std::vector<std::vector<CPatternPiece>> groups(order.size());
    for (CPatternPiece& p : pieces) {
        const auto found = groupOf.find(p.Material);
        groups[found == groupOf.end() ? order.size() - 1 : found->second].push_back(std::move(p));
    }
    std::vector<CPatternPiece>().swap(pieces);
    struct CPart {
        size_t First = 0;
        double Length = 0.0;
    };
    std::vector<CPart> parts;
    double total = 0.0;
    for (size_t k = 0; k < order.size(); ++k) {
        std::vector<CPatternPiece> group;
        group.swap(groups[k]);
        CPart part;
        part.First = layout.Pieces.size();
        const size_t count = copies ? CopyCount(group) : group.size();
        double area = 0.0;
        if (!AppendLayout(PiecesOneByOne(group, copies), count, stockWidth, spacing, layout.Pieces,
                          part.Length, area, error, partProgress))
            return false;
        before += count;
        layout.PieceArea += area;
        total += (parts.empty() ? 0.0 : spacing) + part.Length;
        parts.push_back(part);
    }
    layout.Length = total;
    // The first material at the top of the stock, as the first row is.
    double top = total;
    for (size_t k = 0; k < parts.size(); ++k) {
        const double base = top - parts[k].Length;
        const size_t end = k + 1 < parts.size() ? parts[k + 1].First : layout.Pieces.size();
        for (size_t i = parts[k].First; i < end; ++i) {
            CPlacedPiece& placed = layout.Pieces[i];
            MoveOutline(placed.Piece.Outline, 0.0, base);
            placed.LabelAt.Y += base;
        }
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
    return LayOutByMaterial(std::move(pieces), options.AllCopies, options.StockWidth,
                            options.Spacing, layout, error, progress);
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
