// Pieces laid flat from the tile solids. A tile's face is taken in the plane it lies in, so the
// widened Stretch X/Y tiles and the bevelled outside faces come out as the model holds them.
#include "render3d/FlatPieces.h"

#include "render3d/FlatOffset.h"
#include "render3d/FlatTexts.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelFinishing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Corners sharper than the limit's angle are squared off instead of growing a long spike.
constexpr double AllowanceMiterLimit = 50.0;

// The face of a tile as four corners: foot left, foot right, head right, head left, laid into its
// own plane with the foot edge along x from the origin and the head at positive y, seen from
// outside the solid. False for a face with no area.
bool LayFaceFlat(const C3DPoint (&corner)[4], CFlatOutline& outline) {
    C3DPoint across = corner[1] - corner[0];
    if (across.Normalize() < 1e-9) {
        // A foot that has shrunk to a point: the head edge gives the direction across.
        across = corner[2] - corner[3];
        if (across.Normalize() < 1e-9)
            return false;
    }
    C3DPoint normal = C3DPoint::Cross(across, corner[3] - corner[0]);
    if (normal.Normalize() < 1e-9) {
        normal = C3DPoint::Cross(across, corner[2] - corner[0]);
        if (normal.Normalize() < 1e-9)
            return false;
    }
    const C3DPoint up = C3DPoint::Cross(normal, across);
    outline.clear();
    for (const C3DPoint& p : corner) {
        const C3DPoint d = p - corner[0];
        outline.push_back({d.Dot(across), d.Dot(up)});
    }
    TidyOutline(outline);
    return outline.size() >= 3 && std::fabs(SignedArea(outline)) > 1e-9;
}

// The ring of a template's end faces taken along one of its edges: the inside edges (the first
// two corners of each face) or the outside edges (the last two), joined in order round the axis.
bool TemplateOutline(const C3DObject& object, bool outside, CFlatOutline& outline) {
    struct Edge {
        CFlatPoint A, B;
        double Angle;
    };
    std::vector<Edge> edges;
    double cx = 0.0, cy = 0.0;
    int points = 0;
    for (int f = 0; f < object.FaceCount(); ++f) {
        const C3DFace* face = object.GetFace(f);
        if (face == nullptr || face->Count() < 4)
            continue;
        const int first = outside ? 2 : 0;
        const C3DPoint a = object.GetVertex(face->Index(first));
        const C3DPoint b = object.GetVertex(face->Index(first + 1));
        edges.push_back({{a.x, a.y}, {b.x, b.y}, 0.0});
        cx += a.x + b.x;
        cy += a.y + b.y;
        points += 2;
    }
    if (edges.empty())
        return false;
    cx /= points;
    cy /= points;
    for (Edge& e : edges) {
        const double turn = (e.A.X - cx) * (e.B.Y - cy) - (e.A.Y - cy) * (e.B.X - cx);
        if (turn < 0.0)
            std::swap(e.A, e.B);
        e.Angle = std::atan2((e.A.Y + e.B.Y) * 0.5 - cy, (e.A.X + e.B.X) * 0.5 - cx);
    }
    std::stable_sort(edges.begin(), edges.end(),
                     [](const Edge& l, const Edge& r) { return l.Angle < r.Angle; });
    outline.clear();
    for (const Edge& e : edges) {
        outline.push_back(e.A);
        outline.push_back(e.B);
    }
    TidyOutline(outline);
    if (outline.size() < 3 || std::fabs(SignedArea(outline)) < 1e-9)
        return false;
    const CFlatBox box = BoxOf(outline);
    MoveOutline(outline, -box.MinX, -box.MinY);
    return true;
}

// "T0-3" for one tile; "T0 tiles 0-7" or "T2 tiles 1, 3, 5-7" for the tiles an outline stands
// for, in runs; a long list ends "and 12 more".
std::string GroupLabel(int tier, const std::vector<int>& tiles) {
    if (tiles.size() <= 1)
        return PieceLabel(tier, tiles.empty() ? 0 : tiles.front());
    std::vector<std::pair<int, int>> runs;
    for (int tile : tiles) {
        if (!runs.empty() && runs.back().second + 1 == tile)
            runs.back().second = tile;
        else
            runs.emplace_back(tile, tile);
    }
    // Four runs are shown whole; of more, the first three and a count.
    const size_t shownRuns = runs.size() <= 4 ? runs.size() : 3;
    std::string label = "T" + std::to_string(tier) + FlatTexts::Tiles;
    size_t shownTiles = 0;
    for (size_t k = 0; k < shownRuns; ++k) {
        if (k > 0)
            label += ", ";
        label += std::to_string(runs[k].first);
        if (runs[k].second != runs[k].first)
            label +=
                (runs[k].second == runs[k].first + 1 ? ", " : "-") + std::to_string(runs[k].second);
        shownTiles += static_cast<size_t>(runs[k].second - runs[k].first + 1);
    }
    if (runs.size() > shownRuns)
        label += FlatTexts::MoreTiles + std::to_string(tiles.size() - shownTiles) +
                 FlatTexts::MoreTilesEnd;
    return label;
}

} // namespace

bool LayFlatTier(const C3DModel& model, const Assembly& assembly, int i, bool outside,
                 std::vector<CPatternPiece>& pieces, std::vector<std::string>& notes) {
    const Tier* tier = assembly.TierAt(i);
    const int first = static_cast<int>(pieces.size());
    if (tier != nullptr && tier->Solved == 1 && tier->NumTiles >= 1.0 && tier->NumTiles <= 1e9) {
        const int n = static_cast<int>(tier->NumTiles);
        const bool wider = IsWiderAtTop(*tier);
        for (int j = 0; j < n; ++j) {
            const C3DObject* tile = model.TileModel.FindTile(i, j);
            if (tile == nullptr || tile->VertexCount() < 8)
                continue;
            const int base = outside ? 4 : 0;
            const C3DPoint corner[4] = {tile->GetVertex(base), tile->GetVertex(base + 1),
                                        tile->GetVertex(base + 2), tile->GetVertex(base + 3)};
            CFlatOutline outline;
            if (!LayFaceFlat(corner, outline))
                continue;
            // A tier wider at the top is built from its top end: turned round, its foot edge is
            // again the tier's bottom end.
            outline = TurnedOutline(outline, wider ? 2 : 0);
            bool grouped = false;
            for (size_t k = static_cast<size_t>(first); k < pieces.size() && !grouped; ++k) {
                if (OutlinesMatch(pieces[k].Outline, outline, PatternMatchTolerance)) {
                    pieces[k].Tiles.push_back(j);
                    grouped = true;
                }
            }
            if (!grouped) {
                CPatternPiece piece;
                piece.Layer = TierObjectName(i);
                piece.Tier = i;
                piece.Tiles.push_back(j);
                piece.Outline = outline;
                piece.Color = tier->Color & 0xffffff;
                pieces.push_back(piece);
            }
        }
    }
    if (static_cast<int>(pieces.size()) == first) {
        notes.push_back(FlatTexts::TierHasNoTiles + std::to_string(i) + FlatTexts::TierLeftOut);
        return false;
    }
    for (size_t k = static_cast<size_t>(first); k < pieces.size(); ++k)
        pieces[k].Label = GroupLabel(i, pieces[k].Tiles);
    return true;
}

void LayFlatTemplate(const C3DModel& model, bool top, const char* name, bool outside,
                     std::vector<CPatternPiece>& pieces, std::vector<std::string>& notes) {
    LayFlatTemplate(FindEndTemplate(model.PatternModel, top), name, outside, pieces, notes);
}

void LayFlatTemplate(const C3DObject* object, const char* name, bool outside,
                     std::vector<CPatternPiece>& pieces, std::vector<std::string>& notes) {
    CPatternPiece piece;
    if (object == nullptr || !TemplateOutline(*object, outside, piece.Outline)) {
        notes.push_back(std::string(FlatTexts::TemplateMissing) + name +
                        FlatTexts::TemplateLeftOut);
        return;
    }
    piece.Layer = name;
    piece.Label = name;
    pieces.push_back(piece);
}

std::string PieceLabel(int tier, int tile) {
    char text[32];
    std::snprintf(text, sizeof text, "T%d-%d", tier, tile);
    return text;
}

bool ApplyAllowance(std::vector<CPatternPiece>& pieces, double allowance, std::string& error) {
    if (allowance == 0.0)
        return true;
    for (CPatternPiece& piece : pieces) {
        CFlatOutline outline;
        const OffsetResult result = OffsetOutline(piece.Outline, allowance, OffsetCorners::Mitred,
                                                  AllowanceMiterLimit, outline);
        if (result == OffsetResult::OutOfRange) {
            error = piece.Label + FlatTexts::TooLarge;
            return false;
        }
        if (result == OffsetResult::Vanished) {
            error = FlatTexts::AllowanceRemoves + piece.Label + ".";
            return false;
        }
        TidyOutline(outline);
        const CFlatBox box = BoxOf(outline);
        MoveOutline(outline, -box.MinX, -box.MinY);
        piece.Outline = outline;
    }
    return true;
}
