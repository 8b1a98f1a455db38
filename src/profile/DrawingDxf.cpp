// The DXF reader of drawings: dxflib reads the entities; lines, polylines with their bulges,
// arcs, circles and splines (NURBS, evaluated here) become the pieces of the drawing, each under
// the name of its layer.
#include "profile/Drawing.h"
#include "profile/DrawingTexts.h"
#include "units/Constants.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Caps two things: the segments kept over the whole file, counted in Keep, and the points of a
// single spline. Passing either sets TooMany, which fails the whole read.
constexpr std::size_t MaxSegments = 2000000;
// Counts a polyline or a spline may announce: dxflib makes room for that many at once.
constexpr long MaxAnnouncedCount = 1000000;
// Bounds the work of SplinePoint, whose nested rounds grow with the square of the degree and run
// for each evaluated point.
constexpr unsigned MaxSplineDegree = 10;

// The text is a printf format with one %s for a. The result is cut at 511 characters, so a long
// exception text is shortened and cannot overrun the buffer.
std::string Formatted(const char* text, const std::string& a) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, text, a.c_str());
    return buffer;
}

// Degree keeps its default of 1, which is what makes End() return P[1].
DrawnSegment Line(DrawnPoint a, DrawnPoint b) {
    DrawnSegment s;
    s.P[0] = a;
    s.P[1] = b;
    return s;
}

// A point of the NURBS curve at parameter u by de Boor's algorithm in homogeneous coordinates.
DrawnPoint SplinePoint(unsigned degree, const std::vector<double>& knots,
                       const std::vector<std::array<double, 3>>& control, double u) {
    const std::size_t n = control.size();
    // Finds the knot span holding u. The search stops at n - 1, so the curve's very end still
    // falls in the last span: with degree 2, four control points and knots 0 0 0 1 2 2 2, both u =
    // 1 and u = 2 give span 3.
    std::size_t span = degree;
    while (span + 1 < n && u >= knots[span + 1])
        ++span;
    std::vector<std::array<double, 3>> d(degree + 1);
    for (unsigned j = 0; j <= degree; ++j) {
        const std::array<double, 3>& c = control[span - degree + j];
        // The coordinates are multiplied by the weight before blending and divided by the blended
        // weight at the end; blending the plain points would lose the effect of the weights.
        d[j] = {c[0] * c[2], c[1] * c[2], c[2]};
    }
    for (unsigned r = 1; r <= degree; ++r) {
        // Runs downwards because d[j] needs d[j - 1] from the previous round, which an upward loop
        // would already have overwritten.
        for (unsigned j = degree; j >= r; --j) {
            const std::size_t i = span - degree + j;
            const double den = knots[i + degree - r + 1] - knots[i];
            // Coinciding knots give a zero denominator; the factor 0 then takes d[j - 1] instead
            // of dividing by zero.
            const double a = den > 0.0 ? (u - knots[i]) / den : 0.0;
            for (int k = 0; k < 3; ++k)
                d[j][k] = (1.0 - a) * d[j - 1][k] + a * d[j][k];
        }
    }
    return {d[degree][0] / d[degree][2], d[degree][1] / d[degree][2]};
}

// Receives dxflib's callbacks. A line, arc or circle becomes a piece at once, but a polyline or
// spline arrives as a header followed by its vertices, knots or control points, so it is gathered
// in members and turned into a piece by Finish when something else begins or the input ends.
class CDxfReader : public DL_CreationAdapter {
public:
    explicit CDxfReader(DrawnFile& file) : File(file) {}

    // Holds the first unusable spline's complaint. One such spline fails the file, even when other
    // entities were read well.
    std::string Problem;
    bool TooMany = false;

    void setVariableInt(const std::string& key, int value, int) override {
        if (key != "$INSUNITS")
            return;
        // The units of the $INSUNITS codes, in inches.
        static const struct {
            int Code;
            double Inches;
        } units[] = {{1, 1.0},
                     {2, 12.0},
                     {4, 1.0 / Units::MmPerInch},
                     {5, 1.0 / Units::CmPerInch},
                     {6, 1000 / Units::MmPerInch},
                     {8, 1e-6},
                     {9, 1e-3},
                     {10, 36.0},
                     {14, 100 / Units::MmPerInch},
                     {3, 63360.0}};
        // A code missing from the table leaves 0, the value that means the file does not state its
        // unit. Code 2, for example, sets 12.0, a foot.
        File.UnitInches = 0.0;
        for (const auto& u : units)
            if (u.Code == value)
                File.UnitInches = u.Inches;
    }

    void addBlock(const DL_BlockData&) override {
        // Finish comes before InBlock is set, so a polyline still pending from outside the block
        // is kept.
        Finish();
        // What a block holds is drawn only where it is inserted.
        InBlock = true;
    }
    void endBlock() override {
        // The reverse order to addBlock's reason: the block's last polyline must be finished while
        // InBlock is still true, so that Keep drops it.
        Finish();
        InBlock = false;
    }
    void endSequence() override { Finish(); }

    void addLine(const DL_LineData& d) override {
        Finish();
        DrawnPiece piece = NewPiece();
        piece.Segments.push_back(Line({d.x1, d.y1}, {d.x2, d.y2}));
        Keep(std::move(piece));
    }
    void addArc(const DL_ArcData& d) override {
        Finish();
        // Angles are in degrees. An arc from 350 to 10 becomes 350 to 370, a sweep of 20; equal
        // angles become a full turn.
        double a0 = d.angle1, a1 = d.angle2;
        // Counter-clockwise from the first angle to the second.
        while (a1 <= a0)
            a1 += 360.0;
        DrawnPiece piece = NewPiece();
        AppendArc(piece.Segments, {d.cx, d.cy}, d.radius, d.radius, 0.0,
                  a0 * Units::ExactPi / 180.0, a1 * Units::ExactPi / 180.0);
        Keep(std::move(piece));
    }
    void addCircle(const DL_CircleData& d) override {
        Finish();
        DrawnPiece piece = NewPiece();
        AppendArc(piece.Segments, {d.cx, d.cy}, d.radius, d.radius, 0.0, 0.0, 2.0 * Units::ExactPi);
        // Set outright, since the computed end at a full turn need not equal the start to the last
        // bit.
        piece.Closed = true;
        Keep(std::move(piece));
    }
    void addPolyline(const DL_PolylineData& d) override {
        Finish();
        Polyline = true;
        // Bit 1 of the flags marks a closed polyline, whose last vertex joins the first.
        PolylineClosed = (d.flags & 1) != 0;
        Vertices.clear();
    }
    // The bulge stored with a vertex shapes the span that leaves it, not the one that arrives.
    void addVertex(const DL_VertexData& d) override {
        if (Polyline)
            Vertices.push_back({d.x, d.y, d.bulge});
    }
    void addSpline(const DL_SplineData& d) override {
        Finish();
        Spline = true;
        SplineDegree = d.degree;
        SplineClosed = (d.flags & 1) != 0;
        Knots.clear();
        Control.clear();
        // Fit points are only counted. The count lets FinishSpline tell an empty spline, which it
        // skips, from one given by fit points alone, which it reports.
        FitPoints = 0;
    }
    void addKnot(const DL_KnotData& d) override {
        if (Spline)
            Knots.push_back(d.k);
    }
    void addFitPoint(const DL_FitPointData&) override {
        if (Spline)
            ++FitPoints;
    }
    void addControlPoint(const DL_ControlPointData& d) override {
        if (Spline)
            Control.push_back({d.x, d.y, d.w});
    }
    // Any other entity ends the polyline or spline before it.
    void addPoint(const DL_PointData&) override { Finish(); }
    void addText(const DL_TextData&) override { Finish(); }
    void addMText(const DL_MTextData&) override { Finish(); }
    void addInsert(const DL_InsertData&) override { Finish(); }
    void addEllipse(const DL_EllipseData&) override { Finish(); }
    void addHatch(const DL_HatchData&) override { Finish(); }
    void addSolid(const DL_SolidData&) override { Finish(); }

    // Clears both flags, even after a rejected spline, so a repeated call does nothing and each
    // entity yields at most one piece.
    void Finish() {
        if (Polyline)
            FinishPolyline();
        if (Spline)
            FinishSpline();
        Polyline = Spline = false;
    }

private:
    struct Vertex {
        double X, Y, Bulge;
    };

    DrawnPiece NewPiece() {
        DrawnPiece piece;
        piece.Source = getAttributes().getLayer();
        return piece;
    }

    void Keep(DrawnPiece piece) {
        // Pieces from blocks leave before the count, so they do not use up the segment limit.
        if (InBlock || piece.Segments.empty() || TooMany)
            return;
        Count += piece.Segments.size();
        if (Count > MaxSegments) {
            TooMany = true;
            return;
        }
        File.Pieces.push_back(std::move(piece));
    }

    void FinishPolyline() {
        DrawnPiece piece = NewPiece();
        const std::size_t n = Vertices.size();
        // Four vertices give four spans when closed and three when open. Zero is handled apart
        // because n - 1 is unsigned and would wrap to a huge count.
        const std::size_t spans = PolylineClosed ? n : (n == 0 ? 0 : n - 1);
        for (std::size_t i = 0; i < spans && n >= 2; ++i) {
            const Vertex& a = Vertices[i];
            // The remainder leads the closing span back to vertex 0.
            const Vertex& b = Vertices[(i + 1) % n];
            BulgeSegment(piece.Segments, {a.X, a.Y}, {b.X, b.Y}, a.Bulge);
        }
        piece.Closed = PolylineClosed;
        Keep(std::move(piece));
    }

    // A polyline's span with a bulge: the arc whose included angle is four times the bulge's
    // arc tangent, counter-clockwise for a positive bulge.
    static void BulgeSegment(std::vector<DrawnSegment>& out, DrawnPoint a, DrawnPoint b,
                             double bulge) {
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double chord = std::sqrt(dx * dx + dy * dy);
        // Written as a negated comparison so that a NaN bulge also counts as straight. Coinciding
        // vertices add no segment.
        if (!(std::fabs(bulge) > 1e-12) || chord == 0.0 || !std::isfinite(bulge)) {
            if (chord > 0.0 || !std::isfinite(chord))
                out.push_back(Line(a, b));
            return;
        }
        // A bulge of 1 gives a half turn, 0.5 about 106 degrees; a negative bulge gives a
        // negative, clockwise sweep.
        const double angle = 4.0 * std::atan(bulge);
        // Signed distance from the chord's middle to the centre, along the chord's left normal.
        // From (0,0) to (2,0) with bulge 0.5 it is 0.75, so the centre is (1, 0.75) and the radius
        // 1.25. A negative bulge puts the centre on the other side.
        const double offset = chord / 2.0 * (1.0 - bulge * bulge) / (2.0 * bulge);
        const DrawnPoint centre{(a.X + b.X) / 2.0 - dy / chord * offset,
                                (a.Y + b.Y) / 2.0 + dx / chord * offset};
        const double radius =
            std::sqrt((a.X - centre.X) * (a.X - centre.X) + (a.Y - centre.Y) * (a.Y - centre.Y));
        const double a0 = std::atan2(a.Y - centre.Y, a.X - centre.X);
        const std::size_t first = out.size();
        AppendArc(out, centre, radius, radius, 0.0, a0, a0 + angle);
        // The arc's computed ends carry rounding errors; putting the exact vertices back makes
        // neighbouring spans meet without a gap.
        if (out.size() > first) {
            out[first].P[0] = a;
            out.back().P[out.back().Degree] = b;
        }
    }

    void FinishSpline() {
        const std::size_t n = Control.size();
        const unsigned p = SplineDegree;
        if (n == 0 && FitPoints == 0)
            return;
        // A cubic with 4 control points needs exactly 8 knots. SplinePoint indexes both arrays
        // without checks and relies on this.
        bool valid = p >= 1 && p <= MaxSplineDegree && n > p && Knots.size() == n + p + 1;
        for (std::size_t i = 0; valid && i < Knots.size(); ++i)
            valid = std::isfinite(Knots[i]) && (i == 0 || Knots[i] >= Knots[i - 1]);
        // Positive weights keep the final division in SplinePoint away from zero.
        for (std::size_t i = 0; valid && i < n; ++i)
            valid = std::isfinite(Control[i][0]) && std::isfinite(Control[i][1]) &&
                    std::isfinite(Control[i][2]) && Control[i][2] > 0.0;
        // The curve runs from Knots[p] to Knots[n], so that range must not be empty. Testing valid
        // first keeps the indices within the array.
        if (!valid || !(Knots[n] > Knots[p])) {
            if (Problem.empty())
                Problem = "a SPLINE has no valid control points and knots (one drawn by fit "
                          "points only is not read)";
            return;
        }
        double size = 0.0;
        for (const auto& c : Control)
            size =
                std::max({size, std::fabs(c[0] - Control[0][0]), std::fabs(c[1] - Control[0][1])});
        // The tolerance follows the spline's own size, since the drawing may be in any unit: a
        // control polygon 100 units wide allows 0.00001.
        const double flat = std::max(size * 1e-7, 1e-300);
        std::vector<DrawnPoint> points;
        // Subdivide continues from the last point in the list, so the start must be there before
        // the first call.
        points.push_back(SplinePoint(p, Knots, Control, Knots[p]));
        // Each knot span in a few steps, each split further where its middle strays from the
        // chord.
        for (std::size_t k = p; k < n; ++k) {
            const double u0 = Knots[k], u1 = Knots[k + 1];
            if (!(u1 > u0))
                continue;
            // Fixed steps first, because an S-shaped span can have its middle right on the chord
            // and would pass the midpoint test unsplit.
            constexpr int Steps = 8;
            for (int s = 0; s < Steps; ++s)
                Subdivide(points, u0 + (u1 - u0) * s / Steps, u0 + (u1 - u0) * (s + 1) / Steps,
                          flat, 0);
            // Checked after each knot span, which can add at most 8 times 65536 points, so the
            // list stays bounded.
            if (points.size() > MaxSegments) {
                TooMany = true;
                return;
            }
        }
        DrawnPiece piece = NewPiece();
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            piece.Segments.push_back(Line(points[i], points[i + 1]));
        const DrawnPoint& first = points.front();
        const DrawnPoint& last = points.back();
        piece.Closed = SplineClosed || (first.X == last.X && first.Y == last.Y);
        Keep(std::move(piece));
    }

    // Requires the last point in the list to be the curve at u0. The left half goes before the
    // right to keep that true, and each unsplit piece adds only its end, so no point is doubled.
    void Subdivide(std::vector<DrawnPoint>& points, double u0, double u1, double flat, int depth) {
        const DrawnPoint a = points.back();
        const DrawnPoint b = SplinePoint(SplineDegree, Knots, Control, u1);
        const DrawnPoint m = SplinePoint(SplineDegree, Knots, Control, (u0 + u1) / 2.0);
        const double ex = m.X - (a.X + b.X) / 2.0, ey = m.Y - (a.Y + b.Y) / 2.0;
        // The depth limit ends the recursion where the tolerance cannot be reached.
        if (depth < 16 && ex * ex + ey * ey > flat * flat) {
            Subdivide(points, u0, (u0 + u1) / 2.0, flat, depth + 1);
            Subdivide(points, (u0 + u1) / 2.0, u1, flat, depth + 1);
            return;
        }
        points.push_back(b);
    }

    // Held by reference: the DrawnFile must outlive the reader.
    DrawnFile& File;
    bool InBlock = false;
    std::size_t Count = 0;
    bool Polyline = false;
    bool PolylineClosed = false;
    std::vector<Vertex> Vertices;
    bool Spline = false;
    bool SplineClosed = false;
    unsigned SplineDegree = 0;
    std::vector<double> Knots;
    std::vector<std::array<double, 3>> Control;
    std::size_t FitPoints = 0;
};

// Removes the padding of group codes and the carriage return that getline leaves on files with
// CRLF line ends.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// dxflib makes room at once for the vertices, knots and control points an entity announces;
// a count far beyond any drawing is refused before it reads the file.
bool AnnouncedCountsFit(const std::string& bytes) {
    // A text DXF alternates a line with a group code and a line with its value; code 0 names the
    // entity that the following pairs describe.
    std::istringstream in(bytes);
    std::string code, value, entity;
    while (std::getline(in, code) && std::getline(in, value)) {
        const std::string c = Trim(code), v = Trim(value);
        if (c == "0") {
            entity = v;
            continue;
        }
        if ((entity == "LWPOLYLINE" && c == "90") ||
            (entity == "SPLINE" && (c == "72" || c == "73" || c == "74"))) {
            // An empty, non-numeric or overflowing value fails the conversion and is refused like
            // a negative or too large count.
            long count = 0;
            const auto read = std::from_chars(v.data(), v.data() + v.size(), count);
            if (read.ec != std::errc() || count < 0 || count > MaxAnnouncedCount)
                return false;
        }
    }
    return true;
}

} // namespace

bool ReadDxfDrawing(const std::string& bytes, DrawnFile& file, std::string& message) {
    file = DrawnFile();
    file.SourceKind = "layer";
    // Has to run before dxf.in, since the room is made during that call.
    if (!AnnouncedCountsFit(bytes)) {
        message = Formatted(DrawingTexts::DxfNotRead, "an entity announces an absurd count");
        return false;
    }
    CDxfReader reader(file);
    bool read = false;
    try {
        std::istringstream in(bytes);
        DL_Dxf dxf;
        read = dxf.in(in, &reader);
        // A polyline or spline that ends the input has nothing after it to finish it.
        reader.Finish();
    } catch (const std::exception& e) {
        // dxflib is not ours; what it throws is reported, never let out.
        message = Formatted(DrawingTexts::DxfNotRead, e.what());
        return false;
    }
    if (!read) {
        message = Formatted(DrawingTexts::DxfNotRead, "it is not a DXF file dxflib can read");
        return false;
    }
    if (!reader.Problem.empty()) {
        message = Formatted(DrawingTexts::DxfNotRead, reader.Problem);
        return false;
    }
    if (reader.TooMany) {
        message = DrawingTexts::TooComplex;
        return false;
    }
    // A readable file without usable entities also succeeds, with Pieces left empty.
    return true;
}
