// The state of the rotation arrows: the rates the mouse asks for and the filters that smooth
// them.
#pragma once

#include "platform/DeviceContext.h"
#include "render3d/SmoothingFilter.h"

#include <array>

enum RotationArrow { ArrowUp = 0, ArrowDown = 1, ArrowLeft = 2, ArrowRight = 3 };

using CArrowOutline = std::array<DcPoint, 7>;

struct CRotationControl {
    CSmoothingFilter AzimuthOuter{1.0};
    CSmoothingFilter AzimuthInner{1.0};
    CSmoothingFilter ElevationOuter{1.0};
    CSmoothingFilter ElevationInner{1.0};
    bool SmoothRotation = true;
    // Degrees per tick.
    double AzimuthRate = 0.0;
    double ElevationRate = 0.0;
    // Up, down, left, right, in window pixels; made by MakeRotationArrows.
    std::array<CArrowOutline, 4> Arrows{};
    bool ArrowsMade = false;
};
