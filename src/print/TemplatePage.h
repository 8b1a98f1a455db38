// The template pages that close the top and the bottom of the stack, and the whole-page 3D
// pictures.
#pragma once

#include "platform/DeviceContext.h"
#include "print/PagePlan.h"
#include "print/PrintScene.h"
#include "render3d/3DObject.h"

#include <string>

// name is "Top" or "Bottom"; templateObject is that template of the pattern model, or none.
// Returns the scale the template was drawn at (1 when there was nothing to draw).
double PrintTemplatePage(DeviceContext& dc, const CPageMetrics& metrics, const std::string& name,
                         const C3DObject* templateObject, CPrintScene& scene);

enum class C3DPageKind { Color, Outline, Lit };
void Print3DPage(DeviceContext& dc, const CPageMetrics& metrics, C3DPageKind kind,
                 CPrintScene& scene);
