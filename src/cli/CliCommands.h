// The frustor-cli commands, each described once: its name, its usage, its options with the reader
// of each value and the help line of each, and the function that runs it. The top-level usage,
// every command's --help, the option reading and the messages for an unknown option or a missing
// or unreadable value all come from these rows; the man page, the shell completion and the README
// are checked against them by tests/cli/CliDocsTest.cpp.
#pragma once

#include "cli/CliCommon.h"

#include <iosfwd>
#include <string>
#include <vector>

// Reads an option's value: "" when it reads, else the refusal, which names the option.
using CliValueReader = std::string (*)(const std::string& option, const std::string& value);

struct CCliOption {
    const char* Name;
    // The value's name as the help shows it; nullptr for a switch, which takes no value.
    const char* Argument = nullptr;
    // Checks the value where it stands, so that the first fault on the line is the one reported;
    // nullptr when any text is taken here and read by the command later (a length waits for
    // the file's units).
    CliValueReader Read = nullptr;
    // What follows the option's name when no value follows it ("needs a value"); nullptr when
    // the reader's refusal of an empty value says it.
    const char* Missing = nullptr;
    // The option's lines in --help ("\n" between them); "" for an option the usage line covers.
    const char* Help = "";
    // A second name for the same option ("--output" for "-o").
    const char* Alias = nullptr;

    bool TakesValue() const { return Argument != nullptr; }
};

// Which arguments that are no option a command takes.
enum class CliFiles {
    None, // every argument is an option: anything else is unknown
    One,  // the one file the command reads
    Many, // files, counted by the command
};

struct CCliCommand {
    const char* Name;
    CliCommandFunction Run;
    // The usage line(s), printed by --help and after every fault of the command line; the
    // choices of file formats in it are taken from the format tables.
    std::string Usage;
    CliFiles Files = CliFiles::One;
    std::vector<CCliOption> Options = {};
    // What --help prints after the usage and before the options' help lines; nullptr when
    // --help prints the usage alone.
    const char* HelpIntro = nullptr;
    // The column the options' help lines start at, after the option and its value's name.
    int HelpColumn = 0;
    // --help is read where it stands among the options, so that a fault before it is reported
    // first and a value "--help" is a value; otherwise it is seen anywhere on the line.
    bool HelpInPlace = false;

    const CCliOption* OptionNamed(const std::string& name) const;
};

// Every command, in the order the man page describes them.
const std::vector<CCliCommand>& CliCommands();
// The command of that name, or nullptr.
const CCliCommand* FindCliCommand(const std::string& name);
// The command of that name, which is one of the table's.
const CCliCommand& CliCommand(const char* name);

// The rows of each command, kept beside the command's code.
CCliCommand SolveCommandRow();
CCliCommand InfoCommandRow();
CCliCommand ConvertCommandRow();
CCliCommand ScaleCommandRow();
CCliCommand RenderCommandRow();
CCliCommand PrintCommandRow();
CCliCommand ExportCommandRow();
CCliCommand MeshCommandRow();
CCliCommand CutlistCommandRow();
CCliCommand PlanCommandRow();
CCliCommand DesignCommandRow();

// "usage: frustor-cli <command> [options]" and the command names, to err; the exit code of bad
// usage.
int CliTopUsage(std::ostream& err);
// The command's usage, then its help text and its options' help lines, to out; exit code 0.
int CliHelp(std::ostream& out, const CCliCommand& command);
// "error: why" and the command's usage to err; the exit code of bad usage.
int CliUsageError(std::ostream& err, const std::string& why, const CCliCommand& command);

// Readers shared by several commands' rows.
namespace CliReaders {
// "frac", "in" or "cm".
std::string Units(const std::string& option, const std::string& value);
// Any name but an empty one.
std::string FileName(const std::string& option, const std::string& value);
// "letter" or "a4".
std::string Paper(const std::string& option, const std::string& value);
} // namespace CliReaders

// Walks a command's arguments by its row: each option known to the table, its value taken and
// read, each file, until the end, the first fault or a request for help.
class CCliParser {
public:
    CCliParser(const CCliCommand& command, const CliArgs& args);

    // Takes the next option or file; false at the end, at a fault (Failed) or at --help
    // (HelpAsked).
    bool Next();
    bool Failed() const { return !Why.empty(); }
    bool HelpAsked() const { return Help; }
    // The option taken, or nullptr when a file was taken (Value is its name).
    const CCliOption* Option() const { return Taken; }
    bool IsFile() const { return Taken == nullptr; }
    bool Is(const char* name) const;
    const std::string& Value() const { return Text; }
    // The fault: "error: why" and the usage to err; the exit code of bad usage.
    int UsageError(std::ostream& err) const;
    // After the walk: true when it stopped for --help (the help printed to out, code 0) or at
    // a fault (reported to err, the code of bad usage).
    bool Stopped(std::ostream& out, std::ostream& err, int& code) const;

private:
    const CCliCommand& Command;
    const CliArgs& Args;
    size_t Index = 0;
    int FileCount = 0;
    const CCliOption* Taken = nullptr;
    std::string Text;
    std::string Why;
    bool Help = false;
};
