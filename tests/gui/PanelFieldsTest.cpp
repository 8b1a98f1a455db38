// The table of the panel's fields and the panel built from it: what a newly added row must get
// right for the solver, the tier and the keyboard.
#include "view/PanelFields.h"
#include "ViewTestFixture.h"
#include "model/Assembly.h"
#include "model/TileSolver.h"
#include "view/DimensionEdit.h"

#include <QRect>

#include <set>

TEST(PanelFields, EveryValueTheSolverReadsHasOneTypedFieldAndTheFieldsStandTopToBottom) {
    std::set<PanelField> typed;
    int tierNumbers = 0;
    int lastBottom = 0;
    for (const CPanelFieldRow* r = PanelFieldsBegin(); r != PanelFieldsEnd(); ++r) {
        SCOPED_TRACE(r->Label);
        EXPECT_EQ(FindPanelField(r->Field), r);
        ASSERT_NE(r->Label, nullptr);
        ASSERT_NE(r->Tip, nullptr);
        if (r->Typed) {
            EXPECT_TRUE(typed.insert(r->Field).second);
            EXPECT_TRUE(IsParameterField(r->Field));
            // A typed value comes from the tier or from the assembly, never from both.
            EXPECT_NE(r->OfTier != nullptr, r->OfAssembly != nullptr);
            EXPECT_EQ(r->OfAssembly != nullptr, r->Accepted != nullptr);
        } else {
            EXPECT_EQ(r->Field, PanelField::TierNum);
            ++tierNumbers;
        }
        // Tab steps in the table's order, so the table runs down the panel.
        EXPECT_GE(r->Top, lastBottom);
        lastBottom = r->Top + 20;
    }
    EXPECT_EQ(tierNumbers, 1);
    for (PanelField f :
         {PanelField::NumTiles, PanelField::Thickness, PanelField::StretchX, PanelField::StretchY,
          PanelField::TopDiameter, PanelField::TierHeight, PanelField::BottomDiameter})
        EXPECT_EQ(typed.count(f), 1u) << static_cast<int>(f);
    EXPECT_EQ(FindPanelField(PanelField::SetTileLimits), nullptr);
}

class PanelFieldsView : public ViewTest {};

// Each field shows its own value of the tier chosen, in the format of its kind, at its place.
TEST_F(PanelFieldsView, EachFieldShowsItsValueOfTheChosenTier) {
    Tier low, high;
    low.NumTiles = 12;
    low.Thickness = 0.25;
    low.TopDiameter = 10;
    low.Height = 6;
    low.BottomDiameter = 14;
    high.NumTiles = 12;
    high.Thickness = 0.375;
    high.TopDiameter = 5;
    high.Height = 4.5;
    high.BottomDiameter = 10;
    StartSolvedView({low, high});
    View->SelectTier(1);
    struct Shown {
        PanelField Field;
        double Value;
        const char* Text;
    };
    const Shown cases[] = {
        {PanelField::TierNum, 1, "1"},           {PanelField::NumTiles, 12, "12"},
        {PanelField::Thickness, 0.375, "0 3/8"}, {PanelField::StretchX, 0, "0"},
        {PanelField::StretchY, 0, "0"},          {PanelField::TopDiameter, 5, "5"},
        {PanelField::TierHeight, 4.5, "4 1/2"},  {PanelField::BottomDiameter, 10, "10"},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Field));
        const CDimensionEdit* f = View->Field(c.Field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetValue(), c.Value);
        EXPECT_EQ(f->text().toStdString(), c.Text);
        const CPanelFieldRow* row = FindPanelField(c.Field);
        EXPECT_EQ(f->geometry(), QRect(150, row->Top, row->Width, 20));
        EXPECT_EQ(f->isReadOnly(), !row->Typed);
        EXPECT_EQ(f->Unit().isEmpty(), !row->Length);
    }
}
