// The preview's zoom and pan; the drawing is the pattern module's own.
#include "view/PatternPreview.h"

#include "platform/qt/QtDeviceContext.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// From a whole 1200 in stock in a small window to a few hundredths of an inch per pixel.
constexpr double SmallestScale = 0.05;
constexpr double LargestScale = 2000.0;
// One step in and one step out cancel, as 1.25 * 0.8 = 1, unless a limit cut one of them short.
constexpr double ZoomStep = 1.25;

} // namespace

CPatternPreview::CPatternPreview(QWidget* parent) : QWidget(parent) {
    // Lets both a click and Tab give the widget the focus, without which keyPressEvent gets no
    // keys.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 120);
    setCursor(Qt::OpenHandCursor);
}

// Keeps the two pointers, not copies, and every later paint reads through them: both objects must
// live until they are replaced here. A null layout leaves an empty white picture.
void CPatternPreview::SetLayout(const CPatternLayout* layout, const CSheetPlan* plan, bool labels) {
    Layout = layout;
    Plan = plan;
    Labels = labels;
    // The fitted size starts at -1, so the first real layout counts as resized. Later, a change of
    // labels or plan alone keeps the user's zoom.
    const bool resized =
        layout != nullptr && (layout->StockWidth != FittedWidth || layout->Length != FittedLength);
    if (!Zoomed || resized)
        Fit();
    update();
}

void CPatternPreview::Fit() {
    // Cleared even without a layout, so that the next one to arrive is fitted.
    Zoomed = false;
    if (Layout == nullptr)
        return;
    Frame = FitPreview(*Layout, {0, 0, width(), height()});
    FittedWidth = Layout->StockWidth;
    FittedLength = Layout->Length;
    update();
}

void CPatternPreview::ZoomAbout(double factor, QPointF at) {
    const double scale = std::clamp(Frame.Scale * factor, SmallestScale, LargestScale);
    // Taken from the clamped scale, not from factor: at a limit f is 1 and the origin rests, where
    // factor itself would make the picture creep.
    const double f = scale / Frame.Scale;
    // Keeps the stock point under at in place. With origin 10, at 110 and the scale going from 40
    // to 50, f is 1.25 and the origin becomes 110 - 100 * 1.25 = -15; the point is 2.5 in from the
    // origin before and after.
    Frame.OriginX = at.x() - (at.x() - Frame.OriginX) * f;
    Frame.OriginY = at.y() - (at.y() - Frame.OriginY) * f;
    Frame.Scale = scale;
    Zoomed = true;
    update();
}

void CPatternPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (Layout != nullptr) {
        QtDeviceContext dc(painter);
        DrawPatternPreview(dc, *Layout, Plan, Frame, Labels, {0, 0, width(), height()});
    }
    // Drawn last so that the picture cannot cover it; the highlight colour shows that the keys go
    // to this widget.
    painter.setPen(hasFocus() ? palette().highlight().color() : QColor(Qt::black));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void CPatternPreview::resizeEvent(QResizeEvent*) {
    if (!Zoomed)
        Fit();
}

void CPatternPreview::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one notch of a common wheel, so -240 is two steps out, a factor of 0.64.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        ZoomAbout(std::pow(ZoomStep, steps), event->position());
    event->accept();
}

void CPatternPreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Dragging = true;
        DragFrom = event->pos();
        setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(event);
}

void CPatternPreview::mouseMoveEvent(QMouseEvent* event) {
    if (!Dragging)
        return;
    const QPoint d = event->pos() - DragFrom;
    // Moved on with every event, so d is only the newest movement and can be added to the origin.
    DragFrom = event->pos();
    Frame.OriginX += d.x();
    Frame.OriginY += d.y();
    // A pan counts as a zoom: otherwise the next resize would fit the view again and lose it.
    Zoomed = true;
    update();
}

void CPatternPreview::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Dragging = false;
        setCursor(Qt::OpenHandCursor);
    }
}

void CPatternPreview::mouseDoubleClickEvent(QMouseEvent*) {
    Fit();
}

void CPatternPreview::keyPressEvent(QKeyEvent* event) {
    const QPointF middle(width() / 2.0, height() / 2.0);
    // A tenth of the width, at least 8 pixels, and used for up and down as well; 420 pixels give
    // 42.
    const double pan = std::max(8, width() / 10);
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomAbout(ZoomStep, middle);
        break;
    case Qt::Key_Minus:
        ZoomAbout(1.0 / ZoomStep, middle);
        break;
    case Qt::Key_Home:
    case Qt::Key_0:
        Fit();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The picture moves against the arrow: Left shifts it to the right, which brings what lies
        // further left into view.
        Frame.OriginX += event->key() == Qt::Key_Left    ? pan
                         : event->key() == Qt::Key_Right ? -pan
                                                         : 0;
        Frame.OriginY += event->key() == Qt::Key_Up ? pan : event->key() == Qt::Key_Down ? -pan : 0;
        Zoomed = true;
        update();
        break;
    default:
        // Other keys go on to the base class, and the return skips accept, so that the dialog
        // around can still act on Escape or Enter.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
