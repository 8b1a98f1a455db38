// Pieces shared by the frustor-cli commands: their entry points, option reading and units.
#pragma once

#include "document/SafeFileWrite.h"

#include <iosfwd>
#include <string>
#include <vector>

// Exit codes of every command.
constexpr int CliOk = 0;
constexpr int CliFailed = 1;
constexpr int CliUsage = 2;

using CliArgs = std::vector<std::string>;
using CliCommandFunction = int (*)(const CliArgs& args, std::ostream& out, std::ostream& err);

int RunSolveCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunInfoCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunConvertCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunRenderCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunPrintCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunScaleCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunDesignCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunCutlistCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunExportCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunMeshCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int RunPlanCommand(const CliArgs& args, std::ostream& out, std::ostream& err);

class Assembly;
struct C3DModel;
struct C3DViewState;

// The settings a document window of width x height pixels takes from an assembly after opening
// it: tier 0 current, the 3D drawing filling the window less 4 pixels, the rotation square in its
// lower left corner. Nothing is built yet.
void SetUpSceneForCli(const Assembly& assembly, C3DViewState& view, int width, int height);
// SetUpSceneForCli, then the model built and the camera fitted. False, with the reason written
// to err, when there was not enough memory to build the model.
bool PrepareSceneForCli(const Assembly& assembly, C3DViewState& view, int width, int height,
                        std::ostream& err);
// The 3D model alone, for the commands that compute numbers from it (plan, and the tier-by-tier
// builds of info, cutlist and export): the assembly's settings copied and the model built, with
// no window or camera. False, with the reason written to err, when there was not enough memory.
bool BuildModelOnlyForCli(const Assembly& assembly, C3DModel& model, std::ostream& err);
// Builds the model of view, or writes why not to err and returns false (memory ran out).
bool BuildModelForCli(C3DViewState& view, const Assembly& assembly, std::ostream& err);
// What a command says when memory ran out, the assembly's size included.
void ReportNotEnoughMemory(const Assembly& assembly, std::ostream& err);
// Commands that draw text or write pictures need the Qt GUI machinery, without a display: the
// offscreen platform unless the environment names another.
void EnsureGuiApplication();

// A message box's text on one line: its line breaks become spaces.
std::string OneLine(const std::string& text);
// Reads an assembly file for a command: the version note goes to err as "note: ...", and a read
// error or a version the program cannot use as "error: ...", with false.
bool ReadAssemblyForCli(const std::string& path, Assembly& assembly, std::ostream& err);
// Solves every tier again from its stored values, as the desktop program does after opening or
// undoing. Warnings go to err; the result holds each tier's refusal message, empty when solved.
std::vector<std::string> ResolveAllTiersForCli(Assembly& assembly, std::ostream& err);
// "warning: tier N is not solved: why" for each tier whose refusal is not empty.
void ReportUnsolvedTiers(const std::vector<std::string>& refusals, std::ostream& err);

// Reads "frac", "in" or "cm" into the length format used for text in and out.
bool ParseUnitsOption(const std::string& text, int& flags);

// Strict readings of option values, the units layer's readings of every typed number: the whole
// text must be the number, with nothing before or after it, or the reading fails. A whole number.
bool ParseCliWhole(const std::string& text, int& value);
// A number: a decimal such as 2, -0.5 or 1e3, a fraction or a mixed number; never infinite, NaN or
// hexadecimal.
bool ParseCliReal(const std::string& text, double& value);
// A length, read into inches in the given length format (DF_CM: the text is in centimetres): a
// decimal number, a fraction such as 1/4 or a mixed number such as 3 1/4, optionally followed by
// "in", "cm" or "mm" to name its unit outright; never past MaxLength. For the message that says
// which of the two failed, use CheckLengthText.
bool ParseCliLength(const std::string& text, int lengthFormat, double& value);
// The error text for an option value that is not a length: names the option and the value.
std::string CliLengthError(const std::string& option, const std::string& value);
// The error text for an option value that is not a whole number.
std::string CliWholeError(const std::string& option, const std::string& value);

// Whether "--help" or "-h" stands among a command's arguments.
bool CliHelpAsked(const CliArgs& args);

// A message of the shared drawing and solving code in the CLI's words: the texts meant for a
// message box in the desktop program become what went wrong and what to do; others are kept,
// on one line.
std::string CliMessage(const std::string& message);

// False, with "error: ..." on err, when output names the same file as input (the same device and
// inode, through any name or link): writing it would destroy what is being read.
bool CheckOutputIsNotInput(const std::string& input, const std::string& output, std::ostream& err);
// Writes a command's output: "-" is standard output (out); any other name goes through the file
// write that never leaves a partial file. False, with "error: ..." on err, on failure.
bool WriteCliOutput(const std::string& output, const std::string& bytes, std::ostream& out,
                    std::ostream& err);
// The same for bytes made while they are written, so
// that a large output is never whole in memory. When the source gives up, nothing is replaced,
// nothing is said on err and the source's own reason is the caller's to tell.
bool WriteCliOutputFrom(const std::string& output, const ByteSource& source, std::ostream& out,
                        std::ostream& err);

// A length option whose text is read only once the file's units are known.
struct CCliLengthOption {
    const char* Name;
    double* Target;
    std::string Text;
    bool Given = false;
};

// Keeps the text of the length option name when it is one of lengths; false when it is none.
bool TakeLengthOption(std::vector<CCliLengthOption>& lengths, const char* name,
                      const std::string& text);
// Reads every length given in the length format units; the first refusal, "" when all read.
std::string ReadLengthOptions(const std::vector<CCliLengthOption>& lengths, int units);
