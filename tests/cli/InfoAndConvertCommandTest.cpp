// frustor-cli info and convert: the table and the JSON form of a re-solved assembly, notes and
// errors for old, unknown and damaged files, and conversions that never leave a partial file.
#include "cli/CliCommon.h"
#include "document/TirFormat.h"
#include "support/TirBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace {

// The outcome of one command run in memory. Code is what the command returned: the tests expect 0
// for success, even with notes, warnings or refused tiers, 1 for a file that cannot be read or
// written, and 2 for wrong arguments. Out and Err stay apart because the tests also pin which
// stream a message goes to.
struct CliRun {
    int Code;
    std::string Out, Err;
};

// Calls the command function directly with string streams in place of the real output streams, so
// no process is started and the return value stands for the exit code.
CliRun Run(int (*command)(const CliArgs&, std::ostream&, std::ostream&), const CliArgs& args) {
    std::ostringstream out, err;
    int code = command(args, out, err);
    return {code, out.str(), err.str()};
}

CliRun Info(const CliArgs& args) {
    return Run(RunInfoCommand, args);
}
CliRun Convert(const CliArgs& args) {
    return Run(RunConvertCommand, args);
}

const std::string Dome = std::string(FRUSTOR_TEST_DATA) + "/dome.json";

// The settings printed after the table. They come from the file, not from the options: Decimal
// stays "no" here even though the run with --units in prints decimals.
const char* const DomeFlags = "Stretch X: 0\nStretch Y: 0\nInscribed: yes\nInterior: yes\n"
                              "Mitered: no\nDecimal: no\nMetric: no\n";

TEST(InfoCommand, PrintsEveryTierSolvedAgainInTheChosenUnits) {
    CliRun run = Info({Dome, "--units", "in"});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Err, "");
    // The whole output is compared, so a changed tab, heading or rounding fails. Adjoining tiers
    // share an edge: tier 0 has a top of 18 and tier 1 a bottom of 18, and both show 7.456.
    EXPECT_EQ(run.Out,
              std::string("Tier\tTiles\tThickness\tTop\tHeight\tBottom\tTile Top\tTile Height\t"
                          "Tile Base\n"
                          "0\t8\t0.125\t18\t4\t20\t7.456\t4.123\t8.284\n"
                          "1\t8\t0.125\t15\t4\t18\t6.213\t4.272\t7.456\n"
                          "2\t8\t0.125\t10\t3\t15\t4.142\t3.905\t6.213\n") +
                  DomeFlags);
    // Without --units the lengths are fractions, to the nearest sixteenth in this row: 7.456 is
    // 119.3 sixteenths, shown as 7 7/16, and 4.123 is 65.97, shown as 4 1/8. A whole number has no
    // fraction, while 0.125 keeps its zero as 0 1/8.
    CliRun fractions = Info({Dome});
    EXPECT_NE(fractions.Out.find("\n0\t8\t0 1/8\t18\t4\t20\t7 7/16\t4 1/8\t8 5/16\n"),
              std::string::npos)
        << fractions.Out;
}

TEST(InfoCommand, JsonHoldsTheFreshlySolvedValues) {
    CliRun run = Info({Dome, "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    auto j = nlohmann::json::parse(run.Out);
    EXPECT_EQ(j["format"], "frustor-assembly");
    ASSERT_EQ(j["tiers"].size(), 3u);
    // The shortened pi matters. EXPECT_DOUBLE_EQ allows only 4 units in the last place, and a
    // full-precision pi would shift the tangent by about one part in 10^9, enough to fail the two
    // checks below.
    const double tan22 = std::tan(22.5 * 3.14159265 / 180.0);
    EXPECT_DOUBLE_EQ(j["tiers"][0]["tileTop"].get<double>(), 18 * tan22);
    EXPECT_DOUBLE_EQ(j["tiers"][0]["tileBase"].get<double>(), 20 * tan22);
    // dR² − dW² + H² = 1/cos² − tan² + 16 = 17.
    EXPECT_NEAR(j["tiers"][0]["tileHeight"].get<double>(), std::sqrt(17.0), 1e-12);
    EXPECT_EQ(j["tiers"][2]["solved"], 1);
    EXPECT_EQ(j["tiers"][1]["color"], "#c08040");
    EXPECT_FALSE(j["tiers"][0].contains("error"));
}

// A two-tier version-7 file whose second tier has a negative height.
std::string RefusedTierFile() {
    CTirBytes file;
    file.Int(7).Int(2).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    file.TierValues(8, 10, 3, 16, 0.125, 0, 0, 0, 0).UInt(0);
    // The stored results 5, 5, 5 and the solved mark 1 are stale on purpose. The tests can then
    // tell a tier that was solved again and refused from one whose stored values were merely
    // passed on.
    file.TierValues(8, -1, 3, 3, 0.125, 5, 5, 5, 1).UInt(0);
    return file.Bytes;
}

TEST(InfoCommand, ARefusedTierShowsTheSolversMessage) {
    CTempFolder folder("info-refused");
    folder.Write("refused.tir", RefusedTierFile());
    CliRun run = Info({folder.File("refused.tir"), "--units", "in"});
    EXPECT_EQ(run.Code, 0);
    // The message takes the place of the three tile columns. The leading newline ties the match to
    // the start of the row for tier 1.
    EXPECT_NE(run.Out.find("\n1\t8\t0.125\t3\t-1\t3\terror: Negative Height? We're not doing "
                           "depression glass here!\n"),
              std::string::npos)
        << run.Out;
    CliRun json = Info({folder.File("refused.tir"), "--json"});
    auto j = nlohmann::json::parse(json.Out);
    EXPECT_EQ(j["tiers"][1]["error"], "Negative Height? We're not doing depression glass here!");
    EXPECT_EQ(j["tiers"][1]["solved"], 0);
    EXPECT_FALSE(j["tiers"][1].contains("tileTop"));
    EXPECT_EQ(j["tiers"][0]["solved"], 1);
}

TEST(InfoCommand, AStretchWarningGoesToStandardErrorWithItsTier) {
    CTempFolder folder("info-warning");
    CTirBytes file;
    // The first Double is Stretch X, set to 1, and the tier below has 7 tiles. An odd count cannot
    // keep the stretch, so the run warns, goes on with 0 and still succeeds.
    file.Int(7).Int(1).Double(1).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    file.TierValues(7, 10, 3, 16, 0.125, 0, 0, 0, 0).UInt(0);
    folder.Write("odd.tir", file.Bytes);
    CliRun run = Info({folder.File("odd.tir")});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Err, "warning: tier 0: Setting Stretch X to 0 for odd # of tiles.\n");
    EXPECT_NE(run.Out.find("Stretch X: 0\n"), std::string::npos);
}

TEST(InfoCommand, AnOlderFileGetsANote) {
    CTempFolder folder("info-old");
    CTirBytes file;
    // The version 4 header is shorter than that of version 7: one Double and two Ints follow the
    // tier count, and the tier has no UInt after its values.
    file.Int(4).Int(1).Double(0).Int(1).Int(0);
    file.TierValues(8, 10, 3, 16, 0.125, 0, 0, 0, 0);
    folder.Write("old.tir", file.Bytes);
    CliRun run = Info({folder.File("old.tir")});
    EXPECT_EQ(run.Code, 0);
    // In the CLI's words, without the desktop program's menus.
    EXPECT_EQ(run.Err, "note: " + folder.File("old.tir") +
                           ": version 4 from an earlier version of Frustor; it is read as such, "
                           "and converting it writes version 7\n");
    EXPECT_NE(run.Out.find("Decimal: yes\n"), std::string::npos);
}

struct BadFileRow {
    const char* Name;
    std::string Bytes;
    std::string Error; // after "error: <path>: "
};

class BadFileTest : public testing::TestWithParam<BadFileRow> {};

// Both commands must report the same error for the same bytes. The file's extension follows from
// the first byte, so a row's JSON text has to begin with a brace.
TEST_P(BadFileTest, InfoAndConvertFailWithTheMessageAndWriteNothing) {
    const BadFileRow& row = GetParam();
    CTempFolder folder(std::string("bad-") + row.Name);
    const std::string name = row.Bytes[0] == '{' ? "in.json" : "in.tir";
    folder.Write(name, row.Bytes);
    const std::string expected = "error: " + folder.File(name) + ": " + row.Error + "\n";
    CliRun info = Info({folder.File(name)});
    EXPECT_EQ(info.Code, 1);
    EXPECT_EQ(info.Out, "");
    EXPECT_EQ(info.Err, expected);
    CliRun convert = Convert({folder.File(name), folder.File("out.json")});
    EXPECT_EQ(convert.Code, 1);
    EXPECT_EQ(convert.Err, expected);
    // The input must be the only entry left: neither out.json nor a temporary file may remain
    // after the failure.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
}

// Writes the version 7 layout under whatever number is given, so that number is the only thing
// wrong with the file.
std::string Version(int version) {
    CTirBytes file;
    file.Int(version).Int(1).Double(0).Double(0).Int(0).Int(0).Int(1).Int(1).Int(0);
    file.TierValues(8, 10, 3, 16, 0.125, 0, 0, 0, 0).UInt(0);
    return file.Bytes;
}

// CutShort: the whole file is 44 + 2 * 72 = 188 bytes and the second tier starts at 116, so 150
// bytes end inside it. NoTiers replaces bytes 4 to 7, the tier count, with zeros. NotJson is 10
// characters long, hence the error at column 11. FarLater uses the smallest int, written as a
// subtraction because 2147483648 does not fit an int. The names become test names, so they must be
// unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    testing::Values(
        BadFileRow{"Later", Version(8),
                   "version 8 was written by a later version of Frustor; this frustor-cli reads "
                   "versions 4 to 7"},
        BadFileRow{"Incompatible", Version(3),
                   "version 3 is no version of the .tir format (4 to 7 are read); the file is "
                   "damaged or of another kind"},
        BadFileRow{"FarLater", Version(-2147483647 - 1),
                   "version -2147483648 is no version of the .tir format (4 to 7 are read); the "
                   "file is damaged or of another kind"},
        BadFileRow{"CutShort", RefusedTierFile().substr(0, 150), "unexpected end of file"},
        BadFileRow{"NoTiers", Version(7).substr(0, 4) + std::string(4, '\0') + Version(7).substr(8),
                   "damaged file: 0 tiers"},
        BadFileRow{"NotJson", "{\"format\":",
                   "parse error at line 1, column 11: syntax error "
                   "while parsing value - unexpected end of input; "
                   "expected '[', '{', or a literal"},
        BadFileRow{"JsonWrongType", "{\"format\":\"frustor-assembly\",\"version\":7,\"tiers\":1}",
                   "tiers: expected an array"}),
    [](const testing::TestParamInfo<BadFileRow>& info) { return info.param.Name; });

TEST(InfoCommand, UsageErrors) {
    // No file, two files, a missing unit, an unknown unit and an unknown option. The named files
    // need not exist, because wrong arguments give 2 before a missing file could give 1.
    const std::vector<CliArgs> rows = {
        {}, {"a.tir", "b.tir"}, {"a.tir", "--units"}, {"a.tir", "--units", "mm"}, {"--frob"}};
    for (const CliArgs& args : rows) {
        CliRun run = Info(args);
        EXPECT_EQ(run.Code, 2);
        EXPECT_NE(run.Err.find("usage: frustor-cli info FILE [--units frac|in|cm] [--json]"),
                  std::string::npos);
    }
    CliRun missing = Info({"/nonexistent/x.tir"});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_EQ(missing.Err, "error: /nonexistent/x.tir: No such file or directory\n");
}

TEST(ConvertCommand, Version7ToJsonAndBackGivesTheSameBytes) {
    CTempFolder folder("convert-roundtrip");
    ASSERT_EQ(Convert({Dome, folder.File("dome.tir")}).Code, 0);
    const std::string tir = folder.Read("dome.tir");
    ASSERT_EQ(tir.size(), 44u + 3 * 72u);
    // The upper-case extension is deliberate: the format is chosen by extension without regard to
    // case, both when writing here and when reading the file back below.
    CliRun toJson = Convert({folder.File("dome.tir"), folder.File("dome.JSON")});
    EXPECT_EQ(toJson.Code, 0) << toJson.Err;
    EXPECT_EQ(toJson.Out, "");
    CliRun back = Convert({folder.File("dome.JSON"), folder.File("back.tir")});
    EXPECT_EQ(back.Code, 0) << back.Err;
    // Equal bytes also show that every double survives its trip through JSON text without losing a
    // bit.
    EXPECT_EQ(folder.Read("back.tir"), tir);
    // The design leaves out the tile sizes; convert solves every tier from its inputs, as info
    // does, so the desktop program opens it with every tier drawn and printed.
    auto j = nlohmann::json::parse(folder.Read("dome.JSON"));
    ASSERT_EQ(j["tiers"].size(), 3u);
    for (const auto& tier : j["tiers"])
        EXPECT_EQ(tier["solved"], 1);
    // 8 tiles, inscribed interior: the top edge is the diameter times tan 22.5 degrees.
    EXPECT_NEAR(j["tiers"][2]["tileTop"].get<double>(), 10 * std::tan(22.5 * 3.14159265 / 180),
                1e-12);
}

// A tier that the solver refuses stays unsolved, and the refusal is printed as a warning.
TEST(ConvertCommand, ATierThatCannotBeSolvedIsWrittenUnsolvedWithAWarning) {
    CTempFolder folder("convert-refused");
    // Tier 0 can be solved. Tier 1 has no height and equal diameters, so its panels have no
    // extent, and tier 2 has fewer than 3 panels. The top-level settings are left out, which the
    // reader accepts.
    folder.Write("in.json", "{\"format\":\"frustor-assembly\",\"version\":7,\"tiers\":["
                            "{\"numTiles\":8,\"height\":10,\"topDiameter\":3,\"bottomDiameter\":16,"
                            "\"thickness\":0.125},"
                            "{\"numTiles\":8,\"height\":0,\"topDiameter\":10,\"bottomDiameter\":10,"
                            "\"thickness\":0.125},"
                            "{\"numTiles\":2,\"height\":5,\"topDiameter\":3,\"bottomDiameter\":3,"
                            "\"thickness\":0.125}]}");
    CliRun run = Convert({folder.File("in.json"), folder.File("out.tir")});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Err, "warning: tier 1 is not solved: I cannot make a closed shape with these "
                       "panel dimensions.\n"
                       "warning: tier 2 is not solved: # of Panels must be a whole number 3 or "
                       "greater.\n");
    Assembly out;
    TirReadResult result;
    ASSERT_TRUE(ReadTir(folder.Read("out.tir"), out, result)) << result.Error;
    EXPECT_EQ(out.Tiers[0].Solved, 1);
    EXPECT_EQ(out.Tiers[1].Solved, 0);
    EXPECT_EQ(out.Tiers[2].Solved, 0);
    // The refused input is kept as it was given, not corrected or dropped.
    EXPECT_EQ(out.Tiers[2].NumTiles, 2);
}

TEST(ConvertCommand, AnOlderFileBecomesVersion7WithANote) {
    CTempFolder folder("convert-old");
    CTirBytes file;
    file.Int(5).Int(1).Double(3).Int(0).Int(1).Int(0).Int(1);
    file.TierValues(8, 10, 3, 16, 0.125, 1, 2, 3, 1);
    folder.Write("old.tir", file.Bytes);
    // The stored results (1, 2, 3) are replaced by the solved ones; circumscribed interior
    // diameters of 8 tiles: the edges are the diameters times sin 22.5 degrees.
    const double sine = std::sin(360.0 / 8 * (3.14159265 / 360));
    // Half the differences of the diameters and of the edges: dR is 6.5 and dW about 2.487, so
    // with height 10 the tile height is sqrt(42.25 - 6.187 + 100), about 11.665.
    const double dR = (16 - 3) / 2.0, dW = (16 - 3) * sine / 2;
    const double tileHeight = std::sqrt(dR * dR - dW * dW + 100);
    CliRun run = Convert({folder.File("old.tir"), folder.File("new.tir")});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Err, "note: " + folder.File("old.tir") +
                           ": version 5 from an earlier version of Frustor; it is read as such, "
                           "and converting it writes version 7\n");
    CTirBytes expected;
    // The old file's Metric without Decimal is written as Metric with Decimal.
    expected.Int(7).Int(1).Double(0).Double(0).Int(1).Int(1).Int(0).Int(1).Int(1);
    // The old tier carries no colour, so 0xc0c0c0 is filled in, and its solved mark stays 1 with
    // the new results.
    expected.TierValues(8, 10, 3, 16, 0.125, sine * 3, tileHeight, sine * 16, 1).UInt(0xc0c0c0);
    // This compares doubles bit by bit, with no tolerance. The formulas above must therefore round
    // exactly as the solver does; even reordering a multiplication could break the match.
    EXPECT_EQ(folder.Read("new.tir"), expected.Bytes);
}

TEST(ConvertCommand, UsageErrorsAndAFailedWrite) {
    // No paths, one path, an unknown output extension, an unknown input extension and three paths.
    for (const CliArgs& args : std::vector<CliArgs>{
             {}, {"a.tir"}, {"a.tir", "b.txt"}, {"a.dat", "b.json"}, {"a", "b", "c"}}) {
        CliRun run = Convert(args);
        EXPECT_EQ(run.Code, 2);
        EXPECT_NE(run.Err.find("usage: frustor-cli convert IN OUT"), std::string::npos);
    }
    CTempFolder folder("convert-failed-write");
    // The input is good and the subfolder does not exist, so the failure can only come from
    // writing.
    CliRun run = Convert({Dome, folder.File("missing/out.tir")});
    EXPECT_EQ(run.Code, 1);
    // Finding the text at position 0 makes this a prefix check; the reason after "cannot write: "
    // is left open.
    EXPECT_EQ(run.Err.rfind("error: " + folder.File("missing/out.tir") + ": cannot write: ", 0), 0u)
        << run.Err;
}

} // namespace
