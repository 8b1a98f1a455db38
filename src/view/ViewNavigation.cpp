// The view's camera under the mouse and the touchpad: turning and sliding by dragging, zooming
// about the pointer with the wheel and the pinch, and fitting the whole model in view. The
// camera itself and its arithmetic are the 3D model's; the view only turns events into calls.
#include "render3d/CameraNavigation.h"
#include "view/FrustorView.h"

#include <QApplication>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QWheelEvent>

#include <cmath>

namespace {

// Half a degree a pixel: across a 720-pixel drawing the model turns once round.
constexpr double DegreesPerPixel = 0.5;
// One notch of the wheel (120 eighths of a degree) brings the eye a fifth closer.
constexpr double ZoomPerNotch = 0.8;

} // namespace

void CFrustorView::FitInView() {
    if (FitCameraToModel(Scene))
        RedrawModelArea();
}

void CFrustorView::RedrawModelArea() {
    update(QRect(ModelRect.Left, ModelRect.Top, ModelRect.Width(), ModelRect.Height()));
}

void CFrustorView::BeginCameraDrag(CameraDrag kind, Qt::MouseButton button, const QPoint& p) {
    DragKind = kind;
    DragButton = button;
    DragMoving = false;
    DragStart = p;
    DragLast = p;
}

bool CFrustorView::ContinueCameraDrag(const QMouseEvent& e) {
    if (DragKind == CameraDrag::None)
        return false;
    // The release went elsewhere (a message box took it): the drag is over.
    if (!(e.buttons() & DragButton)) {
        DragKind = CameraDrag::None;
        return false;
    }
    const QPoint p = e.position().toPoint();
    if (!DragMoving) {
        if ((p - DragStart).manhattanLength() < QApplication::startDragDistance())
            return true;
        DragMoving = true;
    }
    const QPoint step = p - DragLast;
    DragLast = p;
    if (DragKind == CameraDrag::Turn) {
        // The model follows the pointer, as it follows the rotation arrows: to the right the
        // azimuth falls, upward the elevation grows.
        TurnCamera(Scene, -step.x() * DegreesPerPixel, -step.y() * DegreesPerPixel);
    } else {
        PanCamera(Scene, step.x(), step.y());
    }
    RedrawModelArea();
    return true;
}

void CFrustorView::ZoomAt(const QPointF& p, double factor) {
    if (!ModelRect.Contains(static_cast<int>(p.x()), static_cast<int>(p.y())))
        return;
    if (ZoomCameraAt(Scene, p.x(), p.y(), factor, PromptRef))
        RedrawModelArea();
}

void CFrustorView::wheelEvent(QWheelEvent* e) {
    const double notches = e->angleDelta().y() / 120.0;
    if (notches == 0.0) {
        QWidget::wheelEvent(e);
        return;
    }
    ZoomAt(e->position(), std::pow(ZoomPerNotch, notches));
    e->accept();
}

bool CFrustorView::event(QEvent* e) {
    if (e->type() == QEvent::NativeGesture) {
        // A touchpad pinch as the platform reports it: the change of scale since the last event.
        auto* gesture = static_cast<QNativeGestureEvent*>(e);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            const double change = gesture->value();
            if (change > -0.9 && change < 10.0)
                ZoomAt(gesture->position(), 1.0 / (1.0 + change));
            e->accept();
            return true;
        }
    } else if (e->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(e);
        if (auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture))) {
            const double scale = pinch->scaleFactor();
            if ((pinch->changeFlags() & QPinchGesture::ScaleFactorChanged) && scale > 0.0)
                ZoomAt(mapFromGlobal(pinch->centerPoint()), 1.0 / scale);
            gestures->accept(pinch);
            return true;
        }
    }
    return QWidget::event(e);
}
