// The assembly form read back from 3MF: one closed solid (or one per sector) whose outside is
// the tiles' inside surface, its volume against the prism between two regular polygons.
#include "mesh/MeshExport.h"
#include "mesh/MeshFormats.h"
#include "mesh/MeshReaders.h"
#include "mesh/MeshTexts.h"
#include "render3d/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

// Carries everything one export gives back. File is filled only when Written is true, so a test
// has to check Written, or the object count, before it indexes File.Objects.
struct FormRun {
    bool Written = false;
    std::string Error;
    std::vector<std::string> Notes;
    ThreeMfFile File;
};

// Takes an already solved assembly through the whole export: settings copied to a view, mesh
// built, file written to a fresh directory and read back by the independent reader. A split of 1
// asks for no sectors.
FormRun WriteForm(const Assembly& a, double wall, int split) {
    FormRun run;
    // mkdtemp replaces the six X characters in place, so this must be a writable array, and
    // afterwards it holds the real directory name.
    char pattern[] = "/tmp/frustor-form-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return run;
    const std::string path = std::string(pattern) + "/form.3mf";
    C3DViewState view;
    CopyAssemblySettings(view, a);
    CMeshOptions options;
    options.FormWall = wall;
    options.FormSplit = split;
    CMeshModel mesh;
    // The && keeps the writer from running after a refused build, so Error still holds the reason
    // the build gave.
    run.Written = BuildMeshModel(view.Model, a, options, mesh, run.Notes, run.Error) &&
                  WriteMeshFile(*MeshFormatForPath(path), mesh, MeshUnit::Inch, path, run.Error);
    if (run.Written)
        run.File = Read3mf(path);
    // The file has to be read before this line, since the directory goes with everything in it.
    std::filesystem::remove_all(pattern);
    return run;
}

// Two upright rings of 8 tiles, 16 across inside, 15 high in all.
Assembly Cylinders() {
    Assembly a = MakeAssembly({{8, 10, 16, 16, 0.25}, {8, 5, 16, 16, 0.25}});
    EXPECT_TRUE(SolveAll(a));
    return a;
}

// An octagonal wall: the prism between the regular 8-gons whose flats lie at 8 and 8 - wall.
double OctagonWall(double wall) {
    // A regular 8-gon with its flats at distance r has the area 8 * tan(pi / 8) * r * r. For a
    // wall of 0.5 that is 3.3137 * (64 - 56.25) = 25.68, and times the height of 15 about 385.2.
    const double outer = 8.0, inner = 8.0 - wall;
    return 15.0 * 8.0 * std::tan(3.14159265358979 / 8.0) * (outer * outer - inner * inner);
}

TEST(MeshForm, IsOneClosedWallOutsideTheTilesInsideSurface) {
    const FormRun run = WriteForm(Cylinders(), 0.5, 1);
    ASSERT_TRUE(run.Written) << run.Error;
    ASSERT_EQ(run.File.Objects.size(), 1u);
    ASSERT_EQ(run.File.Items.size(), 1u);
    const ThreeMfObject& form = run.File.Objects[0];
    EXPECT_EQ(form.Name, "Form");
    const SolidCheck check = CheckSolid(TrianglesOf(form));
    EXPECT_TRUE(check.Closed);
    EXPECT_NEAR(check.Volume, OctagonWall(0.5), 1e-3);
    MeshBox box;
    for (const MeshPoint& p : form.Vertices)
        box.Add(p);
    // Its outside is where the tiles' inside is: the flats at 8 from the axis.
    EXPECT_NEAR(box.Size(0), 16.0, 1e-5);
    // Both widths are 16 only when flats face the x and y axes; with corners on the axes they
    // would be 16 / cos(22.5 degrees), about 17.32.
    EXPECT_NEAR(box.Size(1), 16.0, 1e-5);
    EXPECT_NEAR(box.Size(2), 15.0, 1e-5);
}

TEST(MeshForm, SplitsIntoEqualClosedSectorsAlongTheSeams) {
    // Eight tiles in four sectors give two tiles to each, so every cut lies on a seam and each
    // piece has a quarter of the volume, about 96.3.
    const FormRun run = WriteForm(Cylinders(), 0.5, 4);
    ASSERT_TRUE(run.Written) << run.Error;
    ASSERT_EQ(run.File.Objects.size(), 4u);
    EXPECT_EQ(run.File.Items.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const ThreeMfObject& piece = run.File.Objects[static_cast<size_t>(k)];
        EXPECT_EQ(piece.Name, "Form - Sector " + std::to_string(k + 1));
        const SolidCheck check = CheckSolid(TrianglesOf(piece));
        EXPECT_TRUE(check.Closed) << piece.Name;
        EXPECT_NEAR(check.Volume, OctagonWall(0.5) / 4.0, 1e-3) << piece.Name;
    }
}

TEST(MeshForm, ADomeInSectorsAddsUpToTheWhole) {
    // Three tiers of 12 tiles narrowing upward meet edge to edge: one piece, or three sectors.
    Assembly dome =
        MakeAssembly({{12, 4, 18, 20, 0.125}, {12, 4, 15, 18, 0.125}, {12, 3, 10, 15, 0.125}});
    ASSERT_TRUE(SolveAll(dome));
    const FormRun run = WriteForm(dome, 0.25, 3);
    ASSERT_TRUE(run.Written) << run.Error;
    EXPECT_TRUE(run.Notes.empty());
    ASSERT_EQ(run.File.Objects.size(), 3u);
    double volume = 0.0;
    for (const ThreeMfObject& piece : run.File.Objects) {
        const SolidCheck check = CheckSolid(TrianglesOf(piece));
        EXPECT_TRUE(check.Closed) << piece.Name;
        // Volume is signed, so a piece facing inward would be negative and could hide in the sum.
        EXPECT_GT(check.Volume, 0.0) << piece.Name;
        volume += check.Volume;
    }
    const FormRun whole = WriteForm(dome, 0.25, 1);
    // This also stops the test when the second export failed, because Objects is then empty.
    ASSERT_EQ(whole.File.Objects.size(), 1u);
    EXPECT_NEAR(CheckSolid(TrianglesOf(whole.File.Objects[0])).Volume, volume, 1e-6 * volume);
}

TEST(MeshForm, TiersThatDoNotMeetMakeSeparatePiecesWithANote) {
    // The diameters agree at 12, but an octagon and a hexagon do not share their edges there, so
    // the two tiers cannot join.
    Assembly a = MakeAssembly({{8, 4, 12, 16, 0.125}, {6, 3, 6, 12, 0.125}});
    ASSERT_TRUE(SolveAll(a));
    const FormRun run = WriteForm(a, 0.25, 1);
    ASSERT_TRUE(run.Written) << run.Error;
    ASSERT_EQ(run.File.Objects.size(), 2u);
    EXPECT_EQ(run.Notes.size(), 1u);
    EXPECT_EQ(run.File.Objects[0].Name, "Form - Piece 1");
    for (const ThreeMfObject& piece : run.File.Objects)
        EXPECT_TRUE(CheckSolid(TrianglesOf(piece)).Closed) << piece.Name;
}

TEST(MeshForm, RefusesSectorsThatDoNotFallOnSeamsAndAWallPastTheAxis) {
    // 8 tiles do not divide by 3, so a cut would fall inside a tile.
    FormRun run = WriteForm(Cylinders(), 0.5, 3);
    EXPECT_FALSE(run.Written);
    EXPECT_EQ(run.Error, std::string("Tier 0 has 8") + MeshTexts::FormSplitSeams);
    // The inside surface is only 8 from the axis, so a wall of 9 would pass through it.
    run = WriteForm(Cylinders(), 9.0, 1);
    EXPECT_FALSE(run.Written);
    EXPECT_EQ(run.Error, MeshTexts::FormWallTooThick);
}

} // namespace
