// The printed sheets of a cutting pattern. Every length is turned into device pixels once, at
// the sheet's own resolution, so nothing is scaled to fit.
#include "pattern/PatternSheets.h"

#include "pattern/PatternInk.h"
#include "pattern/PatternTexts.h"
#include "units/Constants.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Splits a cutting pattern over printed pages and draws it in device pixels. PlanSheets comes
// first: it lays a grid of overlapping windows over the pieces and keeps the cells that an outline
// crosses. DrawPatternSheet then draws one kept cell with its trim and join marks, and DrawPageMap
// draws the whole grid on one page. The plan refers to pieces by their index in the layout, so the
// sheets must be drawn with the layout they were planned from. FitPreview and DrawPatternPreview
// show the same layout at a scale of their own.
constexpr COLORREF Black = Rgb(0, 0, 0);
constexpr COLORREF Grey = Rgb(128, 128, 128);
constexpr COLORREF LightGrey = Rgb(200, 200, 200);
constexpr COLORREF LabelRed = Rgb(192, 0, 0);
// Trim and join lines are blue, so that no one cuts them as a piece.
constexpr COLORREF MarkBlue = Rgb(0, 64, 192);
constexpr double MarkTextHeight = 0.12;
constexpr double BandTextHeight = 0.13;
// The scissors drawn on a trim line: the size of one of their rings, inches.
constexpr double ScissorsRing = 0.06;
// A grid of more cells than this is not even looked at.
constexpr double MaxCells = 1.0e6;

// Rounds to the nearest pixel: 0.12 inch at 600 dpi is 72. Positions are measured from the
// window's corner and rounded once each, so rounding errors do not add up across a sheet.
int Px(double inches, int dpi) {
    return static_cast<int>(std::lround(inches * dpi));
}

void Line(DeviceContext& dc, int x0, int y0, int x1, int y1) {
    const DcPoint points[2] = {{x0, y0}, {x1, y1}};
    dc.Polyline(points, 2);
}

void Ring(DeviceContext& dc, int cx, int cy, int r) {
    std::vector<DcPoint> circle;
    // Steps of 15 degrees; k = 24 comes back to the starting point, which closes the polyline.
    for (int k = 0; k <= 24; ++k) {
        const double a = k * 2.0 * Units::ExactPi / 24;
        circle.push_back({cx + static_cast<int>(std::lround(r * std::cos(a))),
                          cy + static_cast<int>(std::lround(r * std::sin(a)))});
    }
    dc.Polyline(circle);
}

// Scissors at (x, y) cutting along the line: two rings behind, two blades crossing ahead.
// along is +1/-1 for a line running in x (across), or +2/-2 for one running in y (down).
void Scissors(DeviceContext& dc, int x, int y, bool horizontalLine, int dpi) {
    // At 600 dpi a ring's radius is 36 pixels and a blade is 144 long. The floor of 2 keeps the
    // rings visible at a very low resolution.
    const int r = std::max(2, Px(ScissorsRing, dpi));
    const int blade = 4 * r;
    // The rings lie on either side of the line, and the blades meet on the line itself, 2 r ahead
    // of (x, y). The other branch is the same figure with the axes exchanged.
    if (horizontalLine) {
        Ring(dc, x - r, y - 2 * r, r);
        Ring(dc, x - r, y + 2 * r, r);
        Line(dc, x, y - r, x + blade, y + r);
        Line(dc, x, y + r, x + blade, y - r);
    } else {
        Ring(dc, x - 2 * r, y - r, r);
        Ring(dc, x + 2 * r, y - r, r);
        Line(dc, x - r, y, x + r, y + blade);
        Line(dc, x + r, y, x - r, y + blade);
    }
}

void Text(DeviceContext& dc, const std::string& text, int x, int y, unsigned flags) {
    // The rectangle is a single point, and the flags decide on which side of it the text falls.
    // Without DT_NOCLIP_ the text would be clipped to that empty rectangle.
    DcRect r{x, y, x, y};
    dc.DrawText(text, r, flags | DT_NOCLIP_ | DT_SINGLELINE_);
}

// Liang and Barsky: whether the segment from a to b enters the box.
bool SegmentMeetsBox(const CFlatPoint& a, const CFlatPoint& b, const CFlatBox& box) {
    // t0 to t1 is the part of the segment, as fractions of its length, that is inside the sides
    // tested so far. From (-1, 0.5) to (1, 0.5) against a box from (0, 0) to (2, 1), the left side
    // raises t0 to 0.5 and t1 stays 1, so they meet.
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X - box.MinX, box.MaxX - a.X, a.Y - box.MinY, box.MaxY - a.Y};
    for (int k = 0; k < 4; ++k) {
        // The segment runs parallel to this side, so there is nothing to divide by: it is either
        // wholly beyond the side or not limited by it. A segment of no length passes here four
        // times and is tested as a point.
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Only a strict crossing of the two ends is a miss, so touching an edge or a corner counts
        // as meeting.
        if (t0 > t1)
            return false;
    }
    return true;
}

// The cells of one axis whose window [start + k step, start + k step + window] meets [low, high].
void CellRange(double low, double high, double start, double step, double window, int count,
               int& first, int& last) {
    // With start 0, step 7.5 and window 8, the span from 7.6 to 9 gives cells 0 and 1, as 7.6
    // still lies in the first window. When no cell fits, first comes out greater than last and the
    // caller's loops do not run.
    first = std::max(0, static_cast<int>(std::ceil((low - start - window) / step)));
    last = std::min(count - 1, static_cast<int>(std::floor((high - start) / step)));
}

} // namespace

int CSheetPlan::SheetAt(int row, int column) const {
    // The drawing code asks for neighbours beyond the grid's edge. Without this test column -1
    // would be taken for the last cell of the row above.
    if (row < 0 || column < 0 || row >= Rows || column >= Columns)
        return -1;
    const int cell = row * Columns + column;
    // The binary search relies on Sheets being in ascending order. The result is the place in
    // Sheets, not the cell: with two columns and Sheets 0, 2, 3, row 1 column 0 gives 1, and row 0
    // column 1 gives -1.
    const auto found = std::lower_bound(Sheets.begin(), Sheets.end(), cell);
    return found != Sheets.end() && *found == cell ? static_cast<int>(found - Sheets.begin()) : -1;
}

CFlatBox CSheetPlan::CellWindow(int cell) const {
    // The floor of 1 keeps a plan without columns from dividing by zero.
    const int row = cell / std::max(1, Columns), column = cell % std::max(1, Columns);
    CFlatBox box;
    box.MinX = Left + column * StepX();
    box.MaxX = box.MinX + WindowWidth;
    // The stock's y axis points up while rows count down, so a higher row number has a lower
    // window.
    box.MaxY = Top - row * StepY();
    box.MinY = box.MaxY - WindowHeight;
    return box;
}

bool PlanSheets(const CPatternLayout& layout, int dpi, int pageWidth, int pageHeight,
                double overlap, CSheetPlan& plan, std::string& error) {
    // Starts from an empty plan, so no sheets of an earlier call remain. After a return of false
    // the plan may be half filled and is not to be drawn.
    plan = CSheetPlan();
    plan.Dpi = dpi;
    plan.PageWidth = pageWidth;
    plan.PageHeight = pageHeight;
    plan.Overlap = overlap;
    plan.Title = layout.Title;
    if (dpi <= 0) {
        error = PatternTexts::PageTooSmall;
        return false;
    }
    plan.WindowWidth = static_cast<double>(pageWidth) / dpi;
    // The band at the foot of the page is taken off the height, so patterns are never planned into
    // it.
    plan.WindowHeight = static_cast<double>(pageHeight) / dpi - SheetBandHeight;
    // An overlap nearly as large as the window would leave hardly any advance from sheet to sheet.
    // Refusing steps under an inch also keeps zero and negative steps out of the divisions below.
    if (plan.StepX() < 1.0 || plan.StepY() < 1.0) {
        error = PatternTexts::PageTooSmall;
        return false;
    }
    // The grid covers the pieces' extent, their pen included, not the whole stock.
    CFlatBox extent;
    bool any = false;
    for (const CPlacedPiece& p : layout.Pieces) {
        if (p.Piece.Outline.empty())
            continue;
        const CFlatBox box = BoxOf(p.Piece.Outline);
        if (!any) {
            extent = box;
            any = true;
        }
        extent.MinX = std::min(extent.MinX, box.MinX);
        extent.MinY = std::min(extent.MinY, box.MinY);
        extent.MaxX = std::max(extent.MaxX, box.MaxX);
        extent.MaxY = std::max(extent.MaxY, box.MaxY);
    }
    const double pen = SheetOutlinePen;
    // A pen's width is added on each side, so that a line at the very edge of the extent is not
    // clipped. With no outline at all the size is zero, which gives a grid of one cell.
    plan.Left = any ? extent.MinX - pen : 0.0;
    plan.Top = any ? extent.MaxY + pen : layout.Length;
    const double width = any ? extent.Width() + 2 * pen : 0.0;
    const double height = any ? extent.Height() + 2 * pen : 0.0;
    // A length of 20 with window 8 and step 7.5 needs 1 + ceil(12 / 7.5) = 3 windows. The small
    // subtraction keeps an exact fit exact: 15.5 needs 2, even if the division comes out a hair
    // above 1.
    auto count = [](double length, double window, double step) {
        if (length <= window)
            return 1.0;
        return 1.0 + std::ceil((length - window) / step - 1e-9);
    };
    const double columns = count(width, plan.WindowWidth, plan.StepX());
    const double rows = count(height, plan.WindowHeight, plan.StepY());
    // The counts are still doubles here, so a huge or infinite grid is caught before the
    // conversion to int could overflow and before a list is made for each cell.
    if (!std::isfinite(rows * columns) || rows * columns > MaxCells) {
        error = PatternTexts::TooManySheets + std::string(PatternTexts::MoreThan) +
                std::to_string(static_cast<long>(MaxCells)) + PatternTexts::SheetsLimit;
        return false;
    }
    plan.Columns = static_cast<int>(columns);
    plan.Rows = static_cast<int>(rows);

    // A sheet is printed when a line of a piece crosses its window.
    std::vector<std::vector<int>> cellPieces(static_cast<size_t>(plan.Cells()));
    for (size_t i = 0; i < layout.Pieces.size(); ++i) {
        const CFlatOutline& o = layout.Pieces[i].Piece.Outline;
        for (size_t k = 0; k < o.size(); ++k) {
            const CFlatPoint& a = o[k];
            // The modulo joins the last point to the first, so the closing edge is tested as well.
            const CFlatPoint& b = o[(k + 1) % o.size()];
            int c0, c1, r0, r1;
            CellRange(std::min(a.X, b.X), std::max(a.X, b.X), plan.Left, plan.StepX(),
                      plan.WindowWidth, plan.Columns, c0, c1);
            // Rows count down from the top: in "distance from the top" the axis runs forward.
            CellRange(plan.Top - std::max(a.Y, b.Y), plan.Top - std::min(a.Y, b.Y), 0.0,
                      plan.StepY(), plan.WindowHeight, plan.Rows, r0, r1);
            // The ranges cover the edge's bounding box, and a slanting edge misses some of those
            // cells, hence the exact test inside. A cell lying wholly within a piece has no line
            // to cut and gets no sheet from it.
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    const int cell = r * plan.Columns + c;
                    std::vector<int>& list = cellPieces[static_cast<size_t>(cell)];
                    // Pieces are handled in order, so if this one is already listed it is the last
                    // entry. That keeps the list free of duplicates and saves the test for its
                    // further edges.
                    if (!list.empty() && list.back() == static_cast<int>(i))
                        continue;
                    if (SegmentMeetsBox(a, b, plan.CellWindow(cell)))
                        list.push_back(static_cast<int>(i));
                }
            }
        }
    }
    // Going through the cells in order gives the ascending Sheets that SheetAt needs. SheetPieces
    // grows in step with it, so one index serves both.
    for (int cell = 0; cell < plan.Cells(); ++cell) {
        if (cellPieces[static_cast<size_t>(cell)].empty())
            continue;
        plan.Sheets.push_back(cell);
        plan.SheetPieces.push_back(std::move(cellPieces[static_cast<size_t>(cell)]));
    }
    // Nothing to print still gives one empty sheet, so a plan that succeeds has at least one.
    if (plan.Sheets.empty()) {
        plan.Sheets.push_back(0);
        plan.SheetPieces.emplace_back();
    }
    // The message needs the count, so it is put together before the plan is emptied.
    if (plan.Count() > MaxSheets) {
        error =
            PatternTexts::TooManySheets + std::to_string(plan.Count()) + PatternTexts::SheetsLimit;
        plan = CSheetPlan();
        return false;
    }
    return true;
}

bool HasPageMap(const CSheetPlan& plan) {
    return plan.Count() > 1;
}

std::string SheetTitle(const CSheetPlan& plan, int index) {
    const int cell =
        index >= 0 && index < plan.Count() ? plan.Sheets[static_cast<size_t>(index)] : 0;
    // In a grid of four columns cell 5 has row 1 and column 1, shown as row 2, column 2, since the
    // text counts from 1. An index out of range is described by the place of cell 0.
    const int row = cell / std::max(1, plan.Columns), column = cell % std::max(1, plan.Columns);
    const std::string which = plan.Title.empty() ? std::string(PatternTexts::SheetName)
                                                 : plan.Title + PatternTexts::TitledPage;
    return which + std::to_string(index + 1) + PatternTexts::SheetOf +
           std::to_string(plan.Count()) + ": " + PatternTexts::SheetRow + std::to_string(row + 1) +
           PatternTexts::SheetColumn + std::to_string(column + 1);
}

std::string SheetReport(const CSheetPlan& plan) {
    std::string text = PatternTexts::ReportSheets + std::to_string(plan.Count()) + " (" +
                       std::to_string(plan.Rows) + " x " + std::to_string(plan.Columns);
    if (plan.Skipped() > 0)
        text += ", " + std::to_string(plan.Skipped()) + PatternTexts::ReportSkipped;
    text += ")";
    if (HasPageMap(plan))
        text += PatternTexts::ReportAfterMap;
    return text;
}

// Takes the number as printed, counted from 1, so callers add 1 to what SheetAt gives them.
std::string JoinText(int sheetNumber) {
    return PatternTexts::JoinTo + std::to_string(sheetNumber) + PatternTexts::JoinHere;
}

void DrawPatternSheet(DeviceContext& dc, const CSheetPlan& plan, const CPatternLayout& layout,
                      int index, bool metric, bool labels) {
    if (index < 0 || index >= plan.Count())
        return;
    const int dpi = plan.Dpi;
    const int cell = plan.Sheets[static_cast<size_t>(index)];
    const int row = cell / plan.Columns, column = cell % plan.Columns;
    const CFlatBox window = plan.CellWindow(cell);
    // The stock's point (x, y) lies at (x - left, top - y) inches from the window's corner.
    const double left = window.MinX, top = window.MaxY;
    const int windowRight = Px(plan.WindowWidth, dpi);
    const int windowBottom = Px(plan.WindowHeight, dpi);
    auto mapX = [&](double x) { return Px(x - left, dpi); };
    auto mapY = [&](double y) { return Px(top - y, dpi); };
    const std::vector<int>& pieces = plan.SheetPieces[static_cast<size_t>(index)];

    dc.SaveState();
    // Outlines are drawn whole even where they run on to other sheets; the clip keeps them out of
    // the band below the window.
    dc.SetClipRect({0, 0, windowRight, windowBottom});
    dc.SelectNullBrush();
    std::vector<DcPoint> points;
    for (int i : pieces) {
        const CPlacedPiece& p = layout.Pieces[static_cast<size_t>(i)];
        dc.SelectPen(std::max(1, Px(SheetOutlinePen, dpi)), OutlineInk(p.Piece.Color));
        points.clear();
        for (const CFlatPoint& q : p.Piece.Outline)
            points.push_back({mapX(q.X), mapY(q.Y)});
        if (points.empty())
            continue;
        // A polyline does not close itself, so the first point is repeated.
        points.push_back(points.front());
        dc.Polyline(points);
    }
    // A second pass, so that no outline drawn later runs across a label.
    if (labels) {
        dc.SetTextColor(LabelRed);
        for (int i : pieces) {
            const CPlacedPiece& p = layout.Pieces[static_cast<size_t>(i)];
            // The label's own point decides, not the piece: a sheet that shows only another part
            // of the piece leaves the label out, and a point within the overlap is labelled on
            // both sheets.
            if (p.LabelAt.X >= window.MinX && p.LabelAt.X <= window.MaxX &&
                p.LabelAt.Y >= window.MinY && p.LabelAt.Y <= window.MaxY) {
                dc.SelectFont(Px(PieceLabelHeight, dpi));
                Text(dc, p.Piece.Label, mapX(p.LabelAt.X), mapY(p.LabelAt.Y),
                     DT_CENTER_ | DT_VCENTER_);
                if (!p.Piece.Material.empty()) {
                    dc.SelectFont(Px(MaterialLabelHeight, dpi));
                    // The drop is subtracted because the stock's y points up; on paper the
                    // material stands below the label.
                    Text(dc, p.Piece.Material, mapX(p.LabelAt.X),
                         mapY(p.LabelAt.Y - MaterialLineDrop), DT_CENTER_ | DT_VCENTER_);
                }
            }
        }
    }

    // This sheet is cut along its trim lines, at the middle of the overlap with the printed
    // sheet to its left and the one above, and laid on their join lines, which lie at the same
    // place of the stock.
    const int thin = std::max(1, dpi / 200);
    const double half = plan.Overlap / 2;
    dc.SetTextColor(MarkBlue);
    dc.SelectFont(Px(MarkTextHeight, dpi));
    // SheetAt gives -1 for a skipped cell as well as for the grid's edge, so a side with no
    // printed neighbour has no marks.
    if (plan.SheetAt(row, column - 1) >= 0) {
        const int x = mapX(left + half);
        dc.SelectPen(thin, MarkBlue, DcPenStyle::Dash);
        Line(dc, x, 0, x, windowBottom);
        // Back to a solid pen, or the scissors would be dashed like the trim line.
        dc.SelectPen(thin, MarkBlue);
        Scissors(dc, x, Px(0.5, dpi), false, dpi);
    }
    if (plan.SheetAt(row - 1, column) >= 0) {
        const int y = mapY(top - half);
        dc.SelectPen(thin, MarkBlue, DcPenStyle::Dash);
        Line(dc, 0, y, windowRight, y);
        dc.SelectPen(thin, MarkBlue);
        Scissors(dc, Px(0.5, dpi), y, true, dpi);
    }
    const int right = plan.SheetAt(row, column + 1);
    if (right >= 0) {
        // The neighbour's window begins one step further on, so this is the place where it draws
        // its own trim line. With step 7.5 and overlap 0.5, the sheet starting at 0 has its join
        // line at 7.75, and the one starting at 7.5 trims at 7.5 + 0.25.
        const int x = mapX(left + plan.StepX() + half);
        dc.SelectPen(thin, MarkBlue);
        Line(dc, x, 0, x, windowBottom);
        // The text ends just left of the line, on the part that stays visible once the neighbour
        // is laid on.
        for (double along : {0.25, 0.75})
            Text(dc, JoinText(right + 1), x - Px(0.05, dpi), Px(along * plan.WindowHeight, dpi),
                 DT_RIGHT_ | DT_VCENTER_);
    }
    const int below = plan.SheetAt(row + 1, column);
    if (below >= 0) {
        // Measured downward from the top, hence the minus signs. The text stands above the line,
        // again on the side that is not covered.
        const int y = mapY(top - plan.StepY() - half);
        dc.SelectPen(thin, MarkBlue);
        Line(dc, 0, y, windowRight, y);
        for (double along : {0.25, 0.75})
            Text(dc, JoinText(below + 1), Px(along * plan.WindowWidth, dpi), y - Px(0.04, dpi),
                 DT_CENTER_ | DT_BOTTOM_);
    }
    dc.SetTextColor(Black);
    // The band lies below the window, so it would not appear with the clip still set.
    dc.ResetClip();

    // The band: the calibration box, the sheet's number and what to do with it.
    const int bandTop = windowBottom;
    const int margin = Px(0.1, dpi);
    // The box is 5 by 1 cm or 2 by 0.5 inches at true size, 1181 or 1200 pixels wide at 600 dpi,
    // so a ruler shows whether the printer has scaled the page.
    const int boxWidth = metric ? Px(5.0 / Units::CmPerInch, dpi) : 2 * dpi;
    const int boxHeight = metric ? Px(1.0 / Units::CmPerInch, dpi) : dpi / 2;
    const int boxTop = bandTop + Px(0.15, dpi);
    dc.SelectPen(thin, Black);
    const DcPoint box[5] = {{margin, boxTop},
                            {margin + boxWidth, boxTop},
                            {margin + boxWidth, boxTop + boxHeight},
                            {margin, boxTop + boxHeight},
                            {margin, boxTop}};
    dc.Polyline(box, 5);
    dc.SelectFont(Px(BandTextHeight, dpi));
    const int textLeft = margin + boxWidth + Px(0.15, dpi);
    Text(dc, SheetTitle(plan, index), textLeft, boxTop, DT_LEFT_);
    dc.SelectFont(Px(MarkTextHeight, dpi));
    Text(dc, metric ? PatternTexts::BoxMetric : PatternTexts::BoxInches, textLeft,
         boxTop + Px(0.2, dpi), DT_LEFT_);
    if (plan.Count() > 1)
        Text(dc, plan.Title.empty() ? PatternTexts::HowToJoin : PatternTexts::HowToJoinPages,
             textLeft, boxTop + Px(0.36, dpi), DT_LEFT_);
    dc.RestoreState();
}

void DrawPageMap(DeviceContext& dc, const CSheetPlan& plan, const CPatternLayout& layout) {
    const int dpi = plan.Dpi;
    const int margin = Px(0.1, dpi);
    dc.SaveState();
    dc.SelectNullBrush();
    dc.SetTextColor(Black);
    dc.SelectFont(Px(0.22, dpi), true);
    Text(dc,
         plan.Title.empty() ? std::string(PatternTexts::PageMap)
                            : PatternTexts::PageMap + std::string(": ") + plan.Title,
         margin, margin, DT_LEFT_);
    dc.SelectFont(Px(BandTextHeight, dpi));
    std::string count = std::to_string(plan.Count()) +
                        (plan.Title.empty() ? PatternTexts::MapSheets : PatternTexts::MapPages);
    if (plan.Skipped() > 0)
        count += ", " + std::to_string(plan.Skipped()) + PatternTexts::MapSkipped;
    Text(dc, count, margin, margin + Px(0.35, dpi), DT_LEFT_);
    Text(dc, plan.Title.empty() ? PatternTexts::HowToJoin : PatternTexts::HowToJoinPages, margin,
         margin + Px(0.6, dpi), DT_LEFT_);

    // The first inch below the margin is left to the heading, the count and the instructions.
    const int mapLeft = margin, mapTop = margin + Px(1.0, dpi);
    const int mapWidth = plan.PageWidth - 2 * margin;
    const int mapHeight = plan.PageHeight - mapTop - margin;
    // Each column but the last adds one step and the last its full window: three columns with step
    // 7.5 and window 8 span 23 inches.
    const double totalWidth = (plan.Columns - 1) * plan.StepX() + plan.WindowWidth;
    const double totalHeight = (plan.Rows - 1) * plan.StepY() + plan.WindowHeight;
    // The early return has to undo SaveState itself.
    if (mapWidth <= 0 || mapHeight <= 0 || totalWidth <= 0.0 || totalHeight <= 0.0) {
        dc.RestoreState();
        return;
    }
    // The smaller ratio is taken so that the grid fits both ways. A 23 inch grid at 600 dpi is
    // 13800 pixels, so a map 4600 pixels wide needs a scale of a third.
    const double s = std::min(mapWidth / (totalWidth * dpi), mapHeight / (totalHeight * dpi));
    auto mx = [&](double x) {
        return mapLeft + static_cast<int>(std::lround((x - plan.Left) * dpi * s));
    };
    auto my = [&](double y) {
        return mapTop + static_cast<int>(std::lround((plan.Top - y) * dpi * s));
    };
    const int thin = std::max(1, dpi / 200);
    dc.SelectPen(thin, Grey);
    std::vector<DcPoint> points;
    for (const CPlacedPiece& p : layout.Pieces) {
        points.clear();
        for (const CFlatPoint& q : p.Piece.Outline)
            points.push_back({mx(q.X), my(q.Y)});
        if (points.empty())
            continue;
        points.push_back(points.front());
        dc.Polyline(points);
    }
    dc.SelectFont(std::max(8, Px(0.16, dpi)), true);
    // Skipped cells are gone through too and get a dotted frame and their own mark, so the map
    // shows the gaps. The numbers are those of SheetTitle, the place in Sheets plus 1.
    for (int cell = 0; cell < plan.Cells(); ++cell) {
        const CFlatBox w = plan.CellWindow(cell);
        const int sheet = plan.SheetAt(cell / plan.Columns, cell % plan.Columns);
        if (sheet >= 0)
            dc.SelectPen(thin, Black);
        else
            dc.SelectPen(thin, LightGrey, DcPenStyle::Dot);
        const DcPoint frame[5] = {{mx(w.MinX), my(w.MaxY)},
                                  {mx(w.MaxX), my(w.MaxY)},
                                  {mx(w.MaxX), my(w.MinY)},
                                  {mx(w.MinX), my(w.MinY)},
                                  {mx(w.MinX), my(w.MaxY)}};
        dc.Polyline(frame, 5);
        dc.SetTextColor(sheet >= 0 ? Black : Grey);
        Text(dc, sheet >= 0 ? std::to_string(sheet + 1) : std::string(PatternTexts::MapCellSkipped),
             mx((w.MinX + w.MaxX) / 2), my((w.MinY + w.MaxY) / 2), DT_CENTER_ | DT_VCENTER_);
    }
    dc.RestoreState();
}

CPreviewFrame FitPreview(const CPatternLayout& layout, const DcRect& rect) {
    CPreviewFrame frame;
    // An empty layout can have no length, and the small floor keeps the scale's divisions from
    // meeting zero.
    const double width = std::max(layout.StockWidth, 1e-3), length = std::max(layout.Length, 1e-3);
    const double margin = 8.0;
    const double w = std::max(1.0, rect.Width() - 2 * margin);
    const double h = std::max(1.0, rect.Height() - 2 * margin);
    // The scale is in pixels per inch. Stock of 24 by 48 inches in a 400 by 400 rectangle has 384
    // pixels each way, so the length decides with 8; the stock is then 192 wide and starts 104
    // from the left.
    frame.Scale = std::min(w / width, h / length);
    frame.OriginX = rect.Left + (rect.Width() - width * frame.Scale) / 2;
    frame.OriginY = rect.Top + (rect.Height() - length * frame.Scale) / 2;
    return frame;
}

void DrawPatternPreview(DeviceContext& dc, const CPatternLayout& layout, const CSheetPlan* plan,
                        const CPreviewFrame& frame, bool labels, const DcRect& rect) {
    // Written as a negation so that a NaN scale is refused too.
    if (layout.StockWidth <= 0.0 || !(frame.Scale > 0.0) || rect.Width() < 2 || rect.Height() < 2)
        return;
    // Pixel coordinates are kept well inside what the device's integers take, however far in
    // the view is zoomed.
    auto clamp = [](double v) { return static_cast<int>(std::max(-1.0e8, std::min(1.0e8, v))); };
    auto map = [&](double x, double y) {
        return DcPoint{clamp(std::lround(frame.OriginX + x * frame.Scale)),
                       clamp(std::lround(frame.OriginY + (layout.Length - y) * frame.Scale))};
    };
    // The stock's box in inches that rect shows, to leave out what lies outside it.
    CFlatBox seen;
    // These undo map: the rectangle's edges are turned back into inches on the stock. Its top edge
    // gives MaxY because y points up there.
    seen.MinX = (rect.Left - frame.OriginX) / frame.Scale;
    seen.MaxX = (rect.Right - frame.OriginX) / frame.Scale;
    seen.MaxY = layout.Length - (rect.Top - frame.OriginY) / frame.Scale;
    seen.MinY = layout.Length - (rect.Bottom - frame.OriginY) / frame.Scale;
    auto meets = [&](const CFlatBox& b) {
        return b.MaxX >= seen.MinX && b.MinX <= seen.MaxX && b.MaxY >= seen.MinY &&
               b.MinY <= seen.MaxY;
    };

    dc.SaveState();
    dc.SetClipRect(rect);
    // The stock: its used length in light grey, its two long edges drawn darker along the view.
    dc.SelectPen(1, Grey);
    dc.SelectBrush(Rgb(236, 236, 236));
    const DcPoint corner = map(0, layout.Length), far = map(layout.StockWidth, 0);
    dc.Rectangle({corner.X, corner.Y, far.X + 1, far.Y + 1});
    dc.SelectPen(2, Rgb(96, 96, 96));
    Line(dc, corner.X, rect.Top, corner.X, rect.Bottom);
    Line(dc, far.X, rect.Top, far.X, rect.Bottom);

    // Pieces are filled white to stand out from the grey stock.
    dc.SelectBrush(Rgb(255, 255, 255));
    std::vector<DcPoint> points;
    for (const CPlacedPiece& p : layout.Pieces) {
        if (!meets(BoxOf(p.Piece.Outline)))
            continue;
        dc.SelectPen(1, OutlineInk(p.Piece.Color));
        points.clear();
        for (const CFlatPoint& q : p.Piece.Outline)
            points.push_back(map(q.X, q.Y));
        // Fewer than three points enclose no area to fill.
        if (points.size() >= 3)
            dc.Polygon(points);
    }
    // Labels twice their printed size, but never too small to read or larger than a heading;
    // left out only when the whole stock is a speck.
    const int labelPixels =
        std::max(9, std::min(static_cast<int>(PieceLabelHeight * frame.Scale * 2.0), 28));
    if (labels && frame.Scale >= 4.0) {
        dc.SetTextColor(LabelRed);
        // The material's line keeps the printed proportions of label, line and gap.
        const int materialPixels = std::max(8, labelPixels * 4 / 5);
        const int drop =
            static_cast<int>(std::lround(labelPixels * MaterialLineDrop / PieceLabelHeight));
        // A loop of its own after the outlines, because a filled piece would cover the labels
        // drawn before it.
        for (const CPlacedPiece& p : layout.Pieces) {
            if (!meets(BoxOf(p.Piece.Outline)))
                continue;
            const DcPoint at = map(p.LabelAt.X, p.LabelAt.Y);
            // Set again for each piece, as the material's line may have changed the font.
            dc.SelectFont(labelPixels);
            Text(dc, p.Piece.Label, at.X, at.Y, DT_CENTER_ | DT_VCENTER_);
            if (!p.Piece.Material.empty()) {
                dc.SelectFont(materialPixels);
                Text(dc, p.Piece.Material, at.X, at.Y + drop, DT_CENTER_ | DT_VCENTER_);
            }
        }
    }
    // Without a plan the preview shows the stock and its pieces but no sheets.
    if (plan != nullptr) {
        dc.SelectNullBrush();
        dc.SelectPen(1, MarkBlue, DcPenStyle::Dash);
        dc.SetTextColor(MarkBlue);
        dc.SelectFont(std::max(10, std::min(40, static_cast<int>(frame.Scale * 0.8))), true);
        // Only printed cells are framed, and k + 1 is the number that stands on the sheet itself.
        for (int k = 0; k < plan->Count(); ++k) {
            const CFlatBox w = plan->CellWindow(plan->Sheets[static_cast<size_t>(k)]);
            if (!meets(w))
                continue;
            const DcPoint a = map(w.MinX, w.MaxY), b = map(w.MaxX, w.MinY);
            dc.Rectangle({a.X, a.Y, b.X, b.Y});
            Text(dc, std::to_string(k + 1), a.X + 4, a.Y + 3, DT_LEFT_);
        }
    }
    dc.RestoreState();
}
