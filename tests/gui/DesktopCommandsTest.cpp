// The command table and the menu and toolbar layouts built from it: what a newly added row must
// get right for the menus, the keys and the menu state to work.
#include "view/DesktopCommands.h"
#include "GuiTestSupport.h"
#include "app/HelpTopics.h"
#include "commands/CommandIds.h"

#include <map>
#include <set>
#include <string>

namespace {

bool IsHelpTopic(int id) {
    return HelpTopics::IndexOfCommand(id) >= 0;
}

// How often each command number stands in the menus.
std::map<int, int> MenuCounts() {
    std::map<int, int> counts;
    for (const CMenuLayout* m = DesktopMenusBegin(); m != DesktopMenusEnd(); ++m)
        for (std::size_t i = 0; i < m->Count; ++i)
            if (m->Entries[i].Id > 0)
                ++counts[m->Entries[i].Id];
    return counts;
}

} // namespace

TEST(DesktopCommands, EachNumberIsOneRowAndEveryMenuLineAndButtonNamesARow) {
    std::set<int> rows;
    for (const CDesktopCommand* c = DesktopCommandsBegin(); c != DesktopCommandsEnd(); ++c) {
        SCOPED_TRACE(c->Id);
        EXPECT_TRUE(rows.insert(c->Id).second) << "a second row for the same number";
        EXPECT_FALSE(IsHelpTopic(c->Id)) << "help topics are their own table";
        EXPECT_EQ(FindDesktopCommand(c->Id), c);
    }
    EXPECT_EQ(FindDesktopCommand(-7), nullptr);
    for (const auto& [id, count] : MenuCounts()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(rows.count(id) == 1) << "a menu line without a row";
        EXPECT_EQ(count, 1) << "one command, one menu line";
        EXPECT_NE(FindDesktopCommand(id)->MenuText, nullptr);
    }
    // A button stands for a command of the menus, so that the keyboard reaches it too.
    const std::map<int, int> inMenus = MenuCounts();
    for (const CToolButton* b = ToolButtonsBegin(); b != ToolButtonsEnd(); ++b) {
        if (b->Id == 0)
            continue;
        SCOPED_TRACE(b->Id);
        EXPECT_NE(b->Icon, nullptr);
        EXPECT_TRUE(inMenus.count(b->Id) == 1 || IsHelpTopic(b->Id));
    }
}

TEST(DesktopCommands, EveryRowRunsSomewhereAndACheckMarkHasAStateToShow) {
    // The toolbar's and status bar's toggles are the main window's own.
    const std::set<int> ownedByTheWindow = {CommandId::ViewToolbar, CommandId::ViewStatusBar};
    for (const CDesktopCommand* c = DesktopCommandsBegin(); c != DesktopCommandsEnd(); ++c) {
        SCOPED_TRACE(c->Id);
        if (ownedByTheWindow.count(c->Id) != 0) {
            EXPECT_FALSE(c->IsViewCommand() || c->IsShellCommand());
            continue;
        }
        EXPECT_NE(c->IsViewCommand(), c->IsShellCommand()) << "one handler, of one side";
        if (c->IsViewCommand())
            EXPECT_EQ(c->ShellState, nullptr);
        else
            EXPECT_EQ(c->ViewState, nullptr);
        // A check mark nobody sets would always show off.
        if (c->Checkable)
            EXPECT_NE(c->ViewState, nullptr);
        ASSERT_NE(c->Prompt, nullptr);
    }
}

// Every line of every menu, in order, as the table builds it: separators and sub-popups where
// the menus have them, and the fills the main window fills itself.
TEST(DesktopCommands, TheMenusHaveTheirSlotsOnceEachAndBalancedSubMenus) {
    std::map<int, int> fills;
    for (const CMenuLayout* m = DesktopMenusBegin(); m != DesktopMenusEnd(); ++m) {
        SCOPED_TRACE(m->Title);
        int depth = 0;
        for (std::size_t i = 0; i < m->Count; ++i) {
            const CMenuEntry& e = m->Entries[i];
            if (e.Id == MenuSlot::SubMenuStart) {
                EXPECT_EQ(depth, 0) << "sub-popups go one deep";
                EXPECT_NE(e.Text, nullptr);
                ++depth;
            } else if (e.Id == MenuSlot::SubMenuEnd) {
                EXPECT_EQ(depth, 1);
                --depth;
            } else if (e.Id < 0) {
                ++fills[e.Id];
            }
        }
        EXPECT_EQ(depth, 0);
    }
    EXPECT_EQ(fills, (std::map<int, int>{{MenuSlot::RecentFiles, 1},
                                         {MenuSlot::WindowList, 1},
                                         {MenuSlot::HelpTopics, 1}}));
}
