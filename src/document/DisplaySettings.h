// The four display preferences that outlive the program (decimal notation, centimetres, the
// highlight colour and the tier colour), read from and written to the per-user settings store.
#pragma once

#include "platform/ColorRef.h"

class SettingsStore;

namespace DisplaySettingsNames {
inline constexpr const char* Section = "Display Settings";
inline constexpr const char* Decimal = "Dec";
inline constexpr const char* Metric = "Metric";
inline constexpr const char* HighlightColor = "HColor";
// Written as "TColor"; the store folds letter case, so this is the same value.
inline constexpr const char* TierColorWritten = "TColor";
inline constexpr const char* TierColorRead = "TCOLOR";
// View > Highlight Selected Tier, 1 (the default) or 0.
inline constexpr const char* HighlightSelected = "HighlightSelected";
// View > Lit From Inside, 1 or 0 (the default).
inline constexpr const char* LitFromInside = "LitFromInside";
} // namespace DisplaySettingsNames

struct DisplaySettings {
    bool Decimal = false;
    bool Metric = false;
    COLORREF HighlightColor = DefaultHighlightColor;
    COLORREF TierColor = DefaultTierColor;
};

// All four values with their defaults; the two flags are on only when stored as exactly 1, and
// Metric on turns Decimal on whatever the store says.
DisplaySettings ReadDisplaySettings(const SettingsStore& store);

// What the display commands write, each at once.
bool WriteDecimalSetting(SettingsStore& store, bool decimal);
// Centimetres are always shown as decimals: turning Metric on turns Decimal on too, turning it
// off leaves Decimal as it is. Both values are written; decimal is updated in place.
bool WriteMetricSetting(SettingsStore& store, bool metric, bool& decimal);
bool WriteHighlightColorSetting(SettingsStore& store, COLORREF color);
bool WriteTierColorSetting(SettingsStore& store, COLORREF color);
