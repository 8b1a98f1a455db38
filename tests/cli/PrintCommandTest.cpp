// frustor-cli print: the PDF it writes, measured from the PDF itself after rasterising it, so a
// tile that fits the sheet comes out at its real size; and the command's refusals.
#include "cli/CliCommon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace {

struct CliRun {
    int Code;
    std::string Out, Err;
};

CliRun Print(const CliArgs& args) {
    std::ostringstream out, err;
    int code = RunPrintCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// One tier of 8 tiles, 3 inches high, 2 across the top and 4 across the bottom, and a smaller
// tier on it.
const char* const TwoTiers =
    R"({"format":"frustor-assembly","version":7,"stretchX":0,"stretchY":0,"decimal":false,)"
    R"("metric":false,"inscribed":true,"interior":true,"mitered":false,"tiers":[)"
    R"({"numTiles":8,"height":3,"topDiameter":2,"bottomDiameter":4,"thickness":0.125},)"
    R"({"numTiles":8,"height":2,"topDiameter":1,"bottomDiameter":2,"thickness":0.125}]})";

class PrintCommandTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::string Input, Output;

    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Input = Dir.filePath("shade.json").toStdString();
        Output = Dir.filePath("shade.pdf").toStdString();
        std::ofstream(Input) << TwoTiers;
    }

    int PageCount() {
        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(Output)});
        EXPECT_TRUE(info.waitForFinished(30000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        for (const QString& line : text.split('\n'))
            if (line.startsWith("Pages:"))
                return line.mid(6).trimmed().toInt();
        return -1;
    }

    // Page page of the PDF rasterised at dpi, in grey levels without smoothing.
    QImage Raster(int page, int dpi) {
        const QString prefix = Dir.filePath("page");
        QProcess raster;
        raster.start("pdftoppm", {"-r", QString::number(dpi), "-gray", "-aa", "no", "-aaVector",
                                  "no", "-f", QString::number(page), "-l", QString::number(page),
                                  "-singlefile", "-png", QString::fromStdString(Output), prefix});
        EXPECT_TRUE(raster.waitForFinished(60000));
        return QImage(prefix + ".png");
    }
};

// The box of the dark pixels of image at or below row top.
QRect DarkBox(const QImage& image, int top) {
    int left = image.width(), right = -1, upper = image.height(), lower = -1;
    for (int y = top; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                upper = std::min(upper, y);
                lower = std::max(lower, y);
            }
        }
    }
    return QRect(QPoint(left, upper), QPoint(right, lower));
}

TEST_F(PrintCommandTest, ATileThatFitsIsPrintedAtItsRealSize) {
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftoppm").isEmpty());
    const int dpi = 300;
    CliRun run = Print({Input, "-o", Output, "--items", "tiers", "--dpi", "300"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(PageCount(), 2);
    const QImage page = Raster(1, dpi);
    ASSERT_FALSE(page.isNull());
    // Letter paper at 300 pixels an inch.
    EXPECT_EQ(page.width(), 2550);
    EXPECT_EQ(page.height(), 3300);
    // Below the table (3 inches down the sheet) only the tile's outline is drawn; its heavy line
    // is 10 pixels wide, centred on the true edge.
    const QRect outline = DarkBox(page, 3 * dpi);
    const double tileBase = 4 * std::tan(22.5 * 3.14159265 / 180);
    const double tileHeight = std::sqrt(9.0 + 1.0);
    EXPECT_NEAR(outline.width() - 10, tileBase * dpi, 1.0);
    EXPECT_NEAR(outline.height() - 10, tileHeight * dpi, 1.0);
}

TEST_F(PrintCommandTest, AllItemsMakeOnePagePerTierAndFourMore) {
    CliRun run = Print({Input, "-o", Output, "--dpi", "150", "--paper", "a4"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(PageCount(), 6);
    const QImage page = Raster(6, 50);
    // A4 (8.27 by 11.69 inches) at 50 pixels an inch, rounded up by the rasteriser.
    EXPECT_EQ(page.width(), 414);
    EXPECT_EQ(page.height(), 585);
    EXPECT_TRUE(DarkBox(page, 0).isValid());
}

TEST_F(PrintCommandTest, TheLitPageComesLastDarkWithinItsFrameAndIsLeftOutUnlessAsked) {
    CliRun run = Print({Input, "-o", Output, "--items", "lit,color", "--dpi", "100"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    ASSERT_EQ(PageCount(), 2);
    auto mean = [](const QImage& image, const QRect& area) {
        long long sum = 0, n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x, ++n)
                sum += qGray(image.pixel(x, y));
        return n > 0 ? sum / n : -1;
    };
    const QImage color = Raster(1, 50), lit = Raster(2, 50);
    ASSERT_FALSE(lit.isNull());
    // Letter at 50 pixels an inch; the picture lies a quarter inch and 25 device pixels in.
    const QRect middle(60, 60, lit.width() - 120, lit.height() - 120);
    // The colour page is mostly white paper, the lit one mostly the dim room.
    EXPECT_GT(mean(color, middle), 200);
    EXPECT_LT(mean(lit, middle), mean(color, middle) - 80);
    // The room stays inside the picture: the sheet's edge is white.
    for (const QPoint p : {QPoint(3, 3), QPoint(lit.width() - 4, lit.height() - 4)})
        EXPECT_EQ(qGray(lit.pixel(p)), 255) << p.x() << "," << p.y();
    // Printing everything without naming it prints the five pages it always did.
    run = Print({Input, "-o", Output, "--dpi", "100"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(PageCount(), 6);
}

// A file that says Metric without Decimal once printed centimetres in sixteenths ("0 1/16" for
// 0); Metric forces decimals.
TEST_F(PrintCommandTest, MetricWithoutDecimalPrintsDecimalCentimetres) {
    std::ofstream(Input) << R"({"format":"frustor-assembly","version":7,"decimal":false,)"
                            R"("metric":true,"tiers":[{"numTiles":8,"height":3,)"
                            R"("topDiameter":2,"bottomDiameter":4,"thickness":0.125}]})";
    CliRun run = Print({Input, "-o", Output, "--items", "tiers"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(Output), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(page.contains(QStringLiteral("10.16"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("0.318"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("/16"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("1/8"))) << page.toStdString();
}

// A mitered tier's three views do not show the tile at full size; the page says so in words
// another program reads off it.
TEST_F(PrintCommandTest, AMiteredPageSaysItsViewsAreScaledAndWhereTheFullSizeIs) {
    std::ofstream(Input) << R"({"format":"frustor-assembly","version":7,"mitered":true,)"
                            R"("tiers":[{"numTiles":8,"height":10,)"
                            R"("topDiameter":3,"bottomDiameter":16,"thickness":0.25}]})";
    CliRun run = Print({Input, "-o", Output, "--items", "tiers", "--dpi", "150"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(Output), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    // The font sets "fi" as one ligature glyph, which the reader gives back as U+FB01.
    const QString page = QString::fromUtf8(text.readAllStandardOutput())
                             .replace(QChar(0xFB01), QStringLiteral("fi"))
                             .simplified();
    EXPECT_TRUE(
        page.contains(QStringLiteral("The three views are scaled to fit the page: not full size.")))
        << page.toStdString();
    EXPECT_TRUE(
        page.contains(QStringLiteral("Full-size patterns: File > Export Cutting Patterns...")))
        << page.toStdString();
}

TEST_F(PrintCommandTest, RefusalsWriteNoFileAndKeepAnOldOne) {
    std::ofstream(Output) << "old";
    const std::string damaged = Dir.filePath("damaged.json").toStdString();
    std::ofstream(damaged) << "{\"format\":";
    struct Case {
        CliArgs Args;
        int Code;
    };
    const std::vector<Case> cases = {
        {{damaged, "-o", Output}, 1},
        {{Dir.filePath("missing.tir").toStdString(), "-o", Output}, 1},
        {{Input, "-o", Output, "--items", "tiers,lid"}, 2},
        {{Input, "-o", Output, "--items", ""}, 2},
        {{Input, "-o", Output, "--dpi", "10"}, 2},
        {{Input, "-o", Output, "--dpi", "600x"}, 2},
        {{Input, "-o", Output, "--paper", "legal"}, 2},
        {{Input}, 2},
        {{"-o", Output}, 2},
    };
    for (const Case& c : cases) {
        CliRun run = Print(c.Args);
        EXPECT_EQ(run.Code, c.Code) << c.Args[0];
        EXPECT_NE(run.Err.find("error: "), std::string::npos);
        std::ifstream file(Output);
        std::string content((std::istreambuf_iterator<char>(file)), {});
        EXPECT_EQ(content, "old");
    }
}

} // namespace
