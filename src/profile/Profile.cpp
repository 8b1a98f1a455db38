// Profile curves: the standard shapes and the natural cubic spline through points.
#include "profile/Profile.h"

#include "model/TileSolver.h"
#include "profile/ProfileTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct InterpolationNameEntry {
    ProfileInterpolation Interpolation;
    const char* Name;
};

const InterpolationNameEntry InterpolationNames[] = {
    {ProfileInterpolation::Natural, "natural"},
    {ProfileInterpolation::Pchip, "pchip"},
    {ProfileInterpolation::Linear, "linear"},
};

struct KindName {
    ProfileKind Kind;
    const char* Name;
};

const KindName KindNames[] = {
    {ProfileKind::Cylinder, "cylinder"}, {ProfileKind::Cone, "cone"},
    {ProfileKind::Sphere, "sphere"},     {ProfileKind::Bell, "bell"},
    {ProfileKind::Tulip, "tulip"},       {ProfileKind::Points, "points"},
};

constexpr std::size_t MaxProfilePoints = 1000;

// Sizes beyond any vessel, whose squares would still be far from overflowing.
constexpr double MaxProfileSize = 100000.0;

// How far the bell's wall leans away from the straight line between its ends: 0 is a cone, and
// below 1 the diameter keeps falling (or rising) all the way up.
constexpr double BellLean = 0.8;

std::string WithNumbers(const char* text, int first, int second = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, text, first, second);
    return buffer;
}

bool Finite(double value) {
    return std::isfinite(value);
}

// The cubic of piece i as a + b u + c u^2 + d u^3 with u the height above knot i: the one with
// the knots' diameters and the given slopes at both ends.
struct CubicPiece {
    double A, B, C, D, Width;
};

CubicPiece Piece(const std::vector<ProfilePoint>& knots, const std::vector<double>& slopes,
                 std::size_t i) {
    const double h = knots[i + 1].Height - knots[i].Height;
    const double y0 = knots[i].Diameter, y1 = knots[i + 1].Diameter;
    const double secant = (y1 - y0) / h, s0 = slopes[i], s1 = slopes[i + 1];
    return {y0, s0, (3.0 * secant - 2.0 * s0 - s1) / h, (s0 + s1 - 2.0 * secant) / (h * h), h};
}

// Slopes of the natural cubic spline: second derivatives m with m0 = m(n-1) = 0 from the
// tridiagonal system h(i-1) m(i-1) + 2 (h(i-1) + h(i)) m(i) + h(i) m(i+1) =
// 6 (secant(i) - secant(i-1)), solved by forward elimination and back substitution, and from
// them the slope at each knot.
std::vector<double> NaturalSlopes(const std::vector<ProfilePoint>& knots) {
    const std::size_t n = knots.size();
    std::vector<double> m(n, 0.0);
    if (n > 2) {
        std::vector<double> diag(n, 0.0), rhs(n, 0.0);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const double h0 = knots[i].Height - knots[i - 1].Height;
            const double h1 = knots[i + 1].Height - knots[i].Height;
            diag[i] = 2.0 * (h0 + h1);
            rhs[i] = 6.0 * ((knots[i + 1].Diameter - knots[i].Diameter) / h1 -
                            (knots[i].Diameter - knots[i - 1].Diameter) / h0);
        }
        for (std::size_t i = 2; i + 1 < n; ++i) {
            const double h = knots[i].Height - knots[i - 1].Height;
            const double f = h / diag[i - 1];
            diag[i] -= f * h;
            rhs[i] -= f * rhs[i - 1];
        }
        for (std::size_t i = n - 2; i >= 1; --i) {
            const double h = knots[i + 1].Height - knots[i].Height;
            m[i] = (rhs[i] - h * m[i + 1]) / diag[i];
        }
    }
    std::vector<double> slopes(n, 0.0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double h = knots[i + 1].Height - knots[i].Height;
        slopes[i] =
            (knots[i + 1].Diameter - knots[i].Diameter) / h - h * (2.0 * m[i] + m[i + 1]) / 6.0;
    }
    const double h = knots[n - 1].Height - knots[n - 2].Height;
    slopes[n - 1] =
        (knots[n - 1].Diameter - knots[n - 2].Diameter) / h + h * (m[n - 2] + 2.0 * m[n - 1]) / 6.0;
    return slopes;
}

bool SameSign(double a, double b) {
    return (a > 0.0 && b > 0.0) || (a < 0.0 && b < 0.0);
}

// Slopes of the monotone piecewise cubic Hermite curve (Fritsch and Carlson's conditions, with
// the weighted harmonic mean of the neighbouring secants inside and a shape-keeping
// three-point slope at the ends): 0 at a knot where the secants change direction, so that no
// piece leaves the diameters of its two knots.
std::vector<double> PchipSlopes(const std::vector<ProfilePoint>& knots) {
    const std::size_t n = knots.size();
    std::vector<double> h(n - 1), secant(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        h[i] = knots[i + 1].Height - knots[i].Height;
        secant[i] = (knots[i + 1].Diameter - knots[i].Diameter) / h[i];
    }
    std::vector<double> slopes(n, 0.0);
    if (n == 2) {
        slopes[0] = slopes[1] = secant[0];
        return slopes;
    }
    for (std::size_t k = 1; k + 1 < n; ++k) {
        if (SameSign(secant[k - 1], secant[k])) {
            const double w1 = 2.0 * h[k] + h[k - 1], w2 = h[k] + 2.0 * h[k - 1];
            slopes[k] = (w1 + w2) / (w1 / secant[k - 1] + w2 / secant[k]);
        }
    }
    auto end = [](double h0, double h1, double d0, double d1) {
        double s = ((2.0 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
        if (!SameSign(s, d0))
            s = 0.0;
        else if (!SameSign(d0, d1) && std::fabs(s) > std::fabs(3.0 * d0))
            s = 3.0 * d0;
        return s;
    };
    slopes[0] = end(h[0], h[1], secant[0], secant[1]);
    slopes[n - 1] = end(h[n - 2], h[n - 3], secant[n - 2], secant[n - 3]);
    return slopes;
}

// Piece i of the curve: a straight piece has the slope of its own secant, which differs at a
// knot from one side to the other.
CubicPiece PieceOf(const std::vector<ProfilePoint>& knots, const std::vector<double>& slopes,
                   ProfileInterpolation interpolation, std::size_t i) {
    if (interpolation != ProfileInterpolation::Linear)
        return Piece(knots, slopes, i);
    const double h = knots[i + 1].Height - knots[i].Height;
    return {knots[i].Diameter, (knots[i + 1].Diameter - knots[i].Diameter) / h, 0.0, 0.0, h};
}

double Evaluate(const CubicPiece& p, double u) {
    return p.A + u * (p.B + u * (p.C + u * p.D));
}

// The least and the largest value of a piece over its width: at an end or where its slope is 0.
void PieceRange(const CubicPiece& p, double& least, double& largest) {
    least = std::min(Evaluate(p, 0.0), Evaluate(p, p.Width));
    largest = std::max(Evaluate(p, 0.0), Evaluate(p, p.Width));
    // Slope b + 2cu + 3du^2.
    const double qa = 3.0 * p.D, qb = 2.0 * p.C, qc = p.B;
    std::vector<double> roots;
    if (std::fabs(qa) < 1e-300) {
        if (std::fabs(qb) > 1e-300)
            roots.push_back(-qc / qb);
    } else {
        const double disc = qb * qb - 4.0 * qa * qc;
        if (disc >= 0.0) {
            const double s = std::sqrt(disc);
            roots.push_back((-qb + s) / (2.0 * qa));
            roots.push_back((-qb - s) / (2.0 * qa));
        }
    }
    for (double u : roots) {
        if (u > 0.0 && u < p.Width) {
            least = std::min(least, Evaluate(p, u));
            largest = std::max(largest, Evaluate(p, u));
        }
    }
}

} // namespace

const char* ProfileKindName(ProfileKind kind) {
    for (const KindName& k : KindNames)
        if (k.Kind == kind)
            return k.Name;
    return "";
}

bool ProfileKindFromName(const std::string& name, ProfileKind& kind) {
    for (const KindName& k : KindNames) {
        if (name == k.Name) {
            kind = k.Kind;
            return true;
        }
    }
    return false;
}

const char* InterpolationName(ProfileInterpolation interpolation) {
    for (const InterpolationNameEntry& e : InterpolationNames)
        if (e.Interpolation == interpolation)
            return e.Name;
    return "";
}

bool InterpolationFromName(const std::string& name, ProfileInterpolation& interpolation) {
    for (const InterpolationNameEntry& e : InterpolationNames) {
        if (name == e.Name) {
            interpolation = e.Interpolation;
            return true;
        }
    }
    return false;
}

bool CProfile::SetStandard(ProfileKind kind, double height, double bottom, double top,
                           std::string& message) {
    if (kind == ProfileKind::Points) {
        message = ProfileTexts::TooFewPoints;
        return false;
    }
    if (kind == ProfileKind::Cylinder)
        top = bottom;
    if (!Finite(height) || !Finite(bottom) || !Finite(top)) {
        message = ProfileTexts::NotFinite;
        return false;
    }
    if (height <= 0.0) {
        message = ProfileTexts::HeightNotPositive;
        return false;
    }
    if (height > MaxProfileSize || bottom > MaxProfileSize || top > MaxProfileSize) {
        message = ProfileTexts::TooLarge;
        return false;
    }
    if (bottom < 0.0 || top < 0.0) {
        message = ProfileTexts::DiameterNegative;
        return false;
    }
    // A sphere through two points on the axis is still a ball; every other kind would be a line.
    if (kind != ProfileKind::Sphere && bottom == 0.0 && top == 0.0) {
        message = ProfileTexts::BothDiametersZero;
        return false;
    }
    ProfileType = kind;
    TotalHeight = height;
    Bottom = bottom;
    Top = top;
    Knots.clear();
    Slopes.clear();
    // The circle about (0, CentreZ) through (bottom/2, 0) and (top/2, height).
    const double rb = bottom / 2.0, rt = top / 2.0;
    CentreZ = (rt * rt + height * height - rb * rb) / (2.0 * height);
    RadiusSquared = rb * rb + CentreZ * CentreZ;
    return true;
}

bool CProfile::SetPoints(const std::vector<ProfilePoint>& points, std::string& message,
                         ProfileInterpolation interpolation) {
    if (points.size() < 2) {
        message = ProfileTexts::TooFewPoints;
        return false;
    }
    if (points.size() > MaxProfilePoints) {
        message = ProfileTexts::TooManyPoints;
        return false;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!Finite(points[i].Diameter) || !Finite(points[i].Height)) {
            message = ProfileTexts::NotFinite;
            return false;
        }
        if (std::fabs(points[i].Diameter) > MaxProfileSize ||
            std::fabs(points[i].Height) > MaxProfileSize) {
            message = ProfileTexts::TooLarge;
            return false;
        }
    }
    // Points are numbered from 1 in the messages, as a user counts them in a list.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].Diameter < 0.0) {
            message = WithNumbers(ProfileTexts::PointNegative, static_cast<int>(i + 1));
            return false;
        }
        if (i > 0 && !(points[i].Height > points[i - 1].Height)) {
            message = WithNumbers(ProfileTexts::PointsOutOfOrder, static_cast<int>(i + 1),
                                  static_cast<int>(i));
            return false;
        }
    }
    const double height = points.back().Height - points.front().Height;
    if (!Finite(height)) {
        message = ProfileTexts::NotFinite;
        return false;
    }
    bool allZero = true;
    for (const ProfilePoint& p : points)
        allZero = allZero && p.Diameter == 0.0;
    if (allZero) {
        message = ProfileTexts::BothDiametersZero;
        return false;
    }

    std::vector<ProfilePoint> knots(points);
    const double foot = points.front().Height;
    for (ProfilePoint& p : knots)
        p.Height -= foot;
    const std::size_t n = knots.size();
    std::vector<double> slopes =
        interpolation == ProfileInterpolation::Natural ? NaturalSlopes(knots)
        : interpolation == ProfileInterpolation::Pchip ? PchipSlopes(knots)
                                                       // Straight pieces take their own secants.
                                                       : std::vector<double>(n, 0.0);
    double largest = 0.0;
    for (const ProfilePoint& p : knots)
        largest = std::max(largest, p.Diameter);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double least = 0.0, most = 0.0;
        PieceRange(PieceOf(knots, slopes, interpolation, i), least, most);
        if (!Finite(least) || !Finite(most)) {
            message = ProfileTexts::NotFinite;
            return false;
        }
        if (least < -1e-9 * std::max(1.0, largest)) {
            message = WithNumbers(ProfileTexts::SplineBelowZero, static_cast<int>(i + 1),
                                  static_cast<int>(i + 2));
            return false;
        }
        // Points very close in height can throw the curve far out between them.
        if (most > MaxProfileSize) {
            message = WithNumbers(ProfileTexts::SplineTooLarge, static_cast<int>(i + 1),
                                  static_cast<int>(i + 2));
            return false;
        }
    }
    ProfileType = ProfileKind::Points;
    TotalHeight = height;
    Bottom = knots.front().Diameter;
    Top = knots.back().Diameter;
    Knots = std::move(knots);
    Slopes = std::move(slopes);
    Between = interpolation;
    return true;
}

double CProfile::SplineDiameter(double z) const {
    // The piece whose span holds z: the last knot not above it.
    auto above = std::upper_bound(Knots.begin(), Knots.end(), z,
                                  [](double h, const ProfilePoint& p) { return h < p.Height; });
    std::size_t i = static_cast<std::size_t>(above - Knots.begin());
    i = i == 0 ? 0 : i - 1;
    if (i + 1 >= Knots.size())
        return Knots.back().Diameter;
    return Evaluate(PieceOf(Knots, Slopes, Between, i), z - Knots[i].Height);
}

double CProfile::Diameter(double z) const {
    if (!(z > 0.0))
        z = 0.0;
    if (z > TotalHeight)
        z = TotalHeight;
    // The ends are returned as given, free of the rounding of the formulas below.
    if (z == 0.0)
        return Bottom;
    if (z == TotalHeight)
        return Top;
    const double t = z / TotalHeight;
    double d = 0.0;
    switch (ProfileType) {
    case ProfileKind::Cylinder:
        d = Bottom;
        break;
    case ProfileKind::Cone:
        d = Bottom + (Top - Bottom) * t;
        break;
    case ProfileKind::Sphere: {
        const double dz = z - CentreZ;
        d = 2.0 * std::sqrt(std::max(0.0, RadiusSquared - dz * dz));
        break;
    }
    case ProfileKind::Bell:
        // The straight line between the ends bent by a whole sine wave: the wall flares out at
        // the lip, stands nearly upright at the waist and rounds over at the crown.
        d = Top + (Bottom - Top) *
                      (1.0 - t - BellLean * std::sin(2.0 * FrustorPi * t) / (2.0 * FrustorPi));
        break;
    case ProfileKind::Tulip:
        // The straight line between the ends with a belly of a quarter of the wider end, widest
        // two thirds of the way up, whose lip turns back in.
        d = Bottom + (Top - Bottom) * t +
            std::max(Bottom, Top) / 4.0 * (27.0 / 4.0) * t * t * (1.0 - t);
        break;
    case ProfileKind::Points:
        d = SplineDiameter(z);
        break;
    }
    return std::max(0.0, d);
}
