// Shared pieces of the widget tests: the one application object, and a window that records the
// field messages it is sent.
#pragma once

#include "TestApplication.h"
#include "view/FieldMessages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <ostream>
#include <vector>

inline QApplication& GuiApplication() {
    // Offscreen unless told otherwise (a look at the real thing runs them under Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication& app = TestApplication();
    QApplication::setApplicationName(QStringLiteral("Frustor"));
    return app;
}

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Base of the widget test fixtures: the application exists before any member widget.
class GuiTest : public ::testing::Test {
protected:
    GuiTest() { GuiApplication(); }
};

// Shows w, makes it the active window and waits until it is.
inline bool ActivateWindow(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// Opens the menu of the menu bar that holds command with a click on its title and clicks the
// command's line, as a user does with the mouse. False when no menu holds it.
inline bool ClickMenuCommand(QMainWindow& window, QAction* command) {
    QMenuBar* bar = window.menuBar();
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (menu == nullptr || command == nullptr || !menu->actions().contains(command))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        if (!QTest::qWaitForWindowExposed(menu))
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
        return true;
    }
    return false;
}

struct FieldMessageRecord {
    int Message;
    QWidget* Sender;
    // Whether the sender had the keyboard focus when the message arrived.
    bool SenderHadFocus;
};

class CRecordingFieldParent : public QWidget, public CFieldMessageTarget {
public:
    void FieldMessage(int message, QWidget* sender) override {
        Messages.push_back({message, sender, sender != nullptr && sender->hasFocus()});
    }
    int Count(int message) const {
        int n = 0;
        for (const FieldMessageRecord& r : Messages)
            n += r.Message == message ? 1 : 0;
        return n;
    }
    std::vector<FieldMessageRecord> Messages;
};
