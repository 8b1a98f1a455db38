// The tile solids of an assembly: every tile of every solved tier placed around the axis and
// stacked tier on tier, the flat and tilted pattern tiles, and the measurement of a tier's tile.
#pragma once

#include "model/Assembly.h"
#include "render3d/3DObject.h"
#include "render3d/3DViewState.h"

#include <functional>
#include <memory>
#include <string>

// "Tier %d - Tile %d".
std::string TileName(int tier, int tile);
// "Tier %d".
std::string TierObjectName(int tier);

// A tier wider at the top (a bowl ring) is built from its top end and turned over.
bool IsWiderAtTop(const Tier& tier);
// The number of tiles the model builds for a tier: its count, or 0 for a count outside
// 1..MaxTilesPerTier.
int TileCount(const Tier& tier);

// The settings a model takes from its assembly before its first build: mitering, the diameter
// interpretation, the accepted stretches and the tier colour; a view takes the highlight colour
// too.
void CopyAssemblySettings(C3DModel& model, const Assembly& assembly);
void CopyAssemblySettings(C3DViewState& view, const Assembly& assembly);

// Empties both object lists, builds them again from the assembly's solved tiers, adds the
// templates and applies the exploded view. A camera or a window plays no part.
void BuildModel(C3DModel& model, const Assembly& assembly);
// The same for a view's model, whose draw list is emptied first (it points into the old model)
// and whose camera is refitted when the model changed a lot.
void BuildModel(C3DViewState& view, const Assembly& assembly);

// Gives to the settings BuildModel reads from its model those of from: mitering, the diameter
// interpretation, Skin Only, the accepted stretches and the tier colour.
void CopyBuildSettings(C3DModel& to, const C3DModel& from);

// Visits every tier's objects exactly as BuildModel makes them, one tier at a time: tier i's ring
// and its flat and tilted tile are placed in a model of their own with the build settings of
// settings, handed to visit(model, i) and let go, so that memory holds one ring whatever the size
// of the assembly. A tier that is not solved comes with an empty model. What is read from tier
// i's own objects there (its tiles by tier and place, MeasureTile) is what the full build gives.
void ForEachTierAsBuilt(const C3DModel& settings, const Assembly& assembly,
                        const std::function<void(const C3DModel& model, int i)>& visit);
// The same, stopping after the tier for which visit answers false.
void ForEachTierAsBuiltWhile(const C3DModel& settings, const Assembly& assembly,
                             const std::function<bool(const C3DModel& model, int i)>& visit);

// Places tier i's ring, stretched, raised by z, at the end of TileModel and its flat and tilted
// tile at the end of PatternModel, exactly as BuildModel places them; nothing for a tier that
// has no tiles. The tile names must not be in TileModel yet.
void PlaceTierAsBuilt(C3DModel& model, const Assembly& assembly, int i, double z);

// Tier i's ring as BuildModel places it, one tile at a time: its tile turned to the tier's slope
// with every face, and what places copies of it around the axis.
struct CRingPlan {
    C3DObject Tile;
    int TierIndex = 0;
    int Count = 0;
    double FootWidth = 0.0, Apothem = 0.0, Height = 0.0, Z = 0.0;
    bool Wider = false;
    double StretchX = 0.0, StretchY = 0.0;
};
// Plans tier i's ring, raised by z, with the build settings of settings, its tiles named name and
// coloured color; false for a tier that has no tiles. With flatTile (and tiltedTile) also makes
// the tier's flat (and tilted) pattern tile as BuildModel makes them.
bool PlanRing(const C3DModel& settings, const Assembly& assembly, int i, double z,
              const std::string& name, COLORREF color, CRingPlan& plan,
              std::unique_ptr<C3DObject>* flatTile = nullptr,
              std::unique_ptr<C3DObject>* tiltedTile = nullptr);
// Makes placed tile j of the ring (stretched, with stretch), exactly as BuildModel places it,
// from where tile j - 1 ended (unused for tile 0), and returns where tile j ends. Its name stays
// the tier's.
C3DPoint PlaceRingTile(const CRingPlan& plan, int j, const C3DPoint& previousEnd, bool stretch,
                       C3DObject& placed);

// Adds tier i's flat and tilted tile to PatternModel and its ring of tiles, raised by z, to
// TileModel, then the stretches. A tier whose foot diameter is exactly 0 has its tiles placed at
// the axis.
void BuildTierTiles(C3DModel& model, const Assembly& assembly, const std::string& name,
                    COLORREF color, int i, double z);

// Bevels the ends of the outside surface (vertices 4 to 7) of a flat tile of tier i: each outside
// corner slides along its side edge onto the plane bisecting the tier and its neighbour, or at
// the assembly's two ends onto the floor or top plane. An end that would need a bevel more than 80
// degrees from square stays square.
void MiterTileEnds(C3DObject& tile, const C3DModel& model, const Assembly& assembly, int i);

struct CTileSize {
    double Base = 0.0;
    double Top = 0.0;
    double Height = 0.0;
};

struct CTileMeasurement {
    CTileSize Inside;
    CTileSize Outside;
};

// Base width, top width and slant height of tier i's tile on its inside and outside surface,
// from the tier's flat pattern tile; all 0 when the tier has none.
CTileMeasurement MeasureTile(const C3DModel& model, const Assembly& assembly, int i);
