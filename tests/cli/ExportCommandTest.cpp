// frustor-cli export: the written files read back by other programs. The DXF through ezdxf, the
// SVG through Inkscape's command line and the PDF rasterised by poppler; sizes compared with
// what the tile solver computes, not with our writers' own code.
#include "cli/CliCommon.h"
#include "render3d/RenderTestSupport.h"
#include "support/FlatGeometrySupport.h"
#include "support/ProgramSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

struct CliRun {
    int Code;
    std::string Out, Err;
};

CliRun Export(const CliArgs& args) {
    std::ostringstream out, err;
    const int code = RunExportCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// Tier 0: 8 tiles 10 high from 16 across to 3; tier 1: 6 tiles on it.
const char* const Shade =
    R"({"format":"frustor-assembly","version":7,"stretchX":0,"stretchY":0,"decimal":false,)"
    R"("metric":false,"inscribed":true,"interior":true,"mitered":false,"tiers":[)"
    R"({"numTiles":8,"height":10,"topDiameter":3,"bottomDiameter":16,"thickness":0.125},)"
    R"({"numTiles":6,"height":3,"topDiameter":2,"bottomDiameter":3,"thickness":0.125}]})";

// The solver's sizes of the same tiers.
Tier SolvedTier(int i) {
    Assembly a = MakeAssembly({{8, 10, 3, 16, 0.125}, {6, 3, 2, 3, 0.125}});
    EXPECT_TRUE(SolveAll(a));
    return a.Tiers[static_cast<size_t>(i)];
}

// A Python with ezdxf: Debian's own first, since a Python of the user's may lack the module.
QString EzdxfPython() {
    for (const QString& python : {QString("/usr/bin/python3"), QString("python3")}) {
        int code = -1;
        RunProgram(python, {"-c", "import ezdxf"}, &code);
        if (code == 0)
            return python;
    }
    return QString();
}

// What ezdxf reads: the units, and per entity a line "LWPOLYLINE layer closed x y x y ..." or
// "TEXT layer text".
const char* const EzdxfScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print('UNITS', doc.header.get('$INSUNITS', 0))
print('AUDIT', len(auditor.errors))
print('FIXES', len(auditor.fixes))
print('LAYERS', '|'.join(sorted(layer.dxf.name for layer in doc.layers)))
for layer in doc.layers:
    true = layer.dxf.true_color if layer.dxf.hasattr('true_color') else -1
    print('LAYERCOLOR', layer.dxf.name.replace(' ', '_'), layer.dxf.color, true)
for e in doc.modelspace():
    if e.dxftype() == 'LWPOLYLINE':
        points = ' '.join('%.9f %.9f' % (p[0], p[1]) for p in e.get_points('xy'))
        print('LWPOLYLINE', e.dxf.layer.replace(' ', '_'), int(e.closed), points)
    elif e.dxftype() == 'TEXT':
        print('TEXT', e.dxf.layer, e.dxf.text.replace(' ', '_'))
)";

struct DxfPiece {
    std::string Layer;
    bool Closed = false;
    CFlatOutline Outline;
};

struct DxfRead {
    int Units = -1;
    int AuditErrors = -1;
    // What ezdxf had to repair to read the file.
    int AuditFixes = -1;
    std::string Layers;
    // By layer (spaces as '_'): the colour index and the true colour 0xRRGGBB, -1 for none.
    std::map<std::string, std::pair<int, int>> LayerColors;
    std::vector<DxfPiece> Pieces;
    std::vector<std::pair<std::string, std::string>> Texts;
};

DxfRead ReadDxf(const QString& python, const std::string& path) {
    DxfRead read;
    std::istringstream lines(
        RunProgram(python, {"-c", EzdxfScript, QString::fromStdString(path)}).toStdString());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "UNITS") {
            words >> read.Units;
        } else if (kind == "AUDIT") {
            words >> read.AuditErrors;
        } else if (kind == "FIXES") {
            words >> read.AuditFixes;
        } else if (kind == "LAYERS") {
            std::getline(words >> std::ws, read.Layers);
        } else if (kind == "LAYERCOLOR") {
            std::string name;
            int index = 0, color = -1;
            words >> name >> index >> color;
            read.LayerColors[name] = {index, color};
        } else if (kind == "LWPOLYLINE") {
            DxfPiece piece;
            int closed = 0;
            words >> piece.Layer >> closed;
            piece.Closed = closed == 1;
            CFlatPoint p;
            while (words >> p.X >> p.Y)
                piece.Outline.push_back(p);
            read.Pieces.push_back(piece);
        } else if (kind == "TEXT") {
            std::string layer, text;
            words >> layer >> text;
            read.Texts.emplace_back(layer, text);
        }
    }
    return read;
}

class ExportCommandTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::string Input;

    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Input = Dir.filePath("shade.json").toStdString();
        std::ofstream(Input) << Shade;
    }
    std::string OutPath(const char* name) { return Dir.filePath(name).toStdString(); }
};

TEST_F(ExportCommandTest, AnOutputThatIsTheInputIsRefusedAndTheDesignKept) {
    const std::string link = OutPath("link.json");
    std::filesystem::create_symlink(Input, link);
    for (const std::string& out : {Input, link}) {
        const CliRun run = Export({Input, "-o", out, "--format", "svg"});
        EXPECT_EQ(run.Code, CliUsage) << out;
        EXPECT_NE(run.Err.find("is the input file"), std::string::npos) << run.Err;
        std::ifstream kept(Input);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), Shade) << out;
    }
}

TEST_F(ExportCommandTest, DxfReadByEzdxfHasTheTilesSizesUnitsLayersAndLabels) {
    const QString python = EzdxfPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-ezdxf is not installed; tools/setup.sh installs it";
    const Tier tier0 = SolvedTier(0), tier1 = SolvedTier(1);
    const std::string out = OutPath("shade.dxf");
    CliRun run = Export({Input, "-o", out, "--format", "dxf"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_NE(run.Err.find("Pieces: 4\n"), std::string::npos) << run.Err;
    DxfRead read = ReadDxf(python, out);
    EXPECT_EQ(read.Units, 1);
    EXPECT_EQ(read.AuditErrors, 0);
    EXPECT_EQ(read.AuditFixes, 0);
    for (const char* layer : {"|Tier 0|", "|Tier 1|", "|Top", "|Bottom|", "|LABELS|"})
        EXPECT_NE(("|" + read.Layers + "|").find(layer), std::string::npos) << read.Layers;
    ASSERT_EQ(read.Pieces.size(), 4u);
    const std::vector<std::string> layers = {"Tier_0", "Tier_1", "Top", "Bottom"};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(read.Pieces[k].Layer, layers[k]);
        EXPECT_TRUE(read.Pieces[k].Closed);
    }
    for (int i = 0; i < 2; ++i) {
        const Tier& tier = i == 0 ? tier0 : tier1;
        const FlatTrapezium e = MeasureTrapezium(read.Pieces[static_cast<size_t>(i)].Outline, 1e-6);
        EXPECT_NEAR(std::max(e.Foot, e.Head), tier.TileBase, 0.001);
        EXPECT_NEAR(std::min(e.Foot, e.Head), tier.TileTop, 0.001);
        EXPECT_NEAR(e.Height, tier.TileHeight, 0.001);
    }
    // The bottom template is the octagon round the inside of the 16 inch opening.
    EXPECT_NEAR(BoxOf(read.Pieces[3].Outline).Height(), 16.0, 0.001);
    std::vector<std::pair<std::string, std::string>> labels = {{"LABELS", "T0_tiles_0-7"},
                                                               {"LABELS", "T1_tiles_0-5"},
                                                               {"LABELS", "Top"},
                                                               {"LABELS", "Bottom"}};
    EXPECT_EQ(read.Texts, labels);

    // Metric: millimetres, and the same sizes in them.
    CliRun metric = Export({Input, "-o", out, "--format", "dxf", "--units", "cm", "--items",
                            "tiers", "--tiers", "0", "--no-labels"});
    ASSERT_EQ(metric.Code, 0) << metric.Err;
    read = ReadDxf(python, out);
    EXPECT_EQ(read.Units, 4);
    ASSERT_EQ(read.Pieces.size(), 1u);
    EXPECT_TRUE(read.Texts.empty());
    const FlatTrapezium mm = MeasureTrapezium(read.Pieces[0].Outline, 1e-6);
    EXPECT_NEAR(mm.Foot, tier0.TileBase * 25.4, 0.001 * 25.4);
    EXPECT_NEAR(mm.Height, tier0.TileHeight * 25.4, 0.001 * 25.4);
}

TEST_F(ExportCommandTest, DxfAllowanceMovesParallelEdgesApartByTwiceIt) {
    const QString python = EzdxfPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-ezdxf is not installed; tools/setup.sh installs it";
    const Tier tier = SolvedTier(0);
    const std::string out = OutPath("grown.dxf");
    // 1/16 in as the panel reads it, and -0.1 cm.
    for (const auto& [text, units, a] :
         {std::tuple<const char*, const char*, double>{"1/16", "frac", 0.0625},
          {"-0.1", "cm", -0.1 / 2.54}}) {
        CliRun run = Export({Input, "-o", out, "--format", "dxf", "--items", "tiers", "--tiers",
                             "0", "--allowance", text, "--units", units});
        ASSERT_EQ(run.Code, 0) << run.Err;
        const DxfRead read = ReadDxf(python, out);
        ASSERT_EQ(read.Pieces.size(), 1u);
        const double scale = read.Units == 4 ? 25.4 : 1.0;
        const CFlatOutline& o = read.Pieces[0].Outline;
        ASSERT_EQ(o.size(), 4u) << "mitred corners keep four corners";
        // Foot and head are parallel: their distance grows by 2a.
        EXPECT_NEAR(BoxOf(o).Height() / scale, tier.TileHeight + 2 * a, 0.001) << text;
        // Each slanted side moves out by a square to itself, so the width at mid-height grows
        // by 2a over the cosine of the side's slope.
        const double slope = std::atan2((tier.TileBase - tier.TileTop) / 2, tier.TileHeight);
        double left = 0, right = 0;
        const double mid = (BoxOf(o).MinY + BoxOf(o).MaxY) / 2;
        ASSERT_TRUE(SpanAt(o, mid, left, right));
        EXPECT_NEAR((right - left) / scale,
                    (tier.TileBase + tier.TileTop) / 2 + 2 * a / std::cos(slope), 0.001)
            << text;
    }
}

TEST_F(ExportCommandTest, EveryTileCopyIsItsOwnPieceAndNoTwoOverlap) {
    const QString python = EzdxfPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-ezdxf is not installed; tools/setup.sh installs it";
    const std::string out = OutPath("all.dxf");
    CliRun run = Export({Input, "-o", out, "--format", "dxf", "--copies", "all", "--stock-width",
                         "20", "--spacing", "0.25", "--allowance", "0.03"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const DxfRead read = ReadDxf(python, out);
    // 8 + 6 tiles and the two templates.
    ASSERT_EQ(read.Pieces.size(), 16u);
    ASSERT_EQ(read.Texts.size(), 16u);
    EXPECT_EQ(read.Texts[0].second, "T0-0");
    EXPECT_EQ(read.Texts[13].second, "T1-5");
    for (size_t i = 0; i < read.Pieces.size(); ++i) {
        const CFlatBox box = BoxOf(read.Pieces[i].Outline);
        EXPECT_GE(box.MinX, -1e-6);
        EXPECT_LE(box.MaxX, 20 + 1e-6);
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(OutlineGap(read.Pieces[i].Outline, read.Pieces[j].Outline), 0.25 - 1e-5)
                << read.Texts[i].second << " " << read.Texts[j].second;
    }
}

// Inkscape's bounding boxes, by object id, in inches (Inkscape answers in its 96 px inch).
std::map<std::string, CFlatBox> InkscapeBoxes(const std::string& path) {
    std::map<std::string, CFlatBox> boxes;
    const QString text = RunProgram("inkscape", {"--query-all", QString::fromStdString(path)});
    for (const QString& line : text.split('\n')) {
        const QStringList f = line.split(',');
        if (f.size() != 5)
            continue;
        const double x = f[1].toDouble() / 96, y = f[2].toDouble() / 96;
        boxes[f[0].toStdString()] = {x, y, x + f[3].toDouble() / 96, y + f[4].toDouble() / 96};
    }
    return boxes;
}

TEST_F(ExportCommandTest, SvgReadByInkscapeHasTheTilesSizesAtRealScale) {
    if (QStandardPaths::findExecutable("inkscape").isEmpty())
        GTEST_SKIP() << "inkscape is not installed; tools/setup.sh installs it";
    const Tier tier = SolvedTier(0);
    // The stroke is a 0.001 in hairline with round corners: it adds half its width all round.
    const double stroke = 0.001;
    const std::string out = OutPath("shade.svg");
    // No spacing: the second piece, turned head down, nests against the first, so its left
    // edge lies half the sum of the two widths from the first's.
    CliRun run = Export({Input, "-o", out, "--format", "svg", "--items", "tiers", "--tiers", "0",
                         "--copies", "all", "--spacing", "0"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    std::map<std::string, CFlatBox> boxes = InkscapeBoxes(out);
    ASSERT_TRUE(boxes.count("piece-1") && boxes.count("piece-2") && boxes.count("piece-8"));
    EXPECT_FALSE(boxes.count("piece-9"));
    const CFlatBox first = boxes["piece-1"], second = boxes["piece-2"];
    EXPECT_NEAR(first.Width() - stroke, tier.TileBase, 0.001);
    EXPECT_NEAR(first.Height() - stroke, tier.TileHeight, 0.001);
    EXPECT_NEAR(2 * (second.MinX - first.MinX) - tier.TileBase, tier.TileTop, 0.001);
    // The labels are a layer of their own.
    ASSERT_TRUE(boxes.count("labels"));
    EXPECT_TRUE(boxes.count("tier-0"));

    // The allowance moves foot and head apart by twice it.
    CliRun grown = Export({Input, "-o", out, "--format", "svg", "--items", "tiers", "--tiers", "0",
                           "--allowance", "0.125", "--units", "in"});
    ASSERT_EQ(grown.Code, 0) << grown.Err;
    boxes = InkscapeBoxes(out);
    EXPECT_NEAR(boxes["piece-1"].Height() - stroke, tier.TileHeight + 0.25, 0.001);

    // Metric: the same piece measured by Inkscape in millimetres gives the same inches.
    CliRun metric = Export(
        {Input, "-o", out, "--format", "svg", "--items", "tiers", "--tiers", "0", "--units", "cm"});
    ASSERT_EQ(metric.Code, 0) << metric.Err;
    boxes = InkscapeBoxes(out);
    EXPECT_NEAR(boxes["piece-1"].Height() - 0.025 / 25.4, tier.TileHeight, 0.001);
    std::ifstream file(out);
    std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find("width=\"609.6000mm\""), std::string::npos);
    EXPECT_EQ(svg.find("transform"), std::string::npos);
}

// What an SVG reader takes for each path's stroke: its own, else its group's; and the texts.
struct SvgStrokes {
    std::map<std::string, std::string> ByPiece;
    std::map<std::string, std::string> PieceLayer;
    std::vector<std::string> Texts;
};

std::string Attribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + key.size();
    return tag.substr(start, tag.find('"', start) - start);
}

SvgStrokes ReadSvgStrokes(const std::string& path) {
    std::ifstream file(path);
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    SvgStrokes read;
    std::vector<std::pair<std::string, std::string>> groups;
    size_t at = 0;
    while ((at = svg.find('<', at)) != std::string::npos) {
        const size_t end = svg.find('>', at);
        const std::string tag = svg.substr(at, end - at + 1);
        if (tag.rfind("<g ", 0) == 0) {
            groups.emplace_back(Attribute(tag, "id"), Attribute(tag, "stroke"));
        } else if (tag == "</g>") {
            groups.pop_back();
        } else if (tag.rfind("<path ", 0) == 0 && !groups.empty()) {
            const std::string own = Attribute(tag, "stroke");
            const std::string id = Attribute(tag, "id");
            read.ByPiece[id] = own.empty() ? groups.back().second : own;
            read.PieceLayer[id] = groups.back().first;
        } else if (tag.rfind("<text ", 0) == 0) {
            read.Texts.push_back(svg.substr(end + 1, svg.find('<', end) - end - 1));
        }
        at = end;
    }
    return read;
}

// Tier 0 in cobalt blue, tier 1 in a yellow too pale to see drawn as it is.
const char* const ColouredShade =
    R"({"format":"frustor-assembly","version":7,"tiers":[)"
    R"({"numTiles":8,"height":10,"topDiameter":3,"bottomDiameter":16,"thickness":0.125,)"
    R"("color":"#0000ff"},)"
    R"({"numTiles":6,"height":3,"topDiameter":2,"bottomDiameter":3,"thickness":0.125,)"
    R"("color":"#ffff00"}]})";

int HexValue(const std::string& hex) {
    return hex.size() == 7 && hex[0] == '#' ? std::stoi(hex.substr(1), nullptr, 16) : -1;
}

TEST_F(ExportCommandTest, OutlinesTakeTheirTiersColoursInSvgAndDxfAndTheColourIsNamed) {
    const std::string input = Dir.filePath("coloured.json").toStdString();
    std::ofstream(input) << ColouredShade;
    const std::string svg = OutPath("coloured.svg");
    CliRun run = Export({input, "-o", svg, "--copies", "all"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const SvgStrokes read = ReadSvgStrokes(svg);
    ASSERT_EQ(read.ByPiece.size(), 16u);
    std::map<std::string, std::set<std::string>> strokes;
    for (const auto& [id, stroke] : read.ByPiece)
        strokes[read.PieceLayer.at(id)].insert(stroke);
    EXPECT_EQ(strokes["tier-0"], std::set<std::string>{"#0000ff"});
    EXPECT_EQ(strokes["top"], std::set<std::string>{"#000000"});
    EXPECT_EQ(strokes["bottom"], std::set<std::string>{"#000000"});
    // The yellow is drawn darker in its own hue: red and green alike, no blue, a line with a
    // contrast of at least 4.5 to 1 against white paper.
    ASSERT_EQ(strokes["tier-1"].size(), 1u);
    const int yellow = HexValue(*strokes["tier-1"].begin());
    const int r = yellow >> 16, g = (yellow >> 8) & 255, b = yellow & 255;
    EXPECT_EQ(r, g);
    EXPECT_EQ(b, 0);
    auto light = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * light(r) + 0.7152 * light(g) + 0.0722 * light(b);
    EXPECT_GE(1.05 / (luminance + 0.05), 4.5);
    EXPECT_GT(r, 90);
    // Every tile's label is followed by the colour it is cut from; templates name none.
    EXPECT_EQ(std::count(read.Texts.begin(), read.Texts.end(), "#0000ff"), 8);
    EXPECT_EQ(std::count(read.Texts.begin(), read.Texts.end(), "#ffff00"), 6);
    EXPECT_EQ(read.Texts.size(), 16u + 14u);

    const QString python = EzdxfPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-ezdxf is not installed; tools/setup.sh installs it";
    const std::string dxf = OutPath("coloured.dxf");
    ASSERT_EQ(Export({input, "-o", dxf}).Code, 0);
    const DxfRead layers = ReadDxf(python, dxf);
    EXPECT_EQ(layers.AuditErrors, 0);
    EXPECT_EQ(layers.AuditFixes, 0);
    // Blue is index 5; the true colour is the SVG's stroke; the templates keep dxflib's black,
    // index 250, and no true colour.
    EXPECT_EQ(layers.LayerColors.at("Tier_0"), std::make_pair(5, 0x0000ff));
    EXPECT_EQ(layers.LayerColors.at("Tier_1").second, yellow);
    EXPECT_EQ(layers.LayerColors.at("Top"), std::make_pair(250, -1));
}

class ExportPdfTest : public ExportCommandTest {
protected:
    // Page page rasterised at dpi in grey without smoothing.
    QImage Raster(const std::string& pdf, int page, int dpi) {
        const QString prefix = Dir.filePath("sheet");
        RunProgram("pdftoppm", {"-r", QString::number(dpi), "-gray", "-aa", "no", "-aaVector", "no",
                                "-f", QString::number(page), "-l", QString::number(page),
                                "-singlefile", "-png", QString::fromStdString(pdf), prefix});
        return QImage(prefix + ".png");
    }
};

bool Dark(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           qGray(image.pixel(x, y)) < 128;
}

// The middle of the run of dark pixels that starts at or after from along a row (dx = 1) or a
// column (dy = 1); -1 when there is none before limit.
double RunMiddle(const QImage& image, int x, int y, int dx, int dy, int limit) {
    int steps = 0;
    while (steps < limit && !Dark(image, x, y)) {
        x += dx;
        y += dy;
        ++steps;
    }
    if (steps >= limit)
        return -1;
    int length = 0;
    while (Dark(image, x, y)) {
        x += dx;
        y += dy;
        ++length;
    }
    return steps + (length - 1) / 2.0;
}

// The calibration box in the band at the foot of a sheet: its leftmost dark column below the
// window, then the middles of its four sides.
void ExpectCalibrationBox(const QImage& page, int dpi, double width, double height, int bandTop) {
    int left = -1;
    const int tall = static_cast<int>(height * dpi * 0.8);
    for (int x = 0; x < page.width() / 2 && left < 0; ++x)
        for (int y = bandTop; y < page.height() && left < 0; ++y)
            if (Dark(page, x, y) && Dark(page, x, y + tall))
                left = x;
    ASSERT_GE(left, 0);
    int top = bandTop;
    while (!Dark(page, left, top))
        ++top;
    // Inside the box, a little right of its left side: the top and the bottom sides.
    const int probeX = left + dpi / 4;
    const double upper = RunMiddle(page, probeX, top - dpi / 20, 0, 1, dpi);
    const double lower =
        upper + 2 + RunMiddle(page, probeX, top - dpi / 20 + int(upper) + 2, 0, 1, 3 * dpi);
    const int probeY = top + static_cast<int>(height * dpi / 2);
    const double west = RunMiddle(page, left - 5, probeY, 1, 0, dpi);
    const double east = west + 2 + RunMiddle(page, left - 5 + int(west) + 2, probeY, 1, 0, 3 * dpi);
    EXPECT_NEAR(lower - upper, height * dpi, 1.0);
    EXPECT_NEAR(east - west, width * dpi, 1.0);
}

TEST_F(ExportPdfTest, TileLargerThanASheetIsReproducedAtScaleOneAcrossTwoSheets) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed; tools/setup.sh installs it";
    // Six tiles from 16 across to 10, 6 high: a tile 9.24 in across its foot, wider than the
    // 8 in a letter sheet shows.
    const std::string big = Dir.filePath("big.json").toStdString();
    std::ofstream(big)
        << R"({"format":"frustor-assembly","version":7,"stretchX":0,"stretchY":0,)"
           R"("decimal":true,"metric":false,"inscribed":true,"interior":true,"mitered":false,)"
           R"("tiers":[{"numTiles":6,"height":6,"topDiameter":10,"bottomDiameter":16,)"
           R"("thickness":0.125}]})";
    const double base = 16 * std::tan(3.14159265358979 / 6);
    const std::string pdf = OutPath("big.pdf");
    CliRun run = Export({big, "-o", pdf, "--format", "pdf", "--items", "tiers", "--stock-width",
                         "12", "--paper", "letter"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_NE(run.Err.find("Sheets: 2 (1 x 2) after a page map\n"), std::string::npos) << run.Err;
    const int dpi = 200;
    // Page 1 is the page map.
    const QImage first = Raster(pdf, 2, dpi), second = Raster(pdf, 3, dpi);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(first.width(), 1700);
    // Letter with a quarter inch kept clear: the window is 8 in across, 10.5 - 0.75 down, and
    // the second sheet starts 8 - 0.5 in further along the stock.
    const int margin = dpi / 4;
    const int windowBottom = margin + static_cast<int>(9.75 * dpi);
    // The foot is the lowest long line in the window of the first sheet.
    int footRow = -1;
    for (int y = windowBottom - 5; y > margin && footRow < 0; --y) {
        int dark = 0;
        for (int x = margin; x < margin + 8 * dpi; ++x)
            dark += Dark(first, x, y) ? 1 : 0;
        if (dark > 4 * dpi)
            footRow = y;
    }
    ASSERT_GT(footRow, 0);
    int footLeft = 0;
    while (!Dark(first, footLeft, footRow))
        ++footLeft;
    int footRight = second.width() - 1;
    while (!Dark(second, footRight, footRow))
        --footRight;
    // Pixels are counted from edge to edge of the 0.01 in line.
    const double measured = (footRight - footLeft + 1) / double(dpi) + 7.5 - 0.01;
    EXPECT_NEAR(measured, base, 1.5 / dpi);

    ExpectCalibrationBox(first, dpi, 2.0, 0.5, windowBottom + 10);
    ExpectCalibrationBox(second, dpi, 2.0, 0.5, windowBottom + 10);
    const QString text = RunProgram("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    EXPECT_TRUE(text.contains("Sheet 1 of 2: Row 1, Column 1"));
    EXPECT_TRUE(text.contains("Sheet 2 of 2: Row 1, Column 2"));
    EXPECT_EQ(text.count("Page map"), 1);
    EXPECT_EQ(text.count("Calibration box 2 in by 1/2 in"), 2);
    // Sheet 2 is cut on its trim line and laid on sheet 1's join line.
    EXPECT_EQ(text.count("join to 2 here"), 2);

    // Metric on A4: a 5 cm square.
    CliRun metric = Export(
        {big, "-o", pdf, "--format", "pdf", "--items", "tiers", "--paper", "a4", "--units", "cm"});
    ASSERT_EQ(metric.Code, 0) << metric.Err;
    const QImage a4 = Raster(pdf, 2, dpi);
    const int a4WindowBottom = margin + static_cast<int>((11.69 - 0.5 - 0.75) * dpi);
    ExpectCalibrationBox(a4, dpi, 5 / 2.54, 1 / 2.54, a4WindowBottom + 10);
}

TEST_F(ExportPdfTest, PrintedOutlinesTakeTheirTiersColoursUnderLegibleLabels) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed; tools/setup.sh installs it";
    const std::string input = Dir.filePath("coloured.json").toStdString();
    std::ofstream(input) << ColouredShade;
    const std::string pdf = OutPath("coloured.pdf");
    const std::string svg = OutPath("coloured.svg");
    ASSERT_EQ(Export({input, "-o", svg}).Code, 0);
    const std::string yellow = ReadSvgStrokes(svg).ByPiece.at("piece-2");
    const int ink = HexValue(yellow);
    CliRun run = Export({input, "-o", pdf, "--paper", "letter"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    const QString prefix = Dir.filePath("colour");
    RunProgram("pdftoppm", {"-r", "100", "-aa", "no", "-aaVector", "no", "-png",
                            QString::fromStdString(pdf), prefix});
    // Pixels of each ink over every printed page: the blue tier, the darkened yellow one, and
    // the black of the templates, the red of the labels.
    int blue = 0, darkYellow = 0, paleYellow = 0, black = 0, red = 0;
    const QStringList pages = QDir(Dir.path()).entryList({"colour*.png"}, QDir::Files);
    ASSERT_GE(pages.size(), 2);
    for (const QString& name : pages) {
        const QImage page(Dir.filePath(name));
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y);
                const int pr = qRed(c), pg = qGreen(c), pb = qBlue(c);
                blue += pr < 40 && pg < 40 && pb > 215;
                darkYellow += std::abs(pr - (ink >> 16)) <= 8 &&
                              std::abs(pg - ((ink >> 8) & 255)) <= 8 && pb < 30;
                paleYellow += pr > 230 && pg > 230 && pb < 30;
                black += pr < 40 && pg < 40 && pb < 40;
                red += pr > 150 && pg < 40 && pb < 40;
            }
    }
    EXPECT_GT(blue, 1000);
    EXPECT_GT(darkYellow, 300);
    EXPECT_EQ(paleYellow, 0);
    EXPECT_GT(black, 1000);
    EXPECT_GT(red, 100);
    // The font joins "ff" into one glyph, which poppler hands back as the ligature.
    const QString text = RunProgram("pdftotext", {QString::fromStdString(pdf), "-"})
                             .replace(QChar(0xfb00), QString("ff"));
    EXPECT_TRUE(text.contains("#0000ff")) << text.toStdString();
    EXPECT_TRUE(text.contains("#ffff00"));
    EXPECT_TRUE(text.contains("T0 tiles 0-7"));
}

// A diameter past the length bound of every value: the tier is refused by the solver with the
// reason, so nothing of it reaches the layout, in any format.
TEST_F(ExportCommandTest, AHugeDesignIsRefusedForItsSizeInEveryFormat) {
    const std::string huge = Dir.filePath("huge13.json").toStdString();
    std::ofstream(huge) << R"({"format":"frustor-assembly","version":7,"tiers":[{"numTiles":8,)"
                           R"("height":4,"topDiameter":1e13,"bottomDiameter":20,)"
                           R"("thickness":0.125}]})";
    const std::string refused =
        "warning: tier 0 is not solved: Top Diameter must be 1000000 inches or less.\n";
    const std::vector<CliArgs> cases = {
        {"--allowance", "0.1"},
        {"--allowance", "-0.01"},
        {"--items", "tiers"},
        {"--items", "top", "--allowance", "0.1"},
        {"--items", "top"},
        {"--copies", "all"},
        {"--tiers", "0", "--allowance", "0.0001"},
    };
    for (const char* ending : {".svg", ".dxf", ".pdf"}) {
        const std::string out = OutPath("huge") + ending;
        for (const CliArgs& extra : cases) {
            CliArgs args = {huge, "-o", out};
            args.insert(args.end(), extra.begin(), extra.end());
            const CliRun run = Export(args);
            EXPECT_EQ(run.Code, CliFailed) << ending << " " << extra[0];
            EXPECT_EQ(run.Err.find(refused), 0u) << ending << ": " << run.Err;
            EXPECT_NE(run.Err.find("error: There is nothing to export.\n"), std::string::npos)
                << ending << ": " << run.Err;
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }
}

TEST_F(ExportCommandTest, TheFormatIsTheOutputsEndingAndAContradictionIsAUsageError) {
    struct Case {
        const char* Name;
        const char* Format;
        int Code;
        const char* Start;
    };
    const std::vector<Case> cases = {
        {"p.svg", "", CliOk, "<?xml"},
        {"P.DXF", "", CliOk, "999\n"},
        {"p.pdf", "", CliOk, "%PDF-"},
        {"p.pdf", "pdf", CliOk, "%PDF-"},
        {"p.txt", "dxf", CliOk, "999\n"},
        {"x.pdf", "svg", CliUsage, "error: --format svg contradicts the ending of "},
        {"p.png", "", CliUsage, "error: the name "},
        {"-", "", CliUsage, "error: -o - needs --format"},
    };
    for (const Case& c : cases) {
        const std::string out = c.Name[0] == '-' ? std::string("-") : OutPath(c.Name);
        CliArgs args = {Input, "-o", out};
        if (*c.Format != 0)
            args.insert(args.end(), {"--format", c.Format});
        const CliRun run = Export(args);
        EXPECT_EQ(run.Code, c.Code) << c.Name << " " << c.Format << ": " << run.Err;
        if (c.Code == CliOk) {
            std::ifstream file(out, std::ios::binary);
            std::string bytes(std::istreambuf_iterator<char>(file), {});
            EXPECT_EQ(bytes.substr(0, std::string(c.Start).size()), c.Start) << c.Name;
        } else {
            EXPECT_EQ(run.Err.find(c.Start), 0u) << run.Err;
            EXPECT_NE(run.Err.find("usage: frustor-cli export"), std::string::npos);
            EXPECT_FALSE(out != "-" && std::filesystem::exists(out)) << c.Name;
        }
    }
    const CliRun named = Export({Input, "-o", OutPath("p.png")});
    EXPECT_EQ(named.Err.substr(0, named.Err.find('\n')),
              "error: the name " + OutPath("p.png") +
                  " ends in none of .svg, .dxf or .pdf; add --format");
}

// Qt's own notes on standard error would come before the report that scripts read.
TEST_F(ExportCommandTest, QtsOwnMessagesStayOutOfTheReportUnlessDebugging) {
    const CliRun run = Export({Input, "-o", OutPath("p.svg")});
    ASSERT_EQ(run.Code, CliOk) << run.Err;
    unsetenv("FRUSTOR_CLI_DEBUG");
    testing::internal::CaptureStderr();
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    setenv("FRUSTOR_CLI_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    qWarning("a note of Qt's");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "debug: qt: a note of Qt's\n");
    unsetenv("FRUSTOR_CLI_DEBUG");
}

TEST_F(ExportCommandTest, BadInputWritesNothingAndKeepsAnOldFile) {
    const std::string out = OutPath("kept.svg");
    struct Case {
        CliArgs Extra;
        int Code;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {{"--allowance", "abc"},
         2,
         "error: --allowance takes a length such as 10.5, 10 1/2 or 26.7cm, not 'abc'"},
        {{"--stock-width", "0"}, 1, "error: The stock width must lie between 0 and 1200."},
        {{"--spacing", "-1"}, 1, "error: The spacing must lie between 0 and 12."},
        {{"--allowance", "-3"}, 1, "error: The allowance leaves nothing of piece T0 tiles 0-7."},
        {{"--tiers", "4"}, 1, "error: There is no tier 4."},
        {{"--stock-width", "5"},
         1,
         "error: T0 tiles 0-7 is wider than the stock, whichever way it lies."},
        {{"--format", "png"}, 2, "error: --format takes svg, dxf or pdf"},
        {{"--copies", "2"}, 2, "error: --copies takes 1 or all"},
        {{"--tiers", "0,,1"}, 2, "error: --tiers takes tier numbers such as 0,2"},
        {{"--items", "lid"}, 2, "error: --items takes tiers, top and bottom"},
    };
    for (const Case& c : cases) {
        std::ofstream(out) << "old";
        CliArgs args = {Input, "-o", out};
        if (c.Extra[0] != "--format")
            args.insert(args.end(), {"--format", "svg"});
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        const CliRun run = Export(args);
        EXPECT_EQ(run.Code, c.Code) << c.Extra[0] << " " << c.Extra[1];
        // Notes on what is left out may come first; the error is the first line that is one.
        const size_t at = run.Err.find("error: ");
        ASSERT_NE(at, std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.substr(at, run.Err.find('\n', at) - at), c.Message);
        std::ifstream kept(out);
        std::string content;
        kept >> content;
        EXPECT_EQ(content, "old");
    }
}

} // namespace
