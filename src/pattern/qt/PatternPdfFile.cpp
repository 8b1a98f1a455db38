// The pattern's files in memory.
#include "pattern/qt/PatternPdfFile.h"

#include "pattern/PatternWriters.h"
#include "platform/qt/QtDeviceContext.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int PatternDpi = 600;
constexpr double PrinterMarginPoints = 18.0;

bool PdfBytes(const CPatternLayout& layout, const CPatternFileChoices& choices, std::string& bytes,
              CSheetPlan& plan, std::string& error) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PatternDpi);
        writer.setPageLayout(choices.Page);
        writer.setCreator(QStringLiteral("Frustor"));
        writer.setTitle(QStringLiteral("Cutting pattern"));
        if (!PlanPatternSheets(layout, choices, plan, error))
            return false;
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = "The PDF drawing could not be started.";
            return false;
        }
        if (HasPageMap(plan)) {
            QtDeviceContext dc(painter, true);
            DrawPageMap(dc, plan, layout);
            writer.newPage();
        }
        for (int sheet = 0; sheet < plan.Count(); ++sheet) {
            if (sheet > 0)
                writer.newPage();
            QtDeviceContext dc(painter, true);
            DrawPatternSheet(dc, plan, layout, sheet, choices.Metric, choices.Labels);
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
    case PatternFormat::Pdf:
        return PdfBytes(layout, choices, bytes, plan, error);
    }
    return false;
}
