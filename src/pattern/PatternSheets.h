// A cutting pattern printed at full size across as many sheets as it needs: the sheets tile the
// extent of the pieces, neighbouring sheets overlap, and a sheet that would hold no line is not
// printed. Each sheet carries only the pieces that fall on it, a trim line where it is cut to
// be laid on its neighbour, the join lines where its neighbours go, and a slim band at its foot
// with its number and a calibration box. A page map before the sheets shows where each goes.
#pragma once

#include "platform/DeviceContext.h"
#include "render3d/PatternLayout.h"

#include <string>
#include <vector>

struct CSheetPlan {
    int Dpi = 0;
    // The drawable area of a page, device pixels.
    int PageWidth = 0;
    int PageHeight = 0;
    // The part of the stock a sheet shows, inches, and the step from one sheet to the next.
    double WindowWidth = 0.0;
    double WindowHeight = 0.0;
    double Overlap = 0.0;
    // The top-left corner of the grid of sheets on the stock: the pieces' extent starts there.
    double Left = 0.0;
    double Top = 0.0;
    int Rows = 0;
    int Columns = 0;
    // The cells of the grid (row by row from the top) that are printed, in their order.
    std::vector<int> Sheets;
    // For each printed sheet, the pieces (indices into the layout) with a line on it.
    std::vector<std::vector<int>> SheetPieces;
    // The layout's title: a titled layout's printed sheets are its pages, each named by it.
    std::string Title;

    int Count() const { return static_cast<int>(Sheets.size()); }
    int Cells() const { return Rows * Columns; }
    int Skipped() const { return Cells() - Count(); }
    double StepX() const { return WindowWidth - Overlap; }
    double StepY() const { return WindowHeight - Overlap; }
    // The printed sheet (0 first) at a cell of the grid; -1 for a cell skipped or outside.
    int SheetAt(int row, int column) const;
    // The stock's box a cell shows.
    CFlatBox CellWindow(int cell) const;
};

// More sheets than this are a slip (a stock typed far too wide), not a pattern to print.
constexpr int MaxSheets = 2000;
// The height of the band at the foot of every sheet, inches.
constexpr double SheetBandHeight = 0.75;
// The pen of the pieces' outlines, inches.
constexpr double SheetOutlinePen = 0.01;

// False with error set when the page is too small to show anything beyond the overlap, or the
// pattern would take more than MaxSheets sheets.
bool PlanSheets(const CPatternLayout& layout, int dpi, int pageWidth, int pageHeight,
                double overlap, CSheetPlan& plan, std::string& error);

// Whether the printed pattern starts with the page map: only when there is more than one sheet
// to join.
bool HasPageMap(const CSheetPlan& plan);

// Draws printed sheet index (0 first) at scale 1 in device pixels. The calibration box is 2 in
// by 1/2 in, or 5 cm by 1 cm with metric.
void DrawPatternSheet(DeviceContext& dc, const CSheetPlan& plan, const CPatternLayout& layout,
                      int index, bool metric, bool labels);

// The page map: every cell of the grid over the pieces, printed sheets with their numbers, the
// skipped ones marked, and how to trim and join.
void DrawPageMap(DeviceContext& dc, const CSheetPlan& plan, const CPatternLayout& layout);

// "Sheet 2 of 6: Row 1, Column 2"; for a titled layout "Sheet 1 - Cobalt, page 2 of 6: Row 1,
// Column 2".
std::string SheetTitle(const CSheetPlan& plan, int index);

// "Sheets: 8 (3 x 4, 4 skipped) after a page map", "Sheets: 1 (1 x 1)".
std::string SheetReport(const CSheetPlan& plan);

// "join to 3 here".
std::string JoinText(int sheetNumber);

// Where a preview shows the stock: Scale pixels per inch, the stock's top-left corner (x 0,
// y Length) at (OriginX, OriginY) pixels.
struct CPreviewFrame {
    double Scale = 1.0;
    double OriginX = 0.0;
    double OriginY = 0.0;
};

// The frame that shows the whole stock used inside rect, centred, with a small margin.
CPreviewFrame FitPreview(const CPatternLayout& layout, const DcRect& rect);

// The layout on a screen, in frame: the stock in light grey with its edge, the pieces, their
// labels when they are large enough to read, and, given a plan, the grid of the printed sheets
// with their numbers (cells that are not printed left out). Only what meets rect is drawn.
void DrawPatternPreview(DeviceContext& dc, const CPatternLayout& layout, const CSheetPlan* plan,
                        const CPreviewFrame& frame, bool labels, const DcRect& rect);
