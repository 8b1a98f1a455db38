// Tier record helpers.
#include "model/Tier.h"

// Copies a tier's inputs and colour, clearing Solved because the computed sizes stay behind.
void Tier::CopyInputsFrom(const Tier& other) {
    NumTiles = other.NumTiles;
    Height = other.Height;
    TopDiameter = other.TopDiameter;
    BottomDiameter = other.BottomDiameter;
    Thickness = other.Thickness;
    Color = other.Color;
    Solved = 0;
}
