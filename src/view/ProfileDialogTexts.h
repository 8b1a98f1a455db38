// The texts of the shape-from-profile dialog.
#pragma once

namespace ProfileDialogTexts {
inline constexpr const char* Title = "Shape From Profile";
// The letter after & works with Alt, and no two texts here share one. That is why some sit inside
// a word: in Thi&ckness the c is used because Top has T, Height H and Interpolation I. Check a new
// text against all the others.
inline constexpr const char* Profile = "&Profile:";
// Known by position: Cylinder is 0 and Custom Points 5. A name put in between shifts those behind
// it, so code that goes by the index must change with it.
inline constexpr const char* Kinds[] = {"Cylinder", "Cone",  "Sphere",
                                        "Bell",     "Tulip", "Custom Points"};
inline constexpr const char* Height = "&Height:";
inline constexpr const char* Bottom = "&Bottom Diameter:";
inline constexpr const char* Top = "&Top Diameter:";
inline constexpr const char* PointsLabel = "P&oints (from the bottom up):";
inline constexpr const char* PointDiameter = "Diameter";
inline constexpr const char* PointHeight = "Height";
inline constexpr const char* AddPoint = "&Add Point";
inline constexpr const char* RemovePoint = "&Remove Point";
inline constexpr const char* Interpolation = "&Interpolation:";
// In the order of ProfileInterpolation.
inline constexpr const char* Interpolations[] = {"Natural spline", "Shape-keeping (pchip)",
                                                 "Straight lines"};
// Headings and column names carry no &, as they are not controls to jump to.
inline constexpr const char* TiersGroup = "Tiers";
inline constexpr const char* EqualHeights = "&Equal heights, number of tiers:";
inline constexpr const char* WithinTolerance = "&Fewest tiers, wall within:";
// The marked letter is in the second half, W for width, since T is taken.
inline constexpr const char* Strips = "Tiles cut from strips, &width:";
inline constexpr const char* TilesGroup = "Tiles";
inline constexpr const char* TilesPerTier = "Tile&s per tier:";
inline constexpr const char* TileWidth = "Tile base &nearest:";
inline constexpr const char* AlignedSeams = "&Line up the seams (each count a multiple of the "
                                            "one above)";
inline constexpr const char* Thickness = "Tile Thi&ckness:";
// The columns of the table of fitted tiers, bottom tier first.
inline constexpr const char* TierColumns[] = {"Height", "Bottom", "Top", "Tiles", "Deviation"};
inline constexpr const char* TierTableLabel = "Fitted tiers, from the bottom up:";
inline constexpr const char* DrawingNote = "Drag a point's handle to reshape a custom profile.";
inline constexpr const char* Ok = "OK";
inline constexpr const char* Cancel = "Cancel";
// "%1 tiers, %2 tiles, largest deviation %3"
inline constexpr const char* Summary = "%1 tiers, %2 tiles, largest deviation from the curve %3";
// %1 and %2 are places for QString::arg, the tier and then the reason. Keep both when rewording,
// or an argument has nowhere to go.
inline constexpr const char* Refused = "Tier %1 cannot be made: %2";
// The fields as a message about their text names them.
inline constexpr const char* HeightName = "The height";
// Begins with a capital and ends without a stop, so that a message can go on from it as one
// sentence.
inline constexpr const char* BottomName = "The bottom diameter";
inline constexpr const char* TopName = "The top diameter";
inline constexpr const char* ToleranceName = "The wall tolerance";
inline constexpr const char* TileWidthName = "The tile base";
inline constexpr const char* ThicknessName = "The tile thickness";
inline constexpr const char* StripName = "The strip width";
// The place for the point's number has to be filled before the name is joined to a message;
// otherwise a later arg would put its own value there.
inline constexpr const char* PointDiameterName = "The diameter of point %1";
inline constexpr const char* PointHeightName = "The height of point %1";
} // namespace ProfileDialogTexts
