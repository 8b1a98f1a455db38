// The change history: the last 16 states of an assembly's tiers and stretch values, kept in a
// fixed ring of 17 slots so that undo and redo only move tier lists and never copy them.
#pragma once

#include "model/Assembly.h"
#include "model/Tier.h"

#include <array>
#include <cstdint>
#include <vector>

struct HistoryEntry {
    enum class Content { Empty, Boundary, State };

    Content Kind = Content::Empty;
    std::int32_t TierCount = 0;
    std::vector<Tier> Tiers;
    double StretchX = 0.0;
    double StretchY = 0.0;
};

// Slots S0 to S16 and the current state form a ring: S0, S1, ... hold the earlier states (S0 the
// most recent), S16, S15, ... the undone ones (S16 the one Redo brings back first). Exactly one
// slot is the boundary; empty slots lie between the earlier states and the boundary.
class History {
public:
    static constexpr int SlotCount = 17;
    static constexpr int Depth = 16;

    History();

    // Records the current tiers and stretch values as the most recent earlier state and drops
    // every undone state. False, with the history unchanged, when the copy cannot be made.
    bool SaveHistory(const Assembly& assembly);
    // Steps back to the previous state; false when there is none.
    bool Undo(Assembly& assembly);
    // Brings back the state undone last; false when there is none.
    bool Redo(Assembly& assembly);
    // Drops every undone state, as recording a new one does.
    void ForgetUndone();

    bool CanUndo() const;
    bool CanRedo() const;
    // Slot i (0..16), or an empty entry outside that range.
    const HistoryEntry& Slot(int index) const;

private:
    static void Exchange(HistoryEntry& entry, Assembly& assembly);
    std::array<HistoryEntry, SlotCount> Slots;
};
