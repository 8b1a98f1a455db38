// Painter's-order drawing of the tile model: objects far to near, faces turned away dropped,
// light shading, wireframe and outline pictures, the current tier highlighted.
#pragma once

#include "model/Assembly.h"
#include "platform/DeviceContext.h"
#include "platform/UserPrompt.h"
#include "render3d/3DViewState.h"

#include <functional>
#include <vector>

class CRingByRingModel;

// The direction of the simulated light, fixed in model space: (1, -0.5, 0) turned 13 degrees
// about the Z axis, unit length.
C3DPoint LightDirection();
// A colour made lighter or darker by a quarter of k (the cosine between face and light) per
// byte.
COLORREF ShadeColor(COLORREF color, double k);

// The 3D picture in view.ModelRect of dc. On screen it is drawn off-screen first and copied in
// one block, inside a clip to ModelRect, with the rotation arrows.
void DrawScene(C3DViewState& view, const Assembly& assembly, DeviceContext& dc, UserPrompt& prompt);
// DrawScene into another rectangle; ModelRect is put back afterwards.
void DrawSceneInRect(C3DViewState& view, const Assembly& assembly, const DcRect& rect,
                     DeviceContext& dc, UserPrompt& prompt);
// Every tier drawn white, without shading (the printed outline pictures).
void DrawOutline(C3DViewState& view, const Assembly& assembly, DeviceContext& dc,
                 UserPrompt& prompt);
void DrawOutlineInRect(C3DViewState& view, const Assembly& assembly, const DcRect& rect,
                       DeviceContext& dc, UserPrompt& prompt);
// Fills the draw list with the faces that face the eye, object by object in the given order
// (model order when it is empty), coloured for selected tier s (-1 for none). False, with the
// message shown, when there is no memory for it.
bool MakeDrawList(C3DViewState& view, int s, const std::vector<C3DDrawOrder>& order,
                  UserPrompt& prompt);

// The far-to-near order of the objects, the draw list for selected tier s (-1 for none) and the
// window points of every face of it (view.FramePoints, view.FramePolygons), for the camera that
// PrepareView set up. False, with the message shown, when there is no memory for the list.
bool MakeFrame(C3DViewState& view, int s, UserPrompt& prompt);
// A model of more faces than this leaves out the faces that cover less than a pixel.
constexpr size_t ManyFaces = 4096;
// Whether a face's n window points enclose less than one pixel's area: a sliver seen edge-on or
// a speck far away, whose pixels the outlines of the faces beside it draw anyway.
bool CoversLessThanAPixel(const DcPoint* points, int n);
// The frame every 3D picture is drawn in: off-screen on screen and clipped to ModelRect, the
// background, the rotation arrows, the camera prepared, and the edge around it; contents draws
// the picture on target, with the tier to highlight (-1 for none).
void DrawFramedScene(C3DViewState& view, const Assembly& assembly, DeviceContext& dc,
                     UserPrompt& prompt,
                     const std::function<void(DeviceContext& target, int selected)>& contents);
// The same for a model that may not be in view's lists: hasTiles says whether it has any tile.
void DrawFramedScene(C3DViewState& view, const Assembly& assembly, DeviceContext& dc,
                     UserPrompt& prompt, bool hasTiles,
                     const std::function<void(DeviceContext& target, int selected)>& contents);

// The pictures of DrawScene and DrawOutline for a model made again tile by tile (model prepared
// for view), the same to the pixel in less memory. No draw list is left for picking.
void DrawSceneRingByRing(C3DViewState& view, const Assembly& assembly, CRingByRingModel& model,
                         DeviceContext& dc, UserPrompt& prompt);
void DrawOutlineRingByRing(C3DViewState& view, const Assembly& assembly, CRingByRingModel& model,
                           DeviceContext& dc, UserPrompt& prompt);
// The frame of such a model far to near for selected tier s: for each tile that shows a face,
// view's draw list and frame points hold that tile's faces alone while draw runs.
void ForEachFrameObject(C3DViewState& view, CRingByRingModel& model, int s,
                        const std::function<void()>& draw);
