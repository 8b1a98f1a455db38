// The Materials dialog driven by keys and the mouse: the document's colours first, a value that
// does not read refused at its cell with every edit kept, the library saved through the safe
// writer and read back by the library's own reader, and the cut list naming the new material.
#include "view/MaterialsDlg.h"
#include "ViewTestFixture.h"
#include "commands/CommandIds.h"
#include "stock/MaterialLibrary.h"
#include "units/Dimension.h"
#include "view/CutListWindow.h"
#include "view/UserMaterials.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>

namespace {

class MaterialsDlgTest : public ViewTest {
protected:
    QTemporaryDir Config;
    QByteArray OldConfig;
    bool HadConfig = false;

    void SetUp() override {
        ASSERT_TRUE(Config.isValid());
        HadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        OldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
    }
    void TearDown() override {
        if (HadConfig)
            qputenv("XDG_CONFIG_HOME", OldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    std::string LibraryPath() const { return UserMaterialLibraryPath(); }

    // Types text into the table's current cell as a user does, every key to the widget that has
    // the focus: the first key opens the cell's editor with that key in it (or, where Tab has
    // already opened the next cell's editor with its text selected, replaces that text), and Tab
    // commits it and moves on.
    static void TypeInCell(QTableWidget* grid, const QString& text) {
        for (const QChar c : text) {
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClicks(focused != nullptr ? focused : grid, QString(c));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
};

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(MaterialsDlgTest, TheDocumentsColoursComeFirstAndTypedValuesAreSavedAndReadBack) {
    // No library yet: the default one is shown, the document's colours first. Blue is in the
    // default library; this dusty rose is not.
    const COLORREF rose = Rgb(200, 120, 130);
    CMaterialsDlg dialog({Rgb(0, 0, 255), rose, Rgb(0, 0, 255)}, LibraryPath(), DF_INCH | DF_FRAC,
                         &Window);
    dialog.SetPrompt(&Prompt);
    ASSERT_TRUE(ActivateWindow(dialog));
    EXPECT_TRUE(dialog.LoadProblem().empty());
    QTableWidget* grid = dialog.Table();
    EXPECT_EQ(grid->item(0, CMaterialsDlg::ColorColumn)->text(), "#0000ff");
    EXPECT_EQ(grid->item(0, CMaterialsDlg::NameColumn)->text(), "Blue cathedral glass");
    EXPECT_EQ(grid->item(1, CMaterialsDlg::ColorColumn)->text(), "#c87882");
    EXPECT_EQ(grid->item(1, CMaterialsDlg::NameColumn)->text(), "");
    EXPECT_EQ(grid->rowCount(), 1 + static_cast<int>(DefaultMaterials().Materials.size()));

    // Name the rose and give it a sheet of 10 by 8 1/2 at a price that does not read.
    grid->setFocus();
    grid->setCurrentCell(1, CMaterialsDlg::NameColumn);
    TypeInCell(grid, "Dusty rose");
    EXPECT_EQ(grid->currentColumn(), CMaterialsDlg::KindColumn);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TypeInCell(grid, "10");
    TypeInCell(grid, "8 1/2");
    TypeInCell(grid, "12,50");
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_NE(Prompt.Messages[0].find("Row 2 Price"), std::string::npos) << Prompt.Messages[0];
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), CMaterialsDlg::PriceColumn);
    EXPECT_EQ(grid->item(1, CMaterialsDlg::NameColumn)->text(), "Dusty rose");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(LibraryPath())));

    // A negative price is refused by the library's own bounds, at its row.
    TypeInCell(grid, "-3");
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    ASSERT_EQ(Prompt.Messages.size(), 2u);
    EXPECT_EQ(Prompt.Messages[1].rfind("Row 2 Price must be 0 or more", 0), 0u)
        << Prompt.Messages[1];
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(grid->currentColumn(), CMaterialsDlg::PriceColumn);

    grid->setCurrentCell(1, CMaterialsDlg::PriceColumn);
    TypeInCell(grid, "12.50");
    QTest::keyClick(dialog.SaveButton(), Qt::Key_Space);
    EXPECT_EQ(Prompt.Messages.size(), 2u) << Prompt.Messages.back();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    CMaterialLibrary read;
    std::string error;
    ASSERT_TRUE(ReadMaterialsJson(FileText(LibraryPath()), read, error)) << error;
    const CMaterial* m = read.Find(rose);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name, "Dusty rose");
    EXPECT_EQ(m->Kind, MaterialKind::Sheet);
    EXPECT_DOUBLE_EQ(m->Width, 10.0);
    EXPECT_DOUBLE_EQ(m->Height, 8.5);
    EXPECT_DOUBLE_EQ(m->Price, 12.5);
    // The default's board keeps what the table has no column for.
    const CMaterial* board = read.Find(Rgb(222, 184, 135));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Grain, MaterialGrain::Along);
    EXPECT_DOUBLE_EQ(board->Thickness, 0.75);
    EXPECT_EQ(read.Materials.size(), DefaultMaterials().Materials.size() + 1);
}

// A row added with Alt+A and typed through with Tab: a colour the library has already is refused
// naming the row that has it; the swatch follows the colour typed; a strip's second size is its
// length.
TEST_F(MaterialsDlgTest, AnAddedRowIsTypedThroughAndItsColourIsItsOwn) {
    CMaterialsDlg dialog({}, LibraryPath(), DF_INCH | DF_FRAC, &Window);
    dialog.SetPrompt(&Prompt);
    ASSERT_TRUE(ActivateWindow(dialog));
    QTableWidget* grid = dialog.Table();
    const int rows = grid->rowCount();
    int plywood = -1;
    for (int r = 0; r < rows; ++r)
        if (grid->item(r, CMaterialsDlg::ColorColumn)->text() == "#8b4513")
            plywood = r;
    ASSERT_GE(plywood, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    for (int k = 0; k < 100 && grid->rowCount() == rows; ++k)
        QTest::qWait(10);
    ASSERT_EQ(grid->rowCount(), rows + 1);
    EXPECT_EQ(grid->currentRow(), rows);
    EXPECT_EQ(grid->currentColumn(), CMaterialsDlg::ColorColumn);
    for (const char* text : {"#8b4513", "Walnut", "strip", "2", "36", "12"})
        TypeInCell(grid, text);
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0],
              "Row " + std::to_string(rows + 1) + ": the color #8b4513 is already that of row " +
                  std::to_string(plywood + 1) + " (" +
                  grid->item(plywood, CMaterialsDlg::NameColumn)->text().toStdString() + ").");
    EXPECT_EQ(grid->currentRow(), rows);
    EXPECT_EQ(grid->currentColumn(), CMaterialsDlg::ColorColumn);

    TypeInCell(grid, "#6b3e26");
    const QImage swatch =
        grid->item(rows, CMaterialsDlg::ColorColumn)->icon().pixmap(16, 16).toImage();
    ASSERT_FALSE(swatch.isNull());
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(0x6b, 0x3e, 0x26));
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    EXPECT_EQ(Prompt.Messages.size(), 1u) << Prompt.Messages.back();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CMaterialLibrary read;
    std::string error;
    ASSERT_TRUE(ReadMaterialsJson(FileText(LibraryPath()), read, error)) << error;
    const CMaterial* walnut = read.Find(Rgb(0x6b, 0x3e, 0x26));
    ASSERT_NE(walnut, nullptr);
    EXPECT_EQ(walnut->Name, "Walnut");
    EXPECT_EQ(walnut->Kind, MaterialKind::Strip);
    EXPECT_DOUBLE_EQ(walnut->Width, 2.0);
    EXPECT_DOUBLE_EQ(walnut->Length, 36.0);
    EXPECT_DOUBLE_EQ(walnut->Price, 12.0);
}

TEST_F(MaterialsDlgTest, ABrokenLibraryIsToldOfAndKeptBesideTheNewOne) {
    const std::string path = LibraryPath();
    QDir().mkpath(QString::fromStdString(path).section('/', 0, -2));
    std::ofstream(path)
        << R"({"format":"frustor-materials","version":1,"materials":[)"
           R"({"color":"#0000ff","name":"x","kind":"plate","width":12,"height":12,"price":0}]})";
    CMaterialsDlg dialog({Rgb(0, 0, 255)}, path, DF_INCH | DF_FRAC, &Window);
    dialog.SetPrompt(&Prompt);
    EXPECT_NE(dialog.LoadProblem().find("kind"), std::string::npos) << dialog.LoadProblem();
    ASSERT_TRUE(ActivateWindow(dialog));
    QTest::keyClick(dialog.SaveButton(), Qt::Key_Space);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NE(FileText(path + ".broken").find("plate"), std::string::npos);
    CMaterialLibrary read;
    std::string error;
    EXPECT_TRUE(ReadMaterialsJson(FileText(path), read, error)) << error;
}

TEST_F(MaterialsDlgTest, TheTiersMenuCommandOpensItAndTheCutListNamesWhatWasSaved) {
    Tier blue;
    blue.NumTiles = 8;
    blue.Height = 4;
    blue.TopDiameter = 10;
    blue.BottomDiameter = 12;
    blue.Thickness = 0.125;
    blue.Color = Rgb(0, 0, 255);
    StartSolvedView({blue});
    ASSERT_TRUE(View->RunCommand(CommandId::CutList));
    ASSERT_NE(View->CutList(), nullptr);
    EXPECT_NE(View->CutList()->TotalsLabel()->text().indexOf("#0000ff: 8 pieces"), -1)
        << View->CutList()->TotalsLabel()->text().toStdString();

    // The name is typed into its cell and saved with Alt+S while the cell's editor is still
    // open: the save takes what the cell shows.
    bool opened = false;
    View->RunDialog = [&](QDialog& d) {
        auto* dialog = dynamic_cast<CMaterialsDlg*>(&d);
        if (dialog == nullptr)
            return 0;
        opened = true;
        d.setResult(0);
        d.show();
        EXPECT_TRUE(ActivateWindow(d));
        QTableWidget* grid = dialog->Table();
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->currentRow(), 0);
        EXPECT_EQ(grid->currentColumn(), CMaterialsDlg::NameColumn);
        for (const QChar c : QStringLiteral("Cobalt cathedral"))
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        EXPECT_NE(QApplication::focusWidget(), grid);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        // The button clicks a moment after its mnemonic, as it shows itself pressed.
        for (int k = 0; k < 100 && d.isVisible(); ++k)
            QTest::qWait(10);
        const int result = d.result();
        d.hide();
        return result;
    };
    ASSERT_TRUE(View->RunCommand(CommandId::Materials));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Prompt.Messages.empty()) << Prompt.Messages.front();
    CMaterialLibrary read;
    std::string error;
    ASSERT_TRUE(ReadMaterialsJson(FileText(LibraryPath()), read, error)) << error;
    ASSERT_NE(read.Find(Rgb(0, 0, 255)), nullptr);
    EXPECT_EQ(read.Find(Rgb(0, 0, 255))->Name, "Cobalt cathedral");
    // The cut list follows the library at once.
    EXPECT_NE(
        View->CutList()->TotalsLabel()->text().indexOf("Cobalt cathedral (#0000ff): 8 pieces"), -1)
        << View->CutList()->TotalsLabel()->text().toStdString();
}

} // namespace
