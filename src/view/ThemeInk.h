// Colours that stay readable whatever the desktop's palette: text in the palette's own roles, a
// warning red that reads on a dark background too, and the toolbar's drawings with their dark
// ink turned light under a dark palette.
#pragma once

#include "platform/ColorRef.h"

#include <QIcon>
#include <QPalette>
#include <QString>

// A palette whose window background is darker than its text.
bool IsDarkPalette(const QPalette& palette);
COLORREF ToColorRef(const QColor& color);
// The text colour of labels drawn on the window's background.
COLORREF LabelInk(const QPalette& palette);
// Red for a value over its limit: pure red on a light background, a lighter red on a dark one.
COLORREF WarningInk(const QPalette& palette);
// The picture of resources/icons/<name>.svg for palette: as drawn on a light palette; on a dark
// one its near-black lines take the palette's button text colour and its dark blue a light blue.
QIcon ThemedIcon(const QString& name, const QPalette& palette);
