// The cut list of an assembly: for every tier the tiles to cut, their sizes, areas and copper
// foil, the slope of the wall and the saw settings of the side bevels, and the totals. Everything
// is read from the built 3D model, so every diameter mode, stretch and miter is taken as drawn.
#pragma once

#include "model/Assembly.h"
#include "platform/ColorRef.h"
#include "platform/SettingsStore.h"
#include "render3d/3DModel.h"

#include <map>
#include <string>
#include <vector>

// The waste allowance a new cut list starts with, in percent of the area.
constexpr double DefaultWastePercent = 15.0;
// The largest allowance the cut list accepts.
constexpr double MaxWastePercent = 1000.0;

namespace CutListSettingNames {
inline constexpr const char* Section = "Cut List";
inline constexpr const char* Waste = "Waste";
} // namespace CutListSettingNames

// The allowance last chosen, kept in the settings store as decimal text; the default when none
// is kept or what is kept is not an allowance.
double StoredWastePercent(const SettingsStore& store);
void StoreWastePercent(SettingsStore& store, double percent);

// Saw settings for the side bevel of one tile of a staved ring of n tiles cut from flat stock,
// in degrees from square, for the two ways makers hold the work. Flat: the tile lies on its face
// on the saw table, its bottom edge against the miter gauge (BladeTilt, MiterGauge). On edge: the
// tile stands on its bottom edge with its face against the fence (BladeTiltOnEdge, MiterOnEdge).
// The cut is the same plane; the saw only meets it from another side.
struct CSawSettings {
    double BladeTilt = 0.0;
    double MiterGauge = 0.0;
    double BladeTiltOnEdge = 0.0;
    double MiterOnEdge = 0.0;
};

// slopeDegrees is the wall's angle from horizontal (0 flat, 90 upright, above 90 for a ring wider
// at the top); the angle of the stave to the horizontal plane is taken as at most 90 degrees.
CSawSettings SawSettingsFor(int n, double slopeDegrees);

// Which tiles of a tier a row holds: the ordinary ones, or those the stretch widens.
enum class CutListRowKind { Tiles, StretchX, StretchY };

struct CCutListRow {
    int TierIndex = 0;
    CutListRowKind Kind = CutListRowKind::Tiles;
    // False for a tier that is not solved: it has no tiles in the model and no sizes.
    bool Solved = false;
    // False for a solved tier that cannot be built, with the reason; it has no sizes either and
    // counts for nothing in the totals.
    bool Buildable = true;
    const char* NotBuildableReason = "";
    int Tiles = 0;
    COLORREF Color = DefaultTierColor;

    // Widths of the tile's top and base edges and its height along the slant, on the inside
    // surface and on the outside surface (the same without mitered edges).
    double InsideTop = 0.0, InsideBase = 0.0, InsideHeight = 0.0;
    double OutsideTop = 0.0, OutsideBase = 0.0, OutsideHeight = 0.0;
    // The face that is cut: the inside surface, or the outside surface with mitered edges.
    double TileArea = 0.0;
    double TilePerimeter = 0.0;
    // The blank the tile is cut from: the outline of the whole tile on its face's plane, both
    // faces' outlines together (the inside face itself without miters), its area and its length
    // along the tile.
    double BlankArea = 0.0;
    double BlankLength = 0.0;
    // Tiles times the blank's area (the stock they take) and the tile's perimeter (every piece
    // is wrapped in foil).
    double RowArea = 0.0;
    double RowFoil = 0.0;

    // Degrees. The wall's slope from horizontal, from the plane of the tile's inside face; the
    // angle between the inside faces of two neighbouring tiles; the saw settings for the sides.
    double WallSlope = 0.0;
    double Dihedral = 0.0;
    CSawSettings Saw;
    // The tier page's "Miter Sides", when the page prints it (mitered, tiles with thickness): the
    // angle between the tile's thickness direction and the line from its inside to its outside
    // foot corner, measured across the tile in the plane square to its centre line.
    bool HasPageMiterSides = false;
    double PageMiterSides = 0.0;
    // With mitered edges and a thickness: how wide the last joint of the ring opens when every
    // one of the 2n side bevels is 0.1 degree off the same way (the errors add up to 2n x 0.1
    // degrees there), across the side face from the edge where the joint still closes.
    bool HasLastJointGap = false;
    double LastJointGap = 0.0;
};

struct CCutListColorTotal {
    COLORREF Color = 0;
    int Pieces = 0;
    double Area = 0.0;
    double AreaWithWaste = 0.0;
};

// The pieces cut from one material: the name the material library gives a colour, or the colour
// itself ("#0000ff") when no material names it. Colours named alike are one material.
struct CCutListMaterialTotal {
    std::string Name;
    // The colours cut from it, in the order they first appear.
    std::vector<COLORREF> Colors;
    int Pieces = 0;
    double Area = 0.0;
    double AreaWithWaste = 0.0;
    double Foil = 0.0;
};

struct CCutListTotals {
    int Pieces = 0;
    double Area = 0.0;
    double AreaWithWaste = 0.0;
    double Foil = 0.0;
    // In the order the colours first appear from the bottom tier up.
    std::vector<CCutListColorTotal> ByColor;
    // The same order, colours of one material together.
    std::vector<CCutListMaterialTotal> ByMaterial;
};

class CCutList {
public:
    bool Mitered = false;
    double WastePercent = DefaultWastePercent;
    // Bottom tier first; a tier's stretched tiles follow its ordinary ones.
    std::vector<CCutListRow> Rows;
    CCutListTotals Totals;
    // The names the material library gives colours; a colour without one is its own material.
    std::map<COLORREF, std::string> MaterialNames;

    // The material a colour is cut from: its name, else "#rrggbb".
    std::string MaterialOf(COLORREF color) const;
    // Takes the library's names and works the totals out again.
    void SetMaterialNames(std::map<COLORREF, std::string> names);

    // Sets the allowance (held to 0 .. MaxWastePercent, anything not a number is 0) and works
    // the totals out again.
    void SetWaste(double percent);
    void ComputeTotals();
};

// The cut list of assembly from model, a view state that BuildModel has built from it.
CCutList MakeCutList(const C3DModel& model, const Assembly& assembly,
                     double wastePercent = DefaultWastePercent);
// The same cut list without a built model: each tier's ring is made with the build settings of
// settings, measured and let go, so that memory holds one ring however many tiles there are.
CCutList MakeCutListTierByTier(const C3DModel& settings, const Assembly& assembly,
                               double wastePercent = DefaultWastePercent);
