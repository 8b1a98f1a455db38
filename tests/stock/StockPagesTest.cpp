// The stock plan drawn: every piece of a sheet inside the sheet's rectangle at the scale asked,
// each polygon the area of its tile, labels where they fit; the printed pages carrying the
// title and the settings on every page and every sheet exactly once.
#include "render3d/RenderTestSupport.h"

#include "platform/RecordingDeviceContext.h"
#include "stock/StockPages.h"
#include "stock/StockPlan.h"
#include "units/Dimension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Twice the signed area of a pixel polygon.
double PixelArea(const std::vector<DcPoint>& points) {
    double twice = 0.0;
    for (size_t k = 0; k < points.size(); ++k) {
        const DcPoint& a = points[k];
        const DcPoint& b = points[(k + 1) % points.size()];
        twice += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
    }
    return std::fabs(twice) / 2.0;
}

struct Planned {
    Assembly Model;
    CStockPlan Plan;
};

void PlanRing(Planned& p, const std::vector<TierSpec>& tiers) {
    p.Model = MakeAssembly(tiers);
    ASSERT_TRUE(SolveAll(p.Model));
    C3DModel settings;
    CopyAssemblySettings(settings, p.Model);
    std::string error;
    ASSERT_TRUE(
        PlanStockRingByRing(settings, p.Model, CMaterialLibrary(), CStockOptions(), p.Plan, error))
        << error;
}

TEST(StockPages, ASheetIsDrawnWithEveryPieceInsideItAtTheScale) {
    Planned p;
    PlanRing(p, {{12, 3, 16, 17, 0.125}});
    ASSERT_EQ(p.Plan.Materials.size(), 1u);
    const CStockMaterialPlan& material = p.Plan.Materials[0];
    ASSERT_FALSE(material.Layouts.empty());
    const Tier& tier = p.Model.Tiers[0];
    const double tileArea = (tier.TileTop + tier.TileBase) / 2.0 * tier.TileHeight;
    const double scale = 20.0;
    for (int s = 0; s < static_cast<int>(material.Layouts.size()); ++s) {
        CRecordingDeviceContext dc;
        DrawStockSheet(dc, material, s, 30, 40, scale, 10);
        const CStockSheet& sheet = material.Layouts[static_cast<size_t>(s)];
        const auto polygons = dc.CallsOf(DcOp::Polygon);
        ASSERT_EQ(polygons.size(), sheet.Pieces.size());
        const int right = 30 + static_cast<int>(std::lround(12 * scale));
        const int bottom = 40 + static_cast<int>(std::lround(12 * scale));
        for (const DcCall& polygon : polygons) {
            for (const DcPoint& point : polygon.Points) {
                // The quarter inch margin is clear.
                EXPECT_GE(point.X, 30 + 5 - 1);
                EXPECT_LE(point.X, right - 5 + 1);
                EXPECT_GE(point.Y, 40 + 5 - 1);
                EXPECT_LE(point.Y, bottom - 5 + 1);
            }
            // Rounding to whole pixels moves each edge by half a pixel at most.
            EXPECT_NEAR(PixelArea(polygon.Points), tileArea * scale * scale,
                        (tier.TileBase + 2 * tier.TileHeight) * scale);
        }
        const auto rectangles = dc.CallsOf(DcOp::Rectangle);
        ASSERT_EQ(rectangles.size(), 1u);
        EXPECT_EQ(rectangles[0].Rect.Left, 30);
        EXPECT_EQ(rectangles[0].Rect.Top, 40);
        EXPECT_EQ(rectangles[0].Rect.Bottom, bottom + 1);
        // Every tile of 4 in by 3 in has room for its label.
        EXPECT_EQ(dc.CallsOf(DcOp::DrawText).size(), sheet.Pieces.size());
    }
}

TEST(StockPages, EveryPageCarriesTheHeadingAndEverySheetIsPrintedOnce) {
    Planned p;
    PlanRing(p, {{40, 2, 30, 32, 0.125},
                 {40, 2, 28, 30, 0.125},
                 {40, 2, 26, 28, 0.125},
                 {40, 2, 24, 26, 0.125},
                 {40, 2, 22, 24, 0.125},
                 {40, 2, 20, 22, 0.125}});
    int sheets = 0;
    for (const CStockMaterialPlan& m : p.Plan.Materials)
        sheets += static_cast<int>(m.Layouts.size());
    ASSERT_GT(sheets, 12);
    CRecordingDeviceContext measure(true);
    CStockHeading heading{"lamp.tir - Stock & Cost",
                          StockSettingsLines(CStockOptions(), LengthFormat(false, false))};
    const std::vector<std::string> report = {"Total cost: 0.00"};
    // A letter page at 100 pixels to the inch, inside a quarter inch.
    const CStockPages pages(p.Plan, report, measure, 800, 1050, heading);
    ASSERT_GT(pages.PageCount(), 1);
    std::map<std::string, int> captions;
    for (int page = 1; page <= pages.PageCount(); ++page) {
        CRecordingDeviceContext dc(true);
        pages.DrawPage(dc, page);
        std::vector<std::string> texts;
        for (const DcCall& call : dc.CallsOf(DcOp::DrawText))
            texts.push_back(call.Text);
        ASSERT_GE(texts.size(), 1 + heading.Lines.size());
        EXPECT_EQ(texts[0], "lamp.tir - Stock & Cost");
        for (size_t k = 0; k < heading.Lines.size(); ++k)
            EXPECT_EQ(texts[1 + k], heading.Lines[k]);
        for (const std::string& text : texts)
            if (text.rfind("Sheet ", 0) == 0)
                ++captions[text];
        // Nothing below the page's foot.
        for (const DcCall& call : dc.CallsOf(DcOp::Rectangle))
            EXPECT_LE(call.Rect.Bottom, 1050 + 1);
    }
    EXPECT_EQ(static_cast<int>(captions.size()), sheets);
    for (const auto& caption : captions)
        EXPECT_EQ(caption.second, 1) << caption.first;
    EXPECT_EQ(heading.Lines[0], "Kerf 0 in, spacing 0 1/8 in, margin 0 1/4 in, allowance 0 in");
}

} // namespace
