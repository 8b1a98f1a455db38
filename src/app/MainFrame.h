// The main window: the document area, the toolbar and the status bar, and the memory of where
// the window was last.
#pragma once

#include "app/WindowPlacement.h"

#include <QList>
#include <QMainWindow>

#include <functional>
#include <map>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class SettingsStore;
struct CMenuLayout;

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(SettingsStore& settings, QWidget* parent = nullptr);

    // Places the window from the stored position; fullScreen is the desktop's full-screen client
    // area, resolution the screen's size in pixels.
    void RestorePlacement(const QSize& fullScreen, const QSize& resolution);
    // The same for the screen the window is on.
    void RestorePlacement();
    // The window's normal (not minimized or maximized) rectangle as left, top, right, bottom.
    DcRect NormalRect() const;

    QMdiArea* DocumentArea() const { return Area; }
    CDocumentCascade& Cascade() { return DocumentCascade; }
    // The action of a command number, or none.
    QAction* Action(int commandId) const;
    // Every command number that has an action.
    QList<int> CommandIds() const;
    QMenu* FileMenu() const { return File; }
    QMenu* WindowMenu() const { return Window; }
    QMenu* HelpMenu() const { return Help; }
    // The Help menu holds the help topics only while a document window is open.
    void ShowHelpTopics(bool shown);
    // The menus and items of a document window (Edit, Options, Tiers, 3D, Window, the document's
    // File commands) show only while one is open.
    void ShowDocumentMenus(bool shown);
    // Told before any menu opens, so that its items show their state.
    std::function<void()> OnMenuShown;
    QToolBar* MainToolBar() const { return Tools; }
    // Window > Arrange Icons: the minimized document windows in rows along the bottom.
    void ArrangeIcons();

    // Asked before the main window closes (every document window closing with its prompts);
    // false keeps the program running.
    std::function<bool()> CanClose;

    // The window's caption ("Frustor - name"); it stays so while a document window is maximized,
    // which would otherwise add the document's title a second time.
    void SetCaption(const QString& caption);

    // The message pane's text while no prompt is shown.
    static constexpr const char* IdleMessage = "Ready";

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void SavePlacement();
    // The action of a command of the table or of a help topic, with its picture when it has one.
    QAction* MakeAction(int commandId, const char* icon = nullptr);
    void BuildToolBar();
    QAction* ToolBarButton(QAction* command);
    void BuildMenus();
    // Adds the command's action to menu, made when it does not exist yet.
    QAction* MenuAction(QMenu* menu, int commandId);
    void UpdateWindowMenu();

    SettingsStore& Settings;
    QMdiArea* Area = nullptr;
    QToolBar* Tools = nullptr;
    QMenu* File = nullptr;
    QMenu* Window = nullptr;
    QMenu* Help = nullptr;
    QAction* HelpTopicsEnd = nullptr;
    const CMenuLayout* WindowLayout = nullptr;
    QList<QAction*> DocumentOnly;
    std::map<int, QAction*> Actions;
    CDocumentCascade DocumentCascade;
    // Set once the stored position has been applied, so that the window's own first sizing
    // does not overwrite it.
    bool PlacementRestored = false;
    QString Caption;
};
