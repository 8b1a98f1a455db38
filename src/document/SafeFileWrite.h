// Whole-file reading and a write that never damages the previous file: the bytes go to a
// temporary file in the same folder, which then replaces the target in one rename.
#pragma once

#include <cstdint>
#include <string>

// The largest file taken as an assembly. The largest assembly the readers accept fits well
// within it in either form, so every file the program writes can be read again.
constexpr std::uintmax_t LargestAssemblyFileBytes = std::uintmax_t(1) << 28;

// False, with error naming the file and the reason, when path cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Writes bytes to path through a temporary file beside it. On any failure the temporary file is
// removed, the previous file is untouched, and error names the file and the reason.
bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string& error);
