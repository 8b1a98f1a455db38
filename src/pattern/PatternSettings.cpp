// Lengths are kept as decimal inches in text, so that nothing is lost to rounding and the
// store reads the same under any locale.
#include "pattern/PatternSettings.h"

#include "pattern/PatternExport.h"
#include "units/Dimension.h"

#include <cmath>

namespace {

using namespace PatternSettingNames;

// Carries the export choices to and from one section of the settings store. The readers take the
// value already present as their default, so the caller has to fill in the options, format and
// paper before reading; a missing or unusable entry leaves them as they were. The entry names are
// spelled out in both the reading and the writing function and must agree.
void ReadBool(const SettingsStore& store, const char* name, bool& value) {
    value = store.GetInt(Section, name, value ? 1 : 0) != 0;
}

void ReadLength(const SettingsStore& store, const char* name, double& value, double low,
                double high) {
    const std::string text = store.GetString(Section, name, std::string());
    if (text.empty())
        return;
    const double v = ReadLeadingNumber(text);
    // A number out of range is dropped, not clamped: a stored spacing of 20 against a limit of 12
    // keeps the value the caller had.
    if (std::isfinite(v) && v >= low && v <= high)
        value = v;
}

int ReadChoice(const SettingsStore& store, const char* name, int fallback, int count) {
    const int v = store.GetInt(Section, name, fallback);
    // Valid choices run from 0 to count - 1. The fallback is handed back unchecked.
    return v >= 0 && v < count ? v : fallback;
}

} // namespace

void ReadPatternSettings(const SettingsStore& store, CPatternOptions& o, int& format, int& paper) {
    using namespace PatternLimits;
    ReadBool(store, "Tiers", o.TierPieces);
    ReadBool(store, "Top", o.TopTemplate);
    ReadBool(store, "Bottom", o.BottomTemplate);
    ReadBool(store, "AllCopies", o.AllCopies);
    ReadBool(store, "Labels", o.Labels);
    o.Surface =
        static_cast<PatternSurface>(ReadChoice(store, "Surface", static_cast<int>(o.Surface), 3));
    ReadLength(store, "Allowance", o.Allowance, -MaxAllowance, MaxAllowance);
    // The lower bound lies above zero because CheckPatternOptions refuses a width of zero.
    ReadLength(store, "StockWidth", o.StockWidth, 0.01, MaxStockWidth);
    ReadLength(store, "Spacing", o.Spacing, 0.0, MaxSpacing);
    ReadLength(store, "Overlap", o.Overlap, 0.0, MaxOverlap);
    format = ReadChoice(store, "Format", format, 3);
    // Three papers are possible here but PatternPaper has only two, so the choice travels as a
    // number and o.Paper is not set.
    paper = ReadChoice(store, "Paper", paper, 3);
}

void WritePatternSettings(SettingsStore& store, const CPatternOptions& o, int format, int paper) {
    store.SetInt(Section, "Tiers", o.TierPieces ? 1 : 0);
    store.SetInt(Section, "Top", o.TopTemplate ? 1 : 0);
    store.SetInt(Section, "Bottom", o.BottomTemplate ? 1 : 0);
    store.SetInt(Section, "AllCopies", o.AllCopies ? 1 : 0);
    store.SetInt(Section, "Labels", o.Labels ? 1 : 0);
    store.SetInt(Section, "Surface", static_cast<int>(o.Surface));
    store.SetString(Section, "Allowance", FixedNumber(o.Allowance, 6));
    store.SetString(Section, "StockWidth", FixedNumber(o.StockWidth, 6));
    store.SetString(Section, "Spacing", FixedNumber(o.Spacing, 6));
    store.SetString(Section, "Overlap", FixedNumber(o.Overlap, 6));
    store.SetInt(Section, "Format", format);
    store.SetInt(Section, "Paper", paper);
}
