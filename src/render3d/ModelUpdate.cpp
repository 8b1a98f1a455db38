// The model update. Each tier is rebuilt by the very function the full build uses, into a list of
// its own, and its objects are then put where the full build would have put them, so that the two
// roads cannot drift apart.
#include "render3d/ModelUpdate.h"

#include "model/TileSolver.h"
#include "render3d/Camera.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelFinishing.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int MaxRecountedRings = 8;

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameTier(const Tier& a, const Tier& b) {
    return SameBits(a.NumTiles, b.NumTiles) && SameBits(a.Height, b.Height) &&
           SameBits(a.TopDiameter, b.TopDiameter) && SameBits(a.BottomDiameter, b.BottomDiameter) &&
           SameBits(a.Thickness, b.Thickness) && SameBits(a.TileTop, b.TileTop) &&
           SameBits(a.TileHeight, b.TileHeight) && SameBits(a.TileBase, b.TileBase) &&
           a.Solved == b.Solved && a.Color == b.Color;
}

bool SameSettings(const CModelBuildRecord& built, const C3DModel& model) {
    return built.Mitered == model.Mitered && built.Inscribed == model.Inscribed &&
           built.Interior == model.Interior && built.SkinOnly == model.SkinOnly &&
           SameBits(built.StretchX, model.AcceptedStretchX) &&
           SameBits(built.StretchY, model.AcceptedStretchY) &&
           SameBits(built.ExplodeOffset, model.ExplodeOffset);
}

// Where each tier's flat tile stands in PatternModel: two entries for every tier with tiles,
// in tier order.
void IndexPatternTiles(C3DModel& model, const std::vector<int>& tileCounts) {
    model.PatternIndexOfTier.assign(tileCounts.size(), -1);
    int next = 0;
    for (size_t i = 0; i < tileCounts.size(); ++i) {
        if (tileCounts[i] > 0) {
            model.PatternIndexOfTier[i] = next;
            next += 2;
        }
    }
}

void FindTierBox(const C3DObjectList& list, CBuiltTier& entry) {
    entry.BoxKnown = true;
    entry.BoxesCurrent = true;
    for (int k = 0; k < entry.TileCount; ++k) {
        const C3DObject* object = list.Get(entry.FirstTile + k);
        entry.BoxesCurrent = entry.BoxesCurrent && object->BoxIsCurrent();
        if (k == 0) {
            entry.BoxMin = object->BoxMin();
            entry.BoxMax = object->BoxMax();
        } else {
            ExtendBox(entry.BoxMin, entry.BoxMax, object->BoxMin(), object->BoxMax());
        }
    }
}

// Vertex by vertex as the list's ComputeBox measures its radius.
void FindTierReach(const C3DObjectList& list, CBuiltTier& entry, const C3DPoint& centre) {
    entry.ReachKnown = true;
    entry.Reach = 0.0;
    for (int k = 0; k < entry.TileCount; ++k) {
        const C3DObject* object = list.Get(entry.FirstTile + k);
        for (int v = 0; v < object->VertexCount(); ++v) {
            const C3DPoint p = object->GetVertex(v);
            const double dx = p.x - centre.x;
            const double dy = p.y - centre.y;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r > entry.Reach)
                entry.Reach = r;
        }
    }
}

bool HasNaN(const C3DPoint& p) {
    return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z);
}

// The tile model's box, centre and radius as ComputeBox finds them, from the boxes and reaches
// of its tiers. Min and max taken tier by tier in list order are those taken object by object
// (only a strictly smaller or larger value replaces the one held), and the radius is the
// largest reach; a tier whose box lies within the radius found so far is not read at all.
// False when a box holds a NaN, which only the object by object road treats right.
bool ComputeBoxByTiers(C3DModel& model) {
    CModelBuildRecord& built = model.Built;
    bool any = false;
    C3DPoint min, max;
    for (CBuiltTier& entry : built.Tiers) {
        if (entry.TileCount == 0)
            continue;
        if (!entry.BoxKnown)
            FindTierBox(model.TileModel, entry);
        if (HasNaN(entry.BoxMin) || HasNaN(entry.BoxMax))
            return false;
        if (!any) {
            min = entry.BoxMin;
            max = entry.BoxMax;
            any = true;
        } else {
            ExtendBox(min, max, entry.BoxMin, entry.BoxMax);
        }
    }
    // An empty list keeps its box, as ComputeBox keeps it.
    if (!any)
        return true;
    C3DPoint centre = min + max;
    centre.Scale(0.5);
    if (!SameBits(centre.x, built.ReachCentre.x) || !SameBits(centre.y, built.ReachCentre.y)) {
        for (CBuiltTier& entry : built.Tiers)
            entry.ReachKnown = false;
        built.ReachCentre = centre;
    }
    double radius = 0.0;
    for (const CBuiltTier& entry : built.Tiers) {
        if (entry.TileCount > 0 && entry.ReachKnown && entry.Reach > radius)
            radius = entry.Reach;
    }
    for (CBuiltTier& entry : built.Tiers) {
        if (entry.TileCount == 0 || entry.ReachKnown)
            continue;
        const double dx =
            std::fmax(std::fabs(entry.BoxMax.x - centre.x), std::fabs(entry.BoxMin.x - centre.x));
        const double dy =
            std::fmax(std::fabs(entry.BoxMax.y - centre.y), std::fabs(entry.BoxMin.y - centre.y));
        if (entry.BoxesCurrent && std::sqrt(dx * dx + dy * dy) * (1.0 + 1e-9) < radius)
            continue;
        FindTierReach(model.TileModel, entry, centre);
        if (entry.Reach > radius)
            radius = entry.Reach;
    }
    model.TileModel.SetBox(min, max, radius);
    return true;
}

} // namespace

void RememberModelBuild(C3DModel& model, const Assembly& assembly) {
    CModelBuildRecord& built = model.Built;
    built.Valid = false;
    built.Mitered = model.Mitered;
    built.Inscribed = model.Inscribed;
    built.Interior = model.Interior;
    built.SkinOnly = model.SkinOnly;
    built.StretchX = model.AcceptedStretchX;
    built.StretchY = model.AcceptedStretchY;
    built.ExplodeOffset = model.ExplodeOffset;
    const int count = assembly.TierCount();
    if (static_cast<int>(model.PatternIndexOfTier.size()) != count)
        return;
    built.Tiers.resize(static_cast<size_t>(count));
    double z = 0.0;
    int first = 0;
    for (int i = 0; i < count; ++i) {
        const Tier& tier = *assembly.TierAt(i);
        CBuiltTier& entry = built.Tiers[static_cast<size_t>(i)];
        entry.Values = tier;
        entry.Z = z;
        entry.FirstTile = first;
        // A tier has its flat tile exactly when its ring was placed, with a whole number of
        // tiles in range.
        entry.TileCount = model.PatternIndexOfTier[static_cast<size_t>(i)] >= 0
                              ? static_cast<int>(tier.NumTiles)
                              : 0;
        entry.BoxKnown = false;
        entry.ReachKnown = false;
        first += entry.TileCount;
        z += tier.Height;
    }
    built.Valid = first == model.TileModel.Count();
}

namespace {

// The tiers an edit touched (from the top down) and the heights of all tiers above the floor;
// false when the whole model is to be built instead.
bool PlanModelUpdate(const C3DModel& model, const Assembly& assembly, std::vector<double>& z,
                     std::vector<int>& rebuild) {
    const CModelBuildRecord& built = model.Built;
    const int count = assembly.TierCount();
    int patternTiers = 0;
    for (const CBuiltTier& entry : built.Tiers)
        patternTiers += entry.TileCount > 0 ? 1 : 0;
    // The exploded view moves every tile by the model's centre, which any edit moves.
    if (!built.Valid || static_cast<int>(built.Tiers.size()) != count ||
        !SameSettings(built, model) || model.ExplodeOffset > 0.0 ||
        model.PatternModel.Count() != 2 * patternTiers + 2)
        return false;

    z.assign(static_cast<size_t>(count), 0.0);
    std::vector<unsigned char> changed(static_cast<size_t>(count), 0);
    double height = 0.0;
    for (int i = 0; i < count; ++i) {
        const Tier& tier = *assembly.TierAt(i);
        const CBuiltTier& entry = built.Tiers[static_cast<size_t>(i)];
        z[static_cast<size_t>(i)] = height;
        changed[static_cast<size_t>(i)] =
            !SameTier(entry.Values, tier) || !SameBits(entry.Z, height);
        height += tier.Height;
    }
    rebuild.clear();
    int recounted = 0;
    for (int i = count - 1; i >= 0; --i) {
        const bool below = i > 0 && changed[static_cast<size_t>(i - 1)];
        const bool above = i + 1 < count && changed[static_cast<size_t>(i + 1)];
        if (changed[static_cast<size_t>(i)] || below || above) {
            rebuild.push_back(i);
            const Tier& tier = *assembly.TierAt(i);
            if ((tier.Solved ? TileCount(tier) : 0) !=
                built.Tiers[static_cast<size_t>(i)].TileCount)
                ++recounted;
        }
    }
    // A ring that changes its tile count moves every object after it in the list, so an edit of
    // many rings (every tier scaled, solved for the first time or given a new count) would cost
    // rings times the model; past a few such rings one build is cheaper.
    return recounted <= MaxRecountedRings;
}

// Rebuilds the planned tiers in place; false when that could not be done and the whole model
// was built instead.
bool ApplyModelUpdate(C3DModel& model, const Assembly& assembly, const std::vector<double>& z,
                      const std::vector<int>& rebuild) {
    CModelBuildRecord& built = model.Built;
    const int count = assembly.TierCount();

    // Each tier is made in a view of its own with the same settings, from the top down so that
    // the places of the tiers below stay as recorded.
    auto scratch = std::make_unique<C3DModel>();
    CopyBuildSettings(*scratch, model);
    // Where each tier's flat tile starts in PatternModel as built; going from the top down, the
    // tiers below the one being replaced are still as built.
    std::vector<int> tileCounts(static_cast<size_t>(count));
    std::vector<int> patternFirsts(static_cast<size_t>(count));
    int patternNext = 0;
    for (int i = 0; i < count; ++i) {
        tileCounts[static_cast<size_t>(i)] = built.Tiers[static_cast<size_t>(i)].TileCount;
        patternFirsts[static_cast<size_t>(i)] = patternNext;
        patternNext += tileCounts[static_cast<size_t>(i)] > 0 ? 2 : 0;
    }
    scratch->PatternIndexOfTier.assign(static_cast<size_t>(count), -1);
    for (int i : rebuild) {
        const CBuiltTier& entry = built.Tiers[static_cast<size_t>(i)];
        scratch->TileModel.Clear();
        scratch->PatternModel.Clear();
        if (assembly.TierAt(i)->Solved) {
            const double tiles = assembly.TierAt(i)->NumTiles;
            if (tiles >= 1.0 && tiles <= MaxTilesPerTier)
                scratch->TileModel.Reserve(static_cast<int>(tiles));
            PlaceTierAsBuilt(*scratch, assembly, i, z[static_cast<size_t>(i)]);
            scratch->PatternIndexOfTier[static_cast<size_t>(i)] = -1;
        }
        std::vector<std::unique_ptr<C3DObject>> tiles = scratch->TileModel.TakeAll();
        std::vector<std::unique_ptr<C3DObject>> pattern = scratch->PatternModel.TakeAll();
        const int patternFirst = patternFirsts[static_cast<size_t>(i)];
        const int newCount = static_cast<int>(tiles.size());
        if (!model.TileModel.ReplaceRange(entry.FirstTile, entry.TileCount, tiles) ||
            !model.PatternModel.ReplaceRange(patternFirst, entry.TileCount > 0 ? 2 : 0, pattern)) {
            BuildModel(model, assembly);
            return false;
        }
        tileCounts[static_cast<size_t>(i)] = newCount;
    }

    std::vector<std::unique_ptr<C3DObject>> none;
    model.PatternModel.ReplaceRange(model.PatternModel.Count() - 2, 2, none);
    BuildTemplates(model, assembly);
    IndexPatternTiles(model, tileCounts);

    // The record follows the model; the tiers kept keep their box and reach.
    int first = 0;
    for (int i = 0; i < count; ++i) {
        CBuiltTier& entry = built.Tiers[static_cast<size_t>(i)];
        entry.Values = *assembly.TierAt(i);
        entry.Z = z[static_cast<size_t>(i)];
        entry.FirstTile = first;
        entry.TileCount = tileCounts[static_cast<size_t>(i)];
        first += entry.TileCount;
    }
    for (int i : rebuild) {
        CBuiltTier& entry = built.Tiers[static_cast<size_t>(i)];
        entry.BoxKnown = false;
        entry.ReachKnown = false;
    }
    built.Valid = first == model.TileModel.Count();
    if (!ComputeBoxByTiers(model)) {
        model.TileModel.ComputeBox();
        for (CBuiltTier& entry : built.Tiers)
            entry.BoxKnown = entry.ReachKnown = false;
    }
    ExplodeModel(model, model.ExplodeOffset);
    return true;
}

} // namespace

void UpdateModel(C3DModel& model, const Assembly& assembly) {
    std::vector<double> z;
    std::vector<int> rebuild;
    if (PlanModelUpdate(model, assembly, z, rebuild))
        ApplyModelUpdate(model, assembly, z, rebuild);
    else
        BuildModel(model, assembly);
}

void UpdateModel(C3DViewState& view, const Assembly& assembly) {
    std::vector<double> z;
    std::vector<int> rebuild;
    if (!PlanModelUpdate(view.Model, assembly, z, rebuild)) {
        BuildModel(view, assembly);
        return;
    }
    // The last drawing's faces no longer describe the model, and a click must not pick from a
    // picture not yet shown: the draw list is emptied as a build empties it, but keeps its
    // memory for the next drawing to fill.
    view.DrawList.Items.clear();
    if (!ApplyModelUpdate(view.Model, assembly, z, rebuild))
        view.DrawList.Release();
    UpdateCameraFit(view);
}
