// Tier pattern page. Every length in pixels is integer arithmetic truncating toward zero, in the
// order written, so that the page is the same on every run and every printer of one resolution.
#include "print/TierPage.h"

#include "print/PageDrawing.h"
#include "print/PrintTexts.h"
#include "render3d/TileMeasures.h"
#include "units/Dimension.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Lays the page out from the top down: the input rows, then the measured rows, the tile drawing
// and the rows that depend on it, and last the thumbnail. A single table position moves down
// through all of this, so the order of the steps is the order on paper. The tile's corners feed
// the measured sizes, the views and the miter angles alike, and one scale serves every view.
// Without a usable tile the page goes from the input rows straight to the thumbnail.
constexpr COLORREF Black = Rgb(0, 0, 0);
constexpr COLORREF Grey = Rgb(127, 127, 127);
constexpr COLORREF LightPenColor = Rgb(100, 100, 100);

// Two rectangles side by side that mark the current row. They move only together, so a label and
// its value stay level.
struct CTablePen {
    DeviceContext& Dc;
    DcRect Label;
    DcRect Value;

    void Step(int dy) {
        OffsetRect(Label, 0, dy);
        OffsetRect(Value, 0, dy);
    }
    // Draws at the current position without advancing, so a Step must come between two rows.
    // Copies are passed to keep the column rectangles unchanged.
    void Row(const char* label, const std::string& value) {
        DcRect l = Label, v = Value;
        Dc.DrawText(label, l, DT_RIGHT_ | DT_NOCLIP_);
        Dc.DrawText(value, v, DT_CENTER_ | DT_NOCLIP_);
    }
};

// Looks along z. Corners 0 to 3 are one face and 4 to 7 the other, with k and k + 4 joined by an
// edge. The light face is drawn first, so that the heavy lines lie on top where the two cross.
void OutsideView(DeviceContext& dc, const CPageMetrics& m, const TileCorners& v,
                 const CPageBox& box, const DcRect& frame, const DcRect& area, double s) {
    dc.SelectPen(4, Black);
    dc.Rectangle(frame);
    CPageProjection p = CPageProjection::Plan(m, box.Min.x, box.Min.y, box.Dx, box.Dy, area, s);
    auto at = [&](int k) { return p.Map(v[k].x, v[k].y); };
    dc.SelectPen(4, LightPenColor);
    dc.Polyline({at(0), at(1), at(2), at(3), at(0)});
    dc.SelectPen(10, Black);
    dc.Polyline({at(4), at(5), at(6), at(7), at(4)});
    for (int k = 0; k < 4; ++k)
        dc.Polyline({at(k), at(k + 4)});
}

// Looks along y, so z takes the vertical place on paper. The light outline joins the corners of
// one end of the tile, and the heavy one, drawn over it, those of the other end.
void BottomView(DeviceContext& dc, const CPageMetrics& m, const TileCorners& v, const CPageBox& box,
                const DcRect& frame, const DcRect& area, double s) {
    dc.SelectPen(4, Black);
    dc.Rectangle(frame);
    CPageProjection p = CPageProjection::Plan(m, box.Min.x, box.Min.z, box.Dx, box.Dz, area, s);
    auto at = [&](int k) { return p.Map(v[k].x, v[k].z); };
    dc.SelectPen(4, LightPenColor);
    dc.Polyline({at(3), at(2), at(6), at(7), at(3)});
    dc.SelectPen(10, Black);
    dc.Polyline({at(0), at(1), at(5), at(4), at(0)});
}

void LeftView(DeviceContext& dc, const CPageMetrics& m, const TileCorners& v, const CPageBox& box,
              const DcRect& frame, const DcRect& area, double s) {
    dc.SelectPen(4, Black);
    dc.Rectangle(frame);
    // The tile's length runs from right (its foot) to left, the thickness upwards.
    const int wa = area.Width(), ha = area.Height();
    // Half of the unused width is left on the right. In an area from 100 to 700, a tile 200 pixels
    // long gets (600 - 200) / 2 = 200, so it starts at 500 and ends at 300, centred.
    const int x0 = area.Right - (wa - TruncToPixel(box.Dy * m.PixelsPerInchX * s)) / 2;
    const int y0 = area.Bottom - (ha - TruncToPixel(box.Dz * m.PixelsPerInchY * s)) / 2;
    auto at = [&](int k) {
        // Both offsets are subtracted: a larger y goes left, and a larger z goes up because pixel
        // rows count downwards. The tile's y lies across the page here, so it takes the horizontal
        // resolution.
        return DcPoint{x0 - TruncToPixel(m.PixelsPerInchX * (v[k].y - box.Min.y) * s),
                       y0 - TruncToPixel(m.PixelsPerInchY * s * (v[k].z - box.Min.z))};
    };
    dc.SelectPen(10, Black);
    dc.Polyline({at(2), at(6), at(5), at(1), at(2)});
}

} // namespace

// to_chars ignores the locale, so the decimal sign is always a point: 22.5 gives "22.5 deg" and 45
// gives "45.0 deg". A number too long for the buffer leaves only " deg".
std::string FormatMiterAngle(double degrees) {
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer - 8, degrees, std::chars_format::fixed, 1);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    return text + " deg";
}

CTierPageLayout PrintTierPage(DeviceContext& dc, const CPageMetrics& m, const CTierPageInput& in,
                              CPrintScene& scene) {
    const int ppx = m.PixelsPerInchX, ppy = m.PixelsPerInchY;
    // A row is a fifth of an inch high: at 600 pixels per inch h is 120, and most rows follow each
    // other at 123.
    const int h = (ppy * 20) / 100;
    const int f = LengthFormat(in.Decimal, in.Metric);
    const Tier& t = in.TierValues;
    CTierPageLayout layout;

    // Three eighths and one eighth of the width, so the table fills the left half of the page and
    // the mitered views can start in the right half.
    CTablePen table{dc, {0, 0, (m.PageWidth * 3) / 8, h}, {0, 0, m.PageWidth / 8, h}};
    OffsetRect(table.Value, table.Label.Width(), 0);
    table.Row(PrintTexts::TierNumber, std::to_string(in.TierIndex));
    table.Step(h + 3);
    table.Row(PrintTexts::NumberOfTiles, FormatDimension(t.NumTiles, DF_INT));
    table.Step(h + 3);
    table.Row(PrintTexts::TileThickness, FormatDimension(t.Thickness, f));
    table.Step(h + 3);
    table.Row(PrintTexts::StretchX, FormatDimension(in.StretchX, f));
    table.Step(h + 3);
    table.Row(PrintTexts::StretchY, FormatDimension(in.StretchY, f));
    table.Step(h / 2 + h + 3);
    table.Row(PrintTexts::TopDiameter, FormatDimension(t.TopDiameter, f));
    table.Step(h + 3);
    table.Row(PrintTexts::TierHeight, FormatDimension(t.Height, f));
    table.Step(h + 3);
    table.Row(PrintTexts::BottomDiameter, FormatDimension(t.BottomDiameter, f));

    // The views index corners 0 to 7, so a solid with fewer is treated as no tile; the layout
    // returned then keeps its empty rectangles and a scale of 1.
    if (in.FlatTile != nullptr && in.FlatTile->VertexCount() >= 8) {
        // Keeps the text colour of the page for the rows after the measured ones.
        dc.SaveState();
        const TileCorners v = PageTileCorners(*in.FlatTile, in.WiderAtTop);
        const CPageTileSizes sizes = MeasurePageTile(v);
        if (in.Mitered)
            dc.SetTextColor(Grey);
        table.Step(h / 2 + h + 3);
        table.Row(in.Mitered ? PrintTexts::InsideTop : PrintTexts::TileTop,
                  FormatDimension(sizes.Top, f));
        table.Step(h + 3);
        table.Row(in.Mitered ? PrintTexts::InsideHeight : PrintTexts::TileHeight,
                  FormatDimension(sizes.Height, f));
        table.Step(h + 3);
        table.Row(in.Mitered ? PrintTexts::InsideBase : PrintTexts::TileBase,
                  FormatDimension(sizes.Base, f));
        if (in.Mitered) {
            dc.SetTextColor(Black);
            table.Step(h + 3);
            table.Row(PrintTexts::OutsideTop, FormatDimension(sizes.OutsideTop, f));
            table.Step(h + 3);
            table.Row(PrintTexts::OutsideHeight, FormatDimension(sizes.OutsideHeight, f));
            table.Step(h + 3);
            table.Row(PrintTexts::OutsideBase, FormatDimension(sizes.OutsideBase, f));
        }
        dc.RestoreState();

        DcRect frame;
        if (in.Mitered) {
            // Room below the table for the rows still to come: at least four rows and 20 pixels,
            // and never less than where the last of them (the scale factor) ends plus the
            // frame pen's width, whatever the resolution makes of the gaps between them.
            const int rowsToCome = t.Thickness > 0.0 ? 2 * h + (h + 5) + (h + 5) + h + (h + 5) : h;
            // The terms of rowsToCome repeat the steps taken after the drawing and must change
            // with them. At 600 pixels per inch they add up to 240 + 125 + 125 + 120 + 125 = 735,
            // so 739 outweighs the 500 of the first bound; without thickness 124 does not.
            const int bottomOfTable =
                std::max(table.Value.Bottom + 4 * h + 20, table.Value.Bottom + rowsToCome + 4);
            const int side = std::min(m.PageWidth / 2 - 10, m.PageHeight / 2 - 10);
            frame = {25, 25, side, side};
            OffsetRect(frame, m.PageWidth / 2 + 4, 0);
            // The left view will stand a fifth of an inch below this frame, under the table, so
            // the frame moves down when the table would reach into that view. With the table
            // ending at 3400, the frame at 3100 and a gap of 120, it moves by 420 to end at 3520.
            if (bottomOfTable > frame.Bottom + ppy / 5)
                OffsetRect(frame, 0, bottomOfTable + ppy / 5 - frame.Bottom);
        } else {
            frame = {0, 0, m.PageWidth, m.PageHeight};
            OffsetRect(frame, (ppx * 25) / 100, (ppy * 25) / 100);
        }
        DcRect area = ShrinkRect(frame, ppx / 5, ppy / 5);
        const CPageBox box = PageBoxOf(*in.FlatTile);
        // The thickness is fitted against the height of the drawing area.
        const double s = FitScale(m, area, {box.Dx, box.Dy, box.Dz});
        // Recorded before frame and area are moved on, so a mitered page reports its first view.
        layout = {frame, area, s};

        if (in.Mitered) {
            OutsideView(dc, m, v, box, frame, area, s);
            const int down = frame.Height() + ppy / 5;
            // Frame and area shift by the same amount, which keeps the tile centred in each frame.
            OffsetRect(frame, 0, down);
            OffsetRect(area, 0, down);
            BottomView(dc, m, v, box, frame, area, s);
            const int left = frame.Width() + ppx / 10;
            OffsetRect(frame, -left, 0);
            OffsetRect(area, -left, 0);
            LeftView(dc, m, v, box, frame, area, s);
            // Three views share the page, so a tile of any size is drawn smaller than it is;
            // cutting needs the real size, which the pattern export gives.
            if (s < 1.0) {
                // By now frame is that of the left view, so the note begins one row below it.
                DcRect note = {frame.Left, frame.Bottom + h, m.PageWidth, frame.Bottom + 2 * h};
                dc.DrawText(PrintTexts::ScaledToFitViews, note, DT_LEFT_ | DT_NOCLIP_);
                OffsetRect(note, 0, h + 3);
                dc.DrawText(PrintTexts::FullSizeWhere, note, DT_LEFT_ | DT_NOCLIP_);
            }
        } else {
            CPageProjection p =
                CPageProjection::Plan(m, box.Min.x, box.Min.y, box.Dx, box.Dy, area, s);
            auto at = [&](int k) { return p.Map(v[k].x, v[k].y); };
            dc.SelectPen(10, Black);
            dc.Polyline({at(0), at(1), at(2), at(3), at(0)});
        }

        // The same condition as in rowsToCome and for the saw row below: without thickness there
        // are no sides to bevel.
        if (in.Mitered && t.Thickness > 0.0) {
            const CMiterAngles angles = ComputeMiterAngles(v);
            table.Step(h + (ppy * 20) / 100);
            table.Row(PrintTexts::MiterSides, FormatMiterAngle(angles.Sides));
            table.Step(h + 5);
            table.Row(PrintTexts::MiterTop, FormatMiterAngle(angles.Top));
            table.Step(h + 5);
            table.Row(PrintTexts::MiterBottom, FormatMiterAngle(angles.Bottom));
        }
        table.Step(h);
        table.Row(PrintTexts::ScaleFactor, FormatDimension(s, DF_INCH));
        if (in.Mitered && t.Thickness > 0.0) {
            table.Step(h + 5);
            table.Row(PrintTexts::SawSettings, PrintTexts::SawSettingsWhere);
        }
    }

    dc.SelectPen(2, Black);
    // The width passed repeats that of the pen just selected, since the scene may use either.
    scene.DrawThumbnail(dc, {25, 25, ppx, ppy}, 2);
    dc.SelectNullPen();
    return layout;
}
