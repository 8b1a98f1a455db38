// The Qt settings store against a real configuration folder of its own: values persist across
// store objects, names match without regard to letter case, and the display settings go
// through it unchanged.
#include "platform/qt/QtSettingsStore.h"
#include "document/DisplaySettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Runs the Qt settings store against a temporary folder made anew for each test, so no values
// carry over from one test to the next or touch the user's own settings. SetUp redirects QSettings
// before a store is built, since the new path holds only for objects created afterwards. The tests
// then write through one store, or lay down the file by hand, and read it back through another
// store, a raw QSettings or ReadDisplaySettings.
class QtSettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Folder.path());
    }
    QString ConfigFile() const { return Folder.path() + "/BenchTools/Frustor.conf"; }
    QTemporaryDir Folder;
};

TEST_F(QtSettingsStoreTest, KeepsValuesInTheApplicationsFileUnderTheOrganisation) {
    {
        CQtSettingsStore store;
        EXPECT_EQ(store.FileName(), ConfigFile());
        EXPECT_TRUE(store.SetInt("Display Settings", "Dec", 1));
        EXPECT_TRUE(store.SetString("Main Window", "Position", "10 20 300 400"));
    }
    EXPECT_TRUE(QFile::exists(ConfigFile()));
    CQtSettingsStore again;
    // The fallback 7 differs from the stored 1, so a failed read could not pass for a good one;
    // Metric below was not written and must give the fallback.
    EXPECT_EQ(again.GetInt("Display Settings", "Dec", 7), 1);
    EXPECT_EQ(again.GetString("Main Window", "Position", ""), "10 20 300 400");
    EXPECT_EQ(again.GetInt("Display Settings", "Metric", 7), 7);
    EXPECT_EQ(again.GetString("Display Settings", "Missing", "none"), "none");
}

TEST_F(QtSettingsStoreTest, NamesMatchWithoutRegardToLetterCase) {
    CQtSettingsStore store;
    store.SetInt("Display Settings", "TColor", 255);
    EXPECT_EQ(store.GetInt("Display Settings", "TCOLOR", 0), 255);
    EXPECT_EQ(store.GetInt("Display Settings", "tcolor", 0), 255);
    // Writing under another case replaces the one value instead of adding a second.
    store.SetInt("Display Settings", "TCOLOR", 128);
    EXPECT_EQ(store.GetInt("Display Settings", "TColor", 0), 128);
    // Opened past the store to count the names on disk: one value must remain, under the spelling
    // last written.
    QSettings raw(ConfigFile(), QSettings::IniFormat);
    raw.beginGroup("Display Settings");
    EXPECT_EQ(raw.childKeys(), QStringList{"TCOLOR"});
}

TEST_F(QtSettingsStoreTest, AHandEditedFileIsReadWithTheSameRules) {
    // QFile does not create folders, so the organisation's one has to exist before the file is
    // opened.
    QDir().mkpath(Folder.path() + "/BenchTools");
    QFile file(ConfigFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // %20 is how QSettings escapes the space in a group name. The colour 255 has only its low byte
    // set, which is red, and the text that is no number falls back to the default grey.
    file.write("[Display%20Settings]\ndec=2\nMETRIC=1\nhcolor=255\nTColor=not a number\n");
    file.close();
    CQtSettingsStore store;
    const DisplaySettings settings = ReadDisplaySettings(store);
    // dec=2 counts as off, but Metric on makes the lengths decimal whatever Dec says.
    EXPECT_TRUE(settings.Decimal);
    EXPECT_TRUE(settings.Metric);
    EXPECT_EQ(settings.HighlightColor, Rgb(255, 0, 0));
    EXPECT_EQ(settings.TierColor, Rgb(192, 192, 192));
}

TEST_F(QtSettingsStoreTest, DisplaySettingsWrittenByOneStoreAreReadByTheNext) {
    {
        CQtSettingsStore store;
        bool decimal = false;
        WriteMetricSetting(store, true, decimal);
        // Three different channel values, so that two swapped channels would show.
        WriteTierColorSetting(store, Rgb(1, 2, 3));
        WriteHighlightColorSetting(store, Rgb(250, 0, 5));
    }
    CQtSettingsStore store;
    const DisplaySettings settings = ReadDisplaySettings(store);
    EXPECT_TRUE(settings.Decimal);
    EXPECT_TRUE(settings.Metric);
    EXPECT_EQ(settings.TierColor, Rgb(1, 2, 3));
    EXPECT_EQ(settings.HighlightColor, Rgb(250, 0, 5));
}

} // namespace
