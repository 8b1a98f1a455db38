// Bringing the tile model up to date after an edit by rebuilding only what the edit touched: the
// tiers whose record or height above the floor changed, their neighbours (whose mitered ends meet
// them) and the two templates. Every other tier keeps its objects.
#pragma once

#include "model/Assembly.h"
#include "render3d/3DViewState.h"

// Notes what the model was just built from; BuildModel does it at its end.
void RememberModelBuild(C3DModel& model, const Assembly& assembly);

// Makes both object lists what BuildModel would make of the assembly now, to the last bit. Falls
// back to BuildModel when a setting the build reads, the tier count or the exploded view changed,
// or nothing was built yet.
void UpdateModel(C3DModel& model, const Assembly& assembly);
// The same for a view's model, refitting the camera as BuildModel does; an update in place empties
// the draw list but keeps its memory.
void UpdateModel(C3DViewState& view, const Assembly& assembly);
