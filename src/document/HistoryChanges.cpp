// The change history told as changes: the ring's states put in time order and each compared with
// the one before it.
#include "document/HistoryChanges.h"

#include "document/AssemblyJson.h"
#include "units/Dimension.h"

#include <algorithm>
#include <cstddef>

namespace {

using Content = HistoryEntry::Content;

// The inputs of a tier, as the history tells them apart; the solved sizes follow from them.
enum class Field { Tiles, Height, TopDiameter, BottomDiameter, Thickness, Color };
// Changes are told in this order, and SameInputs compares just these fields. An input left out
// here would go unnoticed by the comparisons.
constexpr Field Fields[] = {Field::Tiles,          Field::Height,    Field::TopDiameter,
                            Field::BottomDiameter, Field::Thickness, Field::Color};
// More changes than this are told by their count.
constexpr std::size_t MostTold = 3;

const char* FieldName(Field f) {
    switch (f) {
    case Field::Tiles:
        return HistoryTexts::Tiles;
    case Field::Height:
        return HistoryTexts::Height;
    case Field::TopDiameter:
        return HistoryTexts::TopDiameter;
    case Field::BottomDiameter:
        return HistoryTexts::BottomDiameter;
    case Field::Thickness:
        return HistoryTexts::Thickness;
    case Field::Color:
        return HistoryTexts::Color;
    }
    return "";
}

// A double holds any 32-bit colour exactly, so colours can be compared with == like the other
// inputs.
double Value(const Tier& t, Field f) {
    switch (f) {
    case Field::Tiles:
        return t.NumTiles;
    case Field::Height:
        return t.Height;
    case Field::TopDiameter:
        return t.TopDiameter;
    case Field::BottomDiameter:
        return t.BottomDiameter;
    case Field::Thickness:
        return t.Thickness;
    case Field::Color:
        return static_cast<double>(t.Color);
    }
    return 0.0;
}

// Only lengths follow the caller's lengthFlags; tile counts are written as integers and colours as
// hex.
std::string ValueText(const Tier& t, Field f, int lengthFlags) {
    if (f == Field::Color)
        return ColorToHex(t.Color);
    if (f == Field::Tiles)
        return FormatDimension(t.NumTiles, DF_INT);
    return FormatDimension(Value(t, f), lengthFlags);
}

// The comparison is exact, without a tolerance, and covers inputs only, so a tier that was merely
// solved again counts as unchanged.
bool SameInputs(const Tier& a, const Tier& b) {
    for (Field f : Fields)
        if (Value(a, f) != Value(b, f))
            return false;
    return true;
}

bool SameTiers(const std::vector<Tier>& a, const std::vector<Tier>& b) {
    // The sizes must be compared first, because std::equal walks b for as many tiers as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameInputs);
}

// b is a with its tiers in the other order and each tier's ends swapped.
bool TurnedOver(const std::vector<Tier>& a, const std::vector<Tier>& b) {
    if (a.size() != b.size() || a.empty())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Tier i of b is matched with its mirror position in a: with three tiers, b[0] is compared
        // with a[2]. Working on a copy leaves the recorded state untouched.
        Tier turned = a[a.size() - 1 - i];
        std::swap(turned.TopDiameter, turned.BottomDiameter);
        if (!SameInputs(turned, b[i]))
            return false;
    }
    return true;
}

// The index at which longer holds one tier more than shorter, or -1.
int ExtraTier(const std::vector<Tier>& shorter, const std::vector<Tier>& longer) {
    if (longer.size() != shorter.size() + 1)
        return -1;
    // Each k is tried as the extra tier while the rest are compared in order. For A, B against A,
    // X, B, k = 0 fails on A against X, then k = 1 matches A, skips X and matches B, giving 1.
    for (std::size_t k = 0; k < longer.size(); ++k) {
        bool same = true;
        for (std::size_t i = 0, j = 0; same && i < shorter.size(); ++i, ++j) {
            // The skip happens at most once, so j never runs more than one ahead of i and stays
            // inside longer.
            if (j == k)
                ++j;
            same = SameInputs(shorter[i], longer[j]);
        }
        // The lowest fitting index wins. When a copy is added next to an identical tier, A
        // becoming A, A, the answer is 0 whichever of the two is new.
        if (same)
            return static_cast<int>(k);
    }
    return -1;
}

std::string TierText(int index) {
    return "Tier " + FormatDimension(index, DF_INT);
}

void AddStretch(std::vector<std::string>& changes, const char* name, double before, double after,
                int lengthFlags) {
    if (before != after)
        changes.push_back(std::string(name) + " " + FormatDimension(before, lengthFlags) +
                          HistoryTexts::Arrow + FormatDimension(after, lengthFlags));
}

} // namespace

std::string DescribeHistoryChange(const HistoryState& before, const HistoryState& after,
                                  int lengthFlags) {
    std::vector<std::string> changes;
    const std::vector<Tier>& a = before.Tiers;
    const std::vector<Tier>& b = after.Tiers;
    // A stack can equal its own turned form, for example one tier with equal ends. Without the
    // SameTiers test, a change of stretch alone on such a stack would be told as turning it over.
    if (a.size() == b.size() && !SameTiers(a, b) && TurnedOver(a, b)) {
        changes.push_back(HistoryTexts::UpsideDown);
    } else if (a.size() == b.size()) {
        for (Field f : Fields) {
            // A field given one new value in every tier (the "All" buttons) is one change.
            bool everyTier = a.size() > 1;
            // Every tier must have changed and all must end at one value. Heights 2, 3 becoming 5,
            // 5 qualify; 5, 3 becoming 5, 5 do not, since the first tier kept its value, and that
            // change is told for tier 1 alone.
            for (std::size_t i = 0; everyTier && i < a.size(); ++i)
                everyTier = Value(a[i], f) != Value(b[i], f) && Value(b[i], f) == Value(b[0], f);
            if (everyTier) {
                // The old value is shown only if all tiers shared it. Heights 2, 2 becoming 5, 5
                // name both 2 and 5, while 2, 3 becoming 5, 5 name only the new 5.
                bool sameBefore = true;
                for (const Tier& t : a)
                    sameBefore = sameBefore && Value(t, f) == Value(a[0], f);
                changes.push_back(std::string("All tiers ") + FieldName(f) + " " +
                                  (sameBefore ? ValueText(a[0], f, lengthFlags) : std::string()) +
                                  (sameBefore ? HistoryTexts::Arrow : "-> ") +
                                  ValueText(b[0], f, lengthFlags));
                continue;
            }
        }
        for (std::size_t i = 0; i < a.size(); ++i)
            for (Field f : Fields) {
                if (Value(a[i], f) == Value(b[i], f))
                    continue;
                // The texts gathered so far serve as the record of which fields were told for all
                // tiers. This prefix must therefore be built exactly as in the loop above, or the
                // same change would be told again tier by tier.
                const std::string prefix = std::string("All tiers ") + FieldName(f) + " ";
                if (std::any_of(changes.begin(), changes.end(), [&prefix](const std::string& c) {
                        return c.compare(0, prefix.size(), prefix) == 0;
                    }))
                    continue;
                changes.push_back(TierText(static_cast<int>(i)) + " " + FieldName(f) + " " +
                                  ValueText(a[i], f, lengthFlags) + HistoryTexts::Arrow +
                                  ValueText(b[i], f, lengthFlags));
            }
    } else if (const int added = ExtraTier(a, b); added >= 0) {
        // The index counts in the later list for an added tier, and in the earlier list for a
        // deleted one.
        changes.push_back(TierText(added) + " added");
    } else if (const int deleted = ExtraTier(b, a); deleted >= 0) {
        changes.push_back(TierText(deleted) + " deleted");
    } else {
        // This covers lists that differ by two or more tiers, and also one tier more or less
        // combined with a changed input elsewhere. Only the two counts are told.
        changes.push_back("Tiers " + FormatDimension(static_cast<double>(a.size()), DF_INT) +
                          HistoryTexts::Arrow +
                          FormatDimension(static_cast<double>(b.size()), DF_INT));
    }
    // Stretch is compared whichever branch ran, since one step can change tiers and stretch
    // together. Coming last, it is the first to fall under the "more" count.
    AddStretch(changes, "Stretch X", before.StretchX, after.StretchX, lengthFlags);
    AddStretch(changes, "Stretch Y", before.StretchY, after.StretchY, lengthFlags);
    if (changes.empty())
        return HistoryTexts::NoChange;
    std::string text;
    // With five changes, the first three are joined by "; " and the text ends in "; and 2 more".
    for (std::size_t k = 0; k < changes.size() && k < MostTold; ++k)
        text += (k > 0 ? "; " : "") + changes[k];
    if (changes.size() > MostTold)
        text += "; and " + FormatDimension(static_cast<double>(changes.size() - MostTold), DF_INT) +
                " more";
    return text;
}

std::vector<HistoryListEntry> HistoryList(const History& history, const Assembly& current,
                                          int lengthFlags) {
    // Time order: the earlier states from the oldest (highest slot) to S0, the current design,
    // then the undone ones from S16 down to the boundary.
    std::vector<const HistoryEntry*> earlier, undone;
    // Both loops stop at the first slot that is not a state. The ring has one boundary slot, so
    // this loop ends at or below it and the next one ends at or above it, and no state is listed
    // twice.
    for (int i = 0; i < History::SlotCount && history.Slot(i).Kind == Content::State; ++i)
        earlier.push_back(&history.Slot(i));
    for (int i = History::SlotCount - 1; i >= 0 && history.Slot(i).Kind == Content::State; --i)
        undone.push_back(&history.Slot(i));
    std::vector<HistoryState> states;
    for (auto it = earlier.rbegin(); it != earlier.rend(); ++it)
        states.push_back({(*it)->Tiers, (*it)->StretchX, (*it)->StretchY});
    // The number of earlier states is also the index the current design gets, as it is appended
    // right after them.
    const int now = static_cast<int>(states.size());
    states.push_back({current.Tiers, current.StretchX, current.StretchY});
    for (const HistoryEntry* e : undone)
        states.push_back({e->Tiers, e->StretchX, e->StretchY});

    std::vector<HistoryListEntry> list;
    for (int k = 0; k < static_cast<int>(states.size()); ++k) {
        HistoryListEntry entry;
        // The oldest state has nothing before it to compare with, so it gets a fixed text.
        entry.Change =
            k == 0 ? HistoryTexts::Oldest
                   : DescribeHistoryChange(states[static_cast<std::size_t>(k - 1)],
                                           states[static_cast<std::size_t>(k)], lengthFlags);
        entry.Current = k == now;
        // Negative steps count undos and positive ones redos. With three earlier states and one
        // undone, the entries run from -3 to 1, with 0 for the current design.
        entry.Steps = k - now;
        list.push_back(entry);
    }
    return list;
}
