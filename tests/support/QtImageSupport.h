// For tests that draw through Qt without widgets: the one application object (offscreen unless
// the environment names a platform) and the colour of an image pixel as a COLORREF.
#pragma once

#include "platform/ColorRef.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <cstdlib>

inline void EnsureTestGuiApplication() {
    static int argc = 1;
    static char name[] = "frustor_tests";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static QGuiApplication app(argc, argv);
    }
}

inline COLORREF PixelAt(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return Rgb(c.red(), c.green(), c.blue());
}
