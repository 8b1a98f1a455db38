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

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

namespace {

bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number without a sign, the whole text.
bool ReadMagnitude(const std::string& text, double& value) {
    if (text.empty() || !(IsDigitChar(text[0]) || text[0] == '.'))
        return false;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::general);
    return error == std::errc() && end == last && std::isfinite(value);
}

bool ReadSigned(const std::string& text, double& value) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        if (!ReadMagnitude(text.substr(1), value))
            return false;
        value = text[0] == '-' ? -value : value;
        return true;
    }
    return ReadMagnitude(text, value);
}

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// "N/D", "-N/D" or "W N/D" with a denominator the panel would not replace by 1.
bool IsFractionText(const std::string& text) {
    const std::size_t slash = text.find('/');
    const std::size_t space = text.find(' ');
    double whole = 0.0, numerator = 0.0, denominator = 0.0;
    bool ok = true;
    std::string fraction = text;
    if (space != std::string::npos) {
        ok = space < slash && ReadSigned(text.substr(0, space), whole);
        fraction = text.substr(space + 1);
        const std::size_t inner = fraction.find('/');
        ok = ok && ReadMagnitude(fraction.substr(0, inner), numerator);
        ok = ok && ReadMagnitude(fraction.substr(inner + 1), denominator);
    } else {
        ok = ReadSigned(text.substr(0, slash), numerator) &&
             ReadMagnitude(text.substr(slash + 1), denominator);
    }
    return ok && denominator >= 0.0001 && std::isfinite(whole + numerator / denominator);
}

} // namespace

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

int CliUsageError(std::ostream& err, const std::string& why, const char* usage) {
    err << "error: " << why << "\n" << usage << "\n";
    return CliUsage;
}

bool ParseCliWhole(const std::string& text, int& value) {
    const std::size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
    if (start >= text.size() || !(IsDigitChar(text[start]) || (start == 0 && text[0] == '-')))
        return false;
    const char* last = text.data() + text.size();
    int read = 0;
    auto [end, error] = std::from_chars(text.data() + start, last, read);
    if (error != std::errc() || end != last)
        return false;
    value = read;
    return true;
}

bool ParseCliReal(const std::string& text, double& value) {
    return ReadSigned(text, value);
}

bool ParseCliLength(const std::string& text, int lengthFormat, double& value) {
    std::string number = text;
    int format = lengthFormat & ~DF_INT;
    if (EndsWith(number, "cm") || EndsWith(number, "in")) {
        format = EndsWith(number, "cm") ? DF_CM : DF_INCH;
        number.resize(number.size() - 2);
        if (!number.empty() && number.back() == ' ')
            number.pop_back();
    }
    double plain = 0.0;
    if (number.find('/') == std::string::npos ? !ReadSigned(number, plain)
                                              : !IsFractionText(number))
        return false;
    // The checked text is read exactly as the panel reads it.
    value = ParseDimension(number, format);
    return std::isfinite(value);
}

std::string CliLengthError(const std::string& option, const std::string& value) {
    return option + " takes a length such as 10.5, 10 1/2 or 26.7cm, not '" + value + "'";
}

std::string CliWholeError(const std::string& option, const std::string& value) {
    return option + " takes a whole number, not '" + value + "'";
}

std::string CliMessage(const std::string& message) {
    if (message == Render3DMessages::CameraNotFitted)
        return "the 3D view cannot be fitted around this model, so no picture is drawn; check "
               "that its tiers have sizes";
    if (message == Render3DMessages::NoDrawListMemory)
        return "not enough memory for the 3D picture; try a smaller model";
    return OneLine(message);
}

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

bool CCliOptions::TakeFile(std::string& path, std::string& why) {
    const std::string& argument = Current();
    // A lone "-" is a file name like any other.
    if (argument.size() > 1 && argument[0] == '-') {
        why = "unknown argument '" + argument + "'";
        return false;
    }
    if (!path.empty()) {
        why = "only one file is read";
        return false;
    }
    path = argument;
    Skip();
    return true;
}

bool CCliOptions::TakeValue(std::string& value) {
    if (Index + 1 >= Args.size())
        return false;
    ++Index;
    value = Args[Index];
    ++Index;
    return true;
}

void SetUpSceneForCli(const Assembly& assembly, C3DViewState& view, int width, int height) {
    CopyAssemblySettings(view, assembly);
    view.CurrentTier = 0;
    // A picture is worth drawing as long as some tier is solved.
    view.ResultsValid = false;
    for (const Tier& tier : assembly.Tiers)
        view.ResultsValid = view.ResultsValid || tier.Solved == 1;
    view.ClientRect = {0, 0, width, height};
    view.ModelRect = {4, 4, width - 4, height - 4};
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
    err << "error: not enough memory for the 3D model of " << assembly.TierCount() << " tiers and "
        << static_cast<long long>(assembly.TotalTiles())
        << " tiles; try again with more memory free, or with fewer tiers or tiles\n";
}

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
    if (std::getenv("FRUSTOR_CLI_DEBUG") != nullptr)
        std::fprintf(stderr, "debug: qt: %s\n", message.toLocal8Bit().constData());
}

} // namespace

void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr)
        return;
    qInstallMessageHandler(QtMessageForCli);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "frustor-cli";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> application(new QGuiApplication(argc, argv));
}
