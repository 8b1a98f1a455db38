// frustor-cli render: an assembly file solved, its 3D model built and drawn into a PNG image
// exactly as the document window draws it, with the window's drawing rectangle being the whole
// image less a 4-pixel margin.
#include "cli/CliCommon.h"

#include "model/Assembly.h"
#include "platform/RecordingUserPrompt.h"
#include "platform/qt/QtDeviceContext.h"
#include "render3d/3DViewState.h"
#include "render3d/Camera.h"
#include "render3d/LitScene.h"
#include "render3d/ModelBuild.h"
#include "render3d/Rotation.h"
#include "render3d/SceneRenderer.h"
#include "units/Dimension.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>

#include <charconv>
#include <cmath>
#include <memory>
#include <ostream>

namespace {

constexpr const char* RenderUsage =
    "usage: frustor-cli render FILE -o OUT.png|- [--size WxH] [--azimuth DEG] [--elevation DEG] "
    "[--tier N] [--wireframe] [--no-light] [--skin-only] [--exploded] [--outline] "
    "[--lit [--bulb HEIGHT] [--room dim|dark|day]]";

// What --help adds to the usage line: which way the two camera angles turn.
constexpr const char* RenderAngles =
    "The camera starts level with the model, on its side, as a new document window shows it.\n"
    "  --azimuth DEG    turns the camera round the model's vertical axis; a positive angle\n"
    "                   moves it clockwise as seen from above.\n"
    "  --elevation DEG  tilts the camera, -90 to 90: a positive angle looks from below (into\n"
    "                   the open bottom of a lampshade), a negative one from above.\n"
    "  --lit            the lamp lit from inside by a bulb on its axis, its light cast on a\n"
    "                   table under it and a wall behind it.\n"
    "  --bulb HEIGHT    the bulb's height above the bottom of the lamp (a length in the\n"
    "                   file's units, or with in, cm or mm); a third of the way up if not given,\n"
    "                   and never above the top.\n"
    "  --room ROOM      dim (the default), dark or day: how much light the room has of its own.";

// Large enough for any poster, small enough that the image always fits in memory.
constexpr int LargestSide = 8192;
constexpr int SmallestSide = 64;

int UsageError(std::ostream& err, const std::string& why) {
    return CliUsageError(err, why, RenderUsage);
}

bool ReadWhole(const std::string& text, int& value) {
    return ParseCliWhole(text, value);
}

bool ReadDegrees(const std::string& text, double& value) {
    return ParseCliReal(text, value);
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
    std::string path, output;
    int width = 800, height = 600, tierIndex = 0;
    double azimuth = 0.0, elevation = 0.0;
    bool wireframe = false, noLight = false, skinOnly = false, exploded = false, outline = false;
    bool lit = false;
    std::string bulbText, roomText;

    CCliOptions options(args);
    while (!options.AtEnd()) {
        const std::string option = options.Current();
        std::string value;
        if (option == "--help" || option == "-h") {
            out << RenderUsage << "\n" << RenderAngles << "\n";
            return CliOk;
        }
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
        } else if (option == "--lit") {
            lit = true;
            options.Skip();
        } else if (option == "--bulb") {
            if (!options.TakeValue(bulbText) || bulbText.empty())
                return UsageError(err, "--bulb takes a height");
        } else if (option == "--room") {
            if (!options.TakeValue(roomText))
                return UsageError(err, "--room takes dim, dark or day");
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
    if (!CheckOutputIsNotInput(path, output, err))
        return CliUsage;
    CLitSettings litSettings;
    if (!lit && (!bulbText.empty() || !roomText.empty()))
        return UsageError(err, "--bulb and --room go with --lit");
    if (lit && (wireframe || outline || noLight))
        return UsageError(err, "--lit shows the glass lit from inside: not with --wireframe, "
                               "--outline or --no-light");
    if (!roomText.empty() && !ReadLitRoom(roomText, litSettings.Room))
        return UsageError(err, "--room takes dim, dark or day");

    Assembly assembly;
    if (!ReadAssemblyForCli(path, assembly, err))
        return CliFailed;
    if (!bulbText.empty()) {
        if (!ParseCliLength(bulbText, LengthFormat(assembly.Decimal, assembly.Metric),
                            litSettings.BulbHeight))
            return UsageError(err, CliLengthError("--bulb", bulbText));
        if (litSettings.BulbHeight < 0.0)
            return UsageError(err, "--bulb is a height above the bottom of the lamp: not below 0");
    }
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
    view->Model.SkinOnly = skinOnly;
    view->Model.ExplodeOffset = exploded ? 30.0 : 0.0;
    view->SolidFill = !wireframe;
    view->LightSource = !noLight;
    view->CurrentTier = tierIndex;
    view->ResultsValid = errors[static_cast<std::size_t>(tierIndex)].empty();
    if (!BuildModelForCli(*view, assembly, err))
        return CliFailed;
    if (view->Model.TileModel.Count() == 0) {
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
        if (lit)
            DrawLitScene(*view, assembly, dc, prompt, litSettings);
        else if (outline)
            DrawOutline(*view, assembly, dc, prompt);
        else
            DrawScene(*view, assembly, dc, prompt);
    }
    for (const std::string& message : prompt.Messages)
        err << "warning: " << CliMessage(message) << "\n";
    // Encoded in memory, then written in one piece like every other output.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        err << "error: cannot encode the picture for " << output << "\n";
        return CliFailed;
    }
    buffer.close();
    if (!WriteCliOutput(output, png.toStdString(), out, err))
        return CliFailed;
    return CliOk;
}
