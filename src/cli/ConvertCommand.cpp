// frustor-cli convert: an assembly from .tir to its JSON form and back, chosen by the endings,
// with every tier solved again.
#include "cli/CliCommon.h"

#include "document/AssemblyFile.h"

#include <ostream>

namespace {

constexpr const char* ConvertUsage = "usage: frustor-cli convert IN OUT  (each ending in .tir "
                                     "or .json)";

} // namespace

int RunConvertCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    if (CliHelpAsked(args))
        return CliHelp(out, ConvertUsage);
    if (args.size() != 2) {
        err << "error: convert takes two files\n" << ConvertUsage << "\n";
        return CliUsage;
    }
    const std::string& in = args[0];
    const std::string& to = args[1];
    for (const std::string& path : {in, to}) {
        if (!IsAssemblyPath(path)) {
            err << "error: '" << path << "' ends neither in .tir nor in .json\n"
                << ConvertUsage << "\n";
            return CliUsage;
        }
    }
    if (!CheckOutputIsNotInput(in, to, err))
        return CliUsage;
    Assembly assembly;
    if (!ReadAssemblyForCli(in, assembly, err))
        return CliFailed;
    // Every tier is solved from its inputs before writing, so that what is written opens with all
    // its tiers drawn and printed; a tier the solver refuses stays unsolved and is named.
    ReportUnsolvedTiers(ResolveAllTiersForCli(assembly, err), err);
    std::string error;
    if (!WriteAssemblyFile(to, assembly, error)) {
        err << "error: " << error << "\n";
        return CliFailed;
    }
    return CliOk;
}
