// Cut list pages.
#include "cutlist/CutListPages.h"

#include <algorithm>

namespace {

constexpr int PointsPerInch = 72;
constexpr int TextPoints = 9;
constexpr int SmallestPoints = 4;
constexpr COLORREF Black = Rgb(0, 0, 0);

} // namespace

CCutListPages::CCutListPages(const CCutListTable& table, DeviceContext& dc, int width, int height)
    : Table(table), Width(std::max(width, 1)), Height(std::max(height, 1)) {
    for (const std::string& heading : Table.Header) {
        std::string top, unit;
        SplitCutListHeading(heading, top, unit);
        HeadingTop.push_back(top);
        HeadingUnit.push_back(unit);
    }
    const int ppiY = std::max(dc.PixelsPerInchY(), 1);
    TextHeight = std::max(ppiY * TextPoints / PointsPerInch, 1);
    const int smallest = std::max(ppiY * SmallestPoints / PointsPerInch, 1);
    dc.SaveState();
    MeasureColumns(dc);
    // A table wider than the page is printed smaller, down to a size that can still be read.
    for (int tries = 0; tries < 8; ++tries) {
        int total = 0;
        for (int w : ColumnWidths)
            total += w;
        if (total <= Width || TextHeight <= smallest)
            break;
        const long long shrunk = static_cast<long long>(TextHeight) * Width / total;
        TextHeight =
            std::max(static_cast<int>(std::min<long long>(shrunk, TextHeight - 1)), smallest);
        MeasureColumns(dc);
    }
    dc.RestoreState();

    // Title, gap, two heading lines and a rule come first on every page.
    const int top = 5 * LineHeight;
    const int perPage = std::max((Height - top) / LineHeight, 1);
    std::vector<CLine> lines;
    for (int k = 0; k < static_cast<int>(Table.Cells.size()); ++k)
        lines.push_back({false, k});
    if (!Table.Totals.empty())
        lines.push_back({true, -1});
    for (int k = 0; k < static_cast<int>(Table.Totals.size()); ++k)
        lines.push_back({true, k});
    for (std::size_t first = 0; first < lines.size(); first += static_cast<std::size_t>(perPage))
        Pages.emplace_back(
            lines.begin() + static_cast<std::ptrdiff_t>(first),
            lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), first + perPage)));
    if (Pages.empty())
        Pages.emplace_back();
}

void CCutListPages::MeasureColumns(DeviceContext& dc) {
    dc.SelectFont(TextHeight);
    const DcPoint sample = dc.MeasureText("Ag");
    LineHeight = std::max(sample.Y + sample.Y / 4, 1);
    Padding = std::max(sample.X / 2, 1);
    ColumnWidths.assign(Table.Header.size(), 0);
    auto widen = [this, &dc](std::size_t column, const std::string& text) {
        if (column < ColumnWidths.size())
            ColumnWidths[column] = std::max(ColumnWidths[column], dc.MeasureText(text).X + Padding);
    };
    for (std::size_t c = 0; c < Table.Header.size(); ++c) {
        widen(c, HeadingTop[c]);
        widen(c, HeadingUnit[c]);
    }
    for (const auto& cells : Table.Cells)
        for (std::size_t c = 0; c < cells.size(); ++c)
            widen(c, cells[c]);
}

void CCutListPages::DrawPage(DeviceContext& dc, int page) const {
    if (page < 1 || page > PageCount())
        return;
    dc.SaveState();
    dc.SetTextColor(Black);
    dc.SelectFont(TextHeight * 3 / 2, true);
    DcRect title{0, 0, Width, 2 * LineHeight};
    dc.DrawText(CutListTexts::Title, title, DT_LEFT_ | DT_NOCLIP_);
    dc.SelectFont(TextHeight);
    DcRect number{0, 0, Width, LineHeight};
    dc.DrawText("Page " + std::to_string(page) + " of " + std::to_string(PageCount()), number,
                DT_RIGHT_ | DT_NOCLIP_);

    // Numbers are right-aligned in their columns, the tier and the colour left-aligned.
    auto alignment = [this](std::size_t column) {
        return column == 0 || column + 1 == ColumnWidths.size() ? DT_LEFT_ : DT_RIGHT_;
    };
    // Half the padding on either side of a column's text keeps neighbours apart.
    auto cell = [this](std::size_t column, int left, int top) {
        return DcRect{left + Padding / 2, top, left + ColumnWidths[column] - Padding / 2,
                      top + LineHeight};
    };
    int y = 2 * LineHeight;
    int x = 0;
    for (std::size_t c = 0; c < ColumnWidths.size(); ++c) {
        DcRect upper = cell(c, x, y);
        DcRect lower = cell(c, x, y + LineHeight);
        dc.DrawText(HeadingTop[c], upper, alignment(c) | DT_NOCLIP_);
        dc.DrawText(HeadingUnit[c], lower, alignment(c) | DT_NOCLIP_);
        x += ColumnWidths[c];
    }
    y += 2 * LineHeight + LineHeight / 4;
    dc.SelectPen(std::max(TextHeight / 12, 1), Black);
    const DcPoint rule[2] = {{0, y}, {std::min(x, Width), y}};
    dc.Polyline(rule, 2);
    y += LineHeight - LineHeight / 4;

    for (const CLine& line : Pages[static_cast<std::size_t>(page - 1)]) {
        if (line.Total) {
            if (line.Index >= 0) {
                DcRect box{0, y, Width, y + LineHeight};
                dc.DrawText(Table.Totals[static_cast<std::size_t>(line.Index)], box,
                            DT_LEFT_ | DT_NOCLIP_);
            }
        } else {
            const auto& cells = Table.Cells[static_cast<std::size_t>(line.Index)];
            x = 0;
            for (std::size_t c = 0; c < ColumnWidths.size() && c < cells.size(); ++c) {
                DcRect box = cell(c, x, y);
                dc.DrawText(cells[c], box, alignment(c) | DT_NOCLIP_);
                x += ColumnWidths[c];
            }
        }
        y += LineHeight;
    }
    dc.RestoreState();
}
