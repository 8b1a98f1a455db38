// frustor-cli render: the picture of an assembly file in a PNG image, its options and its
// refusals.
#include "cli/CliCommon.h"

#include "document/AssemblyFile.h"
#include "model/Assembly.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What one command run leaves behind: its exit code and the text of both output streams.
struct CliRun {
    int Code;
    std::string Out, Err;
};

// Runs the command in this process with string streams in place of the console, so a test can
// check the messages exactly. The picture itself does not come back here; it goes through the disk
// and is read with Load.
CliRun Render(const CliArgs& args) {
    std::ostringstream out, err;
    const int code = RunRenderCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// Written as 0xRRGGBB without alpha, so a pixel must be masked with 0xffffff before it is compared
// with one of these.
const unsigned Grey = 0xc0c0c0, Yellow = 0xffff00, White = 0xffffff, Black = 0x000000;

// Each test writes a lamp to File(), has the command draw it to Image() and examines the pixels
// read back. Both paths are fixed for the test, so a second Render overwrites the first picture:
// load or count before rendering again.
class RenderCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dir is a path prefix, not a folder; File and Image append their extensions to it. The
        // process id keeps test processes running at the same time off each other's files. It must
        // be set before Image() is called.
        Dir = ::testing::TempDir() + "frustor-render-" + std::to_string(getpid());
        // A picture left by an earlier run would make a refusal look as if it had written one.
        std::remove(Image().c_str());
    }
    void TearDown() override {
        std::remove(Image().c_str());
        std::remove(File().c_str());
    }
    std::string File() const { return Dir + ".json"; }
    std::string Image() const { return Dir + ".png"; }

    // A lampshade: a short skirt, the main cone and a crown.
    void WriteLampshade(bool unsolvableMiddle = false, int tiers = 3) {
        Assembly lamp;
        // Starts from no tiers, so that tier i is row i of specs whatever a new Assembly holds.
        lamp.Tiers.clear();
        // Each row is panels, height, top diameter, bottom diameter, from the lowest tier up.
        // Neighbours share a diameter: the skirt's top of 14 is the cone's bottom, and the cone's
        // top of 6 is the crown's bottom. With three rows, tiers may be at most 3.
        const double specs[3][4] = {{12, 3, 14, 12}, {12, 7, 6, 14}, {12, 3, 3, 6}};
        for (int i = 0; i < tiers; ++i) {
            Tier tier;
            tier.NumTiles = specs[i][0];
            tier.Height = specs[i][1];
            tier.TopDiameter = specs[i][2];
            tier.BottomDiameter = specs[i][3];
            tier.Color = lamp.TierColor;
            lamp.Tiers.push_back(tier);
        }
        // Two panels enclose nothing, so this tier cannot be solved. It needs a lamp of at least
        // two tiers.
        if (unsolvableMiddle)
            lamp.Tiers[1].NumTiles = 2;
        std::string error;
        // ASSERT_TRUE returns from the function it stands in, which is why this helper must return
        // void.
        ASSERT_TRUE(WriteAssemblyFile(File(), lamp, error)) << error;
    }
    // Gives a null image when the file is missing or unreadable, which the refusal test relies on.
    QImage Load() const { return QImage(QString::fromStdString(Image())); }
    // The colours inside the drawing rectangle, edge left out.
    static std::set<unsigned> Colours(const QImage& image) {
        std::set<unsigned> colours;
        for (int y = 8; y < image.height() - 8; ++y)
            for (int x = 8; x < image.width() - 8; ++x)
                colours.insert(image.pixel(x, y) & 0xffffff);
        return colours;
    }
    // Unlike Colours, this scans the whole image, so the white margin counts too.
    static int Count(const QImage& image, unsigned colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xffffff) == colour ? 1 : 0;
        return n;
    }

    std::string Dir;
};

TEST_F(RenderCommandTest, DrawsTheLampshadeAsTheWindowWould) {
    WriteLampshade();
    const CliRun run = Render({File(), "-o", Image(), "--elevation", "-20", "--tier", "1"});
    ASSERT_EQ(run.Code, CliOk) << run.Err;
    EXPECT_EQ(run.Out, "");
    const QImage image = Load();
    ASSERT_EQ(image.size(), QSize(800, 600));
    // The drawing rectangle is the image less 4 pixels, with its bump edge.
    EXPECT_EQ(image.pixel(3, 300) & 0xffffff, White);
    // Columns 4 and 795 are the first and last of the rectangle (800 - 4 - 1 = 795): light edge on
    // the left, dark on the right.
    EXPECT_EQ(image.pixel(4, 300) & 0xffffff, 0xe3e3e3u);
    EXPECT_EQ(image.pixel(795, 300) & 0xffffff, 0x696969u);
    // The rotation arrows in the lower left corner: the left arrow's tip.
    EXPECT_EQ(image.pixel(8, 574) & 0xffffff, Black);
    // Shaded tiers, the selected one yellow.
    const std::set<unsigned> colours = Colours(image);
    // Without lighting only four plain colours appear, so more than eight shows that the tiers are
    // shaded.
    EXPECT_GT(colours.size(), 8u);
    EXPECT_GT(Count(image, White), 100000);
}

TEST_F(RenderCommandTest, OptionsChangeThePicture) {
    WriteLampshade();
    // Highlight true demands some yellow; false leaves it unchecked. OnlyPlainColours demands that
    // every pixel inside the edge is one of the four constants.
    struct Case {
        CliArgs Options;
        bool Highlight;
        bool OnlyPlainColours;
    };
    // The third row expects yellow although it names no tier. The last shows that angles past a
    // full turn or past the vertical are accepted.
    const std::vector<Case> cases = {
        {{"--no-light", "--tier", "2"}, true, true},
        {{"--no-light", "--outline"}, false, true},
        {{"--no-light", "--wireframe", "--skin-only"}, true, false},
        {{"--exploded", "--azimuth", "400", "--elevation", "120"}, false, false},
    };
    for (const Case& c : cases) {
        CliArgs args = {File(), "-o", Image(), "--size", "400x300"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        const CliRun run = Render(args);
        ASSERT_EQ(run.Code, CliOk) << run.Err;
        const QImage image = Load();
        ASSERT_EQ(image.size(), QSize(400, 300));
        const std::set<unsigned> colours = Colours(image);
        if (c.OnlyPlainColours) {
            for (unsigned colour : colours)
                EXPECT_TRUE(colour == Grey || colour == Yellow || colour == White ||
                            colour == Black)
                    << std::hex << colour;
        }
        // Looks at the second option only, so --outline must stay second in its row and every row
        // needs at least two entries.
        if (c.Options[1] == "--outline")
            EXPECT_EQ(Count(image, Grey) + Count(image, Yellow), 0);
        if (c.Highlight)
            EXPECT_GT(Count(image, Yellow), 0);
    }
}

TEST_F(RenderCommandTest, WireframeFillsLessThanSolid) {
    WriteLampshade();
    // Without lighting the fill is one flat grey, so counting grey pixels measures the filled
    // area.
    ASSERT_EQ(Render({File(), "-o", Image(), "--no-light"}).Code, CliOk);
    const int solid = Count(Load(), Grey);
    ASSERT_EQ(Render({File(), "-o", Image(), "--no-light", "--wireframe"}).Code, CliOk);
    const int wire = Count(Load(), Grey);
    EXPECT_GT(solid, 0);
    EXPECT_LT(wire, solid);
    EXPECT_GT(wire, 0) << "the first tile of every tier is still filled";
}

TEST_F(RenderCommandTest, OneTierIsNeverHighlighted) {
    WriteLampshade(false, 1);
    ASSERT_EQ(Render({File(), "-o", Image(), "--no-light", "--tier", "0"}).Code, CliOk);
    const QImage image = Load();
    EXPECT_EQ(Count(image, Yellow), 0);
    // Shows the tier was drawn, so the absence of yellow does not come from an empty picture.
    EXPECT_GT(Count(image, Grey), 1000);
}

TEST_F(RenderCommandTest, AnUnsolvableTierIsLeftOutWithAWarning) {
    WriteLampshade(true);
    const CliRun run = Render({File(), "-o", Image()});
    EXPECT_EQ(run.Code, CliOk);
    // Tiers are numbered from 0, so the middle one is tier 1. The run still succeeds because the
    // other two can be drawn.
    EXPECT_NE(run.Err.find("warning: tier 1 is left out: # of Panels must be a whole number 3 or "
                           "greater."),
              std::string::npos)
        << run.Err;
    EXPECT_FALSE(Load().isNull());
}

TEST_F(RenderCommandTest, LitPictureIsDarkWithTheLampGlowingAndMovesWithTheBulb) {
    WriteLampshade();
    ASSERT_EQ(Render({File(), "-o", Image(), "--size", "400x300"}).Code, CliOk);
    const QImage plain = Load();
    // Mean of the three channels, 0 to 255, inside the edge. At 400x300 that is 384 x 284 = 109056
    // pixels, so the sum is divided by 327168. The image must be more than 16 pixels each way.
    auto brightness = [](const QImage& image) {
        long long sum = 0;
        for (int y = 8; y < image.height() - 8; ++y)
            for (int x = 8; x < image.width() - 8; ++x) {
                const QRgb p = image.pixel(x, y);
                sum += qRed(p) + qGreen(p) + qBlue(p);
            }
        return sum / (3LL * (image.width() - 16) * (image.height() - 16));
    };
    // Filled in the order of the options below, and the checks go by index: 0 default, 1 and 2 the
    // two bulb heights, 3 dark room, 4 day.
    std::vector<QImage> pictures;
    for (const CliArgs& options :
         {CliArgs{"--lit"}, CliArgs{"--lit", "--bulb", "1"}, CliArgs{"--lit", "--bulb", "20cm"},
          CliArgs{"--lit", "--room", "dark"}, CliArgs{"--lit", "--room", "day"}}) {
        CliArgs args = {File(), "-o", Image(), "--size", "400x300"};
        args.insert(args.end(), options.begin(), options.end());
        const CliRun run = Render(args);
        ASSERT_EQ(run.Code, CliOk) << run.Err;
        EXPECT_EQ(run.Err, "");
        pictures.push_back(Load());
        ASSERT_EQ(pictures.back().size(), QSize(400, 300));
    }
    // The ordinary picture is mostly white; the lit one in a dim room mostly dark, darker still
    // in a dark room and lighter by day.
    EXPECT_GT(brightness(plain), 200);
    EXPECT_LT(brightness(pictures[0]), 110);
    EXPECT_LT(brightness(pictures[3]), brightness(pictures[0]));
    EXPECT_GT(brightness(pictures[4]), brightness(pictures[0]) + 60);
    // The bulb's height changes the light.
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
}

TEST_F(RenderCommandTest, HelpSaysWhichWayEachAngleTurns) {
    for (const char* option : {"--help", "-h"}) {
        const CliRun run = Render({option});
        EXPECT_EQ(run.Code, CliOk);
        // rfind from position 0 can match only at the start, so this tests a prefix. Help goes to
        // standard output and needs no file.
        EXPECT_EQ(run.Out.rfind("usage: frustor-cli render FILE", 0), 0u) << run.Out;
        EXPECT_NE(run.Out.find("clockwise as seen from above"), std::string::npos) << run.Out;
        EXPECT_NE(run.Out.find("a positive angle looks from below"), std::string::npos) << run.Out;
        EXPECT_TRUE(run.Err.empty());
    }
}

// The lamp on disk is valid, so each row fails for its own reason: CliUsage for wrong arguments,
// CliFailed when a file cannot be read or written.
TEST_F(RenderCommandTest, RefusesBadUsage) {
    WriteLampshade();
    struct Case {
        CliArgs Args;
        int Code;
        std::string Error;
    };
    // Error need only be the start of the message. The --tier rows sit just outside the three-tier
    // lamp's range of 0 to 2.
    const std::vector<Case> cases = {
        {{}, CliUsage, "error: no file given"},
        {{File()}, CliUsage, "error: no output image given (-o OUT.png)"},
        {{File(), "-o"}, CliUsage, "error: -o needs a file name"},
        {{File(), "-o", Image(), "--size", "10x10"}, CliUsage, "error: --size takes WxH"},
        {{File(), "-o", Image(), "--size", "800"}, CliUsage, "error: --size takes WxH"},
        {{File(), "-o", Image(), "--size", "9000x600"}, CliUsage, "error: --size takes WxH"},
        {{File(), "-o", Image(), "--size", "80ax600"}, CliUsage, "error: --size takes WxH"},
        {{File(), "-o", Image(), "--azimuth", "north"}, CliUsage, "error: --azimuth takes"},
        {{File(), "-o", Image(), "--elevation", "nan"}, CliUsage, "error: --elevation takes"},
        {{File(), "-o", Image(), "--tier", "3"}, CliUsage, "error: --tier must lie from 0 to 2"},
        {{File(), "-o", Image(), "--tier", "-1"}, CliUsage, "error: --tier must lie from 0 to 2"},
        {{File(), "-o", Image(), "--shiny"}, CliUsage, "error: unknown argument '--shiny'"},
        {{File(), "-o", Image(), "--bulb", "4"},
         CliUsage,
         "error: --bulb and --room go with --lit"},
        {{File(), "-o", Image(), "--room", "dim"}, CliUsage, "error: --bulb and --room go with"},
        {{File(), "-o", Image(), "--lit", "--room", "bright"}, CliUsage, "error: --room takes"},
        {{File(), "-o", Image(), "--lit", "--bulb", "4x"},
         CliUsage,
         "error: --bulb takes a length such as 10.5, 10 1/2 or 26.7cm, not '4x'"},
        {{File(), "-o", Image(), "--lit", "--bulb", "4,5"},
         CliUsage,
         "error: --bulb takes a length"},
        {{File(), "-o", Image(), "--lit", "--bulb", "-1"}, CliUsage, "error: --bulb is a height"},
        {{File(), "-o", Image(), "--lit", "--outline"}, CliUsage, "error: --lit shows the glass"},
        {{File(), File(), "-o", Image()}, CliUsage, "error: only one file is read"},
        {{Dir + "-missing.tir", "-o", Image()}, CliFailed, "error: "},
        {{File(), "-o", Dir + "-no-such-folder/out.png"},
         CliFailed,
         "error: " + Dir + "-no-such-folder/out.png: cannot write: No such file or directory"},
    };
    for (const Case& c : cases) {
        const CliRun run = Render(c.Args);
        EXPECT_EQ(run.Code, c.Code) << run.Err;
        EXPECT_EQ(run.Err.rfind(c.Error, 0), 0u) << run.Err;
    }
    // One check covers every row, since SetUp removed any old picture and no row deletes one.
    EXPECT_TRUE(Load().isNull()) << "nothing was written";
}

} // namespace
