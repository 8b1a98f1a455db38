// frustor-cli mesh: its options read strictly, the format chosen by the output's ending, what it
// says on standard error (the size, the tiers left out) and its exit codes. The files themselves
// are read back in tests/mesh.
#include "cli/CliCommon.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Lies in the unnamed namespace, as other test files have a struct of the same name.
struct CliRun {
    int Code;
    std::string Out, Err;
};

// Calls the command in this process. Its report on size and tiers is read from Err, as the mesh
// itself goes to a file.
CliRun Mesh(const CliArgs& args) {
    std::ostringstream out, err;
    const int code = RunMeshCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// An upright ring of 8 tiles 16 across inside and 0.25 thick (16.5 across outside), 10 high,
// and a second tier whose top diameter no tile can reach.
const char* const Ring =
    R"({"format":"frustor-assembly","version":7,"tiers":[)"
    R"({"numTiles":8,"height":10,"topDiameter":16,"bottomDiameter":16,"thickness":0.25},)"
    R"({"numTiles":8,"height":3,"topDiameter":-2,"bottomDiameter":16,"thickness":0.25}]})";
const char* const Unsolvable =
    R"({"format":"frustor-assembly","version":7,"tiers":[)"
    R"({"numTiles":8,"height":10,"topDiameter":-2,"bottomDiameter":16,"thickness":0.25}]})";

// Each test gets its own folder, so a check that a file does not exist cannot be upset by one left
// from another test.
class MeshCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Input = Path("ring.json");
        std::ofstream(Input) << Ring;
    }
    std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }
    QTemporaryDir Dir;
    std::string Input;
};

// Each case runs the ring once. One tier of the two is solvable, and that is enough for exit code
// CliOk with a warning about the other.
TEST_F(MeshCommand, WritesTheFormatOfTheEndingAndStatesTheSizeInItsUnit) {
    struct Case {
        const char* File;
        std::vector<std::string> Extra;
        const char* Size;
    };
    // The outside is 16 + 2 * 0.25 = 16.5 across, or 16.5 * 25.4 = 419.1 mm, and 10 in high is 254
    // mm. Cases without --units pin the default of each format: mm for STL, inches for 3MF, metres
    // for glTF. The ending in capitals shows that case does not matter.
    const std::vector<Case> cases = {
        {"r.stl", {}, "Size: 419.100 x 419.100 x 254.000 mm"},
        {"r.obj", {"--units", "in"}, "Size: 16.500 x 16.500 x 10.000 in"},
        {"r.3mf", {}, "Size: 16.500 x 16.500 x 10.000 in"},
        {"r.3mf", {"--units", "mm"}, "Size: 419.100 x 419.100 x 254.000 mm"},
        {"r.glb", {}, "Size: 0.4191 x 0.4191 x 0.2540 m"},
        {"r.PLY", {"--units", "m"}, "Size: 0.4191 x 0.4191 x 0.2540 m"},
    };
    for (const Case& c : cases) {
        CliArgs args = {Input, "-o", Path(c.File)};
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        const CliRun run = Mesh(args);
        EXPECT_EQ(run.Code, CliOk) << c.File << run.Err;
        // 96 triangles for 8 tiles is 12 each: a solid with six four-sided faces, every face cut
        // into two.
        EXPECT_NE(run.Err.find("Objects: 8 tiles in 1 tier, triangles: 96\n"), std::string::npos)
            << run.Err;
        EXPECT_NE(run.Err.find(std::string(c.Size) + "\n"), std::string::npos) << run.Err;
        // The tier that cannot be solved is named twice: why, and that it is left out.
        EXPECT_NE(run.Err.find("warning: tier 1 is not solved"), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find("note: Tier 1 is not solved and is left out."), std::string::npos)
            << run.Err;
        EXPECT_TRUE(std::filesystem::exists(Path(c.File))) << c.File;
    }
    // The material file that goes with the .obj case, written beside it under the same base name.
    EXPECT_TRUE(std::filesystem::exists(Path("r.mtl")));
}

// Each case breaks one rule of the command line. Input is valid throughout, so the refusal comes
// from the arguments alone.
TEST_F(MeshCommand, RefusesBadUsageWithTheReasonAndWritesNothing) {
    struct Case {
        CliArgs Args;
        const char* Why;
    };
    const std::string out = Path("bad.stl");
    const std::vector<Case> cases = {
        {{Input, "-o", Path("bad.dae")},
         "error: Name the file with one of the endings .glb, .gltf, .3mf, .stl, .obj or .ply.\n"},
        {{Input, "-o", Path("bad.glb"), "--units", "mm"},
         "error: glTF binary files are always in metres.\n"},
        {{Input, "-o", out, "--units", "cm"}, "error: --units takes in, mm or m\n"},
        {{Input, "-o", out, "--mitered", "--square"},
         "error: --mitered and --square exclude each other\n"},
        {{Input, "-o", out, "--split", "4"},
         "error: --split cuts the form: give --form WALL too\n"},
        {{Input, "-o", out, "--form", "0.5", "--split", "four"},
         "error: --split takes a whole number, not 'four'\n"},
        {{Input, "-o", out, "--form", "0.5", "--exploded"},
         "error: --form and --exploded exclude each other\n"},
        {{Input, "--bogus", "-o", out}, "error: unknown argument '--bogus'\n"},
        {{Input}, "error: FILE and -o OUT are required\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Mesh(c.Args);
        EXPECT_EQ(run.Code, CliUsage) << c.Why;
        // Searching backwards from position 0 matches only at the very start: the reason comes
        // first and the usage text after it.
        EXPECT_EQ(run.Err.rfind(c.Why, 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find("usage: frustor-cli mesh FILE -o OUT"), std::string::npos);
    }
    // These are all the output names used in the cases above.
    for (const char* name : {"bad.stl", "bad.dae", "bad.glb"})
        EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
}

// The command line has the right shape here, but the values or the design cannot be made into a
// mesh, so the code is CliFailed and not CliUsage. A wall that is no length falls on this side,
// while a split that is no number counts as wrong usage.
TEST_F(MeshCommand, FailsWithTheReasonForWhatCannotBeMade) {
    struct Case {
        CliArgs Args;
        const char* Why;
    };
    // The ring would not do for this case, as its first tier can be drawn; here the only tier is
    // unsolvable.
    const std::string unsolvable = Path("none.json");
    std::ofstream(unsolvable) << Unsolvable;
    // Splitting follows the tile seams, so the count must divide the tiles: 8 over 3 sectors
    // leaves a remainder, while 4 sectors would take 2 each.
    const std::vector<Case> cases = {
        {{unsolvable, "-o", Path("none.stl")}, "error: nothing to draw: no tier is solved\n"},
        {{Input, "-o", Path("f.stl"), "--form", "0.5", "--split", "3"},
         "error: Tier 0 has 8 tiles, which cannot be shared out equally over the sectors along "
         "the tile seams.\n"},
        {{Input, "-o", Path("f.stl"), "--form", "-1"},
         "error: The form's wall must be thicker than 0.\n"},
        {{Input, "-o", Path("f.stl"), "--form", "thick"},
         "error: --form takes a length such as 10.5, 10 1/2 or 26.7cm, not 'thick'\n"},
        {{Input, "-o", Path("f.stl"), "--form", "0.5", "--split", "0"},
         "error: The form is split into 1 to 360 sectors.\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Mesh(c.Args);
        EXPECT_EQ(run.Code, CliFailed) << c.Why;
        // Searched for anywhere in the text, unlike the usage errors, since the ring's unsolved
        // tier can bring a warning of its own.
        EXPECT_NE(run.Err.find(c.Why), std::string::npos) << run.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("none.stl")));
    EXPECT_FALSE(std::filesystem::exists(Path("f.stl")));
}

// The form measures 16 across, the inside diameter of the ring, where the tiles reach 16.5: its
// wall adds nothing outwards. The wall is given as a fraction, and the pieces are counted in place
// of tiles.
TEST_F(MeshCommand, TheFormIsReportedAsItsPieces) {
    const CliRun run = Mesh({Input, "-o", Path("f.3mf"), "--form", "1/2", "--split", "4"});
    EXPECT_EQ(run.Code, CliOk) << run.Err;
    EXPECT_NE(run.Err.find("Objects: 4 form pieces"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("Size: 16.000 x 16.000 x 10.000 in"), std::string::npos) << run.Err;
}

// Help that was asked for goes to standard output with CliOk and needs neither FILE nor -o; after
// a mistake the usage text goes to standard error.
TEST_F(MeshCommand, HelpNamesTheUnitsOfEveryFormat) {
    const CliRun run = Mesh({"--help"});
    EXPECT_EQ(run.Code, CliOk);
    EXPECT_EQ(run.Out.rfind("usage: frustor-cli mesh FILE", 0), 0u);
    EXPECT_NE(run.Out.find("glTF (.glb, .gltf) is always in metres"), std::string::npos);
    EXPECT_NE(run.Out.find("--split N"), std::string::npos);
}

} // namespace
