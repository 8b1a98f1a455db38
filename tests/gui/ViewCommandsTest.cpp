// The view's commands with real widgets: the tier list commands, the change history, the display
// toggles and their menu state, the scaling dialog, the tile limits, the colours, selecting a
// tier with the mouse and the tile menu.
#include "ViewTestFixture.h"
#include "app/DocumentLink.h"
#include "commands/CommandIds.h"
#include "document/AssemblyScaling.h"
#include "document/DisplaySettings.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "units/Dimension.h"
#include "view/ChangeDimensionsDlg.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"
#include "view/LitSettingsDialog.h"
#include "view/NotifyButton.h"
#include "view/PrintItemsDlg.h"
#include "view/TierSpin.h"
#include "view/TileLimitsDialog.h"
#include "view/ViewPrinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// Runs menu commands, panel edits, mouse clicks and print jobs against a live CFrustorView and
// checks what each does to the tiers, the selection, the undo history and the stored settings.
// Start builds the view on the document, so a test that needs special model flags or stored
// settings sets them before it. The hooks RunDialog, RunMenu and ChooseColor replace modal
// windows: a test installs one, runs the command, and the hook works the real dialog or menu and
// answers for the user. Prompt collects messages and beeps for checking. The print tests build on
// the same fixture and send their output to PDF files.
Tier MakeTier(double bottom, double top, COLORREF color = DefaultTierColor) {
    Tier t;
    t.BottomDiameter = bottom;
    t.TopDiameter = top;
    t.Color = color;
    return t;
}

// The three-tier stack of the tier list examples: bottom/top 20/18, 18/15, 15/10.
std::vector<Tier> ThreeTiers() {
    // Each tier's top equals the next one's bottom, so the stack has no steps. Red, green and blue
    // let a test tell from a pixel or a colour value which tier it has.
    return {MakeTier(20, 18, Rgb(200, 0, 0)), MakeTier(18, 15, Rgb(0, 200, 0)),
            MakeTier(15, 10, Rgb(0, 0, 200))};
}

class ViewCommandsTest : public ViewTest {
protected:
    // With no tiers given, the view works on the tiers the document already has; after NewDocument
    // that is one tier of 16 at the bottom, 3 at the top and 10 high.
    void Start(const std::vector<Tier>& tiers = {}) { StartSolvedView(tiers); }
    void Select(int tier) { View->SelectTier(tier); }
    // Replaces the field's text and commits it with Return, so each call that changes a value
    // makes one history entry.
    void TypeInto(PanelField field, const QString& text) {
        CDimensionEdit* f = View->Field(field);
        f->setFocus(Qt::MouseFocusReason);
        f->selectAll();
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Return);
    }
    // A client point on a tile of tier, found by scanning the drawing; (-1, -1) when none.
    QPoint PointOnTier(int tier) {
        // Steps of 3 pixels keep the scan short, and the margins skip the edges of the drawing.
        // The first hit in the topmost row wins. The answer comes from the drawn picture, so
        // callers paint the view beforehand.
        for (int y = View->ModelRect.Top + 2; y < View->ModelRect.Bottom - 50; y += 3)
            for (int x = View->ModelRect.Left + 50; x < View->ModelRect.Right; x += 3)
                if (View->TierAtPoint(x, y) == tier)
                    return QPoint(x, y);
        // Callers assert that x is not negative before they click, so a tier that is out of sight
        // fails the test there.
        return QPoint(-1, -1);
    }
};

// One row of the tier list table: the starting stack, the command, and the stack and selection it
// must leave.
struct ListCase {
    const char* Name;
    // True loads the 20/18, 18/15, 15/10 stack; false keeps the single 16/3 tier of a new
    // document.
    bool ThreeTiers;
    int Selected;
    int Command;
    // Bottom and top diameters of every tier afterwards, bottom first.
    std::vector<std::pair<double, double>> Diameters;
    int Selection;
};

TEST_F(ViewCommandsTest, TierListCommandsGiveTheirTiersSelectionAndSpinRange) {
    // An inserted tier has one diameter at both ends, taken from the joint where it goes in, so
    // the stack stays continuous. Above tier 1 of 20/18, 18/15, 15/10 comes 15/15 at index 2;
    // below it comes 18/18 at index 1, and the old tier 1 moves up. Turning over reverses the
    // order and swaps the ends of each tier, so 15/10 becomes 10/15 at index 0.
    const std::vector<ListCase> cases = {
        {"new on top", false, 0, CommandId::NewTierTop, {{16, 3}, {3, 3}}, 1},
        {"new on bottom", false, 0, CommandId::NewTierBottom, {{16, 16}, {16, 3}}, 0},
        {"insert above 1",
         true,
         1,
         CommandId::InsertAbove,
         {{20, 18}, {18, 15}, {15, 15}, {15, 10}},
         2},
        {"insert below 1",
         true,
         1,
         CommandId::InsertBelow,
         {{20, 18}, {18, 18}, {18, 15}, {15, 10}},
         1},
        {"insert above the top",
         true,
         2,
         CommandId::InsertAbove,
         {{20, 18}, {18, 15}, {15, 10}, {10, 10}},
         3},
        {"insert below 0",
         true,
         0,
         CommandId::InsertBelow,
         {{20, 20}, {20, 18}, {18, 15}, {15, 10}},
         0},
        {"delete the top", true, 2, CommandId::DeleteTier, {{20, 18}, {18, 15}}, 1},
        {"delete tier 0", true, 0, CommandId::DeleteTier, {{18, 15}, {15, 10}}, 0},
        {"upside-down", true, 2, CommandId::TurnUpsideDown, {{10, 15}, {15, 18}, {18, 20}}, 0},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new document and a new view for each row, so that the history depth of 1 checked below
        // counts this row's command alone.
        Doc.Doc().NewDocument(Settings);
        delete View;
        Start(c.ThreeTiers ? ThreeTiers() : std::vector<Tier>{});
        Select(c.Selected);
        // Copied before the command runs, to compare with what the undo gives back.
        const std::vector<Tier> before = Model().Tiers;
        // Read now because the same index may belong to another tier once the command has run.
        const COLORREF modelColor = Model().TierAt(c.Selected)->Color;
        ASSERT_TRUE(View->CommandState(c.Command).Enabled);
        ASSERT_TRUE(View->RunCommand(c.Command));
        ASSERT_EQ(Model().TierCount(), static_cast<int>(c.Diameters.size()));
        for (int i = 0; i < Model().TierCount(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Model().TierAt(i)->BottomDiameter, c.Diameters[i].first);
            EXPECT_EQ(Model().TierAt(i)->TopDiameter, c.Diameters[i].second);
            EXPECT_EQ(Model().TierAt(i)->Solved, 1);
        }
        EXPECT_EQ(View->CurrentTier(), c.Selection);
        EXPECT_EQ(View->Spin()->Pos(), c.Selection);
        // Positions count from 0, so three tiers give the spin a highest position of 2.
        EXPECT_EQ(View->Spin()->High(), Model().TierCount() - 1);
        // The panel shows the selected tier.
        EXPECT_EQ(View->Field(PanelField::BottomDiameter)->GetValue(),
                  Model().TierAt(c.Selection)->BottomDiameter);
        EXPECT_EQ(View->Field(PanelField::TopDiameter)->GetValue(),
                  Model().TierAt(c.Selection)->TopDiameter);
        // One entry, even where the command changes several tiers, as turning over does; a single
        // undo must take back the whole of it.
        EXPECT_EQ(HistoryDepth(), 1);
        EXPECT_TRUE(Doc.IsModified());
        // A tier that was added takes the colour of the one selected before. Deleting and turning
        // over add nothing, so they are left out.
        if (c.Command == CommandId::InsertAbove || c.Command == CommandId::InsertBelow ||
            c.Command == CommandId::NewTierTop || c.Command == CommandId::NewTierBottom)
            EXPECT_EQ(Model().TierAt(c.Selection)->Color, modelColor);
        // One undo gives back the stack as it was.
        ASSERT_TRUE(View->UndoChanges());
        ASSERT_EQ(Model().TierCount(), static_cast<int>(before.size()));
        for (int i = 0; i < Model().TierCount(); ++i)
            EXPECT_EQ(Model().TierAt(i)->TopDiameter, before[i].TopDiameter);
    }
}

TEST_F(ViewCommandsTest, DeleteIsGreyedWithOneTierAndDoesNothing) {
    Start();
    EXPECT_FALSE(View->CommandState(CommandId::DeleteTier).Enabled);
    // Run in spite of the greyed state, since the command itself must also keep the last tier.
    View->RunCommand(CommandId::DeleteTier);
    EXPECT_EQ(Model().TierCount(), 1);
    EXPECT_EQ(HistoryDepth(), 0);
}

TEST_F(ViewCommandsTest, SixteenUndosSucceedAfterTwentyChangesAndTheSeventeenthBeeps) {
    Start(ThreeTiers());
    Select(2);
    // Heights 11 to 30, one history entry each, which is more than the history can step back
    // through.
    for (int i = 1; i <= 20; ++i)
        TypeInto(PanelField::TierHeight, QString::number(10 + i));
    ASSERT_EQ(Model().TierAt(2)->Height, 30.0);
    // Cleared by hand so that the flag found set after the undos can come only from stepping the
    // history.
    Doc.Doc().SetModified(false);
    for (int i = 1; i <= 16; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(View->UndoChanges());
        EXPECT_EQ(Prompt.Beeps, 0);
        // Tier 2 was selected during the edits; an undo puts the selection back to tier 0.
        EXPECT_EQ(View->CurrentTier(), 0);
        EXPECT_EQ(View->Spin()->Pos(), 0);
    }
    // The tier 2 height of the state before the fifth change.
    EXPECT_EQ(Model().TierAt(2)->Height, 14.0);
    // The panel follows the selection, so it shows tier 0's height and not the 14 just restored in
    // tier 2.
    EXPECT_EQ(View->Field(PanelField::TierHeight)->GetValue(), Model().TierAt(0)->Height);
    // Sixteen steps back from the 20th change reach the state after the 4th, height 10 + 4 = 14.
    // The history goes no further, so this call fails, beeps and leaves the model alone.
    EXPECT_FALSE(View->UndoChanges());
    EXPECT_EQ(Prompt.Beeps, 1);
    EXPECT_EQ(Model().TierAt(2)->Height, 14.0);
    // Stepping the history changed the design: closing must ask to save.
    EXPECT_TRUE(Doc.IsModified());
    // One step forward gives the state after the 5th change, 10 + 5 = 15, so the failed undo did
    // not disturb the place in the history.
    ASSERT_TRUE(View->RedoChanges());
    EXPECT_EQ(Model().TierAt(2)->Height, 15.0);
}

TEST_F(ViewCommandsTest, UndoAndRedoOfANewDocumentBeepAndChangeNothing) {
    Start();
    EXPECT_FALSE(View->UndoChanges());
    EXPECT_FALSE(View->RedoChanges());
    // One beep for each of the two refused steps.
    EXPECT_EQ(Prompt.Beeps, 2);
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(ViewCommandsTest, MetricShowsCentimetresWritesTheStoreAndGreysDecimal) {
    // A second window opened before keeps its own inches.
    CMemorySettingsStore otherSettings;
    // The second view has its own document and its own store, so a change of format reaching it
    // could come only through something the two views share.
    CFrustorDocLink otherDoc(otherSettings, Prompt);
    QWidget otherWindow;
    auto* other = new CFrustorView(otherDoc, Prompt, &otherWindow);
    other->resize(800, 600);
    other->OnInitialUpdate();
    Start();
    EXPECT_TRUE(View->CommandState(CommandId::Decimal).Enabled);
    EXPECT_FALSE(View->CommandState(CommandId::Decimal).Checked);
    View->RunCommand(CommandId::Metric);
    EXPECT_TRUE(View->CommandState(CommandId::Metric).Checked);
    EXPECT_TRUE(View->CommandState(CommandId::Decimal).Checked);
    EXPECT_FALSE(View->CommandState(CommandId::Decimal).Enabled);
    // The fields that hold a length. The number of tiles is a count and has no unit to switch.
    for (PanelField f :
         {PanelField::Thickness, PanelField::StretchX, PanelField::StretchY,
          PanelField::TopDiameter, PanelField::TierHeight, PanelField::BottomDiameter}) {
        EXPECT_EQ(View->Field(f)->GetFormat(), DF_CM);
        EXPECT_EQ(other->Field(f)->GetFormat(), DF_INCH | DF_FRAC);
    }
    // Only the text changes: 10 inches x 2.54 = 25.4, while GetValue goes on giving inches.
    EXPECT_EQ(View->Field(PanelField::TierHeight)->text(), QStringLiteral("25.4"));
    EXPECT_EQ(View->Field(PanelField::TierHeight)->GetValue(), 10.0);
    EXPECT_EQ(other->Field(PanelField::TierHeight)->text(), QStringLiteral("10"));
    // The setting has to arrive in two places: the store, for later documents, and the model
    // itself.
    const DisplaySettings stored = ReadDisplaySettings(Settings);
    EXPECT_TRUE(stored.Metric);
    EXPECT_TRUE(stored.Decimal);
    EXPECT_TRUE(Model().Metric);
    EXPECT_TRUE(Model().Decimal);
    // Metric off leaves decimals on.
    View->RunCommand(CommandId::Metric);
    // Switching to Metric turned Decimal on; switching back does not turn it off again, but makes
    // its menu item usable.
    EXPECT_TRUE(View->CommandState(CommandId::Decimal).Checked);
    EXPECT_TRUE(View->CommandState(CommandId::Decimal).Enabled);
    // The default of -1 tells a stored 0 apart from a value that was never written.
    EXPECT_EQ(Settings.GetInt("Display Settings", "Metric", -1), 0);
    EXPECT_EQ(Settings.GetInt("Display Settings", "Dec", -1), 1);
    // Display formats are not part of the undo history.
    EXPECT_EQ(HistoryDepth(), 0);
}

// One menu toggle with the state it starts in and the state one use must give.
struct ToggleCase {
    const char* Name;
    int Command;
    // The menu state before and after one use.
    CCommandState Before, After;
};

// A store edited to Metric 1 with Dec 0 once gave the fields a format they refuse: a box
// "DF_CM not allowed with DF_FRAC" for each of nine fields, at the first drawing and on every
// resize. Metric forces decimals, so the panel shows centimetres and no box appears.
TEST_F(ViewCommandsTest, AStoreWithMetricButNotDecimalShowsDecimalCentimetres) {
    // Both values must be in the store before NewDocument, which is handed the store, and before
    // the view is built.
    Settings.SetInt("Display Settings", "Dec", 0);
    Settings.SetInt("Display Settings", "Metric", 1);
    Doc.Doc().NewDocument(Settings);
    Start();
    // Sizes the window and the view anew, then lets the event loop run so that the painting and
    // layout that follow take place before the messages are checked.
    Window.resize(900, 700);
    View->resize(900, 700);
    QTest::qWait(20);
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one message.
    EXPECT_TRUE(Prompt.Messages.empty()) << Prompt.Messages.front();
    // 16 x 2.54 = 40.64, and the thickness below is 0.125 x 2.54 = 0.3175, shown as 0.318.
    EXPECT_EQ(View->Field(PanelField::BottomDiameter)->text(), QStringLiteral("40.64"));
    EXPECT_EQ(View->Field(PanelField::Thickness)->text(), QStringLiteral("0.318"));
    EXPECT_TRUE(View->CommandState(CommandId::Decimal).Checked);
}

TEST_F(ViewCommandsTest, TogglesChangeTheirMenuStateAndTwoUsesGiveItBack) {
    // Each pair is Enabled, then Checked. Light, sticky and smooth start switched on, so their
    // first use takes the check mark away.
    const std::vector<ToggleCase> cases = {
        {"wireframe", CommandId::Wireframe, {true, false}, {true, true}},
        {"exploded", CommandId::ExplodedView, {true, false}, {true, true}},
        {"light", CommandId::LightSource, {true, true}, {true, false}},
        {"sticky", CommandId::Sticky, {true, true}, {true, false}},
        {"smooth", CommandId::SmoothRotation, {true, true}, {true, false}},
        {"miter", CommandId::MiterAll, {true, false}, {true, true}},
        {"decimal", CommandId::Decimal, {true, false}, {true, true}},
    };
    Start(ThreeTiers());
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(View->CommandState(c.Command).Enabled, c.Before.Enabled);
        EXPECT_EQ(View->CommandState(c.Command).Checked, c.Before.Checked);
        View->RunCommand(c.Command);
        EXPECT_EQ(View->CommandState(c.Command).Checked, c.After.Checked);
        View->RunCommand(c.Command);
        EXPECT_EQ(View->CommandState(c.Command).Checked, c.Before.Checked);
    }
    // A toggle that is used does not become an undo step, not even the mitre, which does mark the
    // document as changed.
    EXPECT_EQ(HistoryDepth(), 0);
}

TEST_F(ViewCommandsTest, MiterOffClearsAndGreysSkinOnly) {
    Start();
    // Skin Only makes sense for mitred tiles alone, so it starts greyed and becomes usable once
    // the mitre is on.
    EXPECT_FALSE(View->CommandState(CommandId::SkinOnly).Enabled);
    View->RunCommand(CommandId::MiterAll);
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_TRUE(Model().Mitered);
    ASSERT_TRUE(View->CommandState(CommandId::SkinOnly).Enabled);
    View->RunCommand(CommandId::SkinOnly);
    EXPECT_TRUE(View->CommandState(CommandId::SkinOnly).Checked);
    View->RunCommand(CommandId::MiterAll);
    // The flag itself must go, not just the check mark; otherwise it would still be set when the
    // mitre is switched on again.
    EXPECT_FALSE(View->SkinOnly);
    EXPECT_FALSE(View->CommandState(CommandId::SkinOnly).Enabled);
}

TEST_F(ViewCommandsTest, DiameterInterpretationChecksOnlyWhenBothFlagsAgree) {
    // Set before Start to give a mixed state that neither menu item describes: one flag says
    // inscribed, the other does not.
    Model().Inscribed = true;
    Model().Interior = false;
    Start();
    EXPECT_FALSE(View->CommandState(CommandId::Inscribed).Checked);
    EXPECT_FALSE(View->CommandState(CommandId::Circumscribed).Checked);
    View->RunCommand(CommandId::Circumscribed);
    EXPECT_TRUE(View->CommandState(CommandId::Circumscribed).Checked);
    EXPECT_FALSE(Model().Inscribed);
    EXPECT_FALSE(Model().Interior);
    EXPECT_TRUE(Doc.IsModified());
    // Kept to show that the next command solves the tier again: the same diameter read another way
    // gives another tile base.
    const double circumscribed = Model().TierAt(0)->TileBase;
    View->RunCommand(CommandId::Inscribed);
    EXPECT_TRUE(View->CommandState(CommandId::Inscribed).Checked);
    EXPECT_NE(Model().TierAt(0)->TileBase, circumscribed);
}

TEST_F(ViewCommandsTest, AllButtonsGiveEveryTierTheValueWithOneHistoryEntry) {
    Start(ThreeTiers());
    Select(1);
    // SetValue only fills the field; the button press is what carries the value to the three
    // tiers.
    View->Field(PanelField::NumTiles)->SetValue(12);
    QTest::mouseClick(View->AllNTilesButton(), Qt::LeftButton);
    for (const Tier& t : Model().Tiers) {
        EXPECT_EQ(t.NumTiles, 12.0);
        EXPECT_EQ(t.Solved, 1);
    }
    // The selection stays on tier 1 although the other tiers were changed too.
    EXPECT_EQ(View->CurrentTier(), 1);
    EXPECT_EQ(HistoryDepth(), 1);
    // Every tier already has 12 tiles: nothing is recorded.
    QTest::mouseClick(View->AllNTilesButton(), Qt::LeftButton);
    // Still 1: the second press found nothing to change. An entry here would cost the user an undo
    // that does nothing.
    EXPECT_EQ(HistoryDepth(), 1);
    View->Field(PanelField::Thickness)->SetValue(0.25);
    QTest::mouseClick(View->AllThickButton(), Qt::LeftButton);
    for (const Tier& t : Model().Tiers)
        EXPECT_EQ(t.Thickness, 0.25);
    EXPECT_EQ(HistoryDepth(), 2);
}

TEST_F(ViewCommandsTest, ChangeDimensionsWithADesiredDiameterDoublesTheAssembly) {
    Start();
    std::vector<std::string> shown;
    // The hook notes the dialog's texts in the order they are compared below: current height,
    // current diameter, then both factors and the desired height after the new diameter.
    View->RunDialog = [&shown](QDialog& d) {
        auto& dlg = dynamic_cast<CChangeDimensionsDlg&>(d);
        shown.push_back(dlg.CurrentHeightField()->text().toStdString());
        shown.push_back(dlg.CurrentDiameterField()->text().toStdString());
        EXPECT_TRUE(dlg.KeepProportionalBox()->isChecked());
        EXPECT_TRUE(dlg.DiameterFactorField()->isHidden());
        // 32 / 16 gives a diameter factor of 2. With proportions kept, the height factor becomes 2
        // as well and the desired height 10 x 2 = 20. The hidden diameter factor is kept up to
        // date too.
        dlg.DesiredDiameterField()->setText(QStringLiteral("32"));
        shown.push_back(dlg.HeightFactorField()->text().toStdString());
        shown.push_back(dlg.DiameterFactorField()->text().toStdString());
        shown.push_back(dlg.DesiredHeightField()->text().toStdString());
        dlg.accept();
        return dlg.result();
    };
    View->RunCommand(CommandId::ChangeDimensions);
    EXPECT_EQ(shown, (std::vector<std::string>{"10.000", "16.000", "2.000", "2.000", "20.000"}));
    const Tier& t = *Model().TierAt(0);
    EXPECT_EQ(t.BottomDiameter, 32.0);
    EXPECT_EQ(t.TopDiameter, 6.0);
    EXPECT_EQ(t.Height, 20.0);
    // Scaling changes diameters and heights but leaves the thickness as it was.
    EXPECT_EQ(t.Thickness, 0.125);
    EXPECT_EQ(View->Field(PanelField::BottomDiameter)->GetValue(), 32.0);
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(HistoryDepth(), 1);
    // The height and both diameters come back with one undo, as the dialog made a single entry.
    ASSERT_TRUE(View->UndoChanges());
    EXPECT_EQ(Model().TierAt(0)->BottomDiameter, 16.0);
    EXPECT_EQ(Model().TierAt(0)->Height, 10.0);
}

TEST_F(ViewCommandsTest, ChangeDimensionsShowsInchesInMetricAndRefusesAZeroFactor) {
    Start();
    View->RunCommand(CommandId::Metric);
    int refusals = 0;
    View->RunDialog = [this, &refusals](QDialog& d) {
        auto& dlg = dynamic_cast<CChangeDimensionsDlg&>(d);
        // The view is in metric by now, yet the dialog shows 10 inches and not 25.4.
        EXPECT_EQ(dlg.CurrentHeightField()->text(), QStringLiteral("10.000"));
        // With proportions off, the diameter factor gets a field of its own and the height factor
        // stays at 1, which is why the height is still 10 at the end.
        dlg.KeepProportionalBox()->setChecked(false);
        EXPECT_FALSE(dlg.DiameterFactorField()->isHidden());
        dlg.DiameterFactorField()->setText(QStringLiteral("0"));
        dlg.accept();
        // A refused accept leaves the dialog usable, so the test goes on with the same one.
        refusals += dlg.result() == QDialog::Accepted ? 0 : 1;
        EXPECT_EQ(Prompt.Messages, std::vector<std::string>{"Scale Value(s) must be > 0.0"});
        // Factors may be typed as fractions: 16 x 1/2 = 8.
        dlg.DiameterFactorField()->setText(QStringLiteral("1/2"));
        EXPECT_EQ(dlg.DesiredDiameterField()->text(), QStringLiteral("8.000"));
        dlg.accept();
        return dlg.result();
    };
    View->RunCommand(CommandId::ChangeDimensions);
    EXPECT_EQ(refusals, 1);
    // The panel's centimetres read back into inches, to the last bit or so.
    EXPECT_DOUBLE_EQ(Model().TierAt(0)->BottomDiameter, 8.0);
    EXPECT_DOUBLE_EQ(Model().TierAt(0)->Height, 10.0);
}

// A height factor of 1e308 made every height infinite, and the saved file could not be opened
// again. The dialog now refuses it and stays open; the design stays as it was.
TEST_F(ViewCommandsTest, ChangeDimensionsRefusesAFactorThatMakesTheDesignTooLarge) {
    Start();
    int refusals = 0;
    View->RunDialog = [this, &refusals](QDialog& d) {
        auto& dlg = dynamic_cast<CChangeDimensionsDlg&>(d);
        QLineEdit* factor = dlg.HeightFactorField();
        factor->setFocus(Qt::MouseFocusReason);
        factor->selectAll();
        // 10 x 1e308 is 1e309, past the largest double of about 1.8e308, so the product would be
        // infinite.
        QTest::keyClicks(factor, QStringLiteral("1e308"));
        dlg.accept();
        refusals += dlg.result() == QDialog::Accepted ? 0 : 1;
        EXPECT_EQ(Prompt.Messages, std::vector<std::string>{ScalingMessages::TooLarge});
        return static_cast<int>(QDialog::Rejected);
    };
    View->RunCommand(CommandId::ChangeDimensions);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(Model().TierAt(0)->Height, 10.0);
    EXPECT_EQ(Model().TierAt(0)->BottomDiameter, 16.0);
    EXPECT_EQ(HistoryDepth(), 0);
    // Saving and opening again in a separate document shows that the values left in the design are
    // ones the file reader accepts.
    QTemporaryDir folder;
    const std::string path = folder.filePath("kept.tir").toStdString();
    std::string error;
    ASSERT_TRUE(Doc.Doc().SaveDocument(path, error)) << error;
    CFrustorDoc again;
    AssemblyFileResult result;
    EXPECT_TRUE(again.OpenDocument(path, Settings, result)) << result.Error;
}

TEST_F(ViewCommandsTest, CancelledChangeDimensionsRecordsNothing) {
    Start();
    View->RunDialog = [](QDialog& d) {
        // 40 over the current 10 would be a factor of 4; answering Rejected must drop it.
        dynamic_cast<CChangeDimensionsDlg&>(d).DesiredHeightField()->setText("40");
        return static_cast<int>(QDialog::Rejected);
    };
    View->RunCommand(CommandId::ChangeDimensions);
    EXPECT_EQ(Model().TierAt(0)->Height, 10.0);
    EXPECT_EQ(HistoryDepth(), 0);
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(ViewCommandsTest, AClickOnATileSelectsItsTierAndTheRotatorNeverSelects) {
    Start(ThreeTiers());
    // TierAtPoint needs a drawn picture, so the view is painted before a point is looked for.
    View->repaint();
    const QPoint p = PointOnTier(2);
    ASSERT_GE(p.x(), 0);
    // Taken at the same pixel before and after the click, so that only the highlight can change
    // its colour.
    const QRgb before = View->grab().toImage().pixel(p);
    QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(View->CurrentTier(), 2);
    EXPECT_EQ(View->Spin()->Pos(), 2);
    EXPECT_EQ(View->Field(PanelField::TopDiameter)->GetValue(), 10.0);
    EXPECT_EQ(View->Field(PanelField::BottomDiameter)->GetValue(), 15.0);
    // Tier 2 was blue; now it is drawn in the yellow highlight.
    const QRgb after = View->grab().toImage().pixel(p);
    // Channels are compared with each other rather than with fixed values, because shading changes
    // how bright a tile is. Yellow has both red and green above blue.
    EXPECT_GT(qBlue(before), qRed(before));
    EXPECT_GT(qRed(after), qBlue(after));
    EXPECT_GT(qGreen(after), qBlue(after));
    // A press in the rotation square turns and selects nothing.
    const QPoint rotator(View->RotatorRect.Left + 20, View->RotatorRect.Top + 2);
    // Press and release are sent apart, so that the selection can be checked while the model is
    // being turned.
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, rotator);
    EXPECT_EQ(View->CurrentTier(), 2);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, rotator);
    // After the release the rates must be 0, or the model would go on turning.
    EXPECT_EQ(View->Scene.Rotation.AzimuthRate, 0.0);
    EXPECT_EQ(View->Scene.Rotation.ElevationRate, 0.0);
}

TEST_F(ViewCommandsTest, ADoubleClickSelectsAndTheBackgroundChangesNothing) {
    Start(ThreeTiers());
    View->repaint();
    const QPoint p = PointOnTier(1);
    ASSERT_GE(p.x(), 0);
    // Five pixels in from the corner lies inside the drawing but clear of the stack.
    const QPoint empty(View->ModelRect.Left + 5, View->ModelRect.Top + 5);
    QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_EQ(View->CurrentTier(), 0);
    // A click on the background still takes the focus out of the panel, which is how a pending
    // edit gets committed.
    EXPECT_TRUE(View->hasFocus());
    QTest::mouseDClick(View, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(View->CurrentTier(), 1);
    // Selecting is not a change to the design, so it leaves neither a history entry nor a modified
    // mark.
    EXPECT_EQ(HistoryDepth(), 0);
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(ViewCommandsTest, TheMenuKeyOpensTheTileMenuAtTheDrawingsCorner) {
    Start(ThreeTiers());
    View->repaint();
    // Set to a point other than the corner, so that the check below shows the key press really
    // moved it.
    View->ContextPoint = {400, 300};
    std::vector<bool> enabled;
    View->RunMenu = [&enabled](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            enabled.push_back(a->isEnabled());
    };
    // The event carries the middle of the view as its position; for a keyboard request the view
    // must put the drawing's corner in its place.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(400, 300));
    QCoreApplication::sendEvent(View, &key);
    EXPECT_EQ(View->ContextPoint.X, View->ModelRect.Left);
    EXPECT_EQ(View->ContextPoint.Y, View->ModelRect.Top);
    // The corner is background, so Move Tile is greyed, while Set Tier Color stays usable.
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
}

TEST_F(ViewCommandsTest, AFlatAssemblyGivesNoHeightFactorAndNoDivisionByZero) {
    // A height of 0 can come from a flat stack, and the dialog divides the desired height by the
    // current one.
    CChangeDimensionsDlg dialog(0.0, 16.0, 0.125, 16.0, Prompt);
    dialog.DesiredHeightField()->setText(QStringLiteral("5"));
    // 5 / 0 gives no factor, so the field keeps its 1.0 and the diameter stays at 16.
    EXPECT_EQ(dialog.HeightFactorField()->text(), QStringLiteral("1.0"));
    EXPECT_EQ(dialog.DesiredDiameterField()->text(), QStringLiteral("16.000"));
    dialog.DesiredDiameterField()->setText(QStringLiteral("8"));
    // The diameter still works as a base: 8 / 16 = 0.5, used for both factors, and 0 x 0.5 leaves
    // the height at 0.
    EXPECT_EQ(dialog.HeightFactorField()->text(), QStringLiteral("0.500"));
    EXPECT_EQ(dialog.DesiredHeightField()->text(), QStringLiteral("0.000"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.DiameterFactor(), 0.5);
}

// Every text of a dialog shows whole inside it, whatever font the desktop gives it.
void ExpectTextsFit(QWidget& dialog) {
    // findChildren searches the whole tree below the dialog, so labels inside nested widgets are
    // measured as well.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        // A wrapped label fits when it is tall enough for its lines at its present width; an
        // unwrapped one when it is as wide as its text.
        if (label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        else
            EXPECT_GE(label->width(), label->sizeHint().width());
        // geometry() is relative to the label's parent, so this comparison suits labels that sit
        // directly on the dialog.
        EXPECT_TRUE(dialog.rect().contains(label->geometry()));
    }
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        EXPECT_GE(box->width(), box->sizeHint().width());
}

TEST_F(ViewCommandsTest, TheDialogsShowTheirWholeTextsInLargerFonts) {
    for (int points : {8, 10, 13}) {
        SCOPED_TRACE(points);
        QWidget parent;
        QFont font = parent.font();
        font.setPointSize(points);
        parent.setFont(font);
        // The dialogs are measured without being shown, so their sizes must already be right when
        // the constructor returns.
        CTileLimitsDialog limits(DF_INCH | DF_FRAC, 0.0, 0.0, &parent);
        ExpectTextsFit(limits);
        CChangeDimensionsDlg scaling(10.0, 16.0, 10.0, 16.0, Prompt, &parent);
        ExpectTextsFit(scaling);
    }
}

TEST_F(ViewCommandsTest, AClickCommitsAPendingEditBeforeSelecting) {
    Start(ThreeTiers());
    View->repaint();
    const QPoint p = PointOnTier(1);
    ASSERT_GE(p.x(), 0);
    // A change that leaves the tiers where they are on the screen.
    CDimensionEdit* thickness = View->Field(PanelField::Thickness);
    thickness->setFocus(Qt::MouseFocusReason);
    thickness->selectAll();
    // No Return and no Tab follows: the edit is still pending when the mouse goes down on the
    // drawing.
    QTest::keyClicks(thickness, QStringLiteral("0.25"));
    QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier, p);
    // The value belongs to tier 0, where it was typed. If the click selected first, the 0.25 would
    // end up in tier 1.
    EXPECT_EQ(Model().TierAt(0)->Thickness, 0.25);
    EXPECT_EQ(View->CurrentTier(), 1);
    // One entry, for the thickness; the selection adds none.
    EXPECT_EQ(HistoryDepth(), 1);
}

TEST_F(ViewCommandsTest, TheTileMenuGreysMoveTileOffATileAndColoursTheTierOnOne) {
    Start(ThreeTiers());
    View->repaint();
    std::vector<std::pair<QString, bool>> items;
    QAction* chosen = nullptr;
    // The index of the menu item to trigger; a negative value just lists the items.
    int choose = -1;
    View->RunMenu = [&](QMenu& menu, const QPoint&) {
        items.clear();
        for (QAction* a : menu.actions())
            items.push_back({a->text(), a->isEnabled()});
        if (choose >= 0) {
            chosen = menu.actions()[choose];
            chosen->trigger();
        }
    };
    int colourDialogs = 0;
    // Gets the colour by reference, both to see what the chooser opens on and to give the new one
    // back. Returning true stands for OK.
    View->ChooseColor = [&](COLORREF& c) {
        ++colourDialogs;
        // The chooser opens on the colour the tier has (tier 1's green).
        EXPECT_EQ(c, Rgb(0, 200, 0));
        c = Rgb(0, 0, 255);
        return true;
    };
    // The background in the top corner of the drawing.
    const QPoint empty(View->ModelRect.Left + 5, View->ModelRect.Top + 5);
    ASSERT_EQ(View->TierAtPoint(empty.x(), empty.y()), -1);
    // Item 1 is Set Tier Color, which is enabled even over the background.
    choose = 1;
    View->ShowTileMenu(empty);
    const std::vector<std::pair<QString, bool>> greyed = {{"&Move Tile", false},
                                                          {"Set Tier &Color", true}};
    EXPECT_EQ(items, greyed);
    // Off a tile there is no tier to colour, so triggering the item must not open the chooser.
    EXPECT_EQ(colourDialogs, 0);

    const QPoint onTier1 = PointOnTier(1);
    ASSERT_GE(onTier1.x(), 0);
    View->ShowTileMenu(onTier1);
    EXPECT_TRUE(items[0].second);
    EXPECT_EQ(colourDialogs, 1);
    // The tier under the pointer is coloured, although tier 0 is the one selected.
    EXPECT_EQ(Model().TierAt(1)->Color, Rgb(0, 0, 255));
    EXPECT_EQ(Model().TierAt(0)->Color, Rgb(200, 0, 0));
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(HistoryDepth(), 1);
    ASSERT_TRUE(View->UndoChanges());
    EXPECT_EQ(Model().TierAt(1)->Color, Rgb(0, 200, 0));
}

TEST_F(ViewCommandsTest, MoveTileMovesTheTileOutATenth) {
    Start(ThreeTiers());
    View->repaint();
    const QPoint p = PointOnTier(1);
    ASSERT_GE(p.x(), 0);
    int moved = 0;
    View->RunMenu = [&](QMenu& menu, const QPoint&) {
        // The menu actions work on ContextPoint, so it has to be set before the menu runs.
        EXPECT_EQ(View->TierAtPoint(View->ContextPoint.X, View->ContextPoint.Y), 1);
        menu.actions()[0]->trigger();
        ++moved;
    };
    // The centre and the centroids are copied before the move, as the move changes the tile model
    // they come from.
    const C3DPoint centre = View->Scene.Model.TileModel.Centre();
    std::vector<C3DPoint> centroids;
    for (int i = 0; i < View->Scene.Model.TileModel.Count(); ++i)
        centroids.push_back(View->Scene.Model.TileModel.Get(i)->Centroid());
    View->ShowTileMenu(p);
    ASSERT_EQ(moved, 1);
    int changed = 0;
    for (int i = 0; i < View->Scene.Model.TileModel.Count(); ++i) {
        const C3DPoint now = View->Scene.Model.TileModel.Get(i)->Centroid();
        // An exact comparison is right here: a tile that was not moved has not been calculated
        // again.
        if (now.x == centroids[i].x && now.y == centroids[i].y && now.z == centroids[i].z)
            continue;
        ++changed;
        // rfind with position 0 tests for a prefix, so this says that the tile's name begins with
        // Tier 1.
        EXPECT_EQ(View->Scene.Model.TileModel.Get(i)->Name().rfind("Tier 1", 0), 0u);
        // The shift is a tenth of the tile's distance from the centre: a tile 7 out in x moves by
        // 0.7, and one at the centre would stay.
        EXPECT_NEAR(now.x - centroids[i].x, 0.1 * (centroids[i].x - centre.x), 1e-9);
        EXPECT_NEAR(now.z - centroids[i].z, 0.1 * (centroids[i].z - centre.z), 1e-9);
    }
    EXPECT_EQ(changed, 1);
}

TEST_F(ViewCommandsTest, TileLimitsColourTheResultsAndCancelKeepsThem) {
    // An upright tier with eight tiles: 20 x tan(22.5) = 8.28 wide even before the mitre, so well
    // above the limit of 5 set below.
    Start({MakeTier(20, 20)});
    View->RunCommand(CommandId::MiterAll);
    ASSERT_GT(View->TileTopResult()->GetValue(), 5.0);
    int shown = 0;
    View->RunDialog = [&shown](QDialog& d) {
        auto& dlg = dynamic_cast<CTileLimitsDialog&>(d);
        ++shown;
        EXPECT_EQ(dlg.WidthField()->text(), QStringLiteral("0"));
        // A width limit of 5 is exceeded and a height limit of 100 is not, so one label turns red
        // and the other stays black.
        dlg.WidthField()->SetValue(5);
        dlg.HeightField()->SetValue(100);
        return static_cast<int>(QDialog::Accepted);
    };
    QTest::mouseClick(View->SetTileLimitsButton(), Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(View->MaxTileWidth, 5.0);
    EXPECT_EQ(View->MaxTileHeight, 100.0);
    EXPECT_EQ(View->TileTopLabelColor(), Rgb(255, 0, 0));
    EXPECT_EQ(View->TileHeightLabelColor(), Rgb(0, 0, 0));
    // Metric: the same limit shown in centimetres; Cancel keeps it.
    View->RunCommand(CommandId::Metric);
    View->RunDialog = [](QDialog& d) {
        auto& dlg = dynamic_cast<CTileLimitsDialog&>(d);
        EXPECT_EQ(dlg.WidthField()->text(), QStringLiteral("12.7"));
        // Would take the limit away, but the dialog is then cancelled, so 5 inches and the red
        // label must remain.
        dlg.WidthField()->SetValue(0);
        return static_cast<int>(QDialog::Rejected);
    };
    QTest::mouseClick(View->SetTileLimitsButton(), Qt::LeftButton);
    EXPECT_EQ(View->MaxTileWidth, 5.0);
    EXPECT_EQ(View->TileTopLabelColor(), Rgb(255, 0, 0));
}

// The mean brightness of the 3D area as the view paints it.
int ModelBrightness(CFrustorView& view) {
    const QImage image = view.grab().toImage();
    const DcRect& m = view.ModelRect;
    long long sum = 0, n = 0;
    // Every second pixel in both directions is enough for a mean, and the 4-pixel margin keeps the
    // frame out of it.
    for (int y = m.Top + 4; y < m.Bottom - 4; y += 2)
        for (int x = m.Left + 4; x < m.Right - 4; x += 2, ++n) {
            const QRgb p = image.pixel(x, y);
            sum += qRed(p) + qGreen(p) + qBlue(p);
        }
    // sum holds three channels for each of the n pixels, so the mean lies between 0 and 255. An
    // area too small to sample gives -1.
    return n > 0 ? static_cast<int>(sum / (3 * n)) : -1;
}

TEST_F(ViewCommandsTest, LitFromInsideDarkensTheRoomIsRememberedAndTurnsBack) {
    Start(ThreeTiers());
    // Kept to compare with the picture after the lit view is switched off again.
    const QImage plain = View->grab().toImage();
    EXPECT_GT(ModelBrightness(*View), 180);
    EXPECT_FALSE(View->CommandState(CommandId::LitFromInside).Checked);
    View->RunCommand(CommandId::LitFromInside);
    EXPECT_TRUE(View->CommandState(CommandId::LitFromInside).Checked);
    EXPECT_EQ(Settings.GetInt("Display Settings", "LitFromInside", -1), 1);
    // The gap between 120 here and 180 above leaves room for other colours and fonts without
    // letting the two views be confused.
    EXPECT_LT(ModelBrightness(*View), 120);
    // Clicks still pick tiers in the lit picture.
    View->grab();
    EXPECT_GE(PointOnTier(2).x(), 0);
    View->RunCommand(CommandId::LitFromInside);
    EXPECT_FALSE(View->CommandState(CommandId::LitFromInside).Checked);
    EXPECT_EQ(Settings.GetInt("Display Settings", "LitFromInside", -1), 0);
    // Pixel for pixel the same: switching off must leave nothing of the lit view behind.
    EXPECT_EQ(View->grab().toImage(), plain);
    EXPECT_EQ(HistoryDepth(), 0);
}

TEST_F(ViewCommandsTest, ALargeLitModelTurnsWithoutItsCastLightAndGetsItBackWhenItStops) {
    Start(ThreeTiers());
    View->RunCommand(CommandId::LitFromInside);
    // Without smooth rotation the model stops when the button is released, so the ticks after it
    // find the model at rest.
    View->Scene.Rotation.SmoothRotation = false;
    View->repaint();
    const QImage still = View->grab().toImage();
    const DcRect r = View->RotatorRect;
    // A point 13 pixels to the right of the rotator's middle, so that holding the button there
    // turns the model.
    const QPoint right((r.Left + r.Right) / 2 + 13, (r.Top + r.Bottom) / 2);
    // Three tiers of eight tiles lie between the two limits, so the first round treats the model
    // as small and the second as large.
    for (int limit : {1000, 2}) {
        SCOPED_TRACE(limit);
        View->LitCastTileLimit = limit;
        const bool large = View->Scene.Model.TileModel.Count() > limit;
        QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, right);
        // Stands in for one step of the rotation timer, so the test does not depend on real time.
        View->RotationTick();
        EXPECT_EQ(View->CastLeftOut, large);
        QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, right);
        // Counted after the release, so that the frames drawn while turning do not enter into it.
        const int frames = View->SceneFrames;
        View->RotationTick();
        EXPECT_FALSE(View->CastLeftOut);
        // Standing still, a large model is drawn once more, with its light; a small one had it.
        EXPECT_EQ(View->SceneFrames, frames + (large ? 1 : 0));
        // A second tick at rest draws nothing more; otherwise a still model would be painted
        // without end.
        View->RotationTick();
        EXPECT_EQ(View->SceneFrames, frames + (large ? 1 : 0));
    }
    EXPECT_NE(View->grab().toImage(), still);
}

TEST_F(ViewCommandsTest, LitViewSettingsSetTheBulbAndTheRoomAndRefuseABadHeight) {
    Start(ThreeTiers());
    View->RunCommand(CommandId::LitFromInside);
    const QImage before = View->grab().toImage();
    int shown = 0;
    View->RunDialog = [&](QDialog& d) -> int {
        auto& dlg = dynamic_cast<CLitSettingsDialog&>(d);
        ++shown;
        // A third of the way up the stack's 3 tiers of the default height.
        EXPECT_NEAR(
            dlg.BulbHeight(),
            (View->Scene.Model.TileModel.BoxMax().z - View->Scene.Model.TileModel.BoxMin().z) / 3.0,
            1e-9);
        // A height below zero, a text read only in part, and an empty one; each must give exactly
        // one message.
        for (const char* bad : {"-1", "2x", ""}) {
            dlg.BulbField()->setText(QString::fromUtf8(bad));
            Prompt.Messages.clear();
            dlg.accept();
            // A QDialog that has not been closed has the result 0, so this shows that accept did
            // not go through.
            EXPECT_EQ(dlg.result(), 0) << bad;
            EXPECT_EQ(Prompt.Messages.size(), 1u) << bad;
        }
        EXPECT_FALSE(Prompt.Messages.empty());
        for (const std::string& message : Prompt.Messages)
            EXPECT_NE(message.find("Bulb Height"), std::string::npos) << message;
        dlg.BulbField()->setText(QStringLiteral("1 1/2"));
        // Index 1 is the dark room, as the check on View->Lit.Room below confirms.
        dlg.RoomChoice()->setCurrentIndex(1);
        return static_cast<int>(QDialog::Accepted);
    };
    View->RunCommand(CommandId::LitSettings);
    EXPECT_EQ(shown, 1);
    // 1 1/2 read as 1.5; the cancelled 3 further down must leave this value in place.
    EXPECT_DOUBLE_EQ(View->Lit.BulbHeight, 1.5);
    EXPECT_EQ(View->Lit.Room, CLitRoom::Dark);
    EXPECT_NE(View->grab().toImage(), before);
    // Cancel keeps them.
    View->RunDialog = [](QDialog& d) {
        dynamic_cast<CLitSettingsDialog&>(d).BulbField()->setText(QStringLiteral("3"));
        return static_cast<int>(QDialog::Rejected);
    };
    View->RunCommand(CommandId::LitSettings);
    EXPECT_DOUBLE_EQ(View->Lit.BulbHeight, 1.5);
}

// A colour command and the name under which its colour is kept in the store.
struct ColourCase {
    const char* Name;
    int Command;
    const char* StoreName;
};

TEST_F(ViewCommandsTest, ColourCommandsWriteTheStoreOnlyOnOk) {
    const std::vector<ColourCase> cases = {
        {"highlight", CommandId::HighlightColor, "HColor"},
        {"tier", CommandId::TierColor, "TColor"},
    };
    Start(ThreeTiers());
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.Name);
        COLORREF preset = 0;
        // Changes the colour and then answers false, as a user does who picks one and cancels. The
        // command must not take the changed value.
        View->ChooseColor = [&preset](COLORREF& color) {
            preset = color;
            color = Rgb(1, 2, 3);
            return false;
        };
        View->RunCommand(c.Command);
        // -1 is the default given here, so the name has not been written at all.
        EXPECT_EQ(Settings.GetInt("Display Settings", c.StoreName, -1), -1);
        EXPECT_EQ(preset, c.Command == CommandId::HighlightColor ? DefaultHighlightColor
                                                                 : DefaultTierColor);
        View->ChooseColor = [](COLORREF& color) {
            color = Rgb(1, 2, 3);
            return true;
        };
        View->RunCommand(c.Command);
        EXPECT_EQ(Settings.GetInt("Display Settings", c.StoreName, -1),
                  static_cast<int>(Rgb(1, 2, 3)));
    }
    EXPECT_EQ(View->HighlightColor, Rgb(1, 2, 3));
    EXPECT_EQ(View->TierColor, Rgb(1, 2, 3));
    // The tiers keep their own colours, and nothing went into the history.
    EXPECT_EQ(Model().TierAt(0)->Color, Rgb(200, 0, 0));
    EXPECT_EQ(HistoryDepth(), 0);
}

} // namespace

namespace {

// Adds what the print tests need: the source a job is planned from, a page counter for PDF files,
// and a folder for the output.
class ViewPrintTest : public ViewCommandsTest {
protected:
    // Holds pointers to the view's live scene and model, so a page count is planned from the same
    // data the command prints.
    CViewPrintSource Source(const CPrintChoices& choices) {
        return {&View->Scene, &Model(), &Prompt, choices, View->Decimal, View->Metric};
    }
    // The number of pages in a PDF file written by the printer.
    static int PdfPages(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = file.readAll();
        // The character after Page keeps the /Pages node of the document tree out of the count.
        // This relies on the page objects standing uncompressed in the file.
        return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                                bytes.count("/Type /Page>") + bytes.count("/Type /Page "));
    }
    QTemporaryDir Folder;
};

TEST_F(ViewPrintTest, PreviewShowsThePlannedPagesAfterTheItemsDialog) {
    Start(ThreeTiers());
    View->repaint();
    std::vector<std::string> shown;
    int previewPages = -1;
    View->RunDialog = [&](QDialog& d) {
        // One hook serves both dialogs of the command and tells them apart by type.
        if (auto* items = dynamic_cast<CPrintItemsDlg*>(&d)) {
            shown.push_back("items");
            EXPECT_FALSE(items->TierPagesBox()->isChecked());
            items->TierPagesBox()->setChecked(true);
            items->TopTemplateBox()->setChecked(true);
            return static_cast<int>(QDialog::Accepted);
        }
        shown.push_back("preview");
        auto* widget = d.findChild<QPrintPreviewWidget*>();
        EXPECT_NE(widget, nullptr);
        if (widget != nullptr) {
            // The preview is never shown, so its pages have to be laid out by an explicit call
            // before they can be counted.
            widget->updatePreview();
            previewPages = widget->pageCount();
        }
        return static_cast<int>(QDialog::Rejected);
    };
    View->RunCommand(CommandId::FilePrintPreview);
    EXPECT_EQ(shown, (std::vector<std::string>{"items", "preview"}));
    EXPECT_TRUE(View->PrintChoices.PrintTierPages);
    EXPECT_TRUE(View->PrintChoices.PrintTopTemplate);
    // Planned after the command, when the choices accepted in the items dialog are in
    // View->PrintChoices.
    const int planned = PrintJobPageCount(View->Printer(), Source(View->PrintChoices));
    // Three tier pattern pages at the least, and the template.
    EXPECT_GE(planned, 4);
    EXPECT_EQ(previewPages, planned);
}

TEST_F(ViewPrintTest, PrintToAFileAsksForItemsEveryJobAndCancelThereKeepsTheChoices) {
    Start(ThreeTiers());
    View->repaint();
    View->PrintChoices.PrintBottomTemplate = true;
    const QString pdf = Folder.filePath(QStringLiteral("job.pdf"));
    std::vector<CPrintChoices> itemsShown;
    bool cancelItems = false;
    View->RunDialog = [&](QDialog& d) {
        if (auto* items = dynamic_cast<CPrintItemsDlg*>(&d)) {
            // Noted before the box is ticked, so this records what the dialog opened with.
            itemsShown.push_back(items->Choices());
            items->TierPagesBox()->setChecked(true);
            return static_cast<int>(cancelItems ? QDialog::Rejected : QDialog::Accepted);
        }
        EXPECT_NE(dynamic_cast<QPrintDialog*>(&d), nullptr);
        // The hook sets the output on the view's own printer, so the job goes to a file and needs
        // no device.
        View->Printer().setOutputFormat(QPrinter::PdfFormat);
        View->Printer().setOutputFileName(pdf);
        return static_cast<int>(QDialog::Accepted);
    };
    View->RunCommand(CommandId::FilePrint);
    ASSERT_EQ(itemsShown.size(), 1u);
    // The template chosen beforehand appears ticked. The tier pages do not, since their tick came
    // after the note was taken.
    EXPECT_TRUE(itemsShown[0].PrintBottomTemplate);
    EXPECT_FALSE(itemsShown[0].PrintTierPages);
    const int planned = PrintJobPageCount(View->Printer(), Source(View->PrintChoices));
    EXPECT_EQ(PdfPages(pdf), planned);
    EXPECT_GE(planned, 4);

    // The second job shows the choices now in force; Cancel there prints them all the same.
    QFile::remove(pdf);
    // In this round the items dialog is cancelled after its tier pages box was ticked.
    cancelItems = true;
    View->PrintChoices.PrintTierPages = false;
    View->RunCommand(CommandId::FilePrint);
    ASSERT_EQ(itemsShown.size(), 2u);
    EXPECT_FALSE(itemsShown[1].PrintTierPages);
    EXPECT_TRUE(itemsShown[1].PrintBottomTemplate);
    // The tick made in the cancelled dialog is dropped, so the job below has the bottom template
    // but no tier pages.
    EXPECT_FALSE(View->PrintChoices.PrintTierPages);
    EXPECT_EQ(PdfPages(pdf), PrintJobPageCount(View->Printer(), Source(View->PrintChoices)));
    EXPECT_GE(PdfPages(pdf), 1);
}

// Print with nothing ticked says so and offers the items again: ticking something there prints
// it, ticking nothing again prints nothing. Print Preview does the same.
TEST_F(ViewPrintTest, PrintWithNothingChosenSaysSoAndOffersTheItemsAgain) {
    Start();
    View->repaint();
    const QString pdf = Folder.filePath(QStringLiteral("second.pdf"));
    // The first round never ticks anything, the second ticks when asked again; both must show the
    // same dialogs and the same single message.
    for (const bool tickSecondTime : {false, true}) {
        SCOPED_TRACE(tickSecondTime);
        QFile::remove(pdf);
        Prompt.Messages.clear();
        // Both rounds have to start with nothing chosen, and the second offer may have left a
        // choice from the round before.
        View->PrintChoices = CPrintChoices{};
        std::vector<std::string> shown;
        View->RunDialog = [&](QDialog& d) {
            if (auto* items = dynamic_cast<CPrintItemsDlg*>(&d)) {
                shown.push_back("items");
                // Ends the test with a failure instead of a hang should the command go on offering
                // the items without end.
                if (shown.size() > 4)
                    return static_cast<int>(QDialog::Rejected);
                // Ticked only when offered again after the message.
                items->TierPagesBox()->setChecked(tickSecondTime && !Prompt.Messages.empty());
                return static_cast<int>(QDialog::Accepted);
            }
            shown.push_back("print");
            View->Printer().setOutputFormat(QPrinter::PdfFormat);
            View->Printer().setOutputFileName(pdf);
            return static_cast<int>(QDialog::Accepted);
        };
        View->RunCommand(CommandId::FilePrint);
        // The items come up twice and no more: a second empty answer ends the job without another
        // message.
        EXPECT_EQ(shown, (std::vector<std::string>{"print", "items", "items"}));
        EXPECT_EQ(Prompt.Messages, std::vector<std::string>{"Nothing is selected to print."});
        EXPECT_EQ(QFile::exists(pdf), tickSecondTime);
        if (tickSecondTime)
            EXPECT_EQ(PdfPages(pdf), 1);
    }
    // Preview: with nothing chosen after the second offer, no preview opens.
    Prompt.Messages.clear();
    View->PrintChoices = CPrintChoices{};
    std::vector<std::string> shown;
    View->RunDialog = [&](QDialog& d) {
        // Nothing is ticked here, so both offers are accepted empty, and a preview opening after
        // them would add a third name.
        shown.push_back(dynamic_cast<CPrintItemsDlg*>(&d) != nullptr ? "items" : "preview");
        return static_cast<int>(QDialog::Accepted);
    };
    View->RunCommand(CommandId::FilePrintPreview);
    EXPECT_EQ(shown, (std::vector<std::string>{"items", "items"}));
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{"Nothing is selected to print."});
}

TEST_F(ViewPrintTest, AJobOfNoPagesWritesNothing) {
    Start();
    const QString pdf = Folder.filePath(QStringLiteral("empty.pdf"));
    View->RunDialog = [&](QDialog& d) {
        // The items dialog is accepted untouched, so nothing is chosen; the print dialog alone
        // sets the output.
        if (dynamic_cast<CPrintItemsDlg*>(&d) == nullptr) {
            View->Printer().setOutputFormat(QPrinter::PdfFormat);
            View->Printer().setOutputFileName(pdf);
        }
        return static_cast<int>(QDialog::Accepted);
    };
    View->RunCommand(CommandId::FilePrint);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace

namespace {

// One switch of format and the three result texts expected after it.
struct FormatStep {
    int Command;
    // Tile Top, Tile Height, Tile Base as shown afterwards.
    const char* Top;
    const char* Height;
    const char* Base;
};

// The results are the tier's computed sizes shown in whatever format is in force: a switch of
// format shows them afresh, never the text the previous format had rounded.
TEST_F(ViewCommandsTest, ResultsShowTheStoredSizesAfterEveryFormatSwitch) {
    // Tile top is 3 x tan(22.5) = 1.243 and its height sqrt(10^2 + 6.5^2) = 11.927. In centimetres
    // 1.2426 x 2.54 gives 3.156, whereas reading the fraction text 1 1/4 back would give 3.175.
    // Metric also leaves decimals on when it goes off, so another Decimal step is needed to return
    // to fractions.
    const struct {
        const char* Name;
        bool Mitered;
        std::vector<FormatStep> Steps;
    } cases[] = {
        {"plain",
         false,
         {{CommandId::Decimal, "1.243", "11.927", "6.627"},
          {CommandId::Decimal, "1 1/4", "11 15/16", "6 5/8"},
          {CommandId::Metric, "3.156", "30.294", "16.834"},
          {CommandId::Metric, "1.243", "11.927", "6.627"},
          {CommandId::Decimal, "1 1/4", "11 15/16", "6 5/8"},
          {CommandId::Metric, "3.156", "30.294", "16.834"}}},
        // Both ends levelled: each outside edge is 2 tan(22.5) x 0.25 / sin(slope) = 0.247
        // longer than the inside one (sin(slope) = 10 / 11.927).
        {"mitered",
         true,
         {{CommandId::Decimal, "1.49", "11.927", "6.874"},
          {CommandId::Metric, "3.784", "30.294", "17.461"},
          {CommandId::Metric, "1.49", "11.927", "6.874"},
          {CommandId::Decimal, "1 1/2", "11 15/16", "6 7/8"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The model is set up before the view is built, so that Start solves the tier with this
        // mitre and thickness. Both format flags are cleared, because the steps expect to begin in
        // fractions.
        Model().Mitered = c.Mitered;
        Model().TierAt(0)->Thickness = 0.25;
        Model().Decimal = Model().Metric = false;
        delete View;
        Start();
        for (const FormatStep& step : c.Steps) {
            SCOPED_TRACE(step.Command == CommandId::Metric ? "Metric" : "Decimal");
            View->RunCommand(step.Command);
            // Compared as text, since rounding and dropped end zeros are the point here: 1.490
            // shows as 1.49.
            EXPECT_EQ(View->TileTopResult()->text().toStdString(), step.Top);
            EXPECT_EQ(View->TileHeightResult()->text().toStdString(), step.Height);
            EXPECT_EQ(View->TileBaseResult()->text().toStdString(), step.Base);
        }
    }
}

} // namespace
