// Where on the built solid an exterior diameter is met. The inside of the ring is taken a tile
// thickness inside the typed diameter, measured level; on a sloping wall the outside face at the
// end plane then stands t / sin S out from the inside edge, not t, and the typed size is met on
// the outside face t tan(45 - S/2) from the end, toward the tier's narrow end.
#include "RenderTestSupport.h"

#include "render3d/ModelBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const double Pi = 3.14159265358979323846;

struct Built {
    Assembly Model;
    C3DViewState View;
};

struct ExteriorCase {
    int N;
    double Slope; // degrees from horizontal
    double T;
    bool Inscribed;
};

// The distance from the axis, along the middle of tile 0 (the negative Y axis), of the plane
// through corners a, b and c of the placed tile, at height z.
double ReachAt(const C3DObject& tile, int a, int b, int c, double z) {
    const C3DPoint p = tile.GetVertex(a);
    const C3DPoint normal = C3DPoint::Cross(tile.GetVertex(b) - p, tile.GetVertex(c) - p);
    // normal . ((0, y, z) - p) = 0
    const double y = p.y - (normal.z * (z - p.z) - normal.x * p.x) / normal.y;
    return -y;
}

TEST(ExteriorDiameter, TheTypedSizeIsMetOnTheOutsideFaceAwayFromTheEnd) {
    std::vector<ExteriorCase> cases;
    for (int n : {6, 8, 12})
        for (double slope : {30.0, 45.0, 60.0, 80.0, 90.0})
            for (double t : {0.25, 1.0})
                for (bool inscribed : {true, false})
                    cases.push_back({n, slope, t, inscribed});
    for (const ExteriorCase& c : cases) {
        const std::string name = std::to_string(c.N) + " tiles at " + std::to_string(c.Slope) +
                                 ", " + std::to_string(c.T) + (c.Inscribed ? " inscribed" : "");
        const double bottom = 30.0, height = 4.0;
        const double s = c.Slope * Pi / 180;
        const double top = c.Slope == 90.0 ? bottom : bottom - 2 * height / std::tan(s);
        Built built;
        built.Model = MakeAssembly({{static_cast<double>(c.N), height, top, bottom, c.T}});
        built.Model.Inscribed = c.Inscribed;
        built.Model.Interior = false;
        ASSERT_TRUE(SolveAll(built.Model)) << name;
        // Through the corners the wall's own slope is a little steeper than the diameters'.
        const Tier& tier = built.Model.Tiers[0];
        const double wall = std::asin(tier.Height / tier.TileHeight);
        for (bool mitered : {false, true}) {
            built.Model.Mitered = mitered;
            CopySettings(built.View, built.Model);
            BuildModel(built.View, built.Model);
            const C3DObject* tile = built.View.Model.TileModel.Find(TileName(0, 0));
            ASSERT_NE(tile, nullptr) << name;
            // A circumscribed diameter is through the corners: along the tile's middle the same
            // ring reaches cos(180 / n) of it.
            const double typed = (c.Inscribed ? 1.0 : std::cos(Pi / c.N)) * bottom / 2;
            const double outsideAtFloor = ReachAt(*tile, 4, 5, 7, 0.0);
            const double insideAtFloor = ReachAt(*tile, 0, 1, 3, 0.0);
            EXPECT_NEAR(insideAtFloor, typed - c.T, 1e-6) << name;
            EXPECT_NEAR(outsideAtFloor, typed - c.T + c.T / std::sin(wall), 1e-6) << name;
            const double met = c.T * std::tan(Pi / 4 - wall / 2);
            EXPECT_NEAR(ReachAt(*tile, 4, 5, 7, met), typed, 1e-6) << name;
            // At 45 degrees in 1/4 in stock the outside at the floor is 0.21 larger across.
            if (c.N == 8 && c.Slope == 45.0 && c.T == 0.25 && c.Inscribed)
                EXPECT_NEAR(2 * outsideAtFloor - bottom, 0.2071, 0.0001) << name;
        }
    }
}

} // namespace
