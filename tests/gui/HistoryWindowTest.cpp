// Edit > History in the running program: the kept states listed by what changed after real
// edits, the current one marked, and choosing one stepping there exactly as that many presses of
// Ctrl+U or Ctrl+R do, in the design, the panel and the menu state alike.
#include "view/HistoryWindow.h"
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "commands/CommandIds.h"
#include "document/FrustorDoc.h"
#include "model/Assembly.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"

#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

class CNoDialogs : public CShellDialogs {
public:
    SaveAnswer AskSaveChanges(const QString&) override { return SaveAnswer::Discard; }
    QString OpenFileName() override { return {}; }
    QString SaveFileName(const QString&) override { return {}; }
};

// What a user can tell of a document window: every tier's inputs, the stretch, the panel's
// texts, how far the history goes each way, the modified mark and the menu's Delete This Tier.
struct WindowState {
    std::vector<std::vector<double>> Tiers;
    std::vector<std::string> Panel;
    int Undos = 0, Redos = 0;
    bool Modified = false;
    bool DeleteEnabled = false;
    bool operator==(const WindowState& o) const {
        return Tiers == o.Tiers && Panel == o.Panel && Undos == o.Undos && Redos == o.Redos &&
               Modified == o.Modified && DeleteEnabled == o.DeleteEnabled;
    }
};

void PrintTo(const WindowState& s, std::ostream* os) {
    for (const auto& t : s.Tiers) {
        *os << "[";
        for (double v : t)
            *os << v << " ";
        *os << "]";
    }
    for (const std::string& p : s.Panel)
        *os << " '" << p << "'";
    *os << " undo " << s.Undos << " redo " << s.Redos << " modified " << s.Modified << " delete "
        << s.DeleteEnabled;
}

class HistoryWindowTest : public GuiTest {
protected:
    HistoryWindowTest() : App(Settings, nullptr, &Dialogs, &Prompt) {}

    void Activate(CChildFrame* frame) {
        App.MainFrame()->DocumentArea()->setActiveSubWindow(frame);
        ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    }
    void Type(CChildFrame* frame, PanelField field, const char* text) {
        CDimensionEdit* edit = frame->View()->Field(field);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Four changes: tier 0's height and tile count typed, a tier added on top from the menu, and
    // its height typed. The height the new tier showed before it was typed over is kept.
    void Edit(CChildFrame* frame) {
        Activate(frame);
        Type(frame, PanelField::TierHeight, "11");
        Type(frame, PanelField::NumTiles, "12");
        ASSERT_TRUE(
            ClickMenuCommand(*App.MainFrame(), App.MainFrame()->Action(CommandId::NewTierTop)));
        NewTierHeight = frame->View()->Field(PanelField::TierHeight)->text().toStdString();
        Type(frame, PanelField::TierHeight, "6");
    }
    WindowState StateOf(CChildFrame* frame) {
        WindowState s;
        const Assembly& a = frame->View()->Model();
        for (const Tier& t : a.Tiers)
            s.Tiers.push_back({t.NumTiles, t.Height, t.TopDiameter, t.BottomDiameter, t.Thickness,
                               static_cast<double>(t.Color), a.StretchX, a.StretchY});
        CFrustorView* v = frame->View();
        s.Panel.push_back(v->TierNum()->text().toStdString());
        for (PanelField f : {PanelField::NumTiles, PanelField::TierHeight, PanelField::TopDiameter,
                             PanelField::BottomDiameter, PanelField::Thickness})
            s.Panel.push_back(v->Field(f)->text().toStdString());
        s.Panel.push_back(v->TileTopResult()->text().toStdString());
        CFrustorDoc copy = *frame->Document().Document();
        while (copy.Undo())
            ++s.Undos;
        copy = *frame->Document().Document();
        while (copy.Redo())
            ++s.Redos;
        s.Modified = frame->Document().IsModified();
        s.DeleteEnabled = App.MainFrame()->Action(CommandId::DeleteTier)->isEnabled();
        return s;
    }
    std::vector<std::string> Rows(CHistoryWindow* w) {
        std::vector<std::string> rows;
        for (int k = 0; k < w->ListWidget()->count(); ++k)
            rows.push_back(w->ListWidget()->item(k)->text().toStdString());
        return rows;
    }

    CMemorySettingsStore Settings;
    CNoDialogs Dialogs;
    CRecordingUserPrompt Prompt;
    CFrustorApp App;
    std::string NewTierHeight;
};

TEST_F(HistoryWindowTest, ListsTheRealEditsAndStepsAsTheUndoAndRedoKeysDo) {
    ASSERT_TRUE(App.Start({}));
    CChildFrame* listed = App.ActiveFrame();
    CChildFrame* keyed = App.NewDocument();
    ASSERT_NE(keyed, nullptr);
    Edit(listed);
    Edit(keyed);
    ASSERT_EQ(StateOf(listed), StateOf(keyed));

    Activate(listed);
    ASSERT_TRUE(
        ClickMenuCommand(*App.MainFrame(), App.MainFrame()->Action(CommandId::EditHistory)));
    CHistoryWindow* history = listed->View()->HistoryListWindow();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(history->isVisible());
    EXPECT_EQ(history->windowTitle(), QStringLiteral("TierInfo1 - History"));
    EXPECT_EQ(history->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    const std::vector<std::string> told = {"Oldest state kept", "Tier 0 height 10 -> 11",
                                           "Tier 0 tiles 8 -> 12", "Tier 1 added",
                                           "Tier 1 height " + NewTierHeight + " -> 6"};
    std::vector<std::string> expected = told;
    expected[4] += " (current)";
    EXPECT_EQ(Rows(history), expected);
    EXPECT_EQ(history->ListWidget()->currentRow(), 4);
    EXPECT_TRUE(history->ListWidget()->item(4)->font().bold());

    // Up three times and Enter: three steps back, as Ctrl+U three times in the other window.
    QListWidget* list = history->ListWidget();
    list->setFocus(Qt::OtherFocusReason);
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    const WindowState stepped = StateOf(listed);
    Activate(keyed);
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(App.MainFrame(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(stepped, StateOf(keyed));
    EXPECT_EQ(stepped.Tiers.size(), 1u);
    EXPECT_FALSE(stepped.DeleteEnabled);
    EXPECT_EQ(stepped.Undos, 1);
    EXPECT_EQ(stepped.Redos, 3);
    // The same states, the mark on the second.
    expected = told;
    expected[1] += " (current)";
    EXPECT_EQ(Rows(history), expected);
    EXPECT_EQ(Prompt.Beeps, 0);

    // A double click on the last state: three steps forward, as Ctrl+R three times.
    Activate(listed);
    QListWidgetItem* last = list->item(4);
    // Through the window, as the desktop delivers it: press, release, press with the double
    // click, release.
    QTest::mouseDClick(history->windowHandle(), Qt::LeftButton, {},
                       list->viewport()->mapTo(history, list->visualItemRect(last).center()));
    const WindowState forward = StateOf(listed);
    Activate(keyed);
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(App.MainFrame(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(forward, StateOf(keyed));
    EXPECT_EQ(forward.Tiers.size(), 2u);
    EXPECT_TRUE(forward.DeleteEnabled);
    EXPECT_EQ(Rows(history).back(), told.back() + " (current)");

    // Step To on the current state changes nothing. A new edit while the list is open shows at
    // once (a step selects tier 0, as Undo Changes does).
    Activate(listed);
    QTest::mouseClick(history->StepButton(), Qt::LeftButton);
    EXPECT_EQ(StateOf(listed), forward);
    Type(listed, PanelField::NumTiles, "9");
    expected = told;
    expected.push_back("Tier 0 tiles 12 -> 9 (current)");
    EXPECT_EQ(Rows(history), expected);
    // Two steps back and an edit: the undone states are gone.
    list->setCurrentRow(3);
    QTest::mouseClick(history->StepButton(), Qt::LeftButton);
    Type(listed, PanelField::TierHeight, "12");
    expected = {told[0], told[1], told[2], told[3], "Tier 0 height 11 -> 12 (current)"};
    EXPECT_EQ(Rows(history), expected);
}

} // namespace
