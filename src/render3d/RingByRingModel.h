// The tile model of an assembly drawn without being held whole: every tile is made again from its
// tier's ring plan when it is needed, exactly as BuildModel places it, so that memory holds a few
// numbers per tile instead of every tile's solid.
#pragma once

#include "model/Assembly.h"
#include "render3d/3DDrawList.h"
#include "render3d/3DObjectList.h"
#include "render3d/3DViewState.h"
#include "render3d/ModelBuild.h"

#include <functional>
#include <vector>

class CRingByRingModel {
public:
    // Plans the rings of assembly's solved tiers with the build settings of view (its exploded
    // view included), and gives view's tile list the box and view's camera the fit that
    // BuildModel would give them; view's object lists stay empty. Memory running out throws
    // std::bad_alloc, as the model build does.
    void Prepare(C3DViewState& view, const Assembly& assembly);
    bool Empty() const { return Tiles == 0; }
    int TileCount() const { return Tiles; }

    // The far-to-near order of the tiles that MakeFrame gives the whole model for this eye, and
    // how many faces its draw list holds; worked out again only when the eye moved.
    void OrderFor(const C3DPoint& eye);
    size_t FacingFaces() const { return Facing; }
    // Every tile in the order of the last OrderFor, each held only during its visit.
    void ForEachFarToNear(const std::function<void(const C3DObject& tile)>& visit);
    // The rings in model order, each as the only objects of ring (emptied and filled again).
    int RingCount() const { return static_cast<int>(Rings.size()); }
    void MakeRing(int r, C3DObjectList& ring);

private:
    struct CPlannedRing {
        int Tier = 0;
        int FirstTile = 0;
        double Z = 0.0;
    };
    // Tile k of the model (in model order) into tile.
    void MakeTile(int k, C3DObject& tile);
    void MakeRingTile(int r, int j, C3DObject& tile);
    const CRingPlan& PlanOf(int r);

    const C3DModel* Settings = nullptr;
    const Assembly* Model = nullptr;
    std::vector<CPlannedRing> Rings;
    // Where the tile before each tile of a ring ended, the point it is placed from.
    std::vector<C3DPoint> Starts;
    int Tiles = 0;
    double Explode = 0.0;
    C3DPoint ExplodeCentre;
    CRingPlan Plan;
    int PlannedRing = -1;

    bool Ordered = false;
    C3DPoint OrderEye;
    std::vector<C3DDrawOrder> Order;
    size_t Facing = 0;
    C3DObject Scratch;
};
