// frustor-cli solve: texts in and out, the JSON form, warnings, refusals and bad usage.
#include "cli/CliCommon.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace {

// Runs the solve command inside the test process and compares its exit code and both output
// streams with expected text. Solve hands RunSolveCommand two string streams and returns what they
// caught, and the tests build their arguments from literal lists or by appending options to
// DefaultTier through With. The cases keep three results apart: 0 for a solved tile, even with
// warnings, 1 for numbers that were read but refused, and 2 for arguments that could not be used.
struct CliRun {
    int Code;
    std::string Out, Err;
};

CliRun Solve(const CliArgs& args) {
    std::ostringstream out, err;
    int code = RunSolveCommand(args, out, err);
    return {code, out.str(), err.str()};
}

const CliArgs DefaultTier = {"--tiles", "8", "--height", "10", "--top", "3", "--bottom", "16"};

// Takes args by value, so appending leaves the shared DefaultTier as it was. An option already in
// the list then appears twice, and the tests that override --height or --top this way rely on the
// later value being the one used.
CliArgs With(CliArgs args, const CliArgs& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(SolveCommand, PrintsTheDefaultTileInSixteenths) {
    CliRun run = Solve(DefaultTier);
    EXPECT_EQ(run.Code, 0);
    // The top is 3 x tan 22.5° = 1.243, nearest sixteenth 20/16, printed reduced as 1 1/4. The
    // height is 11.927, which rounds to 11 15/16, and the base is 6.627, which rounds to 10/16 and
    // prints as 5/8.
    EXPECT_EQ(run.Out, "Tile Top: 1 1/4\nTile Height: 11 15/16\nTile Base: 6 5/8\n");
    EXPECT_EQ(run.Err, "");
}

TEST(SolveCommand, ReadsAndWritesTheChosenUnits) {
    CliRun inches = Solve(With(DefaultTier, {"--units", "in"}));
    EXPECT_EQ(inches.Out, "Tile Top: 1.243\nTile Height: 11.927\nTile Base: 6.627\n");
    // The default tier times 2.54, so each result is the inch result times 2.54: 1.2426 in becomes
    // 3.156 cm.
    CliRun cm = Solve({"--tiles", "8", "--height", "25.4", "--top", "7.62", "--bottom", "40.64",
                       "--units", "cm"});
    EXPECT_EQ(cm.Out, "Tile Top: 3.156\nTile Height: 30.294\nTile Base: 16.834\n");
    CliRun fractions =
        Solve({"--tiles", "8", "--height", "9 1/2", "--top", "1/2", "--bottom", "16", "--json"});
    auto j = nlohmann::json::parse(fractions.Out);
    // 9.5 and 0.5 have exact binary forms, so an exact comparison is fair here.
    EXPECT_EQ(j["height"].get<double>(), 9.5);
    EXPECT_EQ(j["topDiameter"].get<double>(), 0.5);
}

TEST(SolveCommand, JsonHoldsTheExactValues) {
    CliRun run = Solve(With(DefaultTier, {"--json"}));
    ASSERT_EQ(run.Code, 0);
    auto j = nlohmann::json::parse(run.Out);
    // The short π has to stay. With the full value the top would move by about 1.6e-9, far outside
    // the 1e-12 allowed below.
    const double pi = 3.14159265;
    const double tan22 = std::tan(22.5 * pi / 180.0);
    EXPECT_EQ(j["numTiles"].get<double>(), 8);
    // DefaultTier gives no thickness, so this pins the default of 1/8 inch.
    EXPECT_EQ(j["thickness"].get<double>(), 0.125);
    EXPECT_NEAR(j["tileTop"].get<double>(), 3 * tan22, 1e-12);
    EXPECT_NEAR(j["tileBase"].get<double>(), 16 * tan22, 1e-12);
    // The wall runs in by (16 - 3) / 2 = 6.5 while it rises 10, and the tile's height is the
    // slanted side of that triangle.
    EXPECT_NEAR(j["tileHeight"].get<double>(), std::sqrt(100 + 6.5 * 6.5), 1e-12);
    EXPECT_TRUE(j["warnings"].empty());
    // 3·tan 22.5° to the precision that π = 3.14159265 allows.
    EXPECT_NEAR(j["tileTop"].get<double>(), 3 * std::tan(M_PI / 8), 1e-8);
}

TEST(SolveCommand, WarningsGoToStandardErrorAndIntoTheJson) {
    // Seven tiles trip both rules at once: odd, so no X stretch, and not a multiple of 4, so no Y
    // stretch. The command still succeeds, with both stretches set to 0.
    CliRun run = Solve({"--tiles", "7", "--height", "10", "--top", "3", "--bottom", "16",
                        "--stretch-x", "1", "--stretch-y", "1", "--json"});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Err, "warning: Setting Stretch X to 0 for odd # of tiles.\n"
                       "warning: Setting Stretch Y to 0 (#of tiles isn't a multiple of 4).\n");
    auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["warnings"].size(), 2u);
    EXPECT_EQ(j["stretchX"].get<double>(), 0);
    EXPECT_EQ(j["stretchY"].get<double>(), 0);
}

TEST(SolveCommand, ThicknessAndTheInterpretationSwitchesReachTheSolver) {
    CliRun run = Solve({"--tiles", "8", "--height", "10", "--top", "48", "--bottom", "48",
                        "--thickness", "2 1/4", "--circumscribed", "--exterior", "--units", "in"});
    // The outside corners lie on a circle of radius 24, so the outside apothem is 24 x cos 22.5° =
    // 22.173. Taking off the thickness of 2.25 leaves 19.923 inside, and 2 x 19.923 x tan 22.5° =
    // 16.505. Dropping any one of the three options would change this number.
    EXPECT_EQ(run.Out, "Tile Top: 16.505\nTile Height: 10\nTile Base: 16.505\n");
    CliRun insideCorners = Solve(With(DefaultTier, {"--circumscribed", "--units", "in"}));
    // With the diameters measured to the inside corners, the widths use the sine in place of the
    // tangent: 3 x sin 22.5° = 1.148 and 16 x sin 22.5° = 6.123.
    EXPECT_EQ(insideCorners.Out, "Tile Top: 1.148\nTile Height: 11.665\nTile Base: 6.123\n");
}

TEST(SolveCommand, RefusalsExitOneWithTheMessage) {
    CliRun run = Solve({"--tiles", "2", "--height", "10", "--top", "3", "--bottom", "16"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "error: # of Panels must be a whole number 3 or greater.\n");
    CliRun json =
        Solve({"--tiles", "2", "--height", "10", "--top", "3", "--bottom", "16", "--json"});
    EXPECT_EQ(json.Code, 1);
    // With --json the refusal is an object on standard output, so a script can parse the result
    // whether or not the tier was solved.
    EXPECT_EQ(nlohmann::json::parse(json.Out)["error"],
              "# of Panels must be a whole number 3 or greater.");
    // This refusal has no explanation of its own, so the bare word "refused" keeps the error line
    // from being empty.
    CliRun silent = Solve({"--tiles", "8", "--height", "0", "--top", "3", "--bottom", "0"});
    EXPECT_EQ(silent.Code, 1);
    EXPECT_EQ(silent.Err, "error: refused\n");
}

TEST(SolveCommand, AValueThatIsNotANumberIsAnErrorNamingTheOption) {
    struct Row {
        CliArgs Args;
        std::string Error;
    };
    // Two kinds of bad length are told apart: 1e999 overflows a double and counts as no number,
    // while 1e200 is a finite number that breaks the size limit and gets the other message.
    const std::vector<Row> rows = {
        {With(DefaultTier, {"--height", "abc"}),
         "error: --height takes a length such as 10.5, 10 1/2 or 26.7cm, not 'abc'\n"},
        {With(DefaultTier, {"--top", "3x"}),
         "error: --top takes a length such as 10.5, 10 1/2 or 26.7cm, not '3x'\n"},
        {With(DefaultTier, {"--bottom", ""}),
         "error: --bottom takes a length such as 10.5, 10 1/2 or 26.7cm, not ''\n"},
        {With(DefaultTier, {"--thickness", "1/0"}),
         "error: --thickness takes a length such as 10.5, 10 1/2 or 26.7cm, not '1/0'\n"},
        {With(DefaultTier, {"--stretch-x", "nan"}),
         "error: --stretch-x takes a length such as 10.5, 10 1/2 or 26.7cm, not 'nan'\n"},
        {With(DefaultTier, {"--stretch-y", "1e999"}),
         "error: --stretch-y takes a length such as 10.5, 10 1/2 or 26.7cm, not '1e999'\n"},
        {With(DefaultTier, {"--height", "10m"}),
         "error: --height takes a length such as 10.5, 10 1/2 or 26.7cm, not '10m'\n"},
        {With(DefaultTier, {"--height", "1e200"}),
         "error: --height must be 1000000 inches or less\n"},
        {With(DefaultTier, {"--height", "10 1/2/3"}),
         "error: --height takes a length such as 10.5, 10 1/2 or 26.7cm, not '10 1/2/3'\n"},
        {With(DefaultTier, {"--tiles", "inf"}), "error: --tiles takes a whole number, not 'inf'\n"},
        {With(DefaultTier, {"--tiles", "8.5"}), "error: --tiles takes a whole number, not '8.5'\n"},
        {With(DefaultTier, {"--tiles", "+-8"}), "error: --tiles takes a whole number, not '+-8'\n"},
    };
    for (const Row& row : rows) {
        CliRun run = Solve(row.Args);
        EXPECT_EQ(run.Code, 2) << row.Error;
        // Compares just the first line, since the usage text follows it. If there were no newline,
        // npos + 1 would wrap to 0 and the empty text would fail the comparison.
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n') + 1), row.Error);
        EXPECT_NE(run.Err.find("usage: frustor-cli solve"), std::string::npos);
        EXPECT_EQ(run.Out, "");
    }
}

TEST(SolveCommand, LengthsAreReadAsFractionsDecimalsOrWithTheirUnit) {
    const std::string expected = Solve(DefaultTier).Out;
    // Each row spells the default tier another way: 9 2/2 is 10, 6/2 is 3, 1.6e1 is 16, and 406.4
    // mm is 16 inches.
    for (const CliArgs& args : std::vector<CliArgs>{
             {"--tiles", "+8", "--height", "9 2/2", "--top", "6/2", "--bottom", "16in"},
             {"--tiles", "8", "--height", "25.4cm", "--top", "3.0", "--bottom", "1.6e1"},
             {"--tiles", "8.0", "--height", "254mm", "--top", "3", "--bottom", "406.4 mm"},
         }) {
        CliRun run = Solve(args);
        EXPECT_EQ(run.Code, 0) << run.Err;
        EXPECT_EQ(run.Out, expected);
    }
    // A unit written on the value beats --units: 3 in is read as 7.62 cm although the other
    // lengths are in centimetres.
    CliRun metric = Solve({"--units", "cm", "--tiles", "8", "--height", "25.4", "--top", "3 in",
                           "--bottom", "40.64"});
    EXPECT_EQ(metric.Out, Solve({"--units", "cm", "--tiles", "8", "--height", "25.4", "--top",
                                 "7.62", "--bottom", "40.64"})
                              .Out);
    // A minus sign before a mixed number is the sign of the whole value, as in the panel.
    CliRun negative = Solve(With(DefaultTier, {"--height", "-1 1/2", "--json"}));
    // Exit 1, not 2: the text is a well-formed number, and it is its value that gets refused.
    EXPECT_EQ(negative.Code, 1);
    EXPECT_EQ(nlohmann::json::parse(negative.Out)["error"],
              "Negative Height? We're not doing depression glass here!");
}

TEST(SolveCommand, BadUsageExitsTwoWithTheUsageLine) {
    // In order: no arguments, a missing --bottom, a unit that --units does not take though a
    // length may carry it, an unknown option, and an option with no value after it.
    for (const CliArgs& args : std::vector<CliArgs>{
             {},
             {"--tiles", "8", "--height", "10", "--top", "3"},
             With(DefaultTier, {"--units", "mm"}),
             With(DefaultTier, {"--bogus"}),
             {"--tiles"},
         }) {
        CliRun run = Solve(args);
        EXPECT_EQ(run.Code, 2);
        EXPECT_NE(run.Err.find("usage: frustor-cli solve"), std::string::npos);
        EXPECT_EQ(run.Out, "");
    }
}

} // namespace
