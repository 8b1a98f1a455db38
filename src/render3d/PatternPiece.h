// One outline to cut: a tile of a tier (standing for every tile of that tier with the same
// outline) or a template that closes an end of the stack.
#pragma once

#include "platform/ColorRef.h"
#include "render3d/FlatOutline.h"

#include <string>
#include <vector>

struct CPatternPiece {
    // The group the piece is drawn in: "Tier 2", "Top" or "Bottom".
    std::string Layer;
    // The tier index, -1 for a template.
    int Tier = -1;
    // The tiles of the tier this outline stands for, in ring order; empty for a template.
    std::vector<int> Tiles;
    // Counter-clockwise, the box starting at the origin; a tile's foot edge (the tier's bottom
    // end) along the bottom.
    CFlatOutline Outline;
    // "T2-5", "T2 tiles 1-6" for an outline standing for six tiles, or the template's name.
    std::string Label;
    // The tier's colour, which names the glass or wood it is cut from; black for a template.
    COLORREF Color = Rgb(0, 0, 0);
    // What the piece is cut from, printed under its label: the material the colour names, or
    // the colour itself ("#0000ff"); empty for a template, which is a form and not stock.
    std::string Material;
};
