// The writers under a locale whose decimal mark is a comma, and the sheet plan's limits.
#include "pattern/PatternWriters.h"
#include "pattern/PatternInk.h"
#include "pattern/PatternSheets.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <string>

namespace {

CPatternLayout OnePiece(double width, double length) {
    CPatternLayout layout;
    layout.StockWidth = width;
    layout.Length = length;
    CPlacedPiece p;
    p.Piece.Layer = "Tier 0";
    p.Piece.Label = "T0-0";
    p.Piece.Outline = {{0.5, 0.25}, {2.75, 0.25}, {2.0, 1.5}};
    p.LabelAt = {1.75, 0.75};
    layout.Pieces.push_back(p);
    return layout;
}

TEST(PatternWritersTest, NumbersKeepTheirPointUnderACommaLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old != nullptr ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed; tools/setup.sh makes it";
    const CPatternLayout layout = OnePiece(24, 1.75);
    const std::string svg = PatternSvgText(layout, false, true);
    const std::string dxf = PatternDxfText(layout, false, true);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NE(svg.find("M 0.50000,1.50000 L 2.75000,1.50000 L 2.00000,0.25000 Z"),
              std::string::npos)
        << svg;
    EXPECT_NE(dxf.find("\n 10\n2.750000\n 20\n0.250000\n"), std::string::npos);
    EXPECT_EQ(dxf.find(','), std::string::npos);
}

CPlacedPiece Rectangle(double x0, double y0, double x1, double y1, const std::string& label) {
    CPlacedPiece p;
    p.Piece.Layer = "Tier 0";
    p.Piece.Label = label;
    p.Piece.Outline = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    p.LabelAt = {(x0 + x1) / 2, (y0 + y1) / 2};
    return p;
}

// A frame of four bars round a 30 in square: its middle holds no line.
CPatternLayout Frame() {
    CPatternLayout layout;
    layout.StockWidth = 48;
    layout.Length = 40;
    layout.Pieces = {Rectangle(0, 39.5, 30, 40, "top"), Rectangle(0, 10, 0.5, 40, "left"),
                     Rectangle(29.5, 10, 30, 40, "right"), Rectangle(0, 10, 30, 10.5, "foot")};
    return layout;
}

// A 600 dpi page of 8 by 10.5 in: windows of 8 by 9.75 in, stepping 7.5 and 9.25.
constexpr int Dpi = 600, PageWidth = 4800, PageHeight = 6300;

TEST(PatternWritersTest, SheetsCoverThePiecesNotTheStockAndSkipThoseWithoutALine) {
    CSheetPlan plan;
    std::string error;
    // A small piece on a vast stock is one sheet.
    ASSERT_TRUE(PlanSheets(OnePiece(1200, 1000), Dpi, PageWidth, PageHeight, 0.5, plan, error));
    EXPECT_EQ(plan.Rows * plan.Columns, 1);
    EXPECT_EQ(plan.Sheets, std::vector<int>{0});
    EXPECT_FALSE(HasPageMap(plan));
    EXPECT_EQ(SheetReport(plan), "Sheets: 1 (1 x 1)");

    // The frame spans 30.02 in with its pen: 4 columns (8 + 3 x 7.5 = 30.5) and 4 rows
    // (9.75 + 3 x 9.25 = 37.5); the four middle cells see no line.
    const CPatternLayout frame = Frame();
    ASSERT_TRUE(PlanSheets(frame, Dpi, PageWidth, PageHeight, 0.5, plan, error));
    EXPECT_EQ(plan.Columns, 4);
    EXPECT_EQ(plan.Rows, 4);
    EXPECT_NEAR(plan.Left, -0.01, 1e-12);
    EXPECT_NEAR(plan.Top, 40.01, 1e-12);
    EXPECT_EQ(plan.Sheets, (std::vector<int>{0, 1, 2, 3, 4, 7, 8, 11, 12, 13, 14, 15}));
    EXPECT_EQ(plan.SheetAt(1, 1), -1);
    EXPECT_EQ(plan.SheetAt(2, 0), 6);
    EXPECT_EQ(SheetReport(plan), "Sheets: 12 (4 x 4, 4 skipped) after a page map");
    // Each sheet holds only the pieces with a line on it: the left bar alone at row 2,
    // column 1; top and left at the corner; the foot along the last row.
    EXPECT_EQ(plan.SheetPieces[4], std::vector<int>{1});
    EXPECT_EQ(plan.SheetPieces[0], (std::vector<int>{0, 1}));
    EXPECT_EQ(plan.SheetPieces[9], std::vector<int>{3});
    EXPECT_EQ(SheetTitle(plan, 6), "Sheet 7 of 12: Row 3, Column 1");
}

TEST(PatternWritersTest, ASheetDrawsItsOwnPiecesItsTrimLineAndWhereItsNeighboursJoin) {
    const CPatternLayout frame = Frame();
    CSheetPlan plan;
    std::string error;
    ASSERT_TRUE(PlanSheets(frame, Dpi, PageWidth, PageHeight, 0.5, plan, error));
    // Sheet 5: row 2, column 1. Above it sheet 1, below it sheet 7, to its right a skipped
    // cell.
    CRecordingDeviceContext dc(true);
    DrawPatternSheet(dc, plan, frame, 4, false, true);
    int outlines = 0;
    std::vector<std::string> texts;
    for (const DcCall& call : dc.Calls) {
        if (call.Op == DcOp::Polyline && call.PenColor == 0 && call.PenWidth == 6)
            ++outlines;
        if (call.Op == DcOp::DrawText)
            texts.push_back(call.Text);
    }
    EXPECT_EQ(outlines, 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "left"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "top"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "join to 7 here"), 2);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("join to", 0) == 0; }),
              2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sheet 5 of 12: Row 2, Column 1"), 1);
    // The trim line at the middle of the overlap with sheet 1: 0.25 in below the window's top,
    // dashed right across.
    bool trim = false;
    for (const DcCall& call : dc.Calls)
        if (call.Op == DcOp::Polyline && call.Points.size() == 2 && call.Points[0].Y == 150 &&
            call.Points[1].Y == 150 && call.Points[0].X == 0 && call.Points[1].X == 4800)
            trim = true;
    EXPECT_TRUE(trim);

    CRecordingDeviceContext map(true);
    DrawPageMap(map, plan, frame);
    std::vector<std::string> cells;
    for (const DcCall& call : map.Calls)
        if (call.Op == DcOp::DrawText)
            cells.push_back(call.Text);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), "skipped"), 4);
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(std::count(cells.begin(), cells.end(), std::to_string(k)), 1) << k;
}

TEST(PatternWritersTest, SheetPlanRefusesAbsurdCountsAndPagesTooSmall) {
    // A square in every cell of a 160 by 13 grid, each inside one window only.
    CPatternLayout layout;
    layout.StockWidth = 1200;
    layout.Length = 120;
    layout.Pieces.push_back(Rectangle(0.01, 119.79, 0.21, 119.99, "anchor"));
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 160; ++c) {
            const double x = 3 + 7.5 * c, top = 120 - 3 - 9.25 * r;
            layout.Pieces.push_back(Rectangle(x, top - 0.2, x + 0.2, top, "square"));
        }
    CSheetPlan plan;
    std::string error;
    EXPECT_FALSE(PlanSheets(layout, Dpi, PageWidth, PageHeight, 0.5, plan, error));
    EXPECT_EQ(error, "The pattern would take 2080 sheets; at most 2000 are printed.");
    EXPECT_FALSE(PlanSheets(OnePiece(10, 10), Dpi, PageWidth, 1200, 0.5, plan, error));
    EXPECT_EQ(error, "The page is too small for the sheet overlap.");
}

// sRGB's relative luminance and the contrast with white paper, from their published formulas.
double ChannelLight(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Luminance(COLORREF c) {
    return 0.2126 * ChannelLight(RedOf(c)) + 0.7152 * ChannelLight(GreenOf(c)) +
           0.0722 * ChannelLight(BlueOf(c));
}
double ContrastOnWhite(COLORREF c) {
    return 1.05 / (Luminance(c) + 0.05);
}

TEST(PatternWritersTest, OutlineInkIsTheColourUnlessTooPaleThenDarkenedInItsOwnHue) {
    // Dark colours are drawn as they are; pale ones are darkened to 4.5:1 against white (the
    // contrast asked of text) and no further, with their channels in the same proportion.
    const COLORREF dark[] = {Rgb(0, 0, 255), Rgb(0, 0, 0), Rgb(139, 69, 19), Rgb(0, 100, 0),
                             Rgb(118, 118, 118)};
    for (COLORREF c : dark)
        EXPECT_EQ(OutlineInk(c), c) << std::hex << c;
    const COLORREF pale[] = {Rgb(255, 255, 255), Rgb(255, 255, 0),   Rgb(192, 192, 192),
                             Rgb(255, 0, 0),     Rgb(144, 238, 144), Rgb(255, 200, 220)};
    for (COLORREF c : pale) {
        const COLORREF ink = OutlineInk(c);
        EXPECT_GE(ContrastOnWhite(ink), 4.5) << std::hex << c;
        // No darker than it must be: a channel rounded down by a 255th moves the contrast by
        // less than a tenth.
        EXPECT_LT(ContrastOnWhite(ink), 4.6) << std::hex << c;
        const double k = Luminance(ink) / Luminance(c);
        for (auto channel : {RedOf, GreenOf, BlueOf})
            EXPECT_NEAR(ChannelLight(channel(ink)), k * ChannelLight(channel(c)), 0.004)
                << std::hex << c;
    }
    // White and the default tier grey become the same mid grey: a line that shows.
    EXPECT_EQ(RedOf(OutlineInk(Rgb(255, 255, 255))), GreenOf(OutlineInk(Rgb(255, 255, 255))));
    EXPECT_LT(RedOf(OutlineInk(Rgb(192, 192, 192))), 128);
}

} // namespace
