// The commands and assemblies too large for memory: a file beyond the assembly's tile bound is
// refused by every command before anything is built, and a model build that runs out of memory
// is reported, never an abort.
#include "cli/CliCommon.h"
#include "model/MemorySolverHost.h"
#include "render3d/3DViewState.h"
#include "support/FailingAllocation.h"
#include "support/TirBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

namespace {

// tiers tiers of tiles tiles each, solved as they are stored.
std::string BigFile(int tiers, double tiles) {
    CTirBytes file;
    file.Int(7).Int(tiers).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    for (int i = 0; i < tiers; ++i)
        file.TierValues(tiles, 1, 16, 16, 0.125, 0, 0, 0, 0).UInt(0);
    return file.Bytes;
}

TEST(ModelMemory, AFileBeyondTheAssemblyBoundIsRefusedByEveryCommand) {
    CTempFolder folder("cli-huge");
    // The 72 KB file that aborted every command: 1000 tiers of 10,000 tiles.
    folder.Write("huge.tir", BigFile(1000, 10000));
    const std::string path = folder.File("huge.tir");
    const std::string expected = "error: " + path +
                                 ": An assembly may hold at most 1000000 tiles in all tiers "
                                 "together. This file holds 10000000.\n";
    const struct {
        const char* Name;
        int (*Command)(const CliArgs&, std::ostream&, std::ostream&);
        CliArgs Args;
    } rows[] = {
        {"info", RunInfoCommand, {path, "--json"}},
        {"render", RunRenderCommand, {path, "-o", folder.File("out.png")}},
        {"print", RunPrintCommand, {path, "-o", folder.File("out.pdf")}},
        {"convert", RunConvertCommand, {path, folder.File("out.json")}},
    };
    for (const auto& row : rows) {
        std::ostringstream out, err;
        EXPECT_EQ(row.Command(row.Args, out, err), CliFailed) << row.Name;
        EXPECT_EQ(err.str(), expected) << row.Name;
    }
    for (const char* name : {"out.png", "out.pdf", "out.json"})
        EXPECT_FALSE(std::filesystem::exists(folder.File(name))) << name;
}

// Whichever allocation of the model build fails, the command's scene is left empty and the
// command says why, in its own words; with memory back the next build is whole.
TEST(ModelMemory, AModelBuildThatRunsOutOfMemoryIsReported) {
    Assembly assembly;
    assembly.Tiers[0].NumTiles = 12;
    std::ostringstream ignored;
    ResolveAllTiersForCli(assembly, ignored);
    ASSERT_EQ(assembly.Tiers[0].Solved, 1);
    int reported = 0;
    for (long k = 0; k < 100000; ++k) {
        auto view = std::make_unique<C3DViewState>();
        std::ostringstream err;
        SetUpSceneForCli(assembly, *view, 800, 600);
        FailingAllocation::FailAfter(k);
        const bool built = BuildModelForCli(*view, assembly, err);
        FailingAllocation::Stop();
        if (!FailingAllocation::HasFailed()) {
            EXPECT_TRUE(built);
            EXPECT_EQ(view->Model.TileModel.Count(), 12);
            break;
        }
        if (built)
            continue;
        ++reported;
        EXPECT_EQ(err.str(), "error: not enough memory for the 3D model of 1 tiers and 12 tiles; "
                             "try again with more memory free, or with fewer tiers or tiles\n")
            << k;
        EXPECT_EQ(view->Model.TileModel.Count(), 0);
    }
    EXPECT_GT(reported, 5);
}

} // namespace
