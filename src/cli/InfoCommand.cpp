// frustor-cli info: an assembly file read, every tier solved again as the desktop program does
// after opening or undoing, and the tiers printed as a table or in the JSON form.
#include "cli/CliCommands.h"

#include "document/AssemblyFile.h"
#include "document/AssemblyJson.h"
#include "document/TirFormat.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"
#include "render3d/3DModel.h"
#include "render3d/ModelBuild.h"
#include "render3d/TileMeasures.h"
#include "units/Dimension.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>

namespace {

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

// The numbers go out as they are, without FormatDimension and its rounding. The ordered object
// keeps the keys as inserted: base, top, height.
nlohmann::ordered_json SizeToJson(const CTileSize& size) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["base"] = size.Base;
    object["top"] = size.Top;
    object["height"] = size.Height;
    return object;
}

} // namespace

CCliCommand InfoCommandRow() {
    return {"info",
            RunInfoCommand,
            "usage: frustor-cli info FILE [--units frac|in|cm] [--json]",
            CliFiles::One,
            {{"--units", "frac|in|cm", CliReaders::Units}, {"--json"}}};
}

// Solver messages may span lines, while a warning or a table row must stay on one. Each line break
// becomes one space, with "\r\n" counted as a single break: "a\r\nb" gives "a b", but "a\n\nb"
// keeps two spaces.
std::string OneLine(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound on i + 1 comes before the look ahead, so a "\r" at the very end is not read
        // past; it falls to the next branch and becomes a space there.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line += ' ';
            // Steps over the "\n" of the pair, which would otherwise add a second space.
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            line += ' ';
        } else {
            line += text[i];
        }
    }
    return line;
}

// Shared by the commands that take an assembly. On false the reason has already been written to
// err, so callers return CliFailed without a message of their own and do not use the assembly. A
// read that succeeds can still carry an unsupported version, hence the checks after it.
bool ReadAssemblyForCli(const std::string& path, Assembly& assembly, std::ostream& err) {
    AssemblyFileResult result;
    if (!ReadAssemblyFile(path, assembly, result)) {
        err << "error: " << result.Error << "\n";
        return false;
    }
    // The desktop program's version messages speak of its menus and of closing; here they are
    // said in the terms of a command.
    const std::string version = std::to_string(result.Version);
    // Newer versions are picked out first; the branch after this one then takes the remaining
    // unsupported numbers, which cannot come from a later program.
    if (result.VersionUnsupported && result.Version > TirCurrentVersion) {
        err << "error: " << path << ": version " << version
            << " was written by a later version of Frustor; this frustor-cli reads versions 4 "
               "to 7\n";
        return false;
    }
    if (result.VersionUnsupported) {
        err << "error: " << path << ": version " << version
            << " is no version of the .tir format (4 to 7 are read); the file is damaged or "
               "of another kind\n";
        return false;
    }
    // VersionMessage serves as a flag: its text is not printed, just the wording below. The read
    // still counts as a success.
    if (!result.VersionMessage.empty())
        err << "note: " << path << ": version " << version
            << " from an earlier version of Frustor; it is read as such, and converting it "
               "writes version 7\n";
    return true;
}

// Solves the tiers in place, so the sizes in the assembly afterwards are the solver's and not
// merely those in the file. Warnings are printed at once; the refusals are returned, one string
// per tier by index and empty for a solved tier, so that each command decides how to show them.
std::vector<std::string> ResolveAllTiersForCli(Assembly& assembly, std::ostream& err) {
    std::vector<std::string> warnings;
    std::vector<std::string> errors = SolveAllTiersInMemory(assembly, warnings);
    for (const std::string& warning : warnings)
        err << "warning: " << OneLine(warning) << "\n";
    return errors;
}

void ReportUnsolvedTiers(const std::vector<std::string>& refusals, std::ostream& err) {
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        // Empty entries are skipped, not removed, so i remains the tier's number, counted from 0
        // as in the info table.
        if (!refusals[i].empty())
            err << "warning: tier " << i << " is not solved: " << OneLine(refusals[i]) << "\n";
    }
}

int RunInfoCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string path;
    bool json = false;
    // The table starts from fractional inches whatever the assembly's own flags say; --units is
    // what changes it. The JSON branch does not read this value.
    int units = DF_INCH | DF_FRAC;
    const CCliCommand& command = CliCommand("info");
    CCliParser parser(command, args);
    while (parser.Next()) {
        if (parser.Is("--units"))
            ParseUnitsOption(parser.Value(), units);
        else if (parser.Is("--json"))
            json = true;
        else if (parser.IsFile())
            path = parser.Value();
    }
    if (int code = 0; parser.Stopped(out, err, code))
        return code;
    if (path.empty())
        return CliUsageError(err, "no file given", command);

    Assembly assembly;
    if (!ReadAssemblyForCli(path, assembly, err))
        return CliFailed;
    // Kept instead of passed to ReportUnsolvedTiers, because both output forms show the refusal in
    // the tier's own place.
    const std::vector<std::string> errors = ResolveAllTiersForCli(assembly, err);

    if (json) {
        nlohmann::ordered_json root = AssemblyToJson(assembly);
        // The tile as cut, on both surfaces (with mitered edges the outside differs), and the
        // miter angles exactly as the tier's printed page shows them, before rounding.
        // Ring by ring, so that memory holds one ring however many tiles there are.
        auto settings = std::make_unique<C3DModel>();
        CopyAssemblySettings(*settings, assembly);
        ForEachTierAsBuilt(*settings, assembly, [&](const C3DModel& model, int index) {
            // One index serves three lists, root["tiers"], errors and PatternIndexOfTier, so all
            // of them must stay in tier order.
            const std::size_t i = static_cast<std::size_t>(index);
            nlohmann::ordered_json& tier = root["tiers"][i];
            if (!errors[i].empty()) {
                // Sizes of a tier without a solution are taken out, so that a reader of the JSON
                // cannot mistake them for solved ones; the error stands in their place. The tier
                // is not measured either.
                for (const char* key : {"tileTop", "tileHeight", "tileBase"})
                    tier.erase(key);
                tier["error"] = errors[i];
                return;
            }
            const CTileMeasurement measured = MeasureTile(model, assembly, index);
            tier["inside"] = SizeToJson(measured.Inside);
            tier["outside"] = SizeToJson(measured.Outside);
            // A negative entry means the tier has no pattern in this model. It is tested before
            // PatternModel.Get is given the index.
            const int entry = model.PatternIndexOfTier[i];
            // Leaving here omits just the "miter" object; the inside and outside sizes are already
            // in the tier.
            if (!assembly.Mitered || assembly.TierAt(index)->Thickness <= 0.0 || entry < 0)
                return;
            const CMiterAngles angles = ComputeMiterAngles(PageTileCorners(
                *model.PatternModel.Get(entry), IsWiderAtTop(*assembly.TierAt(index))));
            tier["miter"] = {
                {"sides", angles.Sides}, {"top", angles.Top}, {"bottom", angles.Bottom}};
        });
        // Written after the last ring has been visited, since the callback fills in root tier by
        // tier.
        out << root.dump(2) << "\n";
        return CliOk;
    }

    out << "Tier\tTiles\tThickness\tTop\tHeight\tBottom\tTile Top\tTile Height\tTile Base\n";
    for (int i = 0; i < assembly.TierCount(); ++i) {
        const Tier& tier = *assembly.TierAt(i);
        // The tile count is formatted as an integer, the lengths that follow in the chosen units.
        out << i << "\t" << FormatDimension(tier.NumTiles, DF_INT) << "\t"
            << FormatDimension(tier.Thickness, units) << "\t"
            << FormatDimension(tier.TopDiameter, units) << "\t"
            << FormatDimension(tier.Height, units) << "\t"
            << FormatDimension(tier.BottomDiameter, units) << "\t";
        const std::string& error = errors[static_cast<std::size_t>(i)];
        // A solved tier fills all nine columns. A refused one has its six design columns and then
        // the error in place of the three tile sizes, so a program reading the table must expect
        // seven fields there.
        if (error.empty())
            out << FormatDimension(tier.TileTop, units) << "\t"
                << FormatDimension(tier.TileHeight, units) << "\t"
                << FormatDimension(tier.TileBase, units) << "\n";
        else
            out << "error: " << OneLine(error) << "\n";
    }
    out << "Stretch X: " << FormatDimension(assembly.StretchX, units) << "\n"
        << "Stretch Y: " << FormatDimension(assembly.StretchY, units) << "\n"
        << "Inscribed: " << YesNo(assembly.Inscribed) << "\n"
        << "Interior: " << YesNo(assembly.Interior) << "\n"
        << "Mitered: " << YesNo(assembly.Mitered) << "\n"
        << "Decimal: " << YesNo(assembly.Decimal) << "\n"
        << "Metric: " << YesNo(assembly.Metric) << "\n";
    return CliOk;
}
