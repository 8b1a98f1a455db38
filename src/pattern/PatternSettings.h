// The export dialog's choices kept in the per-user settings store between runs.
#pragma once

#include "pattern/PatternOptions.h"
#include "platform/SettingsStore.h"

namespace PatternSettingNames {
inline constexpr const char* Section = "Pattern Export";
} // namespace PatternSettingNames

// The stored choices over the defaults; a stored value out of range keeps the default.
// format is 0 (SVG), 1 (DXF) or 2 (PDF); paper 0 letter, 1 A4, 2 the printer's page.
void ReadPatternSettings(const SettingsStore& store, CPatternOptions& options, int& format,
                         int& paper);
void WritePatternSettings(SettingsStore& store, const CPatternOptions& options, int format,
                          int paper);
