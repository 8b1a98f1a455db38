// Building the tile solids. A tile is made flat in its own frame (x across, y up the slant, z
// through the thickness, z = 0 the inside surface), tilted to the tier's slope and then placed
// tile after tile around the ring so that each starts where the previous one ended.
#include "render3d/ModelBuild.h"

#include "model/TileSolver.h"
#include "render3d/Camera.h"
#include "render3d/ModelFinishing.h"
#include "render3d/ModelUpdate.h"
#include "render3d/TileMeasures.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

int TileCount(const Tier& tier) {
    if (!(tier.NumTiles >= 1.0) || !(tier.NumTiles <= MaxTilesPerTier))
        return 0;
    return static_cast<int>(tier.NumTiles);
}

namespace {

// The faces of a tile, as vertex indexes whose order makes every normal point into the solid.
constexpr int FaceInside[4] = {3, 2, 1, 0};
constexpr int FaceOutside[4] = {4, 5, 6, 7};
constexpr int FaceRight[4] = {5, 1, 2, 6};
constexpr int FaceLeft[4] = {7, 3, 0, 4};
constexpr int FaceFoot[4] = {0, 1, 5, 4};
constexpr int FaceHead[4] = {2, 3, 7, 6};

void AddFace(C3DObject& object, COLORREF color, const int (&face)[4]) {
    object.AddQuad(color, face[0], face[1], face[2], face[3]);
}

// asin of a tier's rise over its slant length; a ratio that rounding pushed past 1 is 1.
double SlopeAngle(double height, double tileHeight) {
    double ratio = height / tileHeight;
    if (ratio > 1.0)
        ratio = 1.0;
    else if (ratio < -1.0)
        ratio = -1.0;
    return std::asin(ratio);
}

// The slope of a neighbouring tier as the bevel between the two sees it; false when that tier
// has no slant length to take a slope from (it was never solved).
bool NeighbourAngle(const Tier* neighbour, double& angle) {
    if (neighbour == nullptr || !(neighbour->TileHeight > 0.0) ||
        !std::isfinite(neighbour->Height / neighbour->TileHeight))
        return false;
    angle = SlopeAngle(neighbour->Height, neighbour->TileHeight);
    if (neighbour->TopDiameter > neighbour->BottomDiameter)
        angle = FrustorPi - angle;
    return true;
}

// An end is bevelled at half the angle between its tile and what it meets (the next tier, or at
// the ends of the assembly the ground and top planes), offset along the edge by t x tan of that
// half angle. Near 90 degrees the tangent grows without bound: a (nearly) flat tier at the top or
// bottom of the stack already lies in the plane it would be levelled to, and a tier folded back
// onto its neighbour has no plane to share with it. Past 80 degrees from square the bevel would
// be a sliver more than 5.7 thicknesses long that no saw is set to and no tile keeps, so such an
// end stays square; every bevel that is cut keeps the tile's ends within a few thicknesses.
constexpr double SteepestEndBevel = 80.0 * FrustorPi / 180.0;

double EndOffset(double thickness, double halfAngle) {
    if (!(std::fabs(halfAngle) <= SteepestEndBevel))
        return 0.0;
    return thickness * std::tan(halfAngle);
}

// The decimal digits of value, as "%d" writes them.
void AppendNumber(std::string& text, int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

// " - Tile j" after a tier's name.
void AppendTileSuffix(std::string& text, int tile) {
    text += " - Tile ";
    AppendNumber(text, tile);
}

} // namespace

std::string TileName(int tier, int tile) {
    std::string text = TierObjectName(tier);
    AppendTileSuffix(text, tile);
    return text;
}

std::string TierObjectName(int tier) {
    std::string text = "Tier ";
    AppendNumber(text, tier);
    return text;
}

bool IsWiderAtTop(const Tier& tier) {
    return std::fabs(tier.TopDiameter - tier.BottomDiameter) > 0.0001 &&
           tier.TopDiameter > tier.BottomDiameter;
}

void MiterTileEnds(C3DObject& tile, const C3DModel& model, const Assembly& assembly, int i) {
    const Tier* tier = assembly.TierAt(i);
    if (tier == nullptr)
        return;
    (void)model;
    const bool wider = IsWiderAtTop(*tier);
    const double t = tier->Thickness;
    const double own = SlopeAngle(tier->Height, tier->TileHeight);
    const double phi = wider ? FrustorPi - own : own;

    // At the ends of the assembly, and next to a tier that has no slope, the end is levelled.
    double below = FrustorPi - phi;
    if (i > 0)
        NeighbourAngle(assembly.TierAt(i - 1), below);
    double above = FrustorPi - phi;
    if (i < assembly.TierCount() - 1)
        NeighbourAngle(assembly.TierAt(i + 1), above);

    double e0, e1;
    if (!wider) {
        e0 = -EndOffset(t, (phi - below) / 2.0);
        e1 = EndOffset(t, (above - phi) / 2.0);
    } else {
        e0 = EndOffset(t, (phi - above) / 2.0);
        e1 = -EndOffset(t, (below - phi) / 2.0);
    }
    // Every end plane (the floor, the top plane, the plane bisecting two tiers) holds the tile's
    // inside end edge, which runs straight across the tile: at the outside surface it is the line
    // e0 (or e1) in from the plain end. The side edges lean in as the tile narrows, so each outside
    // corner slides along its own side edge until it has gone that far up or down the tile, which
    // puts it on the end plane exactly: e / cos(lean) along the edge.
    const C3DPoint left = tile.GetVertex(4) - tile.GetVertex(7);
    const C3DPoint right = tile.GetVertex(5) - tile.GetVertex(6);
    if (!(left.y < 0.0) || !(right.y < 0.0))
        return;
    auto slide = [&tile](int vertex, const C3DPoint& headToFoot, double offset) {
        C3DPoint p = tile.GetVertex(vertex);
        p.x += headToFoot.x * (offset / -headToFoot.y);
        p.y -= offset;
        tile.SetVertex(vertex, p);
    };
    slide(4, left, e0);
    slide(5, right, e0);
    slide(6, right, e1);
    slide(7, left, e1);
}

bool PlanRing(const C3DModel& settings, const Assembly& assembly, int i, double z,
              const std::string& name, COLORREF color, CRingPlan& plan,
              std::unique_ptr<C3DObject>* flatTile, std::unique_ptr<C3DObject>* tiltedTile) {
    const Tier* tier = assembly.TierAt(i);
    if (tier == nullptr)
        return false;
    const int n = TileCount(*tier);
    if (n < 1 || !(tier->TileHeight > 0.0))
        return false;
    const double height = tier->Height;
    const double t = tier->Thickness;
    const double h = tier->TileHeight;
    const double a = 360.0 / n;
    const bool wider = IsWiderAtTop(*tier);

    const double b = wider ? tier->TileTop : tier->TileBase;
    const double u = wider ? tier->TileBase : tier->TileTop;
    const double r0 = InnerVertexDiameter(wider ? tier->TopDiameter : tier->BottomDiameter, t, n,
                                          settings.Inscribed, settings.Interior);
    const double d = (b - u) / 2.0;
    const double m = settings.Mitered ? std::tan(a * 0.008726646250000001) * t * height / h : 0.0;

    C3DObject& tile = plan.Tile;
    tile.Clear();
    tile.AddVertex(0.0, 0.0, 0.0);
    tile.AddVertex(b, 0.0, 0.0);
    tile.AddVertex(d + u, h, 0.0);
    tile.AddVertex(d, h, 0.0);
    tile.AddVertex(-m, 0.0, t);
    tile.AddVertex(b + m, 0.0, t);
    tile.AddVertex(d + u + m, h, t);
    tile.AddVertex(d - m, h, t);
    if (settings.Mitered)
        MiterTileEnds(tile, settings, assembly, i);
    tile.SetName(name);
    tile.SetId({C3DObjectKind::Tile, i, 0});
    tile.SetColor(color);
    AddFace(tile, color, FaceInside);
    AddFace(tile, color, FaceOutside);

    const double tilt = -SlopeAngle(height, h);
    if (flatTile != nullptr) {
        auto flat = std::make_unique<C3DObject>(tile);
        AddFace(*flat, color, FaceRight);
        AddFace(*flat, color, FaceLeft);
        AddFace(*flat, color, FaceFoot);
        AddFace(*flat, color, FaceHead);
        flat->UpdateCentroidAndBox();
        flat->SetId({C3DObjectKind::FlatTile, i, -1});
        if (tiltedTile != nullptr) {
            auto tilted = std::make_unique<C3DObject>(*flat);
            tilted->SetId({C3DObjectKind::TiltedTile, i, -1});
            tilted->RotateRadians(0.0, 0.0, tilt);
            tilted->UpdateCentroidAndBox();
            *tiltedTile = std::move(tilted);
        }
        *flatTile = std::move(flat);
    }

    if (!settings.SkinOnly) {
        AddFace(tile, color, FaceRight);
        AddFace(tile, color, FaceLeft);
        AddFace(tile, color, FaceFoot);
        AddFace(tile, color, FaceHead);
    } else {
        // Only the inner and outer skin and the assembly's two end rims.
        if (i == 0)
            AddFace(tile, color, wider ? FaceHead : FaceFoot);
        if (i == assembly.TierCount() - 1)
            AddFace(tile, color, wider ? FaceFoot : FaceHead);
    }
    tile.RotateRadians(0.0, 0.0, tilt);

    // Tile 0's foot is centred on the negative Y axis at the apothem, its corners on the circle
    // of the foot diameter; a foot diameter of 0 puts it at the axis.
    double apothem = 0.0;
    if (r0 != 0.0) {
        const double share = 1.0 - (b * b) / (r0 * r0);
        apothem = 0.5 * r0 * std::sqrt(share > 0.0 ? share : 0.0);
    }
    plan.TierIndex = i;
    plan.Count = n;
    plan.FootWidth = b;
    plan.Apothem = apothem;
    plan.Height = height;
    plan.Z = z;
    plan.Wider = wider;
    plan.StretchX = settings.AcceptedStretchX;
    plan.StretchY = settings.AcceptedStretchY;
    return true;
}

C3DPoint PlaceRingTile(const CRingPlan& plan, int j, const C3DPoint& previousEnd, bool stretch,
                       C3DObject& placed) {
    const int n = plan.Count;
    placed = plan.Tile;
    placed.SetId({C3DObjectKind::Tile, plan.TierIndex, j});
    if (j == 0) {
        placed.Translate(-plan.FootWidth / 2.0, -plan.Apothem, 0.0);
    } else {
        placed.RotateRadians(-(2.0 * j * FrustorPi / n), 0.0, 0.0);
        placed.Translate(previousEnd - placed.GetVertex(0));
    }
    const C3DPoint end = placed.GetVertex(1);
    if (plan.Wider) {
        placed.RotateDegrees(0.0, 180.0, 0.0);
        placed.Translate(0.0, 0.0, plan.Height);
    }
    placed.Translate(0.0, 0.0, plan.Z);
    placed.UpdateCentroidAndBox();
    if (stretch && n % 2 == 0)
        StretchTileX(placed, n, plan.Wider, j, plan.StretchX);
    if (stretch && n % 4 == 0)
        StretchTileY(placed, n, j, plan.StretchY);
    return end;
}

namespace {

// BuildTierTiles; with stretchEachTile, which needs the tiles' names to be unique in TileModel as
// they are after BuildModel emptied it, each tile is stretched as it is placed.
void PlaceTierTiles(C3DModel& model, const Assembly& assembly, const std::string& name,
                    COLORREF color, int i, double z, bool stretchEachTile) {
    CRingPlan plan;
    std::unique_ptr<C3DObject> flat, tilted;
    if (!PlanRing(model, assembly, i, z, name, color, plan, &flat, &tilted))
        return;
    if (i >= 0 && i < static_cast<int>(model.PatternIndexOfTier.size()))
        model.PatternIndexOfTier[static_cast<size_t>(i)] = model.PatternModel.Count();
    model.PatternModel.Add(std::move(flat));
    model.PatternModel.Add(std::move(tilted));

    const int n = plan.Count;
    std::string placedName = name;
    const size_t nameLength = placedName.size();
    // Tiles go into the list a run at a time, so that the list can fetch their name slots
    // together; nothing finds a tile of this ring before the ring is complete.
    std::vector<std::unique_ptr<C3DObject>> run;
    run.reserve(16);
    C3DPoint next;
    for (int j = 0; j < n; ++j) {
        // An object of the model built before, if any is left, takes the tile: its memory is
        // reused instead of freed and allocated again.
        std::unique_ptr<C3DObject> placed = model.TileModel.TakeSpare();
        next = PlaceRingTile(plan, j, next, stretchEachTile, *placed);
        placedName.resize(nameLength);
        AppendTileSuffix(placedName, j);
        placed->SetName(placedName);
        run.push_back(std::move(placed));
        if (run.size() == 16)
            model.TileModel.AddRun(run);
    }
    model.TileModel.AddRun(run);

    if (!stretchEachTile && n % 2 == 0)
        ApplyStretchX(model, assembly, i, model.AcceptedStretchX);
    if (!stretchEachTile && n % 4 == 0)
        ApplyStretchY(model, assembly, i, model.AcceptedStretchY);
}

} // namespace

void BuildTierTiles(C3DModel& model, const Assembly& assembly, const std::string& name,
                    COLORREF color, int i, double z) {
    PlaceTierTiles(model, assembly, name, color, i, z, false);
}

void PlaceTierAsBuilt(C3DModel& model, const Assembly& assembly, int i, double z) {
    const Tier* tier = assembly.TierAt(i);
    if (tier != nullptr)
        PlaceTierTiles(model, assembly, TierObjectName(i), tier->Color, i, z, true);
}

void CopyBuildSettings(C3DModel& to, const C3DModel& from) {
    to.Mitered = from.Mitered;
    to.Inscribed = from.Inscribed;
    to.Interior = from.Interior;
    to.SkinOnly = from.SkinOnly;
    to.AcceptedStretchX = from.AcceptedStretchX;
    to.AcceptedStretchY = from.AcceptedStretchY;
    to.TierColor = from.TierColor;
}

void ForEachTierAsBuilt(const C3DModel& settings, const Assembly& assembly,
                        const std::function<void(const C3DModel& model, int i)>& visit) {
    ForEachTierAsBuiltWhile(settings, assembly, [&visit](const C3DModel& model, int i) {
        visit(model, i);
        return true;
    });
}

void ForEachTierAsBuiltWhile(const C3DModel& settings, const Assembly& assembly,
                             const std::function<bool(const C3DModel& model, int i)>& visit) {
    auto model = std::make_unique<C3DModel>();
    CopyBuildSettings(*model, settings);
    model->PatternIndexOfTier.assign(static_cast<size_t>(assembly.TierCount()), -1);
    double z = 0.0;
    for (int i = 0; i < assembly.TierCount(); ++i) {
        const Tier& tier = *assembly.TierAt(i);
        // The objects of the tier before are kept as spares, so each ring reuses their memory.
        model->TileModel.ClearKeepingObjects();
        model->PatternModel.Clear();
        if (tier.Solved)
            PlaceTierAsBuilt(*model, assembly, i, z);
        if (!visit(*model, i))
            return;
        model->PatternIndexOfTier[static_cast<size_t>(i)] = -1;
        z += tier.Height;
    }
}

void CopyAssemblySettings(C3DModel& model, const Assembly& assembly) {
    model.Mitered = assembly.Mitered;
    model.Inscribed = assembly.Inscribed;
    model.Interior = assembly.Interior;
    model.AcceptedStretchX = assembly.StretchX;
    model.AcceptedStretchY = assembly.StretchY;
    model.TierColor = assembly.TierColor;
}

void CopyAssemblySettings(C3DViewState& view, const Assembly& assembly) {
    CopyAssemblySettings(view.Model, assembly);
    view.Settings.HighlightColor = assembly.HighlightColor;
}

void BuildModel(C3DModel& model, const Assembly& assembly) {
    model.TileModel.ClearKeepingObjects();
    model.PatternModel.Clear();
    model.PatternIndexOfTier.assign(static_cast<size_t>(assembly.TierCount()), -1);
    long long tiles = 0;
    for (const Tier& tier : assembly.Tiers) {
        if (tier.Solved && tier.NumTiles >= 1.0 && tier.NumTiles <= MaxTilesPerTier)
            tiles += static_cast<long long>(tier.NumTiles);
    }
    model.TileModel.Reserve(tiles < 100000000 ? static_cast<int>(tiles) : 100000000);

    double z = 0.0;
    for (int i = 0; i < assembly.TierCount(); ++i) {
        const Tier& tier = *assembly.TierAt(i);
        if (tier.Solved)
            PlaceTierAsBuilt(model, assembly, i, z);
        z += tier.Height;
    }
    model.TileModel.ReleaseSpares();
    BuildTemplates(model, assembly);
    model.TileModel.ComputeBox();
    ExplodeModel(model, model.ExplodeOffset);
    RememberModelBuild(model, assembly);
}

void BuildModel(C3DViewState& view, const Assembly& assembly) {
    view.DrawList.Release();
    BuildModel(view.Model, assembly);
    UpdateCameraFit(view);
}

CTileMeasurement MeasureTile(const C3DModel& model, const Assembly& assembly, int i) {
    CTileMeasurement result;
    const Tier* tier = assembly.TierAt(i);
    if (tier == nullptr || i >= static_cast<int>(model.PatternIndexOfTier.size()))
        return result;
    const C3DObject* flat =
        model.PatternModel.Get(model.PatternIndexOfTier[static_cast<size_t>(i)]);
    if (flat == nullptr)
        return result;
    const CPageTileSizes sizes = MeasurePageTile(PageTileCorners(*flat, IsWiderAtTop(*tier)));
    result.Inside = {sizes.Base, sizes.Top, sizes.Height};
    result.Outside = {sizes.OutsideBase, sizes.OutsideTop, sizes.OutsideHeight};
    return result;
}
