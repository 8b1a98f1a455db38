// The Help menu, the About command and files handed over by a later start, in the running
// program with real assembly documents.
#include "TestApplication.h"

#include "app/AboutBox.h"
#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "app/HelpTopics.h"
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "app/SingleInstance.h"
#include "commands/CommandIds.h"
#include "model/Assembly.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "render3d/GlobalSwitches.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starts the program inside the test process with fixed dialog answers, drives it through menu
// actions, clicks and key presses, and reads the results back from widgets, the model and status
// texts. The application object has to exist before the program is built. The tier highlighting
// and eyepoint switches belong to the whole process, so a test that turns one on must leave it off
// for the next. The About box blocks the code that opens it, so clicks inside it are queued on a
// timer beforehand. The last test passes a file between two instance objects that share one socket
// path.
class CAnsweringDialogs : public CShellDialogs {
public:
    // Discard lets a document with unsaved edits close without a save, so a test can end on a
    // changed model.
    SaveAnswer AskSaveChanges(const QString&) override { return SaveAnswer::Discard; }
    QString OpenFileName() override { return QString(); }
    QString SaveFileName(const QString&) override { return QString(); }
};

class HelpMenuTest : public ::testing::Test {
protected:
    // The comma expression runs TestApplication() first and then yields Settings, so the
    // application object exists before App's constructor creates anything that needs it.
    HelpMenuTest() : App((TestApplication(), Settings), nullptr, &Dialogs, &Prompt) {}
    ~HelpMenuTest() override {
        // Both switches outlive App, so they are put back here even when a test stopped early at a
        // failed ASSERT.
        SetTierHighlightingDisabled(false);
        SetEyepointFrozen(false);
    }

    struct Item {
        std::string Text;
        bool Visible;
    };
    // Returns the entries in menu order with a separator written as "-", so one list can be
    // compared by position. Visible is the action's own flag and does not depend on the menu being
    // open.
    std::vector<Item> HelpItems() const {
        std::vector<Item> items;
        for (QAction* a : App.MainFrame()->HelpMenu()->actions())
            items.push_back(
                {a->isSeparator() ? std::string("-") : a->text().toStdString(), a->isVisible()});
        return items;
    }

    CMemorySettingsStore Settings;
    CAnsweringDialogs Dialogs;
    CRecordingUserPrompt Prompt;
    // Declared last because it holds on to the members above: they are built before it and
    // destroyed after it.
    CFrustorApp App;
};

TEST_F(HelpMenuTest, ListsTheTopicsWhileADocumentIsOpenAndAboutAlways) {
    ASSERT_TRUE(App.Start({}));
    const char* const texts[] = {"&Limitations",
                                 "What Is a &Tier?",
                                 "What Is a T&ile?",
                                 "What Is a Diameter?",
                                 "What Are Max Tile Width and Height?",
                                 "What Are Stretch X and Y?",
                                 "Special &Menus",
                                 "&Printing",
                                 "Make A &Dome",
                                 "A Brief History",
                                 "-",
                                 "&About Frustor..."};
    std::vector<Item> items = HelpItems();
    // The sizes must match before the loop, because i indexes both lists.
    ASSERT_EQ(items.size(), std::size(texts));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].Text, texts[i]);
        EXPECT_TRUE(items[i].Visible) << texts[i];
    }

    App.CloseActive();
    ASSERT_TRUE(App.Frames().isEmpty());
    items = HelpItems();
    // The bound i + 1 leaves out the last entry, About. The separator at index 10 is among the
    // entries expected to be hidden.
    for (size_t i = 0; i + 1 < items.size(); ++i)
        EXPECT_FALSE(items[i].Visible) << texts[i];
    EXPECT_TRUE(items.back().Visible);
}

TEST_F(HelpMenuTest, TopicsCarryTheirPromptsAndTooltips) {
    ASSERT_TRUE(App.Start({}));
    // An empty Prompt is a real expectation, as for 32822, while an empty Tip means that the
    // tooltip is not compared.
    const struct {
        int Id;
        const char* Prompt;
        const char* Tip;
    } cases[] = {
        {32809, "Show Limitations", "Limitations"},
        {32792, "Describes Tiers, of course.", ""},
        {32822, "", ""},
        {32811, "READ THIS! It's where most of the interesting stuff is!", ""},
        {32812, "A little bit about how this Application came to be.", ""},
    };
    for (const auto& c : cases) {
        QAction* action = App.MainFrame()->Action(c.Id);
        ASSERT_NE(action, nullptr) << c.Id;
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(c.Prompt)) << c.Id;
        // Qt derives a tooltip from the action's text when none is set, so an action without its
        // own tip would not return an empty string.
        if (*c.Tip)
            EXPECT_EQ(action->toolTip(), QString::fromLatin1(c.Tip)) << c.Id;
    }
}

TEST_F(HelpMenuTest, ChoosingATopicShowsItInTheOneHelpWindow) {
    ASSERT_TRUE(App.Start({}));
    CHelpWindow* help = App.HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), App.MainFrame());
    // The order 1, 8, 0 jumps about and ends on the first topic, so a caption left from the
    // previous choice would be noticed. The pointer check shows that no second window is made.
    for (const int index : {1, 8, 0}) {
        App.MainFrame()->Action(HelpTopics::TopicAt(index).CommandId)->trigger();
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->windowTitle(), QString::fromLatin1(HelpTopics::TopicAt(index).Caption));
        EXPECT_EQ(App.HelpWindow(), help);
    }
}

TEST_F(HelpMenuTest, AboutRunsModallyAndItsSpotsReachTheStatusBar) {
    ASSERT_TRUE(App.Start({}));
    bool seen = false;
    // Queued before the command is triggered, because trigger() does not return while the box is
    // open; the box's own event loop runs this. Capturing seen by reference is sound for the same
    // reason.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<CAboutBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        seen = box->windowTitle() == QStringLiteral("About Frustor");
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(147, 55));
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(147, 66));
        // Ends the modal loop; without it trigger() would not return.
        box->accept();
    });
    App.MainFrame()->Action(CommandId::AppAbout)->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(TierHighlightingDisabled());
    EXPECT_TRUE(EyepointFrozen());
    // The prompt holds the latest text, so the second click's message has replaced the one about
    // highlighting.
    EXPECT_EQ(Prompt.StatusText, "Eyepoint is Frozen.");
}

// Clicks one spot of the About box opened by the About command.
void ClickInAboutBox(CMainFrame* frame, QPoint spot) {
    // The spot is captured by value, since the lambda runs later from the event loop.
    QTimer::singleShot(0, [spot] {
        if (auto* box = qobject_cast<CAboutBox*>(QApplication::activeModalWidget())) {
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, spot);
            box->accept();
        }
    });
    frame->Action(CommandId::AppAbout)->trigger();
}

TEST_F(HelpMenuTest, FrozenEyepointKeepsTheViewWhenADiameterChanges) {
    ASSERT_TRUE(App.Start({}));
    CFrustorView* view = App.ActiveFrame()->View();
    // Selecting the old text first makes the typed digits replace it, and Tab then leaves the
    // field, after which the model holds the new value.
    auto typeBottomDiameter = [this, view](const char* text) {
        // The main window gets the keyboard back after the About box.
        App.MainFrame()->activateWindow();
        QTest::qWait(20);
        CDimensionEdit* field = view->Field(PanelField::BottomDiameter);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(text));
        QTest::keyClick(field, Qt::Key_Tab);
    };
    // Returns a copy, so the frozen point kept below does not follow later camera moves.
    const auto eye = [view] { return view->Scene.Camera.EyePoint; };
    // Exact comparison is intended: a frozen eyepoint is left untouched rather than recomputed to
    // nearly the same place.
    const auto same = [](const C3DPoint& a, const C3DPoint& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };

    ClickInAboutBox(App.MainFrame(), QPoint(147, 66));
    ASSERT_TRUE(EyepointFrozen());
    const C3DPoint frozen = eye();
    typeBottomDiameter("40");
    // Shows that the edit reached the model; otherwise an unchanged eyepoint would prove nothing.
    ASSERT_EQ(App.ActiveFrame()->Document().Model().Tiers[0].BottomDiameter, 40.0);
    EXPECT_TRUE(same(eye(), frozen));

    ClickInAboutBox(App.MainFrame(), QPoint(147, 66));
    ASSERT_FALSE(EyepointFrozen());
    EXPECT_EQ(Prompt.StatusText, "Eyepoint is Released.");
    // Released, the next large change fits the view to the model again.
    typeBottomDiameter("90");
    EXPECT_FALSE(same(eye(), frozen));
}

// Works without the fixture, which would pass a recording prompt in place of nullptr, and
// therefore has to reset the switch itself.
TEST(HelpMenuStatusBarTest, TwoClicksOnTheSpotEndWithEnableInTheMainStatusBar) {
    TestApplication();
    CMemorySettingsStore settings;
    CAnsweringDialogs dialogs;
    {
        // The program's own prompt: the texts go to the main window's status bar.
        CFrustorApp app(settings, nullptr, &dialogs, nullptr);
        ASSERT_TRUE(app.Start({}));
        const struct {
            const char* Text;
            bool Disabled;
        } steps[] = {{"Disable Tier Highlighting.", true}, {"Enable Tier Highlighting.", false}};
        // Every pass opens a new About box and clicks the same spot, so the state must survive the
        // box: the first click disables, the second enables.
        for (const auto& step : steps) {
            ClickInAboutBox(app.MainFrame(), QPoint(147, 55));
            EXPECT_EQ(app.MainFrame()->statusBar()->currentMessage(),
                      QString::fromLatin1(step.Text));
            EXPECT_EQ(TierHighlightingDisabled(), step.Disabled);
        }
    }
    SetTierHighlightingDisabled(false);
}

TEST_F(HelpMenuTest, FileHandedOverByASecondStartOpensInANewWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(App.Start({}));
    // A real assembly file to open: the new document saved as it is.
    const QString path = folder.filePath("lamp.tir");
    ASSERT_TRUE(App.ActiveFrame()->Document().Save(path));

    CSingleInstance running(folder.filePath("socket/instance"));
    // Must start before the second instance, which finds it through the same socket path.
    ASSERT_EQ(running.Start({}), CSingleInstance::Role::Primary);
    QObject::connect(&running, &CSingleInstance::OpenFilesRequested, &App,
                     [this](const QStringList& files) { App.OpenFiles(files); });

    CSingleInstance second(folder.filePath("socket/instance"));
    EXPECT_EQ(second.Start({path}), CSingleInstance::Role::HandedOver);
    // The spy is attached after the hand-over, so the wait succeeds only if the signal is emitted
    // later, from the event loop. Qt calls slots in connection order, so the files are already
    // opened when the spy records the signal.
    QSignalSpy opened(&running, &CSingleInstance::OpenFilesRequested);
    ASSERT_TRUE(opened.wait(3000));
    // One window comes from Start and one from the handed-over file.
    ASSERT_EQ(App.Frames().size(), 2);
    EXPECT_EQ(App.ActiveFrame()->PathName(), path);
    EXPECT_EQ(App.ActiveFrame()->DocumentName(), QStringLiteral("lamp.tir"));
}

} // namespace
