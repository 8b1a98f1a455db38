// The camera circles the model: it looks at the centre of the box it was last fitted to, from a
// distance that grows with the box, without roll.
#include "render3d/Camera.h"

#include "render3d/GlobalSwitches.h"
#include "render3d/Render3DMessages.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether |now - fitted| / |fitted| exceeds 0.2; with a zero divisor, any change counts.
bool MovedMuch(const C3DPoint& now, const C3DPoint& fitted) {
    const double change = (now - fitted).Length();
    const double size = fitted.Length();
    if (size == 0.0)
        return change > 0.0;
    return change / size > 0.2;
}

} // namespace

void UpdateCameraFit(C3DViewState& view) {
    C3DCamera& camera = view.Camera;
    const C3DPoint centre = view.Model.TileModel.Centre();
    const C3DPoint max = view.Model.TileModel.BoxMax();
    const C3DPoint min = view.Model.TileModel.BoxMin();
    const bool changed = MovedMuch(centre, camera.FitCentre) || MovedMuch(max, camera.FitMax) ||
                         MovedMuch(min, camera.FitMin);
    if (!changed)
        return;
    camera.FitCentre = centre;
    camera.FitMax = max;
    camera.FitMin = min;
    camera.Azimuth = 0.0;
    camera.Elevation = 0.0;
    camera.Zoom = 1.0;
    camera.Pan = C3DPoint();
    if (!EyepointFrozen())
        camera.EyePoint = FitEyePoint(view);
}

C3DPoint FitEyePoint(const C3DViewState& view) {
    const C3DCamera& camera = view.Camera;
    if (EyepointFrozen())
        return camera.EyePoint;
    double size = camera.FitMax.x - camera.FitMin.x;
    if (camera.FitMax.y - camera.FitMin.y > size)
        size = camera.FitMax.y - camera.FitMin.y;
    if (camera.FitMax.z - camera.FitMin.z > size)
        size = camera.FitMax.z - camera.FitMin.z;
    C3DPoint eye(0.0, (size + camera.FitMax.y) * camera.Zoom, 0.0);
    eye.RotateDegrees(0.0, 0.0, camera.Elevation);
    eye.RotateDegrees(camera.Azimuth, 0.0, 0.0);
    return eye + LookAtPoint(view);
}

C3DPoint LookAtPoint(const C3DViewState& view) {
    return view.Camera.FitCentre + view.Camera.Pan;
}

bool PrepareView(C3DViewState& view, bool withScale) {
    C3DCamera& camera = view.Camera;
    // An eye at the origin was never fitted to a model. A model a fraction of an inch across
    // has its fitted eye that close to the origin too, so the distance is measured against the
    // size of the box the camera was fitted to (0.1 inch for any model an inch or more across).
    double reach = camera.FitMax.x - camera.FitMin.x;
    reach = std::max(reach, camera.FitMax.y - camera.FitMin.y);
    reach = std::max(reach, camera.FitMax.z - camera.FitMin.z);
    const double eyeDistance = camera.EyePoint.Length();
    if (!(eyeDistance >= 0.1 * std::min(1.0, reach)) || eyeDistance == 0.0)
        return false;
    C3DPoint d = LookAtPoint(view) - camera.EyePoint;
    d.Normalize();
    const double r = std::sqrt(d.x * d.x + d.y * d.y);
    if (r > 0.0) {
        camera.ViewRotation = {d.y / r, d.x / r, d.z, std::sqrt(1.0 - d.z * d.z), 0.0, 1.0};
    } else {
        // Only an eye exactly above or below the centre (a frozen eye) gets here: any sideways
        // direction will do, the picture is a plan view either way.
        camera.ViewRotation = {0.0, 1.0, d.z, 0.0, 0.0, 1.0};
    }
    const DcRect& rect = view.ModelRect;
    camera.ScreenCentreX = static_cast<double>((rect.Left + rect.Right) / 2);
    camera.ScreenCentreY = static_cast<double>((rect.Top + rect.Bottom) / 2);
    if (withScale) {
        const int width = rect.Right - rect.Left;
        const int height = rect.Bottom - rect.Top;
        camera.ViewScale = 0.05 * (width < height ? width : height);
    }
    return true;
}

bool PrepareViewOrReport(C3DViewState& view, bool withScale, UserPrompt& prompt) {
    if (PrepareView(view, withScale)) {
        view.CameraErrorShown = false;
        return true;
    }
    if (!view.CameraErrorShown) {
        view.CameraErrorShown = true;
        prompt.MessageBox(Render3DMessages::CameraNotFitted);
    }
    return false;
}

bool ProjectPolygon(const C3DViewState& view, C3DPolygon& polygon) {
    const C3DCamera& camera = view.Camera;
    const CViewRotation& v = camera.ViewRotation;
    for (int i = 0; i < polygon.Count(); ++i) {
        C3DPoint q = polygon.GetPoint(i) - camera.EyePoint;
        q.RotatePrecomputed(v.sA, v.cA, v.sB, v.cB, v.sC, v.cC);
        if (!(q.x > 0.0))
            return false;
        polygon.SetPoint(i, {camera.ScreenCentreX + q.y * 20.0 / q.x * camera.ViewScale,
                             camera.ScreenCentreY - q.z * 20.0 / q.x * camera.ViewScale, 0.0});
    }
    return true;
}

int ToPixel(double value) {
    // Far beyond any surface; what lies there is clipped anyway.
    constexpr double limit = 1.0e9;
    if (!(value < limit))
        return value != value ? 0 : static_cast<int>(limit);
    if (!(value > -limit))
        return static_cast<int>(-limit);
    return static_cast<int>(value);
}
