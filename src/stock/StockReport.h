// A stock plan as people and programs read it: the report and shopping list as text lines, the
// JSON and CSV forms, and the sheets laid out side by side as one pattern layout for the SVG,
// DXF and PDF writers (one layer per sheet).
#pragma once

#include "render3d/PatternLayout.h"
#include "stock/StockPlan.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Per material its pieces, sheets or boards, waste and cost; the foil; the total; then the
// shopping list. Lengths in the format of flags.
std::vector<std::string> StockReport(const CStockPlan& plan, int flags);
// "3 sheets of Cobalt cathedral (12 in by 16 in)", "2 boards of Walnut (2 in by 36 in)",
// "1 roll of foil".
std::vector<std::string> ShoppingList(const CStockPlan& plan, int flags);

// {"units": "in" or "cm", "materials": [{"color", "name", "kind", "pieces", "sheets" (a strip:
// "strips" and "length"), "area", "waste", "cost", "layouts": [{"sheet", "pieces": [{"label",
// "tier", "tile", "x", "y", "rotation", "outline"}]}]}], "foil": {"length", "rolls", "cost"},
// "totalCost"}; lengths in the unit, areas in its square, outlines in sheet coordinates.
nlohmann::ordered_json StockPlanJson(const CStockPlan& plan, bool metric);
// One line per material under a header, then the foil and the total.
std::string StockPlanCsv(const CStockPlan& plan, bool metric);

// Every sheet and board at real size, one above the other an inch apart, each in a layer
// "Sheet 2 - Cobalt cathedral" with its edge as the layer's first outline.
CPatternLayout StockSheetsLayout(const CStockPlan& plan);
// Every sheet and board by itself at real size, x across and y up from its foot-left corner, its
// edge first, titled "Sheet 2 - Cobalt cathedral" as it is printed apart.
std::vector<CPatternLayout> StockSheetLayouts(const CStockPlan& plan);
