// One ring of identical trapezium-shaped tiles: five inputs, three computed sizes on the inside
// surface, and the colour it is drawn in. Lengths are inches.
#pragma once

#include "platform/ColorRef.h"

#include <cstdint>

struct Tier {
    double NumTiles = 8.0;
    double Height = 10.0;
    double TopDiameter = 3.0;
    double BottomDiameter = 16.0;
    double Thickness = 0.125;
    double TileTop = 0.0;
    double TileHeight = 0.0;
    double TileBase = 0.0;
    // 1 when the three computed fields belong to the current inputs.
    std::int32_t Solved = 0;
    COLORREF Color = DefaultTierColor;

    // Copies the five inputs and the colour of another tier; the copy is unsolved.
    void CopyInputsFrom(const Tier& other);
};
