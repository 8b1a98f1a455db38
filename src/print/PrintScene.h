// What the printed pages need from the 3D view: the current scene drawn into a rectangle of a
// device context, in colour or in outline, as the window shows it.
#pragma once

#include "platform/DeviceContext.h"

class CPrintScene {
public:
    virtual ~CPrintScene() = default;
    virtual void DrawSceneInRect(DeviceContext& dc, const DcRect& rect) = 0;
    virtual void DrawOutlineInRect(DeviceContext& dc, const DcRect& rect) = 0;
    // The picture lit from inside; a scene that has none shows its ordinary picture.
    virtual void DrawLitInRect(DeviceContext& dc, const DcRect& rect) { DrawSceneInRect(dc, rect); }
    // The small colour picture of a page: what DrawSceneInRect draws with a solid black pen of
    // penWidth selected, at the device's pixels. Pages of one job show the same picture, so it
    // may be made once and placed on each as an image; then its cost and its size on paper
    // follow its area, not the number of tiles or pages.
    // By default it is drawn face by face with the pen the page selected.
    virtual void DrawThumbnail(DeviceContext& dc, const DcRect& rect, int penWidth) {
        (void)penWidth;
        DrawSceneInRect(dc, rect);
    }
};
