// The main window.
#include "app/MainFrame.h"
#include "app/HelpTopics.h"
#include "commands/CommandIds.h"
#include "platform/SettingsStore.h"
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

struct ToolButton {
    int Id; // 0 for a separator
    const char* Icon;
    const char* Text;
};

// Left to right, as the toolbar shows them.
const ToolButton ToolButtons[] = {
    {CommandId::FileNew, "new", "&New"},
    {CommandId::FileOpen, "open", "&Open..."},
    {CommandId::FileSave, "save", "&Save"},
    {0, nullptr, nullptr},
    {CommandId::FilePrint, "print", "&Print..."},
    {0, nullptr, nullptr},
    {CommandId::EditCut, "cut", "Cu&t"},
    {CommandId::EditCopy, "copy", "&Copy"},
    {CommandId::EditPaste, "paste", "&Paste"},
    {0, nullptr, nullptr},
    {CommandId::Decimal, "decimal", "&Decimal Notation (Instead of Fractions)"},
    {CommandId::Metric, "metric", "&Metric (cm instead of inches)"},
    {0, nullptr, nullptr},
    {CommandId::NewTierTop, "tiertop", "New Tier on &Top"},
    {CommandId::NewTierBottom, "tierbottom", "New Tier on &Bottom"},
    {CommandId::InsertAbove, "insertabove", "Insert Tier &Above Selection"},
    {CommandId::InsertBelow, "insertbelow", "&Insert Tier BelowSelection"},
    {0, nullptr, nullptr},
    {CommandId::DeleteTier, "deletetier", "&Delete This Tier"},
    {0, nullptr, nullptr},
    {CommandId::ChangeDimensions, "changedims", "&Change Assembly Dimensions..."},
    {0, nullptr, nullptr},
    {CommandId::UndoChanges, "undo", "U&ndo Changes"},
    {CommandId::RedoChanges, "redo", "&Redo Changes"},
    {0, nullptr, nullptr},
    {CommandId::Wireframe, "wireframe", "&Wireframe 3D"},
    {CommandId::ExplodedView, "exploded", "E&xploded View"},
    {CommandId::LightSource, "light", "&Simulated Light Source"},
    {CommandId::LitFromInside, "lit", "&Lit From Inside"},
    {CommandId::FitInView, "fitview", "&Fit in View"},
    {0, nullptr, nullptr},
    {CommandId::HelpLimitations, "limitations", "&Limitations"},
    {0, nullptr, nullptr},
    {CommandId::CutList, "cutlist", "Cut &List..."},
};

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

QAction* CMainFrame::MakeAction(int commandId, const QString& text, const QString& icon) {
    auto* action = new QAction(text, this);
    if (!icon.isEmpty()) {
        action->setProperty(IconProperty, icon);
        action->setIcon(ThemedIcon(icon, palette()));
    }
    const CommandPrompt prompt = CommandPromptFor(commandId);
    action->setStatusTip(QString::fromStdString(prompt.Prompt));
    if (!prompt.Tip.empty())
        action->setToolTip(QString::fromStdString(prompt.Tip));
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
    for (const ToolButton& b : ToolButtons) {
        if (b.Id == 0) {
            Tools->addSeparator();
            continue;
        }
        QAction* action = MakeAction(b.Id, QString::fromUtf8(b.Text), QString::fromUtf8(b.Icon));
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

namespace {

// One menu entry: a command with its text and shortcuts, a separator (Id 0, no Text), or the
// start (Id -1) and end (Id -2) of a sub-popup named by Text.
struct MenuEntry {
    int Id;
    const char* Text;
    const char* Shortcut = nullptr;
    const char* OtherShortcut = nullptr;
};

constexpr int SubMenuStart = -1;
constexpr int SubMenuEnd = -2;

const MenuEntry EditMenu[] = {
    {CommandId::EditUndo, "&Undo", "Ctrl+Z", "Alt+Backspace"},
    {0, nullptr},
    {CommandId::EditCut, "Cu&t", "Ctrl+X", "Shift+Del"},
    {CommandId::EditCopy, "&Copy", "Ctrl+C", "Ctrl+Ins"},
    {CommandId::EditPaste, "&Paste", "Ctrl+V", "Shift+Ins"},
    {0, nullptr},
    {CommandId::EditHistory, "&History..."},
};

const MenuEntry OptionsMenu[] = {
    {CommandId::Metric, "&Metric (cm instead of inches)"},
    {CommandId::Decimal, "&Decimal Notation (Instead of Fractions)"},
};

const MenuEntry TiersMenu[] = {
    {CommandId::UndoChanges, "U&ndo Changes", "Ctrl+U"},
    {CommandId::RedoChanges, "&Redo Changes", "Ctrl+R"},
    {0, nullptr},
    {SubMenuStart, "In&terpret Diameter Values As"},
    {CommandId::Inscribed, "&Inscribed Diameters Using Interior Vertices"},
    {CommandId::Circumscribed, "Ci&rcumscribed Diameters Using Exterior Vertices"},
    {SubMenuEnd, nullptr},
    {CommandId::MiterAll, "Miter All &Edges"},
    {0, nullptr},
    {CommandId::ChangeDimensions, "&Change Assembly Dimensions..."},
    {CommandId::ShapeFromProfile, "Shape From &Profile..."},
    {CommandId::Sticky, "&Sticky Top and Bottom"},
    {0, nullptr},
    {CommandId::TurnUpsideDown, "Turn &Upside-Down"},
    {0, nullptr},
    {CommandId::NewTierTop, "New Tier on &Top"},
    {CommandId::NewTierBottom, "New Tier on &Bottom"},
    {CommandId::InsertAbove, "Insert Tier &Above Selection"},
    {CommandId::InsertBelow, "&Insert Tier BelowSelection"},
    {0, nullptr},
    {CommandId::DeleteTier, "&Delete This Tier"},
    {0, nullptr},
    {CommandId::SetTierColor, "Set Tier C&olor..."},
    {CommandId::CutList, "Cut &List..."},
    {CommandId::StockCost, "Stoc&k && Cost..."},
};

const MenuEntry ThreeDMenu[] = {
    {CommandId::Wireframe, "&Wireframe 3D"},
    {CommandId::SkinOnly, "&Skin Only"},
    {CommandId::LightSource, "&Simulated Light Source"},
    {CommandId::HighlightColor, "Select &Highlight Color..."},
    {CommandId::TierColor, "Select Tier Color"},
    {CommandId::ExplodedView, "E&xploded View"},
    {CommandId::SmoothRotation, "Smooth Rotation"},
};

// The commands whose menu item carries a check mark.
const int CheckedCommands[] = {
    CommandId::Metric,        CommandId::Decimal,        CommandId::Wireframe,
    CommandId::ExplodedView,  CommandId::LightSource,    CommandId::SkinOnly,
    CommandId::MiterAll,      CommandId::Sticky,         CommandId::Inscribed,
    CommandId::Circumscribed, CommandId::SmoothRotation, CommandId::HighlightSelected,
    CommandId::LitFromInside,
};

} // namespace

QAction* CMainFrame::MenuAction(QMenu* menu, int commandId, const char* text, const char* shortcut,
                                const char* otherShortcut) {
    QAction* action = Action(commandId);
    if (action == nullptr)
        action = MakeAction(commandId, QString::fromUtf8(text));
    else
        action->setText(QString::fromUtf8(text));
    QList<QKeySequence> keys;
    for (const char* key : {shortcut, otherShortcut})
        if (key != nullptr)
            keys.push_back(QKeySequence(QString::fromLatin1(key)));
    if (!keys.isEmpty())
        action->setShortcuts(keys);
    for (int id : CheckedCommands)
        if (id == commandId)
            action->setCheckable(true);
    menu->addAction(action);
    return action;
}

void CMainFrame::BuildMenus() {
    auto AddEntries = [this](QMenu* menu, const auto& entries) {
        QMenu* target = menu;
        for (const MenuEntry& e : entries) {
            if (e.Id == 0)
                target->addSeparator();
            else if (e.Id == SubMenuStart)
                target = menu->addMenu(QString::fromUtf8(e.Text));
            else if (e.Id == SubMenuEnd)
                target = menu;
            else
                MenuAction(target, e.Id, e.Text, e.Shortcut, e.OtherShortcut);
        }
    };
    File = menuBar()->addMenu(QStringLiteral("&File"));
    MenuAction(File, CommandId::FileNew, "&New", "Ctrl+N");
    MenuAction(File, CommandId::FileOpen, "&Open...", "Ctrl+O");
    // Ctrl+W, Ctrl+Shift+S and Ctrl+Q are the desktop's own keys for these, free of any other.
    MenuAction(File, CommandId::FileClose, "&Close", "Ctrl+W");
    MenuAction(File, CommandId::FileSave, "&Save", "Ctrl+S");
    MenuAction(File, CommandId::FileSaveAs, "Save &As...", "Ctrl+Shift+S");
    DocumentOnly.push_back(File->addSeparator());
    DocumentOnly.push_back(MenuAction(File, CommandId::SelectPrintItems, "Select Prin&t Items..."));
    DocumentOnly.push_back(
        MenuAction(File, CommandId::ExportPatterns, "&Export Cutting Patterns..."));
    DocumentOnly.push_back(MenuAction(File, CommandId::ExportMesh, "Export 3D &Model..."));
    MenuAction(File, CommandId::FilePrint, "&Print...", "Ctrl+P");
    DocumentOnly.push_back(MenuAction(File, CommandId::FilePrintPreview, "Print Pre&view"));
    MenuAction(File, CommandId::FilePrintSetup, "P&rint Setup...");
    for (int id :
         {CommandId::FileClose, CommandId::FileSave, CommandId::FileSaveAs, CommandId::FilePrint})
        DocumentOnly.push_back(Action(id));
    File->addSeparator();
    // The recent files go between this separator and the next.
    QAction* recentEnd = File->addSeparator();
    recentEnd->setObjectName(QStringLiteral("RecentFilesEnd"));
    MenuAction(File, CommandId::AppExit, "E&xit", "Ctrl+Q");

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    AddEntries(edit, EditMenu);
    DocumentOnly.push_back(edit->menuAction());

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* toolbar = Tools->toggleViewAction();
    toolbar->setText(QStringLiteral("&Toolbar"));
    toolbar->setStatusTip(QStringLiteral("Show or hide the toolbar"));
    view->addAction(toolbar);
    QAction* status = view->addAction(QStringLiteral("&Status Bar"));
    status->setCheckable(true);
    status->setChecked(true);
    status->setStatusTip(QStringLiteral("Show or hide the status bar"));
    connect(status, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
    DocumentOnly.push_back(view->addSeparator());
    DocumentOnly.push_back(
        MenuAction(view, CommandId::HighlightSelected, "&Highlight Selected Tier"));
    DocumentOnly.push_back(MenuAction(view, CommandId::LitFromInside, "&Lit From Inside"));
    DocumentOnly.push_back(MenuAction(view, CommandId::LitSettings, "Lit &View Settings..."));
    DocumentOnly.push_back(MenuAction(view, CommandId::FitInView, "&Fit in View", "Home"));
    QMenu* options = view->addMenu(QStringLiteral("  &Options"));
    AddEntries(options, OptionsMenu);
    DocumentOnly.push_back(options->menuAction());

    QMenu* tiers = menuBar()->addMenu(QStringLiteral("&Tiers"));
    AddEntries(tiers, TiersMenu);
    DocumentOnly.push_back(tiers->menuAction());
    QMenu* threeD = menuBar()->addMenu(QStringLiteral("&3D   "));
    AddEntries(threeD, ThreeDMenu);
    DocumentOnly.push_back(threeD->menuAction());

    Window = menuBar()->addMenu(QStringLiteral("&Window"));
    MakeAction(CommandId::WindowCascade, QStringLiteral("&Cascade"));
    MakeAction(CommandId::WindowTile, QStringLiteral("&Tile"));
    MakeAction(CommandId::WindowArrange, QStringLiteral("&Arrange Icons"));
    connect(Action(CommandId::WindowCascade), &QAction::triggered, Area,
            &QMdiArea::cascadeSubWindows);
    connect(Action(CommandId::WindowTile), &QAction::triggered, Area, &QMdiArea::tileSubWindows);
    // Minimized document windows line up from the bottom left corner of the area, row above row.
    connect(Action(CommandId::WindowArrange), &QAction::triggered, this, [this] {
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
    });
    connect(Window, &QMenu::aboutToShow, this, [this] { UpdateWindowMenu(); });
    UpdateWindowMenu();
    DocumentOnly.push_back(Window->menuAction());

    // The ten topics, shown while a document window is open, then the About box.
    Help = menuBar()->addMenu(QStringLiteral("&Help"));
    for (int i = 0; i < HelpTopics::TopicCount; ++i) {
        const HelpTopic& topic = HelpTopics::TopicAt(i);
        QAction* action = Action(topic.CommandId);
        if (action == nullptr)
            action = MakeAction(topic.CommandId, QString::fromLatin1(topic.MenuText));
        const QString prompt = topic.Prompt ? QString::fromLatin1(topic.Prompt) : QString();
        const qsizetype newline = prompt.indexOf(QLatin1Char('\n'));
        action->setStatusTip(newline < 0 ? prompt : prompt.left(newline));
        if (newline >= 0)
            action->setToolTip(prompt.mid(newline + 1));
        Help->addAction(action);
    }
    HelpTopicsEnd = Help->addSeparator();
    Help->addAction(MakeAction(CommandId::AppAbout, QStringLiteral("&About Frustor...")));

    for (QMenu* m : findChildren<QMenu*>())
        connect(m, &QMenu::aboutToShow, this, [this] {
            if (OnMenuShown)
                OnMenuShown();
        });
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
    QAction* cascade = Action(CommandId::WindowCascade);
    QAction* tile = Action(CommandId::WindowTile);
    Window->addAction(cascade);
    Window->addAction(tile);
    Window->addAction(Action(CommandId::WindowArrange));
    Action(CommandId::WindowArrange)->setEnabled(!Area->subWindowList().isEmpty());
    const QList<QMdiSubWindow*> windows = Area->subWindowList(QMdiArea::CreationOrder);
    cascade->setEnabled(!windows.isEmpty());
    tile->setEnabled(!windows.isEmpty());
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
