// The colour swatch of the cut list and the Materials dialog.
#include "view/ColorSwatch.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

QIcon ColorSwatch(COLORREF color) {
    QPixmap pixmap(12, 12);
    pixmap.fill(QColor(RedOf(color), GreenOf(color), BlueOf(color)));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}
