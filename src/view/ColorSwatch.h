// A small square of a colour with a black edge, for the tables that name tier colours.
#pragma once

#include "platform/ColorRef.h"

#include <QIcon>

QIcon ColorSwatch(COLORREF color);
