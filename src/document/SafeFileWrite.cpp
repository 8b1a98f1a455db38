// File reading and replacing writes on the POSIX file calls, so that the kind of file, its mode
// and the moment it reaches the disk are all in our hands.
#include "document/SafeFileWrite.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

long SystemWrite(int fd, const char* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}

std::atomic<WriteBytesCall> WriteBytes{SystemWrite};
std::atomic<bool> UnnamedTemporaries{true};

// The temporary files being written now, for the signal handler that removes them when the
// program is interrupted or told to end: a fixed table of names, since a handler may neither
// allocate nor lock. A slot is Filling while its name is written and Live once it can be removed.
constexpr int MaxPendingTemporaries = 16;
enum : int { SlotFree = 0, SlotFilling = 1, SlotLive = 2 };
struct CPendingSlot {
    std::atomic<int> State{SlotFree};
    char Path[PATH_MAX];
};
CPendingSlot PendingTemporaries[MaxPendingTemporaries];
constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void RemoveTemporariesAndEnd(int signal) {
    for (CPendingSlot& slot : PendingTemporaries) {
        if (slot.State.load() == SlotLive)
            ::unlink(slot.Path);
    }
    // The program then ends as the signal would have ended it.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(signal, &plain, nullptr);
    ::raise(signal);
}

// Installed once, for each signal that would simply end the program: a handler of the
// program's own, or a signal it ignores, is left as it is.
void InstallTemporaryCleanup() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int signal : CleanedSignals) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
                (current.sa_flags & SA_SIGINFO) != 0)
                continue;
            struct sigaction cleanup {};
            cleanup.sa_handler = RemoveTemporariesAndEnd;
            sigemptyset(&cleanup.sa_mask);
            for (int other : CleanedSignals)
                sigaddset(&cleanup.sa_mask, other);
            ::sigaction(signal, &cleanup, nullptr);
        }
    });
}

// Holds a temporary file's name in the table from before the file exists until it is renamed
// or removed; a name too long for a slot, or a full table, is simply not held.
class CPendingTemporary {
public:
    explicit CPendingTemporary(const std::string& path) {
        InstallTemporaryCleanup();
        if (path.size() >= PATH_MAX)
            return;
        for (CPendingSlot& slot : PendingTemporaries) {
            int expected = SlotFree;
            if (slot.State.compare_exchange_strong(expected, SlotFilling)) {
                std::memcpy(slot.Path, path.c_str(), path.size() + 1);
                slot.State.store(SlotLive);
                Slot = &slot;
                return;
            }
        }
    }
    ~CPendingTemporary() { Release(); }
    CPendingTemporary(const CPendingTemporary&) = delete;
    CPendingTemporary& operator=(const CPendingTemporary&) = delete;
    // The file is gone under this name (renamed into place, or removed).
    void Release() {
        if (Slot != nullptr)
            Slot->State.store(SlotFree);
        Slot = nullptr;
    }

private:
    CPendingSlot* Slot = nullptr;
};

std::string Reason(int code) {
    return std::error_code(code, std::generic_category()).message();
}

fs::path TemporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::string name = "." + target.filename().string() + ".tmp-" +
                       std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ull) +
                       "-" + std::to_string(counter++);
    return target.parent_path() / name;
}

// Closes the descriptor on every way out.
class CFd {
public:
    explicit CFd(int fd) : Fd(fd) {}
    ~CFd() { Close(); }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return Fd; }
    bool Valid() const { return Fd >= 0; }
    // The result of close(2): a write the kernel deferred can fail only here.
    int Close() {
        if (Fd < 0)
            return 0;
        const int result = ::close(Fd);
        Fd = -1;
        return result;
    }

private:
    int Fd;
};

// 0 when every byte went out, else the errno of the failure.
int WriteAll(int fd, const char* data, std::size_t left) {
    const WriteBytesCall call = WriteBytes.load();
    while (left > 0) {
        const long written = call(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno != 0 ? errno : EIO;
        }
        if (written == 0)
            return ENOSPC;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

// What the source gave up with: not a fault of the file, so its own reason is the one told.
constexpr int SourceFailed = -1;

// The source's bytes onto fd, gathered into large writes: 0 when every byte went out, the errno
// of the first write that failed (after which the source is told no more is taken), or
// SourceFailed.
int WriteAllFrom(int fd, const ByteSource& source) {
    // Large enough that a file of hundreds of megabytes takes few calls, small enough to be
    // nothing beside what is written.
    constexpr std::size_t Gather = std::size_t(1) << 20;
    std::string buffer;
    int code = 0;
    const ByteSink put = [&](const char* data, std::size_t size) {
        if (code != 0)
            return false;
        if (buffer.size() + size > Gather && !buffer.empty()) {
            code = WriteAll(fd, buffer.data(), buffer.size());
            buffer.clear();
        }
        if (code == 0 && size >= Gather)
            code = WriteAll(fd, data, size);
        else if (code == 0)
            buffer.append(data, size);
        return code == 0;
    };
    const bool made = source(put);
    if (code == 0 && !buffer.empty())
        code = WriteAll(fd, buffer.data(), buffer.size());
    if (code != 0)
        return code;
    return made ? 0 : SourceFailed;
}

// "path: cannot write: reason", or nothing when the source failed and has said why itself.
std::string WriteError(const std::string& path, const std::string& what, int code) {
    if (code == SourceFailed)
        return std::string();
    return path + what + Reason(code != 0 ? code : EIO);
}

// Whether the mode bits let this process write the file. Root may write anything, so for it a
// file that nobody may write counts as read-only: the user made it so on purpose.
bool ModeAllowsWriting(const struct stat& info) {
    const uid_t user = ::geteuid();
    if (user == 0)
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (info.st_uid == user)
        return (info.st_mode & S_IWUSR) != 0;
    if (info.st_gid == ::getegid())
        return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

// A terminal, a device or a pipe takes the bytes as they come; there is nothing to replace.
bool WriteDirectly(const std::string& path, const struct stat& info, const ByteSource& source,
                   std::string& error) {
    // Opening a pipe for writing without waiting fails when nothing reads from it.
    CFd fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid()) {
        const int code = errno;
        if (code == ENXIO && S_ISFIFO(info.st_mode))
            error = path + ": cannot write: no program is reading from this pipe";
        else
            error = path + ": cannot write: " + Reason(code);
        return false;
    }
    // Now that a reader is there, writes may wait for it like any other.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags != -1)
        ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    int code = WriteAllFrom(fd.Get(), source);
    if (fd.Close() != 0 && code == 0)
        code = errno;
    if (code != 0) {
        error = WriteError(path, ": cannot write: ", code);
        return false;
    }
    return true;
}

// The descriptor a name such as /dev/stdout or /dev/fd/3 stands for in this process, or -1. The
// shell opened it as the user asked (to replace or to append), so it is written as it is.
int OpenDescriptorNamed(const std::string& path) {
    int fd = -1;
    if (path == "/dev/stdout")
        fd = 1;
    else if (path == "/dev/stderr")
        fd = 2;
    for (const char* folder : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::string prefix = folder;
        if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size())
            continue;
        const std::string number = path.substr(prefix.size());
        if (number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        fd = std::stoi(number);
    }
    if (fd < 0)
        return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY)
        return -1;
    return fd;
}

void SyncFolder(const fs::path& folder) {
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    CFd fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot flush a folder; the rename itself has been done either way.
    if (fd.Valid())
        ::fsync(fd.Get());
}

// What a replacing write puts where: the name asked for (for messages), the file it leads to,
// and what that file was.
struct CReplaceTarget {
    const std::string& Path;
    const fs::path& Target;
    bool Exists;
    const struct stat& Existing;
    mode_t Mode;
};

// Gives a new file the mode and owner of the file it replaces; 0, or the errno of the failure.
int TakeOverModeAndOwner(int fd, const CReplaceTarget& replace) {
    if (!replace.Exists)
        return 0;
    // The mask of new files may have taken bits the old file had.
    if (::fchmod(fd, replace.Mode) != 0)
        return errno;
    // Root saving another user's file leaves it theirs; others cannot and need not.
    if (replace.Existing.st_uid != ::geteuid() || replace.Existing.st_gid != ::getegid())
        (void)::fchown(fd, replace.Existing.st_uid, replace.Existing.st_gid);
    return 0;
}

// The bytes through a temporary file with a name beside the target, renamed onto it at the end.
// A signal that would end the program removes the file on its way out; only a kill that cannot
// be caught (SIGKILL) or a crash leaves it behind.
bool WriteThroughNamedFile(const CReplaceTarget& replace, const ByteSource& source,
                           std::string& error) {
    const fs::path temporary = TemporaryBeside(replace.Target);
    // Named before the file exists, so that Ctrl+C or a kill at any moment leaves nothing.
    CPendingTemporary pending(temporary.string());
    CFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replace.Mode));
    if (!fd.Valid()) {
        error = replace.Path + ": cannot write: " + Reason(errno);
        return false;
    }
    auto fail = [&](const std::string& what, int code) {
        fd.Close();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        error = WriteError(replace.Path, what, code);
        return false;
    };
    if (const int code = TakeOverModeAndOwner(fd.Get(), replace); code != 0)
        return fail(": cannot write: ", code);
    if (const int code = WriteAllFrom(fd.Get(), source); code != 0)
        return fail(": cannot write: ", code);
    if (::fsync(fd.Get()) != 0)
        return fail(": cannot write: ", errno);
    if (fd.Close() != 0)
        return fail(": cannot write: ", errno);
    if (::rename(temporary.c_str(), replace.Target.c_str()) != 0)
        return fail(": cannot replace the file: ", errno);
    pending.Release();
    SyncFolder(replace.Target.parent_path());
    return true;
}

// Gives the unnamed file open on fd the name path: 0, or the errno of the failure (EEXIST when
// path is taken).
int LinkUnnamedFile(int fd, const fs::path& path) {
    char procName[64];
    std::snprintf(procName, sizeof procName, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, procName, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int code = errno;
    if (code == EEXIST)
        return code;
    // Without /proc, a process allowed to search any folder may link the descriptor itself.
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    return code;
}

enum class UnnamedOutcome { Done, Failed, Unavailable };

// The bytes through a file without a name in the target's folder (O_TMPFILE), given a name only
// once it is whole: a kill of any kind while it is written leaves nothing beside the target,
// since the system frees a file nobody named as soon as its last descriptor closes. A new target
// is linked in under its own name at once; an existing one is replaced by a rename from a name
// that lives only between the link and the rename. Unavailable when the file system has no
// unnamed files or cannot link one in: the named temporary file then does the work.
UnnamedOutcome WriteThroughUnnamedFile(const CReplaceTarget& replace, const ByteSource& source,
                                       std::string& error) {
    const fs::path folder =
        replace.Target.parent_path().empty() ? fs::path(".") : replace.Target.parent_path();
    CFd fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, replace.Mode));
    if (!fd.Valid())
        return UnnamedOutcome::Unavailable;
    auto fail = [&](const std::string& what, int code) {
        error = WriteError(replace.Path, what, code);
        return UnnamedOutcome::Failed;
    };
    if (const int code = TakeOverModeAndOwner(fd.Get(), replace); code != 0)
        return fail(": cannot write: ", code);
    if (const int code = WriteAllFrom(fd.Get(), source); code != 0)
        return fail(": cannot write: ", code);
    if (::fsync(fd.Get()) != 0)
        return fail(": cannot write: ", errno);
    if (!replace.Exists) {
        const int code = LinkUnnamedFile(fd.Get(), replace.Target);
        if (code == 0) {
            if (fd.Close() != 0) {
                const int closeCode = errno;
                ::unlink(replace.Target.c_str());
                return fail(": cannot write: ", closeCode);
            }
            SyncFolder(replace.Target.parent_path());
            return UnnamedOutcome::Done;
        }
        // A file that came under the name meanwhile is replaced as any other would be.
        if (code != EEXIST)
            return UnnamedOutcome::Unavailable;
    }
    const fs::path temporary = TemporaryBeside(replace.Target);
    CPendingTemporary pending(temporary.string());
    if (LinkUnnamedFile(fd.Get(), temporary) != 0)
        return UnnamedOutcome::Unavailable;
    auto failNamed = [&](const std::string& what, int code) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return fail(what, code);
    };
    if (fd.Close() != 0)
        return failNamed(": cannot write: ", errno);
    if (::rename(temporary.c_str(), replace.Target.c_str()) != 0)
        return failNamed(": cannot replace the file: ", errno);
    pending.Release();
    SyncFolder(replace.Target.parent_path());
    return UnnamedOutcome::Done;
}

} // namespace

WriteBytesCall SetWriteBytesCall(WriteBytesCall call) {
    return WriteBytes.exchange(call != nullptr ? call : SystemWrite);
}

bool SetUnnamedTemporaryFiles(bool allowed) {
    return UnnamedTemporaries.exchange(allowed);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    error.clear();
    struct stat info {};
    // Looked at before opening, so that no device is ever opened just to be refused.
    if (::stat(path.c_str(), &info) != 0) {
        error = path + ": " + Reason(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + ": is not a regular file (a device, pipe or socket cannot be opened)";
        return false;
    }
    // Without waiting, in case the name now leads somewhere else: a pipe would wait for a
    // writer for ever.
    CFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid()) {
        error = path + ": " + Reason(errno);
        return false;
    }
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + ": is not a regular file (a device, pipe or socket cannot be opened)";
        return false;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > LargestAssemblyFileBytes) {
        error = path + ": too large for an assembly";
        return false;
    }
    std::string read;
    read.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = path + ": read error: " + Reason(errno);
            return false;
        }
        if (got == 0)
            break;
        read.append(buffer, static_cast<std::size_t>(got));
        if (read.size() > LargestAssemblyFileBytes) {
            error = path + ": too large for an assembly";
            return false;
        }
    }
    bytes = std::move(read);
    return true;
}

bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& error) {
    return WriteFileReplacingFrom(
        path, [&bytes](const ByteSink& put) { return put(bytes.data(), bytes.size()); }, error);
}

bool WriteFileReplacingFrom(const std::string& path, const ByteSource& source, std::string& error) {
    error.clear();
    if (const int fd = OpenDescriptorNamed(path); fd >= 0) {
        if (const int code = WriteAllFrom(fd, source); code != 0) {
            error = WriteError(path, ": cannot write: ", code);
            return false;
        }
        return true;
    }
    std::error_code ec;
    fs::path target(path);
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        error = path + ": cannot replace the file: " + Reason(EISDIR);
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode))
        return WriteDirectly(path, existing, source, error);
    if (exists && !ModeAllowsWriting(existing)) {
        error = path + ": cannot write: the file is read-only";
        return false;
    }
    // Saving through a link writes the file it points to and keeps the link, also when that
    // file does not exist yet: the link itself is never replaced.
    for (int hops = 0; fs::is_symlink(target, ec); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec || hops >= 40) {
            error = path + ": cannot write: " + Reason(ELOOP);
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    // A file that already exists keeps who may read and write it from the first byte on; the
    // temporary file is never more open than the file it replaces.
    const mode_t mode = exists ? (existing.st_mode & 0777) : 0666;
    const CReplaceTarget replace{path, target, exists, existing, mode};
    if (UnnamedTemporaries.load()) {
        const UnnamedOutcome outcome = WriteThroughUnnamedFile(replace, source, error);
        if (outcome != UnnamedOutcome::Unavailable)
            return outcome == UnnamedOutcome::Done;
    }
    return WriteThroughNamedFile(replace, source, error);
}

bool IsSameFile(const std::string& first, const std::string& second) {
    struct stat a {
    }, b{};
    if (::stat(first.c_str(), &a) != 0 || ::stat(second.c_str(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

FileStamp StampOfFile(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.Exists = true;
    stamp.Device = static_cast<std::uint64_t>(st.st_dev);
    stamp.Inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.Size = static_cast<std::uint64_t>(st.st_size);
    stamp.ModifiedNs =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}
