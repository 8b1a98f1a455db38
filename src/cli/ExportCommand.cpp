// frustor-cli export: the cutting pattern of an assembly at real size, as SVG or DXF for
// cutters or as a PDF across printed sheets, from the same pattern code as the desktop program.
#include "cli/CliCommands.h"
#include "cli/CliMaterials.h"

#include "model/Assembly.h"
#include "pattern/PatternExport.h"
#include "pattern/PatternFormats.h"
#include "pattern/PatternPieces.h"
#include "pattern/PatternSheets.h"
#include "pattern/qt/PatternPdfFile.h"
#include "render3d/3DModel.h"
#include "render3d/ModelBuild.h"
#include "units/Dimension.h"

#include <QPageSize>

#include <memory>
#include <ostream>
#include <sstream>

namespace {

// Layouts of at least this many pieces report their progress on standard error.
constexpr size_t LongLayoutPieces = 100000;

// Complaints about how the command was typed end here, with export's own row handed to
// CliUsageError. Values that could be read but cannot be used go to InputError below, which
// returns CliFailed.
int UsageError(std::ostream& err, const std::string& why) {
    return CliUsageError(err, why, CliCommand("export"));
}

int InputError(std::ostream& err, const std::string& why) {
    err << "error: " << why << "\n";
    return CliFailed;
}

// Clears all three flags first, so the list replaces the defaults instead of adding to them:
// "top,bottom" leaves TierPieces false. An unknown or empty item stops the reading with the flags
// half set, so a caller must not use options after false.
bool ParseItems(const std::string& text, CPatternOptions& options) {
    options.TierPieces = options.TopTemplate = options.BottomTemplate = false;
    std::stringstream list(text);
    std::string item;
    bool any = false;
    while (std::getline(list, item, ',')) {
        if (item == "tiers")
            options.TierPieces = true;
        else if (item == "top")
            options.TopTemplate = true;
        else if (item == "bottom")
            options.BottomTemplate = true;
        else
            return false;
        any = true;
    }
    // An empty text gives getline nothing to read, so any stays false and an empty list is
    // refused.
    return any;
}

// Reads a comma-separated list of whole numbers into tiers, in the order given and with repeats
// kept. It does not know how many tiers the assembly has, so a number beyond the last one passes
// here.
bool ParseTiers(const std::string& text, std::vector<int>& tiers) {
    tiers.clear();
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        // Six digits at most keep the value at or below 999999, so the sum below cannot overflow
        // an int. The empty test refuses a doubled comma, as in "0,,2".
        if (item.empty() || item.size() > 6)
            return false;
        int value = 0;
        for (char c : item) {
            if (c < '0' || c > '9')
                return false;
            // Digits are taken from the left: "20" gives 2, then 2 * 10 + 0 = 20.
            value = value * 10 + (c - '0');
        }
        tiers.push_back(value);
    }
    // getline yields no empty last item for "0,2,", so the trailing comma is looked for here. The
    // emptiness test must stay first: with an empty text no tier was read, and back() is then not
    // called on an empty string.
    return !tiers.empty() && text.back() != ',';
}

// The readers from here on share one contract: an empty string for an accepted value, otherwise
// the complaint, opening with the option's name.
std::string ReadFormatOption(const std::string& option, const std::string& value) {
    return PatternFormatNamed(value) != nullptr ? "" : option + " takes " + PatternFormatNameList();
}

std::string ReadItemsOption(const std::string& option, const std::string& value) {
    // A scratch object takes the flags. The reader just judges the text; RunExportCommand parses
    // it again into the options it works with.
    CPatternOptions options;
    return ParseItems(value, options) ? "" : option + " takes tiers, top and bottom";
}

std::string ReadTiersOption(const std::string& option, const std::string& value) {
    std::vector<int> tiers;
    return ParseTiers(value, tiers) ? "" : option + " takes tier numbers such as 0,2";
}

std::string ReadSurfaceOption(const std::string& option, const std::string& value) {
    return value == "inside" || value == "outside" ? "" : option + " takes inside or outside";
}

std::string ReadCopiesOption(const std::string& option, const std::string& value) {
    return value == "1" || value == "all" ? "" : option + " takes 1 or all";
}

} // namespace

// The lengths are read once the file has given its units.
CCliCommand ExportCommandRow() {
    // The names must agree with the strings tested in RunExportCommand; one listed here without a
    // branch there would pass through its loop with no effect. A nullptr reader marks a length,
    // whose text cannot be judged before the units are known.
    return {"export",
            RunExportCommand,
            "usage: frustor-cli export FILE -o OUT|- [--format " + PatternFormatNameChoice() +
                "] [--items tiers,top,bottom] [--tiers 0,2,...] [--surface inside|outside] "
                "[--allowance LEN] "
                "[--copies 1|all] [--stock-width LEN] [--spacing LEN] [--no-labels] [--paper "
                "letter|a4] [--overlap LEN] [--units frac|in|cm] [--materials FILE]",
            CliFiles::One,
            {{"-o", "OUT", CliReaders::FileName},
             {"--format", "FORMAT", ReadFormatOption},
             {"--items", "tiers,top,bottom", ReadItemsOption},
             {"--tiers", "0,2,...", ReadTiersOption},
             {"--surface", "inside|outside", ReadSurfaceOption},
             {"--allowance", "LEN", nullptr, "needs a length"},
             {"--copies", "1|all", ReadCopiesOption},
             {"--stock-width", "LEN", nullptr, "needs a length"},
             {"--spacing", "LEN", nullptr, "needs a length"},
             {"--no-labels"},
             {"--paper", "letter|a4", CliReaders::Paper},
             {"--overlap", "LEN", nullptr, "needs a length"},
             {"--units", "frac|in|cm", CliReaders::Units},
             {"--materials", "FILE", CliReaders::FileName}}};
}

// Works in stages: the command line, then the format and output name, then the materials and the
// assembly, then units and lengths, and last the layout and the file. Each stage returns at its
// first failure, so a wrong command line is reported before the assembly is read.
int RunExportCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string path, output, formatName, materialsPath;
    CPatternOptions options;
    // Lengths are read once the file has given its units.
    std::vector<CCliLengthOption> lengths = {{"--allowance", &options.Allowance, ""},
                                             {"--stock-width", &options.StockWidth, ""},
                                             {"--spacing", &options.Spacing, ""},
                                             {"--overlap", &options.Overlap, ""}};
    // Holds no usable format until --units or, failing that, the assembly sets it; unitsGiven
    // tells the two cases apart.
    int units = 0;
    bool unitsGiven = false;

    const CCliCommand& command = CliCommand("export");
    CCliParser parser(command, args);
    while (parser.Next()) {
        const std::string& value = parser.Value();
        if (parser.IsFile()) {
            path = value;
            // A file argument leaves the loop body here, before parser.Option() is dereferenced
            // for an option's name.
            continue;
        }
        // True when the name is one of the four lengths. The text is kept in its entry, and
        // ReadLengthOptions later turns it into a number in the options field the entry points to.
        if (TakeLengthOption(lengths, parser.Option()->Name, value))
            continue;
        if (parser.Is("-o")) {
            output = value;
        } else if (parser.Is("--format")) {
            formatName = value;
        } else if (parser.Is("--items")) {
            // The result is not tested here, nor that of ParseTiers below: the row's readers put
            // the same text through the same functions.
            ParseItems(value, options);
        } else if (parser.Is("--tiers")) {
            ParseTiers(value, options.Tiers);
        } else if (parser.Is("--surface")) {
            options.Surface = value == "inside" ? PatternSurface::Inside : PatternSurface::Outside;
        } else if (parser.Is("--copies")) {
            options.AllCopies = value == "all";
        } else if (parser.Is("--materials")) {
            materialsPath = value;
        } else if (parser.Is("--no-labels")) {
            options.Labels = false;
        } else if (parser.Is("--paper")) {
            options.Paper = value == "a4" ? PatternPaper::A4 : PatternPaper::Letter;
        } else if (parser.Is("--units")) {
            ParseUnitsOption(value, units);
            unitsGiven = true;
        }
    }
    // Asked before the check for missing names, so that whatever ended the parsing gives its own
    // exit code rather than a complaint about FILE.
    if (int code = 0; parser.Stopped(out, err, code))
        return code;
    if (path.empty() || output.empty())
        return UsageError(err, "FILE and -o OUT are required");
    // The output's ending names the format; --format may say it again, or name it for an output
    // without a pattern ending (standard output, a device).
    const CPatternFormatInfo* format = PatternFormatNamed(formatName);
    const CPatternFormatInfo* ending = output == "-" ? nullptr : PatternFormatOfPath(output);
    // The entries are compared by address, which relies on both lookups handing out the same entry
    // for the same format. Naming one format while the output's ending names another is refused;
    // saying the same one twice is fine.
    if (format != nullptr && ending != nullptr && format != ending)
        return UsageError(err, "--format " + formatName + " contradicts the ending of " + output);
    if (format == nullptr)
        format = ending;
    if (format == nullptr)
        return UsageError(err, output == "-" ? std::string("-o - needs --format")
                                             : "the name " + output + " ends in none of " +
                                                   PatternFormatEndingList() + "; add --format");
    if (!CheckOutputIsNotInput(path, output, err))
        return CliUsage;

    if (!MaterialNamesForCli(materialsPath, options.MaterialNames, err))
        return CliFailed;
    Assembly assembly;
    if (!ReadAssemblyForCli(path, assembly, err))
        return CliFailed;
    // Without --units the assembly's own Decimal and Metric flags decide, both for reading the
    // lengths and for the report at the end.
    if (!unitsGiven)
        units = LengthFormat(assembly.Decimal, assembly.Metric);
    // Must come before CheckPatternOptions, which would otherwise judge the default lengths
    // instead of those typed.
    if (const std::string why = ReadLengthOptions(lengths, units); !why.empty())
        return UsageError(err, why);
    if (const std::string why = CheckPatternOptions(options, units); !why.empty())
        return InputError(err, why);

    // Solving changes the assembly in place, so it precedes the layout. A tier that cannot be
    // solved is a warning here, and the export goes on.
    ReportUnsolvedTiers(ResolveAllTiersForCli(assembly, err), err);
    EnsureGuiApplication();
    // Ring by ring: every tile of a ring is the same piece, so no model of the whole is needed.
    auto settings = std::make_unique<C3DModel>();
    CopyAssemblySettings(*settings, assembly);

    CPatternLayout layout;
    std::vector<std::string> notes;
    std::string error;
    std::vector<CPatternPiece> pieces;
    // A long layout says how far it has come, a line for every tenth, so that a run of minutes
    // is seen to be working; a short one keeps standard error to its report.
    int shownTenths = 0;
    const LayoutProgress progress = [&err, &shownTenths](size_t placed, size_t total) {
        // Returning for short layouts also keeps a total of zero away from the division below.
        if (total < LongLayoutPieces)
            return;
        // Whole division makes the steps: with 200000 pieces, 20000 placed give tenth 1 and print
        // 10%, calls up to 39999 stay silent, and 40000 give tenth 2.
        const int tenths = static_cast<int>(placed * 10 / total);
        if (tenths <= shownTenths)
            return;
        shownTenths = tenths;
        err << "progress: " << placed << " of " << total << " pieces laid out (" << tenths * 10
            << "%)\n";
        // Pushes the line out at once, even when err is a buffered stream.
        err.flush();
    };
    // The second step runs only if the first succeeded, and it takes the pieces over by move, so
    // pieces must not be read afterwards. Both steps add to the same notes, which are printed
    // below whether or not the layout was built.
    const bool built =
        LayFlatPiecesRingByRing(*settings, assembly, options, pieces, notes, error) &&
        FinishPatternLayout(std::move(pieces), options, layout, notes, error, progress);
    for (const std::string& note : notes)
        err << "note: " << note << "\n";
    if (!built)
        return InputError(err, error);

    CPatternFileChoices choices;
    choices.Metric = (units & DF_CM) != 0;
    choices.Labels = options.Labels;
    choices.Page = PatternPageLayout(
        QPageSize(options.Paper == PatternPaper::A4 ? QPageSize::A4 : QPageSize::Letter));
    choices.Overlap = options.Overlap;
    // Written as it is made: a pattern of a million pieces is never whole in memory.
    CSheetPlan plan;
    // Called by WriteCliOutputFrom with the sink that takes the bytes. It fills plan and error by
    // reference, so neither means anything until that call has returned.
    const auto source = [&](const ByteSink& put) {
        return WritePatternFile(format->Id, layout, choices, put, plan, error);
    };
    // With a message in error the pattern writer itself failed and the message is printed; with
    // none, just the failure code is returned.
    if (!WriteCliOutputFrom(output, source, out, err))
        return error.empty() ? CliFailed : InputError(err, error);
    // The reports go to err, never to out, so that with "-o -" standard output carries nothing but
    // the pattern.
    if (format->Sheets)
        err << SheetReport(plan) << "\n";
    for (const std::string& line : PatternReport(layout, units))
        err << line << "\n";
    return CliOk;
}
