// The full-size printed cutting pattern as a PDF file, drawn sheet by sheet through the same
// page drawing the core holds, on a PDF device at a fixed resolution.
#pragma once

#include "pattern/PatternLayout.h"
#include "pattern/PatternSheets.h"

#include <QPageLayout>

#include <string>

// The page a pattern is printed on: the paper with the quarter inch most printers cannot reach
// kept clear all round, so the sheets print at full size without scaling.
QPageLayout PatternPageLayout(const QPageSize& paper);

// Plans the sheets for the page and writes them to path, replacing any file there only when all
// went well. False with error set otherwise.
bool WritePatternPdf(const std::string& path, const CPatternLayout& layout, const QPageLayout& page,
                     double overlap, bool metric, bool labels, CSheetPlan& plan,
                     std::string& error);
