// frustor-cli plan: the JSON form read back (pieces inside their sheets, apart by the spacing
// and the kerf, each a tile's trapezium), the SVG read back layer by layer, the colour without a
// material, and the bad options and files.
#include "cli/CliCommon.h"
#include "support/FlatGeometrySupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CliRun {
    int Code = 0;
    std::string Out, Err;
};

CliRun Plan(std::vector<std::string> args) {
    std::ostringstream out, err;
    CliRun run;
    run.Code = RunPlanCommand(args, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

// Two upright rings of 6 and 8 tiles, inscribed diameters, no thickness to speak of: a tile's
// flat face is a rectangle-free trapezium of the ring's chords.
struct Design {
    int N;
    double Height, Top, Bottom;
    const char* Colour;
};

std::string WriteDesign(const QTemporaryDir& dir, const std::vector<Design>& tiers) {
    nlohmann::json list = nlohmann::json::array();
    for (const Design& d : tiers)
        list.push_back({{"numTiles", d.N},
                        {"height", d.Height},
                        {"topDiameter", d.Top},
                        {"bottomDiameter", d.Bottom},
                        {"thickness", 0.125},
                        {"color", d.Colour}});
    const std::string path = dir.filePath("design.json").toStdString();
    std::ofstream(path) << nlohmann::json{
        {"format", "frustor-assembly"}, {"version", 7}, {"tiers", list}};
    return path;
}

std::string WriteMaterials(const QTemporaryDir& dir, const std::string& text) {
    const std::string path = dir.filePath("materials.json").toStdString();
    std::ofstream(path) << text;
    return path;
}

const char* const Library = R"({"format": "frustor-materials", "version": 1,
  "materials": [{"color": "#0000ff", "name": "Cobalt", "kind": "sheet", "width": 12,
                 "height": 16, "price": 18.50}],
  "foil": {"rollLength": 1296, "price": 9.95}})";

// Each tier's tile as a trapezium from the cut list's sizes (the solver's, not the planner's).
std::vector<double> TrapeziumAreas(const std::string& design) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCutlistCommand({design, "--units", "in", "--json"}, out, err), 0) << err.str();
    std::vector<double> areas;
    const nlohmann::json list = nlohmann::json::parse(out.str());
    for (const auto& row : list["tiers"])
        areas.push_back((row["tileTop"].get<double>() + row["tileBase"].get<double>()) / 2.0 *
                        row["tileHeight"].get<double>());
    return areas;
}

// The user's material library is made in a folder of the test's own, never the user's.
class ConfigFolder {
public:
    explicit ConfigFolder(const QTemporaryDir& dir) {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        Had = old != nullptr;
        if (Had)
            Old = old;
        setenv("XDG_CONFIG_HOME", dir.path().toStdString().c_str(), 1);
    }
    ~ConfigFolder() {
        if (Had)
            setenv("XDG_CONFIG_HOME", Old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

private:
    bool Had = false;
    std::string Old;
};

CFlatOutline OutlineOf(const nlohmann::json& points) {
    CFlatOutline outline;
    for (const auto& p : points)
        outline.push_back({p[0].get<double>(), p[1].get<double>()});
    return outline;
}

TEST(PlanCommand, JsonPiecesLieInsideTheirSheetsApartAndTrue) {
    QTemporaryDir dir;
    const std::vector<Design> tiers = {{6, 4, 9, 11, "#0000ff"}, {8, 2, 5, 9, "#00ff00"}};
    const std::string design = WriteDesign(dir, tiers);
    const std::string library = WriteMaterials(dir, Library);
    const std::vector<double> areas = TrapeziumAreas(design);
    ASSERT_EQ(areas.size(), 2u);
    const CliRun run = Plan({design, "--materials", library, "--kerf", "1/16", "--spacing", "0.1",
                             "--margin", "0.5", "--units", "in", "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_NE(run.Err.find("note: No material for #00ff00: 12 in by 12 in sheets priced 0."),
              std::string::npos)
        << run.Err;
    const auto root = nlohmann::json::parse(run.Out);
    EXPECT_EQ(root["units"], "in");
    ASSERT_EQ(root["materials"].size(), 2u);
    double total = 0.0;
    for (size_t m = 0; m < 2; ++m) {
        const auto& material = root["materials"][m];
        for (const char* key :
             {"color", "name", "kind", "pieces", "sheets", "area", "waste", "cost", "layouts"})
            EXPECT_TRUE(material.contains(key)) << key;
        EXPECT_EQ(material["pieces"], tiers[m].N);
        EXPECT_EQ(material["color"], tiers[m].Colour);
        const double width = m == 0 ? 12 : 12, height = m == 0 ? 16 : 12;
        int pieces = 0;
        for (const auto& layout : material["layouts"]) {
            std::vector<CFlatOutline> outlines;
            for (const auto& piece : layout["pieces"]) {
                EXPECT_EQ(piece["tier"], m);
                const CFlatOutline outline = OutlineOf(piece["outline"]);
                EXPECT_NEAR(std::fabs(SignedArea(outline)), areas[m], 1e-6);
                const int rotation = piece["rotation"];
                EXPECT_TRUE(rotation == 0 || rotation == 180);
                for (const CFlatPoint& p : outline) {
                    EXPECT_GE(p.X, 0.5 - 1e-5);
                    EXPECT_GE(p.Y, 0.5 - 1e-5);
                    EXPECT_LE(p.X, width - 0.5 + 1e-5);
                    EXPECT_LE(p.Y, height - 0.5 + 1e-5);
                }
                outlines.push_back(outline);
                ++pieces;
            }
            for (size_t a = 0; a < outlines.size(); ++a)
                for (size_t b = a + 1; b < outlines.size(); ++b)
                    EXPECT_GE(OutlineGap(outlines[a], outlines[b]), 0.1 + 0.0625 - 2e-5);
        }
        EXPECT_EQ(pieces, tiers[m].N);
        EXPECT_NEAR(material["cost"].get<double>(),
                    material["sheets"].get<int>() * (m == 0 ? 18.5 : 0.0), 1e-9);
        total += material["cost"].get<double>();
    }
    const auto& foil = root["foil"];
    EXPECT_EQ(foil["rolls"], 1);
    EXPECT_NEAR(foil["cost"].get<double>(), 9.95, 1e-9);
    EXPECT_NEAR(root["totalCost"].get<double>(), total + 9.95, 1e-9);
}

// The SVG read back with a reader of its own: per layer (one per sheet) its first path is the
// sheet's edge and every other path a piece inside it, apart from the others.
TEST(PlanCommand, SvgHasALayerPerSheetWithPiecesInsideAndApart) {
    QTemporaryDir dir;
    const std::string design =
        WriteDesign(dir, {{6, 4, 9, 11, "#0000ff"}, {12, 1.5, 10, 11, "#0000ff"}});
    const std::string library = WriteMaterials(dir, Library);
    const std::string svgPath = dir.filePath("sheets.svg").toStdString();
    const CliRun run = Plan({design, "--materials", library, "-o", svgPath});
    ASSERT_EQ(run.Code, 0) << run.Err;
    std::ifstream in(svgPath);
    const std::string svg((std::istreambuf_iterator<char>(in)), {});
    const std::regex layer("<g id=\"sheet-(\\d+)\"[^>]*>([\\s\\S]*?)</g>");
    const std::regex path("d=\"M ([^\"]*) Z\"");
    const std::regex point("(-?[0-9.]+),(-?[0-9.]+)");
    int layers = 0, pieces = 0;
    for (std::sregex_iterator l(svg.begin(), svg.end(), layer), end; l != end; ++l) {
        ++layers;
        const std::string body = (*l)[2];
        std::vector<CFlatOutline> outlines;
        for (std::sregex_iterator p(body.begin(), body.end(), path); p != end; ++p) {
            const std::string d = (*p)[1];
            CFlatOutline outline;
            for (std::sregex_iterator q(d.begin(), d.end(), point); q != end; ++q)
                outline.push_back({std::stod((*q)[1]), std::stod((*q)[2])});
            outlines.push_back(outline);
        }
        ASSERT_GE(outlines.size(), 2u);
        const CFlatBox edge = BoxOf(outlines[0]);
        EXPECT_NEAR(edge.Width(), 12.0, 1e-6);
        EXPECT_NEAR(edge.Height(), 16.0, 1e-6);
        for (size_t a = 1; a < outlines.size(); ++a) {
            const CFlatBox box = BoxOf(outlines[a]);
            EXPECT_GE(box.MinX, edge.MinX + 0.25 - 1e-4);
            EXPECT_GE(box.MinY, edge.MinY + 0.25 - 1e-4);
            EXPECT_LE(box.MaxX, edge.MaxX - 0.25 + 1e-4);
            EXPECT_LE(box.MaxY, edge.MaxY - 0.25 + 1e-4);
            for (size_t b = a + 1; b < outlines.size(); ++b)
                EXPECT_GE(OutlineGap(outlines[a], outlines[b]), 0.125 - 1e-4);
            ++pieces;
        }
    }
    EXPECT_GE(layers, 2);
    EXPECT_EQ(pieces, 18);
}

struct BadPlan {
    const char* Name;
    std::vector<std::string> Args;
    int Code;
    std::string Error;
};

class PlanCommandRefuses : public testing::TestWithParam<BadPlan> {};

TEST_P(PlanCommandRefuses, NamingWhatIsWrong) {
    QTemporaryDir dir;
    const std::string design = WriteDesign(dir, {{6, 4, 9, 11, "#0000fe"}});
    WriteMaterials(dir, Library);
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().Args) {
        if (arg == "DESIGN")
            args.push_back(design);
        else if (arg.rfind("DIR/", 0) == 0)
            args.push_back(dir.filePath(QString::fromStdString(arg.substr(4))).toStdString());
        else
            args.push_back(arg);
    }
    if (std::string(GetParam().Name) == "NotAMaterialFile")
        WriteMaterials(dir, R"({"format": "frustor-materials", "version": 1, "materials": [
            {"color": "#0000fe", "name": "B", "kind": "sheet", "width": 12, "height": 16,
             "price": -2}]})");
    const ConfigFolder config(dir);
    const CliRun run = Plan(args);
    EXPECT_EQ(run.Code, GetParam().Code);
    std::string error = GetParam().Error;
    const size_t at = error.find("DIR/");
    if (at != std::string::npos)
        error.replace(at, 4, dir.path().toStdString() + "/");
    EXPECT_NE(run.Err.find(error), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanCommandRefuses,
    testing::Values(
        BadPlan{"KerfNotALength",
                {"DESIGN", "--kerf", "abc"},
                2,
                "error: --kerf takes a length such as 10.5, 10 1/2 or 26.7cm, not 'abc'"},
        BadPlan{"SheetWithoutHeight",
                {"DESIGN", "--sheet", "12"},
                2,
                "error: --sheet takes WIDTHxHEIGHT, such as 12x16, not \"12\""},
        BadPlan{"NegativeMargin",
                {"DESIGN", "--margin", "-1"},
                1,
                "error: The margin must lie between 0 in and 12 in."},
        BadPlan{"UnknownEnding", {"DESIGN", "-o", "DIR/out.png"}, 2, "ends in none of"},
        BadPlan{"NotAMaterialFile",
                {"DESIGN", "--materials", "DIR/materials.json"},
                1,
                "error: DIR/materials.json: materials[0].price: expected a number from 0 to "
                "1000000, not -2"},
        BadPlan{"MissingMaterialFile", {"DESIGN", "--materials", "DIR/none.json"}, 1, "none.json"},
        BadPlan{"PieceLargerThanTheDefaultSheet",
                {"DESIGN", "--sheet", "4x4"},
                1,
                "error: T0-0 (6 3/8 in by 4 1/8 in) is larger than the sheet of #0000fe (4 in by "
                "4 in) whichever way it may lie."}),
    [](const testing::TestParamInfo<BadPlan>& info) { return std::string(info.param.Name); });

} // namespace
