// A model with no solved tier: every drawing of it, the first rotation ticks included, shows the
// empty frame without a word, while a camera that really was never fitted is still reported.
#include "RenderTestSupport.h"

#include "platform/RecordingDeviceContext.h"
#include "render3d/GlobalSwitches.h"
#include "render3d/Render3DMessages.h"
#include "render3d/SceneRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

size_t CountOf(const std::vector<DcCall>& calls, DcOp op) {
    size_t n = 0;
    for (const DcCall& call : calls)
        n += call.Op == op ? 1 : 0;
    return n;
}

struct EmptyCase {
    const char* Name;
    std::vector<TierSpec> Tiers;
};

TEST(EmptyModel, IsDrawnAsTheEmptyFrameOnEveryTickWithoutAMessage) {
    const std::vector<EmptyCase> cases = {
        {"one stored tier of two tiles", {{2, 10, 3, 16, 0.125}}},
        {"three tiers that cannot close",
         {{8, 0, 10, 10, 0.1}, {8, 0, 12, 10, 0.1}, {2, 1, 1, 1, 0}}},
        {"a tier of zero diameters", {{8, 5, 0, 0, 0.125}}},
    };
    for (const EmptyCase& c : cases) {
        Assembly model = MakeAssembly(c.Tiers);
        EXPECT_FALSE(SolveAll(model)) << c.Name;
        C3DViewState view;
        CopySettings(view, model);
        LayOutView(view, 800, 600);
        view.Settings.ResultsValid = false;
        BuildModel(view, model);
        ASSERT_EQ(view.Model.TileModel.Count(), 0) << c.Name;
        CRecordingUserPrompt prompt;
        for (int tick = 0; tick < 3; ++tick) {
            view.Rotation.AzimuthRate = 2;
            RotationStep(view);
            CRecordingDeviceContext screen;
            DrawScene(view, model, screen, prompt);
            // The background, the arrows and the edge, copied to the screen in one block.
            EXPECT_EQ(CountOf(screen.CopiedCalls, DcOp::Rectangle), 1u) << c.Name;
            EXPECT_EQ(CountOf(screen.CopiedCalls, DcOp::Polygon), 4u) << c.Name;
            EXPECT_EQ(CountOf(screen.CopiedCalls, DcOp::DrawEdge), 1u) << c.Name;
            EXPECT_EQ(CountOf(screen.Calls, DcOp::CopyFrom), 1u) << c.Name;
        }
        EXPECT_TRUE(prompt.Messages.empty()) << c.Name << ": " << prompt.Messages.front();
        // Printed, the empty picture is the background and the edge.
        CRecordingDeviceContext paper(true);
        DrawSceneInRect(view, model, {25, 25, 100, 100}, paper, prompt);
        EXPECT_EQ(CountOf(paper.Calls, DcOp::Rectangle), 1u) << c.Name;
        EXPECT_TRUE(prompt.Messages.empty()) << c.Name;
    }
}

TEST(EmptyModel, AnEyeFrozenBeforeTheFirstFitIsStillReported) {
    Assembly model = MakeAssembly({{8, 10, 3, 16, 0.125}});
    ASSERT_TRUE(SolveAll(model));
    C3DViewState view;
    CopySettings(view, model);
    LayOutView(view, 800, 600);
    SetEyepointFrozen(true);
    BuildModel(view, model);
    SetEyepointFrozen(false);
    CRecordingDeviceContext screen;
    CRecordingUserPrompt prompt;
    DrawScene(view, model, screen, prompt);
    ASSERT_EQ(prompt.Messages.size(), 1u);
    EXPECT_EQ(prompt.Messages[0], Render3DMessages::CameraNotFitted);
}

} // namespace
