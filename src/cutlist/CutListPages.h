// The printed cut list: the table laid out on as many pages as it needs, the title, the settings
// and the column headings on every page, the totals after the last row. A table too wide for the
// page at a size that reads well is printed in bands of columns, one under the other, each
// starting with the tier.
#pragma once

#include "cutlist/CutListText.h"
#include "platform/DeviceContext.h"

#include <string>
#include <vector>

// What every page says above the table: its title ("lamp.tir - Cut List") and the lines of
// the settings the numbers depend on.
struct CCutListHeading {
    std::string Title = CutListTexts::Title;
    std::vector<std::string> Lines;
};

class CCutListPages {
public:
    // Lays table out for pages of width x height device pixels of dc (measured in its fonts).
    CCutListPages(const CCutListTable& table, DeviceContext& dc, int width, int height,
                  const CCutListHeading& heading = CCutListHeading());

    int PageCount() const { return static_cast<int>(Pages.size()); }
    // Draws page number page (from 1) with its top-left corner at the origin; a page number
    // outside the job draws nothing.
    void DrawPage(DeviceContext& dc, int page) const;

    // The text height the table is printed in, in device pixels: 9 points, a little less when
    // that makes the columns fit the page's width, and only below 8 points for a single column
    // wider than the page.
    int FontHeight() const { return TextHeight; }
    // How many bands of columns the table is printed in.
    int BandCount() const { return static_cast<int>(Bands.size()); }

private:
    // One printed line below the page's title and settings: the headings of a band (three line
    // heights with their rule), a row of the table in a band, an empty line, or a line of the
    // totals.
    enum class CLineKind { Headings, Row, Gap, Total };
    struct CLine {
        CLineKind Kind = CLineKind::Row;
        int Band = 0;
        int Index = 0;
    };

    const CCutListTable& Table;
    CCutListHeading Heading;
    int Width = 0;
    int Height = 0;
    int TextHeight = 0;
    int LineHeight = 0;
    int Padding = 0;
    // Heading of each column cut in two lines before its unit.
    std::vector<std::string> HeadingTop, HeadingUnit;
    std::vector<int> ColumnWidths;
    // The totals and the settings as printed: each cut into lines that fit the page's width.
    std::vector<std::string> TotalLines, SettingLines;
    // The columns of each band, left to right.
    std::vector<std::vector<std::size_t>> Bands;
    std::vector<std::vector<CLine>> Pages;

    void MeasureColumns(DeviceContext& dc);
    // Every column in one band, or as few bands as fit the page, each led by the tier column.
    void MakeBands(bool split);
    int BandWidth(const std::vector<std::size_t>& band) const;
    int WidestBand() const;
    // Makes the text smaller until the widest band fits, but not below floorHeight.
    void ShrinkToFit(DeviceContext& dc, int floorHeight, bool split);
    void Paginate();
    // Space between the settings and the table.
    int SettingsGap() const;
    std::vector<std::string> Wrapped(DeviceContext& dc,
                                     const std::vector<std::string>& lines) const;
};
