// The cut list, measured on the placed tile solids of the 3D model.
#include "cutlist/CutList.h"

#include "document/AssemblyJson.h"

#include "cutlist/CutListText.h"

#include "model/TileSolver.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelFinishing.h"
#include "render3d/TileMeasures.h"
#include "units/Constants.h"
#include "units/Dimension.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double Pi = Units::ExactPi;
constexpr double ToDegrees = 180.0 / Pi;
constexpr double ToRadians = Pi / 180.0;

// The sizes of one face of a placed tile, its corners given as foot left, foot right, head right,
// head left (the order of vertices 0 to 3, or 4 to 7, of a tile solid).
struct CFaceMeasure {
    double Top = 0.0, Base = 0.0, Height = 0.0;
    double Area = 0.0, Perimeter = 0.0;
    // Unit normal towards the outside surface, (0, 0, 0) for a face of no area.
    C3DPoint Normal;
};

CFaceMeasure MeasureFace(const C3DObject& tile, int firstVertex, bool widerAtTop) {
    std::array<C3DPoint, 4> p;
    for (int k = 0; k < 4; ++k)
        p[static_cast<size_t>(k)] = tile.GetVertex(firstVertex + k);
    CFaceMeasure m;
    const double foot = (p[1] - p[0]).Length();
    const double head = (p[2] - p[3]).Length();
    // A tier wider at the top is built from its top end: its foot is the tier's top edge.
    m.Base = widerAtTop ? head : foot;
    m.Top = widerAtTop ? foot : head;

    // The two ends are parallel: the height is the distance between their lines.
    C3DPoint along = foot > 0.0 ? p[1] - p[0] : p[2] - p[3];
    const double alongLength = along.Length();
    if (alongLength > 0.0) {
        along.Scale(1.0 / alongLength);
        C3DPoint across = p[3] - p[0];
        C3DPoint share = along;
        share.Scale(across.Dot(along));
        m.Height = (across - share).Length();
    } else {
        m.Height = (p[3] - p[0]).Length();
    }

    // The area vector of the outline (sum of the cross products of its edges about corner 0)
    // is exact for any planar quadrilateral, a tile with a pointed head included; in the order
    // foot left, foot right, head right, head left it points to the outside surface.
    C3DPoint area;
    for (size_t k = 1; k + 1 < p.size(); ++k)
        area += C3DPoint::Cross(p[k] - p[0], p[k + 1] - p[0]);
    const double twice = area.Length();
    m.Area = 0.5 * twice;
    if (twice > 0.0) {
        m.Normal = area;
        m.Normal.Scale(1.0 / twice);
    }
    for (size_t k = 0; k < p.size(); ++k)
        m.Perimeter += (p[(k + 1) % p.size()] - p[k]).Length();
    return m;
}

// The blank a tile is cut from: the whole solid seen square to its inside face. The solid is
// convex, so that outline is the convex hull of its eight corners laid onto the face's plane;
// where the outside face reaches past the inside one at one end and falls short at the other
// (a steep top tier of a dome), it is larger than either face.
struct CBlank {
    double Area = 0.0;
    // Along the tile, square to its foot edge.
    double Length = 0.0;
};

CBlank MeasureBlank(const C3DObject& tile, const C3DPoint& normal) {
    CBlank blank;
    const C3DPoint origin = tile.GetVertex(0);
    C3DPoint along = tile.GetVertex(1) - origin;
    // (a tile whose foot is a point is measured along its head)
    if (along.Normalize() < 0.00001) {
        along = tile.GetVertex(2) - tile.GetVertex(3);
        along.Normalize();
    }
    C3DPoint up = C3DPoint::Cross(normal, along);
    if (up.Normalize() < 0.00001)
        return blank;
    std::array<std::pair<double, double>, 8> points;
    for (int k = 0; k < 8; ++k) {
        const C3DPoint p = tile.GetVertex(k) - origin;
        points[static_cast<size_t>(k)] = {p.Dot(along), p.Dot(up)};
    }
    std::sort(points.begin(), points.end());
    auto turn = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                   const std::pair<double, double>& b) {
        return (a.first - o.first) * (b.second - o.second) -
               (a.second - o.second) * (b.first - o.first);
    };
    // Andrew's monotone chain: the lower hull left to right, then the upper hull back.
    std::array<std::pair<double, double>, 16> hull;
    size_t count = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        while (count >= 2 && turn(hull[count - 2], hull[count - 1], points[k]) <= 0.0)
            --count;
        hull[count++] = points[k];
    }
    for (size_t k = points.size() - 1, lower = count + 1; k-- > 0;) {
        while (count >= lower && turn(hull[count - 2], hull[count - 1], points[k]) <= 0.0)
            --count;
        hull[count++] = points[k];
    }
    double twice = 0.0, low = points[0].second, high = points[0].second;
    for (size_t k = 0; k + 1 < count; ++k)
        twice += hull[k].first * hull[k + 1].second - hull[k + 1].first * hull[k].second;
    for (const auto& p : points) {
        low = std::min(low, p.second);
        high = std::max(high, p.second);
    }
    blank.Area = 0.5 * std::fabs(twice);
    blank.Length = high - low;
    return blank;
}

// The side face (inside corners 1 and 2, outside corner 5) is as wide as the joint: t / cos B
// with the ends square. All 2n bevels 0.1 degree off open the last joint by 2n x 0.1 degrees,
// hinged at one edge of the face.
double LastJointGap(const C3DObject& tile, int n) {
    C3DPoint edge = tile.GetVertex(2) - tile.GetVertex(1);
    if (edge.Normalize() < 0.00001)
        return 0.0;
    const double width = C3DPoint::Cross(tile.GetVertex(5) - tile.GetVertex(1), edge).Length();
    const double opening = 2.0 * n * 0.1 * ToRadians;
    return 2.0 * width * std::sin(opening / 2.0);
}

// Degrees between the normal and the vertical axis: 0 for a flat ring, 90 for an upright one,
// above 90 when the outside surface faces down (a ring wider at the top).
double SlopeOfNormal(const C3DPoint& normal) {
    return std::atan2(std::hypot(normal.x, normal.y), normal.z) * ToDegrees;
}

double AngleBetween(const C3DPoint& a, const C3DPoint& b) {
    const double lengths = a.Length() * b.Length();
    if (!(lengths > 0.0))
        return 0.0;
    const double cosine = std::clamp(a.Dot(b) / lengths, -1.0, 1.0);
    return std::acos(cosine) * ToDegrees;
}

CutListRowKind KindOfTile(int n, int j, bool stretchX, bool stretchY) {
    if (stretchX && StretchXWidensTile(n, j))
        return CutListRowKind::StretchX;
    if (stretchY && StretchYWidensTile(n, j))
        return CutListRowKind::StretchY;
    return CutListRowKind::Tiles;
}

void AddTierRows(CCutList& list, const C3DModel& model, const Assembly& assembly, int i) {
    const Tier& tier = *assembly.TierAt(i);
    CCutListRow unsolved;
    unsolved.TierIndex = i;
    unsolved.Color = tier.Color;
    const int n = TileCount(tier);
    const C3DObject* first = n > 0 ? model.TileModel.FindTile(i, 0) : nullptr;
    if (!tier.Solved || first == nullptr) {
        list.Rows.push_back(unsolved);
        return;
    }
    const bool wider = IsWiderAtTop(tier);
    // Thick tiles on a small exterior diameter put the corners of the ring's inside on the far
    // side of the axis: the model still builds the tiles, but they pass through each other.
    const double top =
        InnerVertexDiameter(tier.TopDiameter, tier.Thickness, n, model.Inscribed, model.Interior);
    const double bottom = InnerVertexDiameter(tier.BottomDiameter, tier.Thickness, n,
                                              model.Inscribed, model.Interior);
    if (top < 0.0 || bottom < 0.0) {
        CCutListRow row = unsolved;
        row.Solved = true;
        row.Buildable = false;
        row.Tiles = n;
        row.NotBuildableReason =
            top < 0.0 ? CutListTexts::CrossesAxisAtTop : CutListTexts::CrossesAxisAtBottom;
        list.Rows.push_back(row);
        return;
    }
    const bool stretchX = model.AcceptedStretchX != 0.0;
    const bool stretchY = model.AcceptedStretchY != 0.0;

    // The slope, the neighbours' angle and the page's angle are the same for every tile of the
    // ring: the stretch only widens tiles within their own plane.
    const CFaceMeasure firstInside = MeasureFace(*first, 0, wider);
    const double slope = SlopeOfNormal(firstInside.Normal);
    double dihedral = 0.0;
    if (const C3DObject* second = model.TileModel.FindTile(i, 1))
        dihedral = 180.0 - AngleBetween(firstInside.Normal, MeasureFace(*second, 0, wider).Normal);
    bool hasPageMiter = false;
    double pageMiter = 0.0;
    if (model.Mitered && tier.Thickness > 0.0 &&
        i < static_cast<int>(model.PatternIndexOfTier.size())) {
        if (const C3DObject* flat =
                model.PatternModel.Get(model.PatternIndexOfTier[static_cast<size_t>(i)])) {
            hasPageMiter = true;
            pageMiter = ComputeMiterAngles(PageTileCorners(*flat, wider)).Sides;
        }
    }

    const CutListRowKind kinds[] = {CutListRowKind::Tiles, CutListRowKind::StretchX,
                                    CutListRowKind::StretchY};
    for (CutListRowKind kind : kinds) {
        int count = 0, sample = -1;
        for (int j = 0; j < n; ++j) {
            if (KindOfTile(n, j, stretchX, stretchY) != kind)
                continue;
            if (sample < 0)
                sample = j;
            ++count;
        }
        if (count == 0)
            continue;
        const C3DObject* tile = model.TileModel.FindTile(i, sample);
        if (tile == nullptr)
            continue;
        CCutListRow row = unsolved;
        row.Kind = kind;
        row.Solved = true;
        row.Tiles = count;
        const CFaceMeasure inside = MeasureFace(*tile, 0, wider);
        const CFaceMeasure outside = MeasureFace(*tile, 4, wider);
        row.InsideTop = inside.Top;
        row.InsideBase = inside.Base;
        row.InsideHeight = inside.Height;
        row.OutsideTop = outside.Top;
        row.OutsideBase = outside.Base;
        row.OutsideHeight = outside.Height;
        const CFaceMeasure& cut = model.Mitered ? outside : inside;
        row.TileArea = cut.Area;
        row.TilePerimeter = cut.Perimeter;
        row.RowFoil = count * cut.Perimeter;
        // Without miters both faces are one outline, and that is the blank.
        if (model.Mitered) {
            const CBlank blank = MeasureBlank(*tile, inside.Normal);
            row.BlankArea = blank.Area;
            row.BlankLength = blank.Length;
        } else {
            row.BlankArea = inside.Area;
            row.BlankLength = inside.Height;
        }
        row.RowArea = count * row.BlankArea;
        row.WallSlope = slope;
        row.Dihedral = dihedral;
        row.Saw = SawSettingsFor(n, slope);
        row.HasPageMiterSides = hasPageMiter;
        row.PageMiterSides = pageMiter;
        if (model.Mitered && tier.Thickness > 0.0) {
            row.HasLastJointGap = true;
            row.LastJointGap = LastJointGap(*tile, n);
        }
        list.Rows.push_back(row);
    }
}

} // namespace

CSawSettings SawSettingsFor(int n, double slopeDegrees) {
    CSawSettings saw;
    if (n < 3 || !std::isfinite(slopeDegrees))
        return saw;
    // The stave's angle to the horizontal plane, whichever way the wall leans.
    const double stave = (slopeDegrees <= 90.0 ? slopeDegrees : 180.0 - slopeDegrees) * ToRadians;
    const double half = Pi / n;
    // The joint plane is upright and turned half the tile angle h from square to the tile: across
    // the bottom edge, up the face and through the tile its normal is (cos h, sin h cos S,
    // sin h sin S). Flat, the table is the face: the tilt is the part through the tile and the
    // gauge turns by the part up the face. On edge the table holds the bottom edge and the fence
    // the face: the two parts change places.
    saw.BladeTilt = std::asin(std::clamp(std::sin(stave) * std::sin(half), -1.0, 1.0)) * ToDegrees;
    saw.MiterGauge = std::atan(std::cos(stave) * std::tan(half)) * ToDegrees;
    saw.BladeTiltOnEdge =
        std::asin(std::clamp(std::cos(stave) * std::sin(half), -1.0, 1.0)) * ToDegrees;
    saw.MiterOnEdge = std::atan(std::sin(stave) * std::tan(half)) * ToDegrees;
    return saw;
}

void CCutList::SetWaste(double percent) {
    WastePercent = std::isfinite(percent) ? std::clamp(percent, 0.0, MaxWastePercent) : 0.0;
    ComputeTotals();
}

void CCutList::ComputeTotals() {
    Totals = CCutListTotals();
    const double factor = 1.0 + WastePercent / 100.0;
    for (const CCutListRow& row : Rows) {
        if (!row.Solved || !row.Buildable)
            continue;
        Totals.Pieces += row.Tiles;
        Totals.Area += row.RowArea;
        Totals.Foil += row.RowFoil;
        auto same =
            std::find_if(Totals.ByColor.begin(), Totals.ByColor.end(),
                         [&row](const CCutListColorTotal& c) { return c.Color == row.Color; });
        if (same == Totals.ByColor.end()) {
            Totals.ByColor.push_back({row.Color, 0, 0.0, 0.0});
            same = Totals.ByColor.end() - 1;
        }
        same->Pieces += row.Tiles;
        same->Area += row.RowArea;

        const std::string name = MaterialOf(row.Color);
        auto material =
            std::find_if(Totals.ByMaterial.begin(), Totals.ByMaterial.end(),
                         [&name](const CCutListMaterialTotal& m) { return m.Name == name; });
        if (material == Totals.ByMaterial.end()) {
            Totals.ByMaterial.push_back(CCutListMaterialTotal());
            material = Totals.ByMaterial.end() - 1;
            material->Name = name;
        }
        if (std::find(material->Colors.begin(), material->Colors.end(), row.Color) ==
            material->Colors.end())
            material->Colors.push_back(row.Color);
        material->Pieces += row.Tiles;
        material->Area += row.RowArea;
        material->Foil += row.RowFoil;
    }
    Totals.AreaWithWaste = Totals.Area * factor;
    for (CCutListColorTotal& c : Totals.ByColor)
        c.AreaWithWaste = c.Area * factor;
    for (CCutListMaterialTotal& m : Totals.ByMaterial)
        m.AreaWithWaste = m.Area * factor;
}

std::string CCutList::MaterialOf(COLORREF color) const {
    const auto found = MaterialNames.find(color & 0xffffff);
    if (found != MaterialNames.end() && !found->second.empty())
        return found->second;
    return ColorToHex(color);
}

void CCutList::SetMaterialNames(std::map<COLORREF, std::string> names) {
    MaterialNames = std::move(names);
    ComputeTotals();
}

CCutList MakeCutList(const C3DModel& model, const Assembly& assembly, double wastePercent) {
    CCutList list;
    list.Mitered = model.Mitered;
    for (int i = 0; i < assembly.TierCount(); ++i)
        AddTierRows(list, model, assembly, i);
    list.SetWaste(wastePercent);
    return list;
}

CCutList MakeCutListTierByTier(const C3DModel& settings, const Assembly& assembly,
                               double wastePercent) {
    CCutList list;
    list.Mitered = settings.Mitered;
    // A row a tier, more only for stretched rings: no list that doubles past its need.
    list.Rows.reserve(static_cast<size_t>(assembly.TierCount()));
    ForEachTierAsBuilt(settings, assembly, [&list, &assembly](const C3DModel& model, int i) {
        AddTierRows(list, model, assembly, i);
    });
    list.SetWaste(wastePercent);
    return list;
}

double StoredWastePercent(const SettingsStore& store) {
    using namespace CutListSettingNames;
    // The whole text must be the number: a damaged value is not read as the 0 it starts with.
    double percent = DefaultWastePercent;
    if (!ReadNumber(store.GetString(Section, Waste, std::string()), percent))
        return DefaultWastePercent;
    return percent >= 0.0 && percent <= MaxWastePercent ? percent : DefaultWastePercent;
}

void StoreWastePercent(SettingsStore& store, double percent) {
    using namespace CutListSettingNames;
    if (std::isfinite(percent) && percent >= 0.0 && percent <= MaxWastePercent)
        store.SetString(Section, Waste, FixedNumber(percent, 1));
}
