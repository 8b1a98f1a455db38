// The cutting pattern as files for cutters: SVG and DXF at real size, in inches or, with Metric,
// in millimetres. (The printed PDF is drawn sheet by sheet, see PatternSheets.h.)
#pragma once

#include "document/SafeFileWrite.h"
#include "render3d/PatternLayout.h"

#include <string>
#include <vector>

// The groups of a pattern in the order they first appear: the tiers, then the templates.
std::vector<std::string> PatternLayers(const CPatternLayout& layout);
// The pieces of each of those groups, as indexes into layout.Pieces in their order.
std::vector<std::vector<size_t>> PiecesByLayer(const CPatternLayout& layout);

// An SVG whose width and height are the stock's in in (or mm), with a viewBox in the same unit
// and no transform: one Inkscape layer per tier and template holding a closed path per piece,
// and the labels in a layer of their own.
std::string PatternSvgText(const CPatternLayout& layout, bool metric, bool labels);
// The same text handed to put as it is made; false when put has refused it.
bool WritePatternSvg(const CPatternLayout& layout, bool metric, bool labels, const ByteSink& put);

// An ASCII DXF with $INSUNITS set: one layer per tier and template with a closed LWPOLYLINE per
// piece, the labels as TEXT on the layer LABELS.
std::string PatternDxfText(const CPatternLayout& layout, bool metric, bool labels);
bool WritePatternDxf(const CPatternLayout& layout, bool metric, bool labels, const ByteSink& put);
