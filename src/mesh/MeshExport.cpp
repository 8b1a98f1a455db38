// The 3D model export's steps in order, and its report.
#include "mesh/MeshExport.h"

#include "mesh/MeshForm.h"
#include "mesh/MeshSolids.h"
#include "mesh/MeshTexts.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelBuildGuard.h"
#include "units/Constants.h"
#include "units/Dimension.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

// The exploded view's offset, as the view's Exploded View command sets it.
constexpr double ExplodedPercent = 30.0;
// Progress is told this often, in tiles.
constexpr int ProgressStep = 4096;

// The number is the tier's index as it stands, so the first tier is 0.
std::string TierText(int i) {
    return MeshTexts::TierWord + std::to_string(i);
}

// Walks the tiers and the scene's flat tile list side by side. This works only while TileModel
// holds the tiles in tier order, TileCount of them for each placed tier and none for the others:
// with 12 tiles in tier 0 and tier 1 not placed, tier 2 starts at tile 12.
bool BuildTileSolids(const C3DModel& scene, const Assembly& assembly, CMeshModel& mesh,
                     std::string& error, const MeshProgress& progress) {
    const long long total = scene.TileModel.Count();
    // Room for a box per tile: 8 corners, and 6 four-sided faces cut into two triangles each.
    mesh.Vertices.reserve(static_cast<size_t>(total) * 8);
    mesh.Triangles.reserve(static_cast<size_t>(total) * 12);
    mesh.Solids.reserve(static_cast<size_t>(total));
    std::vector<C3DPoint> points;
    std::vector<CMeshFace> faces;
    int next = 0;
    for (int i = 0; i < assembly.TierCount(); ++i) {
        const Tier& tier = *assembly.TierAt(i);
        if (!TierIsPlaced(scene, i))
            continue;
        mesh.BeginGroup(TierObjectName(i), tier.Color, true, true);
        const int n = TileCount(tier);
        for (int j = 0; j < n; ++j) {
            const C3DObject* tile = scene.TileModel.Get(next++);
            if (tile == nullptr)
                break;
            points.clear();
            for (int v = 0; v < tile->VertexCount(); ++v)
                points.push_back(tile->GetVertex(v));
            faces.clear();
            for (int f = 0; f < tile->FaceCount(); ++f) {
                const C3DFace* face = tile->GetFace(f);
                CMeshFace corners;
                // At most four corners are taken from a face; a triangle keeps its three.
                corners.Count = face->Count() < 4 ? face->Count() : 4;
                for (int k = 0; k < corners.Count; ++k)
                    corners.Corner[k] = face->Index(k);
                faces.push_back(corners);
            }
            if (!AppendSolid(mesh, TileName(i, j), points, faces)) {
                error = TileName(i, j) + MeshTexts::NotClosed;
                return false;
            }
            // This stage fills the first half of the progress range: tile 4096 of 8192 reports 25.
            // The product is taken in 64 bits so that a large tile count cannot overflow it. The
            // callback is asked only at multiples of ProgressStep, so a smaller assembly passes
            // through here without a chance to cancel.
            if (progress && next % ProgressStep == 0 &&
                !progress(static_cast<int>(50LL * next / (total > 0 ? total : 1)))) {
                error = MeshTexts::Cancelled;
                return false;
            }
        }
    }
    return true;
}

} // namespace

// SkinOnly is switched off rather than copied, since an export needs whole tiles. ExplodeOffset is
// left alone; BuildMeshModel sets it from the options.
void CopyMeshSettings(const C3DModel& from, C3DModel& to) {
    to.Mitered = from.Mitered;
    to.Inscribed = from.Inscribed;
    to.Interior = from.Interior;
    to.AcceptedStretchX = from.AcceptedStretchX;
    to.AcceptedStretchY = from.AcceptedStretchY;
    to.TierColor = from.TierColor;
    to.SkinOnly = false;
}

// A negative entry marks a tier without a ring. An index outside the list also answers false, so
// before the scene is built no tier counts as placed.
bool TierIsPlaced(const C3DModel& scene, int i) {
    return i >= 0 && i < static_cast<int>(scene.PatternIndexOfTier.size()) &&
           scene.PatternIndexOfTier[static_cast<size_t>(i)] >= 0;
}

std::string CheckMeshOptions(const CMeshOptions& options) {
    // The form's rules apply as soon as either value differs from its default. Asking for 4
    // sectors with a wall of 0 is therefore reported as a wall that must be positive, not silently
    // ignored.
    if (options.FormWall != 0.0 || options.FormSplit != 1) {
        // Written as a negation so that NaN, which fails every comparison, is caught too; isfinite
        // then rules out infinity.
        if (!(options.FormWall > 0.0) || !std::isfinite(options.FormWall))
            return MeshTexts::FormWallPositive;
        if (options.FormSplit < 1 || options.FormSplit > MaxFormSplit)
            return MeshTexts::FormSplitRange;
        if (options.Exploded)
            return MeshTexts::FormAndExploded;
    }
    return "";
}

bool BuildMeshModel(const C3DModel& view, const Assembly& assembly, const CMeshOptions& options,
                    CMeshModel& mesh, std::vector<std::string>& notes, std::string& error,
                    const MeshProgress& progress) {
    // The mesh is emptied at the start and again when a build fails halfway, so the caller never
    // receives part of a model. Notes are only appended to, and those about tiers left out stay
    // even when the build fails later.
    mesh = CMeshModel();
    error = CheckMeshOptions(options);
    if (!error.empty())
        return false;
    for (int i = 0; i < assembly.TierCount(); ++i) {
        const Tier& tier = *assembly.TierAt(i);
        // A tier gets one note at most: an unsolved one is not also reported as having no tiles.
        if (tier.Solved != 1)
            notes.push_back(TierText(i) + MeshTexts::NotSolvedLeftOut);
        else if (TileCount(tier) == 0)
            notes.push_back(TierText(i) + MeshTexts::NoTilesLeftOut);
    }
    try {
        // A model of its own, so that the window's model, its moved tiles and its skin-only
        // drawing stay as they are: every tile is written whole.
        auto scene = std::make_unique<C3DModel>();
        CopyMeshSettings(view, *scene);
        // Document keeps the mitering copied from the view; the other two choices override it in
        // this scene only.
        if (options.Edges != MeshEdges::Document)
            scene->Mitered = options.Edges == MeshEdges::Mitered;
        const bool form = options.FormWall > 0.0;
        scene->ExplodeOffset = options.Exploded && !form ? ExplodedPercent : 0.0;
        if (!TryBuildModel(*scene, assembly)) {
            error = MeshTexts::NotEnoughMemory;
            return false;
        }
        if (scene->TileModel.Count() == 0) {
            error = MeshTexts::NothingToDraw;
            return false;
        }
        const bool built =
            form ? BuildFormSolids(*scene, assembly, options, mesh, notes, error, progress)
                 : BuildTileSolids(*scene, assembly, mesh, error, progress);
        // The builder has already set error, so only the unfinished solids are dropped here.
        if (!built) {
            mesh = CMeshModel();
            return false;
        }
    } catch (const std::bad_alloc&) {
        mesh = CMeshModel();
        error = MeshTexts::NotEnoughMemory;
        return false;
    }
    if (mesh.Empty()) {
        error = MeshTexts::NothingToDraw;
        return false;
    }
    return true;
}

// Mesh coordinates are in inches and are multiplied by this factor: one inch gives 25.4 mm or
// 0.0254 m.
double UnitsPerInch(MeshUnit unit) {
    switch (unit) {
    case MeshUnit::Millimetre:
        return Units::MmPerInch;
    case MeshUnit::Metre:
        return Units::MmPerInch / 1000.0;
    case MeshUnit::Inch:
        break;
    }
    return 1.0;
}

const char* UnitName(MeshUnit unit) {
    switch (unit) {
    case MeshUnit::Millimetre:
        return "mm";
    case MeshUnit::Metre:
        return "m";
    case MeshUnit::Inch:
        break;
    }
    return "in";
}

// The names come from UnitName, so reading and printing cannot drift apart. The match is exact, so
// "MM" is refused, and unit keeps its value when nothing matches.
bool ParseMeshUnit(const std::string& text, MeshUnit& unit) {
    for (MeshUnit u : {MeshUnit::Inch, MeshUnit::Millimetre, MeshUnit::Metre}) {
        if (text == UnitName(u)) {
            unit = u;
            return true;
        }
    }
    return false;
}

std::vector<std::string> MeshReport(const CMeshModel& mesh, MeshUnit unit) {
    // The mesh does not record which build made it, so the form is told by its group, which
    // BuildFormSolids begins as one that does not keep together. Without groups the wording for
    // tiles is used.
    const bool form = !mesh.Groups.empty() && !mesh.Groups.front().KeepsTogether;
    const size_t solids = mesh.Solids.size();
    std::string objects = MeshTexts::ReportObjects + std::to_string(solids);
    if (form) {
        objects += solids == 1 ? MeshTexts::ReportPiece : MeshTexts::ReportPieces;
    } else {
        objects += MeshTexts::ReportTilesIn + std::to_string(mesh.Groups.size()) +
                   (mesh.Groups.size() == 1 ? MeshTexts::ReportTier : MeshTexts::ReportTiers);
    }
    objects += MeshTexts::ReportTriangles + std::to_string(mesh.Triangles.size());
    C3DPoint min, max;
    mesh.Box(min, max);
    const double f = UnitsPerInch(unit);
    // Metres get one more decimal, as they are the coarser unit: 12 inches read 0.3048 m, or
    // 304.800 mm.
    const int decimals = unit == MeshUnit::Metre ? 4 : 3;
    const std::string size = MeshTexts::ReportSize + FixedNumber((max.x - min.x) * f, decimals) +
                             MeshTexts::ReportBy + FixedNumber((max.y - min.y) * f, decimals) +
                             MeshTexts::ReportBy + FixedNumber((max.z - min.z) * f, decimals) +
                             " " + UnitName(unit);
    return {objects, size};
}
