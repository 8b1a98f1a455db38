// The About box: animation timing, sound, the drawn spot and the two hidden switches.
#include "TestApplication.h"

#include "app/AboutBox.h"
#include "app/QtSoundPlayer.h"
#include "app/SoundPlayer.h"
#include "platform/RecordingUserPrompt.h"
#include "render3d/GlobalSwitches.h"

#include <QAudioDevice>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for real sound output: it stores each requested path in order and reports success, so
// a test can check what the box asked for on a machine without an audio device.
class CRecordingSoundPlayer : public SoundPlayer {
public:
    bool PlayResource(const std::string& resourcePath) override {
        Played.push_back(resourcePath);
        return true;
    }
    std::vector<std::string> Played;
};

// The two switches are global state, not members of a box, so a test that leaves one on would
// change the next test. Both are therefore cleared before and after each test.
class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs an application object before the first widget is built, so this call comes
        // ahead of everything the test body does.
        TestApplication();
        SetTierHighlightingDisabled(false);
        SetEyepointFrozen(false);
    }
    void TearDown() override {
        SetTierHighlightingDisabled(false);
        SetEyepointFrozen(false);
    }

    // Runs the pending events first so that queued repaints are done before the grab. The fixed
    // RGB32 format matters because QImage equality also compares formats.
    QImage Shot(CAboutBox& box) {
        QCoreApplication::processEvents();
        return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The boxes are locals of the test bodies and are given pointers to these two, which therefore
    // outlive them.
    CRecordingUserPrompt Prompt;
    CRecordingSoundPlayer Sound;
};

TEST_F(AboutBoxTest, ShowsTitleVersionIconAndOk) {
    CAboutBox box(&Prompt, &Sound);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Frustor"));
    bool versionFound = false, iconFound = false;
    // The labels are recognized by their content, so the test depends on neither their names nor
    // their order.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        versionFound |= label->text() == QStringLiteral("Frustor Version 1.2.2");
        iconFound |= !label->pixmap().isNull();
    }
    EXPECT_TRUE(versionFound);
    EXPECT_TRUE(iconFound);
    const auto buttons = box.findChildren<QPushButton*>();
    // Must stop the test on failure, because buttons[0] is read next.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("OK"));
    EXPECT_TRUE(buttons[0]->isDefault());
    EXPECT_EQ(box.FrameA().size(), QSize(75, 81));
    EXPECT_EQ(box.FrameB().size(), QSize(75, 81));
    // With two equal pictures the frame checks in the other tests could not tell one frame from
    // the other.
    EXPECT_NE(box.FrameA().toImage(), box.FrameB().toImage());
}

// Ticks are delivered by calling the handler directly, and no events are processed in between, so
// the real timer cannot add one. The intervals are read, not waited for.
TEST_F(AboutBoxTest, AnimationWaitsTwoSecondsThenRunsItsCycle) {
    CAboutBox box(&Prompt, &Sound);
    box.show();
    EXPECT_TRUE(box.AnimationRunning());
    EXPECT_EQ(box.AnimationInterval(), 2000);
    EXPECT_EQ(box.ShownFrame(), CAboutBox::Frame::None);

    using F = CAboutBox::Frame;
    // Two rounds of four ticks: B, A, B, A, with 100 ms after the first three and 1000 ms after
    // the fourth. The second round shows that the cycle repeats without going back to the 2000 ms
    // of the start.
    const struct {
        F Shown;
        int NextInterval;
    } ticks[] = {{F::B, 100}, {F::A, 100}, {F::B, 100}, {F::A, 1000},
                 {F::B, 100}, {F::A, 100}, {F::B, 100}, {F::A, 1000}};
    int n = 0;
    for (const auto& tick : ticks) {
        box.OnAnimationTick();
        EXPECT_EQ(box.ShownFrame(), tick.Shown) << "tick " << n;
        EXPECT_EQ(box.AnimationInterval(), tick.NextInterval) << "tick " << n;
        EXPECT_TRUE(box.AnimationRunning());
        ++n;
    }
}

TEST_F(AboutBoxTest, FramesAreDrawnAtTheirPlace) {
    CAboutBox box(&Prompt, &Sound);
    box.show();
    // Taken before the first tick, while no frame is shown, as the reference for the part that
    // must stay unchanged.
    const QImage before = Shot(box);
    // B comes first because the first tick shows B and the second shows A.
    for (const auto& expected : {box.FrameB().toImage(), box.FrameA().toImage()}) {
        box.OnAnimationTick();
        const QImage shot = Shot(box);
        const QImage frame = expected.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shot.copy(QRect(CAboutBox::FrameOrigin(), QSize(75, 81))), frame);
        // Nothing else of the box changes.
        EXPECT_EQ(shot.copy(0, 0, shot.width(), 83), before.copy(0, 0, before.width(), 83));
    }
}

// Building the box must stay silent and the first show plays the sound. Hiding and showing the
// same box again must not add a second entry.
TEST_F(AboutBoxTest, PlaysItsSoundOnceWhenOpened) {
    CAboutBox box(&Prompt, &Sound);
    EXPECT_TRUE(Sound.Played.empty());
    box.show();
    box.hide();
    box.show();
    ASSERT_EQ(Sound.Played.size(), 1u);
    EXPECT_EQ(Sound.Played[0], CAboutBox::SoundResource);
    QFile wave(QString::fromLatin1(CAboutBox::SoundResource));
    ASSERT_TRUE(wave.open(QIODevice::ReadOnly));
    const QByteArray bytes = wave.readAll();
    // Checks the embedded file itself: a wave file starts with RIFF, then four bytes of size, then
    // WAVE at offset 8.
    EXPECT_EQ(bytes.size(), 19426);
    EXPECT_TRUE(bytes.startsWith("RIFF"));
    EXPECT_EQ(bytes.mid(8, 4), QByteArray("WAVE"));
}

// The player is optional: with a null pointer the box still opens and its animation still starts.
TEST_F(AboutBoxTest, OpensWithoutAnySoundPlayer) {
    CAboutBox box(&Prompt, nullptr);
    box.show();
    EXPECT_TRUE(box.AnimationRunning());
}

TEST_F(AboutBoxTest, QtPlayerStaysQuietWithoutSoundOutputOrSound) {
    CQtSoundPlayer player;
    // The resource does not exist, so the answer is false whether or not the machine has an audio
    // device.
    EXPECT_FALSE(player.PlayResource(":/about/no-such-sound.wav"));
    // A machine without an audio device plays nothing and reports it; with one, it plays.
    EXPECT_EQ(player.PlayResource(CAboutBox::SoundResource),
              !QMediaDevices::audioOutputs().isEmpty());
}

TEST_F(AboutBoxTest, ClickingTheSpotTwiceEnablesHighlightingAgain) {
    CAboutBox box(&Prompt, &Sound);
    box.show();
    // A point well inside the spot, which covers x 143 to 152 and y 50 to 61.
    const QPoint spot(147, 55);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, spot);
    EXPECT_TRUE(TierHighlightingDisabled());
    EXPECT_EQ(Prompt.StatusText, "Disable Tier Highlighting.");
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, spot);
    EXPECT_FALSE(TierHighlightingDisabled());
    EXPECT_EQ(Prompt.StatusText, "Enable Tier Highlighting.");
    EXPECT_FALSE(EyepointFrozen());
}

// The second switch has its own area of the same width directly under the spot, y 62 to 73.
// Clicking there must leave tier highlighting alone.
TEST_F(AboutBoxTest, ClickingJustBelowFreezesAndReleasesTheEyepoint) {
    CAboutBox box(&Prompt, &Sound);
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(147, 66));
    EXPECT_TRUE(EyepointFrozen());
    EXPECT_EQ(Prompt.StatusText, "Eyepoint is Frozen.");
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(147, 66));
    EXPECT_FALSE(EyepointFrozen());
    EXPECT_EQ(Prompt.StatusText, "Eyepoint is Released.");
    EXPECT_FALSE(TierHighlightingDisabled());
}

// The edges are inclusive: (143, 50) and (152, 61) still hit the upper area, (143, 62) and (152,
// 73) the lower one, and one pixel further out hits neither.
TEST_F(AboutBoxTest, SpotEdgesDecideWhichSwitchToggles) {
    const struct {
        int X, Y;
        bool Highlight, Eyepoint;
    } clicks[] = {
        {143, 50, true, false},  {152, 61, true, false},  {153, 55, false, false},
        {142, 55, false, false}, {147, 49, false, false}, {143, 62, false, true},
        {152, 73, false, true},  {147, 74, false, false}, {153, 66, false, false},
        {20, 150, false, false},
    };
    CAboutBox box(&Prompt, &Sound);
    box.show();
    for (const auto& click : clicks) {
        // A click toggles, so each row has to start with both switches off. Otherwise the second
        // row would turn highlighting back on and miss its expected value.
        SetTierHighlightingDisabled(false);
        SetEyepointFrozen(false);
        // A marker text: if it is still there after a miss, the click wrote nothing to the status
        // line.
        Prompt.StatusText = "untouched";
        QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(click.X, click.Y));
        EXPECT_EQ(TierHighlightingDisabled(), click.Highlight) << click.X << "," << click.Y;
        EXPECT_EQ(EyepointFrozen(), click.Eyepoint) << click.X << "," << click.Y;
        if (!click.Highlight && !click.Eyepoint)
            EXPECT_EQ(Prompt.StatusText, "untouched") << click.X << "," << click.Y;
    }
}

TEST_F(AboutBoxTest, AnyClickDrawsTheSpotAndNeverTheOneBelow) {
    CAboutBox box(&Prompt, &Sound);
    box.show();
    const QImage before = Shot(box);
    EXPECT_FALSE(box.SpotDrawn());
    // This point is outside both areas, so the spot appears without any switch being toggled.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 150));
    EXPECT_TRUE(box.SpotDrawn());
    const QImage after = Shot(box);
    // A thin black outline from (143, 50) to (152, 61), white inside.
    for (const QPoint corner : {QPoint(143, 50), QPoint(152, 50), QPoint(143, 61), QPoint(152, 61)})
        EXPECT_EQ(after.pixel(corner), qRgb(0, 0, 0)) << corner.x() << "," << corner.y();
    EXPECT_EQ(after.pixel(147, 55), qRgb(255, 255, 255));
    EXPECT_EQ(after.pixel(153, 55), before.pixel(153, 55));
    // These 10 by 12 pixels are exactly the lower area, columns 143 to 152 and rows 62 to 73. It
    // gets no drawing, even after the spot above it has appeared.
    EXPECT_EQ(after.copy(143, 62, 10, 12), before.copy(143, 62, 10, 12));
}

TEST_F(AboutBoxTest, SwitchesSurviveClosingAndReopening) {
    {
        // The inner block destroys this box before the checks, so the state can only have survived
        // outside it.
        CAboutBox box(&Prompt, &Sound);
        box.show();
        QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(147, 55));
        QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(147, 66));
        box.accept();
    }
    EXPECT_TRUE(TierHighlightingDisabled());
    EXPECT_TRUE(EyepointFrozen());
    CAboutBox again(&Prompt, &Sound);
    again.show();
    EXPECT_TRUE(TierHighlightingDisabled());
    EXPECT_TRUE(EyepointFrozen());
    // The click turns highlighting on again, which shows that a new box toggles from the kept
    // state and not from a default of its own.
    QTest::mouseClick(&again, Qt::LeftButton, Qt::NoModifier, QPoint(147, 55));
    EXPECT_FALSE(TierHighlightingDisabled());
    EXPECT_EQ(Prompt.StatusText, "Enable Tier Highlighting.");
}

} // namespace
