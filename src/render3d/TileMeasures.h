// The measures a tier page prints from a tier's flat tile solid: its eight corners as the page
// draws them (the wider edge of a tier wider at the top moved to the head), the inside and
// outside sizes, and the three miter angles.
#pragma once

#include "render3d/3DObject.h"
#include "render3d/3DPoint.h"

#include <array>

using TileCorners = std::array<C3DPoint, 8>;

// Corners 0-3 are the inside surface (foot left, foot right, head right, head left), 4-7 the
// outside surface at the same corners.
TileCorners PageTileCorners(const C3DObject& flatTile, bool widerAtTop);

struct CPageTileSizes {
    double Base = 0, Top = 0, Height = 0;
    double OutsideBase = 0, OutsideTop = 0, OutsideHeight = 0;
};
CPageTileSizes MeasurePageTile(const TileCorners& v);

// Bevel angles as printed: 90 degrees less the angle of the edge to the surface, so a square
// edge is 0 and an edge offset by the thickness is 45.
struct CMiterAngles {
    double Sides = 0, Top = 0, Bottom = 0;
};
CMiterAngles ComputeMiterAngles(const TileCorners& v);
