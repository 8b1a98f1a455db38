// Dialog units: dialogs are described in units of the dialog font (a quarter of its average
// character width across, an eighth of its height down), so they grow with the desktop's font
// like every other dialog instead of being fixed pixel boxes.
#pragma once

#include <QFont>
#include <QRect>

class QWidget;

class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);
    CDialogUnits(int averageCharWidth, int charHeight)
        : CharWidth(averageCharWidth), CharHeight(charHeight) {}

    int X(int units) const { return (units * CharWidth) / 4; }
    int Y(int units) const { return (units * CharHeight) / 8; }
    QRect Rect(int x, int y, int width, int height) const {
        return QRect(X(x), Y(y), X(width), Y(height));
    }

    int CharWidth;
    int CharHeight;
};

// A layout in dialog units fits the font it was drawn for; a wider desktop font can make a text
// longer than its box. Labels and check boxes that need more room grow to the left (their right
// edge stays beside the control they name), wrapped labels grow downwards, and the dialog grows
// to keep everything inside it.
void FitTextsToFont(QWidget& dialog);
