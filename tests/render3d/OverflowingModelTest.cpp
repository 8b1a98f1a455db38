// Models whose stored values are far beyond any tile (as a damaged file or an old solver could
// leave them): building and drawing them keeps every colour a shade of the tier's colour and
// converts no non-number to an integer.
#include "RenderTestSupport.h"

#include "platform/RecordingDeviceContext.h"
#include "render3d/Camera.h"
#include "render3d/SceneRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct OverflowCase {
    const char* Name;
    double Thickness, StretchX, StretchY;
};

TEST(OverflowingModel, IsDrawnInShadesOfItsColourWithoutConvertingNaN) {
    const std::vector<OverflowCase> cases = {
        {"a thickness of 1e300", 1e300, 0, 0},
        {"a stretch of 1e308", 0.125, 1e308, 1e308},
        {"a stretch x of 1e308 and a thickness of 1e300", 1e300, 1e308, 0},
    };
    for (const OverflowCase& c : cases) {
        Assembly model = MakeAssembly({{8, 10, 3, 16, 0.125}, {8, 4, 2, 3, 0.125}});
        ASSERT_TRUE(SolveAll(model));
        // Stored as if solved, past the solver's bounds.
        for (Tier& tier : model.Tiers)
            tier.Thickness = c.Thickness;
        model.StretchX = c.StretchX;
        model.StretchY = c.StretchY;
        model.Mitered = true;
        C3DViewState view;
        CopySettings(view, model);
        LayOutView(view, 800, 600);
        view.Settings.ResultsValid = true;
        view.Settings.LightSource = true;
        view.Settings.CurrentTier = -1; // no tier highlighted
        BuildModel(view, model);
        view.Camera.FitCentre = {0, 0, 7};
        view.Camera.EyePoint = {0, 60, 7};
        CRecordingDeviceContext dc;
        CRecordingUserPrompt prompt;
        DrawScene(view, model, dc, prompt);
        const COLORREF tierColor = model.Tiers[0].Color;
        int faces = 0;
        for (const DcCall& call : dc.CopiedCalls) {
            // Tile faces have four corners (the rotation arrows seven).
            if (call.Op != DcOp::Polygon || call.Points.size() != 4)
                continue;
            ++faces;
            for (int shift : {0, 8, 16}) {
                const int in = (tierColor >> shift) & 0xff;
                const int out = static_cast<int>((call.BrushColor >> shift) & 0xff);
                EXPECT_GE(out, in - in / 4 - 1) << c.Name;
                EXPECT_LE(out, in + in / 4 + 1) << c.Name;
            }
        }
        EXPECT_GT(faces, 0) << c.Name;
    }
}

} // namespace
