// Stretch, templates and the exploded view. The stretch and template steps find tiles by their
// tier and place in the ring.
#include "render3d/ModelFinishing.h"

#include "render3d/ModelBuild.h"

#include <memory>

namespace {

// The comparisons are negated so that a NaN count also gives 0, and the upper bound keeps the cast
// within the range of int.
int TileCountOf(const Assembly& assembly, int i) {
    const Tier* tier = assembly.TierAt(i);
    if (tier == nullptr || !(tier->NumTiles >= 1.0) || !(tier->NumTiles <= 1e9))
        return 0;
    return static_cast<int>(tier->NumTiles);
}

// Moving only four of the eight corners widens or narrows the tile while its other side stays put.
// The centroid must be refreshed because ExplodeModel reads it.
void ShiftVertices(C3DObject* object, const int (&vertices)[4], double dx, double dy) {
    if (object == nullptr)
        return;
    for (int v : vertices) {
        C3DPoint p = object->GetVertex(v);
        p.x += dx;
        p.y += dy;
        object->SetVertex(v, p);
    }
    object->UpdateCentroidAndBox();
}

void MoveObject(C3DObject* object, double dx, double dy) {
    if (object == nullptr)
        return;
    object->Translate(dx, dy, 0.0);
    object->UpdateCentroidAndBox();
}

// The corner numbers are those PlanRing gives: 0 to 3 on the inside surface, 4 to 7 on the
// outside.
constexpr int RightSide[4] = {1, 2, 5, 6};
constexpr int LeftSide[4] = {0, 3, 4, 7};

// Index of the face at a tier's bottom or top end in a placed tile: in a full tile the foot is
// face 4 and the head face 5; a skin-only tile has only the end faces the assembly shows, after
// its inside and outside.
int EndFaceIndex(const C3DModel& model, const Assembly& assembly, int tier, bool bottomEnd) {
    // A tier wider at the top is built from its top end and turned over, so its head face lies at
    // the bottom. The caller must have checked that the tier exists.
    const bool wider = IsWiderAtTop(*assembly.TierAt(tier));
    if (!model.SkinOnly) {
        const bool foot = bottomEnd != wider;
        return foot ? 4 : 5;
    }
    if (bottomEnd)
        return 2;
    // PlanRing adds the bottom rim before the top one, so in a one-tier assembly the top rim is
    // face 3. With more tiers the last one carries no bottom rim, and its top rim is face 2.
    return tier == 0 ? 3 : 2;
}

std::unique_ptr<C3DObject> BuildTemplate(const C3DModel& model, const Assembly& assembly,
                                         const char* name, int tier, bool bottomEnd) {
    auto outline = std::make_unique<C3DObject>();
    // Name and id are set before the checks below, so a tier without a solution still yields an
    // empty template that FindEndTemplate can find by its kind.
    outline->SetName(name);
    outline->SetId(
        {bottomEnd ? C3DObjectKind::BottomTemplate : C3DObjectKind::TopTemplate, tier, -1});
    outline->SetColor(model.TierColor);
    const Tier* record = assembly.TierAt(tier);
    if (record == nullptr || !record->Solved)
        return outline;
    const int n = TileCountOf(assembly, tier);
    const int face = EndFaceIndex(model, assembly, tier, bottomEnd);
    outline->Reserve(4 * n, n);
    for (int j = 0; j < n; ++j) {
        const C3DObject* tile = model.TileModel.FindTile(tier, j);
        const C3DFace* end = tile == nullptr ? nullptr : tile->GetFace(face);
        if (end == nullptr) {
            // A ring with a tile missing has no outline to show.
            outline->Clear();
            return outline;
        }
        const C3DPolygon polygon = tile->FacePolygon(face);
        for (int k = 0; k < 4; ++k)
            outline->AddVertex(polygon.GetPoint(k));
        // Each quad has four vertices of its own, none shared with its neighbours: tile 2 uses 8
        // to 11.
        outline->AddQuad(0, 4 * j, 4 * j + 1, 4 * j + 2, 4 * j + 3);
    }
    return outline;
}

} // namespace

// Opens the ring along x by s: one half moves whole, and the two tiles across the cut widen to
// keep the ring closed. With n = 8, tile 0 moves its right side, tile 4 its left, and tiles 1 to 3
// shift.
void ApplyStretchX(C3DModel& model, const Assembly& assembly, int i, double s) {
    const int n = TileCountOf(assembly, i);
    if (n < 2)
        return;
    const int q = n / 2;
    const bool wider = IsWiderAtTop(*assembly.TierAt(i));
    // Turning a tier over mirrors x, so the half to move is then the one after tile n / 2: for n =
    // 8, tiles 5 to 7.
    const int first = wider ? q : 0;
    const int second = wider ? 0 : q;
    ShiftVertices(model.TileModel.FindTile(i, first), RightSide, s, 0.0);
    ShiftVertices(model.TileModel.FindTile(i, second), LeftSide, s, 0.0);
    for (int k = 0; k < n * 0.5 - 1; ++k)
        MoveObject(model.TileModel.FindTile(i, first + 1 + k), s, 0.0);
}

// The share of ApplyStretchX that falls on tile j alone, for tiles stretched while the ring is
// being placed. Both must choose the same tiles, or a ring built either way would differ.
void StretchTileX(C3DObject& tile, int n, bool wider, int j, double s) {
    if (n < 2)
        return;
    const int q = n / 2;
    const int first = wider ? q : 0;
    const int second = wider ? 0 : q;
    if (j == first)
        ShiftVertices(&tile, RightSide, s, 0.0);
    else if (j == second)
        ShiftVertices(&tile, LeftSide, s, 0.0);
    else if (j > first && j - first - 1 < n * 0.5 - 1)
        MoveObject(&tile, s, 0.0);
}

bool StretchXWidensTile(int n, int j) {
    // The ring is cut across tile 0 and tile n / 2, whichever end of the tier is wider.
    return n >= 2 && n % 2 == 0 && (j == 0 || j == n / 2);
}

bool StretchYWidensTile(int n, int j) {
    return n >= 4 && n % 4 == 0 && (j == n / 4 || j == 3 * (n / 4));
}

// No wider flag is needed here, since turning a tier over leaves y unchanged.
void StretchTileY(C3DObject& tile, int n, int j, double s) {
    if (n < 4)
        return;
    const int q = n / 4;
    if (j == q) {
        ShiftVertices(&tile, RightSide, 0.0, s);
    } else if (j == 3 * q) {
        ShiftVertices(&tile, LeftSide, 0.0, s);
    } else {
        // The tiles ApplyStretchY moves: n / 2 - 1 of them from q + 1 on, going round past the
        // last tile to tile 0.
        const int after = (j - (q + 1) + n) % n;
        if (after < n * 0.5 - 1)
            MoveObject(&tile, 0.0, s);
    }
}

void ApplyStretchY(C3DModel& model, const Assembly& assembly, int i, double s) {
    const int n = TileCountOf(assembly, i);
    if (n < 4)
        return;
    const int q = n / 4;
    ShiftVertices(model.TileModel.FindTile(i, q), RightSide, 0.0, s);
    ShiftVertices(model.TileModel.FindTile(i, 3 * q), LeftSide, 0.0, s);
    int c = q + 1;
    for (int k = 0; k < n * 0.5 - 1; ++k) {
        if (c >= n)
            c = 0;
        MoveObject(model.TileModel.FindTile(i, c), 0.0, s);
        ++c;
    }
}

std::unique_ptr<C3DObject> BuildEndTemplate(const C3DModel& model, const Assembly& assembly,
                                            bool top) {
    auto made = top ? BuildTemplate(model, assembly, "Top", assembly.TierCount() - 1, false)
                    : BuildTemplate(model, assembly, "Bottom", 0, true);
    made->UpdateCentroidAndBox();
    return made;
}

// Must run after the stretches, whose result the outlines copy, and before ExplodeModel, which
// would otherwise spread the tiles they are copied from.
void BuildTemplates(C3DModel& model, const Assembly& assembly) {
    auto bottom = BuildEndTemplate(model, assembly, false);
    auto top = BuildEndTemplate(model, assembly, true);
    model.PatternModel.Add(std::move(bottom));
    model.PatternModel.Add(std::move(top));
}

const C3DObject* FindEndTemplate(const C3DObjectList& patternModel, bool top) {
    const C3DObjectKind kind = top ? C3DObjectKind::TopTemplate : C3DObjectKind::BottomTemplate;
    // The templates come last, after every tier's pattern tiles.
    for (int k = patternModel.Count() - 1; k >= 0; --k) {
        const C3DObject* object = patternModel.Get(k);
        if (object != nullptr && object->Id().Kind == kind)
            return object;
    }
    return nullptr;
}

// Moves each tile away from the centre by p percent of its distance: at p = 50 a centroid 10 from
// the centre ends 15 from it. A second call would add to the first, so it expects freshly placed
// tiles. Zero, negative and NaN leave the model as it is.
void ExplodeModel(C3DModel& model, double p) {
    if (!(p > 0.0))
        return;
    // Taken once, before anything moves, so that all tiles spread from the same point.
    const C3DPoint centre = model.TileModel.Centre();
    for (int k = 0; k < model.TileModel.Count(); ++k) {
        C3DObject* object = model.TileModel.Get(k);
        C3DPoint offset = object->Centroid() - centre;
        offset.Scale(p * 0.01);
        object->Translate(offset);
        object->UpdateCentroidAndBox();
    }
    model.TileModel.ComputeBox();
}
