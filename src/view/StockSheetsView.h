// The Stock & Cost window's picture of the plan: per material a heading, then its sheets or
// boards in rows across the window with their pieces and labels, at a scale that reads and no
// wider than the window. Only the rows in sight are drawn, so that a plan of thousands of sheets
// scrolls as lightly as one of three.
#pragma once

#include "stock/StockPlan.h"

#include <QAbstractScrollArea>

#include <vector>

class CStockSheetsView : public QAbstractScrollArea {
public:
    explicit CStockSheetsView(QWidget* parent = nullptr);

    // What is shown; null shows nothing. The plan must outlive the next SetPlan.
    void SetPlan(const CStockPlan* plan);
    // Pixels to the inch the sheets of material are drawn at (0 for none).
    double ScaleOf(int material) const;
    // Where sheet index of material is drawn, in the whole picture's pixels (y from its top); an
    // empty rectangle for none.
    QRect SheetRect(int material, int index) const;
    int PictureHeight() const { return TotalHeight; }

    // The scale sheets are drawn at while the window is wide enough: 12 in of glass in 240
    // pixels, room for a label in a 2 in piece.
    static constexpr double ReadableScale = 20.0;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    QSize sizeHint() const override { return {560, 420}; }

private:
    // A material's heading or a row of its sheets.
    struct CRow {
        int Material = 0;
        bool Heading = false;
        int First = 0;
        int Count = 0;
        int Top = 0;
        int Height = 0;
    };
    void LayOut();

    const CStockPlan* Plan = nullptr;
    std::vector<CRow> Rows;
    std::vector<double> Scales;
    std::vector<int> CellWidths;
    int TotalHeight = 0;
    int LineHeight = 16;
};
