// The camera of the 3D view: fitting it to the model, placing it from its two angles and the
// perspective projection of model points into window points.
#pragma once

#include "platform/UserPrompt.h"
#include "render3d/3DPolygon.h"
#include "render3d/3DViewState.h"

// Refits the camera and resets its angles when the model box moved by more than a fifth.
void UpdateCameraFit(C3DViewState& view);
// Where the camera stands for the current fit box and angles (and the user's zoom and pan); not
// stored.
C3DPoint FitEyePoint(const C3DViewState& view);
// The point the camera looks at: the centre of the fit box, moved by the user's panning.
C3DPoint LookAtPoint(const C3DViewState& view);
// False when the eye is within 0.1 of the origin (the camera was never fitted). Otherwise sets
// the viewing rotation and the screen centre, and with withScale also the scale.
bool PrepareView(C3DViewState& view, bool withScale);
// The same, showing the camera-not-fitted message on failure: once, until the camera works
// again.
bool PrepareViewOrReport(C3DViewState& view, bool withScale, UserPrompt& prompt);
// Turns the points into window positions; false as soon as one lies at or behind the eye.
bool ProjectPolygon(const C3DViewState& view, C3DPolygon& polygon);
// A projected coordinate as a whole pixel: truncated toward zero, kept inside what an int holds.
int ToPixel(double value);
