// Export 3D Model in the desktop program: the menu command opens the dialog, the file's ending
// chooses the format and its unit, the keys a person presses choose the form, and Export writes
// the file, read back here with the tests' own 3MF and STL readers.
#include "view/ExportMeshDlg.h"
#include "ViewTestSupport.h"
#include "commands/CommandIds.h"
#include "mesh/MeshReaders.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ExportMeshDlgTest : public ViewGuiTest {
protected:
    void Start() {
        ASSERT_NO_FATAL_FAILURE(ShowView());
        View->ResolveAllTiers();
        ASSERT_TRUE(Dir.isValid());
    }
    // Alt with the mnemonic of a label or button, pressed on the focused widget. A button's
    // mnemonic clicks it after a short flash, which is waited for.
    static void Mnemonic(QDialog& dialog, Qt::Key key) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &dialog, key, Qt::AltModifier);
        QTest::qWait(250);
    }
    static void Retype(const char* text) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    QTemporaryDir Dir;
};

TEST_F(ExportMeshDlgTest, TheEndingChoosesTheUnitAndExportWritesEveryTile) {
    Start();
    const QString path = Dir.filePath("shade.3mf");
    QString written;
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CExportMeshDlg&>(d);
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        EXPECT_EQ(dialog.windowTitle(), "Export 3D Model");
        EXPECT_EQ(QApplication::focusWidget(), dialog.FileField());
        QTest::keyClicks(QApplication::focusWidget(), Dir.filePath("shade.glb"));
        // glTF is in metres, always.
        EXPECT_EQ(dialog.UnitChoice()->currentText(), "m");
        EXPECT_FALSE(dialog.UnitChoice()->isEnabled());
        Retype(path.toUtf8().constData());
        EXPECT_EQ(dialog.UnitChoice()->currentText(), "in");
        EXPECT_TRUE(dialog.UnitChoice()->isEnabled());
        Mnemonic(dialog, Qt::Key_U);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(dialog.UnitChoice()->currentText(), "mm");
        Mnemonic(dialog, Qt::Key_E);
        written = dialog.WrittenFile;
        return dialog.result();
    };
    EXPECT_TRUE(View->RunCommand(CommandId::ExportMesh));
    EXPECT_EQ(written, path);
    EXPECT_TRUE(Prompt.Messages.empty());
    const ThreeMfFile file = Read3mf(path.toStdString());
    ASSERT_TRUE(file.Valid);
    EXPECT_EQ(file.Unit, "millimeter");
    int tiles = 0;
    for (const ThreeMfObject& o : file.Objects) {
        if (!o.Components.empty()) {
            EXPECT_EQ(o.Name, "Tier 0");
            continue;
        }
        EXPECT_EQ(o.Name, "Tier 0 - Tile " + std::to_string(tiles));
        EXPECT_TRUE(CheckSolid(TrianglesOf(o)).Closed) << o.Name;
        ++tiles;
    }
    EXPECT_EQ(tiles, 8);
}

TEST_F(ExportMeshDlgTest, TheFormTypedInIsWrittenInItsSectors) {
    Start();
    const QString path = Dir.filePath("form.stl");
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CExportMeshDlg&>(d);
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        QTest::keyClicks(QApplication::focusWidget(), path);
        Mnemonic(dialog, Qt::Key_O);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Retype("1/2");
        Mnemonic(dialog, Qt::Key_P);
        Retype("4");
        // Enter presses the default button, Export.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return dialog.result();
    };
    EXPECT_TRUE(View->RunCommand(CommandId::ExportMesh));
    EXPECT_TRUE(Prompt.Messages.empty());
    const StlFile stl = ReadStl(path.toStdString());
    ASSERT_TRUE(stl.Valid);
    // Four sectors of two tiles: each two outside and two inside quadrilaterals, and six edge
    // faces (two at each end, two along the cut seams).
    EXPECT_EQ(stl.Triangles.size(), 4u * 20u);
    MeshBox box;
    for (const MeshTri& t : stl.Triangles)
        for (const MeshPoint& p : t.P)
            box.Add(p);
    // A new document's tier: the flats of its inside surface 8 in from the axis, 10 in high.
    EXPECT_NEAR(box.Size(0), 16.0 * 25.4, 1e-3);
    EXPECT_NEAR(box.Size(2), 10.0 * 25.4, 1e-3);
    for (size_t k = 0; k < 4; ++k) {
        const std::vector<MeshTri> sector(stl.Triangles.begin() + k * 20,
                                          stl.Triangles.begin() + k * 20 + 20);
        const SolidCheck check = CheckSolid(sector);
        EXPECT_TRUE(check.Closed) << "sector " << k;
        EXPECT_GT(check.Volume, 0.0) << "sector " << k;
    }
}

TEST_F(ExportMeshDlgTest, AnUnknownEndingIsToldAndNothingIsWritten) {
    Start();
    const QString path = Dir.filePath("shade.dae");
    View->RunDialog = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CExportMeshDlg&>(d);
        dialog.show();
        EXPECT_TRUE(ActivateWindow(dialog));
        QTest::keyClicks(QApplication::focusWidget(), path);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
        return dialog.result();
    };
    View->RunCommand(CommandId::ExportMesh);
    EXPECT_EQ(Prompt.Messages,
              std::vector<std::string>{
                  "Name the file with one of the endings .glb, .gltf, .3mf, .stl, .obj or .ply."});
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
