// The pattern's files, handed on as they are made.
#include "pattern/qt/PatternPdfFile.h"

#include "pattern/ChunkedText.h"
#include "pattern/PatternTexts.h"
#include "pattern/PatternWriters.h"
#include "platform/qt/QtDeviceContext.h"
#include "platform/qt/QtSinkDevice.h"

#include <QPainter>
#include <QPdfWriter>

namespace {

// Used both to plan the sheets and to set up the writer. The two must agree, since the plan's
// pixel sizes are drawn as they are: one inch of pattern is 600 pixels.
constexpr int PatternDpi = 600;
// A quarter of an inch, at 72 points to the inch. A Letter page of 612 by 792 points keeps 576 by
// 756, which is 4800 by 6300 pixels at 600 dpi.
constexpr double PrinterMarginPoints = 18.0;

// The layouts one after another, each tiled over pages of its own (after its page map when it
// takes more than one), so that no page holds parts of two of them.
bool WritePdf(const std::vector<const CPatternLayout*>& layouts, const CPatternFileChoices& choices,
              const ByteSink& put, std::vector<CSheetPlan>& plans, std::string& error) {
    // Sized at the start so that plans[i] always belongs to layouts[i]. After a failure the
    // entries not yet reached are still empty plans.
    plans.assign(layouts.size(), CSheetPlan());
    // The bound on one pattern's printed sheets holds for all of them together (page maps aside).
    long pages = 0;
    // All layouts are planned before the device is opened, so a plan that fails leaves put without
    // a single byte. PlanSheets limits each layout alone; the sum catches, say, 1500 and 700
    // sheets, which pass singly but make 2200.
    for (size_t i = 0; i < layouts.size(); ++i) {
        if (!PlanPatternSheets(*layouts[i], choices, plans[i], error))
            return false;
        pages += plans[i].Count();
        if (pages > MaxSheets) {
            error = PatternTexts::TooManySheets + std::string(PatternTexts::MoreThan) +
                    std::to_string(MaxSheets) + PatternTexts::SheetsLimit;
            return false;
        }
    }
    CSinkDevice device(put);
    device.open(QIODevice::WriteOnly);
    {
        // The inner block makes the writer and painter go away before the device they write to is
        // closed. Resolution and page layout are set before the painter begins, as beginning
        // already starts the first page.
        QPdfWriter writer(&device);
        writer.setResolution(PatternDpi);
        writer.setPageLayout(choices.Page);
        writer.setCreator(QStringLiteral("Frustor"));
        writer.setTitle(QStringLiteral("Cutting pattern"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = "The PDF drawing could not be started.";
            return false;
        }
        bool first = true;
        // The first page exists once the painter has begun, so asking for a new one then would
        // leave a blank sheet in front. A layout of 3 sheets takes 4 pages with its map, and a
        // single sheet takes 1.
        auto nextPage = [&] {
            if (!first)
                writer.newPage();
            first = false;
        };
        for (size_t i = 0; i < layouts.size(); ++i) {
            const CSheetPlan& plan = plans[i];
            if (HasPageMap(plan)) {
                nextPage();
                QtDeviceContext dc(painter, true);
                DrawPageMap(dc, plan, *layouts[i]);
            }
            for (int sheet = 0; sheet < plan.Count(); ++sheet) {
                nextPage();
                QtDeviceContext dc(painter, true);
                DrawPatternSheet(dc, plan, *layouts[i], sheet, choices.Metric, choices.Labels);
            }
        }
        // Ending the painter writes the rest of the PDF, so refusals can still come this late.
        // That is why Refused is asked last; a refusal returns false and leaves error as it was.
        painter.end();
    }
    device.close();
    return !device.Refused();
}

} // namespace

QPageLayout PatternPageLayout(const QPageSize& paper) {
    const double m = PrinterMarginPoints;
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(m, m, m, m), QPageLayout::Point);
}

// Makes the plan without writing anything. WritePdf plans through this same function, so a plan
// shown beforehand matches the printed sheets as long as the layout and choices are the same.
bool PlanPatternSheets(const CPatternLayout& layout, const CPatternFileChoices& choices,
                       CSheetPlan& plan, std::string& error) {
    // The PDF device's own page: the paper less the margins at its resolution.
    const QRect page = choices.Page.paintRectPixels(PatternDpi);
    return PlanSheets(layout, PatternDpi, page.width(), page.height(), choices.Overlap, plan,
                      error);
}

bool WritePatternFile(PatternFormat format, const CPatternLayout& layout,
                      const CPatternFileChoices& choices, const ByteSink& put, CSheetPlan& plan,
                      std::string& error) {
    // Cleared first, so that after an SVG or DXF, which have no sheets, the caller finds an empty
    // plan and not one from an earlier call. Those two formats do not touch error.
    plan = CSheetPlan();
    switch (format) {
    case PatternFormat::Svg:
        return WritePatternSvg(layout, choices.Metric, choices.Labels, put);
    case PatternFormat::Dxf:
        return WritePatternDxf(layout, choices.Metric, choices.Labels, put);
    case PatternFormat::Pdf: {
        std::vector<CSheetPlan> plans;
        const bool written = WritePdf({&layout}, choices, put, plans, error);
        if (!plans.empty())
            plan = std::move(plans.front());
        return written;
    }
    }
    // Reached only for a value that is none of the formats above.
    return false;
}

// Clears bytes before writing and appends as the file is made, so after a false result they may
// hold part of a file and should not be used.
bool PatternFileBytes(PatternFormat format, const CPatternLayout& layout,
                      const CPatternFileChoices& choices, std::string& bytes, CSheetPlan& plan,
                      std::string& error) {
    bytes.clear();
    return WritePatternFile(format, layout, choices, TextSink(bytes), plan, error);
}

bool PatternPagesPdfBytes(const std::vector<CPatternLayout>& layouts,
                          const CPatternFileChoices& choices, std::string& bytes,
                          std::vector<CSheetPlan>& plans, std::string& error) {
    // Holds pointers into layouts to avoid copying them; they are needed only until WritePdf
    // returns, and layouts does not change meanwhile.
    std::vector<const CPatternLayout*> list;
    for (const CPatternLayout& layout : layouts)
        list.push_back(&layout);
    bytes.clear();
    return WritePdf(list, choices, TextSink(bytes), plans, error);
}

bool PatternLayoutsFileBytes(PatternFormat format, const std::vector<CPatternLayout>& apart,
                             const CPatternLayout& stacked, const CPatternFileChoices& choices,
                             std::string& bytes, std::string& error) {
    // A PDF gives each layout in apart pages of its own, while SVG and DXF take one drawing and so
    // use stacked. The caller passes both, and the plans are dropped here.
    if (format == PatternFormat::Pdf) {
        std::vector<CSheetPlan> pages;
        return PatternPagesPdfBytes(apart, choices, bytes, pages, error);
    }
    CSheetPlan pages;
    return PatternFileBytes(format, stacked, choices, bytes, pages, error);
}
