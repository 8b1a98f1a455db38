// Whole-file reading and a write that never damages the previous file: the bytes go to a
// temporary file in the same folder, which then replaces the target in one rename.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The largest file taken as an assembly. The largest assembly the readers accept fits well
// within it in either form, so every file the program writes can be read again.
constexpr std::uintmax_t LargestAssemblyFileBytes = std::uintmax_t(1) << 28;

// False, with error naming the file and the reason, when path cannot be read. Only a regular
// file is read: a folder, a device or a pipe is refused at once, without waiting on it.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes bytes to path through a temporary file in its folder, created with the target's mode and
// flushed to the disk (with its folder) before it replaces the target. Where the file system
// allows, the temporary file has no name until it is whole (O_TMPFILE, then linked in), so that
// not even a kill that cannot be caught leaves a partial file beside the target. A target that
// exists and is no regular file (a terminal, a device, a pipe) is written directly instead, and a
// pipe nobody reads from is refused rather than waited on. A name of a descriptor the process has
// open for writing (/dev/stdout, /dev/fd/N) is written through that descriptor, as the shell
// opened it. A read-only target is refused. On any
// failure the temporary file is removed, the previous file is untouched, and error names the
// file and the reason. So it is when the program is stopped half way by SIGINT, SIGTERM, SIGHUP
// or SIGQUIT that would simply end it: the first write puts a handler on each of them that
// removes the temporary files being written and then ends the program by the same signal.
bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& error);

// Takes the next bytes of a file being written; false once a write has failed, after which no
// more is taken.
using ByteSink = std::function<bool(const char* data, std::size_t size)>;
// Hands a file's bytes to put in order, as they are made, so that a large file is never held
// whole; false when it gives up, having set its own reason where its caller can read it.
using ByteSource = std::function<bool(const ByteSink& put)>;

// WriteFileReplacing for bytes made while they are written. The file is replaced only when the
// source has given all of them; when the source gives up, nothing is replaced, the temporary file
// is removed and error is left empty for the source's own reason.
bool WriteFileReplacingFrom(const std::string& path, const ByteSource& source, std::string& error);

// True when both paths exist and are the same file (the same device and inode), whatever names
// or links lead to them.
bool IsSameFile(const std::string& first, const std::string& second);

// What a file on disk is at one moment: a change by another program (a copy over it, a rename
// onto its name) changes at least one of these.
struct FileStamp {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    bool operator==(const FileStamp& other) const {
        return Exists == other.Exists && Device == other.Device && Inode == other.Inode &&
               Size == other.Size && ModifiedNs == other.ModifiedNs;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
FileStamp StampOfFile(const std::string& path);

// The call through which every written byte goes, as write(2) answers: the count written, or -1
// with errno set. Tests put one in its place that fails at a chosen byte; the previous call is
// returned, and nullptr restores the system's.
using WriteBytesCall = long (*)(int fd, const char* data, std::size_t size);
WriteBytesCall SetWriteBytesCall(WriteBytesCall call);
// Whether writes may use a temporary file without a name (true at start); tests turn it off to
// try the named temporary file that serves where the file system has none. The previous value
// is returned.
bool SetUnnamedTemporaryFiles(bool allowed);
