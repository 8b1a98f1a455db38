// Row packing. A piece goes as far left in the current row as it can without coming nearer than
// the spacing to any piece already there; of its turnings the one that ends furthest left wins.
#include "render3d/PatternLayout.h"

#include "render3d/FlatOffset.h"
#include "render3d/FlatTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The round corners of a grown outline are polygons whose corners lie on the true arc; this
// keeps the shortfall between them and the arc below a hundred-thousandth of an inch.
constexpr double SpacingArcTolerance = 1.0e-5;
// Slack for rounding when comparing positions.
constexpr double Slack = 1.0e-9;

struct CRowPiece {
    CPlacedPiece Placed;
    // The outline grown by the spacing: nothing else may enter it.
    CFlatOutline Keepout;
    // The furthest right any keepout reaches of this piece and those before it in the row.
    double ReachSoFar = 0.0;
};

// Far more than the rounding of a span's ends, far less than any spacing.
constexpr double ReachSlack = 1.0e-6;

// False when the outline is beyond the range of the offset.
bool Grown(const CFlatOutline& outline, double distance, CFlatOutline& grown) {
    if (distance <= 0.0) {
        grown = outline;
        return OutlineInRange(outline);
    }
    // The arcs' corners lie on the true arc and their chords inside it, and the corners are
    // rounded to millionths of an inch: growing by the tolerance and two millionths more keeps
    // the spacing whole.
    const OffsetResult result = OffsetOutline(outline, distance + SpacingArcTolerance + 2.0e-6,
                                              OffsetCorners::Round, SpacingArcTolerance, grown);
    if (result == OffsetResult::Vanished)
        grown = outline;
    return result != OffsetResult::OutOfRange;
}

// How far right outline b (as it stands) must move to clear keepout a: the largest overlap of
// their spans over the heights both reach. Between two corner heights the overlap changes
// linearly or convexly, so its largest value is found at a corner height.
double ClearanceShift(const CFlatOutline& a, const CFlatOutline& b) {
    const CFlatBox boxA = BoxOf(a), boxB = BoxOf(b);
    const double low = std::max(boxA.MinY, boxB.MinY);
    const double high = std::min(boxA.MaxY, boxB.MaxY);
    double shift = -std::numeric_limits<double>::infinity();
    if (low > high)
        return shift;
    std::vector<double> heights{low, high};
    for (const CFlatPoint& p : a)
        if (p.Y > low && p.Y < high)
            heights.push_back(p.Y);
    for (const CFlatPoint& p : b)
        if (p.Y > low && p.Y < high)
            heights.push_back(p.Y);
    // The spans at every height in one pass over each outline, then taken in the order above.
    std::vector<double> sorted = heights;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<CFlatSpan> spansA, spansB;
    SpansAt(a, sorted, spansA);
    SpansAt(b, sorted, spansB);
    for (double y : heights) {
        const size_t k =
            static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), y) - sorted.begin());
        if (spansA[k].Hit && spansB[k].Hit)
            shift = std::max(shift, spansA[k].Right - spansB[k].Left);
    }
    return shift;
}

struct CCandidate {
    bool Fits = false;
    int Turns = 0;
    double X = 0.0;
    double Right = 0.0;
    CFlatOutline Outline;
};

CCandidate TryInRow(const std::vector<CRowPiece>& row, const CFlatOutline& flat, int turns,
                    double stockWidth) {
    CCandidate c;
    c.Turns = turns;
    c.Outline = TurnedOutline(flat, turns);
    // A keepout pushes the piece (whose box starts at 0) no further right than the keepout
    // reaches; from the right end of the row, once every piece before reaches no further than
    // the place found, none of them can move it, and a long row costs what its last few do.
    double x = 0.0;
    for (auto placed = row.rbegin(); placed != row.rend(); ++placed) {
        if (placed->ReachSoFar + ReachSlack < x)
            break;
        x = std::max(x, ClearanceShift(placed->Keepout, c.Outline));
    }
    const double width = BoxOf(c.Outline).Width();
    c.X = x;
    c.Right = x + width;
    c.Fits = c.Right <= stockWidth + Slack;
    return c;
}

} // namespace

double CPatternLayout::Cover() const {
    const double stock = StockWidth * Length;
    return stock > 0.0 ? PieceArea / stock : 0.0;
}

CFlatPoint OutlineCentre(const CFlatOutline& outline) {
    if (outline.empty())
        return {};
    double cx = 0.0, cy = 0.0, twice = 0.0;
    const size_t n = outline.size();
    for (size_t k = 0; k < n; ++k) {
        const CFlatPoint& a = outline[k];
        const CFlatPoint& b = outline[(k + 1) % n];
        const double cross = a.X * b.Y - b.X * a.Y;
        twice += cross;
        cx += (a.X + b.X) * cross;
        cy += (a.Y + b.Y) * cross;
    }
    if (std::fabs(twice) < 1e-12)
        return outline.front();
    return {cx / (3.0 * twice), cy / (3.0 * twice)};
}

bool LayOutPieces(std::vector<CPatternPiece> pieces, double stockWidth, double spacing,
                  CPatternLayout& layout, std::string& error, const LayoutProgress& progress) {
    layout = CPatternLayout();
    layout.StockWidth = stockWidth;
    const size_t total = pieces.size();
    size_t next = 0;
    // The list is let go once its last piece is taken.
    const PieceSource source = [&pieces, &next](CPatternPiece& piece) {
        if (next >= pieces.size()) {
            std::vector<CPatternPiece>().swap(pieces);
            return false;
        }
        piece = std::move(pieces[next++]);
        return true;
    };
    layout.Pieces.reserve(total);
    return AppendLayout(source, total, stockWidth, spacing, layout.Pieces, layout.Length,
                        layout.PieceArea, error, progress);
}

bool AppendLayout(const PieceSource& next, size_t total, double stockWidth, double spacing,
                  std::vector<CPlacedPiece>& placedPieces, double& length, double& area,
                  std::string& error, const LayoutProgress& progress) {
    length = 0.0;
    area = 0.0;
    // Only the row being filled keeps its pieces' keepouts: a piece clears only the pieces of its
    // own row, so a finished row keeps its placed pieces alone, in the one list that is the
    // layout's (where each row starts in it is kept), so that no piece is held twice.
    std::vector<CRowPiece> row;
    std::vector<size_t> rowStarts;
    auto closeRow = [&row, &placedPieces, &rowStarts] {
        if (row.empty())
            return;
        rowStarts.push_back(placedPieces.size());
        for (CRowPiece& p : row)
            placedPieces.push_back(std::move(p.Placed));
        row.clear();
    };
    size_t placedCount = 0;
    for (CPatternPiece piece; next(piece);) {
        if (!OutlineInRange(piece.Outline)) {
            error = piece.Label + FlatTexts::TooLarge;
            return false;
        }
        const int previousTurns = row.empty() ? 2 : row.back().Placed.QuarterTurns;
        CCandidate best;
        for (int attempt = 0; attempt < 2 && !best.Fits; ++attempt) {
            // Lengthwise first, head up or head down; across the stock only for a piece that is
            // wider than the stock lengthwise.
            for (int turns : {0, 2, 1, 3}) {
                if ((turns % 2 == 1) && (best.Fits || !row.empty()))
                    continue;
                CCandidate c = TryInRow(row, piece.Outline, turns, stockWidth);
                if (!c.Fits)
                    continue;
                const bool better = !best.Fits || c.Right < best.Right - Slack ||
                                    (c.Right <= best.Right + Slack && c.Turns != previousTurns &&
                                     best.Turns == previousTurns);
                if (better)
                    best = c;
            }
            if (!best.Fits) {
                if (row.empty())
                    break;
                closeRow();
            }
        }
        if (!best.Fits) {
            error = piece.Label + FlatTexts::WiderThanStock;
            return false;
        }
        CRowPiece placed;
        placed.Placed.Piece = std::move(piece);
        placed.Placed.QuarterTurns = best.Turns;
        placed.Placed.Piece.Outline = std::move(best.Outline);
        MoveOutline(placed.Placed.Piece.Outline, best.X, 0.0);
        if (!Grown(placed.Placed.Piece.Outline, spacing, placed.Keepout)) {
            error = placed.Placed.Piece.Label + FlatTexts::TooLarge;
            return false;
        }
        placed.ReachSoFar = BoxOf(placed.Keepout).MaxX;
        if (!row.empty())
            placed.ReachSoFar = std::max(placed.ReachSoFar, row.back().ReachSoFar);
        row.push_back(std::move(placed));
        if (progress && ++placedCount % LayoutProgressStep == 0)
            progress(placedCount, total);
    }
    closeRow();

    // Rows from the top of the stock down, each as high as its highest piece.
    rowStarts.push_back(placedPieces.size());
    const size_t rowCount = rowStarts.size() - 1;
    std::vector<double> rowTop;
    for (size_t r = 0; r < rowCount; ++r) {
        double height = 0.0;
        for (size_t k = rowStarts[r]; k < rowStarts[r + 1]; ++k)
            height = std::max(height, BoxOf(placedPieces[k].Piece.Outline).MaxY);
        if (!rowTop.empty())
            length += spacing;
        length += height;
        rowTop.push_back(length);
    }
    for (size_t r = 0; r < rowCount; ++r) {
        const double base = length - rowTop[r];
        for (size_t k = rowStarts[r]; k < rowStarts[r + 1]; ++k) {
            CPlacedPiece& placed = placedPieces[k];
            MoveOutline(placed.Piece.Outline, 0.0, base);
            placed.LabelAt = OutlineCentre(placed.Piece.Outline);
            area += std::fabs(SignedArea(placed.Piece.Outline));
        }
    }
    if (progress)
        progress(placedCount, total);
    return true;
}
