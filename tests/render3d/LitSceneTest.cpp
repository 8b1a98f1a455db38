// The lamp lit from inside: its coloured light on the table and the wall, the room dim beyond
// it, the ordinary picture untouched; the light of one tile cast onto the table where the rays
// from the bulb through its corners meet the table; no highlight, no white light from a closed
// end, and a bounded number of patches for a large model.
#include "RenderTestSupport.h"
#include "support/QtImageSupport.h"

#include "platform/RecordingDeviceContext.h"
#include "platform/qt/QtDeviceContext.h"
#include "render3d/Camera.h"
#include "render3d/LitScene.h"
#include "render3d/SceneRenderer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int Width = 800, Height = 600;
const COLORREF Red = Rgb(200, 20, 20);
const COLORREF Blue = Rgb(20, 40, 220);

struct LitLamp {
    Assembly Model;
    std::unique_ptr<C3DViewState> View = std::make_unique<C3DViewState>();
    CRecordingUserPrompt Prompt;

    explicit LitLamp(const std::vector<TierSpec>& tiers,
                     const std::vector<COLORREF>& colours = {}) {
        Model = MakeAssembly(tiers);
        for (size_t i = 0; i < colours.size() && i < Model.Tiers.size(); ++i)
            Model.Tiers[i].Color = colours[i];
        EXPECT_TRUE(SolveAll(Model));
        CopySettings(*View, Model);
        LayOutView(*View, Width, Height);
        View->Settings.ResultsValid = true;
        BuildModel(*View, Model);
        View->Settings.CurrentTier = 1;
    }
    template <typename Draw> QImage Picture(Draw draw) {
        QImage image(Width, Height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QtDeviceContext dc(painter);
            draw(dc);
        }
        if (const char* dump = std::getenv("FRUSTOR_DUMP_RENDER"))
            image.save(QString::fromUtf8(dump) + QString::number(++Dumps) + ".png");
        return image;
    }
    QImage Plain() {
        return Picture([this](DeviceContext& dc) { DrawScene(*View, Model, dc, Prompt); });
    }
    QImage Lit(const CLitSettings& lit = {}) {
        return Picture(
            [&, this](DeviceContext& dc) { DrawLitScene(*View, Model, dc, Prompt, lit); });
    }
    int Dumps = 0;
};

// A red lower tier and a blue upper one, open at both ends.
const std::vector<TierSpec> RedAndBlue = {{12, 8, 10, 12, 0.125}, {12, 8, 6, 10, 0.125}};

bool Reddish(COLORREF c) {
    return RedOf(c) > GreenOf(c) + 25 && RedOf(c) > BlueOf(c) + 25;
}
bool Bluish(COLORREF c) {
    return BlueOf(c) > RedOf(c) + 25 && BlueOf(c) > GreenOf(c) + 25;
}
int Brightness(COLORREF c) {
    return (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3;
}

TEST(LitScene, ColouredLightFallsOnTheTableAndTheWallOutsideTheLamp) {
    EnsureTestGuiApplication();
    LitLamp lamp(RedAndBlue, {Red, Blue});
    const QImage before = lamp.Plain();
    const QImage lit = lamp.Lit();
    const QImage after = lamp.Plain();
    EXPECT_TRUE(lamp.Prompt.Messages.empty());
    // The ordinary picture is the same before and after a lit one, pixel for pixel.
    EXPECT_EQ(before, after);
    EXPECT_NE(before, lit);

    // Where the wall meets the table, by the camera's own arithmetic: the eye looks level along
    // -Y at the model's middle, so the line lies at a fixed height on screen.
    const C3DViewState& view = *lamp.View;
    const CLitRoomPlacement room = PlaceLitRoom(view, {});
    const C3DPoint eye = view.Camera.EyePoint;
    ASSERT_NEAR(view.Camera.Azimuth, 0.0, 1e-12);
    ASSERT_NEAR(view.Camera.Elevation, 0.0, 1e-12);
    const double wallDepth = eye.y - room.Wall.Origin.y;
    ASSERT_GT(wallDepth, 0.0);
    const double floorZ = room.Floor.Origin.z;
    const int seam = static_cast<int>(view.Camera.ScreenCentreY -
                                      (floorZ - eye.z) * 20.0 / wallDepth * view.Camera.ViewScale);
    const DcRect& m = view.ModelRect;
    ASSERT_GT(seam, m.Top + 20);
    ASSERT_LT(seam, m.Bottom - 20);

    // Outside the lamp's outline in the ordinary picture (widened by a few pixels).
    auto onLamp = [&](int x, int y) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (PixelAt(before, x + dx, y + dy) != Rgb(255, 255, 255))
                    return true;
        return false;
    };
    int redFloor = 0, redWall = 0, blueWall = 0, blueFloor = 0;
    for (int y = m.Top + 6; y < m.Bottom - 6; y += 2) {
        for (int x = m.Left + 6; x < m.Right - 6; x += 2) {
            if (std::abs(y - seam) < 4 || view.RotatorRect.Contains(x, y) || onLamp(x, y))
                continue;
            const COLORREF c = PixelAt(lit, x, y);
            const bool floor = y > seam;
            redFloor += floor && Reddish(c);
            redWall += !floor && Reddish(c);
            blueFloor += floor && Bluish(c);
            blueWall += !floor && Bluish(c);
        }
    }
    EXPECT_GT(redFloor, 200);
    EXPECT_GT(redWall, 200);
    EXPECT_GT(blueWall, 200);
    EXPECT_GT(blueFloor + blueWall, redWall / 10);

    // Beyond the light the room is dim: the far corners of the wall and the table's front
    // corners, far from the bulb, stay dark, while the table under the lamp is bright.
    for (const DcPoint p : {DcPoint{m.Left + 8, m.Top + 8}, DcPoint{m.Right - 8, m.Top + 8}})
        EXPECT_LT(Brightness(PixelAt(lit, p.X, p.Y)), 70) << p.X << "," << p.Y;
    int brightest = 0;
    for (int x = m.Left + 6; x < m.Right - 6; ++x)
        if (!onLamp(x, m.Bottom - 8))
            brightest = std::max(brightest, Brightness(PixelAt(lit, x, m.Bottom - 8)));
    EXPECT_GT(brightest, 150);
}

TEST(LitScene, OneTileIsCastOntoTheTableWhereTheRaysThroughItsCornersMeetIt) {
    LitLamp lamp(RedAndBlue, {Red, Blue});
    CLitSettings lit;
    // Above the whole lower tier, so that every ray through its tiles goes down to the table.
    lit.BulbHeight = 12.0;
    const CLitRoomPlacement room = PlaceLitRoom(*lamp.View, lit);
    const C3DPoint bulb = room.Bulb;
    EXPECT_NEAR(bulb.z - lamp.View->Model.TileModel.BoxMin().z, 12.0, 1e-9);

    const C3DObject* tile = nullptr;
    for (int k = 0; k < lamp.View->Model.TileModel.Count(); ++k) {
        const C3DObjectId& id = lamp.View->Model.TileModel.Get(k)->Id();
        if (id.Kind == C3DObjectKind::Tile && id.Tier == 0 && id.Tile == 5)
            tile = lamp.View->Model.TileModel.Get(k);
    }
    ASSERT_NE(tile, nullptr);
    std::vector<C3DPoint> face;
    for (int v = 0; v < 4; ++v)
        face.push_back(tile->GetVertex(v));
    const std::vector<C3DPoint> cast = CastOntoPlane(bulb, face, room.Floor);
    ASSERT_EQ(cast.size(), 4u);

    const double floorZ = room.Floor.Origin.z;
    for (int v = 0; v < 4; ++v) {
        // The ray bulb + t (corner - bulb) at the table's height.
        const C3DPoint& p = face[static_cast<size_t>(v)];
        const double t = (floorZ - bulb.z) / (p.z - bulb.z);
        const double x = bulb.x + t * (p.x - bulb.x);
        const double y = bulb.y + t * (p.y - bulb.y);
        EXPECT_NEAR(cast[static_cast<size_t>(v)].x, x, 1e-9) << v;
        EXPECT_NEAR(cast[static_cast<size_t>(v)].y, y, 1e-9) << v;
        EXPECT_NEAR(cast[static_cast<size_t>(v)].z, floorZ, 1e-9) << v;
        // Farther out than the corner itself, and on the same side of the axis.
        const double out = std::hypot(x - bulb.x, y - bulb.y);
        EXPECT_GT(out, std::hypot(p.x - bulb.x, p.y - bulb.y));
        EXPECT_GT((x - bulb.x) * (p.x - bulb.x) + (y - bulb.y) * (p.y - bulb.y), 0.0);
    }

    // With the bulb low in the tier, the rays through the tile's upper part go up and miss the
    // table: what is left lies on the table, inside its rectangle, and still holds the feet.
    lit.BulbHeight = 4.0;
    const CLitRoomPlacement low = PlaceLitRoom(*lamp.View, lit);
    const std::vector<C3DPoint> part = CastOntoPlane(low.Bulb, face, low.Floor);
    ASSERT_GE(part.size(), 3u);
    for (const C3DPoint& q : part) {
        EXPECT_NEAR(q.z, floorZ, 1e-9);
        const C3DPoint d = q - low.Floor.Origin;
        EXPECT_LE(d.Dot(low.Floor.U), low.Floor.UMax + 1e-9);
        EXPECT_GE(d.Dot(low.Floor.U), low.Floor.UMin - 1e-9);
        EXPECT_LE(d.Dot(low.Floor.V), low.Floor.VMax + 1e-9);
        EXPECT_GE(d.Dot(low.Floor.V), low.Floor.VMin - 1e-9);
    }
    for (const C3DPoint& p : face) {
        if (p.z >= low.Bulb.z)
            continue;
        const double t = (floorZ - low.Bulb.z) / (p.z - low.Bulb.z);
        const C3DPoint q(low.Bulb.x + t * (p.x - low.Bulb.x), low.Bulb.y + t * (p.y - low.Bulb.y),
                         floorZ);
        bool found = false;
        for (const C3DPoint& r : part)
            found = found || (r - q).Length() < 1e-9;
        EXPECT_TRUE(found);
    }
    // A bulb below the table casts nothing onto it.
    CLitPlane above = low.Floor;
    above.Origin.z = low.Bulb.z + 1.0;
    EXPECT_TRUE(CastOntoPlane(low.Bulb, face, above).empty());
}

// The colours of the translucent fills of a lit picture, and of its opaque ones.
struct Fills {
    std::vector<COLORREF> Translucent, Opaque;
    size_t TranslucentPolygons = 0;
};
Fills FillsOf(LitLamp& lamp, const CLitSettings& lit = {}) {
    CRecordingDeviceContext dc;
    DrawLitScene(*lamp.View, lamp.Model, dc, lamp.Prompt, lit);
    std::vector<DcCall> calls = dc.CopiedCalls.empty() ? dc.Calls : dc.CopiedCalls;
    Fills fills;
    for (const DcCall& call : calls) {
        if (call.Op == DcOp::SelectTranslucentBrush)
            fills.Translucent.push_back(call.Color);
        if (call.Op == DcOp::SelectBrush)
            fills.Opaque.push_back(call.Color);
        if (call.Op == DcOp::Polygon && call.BrushAlpha < 255)
            ++fills.TranslucentPolygons;
    }
    return fills;
}
bool Holds(const std::vector<COLORREF>& colours, COLORREF c) {
    return std::find(colours.begin(), colours.end(), c) != colours.end();
}

TEST(LitScene, TrueColoursWithoutHighlightAndWhiteLightOnlyThroughOpenEnds) {
    const COLORREF white = Rgb(255, 250, 236);
    {
        LitLamp lamp(RedAndBlue, {Red, Blue});
        const Fills fills = FillsOf(lamp);
        EXPECT_TRUE(Holds(fills.Translucent, Red));
        EXPECT_TRUE(Holds(fills.Translucent, Blue));
        EXPECT_TRUE(Holds(fills.Translucent, white));
        EXPECT_FALSE(Holds(fills.Opaque, lamp.View->Settings.HighlightColor));
        EXPECT_FALSE(Holds(fills.Translucent, lamp.View->Settings.HighlightColor));
        // The highlight is there in the ordinary picture of the same view.
        CRecordingDeviceContext plain;
        DrawScene(*lamp.View, lamp.Model, plain, lamp.Prompt);
        bool highlighted = false;
        for (const DcCall& call : plain.CopiedCalls)
            highlighted = highlighted || (call.Op == DcOp::SelectBrush &&
                                          call.Color == lamp.View->Settings.HighlightColor);
        EXPECT_TRUE(highlighted);
        // A dark room's glass and cast light stay in their tier colours too.
        CLitSettings dark;
        dark.Room = CLitRoom::Dark;
        EXPECT_TRUE(Holds(FillsOf(lamp, dark).Translucent, Red));
    }
    {
        // Closed at both ends: a shape that narrows to its axis at the bottom and the top.
        LitLamp closed({{8, 5, 10, 0, 0.125}, {8, 5, 0, 10, 0.125}}, {Red, Blue});
        const Fills fills = FillsOf(closed);
        EXPECT_TRUE(Holds(fills.Translucent, Red));
        EXPECT_FALSE(Holds(fills.Translucent, white));
    }
    {
        // A tier left in the default colour casts the default glass's light.
        LitLamp plainGlass({{12, 8, 10, 12, 0.125}});
        EXPECT_TRUE(Holds(FillsOf(plainGlass).Translucent, DefaultTierColor));
    }
}

TEST(LitScene, ALargeModelCastsABoundedNumberOfPatches) {
    // 8 rings of 1500 tiles: 12,000 tiles.
    std::vector<TierSpec> tiers;
    for (int i = 0; i < 8; ++i)
        tiers.push_back({1500, 2, 36.0 - 3 * (i + 1), 36.0 - 3 * i, 0.125});
    LitLamp lamp(tiers);
    const Fills all = FillsOf(lamp);
    CLitSettings turning;
    turning.DrawCast = false;
    const Fills lampOnly = FillsOf(lamp, turning);
    // Two planes, and a patch per group of neighbouring tiles: each patch at most once per plane,
    // far fewer than a patch per tile.
    ASSERT_GT(all.TranslucentPolygons, lampOnly.TranslucentPolygons);
    const size_t patches = all.TranslucentPolygons - lampOnly.TranslucentPolygons;
    EXPECT_GT(patches, 100u);
    EXPECT_LE(patches, 2u * 2502u);
}

} // namespace
