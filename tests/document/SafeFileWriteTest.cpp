// Reading and replacing files: only regular files are read, and never waited on; a replace keeps
// the old file whole through any failure, keeps its mode from the first byte, refuses a
// read-only file, and writes straight into a device or a pipe instead of replacing it.
#include "document/SafeFileWrite.h"
#include "support/TirBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

// Opens the pipe for writing from another thread: a reader that waits for a writer is freed,
// so a read that blocks ends with the wrong answer instead of hanging the test. Release() lets
// the thread end when nobody ever opened the pipe for reading.
class CPipeRescue {
public:
    explicit CPipeRescue(std::string path) : Path(std::move(path)) {
        Thread = std::thread([this] {
            const int fd = ::open(Path.c_str(), O_WRONLY);
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~CPipeRescue() {
        const int fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK);
        Thread.join();
        if (fd >= 0)
            ::close(fd);
    }

private:
    std::string Path;
    std::thread Thread;
};

TEST(ReadWholeFile, RefusesAnythingButARegularFileAtOnce) {
    CTempFolder folder("read-kinds");
    ASSERT_EQ(::mkfifo(folder.File("pipe.tir").c_str(), 0600), 0);
    fs::create_directory(folder.File("folder.tir"));
    fs::create_symlink("/dev/zero", folder.File("zero.tir"));
    fs::create_symlink(folder.File("pipe.tir"), folder.File("link-to-pipe.json"));
    const std::string notRegular =
        ": is not a regular file (a device, pipe or socket cannot be opened)";
    struct Row {
        std::string Path, Error;
    };
    const std::vector<Row> rows = {
        {folder.File("pipe.tir"), folder.File("pipe.tir") + notRegular},
        {folder.File("link-to-pipe.json"), folder.File("link-to-pipe.json") + notRegular},
        {"/dev/zero", "/dev/zero" + notRegular},
        {folder.File("zero.tir"), folder.File("zero.tir") + notRegular},
        {"/dev/null", "/dev/null" + notRegular},
        {folder.File("folder.tir"), folder.File("folder.tir") + ": is a folder, not a file"},
        {folder.File("missing.tir"), folder.File("missing.tir") + ": No such file or directory"},
    };
    CPipeRescue rescue(folder.File("pipe.tir"));
    for (const Row& row : rows) {
        std::string bytes = "kept", error;
        EXPECT_FALSE(ReadWholeFile(row.Path, bytes, error)) << row.Path;
        EXPECT_EQ(error, row.Error);
        EXPECT_EQ(bytes, "kept");
    }
    std::string bytes, error;
    folder.Write("real.tir", std::string("a\0b", 3));
    fs::create_symlink(folder.File("real.tir"), folder.File("link.tir"));
    ASSERT_TRUE(ReadWholeFile(folder.File("link.tir"), bytes, error)) << error;
    EXPECT_EQ(bytes, std::string("a\0b", 3));
}

TEST(WriteFileReplacing, WritesIntoAPipeThatIsReadAndRefusesOneThatIsNot) {
    CTempFolder folder("write-pipe");
    const std::string pipe = folder.File("out.pdf");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string error;
    // Nobody reads: refused at once, rather than waiting for ever.
    EXPECT_FALSE(WriteFileReplacing(pipe, "bytes", error));
    EXPECT_EQ(error, pipe + ": cannot write: no program is reading from this pipe");

    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // More than a pipe holds, so the writer has to wait for the reader as a pipe's writer does.
    const std::string big(300000, 'x');
    std::string received;
    std::atomic<bool> writerDone{false};
    // Reads whatever has come until the writer is done and nothing more is there.
    std::thread drain([&] {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(reader, buffer, sizeof buffer);
            if (got > 0)
                received.append(buffer, static_cast<std::size_t>(got));
            else if (writerDone)
                break;
            else
                std::this_thread::yield();
        }
    });
    EXPECT_TRUE(WriteFileReplacing(pipe, big, error)) << error;
    writerDone = true;
    drain.join();
    ::close(reader);
    EXPECT_EQ(received, big);
    EXPECT_TRUE(S_ISFIFO(ModeOf(pipe)));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.pdf"});
}

TEST(WriteFileReplacing, WritesIntoADeviceAndLeavesItADevice) {
    CTempFolder folder("write-device");
    // Device nodes of our own, so that a fault can never replace the system's.
    if (::mknod(folder.File("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        ::mknod(folder.File("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
    std::string error;
    EXPECT_TRUE(WriteFileReplacing(folder.File("null"), "picture", error)) << error;
    EXPECT_FALSE(WriteFileReplacing(folder.File("full"), "picture", error));
    EXPECT_EQ(error, folder.File("full") + ": cannot write: No space left on device");
    for (const char* name : {"null", "full"})
        EXPECT_TRUE(S_ISCHR(ModeOf(folder.File(name)))) << name;
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"full", "null"}));
}

TEST(WriteFileReplacing, ADescriptorsNameWritesThroughTheDescriptorAsItWasOpened) {
    CTempFolder folder("write-descriptor");
    folder.Write("log.pdf", "earlier ");
    ino_t before = 0;
    {
        struct stat info {};
        ASSERT_EQ(::stat(folder.File("log.pdf").c_str(), &info), 0);
        before = info.st_ino;
    }
    // As a shell's ">>" opens it: the bytes go at the end, the file stays the same file.
    const int appended = ::open(folder.File("log.pdf").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(appended, 0);
    std::string error;
    for (const std::string& name :
         {"/dev/fd/" + std::to_string(appended), "/proc/self/fd/" + std::to_string(appended)})
        EXPECT_TRUE(WriteFileReplacing(name, "pages ", error)) << name << ": " << error;
    ::close(appended);
    EXPECT_EQ(folder.Read("log.pdf"), "earlier pages pages ");
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("log.pdf").c_str(), &info), 0);
    EXPECT_EQ(info.st_ino, before);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"log.pdf"});
}

TEST(WriteFileReplacing, ALinkToNothingYetMakesTheFileItNamesAndStaysALink) {
    CTempFolder folder("write-dangling");
    fs::create_directory(folder.File("designs"));
    fs::create_symlink("designs/new.tir", folder.File("link.tir"));
    fs::create_symlink("link.tir", folder.File("second.tir"));
    std::string error;
    ASSERT_TRUE(WriteFileReplacing(folder.File("second.tir"), "design", error)) << error;
    EXPECT_EQ(folder.Read("designs/new.tir"), "design");
    EXPECT_TRUE(fs::is_symlink(folder.File("link.tir")));
    EXPECT_TRUE(fs::is_symlink(folder.File("second.tir")));
    // A link that leads nowhere a file can be made is refused, and stays as it was.
    fs::create_symlink("/proc/self/fd/999999", folder.File("closed.pdf"));
    EXPECT_FALSE(WriteFileReplacing(folder.File("closed.pdf"), "pages", error));
    EXPECT_TRUE(fs::is_symlink(folder.File("closed.pdf")));
    fs::create_symlink("loop.tir", folder.File("loop.tir"));
    EXPECT_FALSE(WriteFileReplacing(folder.File("loop.tir"), "x", error));
    EXPECT_EQ(error, folder.File("loop.tir") + ": cannot write: Too many levels of symbolic links");
    EXPECT_TRUE(fs::is_symlink(folder.File("loop.tir")));
}

TEST(WriteFileReplacing, RefusesAReadOnlyFileByItsModeAndNamesIt) {
    CTempFolder folder("write-read-only");
    for (mode_t mode : {0444, 0400, 0}) {
        folder.Write("design.tir", "the user's design");
        ASSERT_EQ(::chmod(folder.File("design.tir").c_str(), mode), 0);
        std::string error;
        EXPECT_FALSE(WriteFileReplacing(folder.File("design.tir"), "new", error)) << mode;
        EXPECT_EQ(error, folder.File("design.tir") + ": cannot write: the file is read-only");
        EXPECT_EQ(ModeOf(folder.File("design.tir")) & 0777, mode);
        ::chmod(folder.File("design.tir").c_str(), 0600);
        EXPECT_EQ(folder.Read("design.tir"), "the user's design");
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"design.tir"});
    }
}

// Write calls for the tests: the first FailAt bytes go out, then the disk is full. Each call
// also notes the mode the file being written has at that moment.
long FailAt = 0;
long WrittenSoFar = 0;
std::vector<mode_t> ModesSeen;

long FailingWrite(int fd, const char* data, std::size_t size) {
    struct stat info {};
    if (::fstat(fd, &info) == 0)
        ModesSeen.push_back(info.st_mode & 07777);
    if (WrittenSoFar >= FailAt) {
        errno = ENOSPC;
        return -1;
    }
    // Short writes on the way, as a real disk may give them.
    const long room = FailAt - WrittenSoFar;
    const long written = static_cast<long>(std::min<std::size_t>(size, std::min(room, 7L)));
    const long done = static_cast<long>(::write(fd, data, static_cast<std::size_t>(written)));
    if (done > 0)
        WrittenSoFar += done;
    return done;
}

class CFailingWrites {
public:
    explicit CFailingWrites(long failAt) {
        FailAt = failAt;
        WrittenSoFar = 0;
        ModesSeen.clear();
        Previous = SetWriteBytesCall(FailingWrite);
    }
    ~CFailingWrites() { SetWriteBytesCall(Previous); }

private:
    WriteBytesCall Previous;
};

TEST(WriteFileReplacing, AWriteThatFailsAtAnyByteLeavesTheOldFileWhole) {
    CTempFolder folder("write-fails");
    const std::string bytes(1000, 'n');
    for (long failAt : {0L, 1L, 7L, 500L, 999L}) {
        folder.Write("design.tir", "old design");
        CFailingWrites failing(failAt);
        std::string error;
        EXPECT_FALSE(WriteFileReplacing(folder.File("design.tir"), bytes, error)) << failAt;
        EXPECT_EQ(error, folder.File("design.tir") + ": cannot write: No space left on device");
        EXPECT_EQ(folder.Read("design.tir"), "old design") << failAt;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"design.tir"}) << failAt;
    }
    CFailingWrites enough(1000);
    std::string error;
    EXPECT_TRUE(WriteFileReplacing(folder.File("design.tir"), bytes, error)) << error;
    EXPECT_EQ(folder.Read("design.tir"), bytes);
}

// Bytes made while they are written: many small pieces and pieces larger than any buffer come
// out whole and in order, through a named or an unnamed temporary file, onto an old file or a new
// one.
TEST(WriteFileReplacingFrom, PiecesOfAnySizeComeOutWholeAndInOrder) {
    CTempFolder folder("write-from");
    std::string expected;
    const auto source = [&expected](const ByteSink& put) {
        expected.clear();
        // Sizes from one byte to three megabytes (each size some times over), each piece of its
        // own letter.
        const std::pair<std::size_t, int> runs[] = {
            {1, 300}, {7, 300}, {std::size_t(1) << 20, 2}, {0, 3}, {std::size_t(3) << 20, 1},
            {5, 9}};
        for (const auto& [size, times] : runs)
            for (int copy = 0; copy < times; ++copy) {
                const std::string piece(size, static_cast<char>('a' + (expected.size() % 26)));
                expected += piece;
                if (!put(piece.data(), piece.size()))
                    return false;
            }
        return true;
    };
    const bool before = SetUnnamedTemporaryFiles(true);
    for (bool unnamed : {true, false}) {
        SetUnnamedTemporaryFiles(unnamed);
        for (bool old : {true, false}) {
            SCOPED_TRACE(std::to_string(unnamed) + " " + std::to_string(old));
            std::error_code ignored;
            fs::remove(folder.File("pattern.svg"), ignored);
            if (old)
                folder.Write("pattern.svg", "old pattern");
            std::string error;
            ASSERT_TRUE(WriteFileReplacingFrom(folder.File("pattern.svg"), source, error)) << error;
            EXPECT_GT(expected.size(), std::size_t(4) << 20);
            EXPECT_TRUE(folder.Read("pattern.svg") == expected);
            EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pattern.svg"});
        }
    }
    SetUnnamedTemporaryFiles(before);
}

// A source that gives up half way (a pattern that cannot be printed) replaces nothing, leaves no
// temporary file, and leaves the reason to the source: error stays empty.
TEST(WriteFileReplacingFrom, ASourceThatGivesUpReplacesNothing) {
    CTempFolder folder("write-from-gives-up");
    const std::string half(3 << 20, 'h');
    const auto source = [&half](const ByteSink& put) {
        put(half.data(), half.size());
        put("tail", 4);
        return false;
    };
    const bool before = SetUnnamedTemporaryFiles(true);
    for (bool unnamed : {true, false}) {
        SetUnnamedTemporaryFiles(unnamed);
        for (bool old : {true, false}) {
            SCOPED_TRACE(std::to_string(unnamed) + " " + std::to_string(old));
            std::error_code ignored;
            fs::remove(folder.File("pattern.svg"), ignored);
            if (old)
                folder.Write("pattern.svg", "old pattern");
            std::string error = "stale";
            EXPECT_FALSE(WriteFileReplacingFrom(folder.File("pattern.svg"), source, error));
            EXPECT_EQ(error, "");
            EXPECT_EQ(folder.Entries(),
                      old ? std::vector<std::string>{"pattern.svg"} : std::vector<std::string>{});
            if (old)
                EXPECT_EQ(folder.Read("pattern.svg"), "old pattern");
        }
    }
    SetUnnamedTemporaryFiles(before);
}

// A write that fails in the middle of a long stream tells the source to stop (put answers false
// from then on, and no later byte is written) and is reported as the write's failure.
TEST(WriteFileReplacingFrom, AFailedWriteStopsTheSourceAndIsTold) {
    CTempFolder folder("write-from-fails");
    folder.Write("pattern.svg", "old pattern");
    const std::string piece(100000, 'p');
    int refusedAfter = -1;
    int offered = 0;
    const auto source = [&](const ByteSink& put) {
        for (offered = 0; offered < 100; ++offered)
            if (!put(piece.data(), piece.size())) {
                refusedAfter = offered;
                // A source that goes on regardless is refused every time.
                EXPECT_FALSE(put(piece.data(), piece.size()));
                return false;
            }
        return true;
    };
    CFailingWrites failing(1500000);
    std::string error;
    EXPECT_FALSE(WriteFileReplacingFrom(folder.File("pattern.svg"), source, error));
    EXPECT_EQ(error, folder.File("pattern.svg") + ": cannot write: No space left on device");
    // The first failing write comes once more than 1.5 MB has been gathered and handed on.
    EXPECT_GE(refusedAfter, 15);
    EXPECT_LT(refusedAfter, 30);
    EXPECT_EQ(folder.Read("pattern.svg"), "old pattern");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pattern.svg"});
}

// A write that never gets on: a few bytes go out, the test hears of it through a pipe, then the
// process waits for ever, as one does that is writing a large file when the user presses Ctrl+C
// or sends a kill.
int WritingNoticeFd = -1;
long StallingWrite(int fd, const char* data, std::size_t size) {
    const long done = static_cast<long>(::write(fd, data, std::min<std::size_t>(size, 3)));
    const char notice = 'w';
    (void)!::write(WritingNoticeFd, &notice, 1);
    for (;;)
        ::pause();
    return done;
}

// Whether this folder's file system has files without a name (O_TMPFILE).
bool HasUnnamedFiles(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

struct StopCase {
    // Whether the writer may use a file without a name.
    bool Unnamed;
    int Signal;
};

class WriteStoppedBySignal : public ::testing::TestWithParam<StopCase> {};

// A writing process stopped by Ctrl+C (SIGINT), a kill (SIGTERM), a closed terminal (SIGHUP) or,
// where the file system has files without a name, a kill that cannot be caught (SIGKILL) ends by
// that signal, and leaves the old file whole and no temporary file beside it: the named one is
// removed on the way out, the unnamed one never had a name. A new file is not made at all.
TEST_P(WriteStoppedBySignal, LeavesTheOldFileWholeAndNoTemporaryFile) {
    const StopCase c = GetParam();
    CTempFolder folder("write-signal-" + std::to_string(c.Unnamed) + "-" +
                       std::to_string(c.Signal));
    if (c.Unnamed && !HasUnnamedFiles(folder.Path.string()))
        GTEST_SKIP() << "this file system has no files without a name";
    folder.Write("design.tir", "old design");
    for (const char* name : {"design.tir", "new.tir"}) {
        SCOPED_TRACE(name);
        const std::string target = folder.File(name);
        int notice[2];
        ASSERT_EQ(::pipe(notice), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(notice[0]);
            WritingNoticeFd = notice[1];
            SetUnnamedTemporaryFiles(c.Unnamed);
            SetWriteBytesCall(StallingWrite);
            std::string error;
            WriteFileReplacing(target, std::string(1 << 20, 'n'), error);
            ::_exit(3);
        }
        ::close(notice[1]);
        // The child is writing once its first bytes are out.
        char heard = 0;
        EXPECT_EQ(::read(notice[0], &heard, 1), 1);
        ::close(notice[0]);
        if (!c.Unnamed) {
            // The named temporary file is there, with the bytes written so far.
            int temporaries = 0;
            for (const std::string& entry : folder.Entries())
                temporaries += entry != "design.tir";
            EXPECT_EQ(temporaries, 1);
        }
        ASSERT_EQ(::kill(child, c.Signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        if (WIFSIGNALED(status))
            EXPECT_EQ(WTERMSIG(status), c.Signal);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"design.tir"});
        EXPECT_EQ(folder.Read("design.tir"), "old design");
    }
}

INSTANTIATE_TEST_SUITE_P(WriteFileReplacing, WriteStoppedBySignal,
                         ::testing::Values(StopCase{false, SIGINT}, StopCase{false, SIGTERM},
                                           StopCase{false, SIGHUP}, StopCase{true, SIGINT},
                                           StopCase{true, SIGTERM}, StopCase{true, SIGKILL}));

// Both ways of writing give the whole file under its name, a new one or one replaced, and keep a
// link a link.
TEST(WriteFileReplacing, WithOrWithoutUnnamedFilesTheFileComesWhole) {
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed);
        const bool previous = SetUnnamedTemporaryFiles(unnamed);
        CTempFolder folder("write-ways-" + std::to_string(unnamed));
        std::string error;
        const std::string bytes(300000, 'x');
        ASSERT_TRUE(WriteFileReplacing(folder.File("new.tir"), bytes, error)) << error;
        EXPECT_EQ(folder.Read("new.tir"), bytes);
        ASSERT_TRUE(WriteFileReplacing(folder.File("new.tir"), "second", error)) << error;
        EXPECT_EQ(folder.Read("new.tir"), "second");
        ASSERT_EQ(::symlink("new.tir", folder.File("link.tir").c_str()), 0);
        ASSERT_TRUE(WriteFileReplacing(folder.File("link.tir"), "third", error)) << error;
        EXPECT_TRUE(fs::is_symlink(folder.File("link.tir")));
        EXPECT_EQ(folder.Read("new.tir"), "third");
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"link.tir", "new.tir"}));
        SetUnnamedTemporaryFiles(previous);
    }
}

TEST(WriteFileReplacing, TheTemporaryFileHasTheTargetsModeFromItsFirstByte) {
    CTempFolder folder("write-mode");
    const mode_t oldMask = ::umask(0);
    for (mode_t mode : {0600, 0640, 0664}) {
        folder.Write("private.tir", "old");
        ASSERT_EQ(::chmod(folder.File("private.tir").c_str(), mode), 0);
        CFailingWrites counting(1 << 20);
        std::string error;
        ASSERT_TRUE(WriteFileReplacing(folder.File("private.tir"), "secret design", error));
        ASSERT_FALSE(ModesSeen.empty());
        for (mode_t seen : ModesSeen)
            EXPECT_EQ(seen, mode);
        EXPECT_EQ(ModeOf(folder.File("private.tir")) & 07777, mode);
    }
    // A new file gets what the user's mask leaves of read and write for all.
    ::umask(027);
    std::string error;
    ASSERT_TRUE(WriteFileReplacing(folder.File("new.tir"), "design", error));
    EXPECT_EQ(ModeOf(folder.File("new.tir")) & 07777, 0640u);
    ::umask(oldMask);
}

// A small file system of its own, where the machine lets the test mount one.
class CSmallDisk {
public:
    explicit CSmallDisk(const CTempFolder& folder) : Path(folder.File("disk")) {
        fs::create_directory(Path);
        Mounted = ::mount("frustor-test", Path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                          "size=64k,mode=0700") == 0;
        Reason = Mounted ? "" : std::strerror(errno);
    }
    ~CSmallDisk() {
        if (Mounted)
            ::umount2(Path.c_str(), MNT_DETACH);
    }
    std::string Path;
    bool Mounted = false;
    std::string Reason;
};

TEST(WriteFileReplacing, OnAFullDiskTheOldFileStaysWholeAndNoTemporaryIsLeft) {
    CTempFolder folder("write-full-disk");
    CSmallDisk disk(folder);
    if (!disk.Mounted)
        GTEST_SKIP() << "cannot mount a small file system here (" << disk.Reason
                     << "); the failing write layer covers the same case";
    const std::string target = disk.Path + "/design.tir";
    std::string error;
    ASSERT_TRUE(WriteFileReplacing(target, std::string(20000, 'o'), error)) << error;
    // The old file and the new one together do not fit.
    EXPECT_FALSE(WriteFileReplacing(target, std::string(60000, 'n'), error));
    EXPECT_EQ(error, target + ": cannot write: No space left on device");
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(target, bytes, error));
    EXPECT_EQ(bytes, std::string(20000, 'o'));
    EXPECT_EQ(std::distance(fs::directory_iterator(disk.Path), fs::directory_iterator()), 1);
}

TEST(IsSameFile, KnowsAFileByDeviceAndInodeThroughAnyName) {
    CTempFolder folder("same-file");
    folder.Write("a.json", "{}");
    folder.Write("b.json", "{}");
    fs::create_hard_link(folder.File("a.json"), folder.File("hard.json"));
    fs::create_symlink("a.json", folder.File("soft.json"));
    EXPECT_TRUE(IsSameFile(folder.File("a.json"), folder.File("a.json")));
    EXPECT_TRUE(IsSameFile(folder.File("a.json"), folder.File("hard.json")));
    EXPECT_TRUE(IsSameFile(folder.File("soft.json"), folder.File("a.json")));
    EXPECT_TRUE(IsSameFile(folder.File("a.json"), folder.Path.string() + "/./a.json"));
    EXPECT_FALSE(IsSameFile(folder.File("a.json"), folder.File("b.json")));
    EXPECT_FALSE(IsSameFile(folder.File("a.json"), folder.File("missing.json")));
}

} // namespace
