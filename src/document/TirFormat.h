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
// The desktop program refuses a file of a version it cannot read, and keeps running.
inline constexpr const char* LaterVersionRefused =
    "This document was created by a later\r\nversion of Frustor and cannot be opened.";
inline constexpr const char* NotADocumentRefused =
    "This file is not a Frustor document\r\n(or it is damaged) and cannot be opened.";
// Later versions of the format count up from 8; a first word far past that is another kind of
// file (a ZIP archive's "PK" reads as 67324752).
inline constexpr int LatestPlausibleVersion = 99;
} // namespace TirMessages

constexpr int TirCurrentVersion = 7;
constexpr std::size_t TirHeaderSize = 44;
constexpr std::size_t TirRecordSize = 72;
constexpr std::size_t TirOldRecordSize = 68;

struct TirReadResult {
    int Version = 0;
    // The message the user sees about the file's version: empty for version 7.
    std::string VersionMessage;
    // The version lies outside 4 to 7: the desktop program refuses the file, the CLI fails.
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
