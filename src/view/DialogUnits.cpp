// Dialog units from a font's metrics.
#include "view/DialogUnits.h"

#include <QFontMetrics>

CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 letters, rounded, as desktop dialog layouts measure it.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    CharWidth = (letters / 26 + 1) / 2;
    CharHeight = metrics.height();
    if (CharWidth < 1)
        CharWidth = 1;
    if (CharHeight < 1)
        CharHeight = 1;
}
