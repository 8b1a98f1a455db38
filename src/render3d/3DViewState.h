// Everything a document view's 3D picture needs, gathered in one plain value that the view owns:
// the built model (3DModel.h), the settings of its drawing, the camera (3DCamera.h), the window
// rectangles, the draw list and the frame's reused room, and the rotation control.
#pragma once

#include "platform/ColorRef.h"
#include "platform/DeviceContext.h"
#include "render3d/3DCamera.h"
#include "render3d/3DDrawList.h"
#include "render3d/3DModel.h"
#include "render3d/RotationControl.h"

#include <vector>

// Where a face's window points stand in the frame's points (-1: not drawn) and how many.
struct CFramePolygon {
    int Start = -1;
    int Count = 0;
};

// What the drawing reads besides the model and the camera: how faces are filled and shaded and
// which tier stands out.
struct C3DViewSettings {
    bool SolidFill = true;
    bool LightSource = true;
    // 1 only while an outline picture is drawn.
    int OutlineMode = 0;
    // Whether there is anything to draw (some tier is solved).
    bool ResultsValid = false;
    // The current tier is drawn in the highlight colour.
    bool HighlightCurrentTier = true;
    COLORREF HighlightColor = DefaultHighlightColor;
    // The current tier (the panel's tier number).
    int CurrentTier = 0;
};

struct C3DViewState {
    // The tile solids and what they were built from: all a number needs.
    C3DModel Model;
    C3DViewSettings Settings;
    // Window pixels: the view's client area, the 3D drawing rectangle and the rotation square.
    DcRect ClientRect;
    DcRect ModelRect;
    DcRect RotatorRect;

    // The faces of the last drawing, for picking.
    C3DDrawList DrawList;
    // Room reused from frame to frame: the far-to-near order, one face's window points and the
    // projected vertices of one object.
    std::vector<C3DDrawOrder> DrawOrder;
    std::vector<DcPoint> WindowPoints;
    std::vector<DcPoint> VertexPoints;
    std::vector<unsigned char> VertexInFront;
    // The window points of the last frame's faces, in draw-list order.
    std::vector<DcPoint> FramePoints;
    std::vector<CFramePolygon> FramePolygons;

    C3DCamera Camera;
    CRotationControl Rotation;

    // Set while the camera-not-fitted message has been shown and the camera is still unfitted,
    // so that the rotation timer does not show it again on every tick.
    bool CameraErrorShown = false;
};
