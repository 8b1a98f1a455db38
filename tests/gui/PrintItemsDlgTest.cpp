// The print items dialog and a print job painted on a Qt printer writing a PDF file.
#include "view/PrintItemsDlg.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"
#include "render3d/ModelBuild.h"
#include "view/ViewPrinting.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Exercises the choices dialog and the painting of a print job without showing a window or needing
// a real printer. The scene paints a flat colour for each kind of drawing and counts its calls, so
// the dialog tests can tell from one pixel which drawing filled a preview. The last test solves
// and builds a small model, then sends it through the print code to a PDF and counts the pages.
class CFakeScene : public CPrintScene {
public:
    // Pure red here and pure blue in the outline method make swapped previews visible in the
    // grabbed picture.
    void DrawSceneInRect(DeviceContext& dc, const DcRect& rect) override {
        ++ColorDrawn;
        dc.FillRect(rect, Rgb(255, 0, 0));
    }
    void DrawOutlineInRect(DeviceContext& dc, const DcRect& rect) override {
        ++OutlineDrawn;
        dc.FillRect(rect, Rgb(0, 0, 255));
    }
    // The counts add up over every paint and are not reset, so tests should check for at least one
    // call rather than an exact number.
    int ColorDrawn = 0, OutlineDrawn = 0;
};

using PrintItemsDlg = GuiTest;
using ViewPrinting = GuiTest;

TEST_F(PrintItemsDlg, ShowsTheChoicesAndItsPreviews) {
    CFakeScene scene;
    // The values are, in order, tier pages, top template, bottom template, colour and outline.
    // They alternate so that two neighbouring boxes wired the wrong way round would show.
    CPrintChoices choices{true, false, true, false, true};
    CPrintItemsDlg dialog(choices, scene);
    EXPECT_EQ(dialog.windowTitle(), "What Do You Want to Print?");
    EXPECT_TRUE(dialog.TierPagesBox()->isChecked());
    EXPECT_FALSE(dialog.TopTemplateBox()->isChecked());
    EXPECT_TRUE(dialog.BottomTemplateBox()->isChecked());
    EXPECT_FALSE(dialog.ColorBox()->isChecked());
    EXPECT_TRUE(dialog.OutlineBox()->isChecked());
    // The ampersand marks the keyboard mnemonic and is part of what text() returns.
    EXPECT_EQ(dialog.TierPagesBox()->text(), "Print a Template for each Tie&r");
    EXPECT_EQ(dialog.OutlineBox()->text(), "Print a 3&D outline");
    // The previews sit beside their choices, square, the colour one above the outline one.
    const QRect color = dialog.ColorPreview()->geometry();
    const QRect outline = dialog.OutlinePreview()->geometry();
    EXPECT_EQ(color.size(), outline.size());
    EXPECT_LT(color.top(), outline.top());
    EXPECT_GT(color.left(), dialog.ColorBox()->geometry().left());
    // grab() renders the dialog and its children without showing it. This is what makes the
    // previews call the scene, so the draw counts are checked only afterwards.
    const QImage picture = dialog.grab().toImage();
    EXPECT_EQ(picture.pixelColor(color.center()), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(outline.center()), QColor(0, 0, 255));
    EXPECT_GE(scene.ColorDrawn, 1);
    EXPECT_GE(scene.OutlineDrawn, 1);
}

TEST_F(PrintItemsDlg, EveryTextFitsInALargeFont) {
    CFakeScene scene;
    for (int points : {9, 16, 24}) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        // The font has to be set before the dialog is constructed, because the dialog is never
        // shown and its geometry is read straight after construction.
        QApplication::setFont(font);
        CPrintItemsDlg dialog(CPrintChoices{}, scene);
        const QRect inside(QPoint(0, 0), dialog.size());
        QList<QWidget*> boxes = {dialog.TierPagesBox(),      dialog.TopTemplateBox(),
                                 dialog.BottomTemplateBox(), dialog.ColorBox(),
                                 dialog.OutlineBox(),        dialog.LitBox()};
        for (QWidget* box : boxes) {
            EXPECT_GE(box->width(), box->sizeHint().width()) << points << " pt";
            EXPECT_TRUE(inside.contains(box->geometry())) << points << " pt";
        }
        for (QWidget* preview : {dialog.ColorPreview(), dialog.OutlinePreview()}) {
            EXPECT_TRUE(inside.contains(preview->geometry())) << points << " pt";
            for (QWidget* box : boxes)
                EXPECT_FALSE(box->geometry().intersects(preview->geometry())) << points << " pt";
        }
        // The push buttons have no accessor used here, so they are found by type. Each must lie
        // inside the dialog and clear of all six check boxes.
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            EXPECT_TRUE(inside.contains(button->geometry())) << points << " pt";
            for (QWidget* box : boxes)
                EXPECT_FALSE(box->geometry().intersects(button->geometry())) << points << " pt";
        }
    }
    // The application font is shared by the whole process, so the 24-point size would otherwise
    // carry over into later tests.
    QApplication::setFont(QFont());
}

TEST_F(PrintItemsDlg, ChoicesFollowTheBoxes) {
    CFakeScene scene;
    CPrintItemsDlg dialog(CPrintChoices{}, scene);
    dialog.TopTemplateBox()->setChecked(true);
    dialog.ColorBox()->setChecked(true);
    dialog.LitBox()->setChecked(true);
    // Choices() must reflect the boxes as they are now, not the all-default choices the dialog was
    // opened with. Feeding the result into new dialogs below checks the way back as well.
    const CPrintChoices c = dialog.Choices();
    EXPECT_TRUE(c.Print3DLit);
    EXPECT_EQ(dialog.LitBox()->text(), "Print the 3D view &lit from inside");
    EXPECT_FALSE(CPrintItemsDlg(c, scene).OutlineBox()->isChecked());
    EXPECT_TRUE(CPrintItemsDlg(c, scene).LitBox()->isChecked());
    EXPECT_TRUE(c.PrintTopTemplate);
    EXPECT_TRUE(c.Print3DColor);
    EXPECT_FALSE(c.PrintTierPages);
    EXPECT_FALSE(c.PrintBottomTemplate);
    EXPECT_FALSE(c.Print3DOutline);
}

TEST_F(ViewPrinting, PaintsEveryPageOnAPrinterAndNothingForAnEmptyJob) {
    Assembly model;
    model.Tiers.resize(2, *model.TierAt(0));
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    for (int i = 0; i < model.TierCount(); ++i) {
        // SolveTier is given no tier index, so the host's panel must be loaded from tier i before
        // each solve.
        host.LoadPanelFromTier(model, i);
        ASSERT_TRUE(SolveTier(model, host, RecalcCause::ResolveOnly()));
    }
    C3DViewState view;
    view.Settings.ResultsValid = true;
    view.ClientRect = {0, 0, 800, 600};
    view.ModelRect = {291, 4, 796, 596};
    BuildModel(view, model);

    QTemporaryDir dir;
    const QString path = dir.filePath("job.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // With every choice off the job has no pages. The missing file shows that painting on the
    // printer never began.
    CViewPrintSource source{&view, &model, &prompt, {}, false, false};
    EXPECT_EQ(PrintJobPageCount(printer, source), 0);
    EXPECT_FALSE(PaintPrintJob(printer, source));
    EXPECT_FALSE(QFile::exists(path));

    // Two tier pages, one top template and one colour view make the four pages expected.
    source.Choices = {true, true, false, true, false};
    EXPECT_EQ(PrintJobPageCount(printer, source), 4);
    EXPECT_TRUE(PaintPrintJob(printer, source));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The line end after "/Page" keeps the "/Type /Pages" tree node out of the count. Either line
    // ending is accepted.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 4) << "pages in the PDF";
}

} // namespace
