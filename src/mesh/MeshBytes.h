// Little-endian numbers and short decimal text for the 3D writers, whatever the machine's byte
// order and the user's locale.
#pragma once

#include "render3d/3DPoint.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

inline void AppendUint32(std::string& bytes, std::uint32_t value) {
    for (int k = 0; k < 4; ++k)
        bytes.push_back(static_cast<char>((value >> (8 * k)) & 0xff));
}

inline void AppendFloat(std::string& bytes, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendUint32(bytes, bits);
}

inline void AppendPoint(std::string& bytes, const C3DPoint& p) {
    AppendFloat(bytes, static_cast<float>(p.x));
    AppendFloat(bytes, static_cast<float>(p.y));
    AppendFloat(bytes, static_cast<float>(p.z));
}

// The shortest text that reads back as the same single-precision number, with '.' always.
inline void AppendNumber(std::string& text, double value) {
    char digits[32];
    auto result = std::to_chars(digits, digits + sizeof digits, static_cast<float>(value));
    text.append(digits, result.ptr);
}
