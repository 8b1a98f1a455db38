// The toolbar's drawings are made for a light toolbar: outlines and lettering in near-black or
// dark brown, arrows in a dark blue. On a dark toolbar those would vanish, so they are redrawn in
// the palette's own text colour and a light blue; fills, which carry the pictures' meaning, stay.
#include "view/ThemeInk.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cmath>

namespace {

// Relative luminance as the contrast rules of the web's accessibility guidelines define it.
double Luminance(const QColor& c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

} // namespace

bool IsDarkPalette(const QPalette& palette) {
    return Luminance(palette.color(QPalette::Window)) <
           Luminance(palette.color(QPalette::WindowText));
}

COLORREF ToColorRef(const QColor& color) {
    return Rgb(color.red(), color.green(), color.blue());
}

COLORREF LabelInk(const QPalette& palette) {
    return ToColorRef(palette.color(QPalette::WindowText));
}

COLORREF WarningInk(const QPalette& palette) {
    return IsDarkPalette(palette) ? Rgb(255, 120, 120) : Rgb(255, 0, 0);
}

QIcon ThemedIcon(const QString& name, const QPalette& palette) {
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    if (!IsDarkPalette(palette))
        return QIcon(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QIcon(path);
    QByteArray svg = file.readAll();
    const QByteArray ink = palette.color(QPalette::ButtonText).name().toLatin1();
    for (const char* dark : {"\"#333\"", "\"#223\"", "\"#3a2010\"", "\"#6b4a1e\""})
        svg.replace(dark, "\"" + ink + "\"");
    svg.replace("\"#1a5fa5\"", "\"#7fb2ee\"");
    svg.replace("\"#4a6fa5\"", "\"#8fb4e6\"");
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QIcon(path);
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
