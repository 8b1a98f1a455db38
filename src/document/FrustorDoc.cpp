// The document core.
#include "document/FrustorDoc.h"

#include "document/AssemblyFile.h"
#include "document/AssemblyScaling.h"
#include "document/DisplaySettings.h"
#include "model/MemorySolverHost.h"
#include "platform/MemorySettingsStore.h"

#include <new>
#include <stdexcept>
#include <utility>

CFrustorDoc::CFrustorDoc() {
    NewDocument(CMemorySettingsStore());
}

CFrustorDoc::CFrustorDoc(const SettingsStore& store) {
    NewDocument(store);
}

void CFrustorDoc::NewDocument(const SettingsStore& store) {
    const DisplaySettings settings = ReadDisplaySettings(store);
    Model =
        Assembly(settings.TierColor, settings.HighlightColor, settings.Decimal, settings.Metric);
    Changes = History();
    Modified = false;
}

bool CFrustorDoc::Store(bool& flag, bool value) {
    if (flag == value)
        return false;
    flag = value;
    return true;
}

Tier* CFrustorDoc::InsertAt(std::size_t position, const Tier& tier) {
    if (position > Model.Tiers.size())
        position = Model.Tiers.size();
    if (!Model.HasRoomForTiles(tier.NumTiles > 0.0 ? tier.NumTiles : 0.0) ||
        TierCount() >= MaxAssemblyTiers)
        return nullptr;
    try {
        auto inserted = Model.Tiers.insert(Model.Tiers.begin() + static_cast<long>(position), tier);
        inserted->Solved = 0;
        return &*inserted;
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

Tier* CFrustorDoc::AddTierAtFront(const Tier& tier) {
    return InsertAt(0, tier);
}

Tier* CFrustorDoc::AddTierAtEnd(const Tier& tier) {
    return InsertAt(Model.Tiers.size(), tier);
}

Tier* CFrustorDoc::InsertTierBefore(int index, const Tier& tier) {
    if (index <= 0)
        return InsertAt(0, tier);
    return InsertAt(static_cast<std::size_t>(index), tier);
}

Tier* CFrustorDoc::InsertTierAfter(int index, const Tier& tier) {
    if (Model.Tiers.empty())
        return InsertAt(0, tier);
    const int top = TierCount() - 1;
    if (index > top)
        index = top;
    if (index < -1)
        index = -1;
    return InsertAt(static_cast<std::size_t>(index + 1), tier);
}

bool CFrustorDoc::DeleteTier(int index) {
    if (index < 0 || index >= TierCount() || TierCount() <= 1)
        return false;
    Model.Tiers.erase(Model.Tiers.begin() + index);
    return true;
}

void CFrustorDoc::TurnUpsideDown() {
    // The stack is rebuilt from the top down, so the new list is built beside the old one and
    // the old one goes only when the new one is complete.
    std::vector<Tier> turned;
    try {
        turned.reserve(Model.Tiers.size());
    } catch (const std::bad_alloc&) {
        return;
    }
    for (auto it = Model.Tiers.rbegin(); it != Model.Tiers.rend(); ++it) {
        Tier tier = *it;
        std::swap(tier.TopDiameter, tier.BottomDiameter);
        std::swap(tier.TileTop, tier.TileBase);
        // A tile's top edge is never below 0; a tier whose base came out negative has no valid
        // top once turned, until it is solved again.
        if (tier.TileTop < 0.0)
            tier.Solved = 0;
        turned.push_back(tier);
    }
    Model.Tiers = std::move(turned);
    Modified = true;
}

bool CFrustorDoc::ScaleAssembly(double heightFactor, double diameterFactor,
                                const std::function<void(int)>& solveTier, std::string& message,
                                const std::function<bool(int)>& carryOn) {
    if (!CheckScaleFactors(Model, heightFactor, diameterFactor, message))
        return false;
    const bool wasModified = Modified;
    // Without the entry a stop half way could not put the assembly back.
    const bool recorded = SaveHistory();
    Model.StretchX *= diameterFactor;
    Model.StretchY *= diameterFactor;
    for (int i = 0; i < TierCount(); ++i) {
        if (recorded && carryOn && !carryOn(i)) {
            Changes.Undo(Model);
            Changes.ForgetUndone();
            Modified = wasModified;
            message.clear();
            return false;
        }
        ScaleTier(*TierAt(i), heightFactor, diameterFactor);
        if (solveTier)
            solveTier(i);
    }
    return true;
}

bool CFrustorDoc::OpenDocument(const std::string& path, const SettingsStore& store,
                               AssemblyFileResult& result) {
    const DisplaySettings settings = ReadDisplaySettings(store);
    Assembly read(settings.TierColor, settings.HighlightColor);
    if (!ReadAssemblyFile(path, read, result))
        return false;
    // A JSON assembly may give a tier's inputs alone (written by hand or by another program);
    // such a tier reads as unsolved and the window, which solves only the first tier on
    // opening, would leave it out of the model. Solve them as the command line does. A .tir
    // always stores its results, and a refused tier solved again stays refused.
    if (IsJsonAssemblyPath(path)) {
        bool unsolved = false;
        for (const Tier& t : read.Tiers)
            unsolved = unsolved || t.Solved == 0;
        if (unsolved) {
            std::vector<std::string> warnings;
            SolveAllTiersInMemory(read, warnings);
        }
    }
    // The file's display flags are written but never in effect: the store always wins.
    read.Decimal = settings.Decimal;
    read.Metric = settings.Metric;
    read.TierColor = settings.TierColor;
    read.HighlightColor = settings.HighlightColor;
    Model = std::move(read);
    Changes = History();
    Modified = false;
    return true;
}

bool CFrustorDoc::SaveDocument(const std::string& path, std::string& error) {
    if (!WriteAssemblyFile(path, Model, error))
        return false;
    Modified = false;
    return true;
}
