// The steps that finish the model after the tiers are placed: the Stretch X and Y widening, the
// two end templates and the exploded view.
#pragma once

#include "model/Assembly.h"
#include "render3d/3DModel.h"

#include <memory>

// Cuts the ring of tier i across two opposite tiles and moves the half on the positive X side
// out by s (n even).
void ApplyStretchX(C3DModel& model, const Assembly& assembly, int i, double s);
// The same across the Y axis (n a multiple of 4).
void ApplyStretchY(C3DModel& model, const Assembly& assembly, int i, double s);
// What ApplyStretchX and ApplyStretchY (s the stretch, n the ring's tile count: even for X, a
// multiple of 4 for Y) do to tile j of tier i, done to that tile alone: the build stretches each
// tile as it places it, while the tile is at hand, instead of finding half the ring again.
// wider is IsWiderAtTop of the tier.
void StretchTileX(C3DObject& tile, int n, bool wider, int j, double s);
void StretchTileY(C3DObject& tile, int n, int j, double s);
// Whether a stretch widens tile j of a ring of n tiles (the two tiles the ring is cut across),
// rather than moving it or leaving it be.
bool StretchXWidensTile(int n, int j);
bool StretchYWidensTile(int n, int j);
// Appends "Bottom" and "Top", the end faces of the bottom and top tiers, to PatternModel. A
// template whose tier has no tiles (it is not solved) stays empty.
void BuildTemplates(C3DModel& model, const Assembly& assembly);
// One of them, "Top" or "Bottom", from the end tier's ring in the model's TileModel: a model that
// holds only that ring (see ForEachTierAsBuilt) gives the same template as the whole model.
std::unique_ptr<C3DObject> BuildEndTemplate(const C3DModel& model, const Assembly& assembly,
                                            bool top);
// The bottom or the top template of a pattern model, found by what it is; none before a build.
const C3DObject* FindEndTemplate(const C3DObjectList& patternModel, bool top);
// Moves every tile p percent farther from the model centre.
void ExplodeModel(C3DModel& model, double p);
