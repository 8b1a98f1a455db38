// frustor-cli render: an assembly file solved, its 3D model built and drawn into a PNG image
// exactly as the document window draws it, with the window's drawing rectangle being the whole
// image less a 4-pixel margin.
#include "cli/CliCommon.h"

#include "model/Assembly.h"
#include "platform/RecordingUserPrompt.h"
#include "platform/qt/QtDeviceContext.h"
#include "render3d/3DViewState.h"
#include "render3d/Camera.h"
#include "render3d/ModelBuild.h"
#include "render3d/Rotation.h"
#include "render3d/SceneRenderer.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <charconv>
#include <cmath>
#include <memory>
#include <ostream>

namespace {

constexpr const char* RenderUsage =
    "usage: frustor-cli render FILE -o OUT.png [--size WxH] [--azimuth DEG] [--elevation DEG] "
    "[--tier N] [--wireframe] [--no-light] [--skin-only] [--exploded] [--outline]";

// Large enough for any poster, small enough that the image always fits in memory.
constexpr int LargestSide = 8192;
constexpr int SmallestSide = 64;

int UsageError(std::ostream& err, const std::string& why) {
    return CliUsageError(err, why, RenderUsage);
}

bool ReadWhole(const std::string& text, int& value) {
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(text.data(), last, value);
    return error == std::errc() && end == last && !text.empty();
}

bool ReadDegrees(const std::string& text, double& value) {
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(text.data(), last, value);
    return error == std::errc() && end == last && !text.empty() && std::isfinite(value);
}

bool ReadSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    return ReadWhole(text.substr(0, x), width) && ReadWhole(text.substr(x + 1), height) &&
           width >= SmallestSide && height >= SmallestSide && width <= LargestSide &&
           height <= LargestSide;
}

} // namespace

int RunRenderCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    (void)out;
    std::string path, output;
    int width = 800, height = 600, tierIndex = 0;
    double azimuth = 0.0, elevation = 0.0;
    bool wireframe = false, noLight = false, skinOnly = false, exploded = false, outline = false;

    CCliOptions options(args);
    while (!options.AtEnd()) {
        const std::string option = options.Current();
        std::string value;
        if (option == "-o" || option == "--output") {
            if (!options.TakeValue(output) || output.empty())
                return UsageError(err, "-o needs a file name");
        } else if (option == "--size") {
            if (!options.TakeValue(value) || !ReadSize(value, width, height))
                return UsageError(err, "--size takes WxH, each from 64 to 8192 pixels");
        } else if (option == "--azimuth") {
            if (!options.TakeValue(value) || !ReadDegrees(value, azimuth))
                return UsageError(err, "--azimuth takes a number of degrees");
        } else if (option == "--elevation") {
            if (!options.TakeValue(value) || !ReadDegrees(value, elevation))
                return UsageError(err, "--elevation takes a number of degrees");
        } else if (option == "--tier") {
            if (!options.TakeValue(value) || !ReadWhole(value, tierIndex))
                return UsageError(err, "--tier takes a tier number");
        } else if (option == "--wireframe" || option == "--no-light" || option == "--skin-only" ||
                   option == "--exploded" || option == "--outline") {
            wireframe = wireframe || option == "--wireframe";
            noLight = noLight || option == "--no-light";
            skinOnly = skinOnly || option == "--skin-only";
            exploded = exploded || option == "--exploded";
            outline = outline || option == "--outline";
            options.Skip();
        } else if (std::string why; !options.TakeFile(path, why)) {
            return UsageError(err, why);
        }
    }
    if (path.empty())
        return UsageError(err, "no file given");
    if (output.empty())
        return UsageError(err, "no output image given (-o OUT.png)");

    Assembly assembly;
    if (!ReadAssemblyForCli(path, assembly, err))
        return CliFailed;
    if (tierIndex < 0 || tierIndex >= assembly.TierCount())
        return UsageError(err,
                          "--tier must lie from 0 to " + std::to_string(assembly.TierCount() - 1));
    const std::vector<std::string> errors = ResolveAllTiersForCli(assembly, err);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (!errors[i].empty())
            err << "warning: tier " << i << " is left out: " << OneLine(errors[i]) << "\n";
    }

    auto view = std::make_unique<C3DViewState>();
    SetUpSceneForCli(assembly, *view, width, height);
    view->SkinOnly = skinOnly;
    view->ExplodeOffset = exploded ? 30.0 : 0.0;
    view->SolidFill = !wireframe;
    view->LightSource = !noLight;
    view->CurrentTier = tierIndex;
    view->ResultsValid = errors[static_cast<std::size_t>(tierIndex)].empty();
    BuildModel(*view, assembly);
    if (view->TileModel.Count() == 0) {
        err << "error: nothing to draw: no tier is solved\n";
        return CliFailed;
    }

    // The angles as the rotation arrows keep them.
    C3DCamera& camera = view->Camera;
    camera.Azimuth = std::fmod(azimuth, 360.0);
    camera.Elevation = elevation > 90.0 ? 90.0 : (elevation < -90.0 ? -90.0 : elevation);
    camera.EyePoint = FitEyePoint(*view);

    EnsureGuiApplication();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        err << "error: no memory for a " << width << "x" << height << " image\n";
        return CliFailed;
    }
    image.fill(Qt::white);
    CRecordingUserPrompt prompt;
    {
        QPainter painter(&image);
        QtDeviceContext dc(painter);
        if (outline)
            DrawOutline(*view, assembly, dc, prompt);
        else
            DrawScene(*view, assembly, dc, prompt);
    }
    for (const std::string& message : prompt.Messages)
        err << "warning: " << OneLine(message) << "\n";
    if (!image.save(QString::fromStdString(output), "PNG")) {
        err << "error: cannot write " << output << "\n";
        return CliFailed;
    }
    return CliOk;
}
