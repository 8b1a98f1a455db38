// The 3D files read back by readers of the tests' own (STL, PLY, 3MF unpacked by unzip): object
// counts and names, sizes in the stated unit against the tiers' own dimensions, colours, and
// every tile a closed solid that faces out.
#include "document/SafeFileWrite.h"
#include "mesh/MeshExport.h"
#include "mesh/MeshFormats.h"
#include "mesh/MeshReaders.h"
#include "mesh/MeshTexts.h"
#include "render3d/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace {

// The tests below spell these two colours out again, in hex for 3MF and in decimal for PLY, so a
// change here has to be made there as well.
constexpr COLORREF Red = Rgb(200, 40, 40);
constexpr COLORREF Blue = Rgb(40, 80, 200);

// Two upright rings of 8 tiles, 16 across inside (the circle the flats touch), 0.25 thick: the
// model is D + 2t = 16.5 across every way and 10 + 5 high.
Assembly Cylinders() {
    Assembly a = MakeAssembly({{8, 10, 16, 16, 0.25}, {8, 5, 16, 16, 0.25}});
    a.Tiers[0].Color = Red;
    a.Tiers[1].Color = Blue;
    // An ASSERT returns void and cannot be used in a function that returns a value, so a failed
    // solve is only recorded and the caller still gets the assembly.
    EXPECT_TRUE(SolveAll(a));
    return a;
}

// Gives each test a new directory of its own and takes it away afterwards with all it holds. Write
// takes an assembly through build and save, and leaves the reason for a failure in Error and the
// remarks of the build in Notes.
class MeshFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/frustor-mesh-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // Builds and writes the assembly; the notes of the build are kept.
    bool Write(const Assembly& a, const std::string& name, const CMeshOptions& options = {},
               const MeshUnit* unit = nullptr) {
        C3DViewState view;
        CopyAssemblySettings(view, a);
        CMeshModel mesh;
        // Cleared before the build, so that Notes speaks only of the latest call, even when that
        // build fails.
        Notes.clear();
        if (!BuildMeshModel(view.Model, a, options, mesh, Notes, Error))
            return false;
        const CMeshFormat* format = MeshFormatForPath(name);
        // This only records a failure, and the next line uses the pointer regardless, so the name
        // must carry an ending that the format table knows.
        EXPECT_NE(format, nullptr);
        // Without a unit from the caller the format's own default applies. The tests below rely on
        // that being millimetres for STL and inches for 3MF.
        return WriteMeshFile(*format, mesh, unit ? *unit : format->DefaultUnit, Path(name), Error);
    }
    std::string Path(const std::string& name) const { return Dir + "/" + name; }

    std::string Dir, Error;
    std::vector<std::string> Notes;
};

// A square tile is a straight prism: its inside trapezium times its thickness.
double SquareTileVolume(const Tier& t) {
    // The mean width times height times thickness, in cubic inches. A tile of the taller ring is
    // 16 * tan(22.5°) = 6.627 wide, 10 high and 0.25 thick, about 16.57. Mitred edges would make
    // the inner and outer faces differ, and the formula would no longer hold.
    return (t.TileBase + t.TileTop) / 2.0 * t.TileHeight * t.Thickness;
}

TEST_F(MeshFiles, StlHoldsEveryTileClosedInMillimetresWithItsNormalsFacingOut) {
    const Assembly a = Cylinders();
    ASSERT_TRUE(Write(a, "c.stl")) << Error;
    const StlFile stl = ReadStl(Path("c.stl"));
    ASSERT_TRUE(stl.Valid);
    // Many readers take a file that starts with "solid" for the text form of STL, so a binary
    // header must not begin that way.
    EXPECT_EQ(stl.Header.rfind("solid", 0), std::string::npos);
    // Binary STL has no field for a unit, so the free text of the header is the one place to name
    // it.
    EXPECT_NE(stl.Header.find("mm"), std::string::npos);
    ASSERT_EQ(stl.Triangles.size(), 16u * 12u);
    MeshBox box;
    for (const MeshTri& t : stl.Triangles)
        for (const MeshPoint& p : t.P)
            box.Add(p);
    EXPECT_NEAR(box.Size(0), 16.5 * 25.4, 1e-3);
    EXPECT_NEAR(box.Size(1), 16.5 * 25.4, 1e-3);
    EXPECT_NEAR(box.Size(2), 15.0 * 25.4, 1e-3);
    EXPECT_NEAR(box.Min[2], 0.0, 1e-3);
    // The writer keeps each tile's triangles together: 12 for a tile of six quadrilaterals.
    for (size_t tile = 0; tile < 16; ++tile) {
        // Cuts out the 12 triangles of one tile. This and the tier index tile / 8 below depend on
        // the order in the file: tiles 0 to 7 belong to the first tier and 8 to 15 to the second.
        const std::vector<MeshTri> triangles(stl.Triangles.begin() + tile * 12,
                                             stl.Triangles.begin() + tile * 12 + 12);
        const SolidCheck check = CheckSolid(triangles);
        EXPECT_TRUE(check.Closed) << "tile " << tile;
        // Cubic inches become cubic millimetres by 25.4 three times over, so 16.57 becomes about
        // 271,500. The tolerance is relative and fairly wide because STL stores single precision
        // numbers.
        EXPECT_NEAR(check.Volume, SquareTileVolume(a.Tiers[tile / 8]) * 25.4 * 25.4 * 25.4,
                    1e-3 * check.Volume)
            << "tile " << tile;
    }
    for (size_t k = 0; k < stl.Triangles.size(); ++k) {
        const MeshTri& t = stl.Triangles[k];
        const double u[3] = {t.P[1][0] - t.P[0][0], t.P[1][1] - t.P[0][1], t.P[1][2] - t.P[0][2]};
        const double v[3] = {t.P[2][0] - t.P[0][0], t.P[2][1] - t.P[0][1], t.P[2][2] - t.P[0][2]};
        // The cross product of two edges gives the direction that follows from the order of the
        // corners. Divided by its length and multiplied with the stored normal it yields 1 only if
        // both point the same way and the stored one has unit length. A triangle without area
        // would divide zero by zero, and the resulting NaN fails the check too.
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                             u[0] * v[1] - u[1] * v[0]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const MeshPoint& stored = stl.Normals[k];
        EXPECT_NEAR((n[0] * stored[0] + n[1] * stored[1] + n[2] * stored[2]) / length, 1.0, 1e-4);
    }
}

// One file to write, the unit to ask for, and how many of that unit make an inch. The ending of
// File selects both the writer and the reader.
struct UnitCase {
    const char* File;
    MeshUnit Unit;
    double PerInch;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one from MeshFiles.
class MeshFileUnits : public MeshFiles, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(MeshFileUnits, SizeIsInTheUnitAsked) {
    const UnitCase& c = GetParam();
    ASSERT_TRUE(Write(Cylinders(), c.File, {}, &c.Unit)) << Error;
    MeshBox box;
    const std::string path = Path(c.File);
    if (std::string(c.File).find(".stl") != std::string::npos) {
        for (const MeshTri& t : ReadStl(path).Triangles)
            for (const MeshPoint& p : t.P)
                box.Add(p);
    } else if (std::string(c.File).find(".ply") != std::string::npos) {
        for (const MeshPoint& p : ReadPly(path).Points)
            box.Add(p);
    } else {
        const ThreeMfFile file = Read3mf(path);
        // Of the three formats read here, 3MF is the one whose unit is compared as stated in the
        // file, besides the size of the numbers.
        EXPECT_EQ(file.Unit, c.Unit == MeshUnit::Inch         ? "inch"
                             : c.Unit == MeshUnit::Millimetre ? "millimeter"
                                                              : "meter");
        for (const ThreeMfObject& o : file.Objects)
            for (const MeshPoint& p : o.Vertices)
                box.Add(p);
    }
    // The allowed error grows with the unit: 16.5 inches in metres is 0.4191, and the check lets
    // it be off by about 0.000004. A fixed tolerance fit for millimetres would be far too loose
    // there.
    EXPECT_NEAR(box.Size(0), 16.5 * c.PerInch, 1e-5 * c.PerInch * 16.5);
    EXPECT_NEAR(box.Size(1), 16.5 * c.PerInch, 1e-5 * c.PerInch * 16.5);
    EXPECT_NEAR(box.Size(2), 15.0 * c.PerInch, 1e-5 * c.PerInch * 15.0);
}

INSTANTIATE_TEST_SUITE_P(Units, MeshFileUnits,
                         ::testing::Values(UnitCase{"in.stl", MeshUnit::Inch, 1.0},
                                           UnitCase{"m.stl", MeshUnit::Metre, 0.0254},
                                           UnitCase{"mm.ply", MeshUnit::Millimetre, 25.4},
                                           UnitCase{"in.ply", MeshUnit::Inch, 1.0},
                                           UnitCase{"in.3mf", MeshUnit::Inch, 1.0},
                                           UnitCase{"mm.3mf", MeshUnit::Millimetre, 25.4}));

TEST_F(MeshFiles, ThreeMfHasATierObjectOfNamedTilePartsInTheTierColour) {
    const Assembly a = Cylinders();
    ASSERT_TRUE(Write(a, "c.3mf")) << Error;
    const ThreeMfFile file = Read3mf(Path("c.3mf"));
    ASSERT_TRUE(file.Valid);
    EXPECT_EQ(file.Unit, "inch");
    ASSERT_EQ(file.Bases.size(), 2u);
    // The colours are red, green, blue and alpha in hex: 200 is C8 and 40 is 28, with FF for fully
    // opaque.
    EXPECT_EQ(file.Bases[0], std::make_pair(std::string("Tier 0"), std::string("#C82828FF")));
    EXPECT_EQ(file.Bases[1], std::make_pair(std::string("Tier 1"), std::string("#2850C8FF")));
    // Only the two tiers are placed as items. The tiles are reached through the components of
    // their tier, so a tile listed here too would appear twice.
    ASSERT_EQ(file.Items.size(), 2u);
    for (int tier = 0; tier < 2; ++tier) {
        const ThreeMfObject* group = file.Find(file.Items[static_cast<size_t>(tier)]);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->Name, "Tier " + std::to_string(tier));
        ASSERT_EQ(group->Components.size(), 8u);
        for (int j = 0; j < 8; ++j) {
            const int id = group->Components[static_cast<size_t>(j)];
            // An object comes after the objects it is made of.
            EXPECT_LT(id, group->Id);
            const ThreeMfObject* tile = file.Find(id);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->Name, "Tier " + std::to_string(tier) + " - Tile " + std::to_string(j));
            // PIndex counts into the Bases checked above, where entry 0 is the first tier's colour
            // and entry 1 the second's.
            EXPECT_EQ(tile->PIndex, tier);
            const SolidCheck check = CheckSolid(TrianglesOf(*tile));
            EXPECT_TRUE(check.Closed) << tile->Name;
            // The file is in inches like the tiers, so no conversion is needed here, and the
            // tolerance is a hundred times tighter than for STL.
            EXPECT_NEAR(check.Volume, SquareTileVolume(a.Tiers[static_cast<size_t>(tier)]),
                        1e-5 * check.Volume)
                << tile->Name;
        }
    }
}

TEST_F(MeshFiles, ThreeMfOfManyTilesHasAnObjectPerTierOfItsTilesShells) {
    // More tiles than the per-tile objects go to: each tier is one object of its tiles.
    Assembly a = MakeAssembly(
        {{700, 2, 400, 400, 0.25}, {700, 2, 400, 400, 0.25}, {700, 2, 400, 400, 0.25}});
    a.Tiers[1].Color = Blue;
    ASSERT_TRUE(SolveAll(a));
    ASSERT_TRUE(Write(a, "many.3mf")) << Error;
    const ThreeMfFile file = Read3mf(Path("many.3mf"));
    // Three objects in all means that none of the 2100 tiles has an object of its own.
    ASSERT_EQ(file.Objects.size(), 3u);
    EXPECT_EQ(file.Items.size(), 3u);
    for (int tier = 0; tier < 3; ++tier) {
        const ThreeMfObject& o = file.Objects[static_cast<size_t>(tier)];
        EXPECT_EQ(o.Name, "Tier " + std::to_string(tier));
        EXPECT_EQ(o.PIndex, tier);
        // Each tile brings its own 8 corners, 5600 for a tier. Neighbours share none, which lets
        // every shell be looked at on its own.
        EXPECT_EQ(o.Vertices.size(), 700u * 8u);
        ASSERT_EQ(o.Triangles.size(), 700u * 12u);
        // The tiles' shells in turn, each closed on its own.
        for (size_t tile = 0; tile < 700; tile += 233) {
            std::vector<MeshTri> shell;
            for (size_t t = tile * 12; t < tile * 12 + 12; ++t) {
                MeshTri tri;
                for (size_t c = 0; c < 3; ++c)
                    tri.P[c] = o.Vertices[static_cast<size_t>(o.Triangles[t][c])];
                shell.push_back(tri);
            }
            EXPECT_TRUE(CheckSolid(shell).Closed) << o.Name << " tile " << tile;
        }
    }
}

TEST_F(MeshFiles, PlyColoursEveryCornerWithItsTiersColour) {
    ASSERT_TRUE(Write(Cylinders(), "c.ply")) << Error;
    const PlyFile ply = ReadPly(Path("c.ply"));
    ASSERT_TRUE(ply.Valid);
    EXPECT_EQ(ply.Points.size(), 16u * 8u);
    EXPECT_EQ(ply.Faces.size(), 16u * 12u);
    std::map<std::array<int, 3>, int> colours;
    for (const auto& c : ply.Colors)
        ++colours[c];
    // Comparing the whole map also rules out a third colour. Each tier has 8 tiles of 8 corners,
    // so 64 corners carry each colour.
    EXPECT_EQ(colours,
              (std::map<std::array<int, 3>, int>{{{200, 40, 40}, 64}, {{40, 80, 200}, 64}}));
    // Corners are numbered from zero, so the highest number allowed is one less than the count of
    // points.
    for (const auto& f : ply.Faces)
        for (std::uint32_t v : f)
            EXPECT_LT(v, ply.Points.size());
}

// Assemblies whose tiles are not plain prisms: each tile must still be closed and face out.
struct ShapeCase {
    const char* Name;
    std::vector<TierSpec> Tiers;
    bool Mitered;
    double StretchX, StretchY;
    bool Exploded;
};

class MeshShapes : public MeshFiles, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(MeshShapes, EveryTileIsAClosedSolidFacingOut) {
    const ShapeCase& c = GetParam();
    Assembly a = MakeAssembly(c.Tiers);
    // Mitring and stretch are set before the solve, so that the tiers are solved with them, while
    // Exploded is an option of the build alone.
    a.Mitered = c.Mitered;
    a.StretchX = c.StretchX;
    a.StretchY = c.StretchY;
    ASSERT_TRUE(SolveAll(a));
    CMeshOptions options;
    options.Exploded = c.Exploded;
    ASSERT_TRUE(Write(a, "s.3mf", options)) << Error;
    const ThreeMfFile file = Read3mf(Path("s.3mf"));
    int tiles = 0, expected = 0;
    for (const TierSpec& t : c.Tiers)
        expected += static_cast<int>(t.N);
    for (const ThreeMfObject& o : file.Objects) {
        // An object with components is a tier that groups its tiles and has no place in the tile
        // count.
        if (!o.Components.empty())
            continue;
        ++tiles;
        const SolidCheck check = CheckSolid(TrianglesOf(o));
        EXPECT_TRUE(check.Closed) << o.Name;
        EXPECT_GT(check.Volume, 0.0) << o.Name;
        // Catches triangles that have collapsed to a line or a point, as could happen where the
        // upper tier of PointedTop narrows to a diameter of 0 and a tile loses one of its edges.
        EXPECT_GT(check.SmallestArea, 1e-9) << o.Name;
    }
    // The count also keeps the test from passing on a file without tiles. The Exploded case, for
    // one, must give 8 + 6 = 14.
    EXPECT_EQ(tiles, expected);
}

// In each list the fourth number of a tier equals the third of the tier before it, so the rings
// meet: in PointedTop 16 goes to 10 and then 10 to 0. Name becomes part of the test's name, where
// GoogleTest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapes,
    ::testing::Values(
        ShapeCase{"Bowl", {{8, 4, 16, 10, 0.25}, {8, 3, 18, 16, 0.25}}, false, 0, 0, false},
        ShapeCase{
            "PointedTop", {{12, 4, 10, 16, 0.125}, {12, 4, 0, 10, 0.125}}, false, 0, 0, false},
        ShapeCase{"MiteredDome",
                  {{8, 4, 18, 20, 0.125}, {8, 4, 15, 18, 0.125}, {8, 3, 10, 15, 0.125}},
                  true,
                  0,
                  0,
                  false},
        ShapeCase{
            "MiteredBowlOnCone", {{8, 4, 10, 16, 0.25}, {8, 3, 14, 10, 0.25}}, true, 0, 0, false},
        ShapeCase{"Stretched", {{8, 10, 12, 16, 0.125}}, false, 2, 1, false},
        ShapeCase{"Exploded", {{8, 10, 3, 16, 0.125}, {6, 3, 2, 3, 0.125}}, false, 0, 0, true}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.Name; });

TEST_F(MeshFiles, AnUnsolvedTierIsLeftOutWithANote) {
    Assembly a =
        MakeAssembly({{8, 10, 12, 16, 0.125}, {8, 4, -3, 12, 0.125}, {8, 3, 8, 12, 0.125}});
    // The result is not checked because the middle tier, with its -3, is not meant to solve. The
    // next line makes sure that it is this tier that failed.
    SolveAll(a);
    ASSERT_EQ(a.Tiers[1].Solved, 0);
    // An unsolved tier is no error as long as others can be drawn: the write succeeds and the gap
    // is told in the notes.
    ASSERT_TRUE(Write(a, "u.3mf")) << Error;
    EXPECT_EQ(Notes, std::vector<std::string>{"Tier 1 is not solved and is left out."});
    std::set<std::string> groups;
    for (const ThreeMfObject& o : Read3mf(Path("u.3mf")).Objects)
        if (!o.Components.empty())
            groups.insert(o.Name);
    // The last tier keeps its number from the assembly and does not move up to fill the gap.
    EXPECT_EQ(groups, (std::set<std::string>{"Tier 0", "Tier 2"}));
}

TEST_F(MeshFiles, NothingSolvedIsNothingToDrawAndNoFile) {
    Assembly a = MakeAssembly({{8, 10, -3, 16, 0.125}});
    SolveAll(a);
    // Write gives up after the build, before any file is opened, so the reason comes from the
    // build and no empty file appears.
    EXPECT_FALSE(Write(a, "none.stl"));
    EXPECT_EQ(Error, MeshTexts::NothingToDraw);
    EXPECT_FALSE(std::filesystem::exists(Path("none.stl")));
}

// Behaves like a write to a full disk: nothing is taken, errno says why, and -1 is returned. It
// fails from the first byte, so no partial write is tried.
long FailingWrite(int, const char*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

TEST_F(MeshFiles, AFailedWriteLeavesThePreviousFileWhole) {
    for (const CMeshFormat& format : MeshFormats()) {
        const std::string name = std::string("old") + format.Ending;
        {
            // The block closes the stream at its end, so the old content is on disk before the
            // failing write begins.
            std::ofstream old(Path(name));
            old << "previous";
        }
        // The write function is shared by the whole process, so the earlier one is kept and put
        // back right after the attempt. The check in between is an EXPECT, as an ASSERT would
        // leave the test with the failing function still in place.
        const WriteBytesCall previous = SetWriteBytesCall(FailingWrite);
        EXPECT_FALSE(Write(Cylinders(), name)) << name;
        SetWriteBytesCall(previous);
        EXPECT_EQ(ReadFileBytes(Path(name)), "previous") << name;
        // The files of the formats tried so far all start with "old.", so a file under any other
        // name counts as one the failed write left behind.
        for (const auto& entry : std::filesystem::directory_iterator(Dir)) {
            const std::string file = entry.path().filename().string();
            EXPECT_TRUE(file.rfind("old.", 0) == 0) << "left behind: " << file;
        }
    }
}

TEST(MeshFormatTable, FindsFormatsByEndingInAnyCaseAndNamesThemAll) {
    ASSERT_NE(MeshFormatForPath("a/b.GLB"), nullptr);
    EXPECT_STREQ(MeshFormatForPath("a/b.GLB")->ShortName, "glb");
    EXPECT_STREQ(MeshFormatForPath("x.Obj")->ShortName, "obj");
    EXPECT_EQ(MeshFormatForPath("x.dae"), nullptr);
    // An ending with no name in front of it is refused, though .stl itself is known.
    EXPECT_EQ(MeshFormatForPath(".stl"), nullptr);
    // The endings are listed in the order of the format table, so adding or moving a format
    // changes this text and the dialog filter below.
    EXPECT_EQ(UnknownMeshEnding(),
              "Name the file with one of the endings .glb, .gltf, .3mf, .stl, .obj or .ply.");
    EXPECT_EQ(MeshDialogFilter(),
              "glTF binary (*.glb);;glTF (*.gltf);;3D Manufacturing Format (*.3mf);;STL (*.stl);;"
              "Wavefront OBJ (*.obj);;PLY with vertex colours (*.ply);;"
              "3D models (*.glb *.gltf *.3mf *.stl *.obj *.ply)");
}

} // namespace
