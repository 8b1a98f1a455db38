// frustor-cli cutlist: an assembly file read and solved as the desktop program solves it, its
// model built, and the cut list written as a table, as JSON or as CSV.
#include "cli/CliCommands.h"
#include "cli/CliMaterials.h"

#include "cutlist/CutList.h"
#include "cutlist/CutListText.h"
#include "model/Assembly.h"
#include "render3d/3DModel.h"
#include "render3d/ModelBuild.h"
#include "units/Dimension.h"

#include <map>
#include <memory>
#include <ostream>

namespace {

// The whole text must be a number from 0 to the largest allowance.
bool ParseWaste(const std::string& text, double& percent) {
    // percent is written only when the value is accepted. Both ends of the range are allowed.
    double value = 0.0;
    if (!ReadNumber(text, value) || value < 0.0 || value > MaxWastePercent)
        return false;
    percent = value;
    return true;
}

// Gives the refusal text, or "" to accept, and drops the number: RunCutlistCommand parses the text
// again to keep it. The 1000 is written out while the check uses MaxWastePercent, so the two must
// change together.
std::string ReadWaste(const std::string& option, const std::string& value) {
    double percent = 0.0;
    return ParseWaste(value, percent) ? "" : option + " takes a percentage from 0 to 1000";
}

} // namespace

CCliCommand CutlistCommandRow() {
    return {"cutlist",
            RunCutlistCommand,
            "usage: frustor-cli cutlist FILE [--units frac|in|cm] [--waste PCT] [--materials FILE] "
            "[--json|--csv]",
            CliFiles::One,
            {{"--units", "frac|in|cm", CliReaders::Units},
             {"--waste", "PCT", ReadWaste},
             {"--materials", "FILE", CliReaders::FileName},
             {"--json"},
             {"--csv"}}};
}

int RunCutlistCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string path, materialsPath;
    enum class Form { Table, Json, Csv } form = Form::Table;
    bool formGiven = false;
    int units = DF_INCH | DF_FRAC;
    double waste = DefaultWastePercent;
    const CCliCommand& command = CliCommand("cutlist");
    CCliParser parser(command, args);
    while (parser.Next()) {
        if (parser.Is("--units")) {
            // The result can be dropped because the command's row gives this option a reader of
            // its own. Refused text would leave units as it was.
            ParseUnitsOption(parser.Value(), units);
        } else if (parser.Is("--waste")) {
            ParseWaste(parser.Value(), waste);
        } else if (parser.Is("--materials")) {
            materialsPath = parser.Value();
        } else if (parser.Is("--json") || parser.Is("--csv")) {
            const Form asked = parser.Is("--json") ? Form::Json : Form::Csv;
            // formGiven tells a form that was asked for from the default Table. "--json --json"
            // passes, "--json --csv" is refused, and without the flag the first --json would
            // already clash with Table.
            if (formGiven && asked != form)
                return CliUsageError(err, "--json and --csv exclude each other", command);
            form = asked;
            formGiven = true;
        } else if (parser.IsFile()) {
            path = parser.Value();
        }
    }
    // The loop may have ended early, so this is asked before anything gathered is used. Otherwise
    // a stopped parse could be reported as a missing file.
    if (int code = 0; parser.Stopped(out, err, code))
        return code;
    if (path.empty())
        return CliUsageError(err, "no file given", command);

    std::map<COLORREF, std::string> materials;
    // Read before the assembly, so a bad --materials file ends the command before any tier is
    // solved.
    if (!MaterialNamesForCli(materialsPath, materials, err))
        return CliFailed;
    Assembly assembly;
    if (!ReadAssemblyForCli(path, assembly, err))
        return CliFailed;
    // Tiers the solver refuses are named on err but do not fail the command: the list is still
    // written and the exit code is CliOk.
    ReportUnsolvedTiers(ResolveAllTiersForCli(assembly, err), err);

    // Ring by ring: every tile of a ring is the same piece, so no model of the whole is needed.
    auto model = std::make_unique<C3DModel>();
    // Only the settings are copied here. The model is handed over unbuilt, for
    // MakeCutListTierByTier to work in.
    CopyAssemblySettings(*model, assembly);
    CCutList list = MakeCutListTierByTier(*model, assembly, waste);
    list.SetMaterialNames(std::move(materials));
    // JSON and CSV are told only whether lengths are metric, so frac and in give them the same
    // output. The table gets the full flags and can tell the two apart.
    const bool metric = (units & DF_CM) != 0;
    switch (form) {
    case Form::Json:
        out << CutListJson(list, metric).dump(2) << "\n";
        break;
    case Form::Csv:
        out << CutListCsv(list, metric);
        break;
    case Form::Table:
        out << CutListTabText(CutListTable(list, units));
        break;
    }
    return CliOk;
}
