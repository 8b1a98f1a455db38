// Main window and document window placement.
#include "app/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads one integer the way "%d" does: leading blanks, an optional sign, digits.
bool ReadInt(const char*& p, const char* end, int& value) {
    while (p < end && IsBlank(*p))
        ++p;
    if (p < end && *p == '+')
        ++p;
    auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc())
        return false;
    p = next;
    return true;
}

} // namespace

bool ParseWindowPosition(const std::string& text, DcRect& rect) {
    int v[4] = {0, 0, 0, 0};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (p >= end || *p != ',') {
                rect = {};
                return false;
            }
            ++p;
        }
        if (!ReadInt(p, end, v[i])) {
            rect = {};
            return false;
        }
    }
    rect = {v[0], v[1], v[2], v[3]};
    return true;
}

std::string FormatWindowPosition(const DcRect& rect) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d, %d, %d, %d", rect.Left, rect.Top, rect.Right,
                  rect.Bottom);
    return buffer;
}

MainWindowPlacement RestoreMainWindow(const std::string& stored, int fullWidth, int fullHeight,
                                      int screenWidth, int screenHeight) {
    DcRect r;
    // A text that does not hold four integers counts as nothing stored.
    ParseWindowPosition(stored, r);
    // Edges anywhere in the range of int have differences beyond it: the sizes are worked out
    // in a wider type, and a size that no window can have counts as nothing stored.
    long long left = r.Left, top = r.Top;
    const long long width = static_cast<long long>(r.Right) - r.Left;
    const long long height = static_cast<long long>(r.Bottom) - r.Top;
    if (r.Right > fullWidth || r.Bottom > fullHeight)
        left = top = 0;
    MainWindowPlacement placement;
    if (width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX) {
        // A size stored on a larger screen, or at another scale factor, is cut to the screen,
        // and a window that would then still stand outside it (more than a frame's border)
        // starts in the corner: its title bar is always within reach.
        constexpr long long Border = 16;
        const long long w = std::min<long long>(width, std::max(fullWidth, 1));
        const long long h = std::min<long long>(height, std::max(fullHeight, 1));
        if (left < -Border || top < -Border || left + w > fullWidth + Border ||
            top + h > fullHeight + Border)
            left = top = 0;
        placement.SystemPosition = false;
        placement.X = static_cast<int>(left);
        placement.Y = static_cast<int>(top);
        placement.Width = static_cast<int>(w);
        placement.Height = static_cast<int>(h);
    } else {
        placement.SystemPosition = true;
        placement.Width = static_cast<int>(static_cast<long long>(screenWidth) * 3 / 4);
        placement.Height = static_cast<int>(static_cast<long long>(screenHeight) * 3 / 4);
    }
    return placement;
}

void CDocumentCascade::Advance(int& x, int& y) {
    OffsetX += 5;
    OffsetY += 24;
    if (OffsetY > 240) {
        OffsetX = 5;
        OffsetY = 24;
    }
    x = OffsetX;
    y = OffsetY;
}

DcRect PlaceDocumentFrame(DcRect frame, CDocumentCascade& cascade) {
    if (frame.Width() < 500)
        frame.Right = frame.Left + 500;
    // Frames a little under the wanted height shrink to 410: windows of 410 to 449 pixels get
    // the same size as smaller ones.
    if (frame.Height() < 450)
        frame.Bottom = frame.Top + 410;
    int x = 0, y = 0;
    cascade.Advance(x, y);
    return {frame.Left + x, frame.Top + y, frame.Right + x, frame.Bottom + y};
}
