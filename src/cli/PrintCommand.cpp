// frustor-cli print: the printed pages of an assembly, drawn by the same code as the desktop
// program's print job, into a PDF file at a chosen resolution.
#include "cli/CliCommands.h"

#include "model/Assembly.h"
#include "platform/RecordingUserPrompt.h"
#include "platform/qt/QtDeviceContext.h"
#include "platform/qt/QtSinkDevice.h"
#include "print/PrintJob.h"
#include "render3d/3DViewState.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <ostream>
#include <sstream>

namespace {

// The window the pages' 3D pictures are taken from, as for frustor-cli render.
constexpr int SceneWidth = 800;
constexpr int SceneHeight = 600;
// A PDF has no unprintable edge, but the printer it goes to has one: the pages keep clear of the
// quarter inch most printers cannot reach, so the sheet prints at full size without scaling.
constexpr double PrinterMarginPoints = 18.0;
constexpr int LowestDpi = 72;
constexpr int HighestDpi = 2400;

int UsageError(std::ostream& err, const std::string& why) {
    return CliUsageError(err, why, CliCommand("print"));
}

bool ParseItems(const std::string& text, CPrintChoices& choices) {
    choices = CPrintChoices();
    std::stringstream list(text);
    std::string item;
    bool any = false;
    while (std::getline(list, item, ',')) {
        if (item == "tiers")
            choices.PrintTierPages = true;
        else if (item == "top")
            choices.PrintTopTemplate = true;
        else if (item == "bottom")
            choices.PrintBottomTemplate = true;
        else if (item == "color")
            choices.Print3DColor = true;
        else if (item == "outline")
            choices.Print3DOutline = true;
        else if (item == "lit")
            choices.Print3DLit = true;
        else
            return false;
        any = true;
    }
    return any;
}

bool ParseDpi(const std::string& text, int& dpi) {
    int value = 0;
    if (!ParseCliWhole(text, value))
        return false;
    if (value < LowestDpi || value > HighestDpi)
        return false;
    dpi = value;
    return true;
}

std::string ReadItemsOption(const std::string& option, const std::string& value) {
    CPrintChoices choices;
    return ParseItems(value, choices)
               ? ""
               : option + " takes tiers, top, bottom, color, outline and lit";
}

std::string ReadDpiOption(const std::string& option, const std::string& value) {
    int dpi = 0;
    return ParseDpi(value, dpi) ? "" : option + " takes a whole number from 72 to 2400";
}

} // namespace

CCliCommand PrintCommandRow() {
    return {
        "print",
        RunPrintCommand,
        "usage: frustor-cli print FILE -o OUT.pdf|- [--items tiers,top,bottom,color,outline,lit] "
        "[--paper letter|a4] [--dpi N]",
        CliFiles::One,
        {{"-o", "OUT.pdf", CliReaders::FileName},
         {"--items", "tiers,top,bottom,color,outline,lit", ReadItemsOption},
         {"--paper", "letter|a4", CliReaders::Paper},
         {"--dpi", "N", ReadDpiOption}}};
}

int RunPrintCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string path, output;
    CPrintChoices choices{true, true, true, true, true};
    QPageSize paper(QPageSize::Letter);
    int dpi = 600;

    const CCliCommand& command = CliCommand("print");
    CCliParser parser(command, args);
    while (parser.Next()) {
        const std::string& value = parser.Value();
        if (parser.IsFile())
            path = value;
        else if (parser.Is("-o"))
            output = value;
        else if (parser.Is("--items"))
            ParseItems(value, choices);
        else if (parser.Is("--paper"))
            paper = QPageSize(value == "a4" ? QPageSize::A4 : QPageSize::Letter);
        else if (parser.Is("--dpi"))
            ParseDpi(value, dpi);
    }
    if (int code = 0; parser.Stopped(out, err, code))
        return code;
    if (path.empty() || output.empty())
        return UsageError(err, "FILE and -o OUT.pdf are required");
    if (!CheckOutputIsNotInput(path, output, err))
        return CliUsage;

    Assembly assembly;
    if (!ReadAssemblyForCli(path, assembly, err))
        return CliFailed;
    ReportUnsolvedTiers(ResolveAllTiersForCli(assembly, err), err);

    EnsureGuiApplication();
    // The model is never built whole: the job makes each tier's tile for its page and draws the
    // pictures tile by tile, so that memory follows one ring rather than every tile.
    auto view = std::make_unique<C3DViewState>();
    SetUpSceneForCli(assembly, *view, SceneWidth, SceneHeight);

    // The pages go straight into the safe writer's temporary file as they are drawn, so that
    // the document is never whole in memory and a partial file never replaces the target. The
    // writer takes its page size before any byte is made; its device is handed the file's sink
    // once writing starts.
    ByteSink sink;
    CSinkDevice file(sink);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(dpi);
    const double margin = PrinterMarginPoints;
    writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait,
                                     QMarginsF(margin, margin, margin, margin),
                                     QPageLayout::Point));
    writer.setCreator(QStringLiteral("frustor-cli"));

    CRecordingUserPrompt prompt;
    // The painter's origin is the top-left corner of the area inside the margins.
    CPrintJob job(*view, assembly, prompt, choices, assembly.Decimal, assembly.Metric, dpi, dpi,
                  writer.width(), writer.height(), CPrintModel::RingByRing);
    if (!job.ModelReady()) {
        ReportNotEnoughMemory(assembly, err);
        return CliFailed;
    }
    if (job.PageCount() == 0) {
        err << "error: nothing to print\n";
        return CliFailed;
    }
    bool cannotDraw = false;
    const auto source = [&](const ByteSink& put) {
        sink = put;
        QPainter painter;
        if (!painter.begin(&writer)) {
            cannotDraw = true;
            return false;
        }
        for (int page = 1; page <= job.PageCount() && !file.Refused(); ++page) {
            if (page > 1)
                writer.newPage();
            QtDeviceContext dc(painter, true);
            job.PrintPage(dc, page);
        }
        painter.end();
        file.close();
        return !file.Refused();
    };
    const bool written = WriteCliOutputFrom(output, source, out, err);
    sink = nullptr;
    if (cannotDraw) {
        err << "error: cannot draw the pages of " << output << "\n";
        return CliFailed;
    }
    for (const std::string& message : prompt.Messages)
        err << "warning: " << CliMessage(message) << "\n";
    if (!written)
        return CliFailed;
    return CliOk;
}
