// Every text the printed pages and the print-items dialog show, exactly as printed.
#pragma once

namespace PrintTexts {
// Keeps the wording of the pages apart from the code that places it. A page draws a caption and
// its value as two separate texts in neighbouring columns, so the table captions hold no numbers.
// They are set flush right against the value column, and the blanks at their ends are part of the
// text drawn.
inline constexpr const char* TierNumber = "        Tier Number ";
inline constexpr const char* NumberOfTiles = " Number of Tiles ";
inline constexpr const char* TileThickness = "Tile Thickness ";
inline constexpr const char* StretchX = "Stretch X Dim. ";
inline constexpr const char* StretchY = "Stretch Y Dim. ";
inline constexpr const char* TopDiameter = "    Top Diameter ";
inline constexpr const char* TierHeight = "Tier Height ";
inline constexpr const char* BottomDiameter = "Bottom Diameter ";
inline constexpr const char* TileTop = "Tile Top ";
inline constexpr const char* TileHeight = "Tile Height ";
inline constexpr const char* TileBase = "Tile Base ";
// On a mitered tile these three captions replace the Tile ones for the same measured values, and
// the three outside rows follow them.
inline constexpr const char* InsideTop = "Inside Surface Top ";
inline constexpr const char* InsideHeight = "Inside Surface Height ";
inline constexpr const char* InsideBase = "Inside Surface Base ";
inline constexpr const char* OutsideTop = "Outside Surface Top ";
inline constexpr const char* OutsideHeight = "Outside Surface Height ";
inline constexpr const char* OutsideBase = "Outside Surface Base ";
inline constexpr const char* MiterSides = "Miter Sides ";
inline constexpr const char* MiterTop = "Miter Top ";
inline constexpr const char* MiterBottom = "Miter Bottom ";
inline constexpr const char* ScaleFactor = "Scale Factor ";
// The miter angles are measured on the tile, not saw settings: the page says where those are.
inline constexpr const char* SawSettings = "Saw: Blade Tilt B, Miter Gauge M ";
// Stands in the value column where the other rows have a number.
inline constexpr const char* SawSettingsWhere = "Cut List";
// Under the three views of a mitered tile that had to be shrunk to fit them.
inline constexpr const char* ScaledToFitViews =
    "The three views are scaled to fit the page: not full size.";
inline constexpr const char* FullSizeWhere =
    "Full-size patterns: File > Export Cutting Patterns...";
inline constexpr const char* TemplateScaleFactor = " Scale Factor";
// Only measured, to size the label column; the caption drawn there is TemplateScaleFactor.
inline constexpr const char* TemplateMeasureLabel = "Scale Factor";
// A sample that is measured and not drawn: its width becomes that of the value column on a
// template page.
inline constexpr const char* TemplateMeasureValue = "555.555";
inline constexpr const char* Top = "Top";
inline constexpr const char* Bottom = "Bottom";

inline constexpr const char* ItemsTitle = "What Do You Want to Print?";
// In the dialog texts an & marks the next letter as the keyboard shortcut and is not shown itself:
// "Tie&r" reads "Tier" and answers to R.
inline constexpr const char* ItemsTierPages = "Print a Template for each Tie&r";
inline constexpr const char* ItemsTopTemplate = "Print a Template to Close the &Top";
inline constexpr const char* ItemsBottomTemplate = "Print a Template to Close the &Bottom";
inline constexpr const char* ItemsColor = "Print a 3&D view in color";
inline constexpr const char* ItemsOutline = "Print a 3&D outline";
inline constexpr const char* ItemsLit = "Print the 3D view &lit from inside";
inline constexpr const char* ItemsOk = "&OK";
inline constexpr const char* ItemsCancel = "&Cancel";
} // namespace PrintTexts
