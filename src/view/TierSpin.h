// The pair of arrows beside the tier number: steps the current tier up or down by one, wrapping
// round from the top tier to the bottom one and back.
#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

class CTierSpin : public QWidget {
public:
    explicit CTierSpin(QWidget* parent = nullptr);

    // Range low..high; a high below low counts as low..low.
    void SetRange(int low, int high);
    void SetPos(int pos);
    int Pos() const { return Position; }
    int Low() const { return RangeLow; }
    int High() const { return RangeHigh; }
    // Steps by delta (+1 up, -1 down), wrapping, and reports the new position.
    void Step(int delta);

    // Called with the new position after every step of the arrows.
    std::function<void(int)> OnScroll;

    QToolButton* UpButton() const { return Up; }
    QToolButton* DownButton() const { return Down; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QToolButton* Up = nullptr;
    QToolButton* Down = nullptr;
    int RangeLow = 0;
    int RangeHigh = 0;
    int Position = 0;
};
