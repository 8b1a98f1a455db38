// The main window.
#include "app/MainFrame.h"
#include "app/CommandIds.h"
#include "app/HelpTopics.h"
#include "platform/SettingsStore.h"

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
#include <QToolBar>

// The shell's resources live in a static library: they must be asked for by name, or the
// linker leaves them out.
static void InitShellResources() {
    Q_INIT_RESOURCE(frustor);
}

namespace {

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
    {0, nullptr, nullptr},
    {CommandId::HelpLimitations, "limitations", "&Limitations"},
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
    setCentralWidget(Area);
    BuildToolBar();
    BuildMenus();
    statusBar()->showMessage(QStringLiteral("Ready"));
}

QAction* CMainFrame::MakeAction(int commandId, const QString& text, const QString& icon) {
    auto* action = new QAction(text, this);
    if (!icon.isEmpty())
        action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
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
        // Buttons whose command the program does not carry out yet stay greyed.
        action->setEnabled(false);
        Tools->addAction(action);
    }
}

void CMainFrame::BuildMenus() {
    File = menuBar()->addMenu(QStringLiteral("&File"));
    File->addAction(Action(CommandId::FileNew));
    Action(CommandId::FileNew)->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    File->addAction(Action(CommandId::FileOpen));
    Action(CommandId::FileOpen)->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    File->addAction(MakeAction(CommandId::FileClose, QStringLiteral("&Close")));
    File->addAction(Action(CommandId::FileSave));
    Action(CommandId::FileSave)->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    File->addAction(MakeAction(CommandId::FileSaveAs, QStringLiteral("Save &As...")));
    File->addSeparator();
    // The recent files go between this separator and the next.
    QAction* recentEnd = File->addSeparator();
    recentEnd->setObjectName(QStringLiteral("RecentFilesEnd"));
    File->addAction(MakeAction(CommandId::AppExit, QStringLiteral("E&xit")));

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

    Window = menuBar()->addMenu(QStringLiteral("&Window"));
    QAction* cascade = MakeAction(CommandId::WindowCascade, QStringLiteral("&Cascade"));
    QAction* tile = MakeAction(CommandId::WindowTile, QStringLiteral("&Tile"));
    connect(cascade, &QAction::triggered, Area, &QMdiArea::cascadeSubWindows);
    connect(tile, &QAction::triggered, Area, &QMdiArea::tileSubWindows);
    connect(Window, &QMenu::aboutToShow, this, [this] { UpdateWindowMenu(); });
    UpdateWindowMenu();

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
    const QList<QMdiSubWindow*> windows = Area->subWindowList();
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

PlacementRect CMainFrame::NormalRect() const {
    QRect r = (isMaximized() || isMinimized() || isFullScreen()) ? normalGeometry() : geometry();
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

void CMainFrame::SavePlacement() {
    if (!PlacementRestored)
        return;
    Settings.SetString(PlacementKeys::Section, PlacementKeys::Position,
                       FormatWindowPosition(NormalRect()));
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
