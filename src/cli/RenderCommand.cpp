// frustor-cli render: an assembly file solved, its 3D model built and drawn into a PNG image
// exactly as the document window draws it, with the window's drawing rectangle being the whole
// image less a 4-pixel margin.
#include "cli/CliCommands.h"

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

// Large enough for any poster, small enough that the image always fits in memory.
constexpr int LargestSide = 8192;
// Both bounds are inclusive. ReadSizeOption's message spells out 64 and 8192 as text, so a changed
// bound must be changed there too.
constexpr int SmallestSide = 64;

// Splits the text at its first x or X, so that "800x600" gives 800 and 600. The range is tested on
// the stored numbers: "32x600" returns false with 32 already in width, so the outputs count only
// when the result is true.
bool ReadSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    // Without this return x + 1 would wrap round to 0 and both parts would be the whole text, so
    // that a plain "800" would pass as 800x800.
    if (x == std::string::npos)
        return false;
    return ParseCliWhole(text.substr(0, x), width) && ParseCliWhole(text.substr(x + 1), height) &&
           width >= SmallestSide && height >= SmallestSide && width <= LargestSide &&
           height <= LargestSide;
}

int UsageError(std::ostream& err, const std::string& why) {
    return CliUsageError(err, why, CliCommand("render"));
}

// Like the other option readers here, answers with an empty text for a good value and with the
// error otherwise. The number itself is dropped; RunRenderCommand parses the text again and
// ignores that second result.
std::string ReadSizeOption(const std::string& option, const std::string& value) {
    int width = 0, height = 0;
    return ReadSize(value, width, height) ? "" : option + " takes WxH, each from 64 to 8192 pixels";
}

std::string ReadDegreesOption(const std::string& option, const std::string& value) {
    double degrees = 0.0;
    return ParseCliReal(value, degrees) ? "" : option + " takes a number of degrees";
}

// Checks only that the text is a whole number. The range depends on how many tiers the file has,
// so RunRenderCommand tests it after reading the assembly.
std::string ReadTierOption(const std::string& option, const std::string& value) {
    int tier = 0;
    return ParseCliWhole(value, tier) ? "" : option + " takes a tier number";
}

// Only an empty text can be refused here: what a height without a unit means depends on the
// assembly's own settings, and those are known once the file is read.
std::string ReadBulbOption(const std::string& option, const std::string& value) {
    return value.empty() ? option + " takes a height" : "";
}

} // namespace

// RunRenderCommand compares options with these names as literal text, so a renamed option must be
// renamed in its loop as well.
CCliCommand RenderCommandRow() {
    return {
        "render",
        RunRenderCommand,
        "usage: frustor-cli render FILE -o OUT.png|- [--size WxH] [--azimuth DEG] [--elevation "
        "DEG] [--tier N] [--wireframe] [--no-light] [--skin-only] [--exploded] [--outline] "
        "[--lit [--bulb HEIGHT] [--room dim|dark|day]]",
        CliFiles::One,
        {{"-o", "OUT.png", CliReaders::FileName, nullptr, "", "--output"},
         {"--size", "WxH", ReadSizeOption},
         {"--azimuth", "DEG", ReadDegreesOption, nullptr,
          "turns the camera round the model's vertical axis; a positive angle\n"
          "moves it clockwise as seen from above."},
         {"--elevation", "DEG", ReadDegreesOption, nullptr,
          "tilts the camera, -90 to 90: a positive angle looks from below (into\n"
          "the open bottom of a lampshade), a negative one from above."},
         {"--tier", "N", ReadTierOption},
         {"--wireframe"},
         {"--no-light"},
         {"--skin-only"},
         {"--exploded"},
         {"--outline"},
         {"--lit", nullptr, nullptr, nullptr,
          "the lamp lit from inside by a bulb on its axis, its light cast on a\n"
          "table under it and a wall behind it."},
         {"--bulb", "HEIGHT", ReadBulbOption, nullptr,
          "the bulb's height above the bottom of the lamp (a length in the\n"
          "file's units, or with in, cm or mm); a third of the way up if not given,\n"
          "and never above the top."},
         // The room is read once --lit is known to be given.
         {"--room", "ROOM", nullptr, "takes dim, dark or day",
          "dim (the default), dark or day: how much light the room has of its own."}},
        // Which way the two camera angles turn.
        "The camera starts level with the model, on its side, as a new document window shows it.",
        17,
        true};
}

// Works from cheap checks to costly steps: first the options against each other, then the values
// that need the assembly, then solving, building and drawing. The output is written last, once the
// picture is fully encoded.
int RunRenderCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string path, output;
    int width = 800, height = 600, tierIndex = 0;
    double azimuth = 0.0, elevation = 0.0;
    bool wireframe = false, noLight = false, skinOnly = false, exploded = false, outline = false;
    bool lit = false;
    std::string bulbText, roomText;

    const CCliCommand& command = CliCommand("render");
    CCliParser parser(command, args);
    while (parser.Next()) {
        const std::string& value = parser.Value();
        if (parser.IsFile())
            path = value;
        else if (parser.Is("-o"))
            output = value;
        else if (parser.Is("--size"))
            ReadSize(value, width, height);
        else if (parser.Is("--azimuth"))
            ParseCliReal(value, azimuth);
        else if (parser.Is("--elevation"))
            ParseCliReal(value, elevation);
        else if (parser.Is("--tier"))
            ParseCliWhole(value, tierIndex);
        else if (parser.Is("--bulb"))
            bulbText = value;
        else if (parser.Is("--room"))
            roomText = value;
        // Each pass sees one option, so a flag is joined to its earlier value; a plain assignment
        // would clear it again at the next option.
        lit = lit || parser.Is("--lit");
        wireframe = wireframe || parser.Is("--wireframe");
        noLight = noLight || parser.Is("--no-light");
        skinOnly = skinOnly || parser.Is("--skin-only");
        exploded = exploded || parser.Is("--exploded");
        outline = outline || parser.Is("--outline");
    }
    if (int code = 0; parser.Stopped(out, err, code))
        return code;
    if (path.empty())
        return UsageError(err, "no file given");
    if (output.empty())
        return UsageError(err, "no output image given (-o OUT.png)");
    // Tested before any work is done, because writing the PNG over the input would destroy the
    // assembly it was drawn from.
    if (!CheckOutputIsNotInput(path, output, err))
        return CliUsage;
    CLitSettings litSettings;
    // An empty text stands for an option that was not given.
    if (!lit && (!bulbText.empty() || !roomText.empty()))
        return UsageError(err, "--bulb and --room go with --lit");
    // --skin-only and --exploded are not refused: they change the model's settings and go with any
    // of the three ways of drawing.
    if (lit && (wireframe || outline || noLight))
        return UsageError(err, "--lit shows the glass lit from inside: not with --wireframe, "
                               "--outline or --no-light");
    if (!roomText.empty() && !ReadLitRoom(roomText, litSettings.Room))
        return UsageError(err, "--room takes dim, dark or day");

    Assembly assembly;
    if (!ReadAssemblyForCli(path, assembly, err))
        return CliFailed;
    // Without --bulb the height keeps the value CLitSettings starts with. A height of exactly 0,
    // level with the bottom, is accepted.
    if (!bulbText.empty()) {
        if (!ParseCliLength(bulbText, LengthFormat(assembly.Decimal, assembly.Metric),
                            litSettings.BulbHeight))
            return UsageError(err, CliLengthError("--bulb", bulbText));
        if (litSettings.BulbHeight < 0.0)
            return UsageError(err, "--bulb is a height above the bottom of the lamp: not below 0");
    }
    // With 5 tiers, 0 to 4 pass. This also guards errors[tierIndex] below, where a negative number
    // cast to std::size_t would become a huge index.
    if (tierIndex < 0 || tierIndex >= assembly.TierCount())
        return UsageError(err,
                          "--tier must lie from 0 to " + std::to_string(assembly.TierCount() - 1));
    // One text per tier, empty where the tier was solved. An unsolved tier is only a warning, and
    // the picture is made from the others.
    const std::vector<std::string> errors = ResolveAllTiersForCli(assembly, err);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (!errors[i].empty())
            err << "warning: tier " << i << " is left out: " << OneLine(errors[i]) << "\n";
    }

    auto view = std::make_unique<C3DViewState>();
    SetUpSceneForCli(assembly, *view, width, height);
    // The options go in after the common set-up and before the build, so that both the build and
    // the drawing see them.
    view->Model.SkinOnly = skinOnly;
    view->Model.ExplodeOffset = exploded ? 30.0 : 0.0;
    view->Settings.SolidFill = !wireframe;
    view->Settings.LightSource = !noLight;
    view->Settings.CurrentTier = tierIndex;
    // Follows the chosen tier alone: with --tier 2 it is false when tier 2 was refused, even if
    // all the others were solved.
    view->Settings.ResultsValid = errors[static_cast<std::size_t>(tierIndex)].empty();
    if (!BuildModelForCli(*view, assembly, err))
        return CliFailed;
    // A build that succeeds can still leave no tiles; stopping here avoids writing an empty
    // picture as if it were a result.
    if (view->Model.TileModel.Count() == 0) {
        err << "error: nothing to draw: no tier is solved\n";
        return CliFailed;
    }

    // The angles as the rotation arrows keep them.
    C3DCamera& camera = view->Camera;
    // fmod keeps the sign, so 450 becomes 90 and -450 becomes -90.
    camera.Azimuth = std::fmod(azimuth, 360.0);
    // An elevation beyond the range is limited, not refused: 120 is drawn as 90.
    camera.Elevation = elevation > 90.0 ? 90.0 : (elevation < -90.0 ? -90.0 : elevation);
    // Comes after the angles and the build, since it is worked out from the view that holds them.
    camera.EyePoint = FitEyePoint(*view);

    // Qt needs its application object before a QPainter can draw text, even on an image in memory.
    EnsureGuiApplication();
    QImage image(width, height, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null, not by throwing. At 4 bytes a pixel the
    // largest size, 8192x8192, takes 256 MiB.
    if (image.isNull()) {
        err << "error: no memory for a " << width << "x" << height << " image\n";
        return CliFailed;
    }
    // A new QImage holds uninitialized pixels, so whatever the drawing does not cover must be
    // filled first.
    image.fill(Qt::white);
    CRecordingUserPrompt prompt;
    {
        // The block ends the painter before the image is saved. The device context is declared
        // after the painter it refers to, and so is destroyed before it.
        QPainter painter(&image);
        QtDeviceContext dc(painter);
        // The checks above leave at most one of lit and outline set. Wireframe has no branch of
        // its own, as it reaches the drawing through Settings.SolidFill.
        if (lit)
            DrawLitScene(*view, assembly, dc, prompt, litSettings);
        else if (outline)
            DrawOutline(*view, assembly, dc, prompt);
        else
            DrawScene(*view, assembly, dc, prompt);
    }
    // Messages raised while drawing become warnings and do not change the exit code.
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
    // toStdString keeps the array's full length, so the zero bytes inside a PNG do not cut it
    // short.
    if (!WriteCliOutput(output, png.toStdString(), out, err))
        return CliFailed;
    return CliOk;
}
