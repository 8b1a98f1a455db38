// The printed sheets of a cutting pattern. Every length is turned into device pixels once, at
// the sheet's own resolution, so nothing is scaled to fit.
#include "pattern/PatternSheets.h"

#include "pattern/PatternTexts.h"
#include "units/Constants.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr COLORREF Black = Rgb(0, 0, 0);
constexpr COLORREF Grey = Rgb(128, 128, 128);
constexpr COLORREF LabelRed = Rgb(192, 0, 0);
// Arms of the crop marks at the window's corners and radius of the registration targets.
constexpr double CropArm = 0.3;
constexpr double TargetRadius = 0.12;
constexpr double LabelHeight = 0.15;

int Px(double inches, int dpi) {
    return static_cast<int>(std::lround(inches * dpi));
}

void Line(DeviceContext& dc, int x0, int y0, int x1, int y1) {
    const DcPoint points[2] = {{x0, y0}, {x1, y1}};
    dc.Polyline(points, 2);
}

void Target(DeviceContext& dc, int cx, int cy, int r) {
    Line(dc, cx - r - r / 2, cy, cx + r + r / 2, cy);
    Line(dc, cx, cy - r - r / 2, cx, cy + r + r / 2);
    std::vector<DcPoint> circle;
    for (int k = 0; k <= 32; ++k) {
        const double a = k * 2.0 * Units::ExactPi / 32;
        circle.push_back({cx + static_cast<int>(std::lround(r * std::cos(a))),
                          cy + static_cast<int>(std::lround(r * std::sin(a)))});
    }
    dc.Polyline(circle);
}

void Text(DeviceContext& dc, const std::string& text, int x, int y, unsigned flags) {
    DcRect r{x, y, x, y};
    dc.DrawText(text, r, flags | DT_NOCLIP_ | DT_SINGLELINE_);
}

} // namespace

bool PlanSheets(const CPatternLayout& layout, int dpi, int pageWidth, int pageHeight,
                double overlap, CSheetPlan& plan, std::string& error) {
    plan = CSheetPlan();
    plan.Dpi = dpi;
    plan.PageWidth = pageWidth;
    plan.PageHeight = pageHeight;
    plan.Overlap = overlap;
    plan.WindowWidth = static_cast<double>(pageWidth) / dpi;
    plan.WindowHeight = static_cast<double>(pageHeight) / dpi - SheetBandHeight;
    if (dpi <= 0 || plan.StepX() < 1.0 || plan.StepY() < 1.0) {
        error = PatternTexts::PageTooSmall;
        return false;
    }
    auto count = [](double length, double window, double step) {
        if (length <= window)
            return 1;
        return 1 + static_cast<int>(std::ceil((length - window) / step - 1e-9));
    };
    plan.Columns = count(layout.StockWidth, plan.WindowWidth, plan.StepX());
    plan.Rows = count(layout.Length, plan.WindowHeight, plan.StepY());
    if (static_cast<double>(plan.Rows) * plan.Columns > MaxSheets) {
        error = PatternTexts::TooManySheets + std::to_string(plan.Rows) + " x " +
                std::to_string(plan.Columns) + PatternTexts::SheetsLimit;
        plan.Rows = plan.Columns = 0;
        return false;
    }
    return true;
}

std::string SheetTitle(const CSheetPlan& plan, int index) {
    const int row = index / std::max(1, plan.Columns), column = index % std::max(1, plan.Columns);
    return PatternTexts::SheetName + std::to_string(index + 1) + PatternTexts::SheetOf +
           std::to_string(plan.Count()) + ": " + PatternTexts::SheetRow + std::to_string(row + 1) +
           PatternTexts::SheetColumn + std::to_string(column + 1);
}

void DrawPatternSheet(DeviceContext& dc, const CSheetPlan& plan, const CPatternLayout& layout,
                      int index, bool metric, bool labels) {
    const int dpi = plan.Dpi;
    const int row = index / plan.Columns, column = index % plan.Columns;
    // The stock's point (x, y) lies at (x - left, top - y) inches from the window's corner.
    const double left = column * plan.StepX();
    const double top = layout.Length - row * plan.StepY();
    const int windowRight = Px(plan.WindowWidth, dpi);
    const int windowBottom = Px(plan.WindowHeight, dpi);
    auto mapX = [&](double x) { return Px(x - left, dpi); };
    auto mapY = [&](double y) { return Px(top - y, dpi); };

    dc.SaveState();
    dc.SetClipRect({0, 0, windowRight, windowBottom});
    dc.SelectNullBrush();
    dc.SelectPen(std::max(1, Px(SheetOutlinePen, dpi)), Black);
    for (const CPlacedPiece& p : layout.Pieces) {
        std::vector<DcPoint> points;
        for (const CFlatPoint& q : p.Piece.Outline)
            points.push_back({mapX(q.X), mapY(q.Y)});
        if (points.empty())
            continue;
        points.push_back(points.front());
        dc.Polyline(points);
    }
    if (labels) {
        dc.SelectFont(Px(LabelHeight, dpi));
        dc.SetTextColor(LabelRed);
        for (const CPlacedPiece& p : layout.Pieces)
            Text(dc, p.Piece.Label, mapX(p.LabelAt.X), mapY(p.LabelAt.Y), DT_CENTER_ | DT_VCENTER_);
        dc.SetTextColor(Black);
    }

    // Crop marks at the window's corners, and registration targets in the middle of every band
    // this sheet shares with a neighbour: they lie at the same place of the stock on both.
    const int thin = std::max(1, dpi / 200);
    dc.SelectPen(thin, Black);
    const int arm = Px(CropArm, dpi);
    const int r = Px(TargetRadius, dpi);
    Line(dc, 0, 0, arm, 0);
    Line(dc, 0, 0, 0, arm);
    Line(dc, windowRight - 1 - arm, 0, windowRight - 1, 0);
    Line(dc, windowRight - 1, 0, windowRight - 1, arm);
    Line(dc, 0, windowBottom - 1, arm, windowBottom - 1);
    Line(dc, 0, windowBottom - 1 - arm, 0, windowBottom - 1);
    Line(dc, windowRight - 1 - arm, windowBottom - 1, windowRight - 1, windowBottom - 1);
    Line(dc, windowRight - 1, windowBottom - 1 - arm, windowRight - 1, windowBottom - 1);
    const double halfOverlap = plan.Overlap / 2;
    for (double along : {0.25, 0.75}) {
        const double yMid = top - along * plan.WindowHeight;
        const double xMid = left + along * plan.WindowWidth;
        if (column > 0)
            Target(dc, mapX(left + halfOverlap), mapY(yMid), r);
        if (column + 1 < plan.Columns)
            Target(dc, mapX(left + plan.StepX() + halfOverlap), mapY(yMid), r);
        if (row > 0)
            Target(dc, mapX(xMid), mapY(top - halfOverlap), r);
        if (row + 1 < plan.Rows)
            Target(dc, mapX(xMid), mapY(top - plan.StepY() - halfOverlap), r);
    }
    dc.ResetClip();

    // The band: the sheet's number, the calibration square, and the page map on sheet 1.
    const int bandTop = windowBottom;
    const int textHeight = Px(0.16, dpi);
    dc.SelectFont(textHeight);
    const int margin = Px(0.25, dpi);
    Text(dc, SheetTitle(plan, index), margin, bandTop + Px(0.1, dpi), DT_LEFT_);
    const int side = metric ? Px(5.0 / Units::CmPerInch, dpi) : 2 * dpi;
    const int squareTop = bandTop + Px(0.45, dpi);
    dc.SelectPen(thin, Black);
    const DcPoint square[5] = {{margin, squareTop},
                               {margin + side, squareTop},
                               {margin + side, squareTop + side},
                               {margin, squareTop + side},
                               {margin, squareTop}};
    dc.Polyline(square, 5);
    Text(dc, metric ? PatternTexts::SquareMetric : PatternTexts::SquareInches,
         margin + side + Px(0.15, dpi), squareTop, DT_LEFT_);

    if (index == 0) {
        // The map fills what is left of the band at the right.
        const int mapLeft = margin + side + Px(0.15, dpi);
        const int mapTop = squareTop + Px(0.35, dpi);
        const int mapWidth = plan.PageWidth - mapLeft - margin;
        const int mapHeight = squareTop + side - mapTop;
        const double totalWidth = plan.Columns * plan.StepX() + plan.Overlap;
        const double totalHeight = plan.Rows * plan.StepY() + plan.Overlap;
        if (mapWidth > 0 && mapHeight > 0) {
            const double s =
                std::min(mapWidth / (totalWidth * dpi), mapHeight / (totalHeight * dpi));
            auto mx = [&](double x) {
                return mapLeft + static_cast<int>(std::lround(x * dpi * s));
            };
            auto my = [&](double yFromTop) {
                return mapTop + static_cast<int>(std::lround(yFromTop * dpi * s));
            };
            dc.SelectFont(std::max(8, Px(0.11, dpi)));
            Text(dc, PatternTexts::PageMap, mapLeft, squareTop + Px(0.15, dpi), DT_LEFT_);
            dc.SelectPen(thin, Grey);
            for (const CPlacedPiece& p : layout.Pieces) {
                std::vector<DcPoint> points;
                for (const CFlatPoint& q : p.Piece.Outline)
                    points.push_back({mx(q.X), my(layout.Length - q.Y)});
                if (points.empty())
                    continue;
                points.push_back(points.front());
                dc.Polyline(points);
            }
            dc.SelectPen(thin, Black);
            for (int k = 0; k < plan.Count(); ++k) {
                const double x0 = (k % plan.Columns) * plan.StepX();
                const double y0 = (k / plan.Columns) * plan.StepY();
                const DcPoint cell[5] = {{mx(x0), my(y0)},
                                         {mx(x0 + plan.WindowWidth), my(y0)},
                                         {mx(x0 + plan.WindowWidth), my(y0 + plan.WindowHeight)},
                                         {mx(x0), my(y0 + plan.WindowHeight)},
                                         {mx(x0), my(y0)}};
                dc.Polyline(cell, 5);
                Text(dc, std::to_string(k + 1), mx(x0 + plan.WindowWidth / 2),
                     my(y0 + plan.WindowHeight / 2), DT_CENTER_ | DT_VCENTER_);
            }
        }
    }
    dc.RestoreState();
}

void DrawPatternPreview(DeviceContext& dc, const CPatternLayout& layout, const DcRect& rect) {
    if (layout.StockWidth <= 0.0 || layout.Length <= 0.0 || rect.Width() < 4 || rect.Height() < 4)
        return;
    const double s =
        std::min((rect.Width() - 4) / layout.StockWidth, (rect.Height() - 4) / layout.Length);
    const int left = rect.Left + (rect.Width() - static_cast<int>(layout.StockWidth * s)) / 2;
    const int top = rect.Top + (rect.Height() - static_cast<int>(layout.Length * s)) / 2;
    auto map = [&](double x, double y) {
        return DcPoint{left + static_cast<int>(std::lround(x * s)),
                       top + static_cast<int>(std::lround((layout.Length - y) * s))};
    };
    dc.SaveState();
    dc.SelectPen(1, Grey);
    dc.SelectBrush(Rgb(240, 240, 240));
    dc.Rectangle({left, top, map(layout.StockWidth, 0).X + 1, map(0, 0).Y + 1});
    dc.SelectPen(1, Black);
    dc.SelectBrush(Rgb(255, 255, 255));
    for (const CPlacedPiece& p : layout.Pieces) {
        std::vector<DcPoint> points;
        for (const CFlatPoint& q : p.Piece.Outline)
            points.push_back(map(q.X, q.Y));
        if (points.size() >= 3)
            dc.Polygon(points);
    }
    dc.RestoreState();
}
