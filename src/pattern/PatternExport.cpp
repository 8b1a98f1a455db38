// The export's steps in order, and its report.
#include "pattern/PatternExport.h"

#include "pattern/PatternPieces.h"
#include "pattern/PatternTexts.h"
#include "units/Constants.h"
#include "units/Dimension.h"

#include <charconv>
#include <cmath>
#include <utility>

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
    return LayOutPieces(std::move(pieces), options.StockWidth, options.Spacing, layout, error,
                        progress);
}

bool BuildPatternLayout(const C3DViewState& view, const Assembly& assembly,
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
