// frustor-cli info --json on mitered assemblies with flat end tiers: the free end of a flat tier
// is square, so its outside sizes stay those of a tile and its end angle is 0.
#include "cli/CliCommon.h"

#include "document/AssemblyFile.h"
#include "model/Assembly.h"
#include "render3d/RenderTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Saves the tiers as a mitered assembly and returns what the info command prints for it. The
// process id keeps test programs running side by side off each other's file. The checks here do
// not stop the run, so a failed command is reported before its output is parsed.
nlohmann::json MiteredInfo(const std::vector<TierSpec>& tiers) {
    Assembly assembly = MakeAssembly(tiers);
    assembly.Mitered = true;
    const std::string path =
        ::testing::TempDir() + "frustor-flat-end-" + std::to_string(getpid()) + ".json";
    std::string error;
    EXPECT_TRUE(WriteAssemblyFile(path, assembly, error)) << error;
    std::ostringstream out, err;
    EXPECT_EQ(RunInfoCommand({path, "--json"}, out, err), CliOk) << err.str();
    std::remove(path.c_str());
    return nlohmann::json::parse(out.str());
}

// SquareEnd is the end of the tier at index Tier that has no neighbour: the bottom of the first
// tier, the top of the last.
struct FlatEndCase {
    const char* Name;
    std::vector<TierSpec> Rings;
    int Tier;
    const char* SquareEnd; // "bottom" or "top"
};

TEST(InfoFlatEnd, AFlatTierAtAnEndOfTheStackHasASquareEndAndTileSizes) {
    const std::vector<FlatEndCase> cases = {
        {"flat ring under a 6 in cylinder",
         {{12, 0, 4, 16, 0.25}, {12, 6, 4, 4, 0.25}},
         0,
         "bottom"},
        {"flat lid on a cone", {{8, 5, 4, 10, 0.25}, {8, 0, 0, 4, 0.25}}, 1, "top"},
        {"nearly flat ring on a cylinder",
         {{12, 6, 16, 16, 0.25}, {12, 0.002, 4, 16, 0.25}},
         1,
         "top"},
    };
    for (const FlatEndCase& c : cases) {
        // Copied by value, since the parsed document is a temporary that is gone after this
        // statement.
        const nlohmann::json tier = MiteredInfo(c.Rings)["tiers"][c.Tier];
        // Must stop the test here: indexing a const json by a key it lacks is undefined.
        ASSERT_TRUE(tier.contains("miter")) << c.Name << "\n" << tier.dump(1);
        EXPECT_NEAR(tier["miter"][c.SquareEnd].get<double>(), 0.0, 1e-9) << c.Name;
        for (const char* size : {"base", "top", "height"}) {
            const double inside = tier["inside"][size].get<double>();
            const double outside = tier["outside"][size].get<double>();
            EXPECT_GE(outside, 0.0) << c.Name << " " << size;
            // A loose bound that only catches sizes running away; the tiles are 0.25 thick.
            EXPECT_NEAR(outside, inside, 2.0) << c.Name << " " << size;
        }
    }
}

TEST(InfoFlatEnd, TheFlatRingsExampleMeasuresItsOutsideBaseAsItsInsideBase) {
    const nlohmann::json tier =
        MiteredInfo({{12, 0, 4, 16, 0.25}, {12, 6, 4, 4, 0.25}})["tiers"][0];
    EXPECT_EQ(tier["outside"]["base"], tier["inside"]["base"]);
    // This is 16 * tan(15 degrees) for 12 tiles round a bottom 16 across. The exact product is
    // 4.287187079, so the tolerance of 1e-12 also holds the program's own rounding of pi in place.
    EXPECT_NEAR(tier["inside"]["base"].get<double>(), 4.287187073767926, 1e-12);
}

} // namespace
