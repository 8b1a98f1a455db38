// The messages of the profile module: what is wrong with a profile's values, and what keeps the
// tiers from being fitted to it.
#pragma once

namespace ProfileTexts {
// Holds the wording for profile values that are refused and for tiers that cannot be fitted. Some
// entries are complete sentences; others are printf-style formats in which %d takes an int and %s
// takes ready-made text, so the order of the arguments matters. Limits stand in the text as plain
// digits, and a changed limit has to be changed here by hand too.
inline constexpr const char* HeightNotPositive = "The height of the profile must be above 0.";
inline constexpr const char* DiameterNegative = "A diameter of the profile cannot be negative.";
// Only the pair is ruled out: a 0 at one end alone, a profile running to a point, falls under
// neither this message nor DiameterNegative.
inline constexpr const char* BothDiametersZero =
    "The bottom and the top diameter of the profile cannot both be 0.";
inline constexpr const char* NotFinite = "A value of the profile is not a number.";
inline constexpr const char* TooLarge =
    "A size of the profile is too large: at most 100000 inches.";
inline constexpr const char* TooFewPoints = "A profile of points needs at least 2 points.";
inline constexpr const char* TooManyPoints = "A profile of points takes at most 1000 points.";
// The upper point's number goes first: equal heights at points 2 and 3 read "point 3 is not higher
// than point 2".
inline constexpr const char* PointsOutOfOrder =
    "The points must be given from the bottom up: point %d is not higher than point %d.";
inline constexpr const char* PointNegative = "Point %d has a negative diameter.";
inline constexpr const char* SplineBelowZero =
    "The curve through the points dips below a diameter of 0 between point %d and point %d; "
    "add a point there or move one.";
inline constexpr const char* SplineTooLarge =
    "The curve through the points swings out beyond a diameter of 100000 inches between point %d "
    "and point %d; add a point there or move one.";
inline constexpr const char* TierCountRange = "The number of tiers must be a whole number from 1 "
                                              "to 500.";
inline constexpr const char* ToleranceNotPositive = "The tolerance must be above 0.";
// The 500 is the upper end of TierCountRange; the two texts must change together.
inline constexpr const char* ToleranceTooSmall =
    "This tolerance needs more than 500 tiers; allow a larger one.";
inline constexpr const char* GridRange =
    "The grid must be above 0 and no finer than a ten-millionth of the height.";
inline constexpr const char* GridMissesTolerance =
    "On this grid the walls cannot keep within the tolerance: they stray up to %s.";
// Strip width first, then the deviation. Both are %s, so swapped arguments would still compile and
// format.
inline constexpr const char* StripMissesTolerance =
    "With tiles cut from strips of %s the walls cannot keep within the tolerance: they stray up "
    "to %s.";
inline constexpr const char* StripRange =
    "The strip width must be above 0 and no narrower than a millionth of the height.";
inline constexpr const char* StripNeedsTolerance =
    "Tiles cut from strips take the fewest tiers within a tolerance, not equal heights.";
inline constexpr const char* TileCountRange =
    "The number of tiles must be a whole number from 3 to 10000.";
inline constexpr const char* TileWidthNotPositive = "The tile width must be above 0.";
inline constexpr const char* ThicknessNegative = "The tile thickness cannot be negative.";
inline constexpr const char* TierWithoutSize =
    "It would have neither height nor a bottom diameter: the profile is too small for this many "
    "tiers.";
// A limit of its own: 500 tiers of 10000 tiles satisfy TierCountRange and TileCountRange, yet make
// 5000000 tiles.
inline constexpr const char* TooManyTiles = "These tiers would hold more than 1000000 tiles.";
} // namespace ProfileTexts
