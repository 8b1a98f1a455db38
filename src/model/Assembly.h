// The whole design a document holds: the stack of tiers, index 0 at the bottom, and the
// assembly-wide settings.
#pragma once

#include "model/Tier.h"
#include "platform/ColorRef.h"

#include <vector>

// The most tiles a whole assembly may hold, summed over its tiers: a model of that size (about
// 1.3 KB a tile with its draw list) still fits a 24 GB machine with room to spare. Every road
// into the tier list (file readers, tier commands, a typed count) checks it.
constexpr double MaxAssemblyTiles = 1000000.0;
// A tier needs at least three tiles to close, so no assembly within the tile bound that can be
// solved has more tiers than this; the readers refuse files with more, which also bounds what
// the program can write (and so read back).
constexpr long long MaxAssemblyTiers = 333333;

class Assembly {
public:
    // A new assembly: one default tier drawn in tierColor, no stretch, inscribed interior
    // diameters, no mitering.
    Assembly();
    explicit Assembly(COLORREF tierColor, COLORREF highlightColor = DefaultHighlightColor,
                      bool decimal = false, bool metric = false);

    std::vector<Tier> Tiers;
    double StretchX = 0.0;
    double StretchY = 0.0;
    bool Decimal = false;
    bool Metric = false;
    bool Inscribed = true;
    bool Interior = true;
    bool Mitered = false;
    COLORREF TierColor = DefaultTierColor;
    COLORREF HighlightColor = DefaultHighlightColor;

    int TierCount() const { return static_cast<int>(Tiers.size()); }
    // The tier at index, or none outside 0..TierCount-1.
    Tier* TierAt(int index);
    const Tier* TierAt(int index) const;
    // Sum of every tier's NumTiles as stored, so a damaged count is seen as it is; a count below
    // 0 adds nothing, so that it cannot hide the tiles of the other tiers.
    double TotalTiles() const;
    // Whether tiles more tiles keep the whole within MaxAssemblyTiles.
    bool HasRoomForTiles(double tiles) const { return TotalTiles() + tiles <= MaxAssemblyTiles; }
    // Sum of the heights of the tiers below index: where that tier's bottom plane lies.
    double BaseOfTier(int index) const;
};
