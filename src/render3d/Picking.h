// Which face of the last drawing lies under a window point, and the Move Tile command.
#pragma once

#include "platform/DeviceContext.h"
#include "platform/UserPrompt.h"
#include "render3d/3DViewState.h"

// Even-odd test of the pixel at (x, y) against a closed outline of whole pixels, by the rule of
// polygon regions: the pixel belongs to the outline when its corner point (x, y) lies inside,
// points on a left or top edge count as inside, on a right or bottom edge as outside.
bool PointInPolygon(const DcPoint* points, int count, int x, int y);

// Index into the draw list of the face under (x, y) nearest to the eye, or -1: outside
// ModelRect, nothing drawn, no face there, or the camera not fitted (the message is shown).
int PickPolygon(C3DViewState& view, int x, int y, UserPrompt& prompt);

// Moves the tile under (x, y) (the point of the context menu) out by a tenth of its distance
// from the model centre. False when there is no tier tile there.
bool MoveTileOut(C3DViewState& view, int x, int y, UserPrompt& prompt);
