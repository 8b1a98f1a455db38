// Face normals of tiles with a pointed end (a tier end of diameter 0) and of models a fraction of
// an inch across: every face with an area has a normal across it that points into the solid, so
// the back-face rule and the light see the faces as they are.
#include "RenderTestSupport.h"

#include "platform/RecordingDeviceContext.h"
#include "render3d/Camera.h"
#include "render3d/SceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct ModelCase {
    const char* Name;
    std::vector<TierSpec> Tiers;
    bool Mitered;
};

const std::vector<ModelCase>& Models() {
    static const std::vector<ModelCase> models = {
        {"inverted cone", {{8, 5, 10, 0, 0.25}}, false},
        {"inverted cone, mitered", {{8, 5, 10, 0, 0.25}}, true},
        {"cone with a pointed top", {{12, 6, 0, 8, 0.125}}, false},
        {"flat lid on a cylinder", {{8, 4, 4, 4, 0.25}, {8, 0, 0, 4, 0.25}}, true},
        {"a ring a twentieth of an inch across", {{8, 0.04, 0.03, 0.05, 0.002}}, false},
        {"a small mitered bowl", {{6, 0.05, 0.06, 0.03, 0.003}}, true},
    };
    return models;
}

void Build(const ModelCase& c, Assembly& model, C3DViewState& view) {
    model = MakeAssembly(c.Tiers);
    ASSERT_TRUE(SolveAll(model)) << c.Name;
    model.Mitered = c.Mitered;
    CopySettings(view, model);
    LayOutView(view, 800, 600);
    view.Settings.ResultsValid = true;
    BuildModel(view, model);
}

TEST(PointedTiles, EveryFaceWithAnAreaHasANormalAcrossItIntoTheSolid) {
    for (const ModelCase& c : Models()) {
        Assembly model;
        C3DViewState view;
        Build(c, model, view);
        ASSERT_GT(view.Model.TileModel.Count(), 0) << c.Name;
        int checked = 0;
        for (int k = 0; k < view.Model.TileModel.Count(); ++k) {
            const C3DObject& tile = *view.Model.TileModel.Get(k);
            for (int f = 0; f < tile.FaceCount(); ++f) {
                const C3DPolygon face = tile.FacePolygon(f);
                // Twice the area, as the sum over the fan from the first corner.
                C3DPoint area;
                double size = 0;
                for (int i = 1; i + 1 < face.Count(); ++i)
                    area += C3DPoint::Cross(face.GetPoint(i) - face.GetPoint(0),
                                            face.GetPoint(i + 1) - face.GetPoint(0));
                for (int i = 0; i < face.Count(); ++i)
                    size = std::max(size, (face.GetPoint(i) - face.GetPoint(0)).Length());
                if (area.Length() <= 1e-9 * size * size)
                    continue; // an edge, not a face
                const std::string where =
                    std::string(c.Name) + ", " + tile.Name() + ", face " + std::to_string(f);
                EXPECT_NEAR(face.Normal.Length(), 1.0, 1e-9) << where;
                for (int i = 0; i < face.Count(); ++i) {
                    C3DPoint edge = face.GetPoint((i + 1) % face.Count()) - face.GetPoint(i);
                    EXPECT_NEAR(face.Normal.Dot(edge), 0.0, 1e-9 * size) << where;
                }
                // Into the solid: towards the tile's centre from the face's.
                EXPECT_GT(face.Normal.Dot(tile.Centroid() - face.Centroid), 0.0) << where;
                ++checked;
            }
        }
        EXPECT_GT(checked, 4 * view.Model.TileModel.Count()) << c.Name;
    }
}

TEST(PointedTiles, SeenFromAboveTheInsideFacingTheEyeIsDrawn) {
    for (const ModelCase& c : Models()) {
        Assembly model;
        C3DViewState view;
        Build(c, model, view);
        // A negative elevation puts the eye above the model.
        view.Camera.Elevation = -60;
        view.Camera.EyePoint = FitEyePoint(view);
        CRecordingDeviceContext dc;
        CRecordingUserPrompt prompt;
        DrawScene(view, model, dc, prompt);
        EXPECT_TRUE(prompt.Messages.empty()) << c.Name;
        // The inside surface (face 0) is parallel to the outside surface (face 1), whose corners
        // never coincide: it faces the eye where the outside faces away.
        std::vector<const C3DObject*> expected, drawn;
        for (int k = 0; k < view.Model.TileModel.Count(); ++k) {
            const C3DObject* tile = view.Model.TileModel.Get(k);
            const C3DPolygon inside = tile->FacePolygon(0);
            const C3DPolygon outside = tile->FacePolygon(1);
            if (outside.Normal.Dot(inside.Centroid - view.Camera.EyePoint) < 0)
                expected.push_back(tile);
        }
        for (const C3DDrawItem& item : view.DrawList.Items)
            if (item.Face == 0)
                drawn.push_back(item.Owner);
        std::sort(expected.begin(), expected.end());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_FALSE(expected.empty()) << c.Name;
        EXPECT_EQ(drawn, expected) << c.Name;
    }
}

} // namespace
