// Picking tests every face of the last drawing, hidden ones too, and lets the distance of the
// face's centre from the eye decide between faces that overlap.
#include "render3d/Picking.h"

#include "render3d/Camera.h"

#include <vector>

bool PointInPolygon(const DcPoint* points, int count, int x, int y) {
    if (points == nullptr || count < 3)
        return false;
    const double px = x;
    const double py = y;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const double yi = points[i].Y, yj = points[j].Y;
        if ((yi > py) == (yj > py))
            continue;
        const double xi = points[i].X, xj = points[j].X;
        const double crossing = xi + (py - yi) * (xj - xi) / (yj - yi);
        if (px < crossing)
            inside = !inside;
    }
    return inside;
}

int PickPolygon(C3DViewState& view, int x, int y, UserPrompt& prompt) {
    if (!view.ModelRect.Contains(x, y) || view.DrawList.Empty())
        return -1;
    if (!PrepareViewOrReport(view, false, prompt))
        return -1;
    int best = -1;
    double bestDistance = 0.0;
    std::vector<DcPoint>& points = view.WindowPoints;
    for (int k = 0; k < view.DrawList.Count(); ++k) {
        C3DPolygon polygon = view.DrawList.Polygon(k);
        const double distance = (polygon.Centroid - view.Camera.EyePoint).Length();
        if (!ProjectPolygon(view, polygon))
            continue;
        points.resize(static_cast<size_t>(polygon.Count()));
        for (int i = 0; i < polygon.Count(); ++i) {
            const C3DPoint p = polygon.GetPoint(i);
            points[static_cast<size_t>(i)] = {ToPixel(p.x), ToPixel(p.y)};
        }
        if (!PointInPolygon(points.data(), polygon.Count(), x, y))
            continue;
        // Of faces at equal distance the later one in painting order wins, as it was painted
        // over the other.
        if (best < 0 || distance <= bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

bool MoveTileOut(C3DViewState& view, int x, int y, UserPrompt& prompt) {
    const int k = PickPolygon(view, x, y, prompt);
    const C3DObject* owner = view.DrawList.Owner(k);
    if (owner == nullptr || owner->Id().Kind != C3DObjectKind::Tile)
        return false;
    for (int i = 0; i < view.Model.TileModel.Count(); ++i) {
        C3DObject* object = view.Model.TileModel.Get(i);
        if (object != owner)
            continue;
        C3DPoint offset = object->Centroid() - view.Model.TileModel.Centre();
        offset.Scale(0.1);
        object->Translate(offset);
        object->UpdateCentroidAndBox();
        // The next build of the model starts from nothing again, which puts the tile back.
        view.Model.Built.Valid = false;
        return true;
    }
    return false;
}
