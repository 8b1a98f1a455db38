// What the printed pages need from the 3D view: the current scene drawn into a rectangle of a
// device context, in colour or in outline, as the window shows it.
#pragma once

#include "platform/DeviceContext.h"

class CPrintScene {
public:
    virtual ~CPrintScene() = default;
    virtual void DrawSceneInRect(DeviceContext& dc, const DcRect& rect) = 0;
    virtual void DrawOutlineInRect(DeviceContext& dc, const DcRect& rect) = 0;
};
