// The JSON text form of an assembly, for designs kept in version control or made by scripts:
// {"format":"frustor-assembly","version":7, the stretch values and flags, "tiers":[...]} with
// tier 0 (the bottom) first. Doubles are written so that they read back to the same value.
#pragma once

#include "model/Assembly.h"

#include <nlohmann/json.hpp>

#include <string>

inline constexpr const char* AssemblyJsonFormat = "frustor-assembly";

// "#rrggbb".
std::string ColorToHex(COLORREF color);
// False unless text is exactly "#" and six hexadecimal digits.
bool ColorFromHex(const std::string& text, COLORREF& color);

nlohmann::ordered_json TierToJson(const Tier& tier);
nlohmann::ordered_json AssemblyToJson(const Assembly& assembly);
// The text of a file: the JSON form, indented, with a final newline.
std::string WriteAssemblyJson(const Assembly& assembly);

// Reads the JSON form into assembly with the same checks as the .tir reader. Unknown keys are
// ignored; a tier without all of its computed values is read as unsolved; the stretch values,
// the flags and a tier's colour may be left out and then take their new-document values. On
// failure assembly is left untouched and error says why and where.
bool ReadAssemblyJson(const std::string& text, Assembly& assembly, std::string& error);
