// The units beside the panel's length fields and results, and the tooltips saying what each
// field holds and each result measures, as a user meets them: hovering the real fields of the
// running program, before and after the display changes to centimetres from the menu.
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "commands/CommandIds.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"

#include <QHelpEvent>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolTip>

#include <string>
#include <vector>

namespace {

class CNoDialogs : public CShellDialogs {
public:
    SaveAnswer AskSaveChanges(const QString&) override { return SaveAnswer::Discard; }
    QString OpenFileName() override { return {}; }
    QString SaveFileName(const QString&) override { return {}; }
};

// The tooltip the desktop shows for w when the pointer rests on its middle, as plain text.
std::string HoverTip(QWidget* w) {
    QToolTip::hideText();
    const QPoint middle = w->rect().center();
    QHelpEvent hover(QEvent::ToolTip, middle, w->mapToGlobal(middle));
    QApplication::sendEvent(w, &hover);
    if (!QToolTip::isVisible())
        return std::string();
    return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText().toStdString();
}

// Clicks the toolbar's button of a command, as a user does.
bool ClickToolButton(CMainFrame& frame, int command) {
    for (QAction* a : frame.MainToolBar()->actions()) {
        if (a->data().toInt() != command)
            continue;
        QWidget* button = frame.MainToolBar()->widgetForAction(a);
        if (button == nullptr)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    return false;
}

struct Shown {
    const char* Name;
    CDimensionEdit* Field;
    // The start of its tooltip; a length's ends with its unit.
    std::string Tip;
    bool Length;
};

class PanelUnitsTest : public GuiTest {
protected:
    PanelUnitsTest() : App(Settings, nullptr, &Dialogs, &Prompt) {}

    std::vector<Shown> Fields() {
        CFrustorView* v = App.ActiveFrame()->View();
        return {
            {"Tier #", v->TierNum(), "Number of the current tier, 0 being the bottom tier", false},
            {"Number of Tiles", v->Field(PanelField::NumTiles), "How many identical tiles", false},
            {"Tile Thickness", v->Field(PanelField::Thickness), "Thickness of the current tier's",
             true},
            {"Stretch X", v->Field(PanelField::StretchX), "Stretch X: how much wider", true},
            {"Stretch Y", v->Field(PanelField::StretchY), "Stretch Y: the same across", true},
            {"Top Diameter", v->Field(PanelField::TopDiameter),
             "Diameter of the current tier at its top", true},
            {"Tier Height", v->Field(PanelField::TierHeight), "Height of the current tier", true},
            {"Bottom Diameter", v->Field(PanelField::BottomDiameter),
             "Diameter of the current tier at its bottom", true},
            {"Tile Top", v->TileTopResult(), "Width of a tile's top edge", true},
            {"Tile Height", v->TileHeightResult(),
             "Length of a tile from the middle of its top edge to the middle of its base edge, "
             "measured along the tile's face",
             true},
            {"Tile Base", v->TileBaseResult(), "Width of a tile's bottom (base) edge", true},
        };
    }
    // Every field as the user sees it: the unit shown beside a length (and none beside a count),
    // clear of the value's text, and the tooltip naming what it holds and, for a length, the unit.
    void ExpectUnits(const char* unit, const char* unitWords) {
        for (const Shown& s : Fields()) {
            SCOPED_TRACE(s.Name);
            QLabel* label = s.Field->UnitLabel();
            if (!s.Length) {
                EXPECT_TRUE(label == nullptr || !label->isVisible());
            } else {
                ASSERT_NE(label, nullptr);
                EXPECT_TRUE(label->isVisible());
                EXPECT_EQ(label->text().toStdString(), unit);
                // Inside the field at its right end, after the end of the value's text.
                const QRect at = label->geometry();
                EXPECT_GE(at.left(), 0);
                EXPECT_LE(at.right(), s.Field->width());
                EXPECT_GE(at.width(), label->fontMetrics().horizontalAdvance(label->text()));
                // The text stops before the unit, and the value fits in what is left.
                const QMargins margins = s.Field->textMargins();
                EXPECT_LE(s.Field->width() - margins.right(), at.left());
                EXPECT_LT(s.Field->fontMetrics().horizontalAdvance(s.Field->text()),
                          s.Field->width() - margins.left() - margins.right())
                    << s.Field->text().toStdString();
            }
            const std::string tip = HoverTip(s.Field);
            EXPECT_EQ(tip.rfind(s.Tip, 0), 0u) << tip;
            const std::string end = std::string(". ") + unitWords;
            if (s.Length)
                EXPECT_EQ(tip.substr(tip.size() - std::min(tip.size(), end.size())), end) << tip;
            else
                EXPECT_EQ(tip.find(" In "), std::string::npos) << tip;
        }
    }

    CMemorySettingsStore Settings;
    CNoDialogs Dialogs;
    CRecordingUserPrompt Prompt;
    CFrustorApp App;
};

TEST_F(PanelUnitsTest, LengthsShowTheirUnitAndEveryFieldSaysWhatItHolds) {
    ASSERT_TRUE(App.Start({}));
    CMainFrame* frame = App.MainFrame();
    ASSERT_TRUE(ActivateWindow(*frame));
    ExpectUnits("in", "In inches.");
    ASSERT_TRUE(ClickToolButton(*frame, CommandId::Metric));
    ASSERT_TRUE(App.ActiveFrame()->View()->Metric);
    ExpectUnits("cm", "In centimetres.");
    // Decimal inches again: the units follow back.
    ASSERT_TRUE(ClickToolButton(*frame, CommandId::Metric));
    ASSERT_FALSE(App.ActiveFrame()->View()->Metric);
    ExpectUnits("in", "In inches.");
    // A new window opens in the format the display settings keep: centimetres.
    ASSERT_TRUE(ClickToolButton(*frame, CommandId::Metric));
    ASSERT_TRUE(ClickMenuCommand(*frame, frame->Action(CommandId::FileNew)));
    ASSERT_TRUE(App.ActiveFrame()->View()->Metric);
    ExpectUnits("cm", "In centimetres.");
}

} // namespace
