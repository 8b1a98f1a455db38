// frustor-cli: the headless companion of the desktop program, on the same core.
#include "cli/CliCommands.h"

#include <iostream>
#include <new>

int main(int argc, char** argv) {
    if (argc < 2)
        return CliTopUsage(std::cerr);
    const CCliCommand* command = FindCliCommand(argv[1]);
    if (command == nullptr)
        return CliTopUsage(std::cerr);
    CliArgs args(argv + 2, argv + argc);
    // Memory can run out anywhere in a command's work (the commands report it where the model is
    // built); no command may end in an abort for it.
    try {
        return command->Run(args, std::cout, std::cerr);
    } catch (const std::bad_alloc&) {
        std::cerr << "error: not enough memory for frustor-cli " << argv[1]
                  << "; try again with more memory free, or with a smaller design\n";
        return CliFailed;
    }
}
