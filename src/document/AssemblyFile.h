// Opening and saving an assembly file: the .tir form, or the JSON form for a name ending in
// ".json". Used by the document and by frustor-cli.
#pragma once

#include "model/Assembly.h"

#include <string>
#include <vector>

struct AssemblyFileResult {
    int Version = 0;
    // The message the user sees about an older or unknown .tir version; empty otherwise.
    std::string VersionMessage;
    // The .tir version lies outside 4 to 7: the file is refused.
    bool VersionUnsupported = false;
    // Why the open or save failed, naming the file.
    std::string Error;
};

// The forms an assembly is stored in, in one table read by the document, the command line and
// the file dialogs: a file's form is the one its ending names.
enum class AssemblyForm { Tir, Json };

struct CAssemblyFormat {
    AssemblyForm Id;
    // Lower case, with the dot: ".tir".
    const char* Ending;
    // The file dialogs' filter; nullptr for a form the dialogs do not offer.
    const char* DialogFilter;
};

// The native form first: what the dialogs offer and a saved name is given when it has no ending.
const std::vector<CAssemblyFormat>& AssemblyFormats();
const CAssemblyFormat& NativeAssemblyFormat();
// The form whose ending path has (any letter case), or nullptr.
const CAssemblyFormat* AssemblyFormatOfPath(const std::string& path);
// True when path names a JSON assembly (ends in ".json", any letter case).
bool IsJsonAssemblyPath(const std::string& path);
// True when path names a .tir assembly (ends in ".tir", any letter case).
bool IsTirAssemblyPath(const std::string& path);
// True when path names an assembly in either form.
bool IsAssemblyPath(const std::string& path);
// ".tir or .json", for usage lines.
std::string AssemblyEndingsText();
// "'path' ends neither in .tir nor in .json": why a name is no assembly's.
std::string NotAnAssemblyPath(const std::string& path);

// Reads path into assembly; on failure assembly is untouched and result.Error is set.
bool ReadAssemblyFile(const std::string& path, Assembly& assembly, AssemblyFileResult& result);
// Writes assembly to path (JSON for ".json", else .tir version 7) without ever leaving a
// damaged or partial file behind. An assembly holding a number that is not finite is not written
// (the readers would refuse the file): false, and what was at path stays.
bool WriteAssemblyFile(const std::string& path, const Assembly& assembly, std::string& error);
