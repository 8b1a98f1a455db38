// frustor-cli mesh: the 3D model as a file for other programs (glTF, 3MF, STL, OBJ, PLY), or the
// form the tiles are laid on, from the same model build as the desktop program's 3D view.
#include "cli/CliCommands.h"

#include "mesh/MeshExport.h"
#include "mesh/MeshFormats.h"
#include "model/Assembly.h"
#include "render3d/3DModel.h"
#include "render3d/ModelBuild.h"
#include "units/Dimension.h"

#include <memory>
#include <ostream>

namespace {

int UsageError(std::ostream& err, const std::string& why) {
    return CliUsageError(err, why, CliCommand("mesh"));
}

// The parsed unit is dropped; the reader just tells whether the text is one. RunMeshCommand parses
// it again once the format has given its default.
std::string ReadUnit(const std::string& option, const std::string& value) {
    MeshUnit unit = MeshUnit::Inch;
    return ParseMeshUnit(value, unit) ? "" : option + " takes in, mm or m";
}

// The wall's thickness is read once the file has given its units.
std::string ReadWall(const std::string& option, const std::string& value) {
    // Nothing but an empty text is refused here, because an empty wallText later means that --form
    // was not given. A wall of "abc" passes and is turned away by ParseCliLength after the
    // assembly has been read.
    return value.empty() ? option + " needs the wall's thickness" : "";
}

// Takes whole numbers as ParseCliWhole understands them. Whether the count suits the form is left
// to CheckMeshOptions.
std::string ReadSplit(const std::string& option, const std::string& value) {
    int split = 0;
    return ParseCliWhole(value, split) ? "" : CliWholeError(option, value);
}

int InputError(std::ostream& err, const std::string& why) {
    err << "error: " << why << "\n";
    return CliFailed;
}

} // namespace

// The alternatives shown in the usage, --mitered or --square and --split inside --form, are
// enforced by RunMeshCommand after parsing, so the text and those checks must change together.
CCliCommand MeshCommandRow() {
    return {
        "mesh",
        RunMeshCommand,
        "usage: frustor-cli mesh FILE -o OUT" + MeshEndingsChoice() +
            " [--units in|mm|m] [--exploded] [--mitered|--square] [--form WALL [--split N]]",
        CliFiles::One,
        {{"-o", "OUT", CliReaders::FileName, nullptr, "", "--output"},
         {"--units", "in|mm|m", ReadUnit},
         {"--exploded", nullptr, nullptr, nullptr,
          "every tile moved out from the centre, as the Exploded View shows it."},
         {"--mitered", nullptr, nullptr, nullptr,
          "mitered tile edges, --square square ones, whatever the design says."},
         {"--square"},
         {"--form", "WALL", ReadWall, nullptr,
          "instead of the tiles, the form they are laid on: a wall WALL thick\n"
          "whose outside is the tiles' inside surface, open at both ends."},
         {"--split", "N", ReadSplit, nullptr,
          "the form cut into N equal sectors along tile seams, N objects."}},
        "Writes one closed solid per tile, named \"Tier 2 - Tile 5\", grouped per tier, in the\n"
        "format the ending of OUT names.\n"
        "  Units: glTF (.glb, .gltf) is always in metres, Y up; 3MF states its unit (inch unless\n"
        "         --units says otherwise); STL, OBJ and PLY are in millimetres unless --units\n"
        "         says otherwise. OBJ is Y up, the others Z up. The size goes to standard error.",
        18,
        true};
}

// Checks the whole command line and the output's ending before reading the assembly. Nothing but
// parser.Stopped is given out; notes and the report go to err, and the mesh goes to the named
// file.
int RunMeshCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    std::string path, output, unitText, wallText, splitText;
    CMeshOptions options;
    bool mitered = false, square = false;

    const CCliCommand& command = CliCommand("mesh");
    CCliParser parser(command, args);
    while (parser.Next()) {
        if (parser.IsFile())
            path = parser.Value();
        else if (parser.Is("-o"))
            output = parser.Value();
        else if (parser.Is("--units"))
            unitText = parser.Value();
        else if (parser.Is("--form"))
            wallText = parser.Value();
        else if (parser.Is("--split"))
            ParseCliWhole(splitText = parser.Value(), options.FormSplit);
        // These three stand outside the chain above and run for each argument, so each must hold
        // on to what it has: in "--exploded -o a.stl" a plain assignment would put Exploded back
        // to false when -o comes.
        options.Exploded = options.Exploded || parser.Is("--exploded");
        mitered = mitered || parser.Is("--mitered");
        square = square || parser.Is("--square");
    }
    if (int code = 0; parser.Stopped(out, err, code))
        return code;
    if (path.empty() || output.empty())
        return UsageError(err, "FILE and -o OUT are required");
    const CMeshFormat* format = MeshFormatForPath(output);
    if (format == nullptr)
        return UsageError(err, UnknownMeshEnding());
    // The format's own unit applies unless --units was given, and a given unit must also be one
    // that CheckMeshUnit accepts for this format. For that reason the output's ending is looked up
    // first.
    MeshUnit unit = format->DefaultUnit;
    if (!unitText.empty()) {
        ParseMeshUnit(unitText, unit);
        if (const std::string why = CheckMeshUnit(*format, unit); !why.empty())
            return UsageError(err, why);
    }
    if (mitered && square)
        return UsageError(err, "--mitered and --square exclude each other");
    // With neither flag the edges follow the design's own setting.
    options.Edges = mitered ? MeshEdges::Mitered : square ? MeshEdges::Square : MeshEdges::Document;
    // The empty texts stand for options not given, which is why these checks look at the strings
    // and not at FormSplit or FormWall.
    if (!splitText.empty() && wallText.empty())
        return UsageError(err, "--split cuts the form: give --form WALL too");
    if (!wallText.empty() && options.Exploded)
        return UsageError(err, "--form and --exploded exclude each other");
    if (!CheckOutputIsNotInput(path, output, err))
        return CliUsage;

    Assembly assembly;
    if (!ReadAssemblyForCli(path, assembly, err))
        return CliFailed;
    // The wall is read in the assembly's units. In this command --units names the unit of the mesh
    // file and has no say here.
    if (!wallText.empty() &&
        !ParseCliLength(wallText, LengthFormat(assembly.Decimal, assembly.Metric),
                        options.FormWall))
        return InputError(err, CliLengthError("--form", wallText));
    // Comes after the wall has been read, so that the check sees the real FormWall.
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
    // Nothing reads the settings after the build, so their memory is given back before the mesh is
    // written.
    settings.reset();
    // The notes are printed before the result is looked at, so those gathered by a failed build
    // are seen as well.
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
