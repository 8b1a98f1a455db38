// frustor-cli cutlist: the JSON form with its exact keys, the CSV form with the same columns, the
// units, the waste allowance, unsolved tiers and bad options.
#include "cli/CliCommon.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the cutlist command in process on small assembly files in a temporary directory, then
// checks the exit code, the output and the error text. WriteRing supplies a ring whose sizes have
// closed forms, so expected numbers can be worked out from the geometry: a regular ring of n tiles
// on inscribed diameter d has sides of d tan(Pi / n). Cutlist captures a run and Keys reads the
// order of JSON keys. A test's QTemporaryDir must outlive its runs, because destroying it deletes
// the files.
const double Pi = 3.14159265358979323846;

// One tier of 8 tiles, upright, 10 high on inscribed diameters of 20, and a second tier of two
// tiles that the solver refuses.
std::string WriteRing(const QTemporaryDir& dir, double stretchX = 0, bool mitered = false) {
    const std::string path = dir.filePath("ring.json").toStdString();
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the command opens it.
    std::ofstream(path) << nlohmann::json{{"format", "frustor-assembly"},
                                          {"version", 7},
                                          {"stretchX", stretchX},
                                          {"mitered", mitered},
                                          {"tiers",
                                           {{{"numTiles", 8},
                                             {"height", 10},
                                             {"topDiameter", 20},
                                             {"bottomDiameter", 20},
                                             {"thickness", 0.125},
                                             {"color", "#c0c0c0"}},
                                            {{"numTiles", 2},
                                             {"height", 10},
                                             {"topDiameter", 20},
                                             {"bottomDiameter", 20},
                                             {"thickness", 0.125},
                                             {"color", "#102030"}}}}};
    return path;
}

// Output and errors are kept apart, so a test can see a warning in Err while Out still parses as
// pure JSON.
struct CliRun {
    int Code = 0;
    std::string Out, Err;
};

// The arguments start at the file, without the command's own name. Each call has fresh streams, so
// runs within one test do not mix.
CliRun Cutlist(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CliRun run;
    run.Code = RunCutlistCommand(args, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

// Takes ordered_json because it keeps keys in the order they were written. The plain json type
// sorts them by name, which would hide a change of order.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

TEST(CutlistCommand, JsonHasTheDocumentedKeysInInches) {
    QTemporaryDir dir;
    const CliRun run = Cutlist({WriteRing(dir), "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // The refused second tier only warns: the exit code above is still 0 and the solved tier is
    // still listed.
    EXPECT_NE(run.Err.find("warning: tier 1 is not solved: # of Panels"), std::string::npos)
        << run.Err;
    const auto root = nlohmann::ordered_json::parse(run.Out);
    EXPECT_EQ(Keys(root), (std::vector<std::string>{"units", "waste", "tiers", "totals"}));
    EXPECT_EQ(root["units"], "in");
    // Comparing the dumped text pins the form as well as the value: 15.0 would equal 15 as a
    // number but fail here. No --waste was given, so this is the default.
    EXPECT_EQ(root["waste"].dump(), "15");
    ASSERT_EQ(root["tiers"].size(), 2u);
    const auto& tier = root["tiers"][0];
    EXPECT_EQ(Keys(tier),
              (std::vector<std::string>{"tier", "tiles", "tileTop", "tileBase", "tileHeight",
                                        "tileArea", "tierArea", "tilePerimeter", "tierFoil",
                                        "wallSlope", "dihedral", "sawBevel", "sawMiter",
                                        "sawBevelOnEdge", "sawMiterOnEdge", "material", "color"}));
    // Side of an octagon on an inscribed diameter of 20: 20 tan 22.5 degrees, about 8.284. An
    // upright tile has the same width at top and base.
    const double w = 20 * std::tan(Pi / 8);
    EXPECT_EQ(tier["tier"], 0);
    EXPECT_EQ(tier["tiles"], 8);
    EXPECT_NEAR(tier["tileTop"].get<double>(), w, 1e-6);
    EXPECT_NEAR(tier["tileBase"].get<double>(), w, 1e-6);
    EXPECT_NEAR(tier["tileHeight"].get<double>(), 10.0, 1e-9);
    EXPECT_NEAR(tier["tileArea"].get<double>(), 10 * w, 1e-5);
    // Eight tiles of 10 by 8.284, about 662.7 in all.
    EXPECT_NEAR(tier["tierArea"].get<double>(), 80 * w, 1e-4);
    // Two sides of 10 and two edges of 8.284 make about 36.57. The foil below counts the full
    // outline of all eight tiles, about 292.5, so an edge where two tiles meet counts once for
    // each.
    EXPECT_NEAR(tier["tilePerimeter"].get<double>(), 20 + 2 * w, 1e-5);
    EXPECT_NEAR(tier["tierFoil"].get<double>(), 8 * (20 + 2 * w), 1e-4);
    EXPECT_NEAR(tier["wallSlope"].get<double>(), 90.0, 1e-7);
    // The inside angle of an octagon is 180 - 360 / 8 = 135 degrees. Each of the two meeting edges
    // takes half of the remaining 45, hence the bevel of 22.5.
    EXPECT_NEAR(tier["dihedral"].get<double>(), 135.0, 1e-5);
    EXPECT_NEAR(tier["sawBevel"].get<double>(), 22.5, 1e-5);
    EXPECT_NEAR(tier["sawMiter"].get<double>(), 0.0, 1e-7);
    // An upright board stood on its edge is cut with a plain miter of 180 / n.
    EXPECT_NEAR(tier["sawBevelOnEdge"].get<double>(), 0.0, 1e-7);
    EXPECT_NEAR(tier["sawMiterOnEdge"].get<double>(), 22.5, 1e-5);
    EXPECT_EQ(tier["color"], "#c0c0c0");
    // Unrounded: the JSON carries more digits than any table shows.
    EXPECT_NE(tier["tileTop"].dump().size(), 4u);

    // No material names the colours: each is its own material, named by itself.
    EXPECT_EQ(root["tiers"][1].dump(),
              R"({"tier":1,"solved":false,"material":"#102030","color":"#102030"})");

    // The totals leave out the unsolved tier: 8 pieces, not 10, and no row for its colour #102030
    // in either breakdown.
    const auto& totals = root["totals"];
    EXPECT_EQ(Keys(totals), (std::vector<std::string>{"pieces", "area", "areaWithWaste", "foil",
                                                      "byColor", "byMaterial"}));
    EXPECT_EQ(totals["pieces"], 8);
    EXPECT_NEAR(totals["area"].get<double>(), 80 * w, 1e-4);
    // The default waste of 15 percent gives the factor 1.15, so about 662.7 becomes 762.2.
    EXPECT_NEAR(totals["areaWithWaste"].get<double>(), 1.15 * 80 * w, 1e-4);
    EXPECT_NEAR(totals["foil"].get<double>(), 8 * (20 + 2 * w), 1e-4);
    ASSERT_EQ(totals["byColor"].size(), 1u);
    EXPECT_EQ(Keys(totals["byColor"][0]),
              (std::vector<std::string>{"color", "pieces", "area", "areaWithWaste"}));
    EXPECT_EQ(totals["byColor"][0]["color"], "#c0c0c0");
    EXPECT_EQ(totals["byColor"][0]["pieces"], 8);
    ASSERT_EQ(totals["byMaterial"].size(), 1u);
    EXPECT_EQ(Keys(totals["byMaterial"][0]),
              (std::vector<std::string>{"material", "colors", "pieces", "area", "areaWithWaste",
                                        "foil"}));
    EXPECT_EQ(totals["byMaterial"][0]["material"], "#c0c0c0");
    EXPECT_EQ(totals["byMaterial"][0]["colors"].dump(), R"(["#c0c0c0"])");
    EXPECT_EQ(totals["byMaterial"][0]["pieces"], 8);
    // Foil is broken down by material only; the colour rows have no such key.
    EXPECT_NEAR(totals["byMaterial"][0]["foil"].get<double>(), 8 * (20 + 2 * w), 1e-4);
}

TEST(CutlistCommand, AMiteredRingAddsItsOutsideSizesAndThePagesAngle) {
    QTemporaryDir dir;
    const CliRun run = Cutlist({WriteRing(dir, 0, true), "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const auto tier = nlohmann::ordered_json::parse(run.Out)["tiers"][0];
    // Mitering adds seven keys to the plain list, set among the old ones rather than at the end,
    // so the whole sequence is compared.
    EXPECT_EQ(Keys(tier), (std::vector<std::string>{"tier",           "tiles",
                                                    "tileTop",        "tileBase",
                                                    "tileHeight",     "outsideTop",
                                                    "outsideBase",    "outsideHeight",
                                                    "tileArea",       "blankArea",
                                                    "blankLength",    "tierArea",
                                                    "tilePerimeter",  "tierFoil",
                                                    "wallSlope",      "dihedral",
                                                    "sawBevel",       "sawMiter",
                                                    "sawBevelOnEdge", "sawMiterOnEdge",
                                                    "pageMiterSides", "lastJointGapPerTenthDegree",
                                                    "material",       "color"}));
    // An upright octagon 1/8 thick: each outside face is 1/8 tan 22.5 wider on either side, and
    // the page's angle, with square ends, is the blade tilt.
    const double w = 20 * std::tan(Pi / 8);
    // The 0.25 is twice the thickness of 0.125, once for each side edge: 8.284 grows to about
    // 8.388.
    EXPECT_NEAR(tier["outsideTop"].get<double>(), w + 0.25 * std::tan(Pi / 8), 1e-6);
    // With mitered edges the tile's area is taken on the larger outside face, about 83.88 instead
    // of 82.84.
    EXPECT_NEAR(tier["tileArea"].get<double>(), 10 * (w + 0.25 * std::tan(Pi / 8)), 1e-5);
    EXPECT_NEAR(tier["pageMiterSides"].get<double>(), tier["sawBevel"].get<double>(), 1e-4);
    // Square ends: the outside face covers the inside one, and it is the blank.
    EXPECT_NEAR(tier["blankArea"].get<double>(), tier["tileArea"].get<double>(), 1e-6);
    EXPECT_NEAR(tier["blankLength"].get<double>(), 10.0, 1e-6);
    // The tier's area is built from the blanks, the pieces to be cut out, and not from the inside
    // faces.
    EXPECT_NEAR(tier["tierArea"].get<double>(), 8 * tier["blankArea"].get<double>(), 1e-9);
}

// Three tiles 3/4 thick sloping at 15 degrees, mitered: both ends levelled, the outside face
// meets the floor at the inside apothem plus t / sin 15.
TEST(CutlistCommand, AThickMiteredTriangleHasItsExactOutsideSizes) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("three.json").toStdString();
    // The top diameter is chosen to give the slope of 15 degrees: the wall moves in by (30 -
    // 15.0718) / 2 = 7.4641 over a height of 2, and 2 / 7.4641 is tan 15.
    std::ofstream(path) << R"({"format":"frustor-assembly","version":7,"mitered":true,)"
                        << R"("decimal":true,"tiers":[{"numTiles":3,"height":2,)"
                        << R"("topDiameter":15.07179676972449,"bottomDiameter":30,)"
                        << R"("thickness":0.75}]})";
    const CliRun json = Cutlist({path, "--json"});
    ASSERT_EQ(json.Code, 0) << json.Err;
    const auto tier = nlohmann::ordered_json::parse(json.Out)["tiers"][0];
    const double t = 0.75, slope = std::atan2(2.0, (30 - 15.07179676972449) / 2);
    // The outside face lies t / sin 15 = 2.898 farther from the axis at a given level. A
    // triangle's side is 2 tan 60 times its apothem, so both edges grow by about 10.038.
    const double grow = 2 * std::tan(Pi / 3) * t / std::sin(slope);
    const double base = 30 * std::tan(Pi / 3) + grow,
                 top = 15.07179676972449 * std::tan(Pi / 3) + grow;
    // Length along the sloping face: 2 / sin 15, about 7.727. Both ends are level, so the outside
    // face has the same length as the inside one.
    const double height = 2 / std::sin(slope);
    EXPECT_NEAR(tier["outsideBase"].get<double>(), base, 1e-6);
    EXPECT_NEAR(tier["outsideTop"].get<double>(), top, 1e-6);
    EXPECT_NEAR(tier["outsideHeight"].get<double>(), height, 1e-6);
    EXPECT_NEAR(tier["tileArea"].get<double>(), (base + top) / 2 * height, 1e-5);
    const CliRun table = Cutlist({path, "--units", "in"});
    ASSERT_EQ(table.Code, 0) << table.Err;
    // The same sizes as rounded table cells: top 36.143, base 62, height 7.727 and area 379.20.
    // The tabs at both ends make the cells match whole, so 162 could not pass for 62.
    EXPECT_NE(table.Out.find("\t36.143\t62\t7.727\t379.20\t"), std::string::npos) << table.Out;
}

TEST(CutlistCommand, CentimetresAndWasteScaleTheNumbers) {
    QTemporaryDir dir;
    const std::string path = WriteRing(dir);
    const CliRun inches = Cutlist({path, "--json"});
    const CliRun cm = Cutlist({path, "--json", "--units", "cm", "--waste", "7.5"});
    ASSERT_EQ(cm.Code, 0) << cm.Err;
    // Plain json is enough here, as only values are compared and not the order of keys.
    const auto a = nlohmann::json::parse(inches.Out), b = nlohmann::json::parse(cm.Out);
    EXPECT_EQ(b["units"], "cm");
    EXPECT_EQ(b["waste"].get<double>(), 7.5);
    EXPECT_NEAR(b["tiers"][0]["tileTop"].get<double>(),
                2.54 * a["tiers"][0]["tileTop"].get<double>(), 1e-9);
    // An area takes the factor twice, 2.54 * 2.54 = 6.4516, while the foil below is a length and
    // takes it once.
    EXPECT_NEAR(b["tiers"][0]["tileArea"].get<double>(),
                2.54 * 2.54 * a["tiers"][0]["tileArea"].get<double>(), 1e-9);
    EXPECT_NEAR(b["totals"]["foil"].get<double>(), 2.54 * a["totals"]["foil"].get<double>(), 1e-9);
    // A waste of 7.5 percent means a factor of 1.075. Both sides come from the centimetre run, so
    // this checks the waste apart from the conversion.
    EXPECT_NEAR(b["totals"]["areaWithWaste"].get<double>(),
                1.075 * b["totals"]["area"].get<double>(), 1e-9);
    // Angles do not depend on the units.
    EXPECT_EQ(b["tiers"][0]["sawBevel"], a["tiers"][0]["sawBevel"]);
}

TEST(CutlistCommand, CsvHasTheSameColumnsAndStretchedRows) {
    QTemporaryDir dir;
    // Stretch X widens two of the eight tiles, so the first tier takes two rows: six ordinary
    // tiles, then two stretched ones.
    const CliRun run = Cutlist({WriteRing(dir, 2.0), "--csv"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    std::istringstream lines(run.Out);
    std::string header, ordinary, stretched, unsolved, rest;
    std::getline(lines, header);
    std::getline(lines, ordinary);
    std::getline(lines, stretched);
    std::getline(lines, unsolved);
    // The header and three rows are all there is; a fourth row would make this read succeed.
    EXPECT_FALSE(std::getline(lines, rest));
    EXPECT_EQ(header, "tier,stretch,solved,tiles,tileTop,tileBase,tileHeight,tileArea,tierArea,"
                      "tilePerimeter,tierFoil,wallSlope,dihedral,sawBevel,sawMiter,"
                      "sawBevelOnEdge,sawMiterOnEdge,buildable,reason,material,color");
    const double w = 20 * std::tan(Pi / 8);
    // Splits at each comma. getline gives no last cell for a line that ends in a comma, so the
    // empty one is added by hand: "a,b," yields three cells. Quotes are not understood, so no cell
    // may itself hold a comma.
    auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        std::stringstream s(line);
        for (std::string cell; std::getline(s, cell, ',');)
            out.push_back(cell);
        if (!line.empty() && line.back() == ',')
            out.push_back("");
        return out;
    };
    const auto o = cells(ordinary), x = cells(stretched), u = cells(unsolved);
    // These stop the test before an index up to 20 could run past a short row.
    ASSERT_EQ(o.size(), 21u);
    ASSERT_EQ(x.size(), 21u);
    ASSERT_EQ(u.size(), 21u);
    EXPECT_EQ(o[0], "0");
    EXPECT_EQ(o[1], "");
    EXPECT_EQ(o[2], "true");
    EXPECT_EQ(o[3], "6");
    EXPECT_NEAR(std::stod(o[4]), w, 1e-6);
    EXPECT_EQ(x[1], "x");
    EXPECT_EQ(x[3], "2");
    // The stretch adds its full 2 to each of the two tiles, 10.284 wide, and the tier area below
    // covers only this row's pair: 2 * 10 * 10.284, about 205.7.
    EXPECT_NEAR(std::stod(x[4]), w + 2, 1e-6);
    EXPECT_NEAR(std::stod(x[8]), 2 * 10 * (w + 2), 1e-6);
    EXPECT_EQ(x[17], "true");
    EXPECT_EQ(x[18], "");
    EXPECT_EQ(x[19], "#c0c0c0");
    EXPECT_EQ(x[20], "#c0c0c0");
    EXPECT_EQ(u[0], "1");
    EXPECT_EQ(u[2], "false");
    // An unsolved tier leaves its sizes blank instead of 0, and buildable is blank too, neither
    // true nor false. Material and colour are still given.
    EXPECT_EQ(u[4], "");
    EXPECT_EQ(u[17], "");
    EXPECT_EQ(u[19], "#102030");
    EXPECT_EQ(u[20], "#102030");
}

TEST(CutlistCommand, TableIsInTheUnitsAsked) {
    QTemporaryDir dir;
    const CliRun run = Cutlist({WriteRing(dir), "--units", "frac"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // 20 tan 22.5 = 8.284 shows as 8 5/16 in sixteenths.
    EXPECT_NE(run.Out.find("\n0\t8\t8 5/16\t8 5/16\t10\t"), std::string::npos) << run.Out;
    // The newline in front ties the match to the start of a row. The tile count is left empty and
    // the words stand in the first size column.
    EXPECT_NE(run.Out.find("\n1\t\tnot solved\t"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("\nPieces: 8\n"), std::string::npos) << run.Out;
}

TEST(CutlistCommand, BadOptionsAreRefusedWithTheUsage) {
    QTemporaryDir dir;
    const std::string path = WriteRing(dir);
    // Covers a missing file name, a missing value, numbers out of range and exclusive options.
    // "15%" starts with a valid number, so the whole text has to be checked. "nan" compares false
    // with everything, so a plain test for too low or too high would let it through.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {path, "--waste"},
        {path, "--waste", "-1"},
        {path, "--waste", "15%"},
        {path, "--waste", "nan"},
        {path, "--waste", "1001"},
        {path, "--units", "mm"},
        {path, "--json", "--csv"},
        {path, "--bogus"},
    };
    for (const auto& args : bad) {
        const CliRun run = Cutlist(args);
        // The failure message names the option at fault; the size check keeps the empty case from
        // reading past its end.
        EXPECT_EQ(run.Code, CliUsage) << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(run.Err.find("usage: frustor-cli cutlist FILE [--units frac|in|cm] "
                               "[--waste PCT] [--materials FILE] [--json|--csv]"),
                  std::string::npos);
        // Refused arguments leave the output empty, so nothing partial reaches a redirected file.
        EXPECT_TRUE(run.Out.empty());
    }
    // Good arguments with a file that does not exist give CliFailed, which lets a caller tell a
    // failed run from a wrong command line.
    const CliRun missing = Cutlist({dir.filePath("none.json").toStdString()});
    EXPECT_EQ(missing.Code, CliFailed);
    EXPECT_NE(missing.Err.find("error: "), std::string::npos);
}

} // namespace
