// Every option value of every command read by the one strict reader: text that is not wholly a
// number is refused naming the option (exit 2, nothing written), a named unit is honoured, and
// --help after any command prints its usage.
#include "cli/CliCommon.h"
#include "support/TirBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Drives the commands through one function signature, so the same checks can run over many
// options. The fixture writes a small assembly into a temporary folder, and Options pairs each
// option under test with arguments that are otherwise valid. The junk test puts bad values into
// those arguments and checks the exit code, the message and the folder's contents after each run.
// Further tests pin exact messages, compare results given in different units, and ask the commands
// for their help.
struct CliRun {
    int Code;
    std::string Out, Err;
};

using CommandFunction = int (*)(const CliArgs&, std::ostream&, std::ostream&);

CliRun RunCli(CommandFunction command, const CliArgs& args) {
    std::ostringstream out, err;
    const int code = command(args, out, err);
    return {code, out.str(), err.str()};
}

// Works on a copy, so one base list can serve several runs, as the export comparison below does.
CliArgs With(CliArgs args, const CliArgs& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A single solved-by-numbers tier, the input for the commands that read a file. Its name,
// shade.json, is also the one entry the folder may hold after a refused run.
const char* const Shade =
    R"({"format":"frustor-assembly","version":7,"tiers":[)"
    R"({"numTiles":8,"height":10,"topDiameter":3,"bottomDiameter":16,"thickness":0.125}]})";

// The values the issue found read as their first digits or as 0, and their kin.
const char* const Junk[] = {"1-2",  "2-3", "e5",    "--7", "1/0", "1abc", "24,5",
                            "0x10", "2e",  "9.5\"", "abc", "",    "inf",  "1 2"};

// One option of one command, with the arguments that make the rest of the command valid.
struct OptionCase {
    // Used in the trace and also to find the usage line, so it must match the name the command
    // prints for itself.
    const char* Command;
    CommandFunction Function;
    const char* Option;
    // May already hold Option with a good value. If it does not, the junk test appends the option.
    CliArgs Rest;
};

// GoogleTest builds a fresh fixture for each test, so Folder exists before SetUp writes into it
// and each test starts with shade.json alone.
class StrictValuesTest : public ::testing::Test {
protected:
    void SetUp() override { Folder.Write("shade.json", Shade); }
    std::string In() const { return Folder.File("shade.json"); }
    std::string Out(const char* name) const { return Folder.File(name); }

    // Built on each call because the paths depend on Folder. A new numeric option needs a row here
    // to be covered by the junk test, with a Rest that is valid without it, so that the bad value
    // is the only thing to refuse.
    std::vector<OptionCase> Options() const {
        const CliArgs solve = {"--tiles", "8", "--height", "10", "--top", "3", "--bottom", "16"};
        const CliArgs design = {"--profile", "cone",  "--height", "8",         "--bottom",
                                "16",        "--top", "3",        "--tiers",   "2",
                                "--tiles",   "8",     "-o",       Out("d.tir")};
        // Leaves out --tiers and --tiles and gives a tolerance, since this list is for the case
        // where --tile-width is tried.
        const CliArgs designByWidth = {"--profile", "cone",       "--height",    "8",
                                       "--bottom",  "16",         "--top",       "3",
                                       "-o",        Out("d.tir"), "--tolerance", "0.1"};
        const CliArgs exportArgs = {In(), "-o", Out("p.pdf"), "--format", "pdf"};
        const CliArgs scale = {In(), Out("s.tir")};
        const CliArgs render = {In(), "-o", Out("r.png")};
        return {
            {"solve", RunSolveCommand, "--tiles", solve},
            {"solve", RunSolveCommand, "--height", solve},
            {"solve", RunSolveCommand, "--top", solve},
            {"solve", RunSolveCommand, "--bottom", solve},
            {"solve", RunSolveCommand, "--thickness", solve},
            {"solve", RunSolveCommand, "--stretch-x", solve},
            {"solve", RunSolveCommand, "--stretch-y", solve},
            {"design", RunDesignCommand, "--height", design},
            {"design", RunDesignCommand, "--bottom", design},
            {"design", RunDesignCommand, "--top", design},
            {"design", RunDesignCommand, "--thickness", design},
            {"design", RunDesignCommand, "--tiers", design},
            {"design", RunDesignCommand, "--tiles", design},
            {"design", RunDesignCommand, "--tile-width", designByWidth},
            {"export", RunExportCommand, "--allowance", exportArgs},
            {"export", RunExportCommand, "--stock-width", exportArgs},
            {"export", RunExportCommand, "--spacing", exportArgs},
            {"export", RunExportCommand, "--overlap", exportArgs},
            {"scale", RunScaleCommand, "--factor", scale},
            {"scale", RunScaleCommand, "--height-factor", scale},
            {"scale", RunScaleCommand, "--height", scale},
            {"scale", RunScaleCommand, "--diameter", scale},
            {"render", RunRenderCommand, "--azimuth", render},
            {"render", RunRenderCommand, "--elevation", render},
            {"render", RunRenderCommand, "--tier", render},
            {"print", RunPrintCommand, "--dpi", {In(), "-o", Out("p.pdf")}},
            {"cutlist", RunCutlistCommand, "--waste", {In()}},
        };
    }

    CTempFolder Folder{"strict-values"};
};

TEST_F(StrictValuesTest, JunkInAnyOptionIsRefusedNamingItWithExitTwoAndNoFile) {
    // 27 options times 14 junk texts make 378 runs, and the trace names the command, option and
    // text of a run that fails.
    for (const OptionCase& c : Options()) {
        for (const char* junk : Junk) {
            SCOPED_TRACE(std::string(c.Command) + " " + c.Option + " '" + junk + "'");
            CliArgs args = c.Rest;
            // The option given once: replace its value where the valid arguments hold it.
            bool replaced = false;
            // Stopping at i + 1 < size guarantees a value after the option, and written this way
            // the bound cannot wrap below zero for an empty list. For --height in the solve list,
            // the 10 becomes the junk text.
            for (std::size_t i = 0; i + 1 < args.size(); ++i) {
                if (args[i] == c.Option) {
                    args[i + 1] = junk;
                    replaced = true;
                }
            }
            // Reached for options that Rest does not carry, such as --thickness for solve or
            // --factor for scale.
            if (!replaced)
                args = With(args, {c.Option, junk});
            const CliRun run = RunCli(c.Function, args);
            EXPECT_EQ(run.Code, CliUsage) << run.Err;
            // rfind with position 0 can match only at the start, so the message has to open with
            // the option's name. A complaint about some other argument would fail here.
            EXPECT_EQ(run.Err.rfind(std::string("error: ") + c.Option, 0), 0u) << run.Err;
            EXPECT_NE(run.Err.find("usage: frustor-cli " + std::string(c.Command)),
                      std::string::npos)
                << run.Err;
            // Looked at after every run, so an output file created before the values were checked
            // shows up under the junk text that caused it.
            EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"shade.json"});
        }
    }
}

TEST_F(StrictValuesTest, TheIssuesDesignAndExportExamplesAreRefused) {
    const CliRun thickness = RunCli(
        RunDesignCommand, {"--profile", "cylinder", "--height", "10", "--bottom", "16", "--tiers",
                           "1", "--tiles", "8", "--thickness", "1-2", "-o", Out("d.json")});
    EXPECT_EQ(thickness.Code, CliUsage);
    EXPECT_EQ(thickness.Err.substr(0, thickness.Err.find('\n')),
              "error: --thickness takes a length such as 10.5, 10 1/2 or 26.7cm, not '1-2'");
    const CliRun tiers =
        RunCli(RunDesignCommand, {"--profile", "cylinder", "--height", "10", "--bottom", "16",
                                  "--tiers", "1/0", "--tiles", "8", "-o", Out("d.json")});
    EXPECT_EQ(tiers.Err.substr(0, tiers.Err.find('\n')),
              "error: --tiers takes a whole number, not '1/0'");
    // A well-formed number, so it passes as a length and is stopped by the size limit, with the
    // message for that.
    const CliRun huge = RunCli(RunSolveCommand, {"--tiles", "8", "--height", "4", "--top",
                                                 "10000000000000", "--bottom", "20"});
    EXPECT_EQ(huge.Code, CliUsage);
    EXPECT_EQ(huge.Err.substr(0, huge.Err.find('\n')),
              "error: --top must be 1000000 inches or less");
    // The check comes after the three runs, so it covers both design commands, which name d.json
    // as their output.
    EXPECT_TRUE(Folder.Entries() == std::vector<std::string>{"shade.json"});
}

// The same tier given in inches and with a named unit: the unit is honoured, not dropped.
TEST_F(StrictValuesTest, ANamedUnitIsHonouredByEveryCommand) {
    const CliRun inches =
        RunCli(RunSolveCommand, {"--tiles", "8", "--height", "10", "--top", "3", "--bottom", "16",
                                 "--thickness", "0.25", "--json"});
    // Four spellings of the tier above: 25.4cm is 10, 76.2 mm is 3, and 16in and 0.25 in stay as
    // they are although --units says cm. If a suffix were dropped, 16 would be read as centimetres
    // and the diameters would no longer agree.
    const CliRun named = RunCli(RunSolveCommand, {"--tiles", "8", "--height", "25.4cm", "--top",
                                                  "76.2 mm", "--bottom", "16in", "--thickness",
                                                  "0.25 in", "--units", "cm", "--json"});
    ASSERT_EQ(inches.Code, 0) << inches.Err;
    ASSERT_EQ(named.Code, 0) << named.Err;
    const auto a = nlohmann::json::parse(inches.Out), b = nlohmann::json::parse(named.Out);
    // The JSON lengths are in inches whatever --units says, so both runs can be compared directly.
    // The small tolerance leaves room for rounding in the conversion, and tileTop shows that the
    // solved result agrees too, not just the inputs.
    for (const char* key : {"height", "topDiameter", "bottomDiameter", "thickness", "tileTop"})
        EXPECT_NEAR(a[key].get<double>(), b[key].get<double>(), 1e-12) << key;

    // design takes "0.25 in" and "0.5cm" as solve does.
    const CliRun design =
        RunCli(RunDesignCommand,
               {"--profile", "cylinder", "--height", "10", "--bottom", "40.64cm", "--tiers", "1",
                "--tiles", "8", "--thickness", "0.25 in", "-o", Out("d.json")});
    ASSERT_EQ(design.Code, 0) << design.Err;
    const auto file = nlohmann::json::parse(Folder.Read("d.json"));
    // 40.64 / 2.54 may miss 16 by a rounding error, so this one has a tolerance. The thickness was
    // given in inches and must come back exactly.
    EXPECT_NEAR(file["tiers"][0]["bottomDiameter"].get<double>(), 16.0, 1e-12);
    EXPECT_EQ(file["tiers"][0]["thickness"].get<double>(), 0.25);

    // export: an allowance of 1mm is a millimetre, the same pattern as 0.1 cm.
    const CliArgs exportArgs = {In(), "--format", "svg", "--items", "tiers", "--units", "in"};
    const CliRun mm =
        RunCli(RunExportCommand, With(exportArgs, {"-o", Out("mm.svg"), "--allowance", "1mm"}));
    const CliRun cm =
        RunCli(RunExportCommand, With(exportArgs, {"-o", Out("cm.svg"), "--allowance", "0.1cm"}));
    // The control run: a bare 1 under --units in. If the export ignored the suffix, 1mm would be
    // read as this 1 and the two drawings would be the same.
    const CliRun inch =
        RunCli(RunExportCommand, With(exportArgs, {"-o", Out("in.svg"), "--allowance", "1"}));
    ASSERT_EQ(mm.Code, 0) << mm.Err;
    ASSERT_EQ(cm.Code, 0) << cm.Err;
    ASSERT_EQ(inch.Code, 0) << inch.Err;
    // The files are compared as whole text, so 1mm and 0.1cm must come out alike in every written
    // digit.
    EXPECT_EQ(Folder.Read("mm.svg"), Folder.Read("cm.svg"));
    EXPECT_NE(Folder.Read("mm.svg"), Folder.Read("in.svg"));
}

// Needs no fixture, as help has to be answered before any file is touched.
TEST(CliHelp, EveryCommandPrintsItsUsageAfterHelp) {
    const std::vector<std::pair<const char*, CommandFunction>> commands = {
        {"solve", RunSolveCommand},     {"info", RunInfoCommand},
        {"convert", RunConvertCommand}, {"render", RunRenderCommand},
        {"print", RunPrintCommand},     {"scale", RunScaleCommand},
        {"design", RunDesignCommand},   {"cutlist", RunCutlistCommand},
        {"export", RunExportCommand},
    };
    for (const auto& [name, command] : commands) {
        // The middle case puts a file name first. This test creates no x.tir, so help has to win
        // over opening the input.
        for (const CliArgs& args : {CliArgs{"--help"}, CliArgs{"x.tir", "--help"}, CliArgs{"-h"}}) {
            SCOPED_TRACE(std::string(name) + " " + args.back());
            const CliRun run = RunCli(command, args);
            EXPECT_EQ(run.Code, CliOk);
            // Help that was asked for goes to standard output with exit 0, while the usage text
            // after a mistake goes to standard error with exit 2.
            EXPECT_EQ(run.Out.rfind("usage: frustor-cli " + std::string(name), 0), 0u) << run.Out;
            EXPECT_EQ(run.Err, "");
        }
    }
}

} // namespace
