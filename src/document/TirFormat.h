// The .tir assembly file: a flat little-endian stream of a version number, the assembly-wide
// fields and the tier records. Version 7 is written; versions 4 to 7 are read.
#pragma once

#include "model/Assembly.h"

#include <cstddef>
#include <string>

namespace TirMessages {
inline constexpr const char* LaterVersion =
    "This document was created by a later\r\nversion of Frustor. App will terminate.";
inline constexpr const char* IncompatibleVersion =
    "This document was created by an\r\nincompatible version of Frustor.\r\nApp will terminate.";
inline constexpr const char* EarlierVersion = "This document was created by an earlier version "
                                              "of Frustor.\r\nYou can reformat it by clicking "
                                              "File->Save.";
inline constexpr const char* UnexpectedEnd = "unexpected end of file";
} // namespace TirMessages

constexpr int TirCurrentVersion = 7;
constexpr std::size_t TirHeaderSize = 44;
constexpr std::size_t TirRecordSize = 72;
constexpr std::size_t TirOldRecordSize = 68;

struct TirReadResult {
    int Version = 0;
    // The message the user sees about the file's version: empty for version 7.
    std::string VersionMessage;
    // The version lies outside 4 to 7: the program shows VersionMessage and then closes.
    bool VersionUnsupported = false;
    // Why the read failed: "unexpected end of file", or "damaged file: ...".
    std::string Error;
};

// Reads a whole file's bytes into assembly. On failure assembly is left untouched and
// result.Error says why. The tiers, stretch values and the five flags are replaced; the colours
// of the assembly (TierColor, HighlightColor) are not part of the file and are kept.
bool ReadTir(const std::string& bytes, Assembly& assembly, TirReadResult& result);

// The version-7 bytes of assembly: 44 + 72 bytes per tier.
std::string WriteTir(const Assembly& assembly);
