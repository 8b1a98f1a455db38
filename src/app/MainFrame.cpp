// The main window.
#include "app/MainFrame.h"
#include "app/HelpTopics.h"
#include "commands/CommandIds.h"
#include "platform/SettingsStore.h"
#include "view/DesktopCommands.h"
#include "view/ThemeInk.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

// The shell's resources live in a static library: they must be asked for by name, or the
// linker leaves them out.
static void InitShellResources() {
    Q_INIT_RESOURCE(frustor);
}

namespace {

// The name of an action's picture in resources/icons, kept to draw it again in a new palette.
constexpr const char* IconProperty = "frustorIcon";

} // namespace

CMainFrame::CMainFrame(SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), Settings(settings) {
    InitShellResources();
    setWindowTitle(QStringLiteral("Frustor"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/frustor.svg")));
    Area = new QMdiArea(this);
    Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Closing a document window activates the one that was active before it, as a desktop does.
    Area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(Area);
    BuildToolBar();
    BuildMenus();
    statusBar()->showMessage(QString::fromUtf8(IdleMessage));
}

QAction* CMainFrame::MakeAction(int commandId, const char* icon) {
    // A command of the table, or a help topic (the Limitations button).
    QString text;
    CommandPrompt prompt;
    const CDesktopCommand* command = FindDesktopCommand(commandId);
    if (command != nullptr) {
        text = QString::fromUtf8(command->MenuText);
        prompt = SplitCommandPrompt(command->Prompt);
    } else if (const int topic = HelpTopics::IndexOfCommand(commandId); topic >= 0) {
        text = QString::fromLatin1(HelpTopics::TopicAt(topic).MenuText);
        prompt = SplitCommandPrompt(HelpTopics::TopicAt(topic).Prompt);
    }
    auto* action = new QAction(text, this);
    if (icon != nullptr) {
        action->setProperty(IconProperty, QString::fromUtf8(icon));
        action->setIcon(ThemedIcon(QString::fromUtf8(icon), palette()));
    }
    action->setStatusTip(QString::fromStdString(prompt.Prompt));
    if (!prompt.Tip.empty())
        action->setToolTip(QString::fromStdString(prompt.Tip));
    if (command != nullptr) {
        QList<QKeySequence> keys;
        for (const char* key : {command->Shortcut, command->OtherShortcut})
            if (key != nullptr)
                keys.push_back(QKeySequence(QString::fromLatin1(key)));
        if (!keys.isEmpty())
            action->setShortcuts(keys);
        action->setCheckable(command->Checkable);
    }
    action->setData(commandId);
    Actions[commandId] = action;
    return action;
}

QAction* CMainFrame::Action(int commandId) const {
    auto it = Actions.find(commandId);
    return it == Actions.end() ? nullptr : it->second;
}

QList<int> CMainFrame::CommandIds() const {
    QList<int> ids;
    for (const auto& entry : Actions)
        ids.push_back(entry.first);
    return ids;
}

void CMainFrame::BuildToolBar() {
    Tools = addToolBar(QStringLiteral("Toolbar"));
    Tools->setObjectName(QStringLiteral("Toolbar"));
    Tools->setIconSize(QSize(16, 16));
    Tools->setAllowedAreas(Qt::AllToolBarAreas);
    for (const CToolButton* b = ToolButtonsBegin(); b != ToolButtonsEnd(); ++b) {
        if (b->Id == 0) {
            Tools->addSeparator();
            continue;
        }
        QAction* action = MakeAction(b->Id, b->Icon);
        // Greyed until the application connects the command and the menu state says otherwise.
        action->setEnabled(false);
        Tools->addAction(ToolBarButton(action));
    }
}

// A button stands for its command on the toolbar but has its own visibility: items of a
// document window leave the menus while no document is open, their buttons stay, greyed.
QAction* CMainFrame::ToolBarButton(QAction* command) {
    auto* button = new QAction(command->icon(), command->text(), Tools);
    button->setData(command->data());
    auto follow = [command, button] {
        button->setIcon(command->icon());
        button->setText(command->text());
        button->setToolTip(command->toolTip());
        button->setStatusTip(command->statusTip());
        button->setCheckable(command->isCheckable());
        button->setChecked(command->isChecked());
        // A hidden command is also a disabled one.
        button->setEnabled(command->isEnabled());
    };
    follow();
    connect(command, &QAction::changed, button, follow);
    connect(button, &QAction::triggered, command, [command, button] {
        // The command decides its own check mark; the button shows it afterwards.
        button->setChecked(command->isChecked());
        command->trigger();
    });
    return button;
}

QAction* CMainFrame::MenuAction(QMenu* menu, int commandId) {
    QAction* action = Action(commandId);
    if (action == nullptr)
        action = MakeAction(commandId);
    menu->addAction(action);
    return action;
}

void CMainFrame::BuildMenus() {
    for (const CMenuLayout* m = DesktopMenusBegin(); m != DesktopMenusEnd(); ++m) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m->Title));
        if (m->DocumentOnly)
            DocumentOnly.push_back(menu->menuAction());
        QMenu* target = menu;
        for (std::size_t i = 0; i < m->Count; ++i) {
            const CMenuEntry& e = m->Entries[i];
            QAction* added = nullptr;
            switch (e.Id) {
            case MenuSlot::Separator:
                added = target->addSeparator();
                break;
            case MenuSlot::SubMenuStart:
                target = menu->addMenu(QString::fromUtf8(e.Text));
                added = target->menuAction();
                break;
            case MenuSlot::SubMenuEnd:
                target = menu;
                break;
            case MenuSlot::RecentFiles:
                // The recent files go between the separator before this one and this one.
                File = menu;
                added = target->addSeparator();
                added->setObjectName(QStringLiteral("RecentFilesEnd"));
                break;
            case MenuSlot::WindowList:
                // The Window menu is filled anew each time it opens.
                Window = menu;
                WindowLayout = m;
                break;
            case MenuSlot::HelpTopics:
                // The ten topics, shown while a document window is open.
                Help = menu;
                for (int t = 0; t < HelpTopics::TopicCount; ++t)
                    MenuAction(target, HelpTopics::TopicAt(t).CommandId);
                HelpTopicsEnd = target->addSeparator();
                break;
            case CommandId::ViewToolbar: {
                // The toolbar's own toggle, which follows the toolbar however it is hidden.
                const CDesktopCommand* c = FindDesktopCommand(e.Id);
                added = Tools->toggleViewAction();
                added->setText(QString::fromUtf8(c->MenuText));
                added->setStatusTip(QString::fromUtf8(c->Prompt));
                Actions[e.Id] = added;
                target->addAction(added);
                break;
            }
            case CommandId::ViewStatusBar:
                added = MenuAction(target, e.Id);
                added->setChecked(true);
                connect(added, &QAction::toggled, this,
                        [this](bool on) { statusBar()->setVisible(on); });
                break;
            default:
                added = MenuAction(target, e.Id);
                break;
            }
            if (e.DocumentOnly && added != nullptr)
                DocumentOnly.push_back(added);
        }
    }
    connect(Window, &QMenu::aboutToShow, this, [this] { UpdateWindowMenu(); });
    UpdateWindowMenu();

    for (QMenu* m : findChildren<QMenu*>())
        connect(m, &QMenu::aboutToShow, this, [this] {
            if (OnMenuShown)
                OnMenuShown();
        });
}

void CMainFrame::ArrangeIcons() {
    // Minimized document windows line up from the bottom left corner of the area, row above row.
    int x = 0, y = Area->viewport()->height();
    for (QMdiSubWindow* w : Area->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        if (x > 0 && x + size.width() > Area->viewport()->width()) {
            x = 0;
            y -= size.height();
        }
        w->move(x, y - size.height());
        x += size.width();
    }
}

void CMainFrame::ShowDocumentMenus(bool shown) {
    for (QAction* a : DocumentOnly)
        a->setVisible(shown);
}

void CMainFrame::ShowHelpTopics(bool shown) {
    for (int i = 0; i < HelpTopics::TopicCount; ++i)
        Action(HelpTopics::TopicAt(i).CommandId)->setVisible(shown);
    HelpTopicsEnd->setVisible(shown);
}

void CMainFrame::UpdateWindowMenu() {
    Window->clear();
    const QList<QMdiSubWindow*> windows = Area->subWindowList(QMdiArea::CreationOrder);
    for (std::size_t i = 0; i < WindowLayout->Count; ++i) {
        const int id = WindowLayout->Entries[i].Id;
        if (id == MenuSlot::Separator) {
            Window->addSeparator();
        } else if (id > 0) {
            QAction* action = Action(id) != nullptr ? Action(id) : MakeAction(id);
            // The arranging commands have nothing to arrange without a window.
            action->setEnabled(!windows.isEmpty());
            Window->addAction(action);
        }
    }
    if (windows.isEmpty())
        return;
    Window->addSeparator();
    int n = 1;
    for (QMdiSubWindow* w : windows) {
        QString title = w->windowTitle();
        title.replace(QLatin1String("[*]"),
                      w->isWindowModified() ? QStringLiteral("*") : QString());
        QAction* item = Window->addAction(QStringLiteral("&%1 %2").arg(n++).arg(title));
        item->setCheckable(true);
        item->setChecked(w == Area->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, w] { Area->setActiveSubWindow(w); });
    }
}

void CMainFrame::RestorePlacement(const QSize& fullScreen, const QSize& resolution) {
    const std::string stored =
        Settings.GetString(PlacementKeys::Section, PlacementKeys::Position, PlacementKeys::Default);
    const MainWindowPlacement p = RestoreMainWindow(stored, fullScreen.width(), fullScreen.height(),
                                                    resolution.width(), resolution.height());
    if (p.SystemPosition)
        resize(p.Width, p.Height);
    else
        setGeometry(p.X, p.Y, p.Width, p.Height);
    PlacementRestored = true;
}

void CMainFrame::RestorePlacement() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        RestorePlacement(QSize(1024, 768), QSize(1024, 768));
        return;
    }
    RestorePlacement(screen->availableGeometry().size(), screen->geometry().size());
}

DcRect CMainFrame::NormalRect() const {
    QRect r = (isMaximized() || isMinimized() || isFullScreen()) ? normalGeometry() : geometry();
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

void CMainFrame::SavePlacement() {
    if (!PlacementRestored)
        return;
    Settings.SetString(PlacementKeys::Section, PlacementKeys::Position,
                       FormatWindowPosition(NormalRect()));
}

bool CMainFrame::event(QEvent* e) {
    // When the pointer leaves a button or menu item its prompt gives way to the idle message
    // rather than to an empty pane.
    if (e->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(e)->tip().isEmpty()) {
        statusBar()->showMessage(QString::fromUtf8(IdleMessage));
        return true;
    }
    return QMainWindow::event(e);
}

void CMainFrame::SetCaption(const QString& caption) {
    Caption = caption;
    if (windowTitle() != Caption)
        setWindowTitle(Caption);
}

void CMainFrame::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // A desktop turning dark (or light) redraws the toolbar's pictures in the new palette.
    if (e->type() == QEvent::PaletteChange) {
        for (const auto& entry : Actions) {
            const QString icon = entry.second->property(IconProperty).toString();
            if (!icon.isEmpty())
                entry.second->setIcon(ThemedIcon(icon, palette()));
        }
    }
    // A maximized document window writes its own title into the caption; the caption already
    // names the document, with its modified mark.
    if (e->type() == QEvent::WindowTitleChange && !Caption.isEmpty() && windowTitle() != Caption)
        setWindowTitle(Caption);
}

void CMainFrame::closeEvent(QCloseEvent* e) {
    if (CanClose && !CanClose()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

void CMainFrame::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    SavePlacement();
}

void CMainFrame::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    SavePlacement();
}
