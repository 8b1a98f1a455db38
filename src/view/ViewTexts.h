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

// The dialogs of the view.
namespace ViewDialogTexts {
inline constexpr const char* Ok = "OK";
inline constexpr const char* Cancel = "Cancel";
inline constexpr const char* LimitsTitle = "Tile Dimension Limits";
inline constexpr const char* MaxWidth = "Maximum Tile Width Desired:";
inline constexpr const char* MaxHeight = "Maximum Tile Height Desired:";
// The two limits as a message about their text names them.
inline constexpr const char* MaxWidthName = "Maximum Tile Width";
inline constexpr const char* MaxHeightName = "Maximum Tile Height";
inline constexpr const char* LimitsNote = "Use 0 for no limit, otherwise a tile dimension will be "
                                          "shown in red if it exceeds one of these values.";
inline constexpr const char* DimensionsTitle = "Change Assembly Dimensions";
inline constexpr const char* Height = "Height: ";
inline constexpr const char* MaxTierDiam = "Max. Tier Diam: ";
inline constexpr const char* ScaleBy = "Scale By:";
inline constexpr const char* Desired = "Desired:";
inline constexpr const char* KeepProportional = "Keep Proportional";
inline constexpr const char* BoundingCone = "Bounding Cone";
inline constexpr const char* Diameter = "Diameter";
inline constexpr const char* ScalingTiers = "Scaling and solving every tier...";
inline constexpr const char* TileMenuTitle = "Tile Stuff";
inline constexpr const char* MoveTile = "&Move Tile";
inline constexpr const char* SetTierColor = "Set Tier &Color";
inline constexpr const char* NothingToPrint = "Nothing is selected to print.";
inline constexpr const char* LitTitle = "Lit View Settings";
inline constexpr const char* BulbHeight = "Bulb &Height Above the Bottom:";
// The bulb's height as a message about its text names it.
inline constexpr const char* BulbHeightName = "Bulb Height";
inline constexpr const char* BulbBelowBottom =
    "The bulb's height is measured up from the bottom of the lamp: it cannot be below 0.";
inline constexpr const char* Room = "&Room:";
inline constexpr const char* RoomDim = "Dim";
inline constexpr const char* RoomDark = "Dark";
inline constexpr const char* RoomDay = "Daylight";
inline constexpr const char* LitNote = "The bulb stands on the axis, never above the top. "
                                       "A new window puts it a third of the way up.";
} // namespace ViewDialogTexts
