// The rotation arrows: their outlines in the rotation square, the rate the mouse asks for, and
// the timer step that turns the camera by that rate, smoothed or not.
#pragma once

#include "platform/DeviceContext.h"
#include "render3d/3DViewState.h"

// Makes the four arrow outlines in view.RotatorRect.
void MakeRotationArrows(C3DViewState& view);
// Fills the four arrows with dc's pen and brush, then takes the rotation square out of the clip
// so that the model never paints over them.
void DrawRotationArrows(const C3DViewState& view, DeviceContext& dc);
// The arrow under window point (x, y), tested right, left, up, down; -1 for none.
int ArrowAt(const C3DViewState& view, int x, int y);
// On a mouse move (and a press in the square): with the left button down, something drawn and
// the point in the square, sets the rates from the point's distance to the square's centre, or
// clears them when the point is on no arrow. Otherwise the rates stay.
void ApplyRotationRate(C3DViewState& view, bool leftButtonDown, int x, int y);
// A left-button press: in the square and with something drawn, re-arms the filters and applies
// the rate rule; true when it did.
bool RotationPress(C3DViewState& view, int x, int y);
// A left-button release anywhere: both rates 0.
void RotationRelease(C3DViewState& view);
// The Smooth Rotation command: toggles smoothing and lets every filter start from rest.
void ToggleSmoothRotation(C3DViewState& view);
// One timer tick: turns the camera by the (smoothed) rates and moves the eye. The caller then
// redraws with DrawScene, on every tick, whether or not anything turned.
void RotationStep(C3DViewState& view);
