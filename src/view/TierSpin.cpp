// The tier spin.
#include "view/TierSpin.h"

#include <QToolButton>

// Turns clicks on two arrow buttons into a position that wraps within a range and is reported
// through OnScroll. SetRange and SetPos clamp silently, so the owner can set them without being
// called back.
CTierSpin::CTierSpin(QWidget* parent) : QWidget(parent) {
    Up = new QToolButton(this);
    Down = new QToolButton(this);
    Up->setArrowType(Qt::UpArrow);
    Down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {Up, Down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    connect(Up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(Down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CTierSpin::SetRange(int low, int high) {
    RangeLow = low;
    RangeHigh = high < low ? low : high;
    // Brings the old position inside the new range.
    SetPos(Position);
}

void CTierSpin::SetPos(int pos) {
    Position = pos < RangeLow ? RangeLow : (pos > RangeHigh ? RangeHigh : pos);
}

void CTierSpin::Step(int delta) {
    int next = Position + delta;
    // In a range of 1 to 5, up from 5 gives 1 and down from 1 gives 5.
    if (next > RangeHigh)
        next = RangeLow;
    else if (next < RangeLow)
        next = RangeHigh;
    Position = next;
    if (OnScroll)
        OnScroll(Position);
}

void CTierSpin::resizeEvent(QResizeEvent*) {
    const int h = height() / 2;
    Up->setGeometry(0, 0, width(), h);
    // The lower arrow takes the odd pixel: a height of 33 splits into 16 and 17.
    Down->setGeometry(0, h, width(), height() - h);
}
