// Points, polygons, objects and object lists: the arithmetic the tile placement, the camera and
// the light depend on, and the neutral answers to reads out of range.
#include "render3d/3DObject.h"
#include "render3d/3DObjectList.h"
#include "render3d/3DPoint.h"
#include "render3d/3DPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the geometry layer by layer with small cases worked out by hand: points, then polygons
// made of points, objects that hand out their faces as polygons, and lists that own objects.
// ExpectPoint compares the three coordinates within a tolerance, which the rotation tests loosen
// because the degree factor is slightly off. UnitSquare and Named supply the objects. Much of what
// is checked is derived data: face normals and centroids must follow a vertex change at once,
// while an object's box waits for UpdateCentroidAndBox and a list's box for ComputeBox.
void ExpectPoint(const C3DPoint& p, double x, double y, double z, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
    EXPECT_NEAR(p.z, z, tolerance);
}

// A vector 0.000005 long is too short to give a direction and becomes zero, yet its true length is
// still returned. One of 0.00001 is normalized as usual.
TEST(PointTest, NormalizeReturnsTheOldLengthAndZeroesTinyVectors) {
    struct Case {
        C3DPoint In;
        double Length;
        C3DPoint Out;
    };
    const std::vector<Case> cases = {
        {{3, 4, 0}, 5.0, {0.6, 0.8, 0}},
        {{0, 0, -2}, 2.0, {0, 0, -1}},
        {{0.000005, 0, 0}, 0.000005, {0, 0, 0}},
        {{0.000006, 0.000008, 0}, 0.00001, {0.6, 0.8, 0}},
        {{0, 0, 0}, 0.0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        C3DPoint p = c.In;
        EXPECT_NEAR(p.Normalize(), c.Length, 1e-15);
        ExpectPoint(p, c.Out.x, c.Out.y, c.Out.z, 1e-12);
    }
}

TEST(PointTest, RotationsFollowTheZThenYThenXConvention) {
    struct Case {
        double A, B, C;
        C3DPoint In;
        C3DPoint Out;
    };
    // The signs differ by axis. Seen with the axis pointing at the viewer, positive turns about Z
    // and X run clockwise, but those about Y run counterclockwise. In the last case, X before Z
    // would leave (1,0,0) in place first and end at (0,-1,0).
    const std::vector<Case> cases = {
        {90, 0, 0, {1, 0, 0}, {0, -1, 0}},
        {0, 0, 90, {0, 1, 0}, {0, 0, -1}},
        {0, 180, 0, {1, 2, 3}, {-1, 2, -3}},
        {0, 90, 0, {1, 0, 0}, {0, 0, -1}},
        // Z first, then X: (1,0,0) -> (0,-1,0) -> (0,0,1).
        {90, 0, 90, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        C3DPoint p = c.In;
        p.RotateDegrees(c.A, c.B, c.C);
        ExpectPoint(p, c.Out.x, c.Out.y, c.Out.z, 1e-7);
    }
}

TEST(PointTest, DegreesUseTheModelsOwnFactor) {
    // 90 degrees come out 1.8e-9 short of a right angle, so a little of x remains.
    C3DPoint p(1, 0, 0);
    p.RotateDegrees(90, 0, 0);
    // Compared exactly, so a more precise value of pi / 180 would fail here. The factor is about
    // 2e-11 short per degree, and 90 degrees make that 1.8e-9.
    EXPECT_EQ(p.x, std::cos(90 * 0.017453292500000002));
    EXPECT_GT(p.x, 1.7e-9);
    EXPECT_LT(p.x, 1.9e-9);
    C3DPoint q(1, 0, 0);
    // The arguments are sine and cosine pairs, so the two axes that do not turn are passed as 0,
    // 1. The result must equal that of RotateRadians to the last bit.
    q.RotatePrecomputed(std::sin(0.5), std::cos(0.5), 0, 1, 0, 1);
    C3DPoint r(1, 0, 0);
    r.RotateRadians(0.5, 0, 0);
    EXPECT_EQ(q.x, r.x);
    EXPECT_EQ(q.y, r.y);
}

TEST(PointTest, CrossDotAndArithmetic) {
    const C3DPoint a(1, 2, 3), b(4, 5, 6);
    ExpectPoint(C3DPoint::Cross(a, b), -3, 6, -3);
    EXPECT_EQ(a.Dot(b), 32.0);
    ExpectPoint(a + b, 5, 7, 9);
    ExpectPoint(a - b, -3, -3, -3);
    C3DPoint c = a;
    // Both calls change the point in place and their order matters: (1,2,3) doubled and then moved
    // by 1 is (3,5,7), while moving first would give (4,6,8).
    c.Scale(2);
    c.Translate(1, 1, 1);
    ExpectPoint(c, 3, 5, 7);
}

// The normal points to the side from which the corners run clockwise, the opposite of the usual
// right-hand rule. A polygon that is straight throughout falls back to +Z, while one with fewer
// than three points gets a zero normal.
TEST(PolygonTest, NormalTakesTheFirstCornerThatIsNotStraight) {
    struct Case {
        const char* Name;
        std::vector<C3DPoint> Points;
        C3DPoint Normal;
    };
    // Straightness is judged by the angle and not by the raw cross product. The bend of 0.004 over
    // an edge of 1 and that of 0.00004 over 0.01 are the same angle and both count as straight,
    // while a right angle between edges of 0.001 still gives a normal.
    const std::vector<Case> cases = {
        {"right turn", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 0, -1}},
        {"collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, 1}},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}},
        {"straight then turning", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 1}}, {0, 1, 0}},
        // A bend smaller than the tolerance counts as straight.
        {"nearly straight", {{0, 0, 0}, {1, 0, 0}, {2, 0.004, 0}}, {0, 0, 1}},
        {"five corners", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, 2, 0}, {0, 1, 0}}, {0, 0, -1}},
        // A pointed end: the first two corners coincide, the next edge is taken instead.
        {"pointed end", {{0.5, 1, 0}, {0.5, 1, 0}, {1, 0, 0}, {0, 0, 0}}, {0, 0, 1}},
        {"pointed end across the thickness",
         {{0, 2, 1}, {0, 2, 1}, {0, 0, 1}, {0, 0, 0}},
         {-1, 0, 0}},
        // The tolerance is the corner's angle, whatever the face's size.
        {"a hundredth of an inch", {{0, 0, 0}, {0.01, 0, 0}, {0.01, 0.01, 0}}, {0, 0, -1}},
        {"a thousandth, upright", {{0, 0, 0}, {0, 0.001, 0}, {0, 0.001, 0.001}}, {-1, 0, 0}},
        {"small and nearly straight", {{0, 0, 0}, {0.01, 0, 0}, {0.02, 0.00004, 0}}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        C3DPolygon polygon;
        for (const C3DPoint& p : c.Points)
            polygon.AddPoint(p);
        // Adding points does not bring the normal up to date in this use; it is asked for once the
        // polygon is complete.
        polygon.ComputeNormal();
        SCOPED_TRACE(c.Name);
        ExpectPoint(polygon.Normal, c.Normal.x, c.Normal.y, c.Normal.z, 1e-12);
    }
}

TEST(PolygonTest, PointsCentroidAndBox) {
    C3DPolygon polygon({0, 0, 0}, {4, 0, 1}, {4, 2, -1});
    polygon.AddPoint({0, 2, 0});
    polygon.AddPoint({2, 1, 3});
    EXPECT_EQ(polygon.Count(), 5);
    polygon.ComputeCentroidAndBox();
    // The centroid is the plain average of the points, not the centre of the area: z is (0 + 1 - 1
    // + 0 + 3) / 5 = 0.6.
    ExpectPoint(polygon.Centroid, 2, 1, 0.6);
    ExpectPoint(polygon.BoxMax, 4, 2, 3);
    ExpectPoint(polygon.BoxMin, 0, 0, -1);
    ExpectPoint(polygon.GetPoint(4), 2, 1, 3);
    ExpectPoint(polygon.GetPoint(5), 0, 0, 0);
    ExpectPoint(polygon.GetPoint(-1), 0, 0, 0);
    polygon.SetPoint(7, {9, 9, 9});
    polygon.SetPoint(0, {1, 1, 1});
    ExpectPoint(polygon.GetPoint(0), 1, 1, 1);

    C3DPolygon copy = polygon;
    copy.SetPoint(4, {5, 5, 5});
    ExpectPoint(polygon.GetPoint(4), 2, 1, 3);
    polygon.Color = 7;
    polygon.FromFace = 1;
    polygon.Clear();
    EXPECT_EQ(polygon.Count(), 0);
    EXPECT_EQ(polygon.Color, 0u);
    EXPECT_EQ(polygon.FromFace, 0);
    // With no points the box keeps what it had.
    polygon.ComputeCentroidAndBox();
    ExpectPoint(polygon.BoxMax, 4, 2, 3);
    // The centroid does go to 0, unlike the box, so the box of an empty polygon says nothing about
    // its present points.
    ExpectPoint(polygon.Centroid, 0, 0, 0);
}

// The corners run counterclockwise seen from +Z, so a quad 0, 1, 2, 3 faces -Z and 3, 2, 1, 0
// faces +Z. The box is left for the caller to update.
C3DObject UnitSquare() {
    C3DObject object;
    object.AddVertex(0, 0, 0);
    object.AddVertex(1, 0, 0);
    object.AddVertex(1, 1, 0);
    object.AddVertex(0, 1, 0);
    return object;
}

TEST(ObjectTest, FacesNeedVerticesAndGivePolygonsInFaceOrder) {
    C3DObject empty;
    EXPECT_EQ(empty.AddQuad(1, 0, 1, 2, 3), 0);
    EXPECT_EQ(empty.FaceCount(), 0);

    C3DObject square = UnitSquare();
    // The return value is the number of faces after the call, so the first face gives 1 and a
    // refused one 0. GetFace and FacePolygon count from 0.
    EXPECT_EQ(square.AddQuad(Rgb(1, 2, 3), 3, 2, 1, 0), 1);
    const int triangle[3] = {0, 1, 2};
    EXPECT_EQ(square.AddFace(Rgb(4, 5, 6), 3, triangle), 2);
    EXPECT_EQ(square.GetFace(2), nullptr);
    EXPECT_EQ(square.GetFace(-1), nullptr);

    const C3DPolygon face = square.FacePolygon(0);
    EXPECT_EQ(face.Count(), 4);
    ExpectPoint(face.GetPoint(0), 0, 1, 0);
    ExpectPoint(face.GetPoint(3), 0, 0, 0);
    ExpectPoint(face.Normal, 0, 0, 1);
    ExpectPoint(face.Centroid, 0.5, 0.5, 0);
    EXPECT_EQ(face.Color, Rgb(1, 2, 3));
    // FromFace is one more than the face's index, which leaves the 0 of a cleared polygon free to
    // mean no face.
    EXPECT_EQ(face.FromFace, 1);
    // The polygon points back at its object and does not own it, so the pointer is good only as
    // long as the object lives.
    EXPECT_EQ(face.Owner, &square);
    EXPECT_EQ(square.FacePolygon(1).Count(), 3);
    EXPECT_EQ(square.FacePolygon(5).Count(), 0);
}

// Moves act on the vertices alone. Whoever reads the centroid or the box after a move has to call
// UpdateCentroidAndBox first, or gets the values from before it.
TEST(ObjectTest, MovesLeaveTheBoxUntilUpdatedAndCopiesAreDeep) {
    C3DObject square = UnitSquare();
    square.SetName("Tier 1");
    square.AddQuad(9, 0, 1, 2, 3);
    square.UpdateCentroidAndBox();
    ExpectPoint(square.Centroid(), 0.5, 0.5, 0);
    square.Translate(1, 2, 3);
    ExpectPoint(square.Centroid(), 0.5, 0.5, 0);
    square.UpdateCentroidAndBox();
    ExpectPoint(square.Centroid(), 1.5, 2.5, 3);
    ExpectPoint(square.BoxMax(), 2, 3, 3);
    ExpectPoint(square.BoxMin(), 1, 2, 3);

    C3DObject copy = square;
    copy.SetVertex(0, {7, 7, 7});
    copy.SetName("other");
    ExpectPoint(square.GetVertex(0), 1, 2, 3);
    EXPECT_EQ(square.Name(), "Tier 1");
    EXPECT_EQ(copy.FaceCount(), 1);
    ExpectPoint(copy.GetVertex(9), 0, 0, 0);
    // Writing past the last vertex is ignored and does not make the object longer.
    copy.SetVertex(9, {1, 1, 1});
    EXPECT_EQ(copy.VertexCount(), 4);

    // The turn is about the origin and not about the object's own centre: vertex 0 goes from
    // (1,2,3) to (-1,2,-3).
    square.RotateDegrees(0, 180, 0);
    ExpectPoint(square.GetVertex(0), -1, 2, -3, 1e-7);
    square.Clear();
    EXPECT_EQ(square.VertexCount(), 0);
    EXPECT_EQ(square.FaceCount(), 0);
}

// The box is brought up to date here, so a list can use the object at once. The caller gets
// ownership, which Add then passes on to the list.
std::unique_ptr<C3DObject> Named(const std::string& name, std::vector<C3DPoint> vertices) {
    auto object = std::make_unique<C3DObject>();
    object->SetName(name);
    for (const C3DPoint& v : vertices)
        object->AddVertex(v);
    object->UpdateCentroidAndBox();
    return object;
}

TEST(ObjectListTest, FindIgnoresLetterCaseAndReturnsTheFirstMatch) {
    C3DObjectList list;
    list.Add(Named("Tier 0 - Tile 0", {{0, 0, 0}}));
    list.Add(Named("Tier 0 - Tile 1", {{1, 0, 0}}));
    list.Add(Named("TIER 0 - TILE 1", {{2, 0, 0}}));
    list.Add(Named("Höhe", {{3, 0, 0}}));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Find("tier 0 - tile 1"), list.Get(1));
    EXPECT_EQ(list.Find("TIER 0 - TILE 0"), list.Get(0));
    // The letter outside plain ASCII is the same in both spellings; only the letters around it
    // change case.
    EXPECT_EQ(list.Find("HöHE"), list.Get(3));
    EXPECT_EQ(list.Find("Tier 0 - Tile 2"), nullptr);
    // The whole name has to match: the beginning of a stored name finds nothing.
    EXPECT_EQ(list.Find("Tier 0 - Tile"), nullptr);
    EXPECT_EQ(list.Get(4), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    // A renamed object is found under its new name, not its old one.
    list.Get(0)->SetName("Bottom");
    // The rename goes through the object's own pointer, without a call on the list, so anything
    // the list remembers about names must be checked against the object.
    EXPECT_EQ(list.Find("bottom"), list.Get(0));
    EXPECT_EQ(list.Find("Tier 0 - Tile 0"), nullptr);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find("Tier 0 - Tile 1"), nullptr);
    EXPECT_FALSE(list.Add(nullptr));
}

TEST(ObjectListTest, LookupsInOrderStillFindTheFirstOfANameAmongMany) {
    C3DObjectList list;
    list.Reserve(3000);
    // Names repeat every 1000 objects while x keeps the position, so Tile 5 stands at 5, 1005 and
    // 2005, and finding x = 5 proves that the first one was returned.
    for (int k = 0; k < 3000; ++k)
        list.Add(Named("Tile " + std::to_string(k % 1000), {{double(k), 0, 0}}));
    // In order, out of order and repeated: always the first object of the name.
    for (int k : {0, 1, 2, 999, 500, 501, 501, 0}) {
        const C3DObject* found = list.Find("TILE " + std::to_string(k));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetVertex(0).x, k);
    }
    // After finding the last of the first thousand, the next object (a second "Tile 0") is not
    // the first of its name.
    list.Find("tile 999");
    // The search before it ended at position 999, so a search that simply went on from there would
    // stop at position 1000 and give x = 1000.
    EXPECT_EQ(list.Find("tile 0")->GetVertex(0).x, 0.0);
    EXPECT_EQ(list.Find("Tile 1000"), nullptr);
}

TEST(ObjectTest, KeptFaceNormalsAndCentroidsFollowEveryChange) {
    C3DObject square = UnitSquare();
    square.AddQuad(1, 0, 1, 2, 3);
    // FacePolygon works as the reference for the kept values. They are compared exactly, so both
    // ways have to do the same arithmetic in the same order.
    auto expectSameAsPolygon = [&square](const char* after) {
        C3DPoint normal, centroid;
        ASSERT_TRUE(square.FaceNormalAndCentroid(0, normal, centroid));
        const C3DPolygon polygon = square.FacePolygon(0);
        EXPECT_EQ(normal.x, polygon.Normal.x) << after;
        EXPECT_EQ(normal.y, polygon.Normal.y) << after;
        EXPECT_EQ(normal.z, polygon.Normal.z) << after;
        EXPECT_EQ(centroid.x, polygon.Centroid.x) << after;
        EXPECT_EQ(centroid.y, polygon.Centroid.y) << after;
        EXPECT_EQ(centroid.z, polygon.Centroid.z) << after;
    };
    expectSameAsPolygon("building");
    square.Translate(1, 2, 3);
    expectSameAsPolygon("a move");
    square.RotateDegrees(10, 20, 30);
    expectSameAsPolygon("a turn");
    // Moving one corner takes the quad out of its plane, so its normal and centroid both have to
    // be worked out anew.
    square.SetVertex(2, {5, 5, 5});
    expectSameAsPolygon("a changed vertex");
    // The copy is made while the original has its values kept. Changing the copy must neither
    // leave it with the old centroid nor disturb the original's.
    C3DObject copy = square;
    copy.SetVertex(0, {-4, 0, 1});
    C3DPoint normal, centroid;
    copy.FaceNormalAndCentroid(0, normal, centroid);
    EXPECT_EQ(centroid.x, copy.FacePolygon(0).Centroid.x);
    expectSameAsPolygon("a change to a copy");
    EXPECT_FALSE(square.FaceNormalAndCentroid(1, normal, centroid));
}

TEST(ObjectListTest, ARunOfObjectsIsAddedAndFoundAsIfAddedOneByOne) {
    struct Case {
        const char* Name;
        int Before, Run;
    };
    for (const Case& c : std::vector<Case>{{"empty list, short run", 0, 3},
                                           {"empty list, runs of 16 and more", 0, 40},
                                           {"after objects of the same names", 20, 37}}) {
        SCOPED_TRACE(c.Name);
        C3DObjectList list;
        // Earlier objects get a negative x, from -1 down, so a result tells whether it came from
        // them or from the run.
        for (int k = 0; k < c.Before; ++k)
            list.Add(Named("Tile " + std::to_string(k), {{-1.0 - k, 0, 0}}));
        std::vector<std::unique_ptr<C3DObject>> run;
        for (int k = 0; k < c.Run; ++k) {
            // Every tenth name repeats the one before it; every seventh object is missing.
            run.push_back(k % 7 == 6 ? nullptr
                                     : Named("TILE " + std::to_string(k - (k % 10 == 9)),
                                             {{double(k), 0, 0}}));
        }
        // Every seventh entry is null, from k = 6 on, so a run of 40 has five: 6, 13, 20, 27 and
        // 34. They are skipped and not counted in the result.
        const int missing = c.Run / 7;
        EXPECT_EQ(list.AddRun(run), c.Run - missing);
        // AddRun takes over the objects and leaves the caller's vector empty.
        EXPECT_TRUE(run.empty());
        ASSERT_EQ(list.Count(), c.Before + c.Run - missing);
        for (int k = 0; k < c.Run; ++k) {
            const C3DObject* found = list.Find("tile " + std::to_string(k));
            // Where an earlier object has the name, it wins over the run's, even when the run's
            // own entry is missing: with 20 before, tile 6 is found at x = -7.
            if (k < c.Before) {
                ASSERT_NE(found, nullptr) << k;
                EXPECT_EQ(found->GetVertex(0).x, -1.0 - k);
            } else if (k % 7 == 6 && (k + 1) % 10 != 9) {
                EXPECT_EQ(found, nullptr) << k;
            } else if (k % 10 == 9) {
                // The entry at k = 29 was named after 28, so no object is called tile 29, and tile
                // 28 has two, of which the first is found.
                EXPECT_EQ(found, nullptr) << k;
            } else {
                ASSERT_NE(found, nullptr) << k;
                EXPECT_EQ(found->GetVertex(0).x, k % 7 == 6 ? k + 1.0 : double(k)) << k;
            }
        }
    }
}

// The centre comes from the boxes as last updated, but the radius must not trust a box that is out
// of date. Updating the narrow object's box before the second ComputeBox would move the centre to
// y = 2.5 and change the radius too.
TEST(ObjectListTest, RadiusReachesAVertexMovedOutsideItsObjectsBox) {
    C3DObjectList list;
    list.Add(Named("wide", {{-4, 0, 0}, {4, 0, 0}}));
    list.Add(Named("narrow", {{-1, 0, 0}, {1, 0, 0}}));
    list.ComputeBox();
    EXPECT_DOUBLE_EQ(list.Radius, 4.0);
    // Moved without its box updated, the vertex still counts, 5 from the centre the boxes give.
    list.Get(1)->SetVertex(1, {0, 5, 0});
    EXPECT_FALSE(list.Get(1)->BoxIsCurrent());
    list.ComputeBox();
    ExpectPoint(list.Centre(), 0, 0, 0);
    EXPECT_DOUBLE_EQ(list.Radius, 5.0);
}

TEST(ObjectTest, TheBoxIsCurrentUntilAVertexChanges) {
    struct Case {
        const char* Name;
        void (*Change)(C3DObject&);
    };
    const std::vector<Case> cases = {
        {"add a vertex", [](C3DObject& o) { o.AddVertex(1, 1, 1); }},
        {"set a vertex",
         [](C3DObject& o) {
             o.SetVertex(0, {2, 0, 0});
         }},
        {"translate", [](C3DObject& o) { o.Translate(1, 0, 0); }},
        {"rotate", [](C3DObject& o) { o.RotateDegrees(10, 0, 0); }},
        {"clear", [](C3DObject& o) { o.Clear(); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<C3DObject> object = Named("a", {{0, 0, 0}, {1, 2, 3}});
        EXPECT_TRUE(object->BoxIsCurrent()) << c.Name;
        // Faces and names do not move any vertex, so they must leave the box current. The quad
        // repeats its indices because the object has only two vertices.
        object->AddQuad(0, 0, 1, 0, 1);
        object->SetName("b");
        EXPECT_TRUE(object->BoxIsCurrent()) << c.Name;
        c.Change(*object);
        EXPECT_FALSE(object->BoxIsCurrent()) << c.Name;
        // A copy takes over the out-of-date state along with the old box; otherwise its box would
        // be believed.
        const C3DObject copy = *object;
        EXPECT_FALSE(copy.BoxIsCurrent()) << c.Name;
    }
    // A new object has no box to rely on until UpdateCentroidAndBox has run.
    EXPECT_FALSE(C3DObject().BoxIsCurrent());
}

TEST(ObjectListTest, ClearingKeepsTheObjectsForReuseUntilTheyAreReleased) {
    C3DObjectList list;
    list.Add(Named("a", {{1, 0, 0}}));
    list.Add(Named("b", {{2, 0, 0}, {3, 0, 0}}));
    const C3DObject* first = list.Get(0);
    list.ClearKeepingObjects();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find("a"), nullptr);
    // The kept objects come back in their order and as they were, then new empty ones.
    std::unique_ptr<C3DObject> a = list.TakeSpare();
    // It is the very same object, with its old name and vertices, so whoever takes a spare has to
    // clear or overwrite what it still holds.
    EXPECT_EQ(a.get(), first);
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(list.TakeSpare()->VertexCount(), 2);
    std::unique_ptr<C3DObject> extra = list.TakeSpare();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->Name(), "");
    EXPECT_EQ(extra->VertexCount(), 0);
    // A spare taken and added is found under the name it was given.
    a->SetName("c");
    list.Add(std::move(a));
    EXPECT_EQ(list.Find("C"), first);

    list.Add(Named("d", {{4, 0, 0}}));
    // Either call must drop the kept objects, so the next spare is a new one. The list is filled
    // again at the end of each pass, or the second would have nothing to drop.
    for (bool release : {true, false}) {
        list.ClearKeepingObjects();
        if (release)
            list.ReleaseSpares();
        else
            list.Clear();
        EXPECT_EQ(list.TakeSpare()->Name(), "") << release;
        list.Add(Named("d", {{4, 0, 0}}));
    }
}

TEST(ObjectListTest, BoxCentreAndHorizontalRadius) {
    C3DObjectList list;
    // Without objects the centre must come out as the origin, not as leftover limits of the search
    // for the smallest and largest values.
    list.ComputeBox();
    ExpectPoint(list.Centre(), 0, 0, 0);
    list.Add(Named("a", {{-2, -1, 0}, {2, 3, 5}, {1, -1, 9}, {-2, 3, -4}}));
    list.ComputeBox();
    ExpectPoint(list.Centre(), 0, 1, 2.5);
    ExpectPoint(list.BoxMax(), 2, 3, 9);
    ExpectPoint(list.BoxMin(), -2, -1, -4);
    // Z does not count: the farthest corner is 2 across and 2 along.
    EXPECT_DOUBLE_EQ(list.Radius, std::sqrt(8.0));

    list.Add(Named("b", {{10, 1, 0}}));
    list.ComputeBox();
    ExpectPoint(list.Centre(), 4, 1, 2.5);
    // The box now runs from -2 to 10 in x, so the centre moves to x = 4. The farthest vertices are
    // those at x = -2, 6 across and 2 along, farther than the new one at exactly 6.
    EXPECT_DOUBLE_EQ(list.Radius, std::sqrt(36.0 + 4.0));
}

} // namespace
