// The application shell with real windows: start-up, the numbering and cascade of document
// windows, the main window's remembered placement, titles, the recent files and closing with
// the prompts to save.
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "app/RecentFileList.h"
#include "commands/CommandIds.h"
#include "model/Assembly.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include <functional>
#include <string>
#include <vector>

namespace {

// A document without a file format: it remembers what it was asked to do.
class CTestShellDocument : public CShellDocument {
public:
    // The log is kept by reference and must outlive the document. Documents made with the same log
    // write to it in turn, so it shows the order of operations across windows.
    explicit CTestShellDocument(std::vector<std::string>& log) : Log(log) {}
    Assembly& Model() override { return Design; }
    void SaveHistory() override {}
    // The flag is set before the callback runs, so a listener that asks IsModified already gets
    // the new value. An unset callback is skipped.
    void SetModified() override {
        Modified = true;
        if (OnModifiedChanged)
            OnModifiedChanged();
    }
    bool IsModified() const override { return Modified; }
    // Touches no disk: the attempt is logged first, then the suffix alone decides. For example
    // /tmp/notes.txt is logged, fails and reports "/tmp/notes.txt: not a design". The caller may
    // pass null when it does not want the reason.
    bool Open(const QString& path, std::string* failure) override {
        Log.push_back("open " + path.toStdString());
        const bool ok = path.endsWith(QLatin1String(".tir"));
        if (!ok && failure != nullptr)
            *failure = path.toStdString() + ": not a design";
        return ok;
    }
    // Succeeds for any path, clears the flag and then notifies, so the title can lose its
    // asterisk. Only the log tells a test that a save took place.
    bool Save(const QString& path) override {
        Log.push_back("save " + path.toStdString());
        Modified = false;
        if (OnModifiedChanged)
            OnModifiedChanged();
        return true;
    }
    Assembly Design;
    bool Modified = false;
    std::vector<std::string>& Log;
};

// Replaces the modal dialogs, which would block a test. The answers are set beforehand, and the
// names passed in are recorded so that a test can check which questions were asked and in what
// order.
class CScriptedDialogs : public CShellDialogs {
public:
    SaveAnswer AskSaveChanges(const QString& name) override {
        Asked.push_back(name.toStdString());
        // Runs before the answer is returned, so a test can look at the windows as they are while
        // the prompt would be open.
        if (OnAsk)
            OnAsk(name);
        return Answer;
    }
    std::function<void(const QString&)> OnAsk;
    QString OpenFileName() override { return OpenName; }
    QString SaveFileName(const QString& suggested) override {
        Suggested.push_back(suggested.toStdString());
        return SaveName;
    }
    // Until a test chooses otherwise, a prompt to save is answered with Cancel, which makes Exit
    // return false and keeps the documents.
    SaveAnswer Answer = SaveAnswer::Cancel;
    QString OpenName, SaveName;
    std::vector<std::string> Asked, Suggested;
};

// Each test gets a whole application on in-memory settings, scripted dialogs and a recording
// prompt. The factory passed to it makes documents that all write to the same Log.
class AppTest : public GuiTest {
protected:
    AppTest()
        : App(
              Settings, [this] { return std::make_unique<CTestShellDocument>(Log); }, &Dialogs,
              &Prompt) {}
    // Collects the plain document names in the order of Frames(). DisplayTitle would add an
    // asterisk for modified documents, so it is not used here.
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (CChildFrame* f : App.Frames())
            t.push_back(f->DocumentName().toStdString());
        return t;
    }
    CMemorySettingsStore Settings;
    CScriptedDialogs Dialogs;
    CRecordingUserPrompt Prompt;
    std::vector<std::string> Log;
    // Declared last so that it is built after and destroyed before the members above. It is given
    // the settings, dialogs and prompt, and its documents hold a reference to Log.
    CFrustorApp App;
};

TEST_F(AppTest, StartsWithOneUntitledDocumentAndNumbersTheNextOnes) {
    // An empty list of files makes Start create the first document itself, so the two calls below
    // bring the count to three.
    ASSERT_TRUE(App.Start({}));
    EXPECT_TRUE(App.MainFrame()->isVisible());
    EXPECT_EQ(Titles(), std::vector<std::string>{"TierInfo1"});
    App.NewDocument();
    App.NewDocument();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"TierInfo1", "TierInfo2", "TierInfo3"}));
    EXPECT_EQ(App.MainFrame()->windowTitle(), QStringLiteral("Frustor - TierInfo3"));
    // The view of a new window has been shown and solved.
    EXPECT_TRUE(App.ActiveFrame()->View()->ResultsValid);
}

TEST_F(AppTest, StartingWithAFileOpensItInsteadOfANewDocument) {
    ASSERT_TRUE(App.Start({QStringLiteral("/tmp/dome.tir")}));
    EXPECT_EQ(Titles(), std::vector<std::string>{"dome.tir"});
    // A single log entry shows that the file was opened exactly once, and the title list above
    // that no TierInfo1 was made beside it.
    EXPECT_EQ(Log, std::vector<std::string>{"open /tmp/dome.tir"});
    EXPECT_EQ(App.RecentFiles().Files(), std::vector<std::string>{"/tmp/dome.tir"});
}

// When the only file fails, Start returns false without showing the main window, and the document
// window of the failed attempt must not be left behind.
TEST_F(AppTest, AFileThatCannotBeOpenedEndsStartUp) {
    EXPECT_FALSE(App.Start({QStringLiteral("/tmp/notes.txt")}));
    EXPECT_FALSE(App.MainFrame()->isVisible());
    EXPECT_TRUE(App.Frames().isEmpty());
}

TEST_F(AppTest, ElevenNewDocumentsCascadeAndTheEleventhStartsAgain) {
    ASSERT_TRUE(App.Start({}));
    // Start has already made the first document, so ten more make eleven.
    for (int i = 1; i < 11; ++i)
        App.NewDocument();
    const QList<CChildFrame*> frames = App.Frames();
    ASSERT_EQ(frames.size(), 11);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        // Positions repeat after ten windows. Index 0 gives step 1 and (5, 24), index 9 gives step
        // 10 and (50, 240), and index 10 gives step 1 again.
        const int step = i % 10 + 1;
        QWidget* viewport = App.MainFrame()->DocumentArea()->viewport();
        // Measures the corner of the view, not of its frame, in coordinates of the document area.
        // The width of borders and title bar is thus already included in the expected offsets.
        const QPoint client = frames[i]->View()->mapTo(viewport, QPoint(0, 0));
        EXPECT_EQ(client, QPoint(5 * step, 24 * step));
        EXPECT_GE(frames[i]->width(), 500);
        EXPECT_GE(frames[i]->height(), 410);
    }
}

TEST_F(AppTest, TheTitleShowsAnAsteriskWhileTheDocumentIsModified) {
    ASSERT_TRUE(App.Start({}));
    // Keyboard focus only works in an active window, so without this the keys typed below might
    // not reach the field.
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    CChildFrame* f = App.ActiveFrame();
    EXPECT_EQ(f->DisplayTitle(), QStringLiteral("TierInfo1"));
    CDimensionEdit* height = f->View()->Field(PanelField::TierHeight);
    height->setFocus(Qt::MouseFocusReason);
    // Selecting the old text first makes the typed 12 replace it. The Tab then leaves the field,
    // and the title is checked after that.
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("12"));
    QTest::keyClick(height, Qt::Key_Tab);
    EXPECT_TRUE(f->isWindowModified());
    EXPECT_EQ(f->DisplayTitle(), QStringLiteral("TierInfo1*"));
    EXPECT_EQ(App.MainFrame()->windowTitle(), QStringLiteral("Frustor - TierInfo1*"));
}

// A maximized document window: its name shows once in the caption, with the modified mark,
// before and after an edit and after it is restored.
TEST_F(AppTest, AMaximizedDocumentIsNamedOnceInTheCaption) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    CChildFrame* f = App.ActiveFrame();
    f->showMaximized();
    // Lets Qt deliver the events of the state change before the caption is read. The same is done
    // after each later change in this test.
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->isMaximized());
    // Qt itself adds the title of a maximized subwindow to that of the main window, so the whole
    // string is compared to catch a second copy of the name.
    EXPECT_EQ(App.MainFrame()->windowTitle(), QStringLiteral("Frustor - TierInfo1"));
    CDimensionEdit* height = f->View()->Field(PanelField::TierHeight);
    height->setFocus(Qt::MouseFocusReason);
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("12"));
    QTest::keyClick(height, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->isWindowModified());
    EXPECT_EQ(App.MainFrame()->windowTitle(), QStringLiteral("Frustor - TierInfo1*"));
    App.NewDocument();
    QCoreApplication::processEvents();
    EXPECT_EQ(App.MainFrame()->windowTitle(), QStringLiteral("Frustor - TierInfo2"));
    // Going back to the edited document must bring its asterisk back too. The new document shown
    // in between had none.
    App.MainFrame()->DocumentArea()->setActiveSubWindow(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(App.MainFrame()->windowTitle(), QStringLiteral("Frustor - TierInfo1*"));
    f->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(App.MainFrame()->windowTitle(), QStringLiteral("Frustor - TierInfo1*"));
}

// Closing the active document window activates the one active before it; a prompt to save on
// Exit first brings the window it names to the front.
TEST_F(AppTest, ClosingActivatesThePreviousWindowAndTheSavePromptShowsItsWindow) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    App.NewDocument();
    App.NewDocument();
    const QList<CChildFrame*> frames = App.Frames();
    ASSERT_EQ(frames.size(), 3);
    QMdiArea* area = App.MainFrame()->DocumentArea();
    // Activates the windows in the order 1, 2, 0. Window 0 is then active and 2 was active before
    // it, so closing 0 must lead to 2 and not to its neighbour in the list, 1.
    for (int i : {1, 2, 0})
        area->setActiveSubWindow(frames[i]);
    App.CloseActive();
    QCoreApplication::processEvents();
    EXPECT_EQ(App.ActiveFrame(), frames[2]);

    frames[1]->Document().SetModified();
    frames[2]->Document().SetModified();
    // The window named by each prompt is active and on top when it is asked about.
    std::vector<std::string> shown;
    Dialogs.OnAsk = [&](const QString&) {
        CChildFrame* active = App.ActiveFrame();
        // In stacking order the topmost window is the last entry, so last() is compared with the
        // active one.
        const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
        shown.push_back(active ? active->DocumentName().toStdString() : "none");
        EXPECT_EQ(stack.isEmpty() ? nullptr : stack.last(), active);
    };
    Dialogs.Answer = SaveAnswer::Cancel;
    // Makes TierInfo3 the active window, so the first prompt, about TierInfo2, can only match if
    // Exit switches windows before asking.
    area->setActiveSubWindow(frames[2]);
    EXPECT_FALSE(App.Exit());
    Dialogs.Answer = SaveAnswer::Discard;
    EXPECT_TRUE(App.Exit());
    // Asked holds the names in the prompts and shown the window active at each of them. Equal
    // lists mean that every prompt had its own window in front.
    EXPECT_EQ(Dialogs.Asked, shown);
    // The cancelled Exit stops at its first prompt and the second Exit asks about both modified
    // documents: one and two make three.
    ASSERT_EQ(Dialogs.Asked.size(), 3u);
    EXPECT_EQ(Dialogs.Asked[0], "TierInfo2");
}

// One row of the test below: the answer given to the prompt, whether Exit goes through, and what
// the documents must have logged by then.
struct CloseCase {
    const char* Name;
    SaveAnswer Answer;
    bool Closed;
    std::vector<std::string> Log;
};

TEST_F(AppTest, ExitAsksAboutModifiedDocumentsOnly) {
    const std::vector<CloseCase> cases = {
        {"save", SaveAnswer::Save, true, {"save /tmp/first.tir"}},
        {"discard", SaveAnswer::Discard, true, {}},
        {"cancel", SaveAnswer::Cancel, false, {}},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every row needs its own application, since a successful Exit leaves no windows for the
        // next one. These objects are declared before app because it uses them until it is
        // destroyed.
        CMemorySettingsStore settings;
        CScriptedDialogs dialogs;
        std::vector<std::string> log;
        CFrustorApp app(
            settings, [&log] { return std::make_unique<CTestShellDocument>(log); }, &dialogs,
            &Prompt);
        ASSERT_TRUE(app.Start({}));
        app.NewDocument();
        // Only the first of the two documents is modified. The single name expected in Asked
        // therefore shows that the other one is passed over silently.
        app.Frames()[0]->Document().SetModified();
        dialogs.Answer = c.Answer;
        // The document has never been saved, so answering Save also needs a file name. The rows
        // that discard or cancel do not use it.
        dialogs.SaveName = QStringLiteral("/tmp/first.tir");
        EXPECT_EQ(app.Exit(), c.Closed);
        EXPECT_EQ(dialogs.Asked, std::vector<std::string>{"TierInfo1"});
        EXPECT_EQ(log, c.Log);
        EXPECT_EQ(app.MainFrame()->isVisible(), !c.Closed);
        // Cancel keeps both windows, including the unmodified one that needed no question.
        EXPECT_EQ(app.Frames().size(), c.Closed ? 0 : 2);
    }
}

TEST_F(AppTest, SaveAsSuggestsTheDocumentNameAndRenamesTheWindow) {
    ASSERT_TRUE(App.Start({}));
    Dialogs.SaveName = QStringLiteral("/tmp/lamp.tir");
    CChildFrame* f = App.ActiveFrame();
    // An untitled document has no path yet, so plain Save has to ask for a name, and the
    // suggestion is the window's name with .tir added.
    App.MainFrame()->Action(CommandId::FileSave)->trigger();
    EXPECT_EQ(Dialogs.Suggested, std::vector<std::string>{"TierInfo1.tir"});
    EXPECT_EQ(Log, std::vector<std::string>{"save /tmp/lamp.tir"});
    EXPECT_EQ(f->DocumentName(), QStringLiteral("lamp.tir"));
    // A second save goes to the same file without asking.
    App.MainFrame()->Action(CommandId::FileSave)->trigger();
    // Still one suggestion after two saves, so the second did not open the dialog.
    EXPECT_EQ(Dialogs.Suggested.size(), 1u);
    EXPECT_EQ(Log.back(), "save /tmp/lamp.tir");
    // Saving twice to the same path leaves one entry in the list.
    EXPECT_EQ(App.RecentFiles().Files(), std::vector<std::string>{"/tmp/lamp.tir"});
}

TEST_F(AppTest, TheRecentFilesAppearInTheFileMenuAndOpenAgain) {
    ASSERT_TRUE(App.Start({QStringLiteral("/tmp/one.tir"), QStringLiteral("/tmp/two.tir")}));
    std::vector<std::string> items;
    QAction* first = nullptr;
    for (QAction* a : App.MainFrame()->FileMenu()->actions()) {
        const int id = a->data().toInt();
        // The entries are found by the command number stored in their data, which covers a range
        // of four, and not by their place in the menu.
        if (id >= CommandId::FileMruFirst && id < CommandId::FileMruFirst + 4) {
            items.push_back(a->text().toStdString());
            if (first == nullptr)
                first = a;
        }
    }
    // The newest file comes first. The ampersand makes the digit the key for choosing the entry
    // and is not part of the visible text.
    EXPECT_EQ(items, (std::vector<std::string>{"&1 /tmp/two.tir", "&2 /tmp/one.tir"}));
    ASSERT_NE(first, nullptr);
    // Closes two.tir, the active window, so that the first entry really has to open a file and not
    // just activate a window that is there.
    App.ActiveFrame()->close();
    ASSERT_EQ(App.Frames().size(), 1);
    first->trigger();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"one.tir", "two.tir"}));
    EXPECT_EQ(Log.back(), "open /tmp/two.tir");
}

// Walks the File menu as the test above does and returns the texts of the recent entries, at most
// four, in menu order. It takes the application as a parameter, so it serves for any one.
std::vector<std::string> RecentMenuItems(CFrustorApp& app) {
    std::vector<std::string> items;
    for (QAction* a : app.MainFrame()->FileMenu()->actions()) {
        const int id = a->data().toInt();
        if (id >= CommandId::FileMruFirst && id < CommandId::FileMruFirst + 4)
            items.push_back(a->text().toStdString());
    }
    return items;
}

TEST_F(AppTest, TheRecentFilesShowOnlyPlainPathsShortenedForTheMenu) {
    const std::string longName = "/srv/" + std::string(5000, 'n') + ".tir";
    // The settings have to be filled before Start, since the list is checked right after it. Three
    // of the entries must be dropped: one with an escape character, one with a name of 5000
    // letters and one with a relative path.
    Settings.SetString("Recent File List", "File1", "/tmp/\x1b[2Jcleared.tir");
    Settings.SetString("Recent File List", "File2", longName);
    Settings.SetString("Recent File List", "File3", "/srv/designs/2026/lamps/Tom & Jerry.tir");
    Settings.SetString("Recent File List", "File4", "relative/lamp.tir");
    ASSERT_TRUE(App.Start({}));
    EXPECT_EQ(App.RecentFiles().Files(),
              std::vector<std::string>{"/srv/designs/2026/lamps/Tom & Jerry.tir"});
    // The path has 39 characters. Leaving out only designs would give 35, and leaving out 2026 as
    // well gives the 30 shown here. The ampersand of the name is doubled because a single one
    // would mark a shortcut key in a menu.
    EXPECT_EQ(RecentMenuItems(App), std::vector<std::string>{"&1 /srv/.../lamps/Tom && Jerry.tir"});

    // Three more kinds that must be dropped: bytes that are not valid UTF-8, a tab, and a
    // zero-width space, which cannot be seen in a menu. Only the fourth entry is plain.
    Settings.SetString("Recent File List", "File1", "/tmp/bad\xff\xfe.tir");
    Settings.SetString("Recent File List", "File2", "/tmp/tab\there.tir");
    Settings.SetString("Recent File List", "File3", "/tmp/zero-width\xe2\x80\x8b.tir");
    Settings.SetString("Recent File List", "File4", "/tmp/short.tir");
    // A second list on the same settings reads them afresh, without restarting the application.
    CRecentFileList again(Settings);
    again.Load();
    EXPECT_EQ(again.Files(), std::vector<std::string>{"/tmp/short.tir"});
    // Nor does a path like that go into the list when a file of that name is opened.
    again.Add("/tmp/new\nline.tir");
    EXPECT_EQ(again.Files(), std::vector<std::string>{"/tmp/short.tir"});
}

// Whole folders go first, from the left after the first one. If that is not enough the first
// folder goes too, and only then is the file name itself cut in the middle.
TEST(AbbreviatePath, KeepsTheFileNameAndTheFirstFolder) {
    struct Row {
        const char* Path;
        int Max;
        const char* Shown;
    };
    // The dome path has 32 characters. For a limit of 30, dropping designs gives 28. For 20,
    // keeping lamps would still need 23, so it goes too and 17 remain. With a-long-dome-name-x.tir
    // even /srv/.../ plus the name is 31, one over 30, so /srv goes as well.
    const std::vector<Row> rows = {
        {"/tmp/lamp.tir", 30, "/tmp/lamp.tir"},
        {"/srv/designs/2026/lamps/dome.tir", 30, "/srv/.../2026/lamps/dome.tir"},
        {"/srv/designs/2026/lamps/dome.tir", 20, "/srv/.../dome.tir"},
        {"/srv/designs/2026/lamps/a-long-dome-name.tir", 30, "/srv/.../a-long-dome-name.tir"},
        {"/srv/designs/2026/lamps/a-long-dome-name-x.tir", 30, ".../a-long-dome-name-x.tir"},
        {"/srv/a-very-long-name-of-a-design-file.tir", 20, "a-very-lo...file.tir"},
        {"/a-very-long-name-of-a-design-file.tir", 20, "a-very-lo...file.tir"},
    };
    for (const Row& row : rows) {
        const QString shown = AbbreviatePath(QString::fromUtf8(row.Path), row.Max);
        EXPECT_EQ(shown, QString::fromUtf8(row.Shown)) << row.Path;
        // The limit is strict, also for a file name that has to be cut: nine characters, three
        // dots and the last eight make exactly 20.
        EXPECT_LE(shown.size(), row.Max) << row.Path;
    }
    const QString home = QDir::homePath() + QStringLiteral("/lamp.tir");
    // If the home directory is just the root, there is no prefix worth replacing by a tilde, and
    // the check is skipped.
    if (QDir::homePath().size() > 1)
        EXPECT_EQ(AbbreviatePath(home, 300), QStringLiteral("~/lamp.tir"));
}

TEST_F(AppTest, ManyFilesThatCannotBeOpenedAreToldInOneMessage) {
    ASSERT_TRUE(App.Start({}));
    QStringList handed;
    for (int i = 0; i < 64; ++i)
        handed.push_back(QStringLiteral("/srv/notes%1.txt").arg(i));
    // One good file among the bad ones, with failures before and after it. It must still open, and
    // it must not be counted in the 64.
    handed.insert(10, QStringLiteral("/srv/good.tir"));
    App.OpenFiles(handed);
    // All failures are gathered into one message, so the user does not have to dismiss 64 of them.
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    const std::string& message = Prompt.Messages[0];
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // message begins with this text.
    EXPECT_EQ(message.rfind("These 64 files could not be opened:\r\n", 0), 0u) << message;
    // The .txt after the number keeps the entries apart: the search for notes1.txt cannot be
    // satisfied by notes10.txt.
    for (int i = 0; i < 64; ++i)
        EXPECT_NE(message.find("\r\n/srv/notes" + std::to_string(i) + ".txt: not a design"),
                  std::string::npos)
            << i;
    EXPECT_EQ(Titles(), (std::vector<std::string>{"TierInfo1", "good.tir"}));

    // One that fails is told as it is.
    Prompt.Messages.clear();
    App.OpenFiles({QStringLiteral("/srv/one.txt")});
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{"/srv/one.txt: not a design"});
}

// Here b.tir can be opened, yet Start still returns false because the other two fail. The count in
// the message is of failures, two, and not of the three files handed over.
TEST_F(AppTest, StartingWithManyFilesThatCannotBeOpenedTellsThemOnceAndEnds) {
    EXPECT_FALSE(App.Start({QStringLiteral("/srv/a.txt"), QStringLiteral("/srv/b.tir"),
                            QStringLiteral("/srv/c.txt")}));
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{"These 2 files could not be opened:\r\n"
                                                        "\r\n/srv/a.txt: not a design"
                                                        "\r\n/srv/c.txt: not a design"});
}

TEST_F(AppTest, OpeningAnOpenFileBringsItsWindowForward) {
    ASSERT_TRUE(App.Start({QStringLiteral("/tmp/a.tir")}));
    App.NewDocument();
    // The same path is already open in the first window, so no third window appears. The existing
    // one becomes active in place of the new document.
    App.OpenDocument(QStringLiteral("/tmp/a.tir"));
    EXPECT_EQ(App.Frames().size(), 2);
    EXPECT_EQ(App.ActiveFrame()->DocumentName(), QStringLiteral("a.tir"));
}

TEST_F(AppTest, ToolbarButtonsComeInOrderWithTheStateOfANewDocument) {
    ASSERT_TRUE(App.Start({}));
    // One expected place in the toolbar. An Id of 0 stands for a separator, and an empty Tip means
    // that the tooltip is not compared.
    struct Button {
        int Id;
        bool Enabled;
        const char* Tip;
    };
    const std::vector<Button> expected = {
        {CommandId::FileNew, true, "New"},
        {CommandId::FileOpen, true, "Open"},
        {CommandId::FileSave, true, "Save"},
        {0, false, nullptr},
        {CommandId::FilePrint, true, "Print"},
        {0, false, nullptr},
        {CommandId::EditCut, true, "Cut"},
        {CommandId::EditCopy, true, "Copy"},
        {CommandId::EditPaste, true, "Paste"},
        {0, false, nullptr},
        {CommandId::Decimal, true, "Change Fraction To Decimal"},
        {CommandId::Metric, true, "Choose centimeters or inches"},
        {0, false, nullptr},
        {CommandId::NewTierTop, true, "Add Tier at the Top"},
        {CommandId::NewTierBottom, true, "Add Tier at the Bottom"},
        {CommandId::InsertAbove, true, "Add Tier above selection"},
        {CommandId::InsertBelow, true, ""},
        {0, false, nullptr},
        // The only tier of a new document cannot be deleted.
        {CommandId::DeleteTier, false, "Delete Current Tier"},
        {0, false, nullptr},
        {CommandId::ChangeDimensions, true, "Scale Assembly Dimensions"},
        {0, false, nullptr},
        {CommandId::UndoChanges, true, "Undo Tier Change"},
        {CommandId::RedoChanges, true, "Redo Tier Change"},
        {0, false, nullptr},
        {CommandId::Wireframe, true, "Draw Tiles Solid / Wireframe"},
        {CommandId::ExplodedView, true, "Exploded View"},
        {CommandId::LightSource, true, "Simulate Light Shining on Assembly"},
        {CommandId::LitFromInside, true, "Lit From Inside"},
        {CommandId::FitInView, true, "Fit in View"},
        {0, false, nullptr},
        {CommandId::HelpLimitations, true, "Limitations"},
        {0, false, nullptr},
        {CommandId::CutList, true, "Cut List"},
    };
    const QList<QAction*> actions = App.MainFrame()->MainToolBar()->actions();
    // Stops on a different count, since the loop uses the same index for both lists. Separators
    // count as actions, so they are in the table too.
    ASSERT_EQ(actions.size(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Button& b = expected[i];
        QAction* a = actions[static_cast<int>(i)];
        if (b.Id == 0) {
            EXPECT_TRUE(a->isSeparator());
            continue;
        }
        EXPECT_EQ(a->data().toInt(), b.Id);
        EXPECT_EQ(a->isEnabled(), b.Enabled);
        EXPECT_FALSE(a->icon().isNull());
        if (*b.Tip != '\0')
            EXPECT_EQ(a->toolTip().toStdString(), b.Tip);
    }
    // The stored prompt of Insert Tier Below has no newline: it is all prompt.
    EXPECT_EQ(App.MainFrame()->Action(CommandId::InsertBelow)->statusTip().toStdString(),
              "Insert a Tier below the selection\\Add Tier below selection");
    EXPECT_EQ(App.MainFrame()->Action(CommandId::Metric)->statusTip().toStdString(),
              "Dimensions are Metric (cm) instead of inches");
}

// Without a document every button stays in its place, greyed unless it works without one, and
// a click on a toolbar button runs its command.
TEST_F(AppTest, ToolbarButtonsStayGreyedWithoutADocument) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    // Wide enough that no button goes to the toolbar's overflow.
    App.MainFrame()->resize(1200, 600);
    QToolBar* tools = App.MainFrame()->MainToolBar();
    // Kept to compare with the list after closing: the same actions in the same order, not merely
    // as many.
    const QList<QAction*> before = tools->actions();
    App.CloseActive();
    // Qt holds back a deferred deletion until an event loop gets to it. Asking for this event type
    // by name deletes the closed window now, before the toolbar is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(App.ActiveFrame(), nullptr);
    const QList<QAction*> after = tools->actions();
    ASSERT_EQ(after, before);
    for (QAction* a : after) {
        if (a->isSeparator())
            continue;
        SCOPED_TRACE(a->data().toInt());
        QWidget* button = tools->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(a->isVisible());
        EXPECT_TRUE(button->isVisible());
        const int id = a->data().toInt();
        // New and Open are the only two that make sense without a document. Everything else must
        // be disabled but still visible.
        EXPECT_EQ(a->isEnabled(), id == CommandId::FileNew || id == CommandId::FileOpen);
        EXPECT_EQ(button->isEnabled(), a->isEnabled());
    }
    // The New button makes a document; its view's buttons come alive.
    QTest::mouseClick(tools->widgetForAction(after[0]), Qt::LeftButton);
    ASSERT_NE(App.ActiveFrame(), nullptr);
    for (QAction* a : after)
        if (!a->isSeparator() && a->data().toInt() == CommandId::Metric) {
            EXPECT_TRUE(a->isEnabled());
            QTest::mouseClick(tools->widgetForAction(a), Qt::LeftButton);
            // The click has to reach the view of the new document, and the button has to show that
            // state as checked.
            EXPECT_TRUE(App.ActiveFrame()->View()->Metric);
            EXPECT_TRUE(a->isChecked());
        }
}

TEST_F(AppTest, AButtonsPromptShowsInTheStatusBarAndGivesWayToReady) {
    ASSERT_TRUE(App.Start({}));
    QStatusBar* bar = App.MainFrame()->statusBar();
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Ready"));
    // Sends the main window the same status tip event that pointing at the button would, so no
    // mouse movement is needed.
    App.MainFrame()->Action(CommandId::FileNew)->showStatusText(App.MainFrame());
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Create a new document"));
    // An empty tip is what Qt sends when the pointer leaves a button. The bar must then go back to
    // Ready and not become blank. The braces keep the line from being read as a function
    // declaration.
    QStatusTipEvent leave{QString()};
    QCoreApplication::sendEvent(App.MainFrame(), &leave);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Ready"));
}

TEST_F(AppTest, CutCopyAndPasteActOnTheFocusedField) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    CFrustorView* v = App.ActiveFrame()->View();
    CDimensionEdit* tiles = v->Field(PanelField::NumTiles);
    CDimensionEdit* height = v->Field(PanelField::TierHeight);
    // The commands have no target of their own and act on the field that has the focus. Copy
    // therefore runs while the tile count is focused, and Paste after the focus has moved.
    tiles->setFocus(Qt::MouseFocusReason);
    tiles->selectAll();
    App.MainFrame()->Action(CommandId::EditCopy)->trigger();
    height->setFocus(Qt::MouseFocusReason);
    height->selectAll();
    App.MainFrame()->Action(CommandId::EditPaste)->trigger();
    // The 8 is the tile count of a new document. It arrives both as text and as a value, without
    // leaving the field.
    EXPECT_EQ(height->text(), QStringLiteral("8"));
    EXPECT_EQ(height->GetValue(), 8.0);
    // A paste counts as an edit just like typing, so the view must note that its results have to
    // be worked out again.
    EXPECT_TRUE(v->RecalcPending);
}

// Stored holds left, top, right and bottom, not a width and a height: "10, 20, 810, 620" is a
// window of 800 by 600 at (10, 20).
struct PlacementCase {
    const char* Stored;
    QSize FullScreen;
    QRect Expected; // an empty one: the default size only
};

TEST_F(AppTest, TheMainWindowComesBackWhereItWasOrAtThreeQuarters) {
    // The second row would end at 1700 on a screen 1024 wide, so it moves to the corner and keeps
    // its size. The third is empty and the fourth has its right edge, 100, left of its left edge,
    // 300. Both are discarded.
    const std::vector<PlacementCase> cases = {
        {"10, 20, 810, 620", QSize(1024, 740), QRect(10, 20, 800, 600)},
        {"900, 100, 1700, 700", QSize(1024, 740), QRect(0, 0, 800, 600)},
        {"0, 0, 0, 0", QSize(1024, 740), QRect()},
        {"300, 200, 100, 400", QSize(1024, 740), QRect()},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        CMemorySettingsStore settings;
        settings.SetString("Main Window", "Position", c.Stored);
        CMainFrame frame(settings);
        frame.RestorePlacement(c.FullScreen, QSize(1024, 768));
        // The default is three quarters of the second size passed in: 1024 by 768 gives 768 by
        // 576. Taken from the first size, the height would be 555. The position is left open in
        // this case.
        if (c.Expected.isEmpty())
            EXPECT_EQ(frame.size(), QSize(768, 576));
        else
            EXPECT_EQ(frame.geometry(), c.Expected);
    }
}

TEST_F(AppTest, MovingOrResizingTheMainWindowRewritesItsPosition) {
    CMemorySettingsStore settings;
    settings.SetString("Main Window", "Position", "10, 20, 610, 420");
    CMainFrame frame(settings);
    frame.RestorePlacement(QSize(1024, 740), QSize(1024, 768));
    frame.show();
    frame.setGeometry(30, 40, 500, 400);
    // The position is written in response to move and resize events, so these have to be delivered
    // before the settings are read.
    QCoreApplication::processEvents();
    // The right and bottom edges are position plus size: 30 + 500 is 530 and 40 + 400 is 440.
    // After the resize to 520 by 410 they become 550 and 450, with the corner unchanged.
    EXPECT_EQ(settings.GetString("Main Window", "Position", ""), "30, 40, 530, 440");
    frame.resize(520, 410);
    QCoreApplication::processEvents();
    EXPECT_EQ(settings.GetString("Main Window", "Position", ""), "30, 40, 550, 450");
}

TEST(RecentFileList, KeepsFourNewestFirstWithoutRepeats) {
    CMemorySettingsStore settings;
    CRecentFileList list(settings);
    // After /d.tir the list is full: d, c, b, a. Adding /e.tir pushes out /a.tir, and adding
    // /c.tir again moves it to the front without a second entry, which leaves c, e, d, b.
    for (const char* f : {"/a.tir", "/b.tir", "/c.tir", "/d.tir", "/e.tir", "/c.tir"})
        list.Add(f);
    const std::vector<std::string> expected = {"/c.tir", "/e.tir", "/d.tir", "/b.tir"};
    EXPECT_EQ(list.Files(), expected);
    // A fresh list on the same settings finds the same files, so Add stores its result at once and
    // no separate save is needed.
    CRecentFileList again(settings);
    again.Load();
    EXPECT_EQ(again.Files(), expected);
    EXPECT_EQ(settings.GetString("Recent File List", "File1", ""), "/c.tir");
    again.Remove("/e.tir");
    EXPECT_EQ(again.Files(), (std::vector<std::string>{"/c.tir", "/d.tir", "/b.tir"}));
    // File4 held /b.tir, which has moved up to File3. Its old value must be cleared, or the next
    // Load would bring a repeat. The default x would come back if the key were missing, so the
    // entry is there but blank.
    EXPECT_EQ(settings.GetString("Recent File List", "File4", "x"), "");
}

} // namespace
