// The sheets of a stock plan in rows, drawn by the same code as the printed pages.
#include "view/StockSheetsView.h"

#include "platform/qt/QtDeviceContext.h"
#include "stock/StockPages.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Every gap is this many pixels: left of the sheets, above the first row and below each material.
// Cell widths and row heights already include one, so callers don't add it again.
constexpr int Pad = 8;
// Narrower than this to the inch a sheet shows no pieces worth seeing: a board of 10 ft still
// shows at this scale in a window 1000 pixels wide.
constexpr double SmallestScale = 1.0;

} // namespace

CStockSheetsView::CStockSheetsView(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Mid);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

// The pointer alone is kept, so the layout is rebuilt even when the same plan is passed again with
// new contents. LayOut asks for no repaint itself, hence the update.
void CStockSheetsView::SetPlan(const CStockPlan* plan) {
    Plan = plan;
    LayOut();
    viewport()->update();
}

double CStockSheetsView::ScaleOf(int material) const {
    return material >= 0 && material < static_cast<int>(Scales.size())
               ? Scales[static_cast<std::size_t>(material)]
               : 0.0;
}

// Repeats the placing that paintEvent does, without the scroll offset: the two must change
// together, or the rectangles no longer match the picture.
QRect CStockSheetsView::SheetRect(int material, int index) const {
    if (Plan == nullptr || material < 0 || material >= static_cast<int>(Plan->Materials.size()))
        return {};
    const CStockMaterialPlan& m = Plan->Materials[static_cast<std::size_t>(material)];
    if (index < 0 || index >= static_cast<int>(m.Layouts.size()))
        return {};
    for (const CRow& row : Rows) {
        if (row.Heading || row.Material != material || index < row.First ||
            index >= row.First + row.Count)
            continue;
        const CStockSheet& sheet = m.Layouts[static_cast<std::size_t>(index)];
        const double scale = Scales[static_cast<std::size_t>(material)];
        // With two sheets to a row, index 3 lies in the row whose First is 2, so it starts one
        // cell to the right of Pad.
        const int x = Pad + (index - row.First) * CellWidths[static_cast<std::size_t>(material)];
        return QRect(x, row.Top + LineHeight, static_cast<int>(std::lround(sheet.Width * scale)),
                     static_cast<int>(std::lround(sheet.Height * scale)));
    }
    return {};
}

// Turns the plan into rows with fixed tops, and each material into one scale and one cell width.
// Scales and CellWidths are indexed by material, so each material must push exactly one entry to
// both, even if it has no sheets.
void CStockSheetsView::LayOut() {
    Rows.clear();
    Scales.clear();
    CellWidths.clear();
    LineHeight = QFontMetrics(font()).height() + 4;
    int y = Pad;
    // The floor keeps the width positive while the viewport is still tiny or not yet laid out.
    const int width = std::max(viewport()->width() - 2 * Pad, 50);
    if (Plan != nullptr) {
        for (int m = 0; m < static_cast<int>(Plan->Materials.size()); ++m) {
            const CStockMaterialPlan& material = Plan->Materials[static_cast<std::size_t>(m)];
            double widest = 0.0, highest = 0.0;
            for (const CStockSheet& sheet : material.Layouts) {
                widest = std::max(widest, sheet.Width);
                highest = std::max(highest, sheet.Height);
            }
            // The widest sheet sets one scale for the whole material, so its sheets compare by
            // eye. In 544 pixels a 12 in sheet could take 45 to the inch and is held to 20; a 120
            // in board gets about 4.5.
            const double scale =
                widest > 0.0 ? std::max(std::min(ReadableScale, width / widest), SmallestScale)
                             : ReadableScale;
            const int cell = static_cast<int>(std::ceil(widest * scale)) + Pad;
            const int rowHeight = static_cast<int>(std::ceil(highest * scale)) + LineHeight + Pad;
            Scales.push_back(scale);
            CellWidths.push_back(cell);
            Rows.push_back({m, true, 0, 0, y, LineHeight});
            y += LineHeight;
            // The last cell's trailing gap need not fit, so one Pad is added to the width: cells
            // of 248 pixels go two across in 488. At least one is placed, which also keeps the
            // loop below advancing.
            const int across = std::max(1, (width + Pad) / std::max(cell, 1));
            const int count = static_cast<int>(material.Layouts.size());
            // Five sheets at two across give rows starting at 0, 2 and 4, the last with a single
            // sheet.
            for (int first = 0; first < count; first += across) {
                Rows.push_back({m, false, first, std::min(across, count - first), y, rowHeight});
                y += rowHeight;
            }
            y += Pad;
        }
    }
    TotalHeight = y;
    QScrollBar* bar = verticalScrollBar();
    // Setting the range also pulls the scroll position back inside it when the new picture is
    // shorter.
    bar->setRange(0, std::max(0, TotalHeight - viewport()->height()));
    bar->setPageStep(std::max(viewport()->height(), 1));
    bar->setSingleStep(std::max(LineHeight, 1));
}

// Scale and sheets per row both depend on the viewport's width, so a resize needs the whole layout
// again.
void CStockSheetsView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    LayOut();
}

void CStockSheetsView::paintEvent(QPaintEvent*) {
    if (Plan == nullptr)
        return;
    QPainter painter(viewport());
    const int offset = verticalScrollBar()->value();
    const int height = viewport()->height();
    QtDeviceContext dc(painter);
    // The rows are in order of their tops: those in sight are found by halving.
    auto firstInSight = std::partition_point(Rows.begin(), Rows.end(), [offset](const CRow& row) {
        // Tops and bottoms both grow along Rows, as halving requires. A row that ends exactly at
        // the offset shows no pixel and counts as passed.
        return row.Top + row.Height <= offset;
    });
    const int fontHeight = std::max(QFontMetrics(font()).height() * 4 / 5, 6);
    for (auto row = firstInSight; row != Rows.end() && row->Top < offset + height; ++row) {
        // Rows hold indices into the plan, so a plan changed in place must go through SetPlan
        // before the next paint.
        const CStockMaterialPlan& material =
            Plan->Materials[static_cast<std::size_t>(row->Material)];
        const int top = row->Top - offset;
        painter.setPen(palette().color(QPalette::WindowText));
        if (row->Heading) {
            QFont bold = font();
            bold.setBold(true);
            painter.setFont(bold);
            painter.drawText(QRect(Pad, top, viewport()->width() - 2 * Pad, LineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(StockMaterialHeading(material)));
            // The captions that follow use the painter's font, so the bold must not stay set.
            painter.setFont(font());
            continue;
        }
        const double scale = Scales[static_cast<std::size_t>(row->Material)];
        const int cell = CellWidths[static_cast<std::size_t>(row->Material)];
        for (int s = 0; s < row->Count; ++s) {
            const int x = Pad + s * cell;
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(x, top, cell, LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(StockSheetCaption(material, row->First + s)));
            DrawStockSheet(dc, material, row->First + s, x, top + LineHeight, scale, fontHeight);
        }
    }
}
