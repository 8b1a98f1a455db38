// Document windows on real assembly documents: the history an edit leaves, saving and opening
// .tir files, and a file of a version the program does not know.
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "app/DocumentLink.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "document/TirFormat.h"
#include "model/SolverMessages.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "support/TirBytes.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class CScriptedDialogs : public CShellDialogs {
public:
    SaveAnswer AskSaveChanges(const QString& name) override {
        Asked.push_back(name.toStdString());
        return Answer;
    }
    QString OpenFileName() override { return OpenName; }
    QString SaveFileName(const QString&) override { return SaveName; }
    SaveAnswer Answer = SaveAnswer::Discard;
    QString OpenName, SaveName;
    std::vector<std::string> Asked;
};

class DocumentWindowTest : public GuiTest {
protected:
    DocumentWindowTest() : Folder("docwin"), App(Settings, nullptr, &Dialogs, &Prompt) {}
    CFrustorDoc& DocOf(CChildFrame* frame) {
        return static_cast<CFrustorDocLink&>(frame->Document()).Doc();
    }
    void Type(CDimensionEdit* field, const QString& text) {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    CTempFolder Folder;
    CMemorySettingsStore Settings;
    CScriptedDialogs Dialogs;
    CRecordingUserPrompt Prompt;
    CFrustorApp App;
};

// The whole road of one edit in the running program: typing blanks the results at once, Tab
// solves, moves on to Tile Thickness and redraws the 3D area with the new tiles.
TEST_F(DocumentWindowTest, TypingATileCountThenTabSolvesMovesOnAndRedraws) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    CFrustorView* v = App.ActiveFrame()->View();
    QTest::qWait(20);
    const int framesBefore = v->SceneFrames;
    ASSERT_GT(framesBefore, 0);
    Type(v->Field(PanelField::NumTiles), QStringLiteral("10"));
    for (CDimensionEdit* r : {v->TileTopResult(), v->TileBaseResult(), v->TileHeightResult()})
        EXPECT_EQ(r->text(), QString());
    QTest::keyClick(v->Field(PanelField::NumTiles), Qt::Key_Tab);
    // 10 tiles: widths are the diameters times tan 18 degrees.
    EXPECT_EQ(v->TileTopResult()->text(), QStringLiteral("1"));
    EXPECT_EQ(v->TileBaseResult()->text(), QStringLiteral("5 3/16"));
    EXPECT_EQ(v->TileHeightResult()->text(), QStringLiteral("11 15/16"));
    EXPECT_TRUE(v->Field(PanelField::Thickness)->hasFocus());
    EXPECT_EQ(v->Scene.Model.TileModel.Count(), 10);
    QTest::qWait(20);
    EXPECT_GT(v->SceneFrames, framesBefore);
    EXPECT_EQ(DocOf(App.ActiveFrame()).TierAt(0)->NumTiles, 10.0);
}

TEST_F(DocumentWindowTest, ARefusedHeightLeavesOneHistoryEntryEqualToTheCurrentState) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    CChildFrame* f = App.ActiveFrame();
    CFrustorView* v = f->View();
    CFrustorDoc& doc = DocOf(f);
    EXPECT_FALSE(doc.GetHistory().CanUndo());
    Type(v->Field(PanelField::TierHeight), QStringLiteral("-2"));
    QTest::keyClick(v->Field(PanelField::TierHeight), Qt::Key_Return);
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{SolverMessages::NegativeHeight});
    EXPECT_EQ(v->Field(PanelField::TierHeight)->text(), QStringLiteral("10"));
    ASSERT_TRUE(doc.GetHistory().CanUndo());
    // Undoing the extra entry gives back the same state.
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.TierAt(0)->Height, 10.0);
    EXPECT_EQ(doc.TierAt(0)->NumTiles, 8.0);
    EXPECT_FALSE(doc.GetHistory().CanUndo());
}

TEST_F(DocumentWindowTest, ANewDocumentSavedAndOpenedAgain) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    CChildFrame* f = App.ActiveFrame();
    Type(f->View()->Field(PanelField::TopDiameter), QStringLiteral("4"));
    QTest::keyClick(f->View()->Field(PanelField::TopDiameter), Qt::Key_Tab);
    EXPECT_TRUE(DocOf(f).IsModified());
    EXPECT_EQ(f->DisplayTitle(), QStringLiteral("TierInfo1*"));

    const std::string path = Folder.File("lamp.tir");
    Dialogs.SaveName = QString::fromStdString(path);
    ASSERT_TRUE(App.SaveAs(*f));
    EXPECT_FALSE(DocOf(f).IsModified());
    EXPECT_EQ(f->DisplayTitle(), QStringLiteral("lamp.tir"));
    EXPECT_EQ(Folder.Read("lamp.tir").size(), TirHeaderSize + TirRecordSize);

    f->close();
    EXPECT_TRUE(App.Frames().isEmpty());
    CChildFrame* again = App.OpenDocument(QString::fromStdString(path));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->View()->Field(PanelField::TopDiameter)->text(), QStringLiteral("4"));
    EXPECT_TRUE(again->View()->ResultsValid);
    EXPECT_FALSE(DocOf(again).IsModified());
    EXPECT_TRUE(Dialogs.Asked.empty());
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(DocumentWindowTest, AFileThatDoesNotExistIsToldAndNothingOpens) {
    ASSERT_TRUE(App.Start({}));
    EXPECT_EQ(App.OpenDocument(QString::fromStdString(Folder.File("missing.tir"))), nullptr);
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_NE(Prompt.Messages[0].find("missing.tir"), std::string::npos);
    EXPECT_EQ(App.Frames().size(), 1);
}

// Saving over a file the user made read-only is refused with its name, even for root, who may
// write any file.
TEST_F(DocumentWindowTest, SavingOverAReadOnlyFileIsRefusedAndNamesIt) {
    Folder.Write("kept.tir", "the user's own design");
    ASSERT_EQ(::chmod(Folder.File("kept.tir").c_str(), 0444), 0);
    ASSERT_TRUE(App.Start({}));
    CChildFrame* f = App.ActiveFrame();
    f->Document().SetModified();
    Dialogs.SaveName = QString::fromStdString(Folder.File("kept.tir"));
    EXPECT_FALSE(App.SaveAs(*f));
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{Folder.File("kept.tir") +
                                                        ": cannot write: the file is read-only"});
    EXPECT_EQ(Folder.Read("kept.tir"), "the user's own design");
    EXPECT_EQ(f->DocumentName(), QStringLiteral("TierInfo1"));
    EXPECT_TRUE(f->Document().IsModified());
    EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"kept.tir"});
}

// A pipe given to open is refused without waiting for a writer, whichever way it comes in.
TEST_F(DocumentWindowTest, APipeOrADeviceIsRefusedAtOnceFromEveryWayIn) {
    const std::string pipe = Folder.File("pipe.tir");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string zero = Folder.File("zero.tir");
    std::filesystem::create_symlink("/dev/zero", zero);
    // Should the program wait on the pipe after all, this writer frees it and the test fails
    // on the message instead of hanging.
    std::thread rescue([&] {
        const int fd = ::open(pipe.c_str(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
    });
    const std::string notRegular =
        ": is not a regular file (a device, pipe or socket cannot be opened)";

    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    // File > Open, by its shortcut.
    Dialogs.OpenName = QString::fromStdString(pipe);
    QTest::keyClick(App.MainFrame(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{pipe + notRegular});
    // Handed over by a later start.
    Prompt.Messages.clear();
    App.OpenFiles({QString::fromStdString(pipe), QString::fromStdString(zero)});
    EXPECT_EQ(Prompt.Messages,
              std::vector<std::string>{"These 2 files could not be opened:\r\n\r\n" + pipe +
                                       notRegular + "\r\n" + zero + notRegular});
    EXPECT_EQ(App.Frames().size(), 1);

    // Named on the command line: start-up ends after the message.
    Prompt.Messages.clear();
    CFrustorApp started(Settings, nullptr, &Dialogs, &Prompt);
    EXPECT_FALSE(started.Start({QString::fromStdString(pipe)}));
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{pipe + notRegular});

    const int free = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    rescue.join();
    ::close(free);
}

// A file of a later version, or another kind of file given the .tir ending, is refused like any
// file that cannot be read: the program, every window and the recent list stay as they were.
TEST_F(DocumentWindowTest, ALaterVersionOrAForeignFileIsRefusedAndEverythingStays) {
    struct Case {
        const char* Name;
        std::int32_t FirstWord;
        const char* Message;
    };
    // "PK\3\4", a ZIP archive's first four bytes.
    const std::int32_t zip = 0x04034b50;
    const Case cases[] = {{"future.tir", 8, TirMessages::LaterVersionRefused},
                          {"far-future.tir", 99, TirMessages::LaterVersionRefused},
                          {"archive.tir", zip, TirMessages::NotADocumentRefused},
                          {"ancient.tir", 3, TirMessages::NotADocumentRefused}};
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    App.ActiveFrame()->Document().SetModified();
    App.NewDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CTirBytes bytes;
        bytes.Int(c.FirstWord).Int(1).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
        bytes.TierValues(8, 10, 3, 16, 0.125, 0, 0, 0, 0).UInt(DefaultTierColor);
        Folder.Write(c.Name, bytes.Bytes);
        Prompt.Messages.clear();
        Dialogs.OpenName = QString::fromStdString(Folder.File(c.Name));
        QTest::keyClick(App.MainFrame(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(Prompt.Messages,
                  std::vector<std::string>{Folder.File(c.Name) + ": " + c.Message});
        QCoreApplication::processEvents();
        EXPECT_TRUE(App.MainFrame()->isVisible());
        EXPECT_EQ(App.Frames().size(), 2);
        EXPECT_TRUE(App.Frames().front()->Document().IsModified());
        EXPECT_TRUE(Dialogs.Asked.empty());
        EXPECT_TRUE(App.RecentFiles().Files().empty());
    }
}

// A second name for an open file (a symbolic or a hard link) brings its window forward instead
// of opening the design twice.
TEST_F(DocumentWindowTest, AnOpenFileReachedThroughALinkActivatesItsWindow) {
    ASSERT_TRUE(App.Start({}));
    const std::string path = Folder.File("lamp.tir");
    Dialogs.SaveName = QString::fromStdString(path);
    ASSERT_TRUE(App.SaveAs(*App.ActiveFrame()));
    CChildFrame* lamp = App.ActiveFrame();
    std::filesystem::create_symlink(path, Folder.File("soft.tir"));
    std::filesystem::create_hard_link(path, Folder.File("hard.tir"));
    for (const char* name : {"soft.tir", "hard.tir"}) {
        SCOPED_TRACE(name);
        App.NewDocument();
        ASSERT_NE(App.ActiveFrame(), lamp);
        EXPECT_EQ(App.OpenDocument(QString::fromStdString(Folder.File(name))), lamp);
        EXPECT_EQ(App.ActiveFrame(), lamp);
    }
    EXPECT_EQ(App.Frames().size(), 3);
}

// The refusal shown in a real message box while the field is being left: the box is answered,
// the previous height comes back and the focus goes on to the next field.
TEST(DocumentWindowWithMessageBox, ARefusalInAModalBoxWhileLeavingAField) {
    GuiApplication();
    CMemorySettingsStore settings;
    CScriptedDialogs dialogs;
    CFrustorApp app(settings, nullptr, &dialogs, nullptr);
    ASSERT_TRUE(app.Start({}));
    ASSERT_TRUE(ActivateWindow(*app.MainFrame()));
    CFrustorView* v = app.ActiveFrame()->View();
    CDimensionEdit* height = v->Field(PanelField::TierHeight);
    height->setFocus(Qt::MouseFocusReason);
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("-3"));
    QString seen;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    QTest::keyClick(height, Qt::Key_Tab);
    EXPECT_EQ(seen.toStdString(), SolverMessages::NegativeHeight);
    EXPECT_EQ(height->text(), QStringLiteral("10"));
    EXPECT_TRUE(v->ResultsValid);
    // The next field is where the keyboard focus is once the main window is active again.
    EXPECT_EQ(app.MainFrame()->focusWidget(), v->Field(PanelField::BottomDiameter));
}

// Text read only in part, refused in a real message box: the box takes the focus from the field,
// and leaving the field that way must not refuse the same text a second time.
TEST(DocumentWindowWithMessageBox, TextReadOnlyInPartIsRefusedOnceWithEnterAndWithTab) {
    GuiApplication();
    CMemorySettingsStore settings;
    CScriptedDialogs dialogs;
    CFrustorApp app(settings, nullptr, &dialogs, nullptr);
    ASSERT_TRUE(app.Start({}));
    ASSERT_TRUE(ActivateWindow(*app.MainFrame()));
    CFrustorView* v = app.ActiveFrame()->View();
    CDimensionEdit* height = v->Field(PanelField::TierHeight);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        ASSERT_TRUE(ActivateWindow(*app.MainFrame()));
        height->setFocus(Qt::MouseFocusReason);
        height->selectAll();
        QTest::keyClicks(height, QStringLiteral("9,5"));
        QStringList seen;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(20);
        QTest::keyClick(height, key);
        QTest::qWait(100);
        answer.stop();
        EXPECT_EQ(seen,
                  QStringList{QStringLiteral(
                      "Tier Height takes a length such as 10.5, 10 1/2 or 26.7cm, not '9,5'.")});
        EXPECT_EQ(height->text(), QStringLiteral("10"));
        EXPECT_TRUE(v->ResultsValid);
    }
}

} // namespace
