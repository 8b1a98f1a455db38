// Shape From Profile with real widgets: values typed into the dialog, a point's handle dragged
// in the drawing, the live preview, OK replacing the stack as one change that Undo Changes takes
// back, and refusals that keep OK greyed.
#include "ViewTestFixture.h"
#include "app/DocumentLink.h"
#include "commands/CommandIds.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "profile/Profile.h"
#include "units/Dimension.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"
#include "view/ProfileDrawing.h"
#include "view/ShapeFromProfileDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class ShapeFromProfileTest : public ViewTest {
protected:
    void Start() {
        Tier a, b;
        a.BottomDiameter = 20;
        a.TopDiameter = 18;
        b.BottomDiameter = 18;
        b.TopDiameter = 15;
        StartSolvedView({a, b});
    }
    // Runs the command with the dialog shown and handed to answer.
    void RunDialog(const std::function<void(CShapeFromProfileDlg&)>& answer) {
        View->RunDialog = [&answer](QDialog& d) {
            auto& dialog = dynamic_cast<CShapeFromProfileDlg&>(d);
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            answer(dialog);
            return dialog.result();
        };
        View->RunCommand(CommandId::ShapeFromProfile);
    }
};

void Type(QWidget* field, const QString& text) {
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

TEST_F(ShapeFromProfileTest, TypedHemisphereReplacesTheStackAsOneChange) {
    Start();
    RunDialog([](CShapeFromProfileDlg& dialog) {
        EXPECT_EQ(dialog.KindBox()->currentText(), "Sphere");
        Type(dialog.HeightField(), "8");
        Type(dialog.BottomField(), "16");
        Type(dialog.TopField(), "0");
        Type(dialog.TierCountBox(), "6");
        Type(dialog.TilesBox(), "12");
        // Walls within 1/16: a chord of the circle of radius 8 strays 8 (1 - cos(a / 2)), so a
        // tier with both ends on the circle spans at most 14.3 degrees and the quarter circle
        // takes 7. On sixteenths the ends lie off the circle by up to the rounding, and walls
        // that cross the circle do with 6.
        QTest::mouseClick(dialog.ToleranceButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.EqualHeightsButton()->isChecked());
        EXPECT_TRUE(dialog.StatusLabel()->text().startsWith("6 tiers, 72 tiles,"))
            << dialog.StatusLabel()->text().toStdString();
        QTest::mouseClick(dialog.EqualHeightsButton(), Qt::LeftButton);
        // The ends go to the nearest sixteenths the panel shows, heights and diameters alike;
        // the top tier then runs from the diameter 8 3/4 at 6 11/16 to the pole, and the arc
        // lies up to 0.3374 from that wall (measured by sampling the circle 200000 times).
        EXPECT_EQ(dialog.StatusLabel()->text(),
                  "6 tiers, 72 tiles, largest deviation from the curve 0.3374 in");
        // The preview holds the solved stack already.
        EXPECT_EQ(dialog.PreviewAssembly().TierCount(), 6);
        ASSERT_TRUE(dialog.OkButton()->isEnabled());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    // The dialog puts the ends at 4k/3 on the nearest sixteenth (1 5/16, 2 11/16, 4, ...), so
    // the heights add up to 8, and each diameter on the sixteenth nearest the curve's there.
    ASSERT_EQ(Model().TierCount(), 6);
    double z = 0.0;
    for (int k = 0; k < 6; ++k) {
        const Tier& tier = *Model().TierAt(k);
        EXPECT_EQ(tier.Solved, 1);
        EXPECT_EQ(tier.NumTiles, 12);
        EXPECT_EQ(tier.BottomDiameter, std::round(32.0 * std::sqrt(64.0 - z * z)) / 16.0);
        EXPECT_EQ(tier.Height, std::round(4.0 * (k + 1) / 3.0 * 16.0) / 16.0 - z);
        z += tier.Height;
        if (k > 0) {
            EXPECT_EQ(tier.BottomDiameter, Model().TierAt(k - 1)->TopDiameter);
        }
    }
    EXPECT_EQ(z, 8.0);
    EXPECT_EQ(Model().TierAt(5)->TopDiameter, 0.0);
    EXPECT_EQ(View->CurrentTierIndex(), 0);
    EXPECT_EQ(View->Field(PanelField::BottomDiameter)->text(), "16");
    EXPECT_TRUE(Doc.IsModified());
    EXPECT_EQ(HistoryDepth(), 1);
    EXPECT_TRUE(Prompt.Messages.empty());

    ASSERT_TRUE(View->RunCommand(CommandId::UndoChanges));
    ASSERT_EQ(Model().TierCount(), 2);
    EXPECT_EQ(Model().TierAt(0)->BottomDiameter, 20.0);
    EXPECT_EQ(Model().TierAt(1)->TopDiameter, 15.0);
    EXPECT_EQ(Model().TierAt(1)->Solved, 1);
}

// The largest distance of the circle of radius 8 about the foot's centre from the stacked
// walls of the model, sampled, and of the walls' ends from it.
double CircleDeviation(const Assembly& assembly) {
    double worst = 0.0, z0 = 0.0;
    for (const Tier& tier : assembly.Tiers) {
        const double z1 = z0 + tier.Height, r0 = tier.BottomDiameter / 2.0,
                     r1 = tier.TopDiameter / 2.0;
        worst = std::max(
            {worst, std::fabs(std::hypot(r0, z0) - 8.0), std::fabs(std::hypot(r1, z1) - 8.0)});
        for (int k = 0; k <= 4000; ++k) {
            const double z = z0 + (std::min(z1, 8.0) - z0) * k / 4000;
            const double r = std::sqrt(std::max(0.0, 64.0 - z * z));
            const double ur = r1 - r0, uz = z1 - z0;
            const double t =
                std::clamp(((r - r0) * ur + (z - z0) * uz) / (ur * ur + uz * uz), 0.0, 1.0);
            worst = std::max(worst, std::hypot(r - r0 - t * ur, z - z0 - t * uz));
        }
        z0 = z1;
    }
    return worst;
}

TEST_F(ShapeFromProfileTest, TheFitKeepsToThePanelsGridAndSaysWhenTheToleranceCannotBeHeld) {
    Start();
    QString status;
    RunDialog([&status](CShapeFromProfileDlg& dialog) {
        Type(dialog.HeightField(), "8");
        Type(dialog.BottomField(), "16");
        Type(dialog.TopField(), "0");
        QTest::mouseClick(dialog.ToleranceButton(), Qt::LeftButton);
        Type(dialog.ToleranceField(), "0.02");
        EXPECT_FALSE(dialog.StatusLabel()->text().contains("\n"))
            << dialog.StatusLabel()->text().toStdString();
        // Within 0.005 the top tier cannot reach the pole on sixteenths: the nearest height
        // below it is 7 15/16, and the chord from there strays about 0.0156.
        Type(dialog.ToleranceField(), "0.005");
        status = dialog.StatusLabel()->text();
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    const QStringList lines = status.split("\n");
    ASSERT_EQ(lines.size(), 2) << status.toStdString();
    const double shown = lines[0].section(' ', -2, -2).toDouble();
    EXPECT_EQ(lines[1], "On this grid the walls cannot keep within the tolerance: they stray up "
                        "to " +
                            lines[0].section(' ', -2) + ".");
    // What OK put into the document is what was measured: every value on sixteenths, and the
    // circle as far from those walls as the dialog said.
    for (const Tier& tier : Model().Tiers)
        for (double value : {tier.Height, tier.BottomDiameter, tier.TopDiameter})
            EXPECT_EQ(value, std::round(value * 16.0) / 16.0);
    EXPECT_NEAR(CircleDeviation(Model()), shown, 5e-5);
    EXPECT_GT(shown, 0.015);
    EXPECT_EQ(Model().Tiers.back().TopDiameter, 0.0);
}

TEST_F(ShapeFromProfileTest, TheShapeKeepingCurveIsChosenBesideThePointTable) {
    Start();
    RunDialog([](CShapeFromProfileDlg& dialog) {
        dialog.KindBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.KindBox(), Qt::Key_End);
        ASSERT_EQ(dialog.KindBox()->currentText(), "Custom Points");
        // A bowl with a shoulder: its natural spline bulges well past its widest point.
        QTableWidget* table = dialog.PointTable();
        const char* cells[4][2] = {{"16", "0"}, {"16", "6"}, {"14", "6 1/2"}, {"0", "8"}};
        for (int tries = 0; tries < 5 && table->rowCount() > 4; ++tries) {
            table->setFocus(Qt::MouseFocusReason);
            table->setCurrentCell(table->rowCount() - 1, 0);
            // A button's Alt key clicks it a moment later, as the button shows itself pressed.
            QTest::keyClick(table, Qt::Key_R, Qt::AltModifier);
            QTest::qWait(200);
        }
        ASSERT_EQ(table->rowCount(), 4);
        for (int r = 3; r >= 0; --r) {
            for (int c = 0; c < 2; ++c) {
                table->setFocus(Qt::MouseFocusReason);
                table->setCurrentCell(r, c);
                QTest::keyClick(table, Qt::Key_F2);
                QWidget* editor = QApplication::focusWidget();
                ASSERT_NE(editor, table);
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(editor, cells[r][c]);
                QTest::keyClick(editor, Qt::Key_Return);
                QTest::qWait(5);
            }
        }
        ASSERT_EQ(dialog.CustomPoints()[2].Height, 6.5);
        Type(dialog.TierCountBox(), "16");
        auto widest = [&dialog] {
            double d = 0.0;
            for (const Tier& tier : dialog.PreviewAssembly().Tiers)
                d = std::max({d, tier.BottomDiameter, tier.TopDiameter});
            return d;
        };
        EXPECT_GT(widest(), 19.0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), dialog.InterpolationBox());
        QTest::keyClick(dialog.InterpolationBox(), Qt::Key_Down);
        EXPECT_EQ(dialog.InterpolationBox()->currentText(), "Shape-keeping (pchip)");
        EXPECT_EQ(widest(), 16.0);
        QTest::keyClick(dialog.InterpolationBox(), Qt::Key_Down);
        EXPECT_EQ(dialog.InterpolationBox()->currentText(), "Straight lines");
        // Straight lines through the points: the tier end at 7 1/2 in lies two thirds of the
        // way up the last one, at 14 / 3, which the panel shows as 4 11/16.
        EXPECT_EQ(dialog.PreviewAssembly().Tiers[14].TopDiameter, 4.6875);
        dialog.reject();
    });
}

TEST_F(ShapeFromProfileTest, DraggingAPointReshapesTheProfileAndThePreview) {
    Start();
    RunDialog([](CShapeFromProfileDlg& dialog) {
        Type(dialog.HeightField(), "8");
        Type(dialog.BottomField(), "16");
        Type(dialog.TopField(), "0");
        // The last kind of the box: custom points, taken from the sphere at five heights.
        dialog.KindBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.KindBox(), Qt::Key_End);
        ASSERT_EQ(dialog.KindBox()->currentText(), "Custom Points");
        ASSERT_EQ(dialog.CustomPoints().size(), 5u);
        EXPECT_NEAR(dialog.CustomPoints()[2].Diameter, 2.0 * std::sqrt(48.0), 1e-12);
        EXPECT_EQ(dialog.PointTable()->rowCount(), 5);
        QTest::qWait(20);
        const QImage before = dialog.ScenePreview()->grab().toImage();
        const double diameterBefore = dialog.PreviewAssembly().TierAt(2)->BottomDiameter;

        // Drag the middle point 30 pixels outward.
        CProfileDrawing* drawing = dialog.Drawing();
        const QPoint from = drawing->PixelOf(dialog.CustomPoints()[2]).toPoint();
        const QPoint to = from + QPoint(30, 0);
        QTest::mousePress(drawing, Qt::LeftButton, Qt::NoModifier, from);
        EXPECT_EQ(drawing->DraggedHandle(), 2);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), drawing->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(drawing, &move);
        QTest::mouseRelease(drawing, Qt::LeftButton, Qt::NoModifier, to);
        EXPECT_EQ(drawing->DraggedHandle(), -1);

        const ProfilePoint moved = dialog.CustomPoints()[2];
        EXPECT_GT(moved.Diameter, 2.0 * std::sqrt(48.0) + 0.5);
        EXPECT_NEAR(moved.Height, 4.0, 0.2);
        EXPECT_EQ(dialog.PointTable()->item(2, 0)->text().toStdString(),
                  FormatDimension(moved.Diameter, DF_INCH | DF_FRAC));
        // Six equal tiers over the new spline: every tier end is the sixteenth nearest it.
        CProfile spline;
        std::string message;
        ASSERT_TRUE(spline.SetPoints(dialog.CustomPoints(), message));
        double z = 0.0;
        for (const Tier& tier : dialog.PreviewAssembly().Tiers) {
            EXPECT_EQ(tier.BottomDiameter, std::round(16.0 * spline.Diameter(z)) / 16.0);
            z += tier.Height;
            EXPECT_EQ(z, std::round(16.0 * z) / 16.0);
        }
        EXPECT_NE(dialog.PreviewAssembly().TierAt(2)->BottomDiameter, diameterBefore);
        QTest::qWait(20);
        EXPECT_NE(dialog.ScenePreview()->grab().toImage(), before);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(Model().TierCount(), 6);
    EXPECT_EQ(Model().TierAt(0)->BottomDiameter, 16.0);
    EXPECT_EQ(Model().TierAt(5)->TopDiameter, 0.0);
    EXPECT_EQ(HistoryDepth(), 1);
}

TEST_F(ShapeFromProfileTest, BadValuesGreyOkAndCancelChangesNothing) {
    Start();
    RunDialog([](CShapeFromProfileDlg& dialog) {
        Type(dialog.HeightField(), "0");
        EXPECT_EQ(dialog.StatusLabel()->text(), "The height of the profile must be above 0.");
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        Type(dialog.HeightField(), "8");
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        // A length read only in part is named, never fitted from its first digits.
        Type(dialog.HeightField(), "8,5");
        EXPECT_EQ(dialog.StatusLabel()->text(),
                  "The height takes a length such as 10.5, 10 1/2 or 26.7cm, not '8,5'.");
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        Type(dialog.HeightField(), "8");
        EXPECT_TRUE(dialog.OkButton()->isEnabled());

        // Custom points typed out of order in the table.
        dialog.KindBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.KindBox(), Qt::Key_End);
        QTableWidget* table = dialog.PointTable();
        table->setFocus(Qt::MouseFocusReason);
        table->setCurrentCell(3, 1);
        QTest::keyClick(table, Qt::Key_F2);
        QTest::qWait(10);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, table);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "1");
        QTest::keyClick(editor, Qt::Key_Return);
        // The table takes the edited text in a queued call.
        QTest::qWait(10);
        EXPECT_EQ(dialog.CustomPoints()[3].Height, 1.0);
        EXPECT_EQ(dialog.StatusLabel()->text(),
                  "The points must be given from the bottom up: point 4 is not higher than "
                  "point 3.");
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        // Text that is not wholly a length is refused: the point keeps its diameter, the cell
        // keeps the text to be put right, the status names it and OK stays grey.
        const double before = dialog.CustomPoints()[1].Diameter;
        table->setCurrentCell(1, 0);
        QTest::keyClick(table, Qt::Key_F2);
        QTest::qWait(10);
        editor = QApplication::focusWidget();
        ASSERT_NE(editor, table);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "abc");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(10);
        EXPECT_EQ(dialog.CustomPoints()[1].Diameter, before);
        EXPECT_EQ(table->item(1, 0)->text(), "abc");
        EXPECT_EQ(dialog.StatusLabel()->text(),
                  "The diameter of point 2 takes a length such as 10.5, 10 1/2 or 26.7cm, not "
                  "'abc'.");
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        dialog.reject();
    });
    ASSERT_EQ(Model().TierCount(), 2);
    EXPECT_EQ(HistoryDepth(), 0);
    EXPECT_FALSE(Doc.IsModified());
}

TEST_F(ShapeFromProfileTest, TabShiftTabAndEnterInTheLengthFieldsAsInEveryDialog) {
    Start();
    RunDialog([](CShapeFromProfileDlg& dialog) {
        auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, mods);
        };
        dialog.HeightField()->setFocus(Qt::MouseFocusReason);
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.BottomField());
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.TopField());
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog.BottomField());
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog.HeightField());
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog.KindBox());
        // A value typed into the thickness refits at once; Enter there presses OK.
        dialog.ThicknessField()->setFocus(Qt::MouseFocusReason);
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "-1");
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "1/4");
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        press(Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(Model().TierCount(), 6);
    EXPECT_EQ(Model().TierAt(0)->Thickness, 0.25);
    EXPECT_EQ(HistoryDepth(), 1);
}

TEST_F(ShapeFromProfileTest, LabelsTakeTheUserToTheirFieldsAndTabLeavesThePointTable) {
    Start();
    RunDialog([](CShapeFromProfileDlg& dialog) {
        auto alt = [](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        };
        alt(Qt::Key_T);
        EXPECT_EQ(QApplication::focusWidget(), dialog.TopField());
        alt(Qt::Key_C);
        EXPECT_EQ(QApplication::focusWidget(), dialog.ThicknessField());
        alt(Qt::Key_P);
        EXPECT_EQ(QApplication::focusWidget(), dialog.KindBox());
        // The custom points: their table is reached by its label and left by Tab either way.
        QTest::keyClick(dialog.KindBox(), Qt::Key_End);
        alt(Qt::Key_O);
        ASSERT_EQ(QApplication::focusWidget(), dialog.PointTable());
        QTest::keyClick(dialog.PointTable(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), dialog.PointTable());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog.PointTable());
        QTest::keyClick(dialog.PointTable(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), dialog.TopField()->isEnabled()
                                                   ? static_cast<QWidget*>(dialog.TopField())
                                                   : dialog.KindBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(Model().TierCount(), 2);
}

TEST_F(ShapeFromProfileTest, AltKeysOfTheChoicesPutTheCursorInTheirFields) {
    Start();
    RunDialog([](CShapeFromProfileDlg& dialog) {
        Type(dialog.HeightField(), "8");
        Type(dialog.BottomField(), "16");
        Type(dialog.TopField(), "0");
        const int tilesBefore = dialog.TilesBox()->value();
        auto alt = [](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        };
        auto typed = [](const char* text) {
            QTest::keyClicks(QApplication::focusWidget(), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        };
        // Alt+F chooses the fewest tiers and what is typed next is the tolerance.
        dialog.KindBox()->setFocus(Qt::TabFocusReason);
        alt(Qt::Key_F);
        EXPECT_TRUE(dialog.ToleranceButton()->isChecked());
        ASSERT_EQ(QApplication::focusWidget(), dialog.ToleranceField());
        typed("1/16");
        EXPECT_EQ(dialog.ToleranceField()->GetValue(), 0.0625);
        EXPECT_EQ(dialog.TilesBox()->value(), tilesBefore);
        // Alt+N: the tile width.
        alt(Qt::Key_N);
        EXPECT_TRUE(dialog.TileWidthButton()->isChecked());
        ASSERT_EQ(QApplication::focusWidget(), dialog.TileWidthField());
        typed("1 1/2");
        EXPECT_EQ(dialog.TileWidthField()->GetValue(), 1.5);
        // Alt+E: the number of tiers, typed over.
        alt(Qt::Key_E);
        EXPECT_TRUE(dialog.EqualHeightsButton()->isChecked());
        ASSERT_EQ(QApplication::focusWidget(), dialog.TierCountBox());
        typed("9");
        EXPECT_EQ(dialog.TierCountBox()->value(), 9);
        // The strip width only counts for the fewest tiers: greyed, and its Alt key does nothing,
        // with equal heights.
        EXPECT_FALSE(dialog.StripBox()->isEnabled());
        EXPECT_FALSE(dialog.StripField()->isEnabled());
        dialog.EqualHeightsButton()->setFocus(Qt::TabFocusReason);
        alt(Qt::Key_W);
        EXPECT_FALSE(dialog.StripBox()->isChecked());
        alt(Qt::Key_F);
        ASSERT_TRUE(dialog.StripBox()->isEnabled());
        alt(Qt::Key_W);
        EXPECT_TRUE(dialog.StripBox()->isChecked());
        ASSERT_EQ(QApplication::focusWidget(), dialog.StripField());
        typed("2");
        // Tab from a choice goes to its own field.
        dialog.TileWidthButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.TileWidthButton(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.TileWidthField());
        alt(Qt::Key_L);
        EXPECT_TRUE(dialog.SeamsBox()->isChecked());

        // Seams lined up and tiles from strips of 2: every count a multiple of the one above,
        // every tile's slant (across the flats that of the tier's wall) within a quarter of a
        // sixteenth of 2 / m, the walls within 1/16 of the circle of radius 8.
        const Assembly& preview = dialog.PreviewAssembly();
        ASSERT_TRUE(dialog.OkButton()->isEnabled()) << dialog.StatusLabel()->text().toStdString();
        ASSERT_GE(preview.TierCount(), 4);
        double z = 0.0;
        for (int k = 0; k < preview.TierCount(); ++k) {
            const Tier& tier = preview.Tiers[static_cast<std::size_t>(k)];
            EXPECT_EQ(tier.Solved, 1);
            if (k + 1 < preview.TierCount()) {
                EXPECT_EQ(std::fmod(tier.NumTiles,
                                    preview.Tiers[static_cast<std::size_t>(k + 1)].NumTiles),
                          0.0);
            }
            const double slant =
                std::hypot(tier.Height, (tier.BottomDiameter - tier.TopDiameter) / 2.0);
            EXPECT_LE(std::fabs(slant - 2.0 / std::round(2.0 / slant)), 1.0 / 64 + 1e-12);
            EXPECT_NEAR(tier.TileBase, 1.5, 0.75);
            z += tier.Height;
        }
        EXPECT_EQ(z, 8.0);
        EXPECT_TRUE(dialog.StatusLabel()->text().startsWith(QString::number(preview.TierCount()) +
                                                            " tiers,"))
            << dialog.StatusLabel()->text().toStdString();
        dialog.reject();
    });
}

TEST_F(ShapeFromProfileTest, TheTierTableListsWhatOkStoresAndTheTiersKeepTheirColours) {
    Tier a, b;
    a.BottomDiameter = 20;
    a.TopDiameter = 18;
    a.Color = Rgb(200, 10, 10);
    b.BottomDiameter = 18;
    b.TopDiameter = 15;
    b.Color = Rgb(10, 200, 10);
    StartSolvedView({a, b});
    View->TierColor = Rgb(10, 10, 200);
    std::vector<QStringList> rows;
    RunDialog([&rows](CShapeFromProfileDlg& dialog) {
        Type(dialog.HeightField(), "8");
        Type(dialog.BottomField(), "16");
        Type(dialog.TopField(), "0");
        Type(dialog.TierCountBox(), "5");
        QTableWidget* table = dialog.TierTable();
        ASSERT_EQ(table->rowCount(), 5);
        ASSERT_EQ(table->columnCount(), 5);
        QStringList header;
        for (int c = 0; c < 5; ++c)
            header << table->horizontalHeaderItem(c)->text();
        EXPECT_EQ(header.join(","), "Height,Bottom,Top,Tiles,Deviation");
        // Numbered as the panel's Tier # numbers them.
        EXPECT_EQ(table->verticalHeaderItem(0)->text(), "0");
        EXPECT_EQ(table->verticalHeaderItem(4)->text(), "4");
        for (int r = 0; r < 5; ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << table->item(r, c)->text();
            rows.push_back(cells);
        }
        // The preview already wears the colours the tiers will get.
        EXPECT_EQ(dialog.PreviewAssembly().Tiers[1].Color, Rgb(10, 200, 10));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(Model().TierCount(), 5);
    double z = 0.0;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const Tier& tier = *Model().TierAt(k);
        const QStringList& cells = rows[static_cast<std::size_t>(k)];
        EXPECT_EQ(ParseDimension(cells[0].toStdString(), DF_INCH | DF_FRAC), tier.Height);
        EXPECT_EQ(ParseDimension(cells[1].toStdString(), DF_INCH | DF_FRAC), tier.BottomDiameter);
        EXPECT_EQ(ParseDimension(cells[2].toStdString(), DF_INCH | DF_FRAC), tier.TopDiameter);
        EXPECT_EQ(cells[3].toDouble(), tier.NumTiles);
        // The circle of radius 8 about the foot's centre, sampled, against this tier's wall.
        ASSERT_TRUE(cells[4].endsWith(" in"));
        const double z1 = z + tier.Height;
        double worst = std::max(std::fabs(std::hypot(tier.BottomDiameter / 2.0, z) - 8.0),
                                std::fabs(std::hypot(tier.TopDiameter / 2.0, z1) - 8.0));
        for (int s = 0; s <= 4000; ++s) {
            const double zs = z + (std::min(z1, 8.0) - z) * s / 4000;
            const double r = std::sqrt(std::max(0.0, 64.0 - zs * zs));
            const double r0 = tier.BottomDiameter / 2.0, ur = tier.TopDiameter / 2.0 - r0,
                         uz = z1 - z;
            const double t =
                std::clamp(((r - r0) * ur + (zs - z) * uz) / (ur * ur + uz * uz), 0.0, 1.0);
            worst = std::max(worst, std::hypot(r - r0 - t * ur, zs - z - t * uz));
        }
        EXPECT_NEAR(cells[4].section(' ', 0, 0).toDouble(), worst, 6e-5);
        z = z1;
    }
    // As far as the old stack reaches the tiers keep its colours; above it, the tier colour.
    EXPECT_EQ(Model().TierAt(0)->Color, Rgb(200, 10, 10));
    EXPECT_EQ(Model().TierAt(1)->Color, Rgb(10, 200, 10));
    for (int k = 2; k < 5; ++k)
        EXPECT_EQ(Model().TierAt(k)->Color, Rgb(10, 10, 200));
}

TEST_F(ShapeFromProfileTest, AHandleMovesWithThePointerFromWhereItWasTaken) {
    Start();
    RunDialog([](CShapeFromProfileDlg& dialog) {
        dialog.KindBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.KindBox(), Qt::Key_End);
        ASSERT_EQ(dialog.KindBox()->currentText(), "Custom Points");
        CProfileDrawing* drawing = dialog.Drawing();
        const ProfilePoint before = dialog.CustomPoints()[2];
        // Taken near a corner of its square, on the left-hand side of the axis too.
        for (double side : {1.0, -1.0}) {
            SCOPED_TRACE(side);
            const ProfilePoint start = dialog.CustomPoints()[2];
            QPointF handle = drawing->PixelOf(start);
            handle.setX(drawing->width() / 2.0 + side * (handle.x() - drawing->width() / 2.0));
            const QPoint grab = (handle + QPointF(3, -3)).toPoint();
            QTest::mousePress(drawing, Qt::LeftButton, Qt::NoModifier, grab);
            ASSERT_EQ(drawing->DraggedHandle(), 2);
            const QPoint to = grab + QPoint(static_cast<int>(side * 20), -10);
            QMouseEvent move(QEvent::MouseMove, QPointF(to), drawing->mapToGlobal(QPointF(to)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(drawing, &move);
            // While dragged the drawing keeps its scale: the handle moved by what the pointer
            // did, outward by 20 pixels and up by 10.
            const QPointF now = drawing->PixelOf(dialog.CustomPoints()[2]);
            EXPECT_NEAR(now.x() - drawing->PixelOf(start).x(), 20.0, 1.0);
            EXPECT_NEAR(now.y() - drawing->PixelOf(start).y(), -10.0, 1.0);
            QTest::mouseRelease(drawing, Qt::LeftButton, Qt::NoModifier, to);
        }
        EXPECT_GT(dialog.CustomPoints()[2].Diameter, before.Diameter);
        dialog.reject();
    });
}

} // namespace
