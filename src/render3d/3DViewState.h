// Everything the 3D model, its drawing and its picking need of a document view, gathered in one
// plain value that the view owns: the settings it copies from the document and its menus, the
// two object lists, the draw list, the camera and the rotation control.
#pragma once

#include "model/Tier.h"
#include "platform/ColorRef.h"
#include "platform/DeviceContext.h"
#include "render3d/3DCamera.h"
#include "render3d/3DDrawList.h"
#include "render3d/3DObjectList.h"
#include "render3d/RotationControl.h"

#include <vector>

// What the tile model was last built from, so that an edit can rebuild only the tiers it
// touched: the settings the build read, and per tier its record, its height above the floor and
// where its tiles are in the tile model.
struct CBuiltTier {
    Tier Values;
    double Z = 0.0;
    int FirstTile = 0;
    int TileCount = 0;
    // The box over its tiles' boxes, taken in list order, once it has been needed; whether
    // every tile's box was current then.
    bool BoxKnown = false;
    bool BoxesCurrent = false;
    C3DPoint BoxMin, BoxMax;
    // The largest horizontal distance of its vertices from ReachCentre, once needed.
    bool ReachKnown = false;
    double Reach = 0.0;
};

struct CModelBuildRecord {
    // False until a build, and after anything but a build moved an object of the model.
    bool Valid = false;
    bool Mitered = false, Inscribed = true, Interior = true, SkinOnly = false;
    double StretchX = 0.0, StretchY = 0.0, ExplodeOffset = 0.0;
    std::vector<CBuiltTier> Tiers;
    C3DPoint ReachCentre;
};

// Where a face's window points stand in the frame's points (-1: not drawn) and how many.
struct CFramePolygon {
    int Start = -1;
    int Count = 0;
};

struct C3DViewState {
    // Settings read by the model build.
    bool Mitered = false;
    bool Inscribed = true;
    bool Interior = true;
    bool SkinOnly = false;
    // The stretch values last accepted by the tile solver.
    double AcceptedStretchX = 0.0;
    double AcceptedStretchY = 0.0;
    // Percent: 0, or 30 for the exploded view.
    double ExplodeOffset = 0.0;
    COLORREF TierColor = DefaultTierColor;
    COLORREF HighlightColor = DefaultHighlightColor;

    // Settings read by the drawing.
    bool SolidFill = true;
    bool LightSource = true;
    // 1 only while an outline picture is drawn.
    int OutlineMode = 0;
    bool ResultsValid = false;
    // The current tier is drawn in the highlight colour.
    bool HighlightCurrentTier = true;
    // The current tier (the panel's tier number).
    int CurrentTier = 0;
    // Window pixels: the view's client area, the 3D drawing rectangle and the rotation square.
    DcRect ClientRect;
    DcRect ModelRect;
    DcRect RotatorRect;

    // All tiles of all solved tiers, placed, stretched and exploded.
    C3DObjectList TileModel;
    // Per solved tier a flat and a tilted tile, then the "Bottom" and "Top" templates.
    C3DObjectList PatternModel;
    // Position in PatternModel of each tier's flat tile, -1 for a tier that has none.
    std::vector<int> PatternIndexOfTier;
    C3DDrawList DrawList;
    CModelBuildRecord Built;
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
