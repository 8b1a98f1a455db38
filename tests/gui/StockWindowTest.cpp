// Tiers > Stock & Cost in the running program: opened from the menu, the sheets of a straight
// ring counted against the grid arithmetic of its rectangular tiles, an option typed into its
// field planning again (and kept), a bad length told and nothing lost, Copy taking the report,
// a change of the design planning again, and a large plan made off the user-interface thread
// and overtaken by a newer change.
#include "view/StockWindow.h"
#include "GuiTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "app/MainFrame.h"
#include "commands/CommandIds.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "render3d/ModelBuild.h"
#include "stock/StockSettings.h"
#include "support/ProgramSupport.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"
#include "view/StockSheetsView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <cmath>
#include <string>

namespace {

const double Pi = 3.14159265358979323846;

class CNoDialogs : public CShellDialogs {
public:
    SaveAnswer AskSaveChanges(const QString&) override { return SaveAnswer::Discard; }
    QString OpenFileName() override { return {}; }
    QString SaveFileName(const QString&) override { return {}; }
};

// Sheets of width by height bought for tiles rectangles of w by h on a grid, margin clear of the
// edges and spacing apart: the most a sheet holds when the pieces may not be turned a quarter.
int GridSheets(int tiles, double w, double h, double width, double height, double margin,
               double spacing) {
    const int across = static_cast<int>(std::floor((width - 2 * margin + spacing) / (w + spacing)));
    const int up = static_cast<int>(std::floor((height - 2 * margin + spacing) / (h + spacing)));
    return static_cast<int>(std::ceil(static_cast<double>(tiles) / (across * up)));
}

class StockWindowTest : public GuiTest {
protected:
    StockWindowTest() : App(Settings, nullptr, &Dialogs, &Prompt) {
        // No library of the user's: a colour the default library lacks is planned on the
        // default sheet.
        Saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", Config.path().toUtf8());
    }
    ~StockWindowTest() override { qputenv("XDG_CONFIG_HOME", Saved); }

    // A straight ring of tiles tiles on an inscribed diameter of 16 and 3 high: every tile a
    // rectangle 16 tan(180/tiles) wide and 3 high.
    void Open(int tiers, int tiles) {
        std::string json = "{\"format\": \"frustor-assembly\", \"version\": 7, \"inscribed\": "
                           "true, \"interior\": true, \"mitered\": false, \"tiers\": [";
        for (int i = 0; i < tiers; ++i)
            json += std::string(i ? "," : "") + "{\"numTiles\": " + std::to_string(tiles) +
                    ", \"height\": 3, \"topDiameter\": 16, \"bottomDiameter\": 16, "
                    "\"thickness\": 0.125, \"color\": \"#123456\"}";
        json += "]}";
        const QString path = Files.filePath(QStringLiteral("ring.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json.c_str());
        file.close();
        ASSERT_TRUE(App.Start({}));
        Frame = App.OpenDocument(path);
        ASSERT_NE(Frame, nullptr);
        ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
        ASSERT_TRUE(
            ClickMenuCommand(*App.MainFrame(), App.MainFrame()->Action(CommandId::StockCost)));
        Stock = Frame->View()->StockCost();
        ASSERT_NE(Stock, nullptr);
        ASSERT_TRUE(Stock->isVisible());
        ASSERT_TRUE(Planned());
    }
    bool Planned() {
        return QTest::qWaitFor([this] { return !Stock->Busy(); }, 60000);
    }
    void Type(QWidget* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    int Bought() const {
        return Stock->PlanValid() && Stock->Plan().Materials.size() == 1
                   ? Stock->Plan().Materials[0].Bought
                   : -1;
    }

    QTemporaryDir Config, Files;
    QByteArray Saved;
    CMemorySettingsStore Settings;
    CRecordingUserPrompt Prompt;
    CNoDialogs Dialogs;
    CFrustorApp App;
    CChildFrame* Frame = nullptr;
    CStockWindow* Stock = nullptr;
};

TEST_F(StockWindowTest, TheMenuOpensAPlanThatFollowsTheTypedOptionsAndTheDesign) {
    Open(1, 24);
    EXPECT_EQ(Stock->windowTitle(), QStringLiteral("ring.json - Stock & Cost"));
    const double w = 16 * std::tan(Pi / 24);
    // 12 in by 12 in, a quarter inch margin, an eighth apart: 5 across, 3 up.
    const int first = GridSheets(24, w, 3, 12, 12, 0.25, 0.125);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(Bought(), first) << Stock->FiguresText().toStdString();
    EXPECT_NEAR(Stock->Plan().Materials[0].PieceArea, 24 * w * 3, 1e-6);
    EXPECT_NE(Stock->FiguresText().indexOf(QStringLiteral("  Sheets: 2 (")), -1)
        << Stock->FiguresText().toStdString();
    EXPECT_NE(Stock->FiguresText().indexOf(QStringLiteral("No material for #123456")), -1);
    // Both sheets are drawn, one beside the other, at the readable scale.
    EXPECT_EQ(Stock->SheetsView()->ScaleOf(0), CStockSheetsView::ReadableScale);
    EXPECT_EQ(Stock->SheetsView()->SheetRect(0, 1).width(), 240);

    // A sheet 16 high takes five rows: one sheet.
    Type(Stock->SheetHeightField(), QStringLiteral("16"));
    ASSERT_TRUE(Planned());
    EXPECT_EQ(Bought(), GridSheets(24, w, 3, 12, 16, 0.25, 0.125));
    EXPECT_EQ(Bought(), 1);
    CStockOptions kept;
    ReadStockSettings(Settings, kept);
    EXPECT_EQ(kept.SheetHeight, 16.0);

    // Text that is no length is told in the field's own words and changes nothing.
    Type(Stock->KerfField(), QStringLiteral("1/x"));
    ASSERT_TRUE(Planned());
    EXPECT_EQ(Stock->KerfField()->text(), QStringLiteral("1/x"));
    EXPECT_EQ(Stock->ProblemText().toStdString(), Stock->KerfField()->TextProblem("Kerf"));
    EXPECT_FALSE(Stock->ProblemText().isEmpty());
    EXPECT_EQ(Bought(), 1);
    ReadStockSettings(Settings, kept);
    EXPECT_EQ(kept.Kerf, 0.0);
    Type(Stock->KerfField(), QStringLiteral("0"));
    ASSERT_TRUE(Planned());
    EXPECT_TRUE(Stock->ProblemText().isEmpty());

    // Ctrl+C with the sheets in focus copies the report.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(ActivateWindow(*Stock));
    Stock->SheetsView()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Stock->SheetsView(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("ring.json - Stock & Cost\n")))
        << copied.toStdString();
    EXPECT_NE(copied.indexOf(QStringLiteral("Sheets: 1 (")), -1) << copied.toStdString();
    EXPECT_NE(copied.indexOf(QStringLiteral("Shopping list:\n  1 sheet of #123456")), -1)
        << copied.toStdString();

    // 48 tiles typed into the panel: narrower tiles, 9 across and 5 up, and the plan follows.
    CDimensionEdit* tiles = Frame->View()->Field(PanelField::NumTiles);
    ASSERT_TRUE(ActivateWindow(*App.MainFrame()));
    Type(tiles, QStringLiteral("48"));
    ASSERT_TRUE(Planned());
    const int after = GridSheets(48, 16 * std::tan(Pi / 48), 3, 12, 16, 0.25, 0.125);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(Bought(), after) << Stock->FiguresText().toStdString();
    EXPECT_EQ(Stock->Plan().Materials[0].Pieces, 48);
}

TEST_F(StockWindowTest, ALargePlanRunsBesideTheWindowAndANewerChangeOvertakesIt) {
    // 60 rings of 1000 tiles: long enough to be caught planning.
    Open(60, 1000);
    const int before = Bought();
    ASSERT_GT(before, 0);
    Type(Stock->MarginField(), QStringLiteral("1"));
    // The window's own loop runs while the plan is made: it is seen under way, with its bar.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Stock->ProgressBar()->isVisible(); }, 30000));
    EXPECT_TRUE(Stock->Busy());
    // Typed while it runs: the plan under way is of an older margin and gives way.
    Type(Stock->MarginField(), QStringLiteral("2"));
    ASSERT_TRUE(Planned());
    EXPECT_FALSE(Stock->ProgressBar()->isVisible());
    // The tiles are 16 tan(0.18 degree) by 3: 46 in a row and 2 rows on a sheet at a 2 in
    // margin. Each ring is a shape of its own and starts a row of its own: 22 rows a ring.
    const double w = 16 * std::tan(Pi / 1000);
    const int across = static_cast<int>(std::floor((12 - 2 * 2 + 0.125) / (w + 0.125)));
    const int rows = 60 * static_cast<int>(std::ceil(1000.0 / across));
    EXPECT_EQ(across, 46);
    EXPECT_EQ(Bought(), (rows + 1) / 2);
    EXPECT_NE(Stock->ReportText().indexOf(QStringLiteral(", margin 2 in,")), -1);
}

TEST_F(StockWindowTest, PrintAndExportLayoutsWriteWhatTheWindowPlanned) {
    Open(2, 24);
    ASSERT_EQ(Bought(), 4);
    // Printed to a PDF: every page says what it is and the settings; each sheet is there once.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = Files.filePath(QStringLiteral("stock.pdf"));
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(Stock->PrintOn(printer));
    int code = -1;
    const QString text =
        RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"}, &code);
    ASSERT_EQ(code, 0);
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 1);
    for (const QString& page : pages) {
        if (page.trimmed().isEmpty())
            continue;
        EXPECT_NE(page.indexOf(QStringLiteral("ring.json - Stock & Cost")), -1)
            << page.toStdString();
        EXPECT_NE(page.indexOf(QStringLiteral("margin 0 1/4 in")), -1) << page.toStdString();
    }
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(text.count(QStringLiteral("Sheet %1 of 4 - #123456").arg(k)), 1) << k;

    // Exported as SVG: one layer per sheet, titled as printed.
    const QString svg = Files.filePath(QStringLiteral("layouts.svg"));
    Stock->AskFileName = [&svg](const QString& suggested, const QString& filter) {
        EXPECT_TRUE(suggested.endsWith(QStringLiteral("ring-stock.svg")))
            << suggested.toStdString();
        EXPECT_NE(filter.indexOf(QStringLiteral("*.dxf")), -1);
        return svg;
    };
    QTest::mouseClick(Stock->ExportButton(), Qt::LeftButton);
    ASSERT_EQ(Stock->WrittenFile, svg);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.contains(QStringLiteral("width=\"")));
    int layers = 0;
    for (int k = 1; k <= 4; ++k)
        layers += written.contains(QStringLiteral("Sheet %1 - #123456").arg(k)) ? 1 : 0;
    EXPECT_EQ(layers, 4);
}

} // namespace
