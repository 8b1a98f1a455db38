// A drawing's outline made a profile: its pieces joined end to end, the outline and its axis
// chosen, the curve flattened and its half from the bottom up read as diameters and heights.
#include "profile/Drawing.h"
#include "profile/DrawingTexts.h"

#include "document/SafeFileWrite.h"
#include "units/Constants.h"
#include "units/Dimension.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace {

constexpr std::uintmax_t LargestDrawingBytes = std::uintmax_t(64) << 20;
constexpr double MaxDrawingInches = 100000.0;

std::string Formatted(const char* text, const std::string& a = "", const std::string& b = "",
                      const std::string& c = "") {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, text, a.c_str(), b.c_str(), c.c_str());
    return buffer;
}

// A coordinate of the drawing as the messages give it: enough digits to find the place.
std::string Coordinate(double value) {
    return FixedNumber(value, 3);
}

struct Box {
    double MinX = HUGE_VAL, MinY = HUGE_VAL, MaxX = -HUGE_VAL, MaxY = -HUGE_VAL;
    void Add(const DrawnPoint& p) {
        MinX = std::min(MinX, p.X);
        MinY = std::min(MinY, p.Y);
        MaxX = std::max(MaxX, p.X);
        MaxY = std::max(MaxY, p.Y);
    }
    double Width() const { return MaxX - MinX; }
    double Height() const { return MaxY - MinY; }
};

Box BoxOf(const std::vector<DrawnSegment>& segments) {
    Box box;
    for (const DrawnSegment& s : segments)
        for (int k = 0; k <= s.Degree; ++k)
            box.Add(s.P[k]);
    return box;
}

double Distance(const DrawnPoint& a, const DrawnPoint& b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

DrawnSegment Reversed(const DrawnSegment& s) {
    DrawnSegment r = s;
    for (int k = 0; k <= s.Degree; ++k)
        r.P[k] = s.P[s.Degree - k];
    return r;
}

DrawnPoint Mid(const DrawnPoint& a, const DrawnPoint& b) {
    return {(a.X + b.X) / 2.0, (a.Y + b.Y) / 2.0};
}

// The distance of p from the segment from a to b.
double FromChord(const DrawnPoint& p, const DrawnPoint& a, const DrawnPoint& b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    double t = 0.0;
    if (length2 > 0.0)
        t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// A Bezier curve flattened by halving it until its control points lie within flat of its chord,
// which bounds the curve's own distance from the chord: the end points of the parts appended.
void Flatten(const DrawnSegment& s, double flat, int depth, std::vector<DrawnPoint>& out) {
    bool straight = true;
    for (int k = 1; k < s.Degree && straight; ++k)
        straight = FromChord(s.P[k], s.P[0], s.P[s.Degree]) <= flat;
    if (straight || depth >= 30) {
        out.push_back(s.End());
        return;
    }
    // de Casteljau at the middle.
    DrawnPoint level[4][4];
    for (int k = 0; k <= s.Degree; ++k)
        level[0][k] = s.P[k];
    for (int r = 1; r <= s.Degree; ++r)
        for (int k = 0; k + r <= s.Degree; ++k)
            level[r][k] = Mid(level[r - 1][k], level[r - 1][k + 1]);
    DrawnSegment first, second;
    first.Degree = second.Degree = s.Degree;
    for (int k = 0; k <= s.Degree; ++k) {
        first.P[k] = level[k][0];
        second.P[k] = level[s.Degree - k][k];
    }
    Flatten(first, flat, depth + 1, out);
    Flatten(second, flat, depth + 1, out);
}

// A candidate outline: pieces of one source joined end to end.
struct Outline {
    std::string Source;
    std::vector<DrawnSegment> Segments;
    bool Closed = false;
    Box Bounds;
};

// A lone vertical straight line, which may be the axis of a half profile.
bool IsVerticalLine(const DrawnPiece& piece, double eps) {
    if (piece.Closed || piece.Segments.size() != 1 || piece.Segments[0].Degree != 1)
        return false;
    const DrawnSegment& s = piece.Segments[0];
    return std::fabs(s.P[0].X - s.P[1].X) <= eps && std::fabs(s.P[0].Y - s.P[1].Y) > eps;
}

// Joins the open pieces of each source whose ends meet (within eps) into longer outlines; an end
// where three or more meet joins none of them.
class CJoiner {
public:
    CJoiner(const std::vector<const DrawnPiece*>& pieces, double eps) : Pieces(pieces), Eps(eps) {
        for (std::size_t i = 0; i < Pieces.size(); ++i) {
            if (Pieces[i]->Closed)
                continue;
            for (int e = 0; e < 2; ++e)
                Cells[Key(EndPoint(i, e))].push_back(2 * i + static_cast<std::size_t>(e));
        }
    }

    // How many ends of other pieces of the same source meet this point.
    std::size_t Meeting(const DrawnPoint& p, const std::string& source, std::size_t self) const {
        std::size_t count = 0;
        ForNear(p, [&](std::size_t end) {
            if (end / 2 != self && Pieces[end / 2]->Source == source)
                ++count;
        });
        return count;
    }

    std::vector<Outline> Join() const {
        const std::size_t none = static_cast<std::size_t>(-1);
        std::vector<std::size_t> link(2 * Pieces.size(), none);
        for (std::size_t i = 0; i < Pieces.size(); ++i) {
            if (Pieces[i]->Closed)
                continue;
            for (int e = 0; e < 2; ++e) {
                std::vector<std::size_t> near;
                ForNear(EndPoint(i, e), [&](std::size_t end) {
                    if (end != 2 * i + static_cast<std::size_t>(e) &&
                        Pieces[end / 2]->Source == Pieces[i]->Source)
                        near.push_back(end);
                });
                if (near.size() == 1)
                    link[2 * i + static_cast<std::size_t>(e)] = near[0];
            }
        }
        // Only ends that name each other are joined.
        for (std::size_t k = 0; k < link.size(); ++k)
            if (link[k] != none && link[link[k]] != k)
                link[k] = none;
        std::vector<Outline> outlines;
        std::vector<bool> used(Pieces.size(), false);
        auto walk = [&](std::size_t first, int enteredAt) {
            Outline outline;
            outline.Source = Pieces[first]->Source;
            std::size_t i = first;
            int at = enteredAt;
            while (!used[i]) {
                used[i] = true;
                const std::vector<DrawnSegment>& segments = Pieces[i]->Segments;
                if (at == 0) {
                    outline.Segments.insert(outline.Segments.end(), segments.begin(),
                                            segments.end());
                } else {
                    for (auto s = segments.rbegin(); s != segments.rend(); ++s)
                        outline.Segments.push_back(Reversed(*s));
                }
                const std::size_t next = link[2 * i + static_cast<std::size_t>(1 - at)];
                if (next == none)
                    break;
                if (next / 2 == first) {
                    outline.Closed = true;
                    break;
                }
                i = next / 2;
                at = static_cast<int>(next % 2);
            }
            if (!outline.Closed && !outline.Segments.empty() &&
                Distance(outline.Segments.front().Start(), outline.Segments.back().End()) <= Eps)
                outline.Closed = true;
            outlines.push_back(std::move(outline));
        };
        for (std::size_t i = 0; i < Pieces.size(); ++i) {
            if (Pieces[i]->Closed) {
                used[i] = true;
                Outline outline;
                outline.Source = Pieces[i]->Source;
                outline.Segments = Pieces[i]->Segments;
                outline.Closed = true;
                outlines.push_back(std::move(outline));
            }
        }
        // Chains from a free end first, then the rings that are left.
        for (std::size_t i = 0; i < Pieces.size(); ++i) {
            if (used[i])
                continue;
            if (link[2 * i] == none)
                walk(i, 0);
            else if (link[2 * i + 1] == none)
                walk(i, 1);
        }
        for (std::size_t i = 0; i < Pieces.size(); ++i)
            if (!used[i])
                walk(i, 0);
        return outlines;
    }

private:
    struct PairHash {
        std::size_t operator()(const std::pair<long long, long long>& k) const {
            return std::hash<long long>()(k.first * 1000003LL) ^ std::hash<long long>()(k.second);
        }
    };

    DrawnPoint EndPoint(std::size_t piece, int end) const {
        const std::vector<DrawnSegment>& s = Pieces[piece]->Segments;
        return end == 0 ? s.front().Start() : s.back().End();
    }
    std::pair<long long, long long> Key(const DrawnPoint& p) const {
        return {std::llround(p.X / Eps), std::llround(p.Y / Eps)};
    }
    template <class F> void ForNear(const DrawnPoint& p, F f) const {
        const auto key = Key(p);
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                auto cell = Cells.find({key.first + dx, key.second + dy});
                if (cell == Cells.end())
                    continue;
                for (std::size_t end : cell->second)
                    if (Distance(EndPoint(end / 2, static_cast<int>(end % 2)), p) <= Eps)
                        f(end);
            }
        }
    }

    const std::vector<const DrawnPiece*>& Pieces;
    double Eps;
    std::unordered_map<std::pair<long long, long long>, std::vector<std::size_t>, PairHash> Cells;
};

// The points of a polyline that it cannot do without: each point left out lies within tol of
// the chord that passes it (Douglas and Peucker's halving), so that a curve read as many short
// lines (a DXF spline, a traced outline) takes no more points than its shape needs.
std::vector<DrawnPoint> Simplified(const std::vector<DrawnPoint>& points, double tol) {
    const std::size_t n = points.size();
    if (n <= 2)
        return points;
    std::vector<bool> keep(n, false);
    keep[0] = keep[n - 1] = true;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        double farthest = -1.0;
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const double d = FromChord(points[i], points[a], points[b]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > tol) {
            keep[at] = true;
            spans.push_back({a, at});
            spans.push_back({at, b});
        }
    }
    std::vector<DrawnPoint> kept;
    for (std::size_t i = 0; i < n; ++i)
        if (keep[i])
            kept.push_back(points[i]);
    return kept;
}

// The outline as a polyline within flat of it: half of that for the curves, half for the points
// left out.
std::vector<DrawnPoint> Flattened(const Outline& outline, double flat) {
    std::vector<DrawnPoint> points;
    points.push_back(outline.Segments.front().Start());
    for (const DrawnSegment& s : outline.Segments)
        Flatten(s, flat / 2.0, 0, points);
    points = Simplified(points, flat / 2.0);
    if (outline.Closed && points.size() > 1)
        points.pop_back();
    return points;
}

// A point of the half profile: the distance from the axis, the height, and where it is drawn.
struct HalfPoint {
    double R = 0.0;
    double Z = 0.0;
    DrawnPoint At;
};

// The right half of a closed outline from its lowest point to its highest, or an open outline
// from its lower end up, as distances from the axis.
std::vector<HalfPoint> HalfOf(const std::vector<DrawnPoint>& points, bool closed, double axis,
                              double jitter) {
    std::vector<DrawnPoint> chain;
    if (closed) {
        const std::size_t n = points.size();
        std::size_t low = 0, high = 0;
        for (std::size_t i = 1; i < n; ++i) {
            const DrawnPoint& p = points[i];
            // Of the points at the lowest (highest) level the outermost, so that a flat foot or
            // rim is not part of the wall.
            if (p.Y < points[low].Y - jitter ||
                (p.Y <= points[low].Y + jitter && p.X > points[low].X))
                low = i;
            if (p.Y > points[high].Y + jitter ||
                (p.Y >= points[high].Y - jitter && p.X > points[high].X))
                high = i;
        }
        // The two ways round from the lowest point to the highest; the right half is the one
        // whose wall lies farther right, weighed by length.
        std::vector<DrawnPoint> ways[2];
        double moment[2] = {0.0, 0.0};
        for (int w = 0; w < 2; ++w) {
            std::size_t i = low;
            ways[w].push_back(points[i]);
            while (i != high) {
                i = w == 0 ? (i + 1) % n : (i + n - 1) % n;
                const DrawnPoint& a = ways[w].back();
                const DrawnPoint& b = points[i];
                moment[w] += Distance(a, b) * ((a.X + b.X) / 2.0 - axis);
                ways[w].push_back(b);
            }
        }
        chain = std::move(ways[moment[0] >= moment[1] ? 0 : 1]);
    } else {
        chain = points;
        if (chain.front().Y > chain.back().Y)
            std::reverse(chain.begin(), chain.end());
    }
    std::vector<HalfPoint> half;
    half.reserve(chain.size());
    double side = 1.0;
    if (!closed) {
        double largest = -HUGE_VAL;
        for (const DrawnPoint& p : chain)
            largest = std::max(largest, p.X - axis);
        // A half profile drawn left of its axis.
        if (largest <= jitter)
            side = -1.0;
    }
    for (const DrawnPoint& p : chain)
        half.push_back({side * (p.X - axis), p.Y, p});
    return half;
}

} // namespace

void AppendArc(std::vector<DrawnSegment>& segments, DrawnPoint c, double rx, double ry,
               double rotation, double a0, double a1) {
    const double sweep = a1 - a0;
    if (!std::isfinite(sweep) || sweep == 0.0 || !std::isfinite(rx) || !std::isfinite(ry))
        return;
    const int parts =
        std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (Units::ExactPi / 6.0))));
    const double step = sweep / parts;
    // The handle length of the cubic nearest a circular arc of that step.
    const double handle = 4.0 / 3.0 * std::tan(step / 4.0);
    const double cr = std::cos(rotation), sr = std::sin(rotation);
    auto map = [&](double x, double y) {
        return DrawnPoint{c.X + cr * rx * x - sr * ry * y, c.Y + sr * rx * x + cr * ry * y};
    };
    for (int k = 0; k < parts; ++k) {
        const double t0 = a0 + step * k, t1 = k + 1 == parts ? a1 : a0 + step * (k + 1);
        const double x0 = std::cos(t0), y0 = std::sin(t0), x1 = std::cos(t1), y1 = std::sin(t1);
        DrawnSegment s;
        s.Degree = 3;
        s.P[0] = map(x0, y0);
        s.P[1] = map(x0 - handle * y0, y0 + handle * x0);
        s.P[2] = map(x1 + handle * y1, y1 - handle * x1);
        s.P[3] = map(x1, y1);
        segments.push_back(s);
    }
}

bool ProfileOfDrawing(const DrawnFile& file, const DrawingOptions& options, DrawnProfile& profile,
                      std::string& message) {
    if (!options.Source.empty() && !options.SourceKind.empty() &&
        options.SourceKind != file.SourceKind) {
        message = DrawingTexts::WrongSourceKind;
        return false;
    }
    Box all;
    for (const DrawnPiece& piece : file.Pieces) {
        for (const DrawnSegment& s : piece.Segments) {
            for (int k = 0; k <= s.Degree; ++k) {
                if (!std::isfinite(s.P[k].X) || !std::isfinite(s.P[k].Y)) {
                    message = DrawingTexts::NotFinite;
                    return false;
                }
                all.Add(s.P[k]);
            }
        }
    }
    const double size = std::max(all.Width(), all.Height());
    if (file.Pieces.empty() || !(size > 0.0)) {
        message = DrawingTexts::NoOutline;
        return false;
    }
    if (!std::isfinite(size)) {
        message = DrawingTexts::NotFinite;
        return false;
    }
    // Ends closer than this meet; heights closer than the jitter are one level.
    const double eps = size * 1e-6;
    const double jitter = size * 1e-7;

    // Vertical lines are axes, unless they belong to the outline: both ends meet other pieces
    // of their source (the side of a drawn rectangle), or one does and the line is short beside
    // what its source spans (the upright foot of a half profile). An axis drawn up to the pole
    // of a dome meets the outline at one end, but runs its whole height.
    std::map<std::string, Box> sourceBounds;
    for (const DrawnPiece& piece : file.Pieces)
        for (const DrawnSegment& s : piece.Segments)
            for (int k = 0; k <= s.Degree; ++k)
                sourceBounds[piece.Source].Add(s.P[k]);
    std::vector<const DrawnPiece*> others, verticals;
    for (const DrawnPiece& piece : file.Pieces)
        (IsVerticalLine(piece, eps) ? verticals : others).push_back(&piece);
    std::vector<const DrawnPiece*> axes;
    {
        const CJoiner joiner(others, eps);
        std::vector<const DrawnPiece*> sides;
        for (const DrawnPiece* v : verticals) {
            const DrawnSegment& s = v->Segments[0];
            const int meeting = (joiner.Meeting(s.P[0], v->Source, others.size()) > 0 ? 1 : 0) +
                                (joiner.Meeting(s.P[1], v->Source, others.size()) > 0 ? 1 : 0);
            const bool tall =
                std::fabs(s.P[1].Y - s.P[0].Y) >= 0.9 * sourceBounds[v->Source].Height();
            const bool side = meeting == 2 || (meeting == 1 && !tall);
            (side ? sides : axes).push_back(v);
        }
        others.insert(others.end(), sides.begin(), sides.end());
    }
    std::vector<Outline> outlines = CJoiner(others, eps).Join();
    // Only vertical lines: one of them is the outline, about x = 0.
    if (outlines.empty()) {
        outlines = CJoiner(axes, eps).Join();
        axes.clear();
    }
    for (Outline& outline : outlines)
        outline.Bounds = BoxOf(outline.Segments);

    auto larger = [](const Outline& a, const Outline& b) {
        const double areaA = a.Bounds.Width() * a.Bounds.Height();
        const double areaB = b.Bounds.Width() * b.Bounds.Height();
        if (areaA != areaB)
            return areaA > areaB;
        return a.Bounds.Width() + a.Bounds.Height() > b.Bounds.Width() + b.Bounds.Height();
    };
    const Outline* chosen = nullptr;
    for (const Outline& outline : outlines) {
        if (!options.Source.empty() && outline.Source != options.Source)
            continue;
        if (chosen == nullptr || larger(outline, *chosen))
            chosen = &outline;
    }
    if (chosen == nullptr) {
        std::vector<std::string> names;
        for (const Outline& outline : outlines)
            if (std::find(names.begin(), names.end(), outline.Source) == names.end())
                names.push_back(outline.Source);
        std::string list;
        for (std::size_t i = 0; i < names.size() && i < 12; ++i)
            list +=
                (i > 0 ? ", '" : "'") + (names[i].empty() ? DrawingTexts::Unnamed : names[i]) + "'";
        if (names.size() > 12)
            list += ", ...";
        message = Formatted(DrawingTexts::NoSuchSource, file.SourceKind, options.Source, list);
        return false;
    }
    const std::string name = chosen->Source.empty() ? DrawingTexts::Unnamed : chosen->Source;
    char taken[512];
    if (outlines.size() > 1 && options.Source.empty())
        std::snprintf(taken, sizeof taken, DrawingTexts::Taken, file.SourceKind.c_str(),
                      name.c_str(), static_cast<int>(outlines.size()));
    else
        std::snprintf(taken, sizeof taken, DrawingTexts::TakenOnly, file.SourceKind.c_str(),
                      name.c_str());

    // The axis: the closed outline's vertical centre line, or the axis line drawn beside the
    // half profile (of its own source first, else the nearest), or x = 0.
    double axis = 0.0;
    if (chosen->Closed) {
        axis = (chosen->Bounds.MinX + chosen->Bounds.MaxX) / 2.0;
    } else if (!axes.empty()) {
        const double middle = (chosen->Bounds.MinX + chosen->Bounds.MaxX) / 2.0;
        const DrawnPiece* best = nullptr;
        for (const DrawnPiece* a : axes) {
            auto rank = [&](const DrawnPiece* p) {
                return std::make_pair(p->Source != chosen->Source,
                                      std::fabs(p->Segments[0].P[0].X - middle));
            };
            if (best == nullptr || rank(a) < rank(best))
                best = a;
        }
        axis = best->Segments[0].P[0].X;
    }

    // The scale: the drawing's units, or the one that gives the profile the height asked for
    // (measured on a first, coarse flattening).
    double scale = file.UnitInches;
    if (options.Height > 0.0) {
        const std::vector<DrawnPoint> rough = Flattened(*chosen, size * 1e-5);
        double low = HUGE_VAL, high = -HUGE_VAL;
        for (const DrawnPoint& p : rough) {
            low = std::min(low, p.Y);
            high = std::max(high, p.Y);
        }
        if (!(high - low > jitter)) {
            message = DrawingTexts::NoHeight;
            return false;
        }
        scale = options.Height / (high - low);
    }
    if (!(scale > 0.0)) {
        message = DrawingTexts::NoUnits;
        return false;
    }
    if (!std::isfinite(scale) || size * scale > MaxDrawingInches) {
        message = DrawingTexts::TooLarge;
        return false;
    }

    double flat = options.Flatness > 0.0 ? options.Flatness : 0.001;
    for (int attempt = 0;; ++attempt) {
        const std::vector<DrawnPoint> points = Flattened(*chosen, flat / scale);
        const std::vector<HalfPoint> half =
            HalfOf(points, chosen->Closed && points.size() >= 3, axis, jitter);
        const double bottom = half.front().Z;
        auto where = [&](const char* text, const HalfPoint& p) {
            return Formatted(text, Coordinate(p.At.X), Coordinate(file.YDown ? -p.At.Y : p.At.Y),
                             FixedNumber((p.Z - bottom) * scale, 3));
        };
        if (!(half.back().Z - bottom > jitter)) {
            message = DrawingTexts::NoHeight;
            return false;
        }
        // Level runs at the foot and the rim (a base line or a lid drawn to the axis) keep
        // their outermost point; elsewhere the outline must rise all the way.
        // The lowest and highest point from each one on, to tell a level rim from a ledge.
        std::vector<double> lowestOn(half.size()), highestOn(half.size());
        for (std::size_t i = half.size(); i-- > 0;) {
            const bool last = i + 1 == half.size();
            lowestOn[i] = last ? half[i].Z : std::min(half[i].Z, lowestOn[i + 1]);
            highestOn[i] = last ? half[i].Z : std::max(half[i].Z, highestOn[i + 1]);
        }
        std::vector<HalfPoint> rising;
        for (std::size_t i = 0; i < half.size(); ++i) {
            const HalfPoint& p = half[i];
            if (p.R < -jitter * 10.0) {
                message = where(DrawingTexts::CrossesAxis, p);
                return false;
            }
            if (rising.empty()) {
                rising.push_back(p);
                continue;
            }
            HalfPoint& last = rising.back();
            if (p.Z < last.Z - jitter) {
                message = where(DrawingTexts::Undercut, p);
                return false;
            }
            if (p.Z <= last.Z + jitter) {
                const bool foot = rising.size() == 1;
                const bool rim = lowestOn[i] >= p.Z - jitter && highestOn[i] <= p.Z + jitter;
                if (foot) {
                    if (p.R > last.R)
                        last = p;
                    continue;
                }
                if (rim)
                    break;
                if (std::fabs(p.R - last.R) > eps) {
                    message = where(DrawingTexts::Ledge, p);
                    return false;
                }
                continue;
            }
            rising.push_back(p);
        }
        if (rising.size() < 2) {
            message = DrawingTexts::NoHeight;
            return false;
        }
        if (rising.size() > options.MaxPoints) {
            if (attempt >= 40) {
                char text[512];
                std::snprintf(text, sizeof text, DrawingTexts::TooDetailed,
                              FixedNumber(flat, 4).c_str(), static_cast<int>(options.MaxPoints));
                message = text;
                return false;
            }
            flat *= 2.0;
            continue;
        }
        profile.Points.clear();
        for (const HalfPoint& p : rising)
            profile.Points.push_back({2.0 * std::max(0.0, p.R) * scale, (p.Z - bottom) * scale});
        // Held to the height asked for, free of the rounding of the scale.
        if (options.Height > 0.0)
            profile.Points.back().Height = options.Height;
        profile.Taken = taken;
        profile.Flatness = flat;
        return true;
    }
}

bool DrawingProfileFromBytes(const std::string& bytes, const DrawingOptions& options,
                             DrawnProfile& profile, std::string& message) {
    std::size_t start = 0;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        start = 3;
    const std::size_t first = bytes.find_first_not_of(" \t\r\n", start);
    DrawnFile file;
    bool read = false;
    if (first != std::string::npos && bytes[first] == '<') {
        read = ReadSvgDrawing(bytes, file, message);
    } else {
        // A DXF file opens with the group code 0 (or 999, a comment) on a line of its own.
        const std::size_t lineEnd = bytes.find('\n', first == std::string::npos ? 0 : first);
        const std::string code =
            first == std::string::npos ? std::string() : bytes.substr(first, lineEnd - first);
        const std::string trimmed = code.substr(0, code.find_last_not_of(" \t\r") + 1);
        if (trimmed != "0" && trimmed != "999") {
            message = Formatted(DrawingTexts::NeitherSvgNorDxf, "The file");
            return false;
        }
        read = ReadDxfDrawing(bytes, file, message);
    }
    return read && ProfileOfDrawing(file, options, profile, message);
}

bool ReadDrawingProfile(const std::string& path, const DrawingOptions& options,
                        DrawnProfile& profile, std::string& message) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (!error && bytes > LargestDrawingBytes) {
        message = Formatted(DrawingTexts::TooLargeFile, path);
        return false;
    }
    std::string content;
    if (!ReadWholeFile(path, content, message))
        return false;
    if (!DrawingProfileFromBytes(content, options, profile, message)) {
        const std::string neither = Formatted(DrawingTexts::NeitherSvgNorDxf, "The file");
        if (message == neither)
            message = Formatted(DrawingTexts::NeitherSvgNorDxf, path);
        return false;
    }
    return true;
}
