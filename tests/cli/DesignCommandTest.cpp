// frustor-cli design: a stack fitted to a profile written as .tir or JSON, the deviation of every
// tier on standard error, and bad input refused (exit 2 for bad usage, 1 for what cannot be made)
// with no file.
#include "cli/CliCommon.h"
#include "document/AssemblyFile.h"
#include "support/TirBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Runs the design command in process and checks what its caller would see: the exit code, standard
// error and the file left behind. Design calls RunDesignCommand on string streams and returns a
// CliRun, while With builds an argument list from a base list plus the options under test. A
// written stack is read back with ReadAssemblyFile, or parsed as plain JSON, and its tiers are
// compared with values worked out from the geometry of the profile. The tests write into temporary
// folders of their own, so none depends on another's files or on the order of running.
struct CliRun {
    int Code;
    std::string Out, Err;
};

// The braces fill CliRun by position. Out and Err are both strings, so reordering the fields would
// swap them without a compile error.
CliRun Design(const CliArgs& args) {
    std::ostringstream out, err;
    int code = RunDesignCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// The base list is taken by value, so a shared list such as Hemisphere stays unchanged. Options
// are appended without looking for one already there: a repeated option reaches the command twice,
// which the case "an option twice" relies on.
CliArgs With(CliArgs args, const CliArgs& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The height 8 is half the bottom 16, so the circle of radius 8 has its centre in the middle of
// the base, and six equal tiers are 8 / 6 = 1 1/3 in high. The list names neither a tile mode nor
// an output, so it is refused until a test adds them.
const CliArgs Hemisphere = {"--profile", "sphere", "--height", "8",       "--bottom",
                            "16",        "--top",  "0",        "--tiers", "6"};

TEST(DesignCommand, HemisphereInSixTiersOfTwelveTilesIsWrittenSolved) {
    CTempFolder folder("design-hemisphere");
    CliRun run = Design(With(Hemisphere, {"--tiles", "12", "-o", folder.File("dome.tir")}));
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    Assembly assembly;
    AssemblyFileResult result;
    ASSERT_TRUE(ReadAssemblyFile(folder.File("dome.tir"), assembly, result)) << result.Error;
    ASSERT_EQ(assembly.TierCount(), 6);
    for (int k = 0; k < 6; ++k) {
        const Tier& tier = assembly.Tiers[static_cast<std::size_t>(k)];
        EXPECT_EQ(tier.Solved, 1);
        EXPECT_EQ(tier.NumTiles, 12);
        // At the height z = 8k / 6 the circle is 2 sqrt(64 - z^2) across, which is 8/3 sqrt(36 -
        // k^2). k = 0 gives 16 and k = 5 gives 8.844, which the report shows as 8 7/8. A tier's
        // top is the same formula at k + 1, so neighbours meet and the last tier closes at 0.
        EXPECT_NEAR(tier.BottomDiameter, 8.0 / 3.0 * std::sqrt(36.0 - k * k), 1e-12);
        EXPECT_NEAR(tier.TopDiameter, 8.0 / 3.0 * std::sqrt(36.0 - (k + 1) * (k + 1)), 1e-12);
    }
    // One line per tier on standard error; the bottom tier's chord spans the angle asin(1/6) of
    // the circle of radius 8, so it strays 8 (1 - cos(asin(1/6) / 2)) = 0.0280 from the arc.
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')),
              "tier 0: bottom 16, top 15 3/4, height 1 5/16, 12 tiles, deviation 0.0280 in");
    // The leading line break ties the match to the start of a line. The number after "deviation"
    // is left open for this tier.
    EXPECT_NE(run.Err.find("\ntier 5: bottom 8 7/8, top 0, height 1 5/16, 12 tiles, deviation "),
              std::string::npos);
    // Counting line breaks shows that the tier lines are all there is: a warning or a note would
    // raise the count above six.
    std::size_t lines = 0;
    for (char c : run.Err)
        lines += c == '\n';
    EXPECT_EQ(lines, 6u);
}

TEST(DesignCommand, JsonByTheEndingAndValuesInCentimetres) {
    CTempFolder folder("design-json");
    // Lengths are typed in centimetres and expected in the file in inches: 40.64 / 2.54 = 16 and
    // 0.3175 / 2.54 = 0.125. The ending in capitals has to select JSON as well.
    CliRun run = Design({"--profile", "cone", "--height", "25.4", "--bottom", "40.64", "--top",
                         "20.32", "--tolerance", "0.1", "--tile-width", "5", "--thickness",
                         "0.3175", "--units", "cm", "-o", folder.File("cone.JSON")});
    ASSERT_EQ(run.Code, 0) << run.Err;
    auto j = nlohmann::json::parse(folder.Read("cone.JSON"));
    // A cone's wall is straight, so one tier follows it without deviation and the tolerance calls
    // for no second one. The assert also guards the index 0 below.
    ASSERT_EQ(j["tiers"].size(), 1u);
    const auto& tier = j["tiers"][0];
    EXPECT_NEAR(tier["height"].get<double>(), 10.0, 1e-12);
    EXPECT_NEAR(tier["bottomDiameter"].get<double>(), 16.0, 1e-12);
    EXPECT_NEAR(tier["topDiameter"].get<double>(), 8.0, 1e-12);
    EXPECT_NEAR(tier["thickness"].get<double>(), 0.125, 1e-12);
    // 16 tan(180/n) nearest 5 cm (1.9685 in): n = 25 gives 2.01, n = 26 gives 1.93.
    EXPECT_EQ(tier["numTiles"].get<double>(), 26);
    EXPECT_EQ(tier["solved"].get<int>(), 1);
    // The units of the command line are kept as this flag, although the lengths beside it are
    // inches.
    EXPECT_TRUE(j["metric"].get<bool>());
    // All of standard error is compared, so any further line fails. The report goes back to
    // centimetres and writes them as decimals, not as fractions.
    EXPECT_EQ(run.Err, "tier 0: bottom 40.64, top 20.32, height 25.4, 26 tiles, deviation "
                       "0.0000 cm\n");
}

TEST(DesignCommand, PointsGiveTheProfile) {
    CTempFolder folder("design-points");
    // Each pair is a diameter and a height. The text also covers what has to be accepted: blanks
    // after a semicolon, a mixed fraction, and a semicolon at the end that adds no fourth point.
    CliRun run = Design({"--profile", "points", "--points", "12,0; 10 1/2,3; 6,5;", "--tiers", "2",
                         "--tiles", "8", "-o", folder.File("vase.tir")});
    ASSERT_EQ(run.Code, 0) << run.Err;
    Assembly assembly;
    AssemblyFileResult result;
    ASSERT_TRUE(ReadAssemblyFile(folder.File("vase.tir"), assembly, result));
    ASSERT_EQ(assembly.TierCount(), 2);
    EXPECT_EQ(assembly.Tiers[0].BottomDiameter, 12.0);
    // Equal tiers are 5 / 2 = 2.5 in high, which a double holds exactly, so the sum is compared
    // without a margin.
    EXPECT_EQ(assembly.Tiers[0].Height + assembly.Tiers[1].Height, 5.0);
    EXPECT_EQ(assembly.Tiers[1].TopDiameter, 6.0);
}

// Each "tier i: bottom D, top D, height H, N tiles, deviation X in" line's deviation.
std::vector<double> ReportedDeviations(const std::string& err) {
    // Values are kept in the order of the report, so an index is a tier's number as long as the
    // report runs from tier 0 up. A text without a match gives an empty list.
    std::vector<double> deviations;
    // The search text is 10 characters long, so at + 10 is where the number starts; stod stops by
    // itself at the blank before the unit. Anything but a number there makes stod throw, which
    // fails the test.
    for (std::size_t at = err.find("deviation "); at != std::string::npos;
         at = err.find("deviation ", at + 1))
        deviations.push_back(std::stod(err.substr(at + 10)));
    return deviations;
}

TEST(DesignCommand, OnAGridEveryValueIsAWholeStepAndTheToleranceIsHeld) {
    CTempFolder folder("design-grid");
    // The half sphere of Hemisphere without its --tiers, since the command refuses --tiers
    // together with --tolerance.
    const CliArgs sphere = {"--profile", "sphere", "--height", "8",       "--bottom",
                            "16",        "--top",  "0",        "--tiles", "12"};
    CliRun run = Design(
        With(sphere, {"--tolerance", "0.02", "--grid", "1/16", "-o", folder.File("dome.tir")}));
    ASSERT_EQ(run.Code, 0) << run.Err;
    // A grid too coarse for the tolerance still exits with 0, as the second run below shows, so
    // the exit code alone would not prove that the tolerance was held.
    EXPECT_EQ(run.Err.find("warning"), std::string::npos) << run.Err;
    Assembly assembly;
    AssemblyFileResult result;
    ASSERT_TRUE(ReadAssemblyFile(folder.File("dome.tir"), assembly, result)) << result.Error;
    const std::vector<double> deviations = ReportedDeviations(run.Err);
    // The loop reads one deviation for each tier, so a missing line has to stop the test before it
    // indexes past the end.
    ASSERT_EQ(deviations.size(), static_cast<std::size_t>(assembly.TierCount()));
    double z = 0.0;
    for (int k = 0; k < assembly.TierCount(); ++k) {
        const Tier& tier = assembly.Tiers[static_cast<std::size_t>(k)];
        // Multiplying by 16 only shifts a double's exponent, so a whole sixteenth gives a whole
        // number exactly: 7 15/16 gives 127. A value merely close to the grid fails.
        for (double value : {tier.Height, tier.BottomDiameter, tier.TopDiameter})
            EXPECT_EQ(value * 16.0, std::round(value * 16.0)) << value;
        // The ends' own distance from the circle of radius 8 is a lower bound of the wall's.
        const double z1 = z + tier.Height;
        // z is the height of the tier's foot. With the centre in the middle of the base, hypot of
        // half the diameter and the height is the distance from that centre: 16 across at z = 0
        // gives hypot(8, 0) = 8, so that end strays by 0.
        const double off = std::max(std::fabs(std::hypot(tier.BottomDiameter / 2.0, z) - 8.0),
                                    std::fabs(std::hypot(tier.TopDiameter / 2.0, z1) - 8.0));
        // The report has four decimals, so a printed deviation can lie up to 0.00005 below the
        // true one; the margin of 1e-4 covers that.
        EXPECT_LE(off, deviations[static_cast<std::size_t>(k)] + 1e-4);
        EXPECT_LE(deviations[static_cast<std::size_t>(k)], 0.02);
        z = z1;
    }
    // Sixteenths of this size add up without rounding error, so the total has to be 8 exactly.
    EXPECT_EQ(z, 8.0);

    // Sixteenths cannot keep within 0.005: the top tier reaches the pole from 7 15/16 at the
    // nearest, and that chord of the circle of radius 8 spans 2 acos(7 15/16 / 8) = 0.1250
    // radians and lies 8 (1 - cos 0.0625) = 0.0156 from the arc (a little less with its ends
    // on sixteenths just outside the circle). The tiers stray as little as
    // the grid allows, and a warning says by how much.
    CliRun coarse = Design(
        With(sphere, {"--tolerance", "0.005", "--grid", "1/16", "-o", folder.File("coarse.tir")}));
    ASSERT_EQ(coarse.Code, 0) << coarse.Err;
    double worst = 0.0;
    for (double d : ReportedDeviations(coarse.Err))
        worst = std::max(worst, d);
    // The bound sits just under the 0.0156 worked out above, to leave room for ends slightly
    // outside the circle, and is still three times the tolerance asked for.
    EXPECT_GT(worst, 0.015);
    EXPECT_NE(coarse.Err.find("warning: On this grid the walls cannot keep within the tolerance: "
                              "they stray up to "),
              std::string::npos)
        << coarse.Err;
}

TEST(DesignCommand, InterpolationPchipKeepsTheCurveWithinThePoints) {
    CTempFolder folder("design-pchip");
    // The natural spline through these points bulges to 19 9/16 in; the shape-keeping curve
    // never leaves the diameters of two neighbouring points, so no tier end passes 16.
    const CliArgs points = {"--profile", "points", "--points", "16,0;16,6;14,6.5;0,8",
                            "--tiers",   "16",     "--tiles",  "12"};
    // Index 0 belongs to the natural spline and index 1 to pchip, in the order of kinds.
    double widest[2] = {0.0, 0.0};
    const char* kinds[2] = {"natural", "pchip"};
    for (int k = 0; k < 2; ++k) {
        const std::string file = folder.File(std::string(kinds[k]) + ".tir");
        CliRun run = Design(With(points, {"--interpolation", kinds[k], "-o", file}));
        ASSERT_EQ(run.Code, 0) << run.Err;
        Assembly assembly;
        AssemblyFileResult result;
        ASSERT_TRUE(ReadAssemblyFile(file, assembly, result)) << result.Error;
        // Only tier ends are sampled. Sixteen tiers over 8 in are 1/2 in high each, so the given
        // heights 6 and 6.5 both fall on tier ends.
        for (const Tier& tier : assembly.Tiers)
            widest[k] = std::max({widest[k], tier.BottomDiameter, tier.TopDiameter});
    }
    // The bound is below the peak of 19 9/16 because no tier end has to hit the peak itself.
    EXPECT_GT(widest[0], 19.0);
    EXPECT_EQ(widest[1], 16.0);
    CliRun wrong = Design(With(points, {"--interpolation", "cubic", "-o", folder.File("x.tir")}));
    EXPECT_EQ(wrong.Code, 2);
    EXPECT_NE(wrong.Err.find("error: --interpolation takes natural, pchip or linear\n"),
              std::string::npos);
    // A valid kind is still bad usage when the profile has no points to interpolate.
    CliRun notPoints = Design(
        With(Hemisphere, {"--tiles", "8", "--interpolation", "pchip", "-o", folder.File("y.tir")}));
    EXPECT_EQ(notPoints.Code, 2);
    EXPECT_NE(notPoints.Err.find("error: --interpolation belongs to a points profile\n"),
              std::string::npos);
}

// One refused command line per row. Args leaves out -o, which the loop adds, and Error is the
// whole message between "error: " and the end of its line. Code stands last and has a default, so
// rows of bad usage can omit it.
struct BadInput {
    const char* Name;
    CliArgs Args;
    std::string Error;
    // Bad usage (an option wrong or missing, a value not wholly a number) is 2, as in every
    // command; a profile or a tier that cannot be made is 1.
    int Code = 2;
};

TEST(DesignCommand, AlignedSeamsAndStripTilesOnSixteenths) {
    CTempFolder folder("design-strip");
    // Here --tolerance leaves the number of tiers to the command, so the loop checks how tiers
    // relate to each other and to the strip, not fixed sizes.
    CliRun run = Design({"--profile",   "sphere",  "--height",     "8",
                         "--bottom",    "16",      "--top",        "0",
                         "--tolerance", "1/16",    "--tile-width", "2",
                         "--seams",     "aligned", "--strip",      "2",
                         "--grid",      "1/16",    "-o",           folder.File("dome.tir")});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Err.find("warning"), std::string::npos) << run.Err;
    Assembly assembly;
    AssemblyFileResult result;
    ASSERT_TRUE(ReadAssemblyFile(folder.File("dome.tir"), assembly, result)) << result.Error;
    ASSERT_GE(assembly.TierCount(), 4);
    for (int k = 0; k < assembly.TierCount(); ++k) {
        const Tier& tier = assembly.Tiers[static_cast<std::size_t>(k)];
        // A seam can run on from the upper tier into the lower one only if the lower count is a
        // whole multiple of the upper, such as 24 under 12. The topmost tier has no tier above it
        // to read.
        if (k + 1 < assembly.TierCount()) {
            EXPECT_EQ(
                std::fmod(tier.NumTiles, assembly.Tiers[static_cast<std::size_t>(k + 1)].NumTiles),
                0.0);
        }
        // Across the flats the tile's slant is that of the tier's wall.
        const double slant =
            std::hypot(tier.Height, (tier.BottomDiameter - tier.TopDiameter) / 2.0);
        // parts is how many tiles fit across the 2 in strip. A slant of 0.99 gives round(2.02) = 2
        // and is compared with 2 / 2 = 1; the difference of 0.01 is within the 1/64 allowed.
        const double parts = std::round(2.0 / slant);
        EXPECT_LE(std::fabs(slant - 2.0 / parts), 1.0 / 64 + 1e-12) << k;
        const std::string line = "tier " + std::to_string(k) + ": ";
        // The colon after the number keeps tier 1 from matching the line of tier 10.
        const std::size_t at = run.Err.find(line);
        ASSERT_NE(at, std::string::npos);
        // Cut down to this tier's own line; otherwise the strip note of another tier with the same
        // number of parts would satisfy the check.
        const std::string reported = run.Err.substr(at, run.Err.find('\n', at) - at);
        EXPECT_NE(reported.find("(strip / " + std::to_string(static_cast<int>(parts)) + ")"),
                  std::string::npos)
            << reported;
    }
    EXPECT_EQ(assembly.Tiers.front().NumTiles, 2 * assembly.Tiers[4].NumTiles);
}

TEST(DesignCommand, ATierLowerThanASixteenthIsReportedWithItsTrueHeight) {
    CTempFolder folder("design-low");
    CliRun run = Design({"--profile", "cone", "--height", "0.02", "--bottom", "16", "--top", "15",
                         "--tiers", "2", "--tiles", "12", "-o", folder.File("low.tir")});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // Each tier is 0.02 / 2 = 0.01 in high, which would round to 0 in sixteenths, so the height is
    // expected as a decimal. The diameter halfway up, (16 + 15) / 2 = 15 1/2, stays a fraction.
    EXPECT_NE(run.Err.find("tier 0: bottom 16, top 15 1/2, height 0.01 in, 12 tiles"),
              std::string::npos)
        << run.Err;
}

TEST(DesignCommand, BadInputExitsWithTwoOrOneAndWritesNothing) {
    const CliArgs tiles = {"--tiles", "12"};
    // Several rows lean on the --tiers 6 already in Hemisphere: adding --tolerance gives both tier
    // modes, a second --tiers is reported as a repeat and not for its 2.5, and --strip meets equal
    // heights. In "refused tier" a single tier spans a sphere closed at both ends, so both its
    // diameters are 0.
    const BadInput cases[] = {
        {"unknown option", With(Hemisphere, {"--tiles", "12", "--json"}),
         "unknown argument '--json'"},
        {"unknown profile",
         {"--profile", "egg", "--tiers", "2", "--tiles", "8"},
         "--profile takes cylinder, cone, sphere, bell, tulip, points or drawing"},
        {"both tier modes", With(Hemisphere, {"--tolerance", "0.1", "--tiles", "12"}),
         "give either --tiers or --tolerance"},
        {"no tile mode", Hemisphere, "give either --tiles or --tile-width"},
        {"missing top",
         {"--profile", "bell", "--height", "8", "--bottom", "16", "--tiers", "2", "--tiles", "8"},
         "a bell profile needs --height, --bottom and --top"},
        {"not a number",
         {"--profile", "cone", "--height", "tall", "--bottom", "16", "--top", "3", "--tiers", "2",
          "--tiles", "8"},
         "--height takes a length such as 10.5, 10 1/2 or 26.7cm, not 'tall'"},
        {"an option twice", With(Hemisphere, {"--tiers", "2.5", "--tiles", "8"}),
         "--tiers is given twice"},
        {"two tiers half",
         {"--profile", "cylinder", "--height", "8", "--bottom", "16", "--tiers", "2.5", "--tiles",
          "8"},
         "--tiers takes a whole number, not '2.5'"},
        {"zero height",
         {"--profile", "cone", "--height", "0", "--bottom", "16", "--top", "3", "--tiers", "2",
          "--tiles", "8"},
         "The height of the profile must be above 0.",
         1},
        {"points out of order",
         {"--profile", "points", "--points", "16,0;15,2;13,1", "--tiers", "2", "--tiles", "8"},
         "The points must be given from the bottom up: point 3 is not higher than point 2.",
         1},
        {"one point",
         {"--profile", "points", "--points", "16,0", "--tiers", "2", "--tiles", "8"},
         "A profile of points needs at least 2 points.",
         1},
        {"negative point",
         {"--profile", "points", "--points", "16,0;-1,2", "--tiers", "2", "--tiles", "8"},
         "Point 2 has a negative diameter.",
         1},
        {"point not a pair",
         {"--profile", "points", "--points", "16,0;15", "--tiers", "2", "--tiles", "8"},
         "--points: '15' is not a diameter and a height written d,z"},
        {"two tiles", With(Hemisphere, {"--tiles", "2"}),
         "The number of tiles must be a whole number from 3 to 10000.", 1},
        {"grid not a length", With(Hemisphere, {"--tiles", "8", "--grid", "fine"}),
         "--grid takes a length such as 10.5, 10 1/2 or 26.7cm, not 'fine'"},
        {"grid of zero", With(Hemisphere, {"--tiles", "8", "--grid", "0"}),
         "The grid must be above 0 and no finer than a ten-millionth of the height.", 1},
        {"seams unknown", With(Hemisphere, {"--tiles", "8", "--seams", "straight"}),
         "--seams takes free or aligned"},
        {"strip not a length", With(Hemisphere, {"--tiles", "8", "--strip", "wide"}),
         "--strip takes a length such as 10.5, 10 1/2 or 26.7cm, not 'wide'"},
        {"strip with equal heights", With(Hemisphere, {"--tiles", "8", "--strip", "2"}),
         "Tiles cut from strips take the fewest tiers within a tolerance, not equal heights.", 1},
        {"profile too small for its tiers",
         {"--profile", "sphere", "--height", "1e-9", "--bottom", "16", "--top", "0", "--tiers", "3",
          "--tiles", "12"},
         "tier 1 is refused: It would have neither height nor a bottom diameter: the profile is "
         "too small for this many tiers.",
         1},
        {"refused tier",
         {"--profile", "sphere", "--height", "6", "--bottom", "0", "--top", "0", "--tiers", "1",
          "--tiles", "8"},
         "tier 0 is refused: Either Top or Bottom Diameter has to be non-zero!",
         1},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh folder for each row, so the check for emptiness sees the output of this run
        // alone.
        CTempFolder folder("design-bad");
        CliRun run = Design(With(c.Args, {"-o", folder.File("out.tir")}));
        EXPECT_EQ(run.Code, c.Code);
        // With the prefix and the line break included, a message that merely contains the expected
        // words does not pass.
        EXPECT_NE(run.Err.find("error: " + c.Error + "\n"), std::string::npos) << run.Err;
        EXPECT_TRUE(folder.Entries().empty());
    }
    // Complete except for the output, so the missing -o is what brings up the usage text.
    CliRun noOut = Design(With(Hemisphere, tiles));
    EXPECT_EQ(noOut.Code, 2);
    EXPECT_NE(noOut.Err.find("usage: frustor-cli design --profile"), std::string::npos);
    CliRun badEnding = Design(With(Hemisphere, {"--tiles", "12", "-o", "dome.txt"}));
    EXPECT_EQ(badEnding.Code, 2);
    EXPECT_NE(badEnding.Err.find("'dome.txt' ends neither in .tir nor in .json"),
              std::string::npos);
}

} // namespace
