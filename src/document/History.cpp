// The history ring. Only SaveHistory copies tiers; Undo and Redo rotate the ring by moving lists.
#include "document/History.h"

#include <cstddef>
#include <new>
#include <utility>

namespace {

using Content = HistoryEntry::Content;
constexpr int Top = History::SlotCount - 1;

// Assigning a fresh vector gives up the old tier memory, which clear() would keep allocated.
void Clear(HistoryEntry& entry, Content kind) {
    entry.Kind = kind;
    entry.TierCount = 0;
    entry.Tiers = std::vector<Tier>();
    entry.StretchX = 0.0;
    entry.StretchY = 0.0;
}

} // namespace

// The other slots start Empty, so with the boundary at S16 neither undo nor redo is possible yet.
History::History() {
    Slots[Top].Kind = Content::Boundary;
}

const HistoryEntry& History::Slot(int index) const {
    // One static entry lets the function return a reference that stays valid for an index out of
    // range.
    static const HistoryEntry none;
    if (index < 0 || index >= SlotCount)
        return none;
    return Slots[static_cast<std::size_t>(index)];
}

bool History::CanUndo() const {
    return Slots[0].Kind == Content::State;
}

bool History::CanRedo() const {
    return Slots[Top].Kind != Content::Boundary;
}

bool History::SaveHistory(const Assembly& assembly) {
    // The copy is the step that can run out of memory, so it comes before the ring is touched: a
    // failure keeps the undone states too.
    HistoryEntry saved;
    try {
        saved.Tiers = assembly.Tiers;
    } catch (const std::bad_alloc&) {
        return false;
    }
    saved.Kind = Content::State;
    saved.TierCount = assembly.TierCount();
    saved.StretchX = assembly.StretchX;
    saved.StretchY = assembly.StretchY;

    // This must come before the shift. It brings the boundary to S16, which the shift leaves
    // alone, so the ring keeps its one boundary.
    ForgetUndone();
    // S15 falls off the end: an empty slot, or the oldest state when 16 are kept.
    for (int i = Top - 1; i > 0; --i)
        Slots[static_cast<std::size_t>(i)] = std::move(Slots[static_cast<std::size_t>(i - 1)]);
    Slots[0] = std::move(saved);
    return true;
}

void History::ForgetUndone() {
    if (Slots[Top].Kind == Content::Boundary)
        return;
    int boundary = Top;
    while (boundary > 0 && Slots[static_cast<std::size_t>(boundary)].Kind != Content::Boundary)
        --boundary;
    // With the boundary at S14 and undone states in S15 and S16, S14 and S15 become empty and S16
    // becomes the boundary.
    for (int i = boundary; i < Top; ++i)
        Clear(Slots[static_cast<std::size_t>(i)], Content::Empty);
    Clear(Slots[Top], Content::Boundary);
}

void History::Exchange(HistoryEntry& entry, Assembly& assembly) {
    std::swap(entry.Tiers, assembly.Tiers);
    std::swap(entry.StretchX, assembly.StretchX);
    std::swap(entry.StretchY, assembly.StretchY);
    entry.TierCount = static_cast<std::int32_t>(entry.Tiers.size());
}

bool History::Undo(Assembly& assembly) {
    if (!CanUndo())
        return false;
    // The current state goes in at S16, S0's state becomes current, and every slot moves down.
    HistoryEntry aside;
    aside.Kind = Content::State;
    // The first exchange leaves the assembly with the empty contents of aside, and the second
    // passes those on to S0, which the shift then overwrites. The boundary moves down with the
    // rest, from S16 to S15 on a first undo.
    Exchange(aside, assembly);
    Exchange(Slots[0], assembly);
    for (int i = 0; i < Top; ++i)
        Slots[static_cast<std::size_t>(i)] = std::move(Slots[static_cast<std::size_t>(i + 1)]);
    Slots[Top] = std::move(aside);
    return true;
}

bool History::Redo(Assembly& assembly) {
    if (!CanRedo())
        return false;
    HistoryEntry aside;
    aside.Kind = Content::State;
    // Redo mirrors Undo: S16 becomes current, the slots move up and the state just left lands in
    // S0, ready to be undone again.
    Exchange(aside, assembly);
    Exchange(Slots[Top], assembly);
    for (int i = Top; i > 0; --i)
        Slots[static_cast<std::size_t>(i)] = std::move(Slots[static_cast<std::size_t>(i - 1)]);
    Slots[0] = std::move(aside);
    return true;
}
