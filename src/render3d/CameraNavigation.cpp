// The camera stays what the fit and the two angles make it, with the user's zoom (a factor on
// the fitted distance) and pan (an offset of the point looked at) on top; so the arrows and a
// refit go on working on a camera the mouse has moved.
#include "render3d/CameraNavigation.h"

#include "render3d/Camera.h"
#include "render3d/GlobalSwitches.h"
#include "render3d/Picking.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MinZoom = 1e-3;
constexpr double MaxZoom = 1e3;
// A tenth of each half of the drawing stays free around a fitted model.
constexpr double FitMargin = 0.9;

// The fitted distance of the eye from the point looked at, before the zoom.
double FittedDistance(const C3DCamera& camera) {
    double size = camera.FitMax.x - camera.FitMin.x;
    size = std::max(size, camera.FitMax.y - camera.FitMin.y);
    size = std::max(size, camera.FitMax.z - camera.FitMin.z);
    return size + camera.FitMax.y;
}

// A view-space vector (depth, sideways, up) turned back into model space: the view rotation is
// orthonormal, so its inverse is its transpose, read off by turning the three axes.
C3DPoint ToModelDirection(const CViewRotation& r, const C3DPoint& v) {
    C3DPoint ex(1, 0, 0), ey(0, 1, 0), ez(0, 0, 1);
    for (C3DPoint* axis : {&ex, &ey, &ez})
        axis->RotatePrecomputed(r.sA, r.cA, r.sB, r.cB, r.sC, r.cC);
    return {ex.x * v.x + ex.y * v.y + ex.z * v.z, ey.x * v.x + ey.y * v.y + ey.z * v.z,
            ez.x * v.x + ez.y * v.y + ez.z * v.z};
}

// The view-space offset of p from the eye (x the depth).
C3DPoint ToView(const C3DCamera& camera, const C3DPoint& p) {
    C3DPoint q = p - camera.EyePoint;
    const CViewRotation& r = camera.ViewRotation;
    q.RotatePrecomputed(r.sA, r.cA, r.sB, r.cB, r.sC, r.cC);
    return q;
}

double FocalLength(const C3DCamera& camera) {
    return 20.0 * camera.ViewScale;
}

} // namespace

void TurnCamera(C3DViewState& view, double azimuthStep, double elevationStep) {
    C3DCamera& camera = view.Camera;
    camera.Azimuth += azimuthStep;
    if (camera.Azimuth > 360.0)
        camera.Azimuth -= 360.0;
    else if (camera.Azimuth < -360.0)
        camera.Azimuth += 360.0;
    camera.Elevation += elevationStep;
    if (camera.Elevation > 90.0)
        camera.Elevation = 90.0;
    else if (camera.Elevation < -90.0)
        camera.Elevation = -90.0;
    camera.EyePoint = FitEyePoint(view);
}

bool ModelPointUnder(C3DViewState& view, double x, double y, UserPrompt& prompt, C3DPoint& point) {
    C3DCamera& camera = view.Camera;
    if (!PrepareViewOrReport(view, false, prompt) || !(camera.ViewScale > 0.0))
        return false;
    const double f = FocalLength(camera);
    // The ray from the eye through the pixel, one unit of depth long.
    const C3DPoint ray = ToModelDirection(camera.ViewRotation, {1.0, (x - camera.ScreenCentreX) / f,
                                                                -(y - camera.ScreenCentreY) / f});
    const int k = PickPolygon(view, static_cast<int>(x), static_cast<int>(y), prompt);
    if (k >= 0) {
        C3DPolygon face = view.DrawList.Polygon(k);
        face.ComputeNormal();
        const double along = face.Normal.Dot(ray);
        if (std::fabs(along) > 1e-12) {
            const double t = face.Normal.Dot(face.Centroid - camera.EyePoint) / along;
            if (t > 0.0) {
                point = camera.EyePoint + C3DPoint(ray.x * t, ray.y * t, ray.z * t);
                return true;
            }
        }
    }
    const double depth = ToView(camera, LookAtPoint(view)).x;
    if (!(depth > 0.0))
        return false;
    point = camera.EyePoint + C3DPoint(ray.x * depth, ray.y * depth, ray.z * depth);
    return true;
}

bool ZoomCameraAt(C3DViewState& view, double x, double y, double factor, UserPrompt& prompt) {
    C3DCamera& camera = view.Camera;
    if (EyepointFrozen() || !(factor > 0.0) || !std::isfinite(factor))
        return false;
    factor = std::clamp(camera.Zoom * factor, MinZoom, MaxZoom) / camera.Zoom;
    if (factor == 1.0)
        return false;
    C3DPoint fixed;
    if (!ModelPointUnder(view, x, y, prompt, fixed))
        return false;
    // Eye and point looked at both close in on the fixed point by the same factor: the viewing
    // direction stays, and the fixed point keeps its direction from the eye, so its pixel.
    C3DPoint target = LookAtPoint(view) - fixed;
    target.Scale(factor);
    camera.Pan = fixed + target - camera.FitCentre;
    camera.Zoom *= factor;
    camera.EyePoint = FitEyePoint(view);
    return true;
}

bool PanCamera(C3DViewState& view, double dx, double dy) {
    C3DCamera& camera = view.Camera;
    if (EyepointFrozen() || !PrepareView(view, false) || !(camera.ViewScale > 0.0))
        return false;
    const double depth = ToView(camera, LookAtPoint(view)).x;
    if (!(depth > 0.0) || (dx == 0.0 && dy == 0.0))
        return false;
    // The model follows the pointer, so the camera goes the other way: left for a drag to the
    // right, up for a drag downward (window y grows downward, the view's up is positive).
    const double perPixel = depth / FocalLength(camera);
    const C3DPoint shift =
        ToModelDirection(camera.ViewRotation, {0.0, -dx * perPixel, dy * perPixel});
    camera.Pan += shift;
    camera.EyePoint = FitEyePoint(view);
    return true;
}

bool FitCameraToModel(C3DViewState& view) {
    C3DCamera& camera = view.Camera;
    if (EyepointFrozen())
        return false;
    // The tiles' own box: Move Tile leaves the list's box as it was.
    bool any = false;
    C3DPoint min, max;
    for (int i = 0; i < view.Model.TileModel.Count(); ++i) {
        const C3DObject* object = view.Model.TileModel.Get(i);
        for (int v = 0; v < object->VertexCount(); ++v) {
            const C3DPoint p = object->GetVertex(v);
            if (!any) {
                min = max = p;
                any = true;
            }
            ExtendBox(min, max, p, p);
        }
    }
    const double fitted = FittedDistance(camera);
    if (!any || !(fitted > 0.0))
        return false;
    C3DPoint centre = min + max;
    centre.Scale(0.5);

    // Look at the centre from the fitted distance first, for the viewing rotation and the
    // drawing's centre and scale; then find the distance that shows every vertex.
    camera.Pan = centre - camera.FitCentre;
    camera.Zoom = 1.0;
    camera.EyePoint = FitEyePoint(view);
    if (!PrepareView(view, true) || !(camera.ViewScale > 0.0))
        return false;
    const DcRect& rect = view.ModelRect;
    const double halfWidth =
        FitMargin * std::min(camera.ScreenCentreX - rect.Left, rect.Right - camera.ScreenCentreX);
    const double halfHeight =
        FitMargin * std::min(camera.ScreenCentreY - rect.Top, rect.Bottom - camera.ScreenCentreY);
    if (!(halfWidth > 0.0) || !(halfHeight > 0.0))
        return false;
    const double f = FocalLength(camera);
    // With the eye at distance d behind the centre, a vertex at view offset (x, y, z) from the
    // centre projects |y| f / (x + d) pixels sideways: inside when d >= |y| f / halfWidth - x.
    const double eyeToCentre = ToView(camera, centre).x;
    double distance = 0.0;
    for (int i = 0; i < view.Model.TileModel.Count(); ++i) {
        const C3DObject* object = view.Model.TileModel.Get(i);
        for (int v = 0; v < object->VertexCount(); ++v) {
            const C3DPoint q = ToView(camera, object->GetVertex(v));
            const double ahead = q.x - eyeToCentre;
            distance = std::max(distance, std::fabs(q.y) * f / halfWidth - ahead);
            distance = std::max(distance, std::fabs(q.z) * f / halfHeight - ahead);
            // A vertex on the axis itself must still lie in front of the eye.
            distance = std::max(distance, fitted * MinZoom - ahead);
        }
    }
    // Never closer than a thousandth of the fitted distance (a model of one point).
    distance = std::max(distance, fitted * MinZoom);
    camera.Zoom = std::clamp(distance / fitted, MinZoom, MaxZoom);
    camera.EyePoint = FitEyePoint(view);
    return true;
}
