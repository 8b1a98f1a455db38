// Colours as 32-bit COLORREF values: red in the low byte, then green, then blue.
#pragma once

#include <cstdint>

using COLORREF = std::uint32_t;

constexpr COLORREF Rgb(int red, int green, int blue) {
    return static_cast<COLORREF>(red & 0xff) | (static_cast<COLORREF>(green & 0xff) << 8) |
           (static_cast<COLORREF>(blue & 0xff) << 16);
}
constexpr int RedOf(COLORREF c) {
    return static_cast<int>(c & 0xff);
}
constexpr int GreenOf(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xff);
}
constexpr int BlueOf(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xff);
}

constexpr COLORREF DefaultTierColor = Rgb(192, 192, 192);
constexpr COLORREF DefaultHighlightColor = Rgb(255, 255, 0);
