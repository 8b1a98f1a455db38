// The printed cut list: the table laid out on as many pages as it needs, the title and the
// column headings on every page, the totals after the last row.
#pragma once

#include "cutlist/CutListText.h"
#include "platform/DeviceContext.h"

#include <string>
#include <vector>

class CCutListPages {
public:
    // Lays table out for pages of width x height device pixels of dc (measured in its fonts).
    CCutListPages(const CCutListTable& table, DeviceContext& dc, int width, int height);

    int PageCount() const { return static_cast<int>(Pages.size()); }
    // Draws page number page (from 1) with its top-left corner at the origin; a page number
    // outside the job draws nothing.
    void DrawPage(DeviceContext& dc, int page) const;

    // The text height the table is printed in, in device pixels: 9 points, less when the
    // columns would not fit the page's width otherwise.
    int FontHeight() const { return TextHeight; }

private:
    // One printed line below the headings: a row of the table, or a line of the totals.
    struct CLine {
        bool Total = false;
        int Index = 0;
    };

    const CCutListTable& Table;
    int Width = 0;
    int Height = 0;
    int TextHeight = 0;
    int LineHeight = 0;
    int Padding = 0;
    // Heading of each column cut in two lines before its unit.
    std::vector<std::string> HeadingTop, HeadingUnit;
    std::vector<int> ColumnWidths;
    std::vector<std::vector<CLine>> Pages;

    void MeasureColumns(DeviceContext& dc);
};
