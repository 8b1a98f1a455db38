// The tile solver's messages, exactly as the user sees them.
#pragma once

namespace SolverMessages {
// Holds the solver's wording as constants, each a complete text to be shown as it is. Limits are
// written into the texts as digits, so they do not follow when a limit changes in the code.
inline constexpr const char* Panels = "# of Panels must be a whole number 3 or greater.";
inline constexpr const char* TooManyPanels = "# of Panels must be 10000 or fewer.";
// The number matches MaxAssemblyTiles in Assembly.h; the two must be changed together.
inline constexpr const char* TooManyTilesInAssembly =
    "An assembly may hold at most 1000000 tiles in all tiers together.";
inline constexpr const char* NegativeHeight =
    "Negative Height? We're not doing depression glass here!";
inline constexpr const char* NegativeCap =
    "Negative Cap Diameter? Perhaps your own cap size is negative....";
inline constexpr const char* NegativeBase = "Negative Base Diameter? Surely you jest!";
inline constexpr const char* NoPanelFit = "I cannot make a panel to fit these assembly dimensions.";
inline constexpr const char* NoDiameter = "Either Top or Bottom Diameter has to be non-zero!";
inline constexpr const char* NegativeStretch = "Negative stretch ain't allowed.";
inline constexpr const char* NegativeThickness = "Negative Tile Thickness? Oh, please!";
// This text and the four after it, for stretch, height and the two diameters, all name the same
// bound of 1000000 inches.
inline constexpr const char* ThicknessTooLarge = "Tile Thickness must be 1000000 inches or less.";
inline constexpr const char* StretchTooLarge = "Stretch must be 1000000 inches or less.";
inline constexpr const char* HeightTooLarge = "Tier Height must be 1000000 inches or less.";
inline constexpr const char* TopTooLarge = "Top Diameter must be 1000000 inches or less.";
inline constexpr const char* BottomTooLarge = "Bottom Diameter must be 1000000 inches or less.";
inline constexpr const char* NoClosedShape =
    "I cannot make a closed shape with these panel dimensions.";
// This text and the next announce a value being set to 0 instead of asking the user for another
// one.
inline constexpr const char* StretchXOdd = "Setting Stretch X to 0 for odd # of tiles.";
// For example, 10 tiles are not a multiple of 4, while 12 are.
inline constexpr const char* StretchYNotFour =
    "Setting Stretch Y to 0 (#of tiles isn't a multiple of 4).";
} // namespace SolverMessages
