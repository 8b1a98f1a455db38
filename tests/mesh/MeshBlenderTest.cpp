// glTF (binary and text) and OBJ read back by Blender's own importers, in one Blender start:
// the tiles as named objects under their tier, closed and facing out, the size in metres (glTF)
// or millimetres (OBJ) standing upright, and the tier colours.
#include "mesh/MeshExport.h"
#include "mesh/MeshFormats.h"
#include "mesh/MeshReaders.h"
#include "render3d/RenderTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr COLORREF Red = Rgb(200, 40, 40);
// The three channels all differ here (40, 80, 200), so a mix-up of channel order shows up on this
// tier. Red alone could not tell green from blue, both being 40.
constexpr COLORREF Blue = Rgb(40, 80, 200);

// Turns an sRGB channel of 0 to 255 into linear light from 0 to 1, with the standard's straight
// piece near black and its power curve above. For example 200 gives c = 0.784 and a result of
// about 0.578, and 40 gives about 0.021.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

TEST(MeshBlender, ImportsGltfAndObjAsNamedClosedTilesOfTheRightSizeAndColour) {
    if (std::system("command -v blender >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "blender is not installed";
    // mkdtemp writes the name it chose over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/frustor-blender-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;

    // Two upright rings, 16.5 across outside and 15 high (as in the STL test).
    Assembly a = MakeAssembly({{8, 10, 16, 16, 0.25}, {8, 5, 16, 16, 0.25}});
    a.Tiers[0].Color = Red;
    a.Tiers[1].Color = Blue;
    ASSERT_TRUE(SolveAll(a));
    C3DViewState view;
    CopyAssemblySettings(view, a);
    CMeshModel mesh;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(BuildMeshModel(view.Model, a, {}, mesh, notes, error)) << error;
    const std::vector<std::string> names = {"c.glb", "c.gltf", "c.obj"};
    std::string files;
    for (const std::string& name : names) {
        const CMeshFormat* format = MeshFormatForPath(name);
        ASSERT_TRUE(WriteMeshFile(*format, mesh, format->DefaultUnit, dir + "/" + name, error))
            << error;
        files += " " + dir + "/" + name;
    }
    // Blender stops reading options at the bare --, and what follows is left for the script: the
    // result file first, then the three models. The paths go to the shell unquoted, so the
    // directory name must stay free of spaces.
    const std::string command = "blender -b --factory-startup --python " FRUSTOR_SOURCE_DIR
                                "/tests/mesh/blender_read.py -- " +
                                dir + "/read.json" + files + " >" + dir + "/blender.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFileBytes(dir + "/blender.log");

    std::ifstream in(dir + "/read.json");
    std::string line;
    int read = 0;
    // The result holds one JSON object on each line, one for each model file.
    while (std::getline(in, line)) {
        const nlohmann::json file = nlohmann::json::parse(line);
        const bool obj = file["file"].get<std::string>().find(".obj") != std::string::npos;
        SCOPED_TRACE(file["file"].get<std::string>());
        ++read;
        // The assembly is in inches: 16.5 across comes to 419.1 in the OBJ and 0.4191 in the glTF
        // files. The tolerances scale by the same factor, so both kinds are held to one part in
        // 100,000.
        const double perInch = obj ? 25.4 : 0.0254;
        EXPECT_NEAR(file["max"][0].get<double>() - file["min"][0].get<double>(), 16.5 * perInch,
                    1e-5 * 16.5 * perInch);
        EXPECT_NEAR(file["max"][1].get<double>() - file["min"][1].get<double>(), 16.5 * perInch,
                    1e-5 * 16.5 * perInch);
        // Upright: Blender's Z is up, whichever axis the file calls up.
        EXPECT_NEAR(file["max"][2].get<double>() - file["min"][2].get<double>(), 15.0 * perInch,
                    1e-5 * 15.0 * perInch);
        EXPECT_NEAR(file["min"][2].get<double>(), 0.0, 1e-4 * perInch);
        ASSERT_EQ(file["meshes"].size(), 16u);
        // A set swallows duplicates. With exactly 16 meshes required above, its match with the 16
        // expected names below means each name occurs once.
        std::set<std::string> seen;
        for (const nlohmann::json& m : file["meshes"]) {
            const std::string name = m["name"];
            seen.insert(name);
            // Any name without the Tier 1 prefix counts as tier 0. A wrong name is still caught by
            // the comparison of the whole set. The prefix would also fit Tier 10, so the test
            // relies on there being just two tiers.
            const int tier = name.rfind("Tier 1", 0) == 0 ? 1 : 0;
            EXPECT_TRUE(m["closed"].get<bool>()) << name;
            EXPECT_GT(m["volume"].get<double>(), 0.0) << name;
            EXPECT_EQ(m["material"], "Tier " + std::to_string(tier)) << name;
            const COLORREF c = tier == 0 ? Red : Blue;
            const nlohmann::json& colour = m["colour"];
            ASSERT_TRUE(colour.is_array()) << name;
            if (obj) {
                // The material library gives the colour as the screen shows it.
                EXPECT_NEAR(colour[0].get<double>(), RedOf(c) / 255.0, 1e-3) << name;
                EXPECT_NEAR(colour[2].get<double>(), BlueOf(c) / 255.0, 1e-3) << name;
            } else {
                // glTF gives it in linear light, and see-through as glass.
                EXPECT_EQ(m["parent"], "Tier " + std::to_string(tier)) << name;
                EXPECT_NEAR(colour[0].get<double>(), Linear(RedOf(c)), 1e-3) << name;
                EXPECT_NEAR(colour[1].get<double>(), Linear(GreenOf(c)), 1e-3) << name;
                EXPECT_NEAR(colour[2].get<double>(), Linear(BlueOf(c)), 1e-3) << name;
                EXPECT_NEAR(colour[3].get<double>(), 0.5, 1e-3) << name;
            }
        }
        std::set<std::string> expected;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 8; ++j)
                expected.insert("Tier " + std::to_string(i) + " - Tile " + std::to_string(j));
        EXPECT_EQ(seen, expected);
    }
    // Without this count an empty or short result file would pass, since the checks above run only
    // for lines that were read.
    EXPECT_EQ(read, 3);
    // A failed ASSERT returns before this point, so the models and Blender's log then stay on
    // disk.
    std::filesystem::remove_all(dir);
}

} // namespace
