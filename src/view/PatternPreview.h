// The export dialog's picture of the layout: the stock with its edges, the pieces with their
// labels and the grid of the printed sheets, zoomed with the wheel or + and -, moved by dragging
// or with the arrow keys, and fitted again with Home or a double click.
#pragma once

#include "pattern/PatternSheets.h"
#include "render3d/PatternLayout.h"

#include <QPoint>
#include <QWidget>

class CPatternPreview : public QWidget {
public:
    explicit CPatternPreview(QWidget* parent = nullptr);

    // What is shown; plan null for no sheet grid. The view is fitted again when the stock's
    // size changed or the user has not zoomed.
    void SetLayout(const CPatternLayout* layout, const CSheetPlan* plan, bool labels);
    // Pixels per inch of stock at the current zoom.
    double Scale() const { return Frame.Scale; }
    const CPreviewFrame& ViewFrame() const { return Frame; }
    void Fit();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override { return {420, 360}; }

private:
    // Zooms by factor about the widget point at, which stays where it is.
    void ZoomAbout(double factor, QPointF at);

    const CPatternLayout* Layout = nullptr;
    const CSheetPlan* Plan = nullptr;
    bool Labels = true;
    CPreviewFrame Frame;
    bool Zoomed = false;
    double FittedWidth = -1.0, FittedLength = -1.0;
    bool Dragging = false;
    QPoint DragFrom;
};
