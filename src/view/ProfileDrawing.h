// The 2D drawing of a profile in the shape-from-profile dialog: the curve on both sides of the
// axis at true proportions, the straight walls of the fitted tiers over it, and for a profile of
// points a handle on every point that the mouse can drag.
#pragma once

#include "profile/Profile.h"

#include <QWidget>

#include <functional>
#include <vector>

class CProfileDrawing : public QWidget {
public:
    explicit CProfileDrawing(QWidget* parent = nullptr);

    // The curve as (diameter, height) samples from the foot up, the tier ends on it, and the
    // handles (none for a standard profile). An empty curve draws only the frame.
    void SetContents(const std::vector<ProfilePoint>& curve,
                     const std::vector<ProfilePoint>& tierEnds,
                     const std::vector<ProfilePoint>& handles);

    // Told while a handle is dragged: its index and where it now lies.
    std::function<void(int, const ProfilePoint&)> HandleMoved;

    // Widget pixel of a (diameter, height) point on the right-hand side of the axis.
    QPointF PixelOf(const ProfilePoint& point) const;
    int DraggedHandle() const { return Dragged; }

    QSize sizeHint() const override { return {300, 420}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Chooses the scale and the axis so that the whole curve fits with a margin.
    void FitScale();
    ProfilePoint PointAt(const QPointF& pixel) const;

    std::vector<ProfilePoint> Curve;
    std::vector<ProfilePoint> TierEnds;
    std::vector<ProfilePoint> Handles;
    // Pixels per inch, the axis' x and the foot's y. Held while a handle is dragged, so that the
    // drawing does not move under the pointer.
    double Scale = 1.0;
    double AxisX = 0.0;
    double FootY = 0.0;
    int Dragged = -1;
    // From the pointer to the centre of the dragged handle, as it was taken.
    QPointF GrabOffset;
};
