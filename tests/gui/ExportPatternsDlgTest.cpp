// Export Cutting Patterns in the desktop program: the menu command opens the dialog, typing into
// it changes the live report, Export writes the file asked for, and the choices come back the
// next time from the settings store.
#include "view/ExportPatternsDlg.h"
#include "ViewTestSupport.h"
#include "commands/CommandIds.h"
#include "pattern/PatternFormats.h"
#include "pattern/PatternSettings.h"
#include "view/DimensionEdit.h"
#include "view/PatternPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <fstream>

namespace {

class ExportPatternsDlgTest : public ViewGuiTest {
protected:
    void Start() {
        ASSERT_NO_FATAL_FAILURE(ShowView());
        View->ResolveAllTiers();
    }

    // Alt with the mnemonic of a label, pressed on the focused widget, as a person moves to a
    // field; the field it names then has the focus with its text selected.
    static void Mnemonic(QDialog& dialog, Qt::Key key) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &dialog, key, Qt::AltModifier);
    }

    // The layout is made a moment after the last change, on another thread: what the user
    // reads once it has come.
    static QString SettledReport(CExportPatternsDlg& dialog) {
        for (int k = 0; k < 500 && dialog.LayoutBusy(); ++k)
            QTest::qWait(10);
        EXPECT_FALSE(dialog.LayoutBusy());
        return dialog.ReportText();
    }
};

TEST_F(ExportPatternsDlgTest, TypedChoicesShowInTheReportExportWritesAndAreRemembered) {
    Start();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = dir.filePath("shade");
    QStringList reports;
    QString written;
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CExportPatternsDlg&>(d);
        dialog.AskFileName = [&](const QString& suggested, const QString& filter) {
            EXPECT_EQ(suggested, "pattern.dxf");
            EXPECT_EQ(filter, "DXF (*.dxf)");
            return chosen;
        };
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        EXPECT_EQ(dialog.windowTitle(), "Export Cutting Patterns");
        // A new document: one tier of eight equal tiles and the two templates.
        reports << SettledReport(dialog);
        Mnemonic(dialog, Qt::Key_C);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        reports << SettledReport(dialog);
        // Paper is for the printed sheets only; DXF is the next format down the list.
        EXPECT_FALSE(dialog.PaperChoice()->isEnabled());
        Mnemonic(dialog, Qt::Key_F);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        Mnemonic(dialog, Qt::Key_A);
        EXPECT_EQ(QApplication::focusWidget(), dialog.AllowanceField());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "1/16");
        Mnemonic(dialog, Qt::Key_W);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "0");
        reports << SettledReport(dialog);
        EXPECT_FALSE(dialog.ExportButton()->isEnabled());
        QTest::keyClicks(QApplication::focusWidget(), "30");
        reports << SettledReport(dialog);
        EXPECT_TRUE(dialog.ExportButton()->isEnabled());
        // Enter in a length field presses the default button, Export.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        written = dialog.WrittenFile;
        return dialog.result();
    };
    EXPECT_TRUE(View->RunCommand(CommandId::ExportPatterns));
    ASSERT_EQ(reports.size(), 4);
    EXPECT_TRUE(reports[0].startsWith("Pieces: 3\nStock used: 24 in by "))
        << reports[0].toStdString();
    EXPECT_TRUE(reports[1].startsWith("Pieces: 10\n")) << reports[1].toStdString();
    EXPECT_EQ(reports[2], "The stock width must lie between 0 and 1200.");
    EXPECT_TRUE(reports[3].startsWith("Pieces: 10\nStock used: 30 in by "))
        << reports[3].toStdString();
    EXPECT_EQ(written, chosen + ".dxf");
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("$INSUNITS"));
    EXPECT_TRUE(Prompt.Messages.empty());

    // The next time the dialog opens with the same choices.
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CExportPatternsDlg&>(d);
        EXPECT_EQ(dialog.AllowanceField()->text(), "0 1/16");
        EXPECT_EQ(dialog.Format(), PatternFormatIndex(PatternFormat::Dxf));
        EXPECT_TRUE(dialog.Choices().AllCopies);
        EXPECT_DOUBLE_EQ(dialog.Choices().StockWidth, 30.0);
        return static_cast<int>(QDialog::Rejected);
    };
    View->RunCommand(CommandId::ExportPatterns);
    EXPECT_EQ(Settings.GetString(PatternSettingNames::Section, "Allowance", ""), "0.062500");
}

TEST_F(ExportPatternsDlgTest, AFileThatCannotBeWrittenIsToldAndTheDialogStays) {
    Start();
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CExportPatternsDlg&>(d);
        dialog.AskFileName = [](const QString&, const QString&) {
            return QStringLiteral("/nonexistent-folder/pattern.svg");
        };
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.WrittenFile.isEmpty());
        dialog.reject();
        return dialog.result();
    };
    View->RunCommand(CommandId::ExportPatterns);
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_NE(Prompt.Messages[0].find("/nonexistent-folder/pattern.svg"), std::string::npos)
        << Prompt.Messages[0];

    // The printed sheets go through the same safe writer: a read-only file is refused (even for
    // a user whom the system would let write it) and kept as it was.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kept = dir.filePath("kept.pdf");
    std::ofstream(kept.toStdString()) << "read-only";
    ASSERT_TRUE(QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadGroup));
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CExportPatternsDlg&>(d);
        dialog.AskFileName = [&](const QString& suggested, const QString& filter) {
            EXPECT_TRUE(suggested.endsWith(".pdf")) << suggested.toStdString();
            EXPECT_EQ(filter, "PDF (*.pdf)");
            return kept;
        };
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        Mnemonic(dialog, Qt::Key_F);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        EXPECT_TRUE(dialog.PaperChoice()->isEnabled());
        dialog.ExportButton()->click();
        EXPECT_TRUE(dialog.WrittenFile.isEmpty());
        dialog.reject();
        return dialog.result();
    };
    View->RunCommand(CommandId::ExportPatterns);
    ASSERT_EQ(Prompt.Messages.size(), 2u);
    EXPECT_EQ(Prompt.Messages[1], kept.toStdString() + ": cannot write: the file is read-only");
    std::ifstream file(kept.toStdString());
    std::string content;
    file >> content;
    EXPECT_EQ(content, "read-only");
}

TEST_F(ExportPatternsDlgTest, TabAndShiftTabPassThroughTheLengthFieldsAndEscapeCloses) {
    Start();
    std::vector<QWidget*> forward, back;
    bool visibleAfterEscape = true;
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CExportPatternsDlg&>(d);
        dialog.AskFileName = [](const QString&, const QString&) { return QString(); };
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        // From the allowance on, each Tab moves to the next control and each Shift+Tab back,
        // through every length field; bad text in a field does not hold the focus there.
        Mnemonic(dialog, Qt::Key_A);
        EXPECT_EQ(QApplication::focusWidget(), dialog.AllowanceField());
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        for (int k = 0; k < 4; ++k) {
            forward.push_back(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (int k = 0; k < 4; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            back.insert(back.begin(), QApplication::focusWidget());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), dialog.AllowanceField());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        visibleAfterEscape = dialog.isVisible();
        return dialog.result();
    };
    View->RunCommand(CommandId::ExportPatterns);
    ASSERT_EQ(forward.size(), 4u);
    // Allowance, Copies, Stock width, Spacing: all different, and Shift+Tab retraces them.
    for (std::size_t k = 1; k < forward.size(); ++k)
        EXPECT_NE(forward[k], forward[k - 1]) << k;
    EXPECT_EQ(back, forward);
    EXPECT_FALSE(visibleAfterEscape);
    EXPECT_TRUE(Prompt.Messages.empty());
}

// The dialog grows with its window, and the preview with it; the wheel zooms about the mouse,
// a drag moves the view, Home fits it again; the printed sheets' grid shows for PDF with the
// count in the report.
TEST_F(ExportPatternsDlgTest, ThePreviewGrowsZoomsPansAndShowsTheSheets) {
    Start();
    View->RunDialog = [&](QDialog& d) -> int {
        auto& dialog = dynamic_cast<CExportPatternsDlg&>(d);
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        SettledReport(dialog);
        CPatternPreview* preview = dialog.PreviewWidget();
        EXPECT_LT(dialog.minimumWidth(), dialog.maximumWidth());
        const QSize before = preview->size();
        dialog.resize(dialog.width() + 300, dialog.height() + 200);
        QApplication::processEvents();
        EXPECT_GT(preview->width(), before.width() + 250);
        EXPECT_GT(preview->height(), before.height() + 150);

        // Fitted: the 24 in stock fills the preview's width or the used length its height.
        const double fitted = preview->Scale();
        const CPatternLayout& layout = dialog.Layout();
        EXPECT_NEAR(std::min((preview->width() - 16) / layout.StockWidth,
                             (preview->height() - 16) / layout.Length),
                    fitted, 1e-9);
        // Two notches of the wheel at a point: 1.25 squared as much, and the stock's point
        // under the mouse stays under it.
        const QPointF at(preview->width() * 0.3, preview->height() * 0.4);
        const CPreviewFrame old = preview->ViewFrame();
        const double stockX = (at.x() - old.OriginX) / old.Scale;
        QWheelEvent wheel(at, preview->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview, &wheel);
        EXPECT_NEAR(preview->Scale(), fitted * 1.5625, 1e-9);
        EXPECT_NEAR((at.x() - preview->ViewFrame().OriginX) / preview->Scale(), stockX, 1e-9);
        // A drag of 40 by 25 pixels moves the picture as far.
        const CPreviewFrame zoomed = preview->ViewFrame();
        QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(preview, QPoint(120, 110));
        QTest::mouseMove(preview, QPoint(140, 125));
        QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(140, 125));
        EXPECT_NEAR(preview->ViewFrame().OriginX, zoomed.OriginX + 40, 1e-9);
        EXPECT_NEAR(preview->ViewFrame().OriginY, zoomed.OriginY + 25, 1e-9);
        // Keys on the focused preview: minus zooms out, Home fits again.
        preview->setFocus();
        QTest::keyClick(preview, Qt::Key_Minus);
        EXPECT_NEAR(preview->Scale(), fitted * 1.25, 1e-9);
        QTest::keyClick(preview, Qt::Key_Home);
        EXPECT_NEAR(preview->Scale(), fitted, 1e-9);

        // No grid for SVG; for PDF, the sheets in the report and in blue on the preview.
        EXPECT_EQ(dialog.SheetPlan(), nullptr);
        EXPECT_FALSE(dialog.ReportText().contains("Sheets: "));
        Mnemonic(dialog, Qt::Key_F);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        const QString report = SettledReport(dialog);
        EXPECT_NE(dialog.SheetPlan(), nullptr);
        if (dialog.SheetPlan() == nullptr)
            return static_cast<int>(QDialog::Rejected);
        const CSheetPlan& plan = *dialog.SheetPlan();
        EXPECT_TRUE(report.contains(QString::fromStdString(SheetReport(plan))))
            << report.toStdString();
        EXPECT_GE(plan.Count(), 2);
        const QImage picture = preview->grab().toImage();
        int blue = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                blue += c.blue() > 150 && c.red() < 60 ? 1 : 0;
            }
        EXPECT_GT(blue, 100);
        dialog.reject();
        return dialog.result();
    };
    View->RunCommand(CommandId::ExportPatterns);
}

// The layout waits for a pause in typing and is made away from the window's thread; what
// shows at the end is what the last text asks for.
TEST_F(ExportPatternsDlgTest, TypingDoesNotWaitForTheLayoutAndTheLastTextWins) {
    Start();
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CExportPatternsDlg&>(d);
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        SettledReport(dialog);
        Mnemonic(dialog, Qt::Key_W);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        for (const char* text : {"1", "2", "0"}) {
            QTest::keyClicks(QApplication::focusWidget(), text);
            EXPECT_TRUE(dialog.LayoutBusy());
        }
        EXPECT_TRUE(SettledReport(dialog).startsWith("Pieces: 3\nStock used: 120 in by "))
            << dialog.ReportText().toStdString();
        EXPECT_DOUBLE_EQ(dialog.Layout().StockWidth, 120.0);
        dialog.reject();
        return dialog.result();
    };
    View->RunCommand(CommandId::ExportPatterns);
}

// The suggested file is the document's own name beside it; after Export the dialog says where
// the file went, so does the status bar, and the file and its folder can be opened.
TEST_F(ExportPatternsDlgTest, ExportSuggestsTheDocumentsNameAndSaysWhereItWent) {
    Start();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Window.setWindowFilePath(dir.filePath("lamp.tir"));
    QStringList opened;
    QString suggestedName;
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CExportPatternsDlg&>(d);
        dialog.AskFileName = [&](const QString& suggested, const QString&) {
            suggestedName = suggested;
            return suggested;
        };
        dialog.OpenPath = [&](const QString& path) { opened << path; };
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        EXPECT_FALSE(dialog.OpenFileButton()->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.WrittenText(), "Written: " + dir.filePath("lamp-pattern.svg"));
        EXPECT_TRUE(dialog.OpenFileButton()->isEnabled());
        dialog.OpenFileButton()->click();
        dialog.OpenFolderButton()->click();
        dialog.reject();
        return dialog.result();
    };
    View->RunCommand(CommandId::ExportPatterns);
    EXPECT_EQ(suggestedName, dir.filePath("lamp-pattern.svg"));
    EXPECT_TRUE(QFile::exists(dir.filePath("lamp-pattern.svg")));
    EXPECT_EQ(Prompt.StatusText, "Written: " + dir.filePath("lamp-pattern.svg").toStdString());
    EXPECT_EQ(opened, QStringList({dir.filePath("lamp-pattern.svg"), dir.path()}));
}

} // namespace
