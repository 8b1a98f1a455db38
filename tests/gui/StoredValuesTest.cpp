// Values are kept as stored and read strictly in the desktop program: a design with values no
// panel format shows passes through tier visits, edits, undo, format switches and saving without
// a digit changed; text read only in part is refused in the panel and in every dialog kind.
#include "ViewTestFixture.h"
#include "commands/CommandIds.h"
#include "cutlist/CutList.h"
#include "cutlist/CutListText.h"
#include "document/AssemblyFile.h"
#include "model/MemorySolverHost.h"
#include "render3d/3DViewState.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelBuildGuard.h"
#include "view/ChangeDimensionsDlg.h"
#include "view/CutListWindow.h"
#include "view/DimensionEdit.h"
#include "view/ExportPatternsDlg.h"
#include "view/ShapeFromProfileDlg.h"
#include "view/TileLimitsDialog.h"
#include "view/UserMaterials.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks that tier sizes leave a desktop session exactly as they entered it, and that typed text
// which is not wholly a number or length is turned away with a set message. SetUp solves a
// two-tier stack and writes it to a temporary folder; each test then calls Open, which reads that
// file through the document and builds the view on it. The stack kept in memory is the yardstick
// for what is saved later. Tests of dialogs set View->RunDialog first, since that hook runs in
// place of a modal loop and its return value stands for the user's answer.
Tier MakeTier(double n, double height, double top, double bottom, double thickness) {
    Tier t;
    t.NumTiles = n;
    t.Height = height;
    t.TopDiameter = top;
    t.BottomDiameter = bottom;
    t.Thickness = thickness;
    return t;
}

// Compares the stored bytes, so a last-bit difference counts, 0.0 differs from -0.0, and no
// tolerance can hide a change.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Gives an empty array when the file cannot be opened. Two unreadable files would therefore
// compare equal, so a caller has to establish first that both were written.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class StoredValuesTest : public ViewTest {
protected:
    // The design of the issue: heights 2.4 and 1.7, diameters 3.3, 7.3 and 2.2, thickness 0.1,
    // none of them a sixteenth or a thousandth of a centimetre; saved solved, as a command writes.
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // MakeTier takes the top diameter before the bottom one. Tier 0 ends at 3.3 and tier 1
        // starts at 3.3, so the two tiers meet.
        Original.Tiers = {MakeTier(8, 2.4, 3.3, 7.3, 0.1), MakeTier(8, 1.7, 2.2, 3.3, 0.1)};
        std::vector<std::string> warnings;
        // Solving fills the tile sizes into Original itself, and must come before the write so
        // that the file and the yardstick hold the same solved tiers. An empty string means the
        // tier was not refused.
        for (const std::string& refusal : SolveAllTiersInMemory(Original, warnings))
            ASSERT_EQ(refusal, "");
        std::string error;
        ASSERT_TRUE(WriteAssemblyFile(Path("design.tir"), Original, error)) << error;
    }
    std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }

    // Opened as the program opens a file: the document read, the view's first update.
    void Open() {
        AssemblyFileResult result;
        // The document has to be filled before the view is made on it. A failed ASSERT leaves only
        // this function, which is why the tests call it inside ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Doc.Doc().OpenDocument(Path("design.tir"), Settings, result)) << result.Error;
        View = new CFrustorView(Doc, Prompt, &Window);
        View->setGeometry(0, 0, 800, 600);
        Window.resize(800, 600);
        // Qt gives a field the keyboard focus only in the active window, and the tests depend on
        // real focus changes to commit what they type.
        ASSERT_TRUE(ActivateWindow(Window));
        View->OnInitialUpdate();
    }
    // Types text over a panel field and leaves it with Tab, as a user does.
    void TypeAndTab(PanelField field, const QString& text) {
        CDimensionEdit* f = View->Field(field);
        f->setFocus(Qt::MouseFocusReason);
        // Selecting the old text first makes the typed keys replace it instead of adding to it.
        f->selectAll();
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Tab);
    }

    QTemporaryDir Dir;
    Assembly Original;
};

TEST_F(StoredValuesTest, EditsUndoFormatSwitchesAndSaveKeepEveryStoredValueBitForBit) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Tier visits, an edit on a new tier taken back, the formats, the re-solving toggles.
    View->SelectTier(1);
    View->SelectTier(0);
    // Two changes are recorded here, the new tier and the typed diameter, so two undos are needed
    // to come back to two tiers.
    ASSERT_TRUE(View->RunCommand(CommandId::NewTierTop));
    TypeAndTab(PanelField::TopDiameter, QStringLiteral("1.9"));
    EXPECT_EQ(Model().TierAt(2)->TopDiameter, 1.9);
    ASSERT_TRUE(View->RunCommand(CommandId::UndoChanges));
    ASSERT_TRUE(View->RunCommand(CommandId::UndoChanges));
    ASSERT_EQ(Model().TierCount(), 2);
    // Each toggle appears twice, nested like brackets, so the settings end where they began and
    // the byte comparison at the end can hold. Metric goes off before Decimal because Decimal is
    // greyed while Metric is on.
    for (int id : {CommandId::Decimal, CommandId::Metric, CommandId::MiterAll, CommandId::MiterAll,
                   CommandId::Metric, CommandId::Decimal}) {
        ASSERT_TRUE(View->RunCommand(id)) << id;
        View->SelectTier(1);
        View->SelectTier(0);
    }
    // Tabbing through every field without typing changes nothing either.
    for (PanelField f : {PanelField::NumTiles, PanelField::Thickness, PanelField::TopDiameter,
                         PanelField::TierHeight, PanelField::BottomDiameter}) {
        // A field that read back its own rounded text would show up here: 2.4 is 38.4 sixteenths,
        // so at a sixteenth it would come back as 2 3/8 = 2.375.
        View->Field(f)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(View->Field(f), Qt::Key_Tab);
    }
    EXPECT_TRUE(Prompt.Messages.empty());

    std::string error;
    // Saved under a second name so that design.tir survives for the comparison.
    ASSERT_TRUE(Doc.Doc().SaveDocument(Path("saved.tir"), error)) << error;
    Assembly saved;
    AssemblyFileResult result;
    ASSERT_TRUE(ReadAssemblyFile(Path("saved.tir"), saved, result)) << result.Error;
    ASSERT_EQ(saved.TierCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const Tier& a = *Original.TierAt(i);
        const Tier& b = *saved.TierAt(i);
        SCOPED_TRACE(i);
        // The first pair is spelled out to give the list its element type; the braced ones follow
        // it. The tile sizes are compared too, as a repeated solve could shift their last bits.
        for (const auto& [was, is] : {std::pair{a.NumTiles, b.NumTiles},
                                      {a.Height, b.Height},
                                      {a.TopDiameter, b.TopDiameter},
                                      {a.BottomDiameter, b.BottomDiameter},
                                      {a.Thickness, b.Thickness},
                                      {a.TileTop, b.TileTop},
                                      {a.TileHeight, b.TileHeight},
                                      {a.TileBase, b.TileBase}})
            EXPECT_TRUE(SameBits(was, is)) << was << " became " << is;
        EXPECT_EQ(b.Solved, 1);
    }
    // The whole file, byte for byte: nothing else moved either.
    EXPECT_EQ(FileBytes(Dir.filePath("saved.tir")), FileBytes(Dir.filePath("design.tir")));
}

TEST_F(StoredValuesTest, TheDesktopCutListIsTheCommandLinesForTheSameFile) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(View->RunCommand(CommandId::CutList));
    ASSERT_NE(View->CutList(), nullptr);
    // The table is turned into one text, so a single comparison covers its whole content.
    const std::string desktop = CutListTabText(View->CutList()->Table());

    // What frustor-cli cutlist does: the file read, every tier solved in memory, the model built.
    Assembly read;
    AssemblyFileResult result;
    ASSERT_TRUE(ReadAssemblyFile(Path("design.tir"), read, result));
    std::vector<std::string> warnings;
    SolveAllTiersInMemory(read, warnings);
    auto scene = std::make_unique<C3DViewState>();
    // The scene takes its settings from the assembly before the model is built. The current tier
    // and the valid flag are set by hand, since no view is there to do it.
    CopyAssemblySettings(*scene, read);
    scene->Settings.CurrentTier = 0;
    scene->Settings.ResultsValid = true;
    ASSERT_TRUE(TryBuildModel(*scene, read));
    // Both name the materials from the user's library.
    CCutList list = MakeCutList(scene->Model, read, DefaultWastePercent);
    list.SetMaterialNames(UserMaterialNames());
    const std::string cli = CutListTabText(CutListTable(list, DF_INCH | DF_FRAC));
    EXPECT_EQ(desktop, cli);
}

struct PanelJunk {
    PanelField Field;
    const char* Text;
    const char* Message;
};

TEST_F(StoredValuesTest, ThePanelRefusesTextReadOnlyInPartWithTheFieldsMessage) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Texts such as 9,5 and 1-2 begin with a readable number, and a lenient reader would take the
    // 9 or the 1. The last two are proper numbers refused for their value: 10000000000000 is over
    // the limit of 1000000 inches, and 8.5 is not a whole count.
    const std::vector<PanelJunk> cases = {
        {PanelField::TierHeight, "9,5",
         "Tier Height takes a length such as 10.5, 10 1/2 or 26.7cm, not '9,5'."},
        {PanelField::TierHeight, "9.5\"",
         "Tier Height takes a length such as 10.5, 10 1/2 or 26.7cm, not '9.5\"'."},
        {PanelField::TopDiameter, "1-2",
         "Top Diameter takes a length such as 10.5, 10 1/2 or 26.7cm, not '1-2'."},
        {PanelField::BottomDiameter, "1/0",
         "Bottom Diameter takes a length such as 10.5, 10 1/2 or 26.7cm, not '1/0'."},
        {PanelField::Thickness, "abc",
         "Tile Thickness takes a length such as 10.5, 10 1/2 or 26.7cm, not 'abc'."},
        {PanelField::TopDiameter, "10000000000000", "Top Diameter must be 1000000 inches or less."},
        {PanelField::NumTiles, "8.5", "Number of Tiles takes a whole number, not '8.5'."},
    };
    for (const PanelJunk& c : cases) {
        SCOPED_TRACE(c.Text);
        Prompt.Messages.clear();
        // A copy, not a reference: TierAt points at the live tier, which the typed text could
        // change.
        const Tier before = *Model().TierAt(0);
        TypeAndTab(c.Field, QString::fromUtf8(c.Text));
        // Comparing the whole list also catches a message shown twice for one edit.
        EXPECT_EQ(Prompt.Messages, std::vector<std::string>{c.Message});
        // The field shows the tier's value again and the tier keeps it, solved.
        const Tier& after = *Model().TierAt(0);
        EXPECT_TRUE(SameBits(after.Height, before.Height));
        EXPECT_TRUE(SameBits(after.TopDiameter, before.TopDiameter));
        EXPECT_TRUE(SameBits(after.BottomDiameter, before.BottomDiameter));
        EXPECT_TRUE(SameBits(after.Thickness, before.Thickness));
        EXPECT_EQ(after.NumTiles, before.NumTiles);
        EXPECT_EQ(after.Solved, 1);
        EXPECT_TRUE(View->ResultsValid);
        EXPECT_EQ(View->Field(c.Field)->TextProblem("x"), "");
    }
    // What the panel accepts keeps its reading; a named unit is honoured.
    Prompt.Messages.clear();
    // 24.13 / 2.54 = 9.5 goes through a rounded division, hence the tolerance. 3 1/4 is exact in
    // binary and is compared exactly.
    TypeAndTab(PanelField::TierHeight, QStringLiteral("24.13cm"));
    EXPECT_NEAR(Model().TierAt(0)->Height, 9.5, 1e-12);
    TypeAndTab(PanelField::TopDiameter, QStringLiteral("3 1/4"));
    EXPECT_EQ(Model().TierAt(0)->TopDiameter, 3.25);
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(StoredValuesTest, TheTileLimitsDialogStaysOpenOnALimitThatIsNotALength) {
    ASSERT_NO_FATAL_FAILURE(Open());
    int refused = 0;
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CTileLimitsDialog&>(d);
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        CDimensionEdit* width = dialog.WidthField();
        width->setFocus(Qt::MouseFocusReason);
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("5x"));
        QTest::keyClick(width, Qt::Key_Return);
        // Return must leave the dialog open and unaccepted. The count is checked again after the
        // command, which proves that the hook ran at all.
        refused += dialog.isVisible() && dialog.result() != QDialog::Accepted ? 1 : 0;
        EXPECT_EQ(Prompt.Messages,
                  std::vector<std::string>{"Maximum Tile Width takes a length such as 10.5, "
                                           "10 1/2 or 26.7cm, not '5x'."});
        width->selectAll();
        // The same dialog then takes a good value, 12.7 / 2.54 = 5 inches, and hands back the
        // result that the second Return gave it.
        QTest::keyClicks(width, QStringLiteral("12.7cm"));
        QTest::keyClick(width, Qt::Key_Return);
        return dialog.result();
    };
    View->EditTileLimits();
    EXPECT_EQ(refused, 1);
    EXPECT_NEAR(View->MaxTileWidth, 5.0, 1e-12);
}

TEST_F(StoredValuesTest, TheExportDialogNamesALengthThatIsNotOneAndExportsNothing) {
    ASSERT_NO_FATAL_FAILURE(Open());
    View->ResolveAllTiers();
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CExportPatternsDlg&>(d);
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        CDimensionEdit* allowance = dialog.AllowanceField();
        allowance->setFocus(Qt::MouseFocusReason);
        allowance->selectAll();
        QTest::keyClicks(allowance, QStringLiteral("1mm"));
        EXPECT_TRUE(dialog.ExportButton()->isEnabled());
        // 1 mm is 0.1 cm, so 0.1 / 2.54 or about 0.0394 inches. The choices follow the typed text
        // without a Return.
        EXPECT_NEAR(dialog.Choices().Allowance, 0.1 / 2.54, 1e-12);
        allowance->selectAll();
        QTest::keyClicks(allowance, QStringLiteral("1abc"));
        // The report follows once the layout has run.
        const QString refusal = QStringLiteral(
            "The allowance takes a length such as 10.5, 10 1/2 or 26.7cm, not '1abc'");
        // Polls for at most 250 x 20 ms = 5 seconds and stops once the text is there; qWait keeps
        // the event loop running meanwhile.
        for (int i = 0; i < 250 && dialog.ReportText() != refusal; ++i)
            QTest::qWait(20);
        EXPECT_EQ(dialog.ReportText(), refusal);
        EXPECT_FALSE(dialog.ExportButton()->isEnabled());
        return static_cast<int>(QDialog::Rejected);
    };
    EXPECT_TRUE(View->RunCommand(CommandId::ExportPatterns));
}

TEST_F(StoredValuesTest, TheScalingDialogRefusesAFactorThatIsNotWhollyANumber) {
    ASSERT_NO_FATAL_FAILURE(Open());
    int refused = 0;
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CChangeDimensionsDlg&>(d);
        QLineEdit* factor = dialog.HeightFactorField();
        factor->setFocus(Qt::MouseFocusReason);
        factor->selectAll();
        QTest::keyClicks(factor, QStringLiteral("2x"));
        // Called directly in place of a press on OK; a refusal leaves the result at something
        // other than Accepted.
        dialog.accept();
        refused += dialog.result() == QDialog::Accepted ? 0 : 1;
        EXPECT_EQ(Prompt.Messages,
                  std::vector<std::string>{
                      "The height factor takes a number such as 2, 0.5 or 1 1/2, not '2x'."});
        return static_cast<int>(QDialog::Rejected);
    };
    View->RunCommand(CommandId::ChangeDimensions);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(SameBits(Model().TierAt(0)->Height, 2.4));
}

} // namespace
