// The document view with real widgets: the panel's layout, the path from typing to the solved
// tier, refusals and their restore, Sticky Top and Bottom, the focus order and the results
// display.
#include "view/FrustorView.h"
#include "GuiTestSupport.h"
#include "model/Assembly.h"
#include "model/SolverMessages.h"
#include "platform/RecordingUserPrompt.h"
#include "view/DimensionEdit.h"
#include "view/NotifyButton.h"
#include "view/TierSpin.h"
#include "view/ViewDocument.h"
#include "view/ViewTexts.h"

#include <QImage>
#include <QPushButton>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

// A document of the view's own: the assembly, the states the history was given, the flag.
class CTestDocument : public CViewDocument {
public:
    // Hands out the live assembly by reference, so a test that reads Design sees the view's
    // changes straight away.
    Assembly& Model() override { return Design; }
    // Copies the whole tier list at the moment of the call. An entry therefore shows the state
    // before or after an edit according to when the view asked for it, and later changes to Design
    // leave it alone.
    void SaveHistory() override { History.push_back(Design.Tiers); }
    void SetModified() override { Modified = true; }

    // Tests that set up no tiers work on the tier this starts with: 8 tiles, thickness 0.125, top
    // diameter 3, height 10, bottom diameter 16. Changing those defaults changes the expected
    // texts throughout.
    Assembly Design;
    std::vector<std::vector<Tier>> History;
    bool Modified = false;
};

// Sets just the count, the diameters and the height. Thickness, stretch and the solved sizes keep
// the defaults of Tier, so the view still has to solve the tier before its results mean anything.
Tier MakeTier(double top, double bottom, double height = 10.0, double tiles = 8.0) {
    Tier t;
    t.NumTiles = tiles;
    t.TopDiameter = top;
    t.BottomDiameter = bottom;
    t.Height = height;
    return t;
}

// Gives each test its own document, prompt recorder and window. The view is built in Start and not
// in a constructor, so that a test can fill Doc.Design first.
class FrustorViewTest : public GuiTest {
protected:
    // Changes to Doc.Design that the first solve should see must come before this call. The window
    // is sized and activated before OnInitialUpdate, so the first load runs on a visible view that
    // can take the focus.
    void Start(int width = 800, int height = 600) {
        View = new CFrustorView(Doc, Prompt, &Window);
        View->setGeometry(0, 0, width, height);
        Window.resize(width, height);
        ASSERT_TRUE(ActivateWindow(Window));
        View->OnInitialUpdate();
    }
    CDimensionEdit* F(PanelField f) const { return View->Field(f); }
    // Reads what the field displays, which may be rounded to sixteenths. Use GetValue or the tier
    // itself where the exact number matters.
    std::string Text(const CDimensionEdit* f) const { return f->text().toStdString(); }
    // Types text into a field as the user would: focus, select everything, type.
    void TypeInto(PanelField field, const QString& text) {
        // Selecting the old text first makes the first key replace it. Nothing is committed here:
        // the edit stays pending until Tab, a change of focus or a change of tier applies it.
        CDimensionEdit* f = F(field);
        f->setFocus(Qt::MouseFocusReason);
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    void Tab(PanelField field) { QTest::keyClick(F(field), Qt::Key_Tab); }

    // Doc and Prompt are declared before Window and so are destroyed after it. The view, a child
    // of Window that refers to both, is deleted while they still exist.
    CTestDocument Doc;
    CRecordingUserPrompt Prompt;
    QWidget Window;
    CFrustorView* View = nullptr;
};

// One expected position. Name is used for the trace, so a failure inside the loop tells which
// control is misplaced.
struct ControlPlace {
    const char* Name;
    QWidget* Control;
    QRect Place;
};

TEST_F(FrustorViewTest, PanelControlsSitAtTheirPixelPositions) {
    Start(800, 600);
    const std::vector<ControlPlace> places = {
        {"TierNum", View->TierNum(), QRect(150, 13, 80, 20)},
        {"spin", View->Spin(), QRect(232, 9, 17, 32)},
        {"NumTiles", F(PanelField::NumTiles), QRect(150, 49, 98, 20)},
        {"AllNTiles", View->AllNTilesButton(), QRect(252, 49, 30, 20)},
        {"Thickness", F(PanelField::Thickness), QRect(150, 71, 98, 20)},
        {"AllThick", View->AllThickButton(), QRect(252, 71, 30, 20)},
        {"StretchX", F(PanelField::StretchX), QRect(150, 93, 98, 20)},
        {"StretchY", F(PanelField::StretchY), QRect(150, 115, 98, 20)},
        {"TopDiameter", F(PanelField::TopDiameter), QRect(150, 159, 98, 20)},
        {"TierHeight", F(PanelField::TierHeight), QRect(150, 181, 98, 20)},
        {"BottomDiameter", F(PanelField::BottomDiameter), QRect(150, 203, 98, 20)},
        {"TileTop", View->TileTopResult(), QRect(150, 237, 98, 20)},
        {"TileHeight", View->TileHeightResult(), QRect(150, 262, 98, 20)},
        {"TileBase", View->TileBaseResult(), QRect(150, 287, 98, 20)},
        {"SetTileLimits", View->SetTileLimitsButton(), QRect(80, 322, 168, 20)},
    };
    for (const ControlPlace& p : places) {
        SCOPED_TRACE(p.Name);
        // An assertion and not an expectation, because the next lines dereference the pointer.
        ASSERT_NE(p.Control, nullptr);
        EXPECT_EQ(p.Control->geometry(), p.Place);
        EXPECT_TRUE(p.Control->isVisible());
    }
    EXPECT_TRUE(View->TierNum()->isReadOnly());
    EXPECT_TRUE(View->TileTopResult()->isReadOnly());
    EXPECT_FALSE(View->TileTopResult()->hasFrame());
    EXPECT_FALSE(F(PanelField::NumTiles)->isReadOnly());
}

// At 800 x 600 the model rectangle ends 4 pixels inside the view, at 796 and 596. The rotator is a
// 40 pixel square set 2 pixels inside the model's lower left corner: 291 + 2 = 293 and 596 - 2 =
// 594.
TEST_F(FrustorViewTest, ModelAndRotatorRectanglesFollowTheSize) {
    Start(800, 600);
    // These are copies, so the rectangles have to be read again after the resize. At 480 high the
    // rotator's bottom becomes 480 - 4 - 2 = 474, while its left edge stays at 293.
    const DcRect m = View->ModelRect, r = View->RotatorRect;
    EXPECT_EQ(std::vector<int>({m.Left, m.Top, m.Right, m.Bottom}),
              std::vector<int>({291, 4, 796, 596}));
    EXPECT_EQ(std::vector<int>({r.Left, r.Top, r.Right, r.Bottom}),
              std::vector<int>({293, 554, 333, 594}));
    View->resize(640, 480);
    const DcRect m2 = View->ModelRect, r2 = View->RotatorRect;
    EXPECT_EQ(std::vector<int>({m2.Left, m2.Top, m2.Right, m2.Bottom}),
              std::vector<int>({291, 4, 636, 476}));
    EXPECT_EQ(std::vector<int>({r2.Left, r2.Top, r2.Right, r2.Bottom}),
              std::vector<int>({293, 434, 333, 474}));
    // The panel is laid out from the top left corner, so a smaller view leaves its fields where
    // they were.
    EXPECT_EQ(F(PanelField::NumTiles)->geometry(), QRect(150, 49, 98, 20));
}

TEST_F(FrustorViewTest, MetricLayoutShowsCentimetresButKeepsWholeNumbers) {
    Start();
    View->Metric = true;
    View->Decimal = true;
    // The test sets the two flags directly, then lays out the panel again to bring the new format
    // into the fields.
    View->LayoutPanel();
    // Lengths are multiplied by 2.54: 0.125 gives 0.3175, shown as 0.318, and 16 gives 40.64. The
    // tier number and the tile count are not lengths and must not be scaled.
    const std::vector<std::pair<CDimensionEdit*, std::string>> shown = {
        {View->TierNum(), "0"},
        {F(PanelField::NumTiles), "8"},
        {F(PanelField::Thickness), "0.318"},
        {F(PanelField::TopDiameter), "7.62"},
        {F(PanelField::TierHeight), "25.4"},
        {F(PanelField::BottomDiameter), "40.64"},
    };
    for (const auto& [field, text] : shown)
        EXPECT_EQ(Text(field), text);
    // A new format only re-shows: nothing is pending and the tier keeps its values.
    EXPECT_FALSE(View->RecalcPending);
    EXPECT_EQ(Doc.Design.Tiers[0].Thickness, 0.125);
}

TEST_F(FrustorViewTest, FirstUpdateShowsAndSolvesTierZeroWithoutRecordingIt) {
    Start();
    // With 8 tiles a width is the diameter times tan 22.5 degrees: 3 gives 1.243, shown as 1 1/4,
    // and 16 gives 6.627, shown as 6 5/8. The tile height is the slant over a rise of 10 and a run
    // of (16 - 3) / 2 = 6.5, which is 11.927, shown as 11 15/16.
    const std::vector<std::pair<CDimensionEdit*, std::string>> shown = {
        {View->TierNum(), "0"},
        {F(PanelField::NumTiles), "8"},
        {F(PanelField::Thickness), "0 1/8"},
        {F(PanelField::StretchX), "0"},
        {F(PanelField::StretchY), "0"},
        {F(PanelField::TopDiameter), "3"},
        {F(PanelField::TierHeight), "10"},
        {F(PanelField::BottomDiameter), "16"},
        {View->TileTopResult(), "1 1/4"},
        {View->TileBaseResult(), "6 5/8"},
        {View->TileHeightResult(), "11 15/16"},
    };
    for (const auto& [field, text] : shown)
        EXPECT_EQ(Text(field), text);
    EXPECT_TRUE(View->ResultsValid);
    EXPECT_FALSE(View->RecalcPending);
    EXPECT_EQ(Doc.Design.Tiers[0].Solved, 1);
    // Solving on opening is not an edit. An entry or a modified flag here would make an untouched
    // document look changed.
    EXPECT_TRUE(Doc.History.empty());
    EXPECT_FALSE(Doc.Modified);
    EXPECT_TRUE(View->TimerRunning());
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(FrustorViewTest, TypingBlanksTheResultsAndTabSolvesAndMovesOn) {
    Start();
    TypeInto(PanelField::NumTiles, QStringLiteral("12"));
    // Results that no longer match the typed input must vanish at once, in value as well as in
    // text, so that nothing can read an outdated size.
    for (CDimensionEdit* r :
         {View->TileTopResult(), View->TileBaseResult(), View->TileHeightResult()}) {
        EXPECT_EQ(Text(r), "");
        EXPECT_EQ(r->GetValue(), 0.0);
    }
    EXPECT_FALSE(View->ResultsValid);
    EXPECT_TRUE(View->RecalcPending);
    // Typing alone does not reach the model; the tier still holds 8 until the field is left.
    EXPECT_EQ(Doc.Design.Tiers[0].NumTiles, 8.0);

    Tab(PanelField::NumTiles);
    // A reference into the tier list, valid as long as the list is not resized or replaced.
    const Tier& t = Doc.Design.Tiers[0];
    EXPECT_EQ(t.NumTiles, 12.0);
    // 12 tiles: the tile widths are the diameters times tan 15 degrees.
    EXPECT_EQ(Text(View->TileTopResult()), "0 13/16");
    // 16 times tan 15 degrees is 4.287, and the nearest sixteenth is 4 5/16. The tile height on
    // the next line is unchanged because the slant depends on the diameters and the height, not on
    // the count.
    EXPECT_EQ(Text(View->TileBaseResult()), "4 5/16");
    EXPECT_EQ(Text(View->TileHeightResult()), "11 15/16");
    // The result field stands for the solved size, not for its sixteenths.
    EXPECT_NEAR(View->TileBaseResult()->GetValue(), 16.0 * std::tan(15.0 * 3.14159265 / 180.0),
                1e-12);
    EXPECT_TRUE(View->ResultsValid);
    EXPECT_TRUE(F(PanelField::Thickness)->hasFocus());
    // Arriving by Tab selects the text, so the next key typed replaces the value.
    EXPECT_EQ(F(PanelField::Thickness)->selectedText(), QStringLiteral("0 1/8"));
    EXPECT_EQ(Doc.History.size(), 1u);
    // The entry holds the old count of 8, which shows that it was taken before the edit reached
    // the tier; undoing needs that state.
    EXPECT_EQ(Doc.History[0][0].NumTiles, 8.0);
    EXPECT_TRUE(Doc.Modified);
}

TEST_F(FrustorViewTest, AClickIntoThe3DAreaAppliesTheEdit) {
    Start();
    TypeInto(PanelField::TopDiameter, QStringLiteral("5"));
    const DcRect m = View->ModelRect;
    // The middle of the model rectangle, at 543, 300, lies well away from the rotator square in
    // its lower left corner, so the click moves the focus without pressing an arrow.
    QTest::mouseClick(View, Qt::LeftButton, Qt::NoModifier,
                      QPoint((m.Left + m.Right) / 2, (m.Top + m.Bottom) / 2));
    EXPECT_TRUE(View->hasFocus());
    EXPECT_EQ(Doc.Design.Tiers[0].TopDiameter, 5.0);
    EXPECT_TRUE(View->ResultsValid);
    // 5 times tan 22.5 degrees is 2.071, which rounds to 2 1/16.
    EXPECT_EQ(Text(View->TileTopResult()), "2 1/16");
}

TEST_F(FrustorViewTest, MiteredResultsShowTheLargerSurfaceAndStayBlankWhileEditing) {
    // Set before Start so that the first results are already worked out for mitered edges.
    Doc.Design.Mitered = true;
    Start();
    // With mitered edges the outside surface is the larger: above the inside-surface solve.
    EXPECT_GT(View->TileBaseResult()->GetValue(), Doc.Design.Tiers[0].TileBase);
    TypeInto(PanelField::NumTiles, QStringLiteral("6"));
    // Paints at once while the edit is pending. Drawing must not bring back the blanked results.
    View->repaint();
    EXPECT_EQ(Text(View->TileBaseResult()), "");
    EXPECT_EQ(Text(View->TileTopResult()), "");
}

TEST_F(FrustorViewTest, ARefusedHeightIsToldAndThePreviousHeightComesBack) {
    Start();
    TypeInto(PanelField::TierHeight, QStringLiteral("-4"));
    // Leaving by a click elsewhere: the focus goes to another field.
    F(PanelField::NumTiles)->setFocus(Qt::MouseFocusReason);
    // Comparing the whole list also proves that the refusal is told just once, although leaving
    // the field, solving and restoring all follow from one action.
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{SolverMessages::NegativeHeight});
    EXPECT_EQ(Text(F(PanelField::TierHeight)), "10");
    EXPECT_EQ(Doc.Design.Tiers[0].Height, 10.0);
    EXPECT_EQ(Doc.Design.Tiers[0].Solved, 1);
    EXPECT_TRUE(View->ResultsValid);
    EXPECT_EQ(Text(View->TileTopResult()), "1 1/4");
    // The entry was taken before the refused solve and equals the current state.
    ASSERT_EQ(Doc.History.size(), 1u);
    EXPECT_EQ(Doc.History[0][0].Height, 10.0);
}

// A typed value is kept as typed, also when the field later shows it rounded again.
TEST_F(FrustorViewTest, ATypedDiameterKeepsItsValueAfterReloading) {
    // Tier 0 is the lower one: its top diameter of 12 meets the bottom diameter of tier 1. Tests
    // of neighbouring tiers start from such a matching joint.
    Doc.Design.Tiers = {MakeTier(12, 16), MakeTier(8, 12)};
    Start();
    TypeInto(PanelField::TopDiameter, QStringLiteral("3.3"));
    Tab(PanelField::TopDiameter);
    EXPECT_EQ(Doc.Design.Tiers[0].TopDiameter, 3.3);
    // Stepping away and back reloads the field, which now shows 3.3 as 3 5/16, that is 3.3125. If
    // a later commit read that text back without an edit, the tier would drift from the typed
    // value.
    View->Spin()->Step(+1);
    EXPECT_EQ(View->CurrentTierIndex(), 1);
    View->Spin()->Step(-1);
    EXPECT_EQ(View->CurrentTierIndex(), 0);
    EXPECT_EQ(Text(F(PanelField::TopDiameter)), "3 5/16");
    EXPECT_EQ(Doc.Design.Tiers[0].TopDiameter, 3.3);
}

TEST_F(FrustorViewTest, StickyBottomMovesTheTierBelowAndTheQueuedPassSolvesIt) {
    Doc.Design.Tiers = {MakeTier(12, 16), MakeTier(8, 12)};
    Start();
    View->SelectTier(1);
    // Copies the solved width before the edit, 12 times tan 22.5 degrees or about 4.97, to show
    // below that the neighbour still has its old solution after Tab.
    const double oldTop = Doc.Design.Tiers[0].TileTop;
    TypeInto(PanelField::BottomDiameter, QStringLiteral("14"));
    Tab(PanelField::BottomDiameter);
    EXPECT_EQ(Doc.Design.Tiers[1].BottomDiameter, 14.0);
    EXPECT_EQ(Doc.Design.Tiers[0].TopDiameter, 14.0);
    // The tier below is solved again only once the pass that moved it has finished.
    EXPECT_EQ(Doc.Design.Tiers[0].TileTop, oldTop);
    // Delivers the queued pass. Without it the lower tier would have its new diameter of 14 but
    // the tile width of the old one.
    QCoreApplication::processEvents();
    // The new width is about 5.80. Here too the tolerance is finer than the error of the shortened
    // pi, so the constant must match the solver's.
    EXPECT_NEAR(Doc.Design.Tiers[0].TileTop, 14.0 * std::tan(22.5 * 3.14159265 / 180.0), 1e-9);
    EXPECT_EQ(View->CurrentTierIndex(), 1);
    EXPECT_EQ(Text(F(PanelField::BottomDiameter)), "14");
    EXPECT_TRUE(View->ResultsValid);
    // One typed value changes two tiers but makes a single history entry, so one undo can take
    // back both.
    EXPECT_EQ(Doc.History.size(), 1u);
}

TEST_F(FrustorViewTest, StickyOffLeavesTheNeighbourAlone) {
    Doc.Design.Tiers = {MakeTier(12, 16), MakeTier(8, 12)};
    Start();
    View->StickyOn = false;
    TypeInto(PanelField::TopDiameter, QStringLiteral("11"));
    Tab(PanelField::TopDiameter);
    // Lets any queued pass run first; otherwise a late change to the neighbour could go unnoticed.
    // The joint then stays uneven, 11 against 12.
    QCoreApplication::processEvents();
    EXPECT_EQ(Doc.Design.Tiers[0].TopDiameter, 11.0);
    EXPECT_EQ(Doc.Design.Tiers[1].BottomDiameter, 12.0);
}

TEST_F(FrustorViewTest, TabbingThroughEveryFieldRecordsNothing) {
    Start();
    const std::vector<QWidget*> chain = {
        F(PanelField::NumTiles),       F(PanelField::Thickness),   F(PanelField::StretchX),
        F(PanelField::StretchY),       F(PanelField::TopDiameter), F(PanelField::TierHeight),
        F(PanelField::BottomDiameter), View->SetTileLimitsButton()};
    F(PanelField::NumTiles)->setFocus(Qt::MouseFocusReason);
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(chain[i]->hasFocus());
        QTest::keyClick(chain[i], Qt::Key_Tab);
        EXPECT_TRUE(chain[i + 1]->hasFocus());
    }
    // The key goes straight to the field, although the focus is on the button by now. Return in an
    // unedited field must record nothing either.
    QTest::keyClick(F(PanelField::StretchY), Qt::Key_Return);
    EXPECT_TRUE(Doc.History.empty());
    EXPECT_FALSE(Doc.Modified);
    EXPECT_TRUE(View->ResultsValid);
    EXPECT_TRUE(Prompt.Messages.empty());
}

// Tab and Shift+Tab pressed on whatever has the focus go round the whole panel both ways and
// never stay on one control; a field reached that way has its text selected.
TEST_F(FrustorViewTest, TabAndShiftTabCycleThroughThePanelWithoutATrap) {
    Start();
    // The order both loops expect, wrapping from the button back to the tier number. The read-only
    // tier number is a stop, while the three results are not.
    const std::vector<QWidget*> cycle = {
        View->TierNum(),           F(PanelField::NumTiles),       F(PanelField::Thickness),
        F(PanelField::StretchX),   F(PanelField::StretchY),       F(PanelField::TopDiameter),
        F(PanelField::TierHeight), F(PanelField::BottomDiameter), View->SetTileLimitsButton()};
    const size_t n = cycle.size();
    View->TierNum()->setFocus(Qt::MouseFocusReason);
    // Two full rounds of nine, so that the wrap is crossed twice. Sending each key to whatever
    // holds the focus, and not to the expected control, is what reveals a control that keeps it.
    for (size_t i = 1; i <= 2 * n; ++i) {
        SCOPED_TRACE(i);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), cycle[i % n]);
        // The cast skips the button, which has no text to select.
        if (auto* field = dynamic_cast<CDimensionEdit*>(cycle[i % n])) {
            EXPECT_EQ(field->selectedText(), field->text());
        }
    }
    for (size_t i = 1; i <= 2 * n; ++i) {
        SCOPED_TRACE(i);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Counts down from the tier number, where the first loop ended: with n = 9, i = 1 gives 17
        // % 9 = 8, the button, and i = 18 gives 0 again.
        ASSERT_EQ(QApplication::focusWidget(), cycle[(2 * n - i) % n]);
    }
    // A result, reached by a click, leads on to the button or back to Bottom Diameter.
    View->TileHeightResult()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(View->TileHeightResult(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), View->SetTileLimitsButton());
    View->TileHeightResult()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(View->TileHeightResult(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), F(PanelField::BottomDiameter));
    // Going round committed nothing.
    EXPECT_TRUE(Doc.History.empty());
    EXPECT_TRUE(View->ResultsValid);
}

TEST_F(FrustorViewTest, ACharacterTypedIntoTheViewGoesToNumberOfTiles) {
    Start();
    View->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(View->hasFocus());
    // The key only moves the focus; the 7 itself is dropped. The field keeps its 8 and no edit
    // becomes pending.
    QTest::keyClick(View, Qt::Key_7);
    EXPECT_TRUE(F(PanelField::NumTiles)->hasFocus());
    EXPECT_EQ(Text(F(PanelField::NumTiles)), "8");
    EXPECT_FALSE(View->RecalcPending);
}

TEST_F(FrustorViewTest, TheSpinWrapsRoundAndLoadsTheTier) {
    Doc.Design.Tiers = {MakeTier(18, 20), MakeTier(15, 18), MakeTier(10, 15)};
    Start();
    // The upper bound is the last index, not the number of tiers. Down from 0 therefore goes to 2,
    // and up from 2 returns to 0.
    EXPECT_EQ(View->Spin()->High(), 2);
    QTest::mouseClick(View->Spin()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(View->CurrentTierIndex(), 2);
    EXPECT_EQ(Text(F(PanelField::TopDiameter)), "10");
    EXPECT_EQ(Text(View->TierNum()), "2");
    QTest::mouseClick(View->Spin()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(View->CurrentTierIndex(), 0);
    EXPECT_EQ(Text(F(PanelField::BottomDiameter)), "20");
    EXPECT_EQ(Doc.Design.Tiers[2].Solved, 1);
    // Moving between tiers may solve them but is not an edit, so it leaves no trace in the
    // document.
    EXPECT_TRUE(Doc.History.empty());
    EXPECT_FALSE(Doc.Modified);
}

TEST_F(FrustorViewTest, SelectingTheCurrentTierKeepsPendingEdits) {
    Start();
    TypeInto(PanelField::TierHeight, QStringLiteral("12"));
    // Choosing the tier already shown must not reload the fields, since that would replace the
    // typed 12 with the stored 10.
    View->SelectTier(0);
    EXPECT_TRUE(View->RecalcPending);
    EXPECT_EQ(Doc.Design.Tiers[0].Height, 10.0);
    EXPECT_EQ(Text(F(PanelField::TierHeight)), "12");
}

TEST_F(FrustorViewTest, LeavingATierAppliesItsPendingEditWithoutAHistoryEntry) {
    Doc.Design.Tiers = {MakeTier(12, 16), MakeTier(8, 12)};
    Start();
    F(PanelField::TierHeight)->setFocus(Qt::MouseFocusReason);
    F(PanelField::TierHeight)->selectAll();
    QTest::keyClicks(F(PanelField::TierHeight), QStringLiteral("7"));
    // The spin's arrows take no focus, so the field still holds the edit.
    View->Spin()->Step(+1);
    EXPECT_EQ(Doc.Design.Tiers[0].Height, 7.0);
    EXPECT_EQ(View->CurrentTierIndex(), 1);
    // The height of 7 has reached the tier, yet no entry was made. This differs from leaving a
    // field with Tab, which records the earlier state.
    EXPECT_TRUE(Doc.History.empty());
}

// A design whose stored values cannot be solved (here a flat tier with equal diameters) stays
// open: the messages, then the tier unsolved and open to correction.
TEST_F(FrustorViewTest, AnUnsolvableStoredTierIsToldButTheProgramStaysOpen) {
    // Height 0 with equal diameters gives a slant of zero, so there is no tile to solve for.
    Doc.Design.Tiers = {MakeTier(10, 10, 0.0)};
    Start();
    EXPECT_EQ(Prompt.Messages,
              (std::vector<std::string>{SolverMessages::NoClosedShape,
                                        SolverMessages::NoClosedShape, ViewTexts::CannotRecover}));
    EXPECT_FALSE(View->ResultsValid);
    EXPECT_EQ(Doc.Design.Tiers[0].Solved, 0);
    EXPECT_EQ(Text(View->TileTopResult()), "");
    EXPECT_TRUE(View->isVisible());

    // Drops the messages from opening, so that the check after Tab sees only what the correction
    // causes.
    Prompt.Messages.clear();
    // With a height of 5 the equal diameters make a straight cylinder, which can be solved.
    TypeInto(PanelField::TierHeight, QStringLiteral("5"));
    Tab(PanelField::TierHeight);
    EXPECT_TRUE(Prompt.Messages.empty());
    EXPECT_TRUE(View->ResultsValid);
    EXPECT_EQ(Doc.Design.Tiers[0].Solved, 1);
    EXPECT_EQ(Doc.Design.Tiers[0].Height, 5.0);
}

// MaxWidth applies to both the top and the base width, MaxHeight to the tile height alone. Zero or
// a negative number means no limit.
struct LimitCase {
    const char* Name;
    double MaxWidth, MaxHeight;
    COLORREF Top, Base, Height;
};

TEST_F(FrustorViewTest, ResultLabelsTurnRedOnlyAboveTheirLimits) {
    // Tier: 8 tiles, top 5 / tan 22.5 so that the top width is 5 within rounding, base 16.
    Start();
    // The limits are built from the solved sizes themselves, so the cases can sit exactly on a
    // limit or 1e-9 below it.
    const Tier& t = Doc.Design.Tiers[0];
    const COLORREF black = Rgb(0, 0, 0), red = Rgb(255, 0, 0);
    // A size equal to its limit stays black, and an excess of 1e-9 already turns it red, so the
    // comparison uses the full values and not the sixteenths shown. A width limit below the top
    // reddens both widths, because the base is wider still.
    const std::vector<LimitCase> cases = {
        {"no limits", 0, 0, black, black, black},
        {"width equal to the base", t.TileBase, 0, black, black, black},
        {"width just below the base", t.TileBase - 1e-9, 0, black, red, black},
        {"width below the top", t.TileTop - 1e-9, 0, red, red, black},
        {"height equal", 0, t.TileHeight, black, black, black},
        {"height below", 0, t.TileHeight - 1e-9, black, black, red},
        {"negative limits", -1, -1, black, black, black},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        View->MaxTileWidth = c.MaxWidth;
        View->MaxTileHeight = c.MaxHeight;
        View->UpdateResultsDisplay();
        EXPECT_EQ(View->TileTopLabelColor(), c.Top);
        EXPECT_EQ(View->TileBaseLabelColor(), c.Base);
        EXPECT_EQ(View->TileHeightLabelColor(), c.Height);
    }
}

// Counts pixels of a colour in a rectangle of an image.
int CountPixels(const QImage& image, const QRect& area, bool (*match)(QRgb)) {
    int n = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence the <= in both
    // loops. A 3 by 14 area gives 42 pixels. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += match(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool IsDark(QRgb p) {
    // A pixel cannot be both dark and red, since one test needs red below 100 and the other above
    // 150. Paler pixels at the smoothed edges of letters count as neither.
    return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100;
}
bool IsRed(QRgb p) {
    return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90;
}

TEST_F(FrustorViewTest, LabelsAreDrawnRightAlignedFourPixelsLeftOfTheirControls) {
    Start();
    View->MaxTileWidth = 2.0; // the tile base (6 5/8) is over it, the top (1 1/4) is not
    View->update();
    // Widget coordinates are used below as pixel positions in this image, which holds at a device
    // pixel ratio of 1.
    const QImage image = View->grab().toImage();
    struct LabelRow {
        const char* Name;
        QWidget* Control;
        bool Red;
    };
    const std::vector<LabelRow> rows = {
        {"Tier #", View->TierNum(), false},
        {"Number of Tiles", F(PanelField::NumTiles), false},
        {"Bottom Diameter", F(PanelField::BottomDiameter), false},
        {"Tile Top", View->TileTopResult(), false},
        {"Tile Base", View->TileBaseResult(), true},
    };
    for (const LabelRow& r : rows) {
        SCOPED_TRACE(r.Name);
        const QRect g = r.Control->geometry();
        // For a control at x = 150 the gap covers columns 147 to 149 and must be empty, while the
        // label area covers 110 to 145 and must contain text. Column 146, the edge between them,
        // is left unchecked.
        const QRect gap(g.left() - 3, g.top(), 3, 14);
        const QRect label(g.left() - 40, g.top(), 36, 14);
        EXPECT_EQ(CountPixels(image, gap, IsDark) + CountPixels(image, gap, IsRed), 0);
        if (r.Red) {
            // More than 10 pixels is enough to show that text was drawn in this colour, without
            // tying the test to one font.
            EXPECT_GT(CountPixels(image, label, IsRed), 10);
            EXPECT_EQ(CountPixels(image, label, IsDark), 0);
        } else {
            EXPECT_GT(CountPixels(image, label, IsDark), 10);
            EXPECT_EQ(CountPixels(image, label, IsRed), 0);
        }
    }
}

QImage ModelArea(CFrustorView* view) {
    const DcRect m = view->ModelRect;
    // Grabbing renders the view afresh, so the picture shows its state at the time of the call,
    // cut down to the model rectangle.
    return view->grab().toImage().copy(m.Left, m.Top, m.Width(), m.Height());
}

TEST_F(FrustorViewTest, ANewTileCountRedrawsTheModelAfterTab) {
    Start();
    EXPECT_EQ(View->Scene.Model.TileModel.Count(), 8);
    const QImage before = ModelArea(View);
    // White pixels show that something was drawn, so the later difference is not between an empty
    // picture and a first drawing. The lambda captures nothing and so converts to the plain
    // function pointer.
    EXPECT_GT(CountPixels(before, before.rect(), [](QRgb p) { return p == qRgb(255, 255, 255); }),
              0);
    TypeInto(PanelField::NumTiles, QStringLiteral("5"));
    Tab(PanelField::NumTiles);
    EXPECT_EQ(View->Scene.Model.TileModel.Count(), 5);
    const QImage after = ModelArea(View);
    EXPECT_NE(before, after);
}

TEST_F(FrustorViewTest, HoldingTheRightArrowTurnsTheModelOnEveryTick) {
    Start();
    // Smoothing is switched off because the test expects an exact rate as soon as the arrow is
    // pressed, and exactly zero on release.
    View->Scene.Rotation.SmoothRotation = false;
    // The arrows answer only once something has been drawn.
    View->repaint();
    ASSERT_FALSE(View->Scene.DrawList.Items.empty());
    const DcRect r = View->RotatorRect;
    // At this size the centre is 313, 574, and a press 13 pixels to the right lands at x = 326,
    // still inside the square that ends at 333.
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    // 13 pixels right of the centre: -3.25 degrees per tick.
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, QPoint(cx + 13, cy));
    EXPECT_DOUBLE_EQ(View->Scene.Rotation.AzimuthRate, -3.25);
    const double start = View->Scene.Camera.Azimuth;
    const int frames = View->SceneFrames;
    // Calling the tick directly gives an exact number of steps: two of -3.25 make -6.5, with one
    // new frame for each.
    View->RotationTick();
    View->RotationTick();
    EXPECT_DOUBLE_EQ(View->Scene.Camera.Azimuth, start - 6.5);
    EXPECT_EQ(View->SceneFrames, frames + 2);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, QPoint(cx + 13, cy));
    EXPECT_EQ(View->Scene.Rotation.AzimuthRate, 0.0);
    // A tick after the release must leave the azimuth where it stopped.
    View->RotationTick();
    EXPECT_DOUBLE_EQ(View->Scene.Camera.Azimuth, start - 6.5);
}

TEST_F(FrustorViewTest, TheTimerTurnsTheModelByItselfAndKeepsTicking) {
    Start();
    View->Scene.Rotation.SmoothRotation = false;
    // The arrows answer only once something has been drawn.
    View->repaint();
    ASSERT_FALSE(View->Scene.DrawList.Items.empty());
    const DcRect r = View->RotatorRect;
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    // Pressing 13 pixels above the centre turns the elevation upwards. The button stays down for
    // the whole wait, and the ticks now come from the running timer.
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, QPoint(cx, cy - 13));
    const double start = View->Scene.Camera.Elevation;
    // However slowly the machine runs, the timer's ticks come: wait for them, not for a time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return View->Scene.Camera.Elevation > start + 3.0; }, 20000));
    // Each tick re-arms the timer by a queued call: it runs again once that call is handled,
    // and the model goes on turning.
    EXPECT_TRUE(QTest::qWaitFor([&] { return View->TimerRunning(); }, 20000));
    // A second starting point, taken after the timer was seen running again, proves that the
    // turning continues beyond the first ticks.
    const double turned = View->Scene.Camera.Elevation;
    EXPECT_TRUE(QTest::qWaitFor([&] { return View->Scene.Camera.Elevation > turned; }, 20000));
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, QPoint(cx, cy - 13));
}

TEST_F(FrustorViewTest, TheArrowsFollowTheRotatorSquareAfterAResize) {
    Start(800, 600);
    View->resize(700, 500);
    // Bound after the resize, so the outline read here must already have been moved along with the
    // square.
    const CArrowOutline& right = View->Scene.Rotation.Arrows[ArrowRight];
    // The right arrow's tip: 2 pixels inside the square's right edge, at its middle.
    EXPECT_EQ(right[0].X, View->RotatorRect.Right - 2);
    EXPECT_EQ(right[0].Y, (View->RotatorRect.Top + View->RotatorRect.Bottom) / 2);
    // 500 less the model's margin of 4 and the square's inset of 2.
    EXPECT_EQ(View->RotatorRect.Bottom, 494);
}

} // namespace
