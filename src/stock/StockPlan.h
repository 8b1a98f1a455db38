// What a design takes from the shop: for every tier colour, its tiles as pieces placed on the
// sheets or strips of that colour's material, the sheets and boards to buy, the waste and the
// cost, and the foil. Lengths in inches, areas in square inches, sheet coordinates with x across
// the sheet's width from its left edge and y up its height from its foot (along a strip: x along
// its length, y across its width).
#pragma once

#include "model/Assembly.h"
#include "render3d/3DModel.h"
#include "render3d/FlatOutline.h"
#include "stock/MaterialLibrary.h"
#include "units/Dimension.h"

#include <functional>
#include <string>
#include <vector>

// How bought sheets are filled: the better of the two ways, or only one of them.
enum class StockMethod { Best, Nest, Rows };

struct CStockOptions {
    // Taken out by every cut between two pieces, on top of the spacing.
    double Kerf = 0.0;
    // Kept clear between any two pieces.
    double Spacing = 0.125;
    // Kept clear between a piece and the edge of its sheet (not of a strip: a board is cut
    // across from edge to edge).
    double Margin = 0.25;
    // Every outline grown by this (shrunk when negative) before it is placed.
    double Allowance = 0.0;
    // The end templates too: the bottom one in the bottom tier's colour, the top one in the top
    // tier's. They are forms, not glass, and left out otherwise.
    bool Templates = false;
    // The sheet of a colour the library has no material for, priced 0.
    double SheetWidth = 12.0;
    double SheetHeight = 12.0;
    StockMethod Method = StockMethod::Best;
};

namespace StockLimits {
constexpr double MaxKerf = 1.0;
constexpr double MaxSpacing = 12.0;
constexpr double MaxMargin = 12.0;
constexpr double MaxAllowance = 4.0;
// Libnest2d places pieces against every piece already on the sheet, which grows quadratically:
// a shape is nested only when a sheet holds at most this many of it by area, and at most
// NestMostPieces pieces go to one nesting. Everything else is laid out in head-to-tail rows,
// whose time is linear in the tiles.
constexpr int NestMostPerSheet = 60;
constexpr int NestMostPieces = 150;
} // namespace StockLimits

// One distinct outline of a tier (every tile of the tier it stands for has it) or a template,
// grown by the allowance, its box starting at the origin, the tier's foot edge along the bottom.
struct CStockShape {
    int Tier = -1;
    // "Tier 2", "Top" or "Bottom".
    std::string Layer;
    // The tiles that have this outline; empty for a template.
    std::vector<int> Tiles;
    CFlatOutline Outline;
    double Area = 0.0;
    // The template's name, for a template.
    std::string Label;
};

// One piece on a sheet or a strip: which shape and tile, turned by Rotation degrees (0 or 180)
// and moved so that its box starts at (X, Y).
struct CStockPiece {
    int Shape = 0;
    // -1 for a template.
    int Tile = -1;
    int Rotation = 0;
    double X = 0.0;
    double Y = 0.0;
};

struct CStockSheet {
    double Width = 0.0;
    double Height = 0.0;
    // An offcut already at hand, not bought.
    bool Offcut = false;
    std::vector<CStockPiece> Pieces;
};

// A strip's cutting per tier: how many segments and the length of board they take.
struct CStockStripTier {
    int Tier = 0;
    int Pieces = 0;
    double Length = 0.0;
};

struct CStockMaterialPlan {
    COLORREF Color = 0;
    // The library's material, or a plain sheet of the options' size priced 0 when the library
    // has none for this colour (InLibrary false).
    CMaterial Material;
    bool InLibrary = false;
    std::vector<CStockShape> Shapes;
    int Pieces = 0;
    // Sheets or boards bought; offcuts used besides them.
    int Bought = 0;
    int OffcutsUsed = 0;
    double PieceArea = 0.0;
    // The bought area that is not in pieces placed on bought stock.
    double Waste = 0.0;
    double Cost = 0.0;
    // Along a strip: the length of board the pieces take, all boards together.
    double Length = 0.0;
    std::vector<CStockStripTier> StripTiers;
    // Offcuts first, then the bought sheets or boards (a strip is a sheet of its length by its
    // width).
    std::vector<CStockSheet> Layouts;
    // How the sheets were filled: "nest" or "rows" (strips: "strip").
    std::string Method;
};

struct CStockPlan {
    // In the order the colours first appear from the bottom tier up.
    std::vector<CStockMaterialPlan> Materials;
    double FoilLength = 0.0;
    bool FoilPriced = false;
    int FoilRolls = 0;
    double FoilCost = 0.0;
    double TotalCost = 0.0;
    // What the report says besides the figures: colours without a material, tiers left out.
    std::vector<std::string> Notes;
};

// An empty text when the options are in range; otherwise what is wrong, lengths in the format of
// flags.
std::string CheckStockOptions(const CStockOptions& options, int flags);

// Plans every colour of assembly from view, a model that BuildModel has built from it (the
// outside faces when it is mitered, else the inside). False with error set when a piece is larger
// than its sheet or strip however it may lie (named, with its size), or nothing is left to plan.
// The foil is not priced here: see PriceFoil.
bool PlanStock(const C3DModel& view, const Assembly& assembly, const CMaterialLibrary& library,
               const CStockOptions& options, CStockPlan& plan, std::string& error,
               int flags = DF_DEFAULT);

// Told now and then how far a plan has come, from 0 to 1; answering false stops the plan, which
// then gives false with the error StockTexts::Stopped.
using StockProgress = std::function<bool(double done)>;

// The same plan with no model of the whole: each ring is built on its own with the build
// settings of settings (ForEachTierAsBuilt) and let go once its outlines are read, so that
// memory holds one ring however many tiles the assembly has. It reads nothing but its arguments,
// so that it can run on a thread of its own on copies.
bool PlanStockRingByRing(const C3DModel& settings, const Assembly& assembly,
                         const CMaterialLibrary& library, const CStockOptions& options,
                         CStockPlan& plan, std::string& error, int flags = DF_DEFAULT,
                         const StockProgress& progress = nullptr);

// Sets the foil figures (from the cut list's foil length) and the total cost.
void PriceFoil(CStockPlan& plan, double foilLength, const CMaterialLibrary& library);

// A placed piece's outline in its sheet's coordinates.
CFlatOutline PlacedOutline(const CStockMaterialPlan& material, const CStockPiece& piece);
// "T2-5", or the template's name.
std::string PlacedLabel(const CStockMaterialPlan& material, const CStockPiece& piece);
