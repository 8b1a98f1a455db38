// PDF sheets of a cutting pattern.
#include "pattern/qt/PatternPdfFile.h"

#include "platform/qt/QtDeviceContext.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
constexpr int PatternDpi = 600;
constexpr double PrinterMarginPoints = 18.0;
} // namespace

QPageLayout PatternPageLayout(const QPageSize& paper) {
    const double m = PrinterMarginPoints;
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(m, m, m, m), QPageLayout::Point);
}

bool WritePatternPdf(const std::string& path, const CPatternLayout& layout, const QPageLayout& page,
                     double overlap, bool metric, bool labels, CSheetPlan& plan,
                     std::string& error) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = "Cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    QPdfWriter writer(&file);
    writer.setResolution(PatternDpi);
    writer.setPageLayout(page);
    writer.setCreator(QStringLiteral("Frustor"));
    writer.setTitle(QStringLiteral("Cutting pattern"));
    if (!PlanSheets(layout, PatternDpi, writer.width(), writer.height(), overlap, plan, error))
        return false;
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = "Cannot write " + path + ".";
        return false;
    }
    for (int sheet = 0; sheet < plan.Count(); ++sheet) {
        if (sheet > 0)
            writer.newPage();
        QtDeviceContext dc(painter, true);
        DrawPatternSheet(dc, plan, layout, sheet, metric, labels);
    }
    painter.end();
    if (!file.commit()) {
        error = "Cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}
