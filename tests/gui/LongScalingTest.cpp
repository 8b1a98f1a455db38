// Change Assembly Dimensions over a tall stack read without tile sizes, as a JSON file gives it:
// the window shows how far the pass is, its Cancel puts the design, the modified flag and the
// history back, and a pass left to finish scales and solves every tier into one model.
#include "ViewTestSupport.h"
#include "commands/CommandIds.h"
#include "document/TirFormat.h"
#include "view/ChangeDimensionsDlg.h"
#include "view/DimensionEdit.h"

#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int Tiers = 3000;

class LongScalingTest : public ViewGuiTest {
protected:
    // Tiers rings of 4 tiles, none solved but tier 0 (which the first display solves).
    void Start() {
        std::vector<Tier> tiers;
        for (int i = 0; i < Tiers; ++i) {
            Tier t;
            t.NumTiles = 4;
            t.Height = 0.5;
            t.BottomDiameter = 40.0 - i * (30.0 / Tiers);
            t.TopDiameter = 40.0 - (i + 1) * (30.0 / Tiers);
            t.Solved = 0;
            tiers.push_back(t);
        }
        Doc.Doc().GetAssembly().Tiers = tiers;
        ShowView();
        View->ProgressDelayMs = 0;
        View->SelectTier(7);
        Doc.Doc().SetModified(false);
        // The dialog, typed into as a user does: a height factor of 2, then OK.
        View->RunDialog = [](QDialog& d) {
            auto& dlg = dynamic_cast<CChangeDimensionsDlg&>(d);
            d.setResult(0);
            EXPECT_TRUE(ActivateWindow(d));
            EXPECT_EQ(QApplication::focusWidget(), dlg.HeightFactorField());
            dlg.HeightFactorField()->selectAll();
            QTest::keyClicks(dlg.HeightFactorField(), QStringLiteral("2"));
            QTest::keyClick(dlg.HeightFactorField(), Qt::Key_Return);
            const int result = d.result();
            d.hide();
            return result;
        };
    }
    // The progress dialog the view shows over its window, or none.
    QProgressDialog* Progress() { return Window.findChild<QProgressDialog*>(); }
};

TEST_F(LongScalingTest, CancelHalfWayPutsEverythingBack) {
    Start();
    const std::string before = WriteTir(Doc.Doc().GetAssembly());
    const bool couldUndo = Doc.Doc().GetHistory().CanUndo();
    int seenAt = -1;
    // What the window's title is told last: modified or not.
    int titleMarks = 0;
    Doc.OnModifiedChanged = [&] { titleMarks = Doc.IsModified() ? 1 : 0; };
    // Looks at the progress while the pass runs and presses Cancel once a third is done.
    std::function<void()> watch = [&] {
        QProgressDialog* progress = Progress();
        if (progress != nullptr && progress->isVisible() && progress->value() >= Tiers / 3) {
            seenAt = progress->value();
            QPushButton* cancel = progress->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
            return;
        }
        QTimer::singleShot(0, watch);
    };
    QTimer::singleShot(0, watch);
    ASSERT_TRUE(View->RunCommand(CommandId::ChangeDimensions));

    ASSERT_GE(seenAt, Tiers / 3);
    EXPECT_LT(seenAt, Tiers);
    EXPECT_FALSE(Progress() != nullptr && Progress()->isVisible());
    EXPECT_EQ(WriteTir(Doc.Doc().GetAssembly()), before);
    EXPECT_FALSE(Doc.Doc().IsModified());
    EXPECT_EQ(titleMarks, 0);
    EXPECT_EQ(Doc.Doc().GetHistory().CanUndo(), couldUndo);
    EXPECT_FALSE(Doc.Doc().GetHistory().CanRedo());
    // The panel shows tier 7 as it is, solved.
    EXPECT_EQ(View->CurrentTier(), 7);
    EXPECT_DOUBLE_EQ(View->Field(PanelField::TierHeight)->GetValue(), 0.5);
    EXPECT_FALSE(View->TileHeightResult()->text().isEmpty());
}

TEST_F(LongScalingTest, APassLeftToFinishScalesAndSolvesEveryTier) {
    Start();
    ASSERT_TRUE(View->RunCommand(CommandId::ChangeDimensions));
    const Assembly& model = Doc.Doc().GetAssembly();
    ASSERT_EQ(model.TierCount(), Tiers);
    for (int i = 0; i < Tiers; ++i) {
        const Tier& t = *model.TierAt(i);
        // Keep Proportional: the diameters follow the height factor exactly (the panel shows
        // them to the sixteenth but keeps them as they are).
        ASSERT_EQ(t.Height, 1.0) << i;
        ASSERT_DOUBLE_EQ(t.BottomDiameter, 2.0 * (40.0 - i * (30.0 / Tiers))) << i;
        ASSERT_EQ(t.Solved, 1) << i;
        // A ring of 4 tiles, inscribed interior: the tile's base is the side of the square
        // around the circle of the bottom diameter.
        ASSERT_NEAR(t.TileBase, t.BottomDiameter, 1e-6 * t.BottomDiameter) << i;
    }
    EXPECT_TRUE(Doc.Doc().IsModified());
    EXPECT_EQ(View->CurrentTier(), 7);
    // Every tier's ring is in the one model.
    EXPECT_EQ(View->Scene.Model.TileModel.Count(), 4 * Tiers);
}

} // namespace
