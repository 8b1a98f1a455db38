// The ranges of the export's lengths.
#include "pattern/PatternOptions.h"

#include "pattern/PatternTexts.h"
#include "units/Dimension.h"

#include <cmath>

namespace {

// Checks the export's options one after another and gives back the first fault found, so the user
// reads one message at a time. The message's bounds come from the same limits as the test beside
// it and are shown through the caller's length format.
std::string OutOfRange(const char* what, double low, double high, int flags) {
    return std::string(what) + PatternTexts::MustLieBetween + FormatDimension(low, flags) +
           PatternTexts::And + FormatDimension(high, flags) + ".";
}

} // namespace

std::string CheckPatternOptions(const CPatternOptions& o, int flags) {
    using namespace PatternLimits;
    // The isfinite test is needed because a NaN fails both comparisons and would pass as a width.
    // Zero is refused here, while spacing and overlap may be zero.
    if (!std::isfinite(o.StockWidth) || o.StockWidth <= 0.0 || o.StockWidth > MaxStockWidth)
        return OutOfRange(PatternTexts::StockWidthName, 0.0, MaxStockWidth, flags);
    if (!std::isfinite(o.Spacing) || o.Spacing < 0.0 || o.Spacing > MaxSpacing)
        return OutOfRange(PatternTexts::SpacingName, 0.0, MaxSpacing, flags);
    if (!std::isfinite(o.Allowance) || std::fabs(o.Allowance) > MaxAllowance)
        return OutOfRange(PatternTexts::AllowanceName, -MaxAllowance, MaxAllowance, flags);
    if (!std::isfinite(o.Overlap) || o.Overlap < 0.0 || o.Overlap > MaxOverlap)
        return OutOfRange(PatternTexts::OverlapName, 0.0, MaxOverlap, flags);
    if (!o.TierPieces && !o.TopTemplate && !o.BottomTemplate)
        return PatternTexts::NothingChosen;
    return std::string();
}
