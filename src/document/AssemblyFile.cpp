// Assembly files by name.
#include "document/AssemblyFile.h"

#include "document/AssemblyCheck.h"
#include "document/AssemblyJson.h"
#include "document/SafeFileWrite.h"
#include "document/TirFormat.h"

#include <cctype>

namespace {

bool EndsWithNoCase(const std::string& text, const std::string& ending) {
    if (text.size() < ending.size())
        return false;
    const std::size_t start = text.size() - ending.size();
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[start + i])) != ending[i])
            return false;
    }
    return true;
}

} // namespace

bool IsJsonAssemblyPath(const std::string& path) {
    return EndsWithNoCase(path, ".json");
}

bool IsTirAssemblyPath(const std::string& path) {
    return EndsWithNoCase(path, ".tir");
}

bool IsAssemblyPath(const std::string& path) {
    return IsTirAssemblyPath(path) || IsJsonAssemblyPath(path);
}

bool ReadAssemblyFile(const std::string& path, Assembly& assembly, AssemblyFileResult& result) {
    result = AssemblyFileResult();
    std::string bytes;
    if (!ReadWholeFile(path, bytes, result.Error))
        return false;
    if (IsJsonAssemblyPath(path)) {
        std::string error;
        if (!ReadAssemblyJson(bytes, assembly, error)) {
            result.Error = path + ": " + error;
            return false;
        }
        result.Version = TirCurrentVersion;
        return true;
    }
    TirReadResult tir;
    const bool ok = ReadTir(bytes, assembly, tir);
    result.Version = tir.Version;
    result.VersionMessage = tir.VersionMessage;
    result.VersionUnsupported = tir.VersionUnsupported;
    if (!ok)
        result.Error = path + ": " + tir.Error;
    return ok;
}

bool WriteAssemblyFile(const std::string& path, const Assembly& assembly, std::string& error) {
    // A file the readers would refuse is never written; the old one stays as it was.
    if (!CheckAssemblyToWrite(assembly, error)) {
        error = path + ": " + error;
        return false;
    }
    const std::string bytes =
        IsJsonAssemblyPath(path) ? WriteAssemblyJson(assembly) : WriteTir(assembly);
    return WriteFileReplacing(path, bytes, error);
}
