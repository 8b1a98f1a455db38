// The pieces of a cutting pattern packed in rows across a stock of given width, neighbours turned
// head to tail so that trapezia nest, a spacing kept between any two pieces.
#pragma once

#include "render3d/PatternPiece.h"

#include <functional>
#include <string>
#include <vector>

struct CPlacedPiece {
    // The piece with its outline moved to its place on the stock.
    CPatternPiece Piece;
    // Quarter turns counter-clockwise from the piece as laid flat (2: head to tail).
    int QuarterTurns = 0;
    // Where its label goes: the middle of the outline.
    CFlatPoint LabelAt;
};

// The height of a piece's label and of the line under it naming its material, and how far below
// the label's middle that line's middle lies, inches.
constexpr double PieceLabelHeight = 0.15;
constexpr double MaterialLabelHeight = 0.12;
constexpr double MaterialLineDrop = 0.16;

// Stock coordinates in inches: x across the stock from 0 to StockWidth, y along it from 0 to
// Length, y up; the first row lies at the top.
struct CPatternLayout {
    double StockWidth = 0.0;
    double Length = 0.0;
    std::vector<CPlacedPiece> Pieces;
    // The area of all pieces together, square inches.
    double PieceArea = 0.0;
    // What its printed pages are named by when it is one of several printed apart (a stock
    // sheet: "Sheet 2 - Cobalt cathedral"); empty for a cutting pattern.
    std::string Title;
    // The share of the stock used that the pieces cover, 0 to 1.
    double Cover() const;
};

// Told how many of all the pieces are placed, now and then during a long layout.
using LayoutProgress = std::function<void(size_t placed, size_t total)>;

// False with error set when a piece is wider than the stock whichever way it is turned. The
// pieces are moved into the layout, so that a large pattern is not held twice; progress, when
// given, is told after every LayoutProgressStep pieces and at the end.
constexpr size_t LayoutProgressStep = 4096;
bool LayOutPieces(std::vector<CPatternPiece> pieces, double stockWidth, double spacing,
                  CPatternLayout& layout, std::string& error,
                  const LayoutProgress& progress = nullptr);

// Gives the next piece to lay out, in order; false when there is none left.
using PieceSource = std::function<bool(CPatternPiece& piece)>;
// The pieces next gives (total of them, for progress) laid out as LayOutPieces does and appended
// to placed after what it holds, so that pieces made one at a time (the copies of an outline)
// are held only once they are placed. length and area are those of the appended pieces alone.
bool AppendLayout(const PieceSource& next, size_t total, double stockWidth, double spacing,
                  std::vector<CPlacedPiece>& placed, double& length, double& area,
                  std::string& error, const LayoutProgress& progress = nullptr);

// The centre of area of an outline (its first point for one without area).
CFlatPoint OutlineCentre(const CFlatOutline& outline);
