// Building the 3D model when memory runs out: whichever allocation of the build fails, the build
// says so, leaves an empty model and the assembly as it was, and the next build works.
#include "render3d/ModelBuildGuard.h"
#include "RenderTestSupport.h"
#include "document/TirFormat.h"
#include "render3d/3DObjectList.h"
#include "support/FailingAllocation.h"

#include <memory>
#include <new>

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
    const int tiles = reference.Model.TileModel.Count();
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
            EXPECT_EQ(view.Model.TileModel.Count(), tiles);
            break;
        }
        SCOPED_TRACE("allocation " + std::to_string(k));
        EXPECT_EQ(WriteTir(assembly), before);
        // A few allocations only reserve room ahead and the build goes on without it; any other
        // gives up the whole model, never a part of it.
        if (built) {
            EXPECT_EQ(view.Model.TileModel.Count(), tiles);
        } else {
            ++failures;
            EXPECT_EQ(view.Model.TileModel.Count(), 0);
            EXPECT_EQ(view.Model.PatternModel.Count(), 0);
            EXPECT_EQ(view.DrawList.Count(), 0);
        }
        ASSERT_TRUE(TryBuildModel(view, assembly));
        EXPECT_EQ(view.Model.TileModel.Count(), tiles);
    }
    EXPECT_GT(failures, 10);
}

std::unique_ptr<C3DObject> Named(const std::string& name) {
    auto object = std::make_unique<C3DObject>();
    object->SetName(name);
    return object;
}

// Whichever allocation of an Add or a Reserve fails, the failure reaches the caller (the model
// build's guard) instead of a tile going missing from a model said to be whole, and the list is
// as it was: every object still found by its name, and the next Add works.
TEST(ObjectListOutOfMemory, AFailedAddOrReserveThrowsAndLeavesTheListAsItWas) {
    for (const bool reserve : {false, true}) {
        long failures = 0;
        for (long k = 0; k < 1000; ++k) {
            C3DObjectList list;
            // The 17th object outgrows both the lists' room and the name index.
            for (int i = 0; i < 16; ++i)
                ASSERT_TRUE(list.Add(Named("Tile " + std::to_string(i))));
            std::unique_ptr<C3DObject> next = Named("Tile 16");
            bool threw = false;
            FailingAllocation::FailAfter(k);
            try {
                if (reserve)
                    list.Reserve(1000);
                else
                    list.Add(std::move(next));
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            FailingAllocation::Stop();
            if (!FailingAllocation::HasFailed()) {
                EXPECT_FALSE(threw);
                break;
            }
            SCOPED_TRACE(std::string(reserve ? "Reserve" : "Add") + ", allocation " +
                         std::to_string(k));
            ++failures;
            EXPECT_TRUE(threw);
            ASSERT_EQ(list.Count(), 16);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(list.FindIndex("tile " + std::to_string(i)), i);
            EXPECT_EQ(list.FindIndex("Tile 16"), -1);
            ASSERT_TRUE(list.Add(Named("Tile 17")));
            EXPECT_EQ(list.FindIndex("Tile 17"), 16);
        }
        EXPECT_GT(failures, 0) << (reserve ? "Reserve" : "Add");
    }
}

} // namespace
