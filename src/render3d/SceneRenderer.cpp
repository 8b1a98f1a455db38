// The scene drawing. A frame is one sort of the objects and one pass over their faces; the
// polygons are made on the stack, so drawing allocates nothing per face.
#include "render3d/SceneRenderer.h"

#include "render3d/Camera.h"
#include "render3d/GlobalSwitches.h"
#include "render3d/ModelBuild.h"
#include "render3d/Render3DMessages.h"
#include "render3d/RingByRingModel.h"
#include "render3d/Rotation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <stdexcept>

namespace {

constexpr COLORREF White = Rgb(255, 255, 255);

int ShadeByte(int x, double k) {
    // k is the cosine between two unit vectors; a face of a model whose coordinates overflowed
    // has no direction at all, and is drawn unshaded rather than converting NaN to an integer.
    if (!(k >= -1.0))
        k = k < -1.0 ? -1.0 : 0.0;
    else if (k > 1.0)
        k = 1.0;
    const int shaded = x + static_cast<int>(x * k * 0.25);
    return shaded < 0 ? 0 : (shaded > 255 ? 255 : shaded);
}

// Window positions of every vertex of one object, each projected once for all its faces with
// the arithmetic of ProjectPolygon; a vertex at or behind the eye is marked.
void ProjectVertices(const C3DViewState& view, const C3DObject& object,
                     std::vector<DcPoint>& points, std::vector<unsigned char>& inFront) {
    const C3DCamera& camera = view.Camera;
    const CViewRotation& r = camera.ViewRotation;
    const int count = object.VertexCount();
    points.resize(static_cast<size_t>(count));
    inFront.resize(static_cast<size_t>(count));
    for (int v = 0; v < count; ++v) {
        const C3DPoint p = object.GetVertex(v);
        // The view rotation of the offset from the eye, written out as RotatePrecomputed does
        // it, term for term, so that the results are the same to the last bit.
        C3DPoint q(p.x - camera.EyePoint.x, p.y - camera.EyePoint.y, p.z - camera.EyePoint.z);
        const double x1 = q.x * r.cA + q.y * r.sA;
        const double y1 = q.y * r.cA - q.x * r.sA;
        const double x2 = x1 * r.cB + q.z * r.sB;
        const double z1 = q.z * r.cB - x1 * r.sB;
        q = C3DPoint(x2, y1 * r.cC + z1 * r.sC, z1 * r.cC - y1 * r.sC);
        const bool front = q.x > 0.0;
        inFront[static_cast<size_t>(v)] = front ? 1 : 0;
        if (front)
            points[static_cast<size_t>(v)] = {
                ToPixel(camera.ScreenCentreX + q.y * 20.0 / q.x * camera.ViewScale),
                ToPixel(camera.ScreenCentreY - q.z * 20.0 / q.x * camera.ViewScale)};
    }
}

// The window points of the draw-list faces items[from..] of object, taken while the object is at
// hand: polygon k's n points and its first point again stand in FramePoints from
// FramePolygons[k].Start; Start is -1 when a corner lies at or behind the eye.
void ProjectItems(C3DViewState& view, const C3DObject& object, size_t from) {
    std::vector<DcPoint>& vertexPoints = view.VertexPoints;
    std::vector<unsigned char>& inFront = view.VertexInFront;
    ProjectVertices(view, object, vertexPoints, inFront);
    const int vertexCount = object.VertexCount();
    const std::vector<C3DDrawItem>& items = view.DrawList.Items;
    for (size_t k = from; k < items.size(); ++k) {
        const C3DFace* face = object.GetFace(items[k].Face);
        const int n = face->Count();
        const size_t first = view.FramePoints.size();
        bool visible = true;
        for (int i = 0; i < n && visible; ++i) {
            const int index = face->Index(i);
            if (index < 0 || index >= vertexCount) {
                // A corner that does not exist stands at the origin, as in a face polygon.
                C3DPolygon origin{C3DPoint()};
                visible = ProjectPolygon(view, origin);
                view.FramePoints.push_back(
                    {ToPixel(origin.GetPoint(0).x), ToPixel(origin.GetPoint(0).y)});
                continue;
            }
            visible = inFront[static_cast<size_t>(index)] != 0;
            view.FramePoints.push_back(vertexPoints[static_cast<size_t>(index)]);
        }
        if (!visible) {
            view.FramePoints.resize(first);
            view.FramePolygons.push_back({-1, 0});
            continue;
        }
        view.FramePoints.push_back(n > 0 ? view.FramePoints[first] : DcPoint());
        view.FramePolygons.push_back({static_cast<int>(first), n});
    }
}

// Draws the draw list's faces from their window points; leaveOutSpecks for a frame of more than
// ManyFaces faces.
void DrawPolygons(C3DViewState& view, DeviceContext& target, bool leaveOutSpecks) {
    static const C3DPoint light = LightDirection();
    const bool shade = view.Settings.LightSource && view.Settings.OutlineMode == 0;
    const std::vector<C3DDrawItem>& items = view.DrawList.Items;
    for (size_t k = 0; k < items.size() && k < view.FramePolygons.size(); ++k) {
        const C3DDrawItem& item = items[k];
        const COLORREF color = shade ? ShadeColor(item.Color, item.Normal.Dot(light)) : item.Color;
        target.SelectBrush(color);
        const CFramePolygon& polygon = view.FramePolygons[k];
        if (polygon.Start < 0)
            continue;
        DcPoint* points = view.FramePoints.data() + polygon.Start;
        const int n = polygon.Count;
        if (leaveOutSpecks && CoversLessThanAPixel(points, n))
            continue;
        if (view.Settings.SolidFill || item.Color == view.Settings.HighlightColor ||
            item.FirstTile) {
            target.Polygon(points, n);
        } else {
            target.SaveState();
            target.SelectPen(1, item.Color);
            target.Polyline(points, n + 1);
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

namespace {

// The faces of object that face the eye, coloured for selected tier s, appended to items.
void AddObjectItems(const C3DViewState& view, int s, const C3DObject& object,
                    std::vector<C3DDrawItem>& items) {
    const C3DPoint eye = view.Camera.EyePoint;
    COLORREF color = object.Color();
    const C3DObjectId& id = object.Id();
    const bool firstTile = id.Kind == C3DObjectKind::Tile && id.Tile == 0;
    if (id.Kind == C3DObjectKind::Tile) {
        if (view.Settings.HighlightCurrentTier && id.Tier == s)
            color =
                TierHighlightingDisabled() ? view.Model.TierColor : view.Settings.HighlightColor;
        if (view.Settings.OutlineMode == 1)
            color = White;
    }
    for (int f = 0; f < object.FaceCount(); ++f) {
        C3DPoint normal, centroid;
        object.FaceNormalAndCentroid(f, normal, centroid);
        if (normal.Dot(centroid - eye) < 0.0)
            continue;
        items.push_back({&object, f, color, normal, firstTile});
    }
}

// MakeDrawList, with afterObject(object, first) run once the faces of an object from item first
// on are in the list, while the object is still at hand.
template <typename AfterObject>
bool FillDrawList(C3DViewState& view, int s, const std::vector<C3DDrawOrder>& order,
                  UserPrompt& prompt, AfterObject afterObject) {
    size_t faces = 0;
    for (int k = 0; k < view.Model.TileModel.Count(); ++k)
        faces += static_cast<size_t>(view.Model.TileModel.Get(k)->FaceCount());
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
    const int count = view.Model.TileModel.Count();
    for (int k = 0; k < count; ++k) {
        const int index = order.empty() ? k : order[static_cast<size_t>(k)].Index;
        const C3DObject* object = view.Model.TileModel.Get(index);
        if (object == nullptr)
            continue;
        const size_t first = items.size();
        AddObjectItems(view, s, *object, items);
        if (items.size() > first)
            afterObject(*object, first);
    }
    return true;
}

} // namespace

bool MakeDrawList(C3DViewState& view, int s, const std::vector<C3DDrawOrder>& order,
                  UserPrompt& prompt) {
    return FillDrawList(view, s, order, prompt, [](const C3DObject&, size_t) {});
}

bool MakeFrame(C3DViewState& view, int s, UserPrompt& prompt) {
    std::vector<C3DDrawOrder>& order = view.DrawOrder;
    order.clear();
    const int count = view.Model.TileModel.Count();
    if (count > 1) {
        order.reserve(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            double distance =
                (view.Model.TileModel.Get(k)->Centroid() - view.Camera.EyePoint).Length();
            if (std::isnan(distance))
                distance = 0.0;
            order.push_back({k, distance});
        }
        std::sort(order.begin(), order.end(), [](const C3DDrawOrder& a, const C3DDrawOrder& b) {
            return a.Distance > b.Distance;
        });
    }
    // The window points of each object's faces are made as its faces join the list, while its
    // vertices are at hand, and drawn from there: one pass over the objects instead of two.
    view.FramePoints.clear();
    view.FramePolygons.clear();
    return FillDrawList(view, s, order, prompt, [&view](const C3DObject& object, size_t first) {
        ProjectItems(view, object, first);
    });
}

// Leaving such a face out saves a drawing call without a visible change. Models of many tiles are
// mostly such faces and are left without them; a frame of fewer faces is quick anyway and draws
// every one.
bool CoversLessThanAPixel(const DcPoint* points, int n) {
    if (n < 3)
        return false;
    long long twiceArea = 0;
    for (int k = 0; k < n; ++k) {
        const DcPoint& a = points[k];
        const DcPoint& b = points[k + 1 < n ? k + 1 : 0];
        twiceArea += static_cast<long long>(a.X) * b.Y - static_cast<long long>(b.X) * a.Y;
    }
    return twiceArea < 2 && twiceArea > -2;
}

void DrawFramedScene(C3DViewState& view, const Assembly& assembly, DeviceContext& dc,
                     UserPrompt& prompt,
                     const std::function<void(DeviceContext& target, int selected)>& contents) {
    DrawFramedScene(view, assembly, dc, prompt, view.Model.TileModel.Count() > 0, contents);
}

void DrawFramedScene(C3DViewState& view, const Assembly& assembly, DeviceContext& dc,
                     UserPrompt& prompt, bool hasTiles,
                     const std::function<void(DeviceContext& target, int selected)>& contents) {
    const DcRect& rect = view.ModelRect;
    if (!hasTiles && view.Settings.ResultsValid) {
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
    // With no tier solved there is nothing to look at and the camera was fitted to nothing: the
    // empty frame is the whole picture, and no camera fault is reported for it.
    if (hasTiles && !PrepareViewOrReport(view, true, prompt)) {
        target.RestoreState();
        return;
    }
    const int selected = (assembly.TierCount() == 1 || printing) ? -1 : view.Settings.CurrentTier;
    contents(target, selected);

    target.DrawEdge(rect, EDGE_BUMP_, BF_RECT_);
    target.RestoreState();
    if (offscreen)
        dc.CopyFrom(*offscreen, rect);
}

void DrawScene(C3DViewState& view, const Assembly& assembly, DeviceContext& dc,
               UserPrompt& prompt) {
    DrawFramedScene(view, assembly, dc, prompt, [&](DeviceContext& target, int selected) {
        if (MakeFrame(view, selected, prompt))
            DrawPolygons(view, target, view.DrawList.Items.size() > ManyFaces);
    });
}

void ForEachFrameObject(C3DViewState& view, CRingByRingModel& model, int s,
                        const std::function<void()>& draw) {
    model.OrderFor(view.Camera.EyePoint);
    std::vector<C3DDrawItem>& items = view.DrawList.Items;
    model.ForEachFarToNear([&](const C3DObject& tile) {
        items.clear();
        view.FramePoints.clear();
        view.FramePolygons.clear();
        AddObjectItems(view, s, tile, items);
        if (items.empty())
            return;
        ProjectItems(view, tile, 0);
        draw();
    });
    // The items named tiles that no longer exist: nothing may pick from them.
    view.DrawList.Release();
    view.FramePoints.clear();
    view.FramePolygons.clear();
}

void DrawSceneRingByRing(C3DViewState& view, const Assembly& assembly, CRingByRingModel& model,
                         DeviceContext& dc, UserPrompt& prompt) {
    DrawFramedScene(view, assembly, dc, prompt, !model.Empty(),
                    [&](DeviceContext& target, int selected) {
                        model.OrderFor(view.Camera.EyePoint);
                        const bool leaveOutSpecks = model.FacingFaces() > ManyFaces;
                        ForEachFrameObject(view, model, selected,
                                           [&] { DrawPolygons(view, target, leaveOutSpecks); });
                    });
}

void DrawOutlineRingByRing(C3DViewState& view, const Assembly& assembly, CRingByRingModel& model,
                           DeviceContext& dc, UserPrompt& prompt) {
    view.Settings.OutlineMode = 1;
    DrawSceneRingByRing(view, assembly, model, dc, prompt);
    view.Settings.OutlineMode = 0;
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
    view.Settings.OutlineMode = 1;
    DrawScene(view, assembly, dc, prompt);
    view.Settings.OutlineMode = 0;
}

void DrawOutlineInRect(C3DViewState& view, const Assembly& assembly, const DcRect& rect,
                       DeviceContext& dc, UserPrompt& prompt) {
    const DcRect saved = view.ModelRect;
    view.ModelRect = rect;
    DrawOutline(view, assembly, dc, prompt);
    view.ModelRect = saved;
}
