// frustor-cli info reports the miter angles a mitered tier's printed page shows, unrounded.
#include "cli/CliCommon.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace {

// Writes a two-tier assembly into dir and returns the parsed report. The tiers differ only in
// their tile count, 8 against 2, so each run also shows that a tier which cannot be solved leaves
// the exit code at 0. A second call with the same dir overwrites the file.
nlohmann::json InfoOf(const QTemporaryDir& dir, bool mitered, double thickness) {
    const std::string path = dir.filePath("ring.json").toStdString();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command reads it.
    std::ofstream(path) << nlohmann::json{{"format", "frustor-assembly"},
                                          {"version", 7},
                                          {"stretchX", 0},
                                          {"stretchY", 0},
                                          {"decimal", false},
                                          {"metric", false},
                                          {"inscribed", true},
                                          {"interior", true},
                                          {"mitered", mitered},
                                          {"tiers",
                                           {{{"numTiles", 8},
                                             {"height", 10},
                                             {"topDiameter", 16},
                                             {"bottomDiameter", 16},
                                             {"thickness", thickness}},
                                            {{"numTiles", 2},
                                             {"height", 10},
                                             {"topDiameter", 16},
                                             {"bottomDiameter", 16},
                                             {"thickness", thickness}}}}};
    std::ostringstream out, err;
    EXPECT_EQ(RunInfoCommand({path, "--json"}, out, err), 0) << err.str();
    return nlohmann::json::parse(out.str());
}

// Each of the 8 tiles turns 360 / 8 = 45 degrees from the next, and the two edges of a seam share
// that equally: 22.5 each. Equal diameters make the walls upright, which leaves nothing to bevel
// at the ends.
TEST(InfoMiter, AnUprightOctagonHasSidesOf22AndAHalfAndSquareEnds) {
    QTemporaryDir dir;
    const nlohmann::json info = InfoOf(dir, true, 0.25);
    // A reference into info, which therefore has to be a named variable that outlives it.
    const nlohmann::json& miter = info["tiers"][0]["miter"];
    // To the precision of the program's own pi and degree factor.
    EXPECT_NEAR(miter["sides"].get<double>(), 22.5, 1e-4);
    EXPECT_NEAR(miter["top"].get<double>(), 0.0, 1e-9);
    EXPECT_NEAR(miter["bottom"].get<double>(), 0.0, 1e-9);
    // The refused tier (two tiles) has no tile, so no angles.
    EXPECT_FALSE(info["tiers"][1].contains("miter"));
}

// Takes away one condition at a time: first the miter setting with the thickness kept, then the
// thickness with the miter setting kept. The first test has both and gets its angles.
TEST(InfoMiter, OnlyMiteredTiersWithThicknessHaveAngles) {
    QTemporaryDir dir;
    EXPECT_FALSE(InfoOf(dir, false, 0.25)["tiers"][0].contains("miter"));
    EXPECT_FALSE(InfoOf(dir, true, 0.0)["tiers"][0].contains("miter"));
}

} // namespace
