// Lengths are kept as decimal inches in text, so that nothing is lost to rounding and the store
// reads the same under any locale.
#include "stock/StockSettings.h"

#include "stock/MaterialLibrary.h"
#include "units/Dimension.h"

#include <cmath>
#include <string>

namespace {

using namespace StockSettingNames;

struct CStoredLength {
    const char* Name;
    double CStockOptions::*Value;
    double Low;
    double High;
};

const CStoredLength StoredLengths[] = {
    {"Kerf", &CStockOptions::Kerf, 0.0, StockLimits::MaxKerf},
    {"Spacing", &CStockOptions::Spacing, 0.0, StockLimits::MaxSpacing},
    {"Margin", &CStockOptions::Margin, 0.0, StockLimits::MaxMargin},
    {"Allowance", &CStockOptions::Allowance, -StockLimits::MaxAllowance, StockLimits::MaxAllowance},
    {"SheetWidth", &CStockOptions::SheetWidth, 0.001, MaterialLimits::MaxSize},
    {"SheetHeight", &CStockOptions::SheetHeight, 0.001, MaterialLimits::MaxSize},
};

} // namespace

void ReadStockSettings(const SettingsStore& store, CStockOptions& options) {
    for (const CStoredLength& length : StoredLengths) {
        // The whole text must be the number: a damaged value is not read as the 0 it starts with.
        double value = 0.0;
        if (ReadNumber(store.GetString(Section, length.Name, std::string()), value) &&
            std::isfinite(value) && value >= length.Low && value <= length.High)
            options.*length.Value = value;
    }
    options.Templates = store.GetInt(Section, "Templates", options.Templates ? 1 : 0) != 0;
}

void WriteStockSettings(SettingsStore& store, const CStockOptions& options) {
    for (const CStoredLength& length : StoredLengths) {
        const double value = options.*length.Value;
        if (std::isfinite(value) && value >= length.Low && value <= length.High)
            store.SetString(Section, length.Name, FixedNumber(value, 6));
    }
    store.SetInt(Section, "Templates", options.Templates ? 1 : 0);
}
