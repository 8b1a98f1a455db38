// frustor-cli info --json: the measured tile of every solved tier, inside and outside surface.
#include "cli/CliCommon.h"

#include "document/AssemblyFile.h"
#include "model/Assembly.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Goes through a real file, as the command takes a path and not an assembly. The file is removed
// before parsing, so output that does not parse leaves nothing behind.
nlohmann::json Info(const Assembly& assembly) {
    const std::string path =
        ::testing::TempDir() + "frustor-info-" + std::to_string(getpid()) + ".json";
    std::string error;
    EXPECT_TRUE(WriteAssemblyFile(path, assembly, error)) << error;
    std::ostringstream out, err;
    EXPECT_EQ(RunInfoCommand({path, "--json"}, out, err), CliOk) << err.str();
    std::remove(path.c_str());
    return nlohmann::json::parse(out.str());
}

TEST(InfoTileMeasure, EverySolvedTierCarriesItsMeasuredTile) {
    Assembly assembly;
    Tier bowl;
    bowl.NumTiles = 6;
    bowl.Height = 4;
    bowl.TopDiameter = 20;
    bowl.BottomDiameter = 16;
    // Two tiles cannot close a ring; all else is equal to the bowl, so the count alone makes this
    // tier fail.
    Tier broken = bowl;
    broken.NumTiles = 2;
    // Keeps the tier a new assembly starts with at index 0. The list copies it before the
    // assignment replaces the old tiers.
    assembly.Tiers = {assembly.Tiers[0], bowl, broken};
    const nlohmann::json plain = Info(assembly);
    // The solved tiers; index 2 is the broken one, checked after the loop.
    for (int i : {0, 1}) {
        const nlohmann::json& tier = plain["tiers"][i];
        ASSERT_TRUE(tier.contains("inside")) << i;
        // The inside surface has to agree with the solver's own tile sizes, which the report gives
        // separately.
        EXPECT_NEAR(tier["inside"]["base"].get<double>(), tier["tileBase"].get<double>(), 1e-12);
        EXPECT_NEAR(tier["inside"]["top"].get<double>(), tier["tileTop"].get<double>(), 1e-12);
        EXPECT_NEAR(tier["inside"]["height"].get<double>(), tier["tileHeight"].get<double>(),
                    1e-12);
        // Compared as whole objects, so base, top and height must be equal exactly and not just
        // nearly.
        EXPECT_EQ(tier["outside"], tier["inside"]) << "without miters both surfaces agree";
    }
    EXPECT_FALSE(plain["tiers"][2].contains("inside"));
    EXPECT_TRUE(plain["tiers"][2].contains("error"));

    // The same three tiers again, so that the miter setting is the one difference between the two
    // reports.
    assembly.Mitered = true;
    const nlohmann::json mitered = Info(assembly);
    const nlohmann::json& first = mitered["tiers"][0];
    // Mitering leaves the inside surface at the solved sizes; only the outside moves.
    EXPECT_NEAR(first["inside"]["base"].get<double>(), first["tileBase"].get<double>(), 1e-12);
    // The bevelled sides make the outside wider by the side miter at each edge, and the end
    // bevel moves the outside ends along the slanting sides.
    EXPECT_GT(first["outside"]["base"].get<double>(), first["inside"]["base"].get<double>());
    EXPECT_GT(first["outside"]["top"].get<double>(), first["inside"]["top"].get<double>());
}

} // namespace
