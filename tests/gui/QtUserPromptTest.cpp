// The desktop message box: the program's exact text with one OK button, parented to the main
// window; and the status-bar text.
#include "platform/qt/QtUserPrompt.h"
#include "GuiTestSupport.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <string>

namespace {

// Runs the Qt prompt against a real main window and reads back what the user would see. The
// message box is inspected from inside its own modal loop, and the status text is read from the
// window's status bar.
TEST(QtUserPrompt, ShowsTheTextInAnOkBoxOfTheMainWindow) {
    GuiApplication();
    QMainWindow main;
    ASSERT_TRUE(ActivateWindow(main));
    CQtUserPrompt prompt(&main, main.statusBar());
    QString seenText;
    QWidget* seenParent = nullptr;
    int buttons = -1;
    // Queued before the call because MessageBox blocks until the box closes. The timer fires in
    // the box's event loop, copies what the checks need while the box exists, then clicks OK to
    // let the call return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        seenText = box->text();
        seenParent = box->parentWidget();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    prompt.MessageBox("Well, I don't know what you did, but I cannot\r\nrecover from whatever "
                      "just happened...");
    EXPECT_EQ(seenText.toStdString(), "Well, I don't know what you did, but I cannot\nrecover "
                                      "from whatever just happened...");
    EXPECT_EQ(seenParent, &main);
    EXPECT_EQ(buttons, 1);
}

TEST(QtUserPrompt, StatusTextGoesToTheStatusBar) {
    GuiApplication();
    QMainWindow main;
    CQtUserPrompt prompt(&main, main.statusBar());
    prompt.SetStatusText("Add a New Tier at the Top");
    EXPECT_EQ(main.statusBar()->currentMessage(), QStringLiteral("Add a New Tier at the Top"));
}

} // namespace
