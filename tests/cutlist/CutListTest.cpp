// The cut list: saw settings against published charts, the blade tilt against the model's own
// tile normals, sizes, areas and foil of hand-computed tiers, the stretched tiles' rows, the
// totals with their waste allowance, and the table as the user reads it.
#include "render3d/RenderTestSupport.h"

#include "cutlist/CutList.h"
#include "cutlist/CutListText.h"
#include "units/Dimension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const double Pi = 3.14159265358979323846;

double Degrees(double radians) {
    return radians * 180.0 / Pi;
}

struct Built {
    Assembly Model;
    C3DViewState View;
};

void Build(Built& built, bool mitered = false) {
    built.Model.Mitered = mitered;
    ASSERT_TRUE(SolveAll(built.Model));
    CopySettings(built.View, built.Model);
    BuildModel(built.View, built.Model);
}

CCutList CutListOf(const std::vector<TierSpec>& tiers, bool mitered = false) {
    Built built;
    built.Model = MakeAssembly(tiers);
    Build(built, mitered);
    return MakeCutList(built.View.Model, built.Model);
}

struct SawCase {
    const char* Name;
    int N;
    double Slope;
    double Miter;
    double Tilt;
};

TEST(CutListTest, SawSettingsMatchPublishedCharts) {
    const SawCase cases[] = {
        {"4 sides at 45", 4, 45.0, 35.26, 30.00},
        {"6 sides at 30", 6, 30.0, 26.57, 14.48},
        {"8 sides at 30", 8, 30.0, 19.73, 11.03},
        {"upright 6", 6, 90.0, 0.0, 30.0},
        {"upright 8", 8, 90.0, 0.0, 22.5},
        {"upright 12", 12, 90.0, 0.0, 15.0},
        {"flat 8", 8, 0.0, 22.5, 0.0},
        {"flat 5", 5, 0.0, 36.0, 0.0},
        // A wall leaning out by as much as another leans in is cut the same.
        {"4 sides wider at the top", 4, 135.0, 35.26, 30.00},
        {"6 sides wider at the top", 6, 150.0, 26.57, 14.48},
    };
    for (const SawCase& c : cases) {
        const CSawSettings saw = SawSettingsFor(c.N, c.Slope);
        EXPECT_NEAR(saw.MiterGauge, c.Miter, 0.005) << c.Name;
        EXPECT_NEAR(saw.BladeTilt, c.Tilt, 0.005) << c.Name;
    }
    EXPECT_EQ(SawSettingsFor(2, 45.0).BladeTilt, 0.0);
    EXPECT_EQ(SawSettingsFor(8, std::nan("")).MiterGauge, 0.0);
}

// The compound-angle chart printed in a sliding compound miter saw's manual ("pitch of side"
// against number of sides, bevel B and miter M to the closest 0.005 degree) is for the board
// lying flat. Stood on edge, the board's face and edge change places, and so do the chart's
// two angles from the wall: a wall at slope S cut on edge takes the chart's pair for a pitch
// of 90 - S.
TEST(CutListTest, OnEdgeSettingsMatchTheChartAtTheComplementaryPitch) {
    const SawCase chart[] = {
        // name, sides, chart pitch, chart M, chart B
        {"4 sides, pitch 45", 4, 45.0, 35.26, 30.00}, {"4 sides, pitch 40", 4, 40.0, 37.45, 27.03},
        {"5 sides, pitch 20", 5, 20.0, 34.32, 11.60}, {"6 sides, pitch 15", 6, 15.0, 29.15, 7.44},
        {"8 sides, pitch 30", 8, 30.0, 19.73, 11.03}, {"10 sides, pitch 5", 10, 5.0, 17.94, 1.54},
    };
    for (const SawCase& c : chart) {
        for (double slope : {90.0 - c.Slope, 90.0 + c.Slope}) {
            const CSawSettings saw = SawSettingsFor(c.N, slope);
            EXPECT_NEAR(saw.MiterOnEdge, c.Miter, 0.005) << c.Name << " at " << slope;
            EXPECT_NEAR(saw.BladeTiltOnEdge, c.Tilt, 0.005) << c.Name << " at " << slope;
        }
    }
    // A flat ring stood on edge is beveled only, an upright one mitered only.
    EXPECT_NEAR(SawSettingsFor(8, 0.0).BladeTiltOnEdge, 22.5, 1e-9);
    EXPECT_NEAR(SawSettingsFor(8, 0.0).MiterOnEdge, 0.0, 1e-9);
    EXPECT_NEAR(SawSettingsFor(12, 90.0).MiterOnEdge, 15.0, 1e-9);
    EXPECT_NEAR(SawSettingsFor(12, 90.0).BladeTiltOnEdge, 0.0, 1e-9);
}

// Both pairs read off the side face the model builds: in the tile's own axes (along its bottom
// edge, up its face, through it) a tilt is the side face normal's part leaving the table and a
// miter its turn within the table.
TEST(CutListTest, BothSawSettingsCutTheModelsOwnSideFace) {
    const std::vector<TierSpec> tiers = {
        {8, 10, 3, 16, 0.5}, {4, 4, 4, 12, 0.25}, {12, 8, 26, 28, 0.75}, {6, 3, 20, 12, 1.0}};
    for (const TierSpec& spec : tiers) {
        Built built;
        built.Model = MakeAssembly({spec});
        Build(built, true);
        const CCutList list = MakeCutList(built.View.Model, built.Model);
        const CSawSettings& saw = list.Rows[0].Saw;
        const C3DObject* tile = built.View.Model.TileModel.Find(TileName(0, 0));
        auto at = [tile](int k) { return tile->GetVertex(k); };
        C3DPoint along = at(1) - at(0);
        along.Normalize();
        C3DPoint through = C3DPoint::Cross(along, at(3) - at(0));
        through.Normalize();
        const C3DPoint up = C3DPoint::Cross(through, along);
        C3DPoint side = C3DPoint::Cross(at(2) - at(1), at(5) - at(1));
        side.Normalize();
        const double a = std::fabs(side.Dot(along)), u = std::fabs(side.Dot(up)),
                     w = std::fabs(side.Dot(through));
        const std::string name = std::to_string(static_cast<int>(spec.N)) + " tiles";
        EXPECT_NEAR(saw.BladeTilt, Degrees(std::asin(w)), 1e-6) << name;
        EXPECT_NEAR(saw.MiterGauge, Degrees(std::atan2(u, a)), 1e-6) << name;
        EXPECT_NEAR(saw.BladeTiltOnEdge, Degrees(std::asin(u)), 1e-6) << name;
        EXPECT_NEAR(saw.MiterOnEdge, Degrees(std::atan2(w, a)), 1e-6) << name;
    }
    // The tier whose flat pair is 14.91 / 1.66: on edge it is mitered 14.92 and tilted 1.60.
    const CSawSettings planter = SawSettingsFor(12, 90.0 - 6.21);
    EXPECT_NEAR(planter.BladeTilt, 14.91, 0.005);
    EXPECT_NEAR(planter.MiterGauge, 1.66, 0.005);
    EXPECT_NEAR(planter.MiterOnEdge, 14.92, 0.005);
    EXPECT_NEAR(planter.BladeTiltOnEdge, 1.60, 0.005);
}

// Every one of the 2n side bevels 0.1 degree off opens the last joint by 2n x 0.1 degrees, hinged
// at one edge of the side face, which is t / cos B across (B the blade tilt).
TEST(CutListTest, TheLastJointsGapPerTenthOfADegreeOfBevelError) {
    const std::vector<TierSpec> tiers = {
        {8, 10, 16, 16, 0.125}, {8, 10, 3, 16, 0.75}, {4, 4, 4, 12, 0.25}, {24, 6, 30, 34, 1.5}};
    for (const TierSpec& spec : tiers) {
        Built built;
        built.Model = MakeAssembly({spec});
        Build(built, true);
        const CCutList list = MakeCutList(built.View.Model, built.Model);
        const CCutListRow& row = list.Rows[0];
        const int n = static_cast<int>(spec.N);
        const double slope = std::atan2(spec.H, (spec.Bottom - spec.Top) / 2);
        const double tilt = std::asin(std::sin(slope) * std::sin(Pi / n));
        const double width = spec.T / std::cos(tilt);
        const std::string name = std::to_string(n) + " tiles";
        ASSERT_TRUE(row.HasLastJointGap) << name;
        EXPECT_NEAR(row.LastJointGap, 2 * width * std::sin(n * 0.1 * Pi / 180), 1e-7) << name;
    }
    // An upright octagon in 3/4 in stock: 1.6 degrees at the last joint, 0.0227 in across.
    const CCutList wood = CutListOf({{8, 10, 16, 16, 0.75}}, true);
    EXPECT_NEAR(wood.Rows[0].LastJointGap, 0.0227, 0.00005);
    // Square edges have no bevel to get wrong.
    EXPECT_FALSE(CutListOf({{8, 10, 16, 16, 0.75}}, false).Rows[0].HasLastJointGap);
    EXPECT_FALSE(CutListOf({{8, 10, 16, 16, 0.0}}, true).Rows[0].HasLastJointGap);
}

// Thick tiles on a small exterior diameter: the ring's inside would pass the axis. The tier is
// listed, marked not buildable with the reason, and counts for nothing; a dome closing to a
// point on the axis is built.
TEST(CutListTest, ATierWhoseInsideCrossesTheAxisIsNotBuildable) {
    Built built;
    built.Model = MakeAssembly({{8, 5, 3, 20, 2.25}, {8, 5, 20, 20, 0.5}});
    built.Model.Inscribed = false;
    built.Model.Interior = false;
    Build(built, true);
    const CCutList list = MakeCutList(built.View.Model, built.Model);
    ASSERT_EQ(list.Rows.size(), 2u);
    EXPECT_TRUE(list.Rows[0].Solved);
    EXPECT_FALSE(list.Rows[0].Buildable);
    EXPECT_STREQ(list.Rows[0].NotBuildableReason, CutListTexts::CrossesAxisAtTop);
    EXPECT_TRUE(list.Rows[1].Buildable);
    EXPECT_EQ(list.Totals.Pieces, 8);
    EXPECT_NEAR(list.Totals.Area, list.Rows[1].RowArea, 1e-9);
    const CCutListTable table = CutListTable(list, DF_INCH);
    EXPECT_EQ(table.Cells[0][1], "8");
    EXPECT_EQ(table.Cells[0][2], CutListTexts::CrossesAxisAtTop);
    EXPECT_EQ(table.Cells[0].size(), table.Header.size());
    const auto json = CutListJson(list, false)["tiers"][0];
    EXPECT_EQ(json["buildable"], false);
    EXPECT_EQ(json["reason"], CutListTexts::CrossesAxisAtTop);
    EXPECT_FALSE(json.contains("tileTop"));

    // The same at the bottom of a bowl ring.
    Built bowl;
    bowl.Model = MakeAssembly({{8, 5, 20, 3, 2.25}});
    bowl.Model.Inscribed = false;
    bowl.Model.Interior = false;
    Build(bowl, false);
    EXPECT_STREQ(MakeCutList(bowl.View.Model, bowl.Model).Rows[0].NotBuildableReason,
                 CutListTexts::CrossesAxisAtBottom);

    const CCutList dome = CutListOf({{8, 4, 0, 12, 0.5}}, true);
    EXPECT_TRUE(dome.Rows[0].Buildable);
    EXPECT_EQ(dome.Totals.Pieces, 8);
}

struct SlopeCase {
    const char* Name;
    TierSpec Tier;
    bool Inscribed, Interior, Mitered;
    // The wall's angle from horizontal worked out from the stated diameters.
    double Slope;
};

// The inside face's apothem at a stated diameter, for each way of reading diameters.
double InsideApothem(double d, double t, int n, bool inscribed, bool interior) {
    const double c = std::cos(Pi / n);
    if (inscribed && interior)
        return d / 2;
    if (inscribed)
        return (d - 2 * t) / 2;
    if (interior)
        return d / 2 * c;
    return (d / 2 - t / c) * c;
}

TEST(CutListTest, BladeTiltIsHalfTheAngleBetweenNeighbouringTileNormals) {
    auto slope = [](const TierSpec& s, bool inscribed, bool interior) {
        const int n = static_cast<int>(s.N);
        const double run = InsideApothem(s.Bottom, s.T, n, inscribed, interior) -
                           InsideApothem(s.Top, s.T, n, inscribed, interior);
        return Degrees(std::atan2(s.H, run));
    };
    std::vector<SlopeCase> cases = {
        {"lampshade", {8, 10, 3, 16, 0.125}, true, true, false, 0},
        {"upright", {6, 10, 12, 12, 0.25}, true, true, false, 0},
        {"wider at the top", {8, 6, 16, 8, 0.25}, true, true, false, 0},
        {"flat ring", {12, 0, 10, 20, 0.2}, true, true, false, 0},
        {"circumscribed exterior", {10, 5, 30, 48, 1.0}, false, false, false, 0},
        {"inscribed exterior thick", {8, 4, 20, 30, 2.25}, true, false, false, 0},
        {"circumscribed interior mitered", {5, 7, 9, 20, 0.5}, false, true, true, 0},
        {"thick mitered bowl", {16, 3, 30, 24, 1.5}, true, true, true, 0},
    };
    for (SlopeCase& c : cases) {
        c.Slope = slope(c.Tier, c.Inscribed, c.Interior);
        Built built;
        built.Model = MakeAssembly({c.Tier});
        built.Model.Inscribed = c.Inscribed;
        built.Model.Interior = c.Interior;
        Build(built, c.Mitered);
        const CCutList list = MakeCutList(built.View.Model, built.Model);
        ASSERT_EQ(list.Rows.size(), 1u) << c.Name;
        const CCutListRow& row = list.Rows[0];
        EXPECT_NEAR(row.WallSlope, c.Slope, 1e-6) << c.Name;

        // The inside faces of two neighbours, as the drawing finds their normals.
        const C3DPoint a = built.View.Model.TileModel.Find(TileName(0, 0))->FacePolygon(0).Normal;
        const C3DPoint b = built.View.Model.TileModel.Find(TileName(0, 1))->FacePolygon(0).Normal;
        const double between = Degrees(std::acos(a.Dot(b)));
        EXPECT_NEAR(row.Saw.BladeTilt, between / 2, 1e-5) << c.Name;
        EXPECT_NEAR(row.Dihedral, 180.0 - between, 1e-5) << c.Name;
        // The miter gauge angle is how far the tile's side leans from square to its bottom edge.
        const double lean =
            Degrees(std::atan2(std::fabs(row.InsideBase - row.InsideTop) / 2, row.InsideHeight));
        EXPECT_NEAR(row.Saw.MiterGauge, lean, 1e-5) << c.Name;
    }
}

TEST(CutListTest, SizesAreasAndFoilOfAHandComputedTier) {
    // Four tiles, inscribed diameters 12 and 6, height 4: trapezia of base 12, top 6 and height
    // 5 (the apothems differ by 3), sides of sqrt(3^2 + 5^2).
    const CCutList list = CutListOf({{4, 4, 6, 12, 0.125}});
    ASSERT_EQ(list.Rows.size(), 1u);
    const CCutListRow& row = list.Rows[0];
    EXPECT_TRUE(row.Solved);
    EXPECT_EQ(row.Kind, CutListRowKind::Tiles);
    EXPECT_EQ(row.Tiles, 4);
    EXPECT_NEAR(row.InsideBase, 12.0, 1e-7);
    EXPECT_NEAR(row.InsideTop, 6.0, 1e-7);
    EXPECT_NEAR(row.InsideHeight, 5.0, 1e-7);
    EXPECT_NEAR(row.OutsideBase, 12.0, 1e-7);
    EXPECT_NEAR(row.TileArea, 45.0, 1e-6);
    EXPECT_NEAR(row.RowArea, 180.0, 1e-5);
    const double perimeter = 18.0 + 2.0 * std::sqrt(34.0);
    EXPECT_NEAR(row.TilePerimeter, perimeter, 1e-6);
    EXPECT_NEAR(row.RowFoil, 4 * perimeter, 1e-5);
    EXPECT_NEAR(row.WallSlope, Degrees(std::atan2(4.0, 3.0)), 1e-6);
    EXPECT_FALSE(row.HasPageMiterSides);
    EXPECT_EQ(row.Color, DefaultTierColor);
}

TEST(CutListTest, ATierWiderAtTheTopKeepsTopAndBaseWhereTheyAre) {
    const CCutList list = CutListOf({{4, 4, 12, 6, 0.125}});
    ASSERT_EQ(list.Rows.size(), 1u);
    const CCutListRow& row = list.Rows[0];
    EXPECT_NEAR(row.InsideTop, 12.0, 1e-7);
    EXPECT_NEAR(row.InsideBase, 6.0, 1e-7);
    EXPECT_NEAR(row.InsideHeight, 5.0, 1e-7);
    EXPECT_NEAR(row.TileArea, 45.0, 1e-6);
    EXPECT_NEAR(row.WallSlope, 180.0 - Degrees(std::atan2(4.0, 3.0)), 1e-6);
    EXPECT_NEAR(row.Saw.BladeTilt, SawSettingsFor(4, Degrees(std::atan2(4.0, 3.0))).BladeTilt,
                1e-9);
}

TEST(CutListTest, AMiteredTierIsCutOnItsOutsideFace) {
    // An upright box of four tiles 10 x 10, half an inch thick: each outside face is half an inch
    // wider on either side, and its ends stay square.
    const CCutList box = CutListOf({{4, 10, 10, 10, 0.5}}, true);
    ASSERT_EQ(box.Rows.size(), 1u);
    const CCutListRow& b = box.Rows[0];
    EXPECT_NEAR(b.InsideBase, 10.0, 1e-7);
    EXPECT_NEAR(b.OutsideBase, 11.0, 1e-7);
    EXPECT_NEAR(b.OutsideTop, 11.0, 1e-7);
    EXPECT_NEAR(b.OutsideHeight, 10.0, 1e-7);
    EXPECT_NEAR(b.TileArea, 110.0, 1e-6);
    EXPECT_NEAR(b.TilePerimeter, 42.0, 1e-6);
    EXPECT_NEAR(b.Saw.BladeTilt, 45.0, 1e-6);
    EXPECT_NEAR(b.Saw.MiterGauge, 0.0, 1e-6);
    ASSERT_TRUE(b.HasPageMiterSides);
    EXPECT_NEAR(b.PageMiterSides, 45.0, 1e-4);

    // Four tiles at 45 degrees: the page's angle, taken across the tile and with the foot's end
    // bevel in it, is not the blade tilt.
    Built built;
    built.Model = MakeAssembly({{4, 4, 4, 12, 0.25}});
    Build(built, true);
    const CCutList list = MakeCutList(built.View.Model, built.Model);
    ASSERT_EQ(list.Rows.size(), 1u);
    const CCutListRow& row = list.Rows[0];
    EXPECT_NEAR(row.WallSlope, 45.0, 1e-6);
    EXPECT_NEAR(row.Saw.BladeTilt, 30.0, 1e-6);
    ASSERT_TRUE(row.HasPageMiterSides);
    // Across the foot the outside corner stands out by the side miter t sin S tan 45 and by the
    // levelled end's slide along the side edge, t cot S x (lean of the side, 4 / sqrt(32)).
    const double t = 0.25, s = std::sqrt(0.5);
    const double across = t * s + t * (4 / std::sqrt(32.0));
    EXPECT_NEAR(row.PageMiterSides, 90 - Degrees(std::atan(t / across)), 1e-4);
    EXPECT_NEAR(row.PageMiterSides, 54.74, 0.005);
    // The outside face is the one measured, and the flat pattern tile agrees with the placed one.
    const CTileMeasurement m = MeasureTile(built.View.Model, built.Model, 0);
    EXPECT_NEAR(row.OutsideBase, m.Outside.Base, 1e-9);
    EXPECT_NEAR(row.OutsideTop, m.Outside.Top, 1e-9);
    EXPECT_NEAR(row.OutsideHeight, m.Outside.Height, 1e-9);
    EXPECT_NEAR(row.TileArea, (m.Outside.Base + m.Outside.Top) / 2 * m.Outside.Height, 1e-9);
    EXPECT_GT(row.TileArea, (m.Inside.Base + m.Inside.Top) / 2 * m.Inside.Height);
}

// A sphere 8 high on a bottom of 24 and a top of 6, in four tiers of 8 tiles 3/4 thick, mitered.
// The top tier's outside face is cut back to the top plane by t cot S at its head and reaches
// past the inside face at its foot by t tan(half the bend to the tier below): neither face holds
// the other, and the blank is the outside face with the strip up to the inside head added.
TEST(CutListTest, TheBlankOfADomesTopTierHoldsBothFaces) {
    const std::vector<TierSpec> dome = {{8, 2, 22.11334438749598, 24, 0.75},
                                        {8, 2, 19.235384061671343, 22.11334438749598, 0.75},
                                        {8, 2, 14.798648586948742, 19.235384061671343, 0.75},
                                        {8, 2, 6, 14.798648586948742, 0.75}};
    Built built;
    built.Model = MakeAssembly(dome);
    Build(built, true);
    const CCutList list = MakeCutList(built.View.Model, built.Model);
    ASSERT_EQ(list.Rows.size(), 4u);

    const double t = 0.75, half = Pi / 8;
    auto slope = [&built](int i) {
        const Tier& tier = built.Model.Tiers[static_cast<size_t>(i)];
        return std::asin(tier.Height / tier.TileHeight);
    };
    const Tier& top = built.Model.Tiers[3];
    const double b = top.TileBase, u = top.TileTop, h = top.TileHeight;
    const double lean = (b - u) / 2 / h;
    const double m = std::tan(half) * t * std::sin(slope(3));
    const double foot = t * std::tan((slope(2) - slope(3)) / 2);
    const double head = t / std::tan(slope(3));
    const double outsideBase = b + 2 * m + 2 * foot * lean;
    const double outsideTop = u + 2 * m + 2 * head * lean;
    const double outsideHeight = h + foot - head;
    const double outsideArea = (outsideBase + outsideTop) / 2 * outsideHeight;
    const double blank = outsideArea + (outsideTop + u) / 2 * head;

    const CCutListRow& row = list.Rows[3];
    EXPECT_NEAR(row.OutsideBase, outsideBase, 1e-6);
    EXPECT_NEAR(row.OutsideTop, outsideTop, 1e-6);
    EXPECT_NEAR(row.OutsideHeight, outsideHeight, 1e-6);
    EXPECT_NEAR(row.TileArea, outsideArea, 1e-5);
    EXPECT_NEAR(row.BlankArea, blank, 1e-5);
    EXPECT_NEAR(row.BlankLength, h + foot, 1e-6);
    // The numbers a maker reads: outside face 17.25, inside face 20.82, blank 22.59 by 4.95.
    EXPECT_NEAR(row.TileArea, 17.25, 0.005);
    EXPECT_NEAR((b + u) / 2 * h, 20.82, 0.005);
    EXPECT_NEAR(row.BlankArea, 22.59, 0.005);
    EXPECT_NEAR(row.BlankLength, 4.95, 0.005);
    // Stock is counted by the blank.
    EXPECT_NEAR(row.RowArea, 8 * row.BlankArea, 1e-9);
    double total = 0;
    for (const CCutListRow& r : list.Rows) {
        EXPECT_GE(r.BlankArea, r.TileArea - 1e-9) << r.TierIndex;
        total += r.RowArea;
    }
    EXPECT_NEAR(list.Totals.Area, total, 1e-9);
}

TEST(CutListTest, StretchedTilesHaveRowsOfTheirOwn) {
    Built built;
    built.Model = MakeAssembly({{8, 10, 20, 20, 0.125}});
    built.Model.StretchX = 2.0;
    built.Model.StretchY = 1.0;
    Build(built);
    const CCutList list = MakeCutList(built.View.Model, built.Model);
    ASSERT_EQ(list.Rows.size(), 3u);
    const double w = 20 * std::tan(Pi / 8);
    const struct {
        CutListRowKind Kind;
        int Tiles;
        double Width;
    } expected[] = {{CutListRowKind::Tiles, 4, w},
                    {CutListRowKind::StretchX, 2, w + 2},
                    {CutListRowKind::StretchY, 2, w + 1}};
    for (size_t k = 0; k < 3; ++k) {
        const CCutListRow& row = list.Rows[k];
        EXPECT_EQ(row.Kind, expected[k].Kind) << k;
        EXPECT_EQ(row.Tiles, expected[k].Tiles) << k;
        EXPECT_NEAR(row.InsideTop, expected[k].Width, 1e-7) << k;
        EXPECT_NEAR(row.InsideBase, expected[k].Width, 1e-7) << k;
        EXPECT_NEAR(row.InsideHeight, 10.0, 1e-7) << k;
        EXPECT_NEAR(row.TileArea, 10 * expected[k].Width, 1e-6) << k;
        EXPECT_NEAR(row.TilePerimeter, 2 * (10 + expected[k].Width), 1e-6) << k;
        EXPECT_NEAR(row.WallSlope, 90.0, 1e-7) << k;
        EXPECT_NEAR(row.Saw.BladeTilt, 22.5, 1e-6) << k;
    }
    EXPECT_EQ(list.Totals.Pieces, 8);
    EXPECT_NEAR(list.Totals.Area, 10 * (8 * w + 2 * 2 + 2 * 1), 1e-5);
    EXPECT_NEAR(list.Totals.Foil, 8 * 2 * (10 + w) + 2 * 2 * 2 + 2 * 2 * 1, 1e-5);
}

// The cut list made ring by ring, without a model of the whole, is the one read from the full
// build, to the last bit: mitered ends that meet their neighbours, stretched rings, a ring wider
// at the top and a tier that is not solved in between.
TEST(CutListTest, RingByRingGivesTheListOfTheFullModel) {
    struct Case {
        bool Mitered;
        double Stretch;
    };
    for (const Case c : {Case{false, 0.0}, Case{true, 0.0}, Case{true, 1.5}, Case{false, 2.0}}) {
        Built built;
        built.Model = MakeAssembly({{8, 3, 18, 20, 0.25},
                                    {12, 2, 15, 18, 0.5},
                                    {16, 4, 22, 15, 0.125},
                                    {8, 4, 20, 22, 0.25},
                                    {4, 3, 10, 20, 0.5}});
        built.Model.StretchX = built.Model.StretchY = c.Stretch;
        Build(built, c.Mitered);
        built.Model.Tiers[3].Solved = 0;
        BuildModel(built.View, built.Model);
        const CCutList whole = MakeCutList(built.View.Model, built.Model);
        const CCutList rings = MakeCutListTierByTier(built.View.Model, built.Model);
        ASSERT_EQ(rings.Rows.size(), whole.Rows.size());
        ASSERT_GE(whole.Rows.size(), c.Stretch > 0.0 ? 9u : 5u);
        for (size_t k = 0; k < whole.Rows.size(); ++k) {
            const CCutListRow& a = rings.Rows[k];
            const CCutListRow& b = whole.Rows[k];
            SCOPED_TRACE(std::to_string(c.Mitered) + " " + std::to_string(c.Stretch) + " row " +
                         std::to_string(k));
            EXPECT_EQ(a.TierIndex, b.TierIndex);
            EXPECT_EQ(a.Kind, b.Kind);
            EXPECT_EQ(a.Solved, b.Solved);
            EXPECT_EQ(a.Tiles, b.Tiles);
            for (auto field :
                 {&CCutListRow::InsideTop, &CCutListRow::InsideBase, &CCutListRow::InsideHeight,
                  &CCutListRow::OutsideTop, &CCutListRow::OutsideBase, &CCutListRow::OutsideHeight,
                  &CCutListRow::TileArea, &CCutListRow::TilePerimeter, &CCutListRow::WallSlope,
                  &CCutListRow::Dihedral, &CCutListRow::PageMiterSides})
                EXPECT_EQ(a.*field, b.*field);
            EXPECT_EQ(a.Saw.BladeTilt, b.Saw.BladeTilt);
            EXPECT_EQ(a.Saw.MiterGauge, b.Saw.MiterGauge);
            EXPECT_EQ(a.HasPageMiterSides, b.HasPageMiterSides);
        }
        EXPECT_EQ(rings.Totals.Pieces, whole.Totals.Pieces);
        EXPECT_EQ(rings.Totals.Area, whole.Totals.Area);
        EXPECT_EQ(rings.Totals.Foil, whole.Totals.Foil);
    }
}

TEST(CutListTest, TotalsByColourWithTheWasteAllowance) {
    Built built;
    built.Model = MakeAssembly({{4, 4, 6, 12, 0.125}, {4, 4, 12, 12, 0.125}, {6, 2, 6, 12, 0.1}});
    built.Model.Tiers[1].Color = Rgb(200, 0, 0);
    ASSERT_TRUE(SolveAll(built.Model));
    // A tier that is not solved has no tiles to cut.
    built.Model.Tiers[2].Solved = 0;
    CopySettings(built.View, built.Model);
    BuildModel(built.View, built.Model);
    CCutList list = MakeCutList(built.View.Model, built.Model);
    ASSERT_EQ(list.Rows.size(), 3u);
    EXPECT_FALSE(list.Rows[2].Solved);
    EXPECT_EQ(list.Rows[2].Tiles, 0);
    EXPECT_EQ(list.WastePercent, 15.0);
    // Tier 1: four 12 x 4 rectangles.
    EXPECT_NEAR(list.Rows[1].RowArea, 4 * 48.0, 1e-6);
    EXPECT_EQ(list.Totals.Pieces, 8);
    EXPECT_NEAR(list.Totals.Area, 180.0 + 192.0, 1e-5);
    EXPECT_NEAR(list.Totals.AreaWithWaste, 1.15 * 372.0, 1e-5);
    ASSERT_EQ(list.Totals.ByColor.size(), 2u);
    EXPECT_EQ(list.Totals.ByColor[0].Color, DefaultTierColor);
    EXPECT_EQ(list.Totals.ByColor[0].Pieces, 4);
    EXPECT_NEAR(list.Totals.ByColor[0].AreaWithWaste, 1.15 * 180.0, 1e-5);
    EXPECT_EQ(list.Totals.ByColor[1].Color, Rgb(200, 0, 0));
    EXPECT_NEAR(list.Totals.ByColor[1].Area, 192.0, 1e-5);

    const struct {
        double Asked, Kept;
    } wastes[] = {{0, 0}, {7.5, 7.5}, {-5, 0}, {5000, MaxWastePercent}, {std::nan(""), 0}};
    for (const auto& w : wastes) {
        list.SetWaste(w.Asked);
        EXPECT_EQ(list.WastePercent, w.Kept) << w.Asked;
        EXPECT_NEAR(list.Totals.AreaWithWaste, 372.0 * (1 + w.Kept / 100), 1e-5) << w.Asked;
    }
}

TEST(CutListTest, TableShowsLengthsInTheUsersFormat) {
    CCutList list = CutListOf({{4, 4, 6, 12, 0.125}});
    const CCutListTable frac = CutListTable(list, DF_INCH | DF_FRAC);
    ASSERT_EQ(frac.Cells.size(), 1u);
    ASSERT_EQ(frac.Header.size(), frac.Cells[0].size());
    EXPECT_EQ(frac.Header[2], "Top (in)");
    const std::vector<std::string> start = {"0", "4", "6", "12", "5", "45.00", "180.00"};
    for (size_t k = 0; k < start.size(); ++k)
        EXPECT_EQ(frac.Cells[0][k], start[k]) << k;
    EXPECT_EQ(frac.Cells[0].back(), "#c0c0c0");
    EXPECT_EQ(frac.Totals[0], "Pieces: 4");
    EXPECT_EQ(frac.Totals[1], "Area: 180.00 in\xC2\xB2; with 15.0 % waste: 207.00 in\xC2\xB2");

    const CCutListTable cm = CutListTable(list, DF_CM);
    EXPECT_EQ(cm.Header[2], "Top (cm)");
    EXPECT_EQ(cm.Cells[0][2], FormatDimension(6.0, DF_CM));
    EXPECT_EQ(cm.Cells[0][5], "290.32");

    const std::string text = CutListTabText(frac);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Tier\tTiles\tTop (in)\tBase (in)\tHeight (in)\tTile "
              "Area (in\xC2\xB2)\tTier Area (in\xC2\xB2)\tTile "
              "Perimeter (in)\tTier Foil (in)\tWall Slope S "
              "(\xC2\xB0)\tDihedral (\xC2\xB0)\tBlade Tilt B "
              "(\xC2\xB0)\tMiter Gauge M (\xC2\xB0)\tOn Edge Tilt (\xC2\xB0)\tOn Edge "
              "Miter (\xC2\xB0)\tMaterial\tColor");
    EXPECT_NE(text.find("\n\nPieces: 4\n"), std::string::npos);
}

} // namespace
