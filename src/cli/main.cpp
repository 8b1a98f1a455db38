// frustor-cli: the headless companion of the desktop program, on the same core.
#include "cli/CliCommon.h"

#include <iostream>
#include <map>
#include <new>

namespace {

using CommandFunction = int (*)(const CliArgs&, std::ostream&, std::ostream&);

const std::map<std::string, CommandFunction>& Commands() {
    static const std::map<std::string, CommandFunction> commands = {
        {"solve", RunSolveCommand},     {"info", RunInfoCommand},
        {"convert", RunConvertCommand}, {"render", RunRenderCommand},
        {"print", RunPrintCommand},     {"design", RunDesignCommand},
        {"cutlist", RunCutlistCommand}, {"export", RunExportCommand},
        {"scale", RunScaleCommand},     {"mesh", RunMeshCommand},
        {"plan", RunPlanCommand},
    };
    return commands;
}

int Usage() {
    std::cerr << "usage: frustor-cli <command> [options]\ncommands:";
    for (const auto& entry : Commands())
        std::cerr << " " << entry.first;
    std::cerr << "\n";
    return CliUsage;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    auto command = Commands().find(argv[1]);
    if (command == Commands().end())
        return Usage();
    CliArgs args(argv + 2, argv + argc);
    // Memory can run out anywhere in a command's work (the commands report it where the model is
    // built); no command may end in an abort for it.
    try {
        return command->second(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "error: not enough memory for frustor-cli " << argv[1]
                  << "; try again with more memory free, or with a smaller design\n";
        return CliFailed;
    }
}
