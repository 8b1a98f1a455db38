// The desktop's habits: file dialogs open in the folder last used, and a new document is offered
// under its own name.
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "app/ShellDialogs.h"
#include "commands/CommandIds.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "support/TirBytes.h"
#include "view/CutListWindow.h"
#include "view/FrustorView.h"

#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <functional>
#include <string>

namespace {

// Answers the next file dialog: what it shows is kept, then answer decides.
void AnswerFileDialog(QString& folder, QString& name,
                      const std::function<void(QFileDialog&)>& answer) {
    QTimer::singleShot(0, [&folder, &name, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        folder = dialog->directory().absolutePath();
        const QStringList chosen = dialog->selectedFiles();
        name = chosen.isEmpty() ? QString() : QFileInfo(chosen.front()).fileName();
        answer(*dialog);
    });
}

TEST(DesktopHabits, FileDialogsOpenInTheFolderLastUsedAndOfferTheDocumentsName) {
    GuiApplication();
    CTempFolder first("habits-first"), second("habits-second");
    first.Write("lamp.tir", "x");
    second.Write("dome.tir", "x");
    CMemorySettingsStore store;
    QWidget parent;
    CQtShellDialogs dialogs(&parent, &store);

    // Nothing kept yet: the home folder, not the folder the program was started in.
    QString folder, name;
    AnswerFileDialog(folder, name, [&](QFileDialog& d) {
        d.selectFile(QString::fromStdString(first.File("lamp.tir")));
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(dialogs.OpenFileName(), QString::fromStdString(first.File("lamp.tir")));
    EXPECT_EQ(folder, QDir::homePath());

    AnswerFileDialog(folder, name, [&](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(dialogs.OpenFileName(), QString());
    EXPECT_EQ(folder, QString::fromStdString(first.Path.string()));

    // Save As of a new document: its own name, in the folder last used; choosing another
    // folder there makes that the next one.
    AnswerFileDialog(folder, name, [&](QFileDialog& d) {
        d.selectFile(QString::fromStdString(second.File("new.tir")));
        static_cast<QDialog&>(d).accept();
    });
    dialogs.SaveFileName(QStringLiteral("TierInfo1.tir"));
    EXPECT_EQ(folder, QString::fromStdString(first.Path.string()));
    EXPECT_EQ(name, QStringLiteral("TierInfo1.tir"));
    AnswerFileDialog(folder, name, [&](QFileDialog& d) { d.reject(); });
    dialogs.OpenFileName();
    EXPECT_EQ(folder, QString::fromStdString(second.Path.string()));
}

class CSaveAsDialogs : public CShellDialogs {
public:
    SaveAnswer AskSaveChanges(const QString&) override { return SaveAnswer::Discard; }
    QString OpenFileName() override { return QString(); }
    QString SaveFileName(const QString&) override { return SaveName; }
    QString SaveName;
};

// The cut list is a tool window of its document, named after it, also after Save As.
TEST(DesktopHabits, TheCutListIsAToolWindowNamedAfterItsDocument) {
    GuiApplication();
    CTempFolder folder("habits-cutlist");
    CMemorySettingsStore settings;
    CSaveAsDialogs dialogs;
    CRecordingUserPrompt prompt;
    CFrustorApp app(settings, nullptr, &dialogs, &prompt);
    ASSERT_TRUE(app.Start({}));
    ASSERT_TRUE(ActivateWindow(*app.MainFrame()));
    ASSERT_TRUE(ClickMenuCommand(*app.MainFrame(), app.MainFrame()->Action(CommandId::CutList)));
    CCutListWindow* list = app.ActiveFrame()->View()->CutList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("TierInfo1 - Cut List"));
    EXPECT_EQ(list->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(list->parentWidget()->window(), app.MainFrame());
    dialogs.SaveName = QString::fromStdString(folder.File("lamp.tir"));
    QTest::keyClick(app.MainFrame(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("lamp.tir - Cut List"));
}

} // namespace
