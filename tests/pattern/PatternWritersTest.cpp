// The writers under a locale whose decimal mark is a comma, and the sheet plan's limits.
#include "pattern/PatternWriters.h"
#include "pattern/PatternSheets.h"

#include <gtest/gtest.h>

#include <clocale>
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

TEST(PatternWritersTest, SheetPlanCoversTheStockAndRefusesAbsurdCounts) {
    struct Case {
        double Width, Length;
        int Rows, Columns;
    };
    // A 600 dpi page 8 by 10.5 in: a window 8 by 7.75 in, stepping 7.5 and 7.25.
    for (const Case& c : std::vector<Case>{{8, 7.75, 1, 1},
                                           {8.01, 7.76, 2, 2},
                                           {15.5, 15, 2, 2},
                                           {15.51, 15.01, 3, 3},
                                           {24, 40, 6, 4}}) {
        CSheetPlan plan;
        std::string error;
        ASSERT_TRUE(PlanSheets(OnePiece(c.Width, c.Length), 600, 4800, 6300, 0.5, plan, error));
        EXPECT_EQ(plan.Rows, c.Rows) << c.Width << " x " << c.Length;
        EXPECT_EQ(plan.Columns, c.Columns) << c.Width << " x " << c.Length;
        EXPECT_GE((plan.Columns - 1) * plan.StepX() + plan.WindowWidth, c.Width);
        EXPECT_GE((plan.Rows - 1) * plan.StepY() + plan.WindowHeight, c.Length);
    }
    CSheetPlan plan;
    std::string error;
    EXPECT_FALSE(PlanSheets(OnePiece(1200, 1000), 600, 4800, 6300, 0.5, plan, error));
    EXPECT_EQ(error, "The pattern would take 138 x 160 sheets; at most 2000 are printed.");
    EXPECT_FALSE(PlanSheets(OnePiece(10, 10), 600, 4800, 2100, 0.5, plan, error));
    EXPECT_EQ(error, "The page is too small for the sheet overlap.");
}

} // namespace
