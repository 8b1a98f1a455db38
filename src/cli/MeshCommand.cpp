// frustor-cli mesh: the 3D model as a file for other programs (glTF, 3MF, STL, OBJ, PLY), or the
// form the tiles are laid on, from the same model build as the desktop program's 3D view.
#include "cli/CliCommon.h"

#include "mesh/MeshExport.h"
#include "mesh/MeshFormats.h"
#include "model/Assembly.h"
#include "render3d/3DModel.h"
#include "render3d/ModelBuild.h"
#include "units/Dimension.h"

#include <memory>
#include <ostream>

namespace {

constexpr const char* MeshUsage =
    "usage: frustor-cli mesh FILE -o OUT.glb|.gltf|.3mf|.stl|.obj|.ply [--units in|mm|m] "
    "[--exploded] [--mitered|--square] [--form WALL [--split N]]";

// What --help adds to the usage line.
constexpr const char* MeshHelp =
    "Writes one closed solid per tile, named \"Tier 2 - Tile 5\", grouped per tier, in the\n"
    "format the ending of OUT names.\n"
    "  Units: glTF (.glb, .gltf) is always in metres, Y up; 3MF states its unit (inch unless\n"
    "         --units says otherwise); STL, OBJ and PLY are in millimetres unless --units\n"
    "         says otherwise. OBJ is Y up, the others Z up. The size goes to standard error.\n"
    "  --exploded        every tile moved out from the centre, as the Exploded View shows it.\n"
    "  --mitered         mitered tile edges, --square square ones, whatever the design says.\n"
    "  --form WALL       instead of the tiles, the form they are laid on: a wall WALL thick\n"
    "                    whose outside is the tiles' inside surface, open at both ends.\n"
    "  --split N         the form cut into N equal sectors along tile seams, N objects.";

int UsageError(std::ostream& err, const std::string& why) {
    return CliUsageError(err, why, MeshUsage);
}

int InputError(std::ostream& err, const std::string& why) {
    err << "error: " << why << "\n";
    return CliFailed;
}

} // namespace

int RunMeshCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string path, output, unitText, wallText, splitText;
    CMeshOptions options;
    bool mitered = false, square = false;

    CCliOptions parser(args);
    while (!parser.AtEnd()) {
        const std::string option = parser.Current();
        if (option == "--help" || option == "-h") {
            out << MeshUsage << "\n" << MeshHelp << "\n";
            return CliOk;
        }
        if (option == "-o" || option == "--output") {
            if (!parser.TakeValue(output) || output.empty())
                return UsageError(err, "-o needs a file name");
        } else if (option == "--units") {
            MeshUnit unit = MeshUnit::Inch;
            if (!parser.TakeValue(unitText) || !ParseMeshUnit(unitText, unit))
                return UsageError(err, "--units takes in, mm or m");
        } else if (option == "--exploded") {
            options.Exploded = true;
            parser.Skip();
        } else if (option == "--mitered") {
            mitered = true;
            parser.Skip();
        } else if (option == "--square") {
            square = true;
            parser.Skip();
        } else if (option == "--form") {
            if (!parser.TakeValue(wallText) || wallText.empty())
                return UsageError(err, "--form needs the wall's thickness");
        } else if (option == "--split") {
            if (!parser.TakeValue(splitText) || !ParseCliWhole(splitText, options.FormSplit))
                return UsageError(err, CliWholeError("--split", splitText));
        } else if (std::string why; !parser.TakeFile(path, why)) {
            return UsageError(err, why);
        }
    }
    if (path.empty() || output.empty())
        return UsageError(err, "FILE and -o OUT are required");
    const CMeshFormat* format = MeshFormatForPath(output);
    if (format == nullptr)
        return UsageError(err, UnknownMeshEnding());
    MeshUnit unit = format->DefaultUnit;
    if (!unitText.empty()) {
        ParseMeshUnit(unitText, unit);
        if (const std::string why = CheckMeshUnit(*format, unit); !why.empty())
            return UsageError(err, why);
    }
    if (mitered && square)
        return UsageError(err, "--mitered and --square exclude each other");
    options.Edges = mitered ? MeshEdges::Mitered : square ? MeshEdges::Square : MeshEdges::Document;
    if (!splitText.empty() && wallText.empty())
        return UsageError(err, "--split cuts the form: give --form WALL too");
    if (!wallText.empty() && options.Exploded)
        return UsageError(err, "--form and --exploded exclude each other");
    if (!CheckOutputIsNotInput(path, output, err))
        return CliUsage;

    Assembly assembly;
    if (!ReadAssemblyForCli(path, assembly, err))
        return CliFailed;
    if (!wallText.empty() &&
        !ParseCliLength(wallText, LengthFormat(assembly.Decimal, assembly.Metric),
                        options.FormWall))
        return InputError(err, CliLengthError("--form", wallText));
    if (const std::string why = CheckMeshOptions(options); !why.empty())
        return InputError(err, why);

    ReportUnsolvedTiers(ResolveAllTiersForCli(assembly, err), err);
    // The settings alone: the mesh build makes a model of its own.
    auto settings = std::make_unique<C3DModel>();
    CopyAssemblySettings(*settings, assembly);
    CMeshModel mesh;
    std::vector<std::string> notes;
    std::string error;
    const bool built = BuildMeshModel(*settings, assembly, options, mesh, notes, error);
    settings.reset();
    for (const std::string& note : notes)
        err << "note: " << note << "\n";
    if (!built)
        return InputError(err, error);
    if (!WriteMeshFile(*format, mesh, unit, output, error))
        return InputError(err, error);
    for (const std::string& line : MeshReport(mesh, unit))
        err << line << "\n";
    return CliOk;
}
