// The table of frustor-cli commands and the reading of a command line by it.
#include "cli/CliCommands.h"

#include <algorithm>
#include <cstring>
#include <ostream>

// Built on the first call and kept until the program ends, so the row and option pointers handed
// out by the lookups stay valid.
const std::vector<CCliCommand>& CliCommands() {
    static const std::vector<CCliCommand> commands = {
        SolveCommandRow(),   InfoCommandRow(),  ConvertCommandRow(), ScaleCommandRow(),
        RenderCommandRow(),  PrintCommandRow(), ExportCommandRow(),  MeshCommandRow(),
        CutlistCommandRow(), PlanCommandRow(),  DesignCommandRow(),
    };
    return commands;
}

const CCliCommand* FindCliCommand(const std::string& name) {
    for (const CCliCommand& command : CliCommands()) {
        if (name == command.Name)
            return &command;
    }
    return nullptr;
}

const CCliCommand& CliCommand(const char* name) {
    return *FindCliCommand(name);
}

const CCliOption* CCliCommand::OptionNamed(const std::string& name) const {
    for (const CCliOption& option : Options) {
        if (name == option.Name || (option.Alias != nullptr && name == option.Alias))
            return &option;
    }
    return nullptr;
}

int CliTopUsage(std::ostream& err) {
    std::vector<std::string> names;
    for (const CCliCommand& command : CliCommands())
        names.push_back(command.Name);
    // Sorts a copy of the names, leaving the table in its own order.
    std::sort(names.begin(), names.end());
    err << "usage: frustor-cli <command> [options]\ncommands:";
    for (const std::string& name : names)
        err << " " << name;
    err << "\n";
    return CliUsage;
}

int CliHelp(std::ostream& out, const CCliCommand& command) {
    out << command.Usage << "\n";
    if (command.HelpIntro == nullptr)
        return CliOk;
    out << command.HelpIntro << "\n";
    // Two blanks stand before each label, so with a HelpColumn of 20 the help starts after 22
    // characters, and its continued lines are indented by the same 22.
    const std::string indent(static_cast<size_t>(command.HelpColumn) + 2, ' ');
    for (const CCliOption& option : command.Options) {
        if (*option.Help == '\0')
            continue;
        std::string label = option.Name;
        if (option.TakesValue())
            label += std::string(" ") + option.Argument;
        // Pads short labels only: without the max, resize would cut off a label longer than the
        // column.
        label.resize(std::max(label.size(), static_cast<size_t>(command.HelpColumn)), ' ');
        out << "  " << label;
        for (const char* c = option.Help; *c != '\0'; ++c) {
            out << *c;
            if (*c == '\n')
                out << indent;
        }
        out << "\n";
    }
    return CliOk;
}

int CliUsageError(std::ostream& err, const std::string& why, const CCliCommand& command) {
    err << "error: " << why << "\n" << command.Usage << "\n";
    return CliUsage;
}

namespace CliReaders {

std::string Units(const std::string& option, const std::string& value) {
    int flags = 0;
    // The flags are dropped, since only the value's validity is tested here.
    return ParseUnitsOption(value, flags) ? "" : option + " takes frac, in or cm";
}

std::string FileName(const std::string& option, const std::string& value) {
    return value.empty() ? option + " needs a file name" : "";
}

std::string Paper(const std::string& option, const std::string& value) {
    return value == "letter" || value == "a4" ? "" : option + " takes letter or a4";
}

} // namespace CliReaders

// Unless the command reads help in place, a request anywhere on the line is found here, and the
// first Next already returns false.
CCliParser::CCliParser(const CCliCommand& command, const CliArgs& args)
    : Command(command), Args(args), Help(!command.HelpInPlace && CliHelpAsked(args)) {}

// Compares the row's main name, so an option typed by its alias is matched too; after a file it is
// false.
bool CCliParser::Is(const char* name) const {
    return Taken != nullptr && std::strcmp(Taken->Name, name) == 0;
}

// A stop is final: Help and Why are never cleared, so later calls return false as well. Taken and
// Text are emptied first, which makes IsFile true after a stop too; callers must test the result
// before asking what was taken.
bool CCliParser::Next() {
    Taken = nullptr;
    Text.clear();
    if (Help || Failed() || Index >= Args.size())
        return false;
    const std::string& argument = Args[Index];
    if (Command.HelpInPlace && (argument == "--help" || argument == "-h")) {
        Help = true;
        return false;
    }
    const CCliOption* option = Command.OptionNamed(argument);
    if (option == nullptr) {
        // A lone "-" is a file name like any other.
        const bool looksLikeOption = argument.size() > 1 && argument[0] == '-';
        if (Command.Files == CliFiles::None || looksLikeOption) {
            Why = "unknown argument '" + argument + "'";
            return false;
        }
        // FileCount still holds the files taken before this one, so the second file is the first
        // refused.
        if (Command.Files == CliFiles::One && FileCount > 0) {
            Why = "only one file is read";
            return false;
        }
        ++FileCount;
        Text = argument;
        ++Index;
        return true;
    }
    ++Index;
    if (option->TakesValue()) {
        if (Index >= Args.size()) {
            // Without a Missing text the reader words the fault by refusing an empty value, as
            // FileName does with "-o needs a file name". If it accepts one, Why stays empty and
            // the general text below is used, so a missing value is a fault either way.
            if (option->Missing == nullptr && option->Read != nullptr)
                Why = option->Read(option->Name, "");
            if (!Failed())
                Why = std::string(option->Name) + " " +
                      (option->Missing != nullptr ? option->Missing : "needs a value");
            return false;
        }
        // The next argument is the value even when it begins with "-". For an option at index 0,
        // the value is at 1 and the walk goes on at 2.
        Text = Args[Index++];
        if (option->Read != nullptr) {
            Why = option->Read(option->Name, Text);
            if (Failed())
                return false;
        }
    }
    // Set only once the value has passed its reader, so a refused option is never offered as
    // taken.
    Taken = option;
    return true;
}

int CCliParser::UsageError(std::ostream& err) const {
    return CliUsageError(err, Why, Command);
}

// Leaves code untouched when the walk reached the end without help or a fault.
bool CCliParser::Stopped(std::ostream& out, std::ostream& err, int& code) const {
    if (Help)
        code = CliHelp(out, Command);
    else if (Failed())
        code = UsageError(err);
    return Help || Failed();
}
