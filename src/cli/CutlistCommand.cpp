// frustor-cli cutlist: an assembly file read and solved as the desktop program solves it, its
// model built, and the cut list written as a table, as JSON or as CSV.
#include "cli/CliCommon.h"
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

constexpr const char* CutlistUsage =
    "usage: frustor-cli cutlist FILE [--units frac|in|cm] [--waste PCT] [--materials FILE] "
    "[--json|--csv]";

int UsageError(std::ostream& err, const std::string& why) {
    return CliUsageError(err, why, CutlistUsage);
}

// The whole text must be a number from 0 to the largest allowance.
bool ParseWaste(const std::string& text, double& percent) {
    double value = 0.0;
    if (!ReadNumber(text, value) || value < 0.0 || value > MaxWastePercent)
        return false;
    percent = value;
    return true;
}

} // namespace

int RunCutlistCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string path, materialsPath;
    enum class Form { Table, Json, Csv } form = Form::Table;
    bool formGiven = false;
    int units = DF_INCH | DF_FRAC;
    double waste = DefaultWastePercent;
    if (CliHelpAsked(args))
        return CliHelp(out, CutlistUsage);
    CCliOptions options(args);
    while (!options.AtEnd()) {
        const std::string option = options.Current();
        std::string value;
        if (option == "--units") {
            if (!options.TakeValue(value) || !ParseUnitsOption(value, units))
                return UsageError(err, "--units takes frac, in or cm");
        } else if (option == "--waste") {
            if (!options.TakeValue(value) || !ParseWaste(value, waste))
                return UsageError(err, "--waste takes a percentage from 0 to 1000");
        } else if (option == "--materials") {
            if (!options.TakeValue(materialsPath) || materialsPath.empty())
                return UsageError(err, "--materials needs a file name");
        } else if (option == "--json" || option == "--csv") {
            const Form asked = option == "--json" ? Form::Json : Form::Csv;
            if (formGiven && asked != form)
                return UsageError(err, "--json and --csv exclude each other");
            form = asked;
            formGiven = true;
            options.Skip();
        } else if (std::string why; !options.TakeFile(path, why)) {
            return UsageError(err, why);
        }
    }
    if (path.empty())
        return UsageError(err, "no file given");

    std::map<COLORREF, std::string> materials;
    if (!MaterialNamesForCli(materialsPath, materials, err))
        return CliFailed;
    Assembly assembly;
    if (!ReadAssemblyForCli(path, assembly, err))
        return CliFailed;
    ReportUnsolvedTiers(ResolveAllTiersForCli(assembly, err), err);

    // Ring by ring: every tile of a ring is the same piece, so no model of the whole is needed.
    auto model = std::make_unique<C3DModel>();
    CopyAssemblySettings(*model, assembly);
    CCutList list = MakeCutListTierByTier(*model, assembly, waste);
    list.SetMaterialNames(std::move(materials));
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
