// The pattern's files in memory.
#include "pattern/qt/PatternPdfFile.h"

#include "pattern/PatternTexts.h"
#include "pattern/PatternWriters.h"
#include "platform/qt/QtDeviceContext.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int PatternDpi = 600;
constexpr double PrinterMarginPoints = 18.0;

// The layouts one after another, each tiled over pages of its own (after its page map when it
// takes more than one), so that no page holds parts of two of them.
bool PdfBytes(const std::vector<const CPatternLayout*>& layouts, const CPatternFileChoices& choices,
              std::string& bytes, std::vector<CSheetPlan>& plans, std::string& error) {
    plans.assign(layouts.size(), CSheetPlan());
    // The bound on one pattern's printed sheets holds for all of them together (page maps aside).
    long pages = 0;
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
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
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
        painter.end();
    }
    buffer.close();
    bytes.assign(pdf.constData(), static_cast<size_t>(pdf.size()));
    return true;
}

} // namespace

QPageLayout PatternPageLayout(const QPageSize& paper) {
    const double m = PrinterMarginPoints;
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(m, m, m, m), QPageLayout::Point);
}

bool PlanPatternSheets(const CPatternLayout& layout, const CPatternFileChoices& choices,
                       CSheetPlan& plan, std::string& error) {
    // The PDF device's own page: the paper less the margins at its resolution.
    const QRect page = choices.Page.paintRectPixels(PatternDpi);
    return PlanSheets(layout, PatternDpi, page.width(), page.height(), choices.Overlap, plan,
                      error);
}

bool PatternFileBytes(PatternFormat format, const CPatternLayout& layout,
                      const CPatternFileChoices& choices, std::string& bytes, CSheetPlan& plan,
                      std::string& error) {
    plan = CSheetPlan();
    switch (format) {
    case PatternFormat::Svg:
        bytes = PatternSvgText(layout, choices.Metric, choices.Labels);
        return true;
    case PatternFormat::Dxf:
        bytes = PatternDxfText(layout, choices.Metric, choices.Labels);
        return true;
    case PatternFormat::Pdf: {
        std::vector<CSheetPlan> plans;
        if (!PdfBytes({&layout}, choices, bytes, plans, error))
            return false;
        plan = std::move(plans.front());
        return true;
    }
    }
    return false;
}

bool PatternPagesPdfBytes(const std::vector<CPatternLayout>& layouts,
                          const CPatternFileChoices& choices, std::string& bytes,
                          std::vector<CSheetPlan>& plans, std::string& error) {
    std::vector<const CPatternLayout*> list;
    for (const CPatternLayout& layout : layouts)
        list.push_back(&layout);
    return PdfBytes(list, choices, bytes, plans, error);
}

bool PatternLayoutsFileBytes(PatternFormat format, const std::vector<CPatternLayout>& apart,
                             const CPatternLayout& stacked, const CPatternFileChoices& choices,
                             std::string& bytes, std::string& error) {
    if (format == PatternFormat::Pdf) {
        std::vector<CSheetPlan> pages;
        return PatternPagesPdfBytes(apart, choices, bytes, pages, error);
    }
    CSheetPlan pages;
    return PatternFileBytes(format, stacked, choices, bytes, pages, error);
}
