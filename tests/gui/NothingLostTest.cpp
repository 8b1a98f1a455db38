// Work is never lost: the recovery copies a killed program leaves, a value still being typed
// when a command is clicked, files changed on disk by another program, and the backup of the
// version a save replaces.
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "commands/CommandIds.h"
#include "app/DocumentLink.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "app/RecoveryStore.h"
#include "model/SolverMessages.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "support/TirBytes.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"

#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

class CScriptedDialogs : public CShellDialogs {
public:
    SaveAnswer AskSaveChanges(const QString& name) override {
        Asked.push_back("save " + name.toStdString());
        return SaveAnswer::Discard;
    }
    QString OpenFileName() override { return OpenName; }
    QString SaveFileName(const QString&) override { return SaveName; }
    RecoverAnswer AskRecover(const QString& documents) override {
        Asked.push_back("recover " + documents.toStdString());
        return Recover;
    }
    bool AskReload(const QString& name) override {
        Asked.push_back("reload " + name.toStdString());
        return Reload;
    }
    bool AskOverwriteChanged(const QString& name) override {
        Asked.push_back("overwrite " + name.toStdString());
        return Overwrite;
    }
    RecoverAnswer Recover = RecoverAnswer::Recover;
    bool Reload = true;
    bool Overwrite = false;
    QString OpenName, SaveName;
    std::vector<std::string> Asked;
};

// The tier height at the first tier record of a .tir file, read from the bytes as the format
// lays them out (version, count, two stretches, five flags, then NumTiles and Height).
double FirstTierHeight(const std::string& bytes) {
    double height = 0.0;
    if (bytes.size() >= 44 + 16)
        std::memcpy(&height, bytes.data() + 44 + 8, sizeof height);
    return height;
}

std::string TirWithHeight(double height) {
    CTirBytes bytes;
    bytes.Int(7).Int(1).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    bytes.TierValues(8, height, 3, 16, 0.125, 0, 0, 0, 0).UInt(DefaultTierColor);
    return bytes.Bytes;
}

void Type(CDimensionEdit* field, const QString& text) {
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
}

std::vector<std::string> RecoveryNotes(const std::string& folder) {
    std::vector<std::string> notes;
    for (const QString& n : QDir(QString::fromStdString(folder)).entryList({"*.json"}))
        notes.push_back(n.toStdString());
    return notes;
}

// The program that is killed: it opens the design named in the environment, changes it and a
// new document, says "ready" once both recovery copies are on disk and then waits for its end.
// It runs only when the test below starts it.
TEST(RecoveryChild, EditsKeepsCopiesAndWaitsToBeKilled) {
    const char* folder = std::getenv("FRUSTOR_RECOVERY_CHILD_FOLDER");
    const char* design = std::getenv("FRUSTOR_RECOVERY_CHILD_DESIGN");
    if (folder == nullptr || design == nullptr)
        GTEST_SKIP() << "started by RecoveryAfterKill only";
    GuiApplication();
    CMemorySettingsStore settings;
    CScriptedDialogs dialogs;
    CRecordingUserPrompt prompt;
    CFrustorApp app(settings, nullptr, &dialogs, &prompt);
    app.SetRecoveryFolder(QString::fromUtf8(folder));
    app.SetAutosaveCheckInterval(20);
    ASSERT_TRUE(app.Start({QString::fromUtf8(design)}));
    ASSERT_TRUE(ActivateWindow(*app.MainFrame()));
    CDimensionEdit* height = app.ActiveFrame()->View()->Field(PanelField::TierHeight);
    Type(height, QStringLiteral("7"));
    QTest::keyClick(height, Qt::Key_Tab);
    QTest::keyClick(app.MainFrame(), Qt::Key_N, Qt::ControlModifier);
    CDimensionEdit* top = app.ActiveFrame()->View()->Field(PanelField::TopDiameter);
    Type(top, QStringLiteral("5"));
    QTest::keyClick(top, Qt::Key_Tab);
    for (int i = 0; i < 2000 && RecoveryNotes(folder).size() < 2; ++i)
        QTest::qWait(10);
    ASSERT_EQ(RecoveryNotes(folder).size(), 2u);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;)
        QTest::qWait(100);
}

class RecoveryAfterKill : public GuiTest {
protected:
    RecoveryAfterKill() : Folder("recovery") {
        Copies = Folder.File("state");
        Design = Folder.File("lamp.tir");
        Folder.Write("lamp.tir", TirWithHeight(10));
    }
    // Runs this test program as the child above, waits for its "ready" and kills it.
    void EditAndKill() {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, "FRUSTOR_RECOVERY_CHILD_", 23) != 0 &&
                std::strncmp(*e, "GTEST_", 6) != 0)
                env.emplace_back(*e);
        env.push_back("FRUSTOR_RECOVERY_CHILD_FOLDER=" + Copies);
        env.push_back("FRUSTOR_RECOVERY_CHILD_DESIGN=" + Design);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=RecoveryChild.*";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string said;
        char buffer[256];
        pollfd p{out[0], POLLIN, 0};
        // The child's own failure ends its output, and so the wait; the generous bound only
        // keeps a hung child from hanging the suite.
        while (said.find("ready\n") == std::string::npos && ::poll(&p, 1, 60000) > 0) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            said.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_NE(said.find("ready\n"), std::string::npos) << said;
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    std::unique_ptr<CFrustorApp> StartAgain() {
        auto app = std::make_unique<CFrustorApp>(Settings, nullptr, &Dialogs, &Prompt);
        app->SetRecoveryFolder(QString::fromStdString(Copies));
        app->SetAutosaveCheckInterval(20);
        return app;
    }
    CTempFolder Folder;
    std::string Copies, Design;
    CMemorySettingsStore Settings;
    CScriptedDialogs Dialogs;
    CRecordingUserPrompt Prompt;
};

TEST_F(RecoveryAfterKill, TheNextStartOffersTheEditsAndSaveWritesTheOriginalFile) {
    EditAndKill();
    ASSERT_FALSE(HasFatalFailure());
    // The killed program's file is as it was: only the copies hold the edits.
    EXPECT_EQ(FirstTierHeight(Folder.Read("lamp.tir")), 10.0);

    std::unique_ptr<CFrustorApp> app = StartAgain();
    ASSERT_TRUE(app->Start({}));
    ASSERT_EQ(Dialogs.Asked.size(), 1u);
    const std::string& asked = Dialogs.Asked[0];
    EXPECT_NE(asked.find("lamp.tir (" + Design + "), kept 20"), std::string::npos) << asked;
    EXPECT_NE(asked.find("TierInfo1 (never saved), kept 20"), std::string::npos) << asked;

    // Both come back modified under their own names, and the empty new document gives way.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(app->Frames().size(), 2);
    CChildFrame* lamp =
        app->Frames()[0]->DocumentName() == "lamp.tir" ? app->Frames()[0] : app->Frames()[1];
    CChildFrame* untitled = lamp == app->Frames()[0] ? app->Frames()[1] : app->Frames()[0];
    EXPECT_EQ(lamp->DisplayTitle(), QStringLiteral("lamp.tir*"));
    EXPECT_EQ(untitled->DisplayTitle(), QStringLiteral("TierInfo1*"));
    EXPECT_EQ(lamp->View()->Field(PanelField::TierHeight)->text(), QStringLiteral("7"));
    EXPECT_EQ(untitled->View()->Field(PanelField::TopDiameter)->text(), QStringLiteral("5"));
    EXPECT_TRUE(RecoveryNotes(Copies).empty());

    // Save (Ctrl+S) writes the recovered design to the file it came from.
    ASSERT_TRUE(ActivateWindow(*app->MainFrame()));
    app->MainFrame()->DocumentArea()->setActiveSubWindow(lamp);
    QTest::keyClick(app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FirstTierHeight(Folder.Read("lamp.tir")), 7.0);
    EXPECT_EQ(lamp->DisplayTitle(), QStringLiteral("lamp.tir"));
    // A new document is numbered past the recovered one.
    app->NewDocument();
    EXPECT_EQ(app->ActiveFrame()->DocumentName(), QStringLiteral("TierInfo2"));
}

TEST_F(RecoveryAfterKill, LaterKeepsTheCopiesForTheNextStartAndDiscardRemovesThem) {
    EditAndKill();
    ASSERT_FALSE(HasFatalFailure());
    Dialogs.Recover = RecoverAnswer::Later;
    {
        std::unique_ptr<CFrustorApp> app = StartAgain();
        ASSERT_TRUE(app->Start({}));
        EXPECT_EQ(app->Frames().size(), 1);
        EXPECT_EQ(RecoveryNotes(Copies).size(), 2u);
    }
    // That program ended normally: the copies it did not take are still offered.
    Dialogs.Asked.clear();
    Dialogs.Recover = RecoverAnswer::Discard;
    {
        std::unique_ptr<CFrustorApp> app = StartAgain();
        ASSERT_TRUE(app->Start({}));
        EXPECT_EQ(Dialogs.Asked.size(), 1u);
        EXPECT_EQ(app->Frames().size(), 1);
        EXPECT_TRUE(RecoveryNotes(Copies).empty());
    }
    Dialogs.Asked.clear();
    std::unique_ptr<CFrustorApp> app = StartAgain();
    ASSERT_TRUE(app->Start({}));
    EXPECT_TRUE(Dialogs.Asked.empty());
}

// A running program's copies are its own: another start does not offer them, and saving or
// closing a document takes its copy away.
TEST_F(RecoveryAfterKill, ARunningProgramsCopiesGoWithSaveAndClose) {
    std::unique_ptr<CFrustorApp> first = StartAgain();
    ASSERT_TRUE(first->Start({QString::fromStdString(Design)}));
    ASSERT_TRUE(ActivateWindow(*first->MainFrame()));
    CFrustorView* v = first->ActiveFrame()->View();
    Type(v->Field(PanelField::TierHeight), QStringLiteral("8"));
    QTest::keyClick(v->Field(PanelField::TierHeight), Qt::Key_Tab);
    for (int i = 0; i < 500 && RecoveryNotes(Copies).empty(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(RecoveryNotes(Copies).size(), 1u);
    {
        std::unique_ptr<CFrustorApp> second = StartAgain();
        ASSERT_TRUE(second->Start({}));
        EXPECT_TRUE(Dialogs.Asked.empty());
    }
    ASSERT_TRUE(ActivateWindow(*first->MainFrame()));
    CChildFrame* lamp = first->Frames().front();
    ASSERT_TRUE(first->Save(*lamp));
    EXPECT_TRUE(RecoveryNotes(Copies).empty());

    Type(v->Field(PanelField::TierHeight), QStringLiteral("9"));
    QTest::keyClick(v->Field(PanelField::TierHeight), Qt::Key_Tab);
    for (int i = 0; i < 500 && RecoveryNotes(Copies).empty(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(RecoveryNotes(Copies).size(), 1u);
    lamp->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(RecoveryNotes(Copies).empty());
}

class NothingLostTest : public GuiTest {
protected:
    NothingLostTest() : Folder("nothinglost"), App(Settings, nullptr, &Dialogs, &Prompt) {}
    CFrustorDoc& DocOf(CChildFrame* frame) {
        return static_cast<CFrustorDocLink&>(frame->Document()).Doc();
    }
    QAction* Command(int id) { return App.MainFrame()->Action(id); }
    void ClickToolbar(int id) {
        QToolBar* tools = App.MainFrame()->MainToolBar();
        QWidget* button = nullptr;
        for (QAction* a : tools->actions())
            if (!a->isSeparator() && a->data().toInt() == id)
                button = tools->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Opens the menu bar's menu that holds the command and clicks the command's line.
    void ClickMenu(int id) {
        QMenuBar* bar = App.MainFrame()->menuBar();
        for (QAction* title : bar->actions()) {
            QMenu* menu = title->menu();
            if (menu == nullptr || !menu->actions().contains(Command(id)))
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Command(id)).center());
            return;
        }
        FAIL() << "no menu holds command " << id;
    }
    CTempFolder Folder;
    CMemorySettingsStore Settings;
    CScriptedDialogs Dialogs;
    CRecordingUserPrompt Prompt;
    CFrustorApp App;
};

// A value typed but not yet taken (the field keeps the focus) is taken before a clicked command
// runs, from the toolbar and from the menu alike.
TEST_F(NothingLostTest, ATypedValueIsTakenBeforeAClickedCommand) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    App.MainFrame()->resize(1200, 700);
    CFrustorView* v = App.ActiveFrame()->View();
    CFrustorDoc& doc = DocOf(App.ActiveFrame());

    Type(v->Field(PanelField::TierHeight), QStringLiteral("7"));
    ClickToolbar(CommandId::NewTierTop);
    ASSERT_EQ(doc.TierCount(), 2);
    EXPECT_EQ(doc.TierAt(0)->Height, 7.0);
    // The new tier is a copy of the edited one.
    EXPECT_EQ(doc.TierAt(1)->Height, 7.0);

    Type(v->Field(PanelField::TierHeight), QStringLiteral("6"));
    ClickMenu(CommandId::NewTierTop);
    ASSERT_EQ(doc.TierCount(), 3);
    EXPECT_EQ(doc.TierAt(1)->Height, 6.0);

    // Save from the toolbar writes the value being typed.
    Type(v->Field(PanelField::TopDiameter), QStringLiteral("4"));
    Dialogs.SaveName = QString::fromStdString(Folder.File("typed.tir"));
    ClickToolbar(CommandId::FileSave);
    Assembly read;
    AssemblyFileResult result;
    ASSERT_TRUE(ReadAssemblyFile(Folder.File("typed.tir"), read, result));
    EXPECT_EQ(read.TierAt(v->CurrentTierIndex())->TopDiameter, 4.0);
    EXPECT_TRUE(Prompt.Messages.empty());
}

// A typed value the solver refuses is told, and the command clicked does not run.
TEST_F(NothingLostTest, ARefusedTypedValueStopsTheCommand) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    App.MainFrame()->resize(1200, 700);
    CFrustorView* v = App.ActiveFrame()->View();
    CFrustorDoc& doc = DocOf(App.ActiveFrame());
    v->NewTierOnTop();
    ASSERT_EQ(doc.TierCount(), 2);
    Type(v->Field(PanelField::TierHeight), QStringLiteral("-1"));
    ClickMenu(CommandId::DeleteTier);
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{SolverMessages::NegativeHeight});
    EXPECT_EQ(doc.TierCount(), 2);
    EXPECT_EQ(v->Field(PanelField::TierHeight)->text(), QStringLiteral("10"));
    // With the tier's own value back the same click deletes.
    ClickMenu(CommandId::DeleteTier);
    EXPECT_EQ(doc.TierCount(), 1);
}

// A file changed by another program while open: told when its window is next activated, with
// the choice to read it again; saving over it asks first.
TEST_F(NothingLostTest, AFileChangedOnDiskIsToldAndNotSilentlyOverwritten) {
    Folder.Write("lamp.tir", TirWithHeight(10));
    const QString lampPath = QString::fromStdString(Folder.File("lamp.tir"));
    ASSERT_TRUE(App.Start({lampPath}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    CChildFrame* lamp = App.ActiveFrame();
    App.NewDocument();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Dialogs.Asked.empty());

    // As `cp other.tir lamp.tir` does: the same file, new bytes.
    Folder.Write("lamp.tir", TirWithHeight(12));
    App.MainFrame()->DocumentArea()->setActiveSubWindow(lamp);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialogs.Asked, std::vector<std::string>{"reload lamp.tir"});
    EXPECT_EQ(lamp->View()->Field(PanelField::TierHeight)->text(), QStringLiteral("12"));
    EXPECT_FALSE(lamp->Document().IsModified());

    // As a rename onto the name does (frustor-cli scale): told once, kept when the user says no.
    Dialogs.Asked.clear();
    Dialogs.Reload = false;
    Folder.Write("other.tir", TirWithHeight(14));
    std::filesystem::rename(Folder.File("other.tir"), Folder.File("lamp.tir"));
    App.MainFrame()->DocumentArea()->activatePreviousSubWindow();
    QCoreApplication::processEvents();
    App.MainFrame()->DocumentArea()->setActiveSubWindow(lamp);
    QCoreApplication::processEvents();
    App.MainFrame()->DocumentArea()->activatePreviousSubWindow();
    QCoreApplication::processEvents();
    App.MainFrame()->DocumentArea()->setActiveSubWindow(lamp);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialogs.Asked, std::vector<std::string>{"reload lamp.tir"});
    EXPECT_EQ(lamp->View()->Field(PanelField::TierHeight)->text(), QStringLiteral("12"));

    // Saving asks; no keeps the other program's file, yes writes over it.
    Dialogs.Asked.clear();
    QTest::keyClick(App.MainFrame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Dialogs.Asked, std::vector<std::string>{"overwrite lamp.tir"});
    EXPECT_EQ(FirstTierHeight(Folder.Read("lamp.tir")), 14.0);
    Dialogs.Overwrite = true;
    QTest::keyClick(App.MainFrame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FirstTierHeight(Folder.Read("lamp.tir")), 12.0);
    // Once written, the file is this window's again: no more questions.
    Dialogs.Asked.clear();
    QTest::keyClick(App.MainFrame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Dialogs.Asked.empty());
}

// Saving over a file keeps the version before as "name.tir~"; the setting turns that off.
TEST_F(NothingLostTest, SavingKeepsThePreviousVersionAsABackup) {
    Folder.Write("lamp.tir", TirWithHeight(10));
    ASSERT_TRUE(App.Start({QString::fromStdString(Folder.File("lamp.tir"))}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    CFrustorView* v = App.ActiveFrame()->View();
    Type(v->Field(PanelField::TierHeight), QStringLiteral("11"));
    QTest::keyClick(App.MainFrame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Folder.Read("lamp.tir~"), TirWithHeight(10));
    EXPECT_EQ(FirstTierHeight(Folder.Read("lamp.tir")), 11.0);

    Type(v->Field(PanelField::TierHeight), QStringLiteral("12"));
    QTest::keyClick(App.MainFrame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FirstTierHeight(Folder.Read("lamp.tir~")), 11.0);

    Settings.SetInt(ShellTexts::FilesSection, ShellTexts::KeepBackup, 0);
    Type(v->Field(PanelField::TierHeight), QStringLiteral("13"));
    QTest::keyClick(App.MainFrame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FirstTierHeight(Folder.Read("lamp.tir~")), 11.0);
    EXPECT_EQ(FirstTierHeight(Folder.Read("lamp.tir")), 13.0);
    // A first save makes no backup: there was nothing before.
    Settings.SetInt(ShellTexts::FilesSection, ShellTexts::KeepBackup, 1);
    Dialogs.SaveName = QString::fromStdString(Folder.File("new.tir"));
    ASSERT_TRUE(App.SaveAs(*App.ActiveFrame()));
    EXPECT_FALSE(std::filesystem::exists(Folder.File("new.tir~")));
}

} // namespace
