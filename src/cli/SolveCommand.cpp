// frustor-cli solve: one tier solved from the values a user would type into the panel.
#include "cli/CliCommands.h"

#include "model/Assembly.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"
#include "units/Dimension.h"

#include <nlohmann/json.hpp>

#include <map>
#include <ostream>

// The panel's values are read once every option is known, so that --units applies wherever it
// stands.
CCliCommand SolveCommandRow() {
    return {"solve",
            RunSolveCommand,
            "usage: frustor-cli solve --tiles N --height H --top D --bottom D [--thickness T] "
            "[--stretch-x S] [--stretch-y S] [--circumscribed] [--exterior] [--units frac|in|cm] "
            "[--json]",
            CliFiles::None,
            {{"--tiles", "N"},
             {"--height", "H"},
             {"--top", "D"},
             {"--bottom", "D"},
             {"--thickness", "T"},
             {"--stretch-x", "S"},
             {"--stretch-y", "S"},
             {"--circumscribed"},
             {"--exterior"},
             {"--units", "frac|in|cm", CliReaders::Units},
             {"--json"}}};
}

// Solves tier 0 of a fresh assembly: the given values are laid over the panel's starting values,
// SolveTier works from that panel, and the results are read back from the tier and the assembly.
int RunSolveCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    // The names must match those in SolveCommandRow. An option found here has its text kept for
    // later; --units and the flags are handled by name in the loop.
    static const std::map<std::string, PanelField> ValueOptions = {
        {"--tiles", PanelField::NumTiles},      {"--height", PanelField::TierHeight},
        {"--top", PanelField::TopDiameter},     {"--bottom", PanelField::BottomDiameter},
        {"--thickness", PanelField::Thickness}, {"--stretch-x", PanelField::StretchX},
        {"--stretch-y", PanelField::StretchY},
    };
    // Each value with the option that gave it, for the error that names it.
    std::map<PanelField, std::pair<std::string, std::string>> texts;
    bool inscribed = true, interior = true, json = false;
    // Inches with fractions unless --units says otherwise. The same value governs how lengths are
    // read and how the plain text results are printed.
    int units = DF_INCH | DF_FRAC;

    const CCliCommand& command = CliCommand("solve");
    CCliParser parser(command, args);
    while (parser.Next()) {
        // There is no IsFile test, unlike in the render command, because the row declares
        // CliFiles::None.
        const std::string option = parser.Option()->Name;
        auto valueOption = ValueOptions.find(option);
        if (valueOption != ValueOptions.end())
            texts[valueOption->second] = {option, parser.Value()};
        else if (option == "--units")
            ParseUnitsOption(parser.Value(), units);
        // The flags are joined to their earlier values, so an option that follows --circumscribed
        // does not undo it.
        inscribed = inscribed && option != "--circumscribed";
        interior = interior && option != "--exterior";
        json = json || option == "--json";
    }
    if (int code = 0; parser.Stopped(out, err, code))
        return code;
    // Tests only that the four values were given. Thickness and the stretches may be missing.
    for (PanelField required : {PanelField::NumTiles, PanelField::TierHeight,
                                PanelField::TopDiameter, PanelField::BottomDiameter}) {
        if (texts.count(required) == 0)
            return CliUsageError(err, "--tiles, --height, --top and --bottom are required",
                                 command);
    }

    Assembly assembly;
    assembly.Inscribed = inscribed;
    assembly.Interior = interior;
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    // Loading comes first, since it would overwrite values set before it. A thickness not given
    // stays as loaded from the new tier, while each stretch starts at 0 until its option replaces
    // it.
    host.LoadPanelFromTier(assembly, 0);
    host.SetPanelValue(PanelField::StretchX, 0.0);
    host.SetPanelValue(PanelField::StretchY, 0.0);
    // Read only after all options, so that --units applies wherever it stands.
    for (const auto& [field, given] : texts) {
        // The map runs in the order of PanelField, not of the command line, so with two bad values
        // the error names the one whose field comes first there.
        const auto& [option, text] = given;
        double value = 0.0;
        int whole = 0;
        // Only the tile count is a whole number; the stretches are read as lengths too, in the
        // chosen units. An empty answer means the text was accepted.
        const std::string why = field == PanelField::NumTiles
                                    ? CheckWholeText(option, text, whole)
                                    : CheckLengthText(option, text, units, value);
        if (!why.empty())
            return CliUsageError(err, why, command);
        host.SetPanelValue(field, field == PanelField::NumTiles ? whole : value);
    }

    const bool solved = SolveTier(assembly, host, RecalcCause::StructuralChange());
    std::vector<std::string> warnings = prompt.Messages;
    // Taken before the warnings are printed or put into the JSON, so that the refusal is reported
    // as the error.
    const std::string error = TakeRefusal(solved, warnings);
    for (const std::string& warning : warnings)
        err << "warning: " << CliMessage(warning) << "\n";

    if (!solved) {
        err << "error: " << error << "\n";
        // With --json a failure still gives the reader of the output one JSON object, while the
        // plain error goes to err as well.
        if (json)
            out << nlohmann::json{{"error", error}}.dump() << "\n";
        return CliFailed;
    }

    const Tier& tier = *assembly.TierAt(0);
    if (json) {
        // The numbers go out as stored, without FormatDimension, so --units does not change how
        // they are written. nlohmann::json sorts its keys by name, so bottomDiameter comes first
        // whatever the order here.
        nlohmann::json result = {
            {"numTiles", tier.NumTiles},
            {"thickness", tier.Thickness},
            {"stretchX", assembly.StretchX},
            {"stretchY", assembly.StretchY},
            {"topDiameter", tier.TopDiameter},
            {"height", tier.Height},
            {"bottomDiameter", tier.BottomDiameter},
            {"tileTop", tier.TileTop},
            {"tileHeight", tier.TileHeight},
            {"tileBase", tier.TileBase},
            {"warnings", warnings},
        };
        out << result.dump() << "\n";
    } else {
        // The plain form gives only the three tile sizes; any warnings have already gone to err.
        out << "Tile Top: " << FormatDimension(tier.TileTop, units) << "\n";
        out << "Tile Height: " << FormatDimension(tier.TileHeight, units) << "\n";
        out << "Tile Base: " << FormatDimension(tier.TileBase, units) << "\n";
    }
    return CliOk;
}
