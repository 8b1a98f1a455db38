// The 3D model built from an assembly: every tile solid placed, the flat and tilted pattern tiles
// and the two end templates, with the settings the build read and a record of what it was built
// from. The numbers (cut list, patterns, stock, meshes, info) are read from it alone; a window's
// camera and drawing settings are no part of it.
#pragma once

#include "model/Tier.h"
#include "platform/ColorRef.h"
#include "render3d/3DObjectList.h"

#include <vector>

// What the tile model was last built from, so that an edit can rebuild only the tiers it
// touched: the settings the build read, and per tier its record, its height above the floor and
// where its tiles are in the tile model.
struct CBuiltTier {
    Tier Values;
    double Z = 0.0;
    int FirstTile = 0;
    int TileCount = 0;
    // The box over its tiles' boxes, taken in list order, once it has been needed; whether
    // every tile's box was current then.
    bool BoxKnown = false;
    bool BoxesCurrent = false;
    C3DPoint BoxMin, BoxMax;
    // The largest horizontal distance of its vertices from ReachCentre, once needed.
    bool ReachKnown = false;
    double Reach = 0.0;
};

struct CModelBuildRecord {
    // False until a build, and after anything but a build moved an object of the model.
    bool Valid = false;
    bool Mitered = false, Inscribed = true, Interior = true, SkinOnly = false;
    double StretchX = 0.0, StretchY = 0.0, ExplodeOffset = 0.0;
    std::vector<CBuiltTier> Tiers;
    C3DPoint ReachCentre;
};

struct C3DModel {
    // Settings read by the build.
    bool Mitered = false;
    bool Inscribed = true;
    bool Interior = true;
    bool SkinOnly = false;
    // The stretch values last accepted by the tile solver.
    double AcceptedStretchX = 0.0;
    double AcceptedStretchY = 0.0;
    // Percent: 0, or 30 for the exploded view.
    double ExplodeOffset = 0.0;
    COLORREF TierColor = DefaultTierColor;

    // All tiles of all solved tiers, placed, stretched and exploded.
    C3DObjectList TileModel;
    // Per solved tier a flat and a tilted tile, then the "Bottom" and "Top" templates.
    C3DObjectList PatternModel;
    // Position in PatternModel of each tier's flat tile, -1 for a tier that has none.
    std::vector<int> PatternIndexOfTier;
    CModelBuildRecord Built;
};
