// File reading and replacing writes, with std::filesystem only.
#include "document/SafeFileWrite.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Files larger than this are no assembly: a million tiers are 72 MB as .tir, some 250 MB as
// JSON.
constexpr std::uintmax_t LargestReadFile = LargestAssemblyFileBytes;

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

} // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    error.clear();
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + Reason(errno != 0 ? errno : ENOENT);
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > LargestReadFile) {
        error = path + ": too large for an assembly";
        return false;
    }
    std::string read;
    // Known sizes are taken at once: growing by doubling would hold up to twice the file.
    if (!ec)
        read.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        read.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (read.size() > LargestReadFile) {
            error = path + ": too large for an assembly";
            return false;
        }
    }
    if (in.bad()) {
        error = path + ": read error";
        return false;
    }
    bytes = std::move(read);
    return true;
}

bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& error) {
    error.clear();
    std::error_code ec;
    fs::path target(path);
    // Saving through a link writes the file it points to and keeps the link.
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    const fs::path temporary = TemporaryBeside(target);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = path + ": cannot write: " + Reason(errno != 0 ? errno : EACCES);
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            const int code = errno;
            out.close();
            fs::remove(temporary, ec);
            error = path + ": cannot write: " + Reason(code != 0 ? code : EIO);
            return false;
        }
        out.close();
        if (out.fail()) {
            fs::remove(temporary, ec);
            error = path + ": cannot write: " + Reason(EIO);
            return false;
        }
    }
    // A file that already exists keeps who may read and write it.
    const fs::file_status existing = fs::status(target, ec);
    if (!ec && fs::exists(existing))
        fs::permissions(temporary, existing.permissions(), fs::perm_options::replace, ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        error = path + ": cannot replace the file: " + ec.message();
        return false;
    }
    return true;
}
