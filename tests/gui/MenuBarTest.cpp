// The menu bar of the running program: the document window's menus with their texts, shortcuts
// and separators, the main window's own menus while no document is open, the menu state shown
// from the active view and the keys that only work with a document window.
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "app/DocumentLink.h"
#include "app/FrustorApp.h"
#include "app/HelpTopics.h"
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "commands/CommandIds.h"
#include "model/Assembly.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class CAnsweringDialogs : public CShellDialogs {
public:
    SaveAnswer AskSaveChanges(const QString& name) override {
        Asked.push_back(name.toStdString());
        return SaveAnswer::Discard;
    }
    QString OpenFileName() override { return {}; }
    QString SaveFileName(const QString&) override { return {}; }
    std::vector<std::string> Asked;
};

// A menu as its visible lines: "-" for a separator, "text\tshortcut", a sub-popup as its title
// followed by its lines in braces.
std::vector<std::string> Lines(QMenu* menu) {
    std::vector<std::string> lines;
    emit menu->aboutToShow();
    for (QAction* a : menu->actions()) {
        if (!a->isVisible())
            continue;
        if (a->isSeparator()) {
            lines.push_back("-");
            continue;
        }
        std::string line = a->text().toStdString();
        const QList<QKeySequence> keys = a->shortcuts();
        for (int i = 0; i < keys.size(); ++i)
            line += (i == 0 ? "\t" : " or ") + keys[i].toString().toStdString();
        lines.push_back(line);
        if (a->menu() != nullptr) {
            lines.push_back("{");
            for (const std::string& sub : Lines(a->menu()))
                lines.push_back(sub);
            lines.push_back("}");
        }
    }
    return lines;
}

class MenuBarTest : public GuiTest {
protected:
    MenuBarTest() : App(Settings, nullptr, &Dialogs, &Prompt) {}
    std::vector<std::string> Titles() {
        std::vector<std::string> t;
        for (QAction* a : App.MainFrame()->menuBar()->actions())
            if (a->isVisible())
                t.push_back(a->text().toStdString());
        return t;
    }
    QMenu* Menu(const char* title) {
        for (QAction* a : App.MainFrame()->menuBar()->actions())
            if (a->text() == QString::fromUtf8(title))
                return a->menu();
        return nullptr;
    }
    CFrustorView* View() { return App.ActiveFrame()->View(); }

    CMemorySettingsStore Settings;
    CAnsweringDialogs Dialogs;
    CRecordingUserPrompt Prompt;
    CFrustorApp App;
};

struct MenuCase {
    const char* Title;
    std::vector<std::string> Lines;
};

TEST_F(MenuBarTest, TheDocumentWindowsMenusListEveryCommand) {
    ASSERT_TRUE(App.Start({}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"&File", "&Edit", "&View", "&Tiers", "&3D   ",
                                                  "&Window", "&Help"}));
    const std::vector<MenuCase> cases = {
        {"&File",
         {"&New\tCtrl+N", "&Open...\tCtrl+O", "&Close\tCtrl+W", "&Save\tCtrl+S",
          "Save &As...\tCtrl+Shift+S", "-", "Select Prin&t Items...", "&Export Cutting Patterns...",
          "Export 3D &Model...", "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "-",
          "E&xit\tCtrl+Q"}},
        {"&Edit",
         {"&Undo\tCtrl+Z or Alt+Backspace", "-", "Cu&t\tCtrl+X or Shift+Del",
          "&Copy\tCtrl+C or Ctrl+Ins", "&Paste\tCtrl+V or Shift+Ins", "-", "&History..."}},
        {"&View",
         {"&Toolbar", "&Status Bar", "-", "&Highlight Selected Tier", "&Lit From Inside",
          "Lit &View Settings...", "&Fit in View\tHome", "  &Options", "{",
          "&Metric (cm instead of inches)", "&Decimal Notation (Instead of Fractions)", "}"}},
        {"&Tiers",
         {"U&ndo Changes\tCtrl+U",
          "&Redo Changes\tCtrl+R",
          "-",
          "In&terpret Diameter Values As",
          "{",
          "&Inscribed Diameters Using Interior Vertices",
          "Ci&rcumscribed Diameters Using Exterior Vertices",
          "}",
          "Miter All &Edges",
          "-",
          "&Change Assembly Dimensions...",
          "Shape From &Profile...",
          "&Sticky Top and Bottom",
          "-",
          "Turn &Upside-Down",
          "-",
          "New Tier on &Top",
          "New Tier on &Bottom",
          "Insert Tier &Above Selection",
          "&Insert Tier BelowSelection",
          "-",
          "&Delete This Tier",
          "-",
          "Set Tier C&olor...",
          "Cut &List...",
          "Stoc&k && Cost...",
          "&Materials..."}},
        {"&3D   ",
         {"&Wireframe 3D", "&Skin Only", "&Simulated Light Source", "Select &Highlight Color...",
          "Select Tier Color", "E&xploded View", "Smooth Rotation"}},
        {"&Window", {"&Cascade", "&Tile", "&Arrange Icons", "-", "&1 TierInfo1"}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.Title);
        QMenu* menu = Menu(c.Title);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Lines(menu), c.Lines);
    }
    const std::vector<std::string> help = Lines(Menu("&Help"));
    ASSERT_EQ(help.size(), static_cast<size_t>(HelpTopics::TopicCount + 2));
    for (int i = 0; i < HelpTopics::TopicCount; ++i)
        EXPECT_EQ(help[i], HelpTopics::TopicAt(i).MenuText);
    EXPECT_EQ(help.back(), "&About Frustor...");
}

TEST_F(MenuBarTest, WithoutADocumentOnlyTheMainWindowsMenusShow) {
    ASSERT_TRUE(App.Start({}));
    App.CloseActive();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(App.ActiveFrame(), nullptr);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"&File", "&View", "&Help"}));
    EXPECT_EQ(Lines(Menu("&File")),
              (std::vector<std::string>{"&New\tCtrl+N", "&Open...\tCtrl+O", "P&rint Setup...", "-",
                                        "E&xit\tCtrl+Q"}));
    EXPECT_EQ(Lines(Menu("&View")), (std::vector<std::string>{"&Toolbar", "&Status Bar"}));
    EXPECT_EQ(Lines(Menu("&Help")), (std::vector<std::string>{"&About Frustor..."}));
    // Ctrl+U belongs to a document window.
    EXPECT_FALSE(App.MainFrame()->Action(CommandId::UndoChanges)->isEnabled());
}

// The letter after '&' in a menu text, upper case; none for a text without one.
char Mnemonic(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper().toLatin1();
    }
    return 0;
}

// Every menu's letters, in menu order ('.' for an item without one), so that a new item's
// letter is chosen against the others. The only letters used twice are those of the document
// window's own menu texts: S in the 3D menu (Skin Only, Simulated Light Source) and T in the
// Tiers menu (Interpret Diameter Values As, New Tier on Top); there the key steps between the
// two.
TEST_F(MenuBarTest, EveryMenusLettersAreListedAndClashOnlyWhereTheMenuTextsHaveThem) {
    ASSERT_TRUE(App.Start({}));
    struct LetterCase {
        const char* Menu;
        std::string Letters;
        std::string Twice;
    };
    const std::vector<LetterCase> cases = {
        {"&File", "NOCSATEMPVRX", ""},
        {"&Edit", "UTCPH", ""},
        {"&View", "TSHLVFO", ""},
        {"  &Options", "MD", ""},
        {"&Tiers", "NRTECPSUTBAIDOLKM", "T"},
        {"In&terpret Diameter Values As", "IR", ""},
        {"&3D   ", "WSSH.X.", "S"},
        {"&Window", "CTA", ""},
        {"&Help", "LTI...MPD.A", ""},
    };
    std::map<std::string, QMenu*> menus;
    std::vector<QMenu*> open;
    for (QAction* a : App.MainFrame()->menuBar()->actions())
        if (a->menu() != nullptr)
            open.push_back(a->menu());
    while (!open.empty()) {
        QMenu* m = open.back();
        open.pop_back();
        menus[m->title().toStdString()] = m;
        for (QAction* a : m->actions())
            if (a->menu() != nullptr)
                open.push_back(a->menu());
    }
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.Menu);
        ASSERT_EQ(menus.count(c.Menu), 1u);
        QMenu* menu = menus[c.Menu];
        emit menu->aboutToShow();
        std::string letters;
        std::map<char, int> uses;
        for (QAction* a : menu->actions()) {
            // The window list and recent files are numbered, not lettered.
            if (a->isSeparator() || !a->isVisible() ||
                (a->text().startsWith(QLatin1Char('&')) && a->text().size() > 1 &&
                 a->text()[1].isDigit()))
                continue;
            const char m = Mnemonic(a->text());
            letters += m == 0 ? '.' : m;
            if (m != 0)
                ++uses[m];
        }
        EXPECT_EQ(letters, c.Letters);
        std::string twice;
        for (const auto& [letter, n] : uses)
            if (n > 1)
                twice += letter;
        EXPECT_EQ(twice, c.Twice);
    }
    // The menu bar's own letters, and the tile menu's.
    std::string bar;
    for (QAction* a : App.MainFrame()->menuBar()->actions())
        if (a->isVisible())
            bar += Mnemonic(a->text());
    EXPECT_EQ(bar, "FEVT3WH");
    std::string tileMenu;
    View()->RunMenu = [&tileMenu](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            tileMenu += Mnemonic(a->text());
    };
    View()->ShowTileMenu(QPoint(400, 300));
    EXPECT_EQ(tileMenu, "MC");
}

// The letter the two items of the 3D menu share steps between them, as the desktop does with
// any letter used twice, and Enter runs the one it reached.
TEST_F(MenuBarTest, TheSharedLetterOfThe3DMenuStepsBetweenItsTwoItems) {
    ASSERT_TRUE(App.Start({}));
    CMainFrame* frame = App.MainFrame();
    ASSERT_TRUE(ActivateWindow(*frame));
    // Skin Only is offered only with mitered edges.
    ASSERT_TRUE(View()->RunCommand(CommandId::MiterAll));
    ASSERT_TRUE(View()->LightSource);
    QTest::keyClick(frame, Qt::Key_3, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->title(), QStringLiteral("&3D   "));
    std::vector<std::string> reached;
    for (int k = 0; k < 3; ++k) {
        QTest::keyClick(menu, Qt::Key_S);
        ASSERT_EQ(QApplication::activePopupWidget(), menu) << "the letter ran an item";
        ASSERT_NE(menu->activeAction(), nullptr);
        reached.push_back(menu->activeAction()->text().toStdString());
    }
    EXPECT_EQ(reached,
              (std::vector<std::string>{"&Skin Only", "&Simulated Light Source", "&Skin Only"}));
    QTest::keyClick(menu, Qt::Key_S);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(View()->LightSource);
    EXPECT_FALSE(View()->SkinOnly);
}

// The desktop's usual keys where the program's own leave them free, each on its command, and no
// key on two commands.
TEST_F(MenuBarTest, TheDesktopsKeysAreThereAndNoKeyIsTakenTwice) {
    ASSERT_TRUE(App.Start({}));
    CMainFrame* frame = App.MainFrame();
    EXPECT_EQ(frame->Action(CommandId::FileClose)->shortcut(), QKeySequence("Ctrl+W"));
    EXPECT_EQ(frame->Action(CommandId::FileSaveAs)->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(frame->Action(CommandId::AppExit)->shortcut(), QKeySequence("Ctrl+Q"));
    std::map<std::string, int> owners;
    for (QAction* a : frame->findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts())
            ++owners[key.toString().toStdString()];
    // Keys a widget of the main window takes for itself count as well.
    for (QShortcut* s : frame->findChildren<QShortcut*>())
        if (auto* owner = qobject_cast<QWidget*>(s->parent()); owner && owner->window() == frame)
            ++owners[s->key().toString().toStdString()];
    for (const auto& [key, n] : owners)
        EXPECT_EQ(n, 1) << key;
    EXPECT_EQ(owners.count("F1"), 1u);

    // Ctrl+W closes the window, F1 opens the help, Ctrl+Q ends the program.
    ASSERT_TRUE(ActivateWindow(*frame));
    App.NewDocument();
    ASSERT_EQ(App.Frames().size(), 2);
    QTest::keyClick(frame, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(App.Frames().size(), 1);
    QTest::keyClick(frame, Qt::Key_F1);
    ASSERT_NE(App.HelpWindow(), nullptr);
    EXPECT_TRUE(App.HelpWindow()->isVisible());
    QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(frame->isVisible());
}

struct StatusCase {
    int Id;
    const char* Prompt;
    const char* Tip;
};

TEST_F(MenuBarTest, EveryCommandShowsItsPromptAndTooltip) {
    ASSERT_TRUE(App.Start({}));
    const std::vector<StatusCase> cases = {
        {CommandId::SelectPrintItems, "Choose which items to print: pattern/top/bottm/3d ", ""},
        {CommandId::MiterAll, "&Miter All Edges", "Miter Edges"},
        {CommandId::Sticky, "Top/Bottom diameter changes affect adjacent tiers",
         "Sticky Top/Bottom"},
        {CommandId::TurnUpsideDown, "Invert: Turn entire assembly upside-down", "Invert Assembly"},
        {CommandId::ShapeFromProfile, "Design the whole stack of tiers from a profile curve",
         "Shape From Profile"},
        {CommandId::InsertBelow, "Insert a Tier below the selection\\Add Tier below selection", ""},
        {CommandId::SetTierColor, "Set the color for the current tier.", ""},
        {CommandId::Materials,
         "Name what each tier color is cut from: the sheets and boards, their sizes and prices",
         "Materials"},
        {CommandId::HighlightColor, "Select the color to use when highlighting a tier",
         "Select tier hghlight color"},
        {CommandId::TierColor, "Select a color to use for all tiers", "Select Tier Color"},
        {CommandId::ExplodedView, "Show an Exploded View of the Assembyl", "Exploded View"},
        {CommandId::SkinOnly, "Draw only the outside and inside surfaces", "Draw Skin only"},
        {CommandId::Inscribed, "", ""},
        {CommandId::Circumscribed, "", ""},
        {CommandId::SmoothRotation, "", ""},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.Id);
        QAction* a = App.MainFrame()->Action(c.Id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->statusTip().toStdString(), c.Prompt);
        // Without a tooltip of its own an action offers its text instead.
        if (*c.Tip != '\0')
            EXPECT_EQ(a->toolTip().toStdString(), c.Tip);
        else
            EXPECT_EQ(a->toolTip(), QAction(a->text()).toolTip());
    }
}

TEST_F(MenuBarTest, MenuStateFollowsTheActiveViewAndEachWindowKeepsItsOwn) {
    ASSERT_TRUE(App.Start({}));
    CFrustorView* first = View();
    QAction* metric = App.MainFrame()->Action(CommandId::Metric);
    QAction* decimal = App.MainFrame()->Action(CommandId::Decimal);
    QAction* sticky = App.MainFrame()->Action(CommandId::Sticky);
    QAction* del = App.MainFrame()->Action(CommandId::DeleteTier);
    EXPECT_TRUE(sticky->isChecked());
    EXPECT_FALSE(del->isEnabled());
    metric->trigger();
    sticky->trigger();
    App.MainFrame()->Action(CommandId::NewTierTop)->trigger();
    EXPECT_TRUE(first->Metric);
    EXPECT_FALSE(first->StickyOn);
    EXPECT_TRUE(metric->isChecked());
    EXPECT_TRUE(decimal->isChecked());
    EXPECT_FALSE(decimal->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    EXPECT_EQ(first->Model().TierCount(), 2);
    // A new window: centimetres from the store, Sticky on again, one tier.
    App.NewDocument();
    ASSERT_NE(View(), first);
    Lines(Menu("&Tiers"));
    EXPECT_TRUE(View()->Metric);
    EXPECT_TRUE(metric->isChecked());
    EXPECT_TRUE(sticky->isChecked());
    EXPECT_FALSE(del->isEnabled());
    EXPECT_EQ(View()->Field(PanelField::TierHeight)->text(), QStringLiteral("25.4"));
}

TEST_F(MenuBarTest, UndoChangesByItsKeyMarksTheWindowModified) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    CChildFrame* frame = App.ActiveFrame();
    App.MainFrame()->Action(CommandId::NewTierTop)->trigger();
    // As if just saved.
    auto& link = static_cast<CFrustorDocLink&>(frame->Document());
    link.Doc().SetModified(false);
    link.OnModifiedChanged();
    ASSERT_FALSE(frame->isWindowModified());
    ASSERT_EQ(View()->Model().TierCount(), 2);
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(View()->Model().TierCount(), 1);
    EXPECT_TRUE(frame->Document().IsModified());
    EXPECT_TRUE(frame->isWindowModified());
    QTest::keyClick(View(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Prompt.Beeps, 1);
    QTest::keyClick(View(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(View()->Model().TierCount(), 2);
}

} // namespace

namespace {

TEST_F(MenuBarTest, EditCommandsGoToTheFocusedFieldsOwnText) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    App.MainFrame()->Action(CommandId::NewTierTop)->trigger();
    CDimensionEdit* height = View()->Field(PanelField::TierHeight);
    height->setFocus(Qt::MouseFocusReason);
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("12"));
    QTest::keyClick(height, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(height->text(), QStringLiteral("10"));
    // The tier list history is not touched.
    EXPECT_EQ(View()->Model().TierCount(), 2);
    height->selectAll();
    App.MainFrame()->Action(CommandId::EditCut)->trigger();
    EXPECT_EQ(height->text(), QString());
    App.MainFrame()->Action(CommandId::EditPaste)->trigger();
    App.MainFrame()->Action(CommandId::EditPaste)->trigger();
    EXPECT_EQ(height->text(), QStringLiteral("1010"));
    App.MainFrame()->Action(CommandId::EditUndo)->trigger();
    EXPECT_EQ(height->text(), QStringLiteral("10"));
    EXPECT_EQ(View()->Model().TierCount(), 2);
}

} // namespace

namespace {

TEST_F(MenuBarTest, ArrangeIconsLinesMinimizedWindowsUpAlongTheBottom) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    App.NewDocument();
    App.NewDocument();
    const QList<CChildFrame*> frames = App.Frames();
    ASSERT_EQ(frames.size(), 3);
    frames[0]->showMinimized();
    frames[2]->showMinimized();
    frames[0]->move(40, 10);
    frames[2]->move(300, 60);
    Lines(Menu("&Window"));
    App.MainFrame()->Action(CommandId::WindowArrange)->trigger();
    const int bottom = App.MainFrame()->DocumentArea()->viewport()->height();
    EXPECT_EQ(frames[0]->geometry().topLeft(), QPoint(0, bottom - frames[0]->height()));
    EXPECT_EQ(frames[2]->geometry().topLeft(),
              QPoint(frames[0]->width(), bottom - frames[2]->height()));
    EXPECT_FALSE(frames[1]->isMinimized());
}

} // namespace

namespace {

bool IsEditCommand(int id) {
    return id == CommandId::EditUndo || id == CommandId::EditCut || id == CommandId::EditCopy ||
           id == CommandId::EditPaste;
}

// Commands whose key the field keeps for its own text: Home moves to the start of the line
// there, and fits the 3D view only from the drawing.
bool IsFieldsOwnKey(int id) {
    return IsEditCommand(id) || id == CommandId::FitInView;
}

// Every key of every menu command, pressed while a panel field has the focus (where the user
// types), runs that command and leaves the field's text alone.
TEST_F(MenuBarTest, EveryMenuKeyReachesItsCommandFromAFocusedPanelField) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    int keysTried = 0;
    for (int id : App.MainFrame()->CommandIds()) {
        QAction* action = App.MainFrame()->Action(id);
        if (IsFieldsOwnKey(id))
            continue;
        for (const QKeySequence& key : action->shortcuts()) {
            SCOPED_TRACE(key.toString().toStdString());
            // Whatever window the last key left active: its dialogs are answered with Cancel.
            View()->RunDialog = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
            CDimensionEdit* height = View()->Field(PanelField::TierHeight);
            height->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), height);
            ASSERT_EQ(height->text(), QStringLiteral("10"));
            height->setCursorPosition(1);
            const int before = App.Frames().size();
            int triggered = 0;
            auto connection =
                QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
            const QKeyCombination combination = key[0];
            QTest::keyClick(height, combination.key(), combination.keyboardModifiers());
            QObject::disconnect(connection);
            EXPECT_EQ(triggered, 1);
            EXPECT_EQ(height->text(), QStringLiteral("10"));
            if (id == CommandId::FileNew)
                EXPECT_EQ(App.Frames().size(), before + 1);
            ++keysTried;
        }
    }
    // Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+P, Ctrl+U and Ctrl+R at the least.
    EXPECT_GE(keysTried, 6);
    // Undo Changes and Redo Changes found nothing to step: they beeped.
    EXPECT_EQ(Prompt.Beeps, 2);
}

// A line edit claims keys of its own on every desktop (Ctrl+A selects its text, and on X11
// desktops Ctrl+U erases the line); a menu command given such a key still gets it.
TEST_F(MenuBarTest, AMenuCommandWinsAKeyTheLineEditWouldClaim) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    QMenu* tiers = Menu("&Tiers");
    ASSERT_NE(tiers, nullptr);
    QAction* command = tiers->addAction(QStringLiteral("Another Command"));
    command->setParent(App.MainFrame());
    command->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    int triggered = 0;
    QObject::connect(command, &QAction::triggered, [&triggered] { ++triggered; });
    CDimensionEdit* height = View()->Field(PanelField::TierHeight);
    height->setFocus(Qt::MouseFocusReason);
    height->setCursorPosition(1);
    QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(triggered, 1);
    EXPECT_FALSE(height->hasSelectedText());
    // A disabled command leaves the key to the field.
    command->setEnabled(false);
    QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(height->selectedText(), QStringLiteral("10"));
    delete command;
}

struct EditKeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // Typed over the selected "10" before the key; empty for nothing.
    const char* Typed;
    const char* Clipboard;
    const char* TextAfter;
    const char* ClipboardAfter;
};

// The clipboard and text undo keys stay with the focused field.
TEST_F(MenuBarTest, TheClipboardAndUndoKeysWorkOnTheFocusedFieldsText) {
    ASSERT_TRUE(App.Start({}));
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    const std::vector<EditKeyCase> cases = {
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, "12", "", "10", ""},
        {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, "12", "", "10", ""},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, "", "", "", "10"},
        {"Shift+Del", Qt::Key_Delete, Qt::ShiftModifier, "", "", "", "10"},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "", "", "10", "10"},
        {"Ctrl+Ins", Qt::Key_Insert, Qt::ControlModifier, "", "", "10", "10"},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "", "7", "7", "7"},
        {"Shift+Ins", Qt::Key_Insert, Qt::ShiftModifier, "", "7", "7", "7"},
    };
    for (const EditKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CDimensionEdit* height = View()->Field(PanelField::TierHeight);
        height->setFocus(Qt::MouseFocusReason);
        height->setText(QStringLiteral("10"));
        height->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.Clipboard));
        if (*c.Typed != '\0')
            QTest::keyClicks(height, QString::fromLatin1(c.Typed));
        QTest::keyClick(height, c.Key, c.Modifiers);
        EXPECT_EQ(height->text(), QString::fromLatin1(c.TextAfter));
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.ClipboardAfter));
    }
    // The design's own history was not touched.
    EXPECT_EQ(Prompt.Beeps, 0);
    EXPECT_EQ(View()->Model().TierCount(), 1);
}

TEST_F(MenuBarTest, EachLetterOfTheFileMenuNamesOneCommandAndEOpensTheExport) {
    ASSERT_TRUE(App.Start({}));
    QMenu* file = Menu("&File");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> letters;
    for (QAction* a : file->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(a->text());
        EXPECT_FALSE(key.isEmpty()) << a->text().toStdString();
        const std::string letter = key.toString().toStdString();
        EXPECT_EQ(std::count(letters.begin(), letters.end(), letter), 0)
            << letter << " again in " << a->text().toStdString();
        letters.push_back(letter);
    }
    // The menu opened from the keyboard: E opens the export dialog.
    QString opened;
    View()->RunDialog = [&opened](QDialog& d) {
        opened = d.windowTitle();
        return static_cast<int>(QDialog::Rejected);
    };
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    View()->setFocus();
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : App.MainFrame(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(file->isVisible());
    QTest::keyClick(file, Qt::Key_E);
    EXPECT_EQ(opened, QStringLiteral("Export Cutting Patterns"));
    EXPECT_FALSE(file->isVisible());
}

} // namespace
