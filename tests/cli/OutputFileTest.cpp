// What the commands do with odd outputs and inputs: an output that is the input under any name
// is refused, "-" is standard output, a full disk leaves the old output whole, a read-only output
// is refused, and a pipe or a device as input is refused at once.
#include "cli/CliCommon.h"
#include "document/SafeFileWrite.h"
#include "support/TirBytes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Code is what the command function returned; Out and Err hold the full text of the two streams it
// was given, complete because they are copied after it has returned.
struct CliRun {
    int Code;
    std::string Out, Err;
};

using CommandFunction = int (*)(const CliArgs&, std::ostream&, std::ostream&);

// Calls the command as a plain function in the test's own process, which is what lets the full
// disk test change its writes through SetWriteBytesCall.
CliRun Command(CommandFunction command, const CliArgs& args) {
    std::ostringstream out, err;
    const int code = command(args, out, err);
    return {code, out.str(), err.str()};
}

const std::string Dome = std::string(FRUSTOR_TEST_DATA) + "/dome.json";

// Read in binary and through istreambuf_iterator, which skips no white space, so comparisons with
// it are byte for byte.
std::string DomeText() {
    std::ifstream in(Dome, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The commands that write a file, each with the arguments that write OUT from IN.
struct Writer {
    const char* Name;
    CommandFunction Command;
    // A plain function pointer, so the lambdas in the table below must capture nothing.
    CliArgs (*Args)(const std::string& in, const std::string& out);
};

// Name is more than a label: the full disk and read-only tests build file names from it, and the
// full device test picks out a row by it. The export command has one row per format, told by
// --format, because the tests hand all rows outputs with the same ending.
const Writer Writers[] = {
    {"print", RunPrintCommand,
     [](const std::string& in, const std::string& out) {
         return CliArgs{in, "-o", out, "--dpi", "72", "--items", "tiers"};
     }},
    {"render", RunRenderCommand,
     [](const std::string& in, const std::string& out) {
         return CliArgs{in, "-o", out, "--size", "64x64"};
     }},
    {"export-svg", RunExportCommand,
     [](const std::string& in, const std::string& out) {
         return CliArgs{in, "-o", out, "--format", "svg"};
     }},
    {"export-dxf", RunExportCommand,
     [](const std::string& in, const std::string& out) {
         return CliArgs{in, "-o", out, "--format", "dxf"};
     }},
    {"export-pdf", RunExportCommand,
     [](const std::string& in, const std::string& out) {
         return CliArgs{in, "-o", out, "--format", "pdf"};
     }},
    {"convert", RunConvertCommand,
     [](const std::string& in, const std::string& out) {
         return CliArgs{in, out};
     }},
};

// A hard link is the same file under a second, equally real name, so comparing paths, even
// resolved ones, would not find it. The refusal counts as wrong usage, not as a failed run.
TEST(CommandOutput, AnOutputThatIsTheInputUnderAnyNameIsRefused) {
    CTempFolder folder("output-onto-input");
    folder.Write("dome.json", DomeText());
    fs::create_hard_link(folder.File("dome.json"), folder.File("hard.json"));
    // The target is relative to the folder that holds the link, not to the working directory.
    fs::create_symlink("dome.json", folder.File("soft.json"));
    for (const Writer& writer : Writers) {
        for (const char* name : {"dome.json", "hard.json", "soft.json"}) {
            const std::string out = folder.File(name);
            const CliRun run = Command(writer.Command, writer.Args(folder.File("dome.json"), out));
            EXPECT_EQ(run.Code, CliUsage) << writer.Name << " " << name;
            EXPECT_EQ(run.Err, "error: the output " + out + " is the input file " +
                                   folder.File("dome.json") +
                                   "; writing it would destroy the design, so name another "
                                   "output\n")
                << writer.Name;
            // Checked after each run, as all three names lead to the same bytes and one write
            // through any of them would spoil the input of the later runs.
            EXPECT_EQ(folder.Read("dome.json"), DomeText()) << writer.Name << " " << name;
        }
    }
    // is_symlink looks at the link itself, so this also notices a link that was replaced by a
    // regular file.
    EXPECT_TRUE(fs::is_symlink(folder.File("soft.json")));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"dome.json", "hard.json", "soft.json"}));
}

TEST(CommandOutput, ADashIsStandardOutput) {
    const CliRun picture = Command(RunRenderCommand, {Dome, "-o", "-", "--size", "64x64"});
    EXPECT_EQ(picture.Code, CliOk) << picture.Err;
    // The eight bytes that begin a PNG file. They must come first in Out, so a message printed
    // ahead of the picture would fail here.
    EXPECT_EQ(picture.Out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const CliRun pages = Command(RunPrintCommand, {Dome, "-o", "-", "--dpi", "72"});
    EXPECT_EQ(pages.Code, CliOk) << pages.Err;
    EXPECT_EQ(pages.Out.substr(0, 5), "%PDF-");
    // The marker that closes a PDF, so the output reached its end and did not stop after the
    // header.
    EXPECT_NE(pages.Out.find("%%EOF"), std::string::npos);
    for (const char* format : {"svg", "dxf", "pdf"}) {
        const CliRun pattern = Command(RunExportCommand, {Dome, "-o", "-", "--format", format});
        EXPECT_EQ(pattern.Code, CliOk) << pattern.Err;
        const std::string start = pattern.Out.substr(0, 5);
        // Five characters are enough to tell the formats apart. In DXF, 999 is the group code of a
        // comment, so "999\nd" is that code, its line end and the first letter of the comment.
        EXPECT_EQ(start, std::string(format) == "svg"   ? "<?xml"
                         : std::string(format) == "dxf" ? "999\nd"
                                                        : "%PDF-")
            << format;
        // The piece count goes to Err, since Out carries the file itself and would be corrupted by
        // it.
        EXPECT_NE(pattern.Err.find("Pieces: "), std::string::npos) << pattern.Err;
    }
    EXPECT_FALSE(fs::exists("-"));
}

// A device that takes nothing: every command that writes through a descriptor fails, and says
// why.
TEST(CommandOutput, AFullDeviceFailsEveryCommand) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "this system has no /dev/full";
    for (const Writer& writer : Writers) {
        if (std::string(writer.Name) == "convert")
            continue;
        const CliRun run = Command(writer.Command, writer.Args(Dome, "/dev/full"));
        EXPECT_EQ(run.Code, CliFailed) << writer.Name;
        EXPECT_NE(run.Err.find("error: /dev/full: cannot write: No space left on device\n"),
                  std::string::npos)
            << writer.Name << ": " << run.Err;
        // An output put in place by renaming a finished file over it would have turned the device
        // into a regular file.
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

// The disk fills after the first 100 bytes of any file.
long FullAfter100(int fd, const char* data, std::size_t size) {
    struct stat info {};
    ::fstat(fd, &info);
    // The limit is read from the file's own size and not from a counter, so each new file gets its
    // own 100 bytes and nothing needs resetting between commands.
    if (info.st_size >= 100) {
        errno = ENOSPC;
        return -1;
    }
    // Cannot underflow after the check above. Offered 250 bytes for an empty file, this writes 100
    // and returns 100, a short write; when the caller offers the other 150, the size is 100 and
    // the call fails with ENOSPC.
    const std::size_t room = static_cast<std::size_t>(100 - info.st_size);
    return static_cast<long>(::write(fd, data, size < room ? size : room));
}

TEST(CommandOutput, OnAFullDiskEveryCommandLeavesTheOldOutputWhole) {
    CTempFolder folder("output-full");
    const WriteBytesCall previous = SetWriteBytesCall(FullAfter100);
    for (const Writer& writer : Writers) {
        const std::string out = folder.File(std::string("old.") + writer.Name + ".json");
        folder.Write(fs::path(out).filename().string(), "the old output");
        const CliRun run = Command(writer.Command, writer.Args(Dome, out));
        EXPECT_EQ(run.Code, CliFailed) << writer.Name;
        EXPECT_NE(run.Err.find("error: " + out + ": cannot write: No space left on device\n"),
                  std::string::npos)
            << run.Err;
        EXPECT_EQ(folder.Read(fs::path(out).filename().string()), "the old output");
    }
    // The replaced call would otherwise stay in force for later tests. The loop uses EXPECT and
    // not ASSERT, which would return from the test before this line.
    SetWriteBytesCall(previous);
    // The names are expected in alphabetical order, not in the order of Writers, and no partly
    // written file may remain beside them.
    EXPECT_EQ(
        folder.Entries(),
        (std::vector<std::string>{"old.convert.json", "old.export-dxf.json", "old.export-pdf.json",
                                  "old.export-svg.json", "old.print.json", "old.render.json"}));
}

TEST(CommandOutput, AReadOnlyOutputIsRefusedAndKept) {
    CTempFolder folder("output-read-only");
    for (const Writer& writer : Writers) {
        const std::string name = std::string("kept.") + writer.Name + ".tir";
        folder.Write(name, "read-only");
        // The mode alone does not protect the file from being replaced: a rename over it needs
        // write permission on the folder, not on the file.
        ASSERT_EQ(::chmod(folder.File(name).c_str(), 0444), 0);
        const CliRun run = Command(writer.Command, writer.Args(Dome, folder.File(name)));
        EXPECT_EQ(run.Code, CliFailed) << writer.Name;
        EXPECT_NE(
            run.Err.find("error: " + folder.File(name) + ": cannot write: the file is read-only\n"),
            std::string::npos)
            << run.Err;
        EXPECT_EQ(folder.Read(name), "read-only");
    }
}

TEST(CommandOutput, APipeIsWrittenIntoAndStaysAPipe) {
    CTempFolder folder("output-pipe");
    const std::string pipe = folder.File("picture.png");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Nothing has the pipe open for reading yet. An ordinary open for writing would wait here for
    // a reader, so the command must notice this and return.
    const CliRun unread = Command(RunRenderCommand, {Dome, "-o", pipe, "--size", "64x64"});
    EXPECT_EQ(unread.Code, CliFailed);
    EXPECT_EQ(unread.Err, "error: " + pipe +
                              ": cannot write: no program is reading from this "
                              "pipe\n");
    // A picture this small fits in the pipe, so it is read once the command has written it.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets this end open before there is a writer; without it the open would wait for a
    // command that this same thread has yet to start. The descriptor stays open during the run, as
    // it is the reader the command needs.
    ASSERT_GE(reader, 0);
    const CliRun read = Command(RunRenderCommand, {Dome, "-o", pipe, "--size", "64x64"});
    std::string received;
    char buffer[4096];
    ssize_t got = 0;
    // Ends at 0, once the command has closed its end and the pipe is drained, or at -1 on an
    // error.
    while ((got = ::read(reader, buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<std::size_t>(got));
    ::close(reader);
    EXPECT_EQ(read.Code, CliOk) << read.Err;
    EXPECT_EQ(received.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_TRUE(fs::is_fifo(pipe));

    // The printed pattern likewise: refused, and the pipe is not replaced by a file.
    const std::string sheets = folder.File("pattern.pdf");
    ASSERT_EQ(::mkfifo(sheets.c_str(), 0600), 0);
    const CliRun pattern = Command(RunExportCommand, {Dome, "-o", sheets});
    EXPECT_EQ(pattern.Code, CliFailed);
    EXPECT_NE(pattern.Err.find("error: " + sheets +
                               ": cannot write: no program is reading from this pipe\n"),
              std::string::npos)
        << pattern.Err;
    EXPECT_TRUE(fs::is_fifo(sheets));
}

TEST(CommandInput, APipeOrADeviceIsRefusedAtOnce) {
    CTempFolder folder("input-pipe");
    const std::string pipe = folder.File("design.json");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Should a command wait on the pipe, this writer frees it, and it then fails differently.
    std::thread rescue([&] {
        // Waits until something opens the pipe for reading, which is a command that wrongly opens
        // it or the open at the end of the test.
        const int fd = ::open(pipe.c_str(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
    });
    // Reading /dev/zero never reaches an end. The link gives the device a design file's ending,
    // and the errors must name the link, not its target.
    fs::create_symlink("/dev/zero", folder.File("zero.tir"));
    const std::string notRegular =
        ": is not a regular file (a device, pipe or socket cannot be opened)\n";
    for (const std::string& input : {pipe, folder.File("zero.tir")}) {
        const CliRun info = Command(RunInfoCommand, {input});
        EXPECT_EQ(info.Code, CliFailed);
        EXPECT_EQ(info.Err, "error: " + input + notRegular);
        const CliRun print = Command(RunPrintCommand, {input, "-o", folder.File("out.pdf")});
        EXPECT_EQ(print.Err, "error: " + input + notRegular);
        const CliRun convert = Command(RunConvertCommand, {input, folder.File("out.tir")});
        EXPECT_EQ(convert.Err, "error: " + input + notRegular);
    }
    // Must come before the join: if no command opened the pipe, the thread is still waiting in its
    // own open and the join would hang. It is closed only after the join, so that a thread that is
    // late to reach its open still finds a reader.
    const int free = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    rescue.join();
    ::close(free);
    // Neither out.pdf nor out.tir was created, and the pipe and the link are still there.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"design.json", "zero.tir"}));
}

} // namespace
