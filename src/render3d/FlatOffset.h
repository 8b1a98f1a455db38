// Outlines grown or shrunk by a distance, through Clipper. Clipper works on whole numbers and
// throws for coordinates beyond its range; here every outline is checked before it is scaled
// and nothing Clipper throws gets out, so an absurd design is refused instead of ending the
// program.
#pragma once

#include "render3d/FlatOutline.h"

// No point of an outline, and no offset distance, may reach further from the origin than this:
// far beyond any stock a maker can buy, far within what Clipper's whole numbers hold.
constexpr double PatternLargestCoordinate = 1.0e9;

enum class OffsetCorners { Mitred, Round };

enum class OffsetResult {
    Done,
    // Nothing is left of a shrunk outline.
    Vanished,
    // A coordinate or the distance is out of range or not finite.
    OutOfRange
};

// The outline moved outward by distance in inches (inward when negative): mitred corners up to
// limit times the distance, or round corners made of chords that stay within limit inches of
// the true arc. A shrunk outline may fall apart; the largest part is the result.
OffsetResult OffsetOutline(const CFlatOutline& outline, double distance, OffsetCorners corners,
                           double limit, CFlatOutline& result);

// True when every coordinate is finite and within PatternLargestCoordinate.
bool OutlineInRange(const CFlatOutline& outline);
