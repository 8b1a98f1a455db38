// Where the main window opens from its stored position, and where new document windows go.
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Table-driven checks of window placement, with no window created. Stored text goes through
// RestoreMainWindow and comes out as a position and size, or as a fallback size whose position is
// left to the system. The same rectangle text is formatted and parsed back. For document windows,
// a cascade object hands out offsets that PlaceDocumentFrame uses, so its state decides where the
// next frame lands.
struct RestoreCase {
    const char* Stored;
    int FullWidth, FullHeight;
    bool SystemPosition;
    int X, Y, Width, Height;
};

// Stored text is left, top, right, bottom, so "10, 20, 810, 620" means 800 x 600 at 10, 20. A
// right edge of 1700 exceeds 1024, so that window keeps its size but moves to the corner. The
// fallback is three quarters of the resolution, not of the full-screen area: 768 * 3 / 4 = 576,
// where 740 would give 555.
TEST(MainWindowPlacement, RestoresClampsOrFallsBackToThreeQuarters) {
    // Screen resolution 1024 x 768 in every row; the full-screen area varies.
    const std::vector<RestoreCase> cases = {
        {"10, 20, 810, 620", 1024, 740, false, 10, 20, 800, 600},
        {"900, 100, 1700, 700", 1024, 740, false, 0, 0, 800, 600},
        {"100, 300, 500, 800", 1024, 740, false, 0, 0, 400, 500},
        {"0, 0, 0, 0", 1024, 740, true, 0, 0, 768, 576},
        {"50, 50, 40, 90", 1024, 740, true, 0, 0, 768, 576},
        {"50, 90, 60, 90", 1024, 740, true, 0, 0, 768, 576},
        {"not a rectangle", 1024, 740, true, 0, 0, 768, 576},
        {"10, 20, 810", 1024, 740, true, 0, 0, 768, 576},
        {"", 1024, 740, true, 0, 0, 768, 576},
        {"  -5,  -6,  400,  300", 1024, 740, false, -5, -6, 405, 306},
        // Damaged values whose sizes lie beyond any window's, with no overflow on the way.
        {"-2147483648, 0, 2147483647, 100", 1024, 740, true, 0, 0, 768, 576},
        {"-2147483648, -2147483648, 1000, 700", 1024, 740, true, 0, 0, 768, 576},
        {"0, -2147483648, 800, 2147483647", 1024, 740, true, 0, 0, 768, 576},
        {"2147483647, 2147483647, -2147483648, -2147483648", 1024, 740, true, 0, 0, 768, 576},
        // Sizes beyond the screen are cut to it, and the window starts in the corner.
        {"-2147483647, 0, 0, 600", 1024, 740, false, 0, 0, 1024, 600},
        {"10, 20, 2147483647, 620", 1024, 740, false, 0, 0, 1024, 600},
        {"0, 0, 3000, 2200", 1024, 740, false, 0, 0, 1024, 740},
        {"-200, -100, 600, 500", 1024, 740, false, 0, 0, 800, 600},
        {"10, 20, 810, 2147483648", 1024, 740, true, 0, 0, 768, 576},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        const MainWindowPlacement p =
            RestoreMainWindow(c.Stored, c.FullWidth, c.FullHeight, 1024, 768);
        EXPECT_EQ(p.SystemPosition, c.SystemPosition);
        EXPECT_EQ(p.Width, c.Width);
        EXPECT_EQ(p.Height, c.Height);
        // With a system position the X and Y columns are only fillers and are not compared.
        if (!c.SystemPosition) {
            EXPECT_EQ(p.X, c.X);
            EXPECT_EQ(p.Y, c.Y);
        }
    }
}

// 1365 * 3 / 4 is 1023.75, so rounding to nearest would give 1024 and fail here.
TEST(MainWindowPlacement, DefaultSizeTruncatesThreeQuarters) {
    const MainWindowPlacement p = RestoreMainWindow("0, 0, 0, 0", 1365, 1023, 1365, 1023);
    EXPECT_TRUE(p.SystemPosition);
    EXPECT_EQ(p.Width, 1023);
    EXPECT_EQ(p.Height, 767);
}

TEST(MainWindowPlacement, PositionTextRoundTrips) {
    const DcRect r{12, -3, 812, 597};
    EXPECT_EQ(FormatWindowPosition(r), "12, -3, 812, 597");
    DcRect back;
    ASSERT_TRUE(ParseWindowPosition(FormatWindowPosition(r), back));
    EXPECT_EQ(back, r);
}

// Call n yields (5n, 24n) up to (50, 240). Twelve calls cover the wrap on the eleventh and the
// ordinary step after it.
TEST(DocumentCascade, TenStepsThenBackToTheStart) {
    CDocumentCascade cascade;
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 12; ++i) {
        int x = 0, y = 0;
        cascade.Advance(x, y);
        seen.emplace_back(x, y);
    }
    const std::vector<std::pair<int, int>> expected = {{5, 24},   {10, 48},  {15, 72},  {20, 96},
                                                       {25, 120}, {30, 144}, {35, 168}, {40, 192},
                                                       {45, 216}, {50, 240}, {5, 24},   {10, 48}};
    EXPECT_EQ(seen, expected);
}

struct FrameCase {
    int Width, Height;
    int NewWidth, NewHeight;
};

// Widths below 500 become 500. Heights below 450 become 410, so 440 and 449 come out smaller while
// 450 stays.
TEST(DocumentFramePlacement, SmallFramesGrowAndSitAtTheCascadeOffset) {
    const std::vector<FrameCase> cases = {
        {300, 300, 500, 410}, {600, 440, 600, 410}, {600, 449, 600, 410},
        {600, 450, 600, 450}, {499, 700, 500, 700}, {800, 600, 800, 600},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        // A new cascade for each row keeps the expected offset at the first step, 5, 24.
        CDocumentCascade cascade;
        // A frame with a 4-pixel border and a 20-pixel caption above its client area.
        const DcRect frame{-4, -24, -4 + c.Width, -24 + c.Height};
        const DcRect placed = PlaceDocumentFrame(frame, cascade);
        EXPECT_EQ(placed.Width(), c.NewWidth);
        EXPECT_EQ(placed.Height(), c.NewHeight);
        // The client area begins at the first cascade offset.
        EXPECT_EQ(placed.Left + 4, 5);
        EXPECT_EQ(placed.Top + 24, 24);
    }
}

} // namespace
