// Every command of the desktop program once (its menu text with the & key, its accelerators, its
// status-bar prompt and tooltip, what it does and how its menu item shows), and where each stands
// in the menus and on the toolbar. The main window builds its menus, toolbar and accelerators
// from these tables; the application routes each press by them; the document window runs its own
// commands and answers their state from them.
#pragma once

#include "commands/CommandIds.h"

#include <cstddef>

class CFrustorView;

// How a command shows in a menu or on the toolbar.
struct CCommandState {
    bool Enabled = true;
    bool Checked = false;
};

// What the application does for the commands that are not one document window's own: files, the
// program, the document windows. The application implements it; the view layer only names it.
class CShellCommands {
public:
    virtual void NewFile() = 0;
    virtual void OpenFile() = 0;
    virtual void SaveFile() = 0;
    virtual void SaveFileAs() = 0;
    virtual void CloseFile() = 0;
    virtual void ExitProgram() = 0;
    virtual void PageSetup() = 0;
    virtual void AboutProgram() = 0;
    virtual void CascadeWindows() = 0;
    virtual void TileWindows() = 0;
    virtual void ArrangeIcons() = 0;
    // A document window is active.
    virtual bool HasDocument() const = 0;
    // Any document window is open, minimized ones too.
    virtual bool HasWindows() const = 0;

protected:
    ~CShellCommands() = default;
};

// One command. A command of a document window has RunView (run on the active view, after the
// value being typed is taken) and, unless it is always enabled, ViewState; a command of the
// program has RunShell and ShellState. The two toggles of the main window's own bars have
// neither: the window keeps them.
struct CDesktopCommand {
    int Id = 0;
    // With its & key; nullptr for a command no menu shows.
    const char* MenuText = nullptr;
    // The status-bar prompt, then after a newline the tooltip; a text without a newline is all
    // prompt.
    const char* Prompt = "";
    const char* Shortcut = nullptr;
    const char* OtherShortcut = nullptr;
    // The menu item carries a check mark.
    bool Checkable = false;
    void (*RunView)(CFrustorView&) = nullptr;
    CCommandState (*ViewState)(const CFrustorView&) = nullptr;
    void (*RunShell)(CShellCommands&) = nullptr;
    CCommandState (*ShellState)(const CShellCommands&) = nullptr;

    bool IsViewCommand() const { return RunView != nullptr; }
    bool IsShellCommand() const { return RunShell != nullptr; }
};

// The table, and one command of it by number (nullptr for a number it does not hold).
const CDesktopCommand* DesktopCommandsBegin();
const CDesktopCommand* DesktopCommandsEnd();
const CDesktopCommand* FindDesktopCommand(int id);

// A line of a menu: a command by number, or one of the slots below.
namespace MenuSlot {
constexpr int Separator = 0;
// A sub-popup named by the entry's Text, up to SubMenuEnd.
constexpr int SubMenuStart = -1;
constexpr int SubMenuEnd = -2;
// The lines the main window fills itself: the recent files (between two separators), the open
// document windows, the help topics.
constexpr int RecentFiles = -3;
constexpr int WindowList = -4;
constexpr int HelpTopics = -5;
} // namespace MenuSlot

struct CMenuEntry {
    int Id;
    // Left out of the menu while no document window is open.
    bool DocumentOnly = false;
    // The title of a sub-popup.
    const char* Text = nullptr;
};

struct CMenuLayout {
    const char* Title;
    // The whole menu leaves the menu bar while no document window is open.
    bool DocumentOnly;
    const CMenuEntry* Entries;
    std::size_t Count;
};

// The menu bar from left to right.
const CMenuLayout* DesktopMenusBegin();
const CMenuLayout* DesktopMenusEnd();

// A toolbar button: its command and its picture in resources/icons; Id 0 for a separator.
struct CToolButton {
    int Id;
    const char* Icon = nullptr;
};

// The toolbar from left to right.
const CToolButton* ToolButtonsBegin();
const CToolButton* ToolButtonsEnd();
