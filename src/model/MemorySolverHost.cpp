// Memory solver host.
#include "model/MemorySolverHost.h"

#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"

#include <utility>

// Stands in for the panel while tiers are solved without a window. SolveAllTiersInMemory accepts
// the assembly's stretch once, then for each tier loads the panel from the stored values, runs
// SolveTier on it and sorts the recorded messages into a refusal and warnings. Slot maps each
// parameter field to its place in Values, which both the reading and the writing of the panel go
// through.
std::size_t CMemorySolverHost::Slot(PanelField field) {
    switch (field) {
    case PanelField::NumTiles:
        return 0;
    case PanelField::Thickness:
        return 1;
    case PanelField::StretchX:
        return 2;
    case PanelField::StretchY:
        return 3;
    case PanelField::TopDiameter:
        return 4;
    case PanelField::TierHeight:
        return 5;
    case PanelField::BottomDiameter:
        return 6;
    case PanelField::TierNum:
    case PanelField::SetTileLimits:
        break;
    }
    // One past the last of the seven values: SetPanelValue ignores such a field and PanelValue
    // answers 0 for it.
    return 7;
}

void CMemorySolverHost::LoadPanelFromTier(const Assembly& assembly, int index) {
    TierNum = index;
    const Tier* tier = assembly.TierAt(index);
    // With no tier at index, the five tier fields keep their earlier values while the stretch
    // fields are still refreshed.
    if (tier != nullptr) {
        SetPanelValue(PanelField::NumTiles, tier->NumTiles);
        SetPanelValue(PanelField::TierHeight, tier->Height);
        SetPanelValue(PanelField::TopDiameter, tier->TopDiameter);
        SetPanelValue(PanelField::BottomDiameter, tier->BottomDiameter);
        SetPanelValue(PanelField::Thickness, tier->Thickness);
    }
    // Stretch belongs to the whole assembly, not to a tier, so it comes from the accepted copies;
    // SetAcceptedStretch has to be called before this for them to be current.
    SetPanelValue(PanelField::StretchX, AcceptedStretchX);
    SetPanelValue(PanelField::StretchY, AcceptedStretchY);
}

void CMemorySolverHost::SetPanelValue(PanelField field, double value) {
    std::size_t slot = Slot(field);
    if (slot < Values.size())
        Values[slot] = value;
}

double CMemorySolverHost::PanelValue(PanelField field) const {
    std::size_t slot = Slot(field);
    // The tier number has no slot and is read from its own member, which LoadPanelFromTier sets.
    if (field == PanelField::TierNum)
        return TierNum;
    return slot < Values.size() ? Values[slot] : 0.0;
}

void CMemorySolverHost::ClearResults() {
    ResultsShown = false;
    ResultTop = ResultBase = ResultHeight = 0.0;
}

void CMemorySolverHost::ShowResults(double tileTop, double tileBase, double tileHeight) {
    ResultsShown = true;
    ResultTop = tileTop;
    ResultBase = tileBase;
    ResultHeight = tileHeight;
}

void CMemorySolverHost::SetAcceptedStretch(double stretchX, double stretchY) {
    AcceptedStretchX = stretchX;
    AcceptedStretchY = stretchY;
}

std::string TakeRefusal(bool solved, std::vector<std::string>& told) {
    if (solved)
        return std::string();
    if (told.empty())
        return "refused";
    // With "a" and "b" told, a refused solve returns "b" and leaves "a" behind as a warning.
    std::string refusal = std::move(told.back());
    told.pop_back();
    return refusal;
}

std::vector<std::string> SolveAllTiersInMemory(Assembly& assembly,
                                               std::vector<std::string>& warnings) {
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    host.SetAcceptedStretch(assembly.StretchX, assembly.StretchY);
    std::vector<std::string> refusals(static_cast<std::size_t>(assembly.TierCount()));
    CTileTally tally(assembly);
    for (int i = 0; i < assembly.TierCount(); ++i) {
        // One prompt serves all tiers, so it is emptied first; otherwise an earlier tier's
        // messages would be reported again under this one.
        prompt.Messages.clear();
        host.LoadPanelFromTier(assembly, i);
        const bool solved = SolveTier(assembly, host, RecalcCause::ResolveOnly(), &tally);
        std::vector<std::string> told = prompt.Messages;
        refusals[static_cast<std::size_t>(i)] = TakeRefusal(solved, told);
        // Warnings are added after whatever the caller's list already holds, and tiers are
        // numbered from 0, the bottom one.
        for (const std::string& text : told)
            warnings.push_back("tier " + std::to_string(i) + ": " + text);
    }
    return refusals;
}
