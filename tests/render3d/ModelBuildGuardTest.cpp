// Building the 3D model when memory runs out: whichever allocation of the build fails, the build
// says so, leaves an empty model and the assembly as it was, and the next build works.
#include "render3d/ModelBuildGuard.h"
#include "RenderTestSupport.h"
#include "document/TirFormat.h"
#include "support/FailingAllocation.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelBuildGuard, EveryFailedAllocationLeavesAnEmptyModelAndTheAssemblyWhole) {
    // Two mitered tiers and a stretch: every part of the build (tiles, miters, stretch,
    // templates, names) allocates.
    Assembly assembly = MakeAssembly({{8, 10, 12, 16, 0.25}, {8, 6, 4, 12, 0.25}});
    assembly.Mitered = true;
    assembly.StretchX = 2;
    ASSERT_TRUE(SolveAll(assembly));
    const std::string before = WriteTir(assembly);

    C3DViewState reference;
    LayOutView(reference, 800, 600);
    CopySettings(reference, assembly);
    ASSERT_TRUE(TryBuildModel(reference, assembly));
    const int tiles = reference.TileModel.Count();
    ASSERT_EQ(tiles, 16);

    long failures = 0;
    for (long k = 0; k < 100000; ++k) {
        C3DViewState view;
        LayOutView(view, 800, 600);
        CopySettings(view, assembly);
        FailingAllocation::FailAfter(k);
        const bool built = TryBuildModel(view, assembly);
        FailingAllocation::Stop();
        if (!FailingAllocation::HasFailed()) {
            // Past the build's last allocation: it went through whole.
            EXPECT_TRUE(built);
            EXPECT_EQ(view.TileModel.Count(), tiles);
            break;
        }
        SCOPED_TRACE("allocation " + std::to_string(k));
        EXPECT_EQ(WriteTir(assembly), before);
        // A few allocations only reserve room ahead and the build goes on without it; any other
        // gives up the whole model, never a part of it.
        if (built) {
            EXPECT_EQ(view.TileModel.Count(), tiles);
        } else {
            ++failures;
            EXPECT_EQ(view.TileModel.Count(), 0);
            EXPECT_EQ(view.PatternModel.Count(), 0);
            EXPECT_EQ(view.DrawList.Count(), 0);
        }
        ASSERT_TRUE(TryBuildModel(view, assembly));
        EXPECT_EQ(view.TileModel.Count(), tiles);
    }
    EXPECT_GT(failures, 10);
}

} // namespace
