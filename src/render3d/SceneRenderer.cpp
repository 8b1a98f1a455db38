// The scene drawing. A frame is one sort of the objects and one pass over their faces; the
// polygons are made on the stack, so drawing allocates nothing per face.
#include "render3d/SceneRenderer.h"

#include "render3d/Camera.h"
#include "render3d/GlobalSwitches.h"
#include "render3d/ModelBuild.h"
#include "render3d/Render3DMessages.h"
#include "render3d/Rotation.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace {

constexpr COLORREF White = Rgb(255, 255, 255);

int ShadeByte(int x, double k) {
    const int shaded = x + static_cast<int>(x * k * 0.25);
    return shaded < 0 ? 0 : (shaded > 255 ? 255 : shaded);
}

bool HasTileZero(const C3DObject& object) {
    return object.Name().find("Tile 0") != std::string::npos;
}

// The corners of a face, in model coordinates, without normal or box.
void FaceCorners(const C3DObject& object, int faceIndex, C3DPolygon& polygon) {
    polygon.Clear();
    const C3DFace* face = object.GetFace(faceIndex);
    if (face == nullptr)
        return;
    for (int k = 0; k < face->Count(); ++k)
        polygon.AddPoint(object.GetVertex(face->Index(k)));
}

void DrawPolygons(C3DViewState& view, DeviceContext& target) {
    static const C3DPoint light = LightDirection();
    const bool shade = view.LightSource && view.OutlineMode == 0;
    C3DPolygon polygon;
    for (const C3DDrawItem& item : view.DrawList.Items) {
        const COLORREF color = shade ? ShadeColor(item.Color, item.Normal.Dot(light)) : item.Color;
        target.SelectBrush(color);
        const bool tileZero = HasTileZero(*item.Owner);
        FaceCorners(*item.Owner, item.Face, polygon);
        if (!ProjectPolygon(view, polygon))
            continue;
        const int n = polygon.Count();
        view.WindowPoints.resize(static_cast<size_t>(n) + 1);
        for (int k = 0; k < n; ++k) {
            const C3DPoint p = polygon.GetPoint(k);
            view.WindowPoints[static_cast<size_t>(k)] = {ToPixel(p.x), ToPixel(p.y)};
        }
        view.WindowPoints[static_cast<size_t>(n)] = view.WindowPoints[0];
        if (view.SolidFill || item.Color == view.HighlightColor || tileZero) {
            target.Polygon(view.WindowPoints.data(), n);
        } else {
            target.SaveState();
            target.SelectPen(1, item.Color);
            target.Polyline(view.WindowPoints.data(), n + 1);
            target.RestoreState();
        }
    }
}

} // namespace

C3DPoint LightDirection() {
    C3DPoint light(1.0, -0.5, 0.0);
    light.RotateDegrees(13.0, 0.0, 0.0);
    light.Normalize();
    return light;
}

COLORREF ShadeColor(COLORREF color, double k) {
    return Rgb(ShadeByte(RedOf(color), k), ShadeByte(GreenOf(color), k),
               ShadeByte(BlueOf(color), k));
}

bool MakeDrawList(C3DViewState& view, int s, const std::vector<C3DDrawOrder>& order,
                  UserPrompt& prompt) {
    size_t faces = 0;
    for (int k = 0; k < view.TileModel.Count(); ++k)
        faces += static_cast<size_t>(view.TileModel.Get(k)->FaceCount());
    std::vector<C3DDrawItem>& items = view.DrawList.Items;
    items.clear();
    try {
        items.reserve(faces);
    } catch (const std::bad_alloc&) {
        view.DrawList.Release();
        prompt.MessageBox(Render3DMessages::NoDrawListMemory);
        return false;
    } catch (const std::length_error&) {
        view.DrawList.Release();
        prompt.MessageBox(Render3DMessages::NoDrawListMemory);
        return false;
    }
    const C3DPoint eye = view.Camera.EyePoint;
    const int count = view.TileModel.Count();
    for (int k = 0; k < count; ++k) {
        const int index = order.empty() ? k : order[static_cast<size_t>(k)].Index;
        const C3DObject* object = view.TileModel.Get(index);
        if (object == nullptr)
            continue;
        COLORREF color = object->Color();
        if (object->Name().find("Tier") != std::string::npos) {
            if (TierIndexFromName(object->Name()) == s)
                color = TierHighlightingDisabled() ? view.TierColor : view.HighlightColor;
            if (view.OutlineMode == 1)
                color = White;
        }
        for (int f = 0; f < object->FaceCount(); ++f) {
            const C3DPolygon polygon = object->FacePolygon(f);
            if (polygon.FromFace && polygon.Normal.Dot(polygon.Centroid - eye) < 0.0)
                continue;
            items.push_back({object, f, color, polygon.Normal});
        }
    }
    return true;
}

void DrawScene(C3DViewState& view, const Assembly& assembly, DeviceContext& dc,
               UserPrompt& prompt) {
    const DcRect& rect = view.ModelRect;
    if (view.TileModel.Count() == 0 && view.ResultsValid) {
        const int middle = (rect.Top + rect.Bottom) / 2;
        DcRect textRect{rect.Left, middle - 16, rect.Right, middle + 16};
        dc.DrawText(Render3DMessages::CannotDraw, textRect, DT_CENTER_);
        return;
    }

    const bool printing = dc.IsPrinting();
    std::unique_ptr<DeviceContext> offscreen;
    if (!printing) {
        const int width = view.ClientRect.Width() > 0 ? view.ClientRect.Width() : rect.Right;
        const int height = view.ClientRect.Height() > 0 ? view.ClientRect.Height() : rect.Bottom;
        offscreen = dc.CreateCompatible(width, height);
    }
    DeviceContext& target = offscreen ? *offscreen : dc;
    target.SaveState();
    if (!printing)
        target.SetClipRect(rect);
    target.Rectangle(rect);
    if (!printing)
        DrawRotationArrows(view, target);
    if (!PrepareViewOrReport(view, true, prompt)) {
        target.RestoreState();
        return;
    }

    std::vector<C3DDrawOrder>& order = view.DrawOrder;
    order.clear();
    const int count = view.TileModel.Count();
    if (count > 1) {
        order.reserve(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            double distance = (view.TileModel.Get(k)->Centroid() - view.Camera.EyePoint).Length();
            if (std::isnan(distance))
                distance = 0.0;
            order.push_back({k, distance});
        }
        std::sort(order.begin(), order.end(), [](const C3DDrawOrder& a, const C3DDrawOrder& b) {
            return a.Distance > b.Distance;
        });
    }
    const int selected = (assembly.TierCount() == 1 || printing) ? -1 : view.CurrentTier;
    if (MakeDrawList(view, selected, order, prompt))
        DrawPolygons(view, target);

    target.DrawEdge(rect, EDGE_BUMP_, BF_RECT_);
    target.RestoreState();
    if (offscreen)
        dc.CopyFrom(*offscreen, rect);
}

void DrawSceneInRect(C3DViewState& view, const Assembly& assembly, const DcRect& rect,
                     DeviceContext& dc, UserPrompt& prompt) {
    const DcRect saved = view.ModelRect;
    view.ModelRect = rect;
    DrawScene(view, assembly, dc, prompt);
    view.ModelRect = saved;
}

void DrawOutline(C3DViewState& view, const Assembly& assembly, DeviceContext& dc,
                 UserPrompt& prompt) {
    view.OutlineMode = 1;
    DrawScene(view, assembly, dc, prompt);
    view.OutlineMode = 0;
}

void DrawOutlineInRect(C3DViewState& view, const Assembly& assembly, const DcRect& rect,
                       DeviceContext& dc, UserPrompt& prompt) {
    const DcRect saved = view.ModelRect;
    view.ModelRect = rect;
    DrawOutline(view, assembly, dc, prompt);
    view.ModelRect = saved;
}
