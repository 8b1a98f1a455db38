// The pieces an export chooses: its tiers and templates, those too small to cut, and the copies.
#include "pattern/PatternPieces.h"

#include "document/AssemblyJson.h"
#include "pattern/PatternTexts.h"
#include "render3d/FlatTexts.h"

#include <algorithm>
#include <cmath>

PatternSurface ResolveSurface(PatternSurface surface, bool mitered) {
    if (surface == PatternSurface::Automatic)
        return mitered ? PatternSurface::Outside : PatternSurface::Inside;
    return surface;
}

bool LayFlatPieces(const C3DViewState& view, const Assembly& assembly,
                   const CPatternOptions& options, std::vector<CPatternPiece>& pieces,
                   std::vector<std::string>& notes, std::string& error) {
    pieces.clear();
    const bool outside = ResolveSurface(options.Surface, view.Mitered) == PatternSurface::Outside;
    if (options.TierPieces) {
        std::vector<int> tiers = options.Tiers;
        if (tiers.empty()) {
            for (int i = 0; i < assembly.TierCount(); ++i)
                tiers.push_back(i);
        }
        for (int i : tiers) {
            if (i < 0 || i >= assembly.TierCount()) {
                error = PatternTexts::NoSuchTier + std::to_string(i) + ".";
                return false;
            }
        }
        for (size_t k = 0; k < tiers.size(); ++k) {
            if (std::find(tiers.begin(), tiers.begin() + static_cast<long>(k), tiers[k]) ==
                tiers.begin() + static_cast<long>(k))
                LayFlatTier(view, assembly, tiers[k], outside, pieces, notes);
        }
        for (CPatternPiece& piece : pieces)
            piece.Material = MaterialName(options, piece.Color);
    }
    if (options.TopTemplate)
        LayFlatTemplate(view, true, "Top", outside, pieces, notes);
    if (options.BottomTemplate)
        LayFlatTemplate(view, false, "Bottom", outside, pieces, notes);
    if (pieces.empty()) {
        error = PatternTexts::NothingToExport;
        return false;
    }
    return true;
}

void LeaveOutUncuttableTemplates(std::vector<CPatternPiece>& pieces, double allowance,
                                 std::vector<std::string>& notes) {
    const double narrowest = std::max(SmallestTemplate, 4.0 * std::fabs(allowance));
    std::vector<CPatternPiece> kept;
    kept.reserve(pieces.size());
    for (CPatternPiece& piece : pieces) {
        const CFlatBox box = BoxOf(piece.Outline);
        if (piece.Tier < 0 && std::min(box.Width(), box.Height()) < narrowest) {
            notes.push_back(FlatTexts::TemplateMissing + piece.Label +
                            PatternTexts::TemplateTooSmall);
            continue;
        }
        kept.push_back(std::move(piece));
    }
    pieces.swap(kept);
}

std::string MaterialName(const CPatternOptions& options, COLORREF color) {
    const auto found = options.MaterialNames.find(color & 0xffffff);
    if (found != options.MaterialNames.end() && !found->second.empty())
        return found->second;
    return ColorToHex(color);
}

std::vector<CPatternPiece> CopiesForEveryTile(const std::vector<CPatternPiece>& pieces) {
    std::vector<CPatternPiece> copies;
    for (const CPatternPiece& piece : pieces) {
        if (piece.Tier < 0 || piece.Tiles.size() <= 1) {
            copies.push_back(piece);
            continue;
        }
        for (int tile : piece.Tiles) {
            CPatternPiece copy = piece;
            copy.Tiles = {tile};
            copy.Label = PieceLabel(piece.Tier, tile);
            copies.push_back(copy);
        }
    }
    return copies;
}
