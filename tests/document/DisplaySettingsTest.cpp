// The display settings in the per-user store: names, defaults, the "exactly 1" rule for the
// two flags, and what each display command writes.
#include "document/DisplaySettings.h"

#include "platform/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A store that remembers every name exactly as it was asked for, on top of a memory store.
class CNameRecordingStore : public CMemorySettingsStore {
public:
    // The name is noted before the base store looks it up, so the spelling used by the caller is
    // kept even if the lookup ignores letter case.
    int GetInt(const std::string& section, const std::string& name, int fallback) const override {
        Reads.push_back(section + "/" + name);
        return CMemorySettingsStore::GetInt(section, name, fallback);
    }
    // Notes the value along with the name, as in "Display Settings/Dec=1", so a test can check
    // what was written and in which order.
    bool SetInt(const std::string& section, const std::string& name, int value) override {
        Writes.push_back(section + "/" + name + "=" + std::to_string(value));
        return CMemorySettingsStore::SetInt(section, name, value);
    }
    // Mutable because GetInt is const and still has to add to this list.
    mutable std::vector<std::string> Reads;
    std::vector<std::string> Writes;
};

TEST(DisplaySettings, AnEmptyStoreGivesSixteenthsInchesYellowAndGrey) {
    CNameRecordingStore store;
    const DisplaySettings settings = ReadDisplaySettings(store);
    EXPECT_FALSE(settings.Decimal);
    EXPECT_FALSE(settings.Metric);
    // Red sits in the lowest byte, so 65535 is 255 + 255 x 256, full red and green, which is
    // yellow. Likewise 12632256 is 192 in all three bytes.
    EXPECT_EQ(settings.HighlightColor, 65535u);
    EXPECT_EQ(settings.TierColor, 12632256u);
    EXPECT_EQ(store.Reads,
              (std::vector<std::string>{"Display Settings/Dec", "Display Settings/Metric",
                                        "Display Settings/HColor", "Display Settings/TCOLOR"}));
}

TEST(DisplaySettings, AFlagIsOnOnlyWhenStoredAsExactlyOne) {
    const struct {
        int Stored;
        bool On;
    } rows[] = {{0, false}, {1, true}, {2, false}, {-1, false}, {257, false}};
    // The values 2 and -1 would pass a test for "not zero", and 257 would pass if it were cut down
    // to its low byte, which is 1.
    for (const auto& row : rows) {
        CMemorySettingsStore store;
        store.SetInt("Display Settings", "Dec", row.Stored);
        store.SetInt("Display Settings", "Metric", row.Stored);
        const DisplaySettings settings = ReadDisplaySettings(store);
        EXPECT_EQ(settings.Decimal, row.On) << row.Stored;
        EXPECT_EQ(settings.Metric, row.On) << row.Stored;
    }
}

// A store edited by hand may say Metric without Dec; centimetres have no sixteenths, so the
// settings read say Decimal, whatever Dec holds.
TEST(DisplaySettings, MetricReadsAsDecimalWhateverDecHolds) {
    // None of these values turns Decimal on by itself, so a true result can come from Metric
    // alone.
    for (int dec : {0, 2, -1}) {
        CMemorySettingsStore store;
        store.SetInt("Display Settings", "Dec", dec);
        store.SetInt("Display Settings", "Metric", 1);
        const DisplaySettings settings = ReadDisplaySettings(store);
        EXPECT_TRUE(settings.Metric) << dec;
        EXPECT_TRUE(settings.Decimal) << dec;
    }
    // The reverse case: with Metric off and Dec not stored, Decimal stays at its default of off.
    CMemorySettingsStore inches;
    inches.SetInt("Display Settings", "Metric", 0);
    EXPECT_FALSE(ReadDisplaySettings(inches).Decimal);
}

TEST(DisplaySettings, ColoursAreReadAsStoredWhateverTheLetterCaseOfTheName) {
    CMemorySettingsStore store;
    // Both spellings differ from those the reader asks for, "TCOLOR" and "HColor", so this works
    // just because the store ignores letter case.
    store.SetInt("Display Settings", "tcolor", static_cast<int>(Rgb(1, 2, 3)));
    store.SetInt("Display Settings", "HCOLOR", static_cast<int>(Rgb(4, 5, 6)));
    const DisplaySettings settings = ReadDisplaySettings(store);
    EXPECT_EQ(settings.TierColor, Rgb(1, 2, 3));
    EXPECT_EQ(settings.HighlightColor, Rgb(4, 5, 6));
}

TEST(DisplaySettings, EachCommandWritesItsValuesUnderTheirNames) {
    CNameRecordingStore store;
    EXPECT_TRUE(WriteDecimalSetting(store, true));
    EXPECT_TRUE(WriteHighlightColorSetting(store, Rgb(0, 0, 255)));
    EXPECT_TRUE(WriteTierColorSetting(store, Rgb(255, 0, 0)));
    // Blue is the third byte, 255 x 65536 = 16711680, and red is the first, 255.
    EXPECT_EQ(store.Writes, (std::vector<std::string>{"Display Settings/Dec=1",
                                                      "Display Settings/HColor=16711680",
                                                      "Display Settings/TColor=255"}));
    // The tier colour is written as "TColor" but read as "TCOLOR", so this round trip depends on
    // the store's treatment of letter case.
    const DisplaySettings settings = ReadDisplaySettings(store);
    EXPECT_TRUE(settings.Decimal);
    EXPECT_EQ(settings.TierColor, Rgb(255, 0, 0));
}

TEST(DisplaySettings, MetricOnTurnsDecimalOnAndMetricOffLeavesIt) {
    CNameRecordingStore store;
    // Passed by reference: the command reads the caller's flag and may switch it on.
    bool decimal = false;
    EXPECT_TRUE(WriteMetricSetting(store, true, decimal));
    EXPECT_TRUE(decimal);
    // Dec is written before Metric, so a store that has received only the first write does not yet
    // claim Metric without Dec.
    EXPECT_EQ(store.Writes,
              (std::vector<std::string>{"Display Settings/Dec=1", "Display Settings/Metric=1"}));
    DisplaySettings settings = ReadDisplaySettings(store);
    EXPECT_TRUE(settings.Metric);
    EXPECT_TRUE(settings.Decimal);

    // Emptied so the next check sees the second command's writes alone.
    store.Writes.clear();
    // The flag is still true from the first command, so Dec=1 is written again. Going back to
    // inches does not bring back the sixteenths.
    EXPECT_TRUE(WriteMetricSetting(store, false, decimal));
    EXPECT_TRUE(decimal);
    EXPECT_EQ(store.Writes,
              (std::vector<std::string>{"Display Settings/Dec=1", "Display Settings/Metric=0"}));
    settings = ReadDisplaySettings(store);
    EXPECT_FALSE(settings.Metric);
    EXPECT_TRUE(settings.Decimal);
}

} // namespace
