// The help window and the printed pages of the document's tool windows.
#include "view/ToolWindowSupport.h"

#include "platform/qt/QtDeviceContext.h"
#include "view/ViewPrinting.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QVBoxLayout>

// Gives tool windows a shared help dialog and a shared loop over printed pages. The help dialog is
// built on the first call and returned; the owner must keep that pointer and pass it in again, or
// each call makes another dialog.
QDialog* ShowToolWindowHelp(QWidget& owner, QDialog* help, const char* caption,
                            const char* resource) {
    if (help == nullptr) {
        help = new QDialog(&owner);
        help->setWindowTitle(QString::fromUtf8(caption));
        auto* text = new QPlainTextEdit(help);
        text->setReadOnly(true);
        text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        QFile file(QString::fromUtf8(resource));
        // If the resource cannot be opened, the dialog still appears, with no text.
        if (file.open(QIODevice::ReadOnly))
            text->setPlainText(QString::fromUtf8(file.readAll()));
        auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, help);
        QObject::connect(ok, &QDialogButtonBox::accepted, help, &QDialog::accept);
        auto* layout = new QVBoxLayout(help);
        layout->addWidget(text);
        layout->addWidget(ok);
        help->resize(640, 520);
    }
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

bool PaintPrinterPages(QPrinter& printer, QPainter& painter, int pageCount,
                       const std::function<void(DeviceContext& dc, int page)>& draw) {
    // Starts as an empty range, for which nothing is drawn and the result is false.
    int first = 1, last = 0;
    PrintedPageRange(printer, pageCount, first, last);
    for (int page = first; page <= last; ++page) {
        // The painter already stands on the first sheet, so a new one is asked for only between
        // pages: for pages 2 to 4, before 3 and 4.
        if (page > first && !printer.newPage())
            break;
        QtDeviceContext dc(painter, true);
        draw(dc, page);
    }
    // Ends the caller's painter, which must be active on entry and begun again before further
    // drawing.
    painter.end();
    return first <= last;
}
