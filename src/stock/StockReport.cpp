// The stock plan's report, shopping list, JSON and CSV forms and its sheets as one layout.
#include "stock/StockReport.h"

#include "document/AssemblyJson.h"
#include "stock/StockTexts.h"
#include "units/Constants.h"
#include "units/Dimension.h"

#include <cmath>

namespace {

// Turns a finished stock plan into text lines, a JSON tree, a CSV table and drawable layouts,
// reading the plan's counts, areas and costs as they stand. The plan is in inches throughout, and
// each output converts on its way out: the text forms by the DF_CM flag, JSON and CSV by a scale
// factor, while the layouts stay in inches. PriceFoil has to run before the report, shopping list,
// JSON or CSV, because they read the foil and total figures it sets. The report ends with the
// shopping list, and the combined drawing is built by stacking the single-sheet layouts, so a
// change to either inner form shows in the outer one too.
std::string WithUnit(double inches, int flags) {
    return FormatDimension(inches, flags) + ((flags & DF_CM) ? " cm" : " in");
}

std::string AreaText(double squareInches, int flags) {
    if (flags & DF_CM)
        return FixedNumber(squareInches * Units::CmPerInch * Units::CmPerInch, 1) +
               StockTexts::SquareCm;
    return FixedNumber(squareInches, 1) + StockTexts::SquareIn;
}

// Two decimals and no currency sign; prices are never touched by the choice of units.
std::string Money(double value) {
    return FixedNumber(value, 2);
}

bool IsStrip(const CStockMaterialPlan& material) {
    return material.Material.Kind == MaterialKind::Strip;
}

// The second figure depends on the kind: a strip is described by its width and board length, a
// sheet by its width and height. This is the size of the stock as bought, not of an offcut in the
// layouts.
std::string StockSize(const CStockMaterialPlan& material, int flags) {
    const CMaterial& m = material.Material;
    return WithUnit(m.Width, flags) + StockTexts::By +
           WithUnit(IsStrip(material) ? m.Length : m.Height, flags);
}

// Falls back to the colour's hex form, so that a material with an empty name can still be told
// apart in the lists and sheet titles.
std::string NameOf(const CStockMaterialPlan& material) {
    return material.Material.Name.empty() ? ColorToHex(material.Color) : material.Material.Name;
}

} // namespace

// Gives one line per material to buy and one for foil, so the result is empty when nothing has to
// be bought. Offcuts are not mentioned, since they are already at hand.
std::vector<std::string> ShoppingList(const CStockPlan& plan, int flags) {
    std::vector<std::string> lines;
    for (const CStockMaterialPlan& material : plan.Materials) {
        // A material whose pieces all fit on offcuts has nothing bought, and would otherwise give
        // a line asking for 0 sheets.
        if (material.Bought == 0)
            continue;
        const bool one = material.Bought == 1;
        const char* what = IsStrip(material)
                               ? (one ? StockTexts::ShopBoard : StockTexts::ShopBoards)
                               : (one ? StockTexts::ShopSheet : StockTexts::ShopSheets);
        lines.push_back(std::to_string(material.Bought) + what + NameOf(material) + " (" +
                        StockSize(material, flags) + ")" +
                        (material.InLibrary ? "" : StockTexts::NoMaterialShort));
    }
    // Foil without a roll count, as in a plan whose foil has not been priced, gets no line.
    if (plan.FoilRolls > 0)
        lines.push_back(std::to_string(plan.FoilRolls) +
                        (plan.FoilRolls == 1 ? StockTexts::ShopRoll : StockTexts::ShopRolls));
    return lines;
}

// Writes a block of lines for each material in plan order, then the foil, the total and the
// shopping list. The strip-only lines, board length and the split by tier, stand between the
// bought count and the waste.
std::vector<std::string> StockReport(const CStockPlan& plan, int flags) {
    std::vector<std::string> lines;
    for (const CStockMaterialPlan& material : plan.Materials) {
        const bool strip = IsStrip(material);
        lines.push_back(NameOf(material) + " (" + ColorToHex(material.Color) + "), " +
                        (strip ? StockTexts::StripKind : StockTexts::SheetKind) + " " +
                        StockSize(material, flags) + StockTexts::ReportAt +
                        Money(material.Material.Price) + StockTexts::ReportEach +
                        (material.InLibrary ? "" : StockTexts::NoMaterialShort));
        lines.push_back(StockTexts::ReportPieces + std::to_string(material.Pieces) +
                        StockTexts::ReportArea + AreaText(material.PieceArea, flags));
        // The fill method follows the count in brackets, as in "3 (nest)"; the offcuts, when there
        // are some, are added to the same line.
        std::string bought = (strip ? StockTexts::ReportBoards : StockTexts::ReportSheets) +
                             std::to_string(material.Bought) + " (" + material.Method + ")";
        if (material.OffcutsUsed > 0)
            bought += StockTexts::ReportOffcuts + std::to_string(material.OffcutsUsed);
        lines.push_back(bought);
        if (strip) {
            lines.push_back(StockTexts::ReportLength + WithUnit(material.Length, flags));
            for (const CStockStripTier& tier : material.StripTiers)
                lines.push_back(StockTexts::ReportTier + std::to_string(tier.Tier) + ": " +
                                std::to_string(tier.Pieces) + " pieces, " +
                                WithUnit(tier.Length, flags));
        }
        lines.push_back(StockTexts::ReportWaste + AreaText(material.Waste, flags));
        lines.push_back(StockTexts::ReportCost + Money(material.Cost));
    }
    std::string foil = StockTexts::ReportFoil + WithUnit(plan.FoilLength, flags);
    // The length is known without a price, so it is always shown; rolls and cost are shown only
    // once the foil is priced, so that a zero is not taken for a real cost.
    if (plan.FoilPriced)
        foil += ", " + std::to_string(plan.FoilRolls) +
                (plan.FoilRolls == 1 ? StockTexts::ReportRoll : StockTexts::ReportRolls) +
                Money(plan.FoilCost);
    else
        foil += StockTexts::ReportFoilUnpriced;
    lines.push_back(foil);
    lines.push_back(StockTexts::ReportTotal + Money(plan.TotalCost));
    lines.push_back(StockTexts::ShoppingList);
    for (const std::string& line : ShoppingList(plan, flags))
        lines.push_back("  " + line);
    return lines;
}

// Builds the tree in insertion order, which ordered_json keeps, so moving an assignment moves its
// key in the output. Numbers are written unrounded. Readers must look at "kind" first: strips
// carry boardLength, strips, length and tiers, while sheets carry height, sheets and offcuts.
nlohmann::ordered_json StockPlanJson(const CStockPlan& plan, bool metric) {
    using nlohmann::ordered_json;
    const double scale = metric ? Units::CmPerInch : 1.0;
    ordered_json root = ordered_json::object();
    root["units"] = metric ? "cm" : "in";
    ordered_json materials = ordered_json::array();
    for (const CStockMaterialPlan& material : plan.Materials) {
        const bool strip = IsStrip(material);
        ordered_json item = ordered_json::object();
        item["color"] = ColorToHex(material.Color);
        // Written as it is, even when empty, unlike the text forms that put the colour in its
        // place; the colour has its own key here.
        item["name"] = material.Material.Name;
        item["kind"] = strip ? StockTexts::StripKind : StockTexts::SheetKind;
        item["inLibrary"] = material.InLibrary;
        item["width"] = material.Material.Width * scale;
        if (strip)
            item["boardLength"] = material.Material.Length * scale;
        else
            item["height"] = material.Material.Height * scale;
        item["price"] = material.Material.Price;
        item["method"] = material.Method;
        item["pieces"] = material.Pieces;
        if (strip) {
            item["strips"] = material.Bought;
            item["length"] = material.Length * scale;
            ordered_json tiers = ordered_json::array();
            for (const CStockStripTier& tier : material.StripTiers)
                tiers.push_back({{"tier", tier.Tier},
                                 {"pieces", tier.Pieces},
                                 {"length", tier.Length * scale}});
            item["tiers"] = std::move(tiers);
        } else {
            item["sheets"] = material.Bought;
            item["offcuts"] = material.OffcutsUsed;
        }
        // Scaled twice because it is an area; lengths take the factor once and money not at all.
        item["area"] = material.PieceArea * scale * scale;
        item["waste"] = material.Waste * scale * scale;
        item["cost"] = material.Cost;
        ordered_json layouts = ordered_json::array();
        for (std::size_t k = 0; k < material.Layouts.size(); ++k) {
            const CStockSheet& sheet = material.Layouts[k];
            ordered_json layout = ordered_json::object();
            // Counts from 0 and starts again for each material, whereas the numbers in the layout
            // titles start at 1 and run on through all materials.
            layout["sheet"] = k;
            layout["offcut"] = sheet.Offcut;
            layout["width"] = sheet.Width * scale;
            layout["height"] = sheet.Height * scale;
            ordered_json pieces = ordered_json::array();
            for (const CStockPiece& piece : sheet.Pieces) {
                // Shape is an index into this same material's Shapes, so a piece can only be read
                // together with the material it belongs to.
                const CStockShape& shape = material.Shapes[piece.Shape];
                ordered_json placed = ordered_json::object();
                placed["label"] = PlacedLabel(material, piece);
                placed["tier"] = shape.Tier;
                // Stays -1 for a template, which belongs to no tile.
                placed["tile"] = piece.Tile;
                placed["x"] = piece.X * scale;
                placed["y"] = piece.Y * scale;
                placed["rotation"] = piece.Rotation;
                ordered_json outline = ordered_json::array();
                // The outline is already turned and moved into sheet coordinates, so a reader must
                // not apply x, y and rotation to it again. Each point becomes a two-number array.
                for (const CFlatPoint& p : PlacedOutline(material, piece))
                    outline.push_back({p.X * scale, p.Y * scale});
                placed["outline"] = std::move(outline);
                pieces.push_back(std::move(placed));
            }
            layout["pieces"] = std::move(pieces);
            layouts.push_back(std::move(layout));
        }
        item["layouts"] = std::move(layouts);
        materials.push_back(std::move(item));
    }
    root["materials"] = std::move(materials);
    root["foil"] = {
        {"length", plan.FoilLength * scale}, {"rolls", plan.FoilRolls}, {"cost", plan.FoilCost}};
    root["totalCost"] = plan.TotalCost;
    root["notes"] = plan.Notes;
    return root;
}

// Writes a header, one row per material, a foil row and a total row, each with ten columns. The
// separators are typed by hand, so adding a column means changing the header, both branches of the
// material row and the two closing rows together.
std::string StockPlanCsv(const CStockPlan& plan, bool metric) {
    const double scale = metric ? Units::CmPerInch : 1.0;
    auto number = [](double value) { return FixedNumber(value, 4); };
    // A name is quoted, its quotes doubled, so that a comma in it keeps its column.
    auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text)
            out += c == '"' ? std::string("\"\"") : std::string(1, c);
        return out + "\"";
    };
    std::string csv = "color,name,kind,pieces,sheets,strips,length,area,waste,cost\n";
    for (const CStockMaterialPlan& material : plan.Materials) {
        const bool strip = IsStrip(material);
        // The middle part fills sheets, strips and length. A strip with 4 boards and 90 inches
        // gives "0,4," and the length, while 4 sheets give "4,0,0", so both kinds keep area in the
        // eighth column.
        csv +=
            ColorToHex(material.Color) + "," + quoted(material.Material.Name) + "," +
            (strip ? StockTexts::StripKind : StockTexts::SheetKind) + "," +
            std::to_string(material.Pieces) + "," +
            (strip ? "0," + std::to_string(material.Bought) + "," + number(material.Length * scale)
                   : std::to_string(material.Bought) + ",0,0") +
            "," + number(material.PieceArea * scale * scale) + "," +
            number(material.Waste * scale * scale) + "," + number(material.Cost) + "\n";
    }
    // Borrows the material columns: the rolls stand under pieces, the foil length under length and
    // the cost under cost, with the rest left empty.
    csv += "foil,,," + std::to_string(plan.FoilRolls) + ",,," + number(plan.FoilLength * scale) +
           ",,," + number(plan.FoilCost) + "\n";
    // Nine commas put the total in the tenth column, under cost.
    csv += "total,,,,,,,,," + number(plan.TotalCost) + "\n";
    return csv;
}

// Makes one layout per sheet, board or offcut, in plan order and in inches. The first piece of
// each is the stock's own edge and the placed pieces follow; StockSheetsLayout relies on that
// order to find the edge.
std::vector<CPatternLayout> StockSheetLayouts(const CStockPlan& plan) {
    std::vector<CPatternLayout> layouts;
    // Lives outside both loops so that numbers, and the layer names made from them, stay unique
    // over all materials.
    int number = 0;
    for (const CStockMaterialPlan& material : plan.Materials)
        for (const CStockSheet& sheet : material.Layouts) {
            CPatternLayout layout;
            layout.StockWidth = sheet.Width;
            // The sheet's height becomes the layout's length. For a strip the board's length
            // therefore runs across as StockWidth and its width runs up.
            layout.Length = sheet.Height;
            const std::string layer = StockTexts::LayoutSheet + std::to_string(++number);
            layout.Title =
                layer + " - " + NameOf(material) + (sheet.Offcut ? StockTexts::LayoutOffcut : "");
            CPlacedPiece edge;
            edge.Piece.Layer = layer;
            edge.Piece.Outline = {
                {0.0, 0.0}, {sheet.Width, 0.0}, {sheet.Width, sheet.Height}, {0.0, sheet.Height}};
            // Printed by itself the sheet is named on every page, not on its edge.
            layout.Pieces.push_back(edge);
            for (const CStockPiece& piece : sheet.Pieces) {
                CPlacedPiece p;
                p.Piece.Layer = layer;
                p.Piece.Tier = material.Shapes[piece.Shape].Tier;
                // A template has tile -1 and leaves the list empty instead of naming a tile that
                // does not exist.
                if (piece.Tile >= 0)
                    p.Piece.Tiles = {piece.Tile};
                p.Piece.Outline = PlacedOutline(material, piece);
                p.Piece.Label = PlacedLabel(material, piece);
                // Pieces lie at 0 or 180 degrees only, and 180 degrees are two quarter turns. The
                // outline from PlacedOutline already includes the turn.
                p.QuarterTurns = piece.Rotation == 180 ? 2 : 0;
                p.LabelAt = OutlineCentre(p.Piece.Outline);
                // The sign of the area depends on which way round the outline runs, so it is
                // dropped before adding. The edge is not counted, which keeps this the area of the
                // pieces alone.
                layout.PieceArea += std::fabs(SignedArea(p.Piece.Outline));
                layout.Pieces.push_back(std::move(p));
            }
            layouts.push_back(std::move(layout));
        }
    return layouts;
}

// Stacks the sheets in one column, aligned at the left, with a gap above each. Sheets 12 and 10
// high give a length of 12 + 1 + 10 + 1 = 24: the first lies from 11 to 23 with its name at 23.5,
// the second from 0 to 10 with its name at 10.5. An empty plan gives an empty layout.
CPatternLayout StockSheetsLayout(const CStockPlan& plan) {
    // The gap between two sheets, which holds the upper sheet's name.
    constexpr double Gap = 1.0;
    std::vector<CPatternLayout> sheets = StockSheetLayouts(plan);
    CPatternLayout layout;
    for (const CPatternLayout& sheet : sheets) {
        // The total length has to be known before a piece is moved, because y runs upward and the
        // stacking starts from the top.
        layout.StockWidth = std::max(layout.StockWidth, sheet.StockWidth);
        layout.Length += sheet.Length + Gap;
    }
    // The first sheet at the top, as a pattern's first row.
    double top = layout.Length;
    for (CPatternLayout& sheet : sheets) {
        const double base = top - Gap - sheet.Length;
        // Taken before the sheet's pieces are appended, so it is the index its edge will have in
        // the combined list.
        const size_t edge = layout.Pieces.size();
        for (CPlacedPiece& p : sheet.Pieces) {
            // The label position is kept apart from the outline, so both must be raised by the
            // same amount or the label leaves its piece.
            MoveOutline(p.Piece.Outline, 0.0, base);
            p.LabelAt.Y += base;
            layout.Pieces.push_back(std::move(p));
        }
        // The edge, each sheet's first outline, is named in the gap above the sheet.
        layout.Pieces[edge].Piece.Label = sheet.Title;
        layout.Pieces[edge].LabelAt = {sheet.StockWidth / 2.0, top - Gap / 2.0};
        layout.PieceArea += sheet.PieceArea;
        // The foot of this sheet is the top of the next one's gap; after the last sheet it comes
        // down to 0.
        top = base;
    }
    return layout;
}
