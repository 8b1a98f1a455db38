// frustor-cli plan: the stock a design takes, per tier colour the pieces placed on the sheets or
// strips of its material, with the cost, the foil and a shopping list; the sheets at real size
// as SVG, DXF or PDF.
#include "cli/CliCommands.h"

#include "cutlist/CutList.h"
#include "model/Assembly.h"
#include "pattern/PatternFormats.h"
#include "pattern/qt/PatternPdfFile.h"
#include "render3d/3DModel.h"
#include "stock/MaterialLibrary.h"
#include "stock/StockPlan.h"
#include "stock/StockReport.h"
#include "units/Dimension.h"

#include <QPageSize>

#include <cstdlib>
#include <memory>
#include <ostream>

namespace {

int UsageError(std::ostream& err, const std::string& why) {
    return CliUsageError(err, why, CliCommand("plan"));
}

// Used once the command line itself is in order: for options out of range, and for a plan or
// drawing that could not be made.
int InputError(std::ostream& err, const std::string& why) {
    err << "error: " << why << "\n";
    return CliFailed;
}

// "12x16", each side a length of the units; an empty why when read.
std::string ReadSheetSize(const std::string& text, int units, double& width, double& height) {
    // The first x, small or capital, divides the text: in "12x16" it is at 2, leaving "12" and
    // "16".
    const std::size_t cross = text.find_first_of("xX");
    const std::string why = "--sheet takes WIDTHxHEIGHT, such as 12x16, not \"" + text + "\"";
    // Refuses a text with no x and one with a side missing: "x16" has the x at 0, and in "12x"
    // nothing follows it, since 2 + 1 is the text's size.
    if (cross == std::string::npos || cross == 0 || cross + 1 >= text.size())
        return why;
    // Read into locals first, so that the caller's width and height are untouched when either side
    // is refused.
    double w = 0.0, h = 0.0;
    // Written as !(w > 0.0) so that a NaN is refused too; w <= 0.0 would let it by. A side of
    // exactly MaxSize is still accepted.
    if (!ParseCliLength(text.substr(0, cross), units, w) ||
        !ParseCliLength(text.substr(cross + 1), units, h) || !(w > 0.0) || !(h > 0.0) ||
        w > MaterialLimits::MaxSize || h > MaterialLimits::MaxSize)
        return why;
    width = w;
    height = h;
    return "";
}

// The library named, or the user's own (made from the default on first use), or the default
// when there is no home folder to keep one in.
bool LoadLibrary(const std::string& named, CMaterialLibrary& library, std::ostream& err) {
    std::string error;
    // A library named by the user is the one used or the command fails; there is no falling back
    // to the user's own or the default.
    if (!named.empty()) {
        if (LoadMaterialsFile(named, library, error))
            return true;
        err << "error: " << error << "\n";
        return false;
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // getenv returns null for a variable that is not set, and a std::string must not be made from
    // null, hence the empty strings.
    const std::string path = UserMaterialsPath(config ? config : "", home ? home : "");
    if (path.empty()) {
        library = DefaultMaterials();
        return true;
    }
    bool created = false;
    if (!LoadOrCreateMaterialsFile(path, library, created, error)) {
        err << "error: " << error << "\n";
        return false;
    }
    // Said because the command has just made a file the user did not ask for by name.
    if (created)
        err << "note: made the material library " << path << " from the default\n";
    return true;
}

} // namespace

// The lengths and the sheet's size are read once the file has given its units.
CCliCommand PlanCommandRow() {
    // The lengths and --sheet have no reader because their meaning depends on the units. Here -o
    // is optional: without it no drawing is made, and the report, JSON or CSV goes to standard
    // output all the same.
    return {"plan",
            RunPlanCommand,
            "usage: frustor-cli plan FILE [--materials FILE] [--sheet WxH] [--kerf LEN] [--spacing "
            "LEN] [--margin LEN] [--allowance LEN] [--templates] [--units frac|in|cm] "
            "[--json|--csv] [-o OUT" +
                PatternFormatEndingChoice() + "]",
            CliFiles::One,
            {{"--materials", "FILE", CliReaders::FileName},
             {"--sheet", "WxH", nullptr, "takes WIDTHxHEIGHT, such as 12x16"},
             {"--kerf", "LEN", nullptr, "needs a length"},
             {"--spacing", "LEN", nullptr, "needs a length"},
             {"--margin", "LEN", nullptr, "needs a length"},
             {"--allowance", "LEN", nullptr, "needs a length"},
             {"--templates"},
             {"--units", "frac|in|cm", CliReaders::Units},
             {"--json"},
             {"--csv"},
             {"-o", "OUT", CliReaders::FileName}}};
}

// Options are settled first, then the assembly is read, solved and built into a model, and the
// plan is made from that model and the material library. The drawing, if asked for, is written
// before the plan is printed.
int RunPlanCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string path, output, materialsPath, sheetText;
    bool sheetGiven = false;
    CStockOptions options;
    std::vector<CCliLengthOption> lengths = {{"--kerf", &options.Kerf, ""},
                                             {"--spacing", &options.Spacing, ""},
                                             {"--margin", &options.Margin, ""},
                                             {"--allowance", &options.Allowance, ""}};
    enum class Form { Report, Json, Csv } form = Form::Report;
    // Tells a form that was asked for from the default Report, which form alone could not do.
    bool formGiven = false;
    int units = 0;
    bool unitsGiven = false;
    const CCliCommand& command = CliCommand("plan");
    CCliParser parser(command, args);
    while (parser.Next()) {
        const std::string& value = parser.Value();
        if (parser.IsFile()) {
            path = value;
            continue;
        }
        if (TakeLengthOption(lengths, parser.Option()->Name, value))
            continue;
        if (parser.Is("-o")) {
            output = value;
        } else if (parser.Is("--materials")) {
            materialsPath = value;
        } else if (parser.Is("--sheet")) {
            // Kept as text until the units are known, since the same "12x16" is a different sheet
            // in inches and in centimetres.
            sheetText = value;
            sheetGiven = true;
        } else if (parser.Is("--templates")) {
            options.Templates = true;
        } else if (parser.Is("--units")) {
            ParseUnitsOption(value, units);
            unitsGiven = true;
        } else if (parser.Is("--json") || parser.Is("--csv")) {
            const Form asked = parser.Is("--json") ? Form::Json : Form::Csv;
            // Asking twice for the same form is allowed; --json followed by --csv, or the reverse,
            // is refused.
            if (formGiven && asked != form)
                return UsageError(err, "--json and --csv exclude each other");
            form = asked;
            formGiven = true;
        }
    }
    if (int code = 0; parser.Stopped(out, err, code))
        return code;
    if (path.empty())
        return UsageError(err, "no file given");
    // Stays null when no -o was given, and is tested again further down to decide whether a
    // drawing is made.
    const CPatternFormatInfo* format = nullptr;
    if (!output.empty()) {
        format = PatternFormatOfPath(output);
        if (format == nullptr)
            return UsageError(err, "the name " + output + " ends in none of " +
                                       PatternFormatEndingList());
        if (!CheckOutputIsNotInput(path, output, err))
            return CliUsage;
    }

    Assembly assembly;
    if (!ReadAssemblyForCli(path, assembly, err))
        return CliFailed;
    if (!unitsGiven)
        units = LengthFormat(assembly.Decimal, assembly.Metric);
    if (const std::string why = ReadLengthOptions(lengths, units); !why.empty())
        return UsageError(err, why);
    // Without --sheet the width and height keep the values CStockOptions starts with.
    if (sheetGiven) {
        const std::string why =
            ReadSheetSize(sheetText, units, options.SheetWidth, options.SheetHeight);
        if (!why.empty())
            return UsageError(err, why);
    }
    // Needs the lengths and the sheet already in place, as it judges the options together.
    if (const std::string why = CheckStockOptions(options, units); !why.empty())
        return InputError(err, why);
    CMaterialLibrary library;
    // Loading may create the user's library file, so it waits until the command line, the assembly
    // and the options have passed; a mistyped option leaves no new file behind.
    if (!LoadLibrary(materialsPath, library, err))
        return CliFailed;
    // Solving must precede the model build below, which takes the tiers as the assembly then holds
    // them. Unsolved tiers are warned of and do not end the command.
    ReportUnsolvedTiers(ResolveAllTiersForCli(assembly, err), err);

    auto model = std::make_unique<C3DModel>();
    if (!BuildModelOnlyForCli(assembly, *model, err))
        return CliFailed;
    CStockPlan plan;
    std::string error;
    const bool planned = PlanStock(*model, assembly, library, options, plan, error, units);
    // Notes live in the plan itself and are printed even when planning failed, ahead of the error.
    for (const std::string& note : plan.Notes)
        err << "note: " << note << "\n";
    if (!planned)
        return InputError(err, error);
    // The foil is the cut list's: every piece wrapped round its perimeter.
    PriceFoil(plan, MakeCutList(*model, assembly).Totals.Foil, library);

    // The drawing, the JSON and the CSV just need to know metric or not; the printed report takes
    // the full units, fractions included.
    const bool metric = (units & DF_CM) != 0;
    if (format != nullptr) {
        // Qt's application object is needed for the drawing alone, so a plain report runs without
        // it.
        EnsureGuiApplication();
        CPatternFileChoices choices;
        choices.Metric = metric;
        choices.Page = PatternPageLayout(QPageSize(QPageSize::Letter));
        // The whole drawing is gathered in memory first, so the output is not touched if making it
        // fails.
        std::string bytes;
        // A PDF prints each sheet by itself at full size, its pages together and named by it.
        if (!PatternLayoutsFileBytes(format->Id, StockSheetLayouts(plan), StockSheetsLayout(plan),
                                     choices, bytes, error))
            return InputError(err, error);
        if (!WriteCliOutput(output, bytes, out, err))
            return CliFailed;
    }
    // Reached only when the drawing, if there is one, has been written, so a failed drawing prints
    // no plan. Notes and warnings went to err, which leaves standard output fit to be parsed as
    // JSON or CSV.
    switch (form) {
    case Form::Json:
        out << StockPlanJson(plan, metric).dump(2) << "\n";
        break;
    case Form::Csv:
        out << StockPlanCsv(plan, metric);
        break;
    case Form::Report:
        for (const std::string& line : StockReport(plan, units))
            out << line << "\n";
        break;
    }
    return CliOk;
}
