// The rotation arrows and the timer step.
#include "render3d/Rotation.h"

#include "render3d/CameraNavigation.h"
#include "render3d/Picking.h"

// Turns the mouse on four arrow outlines into turning rates, and timer ticks into camera turns.
// The outlines hold window pixels taken from RotatorRect and serve both painting and hit testing,
// so they must be made again when the square moves. Mouse handling only writes the two rates in
// view.Rotation; RotationStep reads them on each tick, through the filters when smoothing is on,
// and passes them to TurnCamera.
void MakeRotationArrows(C3DViewState& view) {
    const DcRect& r = view.RotatorRect;
    const int l = r.Left, t = r.Top, rt = r.Right, b = r.Bottom;
    const int cx = (l + rt) / 2;
    const int cy = (t + b) / 2;
    auto& arrows = view.Rotation.Arrows;
    // Each outline starts at its tip. In a square from 0 to 60 the left tip is at (2, 30), the
    // head ends at x 10 and the shaft at x 28; the right shaft begins at x 32.
    arrows[ArrowLeft] = {{{l + 2, cy},
                          {l + 10, cy - 8},
                          {l + 10, cy - 3},
                          {cx - 2, cy - 3},
                          {cx - 2, cy + 3},
                          {l + 10, cy + 3},
                          {l + 10, cy + 8}}};
    arrows[ArrowRight] = {{{rt - 2, cy},
                           {rt - 10, cy - 8},
                           {rt - 10, cy - 3},
                           {cx + 2, cy - 3},
                           {cx + 2, cy + 3},
                           {rt - 10, cy + 3},
                           {rt - 10, cy + 8}}};
    arrows[ArrowUp] = {{{cx, t + 2},
                        {cx - 8, t + 10},
                        {cx - 3, t + 10},
                        {cx - 3, cy - 2},
                        {cx + 3, cy - 2},
                        {cx + 3, t + 10},
                        {cx + 8, t + 10}}};
    arrows[ArrowDown] = {{{cx, b - 2},
                          {cx - 8, b - 10},
                          {cx - 3, b - 10},
                          {cx - 3, cy + 2},
                          {cx + 3, cy + 2},
                          {cx + 3, b - 10},
                          {cx + 8, b - 10}}};
    view.Rotation.ArrowsMade = true;
}

void DrawRotationArrows(const C3DViewState& view, DeviceContext& dc) {
    if (view.Rotation.ArrowsMade) {
        for (int arrow : {ArrowUp, ArrowDown, ArrowLeft, ArrowRight}) {
            const CArrowOutline& outline = view.Rotation.Arrows[static_cast<size_t>(arrow)];
            dc.Polygon(outline.data(), static_cast<int>(outline.size()));
        }
    }
    // This must follow the polygons, which would otherwise be clipped away too; it is done even
    // when no arrows are made.
    dc.ExcludeClipRect(view.RotatorRect);
}

int ArrowAt(const C3DViewState& view, int x, int y) {
    if (!view.Rotation.ArrowsMade)
        return -1;
    // The order matters near the centre, where shafts overlap: with the centre at (30, 30), pixel
    // (27, 27) lies in both the left and the up shaft and counts as left.
    for (int arrow : {ArrowRight, ArrowLeft, ArrowUp, ArrowDown}) {
        const CArrowOutline& outline = view.Rotation.Arrows[static_cast<size_t>(arrow)];
        if (PointInPolygon(outline.data(), static_cast<int>(outline.size()), x, y))
            return arrow;
    }
    return -1;
}

void ApplyRotationRate(C3DViewState& view, bool leftButtonDown, int x, int y) {
    const DcRect& r = view.RotatorRect;
    // A drag that leaves the square keeps its last rate, so the turning goes on until
    // RotationRelease.
    if (!leftButtonDown || view.DrawList.Empty() || !r.Contains(x, y))
        return;
    CRotationControl& rotation = view.Rotation;
    const int arrow = ArrowAt(view, x, y);
    if (arrow == ArrowRight || arrow == ArrowLeft) {
        // The cast keeps the division from being done in integers. In a square from 0 to 60, x 45
        // gives 15 / 60 * -10 = -2.5 degrees per tick; the size stays near 5 at most.
        rotation.AzimuthRate =
            static_cast<double>(x - (r.Left + r.Right) / 2) / (r.Right - r.Left) * -10.0;
        rotation.ElevationRate = 0.0;
    } else if (arrow == ArrowUp || arrow == ArrowDown) {
        rotation.AzimuthRate = 0.0;
        // Window y grows downwards, so the up arrow gives a positive rate.
        rotation.ElevationRate =
            static_cast<double>(y - (r.Top + r.Bottom) / 2) / (r.Bottom - r.Top) * -10.0;
    } else {
        rotation.AzimuthRate = 0.0;
        rotation.ElevationRate = 0.0;
    }
}

// A press between the arrows also returns true, with both rates set to 0.
bool RotationPress(C3DViewState& view, int x, int y) {
    if (view.DrawList.Empty() || !view.RotatorRect.Contains(x, y))
        return false;
    CRotationControl& rotation = view.Rotation;
    rotation.AzimuthOuter.Reset(0.09);
    rotation.ElevationOuter.Reset(0.09);
    rotation.AzimuthInner.Reset(0.3);
    rotation.ElevationInner.Reset(0.3);
    ApplyRotationRate(view, true, x, y);
    return true;
}

void RotationRelease(C3DViewState& view) {
    // The filters keep their state, and later ticks feed them these zeros.
    view.Rotation.AzimuthRate = 0.0;
    view.Rotation.ElevationRate = 0.0;
}

void ToggleSmoothRotation(C3DViewState& view) {
    CRotationControl& rotation = view.Rotation;
    rotation.SmoothRotation = !rotation.SmoothRotation;
    // The rates stay, so a button held during the switch goes on turning the camera.
    rotation.AzimuthOuter.SetLevel(0.0);
    rotation.AzimuthInner.SetLevel(0.0);
    rotation.ElevationOuter.SetLevel(0.0);
    rotation.ElevationInner.SetLevel(0.0);
}

void RotationStep(C3DViewState& view) {
    CRotationControl& rotation = view.Rotation;
    // The inner filter's result feeds the outer one. With smoothing off neither is updated.
    const double d =
        rotation.SmoothRotation
            ? rotation.AzimuthOuter.Update(rotation.AzimuthInner.Update(rotation.AzimuthRate))
            : rotation.AzimuthRate;
    const double e =
        rotation.SmoothRotation
            ? rotation.ElevationOuter.Update(rotation.ElevationInner.Update(rotation.ElevationRate))
            : rotation.ElevationRate;
    TurnCamera(view, d, e);
}
