// The text forms of a cut list: the table the window, the clipboard, the printed pages and the
// command line show (lengths in the user's format), and the JSON and CSV forms for programs
// (decimal inches or centimetres, unrounded).
#pragma once

#include "cutlist/CutList.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The table as shown: one header, one line of cells per row, and the lines of the totals.
struct CCutListTable {
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Cells;
    std::vector<std::string> Totals;
};

namespace CutListTexts {
inline constexpr const char* Title = "Cut List";
inline constexpr const char* NotSolved = "not solved";
inline constexpr const char* CrossesAxisAtTop =
    "not buildable: the inside of the ring crosses the axis at its top (tiles too thick for the "
    "diameter)";
inline constexpr const char* CrossesAxisAtBottom =
    "not buildable: the inside of the ring crosses the axis at its bottom (tiles too thick for "
    "the diameter)";
inline constexpr const char* StretchX = "Stretch X";
inline constexpr const char* StretchY = "Stretch Y";
inline constexpr const char* SawLegend =
    "Saw: Blade Tilt B and Miter Gauge M with the tile flat on the saw table, its bottom edge "
    "against the miter gauge; On Edge Tilt and Miter with the tile standing on its bottom edge, "
    "its face against the fence.";
} // namespace CutListTexts

// lengthFlags are the DF_ flags lengths are written with (DF_CM for centimetres, areas then in
// square centimetres).
CCutListTable CutListTable(const CCutList& list, int lengthFlags);
// A column heading cut before its unit: "Tile Area (in²)" is "Tile Area" over "(in²)"; a heading
// without a unit is all top.
void SplitCutListHeading(const std::string& text, std::string& top, std::string& unit);
// Header, rows and, after an empty line, the totals; cells separated by tabs, lines by "\n".
std::string CutListTabText(const CCutListTable& table);
// The header and the rows numbered in rows (from 0, in table order whatever the order given;
// numbers outside the table are left out), in the same form.
std::string CutListTabRows(const CCutListTable& table, const std::vector<int>& rows);

// What the numbers of a printed cut list depend on, as lines to print under its title: the
// units, the waste allowance, the edges and diameters, the stretch and the tile thickness.
std::vector<std::string> CutListSettingsLines(const CCutList& list, const Assembly& assembly,
                                              int lengthFlags);

// {"units": "in", "waste": 15, "tiers": [...], "totals": {...}}; lengths in inches, or in
// centimetres when metric, areas in their squares, angles in degrees.
nlohmann::ordered_json CutListJson(const CCutList& list, bool metric);
// The same rows as the JSON's "tiers", one line each under a header of the same names.
std::string CutListCsv(const CCutList& list, bool metric);
