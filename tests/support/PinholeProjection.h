// A perspective projection written from first principles, to check the camera against: an eye,
// the point it looks at, no roll (the world's +Z is up on the screen), and a focal length in
// pixels. It shares no arithmetic with the program's projection.
#pragma once

#include "render3d/3DPoint.h"

#include <cmath>

struct PinholeProjection {
    C3DPoint Eye;
    // Unit vectors: along the line of sight, to the right and upward on the screen.
    C3DPoint Forward, Right, Up;
    double Focal = 0.0;
    double CentreX = 0.0, CentreY = 0.0;

    static C3DPoint Cross(const C3DPoint& a, const C3DPoint& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static C3DPoint Unit(const C3DPoint& v) {
        const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return {v.x / n, v.y / n, v.z / n};
    }

    PinholeProjection(const C3DPoint& eye, const C3DPoint& lookAt, double focal, double centreX,
                      double centreY)
        : Eye(eye), Focal(focal), CentreX(centreX), CentreY(centreY) {
        Forward = Unit(lookAt - eye);
        Right = Unit(Cross({0, 0, 1}, Forward));
        Up = Cross(Forward, Right);
    }

    double Depth(const C3DPoint& p) const { return (p - Eye).Dot(Forward); }
    double X(const C3DPoint& p) const { return CentreX + Focal * (p - Eye).Dot(Right) / Depth(p); }
    double Y(const C3DPoint& p) const { return CentreY - Focal * (p - Eye).Dot(Up) / Depth(p); }
    // The point of the line of sight through window point (x, y) at the given depth.
    C3DPoint AtDepth(double x, double y, double depth) const {
        const double right = (x - CentreX) / Focal * depth;
        const double up = -(y - CentreY) / Focal * depth;
        return {Eye.x + Forward.x * depth + Right.x * right + Up.x * up,
                Eye.y + Forward.y * depth + Right.y * right + Up.y * up,
                Eye.z + Forward.z * depth + Right.z * right + Up.z * up};
    }
};
