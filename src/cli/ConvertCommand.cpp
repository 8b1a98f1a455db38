// frustor-cli convert: an assembly from .tir to its JSON form and back, chosen by the endings,
// with every tier solved again.
#include "cli/CliCommands.h"

#include "document/AssemblyFile.h"

#include <ostream>

// No options: every argument but --help is a file, even one whose name starts with "-".
CCliCommand ConvertCommandRow() {
    return {"convert", RunConvertCommand,
            "usage: frustor-cli convert IN OUT  (each ending in " + AssemblyEndingsText() + ")",
            CliFiles::Many};
}

int RunConvertCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    const CCliCommand& command = CliCommand("convert");
    if (CliHelpAsked(args))
        return CliHelp(out, command);
    if (args.size() != 2)
        return CliUsageError(err, "convert takes two files", command);
    const std::string& in = args[0];
    const std::string& to = args[1];
    for (const std::string& path : {in, to}) {
        if (!IsAssemblyPath(path))
            return CliUsageError(err, NotAnAssemblyPath(path), command);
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
