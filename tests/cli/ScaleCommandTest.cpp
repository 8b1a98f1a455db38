// frustor-cli scale: the dialog's arithmetic for factors and desired sizes, every tier solved
// again, every refusal (exit 1 and no output) and usage error (exit 2), and the result read back
// by the desktop program's document reader.
#include "cli/CliCommon.h"
#include "document/FrustorDoc.h"
#include "document/TirFormat.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/MemorySettingsStore.h"
#include "platform/RecordingUserPrompt.h"
#include "support/TirBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

struct CliRun {
    int Code;
    std::string Out, Err;
};

CliRun Scale(const CliArgs& args) {
    std::ostringstream out, err;
    const int code = RunScaleCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// Two tiers, 10 and 5 high, diameters 16/12 and 12/6, unsolved as a script might write them.
class ScaleCommandTest : public testing::Test {
protected:
    ScaleCommandTest() : Folder("scale") {
        CTirBytes file;
        file.Int(7).Int(2).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
        file.TierValues(8, 10, 12, 16, 0.125, 0, 0, 0, 0).UInt(0x0000ff);
        file.TierValues(8, 5, 6, 12, 0.125, 0, 0, 0, 0).UInt(0x00ff00);
        Folder.Write("in.tir", file.Bytes);
        In = Folder.File("in.tir");
    }
    // The output as the desktop program opens it.
    Assembly Opened(const std::string& name) {
        CFrustorDoc doc;
        AssemblyFileResult result;
        CMemorySettingsStore store;
        EXPECT_TRUE(doc.OpenDocument(Folder.File(name), store, result)) << result.Error;
        EXPECT_TRUE(result.VersionMessage.empty());
        return doc.GetAssembly();
    }
    // Every tier solved, to exactly what the solver gives for its inputs.
    void ExpectSolved(Assembly assembly) {
        Assembly again = assembly;
        CRecordingUserPrompt prompt;
        CMemorySolverHost host(prompt);
        for (int i = 0; i < again.TierCount(); ++i) {
            host.TierNum = i;
            host.LoadPanelFromTier(again, i);
            ASSERT_TRUE(SolveTier(again, host, RecalcCause::ResolveOnly())) << i;
            EXPECT_EQ(assembly.Tiers[i].Solved, 1) << i;
            EXPECT_EQ(assembly.Tiers[i].TileTop, again.Tiers[i].TileTop) << i;
            EXPECT_EQ(assembly.Tiers[i].TileHeight, again.Tiers[i].TileHeight) << i;
            EXPECT_EQ(assembly.Tiers[i].TileBase, again.Tiers[i].TileBase) << i;
        }
    }
    CTempFolder Folder;
    std::string In;
};

TEST_F(ScaleCommandTest, ADesiredHeightScalesBothAsTheDialogDoes) {
    // 20 of 15: the dialog's factor is 1.333 (three decimals), for the diameters too.
    CliRun run = Scale({In, Folder.File("out.tir"), "--height", "20"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const Assembly out = Opened("out.tir");
    ASSERT_EQ(out.TierCount(), 2);
    EXPECT_EQ(out.Tiers[0].Height, 10 * 1.333);
    EXPECT_EQ(out.Tiers[1].Height, 5 * 1.333);
    EXPECT_EQ(out.Tiers[0].BottomDiameter, 16 * 1.333);
    EXPECT_EQ(out.Tiers[1].TopDiameter, 6 * 1.333);
    EXPECT_EQ(out.Tiers[0].Thickness, 0.125);
    EXPECT_EQ(out.Tiers[1].NumTiles, 8);
    EXPECT_EQ(out.Tiers[1].Color, Rgb(0, 255, 0));
    ExpectSolved(out);
}

TEST_F(ScaleCommandTest, ADesiredDiameterInCentimetresOrWithAHeightFactor) {
    // 81.28 cm is 32 inches, twice the largest diameter of 16.
    CliRun run = Scale({In, Folder.File("out.json"), "--diameter", "81.28cm"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    Assembly out = Opened("out.json");
    EXPECT_EQ(out.Tiers[0].BottomDiameter, 32);
    EXPECT_EQ(out.Tiers[0].Height, 20);
    ExpectSolved(out);
    // With a height factor of its own the heights follow that instead.
    run = Scale({In, Folder.File("flat.tir"), "--diameter", "32", "--height-factor", "1/2"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    out = Opened("flat.tir");
    EXPECT_EQ(out.Tiers[0].BottomDiameter, 32);
    EXPECT_EQ(out.Tiers[0].Height, 5);
    EXPECT_EQ(out.Tiers[1].Height, 2.5);
    ExpectSolved(out);
}

TEST_F(ScaleCommandTest, FactorsForBothOrEach) {
    CliRun run = Scale({In, Folder.File("both.tir"), "--factor", "1.5"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    Assembly out = Opened("both.tir");
    EXPECT_EQ(out.Tiers[1].Height, 7.5);
    EXPECT_EQ(out.Tiers[1].BottomDiameter, 18);
    run = Scale({In, Folder.File("each.tir"), "--diameter-factor", "0.5"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    out = Opened("each.tir");
    EXPECT_EQ(out.Tiers[1].Height, 5);
    EXPECT_EQ(out.Tiers[1].BottomDiameter, 6);
    ExpectSolved(out);
}

// Exit 1 with the dialog's message (or the bound's), exit 2 for a value that is not wholly a
// number or a length past the bound, and no output written either way.
TEST_F(ScaleCommandTest, EveryRefusalWritesNothing) {
    const struct {
        CliArgs Options;
        int Code;
        std::string Error;
    } rows[] = {
        {{"--factor", "0"}, 1, "error: --factor '0': Scale Value(s) must be > 0.0\n"},
        {{"--factor", "-2"}, 1, "error: --factor '-2': Scale Value(s) must be > 0.0\n"},
        {{"--height", "0"}, 1, "error: --height '0': Scale Value(s) must be > 0.0\n"},
        {{"--diameter", "-16"}, 1, "error: --diameter '-16': Scale Value(s) must be > 0.0\n"},
        // Three decimals, as the dialog writes its factor: 0.0001 becomes 0.000.
        {{"--height", "0.0001"}, 1, "error: Scale Value(s) must be > 0.0\n"},
        {{"--factor", "1e308"},
         1,
         "error: Scale Value(s) would make the assembly larger than 1000000 inches.\n"},
        {{"--diameter-factor", "70000"},
         1,
         "error: Scale Value(s) would make the assembly larger than 1000000 inches.\n"},
        // Text that is not wholly a number is bad usage, as in every command.
        {{"--height-factor", "abc"},
         2,
         "error: --height-factor takes a number such as 2, 0.5 or 1 1/2, not 'abc'\n"},
        {{"--diameter-factor", "nan"},
         2,
         "error: --diameter-factor takes a number such as 2, 0.5 or 1 1/2, not 'nan'\n"},
        {{"--factor", "2cm"},
         2,
         "error: --factor takes a number such as 2, 0.5 or 1 1/2, not '2cm'\n"},
        {{"--height", "2000000"}, 2, "error: --height must be 1000000 inches or less\n"},
        {{"--diameter", "16,5"},
         2,
         "error: --diameter takes a length such as 10.5, 10 1/2 or 26.7cm, not '16,5'\n"},
    };
    for (const auto& row : rows) {
        CliArgs args = {In, Folder.File("out.tir")};
        args.insert(args.end(), row.Options.begin(), row.Options.end());
        CliRun run = Scale(args);
        EXPECT_EQ(run.Code, row.Code) << row.Options[0] << " " << row.Options[1];
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n') + 1), row.Error);
        EXPECT_FALSE(std::filesystem::exists(Folder.File("out.tir"))) << row.Options[1];
    }
}

TEST_F(ScaleCommandTest, UsageErrorsWriteNothing) {
    const std::string out = Folder.File("out.tir");
    const struct {
        CliArgs Args;
        std::string Why;
    } rows[] = {
        {{In, out}, "error: no factor or desired size given\n"},
        {{In, "--factor", "2"}, "error: scale takes two files, IN and OUT\n"},
        {{In, out, "--factor"}, "error: --factor takes a value\n"},
        {{In, out, "--height", "20", "--factor", "2"},
         "error: --height and --factor both set the height factor\n"},
        {{In, out, "--diameter", "20", "--diameter-factor", "2"},
         "error: --diameter and --diameter-factor both set the diameter factor\n"},
        {{In, out, "--size", "2"}, "error: unknown argument '--size'\n"},
        {{In, Folder.File("out.png"), "--factor", "2"},
         "error: '" + Folder.File("out.png") + "' ends neither in .tir nor in .json\n"},
    };
    for (const auto& row : rows) {
        CliRun run = Scale(row.Args);
        EXPECT_EQ(run.Code, 2) << row.Why;
        EXPECT_EQ(run.Err.rfind(row.Why, 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find("usage: frustor-cli scale IN OUT"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(out));
    // The output onto the input would destroy the design.
    const std::string before = Folder.Read("in.tir");
    CliRun run = Scale({In, In, "--factor", "2"});
    EXPECT_EQ(run.Code, 2);
    EXPECT_EQ(Folder.Read("in.tir"), before);
}

// A tier the solver refuses once scaled stays unsolved and is named; the rest is written.
TEST_F(ScaleCommandTest, ATierRefusedAfterScalingIsNamedAndStaysUnsolved) {
    CTirBytes file;
    file.Int(7).Int(2).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    file.TierValues(8, 10, 12, 16, 0.125, 0, 0, 0, 0).UInt(0);
    // Height 0 and equal diameters: no closed shape, scaled or not.
    file.TierValues(8, 0, 12, 12, 0.125, 0, 0, 0, 0).UInt(0);
    Folder.Write("flat.tir", file.Bytes);
    CliRun run = Scale({Folder.File("flat.tir"), Folder.File("out.tir"), "--factor", "2"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Err, "warning: tier 1 is not solved: I cannot make a closed shape with these "
                       "panel dimensions.\n");
    const Assembly out = Opened("out.tir");
    EXPECT_EQ(out.Tiers[0].Solved, 1);
    EXPECT_EQ(out.Tiers[1].Solved, 0);
    EXPECT_EQ(out.Tiers[1].TopDiameter, 24);
}

} // namespace
