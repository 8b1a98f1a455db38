// frustor-cli design: a whole stack of tiers fitted to a profile curve, every tier solved, and
// written as a .tir file or the JSON form.
#include "cli/CliCommands.h"

#include "document/AssemblyFile.h"
#include "model/Assembly.h"
#include "profile/Drawing.h"
#include "profile/ProfileFit.h"
#include "profile/ProfileTexts.h"
#include "units/Dimension.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>

namespace {

// A fault of the command line (an unknown or missing option, a value that is not wholly a number)
// is bad usage, exit code 2, as in every command; a profile or a tier that cannot be made is a
// failure, exit code 1. Either way with the reason and no file.
int Refuse(std::ostream& err, const std::string& why, bool usage = false) {
    // The reason comes first, and the usage line follows only for a fault of the command line. The
    // same flag picks the exit code, so callers just return the result.
    err << "error: " << why << "\n";
    if (usage)
        err << CliCommand("design").Usage << "\n";
    return usage ? CliUsage : CliFailed;
}

int BadValue(std::ostream& err, const std::string& why) {
    return Refuse(err, why, true);
}

std::string Trimmed(const std::string& text) {
    // Only blanks and tabs are cut. Text made up of nothing else returns early, because substr
    // with npos as its start would throw.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "d,z;d,z;...": a diameter and a height per point, from the bottom up; empty entries (a
// trailing ";") are passed over.
bool ReadPoints(const std::string& text, int units, std::vector<ProfilePoint>& points,
                std::string& why) {
    std::size_t start = 0;
    // The test is <= so that an entry after the last ";" is still visited, where substr at the
    // very end gives empty text. "8,0;6,4;" has 8 characters: start goes 0, 4, 8, the last entry
    // is empty and passed over, and start becomes 9. Empty text therefore succeeds with no points,
    // and judging that is left to SetPoints.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string entry = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (entry.empty())
            continue;
        const std::size_t comma = entry.find(',');
        ProfilePoint point;
        // Exactly one comma is allowed, so "1,5,2" is refused and not split at a guess. The npos
        // test must stay first, since the readings after it cut the entry at comma. On a refusal
        // the points read so far stay in the vector, and the caller gives up on them.
        if (comma == std::string::npos || entry.find(',', comma + 1) != std::string::npos ||
            !ParseCliLength(Trimmed(entry.substr(0, comma)), units, point.Diameter) ||
            !ParseCliLength(Trimmed(entry.substr(comma + 1)), units, point.Height)) {
            why = "--points: '" + entry + "' is not a diameter and a height written d,z";
            return false;
        }
        points.push_back(point);
    }
    return true;
}

} // namespace

// Every option takes a value, given at most once; the values are read once all are known, since
// which of them belong together depends on the profile.
CCliCommand DesignCommandRow() {
    return {"design",
            RunDesignCommand,
            "usage: frustor-cli design --profile cylinder|cone|sphere|bell|tulip|points|drawing "
            "[--height H --bottom D [--top D]] [--points \"d,z;d,z;...\" [--interpolation "
            "natural|pchip|linear]] [--drawing FILE.svg|FILE.dxf [--height H] [--path ID | "
            "--layer NAME]] (--tiers K | --tolerance T) (--tiles N | --tile-width W) [--seams "
            "free|aligned] [--strip LEN] [--thickness T] [--grid LEN] [--units frac|in|cm] -o OUT",
            CliFiles::None,
            {{"--profile", "PROFILE"},
             {"--height", "H"},
             {"--bottom", "D"},
             {"--top", "D"},
             {"--points", "\"d,z;d,z;...\""},
             {"--interpolation", "natural|pchip|linear"},
             {"--drawing", "FILE.svg|FILE.dxf"},
             {"--path", "ID"},
             {"--layer", "NAME"},
             {"--tiers", "K"},
             {"--tolerance", "T"},
             {"--tiles", "N"},
             {"--tile-width", "W"},
             {"--seams", "free|aligned"},
             {"--strip", "LEN"},
             {"--thickness", "T"},
             {"--grid", "LEN"},
             {"--units", "frac|in|cm"},
             {"-o", "OUT"}}};
}

int RunDesignCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    const CCliCommand& command = CliCommand("design");
    // Values are kept as text under their option's name. The order on the command line is thereby
    // lost, and nothing below depends on it.
    std::map<std::string, std::string> given;
    CCliParser parser(command, args);
    while (parser.Next()) {
        const std::string option = parser.Option()->Name;
        if (given.count(option) != 0)
            return Refuse(err, option + " is given twice", true);
        given[option] = parser.Value();
    }
    if (int code = 0; parser.Stopped(out, err, code))
        return code;
    auto has = [&given](const char* option) { return given.count(option) != 0; };

    if (!has("--profile") || !has("-o"))
        return Refuse(err, "--profile and -o are required", true);
    // A reference into the map. Entries of a std::map stay in place when others are added, so it
    // holds until the file is written at the end, provided nothing erases this entry.
    const std::string& path = given["-o"];
    if (!IsAssemblyPath(path))
        return Refuse(err, NotAnAssemblyPath(path), true);
    // A drawing is no kind of its own: it takes the kind Points, so every later choice must test
    // drawing before kind, as the branches below do.
    ProfileKind kind = ProfileKind::Cylinder;
    // A drawing gives the points of a profile of points.
    const bool drawing = given["--profile"] == "drawing";
    if (drawing)
        kind = ProfileKind::Points;
    else if (!ProfileKindFromName(given["--profile"], kind))
        return Refuse(err, "--profile takes cylinder, cone, sphere, bell, tulip, points or drawing",
                      true);
    // Checked here for all the other profiles at once. The message names the first of the three
    // that is present.
    if (!drawing && (has("--drawing") || has("--path") || has("--layer")))
        return Refuse(err,
                      std::string(has("--drawing") ? "--drawing"
                                  : has("--path")  ? "--path"
                                                   : "--layer") +
                          " belongs to a drawing profile",
                      true);
    // Settled before any length is read, so "--height 10 --units cm" means ten centimetres
    // although the unit comes after the number.
    int units = DF_INCH | DF_FRAC;
    if (has("--units") && !ParseUnitsOption(given["--units"], units))
        return Refuse(err, "--units takes frac, in or cm", true);
    // Equal answers mean both or neither, so one comparison refuses the two faults together.
    if (has("--tiers") == has("--tolerance"))
        return Refuse(err, "give either --tiers or --tolerance", true);
    if (has("--tiles") == has("--tile-width"))
        return Refuse(err, "give either --tiles or --tile-width", true);

    // Lengths in inches by option name, filled only for the options given. Looking up an absent
    // one with [] gives 0.0, which the fit settings below rely on.
    std::map<std::string, double> lengths;
    for (const char* option : {"--height", "--bottom", "--top", "--tolerance", "--tile-width",
                               "--thickness", "--grid", "--strip"}) {
        if (!has(option))
            continue;
        const std::string why = CheckLengthText(option, given[option], units, lengths[option]);
        if (!why.empty())
            return BadValue(err, why);
    }

    // One of the three branches below fills the profile. Each first refuses the options that
    // belong to another kind, so that none is silently ignored.
    CProfile profile;
    std::string message;
    if (drawing) {
        if (has("--bottom") || has("--top") || has("--points") || has("--interpolation"))
            return Refuse(err,
                          "a drawing profile takes its diameters from --drawing (and at most "
                          "--height)",
                          true);
        if (!has("--drawing"))
            return Refuse(err, "a drawing profile needs --drawing", true);
        if (has("--path") && has("--layer"))
            return Refuse(err, "give either --path or --layer", true);
        DrawingOptions reading;
        if (has("--height")) {
            reading.Height = lengths["--height"];
            // Written as a negation so that NaN would be refused along with zero and negative
            // heights. The text was a proper length, so this counts as a profile that cannot be
            // made, with exit code 1 and no usage line.
            if (!(reading.Height > 0.0))
                return Refuse(err, ProfileTexts::HeightNotPositive);
        }
        reading.Source = has("--path") ? given["--path"] : given["--layer"];
        reading.SourceKind = has("--path") ? "path" : has("--layer") ? "layer" : "";
        // Flattened well within the tolerance, and the tolerance's default when tiers are
        // counted.
        const double tolerance = has("--tolerance") ? lengths["--tolerance"] : 0.125;
        // The default 0.125 asks for 0.0025, and a tolerance of 0.05 for 0.001. The minimum can
        // only make the reading finer than its own default, and a tolerance of zero is skipped
        // because it would ask for a flatness of zero.
        if (tolerance > 0.0)
            reading.Flatness = std::min(reading.Flatness, tolerance / 50.0);
        DrawnProfile drawn;
        if (!ReadDrawingProfile(given["--drawing"], reading, drawn, message))
            return Refuse(err, OneLine(message));
        err << "drawing: " << drawn.Taken << ", " << drawn.Points.size() << " points within "
            << DeviationText(drawn.Flatness, units) << " of the curve\n";
        // The points already follow the curve to within the flatness, so straight lines between
        // them are enough. A smooth interpolation could swing away from the drawn shape between
        // points.
        if (!profile.SetPoints(drawn.Points, message, ProfileInterpolation::Linear))
            return Refuse(err, message);
    } else if (kind == ProfileKind::Points) {
        if (has("--height") || has("--bottom") || has("--top"))
            return Refuse(err, "a points profile takes its height and diameters from --points",
                          true);
        if (!has("--points"))
            return Refuse(err, "a points profile needs --points", true);
        std::vector<ProfilePoint> points;
        // Text that does not read as points is bad usage, exit code 2. Points that read well but
        // make no profile are refused by SetPoints below with exit code 1.
        if (!ReadPoints(given["--points"], units, points, message))
            return BadValue(err, message);
        // Stands when --interpolation is absent.
        ProfileInterpolation interpolation = ProfileInterpolation::Natural;
        if (has("--interpolation") &&
            !InterpolationFromName(given["--interpolation"], interpolation))
            return Refuse(err, "--interpolation takes natural, pchip or linear", true);
        if (!profile.SetPoints(points, message, interpolation))
            return Refuse(err, message);
    } else {
        if (has("--points") || has("--interpolation"))
            return Refuse(err,
                          std::string(has("--points") ? "--points" : "--interpolation") +
                              " belongs to a points profile",
                          true);
        // Every standard kind but the cylinder needs a top diameter. Comparing needsTop with
        // has("--top") refuses both a cone without --top and a cylinder with one.
        const bool needsTop = kind != ProfileKind::Cylinder;
        if (!has("--height") || !has("--bottom") || needsTop != has("--top"))
            return Refuse(err,
                          needsTop ? "a " + given["--profile"] +
                                         " profile needs --height, --bottom and --top"
                                   : "a cylinder profile takes --height and --bottom only",
                          true);
        const double bottom = lengths["--bottom"];
        // A cylinder passes its bottom diameter twice, so SetStandard is called the same way for
        // every kind.
        const double top = needsTop ? lengths["--top"] : bottom;
        if (!profile.SetStandard(kind, lengths["--height"], bottom, top, message))
            return Refuse(err, message);
    }

    ProfileFitSettings settings;
    settings.EqualHeights = has("--tiers");
    // TierCount is read only when tiers are counted. Otherwise it keeps the default of
    // ProfileFitSettings, and EqualHeights tells the fit which of the two was asked for.
    if (settings.EqualHeights) {
        const std::string why = CheckWholeText("--tiers", given["--tiers"], settings.TierCount);
        if (!why.empty())
            return BadValue(err, why);
    }
    // Is 0.0 when --tiers was given, as TileWidth below is when --tiles was. EqualHeights and
    // ByTileWidth say whether these numbers mean anything, so they must be set along with them.
    settings.Tolerance = lengths["--tolerance"];
    settings.ByTileWidth = has("--tile-width");
    if (!settings.ByTileWidth) {
        const std::string why = CheckWholeText("--tiles", given["--tiles"], settings.NumTiles);
        if (!why.empty())
            return BadValue(err, why);
    }
    settings.TileWidth = lengths["--tile-width"];
    // The default comes from a fresh Tier, so it follows the model's own default if that changes.
    settings.Thickness = has("--thickness") ? lengths["--thickness"] : Tier().Thickness;
    if (has("--grid")) {
        // Not every length makes a grid: one that leaves the grid off is refused, so that --grid
        // is never dropped without a word.
        settings.Grid = GridOfLength(lengths["--grid"]);
        if (!settings.Grid.On())
            return Refuse(err, ProfileTexts::GridRange);
    }
    if (has("--seams")) {
        const std::string& seams = given["--seams"];
        if (seams != "free" && seams != "aligned")
            return Refuse(err, "--seams takes free or aligned", true);
        settings.AlignedSeams = seams == "aligned";
    }
    if (has("--strip")) {
        settings.Strip = lengths["--strip"];
        if (!(settings.Strip > 0.0))
            return Refuse(err, ProfileTexts::StripRange);
    }
    std::vector<FittedTier> fitted;
    if (!FitTiers(profile, settings, fitted, message))
        return Refuse(err, message);

    Assembly assembly;
    // frac gives neither flag, in gives Decimal alone, and cm gives both, since it carries no
    // DF_FRAC. Both are set before the tiers are applied.
    assembly.Metric = (units & DF_CM) != 0;
    assembly.Decimal = (units & DF_FRAC) == 0;
    std::vector<std::string> warnings;
    // Holds one text per fitted tier, empty when it was accepted. The loop below uses one index
    // for fitted, refusals and assembly.Tiers, so the three must keep the same order.
    const std::vector<std::string> refusals =
        ApplyFittedTiers(assembly, fitted, settings.Thickness, assembly.TierColor, warnings);
    for (const std::string& warning : warnings)
        err << "warning: " << OneLine(warning) << "\n";
    // A refusal is only noted inside the loop, so that every tier is reported before the command
    // fails.
    bool refused = false;
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        const FittedTier& tier = fitted[i];
        err << "tier " << i << ": bottom " << ReportLength(tier.BottomDiameter, units) << ", top "
            << ReportLength(tier.TopDiameter, units) << ", height "
            << ReportLength(tier.Height, units) << ", " << tier.NumTiles << " tiles, deviation "
            << DeviationText(tier.Deviation, units);
        // The tile height is taken from the assembly, as applied, and is shown only for tiers
        // whose tiles divide the strip.
        if (tier.StripParts > 0)
            err << ", tile height " << DeviationText(assembly.Tiers[i].TileHeight, units)
                << " (strip / " << tier.StripParts << ")";
        err << "\n";
        if (!refusals[i].empty()) {
            err << "error: tier " << i << " is refused: " << OneLine(refusals[i]) << "\n";
            refused = true;
        }
    }
    // Counted tiers have no tolerance to miss, so this is for --tolerance alone. A deviation of
    // 0.2 against 0.125 warns, while one equal to the tolerance does not. The strip is named
    // before the grid when both were given, and the file is still written.
    if (!settings.EqualHeights && LargestDeviation(fitted) > settings.Tolerance)
        err << "warning: "
            << (settings.Strip > 0.0
                    ? StripMissWarning(settings.Strip, LargestDeviation(fitted), units)
                    : GridMissWarning(LargestDeviation(fitted), units))
            << "\n";
    // Comes before the write, so one refused tier is enough to leave any existing file at the
    // output path as it was.
    if (refused)
        return CliFailed;
    std::string error;
    if (!WriteAssemblyFile(path, assembly, error))
        return Refuse(err, error);
    return CliOk;
}
