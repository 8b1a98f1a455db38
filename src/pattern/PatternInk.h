// The ink a piece's outline is drawn in.
#pragma once

#include "platform/ColorRef.h"

// The colour a piece's outline is drawn in on white paper: its tier's colour, darkened (its hue
// kept) where it is too light to see, so that a pale glass still leaves a line to cut on.
COLORREF OutlineInk(COLORREF color);
