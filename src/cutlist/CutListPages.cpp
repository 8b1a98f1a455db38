// Cut list pages.
#include "cutlist/CutListPages.h"

#include <algorithm>

namespace {

constexpr int PointsPerInch = 72;
constexpr int TextPoints = 9;
// A wide table is printed this much smaller before its columns are split into bands.
constexpr int ReadablePoints = 8;
// The floor for text set in bands: below this a band that is still too wide is left to run past
// the page's right edge.
constexpr int SmallestPoints = 4;
constexpr COLORREF Black = Rgb(0, 0, 0);

} // namespace

// Works out the whole layout once, so that DrawPage only has to place text. The order matters:
// columns are measured at a text height, bands are made from those widths, and the totals and
// settings are wrapped only when the final height is known. The device context is used for
// measuring alone, and its state is put back afterwards.
CCutListPages::CCutListPages(const CCutListTable& table, DeviceContext& dc, int width, int height,
                             const CCutListHeading& heading)
    : Table(table), Heading(heading), Width(std::max(width, 1)), Height(std::max(height, 1)) {
    for (const std::string& h : Table.Header) {
        std::string top, unit;
        SplitCutListHeading(h, top, unit);
        HeadingTop.push_back(top);
        HeadingUnit.push_back(unit);
    }
    const int ppiY = std::max(dc.PixelsPerInchY(), 1);
    // Points to device pixels, rounded down but at least 1: at 600 pixels per inch, 9 points are
    // 75 pixels and 8 points are 66.
    auto pointsHigh = [ppiY](int points) { return std::max(ppiY * points / PointsPerInch, 1); };
    dc.SaveState();
    TextHeight = pointsHigh(TextPoints);
    MeasureColumns(dc);
    MakeBands(false);
    ShrinkToFit(dc, pointsHigh(ReadablePoints), false);
    if (WidestBand() > Width) {
        // Smaller still would be hard to read: the columns go in bands at the full size, and
        // only a band that cannot fit at all makes the text smaller.
        TextHeight = pointsHigh(TextPoints);
        MeasureColumns(dc);
        MakeBands(true);
        ShrinkToFit(dc, pointsHigh(SmallestPoints), true);
    }
    // Wrapped measures with the font that is selected, so this must be the height the lines are
    // drawn at.
    dc.SelectFont(TextHeight);
    TotalLines = Wrapped(dc, Table.Totals);
    SettingLines = Wrapped(dc, Heading.Lines);
    dc.RestoreState();
    Paginate();
}

// Breaks lines at spaces to fit the page width. An empty line stays as one empty line, and a word
// wider than the page is kept whole and runs over.
std::vector<std::string> CCutListPages::Wrapped(DeviceContext& dc,
                                                const std::vector<std::string>& lines) const {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // Words are added while the line still fits; a single word too long stands alone.
        std::string current;
        std::size_t start = 0;
        // The test includes the end of the text so that an empty line, or an empty word after a
        // last space, still gets its pass.
        while (start <= line.size()) {
            std::size_t end = line.find(' ', start);
            if (end == std::string::npos)
                end = line.size();
            const std::string word = line.substr(start, end - start);
            const std::string longer = current.empty() ? word : current + " " + word;
            if (!current.empty() && dc.MeasureText(longer).X > Width) {
                out.push_back(current);
                current = word;
            } else {
                current = longer;
            }
            start = end + 1;
        }
        out.push_back(current);
    }
    return out;
}

// Lowers TextHeight until the widest band fits or floorHeight is reached. Widths do not follow the
// height exactly, so columns and bands are made anew after each step, for at most 8 steps. The
// result may still be too wide; the caller has to check WidestBand where that matters.
void CCutListPages::ShrinkToFit(DeviceContext& dc, int floorHeight, bool split) {
    for (int tries = 0; tries < 8; ++tries) {
        const int widest = WidestBand();
        if (widest <= Width || TextHeight <= floorHeight)
            return;
        // Scaled by the width there is over the width needed: height 75 with 4500 of 5000 pixels
        // gives 67. As widest is above Width here, rounding down takes off at least one pixel. The
        // product is formed in long long so that it cannot overflow an int.
        const long long shrunk = static_cast<long long>(TextHeight) * Width / widest;
        TextHeight =
            std::max(static_cast<int>(std::min<long long>(shrunk, TextHeight - 1)), floorHeight);
        MeasureColumns(dc);
        MakeBands(split);
    }
}

int CCutListPages::BandWidth(const std::vector<std::size_t>& band) const {
    int width = 0;
    for (std::size_t c : band)
        width += ColumnWidths[c];
    return width;
}

int CCutListPages::WidestBand() const {
    int widest = 0;
    for (const auto& band : Bands)
        widest = std::max(widest, BandWidth(band));
    return widest;
}

// Deals the columns out to bands, all in one band unless split is set. Column 0 is repeated at the
// start of each band so that its rows can still be told apart. With widths 100, 300, 300, 300 and
// a page 700 wide, the bands are {0, 1, 2} and {0, 3}.
void CCutListPages::MakeBands(bool split) {
    Bands.clear();
    if (ColumnWidths.empty()) {
        // One empty band even without columns: gap and total lines refer to band 0, and DrawPage
        // looks it up.
        Bands.emplace_back();
        return;
    }
    std::vector<std::size_t> band = {0};
    int width = ColumnWidths[0];
    for (std::size_t c = 1; c < ColumnWidths.size(); ++c) {
        // A band takes at least one column besides column 0, even if that makes it too wide;
        // otherwise a very wide column would leave a band holding column 0 alone.
        if (split && band.size() > 1 && width + ColumnWidths[c] > Width) {
            Bands.push_back(band);
            band = {0};
            width = ColumnWidths[0];
        }
        band.push_back(c);
        width += ColumnWidths[c];
    }
    Bands.push_back(band);
}

// Shared by Paginate and DrawPage, which must leave the same space under the settings.
int CCutListPages::SettingsGap() const {
    return SettingLines.empty() ? 0 : LineHeight / 2;
}

void CCutListPages::Paginate() {
    std::vector<CLine> lines;
    for (int b = 0; b < static_cast<int>(Bands.size()); ++b) {
        if (b > 0)
            lines.push_back({CLineKind::Gap, b, 0});
        lines.push_back({CLineKind::Headings, b, 0});
        for (int k = 0; k < static_cast<int>(Table.Cells.size()); ++k)
            lines.push_back({CLineKind::Row, b, k});
    }
    if (!TotalLines.empty())
        lines.push_back({CLineKind::Gap, 0, 0});
    for (int k = 0; k < static_cast<int>(TotalLines.size()); ++k)
        lines.push_back({CLineKind::Total, 0, k});

    // These heights must match the steps y takes in DrawPage, or lines would run off the page.
    auto heightOf = [this](const CLine& line) {
        return line.Kind == CLineKind::Headings ? 3 * LineHeight : LineHeight;
    };
    // Title and settings come first on every page.
    const int top = (2 + static_cast<int>(SettingLines.size())) * LineHeight + SettingsGap();
    std::vector<CLine> page;
    int y = top;
    auto newPage = [&] {
        Pages.push_back(page);
        page.clear();
        y = top;
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const CLine& line = lines[k];
        // Headings stay with their first row; a band's rows carried over to a new page get
        // their headings again; a page does not start with an empty line.
        int needed = heightOf(line);
        if (line.Kind == CLineKind::Headings)
            needed += LineHeight;
        // An empty page takes its line whatever the height, so a page too low for its contents
        // still moves the loop on.
        if (!page.empty() && y + needed > Height)
            newPage();
        if (page.empty() && line.Kind == CLineKind::Gap)
            continue;
        if (page.empty() && line.Kind == CLineKind::Row) {
            page.push_back({CLineKind::Headings, line.Band, 0});
            y += 3 * LineHeight;
        }
        page.push_back(line);
        y += heightOf(line);
    }
    if (!page.empty() || Pages.empty())
        Pages.push_back(page);
}

// Must run again after each change of TextHeight, since line height, padding and column widths all
// come from that font. Cells beyond the header's columns are ignored.
void CCutListPages::MeasureColumns(DeviceContext& dc) {
    dc.SelectFont(TextHeight);
    const DcPoint sample = dc.MeasureText("Ag");
    // A quarter of the text's height is added as spacing: 40 pixels of text give lines of 50.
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

// Pages count from 1, and a number out of range draws nothing. Positions use the sizes measured in
// the constructor, so dc has to have the same resolution as the one measured there.
void CCutListPages::DrawPage(DeviceContext& dc, int page) const {
    if (page < 1 || page > PageCount())
        return;
    dc.SaveState();
    dc.SetTextColor(Black);
    dc.SelectFont(TextHeight * 3 / 2, true);
    DcRect title{0, 0, Width, 2 * LineHeight};
    dc.DrawText(Heading.Title, title, DT_LEFT_ | DT_NOCLIP_);
    dc.SelectFont(TextHeight);
    DcRect number{0, 0, Width, LineHeight};
    dc.DrawText("Page " + std::to_string(page) + " of " + std::to_string(PageCount()), number,
                DT_RIGHT_ | DT_NOCLIP_);
    int y = 2 * LineHeight;
    for (const std::string& line : SettingLines) {
        DcRect box{0, y, Width, y + LineHeight};
        dc.DrawText(line, box, DT_LEFT_ | DT_NOCLIP_);
        y += LineHeight;
    }
    y += SettingsGap();

    // Numbers are right-aligned in their columns, the tier and the colour left-aligned.
    auto alignment = [this](std::size_t column) {
        return column == 0 || column + 1 == ColumnWidths.size() ? DT_LEFT_ : DT_RIGHT_;
    };
    // Half the padding on either side of a column's text keeps neighbours apart.
    auto cell = [this](std::size_t column, int left, int top) {
        return DcRect{left + Padding / 2, top, left + ColumnWidths[column] - Padding / 2,
                      top + LineHeight};
    };
    for (const CLine& line : Pages[static_cast<std::size_t>(page - 1)]) {
        const std::vector<std::size_t>& band = Bands[static_cast<std::size_t>(line.Band)];
        int x = 0;
        switch (line.Kind) {
        case CLineKind::Headings: {
            for (std::size_t c : band) {
                DcRect upper = cell(c, x, y);
                DcRect lower = cell(c, x, y + LineHeight);
                dc.DrawText(HeadingTop[c], upper, alignment(c) | DT_NOCLIP_);
                dc.DrawText(HeadingUnit[c], lower, alignment(c) | DT_NOCLIP_);
                x += ColumnWidths[c];
            }
            const int ruleY = y + 2 * LineHeight + LineHeight / 4;
            dc.SelectPen(std::max(TextHeight / 12, 1), Black);
            const DcPoint rule[2] = {{0, ruleY}, {std::min(x, Width), ruleY}};
            dc.Polyline(rule, 2);
            y += 3 * LineHeight;
            // Goes on to the next line of the page, past the single LineHeight added after the
            // switch, because the headings have already moved y by their own three.
            continue;
        }
        case CLineKind::Row: {
            const auto& cells = Table.Cells[static_cast<std::size_t>(line.Index)];
            for (std::size_t c : band) {
                // A row with fewer cells than the header leaves the rest blank, while x still
                // advances to keep the columns in line.
                if (c < cells.size()) {
                    DcRect box = cell(c, x, y);
                    dc.DrawText(cells[c], box, alignment(c) | DT_NOCLIP_);
                }
                x += ColumnWidths[c];
            }
            break;
        }
        case CLineKind::Total: {
            DcRect box{0, y, Width, y + LineHeight};
            dc.DrawText(TotalLines[static_cast<std::size_t>(line.Index)], box,
                        DT_LEFT_ | DT_NOCLIP_);
            break;
        }
        case CLineKind::Gap:
            break;
        }
        y += LineHeight;
    }
    dc.RestoreState();
}
