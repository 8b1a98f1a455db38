// Cut list tables, JSON and CSV.
#include "cutlist/CutListText.h"

#include "document/AssemblyJson.h"
#include "units/Constants.h"
#include "units/Dimension.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

using Units::CmPerInch;

// Fixed-point text with the given decimals, '.' whatever the locale.
std::string Fixed(double value, int decimals) {
    // The fixed form of a very large value can outgrow the 64 characters: 1e70 with 2 decimals
    // needs 74. to_chars then reports an error instead of cutting the number short, and the text
    // becomes "0".
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "0";
    // to_chars writes no terminating null, so the string must take its end from result.ptr and not
    // from the buffer.
    return std::string(buffer, result.ptr);
}

// The shortest text that reads back to the same double.
std::string Exact(double value) {
    char buffer[64];
    // With neither format nor precision given, to_chars picks the shorter of plain and exponent
    // notation: 0.1 stays "0.1", while 0.00001 comes out as "1e-05". Readers of the CSV must
    // accept both.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}

// An int needs at most 11 characters with its sign, so the buffer always suffices and the result
// needs no error test.
std::string Number(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The words put after the tier number in the table. A row of plain tiles has none and gives an
// empty text, never a null pointer, so the result can be joined to a string without a test.
const char* KindText(CutListRowKind kind) {
    switch (kind) {
    case CutListRowKind::StretchX:
        return CutListTexts::StretchX;
    case CutListRowKind::StretchY:
        return CutListTexts::StretchY;
    case CutListRowKind::Tiles:
        break;
    }
    return "";
}

// The value of the "stretch" key in the JSON and CSV forms, kept apart from the words of the table
// so that either can change alone.
const char* KindKey(CutListRowKind kind) {
    return kind == CutListRowKind::StretchX ? "x" : kind == CutListRowKind::StretchY ? "y" : "";
}

// Scale of lengths and areas, and their unit names, for the JSON and CSV forms.
struct CUnits {
    // The defaults are the inch case: factors of 1 leave the numbers as the cut list holds them.
    double Length = 1.0;
    double Area = 1.0;
    const char* Name = "in";
};

// The area factor is the square of the length factor: at 2.54 cm to the inch, 10 square inches
// become 10 x 6.4516 = 64.516 square centimetres. The table uses the area factor and the name
// only, since its lengths go through FormatDimension; the JSON and CSV forms use both factors.
CUnits UnitsFor(bool metric) {
    if (metric)
        return {CmPerInch, CmPerInch * CmPerInch, "cm"};
    return {};
}

// Angles have two decimals in the table whatever the length flags say: 12.346 is shown as "12.35".
std::string Degrees(double value) {
    return Fixed(value, 2);
}

} // namespace

// The header is built first and each row then adds its cells in exactly that order, with nothing
// but position tying a cell to its heading. A column added, moved or made conditional in one place
// must be changed the same way in the other. list.Mitered decides the optional columns for the
// whole table, not row by row: 17 columns with square edges, 24 with mitered ones.
CCutListTable CutListTable(const CCutList& list, int lengthFlags) {
    const bool metric = (lengthFlags & DF_CM) != 0;
    const CUnits units = UnitsFor(metric);
    const std::string unit = units.Name;
    // The two UTF-8 bytes of the superscript two, and below those of the degree sign, written as
    // escapes so that the text doesn't depend on the encoding the source is compiled with.
    const std::string square = unit + "\xC2\xB2";
    const std::string degree = "\xC2\xB0";
    CCutListTable table;
    table.Header = {"Tier", "Tiles", "Top (" + unit + ")", "Base (" + unit + ")",
                    "Height (" + unit + ")"};
    if (list.Mitered)
        for (const char* name : {"Outside Top", "Outside Base", "Outside Height"})
            table.Header.push_back(std::string(name) + " (" + unit + ")");
    table.Header.push_back("Tile Area (" + square + ")");
    if (list.Mitered)
        for (std::string name : {"Blank Area (" + square + ")", "Blank Length (" + unit + ")"})
            table.Header.push_back(name);
    for (std::string name :
         {"Tier Area (" + square + ")", "Tile Perimeter (" + unit + ")", "Tier Foil (" + unit + ")",
          "Wall Slope S (" + degree + ")", "Dihedral (" + degree + ")",
          "Blade Tilt B (" + degree + ")", "Miter Gauge M (" + degree + ")",
          "On Edge Tilt (" + degree + ")", "On Edge Miter (" + degree + ")"})
        table.Header.push_back(name);
    if (list.Mitered) {
        table.Header.push_back("Page \"Miter Sides\" across tile (" + degree + ")");
        table.Header.push_back("Last Joint Gap per 0.1" + degree + " (" + unit + ")");
    }
    table.Header.push_back("Material");
    table.Header.push_back("Color");

    // Both take inches or square inches, as the rows hold them. The flags shape lengths alone; an
    // area is scaled here and has two decimals even when lengths are written as fractions.
    auto length = [lengthFlags](double inches) { return FormatDimension(inches, lengthFlags); };
    auto area = [&units](double squareInches) { return Fixed(squareInches * units.Area, 2); };
    for (const CCutListRow& row : list.Rows) {
        std::vector<std::string> cells;
        std::string tier = Number(row.TierIndex);
        // A stretch row keeps the number of its tier, as in "3 Stretch X", so it can be told from
        // the row of the tier's plain tiles.
        if (row.Kind != CutListRowKind::Tiles)
            tier += std::string(" ") + KindText(row.Kind);
        cells.push_back(tier);
        // A row without sizes still fills the whole width. The tile count is known once the tier
        // is solved, so it is blank only for an unsolved one, and the reason stands in the first
        // size column.
        if (!row.Solved || !row.Buildable) {
            cells.push_back(row.Solved ? Number(row.Tiles) : "");
            cells.push_back(row.Solved ? row.NotBuildableReason : CutListTexts::NotSolved);
            // Pads with empty cells up to the last two columns, so that material and color land
            // under their own headings: with 17 columns the 3 cells so far grow to 15, and two
            // more follow.
            cells.resize(table.Header.size() - 2);
            cells.push_back(list.MaterialOf(row.Color));
            cells.push_back(ColorToHex(row.Color));
            table.Cells.push_back(cells);
            continue;
        }
        cells.push_back(Number(row.Tiles));
        for (double v : {row.InsideTop, row.InsideBase, row.InsideHeight})
            cells.push_back(length(v));
        if (list.Mitered)
            for (double v : {row.OutsideTop, row.OutsideBase, row.OutsideHeight})
                cells.push_back(length(v));
        cells.push_back(area(row.TileArea));
        if (list.Mitered) {
            cells.push_back(area(row.BlankArea));
            cells.push_back(length(row.BlankLength));
        }
        cells.push_back(area(row.RowArea));
        cells.push_back(length(row.TilePerimeter));
        cells.push_back(length(row.RowFoil));
        for (double v : {row.WallSlope, row.Dihedral, row.Saw.BladeTilt, row.Saw.MiterGauge,
                         row.Saw.BladeTiltOnEdge, row.Saw.MiterOnEdge})
            cells.push_back(Degrees(v));
        if (list.Mitered) {
            // The column exists for every row of a mitered list, so a row without the value must
            // add an empty cell; leaving it out would shift material and color to the left.
            cells.push_back(row.HasPageMiterSides ? Degrees(row.PageMiterSides) : "");
            // A gap is a few thousandths: sixteenths would show it as nothing.
            cells.push_back(row.HasLastJointGap
                                ? FormatDimension(row.LastJointGap, lengthFlags & ~DF_FRAC)
                                : "");
        }
        cells.push_back(list.MaterialOf(row.Color));
        cells.push_back(ColorToHex(row.Color));
        table.Cells.push_back(cells);
    }

    const CCutListTotals& t = list.Totals;
    // One decimal, so an allowance of 15 reads "15.0 %". The areas with waste come ready from the
    // totals; the percentage is only quoted beside them.
    const std::string waste = Fixed(list.WastePercent, 1) + " %";
    table.Totals.push_back("Pieces: " + Number(t.Pieces));
    table.Totals.push_back("Area: " + area(t.Area) + " " + square + "; with " + waste +
                           " waste: " + area(t.AreaWithWaste) + " " + square);
    table.Totals.push_back("Foil: " + length(t.Foil) + " " + unit);
    // A material the library names shows its colours after its name; a colour no material
    // names is its own line, as the colour alone.
    for (const CCutListMaterialTotal& m : t.ByMaterial) {
        std::string name = m.Name;
        // The size is tested first, so front() is reached only when there is exactly one color. A
        // single color whose hex text is the name itself would otherwise be printed twice.
        if (m.Colors.size() != 1 || m.Name != ColorToHex(m.Colors.front())) {
            std::string colors;
            for (COLORREF c : m.Colors)
                colors += (colors.empty() ? "" : ", ") + ColorToHex(c);
            name += " (" + colors + ")";
        }
        table.Totals.push_back(name + ": " + Number(m.Pieces) + " pieces, " + area(m.Area) + " " +
                               square + "; with waste " + area(m.AreaWithWaste) + " " + square);
    }
    table.Totals.push_back(CutListTexts::SawLegend);
    return table;
}

void SplitCutListHeading(const std::string& text, std::string& top, std::string& unit) {
    // The search runs from the end, so only the last bracket counts as the unit and an earlier one
    // stays in the heading. "Last Joint Gap per 0.1° (in)" gives "Last Joint Gap per 0.1°" and
    // "(in)".
    const std::size_t open = text.rfind(" (");
    if (open == std::string::npos || text.empty() || text.back() != ')') {
        top = text;
        unit.clear();
        return;
    }
    // text is read again after top is set, so the caller must not pass the same string for both.
    // The space before the bracket goes to neither part.
    top = text.substr(0, open);
    unit = text.substr(open + 1);
}

namespace {

// Tabs stand between cells only, so an empty cell still holds its place and the columns line up
// when pasted into a spreadsheet.
void AppendTabLine(std::string& text, const std::vector<std::string>& cells) {
    for (size_t k = 0; k < cells.size(); ++k) {
        if (k > 0)
            text += '\t';
        text += cells[k];
    }
    text += '\n';
}

} // namespace

// The header and the empty line are written even when the table has no rows, so the totals can
// always be found after the first empty line.
std::string CutListTabText(const CCutListTable& table) {
    std::string text;
    AppendTabLine(text, table.Header);
    for (const auto& cells : table.Cells)
        AppendTabLine(text, cells);
    text += '\n';
    for (const std::string& total : table.Totals)
        text += total + '\n';
    return text;
}

std::string CutListTabRows(const CCutListTable& table, const std::vector<int>& rows) {
    // One flag per table row: setting a flag twice changes nothing, so a repeated number prints
    // its row once. With 3 rows, the numbers 2, 0, 2 and 9 give rows 0 and 2.
    std::vector<bool> chosen(table.Cells.size(), false);
    for (int r : rows)
        if (r >= 0 && r < static_cast<int>(chosen.size()))
            chosen[static_cast<size_t>(r)] = true;
    std::string text;
    AppendTabLine(text, table.Header);
    for (size_t r = 0; r < table.Cells.size(); ++r)
        if (chosen[r])
            AppendTabLine(text, table.Cells[r]);
    return text;
}

std::vector<std::string> CutListSettingsLines(const CCutList& list, const Assembly& assembly,
                                              int lengthFlags) {
    const bool metric = (lengthFlags & DF_CM) != 0;
    const std::string unit = UnitsFor(metric).Name;
    // Centimetres are tested first, so DF_FRAC has no say in this text when DF_CM is set too.
    std::string units = metric                         ? "Units: cm"
                        : (lengthFlags & DF_FRAC) != 0 ? "Units: in, fractions to 1/16"
                                                       : "Units: in, decimal";
    std::string first = units + "; waste allowance: " + Fixed(list.WastePercent, 1) + " %; " +
                        (list.Mitered ? "edges mitered" : "edges square") + "; diameters " +
                        (assembly.Inscribed ? "inscribed" : "circumscribed") + ", measured at " +
                        (assembly.Interior ? "the inside" : "the outside") + " surface";

    // Each thickness once, with the tiers that have it, in the order they first appear.
    std::vector<std::pair<double, std::vector<int>>> thicknesses;
    // Thicknesses are matched by exact equality, so two that differ only beyond the printed digits
    // stay separate entries. Tiers of 1/4, 1/8 and 1/4 give two entries: 1/4 with tiers 0 and 2,
    // then 1/8 with tier 1.
    for (int k = 0; k < assembly.TierCount(); ++k) {
        const double t = assembly.Tiers[static_cast<size_t>(k)].Thickness;
        auto same = std::find_if(thicknesses.begin(), thicknesses.end(),
                                 [t](const auto& entry) { return entry.first == t; });
        if (same == thicknesses.end())
            thicknesses.push_back({t, {k}});
        else
            same->second.push_back(k);
    }
    std::string second = "Tile thickness: ";
    for (size_t k = 0; k < thicknesses.size(); ++k) {
        const auto& [t, tiers] = thicknesses[k];
        if (k > 0)
            second += ", ";
        second += FormatDimension(t, lengthFlags) + " " + unit;
        // A single thickness holds for the whole assembly, so the tier numbers are named only when
        // there are several to tell apart.
        if (thicknesses.size() > 1) {
            second += tiers.size() > 1 ? " (tiers " : " (tier ";
            for (size_t j = 0; j < tiers.size(); ++j)
                second += (j > 0 ? " " : "") + Number(tiers[j]);
            second += ")";
        }
    }
    second += "; stretch X: " + FormatDimension(assembly.StretchX, lengthFlags) + " " + unit +
              ", stretch Y: " + FormatDimension(assembly.StretchY, lengthFlags) + " " + unit;
    return {first, second};
}

namespace {

// The rows of the JSON and CSV forms: name and value of each column, in order.
using CColumns = std::vector<std::pair<const char*, nlohmann::ordered_json>>;

// The one source of row values for both CutListJson and CutListCsv. The list is as long as the row
// has values, and the CSV finds its fields by these names, so a name added or changed here must
// also be changed in CutListCsv or its value is silently missing there.
CColumns RowColumns(const CCutList& list, const CCutListRow& row, const CUnits& units) {
    CColumns columns;
    columns.push_back({"tier", row.TierIndex});
    if (row.Kind != CutListRowKind::Tiles)
        columns.push_back({"stretch", KindKey(row.Kind)});
    // "solved" and, below, "buildable" are listed only when false. In the JSON their absence
    // therefore means true, and a row that fails either test ends early without any sizes.
    if (!row.Solved) {
        columns.push_back({"solved", false});
        columns.push_back({"material", list.MaterialOf(row.Color)});
        columns.push_back({"color", ColorToHex(row.Color)});
        return columns;
    }
    if (!row.Buildable) {
        columns.push_back({"tiles", row.Tiles});
        columns.push_back({"buildable", false});
        columns.push_back({"reason", row.NotBuildableReason});
        columns.push_back({"material", list.MaterialOf(row.Color)});
        columns.push_back({"color", ColorToHex(row.Color)});
        return columns;
    }
    // Lengths take l, areas a, and angles no factor. Nothing is rounded, unlike in the table.
    const double l = units.Length, a = units.Area;
    columns.push_back({"tiles", row.Tiles});
    columns.push_back({"tileTop", row.InsideTop * l});
    columns.push_back({"tileBase", row.InsideBase * l});
    columns.push_back({"tileHeight", row.InsideHeight * l});
    if (list.Mitered) {
        columns.push_back({"outsideTop", row.OutsideTop * l});
        columns.push_back({"outsideBase", row.OutsideBase * l});
        columns.push_back({"outsideHeight", row.OutsideHeight * l});
    }
    columns.push_back({"tileArea", row.TileArea * a});
    if (list.Mitered) {
        columns.push_back({"blankArea", row.BlankArea * a});
        columns.push_back({"blankLength", row.BlankLength * l});
    }
    columns.push_back({"tierArea", row.RowArea * a});
    columns.push_back({"tilePerimeter", row.TilePerimeter * l});
    columns.push_back({"tierFoil", row.RowFoil * l});
    columns.push_back({"wallSlope", row.WallSlope});
    columns.push_back({"dihedral", row.Dihedral});
    columns.push_back({"sawBevel", row.Saw.BladeTilt});
    columns.push_back({"sawMiter", row.Saw.MiterGauge});
    columns.push_back({"sawBevelOnEdge", row.Saw.BladeTiltOnEdge});
    columns.push_back({"sawMiterOnEdge", row.Saw.MiterOnEdge});
    // The row's own flags decide here, not list.Mitered, so the key is absent from the JSON where
    // there is no value, and the CSV field stays empty.
    if (row.HasPageMiterSides)
        columns.push_back({"pageMiterSides", row.PageMiterSides});
    if (row.HasLastJointGap)
        columns.push_back({"lastJointGapPerTenthDegree", row.LastJointGap * l});
    columns.push_back({"material", list.MaterialOf(row.Color)});
    columns.push_back({"color", ColorToHex(row.Color)});
    return columns;
}

} // namespace

nlohmann::ordered_json CutListJson(const CCutList& list, bool metric) {
    const CUnits units = UnitsFor(metric);
    // The ordered form of the JSON object keeps keys as they are added, so the order of the
    // statements below is the order in the output.
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["units"] = units.Name;
    // A whole percentage is written as the whole number it was given as.
    if (list.WastePercent == static_cast<int>(list.WastePercent))
        root["waste"] = static_cast<int>(list.WastePercent);
    else
        root["waste"] = list.WastePercent;
    root["tiers"] = nlohmann::ordered_json::array();
    for (const CCutListRow& row : list.Rows) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        for (auto& [name, value] : RowColumns(list, row, units))
            entry[name] = value;
        root["tiers"].push_back(entry);
    }
    // The totals are only converted to the unit, not summed again from the rows, so they agree
    // with those of the table up to rounding.
    const CCutListTotals& t = list.Totals;
    nlohmann::ordered_json totals = nlohmann::ordered_json::object();
    totals["pieces"] = t.Pieces;
    totals["area"] = t.Area * units.Area;
    totals["areaWithWaste"] = t.AreaWithWaste * units.Area;
    totals["foil"] = t.Foil * units.Length;
    totals["byColor"] = nlohmann::ordered_json::array();
    for (const CCutListColorTotal& c : t.ByColor) {
        nlohmann::ordered_json color = nlohmann::ordered_json::object();
        color["color"] = ColorToHex(c.Color);
        color["pieces"] = c.Pieces;
        color["area"] = c.Area * units.Area;
        color["areaWithWaste"] = c.AreaWithWaste * units.Area;
        totals["byColor"].push_back(color);
    }
    totals["byMaterial"] = nlohmann::ordered_json::array();
    for (const CCutListMaterialTotal& m : t.ByMaterial) {
        nlohmann::ordered_json material = nlohmann::ordered_json::object();
        material["material"] = m.Name;
        material["colors"] = nlohmann::ordered_json::array();
        for (COLORREF c : m.Colors)
            material["colors"].push_back(ColorToHex(c));
        material["pieces"] = m.Pieces;
        material["area"] = m.Area * units.Area;
        material["areaWithWaste"] = m.AreaWithWaste * units.Area;
        material["foil"] = m.Foil * units.Length;
        totals["byMaterial"].push_back(material);
    }
    root["totals"] = totals;
    return root;
}

// Every line must have the same fields although RowColumns gives a varying set, so the names are
// fixed first and each row is then looked up name by name. A name the row lacks leaves nothing
// between its commas. There are 21 fields with square edges and 28 with mitered ones.
std::string CutListCsv(const CCutList& list, bool metric) {
    const CUnits units = UnitsFor(metric);
    std::vector<const char*> names = {"tier",    "stretch",  "solved",    "tiles",
                                      "tileTop", "tileBase", "tileHeight"};
    if (list.Mitered)
        names.insert(names.end(), {"outsideTop", "outsideBase", "outsideHeight"});
    names.push_back("tileArea");
    if (list.Mitered)
        names.insert(names.end(), {"blankArea", "blankLength"});
    names.insert(names.end(), {"tierArea", "tilePerimeter", "tierFoil", "wallSlope", "dihedral",
                               "sawBevel", "sawMiter", "sawBevelOnEdge", "sawMiterOnEdge"});
    if (list.Mitered)
        names.insert(names.end(), {"pageMiterSides", "lastJointGapPerTenthDegree"});
    names.insert(names.end(), {"buildable", "reason", "material", "color"});

    std::string text;
    for (size_t k = 0; k < names.size(); ++k)
        text += (k > 0 ? "," : "") + std::string(names[k]);
    text += '\n';
    for (const CCutListRow& row : list.Rows) {
        const CColumns columns = RowColumns(list, row, units);
        for (size_t k = 0; k < names.size(); ++k) {
            if (k > 0)
                text += ',';
            // Made a std::string so that the comparisons below compare characters; two const char*
            // would compare addresses.
            const std::string name = names[k];
            // Answered from the row itself, because RowColumns leaves the key out when it is true.
            // The continue keeps an unsolved row from being looked up as well.
            if (name == "solved") {
                text += row.Solved ? "true" : "false";
                continue;
            }
            if (name == "buildable") {
                // Left empty for an unsolved tier, where the question has no answer yet.
                text += row.Solved ? (row.Buildable ? "true" : "false") : "";
                continue;
            }
            for (const auto& [key, value] : columns) {
                if (name != key)
                    continue;
                // The integer test must come before is_number, which holds for integers too: a
                // count of 100000 sent through Exact would be written "1e+05".
                if (value.is_string())
                    text += value.get<std::string>();
                else if (value.is_number_integer())
                    text += Number(value.get<int>());
                else if (value.is_number())
                    text += Exact(value.get<double>());
            }
        }
        text += '\n';
    }
    return text;
}
