// The pattern page of one tier: the table of its values and measured tile sizes, the tile drawn
// as large as the page allows but never above real size (three framed views and the miter angles
// when the assembly is mitered), and a small picture of the whole assembly.
#pragma once

#include "model/Tier.h"
#include "platform/DeviceContext.h"
#include "print/PagePlan.h"
#include "print/PrintScene.h"
#include "render3d/3DObject.h"

struct CTierPageInput {
    int TierIndex = 0;
    Tier TierValues;
    double StretchX = 0.0;
    double StretchY = 0.0;
    bool Decimal = false;
    bool Metric = false;
    bool Mitered = false;
    // The tier's flat tile solid; none for a tier without a solved tile, whose page then prints
    // its input rows only.
    const C3DObject* FlatTile = nullptr;
    bool WiderAtTop = false;
};

// The page's rectangles and scale, for checks of where things went.
struct CTierPageLayout {
    DcRect ViewFrame;
    DcRect ViewArea;
    double ScaleFactor = 1.0;
};

CTierPageLayout PrintTierPage(DeviceContext& dc, const CPageMetrics& metrics,
                              const CTierPageInput& input, CPrintScene& scene);

// The text of a miter angle row: one decimal and " deg".
std::string FormatMiterAngle(double degrees);
