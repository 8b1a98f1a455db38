// Dialog units from a font's metrics.
#include "view/DialogUnits.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <algorithm>

// Measures a font to get the pixel base of dialog units, and separately repairs a laid-out dialog
// whose texts outgrow their boxes. The two parts share no state. The repair starts from the
// widgets' current geometry, so it has to run after they are placed.
CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 letters, rounded, as desktop dialog layouts measure it.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halving last with 1 added rounds to nearest: 390 pixels give 15, then 8 for an average of
    // 7.5.
    CharWidth = (letters / 26 + 1) / 2;
    CharHeight = metrics.height();
    if (CharWidth < 1)
        CharWidth = 1;
    if (CharHeight < 1)
        CharHeight = 1;
}

void FitTextsToFont(QWidget& dialog) {
    const int margin = 2;
    auto growLeft = [margin](QWidget* w) {
        const int needed = w->sizeHint().width();
        if (needed <= w->width())
            return;
        // The margin wins over the needed width: at x 10, width 50, needing 70, the right edge
        // stays 60, left stops at 2 and the width becomes 58.
        const int right = w->x() + w->width();
        const int left = std::max(margin, right - needed);
        w->setGeometry(left, w->y(), right - left, w->height());
    };
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                label->resize(label->width(), needed);
        } else {
            growLeft(label);
        }
    }
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        growLeft(box);
    // Measured after the labels have grown. Only direct children count, since their geometry is in
    // the dialog's own coordinates.
    int bottom = 0;
    for (QWidget* child : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, child->geometry().bottom() + 1);
    if (bottom + margin * 2 > dialog.height())
        dialog.setFixedSize(dialog.width(), bottom + margin * 2);
}
