// The stock plan drawn: one sheet or board with its pieces and their labels, for the window and
// the printed pages alike, and the printed plan laid out on pages under a heading that says what
// the numbers depend on.
#pragma once

#include "platform/DeviceContext.h"
#include "stock/StockPlan.h"

#include <string>
#include <vector>

// "Cobalt cathedral (#0000ff)": what a material's sheets are shown under.
std::string StockMaterialHeading(const CStockMaterialPlan& material);
// "Sheet 2 of 5 - Cobalt cathedral", "Board 1 of 2 - Walnut", "Offcut 1 - Cobalt cathedral".
std::string StockSheetCaption(const CStockMaterialPlan& material, int index);

// The sheet index of material drawn with its top-left corner at (left, top), scale device pixels
// to the inch: its edge, every piece filled in a light tint of the material's colour and outlined,
// and each piece's label at its centre in a font of fontHeight pixels where it fits inside the
// piece. The sheet's foot (y 0) is at the bottom, as it lies on the bench.
void DrawStockSheet(DeviceContext& dc, const CStockMaterialPlan& material, int index, int left,
                    int top, double scale, int fontHeight);

// The pixels to the inch at which every sheet of material fits a cell of width by height.
double StockSheetScale(const CStockMaterialPlan& material, double width, double height);

// What every printed page says above the plan: its title ("lamp.tir - Stock & Cost") and the
// lines of the settings the numbers depend on.
struct CStockHeading {
    std::string Title;
    std::vector<std::string> Lines;
};

// The lines of the heading for options, lengths in the format of flags.
std::vector<std::string> StockSettingsLines(const CStockOptions& options, int flags);

class CStockPages {
public:
    // Lays out the report's lines and then every sheet of every material, several to a page,
    // for pages of width x height device pixels of dc.
    CStockPages(const CStockPlan& plan, const std::vector<std::string>& report, DeviceContext& dc,
                int width, int height, const CStockHeading& heading);

    int PageCount() const { return static_cast<int>(Pages.size()); }
    // Draws page number page (from 1) with its top-left corner at the origin; a page number
    // outside the job draws nothing.
    void DrawPage(DeviceContext& dc, int page) const;

private:
    // A line of the report, a material's first line above its sheets, or a row of sheets.
    struct CItem {
        bool Sheets = false;
        std::string Text;
        int Material = 0;
        int First = 0;
        int Count = 0;
        int Height = 0;
    };

    const CStockPlan& Plan;
    CStockHeading Heading;
    int Width = 0;
    int Height = 0;
    int TextHeight = 0;
    int LineHeight = 0;
    int HeadingHeight = 0;
    std::vector<double> Scales;
    std::vector<int> CellWidths;
    std::vector<CItem> Items;
    // The first item of every page.
    std::vector<int> Pages;
};
