// The lit picture. Light is not traced: each tile glows by the light its inside face catches
// (nearer and squarer to the bulb is brighter), the near side of the lamp is drawn translucent
// over the far side, and the light through each tile is its inside face cast from the bulb onto
// the table and the wall, a translucent patch that fades as it lies farther from the bulb. Every
// piece is a filled polygon in painter's order, so a frame costs what the ordinary one does plus
// one polygon per tile and plane.
#include "render3d/LitScene.h"

#include "render3d/Camera.h"
#include "render3d/ModelBuild.h"
#include "render3d/RingByRingModel.h"
#include "render3d/SceneRenderer.h"

#include <algorithm>
#include <cmath>

namespace {

struct CLitPalette {
    COLORREF Background, Wall, Floor, Came;
    // The share of a tile's colour it shows with no light on it.
    double Ambient;
    // How strongly the cast light covers the room's own colour.
    double CastGain;
};

const CLitPalette& PaletteOf(CLitRoom room) {
    static const CLitPalette dim{
        Rgb(20, 19, 18), Rgb(56, 52, 48), Rgb(46, 40, 34), Rgb(26, 23, 20), 0.14, 1.0};
    static const CLitPalette dark{
        Rgb(5, 5, 5), Rgb(17, 16, 15), Rgb(14, 13, 12), Rgb(8, 7, 6), 0.04, 1.0};
    static const CLitPalette day{
        Rgb(232, 232, 228), Rgb(212, 207, 196), Rgb(176, 156, 126), Rgb(40, 36, 32), 0.55, 0.45};
    switch (room) {
    case CLitRoom::Dark:
        return dark;
    case CLitRoom::Day:
        return day;
    case CLitRoom::Dim:
        break;
    }
    return dim;
}

constexpr COLORREF Opening = Rgb(255, 250, 236);
constexpr COLORREF BulbColour = Rgb(255, 246, 220);
// How much of the far side shows through the near side's glass.
constexpr int NearGlassAlpha = 200;
// The inside of the far side is seen by the light it reflects, less than the light through it.
constexpr double InsideShare = 0.75;
// Above this many tiles neighbouring tiles of a tier cast one patch together, so that the light
// costs a bounded number of polygons however large the model.
constexpr int MostCastPieces = 2500;

C3DPoint Times(const C3DPoint& p, double f) {
    return C3DPoint(p.x * f, p.y * f, p.z * f);
}

// Keeps the part of polygon where side(point) >= 0 (one Sutherland-Hodgman step).
template <typename Side> void ClipPolygon(std::vector<C3DPoint>& polygon, Side side) {
    if (polygon.empty())
        return;
    std::vector<C3DPoint> kept;
    kept.reserve(polygon.size() + 4);
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const C3DPoint& a = polygon[i];
        const C3DPoint& b = polygon[(i + 1) % n];
        const double sa = side(a), sb = side(b);
        if (sa >= 0.0)
            kept.push_back(a);
        if ((sa >= 0.0) != (sb >= 0.0)) {
            const double t = sa / (sa - sb);
            kept.push_back(a + Times(b - a, t));
        }
    }
    polygon.swap(kept);
}

unsigned char Channel(double value) {
    if (!(value > 0.0))
        return 0;
    return value >= 255.0 ? 255 : static_cast<unsigned char>(value);
}

// A glass's colour glowing by light (1 where the bulb's light reaches it as it reaches the lamp's
// widest part squarely; more nearer the bulb, which turns it whiter).
COLORREF Glow(COLORREF glass, double light, double ambient) {
    const double lit = light < 1.0 ? light : 1.0;
    const double bright = ambient + (1.0 - ambient) * (lit > 0.0 ? lit : 0.0);
    double hot = (light - 1.0) * 0.25;
    hot = hot < 0.0 ? 0.0 : (hot > 0.35 ? 0.35 : hot);
    auto channel = [&](int x) {
        const double v = x * bright;
        return Channel(v + (255.0 - v) * hot);
    };
    return Rgb(channel(RedOf(glass)), channel(GreenOf(glass)), channel(BlueOf(glass)));
}

// Window points of a polygon of the model, the part behind the eye cut away.
bool ToWindow(const C3DViewState& view, std::vector<C3DPoint> polygon, std::vector<DcPoint>& out) {
    const C3DCamera& camera = view.Camera;
    const CViewRotation& r = camera.ViewRotation;
    for (C3DPoint& p : polygon) {
        p = p - camera.EyePoint;
        p.RotatePrecomputed(r.sA, r.cA, r.sB, r.cB, r.sC, r.cC);
    }
    const double near = 0.001 * (LookAtPoint(view) - camera.EyePoint).Length();
    ClipPolygon(polygon, [near](const C3DPoint& q) { return q.x - near; });
    out.clear();
    if (polygon.size() < 3)
        return false;
    for (const C3DPoint& q : polygon)
        out.push_back({ToPixel(camera.ScreenCentreX + q.y * 20.0 / q.x * camera.ViewScale),
                       ToPixel(camera.ScreenCentreY - q.z * 20.0 / q.x * camera.ViewScale)});
    return true;
}

std::vector<C3DPoint> Corners(const CLitPlane& plane) {
    auto at = [&plane](double u, double v) {
        return plane.Origin + Times(plane.U, u) + Times(plane.V, v);
    };
    return {at(plane.UMin, plane.VMin), at(plane.UMax, plane.VMin), at(plane.UMax, plane.VMax),
            at(plane.UMin, plane.VMax)};
}

struct CCastPiece {
    std::vector<C3DPoint> Points;
    COLORREF Colour = 0;
};

// The inside face of tiles first..last of one ring (consecutive in the model, each starting where
// the one before ended): along the feet, then back along the heads.
void AddStrip(const C3DObjectList& model, int first, int last, std::vector<CCastPiece>& pieces) {
    CCastPiece piece;
    piece.Colour = model.Get(first)->Color();
    piece.Points.push_back(model.Get(first)->GetVertex(0));
    for (int k = first; k <= last; ++k)
        piece.Points.push_back(model.Get(k)->GetVertex(1));
    piece.Points.push_back(model.Get(last)->GetVertex(2));
    for (int k = last; k >= first; --k)
        piece.Points.push_back(model.Get(k)->GetVertex(3));
    pieces.push_back(std::move(piece));
}

// The rim of the lowest (or highest) ring of tiles, its inside corners in order round the axis;
// empty when the ring closes there (its corners meet at the axis).
std::vector<C3DPoint> EndOpening(const C3DObjectList& model, bool top, const C3DPoint& axis,
                                 double reach) {
    int tier = -1;
    for (int k = 0; k < model.Count(); ++k) {
        const C3DObjectId& id = model.Get(k)->Id();
        if (id.Kind == C3DObjectKind::Tile && (tier < 0 || (top ? id.Tier > tier : id.Tier < tier)))
            tier = id.Tier;
    }
    struct Corner {
        double Angle;
        C3DPoint Point;
    };
    std::vector<Corner> corners;
    double widest = 0.0;
    for (int k = 0; k < model.Count(); ++k) {
        const C3DObject* tile = model.Get(k);
        if (tile->Id().Kind != C3DObjectKind::Tile || tile->Id().Tier != tier)
            continue;
        // The two inside corners at that end of the tile.
        int order[4] = {0, 1, 2, 3};
        std::sort(order, order + 4, [&](int a, int b) {
            return top ? tile->GetVertex(a).z > tile->GetVertex(b).z
                       : tile->GetVertex(a).z < tile->GetVertex(b).z;
        });
        for (int i = 0; i < 2; ++i) {
            const C3DPoint p = tile->GetVertex(order[i]);
            const double dx = p.x - axis.x, dy = p.y - axis.y;
            widest = std::max(widest, std::sqrt(dx * dx + dy * dy));
            corners.push_back({std::atan2(dy, dx), p});
        }
    }
    std::vector<C3DPoint> rim;
    if (!(widest > 0.02 * reach))
        return rim;
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.Angle < b.Angle; });
    for (const Corner& c : corners)
        rim.push_back(c.Point);
    return rim;
}

// How many neighbouring tiles cast one patch together in a model of this many tiles.
int CastGroup(int tiles) {
    return (tiles + MostCastPieces - 1) / MostCastPieces;
}

// The patches of the tiles of model, group by group, appended to pieces.
void AddCastStrips(const C3DObjectList& model, const Assembly& assembly, int group,
                   std::vector<CCastPiece>& pieces) {
    for (int k = 0; k < model.Count();) {
        const C3DObject* tile = model.Get(k);
        if (tile->Id().Kind != C3DObjectKind::Tile || tile->VertexCount() < 4) {
            ++k;
            continue;
        }
        // A patch spans at most an eighth of its ring, so that it stays a plain outline.
        const Tier* tier = assembly.TierAt(tile->Id().Tier);
        const int ring = tier != nullptr ? TileCount(*tier) : 1;
        const int span = std::max(1, std::min(group, ring / 8));
        int last = k;
        while (last + 1 < model.Count() && last - k + 1 < span) {
            const C3DObject* next = model.Get(last + 1);
            if (next->Id().Kind != C3DObjectKind::Tile || next->Id().Tier != tile->Id().Tier ||
                next->Id().Tile != model.Get(last)->Id().Tile + 1 || next->VertexCount() < 4 ||
                next->Color() != tile->Color())
                break;
            ++last;
        }
        AddStrip(model, k, last, pieces);
        k = last + 1;
    }
}

// The light through the open end of the lowest (or highest) ring of model.
void AddEndOpening(const C3DObjectList& model, bool top, const CLitRoomPlacement& room,
                   std::vector<CCastPiece>& pieces) {
    std::vector<C3DPoint> rim = EndOpening(model, top, room.Bulb, room.Reach);
    if (!rim.empty())
        pieces.push_back({std::move(rim), Opening});
}

std::vector<CCastPiece> CastPieces(const C3DViewState& view, const Assembly& assembly,
                                   const CLitRoomPlacement& room) {
    const C3DObjectList& model = view.Model.TileModel;
    int tiles = 0;
    for (int k = 0; k < model.Count(); ++k)
        tiles += model.Get(k)->Id().Kind == C3DObjectKind::Tile ? 1 : 0;
    const int group = CastGroup(tiles);
    std::vector<CCastPiece> pieces;
    pieces.reserve(static_cast<size_t>(tiles / (group > 0 ? group : 1) + 2));
    AddCastStrips(model, assembly, group, pieces);
    for (bool top : {false, true})
        AddEndOpening(model, top, room, pieces);
    return pieces;
}

// The same pieces, ring by ring: a ring's tiles are consecutive in the whole model, and its
// lowest and highest rings are the first and the last.
std::vector<CCastPiece> CastPieces(CRingByRingModel& model, const Assembly& assembly,
                                   const CLitRoomPlacement& room) {
    const int group = CastGroup(model.TileCount());
    std::vector<CCastPiece> pieces;
    C3DObjectList ring;
    for (int r = 0; r < model.RingCount(); ++r) {
        model.MakeRing(r, ring);
        AddCastStrips(ring, assembly, group, pieces);
    }
    for (bool top : {false, true}) {
        if (model.RingCount() == 0)
            continue;
        model.MakeRing(top ? model.RingCount() - 1 : 0, ring);
        AddEndOpening(ring, top, room, pieces);
    }
    return pieces;
}

// How strongly the light of the bulb covers the point at of plane: full straight under the bulb
// on the table, fading with the distance's square and the slant of the rays.
double CastStrength(const CLitRoomPlacement& room, const CLitPlane& plane, const C3DPoint& at) {
    const C3DPoint toBulb = room.Bulb - at;
    const double distance = toBulb.Length();
    const double reference = room.Bulb.z - room.Floor.Origin.z;
    if (!(distance > 0.0) || !(reference > 0.0))
        return 0.0;
    const double slant = toBulb.Dot(plane.Normal) / distance;
    const double ratio = reference / distance;
    const double strength = slant * std::min(1.0, ratio * std::sqrt(ratio));
    return strength > 0.0 ? strength : 0.0;
}

void DrawRoom(const C3DViewState& view, DeviceContext& target, const CLitRoomPlacement& room,
              const CLitPalette& palette, bool floorSeen) {
    std::vector<DcPoint> window;
    target.SelectNullPen();
    if (ToWindow(view, Corners(room.Wall), window)) {
        target.SelectBrush(palette.Wall);
        target.Polygon(window);
    }
    if (floorSeen && ToWindow(view, Corners(room.Floor), window)) {
        target.SelectBrush(palette.Floor);
        target.Polygon(window);
    }
}

// The disc of the given radius about centre in plane, as a polygon of 24 sides.
std::vector<C3DPoint> Disc(const CLitPlane& plane, const C3DPoint& centre, double radius) {
    std::vector<C3DPoint> disc;
    for (int k = 0; k < 24; ++k) {
        const double a = k * FrustorPi / 12.0;
        disc.push_back(centre + Times(plane.U, radius * std::cos(a)) +
                       Times(plane.V, radius * std::sin(a)));
    }
    return disc;
}

// The part of polygon (on plane) inside the convex polygon disc (on plane, counter-clockwise
// seen against the plane's normal or not: the side is taken from the disc's own turning).
std::vector<C3DPoint> ClipToDisc(std::vector<C3DPoint> polygon, const std::vector<C3DPoint>& disc,
                                 const C3DPoint& normal) {
    const size_t n = disc.size();
    const C3DPoint turn = C3DPoint::Cross(disc[1] - disc[0], disc[2] - disc[1]);
    const double sense = turn.Dot(normal) >= 0.0 ? 1.0 : -1.0;
    for (size_t k = 0; k < n && polygon.size() >= 3; ++k) {
        const C3DPoint a = disc[k], b = disc[(k + 1) % n];
        ClipPolygon(polygon, [&](const C3DPoint& p) {
            return sense * C3DPoint::Cross(b - a, p - a).Dot(normal);
        });
    }
    return polygon;
}

// Few patches are drawn in rings about the point nearest the bulb, each ring as bright as the
// light there, so that one large patch (an open end's) fades across itself; many small patches
// are each drawn evenly in the light at their middle.
constexpr size_t RingedPatchesUpTo = 600;
constexpr int Rings = 10;

void DrawCast(const C3DViewState& view, const std::vector<CCastPiece>& pieces,
              DeviceContext& target, const CLitRoomPlacement& room, const CLitPalette& palette,
              bool floorSeen) {
    const bool ringed = pieces.size() <= RingedPatchesUpTo;
    std::vector<DcPoint> window;
    target.SelectNullPen();
    auto cover = [&](const CLitPlane& plane, const C3DPoint& at) {
        return std::min(0.9, CastStrength(room, plane, at) * palette.CastGain);
    };
    auto draw = [&](const std::vector<C3DPoint>& polygon, COLORREF colour, double share) {
        const int alpha = static_cast<int>(255.0 * share);
        if (alpha < 2 || polygon.size() < 3 || !ToWindow(view, polygon, window))
            return;
        target.SelectTranslucentBrush(colour, alpha);
        target.Polygon(window);
    };
    for (const CLitPlane* plane : {&room.Wall, &room.Floor}) {
        if (plane == &room.Floor && !floorSeen)
            continue;
        const double height = (room.Bulb - plane->Origin).Dot(plane->Normal);
        const C3DPoint foot = room.Bulb - Times(plane->Normal, height);
        std::vector<std::vector<C3DPoint>> discs;
        std::vector<double> covers;
        for (int m = 1; ringed && m <= Rings; ++m) {
            // Narrow near the middle, where the light changes fastest.
            const double radius = 0.3 * height * std::pow(m, 1.2);
            const double inner = m > 1 ? 0.3 * height * std::pow(m - 1, 1.2) : 0.0;
            discs.push_back(Disc(*plane, foot, radius));
            covers.push_back(cover(*plane, foot + Times(plane->U, (radius + inner) / 2.0)));
        }
        for (const CCastPiece& piece : pieces) {
            const std::vector<C3DPoint> cast = CastOntoPlane(room.Bulb, piece.Points, *plane);
            if (cast.size() < 3)
                continue;
            C3DPoint middle;
            for (const C3DPoint& p : cast)
                middle += p;
            middle = Times(middle, 1.0 / static_cast<double>(cast.size()));
            if (!ringed) {
                draw(cast, piece.Colour, cover(*plane, middle));
                continue;
            }
            // Same-coloured layers cover in any order: inside ring m the layers m..Rings and the
            // whole patch together leave 1 - covers[m] of the room showing.
            const double outer = std::min(cover(*plane, middle), covers.back());
            draw(cast, piece.Colour, outer);
            double beyond = outer;
            for (int m = Rings - 1; m >= 0; --m) {
                const double want = std::max(covers[static_cast<size_t>(m)], beyond);
                const double share = 1.0 - (1.0 - want) / (1.0 - beyond);
                beyond = want;
                if (share > 0.004)
                    draw(ClipToDisc(cast, discs[static_cast<size_t>(m)], plane->Normal),
                         piece.Colour, share);
            }
        }
    }
}

void DrawBulb(const C3DViewState& view, DeviceContext& target, const C3DPoint& bulb,
              double radius) {
    const C3DCamera& camera = view.Camera;
    C3DPoint q = bulb - camera.EyePoint;
    const CViewRotation& r = camera.ViewRotation;
    q.RotatePrecomputed(r.sA, r.cA, r.sB, r.cB, r.sC, r.cC);
    if (!(q.x > 0.0))
        return;
    const double x = camera.ScreenCentreX + q.y * 20.0 / q.x * camera.ViewScale;
    const double y = camera.ScreenCentreY - q.z * 20.0 / q.x * camera.ViewScale;
    const double pixels = radius * 20.0 / q.x * camera.ViewScale;
    auto disc = [&](double size, int alpha) {
        std::vector<DcPoint> points;
        for (int k = 0; k < 12; ++k) {
            const double a = k * FrustorPi / 6.0;
            points.push_back({ToPixel(x + size * std::cos(a)), ToPixel(y + size * std::sin(a))});
        }
        target.SelectTranslucentBrush(BulbColour, alpha);
        target.Polygon(points);
    };
    target.SelectNullPen();
    disc(pixels * 2.5 > 3.0 ? pixels * 2.5 : 3.0, 70);
    disc(pixels > 1.5 ? pixels : 1.5, 255);
}

// Twice the area the window points enclose, in square pixels.
long long TwiceArea(const DcPoint* points, int n) {
    long long twice = 0;
    for (int k = 0; k < n; ++k) {
        const DcPoint& a = points[k];
        const DcPoint& b = points[k + 1 < n ? k + 1 : 0];
        twice += static_cast<long long>(a.X) * b.Y - static_cast<long long>(b.X) * a.Y;
    }
    return twice < 0 ? -twice : twice;
}
// Twice the area of a face of 8 by 8 pixels.
constexpr long long SmallestLinedFace = 128;

// The lamp's faces in painter's order, the bulb among them where it stands: Begin, then Faces for
// the draw list (once for the whole frame, or once per tile of a frame drawn tile by tile), then
// End.
struct CLampPainter {
    C3DViewState& view;
    DeviceContext& target;
    const CLitRoomPlacement& room;
    const CLitPalette& palette;
    bool leaveOutSpecks;
    bool bulbDrawn = false;
    bool penOn = true;
    const C3DObject* owner = nullptr;
    COLORREF inside = 0, outside = 0;

    double BulbRadius() const { return 0.03 * std::max(room.Reach, 0.5); }
    void Begin() {
        target.SelectPen(1, palette.Came);
        penOn = true;
    }
    void Faces();
    void End() {
        if (!bulbDrawn)
            DrawBulb(view, target, room.Bulb, BulbRadius());
    }
};

void CLampPainter::Faces() {
    const std::vector<C3DDrawItem>& items = view.DrawList.Items;
    const C3DPoint eye = view.Camera.EyePoint;
    const double bulbDistance = (room.Bulb - eye).Length();
    const double reach2 = room.Reach * room.Reach;
    const double bulbRadius = BulbRadius();
    for (size_t k = 0; k < items.size() && k < view.FramePolygons.size(); ++k) {
        const C3DDrawItem& item = items[k];
        if (item.Owner != owner) {
            owner = item.Owner;
            if (!bulbDrawn && (owner->Centroid() - eye).Length() < bulbDistance) {
                DrawBulb(view, target, room.Bulb, bulbRadius);
                target.SelectPen(1, palette.Came);
                penOn = true;
                bulbDrawn = true;
            }
            double light = 0.0;
            C3DPoint normal, centroid;
            if (owner->Id().Kind == C3DObjectKind::Tile &&
                owner->FaceNormalAndCentroid(0, normal, centroid)) {
                const C3DPoint ray = centroid - room.Bulb;
                const double d2 = ray.Dot(ray);
                const double facing = d2 > 0.0 ? normal.Dot(ray) / std::sqrt(d2) : 0.0;
                // Softer than the inverse square and the cosine: glass spreads the light it
                // takes in, so a far or slanted tile still glows.
                if (facing > 0.0)
                    light = std::min(2.0, std::pow(reach2 / d2, 0.6) * (0.3 + 0.7 * facing));
            }
            outside = Glow(owner->Color(), light, palette.Ambient);
            inside = Glow(owner->Color(), light * InsideShare, palette.Ambient);
        }
        const CFramePolygon& polygon = view.FramePolygons[k];
        if (polygon.Start < 0)
            continue;
        DcPoint* points = view.FramePoints.data() + polygon.Start;
        if (leaveOutSpecks && CoversLessThanAPixel(points, polygon.Count))
            continue;
        // A tile a few pixels across would be all came line: its glass is drawn without one.
        const bool lined = TwiceArea(points, polygon.Count) >= SmallestLinedFace;
        if (lined != penOn) {
            penOn = lined;
            if (lined)
                target.SelectPen(1, palette.Came);
            else
                target.SelectNullPen();
        }
        const bool tile = owner->Id().Kind == C3DObjectKind::Tile;
        if (tile && item.Face == 1)
            target.SelectTranslucentBrush(outside, NearGlassAlpha);
        else if (!tile || item.Face == 0)
            target.SelectBrush(tile ? inside : outside);
        else
            target.SelectBrush(palette.Came);
        target.Polygon(points, polygon.Count);
    }
}

} // namespace

bool ReadLitRoom(const std::string& text, CLitRoom& room) {
    for (CLitRoom candidate : {CLitRoom::Dim, CLitRoom::Dark, CLitRoom::Day}) {
        if (text == LitRoomName(candidate)) {
            room = candidate;
            return true;
        }
    }
    return false;
}

const char* LitRoomName(CLitRoom room) {
    switch (room) {
    case CLitRoom::Dark:
        return "dark";
    case CLitRoom::Day:
        return "day";
    case CLitRoom::Dim:
        break;
    }
    return "dim";
}

double LitBulbHeight(const C3DViewState& view, const CLitSettings& lit) {
    const double height = view.Model.TileModel.BoxMax().z - view.Model.TileModel.BoxMin().z;
    if (!(height > 0.0))
        return 0.0;
    if (!(lit.BulbHeight >= 0.0))
        return height / 3.0;
    return lit.BulbHeight < height ? lit.BulbHeight : height;
}

CLitRoomPlacement PlaceLitRoom(const C3DViewState& view, const CLitSettings& lit) {
    const C3DPoint min = view.Model.TileModel.BoxMin();
    const C3DPoint max = view.Model.TileModel.BoxMax();
    CLitRoomPlacement room;
    room.Reach = std::max(max.x - min.x, max.y - min.y) / 2.0;
    double size = std::max(max.z - min.z, 2.0 * room.Reach);
    if (!(size > 0.0))
        size = 1.0;
    const C3DPoint axis((min.x + max.x) / 2.0, (min.y + max.y) / 2.0, min.z);
    room.Bulb = axis + C3DPoint(0.0, 0.0, LitBulbHeight(view, lit));

    // The wall stands behind the lamp as the eye sees it, square to the eye's bearing.
    C3DPoint back(0.0, -1.0, 0.0);
    back.RotateDegrees(view.Camera.Azimuth, 0.0, 0.0);
    const C3DPoint side(-back.y, back.x, 0.0);
    const C3DPoint up(0.0, 0.0, 1.0);
    const double wallDistance = room.Reach + 0.8 * size;
    const double across = room.Reach + 2.5 * size;
    const C3DPoint foot = axis - C3DPoint(0.0, 0.0, 0.3 * size);

    room.Floor = {foot, side, back, up, -across, across, -3.0 * size, wallDistance};
    room.Wall = {foot + Times(back, wallDistance),
                 side,
                 up,
                 Times(back, -1.0),
                 -across,
                 across,
                 0.0,
                 4.0 * size};
    return room;
}

std::vector<C3DPoint> CastOntoPlane(const C3DPoint& bulb, const std::vector<C3DPoint>& polygon,
                                    const CLitPlane& plane) {
    const double height = (bulb - plane.Origin).Dot(plane.Normal);
    if (!(height > 0.0) || polygon.size() < 3)
        return {};
    // Rays nearly parallel to the plane meet it far beyond the rectangle; cutting them a little
    // short of parallel keeps every point finite.
    std::vector<C3DPoint> cast = polygon;
    const double margin = height * 1.0e-4;
    ClipPolygon(cast, [&](const C3DPoint& p) { return (bulb - p).Dot(plane.Normal) - margin; });
    for (C3DPoint& p : cast) {
        const double t = height / (bulb - p).Dot(plane.Normal);
        const C3DPoint q = bulb + Times(p - bulb, t) - plane.Origin;
        p = C3DPoint(q.Dot(plane.U), q.Dot(plane.V), 0.0);
    }
    ClipPolygon(cast, [&](const C3DPoint& p) { return p.x - plane.UMin; });
    ClipPolygon(cast, [&](const C3DPoint& p) { return plane.UMax - p.x; });
    ClipPolygon(cast, [&](const C3DPoint& p) { return p.y - plane.VMin; });
    ClipPolygon(cast, [&](const C3DPoint& p) { return plane.VMax - p.y; });
    for (C3DPoint& p : cast)
        p = plane.Origin + Times(plane.U, p.x) + Times(plane.V, p.y);
    return cast;
}

namespace {

// The lit picture of a model held in view's tile list or, with ringByRing, made again tile by
// tile.
void DrawLit(C3DViewState& view, const Assembly& assembly, CRingByRingModel* ringByRing,
             DeviceContext& dc, UserPrompt& prompt, const CLitSettings& lit) {
    const bool hasTiles =
        ringByRing != nullptr ? !ringByRing->Empty() : view.Model.TileModel.Count() > 0;
    DrawFramedScene(view, assembly, dc, prompt, hasTiles, [&](DeviceContext& target, int) {
        const CLitPalette& palette = PaletteOf(lit.Room);
        target.SaveState();
        // On screen the frame is clipped already; on paper the room would fill the page.
        if (target.IsPrinting())
            target.SetClipRect(view.ModelRect);
        target.FillRect(view.ModelRect, palette.Background);
        if (hasTiles) {
            const CLitRoomPlacement room = PlaceLitRoom(view, lit);
            const bool floorSeen = view.Camera.EyePoint.z > room.Floor.Origin.z;
            DrawRoom(view, target, room, palette, floorSeen);
            if (lit.DrawCast) {
                const std::vector<CCastPiece> pieces = ringByRing != nullptr
                                                           ? CastPieces(*ringByRing, assembly, room)
                                                           : CastPieces(view, assembly, room);
                DrawCast(view, pieces, target, room, palette, floorSeen);
            }
            // The true colours of every tier: no tier is highlighted.
            if (ringByRing != nullptr) {
                ringByRing->OrderFor(view.Camera.EyePoint);
                CLampPainter lamp{view, target, room, palette,
                                  ringByRing->FacingFaces() > ManyFaces};
                lamp.Begin();
                ForEachFrameObject(view, *ringByRing, -1, [&lamp] {
                    // Every tile is drawn from the same place in memory: each is a new owner.
                    lamp.owner = nullptr;
                    lamp.Faces();
                });
                lamp.End();
            } else if (MakeFrame(view, -1, prompt)) {
                CLampPainter lamp{view, target, room, palette,
                                  view.DrawList.Items.size() > ManyFaces};
                lamp.Begin();
                lamp.Faces();
                lamp.End();
            }
        }
        target.RestoreState();
    });
}

} // namespace

void DrawLitScene(C3DViewState& view, const Assembly& assembly, DeviceContext& dc,
                  UserPrompt& prompt, const CLitSettings& lit) {
    DrawLit(view, assembly, nullptr, dc, prompt, lit);
}

void DrawLitSceneRingByRing(C3DViewState& view, const Assembly& assembly, CRingByRingModel& model,
                            DeviceContext& dc, UserPrompt& prompt, const CLitSettings& lit) {
    DrawLit(view, assembly, &model, dc, prompt, lit);
}
