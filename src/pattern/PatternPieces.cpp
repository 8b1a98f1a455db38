// The pieces an export chooses: its tiers and templates, those too small to cut, and the copies.
#include "pattern/PatternPieces.h"

#include "document/AssemblyJson.h"
#include "pattern/PatternTexts.h"
#include "render3d/FlatTexts.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelFinishing.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Turns the export's options into flat pieces: the chosen tiers in the order asked for, then the
// top template, then the bottom one. LayFlatPieces reads them from a finished model, while
// LayFlatPiecesRingByRing builds the rings in turn and sorts their pieces back into the chosen
// order. Templates too small to cut can be dropped from the list afterwards. PiecesOneByOne then
// hands the pieces out singly and empties the list as it goes, so anything that reads the whole
// list has to come before it.
PatternSurface ResolveSurface(PatternSurface surface, bool mitered) {
    if (surface == PatternSurface::Automatic)
        return mitered ? PatternSurface::Outside : PatternSurface::Inside;
    return surface;
}

namespace {

// The chosen tiers in the order given, each once; false with error set for one that does not
// exist.
bool ChosenTiers(const Assembly& assembly, const CPatternOptions& options, std::vector<int>& tiers,
                 std::string& error) {
    tiers.clear();
    // With tier pieces switched off the numbers in options.Tiers are not looked at, so a wrong one
    // is no error then.
    if (!options.TierPieces)
        return true;
    if (options.Tiers.empty()) {
        for (int i = 0; i < assembly.TierCount(); ++i)
            tiers.push_back(i);
        return true;
    }
    // All numbers are checked before the first one is used as an index into taken below.
    for (int i : options.Tiers) {
        if (i < 0 || i >= assembly.TierCount()) {
            error = PatternTexts::NoSuchTier + std::to_string(i) + ".";
            return false;
        }
    }
    // Tiers 3, 1, 3 come out as 3, 1: the first mention sets the place and later ones are dropped.
    std::vector<bool> taken(static_cast<size_t>(assembly.TierCount()), false);
    for (int i : options.Tiers) {
        if (!taken[static_cast<size_t>(i)])
            tiers.push_back(i);
        taken[static_cast<size_t>(i)] = true;
    }
    return true;
}

} // namespace

bool LayFlatPieces(const C3DModel& view, const Assembly& assembly, const CPatternOptions& options,
                   std::vector<CPatternPiece>& pieces, std::vector<std::string>& notes,
                   std::string& error) {
    // Only pieces is emptied; notes is added to, so what the caller has gathered there stays.
    pieces.clear();
    const bool outside = ResolveSurface(options.Surface, view.Mitered) == PatternSurface::Outside;
    std::vector<int> tiers;
    if (!ChosenTiers(assembly, options, tiers, error))
        return false;
    for (int i : tiers)
        LayFlatTier(view, assembly, i, outside, pieces, notes);
    // Runs before the templates are added, so only the tiers' pieces are given a material's name
    // here.
    for (CPatternPiece& piece : pieces)
        piece.Material = MaterialName(options, piece.Color);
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

bool LayFlatPiecesRingByRing(const C3DModel& settings, const Assembly& assembly,
                             const CPatternOptions& options, std::vector<CPatternPiece>& pieces,
                             std::vector<std::string>& notes, std::string& error) {
    pieces.clear();
    const bool outside =
        ResolveSurface(options.Surface, settings.Mitered) == PatternSurface::Outside;
    std::vector<int> tiers;
    if (!ChosenTiers(assembly, options, tiers, error))
        return false;
    // The rings come in stack order and the pieces go out in the order chosen.
    std::vector<int> slotOfTier(static_cast<size_t>(assembly.TierCount()), -1);
    // Chosen tiers 3, 1 of five give the slots -1, 1, -1, 0, -1; -1 marks a tier that is not
    // exported.
    for (size_t k = 0; k < tiers.size(); ++k)
        slotOfTier[static_cast<size_t>(tiers[k])] = static_cast<int>(k);
    std::vector<std::vector<CPatternPiece>> tierPieces(tiers.size());
    std::vector<std::vector<std::string>> tierNotes(tiers.size());
    std::unique_ptr<C3DObject> top, bottom;
    const int last = assembly.TierCount() - 1;
    // Most tiers are one outline; the rest grow the list as they come.
    pieces.reserve(tiers.size() + 2);
    // Tiers that were not chosen are visited too, because the end templates need the first and the
    // last ring even when those tiers are left out.
    ForEachTierAsBuilt(settings, assembly, [&](const C3DModel& model, int i) {
        const int slot = slotOfTier[static_cast<size_t>(i)];
        if (slot >= 0)
            LayFlatTier(model, assembly, i, outside, tierPieces[static_cast<size_t>(slot)],
                        tierNotes[static_cast<size_t>(slot)]);
        // The top template comes from the last tier and the bottom one from tier 0; with a single
        // tier both come from the same ring. They are kept in top and bottom, since they are laid
        // flat only after the tiers' pieces are in place.
        if (i == last && options.TopTemplate)
            top = BuildEndTemplate(model, assembly, true);
        if (i == 0 && options.BottomTemplate)
            bottom = BuildEndTemplate(model, assembly, false);
    });
    for (size_t k = 0; k < tiers.size(); ++k) {
        for (CPatternPiece& piece : tierPieces[k])
            pieces.push_back(std::move(piece));
        // Swapping with an empty vector gives the memory back at once, which clear() would not do,
        // so the emptied slots do not pile up while the list grows.
        std::vector<CPatternPiece>().swap(tierPieces[k]);
        for (std::string& note : tierNotes[k])
            notes.push_back(std::move(note));
    }
    std::vector<std::vector<CPatternPiece>>().swap(tierPieces);
    std::vector<std::vector<std::string>>().swap(tierNotes);
    // As in LayFlatPieces, this has to come before the templates are added.
    for (CPatternPiece& piece : pieces)
        piece.Material = MaterialName(options, piece.Color);
    if (options.TopTemplate)
        LayFlatTemplate(top.get(), "Top", outside, pieces, notes);
    if (options.BottomTemplate)
        LayFlatTemplate(bottom.get(), "Bottom", outside, pieces, notes);
    if (pieces.empty()) {
        error = PatternTexts::NothingToExport;
        return false;
    }
    return true;
}

void LeaveOutUncuttableTemplates(std::vector<CPatternPiece>& pieces, double allowance,
                                 std::vector<std::string>& notes) {
    // An allowance of 0.25 or -0.25 asks for 1 inch; one of 0.1 asks for 0.4, so the fixed 0.5
    // holds.
    const double narrowest = std::max(SmallestTemplate, 4.0 * std::fabs(allowance));
    // In place: the pieces of a large pattern are not held twice.
    size_t kept = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        CPatternPiece& piece = pieces[k];
        const CFlatBox box = BoxOf(piece.Outline);
        // A tier below 0 marks a template. Tier pieces stay however narrow they are.
        if (piece.Tier < 0 && std::min(box.Width(), box.Height()) < narrowest) {
            notes.push_back(FlatTexts::TemplateMissing + piece.Label +
                            PatternTexts::TemplateTooSmall);
            continue;
        }
        // Until something is left out both indexes are equal, and moving a piece onto itself could
        // empty it.
        if (kept != k)
            pieces[kept] = std::move(piece);
        ++kept;
    }
    pieces.resize(kept);
}

std::string MaterialName(const CPatternOptions& options, COLORREF color) {
    // The top byte is masked off to match keys of plain 24-bit colours. A material whose name is
    // empty counts as missing.
    const auto found = options.MaterialNames.find(color & 0xffffff);
    if (found != options.MaterialNames.end() && !found->second.empty())
        return found->second;
    return ColorToHex(color);
}

namespace {

// A tier's outline standing for several tiles is copied; a template or an outline of one tile is
// itself.
bool CopiedPerTile(const CPatternPiece& piece) {
    return piece.Tier >= 0 && piece.Tiles.size() > 1;
}

} // namespace

size_t CopyCount(const std::vector<CPatternPiece>& pieces) {
    size_t count = 0;
    // A tier's outline for 12 tiles and one template count 13.
    for (const CPatternPiece& piece : pieces)
        count += CopiedPerTile(piece) ? piece.Tiles.size() : 1;
    return count;
}

PieceSource PiecesOneByOne(std::vector<CPatternPiece>& pieces, bool copies) {
    size_t next = 0, tile = 0;
    // The place reached lives in the closure itself, while pieces is held by reference and is
    // changed by the walk.
    return [&pieces, copies, next, tile](CPatternPiece& piece) mutable {
        if (next >= pieces.size())
            return false;
        CPatternPiece& from = pieces[next];
        // Each piece is taken once, so the pieces that are not copied are moved out.
        if (!copies || !CopiedPerTile(from)) {
            piece = std::move(from);
            ++next;
            return true;
        }
        // The outline is copied, not moved, because the tiles still to come read the same entry.
        // Each copy stands for one tile and has that tile's label.
        piece.Layer = from.Layer;
        piece.Tier = from.Tier;
        piece.Tiles = {from.Tiles[tile]};
        piece.Outline = from.Outline;
        piece.Label = PieceLabel(from.Tier, from.Tiles[tile]);
        piece.Color = from.Color;
        piece.Material = from.Material;
        // An outline of three tiles is handed out for tiles 0, 1 and 2 before the next piece's
        // turn comes.
        if (++tile == from.Tiles.size()) {
            tile = 0;
            ++next;
        }
        return true;
    };
}

std::vector<CPatternPiece> CopiesForEveryTile(const std::vector<CPatternPiece>& pieces) {
    // The walk moves pieces out of its list, so it gets a copy and the caller's list stays whole.
    std::vector<CPatternPiece> source = pieces;
    const PieceSource next = PiecesOneByOne(source, true);
    std::vector<CPatternPiece> copies;
    copies.reserve(CopyCount(source));
    for (CPatternPiece piece; next(piece);)
        copies.push_back(std::move(piece));
    return copies;
}
