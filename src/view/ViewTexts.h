// The texts the document view shows: panel labels and its messages.
#pragma once

namespace ViewTexts {
// Holds the view's wording as compile-time C strings, the panel's labels, units, tooltips and
// messages in one namespace and the dialogs' texts in another. Being inline constexpr in a header,
// a string is one shared object across the sources that include it and needs no set-up at run
// time. Some entries are fragments meant to be joined to others, so their leading or trailing
// punctuation and spaces matter.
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
// The unit shown in a length field, and the words its tooltip ends with.
inline constexpr const char* InchUnit = "in";
inline constexpr const char* CmUnit = "cm";
// Starts with the full stop because it follows a tooltip that has none: ThicknessTip then reads
// "Thickness of the current tier's tiles. In inches." A length tooltip that ended in its own stop
// would show two.
inline constexpr const char* InInches = ". In inches.";
inline constexpr const char* InCentimetres = ". In centimetres.";
// What each field holds and each result measures: the tooltips of the panel.
inline constexpr const char* TierNumTip =
    "Number of the current tier, 0 being the bottom tier; the arrows choose another";
inline constexpr const char* NumTilesTip =
    "How many identical tiles make up the current tier's ring";
inline constexpr const char* ThicknessTip = "Thickness of the current tier's tiles";
// The pieces are joined by the compiler with nothing between them, so the space before each
// closing quote keeps the words apart.
inline constexpr const char* StretchXTip =
    "Stretch X: how much wider the two tiles on the X cut of every ring are, pulling the rings "
    "into ovals (0 for round)";
inline constexpr const char* StretchYTip =
    "Stretch Y: the same across the other direction, widening the two tiles a quarter of the way "
    "round (0 for round)";
// Spells out a menu path, so renaming that menu means changing this text and BottomDiameterTip
// too.
inline constexpr const char* TopDiameterTip =
    "Diameter of the current tier at its top, as Tiers > Interpret Diameter Values As says";
inline constexpr const char* TierHeightTip =
    "Height of the current tier, measured straight up from its bottom to its top";
inline constexpr const char* BottomDiameterTip =
    "Diameter of the current tier at its bottom, as Tiers > Interpret Diameter Values As says";
inline constexpr const char* TileTopTip =
    "Width of a tile's top edge, from corner to corner, on the inside surface (with mitered "
    "edges, the larger of the inside and outside widths)";
// Differs from the tier's height whenever the wall leans: a tier 3 high whose wall moves 4
// sideways has tiles 5 long.
inline constexpr const char* TileHeightTip =
    "Length of a tile from the middle of its top edge to the middle of its base edge, measured "
    "along the tile's face, not straight up (with mitered edges, the larger of inside and "
    "outside)";
inline constexpr const char* TileBaseTip =
    "Width of a tile's bottom (base) edge, from corner to corner, on the inside surface (with "
    "mitered edges, the larger of the inside and outside widths)";
// The line break is part of the text, so the message splits at that point.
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
// By this wording 0 switches a limit off, and a tile exactly at a limit of 6 stays plain while one
// of 6.1 turns red.
inline constexpr const char* LimitsNote = "Use 0 for no limit, otherwise a tile dimension will be "
                                          "shown in red if it exceeds one of these values.";
inline constexpr const char* DimensionsTitle = "Change Assembly Dimensions";
// This label and MaxTierDiam end in a space, so a value joined to them is already set apart;
// ScaleBy and Desired do not.
inline constexpr const char* Height = "Height: ";
inline constexpr const char* MaxTierDiam = "Max. Tier Diam: ";
inline constexpr const char* ScaleBy = "Scale By:";
inline constexpr const char* Desired = "Desired:";
inline constexpr const char* KeepProportional = "Keep Proportional";
inline constexpr const char* BoundingCone = "Bounding Cone";
inline constexpr const char* Diameter = "Diameter";
inline constexpr const char* ScalingTiers = "Scaling and solving every tier...";
inline constexpr const char* TileMenuTitle = "Tile Stuff";
inline constexpr const char* NothingToPrint = "Nothing is selected to print.";
inline constexpr const char* LitTitle = "Lit View Settings";
// In a Qt label the ampersand marks the next letter as the keyboard shortcut. This one takes H and
// Room takes R, so the two do not clash in the same dialog. BulbHeightName has no ampersand, which
// would otherwise show up in a message.
inline constexpr const char* BulbHeight = "Bulb &Height Above the Bottom:";
// The bulb's height as a message about its text names it.
inline constexpr const char* BulbHeightName = "Bulb Height";
// Zero itself is allowed by this wording: the bulb then stands level with the bottom.
inline constexpr const char* BulbBelowBottom =
    "The bulb's height is measured up from the bottom of the lamp: it cannot be below 0.";
inline constexpr const char* Room = "&Room:";
inline constexpr const char* RoomDim = "Dim";
inline constexpr const char* RoomDark = "Dark";
inline constexpr const char* RoomDay = "Daylight";
// For a lamp 12 high, the starting height described here is 4.
inline constexpr const char* LitNote = "The bulb stands on the axis, never above the top. "
                                       "A new window puts it a third of the way up.";
} // namespace ViewDialogTexts
