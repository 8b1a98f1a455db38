// frustor-cli plan: the JSON form read back (pieces inside their sheets, apart by the spacing
// and the kerf, each a tile's trapezium), the SVG read back layer by layer, the colour without a
// material, and the bad options and files.
#include "cli/CliCommon.h"
#include "support/FlatGeometrySupport.h"
#include "support/ProgramSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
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

// The PDF read back with poppler: every sheet by itself over letter pages at full size, its pages
// together (after a page map when it takes several) and each naming it; the sheet's edge and the
// corners of the pieces where the JSON puts them, at 200 pixels to the inch.
TEST(PlanCommand, PdfPrintsEachSheetByItselfOnFullSizePagesNamingIt) {
    for (const char* tool : {"pdftoppm", "pdftotext", "pdfinfo"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed; tools/setup.sh installs it";
    QTemporaryDir dir;
    const std::string design = WriteDesign(
        dir, {{6, 4, 9, 11, "#0000ff"}, {12, 1.5, 10, 11, "#0000ff"}, {8, 2, 5, 9, "#00c000"}});
    const std::string library = WriteMaterials(dir, Library);
    const std::string pdf = dir.filePath("sheets.pdf").toStdString();
    // The green has no material: its sheets are the 6 by 8 given.
    const CliRun run = Plan(
        {design, "--materials", library, "--sheet", "6x8", "--units", "in", "--json", "-o", pdf});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const auto root = nlohmann::json::parse(run.Out);

    // Letter less a quarter inch all round, less the 3/4 in band at the foot: a window of 8 in
    // by 9 3/4 in, the next page half an inch back; the grid covers the sheet and its edge's pen.
    const double windowW = 8.0, windowH = 9.75, overlap = 0.5, pen = 0.01;
    auto count = [&](double length, double window) {
        return length <= window
                   ? 1
                   : 1 + static_cast<int>(std::ceil((length - window) / (window - overlap)));
    };
    struct Sheet {
        std::string Name;
        double Width, Height;
        int Columns, Rows;
        nlohmann::json Pieces;
    };
    std::vector<Sheet> sheets;
    for (const auto& material : root["materials"]) {
        const bool cobalt = material["color"] == "#0000ff";
        const double w = cobalt ? 12 : 6, h = cobalt ? 16 : 8;
        for (const auto& layout : material["layouts"])
            // A colour without a material is named by itself.
            sheets.push_back({"Sheet " + std::to_string(sheets.size() + 1) + " - " +
                                  (cobalt ? std::string("Cobalt") : std::string("#00c000")),
                              w, h, count(w + 2 * pen, windowW), count(h + 2 * pen, windowH),
                              layout["pieces"]});
    }
    ASSERT_GE(sheets.size(), 3u);

    // The pages in order: each sheet's map (when it has several pages), then its pages.
    std::vector<std::string> expected;
    std::vector<int> firstPage;
    for (const Sheet& sheet : sheets) {
        const int pages = sheet.Columns * sheet.Rows;
        if (pages > 1)
            expected.push_back("Page map: " + sheet.Name);
        firstPage.push_back(static_cast<int>(expected.size()) + 1);
        for (int k = 0; k < pages; ++k)
            expected.push_back(sheet.Name + ", page " + std::to_string(k + 1) + " of " +
                               std::to_string(pages) + ": Row " +
                               std::to_string(k / sheet.Columns + 1) + ", Column " +
                               std::to_string(k % sheet.Columns + 1));
    }
    const QString info =
        RunProgram("pdfinfo", {"-f", "1", "-l", "1000", QString::fromStdString(pdf)});
    EXPECT_TRUE(info.contains(QString("Pages:           %1\n").arg(expected.size())))
        << info.toStdString();
    // Every page is letter, 8 1/2 by 11 inches of 72 points.
    EXPECT_EQ(info.count(" size:  612 x 792 pts"), static_cast<int>(expected.size()));
    for (size_t page = 0; page < expected.size(); ++page) {
        const QString n = QString::number(page + 1);
        const QString text =
            RunProgram("pdftotext", {"-f", n, "-l", n, QString::fromStdString(pdf), "-"});
        EXPECT_TRUE(text.contains(QString::fromStdString(expected[page])))
            << "page " << page + 1 << ": " << expected[page] << "\n"
            << text.toStdString();
    }

    const int dpi = 200;
    auto raster = [&](int page) {
        const QString prefix = dir.filePath("page");
        RunProgram("pdftoppm", {"-r", QString::number(dpi), "-gray", "-aa", "no", "-aaVector", "no",
                                "-f", QString::number(page), "-l", QString::number(page),
                                "-singlefile", "-png", QString::fromStdString(pdf), prefix});
        return QImage(prefix + ".png");
    };
    auto dark = [](const QImage& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               qGray(image.pixel(x, y)) < 128;
    };
    const int margin = dpi / 4;
    const int windowRight = margin + static_cast<int>(windowW * dpi);
    const int windowBottom = margin + static_cast<int>(windowH * dpi);
    // A Cobalt sheet, 2 by 2 pages: its width from the left edge on its first page to the right
    // edge on the page beside it, its height from the top edge to the foot on the page below.
    const Sheet& big = sheets[0];
    ASSERT_EQ(big.Columns * big.Rows, 4);
    const int first = firstPage[0];
    const QImage topLeft = raster(first), topRight = raster(first + 1),
                 bottomLeft = raster(first + 2);
    ASSERT_FALSE(topLeft.isNull());
    // Inches from the first dark pixel on west's middle row to the last on east's, edge to edge.
    auto across = [&](const QImage& west, const QImage& east) {
        const int midY = margin + static_cast<int>(windowH / 2 * dpi);
        int left = margin - 5;
        while (left < windowRight && !dark(west, left, midY))
            ++left;
        int right = windowRight - 1;
        while (right > margin && !dark(east, right, midY))
            --right;
        return (right - left + 1) / double(dpi);
    };
    const double step = windowW - overlap, stepY = windowH - overlap;
    EXPECT_NEAR(across(topLeft, topRight) + step - pen, 12.0, 1.5 / dpi);
    const int probeX = margin + static_cast<int>(0.15 * dpi);
    int top = margin - 5;
    while (top < windowBottom && !dark(topLeft, probeX, top))
        ++top;
    int foot = windowBottom - 2;
    while (foot > margin && !dark(bottomLeft, probeX, foot))
        --foot;
    EXPECT_NEAR((foot - top + 1) / double(dpi) + stepY - pen, 16.0, 1.5 / dpi);

    // The corners of the pieces that lie wholly on the first page, where the JSON puts them: the
    // page shows the sheet from x = -pen across and from y = 16 + pen down.
    int corners = 0;
    for (const auto& piece : big.Pieces) {
        const CFlatOutline outline = OutlineOf(piece["outline"]);
        const CFlatBox box = BoxOf(outline);
        if (box.MaxX + pen > windowW - 0.05 || big.Height + pen - box.MinY > windowH - 0.05)
            continue;
        for (const CFlatPoint& p : outline) {
            const int x = margin + static_cast<int>(std::lround((p.X + pen) * dpi));
            const int y = margin + static_cast<int>(std::lround((big.Height + pen - p.Y) * dpi));
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
                for (int dx = -2; dx <= 2 && !found; ++dx)
                    found = dark(topLeft, x + dx, y + dy);
            EXPECT_TRUE(found) << piece["label"] << " at " << p.X << ", " << p.Y;
            ++corners;
        }
    }
    EXPECT_GE(corners, 8);

    // A 6 by 8 sheet fits one page: no map, the sheet 6 in across on it.
    const auto small =
        std::find_if(sheets.begin(), sheets.end(), [](const Sheet& s) { return s.Width == 6.0; });
    ASSERT_NE(small, sheets.end());
    const QImage one = raster(firstPage[static_cast<size_t>(small - sheets.begin())]);
    EXPECT_NEAR(across(one, one) - pen, 6.0, 1.5 / dpi);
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
