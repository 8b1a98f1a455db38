// The tile model made again tile by tile. The placing, the box, the camera fit and the
// far-to-near sort are those of the whole model's build and frame, step for step, so that a
// picture drawn from here is the same to the pixel.
#include "render3d/RingByRingModel.h"

#include "render3d/Camera.h"

#include <algorithm>
#include <cmath>

const CRingPlan& CRingByRingModel::PlanOf(int r) {
    if (r != PlannedRing) {
        const CPlannedRing& ring = Rings[static_cast<size_t>(r)];
        const Tier& tier = *Model->TierAt(ring.Tier);
        PlanRing(*Settings, *Model, ring.Tier, ring.Z, std::string(), tier.Color, Plan);
        PlannedRing = r;
    }
    return Plan;
}

void CRingByRingModel::MakeRingTile(int r, int j, C3DObject& tile) {
    const CRingPlan& plan = PlanOf(r);
    const size_t k = static_cast<size_t>(Rings[static_cast<size_t>(r)].FirstTile + j);
    const C3DPoint end = PlaceRingTile(plan, j, Starts[k], true, tile);
    if (j + 1 < plan.Count)
        Starts[k + 1] = end;
    if (Explode > 0.0) {
        // As ExplodeModel moves each tile of the whole model.
        C3DPoint offset = tile.Centroid() - ExplodeCentre;
        offset.Scale(Explode * 0.01);
        tile.Translate(offset);
        tile.UpdateCentroidAndBox();
    }
}

void CRingByRingModel::MakeTile(int k, C3DObject& tile) {
    const auto after =
        std::upper_bound(Rings.begin(), Rings.end(), k, [](int index, const CPlannedRing& ring) {
            return index < ring.FirstTile;
        });
    const int r = static_cast<int>(after - Rings.begin()) - 1;
    MakeRingTile(r, k - Rings[static_cast<size_t>(r)].FirstTile, tile);
}

void CRingByRingModel::Prepare(C3DViewState& view, const Assembly& assembly) {
    Settings = &view.Model;
    Model = &assembly;
    Rings.clear();
    Tiles = 0;
    PlannedRing = -1;
    Ordered = false;
    Explode = 0.0;
    view.Model.TileModel.Clear();
    view.Model.PatternModel.Clear();
    view.DrawList.Release();
    view.Model.PatternIndexOfTier.assign(static_cast<size_t>(assembly.TierCount()), -1);
    double z = 0.0;
    for (int i = 0; i < assembly.TierCount(); ++i) {
        const Tier& tier = *assembly.TierAt(i);
        if (tier.Solved && PlanRing(view.Model, assembly, i, z, std::string(), tier.Color, Plan)) {
            Rings.push_back({i, Tiles, z});
            Tiles += Plan.Count;
        }
        z += tier.Height;
    }
    PlannedRing = -1;
    Starts.assign(static_cast<size_t>(Tiles), C3DPoint());

    // The box over every tile's box, as the object list's ComputeBox makes it, before and (for
    // the exploded view) after the tiles move out from its centre.
    auto box = [this](C3DPoint& min, C3DPoint& max) {
        int k = 0;
        for (int r = 0; r < RingCount(); ++r) {
            for (int j = 0; j < PlanOf(r).Count; ++j, ++k) {
                MakeRingTile(r, j, Scratch);
                if (k == 0) {
                    min = Scratch.BoxMin();
                    max = Scratch.BoxMax();
                }
                ExtendBox(min, max, Scratch.BoxMin(), Scratch.BoxMax());
            }
        }
    };
    if (Tiles > 0) {
        C3DPoint min, max;
        box(min, max);
        view.Model.TileModel.SetBox(min, max, 0.0);
        if (view.Model.ExplodeOffset > 0.0) {
            ExplodeCentre = view.Model.TileModel.Centre();
            Explode = view.Model.ExplodeOffset;
            box(min, max);
            view.Model.TileModel.SetBox(min, max, 0.0);
        }
    }
    UpdateCameraFit(view);
}

void CRingByRingModel::OrderFor(const C3DPoint& eye) {
    if (Ordered && eye.x == OrderEye.x && eye.y == OrderEye.y && eye.z == OrderEye.z)
        return;
    Order.clear();
    Order.reserve(static_cast<size_t>(Tiles));
    Facing = 0;
    int k = 0;
    for (int r = 0; r < RingCount(); ++r) {
        for (int j = 0; j < PlanOf(r).Count; ++j, ++k) {
            MakeRingTile(r, j, Scratch);
            double distance = (Scratch.Centroid() - eye).Length();
            if (std::isnan(distance))
                distance = 0.0;
            Order.push_back({k, distance});
            for (int f = 0; f < Scratch.FaceCount(); ++f) {
                C3DPoint normal, centroid;
                Scratch.FaceNormalAndCentroid(f, normal, centroid);
                if (!(normal.Dot(centroid - eye) < 0.0))
                    ++Facing;
            }
        }
    }
    // MakeFrame's sort, on the same sequence of distances, so that tiles at equal distances
    // come in the same order too.
    if (Tiles > 1) {
        std::sort(Order.begin(), Order.end(), [](const C3DDrawOrder& a, const C3DDrawOrder& b) {
            return a.Distance > b.Distance;
        });
    } else {
        Order.clear();
        if (Tiles == 1)
            Order.push_back({0, 0.0});
    }
    Ordered = true;
    OrderEye = eye;
}

void CRingByRingModel::ForEachFarToNear(const std::function<void(const C3DObject& tile)>& visit) {
    for (const C3DDrawOrder& entry : Order) {
        MakeTile(entry.Index, Scratch);
        visit(Scratch);
    }
}

void CRingByRingModel::MakeRing(int r, C3DObjectList& ring) {
    ring.Clear();
    for (int j = 0; j < PlanOf(r).Count; ++j) {
        auto tile = std::make_unique<C3DObject>();
        MakeRingTile(r, j, *tile);
        ring.Add(std::move(tile));
    }
}
