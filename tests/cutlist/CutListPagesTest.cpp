// The printed cut list: how the rows spread over pages, the headings on every page, the totals
// at the end, and a smaller text for a table wider than the page.
#include "cutlist/CutListPages.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

CCutListTable TableOf(int rows) {
    CCutListTable table;
    table.Header = {"Tier", "Tile Area (in\xC2\xB2)", "Color"};
    for (int k = 0; k < rows; ++k)
        table.Cells.push_back({std::to_string(k), "12.50", "#c0c0c0"});
    table.Totals = {"Pieces: 8", "Foil: 20 in"};
    return table;
}

std::vector<std::string> TextsOf(const CRecordingDeviceContext& dc) {
    std::vector<std::string> texts;
    for (const DcCall& call : dc.CallsOf(DcOp::DrawText))
        texts.push_back(call.Text);
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(CutListPagesTest, RowsRunOnToFurtherPagesUnderTheHeadingsAgain) {
    const CCutListTable table = TableOf(100);
    CRecordingDeviceContext measure(true);
    // 16-pixel text lines are 20 apart: 5 lines of title and headings, 45 lines below them.
    CCutListPages pages(table, measure, 2000, 1000);
    // 100 rows, an empty line and 2 totals: 103 lines, 45 to a page.
    ASSERT_EQ(pages.PageCount(), 3);
    int rowsSeen = 0;
    for (int page = 1; page <= 3; ++page) {
        CRecordingDeviceContext dc(true);
        pages.DrawPage(dc, page);
        const std::vector<std::string> texts = TextsOf(dc);
        EXPECT_TRUE(Has(texts, "Cut List")) << page;
        EXPECT_TRUE(Has(texts, "Page " + std::to_string(page) + " of 3")) << page;
        EXPECT_TRUE(Has(texts, "Tile Area")) << page;
        EXPECT_TRUE(Has(texts, "(in\xC2\xB2)")) << page;
        EXPECT_EQ(Has(texts, "Pieces: 8"), page == 3) << page;
        for (const DcCall& call : dc.CallsOf(DcOp::DrawText)) {
            if (call.Text == "#c0c0c0") {
                ++rowsSeen;
                EXPECT_LE(call.Rect.Bottom, 1000) << page;
            }
        }
    }
    EXPECT_EQ(rowsSeen, 100);
    CRecordingDeviceContext none(true);
    pages.DrawPage(none, 4);
    EXPECT_TRUE(none.Calls.empty());
}

TEST(CutListPagesTest, ATableWiderThanThePageIsPrintedSmaller) {
    CCutListTable table = TableOf(3);
    CRecordingDeviceContext dc(true);
    dc.DpiX = dc.DpiY = 600;
    const CCutListPages wide(table, dc, 4000, 4000);
    EXPECT_EQ(wide.FontHeight(), 600 * 9 / 72);
    // The recording surface measures 8 pixels a character whatever the font: no size makes
    // these columns fit, so the text stops at the smallest readable size.
    table.Header.push_back(std::string(600, 'x'));
    const CCutListPages narrow(table, dc, 4000, 4000);
    EXPECT_EQ(narrow.FontHeight(), 600 * 4 / 72);
    EXPECT_EQ(narrow.PageCount(), 1);
}

// The tier column (4 characters and 8 pixels of padding: 40) and nine of 8 characters (72 each):
// 688 pixels, too wide for a 500-pixel page at any size on a surface that measures every font
// alike. They go in two bands, the tier and six columns (472), then the tier and three, every
// column once; the title and settings on the page, and a long total cut to the page's width.
TEST(CutListPagesTest, ATableTooWideAtAReadableSizeIsPrintedInBandsOfColumns) {
    CCutListTable table;
    table.Header = {"Tier"};
    for (int c = 1; c < 10; ++c)
        table.Header.push_back("Column " + std::to_string(c) + " (in)");
    for (int r = 0; r < 3; ++r) {
        table.Cells.push_back({std::to_string(r)});
        for (int c = 1; c < 10; ++c)
            table.Cells.back().push_back("r" + std::to_string(r) + "c" + std::to_string(c));
    }
    table.Totals = {"Pieces: 36",
                    std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(30, 'c')};
    CCutListHeading heading;
    heading.Title = "lamp.tir - Cut List";
    heading.Lines = {"Units: in, fractions to 1/16"};
    CRecordingDeviceContext measure(true);
    measure.DpiX = measure.DpiY = 144;
    const CCutListPages pages(table, measure, 500, 2000, heading);
    EXPECT_EQ(pages.FontHeight(), 144 * 9 / 72);
    EXPECT_EQ(pages.BandCount(), 2);
    ASSERT_EQ(pages.PageCount(), 1);
    CRecordingDeviceContext dc(true);
    pages.DrawPage(dc, 1);
    std::map<std::string, int> count;
    int rightmost = 0;
    for (const DcCall& call : dc.CallsOf(DcOp::DrawText)) {
        ++count[call.Text];
        if (call.Text != "Page 1 of 1")
            rightmost =
                std::max(rightmost, call.Rect.Left + 8 * static_cast<int>(call.Text.size()));
    }
    EXPECT_EQ(count["lamp.tir - Cut List"], 1);
    EXPECT_EQ(count["Units: in, fractions to 1/16"], 1);
    EXPECT_EQ(count["Tier"], 2);
    for (int c = 1; c < 10; ++c)
        EXPECT_EQ(count["Column " + std::to_string(c)], 1) << c;
    EXPECT_EQ(count["r2c9"], 1);
    EXPECT_EQ(count["2"], 2);
    EXPECT_EQ(count[std::string(30, 'a') + " " + std::string(30, 'b')], 1);
    EXPECT_EQ(count[std::string(30, 'c')], 1);
    EXPECT_LE(rightmost, 500);
}

} // namespace
