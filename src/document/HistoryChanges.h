// The change history as a list of what changed: every state kept, oldest first, named by the
// change that led to it from the state before ("Tier 2 height 10 -> 11"), the current one
// marked, and how many Undo (or Redo) steps lead to each.
#pragma once

#include "document/History.h"
#include "model/Assembly.h"

#include <string>
#include <vector>

namespace HistoryTexts {
inline constexpr const char* Title = "History";
inline constexpr const char* Oldest = "Oldest state kept";
inline constexpr const char* NoChange = "No change";
inline constexpr const char* Current = "(current)";
inline constexpr const char* UpsideDown = "Turned upside-down";
inline constexpr const char* Arrow = " -> ";
inline constexpr const char* Tiles = "tiles";
inline constexpr const char* Height = "height";
inline constexpr const char* TopDiameter = "top diameter";
inline constexpr const char* BottomDiameter = "bottom diameter";
inline constexpr const char* Thickness = "thickness";
inline constexpr const char* Color = "color";
inline constexpr const char* Note = "Choose a state to step to it with Undo Changes or Redo "
                                    "Changes (Enter or double-click).";
inline constexpr const char* StepTo = "&Step To";
inline constexpr const char* Close = "Close";
} // namespace HistoryTexts

// The design at one point of the history: what the history keeps of it.
struct HistoryState {
    std::vector<Tier> Tiers;
    double StretchX = 0.0;
    double StretchY = 0.0;
};

struct HistoryListEntry {
    std::string Change;
    bool Current = false;
    // Redo steps (above 0) or Undo steps (below 0) from the current state to this one.
    int Steps = 0;
};

// What changed from before to after, lengths written with the DF_ flags lengthFlags: each
// changed value of a tier ("Tier 2 height 10 -> 11"), a value changed alike in every tier ("All
// tiers tiles 8 -> 12"), a tier added or deleted, the stack turned upside-down, the stretch; a
// long list is cut short with the count of the rest.
std::string DescribeHistoryChange(const HistoryState& before, const HistoryState& after,
                                  int lengthFlags);

// The states of history around the current design, oldest first.
std::vector<HistoryListEntry> HistoryList(const History& history, const Assembly& current,
                                          int lengthFlags);
