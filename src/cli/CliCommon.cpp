// Shared CLI helpers.
#include "cli/CliCommon.h"

#include "document/SafeFileWrite.h"
#include "model/Assembly.h"
#include "render3d/3DViewState.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelBuildGuard.h"
#include "render3d/Render3DMessages.h"
#include "render3d/Rotation.h"
#include "units/Dimension.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

// Matches the three names exactly, case included. Any other text leaves flags untouched, so the
// fractional inches that cutlist and design start from survive a refusal. "in" is DF_INCH without
// DF_FRAC, and that missing flag is what design later reads as decimal inches.
bool ParseUnitsOption(const std::string& text, int& flags) {
    if (text == "frac")
        flags = DF_INCH | DF_FRAC;
    else if (text == "in")
        flags = DF_INCH;
    else if (text == "cm")
        flags = DF_CM;
    else
        return false;
    return true;
}

bool ParseCliWhole(const std::string& text, int& value) {
    return ReadWholeNumber(text, value);
}

bool ParseCliReal(const std::string& text, double& value) {
    return ReadNumber(text, value);
}

// Reads into a local first, so value is written only once the text has parsed and the length lies
// within the bound. On failure the caller's number is still what it was.
bool ParseCliLength(const std::string& text, int lengthFormat, double& value) {
    double inches = 0.0;
    if (!ReadLength(text, lengthFormat, inches) || !LengthWithinBound(inches))
        return false;
    value = inches;
    return true;
}

std::string CliLengthError(const std::string& option, const std::string& value) {
    return DimensionMessages::NotALength(option, value);
}

std::string CliWholeError(const std::string& option, const std::string& value) {
    return DimensionMessages::NotAWholeNumber(option, value);
}

bool CliHelpAsked(const CliArgs& args) {
    for (const std::string& argument : args) {
        if (argument == "--help" || argument == "-h")
            return true;
    }
    return false;
}

// Compares the whole text with the shared constants, so a message must arrive unaltered: with a
// prefix added or its line breaks already replaced it could miss its case and fall through to
// OneLine.
std::string CliMessage(const std::string& message) {
    if (message == Render3DMessages::CameraNotFitted)
        return "the 3D view cannot be fitted around this model, so no picture is drawn; check "
               "that its tiers have sizes";
    if (message == Render3DMessages::NoDrawListMemory)
        return "not enough memory for the 3D picture; try a smaller model";
    return OneLine(message);
}

// True means the output may be written. "-" is tested first, so standard output is not looked up
// as a file of that name.
bool CheckOutputIsNotInput(const std::string& input, const std::string& output, std::ostream& err) {
    if (output == "-" || !IsSameFile(input, output))
        return true;
    err << "error: the output " << output << " is the input file " << input
        << "; writing it would destroy the design, so name another output\n";
    return false;
}

bool WriteCliOutput(const std::string& output, const std::string& bytes, std::ostream& out,
                    std::ostream& err) {
    if (output == "-") {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test because buffered bytes may fail only on reaching their
        // destination, such as a full disk. Without it the command could return success for output
        // that was lost.
        out.flush();
        if (!out) {
            err << "error: cannot write to standard output\n";
            return false;
        }
        return true;
    }
    std::string error;
    if (!WriteFileReplacing(output, bytes, error)) {
        err << "error: " << error << "\n";
        return false;
    }
    return true;
}

bool WriteCliOutputFrom(const std::string& output, const ByteSource& source, std::ostream& out,
                        std::ostream& err) {
    if (output == "-") {
        // The sink answers with the state of the stream after each piece, which lets the source
        // stop at the first failed write instead of producing the rest.
        const bool made = source([&out](const char* data, size_t size) {
            out.write(data, static_cast<std::streamsize>(size));
            return static_cast<bool>(out);
        });
        out.flush();
        // The stream is tested before made, because a failed write can also make the source return
        // false. In the other order that failure would end the command without a word on err.
        if (!out) {
            err << "error: cannot write to standard output\n";
            return false;
        }
        // With the stream good, false here is the source giving up. Pieces already sent to
        // standard output stay there, unlike in the file branch, where nothing is replaced.
        return made;
    }
    std::string error;
    if (!WriteFileReplacingFrom(output, source, error)) {
        // An empty error is how the source's own refusal is told from a failed file write, so only
        // the latter is printed here.
        if (!error.empty())
            err << "error: " << error << "\n";
        return false;
    }
    return true;
}

// The assembly's settings are copied first, so that the current tier and ResultsValid set below
// win over whatever the copy brought.
void SetUpSceneForCli(const Assembly& assembly, C3DViewState& view, int width, int height) {
    CopyAssemblySettings(view, assembly);
    view.Settings.CurrentTier = 0;
    // A picture is worth drawing as long as some tier is solved.
    view.Settings.ResultsValid = false;
    // Turns true at the first tier whose Solved is exactly 1 and then stays true. An assembly with
    // no tiers leaves it false.
    for (const Tier& tier : assembly.Tiers)
        view.Settings.ResultsValid = view.Settings.ResultsValid || tier.Solved == 1;
    view.ClientRect = {0, 0, width, height};
    view.ModelRect = {4, 4, width - 4, height - 4};
    // A square of 40 pixels, 2 in from the left and bottom of ModelRect. For 800 x 600, ModelRect
    // is 4, 4, 796, 596 and this is 6, 554, 46, 594.
    view.RotatorRect = {view.ModelRect.Left + 2, view.ModelRect.Bottom - 42,
                        view.ModelRect.Left + 42, view.ModelRect.Bottom - 2};
    MakeRotationArrows(view);
}

bool PrepareSceneForCli(const Assembly& assembly, C3DViewState& view, int width, int height,
                        std::ostream& err) {
    SetUpSceneForCli(assembly, view, width, height);
    return BuildModelForCli(view, assembly, err);
}

void ReportNotEnoughMemory(const Assembly& assembly, std::ostream& err) {
    // The cast makes the tile count print as a plain whole number, whatever arithmetic type
    // TotalTiles returns.
    err << "error: not enough memory for the 3D model of " << assembly.TierCount() << " tiers and "
        << static_cast<long long>(assembly.TotalTiles())
        << " tiles; try again with more memory free, or with fewer tiers or tiles\n";
}

bool BuildModelOnlyForCli(const Assembly& assembly, C3DModel& model, std::ostream& err) {
    CopyAssemblySettings(model, assembly);
    if (TryBuildModel(model, assembly))
        return true;
    ReportNotEnoughMemory(assembly, err);
    return false;
}

// Copies no settings, unlike BuildModelOnlyForCli, so view must already have been through
// SetUpSceneForCli or the like.
bool BuildModelForCli(C3DViewState& view, const Assembly& assembly, std::ostream& err) {
    if (TryBuildModel(view, assembly))
        return true;
    ReportNotEnoughMemory(assembly, err);
    return false;
}

namespace {

// Qt's own notes (a missing XDG_RUNTIME_DIR, a font substituted) are no part of a command's
// report on standard error, which scripts read: they are shown only with FRUSTOR_CLI_DEBUG set.
void QtMessageForCli(QtMsgType, const QMessageLogContext&, const QString& message) {
    // Only the presence of the variable counts, so an empty value also turns the notes on. It is
    // looked up again for each message.
    if (std::getenv("FRUSTOR_CLI_DEBUG") != nullptr)
        std::fprintf(stderr, "debug: qt: %s\n", message.toLocal8Bit().constData());
}

} // namespace

void EnsureGuiApplication() {
    // Qt allows one application object in a process, so a second call, or a host that already made
    // one, must leave here.
    if (QGuiApplication::instance() != nullptr)
        return;
    // The handler and the platform variable are both set before the application is constructed,
    // since Qt chooses its platform plugin, and may already print notes, during construction.
    qInstallMessageHandler(QtMessageForCli);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication takes argc by reference and goes on using argv, so these must live as long
    // as it does, and locals of this call would not. The name is an array because argv needs
    // writable characters.
    static int argc = 1;
    static char name[] = "frustor-cli";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> application(new QGuiApplication(argc, argv));
}

bool TakeLengthOption(std::vector<CCliLengthOption>& lengths, const char* name,
                      const std::string& text) {
    // Names are compared as text, not as pointers. An option given twice keeps its last text.
    for (CCliLengthOption& length : lengths) {
        if (std::string(name) != length.Name)
            continue;
        length.Text = text;
        // Kept apart from Text, so that an option given with empty text is still checked by
        // ReadLengthOptions and not passed over as absent.
        length.Given = true;
        return true;
    }
    return false;
}

std::string ReadLengthOptions(const std::vector<CCliLengthOption>& lengths, int units) {
    // Goes in the order of the table, not of the command line, and stops at the first refusal,
    // when earlier targets may already be filled. Options not given leave their targets alone, so
    // defaults put there beforehand hold. Each Target must still point to a living variable.
    for (const CCliLengthOption& length : lengths) {
        if (!length.Given)
            continue;
        std::string why = CheckLengthText(length.Name, length.Text, units, *length.Target);
        if (!why.empty())
            return why;
    }
    return "";
}
