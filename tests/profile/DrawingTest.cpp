// Drawings read as profiles: the drawn curves (sampled here by our own evaluation of the lines,
// arcs and Bezier curves the fixtures hold) against the points read and the tier ends fitted,
// the size from the drawing's units or the height asked for, and the refusals.
#include "profile/Drawing.h"
#include "profile/DrawingTexts.h"
#include "profile/ProfileFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Mm = 1.0 / 25.4;

// A point of the half profile, in inches: the distance from the axis and the height.
struct RZ {
    double R, Z;
};

using Curve = std::vector<RZ>;

// Our own evaluation of a cubic Bezier curve, densely.
void AddCubic(Curve& curve, RZ p0, RZ p1, RZ p2, RZ p3) {
    for (int k = curve.empty() ? 0 : 1; k <= 4000; ++k) {
        const double t = k / 4000.0, u = 1.0 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        curve.push_back(
            {a * p0.R + b * p1.R + c * p2.R + d * p3.R, a * p0.Z + b * p1.Z + c * p2.Z + d * p3.Z});
    }
}

void AddQuadratic(Curve& curve, RZ p0, RZ p1, RZ p2) {
    for (int k = curve.empty() ? 0 : 1; k <= 4000; ++k) {
        const double t = k / 4000.0, u = 1.0 - t;
        curve.push_back({u * u * p0.R + 2 * u * t * p1.R + t * t * p2.R,
                         u * u * p0.Z + 2 * u * t * p1.Z + t * t * p2.Z});
    }
}

void AddLine(Curve& curve, RZ a, RZ b) {
    for (int k = curve.empty() ? 0 : 1; k <= 400; ++k) {
        const double t = k / 400.0;
        curve.push_back({a.R + (b.R - a.R) * t, a.Z + (b.Z - a.Z) * t});
    }
}

void AddCircleArc(Curve& curve, RZ centre, double radius, double a0, double a1) {
    for (int k = curve.empty() ? 0 : 1; k <= 20000; ++k) {
        const double a = a0 + (a1 - a0) * k / 20000.0;
        curve.push_back({centre.R + radius * std::cos(a), centre.Z + radius * std::sin(a)});
    }
}

double SegmentDistance(RZ p, RZ a, RZ b) {
    const double dr = b.R - a.R, dz = b.Z - a.Z, l2 = dr * dr + dz * dz;
    double t = l2 > 0 ? ((p.R - a.R) * dr + (p.Z - a.Z) * dz) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.R - a.R - t * dr, p.Z - a.Z - t * dz);
}

double FromCurve(const Curve& curve, RZ p) {
    double best = HUGE_VAL;
    for (std::size_t i = 0; i + 1 < curve.size(); ++i)
        best = std::min(best, SegmentDistance(p, curve[i], curve[i + 1]));
    return best;
}

std::string Fixture(const char* name) {
    return std::string(FRUSTOR_TEST_DATA) + "/" + name;
}

// The right half of the bell of drawing-bell-mm.svg as drawn: two cubic curves in millimetres,
// scaled by the group's 1.5.
Curve BellCurve(double scale) {
    auto p = [scale](double x, double y) { return RZ{x * 1.5 * Mm * scale, y * 1.5 * Mm * scale}; };
    Curve curve;
    AddCubic(curve, p(60, 0), p(45, 10), p(35, 35), p(35, 60));
    AddCubic(curve, p(35, 60), p(35, 85), p(20, 100), p(0, 100));
    return curve;
}

// The half profile of drawing-half-profile-inches.dxf as drawn: a line, an arc, a spline with
// the control points of one cubic Bezier curve, a polyline whose first span bulges 0.2, and a
// two-point polyline.
Curve HalfProfileCurve() {
    Curve curve;
    AddLine(curve, {5, 0}, {5, 2});
    AddCircleArc(curve, {3, 2}, 2, 0, Pi / 2);
    AddCubic(curve, {3, 4}, {3, 5.5}, {1.5, 6.5}, {2, 8});
    // The bulge's arc worked out here: included angle 4 atan(0.2), counter-clockwise from
    // (2, 8) to (1.5, 10).
    const double angle = 4 * std::atan(0.2);
    const double chord = std::hypot(-0.5, 2.0);
    const double radius = chord / (2 * std::sin(angle / 2));
    const double h = std::sqrt(radius * radius - chord * chord / 4);
    // Left of the chord for a counter-clockwise arc of less than half a turn.
    const RZ centre{1.75 + (-2.0 / chord) * h, 9.0 + (-0.5 / chord) * h};
    const double a0 = std::atan2(8 - centre.Z, 2 - centre.R);
    AddCircleArc(curve, centre, radius, a0, a0 + angle);
    AddLine(curve, {1.5, 10}, {1.5, 11});
    AddLine(curve, {1.5, 11}, {1, 12});
    return curve;
}

// The points read lie on the drawn curve, and the straight lines between them stray from it by
// no more than the flatness.
void ExpectPointsFollow(const DrawnProfile& drawn, const Curve& curve, const char* name) {
    ASSERT_GE(drawn.Points.size(), 2u) << name;
    for (std::size_t i = 0; i < drawn.Points.size(); ++i) {
        const ProfilePoint& p = drawn.Points[i];
        EXPECT_LT(FromCurve(curve, {p.Diameter / 2, p.Height}), 2e-5) << name << " point " << i;
        if (i + 1 < drawn.Points.size()) {
            const ProfilePoint& q = drawn.Points[i + 1];
            for (double t : {0.25, 0.5, 0.75}) {
                const RZ between{(p.Diameter + (q.Diameter - p.Diameter) * t) / 2,
                                 p.Height + (q.Height - p.Height) * t};
                EXPECT_LE(FromCurve(curve, between), drawn.Flatness + 2e-5)
                    << name << " between " << i << " and " << i + 1;
            }
        }
    }
}

// Fits tiers by tolerance to the profile of the points; every tier end lies on the drawn curve
// (to the flatness), and every wall keeps within the tolerance of the drawn curve between its
// ends.
void ExpectTiersOnCurve(const DrawnProfile& drawn, const Curve& curve, double tolerance,
                        const char* name) {
    CProfile profile;
    std::string message;
    ASSERT_TRUE(profile.SetPoints(drawn.Points, message, ProfileInterpolation::Linear)) << message;
    ProfileFitSettings settings;
    settings.EqualHeights = false;
    settings.Tolerance = tolerance;
    std::vector<FittedTier> tiers;
    ASSERT_TRUE(FitTiers(profile, settings, tiers, message)) << message;
    ASSERT_GE(tiers.size(), 2u) << name;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const FittedTier& t = tiers[i];
        EXPECT_LE(FromCurve(curve, {t.BottomDiameter / 2, t.BottomZ}), drawn.Flatness + 2e-5)
            << name << " tier " << i << " bottom";
        EXPECT_LE(FromCurve(curve, {t.TopDiameter / 2, t.TopZ}), drawn.Flatness + 2e-5)
            << name << " tier " << i << " top";
        for (const RZ& c : curve) {
            if (c.Z < t.BottomZ || c.Z > t.TopZ)
                continue;
            EXPECT_LE(
                SegmentDistance(c, {t.BottomDiameter / 2, t.BottomZ}, {t.TopDiameter / 2, t.TopZ}),
                tolerance + drawn.Flatness + 2e-5)
                << name << " tier " << i << " at z " << c.Z;
        }
    }
}

DrawnProfile Read(const std::string& path, const DrawingOptions& options) {
    DrawnProfile drawn;
    std::string message;
    EXPECT_TRUE(ReadDrawingProfile(path, options, drawn, message)) << message;
    return drawn;
}

TEST(DrawingTest, ClosedBellInMillimetresWithTransformedGroupFollowsItsBezierCurves) {
    DrawingOptions options;
    options.Flatness = 0.002;
    const DrawnProfile drawn = Read(Fixture("drawing-bell-mm.svg"), options);
    // The path inside <defs> is no outline; the frame is smaller than the bell.
    EXPECT_EQ(drawn.Taken, "took path 'bell', the largest of 2 outlines");
    ASSERT_GE(drawn.Points.size(), 2u);
    EXPECT_NEAR(drawn.Points.front().Diameter, 180 * Mm, 1e-9);
    EXPECT_NEAR(drawn.Points.front().Height, 0.0, 1e-12);
    EXPECT_NEAR(drawn.Points.back().Height, 150 * Mm, 1e-9);
    EXPECT_NEAR(drawn.Points.back().Diameter, 0.0, 1e-9);
    EXPECT_LE(drawn.Flatness, 0.002);
    const Curve curve = BellCurve(1.0);
    ExpectPointsFollow(drawn, curve, "bell");
    ExpectTiersOnCurve(drawn, curve, 1.0 / 16, "bell");
}

TEST(DrawingTest, HeightAskedForScalesTheWholeDrawing) {
    DrawingOptions options;
    options.Height = 10.0;
    const DrawnProfile drawn = Read(Fixture("drawing-bell-mm.svg"), options);
    ASSERT_GE(drawn.Points.size(), 2u);
    EXPECT_DOUBLE_EQ(drawn.Points.back().Height, 10.0);
    // 180 mm across for 150 mm high.
    EXPECT_NEAR(drawn.Points.front().Diameter, 12.0, 1e-9);
    ExpectPointsFollow(drawn, BellCurve(10.0 / (150 * Mm)), "bell at 10 in");
}

TEST(DrawingTest, DxfHalfProfileInInchesBesideItsAxisLine) {
    DrawingOptions options;
    const DrawnProfile drawn = Read(Fixture("drawing-half-profile-inches.dxf"), options);
    // The axis is no outline; the circle on layer DECOR is smaller.
    EXPECT_EQ(drawn.Taken, "took layer 'PROFILE', the largest of 2 outlines");
    ASSERT_GE(drawn.Points.size(), 2u);
    EXPECT_NEAR(drawn.Points.front().Diameter, 10.0, 1e-9);
    EXPECT_NEAR(drawn.Points.back().Diameter, 2.0, 1e-9);
    EXPECT_NEAR(drawn.Points.back().Height, 12.0, 1e-9);
    const Curve curve = HalfProfileCurve();
    ExpectPointsFollow(drawn, curve, "half profile");
    ExpectTiersOnCurve(drawn, curve, 0.03, "half profile");

    options.Source = "DECOR";
    const DrawnProfile ball = Read(Fixture("drawing-half-profile-inches.dxf"), options);
    EXPECT_EQ(ball.Taken, "took layer 'DECOR'");
    ASSERT_GE(ball.Points.size(), 2u);
    EXPECT_NEAR(ball.Points.back().Height, 1.0, 1e-9);
}

// Shapes and path commands, each against its curve worked out here; sizes in px (a 96th of an
// inch) where the root states no size.
struct ShapeCase {
    const char* Name;
    std::string Svg;
    std::function<Curve()> Drawn;
};

std::string Svg(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>";
}

TEST(DrawingTest, ShapesAndPathCommandsFollowTheirCurves) {
    const double px = 1.0 / 96;
    const ShapeCase cases[] = {
        {"circle: a ball about its centre line", Svg("<circle cx=\"200\" cy=\"100\" r=\"50\"/>"),
         [&] {
             Curve c;
             AddCircleArc(c, {0, 50 * px}, 50 * px, -Pi / 2, Pi / 2);
             return c;
         }},
        {"relative arc beside a drawn axis, left of it",
         Svg("<line x1=\"300\" y1=\"10\" x2=\"300\" y2=\"-110\"/>"
             "<path d=\"M 300,0 a 40,50 0 0 1 0,-100\"/>"),
         [&] {
             Curve c;
             // From (300, 0) to (300, -100), y down, sweeping clockwise on the page: round to
             // the left of the axis, an ellipse of half axes 40 and 50.
             for (int k = 0; k <= 20000; ++k) {
                 const double a = -Pi / 2 + Pi * k / 20000.0;
                 c.push_back({40 * px * std::cos(a), 50 * px + 50 * px * std::sin(a)});
             }
             return c;
         }},
        {"quadratic and its smooth follower about x = 0",
         Svg("<path d=\"M 40,0 Q 10,-50 40,-100 T 30,-180\"/>"),
         [&] {
             Curve c;
             AddQuadratic(c, {40 * px, 0}, {10 * px, 50 * px}, {40 * px, 100 * px});
             AddQuadratic(c, {40 * px, 100 * px}, {70 * px, 150 * px}, {30 * px, 180 * px});
             return c;
         }},
        {"polygon moved and turned: a cone",
         Svg("<g transform=\"rotate(180 100 100)\"><polygon points=\"70,200 130,200 110,140 "
             "90,140\"/></g>"),
         [&] {
             // Turned half a turn about (100, 100): the narrow end down.
             Curve c;
             AddLine(c, {10 * px, 0}, {30 * px, 60 * px});
             return c;
         }},
        {"horizontal and vertical lines, relative, in a matrix",
         Svg("<path transform=\"matrix(2 0 0 2 10 10)\" d=\"M 0,0 h 20 v -10 l -10,-10 V -30 "
             "H 0\"/>"),
         [&] {
             Curve c;
             // Doubled and moved: the foot level from x 10 to 50, then up, in and up again.
             AddLine(c, {50 * px, 0}, {50 * px, 20 * px});
             AddLine(c, {50 * px, 20 * px}, {30 * px, 40 * px});
             AddLine(c, {30 * px, 40 * px}, {30 * px, 60 * px});
             return c;
         }},
    };
    for (const ShapeCase& c : cases) {
        DrawnProfile drawn;
        std::string message;
        DrawingOptions options;
        ASSERT_TRUE(DrawingProfileFromBytes(c.Svg, options, drawn, message)) << c.Name << message;
        const Curve curve = c.Drawn();
        ExpectPointsFollow(drawn, curve, c.Name);
        EXPECT_NEAR(drawn.Points.back().Height, curve.back().Z - curve.front().Z, 1e-6) << c.Name;
    }
}

std::string DxfWithEntities(const std::string& entities, const std::string& header = "") {
    std::string text;
    if (!header.empty())
        text += "0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n";
    return text + "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

std::string DxfLine(double x1, double y1, double x2, double y2) {
    std::ostringstream s;
    s << "0\nLINE\n8\n0\n10\n" << x1 << "\n20\n" << y1 << "\n11\n" << x2 << "\n21\n" << y2 << "\n";
    return s.str();
}

TEST(DrawingTest, UnitlessDxfTakesItsSizeFromTheHeightAskedFor) {
    const std::string cone = DxfWithEntities(DxfLine(0, 0, 5, 10));
    DrawnProfile drawn;
    std::string message;
    DrawingOptions options;
    EXPECT_FALSE(DrawingProfileFromBytes(cone, options, drawn, message));
    EXPECT_EQ(message, DrawingTexts::NoUnits);
    options.Height = 4.0;
    ASSERT_TRUE(DrawingProfileFromBytes(cone, options, drawn, message)) << message;
    ASSERT_EQ(drawn.Points.size(), 2u);
    EXPECT_DOUBLE_EQ(drawn.Points[1].Height, 4.0);
    EXPECT_NEAR(drawn.Points[1].Diameter, 4.0, 1e-12);
    EXPECT_NEAR(drawn.Points[0].Diameter, 0.0, 1e-12);
    // In millimetres.
    const std::string mm = DxfWithEntities(DxfLine(0, 0, 5, 10), "9\n$INSUNITS\n70\n4\n");
    options.Height = 0.0;
    ASSERT_TRUE(DrawingProfileFromBytes(mm, options, drawn, message)) << message;
    EXPECT_NEAR(drawn.Points.back().Height, 10 * Mm, 1e-12);
    EXPECT_NEAR(drawn.Points.back().Diameter, 10 * Mm, 1e-12);
}

struct RefusalCase {
    const char* Name;
    std::string Bytes;
    std::string Source;
    std::string SourceKind;
    std::string Message;
};

TEST(DrawingTest, RefusesWhatIsNoProfileSayingWhere) {
    const RefusalCase cases[] = {
        {"neither SVG nor DXF", "hello, world\n", "", "",
         "The file is neither an SVG nor a DXF drawing."},
        {"XML that is not SVG", "<html><body/></html>", "", "",
         "The SVG drawing cannot be read: its root element is not <svg>."},
        {"broken XML", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0,0\"", "", "",
         "The SVG drawing cannot be read: Couldn't find end of Start Tag path (line 1)."},
        {"bad path data", Svg("<path id=\"p\" d=\"M 0,0 L 10,x\"/>"), "", "",
         "The SVG drawing cannot be read: its attribute d 'M 0,0 L 10,x' is not well formed."},
        {"bad width", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10 furlongs\"/>", "", "",
         "The SVG drawing's width '10 furlongs' is not a length (a number with mm, cm, in, pt, "
         "pc or px)."},
        {"no outline", Svg("<text x=\"1\" y=\"1\">a lamp</text>"), "", "", DrawingTexts::NoOutline},
        {"level line: no height", Svg("<path d=\"M 0,0 H 50\"/>"), "", "", DrawingTexts::NoHeight},
        {"undercut: a lip curling back down", Svg("<path d=\"M 40,0 L 40,-100 L 60,-90\"/>"), "",
         "",
         "The outline is not single-valued in height: it turns back down at x 60.000, y -90.000 "
         "of the drawing, 0.938 inches above its bottom (an undercut). Draw the outermost "
         "outline instead."},
        {"ledge", Svg("<path d=\"M 40,0 L 40,-50 L 20,-50 L 20,-100\"/>"), "", "",
         "The outline is not single-valued in height: it runs level at x 20.000, y -50.000 of "
         "the drawing, 0.521 inches above its bottom (a ledge). Give the step a slope."},
        {"crossing the axis", Svg("<path d=\"M 40,0 L -40,-100\"/>"), "", "",
         "The outline crosses its axis at x -40.000, y -100.000 of the drawing, 1.042 inches "
         "above its bottom."},
        {"no such path",
         Svg("<path id=\"a\" d=\"M 40,0 L 40,-100\"/><path id=\"b\" d=\"M 4,0 L 4,-10\"/>"), "c",
         "path", "The drawing has no path named 'c'; it has: 'a', 'b'."},
        {"a layer of an SVG", Svg("<path id=\"a\" d=\"M 40,0 L 40,-100\"/>"), "a", "layer",
         DrawingTexts::WrongSourceKind},
        {"DXF spline of fit points only",
         DxfWithEntities("0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n0\n73\n0\n74\n2\n11\n0\n21\n0\n31\n0"
                         "\n11\n1\n21\n5\n31\n0\n"),
         "", "",
         "The DXF drawing cannot be read: a SPLINE has no valid control points and knots (one "
         "drawn by fit points only is not read)."},
        {"DXF announcing absurd counts",
         DxfWithEntities("0\nLWPOLYLINE\n8\n0\n90\n2000000000\n70\n0\n10\n0\n20\n0\n"), "", "",
         "The DXF drawing cannot be read: an entity announces an absurd count."},
    };
    for (const RefusalCase& c : cases) {
        DrawnProfile drawn;
        std::string message;
        DrawingOptions options;
        options.Source = c.Source;
        options.SourceKind = c.SourceKind;
        EXPECT_FALSE(DrawingProfileFromBytes(c.Bytes, options, drawn, message)) << c.Name;
        EXPECT_EQ(message, c.Message) << c.Name;
    }
}

TEST(DrawingTest, AFiftyMegabyteSvgEndsWithAMessage) {
    // A traced drawing of many paths of tiny steps: read to its end, or refused as too many
    // pieces, but never without an answer.
    std::string steps;
    for (int k = 0; k < 1000; ++k)
        steps += " l 0.0001,-0.0001";
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    svg.reserve(52u << 20);
    while (svg.size() < (50u << 20))
        svg += "<path d=\"M 100,0" + steps + "\"/>\n";
    svg += "</svg>";
    DrawnProfile drawn;
    std::string message;
    EXPECT_FALSE(DrawingProfileFromBytes(svg, DrawingOptions(), drawn, message));
    EXPECT_EQ(message, DrawingTexts::TooComplex);
}

} // namespace
