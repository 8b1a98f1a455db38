// The steps that finish the model after the tiers are placed: the Stretch X and Y widening, the
// two end templates and the exploded view.
#pragma once

#include "model/Assembly.h"
#include "render3d/3DViewState.h"

// Cuts the ring of tier i across two opposite tiles and moves the half on the positive X side
// out by s (n even).
void ApplyStretchX(C3DViewState& view, const Assembly& assembly, int i, double s);
// The same across the Y axis (n a multiple of 4).
void ApplyStretchY(C3DViewState& view, const Assembly& assembly, int i, double s);
// Appends "Bottom" and "Top", the end faces of the bottom and top tiers, to PatternModel. A
// template whose tier has no tiles (it is not solved) stays empty.
void BuildTemplates(C3DViewState& view, const Assembly& assembly);
// Moves every tile p percent farther from the model centre.
void ExplodeModel(C3DViewState& view, double p);
