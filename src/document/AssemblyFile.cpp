// Assembly files by name.
#include "document/AssemblyFile.h"

#include "document/AssemblyCheck.h"
#include "document/AssemblyJson.h"
#include "document/SafeFileWrite.h"
#include "document/TirFormat.h"

#include "units/FileEndings.h"

// Chooses an assembly's storage form from the ending of its path and carries whole files between
// disk and an Assembly. The lookups and the texts about endings draw on one static table, whose
// first row is the native form. Reading and writing ask only whether the path is a JSON one, so a
// path with an unknown ending is handled as .tir. Callers that want such names refused must test
// the path first.
const std::vector<CAssemblyFormat>& AssemblyFormats() {
    static const std::vector<CAssemblyFormat> formats = {
        {AssemblyForm::Tir, ".tir", "TierInfo (*.tir)"},
        {AssemblyForm::Json, ".json", nullptr},
    };
    return formats;
}

const CAssemblyFormat& NativeAssemblyFormat() {
    return AssemblyFormats().front();
}

// The pointer leads into the static table, so it stays valid and must not be freed.
const CAssemblyFormat* AssemblyFormatOfPath(const std::string& path) {
    for (const CAssemblyFormat& format : AssemblyFormats()) {
        if (HasFileEnding(path, format.Ending))
            return &format;
    }
    return nullptr;
}

bool IsJsonAssemblyPath(const std::string& path) {
    const CAssemblyFormat* format = AssemblyFormatOfPath(path);
    return format != nullptr && format->Id == AssemblyForm::Json;
}

bool IsTirAssemblyPath(const std::string& path) {
    const CAssemblyFormat* format = AssemblyFormatOfPath(path);
    return format != nullptr && format->Id == AssemblyForm::Tir;
}

bool IsAssemblyPath(const std::string& path) {
    return AssemblyFormatOfPath(path) != nullptr;
}

namespace {

std::vector<std::string> AssemblyEndings() {
    std::vector<std::string> endings;
    for (const CAssemblyFormat& format : AssemblyFormats())
        endings.push_back(format.Ending);
    return endings;
}

} // namespace

std::string AssemblyEndingsText() {
    return OrList(AssemblyEndings());
}

std::string NotAnAssemblyPath(const std::string& path) {
    const std::vector<std::string> endings = AssemblyEndings();
    std::string why = "'" + path + "' ends neither";
    // The first ending follows "neither" and later ones add "nor", so a new table row lengthens
    // the sentence without a change here.
    for (std::size_t k = 0; k < endings.size(); ++k)
        why += (k == 0 ? " in " : " nor in ") + endings[k];
    return why;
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
        // The JSON reader accepts no version but this one, so a successful read implies it.
        result.Version = TirCurrentVersion;
        return true;
    }
    TirReadResult tir;
    const bool ok = ReadTir(bytes, assembly, tir);
    // Copied before ok is looked at, so that a refused file still reports its version and the
    // message about it.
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
    // The complete contents are built in memory before the file at path is touched.
    const std::string bytes =
        IsJsonAssemblyPath(path) ? WriteAssemblyJson(assembly) : WriteTir(assembly);
    return WriteFileReplacing(path, bytes, error);
}
