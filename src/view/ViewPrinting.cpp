// Printing a job on a Qt printer.
#include "view/ViewPrinting.h"

#include "platform/qt/QtDeviceContext.h"
#include "print/PrintJob.h"

#include <QPainter>

#include <QPrinter>
#include <algorithm>

namespace {

// Builds a CPrintJob from the printer's resolution and printable pixel area, then either counts
// its pages or paints those the dialog's range leaves. Counting and painting both go through
// MakeJob, so they paginate from the same inputs. View, Model and Prompt are dereferenced here, so
// the caller must have set them.
CPrintJob MakeJob(const QPrinter& printer, const CViewPrintSource& source) {
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    CPrintJob job(*source.View, *source.Model, *source.Prompt, source.Choices, source.Decimal,
                  source.Metric, printer.logicalDpiX(), printer.logicalDpiY(), printable.width(),
                  printable.height());
    job.SetLitSettings(source.Lit);
    return job;
}

} // namespace

int PrintJobPageCount(const QPrinter& printer, const CViewPrintSource& source) {
    return MakeJob(printer, source).PageCount();
}

void PrintedPageRange(const QPrinter& printer, int pageCount, int& first, int& last) {
    first = 1;
    last = pageCount;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        // An end page of 0 leaves the end at pageCount. Asking for 7 to 9 of 5 pages gives 7 to 5,
        // which PaintPrintJob treats as empty.
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
}

bool PaintPrintJob(QPrinter& printer, const CViewPrintSource& source) {
    CPrintJob job = MakeJob(printer, source);
    if (job.PageCount() == 0)
        return false;
    int first = 1, last = 0;
    PrintedPageRange(printer, job.PageCount(), first, last);
    if (first > last)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = first; page <= last; ++page) {
        // Starting the painter already opened the first sheet, so only later pages ask for one.
        if (page > first && !printer.newPage())
            break;
        QtDeviceContext dc(painter, true);
        job.PrintPage(dc, page);
    }
    painter.end();
    return true;
}
