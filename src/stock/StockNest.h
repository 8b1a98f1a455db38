// Pieces nested on sheets by libnest2d, kept behind this one call so that no other file of the
// planner sees its templates.
#pragma once

#include "render3d/FlatOutline.h"

#include <vector>

struct CNestPlace {
    // The sheet (0 first), -1 when the piece was not placed.
    int Sheet = -1;
    // 0 or 180 degrees.
    int Rotation = 0;
    // Where the turned outline's box starts, sheet coordinates.
    double X = 0.0;
    double Y = 0.0;
};

// Places every outline (box at the origin) on as few sheets of width by height as it can, gap
// apart and margin clear of the edges, turned by 0 or, with turn, also 180 degrees. The result
// holds one place per outline and the number of sheets; 0 sheets when libnest2d failed.
int NestOnSheets(const std::vector<const CFlatOutline*>& outlines, double width, double height,
                 double margin, double gap, bool turn, std::vector<CNestPlace>& places);
