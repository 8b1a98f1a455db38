// Small pieces every printed drawing shares: rectangle moves, the truncation of lengths to device
// pixels, the scale that fits a box into an area without enlarging it, and the mapping of two
// model axes onto the page, centred in the area with the second axis upwards.
#pragma once

#include "platform/DeviceContext.h"
#include "print/PagePlan.h"
#include "render3d/3DObject.h"
#include "render3d/3DPoint.h"

struct CPageBox {
    C3DPoint Min;
    double Dx = 0, Dy = 0, Dz = 0;
};

CPageBox PageBoxOf(const C3DObject& object);

void OffsetRect(DcRect& rect, int dx, int dy);
DcRect ShrinkRect(const DcRect& rect, int dx, int dy);
// Cuts toward zero; lengths beyond what a page can hold are held at the int range.
int TruncToPixel(double value);

struct CFitExtents {
    double AcrossWidth = 0, AlongHeight = 0, AlsoAlongHeight = 0;
};
// The largest scale at which the extents fit the area less a tenth of an inch, at most exactly 1;
// an extent of 0 sets no limit.
double FitScale(const CPageMetrics& metrics, const DcRect& area, const CFitExtents& extents);

struct CPageProjection {
    int X0 = 0, Y0 = 0;
    double ScaleX = 0, ScaleY = 0; // pixels per inch
    double MinA = 0, MinB = 0;
    double S = 1;

    static CPageProjection Plan(const CPageMetrics& metrics, double minA, double minB,
                                double extentA, double extentB, const DcRect& area, double s);
    DcPoint Map(double a, double b) const;
};
