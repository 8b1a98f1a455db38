// What the document's tool windows (the cut list, stock and cost) share: their help text in a
// window of its own, and their pages painted on the printer.
#pragma once

#include "platform/DeviceContext.h"

#include <functional>

class QDialog;
class QPainter;
class QPrinter;
class QWidget;

// Shows the help text of resource in help, a dialog of owner made on first use (pass the one
// returned before, or null), raised and active; returns it.
QDialog* ShowToolWindowHelp(QWidget& owner, QDialog* help, const char* caption,
                            const char* resource);

// Paints the pages of a job of pageCount pages that the print dialog asked for on printer through
// painter, which has begun on it, each by draw(dc, page) with page from 1; ends the painter.
// False when no page was left to paint.
bool PaintPrinterPages(QPrinter& printer, QPainter& painter, int pageCount,
                       const std::function<void(DeviceContext& dc, int page)>& draw);
