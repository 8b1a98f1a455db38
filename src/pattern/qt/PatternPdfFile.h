// A cutting pattern as the bytes of a file in any of its formats: SVG and DXF from the core's
// writers, the full-size printed PDF drawn sheet by sheet through the same page drawing the core
// holds, on a PDF device at a fixed resolution.
#pragma once

#include "document/SafeFileWrite.h"
#include "pattern/PatternFormats.h"
#include "pattern/PatternSheets.h"
#include "render3d/PatternLayout.h"

#include <QPageLayout>

#include <string>
#include <vector>

// The page a pattern is printed on: the paper with the quarter inch most printers cannot reach
// kept clear all round, so the sheets print at full size without scaling.
QPageLayout PatternPageLayout(const QPageSize& paper);

// How a layout becomes a file: lengths in millimetres (metric) or inches, labels or none, and
// for the printed formats the page and how far neighbouring sheets overlap.
struct CPatternFileChoices {
    bool Metric = false;
    bool Labels = true;
    QPageLayout Page = PatternPageLayout(QPageSize(QPageSize::Letter));
    double Overlap = 0.5;
};

// The sheets the printed pattern takes on the choices' page, as the PDF draws them. False with
// error set when the page is too small or the sheets too many.
bool PlanPatternSheets(const CPatternLayout& layout, const CPatternFileChoices& choices,
                       CSheetPlan& plan, std::string& error);

// The file's bytes handed to put as they are made (to the safe writer's temporary file, so that
// a pattern of a million pieces is never whole in memory). plan gets the sheets of a printed
// format. False when put refuses the bytes, or with error set when the pattern cannot be
// printed.
bool WritePatternFile(PatternFormat format, const CPatternLayout& layout,
                      const CPatternFileChoices& choices, const ByteSink& put, CSheetPlan& plan,
                      std::string& error);

// The same bytes whole in memory.
bool PatternFileBytes(PatternFormat format, const CPatternLayout& layout,
                      const CPatternFileChoices& choices, std::string& bytes, CSheetPlan& plan,
                      std::string& error);

// Several layouts printed apart in one PDF (the sheets of a stock plan): each at full size over as
// many pages as it takes, its pages together and after its page map when there are several, each
// page named by the layout's Title. plans gets each layout's pages. False with error set when a
// page is too small or a layout's pages too many.
bool PatternPagesPdfBytes(const std::vector<CPatternLayout>& layouts,
                          const CPatternFileChoices& choices, std::string& bytes,
                          std::vector<CSheetPlan>& plans, std::string& error);

// The file of several layouts that are printed apart (the sheets of a stock plan): a PDF prints
// each by itself as PatternPagesPdfBytes does; SVG and DXF, which have no pages, hold stacked,
// the same layouts one above the other in one layout.
bool PatternLayoutsFileBytes(PatternFormat format, const std::vector<CPatternLayout>& apart,
                             const CPatternLayout& stacked, const CPatternFileChoices& choices,
                             std::string& bytes, std::string& error);
