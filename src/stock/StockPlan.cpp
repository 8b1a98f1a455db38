// Stock planning: the pieces of each colour gathered from the model, placed on the offcuts first,
// then on bought sheets by two methods (libnest2d, and the head-to-tail rows of the pattern
// export), keeping whichever buys fewer sheets; strips cut head to tail along the board.
#include "stock/StockPlan.h"

#include "document/AssemblyJson.h"
#include "render3d/FlatPieces.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelFinishing.h"
#include "render3d/PatternLayout.h"
#include "stock/StockNest.h"
#include "stock/StockTexts.h"
#include "units/Dimension.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>

namespace {

// Slack for rounding when a piece is held against its sheet's size or a row against its height.
constexpr double Slack = 1.0e-7;

std::string WithUnit(double inches, int flags) {
    return FormatDimension(inches, flags) + ((flags & DF_CM) ? " cm" : " in");
}

std::string SizeText(double width, double height, int flags) {
    return WithUnit(width, flags) + StockTexts::By + WithUnit(height, flags);
}

// Returns an empty string for a value in range, both ends included, and otherwise a sentence
// naming the bounds in the user's unit. The finite test turns away NaN and infinity.
std::string CheckRange(const char* name, double value, double low, double high, int flags) {
    if (std::isfinite(value) && value >= low && value <= high)
        return "";
    return std::string(name) + StockTexts::MustLieBetween + WithUnit(low, flags) + StockTexts::And +
           WithUnit(high, flags) + ".";
}

// How far a plan has come: the rings read, then the pieces placed (each once for every way of
// filling the sheets that is tried), told to the caller's progress, which may stop it.
struct CTracker {
    // Null, or pointing at an empty function, when nobody listens; the plan then cannot be
    // stopped.
    const StockProgress* Report = nullptr;
    // The share of the whole that reading the rings takes.
    double ReadShare = 0.3;
    // The total number of placements expected, set by PlanGathered before the first piece is
    // placed. It is an estimate for the progress only, as Tell holds the share between 0 and 1 if
    // more are reported.
    double PlaceUnits = 1.0;
    double Placed = 0.0;
    // Once set it stays set: Tell no longer calls the progress and keeps returning false, so each
    // caller up the chain can see that the plan was stopped.
    bool Stopped = false;

    bool Tell(double done) {
        if (!Stopped && Report != nullptr && *Report)
            Stopped = !(*Report)(std::clamp(done, 0.0, 1.0));
        return !Stopped;
    }
    bool RingRead(int done, int count) { return Tell(ReadShare * done / std::max(count, 1)); }
    // Placing fills what reading the rings left of the whole: with half of PlaceUnits placed, the
    // share told is 0.3 + 0.7 * 0.5 = 0.65. Placing 0 pieces moves nothing but still gives the
    // caller a chance to stop.
    bool Place(double pieces) {
        Placed += pieces;
        return Tell(ReadShare + (1.0 - ReadShare) * Placed / std::max(PlaceUnits, 1.0));
    }
};

// The pieces still to place of each shape, taken in tile order.
struct CPending {
    // Left and Next run parallel to the list of shapes: how many pieces of a shape are still to
    // place, and the index in its Tiles of the one to hand out next.
    std::vector<int> Left;
    std::vector<std::size_t> Next;
    int Total() const {
        int total = 0;
        for (int n : Left)
            total += n;
        return total;
    }
};

// A shape without tiles stands for a single piece. PlanGathered counts PlaceUnits by the same
// rule.
int PieceCount(const CStockShape& shape) {
    return shape.Tiles.empty() ? 1 : static_cast<int>(shape.Tiles.size());
}

CPending AllPending(const std::vector<CStockShape>& shapes) {
    CPending pending;
    for (const CStockShape& shape : shapes) {
        pending.Left.push_back(PieceCount(shape));
        pending.Next.push_back(0);
    }
    return pending;
}

// Hands out the next tile of shape s and counts it as placed, so call it exactly once for each
// piece put on a sheet, and only while Left[s] is above 0. A shape without tiles yields -1.
int TakeTile(const std::vector<CStockShape>& shapes, CPending& pending, int s) {
    --pending.Left[s];
    const std::vector<int>& tiles = shapes[s].Tiles;
    const std::size_t k = pending.Next[s]++;
    return k < tiles.size() ? tiles[k] : -1;
}

// One row of a shape across a width: where each piece's box starts and how it is turned.
struct CRowPattern {
    std::vector<double> X;
    std::vector<int> Rotation;
    double Height = 0.0;
};

// The pattern export's head-to-tail row; with the grain along, pieces side by side unturned
// instead. Equal pieces turned in turn settle into a period of two: the export lays out a few on
// a stock too wide to end their row, and the row goes on by that period, so that a row of
// hundreds of small pieces costs no more than one of six.
CRowPattern RowPatternFor(const CStockShape& shape, double width, double gap, bool turn) {
    CRowPattern row;
    const CFlatBox box = BoxOf(shape.Outline);
    row.Height = box.Height();
    // An empty row, with its height still set, means the shape does not fit this width;
    // FillWithRows then goes on to the next shape.
    if (box.Width() > width + Slack)
        return row;
    if (!turn) {
        for (double x = 0.0; x + box.Width() <= width + Slack; x += box.Width() + gap) {
            row.X.push_back(x);
            row.Rotation.push_back(0);
        }
        return row;
    }
    constexpr int Sample = 6;
    CPatternPiece piece;
    piece.Outline = shape.Outline;
    const std::vector<CPatternPiece> pieces(Sample, piece);
    CPatternLayout layout;
    std::string error;
    // The sample stock is wide enough for six boxes side by side with their gaps, so that its edge
    // does not cut the sample row short.
    if (!LayOutPieces(pieces, Sample * (box.Width() + gap) + 1.0, gap, layout, error) ||
        layout.Pieces.size() != static_cast<std::size_t>(Sample))
        return CRowPattern{{}, {}, row.Height};
    std::vector<double> x;
    std::vector<int> rotation;
    for (const CPlacedPiece& placed : layout.Pieces) {
        // The sheets know only 0 and 180 degrees, so a layout with a piece on its side cannot be
        // used as a row.
        if (placed.QuarterTurns % 2 != 0)
            return CRowPattern{{}, {}, row.Height};
        x.push_back(BoxOf(placed.Piece.Outline).MinX);
        rotation.push_back(placed.QuarterTurns == 2 ? 180 : 0);
    }
    // A row of more pieces than this is no row a sheet can hold.
    constexpr std::size_t MostInRow = 1000000;
    for (std::size_t k = 0; k < MostInRow; ++k) {
        if (k >= x.size()) {
            // Continues the row by the step between the last two pieces turned the same way.
            // Starts of 0, 3, 5, 8, 10, 13 go on with 2 * 10 - 5 = 15 and 2 * 13 - 8 = 18. It
            // reads four entries back, so the sample may not have fewer than four pieces.
            x.push_back(2.0 * x[k - 2] - x[k - 4]);
            rotation.push_back(rotation[k - 2]);
            // A row that does not advance would never reach the right edge, so it ends here. The
            // test is negated so that a NaN ends it too.
            if (!(x[k] > x[k - 1]))
                break;
        }
        if (x[k] + box.Width() > width + Slack)
            break;
        row.X.push_back(x[k]);
        row.Rotation.push_back(rotation[k]);
    }
    return row;
}

// What filling the sheets of one material needs throughout. Shapes, Gap and Turn must be set
// before the first call of Pattern and stay as they are, because the cached rows depend on them
// while the key holds only the shape and the width.
struct CSheetContext {
    const std::vector<CStockShape>* Shapes = nullptr;
    double Margin = 0.0;
    double Gap = 0.0;
    bool Turn = true;
    std::map<std::pair<int, long long>, CRowPattern> Patterns;
    CTracker* Tracker = nullptr;

    const CRowPattern& Pattern(int s, double width) {
        // The width is rounded to a millionth of an inch, so widths that differ only by rounding
        // share one row. References into a std::map survive later insertions, so a returned row
        // stays valid while others are added.
        const auto key = std::make_pair(s, std::llround(width * 1e6));
        auto found = Patterns.find(key);
        if (found == Patterns.end())
            found = Patterns.emplace(key, RowPatternFor((*Shapes)[s], width, Gap, Turn)).first;
        return found->second;
    }
};

// Fills one sheet with rows of the pending pieces, shape after shape, from the foot of the sheet
// up; only the shapes in which are tried.
void FillWithRows(CSheetContext& context, CPending& pending, const std::vector<int>& which,
                  CStockSheet& sheet) {
    // Row positions start at 0 inside the margin, so patterns are asked for the width between the
    // margins, and the margin is added back when a piece is placed.
    const double usable = sheet.Width - 2.0 * context.Margin;
    const double top = sheet.Height - context.Margin;
    double y = context.Margin;
    for (int s : which) {
        while (pending.Left[s] > 0) {
            const CRowPattern& row = context.Pattern(s, usable);
            if (row.X.empty() || y + row.Height > top + Slack)
                break;
            // The last row of a shape may be only partly filled; the next shape starts in a new
            // row above it, not in the space left beside it.
            const std::size_t count =
                std::min(row.X.size(), static_cast<std::size_t>(pending.Left[s]));
            for (std::size_t k = 0; k < count; ++k) {
                CStockPiece piece;
                piece.Shape = s;
                piece.Tile = TakeTile(*context.Shapes, pending, s);
                piece.Rotation = row.Rotation[k];
                piece.X = context.Margin + row.X[k];
                piece.Y = y;
                sheet.Pieces.push_back(piece);
            }
            // Only rows above one another are a gap apart; the last one needs none before the
            // margin. On a sheet 12 high with margin 0.25, gap 0.125 and rows 3 high, rows start
            // at 0.25, 3.375 and 6.5. A fourth at 9.625 would end at 12.625, above the limit of
            // 11.75.
            y += row.Height + context.Gap;
        }
    }
}

// Bought sheets filled with rows until nothing of which is left.
void RowSheets(CSheetContext& context, CPending& pending, const std::vector<int>& which,
               double width, double height, std::vector<CStockSheet>& sheets) {
    auto left = [&]() {
        int n = 0;
        for (int s : which)
            n += pending.Left[s];
        return n;
    };
    while (left() > 0) {
        CStockSheet sheet;
        sheet.Width = width;
        sheet.Height = height;
        FillWithRows(context, pending, which, sheet);
        // Every shape was held against the sheet before: an empty sheet cannot happen, but it
        // must not loop either.
        if (sheet.Pieces.empty())
            return;
        // Counted before the sheet is moved into the list, since its pieces go with it.
        const double placed = static_cast<double>(sheet.Pieces.size());
        sheets.push_back(std::move(sheet));
        if (!context.Tracker->Place(placed))
            return;
    }
}

// The pieces nested, or false when libnest2d failed. A shape that a sheet holds few of is
// nested once, a sheet's worth, and that sheet repeated for as many as are full; the rest of
// every shape are nested together. A shape a sheet holds many of goes in rows.
bool NestSheets(CSheetContext& context, CPending pending, double width, double height,
                std::vector<CStockSheet>& sheets) {
    // The pending counts came in by value, so the caller's stay untouched whatever happens here.
    // On false, sheets may already hold part of a filling, and the caller must not use it.
    const std::vector<CStockShape>& shapes = *context.Shapes;
    const double usable = (width - 2.0 * context.Margin) * (height - 2.0 * context.Margin);
    std::vector<int> rowShapes;
    std::vector<int> rest;
    for (int s = 0; s < static_cast<int>(shapes.size()); ++s) {
        if (pending.Left[s] == 0)
            continue;
        // The usable area over the piece's area is an upper bound on how many fit. On a 12 by 16
        // sheet with margin 1, 140 square inches over a piece of 9 gives 15. It is compared as a
        // double before it is narrowed to int, as a tiny area can make it huge.
        const double bound = std::floor(usable / std::max(shapes[s].Area, 1e-9));
        if (bound > StockLimits::NestMostPerSheet) {
            rowShapes.push_back(s);
            continue;
        }
        // No more copies are nested than are needed or could fit by area. The minimum of one
        // covers a piece that fills the sheet so closely that rounding brings the bound to 0.
        const int copies = std::max(1, std::min(pending.Left[s], static_cast<int>(bound)));
        std::vector<const CFlatOutline*> outlines(static_cast<std::size_t>(copies),
                                                  &shapes[s].Outline);
        std::vector<CNestPlace> places;
        // Placing 0 pieces asks the progress whether to go on, as a single nesting can take a
        // while and this one has not yet filled a sheet.
        if (NestOnSheets(outlines, width, height, context.Margin, context.Gap, context.Turn,
                         places) == 0 ||
            !context.Tracker->Place(0.0))
            return false;
        // The copies may spread over several sheets, since the area bound is seldom reached; only
        // the first sheet is kept as the pattern to repeat.
        std::vector<CNestPlace> first;
        for (const CNestPlace& place : places)
            if (place.Sheet == 0)
                first.push_back(place);
        if (first.empty())
            return false;
        const int perSheet = static_cast<int>(first.size());
        // With 40 pieces and 12 on the pattern sheet, three sheets are filled and the last 4 go to
        // rest. The pattern is repeated without nesting again; only the tile numbers differ.
        while (pending.Left[s] >= perSheet) {
            CStockSheet sheet;
            sheet.Width = width;
            sheet.Height = height;
            for (const CNestPlace& place : first) {
                CStockPiece piece;
                piece.Shape = s;
                piece.Tile = TakeTile(shapes, pending, s);
                piece.Rotation = place.Rotation;
                piece.X = place.X;
                piece.Y = place.Y;
                sheet.Pieces.push_back(piece);
            }
            sheets.push_back(std::move(sheet));
            if (!context.Tracker->Place(perSheet))
                return false;
        }
        if (pending.Left[s] > 0)
            rest.push_back(s);
    }
    // Shapes with many pieces to a sheet are filled by rows on sheets of their own, not mixed with
    // the nested ones. RowSheets returns nothing, so a stop has to be read from the tracker.
    RowSheets(context, pending, rowShapes, width, height, sheets);
    if (context.Tracker->Stopped)
        return false;

    // What is left of the nested shapes, together when few enough, else shape by shape.
    std::vector<std::vector<int>> groups;
    int restCount = 0;
    for (int s : rest)
        restCount += pending.Left[s];
    if (restCount <= StockLimits::NestMostPieces) {
        if (!rest.empty())
            groups.push_back(rest);
    } else {
        for (int s : rest)
            groups.push_back({s});
    }
    for (const std::vector<int>& group : groups) {
        std::vector<const CFlatOutline*> outlines;
        // NestOnSheets answers in the order of the outlines it was given, so owner[k] tells which
        // shape place k belongs to.
        std::vector<int> owner;
        for (int s : group)
            for (int k = 0; k < pending.Left[s]; ++k) {
                outlines.push_back(&shapes[s].Outline);
                owner.push_back(s);
            }
        std::vector<CNestPlace> places;
        const int count = NestOnSheets(outlines, width, height, context.Margin, context.Gap,
                                       context.Turn, places);
        if (count == 0 || !context.Tracker->Place(static_cast<double>(outlines.size())))
            return false;
        std::vector<CStockSheet> nested(static_cast<std::size_t>(count));
        for (CStockSheet& sheet : nested) {
            sheet.Width = width;
            sheet.Height = height;
        }
        for (std::size_t k = 0; k < places.size(); ++k) {
            // A piece libnest2d left unplaced has sheet -1. The whole nesting is then given up,
            // because a plan must not lose a piece.
            if (places[k].Sheet < 0 || places[k].Sheet >= count)
                return false;
            CStockPiece piece;
            piece.Shape = owner[k];
            piece.Tile = TakeTile(shapes, pending, owner[k]);
            piece.Rotation = places[k].Rotation;
            piece.X = places[k].X;
            piece.Y = places[k].Y;
            nested[static_cast<std::size_t>(places[k].Sheet)].Pieces.push_back(piece);
        }
        for (CStockSheet& sheet : nested)
            if (!sheet.Pieces.empty())
                sheets.push_back(std::move(sheet));
    }
    return true;
}

// How far up its sheet the last sheet is used: the tie-break between two ways of filling.
double LastSheetLength(const CStockMaterialPlan& material, const std::vector<CStockSheet>& sheets) {
    if (sheets.empty())
        return 0.0;
    double top = 0.0;
    // Measured on the turned and moved outline, so the result includes the margin at the foot of
    // the sheet.
    for (const CStockPiece& piece : sheets.back().Pieces)
        top = std::max(top, BoxOf(PlacedOutline(material, piece)).MaxY);
    return top;
}

// The name used in error messages. A shape with a tier is named by its first tile, though the same
// outline may stand for many.
std::string ShapeName(const CStockShape& shape) {
    if (shape.Tier < 0)
        return shape.Label;
    return PieceLabel(shape.Tier, shape.Tiles.empty() ? 0 : shape.Tiles.front());
}

std::string MaterialName(const CStockMaterialPlan& material) {
    return material.Material.Name.empty() ? ColorToHex(material.Color) : material.Material.Name;
}

// Plans one material bought in sheets: it holds every shape against the full sheet, fills the
// offcuts, then fills bought sheets by the methods the options allow. Layouts ends up with the
// offcuts first, an order StockSheetCaption relies on. Returns false with error set when a shape
// is too large or the caller stopped the plan.
bool PlanSheets(CStockMaterialPlan& material, const CStockOptions& options, CTracker& tracker,
                std::vector<std::string>& notes, std::string& error, int flags) {
    const CMaterial& stock = material.Material;
    CSheetContext context;
    context.Tracker = &tracker;
    context.Shapes = &material.Shapes;
    context.Margin = options.Margin;
    // Neighbouring pieces are kept the spacing apart and lose the width of the cut as well.
    context.Gap = options.Spacing + options.Kerf;
    context.Turn = stock.Grain != MaterialGrain::Along;
    const double usableWidth = stock.Width - 2.0 * options.Margin;
    const double usableHeight = stock.Height - 2.0 * options.Margin;
    for (const CStockShape& shape : material.Shapes) {
        const CFlatBox box = BoxOf(shape.Outline);
        // A half turn leaves the box as it is, so one test covers both ways a piece may lie. The
        // two sides are never swapped.
        if (box.Width() > usableWidth + Slack || box.Height() > usableHeight + Slack) {
            error = ShapeName(shape) + " (" + SizeText(box.Width(), box.Height(), flags) + ")" +
                    StockTexts::LargerThan + MaterialName(material) + " (" +
                    SizeText(stock.Width, stock.Height, flags) + ")" + StockTexts::WhicheverWay;
            return false;
        }
    }
    CPending pending = AllPending(material.Shapes);
    std::vector<int> every;
    for (int s = 0; s < static_cast<int>(material.Shapes.size()); ++s)
        every.push_back(s);
    // Each offcut is filled once, in the library's order, with rows only. A shape too big for an
    // offcut is skipped there and stays pending, and an offcut that takes no piece is neither
    // listed nor counted.
    for (const CMaterialOffcut& offcut : stock.Offcuts) {
        if (pending.Total() == 0)
            break;
        CStockSheet sheet;
        sheet.Width = offcut.Width;
        sheet.Height = offcut.Height;
        sheet.Offcut = true;
        FillWithRows(context, pending, every, sheet);
        if (!sheet.Pieces.empty()) {
            material.Layouts.push_back(std::move(sheet));
            ++material.OffcutsUsed;
        }
    }

    std::vector<CStockSheet> rows;
    if (options.Method != StockMethod::Nest) {
        // A copy, so that nesting starts from the same pieces left over by the offcuts.
        CPending forRows = pending;
        RowSheets(context, forRows, every, stock.Width, stock.Height, rows);
    }
    std::vector<CStockSheet> nested;
    bool nestedOk = false;
    if (options.Method != StockMethod::Rows) {
        nestedOk = NestSheets(context, pending, stock.Width, stock.Height, nested);
        // NestSheets returns false both for a stop and for a failure of libnest2d; the stop is
        // told apart first, as it ends the plan.
        if (tracker.Stopped) {
            error = StockTexts::Stopped;
            return false;
        }
        if (!nestedOk) {
            notes.push_back(StockTexts::NestFailed);
            CPending forRows = pending;
            RowSheets(context, forRows, every, stock.Width, stock.Height, rows);
        }
    }
    if (tracker.Stopped) {
        error = StockTexts::Stopped;
        return false;
    }
    // Nesting is kept when it buys fewer sheets, or as many with a shorter last sheet. With 3
    // sheets each and last sheets used up to 9.5 and 11 inches, the one at 9.5 wins. A difference
    // within Slack counts as a tie and goes to the rows.
    const bool useNest =
        nestedOk && (options.Method == StockMethod::Nest || nested.size() < rows.size() ||
                     (nested.size() == rows.size() &&
                      LastSheetLength(material, nested) < LastSheetLength(material, rows) - Slack));
    std::vector<CStockSheet>& chosen = useNest ? nested : rows;
    material.Method = useNest ? "nest" : "rows";
    material.Bought = static_cast<int>(chosen.size());
    for (CStockSheet& sheet : chosen)
        material.Layouts.push_back(std::move(sheet));
    return true;
}

// A segment's measures along a board: its wide and narrow edge and how far the two ends' sides
// lean, for a symmetric four-cornered outline; a box for any other.
struct CSegment {
    double Wide = 0.0;
    double Narrow = 0.0;
    double Height = 0.0;
    bool Trapezium = false;
};

// The foot and head edges share a centre exactly when their left and right ends have the same sum:
// a foot from 0 to 10 and a head from 3 to 7 both give 10, so Wide is 10 and Narrow 4. Any other
// outline keeps its box width for both and is cut as a rectangle.
CSegment SegmentOf(const CStockShape& shape) {
    CSegment segment;
    const CFlatBox box = BoxOf(shape.Outline);
    segment.Height = box.Height();
    segment.Wide = segment.Narrow = box.Width();
    double footLeft, footRight, headLeft, headRight;
    if (shape.Outline.size() == 4 && SpanAt(shape.Outline, box.MinY, footLeft, footRight) &&
        SpanAt(shape.Outline, box.MaxY, headLeft, headRight) &&
        std::fabs((footLeft + footRight) - (headLeft + headRight)) < 1e-6) {
        segment.Wide = std::max(footRight - footLeft, headRight - headLeft);
        segment.Narrow = std::min(footRight - footLeft, headRight - headLeft);
        segment.Trapezium = true;
    }
    return segment;
}

// Cuts one material from boards. Shapes follow one another in runs, and a run may start on the
// board where the last one ended. Only the kerf separates pieces; the options' margin and spacing
// play no part. Pieces and lengths are summed per tier on the way.
bool PlanStrips(CStockMaterialPlan& material, const CStockOptions& options, CTracker& tracker,
                std::string& error, int flags) {
    const CMaterial& stock = material.Material;
    // A board lies on its side: its length runs along x and its width along y. The 0 returned is
    // the length used on it so far.
    auto newBoard = [&]() {
        CStockSheet board;
        board.Width = stock.Length;
        board.Height = stock.Width;
        material.Layouts.push_back(board);
        return 0.0;
    };
    // Starting as if a board were full makes the first run open a real one.
    double used = stock.Length;
    CPending pending = AllPending(material.Shapes);
    for (int s = 0; s < static_cast<int>(material.Shapes.size()); ++s) {
        const CStockShape& shape = material.Shapes[s];
        const CSegment segment = SegmentOf(shape);
        if (segment.Height > stock.Width + Slack) {
            error = ShapeName(shape) + " (" + SizeText(segment.Wide, segment.Height, flags) + ")" +
                    StockTexts::WiderThanStrip + MaterialName(material) + " (" +
                    WithUnit(stock.Width, flags) + ")" + StockTexts::WhicheverWay;
            return false;
        }
        if (segment.Wide > stock.Length + Slack) {
            error = ShapeName(shape) + " (" + SizeText(segment.Wide, segment.Height, flags) + ")" +
                    StockTexts::LongerThanBoard + MaterialName(material) + " (" +
                    WithUnit(stock.Length, flags) + ")" + StockTexts::WhicheverWay;
            return false;
        }
        // Neighbours turned head to tail share the line of a cut: each advances by the mean of
        // its two edges, and by the kerf measured square to the leaning cut.
        const double lean = (segment.Wide - segment.Narrow) / 2.0;
        // A leaning cut takes more of the board's length than the saw is wide. With height 4, wide
        // edge 10 and narrow edge 4 the lean is 3, so a kerf of 0.125 takes 0.125 * 5 / 4 =
        // 0.15625 along the board, and the pitch is 7 + 0.15625.
        const double kerfAlong =
            segment.Trapezium && segment.Height > 0.0
                ? options.Kerf * std::hypot(segment.Height, lean) / segment.Height
                : options.Kerf;
        const double pitch =
            (segment.Trapezium ? (segment.Wide + segment.Narrow) / 2.0 : segment.Wide) + kerfAlong;
        // Several shapes can share a tier and add to one entry. The pointer holds for this shape
        // only, as a later push_back may move the vector's entries.
        CStockStripTier* tier = nullptr;
        for (CStockStripTier& t : material.StripTiers)
            if (t.Tier == shape.Tier)
                tier = &t;
        if (tier == nullptr) {
            material.StripTiers.push_back({shape.Tier, 0, 0.0});
            tier = &material.StripTiers.back();
        }
        while (pending.Left[s] > 0) {
            // A run that starts after another on the same board is a cut away from it.
            double start = used == 0.0 ? 0.0 : used + options.Kerf;
            // With 30 of 36 inches used and a kerf of 0.125, a piece 6 wide would end at 36.125,
            // so it goes on a new board. The length check above ensures that one piece fits a
            // fresh board, so each pass places at least one and the loop ends.
            if (start + segment.Wide > stock.Length + Slack)
                start = used = newBoard();
            int count = 0;
            double x = start;
            while (pending.Left[s] > 0 && x + segment.Wide <= stock.Length + Slack) {
                CStockPiece piece;
                piece.Shape = s;
                piece.Tile = TakeTile(material.Shapes, pending, s);
                // Every second piece of a run is turned, which makes the leaning sides of
                // neighbours parallel; each run starts unturned.
                piece.Rotation = (segment.Trapezium && count % 2 == 1) ? 180 : 0;
                piece.X = x;
                piece.Y = 0.0;
                material.Layouts.back().Pieces.push_back(piece);
                ++count;
                x += pitch;
            }
            // The run reaches from the first piece's start to the last one's end. Three pieces at
            // a pitch of 7.15625 with a wide edge of 10 take 2 * 7.15625 + 10 = 24.3125 inches.
            const double run = (count - 1) * pitch + segment.Wide;
            tier->Pieces += count;
            tier->Length += run;
            material.Length += run;
            used = start + run;
            if (!tracker.Place(count)) {
                error = StockTexts::Stopped;
                return false;
            }
        }
    }
    material.Bought = static_cast<int>(material.Layouts.size());
    material.Method = "strip";
    return true;
}

} // namespace

std::string CheckStockOptions(const CStockOptions& options, int flags) {
    // The messages are built in this order and the first one that is not empty is returned. The
    // allowance alone may be negative.
    for (const std::string& message :
         {CheckRange(StockTexts::KerfName, options.Kerf, 0.0, StockLimits::MaxKerf, flags),
          CheckRange(StockTexts::SpacingName, options.Spacing, 0.0, StockLimits::MaxSpacing, flags),
          CheckRange(StockTexts::MarginName, options.Margin, 0.0, StockLimits::MaxMargin, flags),
          CheckRange(StockTexts::AllowanceName, options.Allowance, -StockLimits::MaxAllowance,
                     StockLimits::MaxAllowance, flags)})
        if (!message.empty())
            return message;
    const bool sheetOk = std::isfinite(options.SheetWidth) && std::isfinite(options.SheetHeight) &&
                         options.SheetWidth > 0.0 && options.SheetHeight > 0.0 &&
                         options.SheetWidth <= MaterialLimits::MaxSize &&
                         options.SheetHeight <= MaterialLimits::MaxSize;
    if (!sheetOk)
        return std::string(StockTexts::SheetName) + StockTexts::MustBeAbove +
               WithUnit(MaterialLimits::MaxSize, flags) + ".";
    return "";
}

CFlatOutline PlacedOutline(const CStockMaterialPlan& material, const CStockPiece& piece) {
    if (piece.Shape < 0 || piece.Shape >= static_cast<int>(material.Shapes.size()))
        return {};
    // X and Y give the start of the turned outline's box, so the turn has to come before the move.
    // The shape's own outline is copied and stays as it is for its other pieces.
    CFlatOutline outline = material.Shapes[piece.Shape].Outline;
    if (piece.Rotation == 180)
        outline = TurnedOutline(outline, 2);
    MoveOutline(outline, piece.X, piece.Y);
    return outline;
}

std::string PlacedLabel(const CStockMaterialPlan& material, const CStockPiece& piece) {
    if (piece.Shape < 0 || piece.Shape >= static_cast<int>(material.Shapes.size()))
        return "";
    const CStockShape& shape = material.Shapes[piece.Shape];
    return shape.Tier < 0 ? shape.Label : PieceLabel(shape.Tier, piece.Tile);
}

namespace {

// The pieces of every colour, in the order the colours first appear.
using CColourPieces = std::vector<std::pair<COLORREF, std::vector<CPatternPiece>>>;

// A linear search that keeps the colours in order of first appearance, which becomes the order of
// the plan's materials. Use the returned reference at once: adding another colour may move the
// groups.
std::vector<CPatternPiece>& GroupOf(CColourPieces& byColour, COLORREF colour) {
    for (auto& group : byColour)
        if (group.first == colour)
            return group.second;
    byColour.emplace_back(colour, std::vector<CPatternPiece>());
    return byColour.back().second;
}

void AddTier(CColourPieces& byColour, const Assembly& assembly, int i,
             std::vector<CPatternPiece>& pieces) {
    std::vector<CPatternPiece>& group = GroupOf(byColour, assembly.TierAt(i)->Color);
    group.insert(group.end(), std::make_move_iterator(pieces.begin()),
                 std::make_move_iterator(pieces.end()));
}

// The bottom template goes with the bottom tier's colour, the top one with the top tier's.
void AddTemplates(CColourPieces& byColour, const Assembly& assembly,
                  std::vector<CPatternPiece>& bottom, std::vector<CPatternPiece>& top) {
    // Both callers make sure there is at least one tier before this asks for the first and the
    // last.
    if (!bottom.empty())
        GroupOf(byColour, assembly.TierAt(0)->Color).push_back(bottom.front());
    if (!top.empty())
        GroupOf(byColour, assembly.TierAt(assembly.TierCount() - 1)->Color).push_back(top.front());
}

// The part shared by both ways of reading the model: sizes the progress, then plans and prices one
// colour after another. The pieces' outlines are moved out of byColour, so it cannot be planned a
// second time. On false, plan may hold the colours finished so far and should not be shown.
bool PlanGathered(CColourPieces& byColour, const CMaterialLibrary& library,
                  const CStockOptions& options, CTracker& tracker, CStockPlan& plan,
                  std::string& error, int flags) {
    if (byColour.empty()) {
        error = StockTexts::NothingToPlan;
        return false;
    }
    // Every piece is placed once per way of filling that is tried.
    tracker.PlaceUnits = 0.0;
    for (const auto& group : byColour) {
        const CMaterial* found = library.Find(group.first);
        const bool strip = found != nullptr && found->Kind == MaterialKind::Strip;
        // Only sheets under the Best method are filled twice, so 24 tiles count as 48 placements
        // there and as 24 elsewhere.
        const double ways = strip || options.Method != StockMethod::Best ? 1.0 : 2.0;
        for (const CPatternPiece& piece : group.second)
            tracker.PlaceUnits +=
                ways * (piece.Tiles.empty() ? 1.0 : static_cast<double>(piece.Tiles.size()));
    }
    for (auto& group : byColour) {
        // The allowance changes the outlines, so it is applied before areas are taken and before
        // anything is measured against the stock.
        if (!ApplyAllowance(group.second, options.Allowance, error))
            return false;
        CStockMaterialPlan material;
        material.Color = group.first;
        if (const CMaterial* found = library.Find(group.first)) {
            material.Material = *found;
            material.InLibrary = true;
        } else {
            // A colour missing from the library is planned on the options' sheet size. Its price
            // stays 0, so it adds nothing to the cost, and a note tells the user.
            material.Material.Color = group.first;
            material.Material.Kind = MaterialKind::Sheet;
            material.Material.Width = options.SheetWidth;
            material.Material.Height = options.SheetHeight;
            plan.Notes.push_back(StockTexts::NoMaterial + ColorToHex(group.first) + ": " +
                                 SizeText(options.SheetWidth, options.SheetHeight, flags) +
                                 StockTexts::NoMaterialSheets);
        }
        for (CPatternPiece& piece : group.second) {
            CStockShape shape;
            shape.Tier = piece.Tier;
            shape.Layer = piece.Layer;
            shape.Tiles = piece.Tiles;
            shape.Outline = std::move(piece.Outline);
            shape.Area = std::fabs(SignedArea(shape.Outline));
            shape.Label = piece.Label;
            material.Pieces += PieceCount(shape);
            // One shape stands for all its tiles, so its area counts once for each piece.
            material.PieceArea += shape.Area * PieceCount(shape);
            material.Shapes.push_back(std::move(shape));
        }
        const bool planned = material.Material.Kind == MaterialKind::Strip
                                 ? PlanStrips(material, options, tracker, error, flags)
                                 : PlanSheets(material, options, tracker, plan.Notes, error, flags);
        if (!planned)
            return false;
        const double bought = material.Material.Kind == MaterialKind::Strip
                                  ? material.Material.Width * material.Material.Length
                                  : material.Material.Width * material.Material.Height;
        // Waste is measured on bought stock only, so pieces cut from offcuts are left out. Two
        // sheets of 12 by 16 holding 250 square inches of pieces leave 384 - 250 = 134, which
        // includes margins and cuts.
        double onBought = 0.0;
        for (const CStockSheet& sheet : material.Layouts)
            if (!sheet.Offcut)
                for (const CStockPiece& piece : sheet.Pieces)
                    onBought += material.Shapes[piece.Shape].Area;
        material.Waste = std::max(0.0, material.Bought * bought - onBought);
        material.Cost = material.Bought * material.Material.Price;
        plan.Materials.push_back(std::move(material));
    }
    // No foil length is known here, so this only sets the foil fields and adds up the materials. A
    // caller that knows the length calls PriceFoil again.
    PriceFoil(plan, 0.0, library);
    return true;
}

} // namespace

bool PlanStock(const C3DModel& view, const Assembly& assembly, const CMaterialLibrary& library,
               const CStockOptions& options, CStockPlan& plan, std::string& error, int flags) {
    // Cleared before the options are checked, so even a refused call does not leave an older plan
    // behind.
    plan = CStockPlan();
    error = CheckStockOptions(options, flags);
    if (!error.empty())
        return false;
    const bool outside = view.Mitered;
    CColourPieces byColour;
    for (int i = 0; i < assembly.TierCount(); ++i) {
        std::vector<CPatternPiece> pieces;
        // A tier that cannot be laid flat is left out, and planning goes on with the others.
        if (LayFlatTier(view, assembly, i, outside, pieces, plan.Notes))
            AddTier(byColour, assembly, i, pieces);
    }
    if (options.Templates && assembly.TierCount() > 0) {
        std::vector<CPatternPiece> bottom, top;
        LayFlatTemplate(view, false, "Bottom", outside, bottom, plan.Notes);
        LayFlatTemplate(view, true, "Top", outside, top, plan.Notes);
        AddTemplates(byColour, assembly, bottom, top);
    }
    // Without a Report this tracker never stops the plan.
    CTracker tracker;
    return PlanGathered(byColour, library, options, tracker, plan, error, flags);
}

// Gives the plan from settings and assembly without a finished view: the tiers are built one after
// another and their pieces gathered on the way. Progress covers the building first and the placing
// after it, and returning false from it ends the plan with the Stopped error.
bool PlanStockRingByRing(const C3DModel& settings, const Assembly& assembly,
                         const CMaterialLibrary& library, const CStockOptions& options,
                         CStockPlan& plan, std::string& error, int flags,
                         const StockProgress& progress) {
    plan = CStockPlan();
    error = CheckStockOptions(options, flags);
    if (!error.empty())
        return false;
    CTracker tracker;
    tracker.Report = &progress;
    const bool outside = settings.Mitered;
    const int count = assembly.TierCount();
    CColourPieces byColour;
    std::unique_ptr<C3DObject> top, bottom;
    ForEachTierAsBuiltWhile(settings, assembly, [&](const C3DModel& model, int i) {
        std::vector<CPatternPiece> pieces;
        if (LayFlatTier(model, assembly, i, outside, pieces, plan.Notes))
            AddTier(byColour, assembly, i, pieces);
        // The end templates are built while the model of their own tier is at hand and laid flat
        // after the loop. With a single tier both come from the same model.
        if (options.Templates && i == count - 1)
            top = BuildEndTemplate(model, assembly, true);
        if (options.Templates && i == 0)
            bottom = BuildEndTemplate(model, assembly, false);
        // False here ends the building of further tiers. With 10 tiers, the fifth reports 0.3 * 5
        // / 10 = 0.15.
        return tracker.RingRead(i + 1, count);
    });
    if (tracker.Stopped) {
        error = StockTexts::Stopped;
        return false;
    }
    if (options.Templates && count > 0) {
        std::vector<CPatternPiece> bottomPieces, topPieces;
        LayFlatTemplate(bottom.get(), "Bottom", outside, bottomPieces, plan.Notes);
        LayFlatTemplate(top.get(), "Top", outside, topPieces, plan.Notes);
        AddTemplates(byColour, assembly, bottomPieces, topPieces);
    }
    if (!PlanGathered(byColour, library, options, tracker, plan, error, flags))
        return false;
    // Pieces placed on offcuts are not reported, so the count can end short of the whole; this
    // closes it. The answer is not read, as the plan is already complete.
    tracker.Tell(1.0);
    return true;
}

// Sets every foil field and the total afresh, so it can be called again with another length
// without adding up twice. A negative, infinite or NaN length counts as 0. The length is kept even
// when the library has no foil to price it by.
void PriceFoil(CStockPlan& plan, double foilLength, const CMaterialLibrary& library) {
    plan.FoilLength = std::isfinite(foilLength) && foilLength > 0.0 ? foilLength : 0.0;
    plan.FoilPriced = library.HasFoil && library.Foil.RollLength > 0.0;
    plan.FoilRolls = 0;
    plan.FoilCost = 0.0;
    if (plan.FoilPriced && plan.FoilLength > 0.0) {
        // A length within rounding of whole rolls needs no roll more.
        const double rolls = std::ceil(plan.FoilLength / library.Foil.RollLength - 1e-9);
        // With rolls of 1296 inches, 2600 inches need 3 rolls and 2592 exactly 2. The cap keeps
        // the conversion to int within range.
        plan.FoilRolls = rolls < 1.0e9 ? static_cast<int>(rolls) : 1000000000;
        plan.FoilCost = plan.FoilRolls * library.Foil.Price;
    }
    plan.TotalCost = plan.FoilCost;
    for (const CStockMaterialPlan& material : plan.Materials)
        plan.TotalCost += material.Cost;
}
