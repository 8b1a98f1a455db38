// The QPainter surface: where rectangles, edges and text land, clipping and excluded
// rectangles on both kinds of surface, saved state, and the one-block copy from off-screen.
#include "platform/qt/QtDeviceContext.h"
#include "support/QtImageSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The drawing surface is checked by painting on a QImage and reading single pixels back, at the
// corners of what was drawn and one step past them. The fixture hands each test a fresh white
// window image of 60 by 40 pixels, and the text test brings a larger page of its own. The painter
// is finished before the pixels are read, so drawing sits in an inner block or ends with
// painter.end(). An off-screen surface comes from CreateCompatible, and its content reaches the
// window through CopyFrom.
const COLORREF White = Rgb(255, 255, 255), Black = 0, Red = Rgb(255, 0, 0), Blue = Rgb(0, 0, 255);

class QtDeviceContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before fonts can be used, so this comes ahead of all
        // painting.
        EnsureTestGuiApplication();
        // The format has no alpha channel, so a pixel reads back as a plain opaque colour even
        // after a translucent fill.
        Window = QImage(60, 40, QImage::Format_RGB32);
        Window.fill(Qt::white);
    }
    QImage Window;
};

TEST_F(QtDeviceContextTest, RectanglesCoverLeftToRightMinusOne) {
    {
        QPainter painter(&Window);
        QtDeviceContext dc(painter);
        dc.SelectBrush(Red);
        // Columns 10 to 19 and rows 5 to 14 are covered, so (19, 14) is the last outline pixel and
        // (20, 10) is background. The FillRect after it has no outline: its corner (30, 5) is
        // already blue.
        dc.Rectangle({10, 5, 20, 15});
        dc.FillRect({30, 5, 35, 8}, Blue);
    }
    // Outline on the outermost pixels in the default black pen, filled inside.
    EXPECT_EQ(PixelAt(Window, 10, 5), Black);
    EXPECT_EQ(PixelAt(Window, 19, 14), Black);
    EXPECT_EQ(PixelAt(Window, 20, 10), White);
    EXPECT_EQ(PixelAt(Window, 15, 15), White);
    EXPECT_EQ(PixelAt(Window, 11, 6), Red);
    EXPECT_EQ(PixelAt(Window, 18, 13), Red);
    EXPECT_EQ(PixelAt(Window, 30, 5), Blue);
    EXPECT_EQ(PixelAt(Window, 34, 7), Blue);
    EXPECT_EQ(PixelAt(Window, 35, 7), White);
    EXPECT_EQ(PixelAt(Window, 34, 8), White);
}

TEST_F(QtDeviceContextTest, ExcludedRectanglesStayUntouchedOnEitherSurface) {
    // The same steps run on the window and on an off-screen surface. The red fill asks for 60
    // columns but is cut at column 50 by the clip and leaves out columns and rows 10 to 19.
    auto drawOver = [](DeviceContext& dc) {
        dc.SaveState();
        dc.SetClipRect({0, 0, 50, 40});
        dc.ExcludeClipRect({10, 10, 20, 20});
        dc.FillRect({0, 0, 60, 40}, Red);
        dc.RestoreState();
        // With the state restored the whole surface can be drawn on again.
        dc.FillRect({12, 12, 14, 14}, Blue);
    };
    {
        QPainter painter(&Window);
        QtDeviceContext dc(painter);
        drawOver(dc);
    }
    // Declared outside the block, so the off-screen surface is destroyed after the painter and the
    // context it was made from.
    std::unique_ptr<DeviceContext> offscreen;
    QImage copied(60, 40, QImage::Format_RGB32);
    copied.fill(Qt::white);
    {
        QPainter painter(&copied);
        QtDeviceContext dc(painter);
        offscreen = dc.CreateCompatible(60, 40);
        ASSERT_NE(offscreen, nullptr);
        drawOver(*offscreen);
        dc.CopyFrom(*offscreen, {0, 0, 60, 40});
    }
    // (10, 10) and (19, 19) are the first and last pixels of the excluded square, and (20, 15) is
    // the first column past it. (12, 12) lies in that square too, but was filled after
    // RestoreState.
    for (const QImage* image : {&Window, &copied}) {
        EXPECT_EQ(PixelAt(*image, 5, 5), Red);
        EXPECT_EQ(PixelAt(*image, 10, 10), White);
        EXPECT_EQ(PixelAt(*image, 19, 19), White);
        EXPECT_EQ(PixelAt(*image, 20, 15), Red);
        EXPECT_EQ(PixelAt(*image, 12, 12), Blue);
        EXPECT_EQ(PixelAt(*image, 55, 5), White) << "outside the clip";
    }
}

TEST_F(QtDeviceContextTest, TheBlockCopyTakesOnlyItsRectangle) {
    QPainter painter(&Window);
    QtDeviceContext dc(painter);
    std::unique_ptr<DeviceContext> offscreen = dc.CreateCompatible(60, 40);
    ASSERT_NE(offscreen, nullptr);
    offscreen->FillRect({0, 0, 60, 40}, Blue);
    // The source is blue all over, so blue outside columns 5 to 14 or rows 5 to 9 would show that
    // the copy took too much.
    dc.CopyFrom(*offscreen, {5, 5, 15, 10});
    painter.end();
    EXPECT_EQ(PixelAt(Window, 5, 5), Blue);
    EXPECT_EQ(PixelAt(Window, 14, 9), Blue);
    EXPECT_EQ(PixelAt(Window, 15, 9), White);
    EXPECT_EQ(PixelAt(Window, 4, 5), White);
    // A surface without width is refused with a null pointer, so callers have to test the result
    // before drawing on it.
    EXPECT_EQ(dc.CreateCompatible(0, 10), nullptr);
}

TEST_F(QtDeviceContextTest, SavedStateBringsBackPenAndBrush) {
    {
        QPainter painter(&Window);
        QtDeviceContext dc(painter);
        dc.SelectBrush(Red);
        // The red brush and the default black pen are put away here. Both are changed before
        // RestoreState, so the black corner at (2, 2) and the red inside at (6, 6) prove each one
        // separately.
        dc.SaveState();
        dc.SelectBrush(Blue);
        dc.SelectNullPen();
        dc.RestoreState();
        const DcPoint square[4] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
        dc.Polygon(square, 4);
        dc.SelectPen(1, Blue);
        const DcPoint line[2] = {{20, 30}, {40, 30}};
        dc.Polyline(line, 2);
    }
    EXPECT_EQ(PixelAt(Window, 2, 2), Black);
    EXPECT_EQ(PixelAt(Window, 6, 6), Red);
    EXPECT_EQ(PixelAt(Window, 30, 30), Blue);
    EXPECT_EQ(PixelAt(Window, 30, 31), White);
}

TEST_F(QtDeviceContextTest, TranslucentFillsMixWithWhatLiesBeneath) {
    {
        QPainter painter(&Window);
        QtDeviceContext dc(painter);
        // Without an outline the brush alone decides the colour of the polygons, right up to their
        // edges.
        dc.SelectNullPen();
        const DcPoint left[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
        const DcPoint right[4] = {{30, 0}, {50, 0}, {50, 20}, {30, 20}};
        dc.SelectBrush(Blue);
        dc.Polygon(right, 4);
        // A quarter red over white, then over blue.
        dc.SelectTranslucentBrush(Red, 64);
        dc.Polygon(left, 4);
        dc.Polygon(right, 4);
        // The same colour opaque again covers wholly, though its colour did not change.
        dc.SelectBrush(Red);
        const DcPoint below[4] = {{0, 25}, {20, 25}, {20, 35}, {0, 35}};
        dc.Polygon(below, 4);
        // Translucent, then back to a translucent brush put away by SaveState.
        dc.SelectTranslucentBrush(Blue, 0);
        dc.SaveState();
        dc.SelectBrush(Red);
        dc.RestoreState();
        const DcPoint clear[4] = {{30, 25}, {50, 25}, {50, 35}, {30, 35}};
        // A brush of alpha 0 leaves the page white. Blue here would mean that the alpha was lost
        // on restoring, red that the brush was not restored at all.
        dc.Polygon(clear, 4);
    }
    // c = beneath + (colour - beneath) * 64 / 255, within a step of rounding.
    auto near = [](COLORREF got, int r, int g, int b) {
        return std::abs(RedOf(got) - r) <= 1 && std::abs(GreenOf(got) - g) <= 1 &&
               std::abs(BlueOf(got) - b) <= 1;
    };
    // The share of 255 that stays is 191. Over white, red remains 255 while green and blue fall to
    // 191; over blue, red rises to 64 and blue falls to 191.
    const int keep = 255 - 64;
    EXPECT_TRUE(near(PixelAt(Window, 10, 10), 255, keep, keep));
    EXPECT_TRUE(near(PixelAt(Window, 40, 10), 64, 0, keep));
    EXPECT_EQ(PixelAt(Window, 10, 30), Red);
    EXPECT_EQ(PixelAt(Window, 40, 30), White);
}

TEST_F(QtDeviceContextTest, EdgesAndText) {
    QImage page(200, 60, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QtDeviceContext dc(painter);
    dc.DrawEdge({10, 10, 50, 40}, EDGE_BUMP_, BF_RECT_);
    const DcPoint size = dc.MeasureText("Tile Top");
    EXPECT_GT(size.X, 20);
    EXPECT_GT(size.Y, 5);
    DcRect measure{0, 0, 0, 0};
    // Measuring starts from an empty rectangle: the call widens it to the text and returns the
    // text height, which must agree with MeasureText.
    EXPECT_EQ(dc.DrawText("Tile Top", measure, DT_CALCRECT_), size.Y);
    EXPECT_EQ(measure.Right, size.X);
    dc.SetTextColor(Red);
    DcRect right{60, 10, 190, 10 + size.Y};
    dc.DrawText("Tile Top", right, DT_RIGHT_);
    painter.end();

    // The edge is two pixels wide, so each side is probed on its outer and its inner line: columns
    // 10 and 11 on the left, rows 39 and 38 at the bottom. (30, 25) shows that the inside is not
    // filled.
    EXPECT_EQ(PixelAt(page, 10, 20), Rgb(227, 227, 227));
    EXPECT_EQ(PixelAt(page, 11, 20), Rgb(160, 160, 160));
    EXPECT_EQ(PixelAt(page, 30, 39), Rgb(105, 105, 105));
    EXPECT_EQ(PixelAt(page, 30, 38), White);
    EXPECT_EQ(PixelAt(page, 49, 20), Rgb(105, 105, 105));
    EXPECT_EQ(PixelAt(page, 30, 25), White);
    // Right-aligned text ends at the rectangle's right edge and is drawn in the text colour.
    int leftmost = 200, rightmost = -1;
    for (int y = right.Top; y < right.Bottom; ++y)
        for (int x = 60; x < 200; ++x)
            if (PixelAt(page, x, y) != White) {
                // Smoothed glyph pixels are mixtures of red and white. Both have a red byte of
                // 255, so only green and blue may differ.
                EXPECT_EQ(RedOf(PixelAt(page, x, y)), 255);
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    // The last letter may end a little short of 190 because of the space around a glyph, and the
    // left end has three pixels of slack for the same reason.
    EXPECT_GT(rightmost, 180);
    EXPECT_LT(rightmost, 190);
    EXPECT_GT(leftmost, 190 - size.X - 3);
}

} // namespace
