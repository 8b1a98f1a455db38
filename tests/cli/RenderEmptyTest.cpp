// frustor-cli render of an assembly in which no tier solves: it says there is nothing to draw,
// writes no image and fails, without the camera's internal-error text.
#include "cli/CliCommon.h"

#include "document/AssemblyFile.h"
#include "model/Assembly.h"
#include "render3d/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

TEST(RenderEmpty, NoSolvedTierMeansNothingToDrawAndNoImage) {
    const std::string base =
        ::testing::TempDir() + "frustor-render-empty-" + std::to_string(getpid());
    const std::string file = base + ".json", image = base + ".png";
    const std::vector<std::vector<TierSpec>> cases = {
        {{2, 10, 3, 16, 0.125}},
        {{8, 0, 10, 10, 0.125}, {8, 0, 12, 10, 0.125}, {8, 5, 0, 0, 0.125}},
    };
    for (const std::vector<TierSpec>& tiers : cases) {
        const Assembly assembly = MakeAssembly(tiers);
        std::string error;
        ASSERT_TRUE(WriteAssemblyFile(file, assembly, error)) << error;
        std::remove(image.c_str());
        std::ostringstream out, err;
        EXPECT_EQ(RunRenderCommand({file, "-o", image}, out, err), CliFailed) << err.str();
        EXPECT_NE(err.str().find("error: nothing to draw: no tier is solved\n"), std::string::npos)
            << err.str();
        EXPECT_EQ(err.str().find("Tell Brannoc"), std::string::npos) << err.str();
        EXPECT_FALSE(std::ifstream(image).good()) << "no image is written";
    }
    std::remove(file.c_str());
}

} // namespace
