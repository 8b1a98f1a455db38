// Where the camera of a 3D view stands and how it turns model points into window points.
#pragma once

#include "render3d/3DPoint.h"

struct CViewRotation {
    double sA = 0.0, cA = 1.0, sB = 0.0, cB = 1.0, sC = 0.0, cC = 1.0;
};

struct C3DCamera {
    C3DPoint EyePoint;
    // The model box the camera was last fitted to; far from any real model at first, so that
    // the first build fits.
    C3DPoint FitCentre{10000.0, 10000.0, 10000.0};
    C3DPoint FitMax{10000.0, 10000.0, 10000.0};
    C3DPoint FitMin{-10000.0, -10000.0, -10000.0};
    // Degrees: about the Z axis, kept in -360..360, and about the X axis, kept in -90..90.
    double Azimuth = 0.0;
    double Elevation = 0.0;
    // Where the user has taken the camera beyond the two angles: the distance from the point
    // looked at as a multiple of the fitted distance, and that point's offset from FitCentre.
    // 1 and none until the user zooms, pans or fits the view; a refit brings them back.
    double Zoom = 1.0;
    C3DPoint Pan;
    CViewRotation ViewRotation;
    // Pixels: 0.05 of the smaller side of the drawing rectangle.
    double ViewScale = 0.0;
    double ScreenCentreX = 0.0;
    double ScreenCentreY = 0.0;
};
