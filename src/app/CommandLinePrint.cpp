// Command-line printing.
#include "app/CommandLinePrint.h"

#include "app/ChildFrame.h"
#include "app/FrustorApp.h"
#include "platform/UserPrompt.h"
#include "view/FrustorView.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

// A print run goes from the arguments to a request, then to a printer, and last to an exit code.
// PrintFileOn does the work on a printer already chosen: it opens the document in a window, prints
// through its view and closes it.
bool IsSwitch(const QString& argument, const char* name) {
    if (argument.size() < 2 || (argument[0] != QLatin1Char('/') && argument[0] != QLatin1Char('-')))
        return false;
    // The whole rest must match, so "/pt" is not taken for "/p", while "-PT" is accepted.
    return argument.mid(1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

bool FindPrintSwitch(const QStringList& arguments, CPrintRequest& request) {
    for (int i = 1; i < arguments.size(); ++i) {
        // A switch without enough arguments after it is passed over: "/pt a.tir" alone gives no
        // request.
        if (IsSwitch(arguments[i], "p") && i + 1 < arguments.size()) {
            request = {arguments[i + 1], QString()};
            return true;
        }
        if (IsSwitch(arguments[i], "pt") && i + 2 < arguments.size()) {
            request = {arguments[i + 1], arguments[i + 2]};
            return true;
        }
    }
    return false;
}

bool PrintFileOn(CFrustorApp& app, const QString& file, QPrinter& printer) {
    CChildFrame* frame = app.OpenDocument(file);
    // No message is needed here, as opening without a failure string has already shown the reason.
    if (frame == nullptr || frame->View() == nullptr)
        return false;
    const bool printed = frame->View()->PrintDirect(printer);
    if (!printed)
        app.Prompt().MessageBox(
            QString::fromUtf8(CommandLinePrintTexts::NothingPrinted).arg(file).toStdString());
    frame->close();
    return printed;
}

int RunCommandLinePrint(CFrustorApp& app, const CPrintRequest& request) {
    QPrinterInfo target = request.Printer.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                    : QPrinterInfo::printerInfo(request.Printer);
    // Failure is the starting value, so a missing printer ends with 1.
    int code = 1;
    if (target.isNull()) {
        const QString text =
            request.Printer.isEmpty()
                ? QString::fromUtf8(CommandLinePrintTexts::NoPrinter).arg(request.File)
                : QString::fromUtf8(CommandLinePrintTexts::UnknownPrinter).arg(request.Printer);
        app.Prompt().MessageBox(text.toStdString());
    } else {
        // The printer lives only in this block and is gone before the program is told to exit.
        QPrinter printer(target, QPrinter::HighResolution);
        code = PrintFileOn(app, request.File, printer) ? 0 : 1;
    }
    app.Exit();
    return code;
}
