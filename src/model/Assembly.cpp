// Assembly defaults and tier access.
#include "model/Assembly.h"

#include <cstddef>

// Sets up an assembly with one tier, so that a new design has something to edit, and gives
// bounds-checked access to the tiers and sums over them.
Assembly::Assembly() : Assembly(DefaultTierColor) {}

Assembly::Assembly(COLORREF tierColor, COLORREF highlightColor, bool decimal, bool metric)
    : Decimal(decimal), Metric(metric), TierColor(tierColor), HighlightColor(highlightColor) {
    Tier first;
    first.Color = tierColor;
    Tiers.push_back(first);
}

// The pointer goes straight into the Tiers vector, so adding or removing tiers can leave it
// dangling.
Tier* Assembly::TierAt(int index) {
    if (index < 0 || index >= TierCount())
        return nullptr;
    return &Tiers[static_cast<size_t>(index)];
}

const Tier* Assembly::TierAt(int index) const {
    if (index < 0 || index >= TierCount())
        return nullptr;
    return &Tiers[static_cast<size_t>(index)];
}

// With heights 2, 3 and 4, index 2 gives 5. An index past the top gives the full height, 9, and a
// negative one gives 0.
double Assembly::BaseOfTier(int index) const {
    double z = 0.0;
    for (int i = 0; i < index && i < TierCount(); ++i)
        z += Tiers[static_cast<size_t>(i)].Height;
    return z;
}

double Assembly::TotalTiles() const {
    double total = 0.0;
    for (const Tier& tier : Tiers) {
        // A NaN count fails this test too and adds nothing.
        if (tier.NumTiles > 0.0)
            total += tier.NumTiles;
    }
    return total;
}
