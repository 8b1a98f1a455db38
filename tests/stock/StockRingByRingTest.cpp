// The plan made ring by ring, as the desktop makes it on a thread of its own, against the plan
// of the whole model: the same sheets and pieces, templates too; its progress, which only rises
// and ends at the whole, and a stop asked for part way, which gives no plan.
#include "render3d/RenderTestSupport.h"

#include "stock/StockPlan.h"
#include "stock/StockReport.h"
#include "stock/StockTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plans the same solved assembly along two paths and compares the outcome. PlanStock receives a
// model filled by BuildModel, while PlanStockRingByRing receives one that carries only the copied
// settings, and the results are matched as JSON text and by their notes. The callback given to the
// second planner both collects the progress and decides, by what it returns, whether the work goes
// on. In both tests SolveAll has to succeed before any planning starts.
const COLORREF Red = Rgb(255, 0, 0), Blue = Rgb(0, 0, 255);

struct RingCase {
    const char* Name;
    std::vector<TierSpec> Tiers;
    bool Mitered;
    bool Templates;
    double Allowance;
};

class StockRingByRing : public testing::TestWithParam<RingCase> {};

TEST_P(StockRingByRing, GivesThePlanOfTheWholeModel) {
    const RingCase& c = GetParam();
    Assembly assembly = MakeAssembly(c.Tiers);
    assembly.Mitered = c.Mitered;
    // Tiers 0 and 2 become Red and tier 1 Blue, while the library below holds a Red glass only, so
    // the cases with several tiers plan one colour that has a library entry and one that has none.
    for (int i = 0; i < assembly.TierCount(); ++i)
        assembly.Tiers[static_cast<size_t>(i)].Color = i % 2 == 0 ? Red : Blue;
    ASSERT_TRUE(SolveAll(assembly));
    C3DModel whole;
    CopyAssemblySettings(whole, assembly);
    BuildModel(whole, assembly);
    CMaterialLibrary library;
    CMaterial glass;
    glass.Color = Red;
    glass.Name = "Red";
    glass.Width = 12;
    glass.Height = 16;
    glass.Price = 4;
    library.Materials.push_back(glass);
    CStockOptions options;
    options.Templates = c.Templates;
    options.Allowance = c.Allowance;
    CStockPlan expected, planned;
    std::string error;
    ASSERT_TRUE(PlanStock(whole, assembly, library, options, expected, error)) << error;

    // This model never goes through BuildModel, so the second planner cannot draw on geometry made
    // for the first.
    C3DModel settings;
    CopyAssemblySettings(settings, assembly);
    std::vector<double> told;
    ASSERT_TRUE(PlanStockRingByRing(settings, assembly, library, options, planned, error,
                                    DF_DEFAULT,
                                    [&told](double done) {
                                        told.push_back(done);
                                        return true;
                                    }))
        << error;
    EXPECT_EQ(StockPlanJson(planned, false).dump(), StockPlanJson(expected, false).dump());
    EXPECT_EQ(planned.Notes, expected.Notes);
    // This has to be an ASSERT, because front() and back() on an empty vector are undefined.
    ASSERT_FALSE(told.empty());
    for (size_t k = 1; k < told.size(); ++k)
        EXPECT_GE(told[k], told[k - 1]);
    EXPECT_GE(told.front(), 0.0);
    EXPECT_EQ(told.back(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockRingByRing,
    testing::Values(
        RingCase{"Plain", {{12, 3, 16, 17, 0.125}, {12, 4, 14, 16, 0.125}}, false, false, 0.0},
        RingCase{"MiteredWithTemplates",
                 {{8, 3, 8, 9, 0.25}, {8, 3, 6, 8, 0.25}, {8, 2, 4, 6, 0.25}},
                 true,
                 true,
                 0.0625},
        RingCase{"ManySmallTiles", {{120, 2, 30, 32, 0.125}}, false, false, 0.0}),
    [](const testing::TestParamInfo<RingCase>& info) { return std::string(info.param.Name); });

TEST(StockRingByRingStop, AStopAskedForPartWayGivesNoPlan) {
    Assembly assembly = MakeAssembly({{60, 2, 30, 32, 0.125},
                                      {60, 2, 28, 30, 0.125},
                                      {60, 2, 26, 28, 0.125},
                                      {60, 2, 24, 26, 0.125}});
    ASSERT_TRUE(SolveAll(assembly));
    C3DModel settings;
    CopyAssemblySettings(settings, assembly);
    // Even the stop at 0.9 needs a report of at least 0.9 but below 1.0, so progress must be told
    // finely enough near the end.
    for (const double stopAt : {0.1, 0.5, 0.9}) {
        int calls = 0;
        double last = 0.0;
        CStockPlan plan;
        std::string error;
        EXPECT_FALSE(PlanStockRingByRing(settings, assembly, CMaterialLibrary(), CStockOptions(),
                                         plan, error, DF_DEFAULT, [&](double done) {
                                             ++calls;
                                             last = done;
                                             return done < stopAt;
                                         }));
        EXPECT_EQ(error, StockTexts::Stopped);
        // Asked no further once it answered no.
        EXPECT_GE(last, stopAt);
        // Since last holds the final report, a planner that ignored the refusal and ran on to 1.0
        // would fail here.
        EXPECT_LT(last, 1.0);
        EXPECT_GT(calls, 0);
    }
}

} // namespace
