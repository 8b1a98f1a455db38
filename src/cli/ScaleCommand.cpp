// frustor-cli scale: the whole assembly scaled as "Change Assembly Dimensions" does it (the same
// factor arithmetic, every tier solved again), written as .tir or JSON by the output's ending.
#include "cli/CliCommands.h"

#include "document/AssemblyFile.h"
#include "document/AssemblyScaling.h"
#include "document/FrustorDoc.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"
#include "units/Dimension.h"

#include <charconv>
#include <ostream>

namespace {

// A factor is a plain number (2, 0.5, 1/2 or 1 1/2), a desired size a length in inches unless its
// text names its unit.
std::string ReadFactor(const std::string& option, const std::string& value) {
    double number = 0.0;
    return CheckNumberText(option, value, number);
}

std::string ReadDesired(const std::string& option, const std::string& value) {
    double inches = 0.0;
    return CheckLengthText(option, value, DF_INCH, inches);
}

// The shortest text that reads back to value, for the dialog's fields to read.
std::string NumberText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// How one dimension is given: not at all, by a factor or by a desired size.
struct CDimensionChoice {
    enum Kind { None, Factor, Desired } How = None;
    std::string Option;
    double Value = 0.0;
};

bool Choose(CDimensionChoice& choice, const char* dimension, CDimensionChoice::Kind how,
            const std::string& option, double value, std::string& why) {
    if (choice.How != CDimensionChoice::None) {
        why = choice.Option + " and " + option + " both set the " + dimension + " factor";
        return false;
    }
    choice = {how, option, value};
    return true;
}

} // namespace

CCliCommand ScaleCommandRow() {
    return {
        "scale",
        RunScaleCommand,
        "usage: frustor-cli scale IN OUT [--factor F] [--height-factor F] [--diameter-factor F]\n"
        "                              [--height H] [--diameter D]\n"
        "  --factor sets both factors; --height and --diameter are the desired total height and\n"
        "  largest diameter (in inches, or with \"cm\"); a desired size given alone scales the "
        "other\n"
        "  dimension by the same factor. IN and OUT end in " +
            AssemblyEndingsText() + ".",
        CliFiles::Many,
        {{"--factor", "F", ReadFactor, "takes a value"},
         {"--height-factor", "F", ReadFactor, "takes a value"},
         {"--diameter-factor", "F", ReadFactor, "takes a value"},
         {"--height", "H", ReadDesired, "takes a value"},
         {"--diameter", "D", ReadDesired, "takes a value"}}};
}

int RunScaleCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    const CCliCommand& command = CliCommand("scale");
    std::vector<std::string> files;
    CDimensionChoice height, diameter;
    CCliParser parser(command, args);
    while (parser.Next()) {
        if (parser.IsFile()) {
            files.push_back(parser.Value());
            continue;
        }
        const std::string option = parser.Option()->Name;
        const bool factor = parser.Option()->Read == ReadFactor;
        double value = 0.0;
        if (factor)
            CheckNumberText(option, parser.Value(), value);
        else
            CheckLengthText(option, parser.Value(), DF_INCH, value);
        const auto how = factor ? CDimensionChoice::Factor : CDimensionChoice::Desired;
        const bool both = option == "--factor";
        std::string why;
        if ((both || option.find("height") != std::string::npos) &&
            !Choose(height, "height", how, option, value, why))
            return CliUsageError(err, why, command);
        if ((both || option.find("diameter") != std::string::npos) &&
            !Choose(diameter, "diameter", how, option, value, why))
            return CliUsageError(err, why, command);
        // What the dialog refuses at OK is refused here at once, naming the option.
        if (!(value > 0.0)) {
            err << "error: " << option << " '" << parser.Value()
                << "': " << CliMessage(ScalingMessages::FactorNotPositive) << "\n";
            return CliFailed;
        }
    }
    if (int code = 0; parser.Stopped(out, err, code))
        return code;
    if (files.size() != 2)
        return CliUsageError(err, "scale takes two files, IN and OUT", command);
    if (height.How == CDimensionChoice::None && diameter.How == CDimensionChoice::None)
        return CliUsageError(err, "no factor or desired size given", command);
    const std::string& in = files[0];
    const std::string& to = files[1];
    for (const std::string& path : {in, to}) {
        if (!IsAssemblyPath(path))
            return CliUsageError(err, NotAnAssemblyPath(path), command);
    }
    if (!CheckOutputIsNotInput(in, to, err))
        return CliUsage;

    CFrustorDoc doc;
    if (!ReadAssemblyForCli(in, doc.GetAssembly(), err))
        return CliFailed;
    Assembly& assembly = doc.GetAssembly();

    // The dialog's fields, filled as the user would: a desired size alone keeps the assembly's
    // proportions (the dialog's Keep Proportional), anything else sets each factor on its own.
    CScaleFields fields(AssemblyHeight(assembly), MaxTierDiameter(assembly));
    fields.Design = &assembly;
    fields.KeepProportional =
        (height.How == CDimensionChoice::None) != (diameter.How == CDimensionChoice::None) &&
        (height.How == CDimensionChoice::Desired || diameter.How == CDimensionChoice::Desired);
    if (height.How == CDimensionChoice::Desired && !(fields.CurrentHeight > 0.0)) {
        err << "error: " << height.Option
            << ": the assembly's height is 0, so no height factor follows from a desired "
               "height; give --height-factor instead\n";
        return CliFailed;
    }
    if (diameter.How == CDimensionChoice::Desired && !(fields.CurrentDiameter > 0.0)) {
        err << "error: " << diameter.Option
            << ": the assembly's largest diameter is 0, so no diameter factor follows from a "
               "desired diameter; give --diameter-factor instead\n";
        return CliFailed;
    }
    if (height.Option == "--factor") {
        // One factor for both, as the height factor with Keep Proportional checked.
        fields.KeepProportional = true;
        fields.HeightFactorEdited(NumberText(height.Value));
    } else {
        if (height.How == CDimensionChoice::Factor)
            fields.HeightFactorEdited(NumberText(height.Value));
        else if (height.How == CDimensionChoice::Desired)
            fields.DesiredHeightEdited(NumberText(height.Value));
        if (diameter.How == CDimensionChoice::Factor)
            fields.DiameterFactorEdited(NumberText(diameter.Value));
        else if (diameter.How == CDimensionChoice::Desired)
            fields.DesiredDiameterEdited(NumberText(diameter.Value));
    }

    double fh = 1.0, fd = 1.0;
    std::string message;
    if (!fields.Accept(fh, fd, message)) {
        err << "error: " << CliMessage(message) << "\n";
        return CliFailed;
    }

    // Applied as the dialog's OK applies it: every tier scaled and solved from the panel.
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    std::vector<std::string> refusals(static_cast<std::size_t>(assembly.TierCount()));
    // Scaling leaves every tile count as it is.
    CTileTally tally(assembly);
    const bool scaled = doc.ScaleAssembly(
        fh, fd,
        [&](int i) {
            if (i == 0)
                host.SetAcceptedStretch(assembly.StretchX, assembly.StretchY);
            prompt.Messages.clear();
            host.TierNum = i;
            host.LoadPanelFromTier(assembly, i);
            const bool solved =
                SolveTier(assembly, host, RecalcCause::FieldEdit(PanelField::NumTiles), &tally);
            std::vector<std::string> warnings = prompt.Messages;
            refusals[static_cast<std::size_t>(i)] = TakeRefusal(solved, warnings);
            for (const std::string& warning : warnings)
                err << "warning: tier " << i << ": " << CliMessage(warning) << "\n";
        },
        message);
    if (!scaled) {
        err << "error: " << CliMessage(message) << "\n";
        return CliFailed;
    }
    ReportUnsolvedTiers(refusals, err);
    std::string error;
    if (!WriteAssemblyFile(to, assembly, error)) {
        err << "error: " << error << "\n";
        return CliFailed;
    }
    return CliOk;
}
