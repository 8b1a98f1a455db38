// Display settings in the per-user store.
#include "document/DisplaySettings.h"

#include "platform/SettingsStore.h"

namespace {

namespace N = DisplaySettingsNames;

// A flag is on only for a stored 1. A missing value reads as the default 0 and any other number,
// such as 2 or -1, also counts as off.
bool ReadFlag(const SettingsStore& store, const char* name) {
    return store.GetInt(N::Section, name, 0) == 1;
}

// The store holds integers, so a colour is cast to int on the way in and back here. The fallback
// takes the same two casts and comes out unchanged.
COLORREF ReadColor(const SettingsStore& store, const char* name, COLORREF fallback) {
    return static_cast<COLORREF>(store.GetInt(N::Section, name, static_cast<int>(fallback)));
}

} // namespace

DisplaySettings ReadDisplaySettings(const SettingsStore& store) {
    DisplaySettings settings;
    settings.Decimal = ReadFlag(store, N::Decimal);
    settings.Metric = ReadFlag(store, N::Metric);
    // Centimetres have no sixteenths: a store edited to say Metric without Dec shows decimals.
    if (settings.Metric)
        settings.Decimal = true;
    settings.HighlightColor = ReadColor(store, N::HighlightColor, DefaultHighlightColor);
    settings.TierColor = ReadColor(store, N::TierColorRead, DefaultTierColor);
    return settings;
}

bool WriteDecimalSetting(SettingsStore& store, bool decimal) {
    return store.SetInt(N::Section, N::Decimal, decimal ? 1 : 0);
}

bool WriteMetricSetting(SettingsStore& store, bool metric, bool& decimal) {
    if (metric)
        decimal = true;
    // Both writes finish before their results are joined. Putting the calls straight into the &&
    // would skip the second one when the first fails. If only Metric gets stored,
    // ReadDisplaySettings still turns Decimal on.
    const bool wroteDecimal = store.SetInt(N::Section, N::Decimal, decimal ? 1 : 0);
    const bool wroteMetric = store.SetInt(N::Section, N::Metric, metric ? 1 : 0);
    return wroteDecimal && wroteMetric;
}

bool WriteHighlightColorSetting(SettingsStore& store, COLORREF color) {
    return store.SetInt(N::Section, N::HighlightColor, static_cast<int>(color));
}

bool WriteTierColorSetting(SettingsStore& store, COLORREF color) {
    return store.SetInt(N::Section, N::TierColorWritten, static_cast<int>(color));
}
