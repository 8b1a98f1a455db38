// What the printed cut list says its numbers depend on, and the waste allowance kept between
// cut lists: the settings lines in each length format with one or several tile thicknesses, and
// what the settings store gives back, a stored value out of range keeping the default.
#include "cutlist/CutList.h"
#include "cutlist/CutListText.h"
#include "platform/MemorySettingsStore.h"
#include "units/Dimension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Assembly TwoThicknesses() {
    Assembly a;
    a.Tiers.assign(3, Tier());
    a.Tiers[1].Thickness = 0.25;
    a.StretchX = 1.5;
    a.Inscribed = false;
    a.Interior = false;
    return a;
}

TEST(CutListSettingsTest, TheLinesNameUnitsWasteEdgesDiametersThicknessesAndStretch) {
    CCutList list;
    list.Mitered = true;
    list.WastePercent = 12.5;
    const Assembly a = TwoThicknesses();
    EXPECT_EQ(CutListSettingsLines(list, a, DF_INCH | DF_FRAC),
              (std::vector<std::string>{
                  "Units: in, fractions to 1/16; waste allowance: 12.5 %; edges mitered; "
                  "diameters circumscribed, measured at the outside surface",
                  "Tile thickness: 0 1/8 in (tiers 0 2), 0 1/4 in (tier 1); stretch X: 1 1/2 in, "
                  "stretch Y: 0 in"}));
    // 0.125 in is 0.3175 cm, 1.5 in is 3.81 cm.
    list.Mitered = false;
    const std::vector<std::string> metric = CutListSettingsLines(list, a, DF_CM);
    ASSERT_EQ(metric.size(), 2u);
    EXPECT_EQ(metric[0].rfind("Units: cm; waste allowance: 12.5 %; edges square;", 0), 0u)
        << metric[0];
    EXPECT_EQ(metric[1], "Tile thickness: " + FormatDimension(0.125, DF_CM) + " cm (tiers 0 2), " +
                             FormatDimension(0.25, DF_CM) + " cm (tier 1); stretch X: " +
                             FormatDimension(1.5, DF_CM) + " cm, stretch Y: 0 cm");
    EXPECT_NE(metric[1].find("3.81"), std::string::npos) << metric[1];
}

TEST(CutListSettingsTest, TheWasteAllowanceIsKeptAndAStoredValueOutOfRangeGivesTheDefault) {
    CMemorySettingsStore store;
    EXPECT_EQ(StoredWastePercent(store), DefaultWastePercent);
    StoreWastePercent(store, 7.5);
    EXPECT_EQ(store.GetString("Cut List", "Waste", ""), "7.5");
    EXPECT_EQ(StoredWastePercent(store), 7.5);
    for (const char* stored : {"-3", "1e9", "nan", "abc", "7,5", "7.5 %"}) {
        store.SetString("Cut List", "Waste", stored);
        EXPECT_EQ(StoredWastePercent(store), DefaultWastePercent) << stored;
    }
    // A value the field could not hold is not stored.
    store.SetString("Cut List", "Waste", "20.0");
    StoreWastePercent(store, -1.0);
    EXPECT_EQ(StoredWastePercent(store), 20.0);
}

} // namespace
