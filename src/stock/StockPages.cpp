// Stock pages: sheets drawn in device pixels, laid out in rows under the report's lines.
#include "stock/StockPages.h"

#include "document/AssemblyJson.h"
#include "render3d/PatternLayout.h"
#include "stock/StockTexts.h"
#include "units/Dimension.h"

#include <algorithm>
#include <cmath>

namespace {

// Lays a stock plan out on pages and draws its sheets through a DeviceContext. The CStockPages
// constructor measures everything first: it turns the report lines, material headings and rows of
// sheets into a list of items with fixed heights, then notes which item each page starts with.
// DrawPage only replays that list, so it must advance by the same heights the constructor added
// up. The drawing of one sheet is a free function that takes its own scale, and it asks the
// planner's PlacedOutline and PlacedLabel for each piece's final shape and text.
constexpr int PointsPerInch = 72;
constexpr int TextPoints = 9;
constexpr int TitlePoints = 12;
constexpr COLORREF Black = Rgb(0, 0, 0);
constexpr COLORREF Edge = Rgb(96, 96, 96);
// A sheet on paper is drawn at most this share of the page's height, so that a few share a page.
constexpr double SheetShareOfPage = 0.3;

std::string NameOf(const CStockMaterialPlan& material) {
    return material.Material.Name.empty() ? ColorToHex(material.Color) : material.Material.Name;
}

// The colour mixed with white: pieces of dark glass still show their outline and label.
COLORREF Tint(COLORREF color) {
    // A quarter of the colour and three quarters of white: a channel of 0 becomes 765 / 4 = 191
    // and 255 stays 255, so #0000ff is filled as (191, 191, 255).
    auto mix = [](int c) { return (c + 3 * 255) / 4; };
    return Rgb(mix(RedOf(color)), mix(GreenOf(color)), mix(BlueOf(color)));
}

COLORREF Darker(COLORREF color) {
    return Rgb(RedOf(color) / 2, GreenOf(color) / 2, BlueOf(color) / 2);
}

std::string WithUnit(double inches, int flags) {
    return FormatDimension(inches, flags) + ((flags & DF_CM) ? " cm" : " in");
}

} // namespace

std::string StockMaterialHeading(const CStockMaterialPlan& material) {
    const std::string hex = ColorToHex(material.Color);
    return material.Material.Name.empty() ? hex : material.Material.Name + " (" + hex + ")";
}

// The numbering relies on Layouts holding the used offcuts first and the bought sheets after them.
// With two offcuts used, index 1 is "Offcut 2" and index 3 is sheet 3 - 2 + 1 = 2 of those bought.
// An index outside the layouts gives an empty caption.
std::string StockSheetCaption(const CStockMaterialPlan& material, int index) {
    const int count = static_cast<int>(material.Layouts.size());
    if (index < 0 || index >= count)
        return "";
    const CStockSheet& sheet = material.Layouts[static_cast<std::size_t>(index)];
    std::string caption;
    if (sheet.Offcut) {
        caption = StockTexts::CaptionOffcut + std::to_string(index + 1);
    } else {
        const bool strip = material.Material.Kind == MaterialKind::Strip;
        caption = (strip ? StockTexts::CaptionBoard : StockTexts::CaptionSheet) +
                  std::to_string(index - material.OffcutsUsed + 1) + StockTexts::CaptionOf +
                  std::to_string(material.Bought);
    }
    return caption + StockTexts::CaptionDash + NameOf(material);
}

void DrawStockSheet(DeviceContext& dc, const CStockMaterialPlan& material, int index, int left,
                    int top, double scale, int fontHeight) {
    // Written as !(scale > 0.0) so that a NaN scale is turned away along with zero and negative
    // ones.
    if (index < 0 || index >= static_cast<int>(material.Layouts.size()) || !(scale > 0.0))
        return;
    const CStockSheet& sheet = material.Layouts[static_cast<std::size_t>(index)];
    const int bottom = top + static_cast<int>(std::lround(sheet.Height * scale));
    // Sheet coordinates grow upwards and device pixels downwards, so y is subtracted from the
    // foot. For a sheet 16 high at scale 10 with top 100, the foot is at pixel 260 and a point at
    // y 3 lands on 230.
    auto at = [&](const CFlatPoint& p) {
        return DcPoint{left + static_cast<int>(std::lround(p.X * scale)),
                       bottom - static_cast<int>(std::lround(p.Y * scale))};
    };
    // The pens, brushes, font and text colour chosen below are undone by RestoreState at the end,
    // so nothing between the two calls may return early.
    dc.SaveState();
    dc.SelectPen(1, Edge);
    dc.SelectBrush(Rgb(255, 255, 255));
    dc.Rectangle(
        {left, top, left + static_cast<int>(std::lround(sheet.Width * scale)) + 1, bottom + 1});
    dc.SelectPen(1, Darker(material.Color));
    dc.SelectBrush(Tint(material.Color));
    dc.SelectFont(fontHeight);
    dc.SetTextColor(Black);
    std::vector<DcPoint> points;
    for (const CStockPiece& piece : sheet.Pieces) {
        const CFlatOutline outline = PlacedOutline(material, piece);
        points.clear();
        for (const CFlatPoint& p : outline)
            points.push_back(at(p));
        dc.Polygon(points);
        const std::string label = PlacedLabel(material, piece);
        const CFlatBox box = BoxOf(outline);
        const DcPoint size = dc.MeasureText(label);
        // A label wider than its piece would run over its neighbours: it is left out there.
        if (label.empty() || size.X > box.Width() * scale * 0.9 ||
            size.Y > box.Height() * scale * 0.9)
            continue;
        // The rectangle reaches one full text size to each side of the centre, twice the text in
        // both directions, and DrawText centres the label inside it.
        const DcPoint centre = at(OutlineCentre(outline));
        DcRect rect{centre.X - size.X, centre.Y - size.Y, centre.X + size.X, centre.Y + size.Y};
        dc.DrawText(label, rect, DT_CENTER_ | DT_VCENTER_ | DT_SINGLELINE_ | DT_NOCLIP_);
    }
    dc.RestoreState();
}

// One scale serves all sheets of a material, so an offcut is drawn true to size beside a full
// sheet. For a 12 by 16 sheet in a cell of 600 by 300 it is min(50, 18.75) = 18.75. Without any
// layout it is 1, and it never falls to 0, at which DrawStockSheet would draw nothing.
double StockSheetScale(const CStockMaterialPlan& material, double width, double height) {
    double widest = 0.0, highest = 0.0;
    for (const CStockSheet& sheet : material.Layouts) {
        widest = std::max(widest, sheet.Width);
        highest = std::max(highest, sheet.Height);
    }
    if (!(widest > 0.0) || !(highest > 0.0))
        return 1.0;
    return std::max(std::min(width / widest, height / highest), 1e-6);
}

std::vector<std::string> StockSettingsLines(const CStockOptions& options, int flags) {
    std::vector<std::string> lines;
    lines.push_back(StockTexts::SettingsKerf + WithUnit(options.Kerf, flags) +
                    StockTexts::SettingsSpacing + WithUnit(options.Spacing, flags) +
                    StockTexts::SettingsMargin + WithUnit(options.Margin, flags) +
                    StockTexts::SettingsAllowance + WithUnit(options.Allowance, flags));
    lines.push_back(options.Templates ? StockTexts::SettingsTemplatesIn
                                      : StockTexts::SettingsTemplatesOut);
    // This size is the one PlanGathered gives to colours the library does not know, not the size
    // of the library's own sheets.
    lines.push_back(StockTexts::SettingsSheet + WithUnit(options.SheetWidth, flags) +
                    StockTexts::By + WithUnit(options.SheetHeight, flags));
    lines.push_back((flags & DF_CM) ? StockTexts::SettingsUnitsCm : StockTexts::SettingsUnitsIn);
    return lines;
}

// The plan is kept by reference and must outlive this object, while the heading is copied. Text
// and row heights are fixed here from dc's vertical resolution, but DrawPage works out the title's
// height from the dc it is given, so both need the same resolution.
CStockPages::CStockPages(const CStockPlan& plan, const std::vector<std::string>& report,
                         DeviceContext& dc, int width, int height, const CStockHeading& heading)
    : Plan(plan), Heading(heading), Width(std::max(width, 1)), Height(std::max(height, 1)) {
    const int ppiY = std::max(dc.PixelsPerInchY(), 1);
    TextHeight = std::max(ppiY * TextPoints / PointsPerInch, 1);
    LineHeight = TextHeight * 5 / 4 + 1;
    // This sum mirrors what DrawPage advances before the first item: the title at one and a half
    // times its font height, the heading's lines, and one empty line. A change to either has to be
    // made in both.
    HeadingHeight = std::max(ppiY * TitlePoints / PointsPerInch, 1) * 3 / 2 +
                    LineHeight * static_cast<int>(Heading.Lines.size()) + LineHeight;
    const int room = std::max(Height - HeadingHeight, LineHeight * 4);
    const int gap = LineHeight;
    for (const std::string& line : report)
        Items.push_back({false, line, 0, 0, 0, LineHeight});
    for (int m = 0; m < static_cast<int>(plan.Materials.size()); ++m) {
        const CStockMaterialPlan& material = plan.Materials[static_cast<std::size_t>(m)];
        // The caption and the gap come out of the sheet's share of the page. With room 1000 and
        // lines of 20, a drawing gets 300 - 20 - 20 = 260 pixels, and the whole row takes about
        // 300 again.
        const double cellHeight = room * SheetShareOfPage - LineHeight - gap;
        const double scale = StockSheetScale(material, Width, std::max(cellHeight, 1.0));
        double widest = 0.0, highest = 0.0;
        for (const CStockSheet& sheet : material.Layouts) {
            widest = std::max(widest, sheet.Width);
            highest = std::max(highest, sheet.Height);
        }
        const int cellWidth = static_cast<int>(std::ceil(widest * scale)) + gap;
        const int rowHeight = static_cast<int>(std::ceil(highest * scale)) + LineHeight + gap;
        Scales.push_back(scale);
        CellWidths.push_back(cellWidth);
        Items.push_back({false, "", 0, 0, 0, LineHeight});
        Items.push_back({false, StockMaterialHeading(material), 0, 0, 0, LineHeight});
        // The last cell of a row needs no gap after it, so one gap is added to the width first.
        // With width 1000, gap 20 and cells of 340, this gives 1020 / 340 = 3 where 1000 / 340
        // would give only 2.
        const int across = std::max(1, (Width + gap) / std::max(cellWidth, 1));
        const int count = static_cast<int>(material.Layouts.size());
        // Seven sheets at three across become rows starting at 0, 3 and 6, holding 3, 3 and 1
        // sheets.
        for (int first = 0; first < count; first += across)
            Items.push_back({true, "", m, first, std::min(across, count - first), rowHeight});
    }
    int used = room;
    for (int k = 0; k < static_cast<int>(Items.size()); ++k) {
        const int h = Items[static_cast<std::size_t>(k)].Height;
        // Items are never split. With room 1000 and three items of 400, pages start at items 0 and
        // 2. An item taller than the room is still taken, on a page it starts itself.
        if (Pages.empty() || used + h > room) {
            Pages.push_back(k);
            used = 0;
        }
        used += h;
    }
    // An empty list of items still makes one page, which shows the heading alone.
    if (Pages.empty())
        Pages.push_back(0);
}

void CStockPages::DrawPage(DeviceContext& dc, int page) const {
    if (page < 1 || page > PageCount())
        return;
    const int ppiY = std::max(dc.PixelsPerInchY(), 1);
    dc.SaveState();
    dc.SetTextColor(Black);
    int y = 0;
    dc.SelectFont(std::max(ppiY * TitlePoints / PointsPerInch, 1), true);
    DcRect title{0, y, Width, y + HeadingHeight};
    dc.DrawText(Heading.Title, title, DT_LEFT_ | DT_SINGLELINE_ | DT_NOCLIP_);
    y += std::max(ppiY * TitlePoints / PointsPerInch, 1) * 3 / 2;
    dc.SelectFont(TextHeight);
    for (const std::string& line : Heading.Lines) {
        DcRect rect{0, y, Width, y + LineHeight};
        dc.DrawText(line, rect, DT_LEFT_ | DT_SINGLELINE_ | DT_NOCLIP_);
        y += LineHeight;
    }
    y += LineHeight;
    // A page runs from its own first item up to the next page's first item, and the last page to
    // the end of the list.
    const int first = Pages[static_cast<std::size_t>(page - 1)];
    const int end =
        page < PageCount() ? Pages[static_cast<std::size_t>(page)] : static_cast<int>(Items.size());
    for (int k = first; k < end; ++k) {
        const CItem& item = Items[static_cast<std::size_t>(k)];
        if (!item.Sheets) {
            DcRect rect{0, y, Width, y + LineHeight};
            dc.SelectFont(TextHeight);
            dc.DrawText(item.Text, rect, DT_LEFT_ | DT_SINGLELINE_ | DT_NOCLIP_);
        } else {
            const CStockMaterialPlan& material =
                Plan.Materials[static_cast<std::size_t>(item.Material)];
            const double scale = Scales[static_cast<std::size_t>(item.Material)];
            const int cell = CellWidths[static_cast<std::size_t>(item.Material)];
            for (int s = 0; s < item.Count; ++s) {
                const int x = s * cell;
                dc.SelectFont(TextHeight);
                DcRect rect{x, y, x + cell, y + LineHeight};
                dc.DrawText(StockSheetCaption(material, item.First + s), rect,
                            DT_LEFT_ | DT_SINGLELINE_ | DT_NOCLIP_);
                DrawStockSheet(dc, material, item.First + s, x, y + LineHeight, scale,
                               TextHeight * 4 / 5);
            }
        }
        y += item.Height;
    }
    dc.RestoreState();
}
