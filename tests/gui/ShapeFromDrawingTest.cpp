// Shape From Profile's From Drawing... button with real widgets: Alt+D, the file dialog answered
// with the file chosen, the drawing's points in the table as straight lines, the preview
// fitted, OK putting the drawn bell in place; a drawing that is no profile refused in a message
// box that leaves the points as they were.
#include "ViewTestFixture.h"
#include "commands/CommandIds.h"
#include "support/TirBytes.h"
#include "units/Dimension.h"
#include "view/FrustorView.h"
#include "view/ShapeFromProfileDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace {

class ShapeFromDrawingTest : public ViewTest {
protected:
    void Start() {
        Tier a;
        a.BottomDiameter = 20;
        a.TopDiameter = 18;
        StartSolvedView({a});
    }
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

// Calls answer with the next modal widget of type T once it is up (a button's mnemonic clicks a
// moment after the key).
template <class T> void WhenModal(const std::function<void(T&)>& answer) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* widget = qobject_cast<T*>(QApplication::activeModalWidget());
        if (widget == nullptr || !widget->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(*widget);
    });
    poll->start();
}

// Answers the next file dialog with the file chosen, as the desktop habits test does (typing
// into its name field is tried under a real X server instead: its completer pops up there as
// a person sees it). What the dialog was titled is kept.
void TypeIntoFileDialog(const std::string& path, QString& title) {
    WhenModal<QFileDialog>([path, &title](QFileDialog& dialog) {
        title = dialog.windowTitle();
        dialog.selectFile(QString::fromStdString(path));
        static_cast<QDialog&>(dialog).accept();
    });
}

std::string Fixture(const char* name) {
    return std::string(FRUSTOR_TEST_DATA) + "/" + name;
}

TEST_F(ShapeFromDrawingTest, AltDChoosesTheDrawingWhosePointsAndFitAreShownAndKeptByOk) {
    Start();
    QString title;
    RunDialog([&](CShapeFromProfileDlg& dialog) {
        TypeIntoFileDialog(Fixture("drawing-bell-mm.svg"), title);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.DrawingLabel()->isVisible(); }, 10000));
        EXPECT_EQ(title, "Profile From Drawing");
        EXPECT_EQ(dialog.KindBox()->currentText(), "Custom Points");
        EXPECT_EQ(dialog.InterpolationBox()->currentText(), "Straight lines");
        EXPECT_EQ(dialog.DrawingLabel()->text(),
                  "drawing-bell-mm.svg: took path 'bell', the largest of 2 outlines");
        const auto& points = dialog.CustomPoints();
        ASSERT_GE(points.size(), 10u);
        EXPECT_EQ(dialog.PointTable()->rowCount(), static_cast<int>(points.size()));
        // 180 mm across the rim at the foot, 150 mm up to the crown.
        EXPECT_NEAR(points.front().Diameter, 180 / 25.4, 1e-9);
        EXPECT_NEAR(points.back().Height, 150 / 25.4, 1e-9);
        EXPECT_EQ(dialog.PointTable()->item(0, 0)->text().toStdString(),
                  FormatDimension(180 / 25.4, DF_INCH | DF_FRAC));
        EXPECT_TRUE(dialog.StatusLabel()->text().contains(" tiers, "))
            << dialog.StatusLabel()->text().toStdString();
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    ASSERT_GE(Model().TierCount(), 3);
    double height = 0.0;
    for (const Tier& tier : Model().Tiers)
        height += tier.Height;
    // On the panel's sixteenths.
    EXPECT_NEAR(Model().Tiers.front().BottomDiameter, 180 / 25.4, 1.0 / 32);
    EXPECT_NEAR(height, 150 / 25.4, 1.0 / 32);
}

TEST_F(ShapeFromDrawingTest, ADrawingThatIsNoProfileIsRefusedAndThePointsStay) {
    Start();
    CTempFolder folder("shape-from-drawing");
    folder.Write("lip.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1in\" height=\"1in\" "
                 "viewBox=\"0 0 100 100\"><path d=\"M 40,100 L 40,0 L 60,10\"/></svg>");
    QString title, warning;
    RunDialog([&](CShapeFromProfileDlg& dialog) {
        QTest::keyClick(dialog.KindBox(), Qt::Key_End);
        const std::vector<ProfilePoint> before = dialog.CustomPoints();
        // The message box comes up once the file dialog has closed.
        TypeIntoFileDialog(folder.File("lip.svg"), title);
        WhenModal<QMessageBox>([&warning](QMessageBox& box) {
            warning = box.text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QTest::mouseClick(dialog.FromDrawingButton(), Qt::LeftButton);
        EXPECT_EQ(warning.toStdString(),
                  "The outline is not single-valued in height: it turns back down at x 60.000, y "
                  "10.000 of the drawing, 0.900 inches above its bottom (an undercut). Draw the "
                  "outermost outline instead.");
        EXPECT_EQ(dialog.CustomPoints().size(), before.size());
        EXPECT_FALSE(dialog.DrawingLabel()->isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(Model().TierCount(), 1);
}

} // namespace
