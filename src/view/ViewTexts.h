// The texts the document view shows: panel labels and its messages.
#pragma once

namespace ViewTexts {
inline constexpr const char* TierNum = "Tier #";
inline constexpr const char* NumTiles = "Number of Tiles";
inline constexpr const char* Thickness = "Tile Thickness";
inline constexpr const char* StretchX = "Stretch X Dim.";
inline constexpr const char* StretchY = "Stretch Y Dim.";
inline constexpr const char* TierHeight = "Tier Height";
inline constexpr const char* TopDiameter = "Top Diameter";
inline constexpr const char* BottomDiameter = "Bottom Diameter";
inline constexpr const char* TileTop = "Tile Top";
inline constexpr const char* TileBase = "Tile Base";
inline constexpr const char* TileHeight = "Tile Height";
inline constexpr const char* All = "All";
inline constexpr const char* SetTileLimits = "Set Tile Limits";
inline constexpr const char* CannotRecover =
    "Well, I don't know what you did, but I cannot\r\nrecover from whatever just happened...";
} // namespace ViewTexts
