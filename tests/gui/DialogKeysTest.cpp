// The view's dialogs with numeric fields driven by the keyboard alone: text typed into the field
// that has the focus, Tab and Shift+Tab between the fields, Enter for the default button.
#include "ViewTestSupport.h"
#include "commands/CommandIds.h"
#include "model/Assembly.h"
#include "view/ChangeDimensionsDlg.h"
#include "view/DimensionEdit.h"
#include "view/NotifyButton.h"
#include "view/TileLimitsDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <functional>

namespace {

class DialogKeysTest : public ViewGuiTest {
protected:
    void Start() { ShowView(); }
    // Runs each dialog of the view as a modeless window that the steps type into; the dialog's
    // result is what the keys made of it.
    void DriveDialogs(std::function<void(QDialog&)> steps) {
        View->RunDialog = [steps](QDialog& d) {
            d.setResult(0);
            EXPECT_TRUE(ActivateWindow(d));
            steps(d);
            const int result = d.result();
            d.hide();
            return result;
        };
    }
    // The Set Tile Limits button, pressed from the keyboard.
    void PressSetTileLimits() {
        View->SetTileLimitsButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(View->SetTileLimitsButton(), Qt::Key_Space);
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Type(const QString& text) { QTest::keyClicks(Focused(), text); }
    static void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, mods);
    }
};

TEST_F(DialogKeysTest, TileLimitsAreTypedWithTabAndTakenWithEnter) {
    Start();
    bool visibleAfterEnter = true;
    DriveDialogs([&](QDialog& d) {
        auto& dlg = dynamic_cast<CTileLimitsDialog&>(d);
        ASSERT_EQ(Focused(), dlg.WidthField());
        Type(QStringLiteral("1 1/2"));
        Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), dlg.HeightField());
        Type(QStringLiteral("11"));
        // Back to the width and on again: each field keeps what was typed into it.
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Focused(), dlg.WidthField());
        EXPECT_EQ(dlg.WidthField()->text(), QStringLiteral("1 1/2"));
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), dlg.HeightField());
        EXPECT_EQ(dlg.HeightField()->text(), QStringLiteral("11"));
        Press(Qt::Key_Return);
        visibleAfterEnter = dlg.isVisible();
    });
    PressSetTileLimits();
    EXPECT_FALSE(visibleAfterEnter);
    EXPECT_EQ(View->MaxTileWidth, 1.5);
    EXPECT_EQ(View->MaxTileHeight, 11.0);
    // The default tile's top, 1.24 inches wide, stays under the limit.
    EXPECT_EQ(View->TileTopLabelColor(), Rgb(0, 0, 0));
    EXPECT_EQ(View->TileHeightLabelColor(), Rgb(255, 0, 0));
}

TEST_F(DialogKeysTest, EnterInTheTileLimitsHeightAcceptsAndEscapeCancels) {
    Start();
    DriveDialogs([](QDialog& d) {
        auto& dlg = dynamic_cast<CTileLimitsDialog&>(d);
        Type(QStringLiteral("2"));
        Press(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(dlg.isVisible());
    });
    PressSetTileLimits();
    EXPECT_EQ(View->MaxTileWidth, 2.0);
    DriveDialogs([](QDialog&) {
        Type(QStringLiteral("9"));
        Press(Qt::Key_Escape);
    });
    PressSetTileLimits();
    EXPECT_EQ(View->MaxTileWidth, 2.0);
}

TEST_F(DialogKeysTest, ScalingFactorsAreTypedWithTabAndTakenWithEnter) {
    Start();
    DriveDialogs([](QDialog& d) {
        auto& dlg = dynamic_cast<CChangeDimensionsDlg&>(d);
        // The first field to type is the height factor; the shown sizes are passed over.
        ASSERT_EQ(Focused(), dlg.HeightFactorField());
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(Focused(), dlg.CurrentHeightField());
        Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), dlg.HeightFactorField());
        Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), dlg.DesiredHeightField());
        Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), dlg.DesiredDiameterField());
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(Focused(), dlg.DesiredHeightField());
        dlg.DesiredHeightField()->selectAll();
        Type(QStringLiteral("15"));
        EXPECT_EQ(dlg.HeightFactorField()->text(), QStringLiteral("1.500"));
        Press(Qt::Key_Return);
        EXPECT_FALSE(dlg.isVisible());
    });
    View->RunCommand(CommandId::ChangeDimensions);
    const Tier& t = *View->Model().TierAt(0);
    EXPECT_DOUBLE_EQ(t.Height, 15.0);
    EXPECT_DOUBLE_EQ(t.BottomDiameter, 24.0);
}

TEST_F(DialogKeysTest, EnterOnAScalingFactorOfZeroKeepsTheDialogOpen) {
    Start();
    DriveDialogs([this](QDialog& d) {
        Type(QStringLiteral("0"));
        Press(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Prompt.Messages, std::vector<std::string>{"Scale Value(s) must be > 0.0"});
        Press(Qt::Key_Escape);
    });
    View->RunCommand(CommandId::ChangeDimensions);
    EXPECT_DOUBLE_EQ(View->Model().TierAt(0)->Height, 10.0);
}

} // namespace
