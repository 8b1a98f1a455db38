// The profile drawing of the shape-from-profile dialog.
#include "view/ProfileDrawing.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Also leaves room for the handles, whose squares reach 4 pixels beyond their points.
constexpr int Margin = 14;
// How near the pointer must come to a handle to take it, in pixels.
constexpr double HandleReach = 7.0;

} // namespace

CProfileDrawing::CProfileDrawing(QWidget* parent) : QWidget(parent) {
    setMinimumSize(220, 260);
    // Moves are then reported only while a button is down, which is all that dragging needs.
    setMouseTracking(false);
}

void CProfileDrawing::SetContents(const std::vector<ProfilePoint>& curve,
                                  const std::vector<ProfilePoint>& tierEnds,
                                  const std::vector<ProfilePoint>& handles) {
    Curve = curve;
    TierEnds = tierEnds;
    Handles = handles;
    // No refit during a drag: a new scale would shift the handle away from under the pointer with
    // each move. The release catches up on it.
    if (Dragged < 0)
        FitScale();
    update();
}

// Fits the curve and the handles; the tier ends do not count. The heights start from 0, so level 0
// is in view even when all points lie above it.
void CProfileDrawing::FitScale() {
    double widest = 0.0, lowest = 0.0, highest = 0.0;
    for (const std::vector<ProfilePoint>* list : {&Curve, &Handles}) {
        for (const ProfilePoint& p : *list) {
            widest = std::max(widest, p.Diameter);
            lowest = std::min(lowest, p.Height);
            highest = std::max(highest, p.Height);
        }
    }
    const double w = std::max(1, width() - 2 * Margin);
    const double h = std::max(1, height() - 2 * Margin);
    // The small floors here and below keep the divisions from zero when there are no points or the
    // shape is flat.
    const double tall = std::max(highest - lowest, 1e-6);
    // One scale for both directions, so the shape is not distorted. In 220 by 260 pixels, with
    // diameter 12 and height 10, it is min(192 / 12, 232 / 10) = 16.
    Scale = std::min(w / std::max(widest, 1e-6), h / tall);
    AxisX = width() / 2.0;
    // The pixel row of height 0, with the spare height split evenly. In that example 232 - 160 =
    // 72 pixels are spare, so it is 246 - 36 = 210 and the top is at 50. A negative lowest raises
    // it to make room below.
    FootY = height() - Margin + lowest * Scale - (h - tall * Scale) / 2.0;
}

void CProfileDrawing::resizeEvent(QResizeEvent*) {
    FitScale();
}

QPointF CProfileDrawing::PixelOf(const ProfilePoint& point) const {
    return {AxisX + point.Diameter / 2.0 * Scale, FootY - point.Height * Scale};
}

// The inverse of PixelOf, with the left side folded onto the right: at scale 16 and axis 110,
// pixels 158 and 62 both give diameter 6.
ProfilePoint CProfileDrawing::PointAt(const QPointF& pixel) const {
    return {2.0 * std::fabs(pixel.x() - AxisX) / Scale, (FootY - pixel.y()) / Scale};
}

void CProfileDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
    painter.drawLine(QPointF(AxisX, Margin / 2.0), QPointF(AxisX, height() - Margin / 2.0));

    // Both sides of the curve: the right as it is, the left mirrored about the axis.
    for (double side : {1.0, -1.0}) {
        QPainterPath path;
        for (std::size_t i = 0; i < Curve.size(); ++i) {
            QPointF p = PixelOf(Curve[i]);
            // For side -1 this mirrors the point about the axis: 158 becomes 62 when the axis is
            // at 110.
            p.setX(AxisX + side * (p.x() - AxisX));
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        painter.setPen(QPen(QColor(40, 90, 200), 2));
        painter.drawPath(path);
        painter.setPen(QPen(QColor(200, 30, 30), 1.5));
        // Neighbouring ends are joined by a straight wall. Written as i + 1 < size because size()
        // - 1 would wrap round for an empty list.
        for (std::size_t i = 0; i + 1 < TierEnds.size(); ++i) {
            QPointF a = PixelOf(TierEnds[i]), b = PixelOf(TierEnds[i + 1]);
            a.setX(AxisX + side * (a.x() - AxisX));
            b.setX(AxisX + side * (b.x() - AxisX));
            painter.drawLine(a, b);
        }
    }
    // The tier joints as level lines across the drawing, faint.
    painter.setPen(QPen(QColor(230, 150, 150), 1, Qt::DotLine));
    for (const ProfilePoint& end : TierEnds) {
        const QPointF p = PixelOf(end);
        painter.drawLine(QPointF(2.0 * AxisX - p.x(), p.y()), p);
    }
    painter.setPen(QPen(Qt::black, 1));
    for (std::size_t i = 0; i < Handles.size(); ++i) {
        const QPointF p = PixelOf(Handles[i]);
        painter.setBrush(static_cast<int>(i) == Dragged ? QColor(255, 200, 0)
                                                        : QColor(255, 255, 255));
        painter.drawRect(QRectF(p.x() - 4, p.y() - 4, 8, 8));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void CProfileDrawing::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    // Shrinks to the distance of the best handle so far, so the nearest one wins; of two equally
    // near, the later in the list.
    double nearest = HandleReach;
    Dragged = -1;
    for (std::size_t i = 0; i < Handles.size(); ++i) {
        const QPointF p = PixelOf(Handles[i]);
        // Either side of the axis takes the handle.
        const QPointF mirrored(2.0 * AxisX - p.x(), p.y());
        for (const QPointF& q : {p, mirrored}) {
            const double d = std::hypot(q.x() - e->position().x(), q.y() - e->position().y());
            if (d <= nearest) {
                nearest = d;
                Dragged = static_cast<int>(i);
                // The handle keeps its place under the pointer, wherever within its square it
                // was taken, so that it does not jump to the pointer's tip.
                GrabOffset = q - e->position();
            }
        }
    }
    update();
}

void CProfileDrawing::mouseMoveEvent(QMouseEvent* e) {
    // Asks buttons(), the buttons held now, because button() names none in a move event.
    if (Dragged < 0 || !(e->buttons() & Qt::LeftButton))
        return;
    ProfilePoint point = PointAt(e->position() + GrabOffset);
    point.Diameter = std::max(0.0, point.Diameter);
    // A handle stays between its neighbours, so the points keep their order from the foot up.
    const std::size_t i = static_cast<std::size_t>(Dragged);
    // One pixel in the units of the profile. At scale 16 it is 0.0625, so a handle between heights
    // 2 and 3 stays within 2.0625 and 2.9375. The first handle has no limit below and the last
    // none above.
    const double gap = 1.0 / Scale;
    if (i > 0)
        point.Height = std::max(point.Height, Handles[i - 1].Height + gap);
    if (i + 1 < Handles.size())
        point.Height = std::min(point.Height, Handles[i + 1].Height - gap);
    // Handles is not changed here: the handle is seen to move only once the receiver passes the
    // new points to SetContents.
    if (HandleMoved)
        HandleMoved(Dragged, point);
}

void CProfileDrawing::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || Dragged < 0)
        return;
    Dragged = -1;
    // Makes up for the fits held back during the drag, so a shape pulled beyond the edge comes
    // back into view.
    FitScale();
    update();
}
