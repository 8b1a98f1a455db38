// Moving the camera with the mouse as well as with the rotation arrows: turning it about the
// point it looks at, zooming about a window point, panning, and fitting the whole model in view.
#pragma once

#include "platform/UserPrompt.h"
#include "render3d/3DViewState.h"

// Turns the camera by the given degrees, the azimuth kept in -360..360 and the elevation in
// -90..90 as the rotation arrows keep them, and moves the eye.
void TurnCamera(C3DViewState& view, double azimuthStep, double elevationStep);

// The model point that the window point (x, y) shows: on the nearest face of the last drawing
// under it, or else at the depth of the point looked at. False when the camera cannot say.
bool ModelPointUnder(C3DViewState& view, double x, double y, UserPrompt& prompt, C3DPoint& point);

// Moves the camera towards (factor below 1) or away from (above 1) the model point under the
// window point (x, y), so that the point stays where it is on the screen. The factor is kept
// within what leaves the zoom between 1/1000 and 1000. False when nothing moved.
bool ZoomCameraAt(C3DViewState& view, double x, double y, double factor, UserPrompt& prompt);

// Slides the camera sideways so that what lay under a window point at the depth of the point
// looked at follows the pointer by (dx, dy) pixels. False when nothing moved.
bool PanCamera(C3DViewState& view, double dx, double dy);

// Keeps the angles and places the camera so that every vertex of every tile of the tile model,
// moved ones too, projects into ModelRect, leaving a tenth of each half-side free: it looks at
// the centre of the tiles' own box from the nearest distance that shows them all. False when
// there is nothing to fit or the eye is frozen.
bool FitCameraToModel(C3DViewState& view);
