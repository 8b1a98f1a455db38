// A cutting pattern printed at full size across as many sheets as it needs: each sheet shows a
// window of the stock, neighbouring windows overlap, and a band at the foot of every sheet holds
// its number, a calibration square and, on the first sheet, a map of all sheets.
#pragma once

#include "pattern/PatternLayout.h"
#include "platform/DeviceContext.h"

#include <string>

struct CSheetPlan {
    int Dpi = 0;
    // The drawable area of a sheet, device pixels.
    int PageWidth = 0;
    int PageHeight = 0;
    // The part of the stock a sheet shows, inches, and the step from one sheet to the next.
    double WindowWidth = 0.0;
    double WindowHeight = 0.0;
    double Overlap = 0.0;
    int Rows = 0;
    int Columns = 0;
    int Count() const { return Rows * Columns; }
    double StepX() const { return WindowWidth - Overlap; }
    double StepY() const { return WindowHeight - Overlap; }
};

// More sheets than this are a slip (a stock typed far too wide), not a pattern to print.
constexpr int MaxSheets = 2000;
// The height of the band at the foot of every sheet, inches.
constexpr double SheetBandHeight = 2.75;
// The pen of the pieces' outlines, inches.
constexpr double SheetOutlinePen = 0.01;

// False with error set when the page is too small to show anything beyond the overlap.
bool PlanSheets(const CPatternLayout& layout, int dpi, int pageWidth, int pageHeight,
                double overlap, CSheetPlan& plan, std::string& error);

// Draws sheet index (0 first, row by row from the top of the stock) at scale 1 in device pixels.
// The calibration square is 2 in, or 5 cm with metric.
void DrawPatternSheet(DeviceContext& dc, const CSheetPlan& plan, const CPatternLayout& layout,
                      int index, bool metric, bool labels);

// "Sheet 2 of 6: Row 1, Column 2".
std::string SheetTitle(const CSheetPlan& plan, int index);

// The whole layout shrunk into rect of a screen: the stock in grey, the pieces in black.
void DrawPatternPreview(DeviceContext& dc, const CPatternLayout& layout, const DcRect& rect);
