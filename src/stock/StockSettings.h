// The Stock & Cost window's options kept in the per-user settings store between runs.
#pragma once

#include "platform/SettingsStore.h"
#include "stock/StockPlan.h"

namespace StockSettingNames {
inline constexpr const char* Section = "Stock";
} // namespace StockSettingNames

// The stored options over those given; a stored value that is damaged or out of range keeps the
// one given.
void ReadStockSettings(const SettingsStore& store, CStockOptions& options);
void WriteStockSettings(SettingsStore& store, const CStockOptions& options);
