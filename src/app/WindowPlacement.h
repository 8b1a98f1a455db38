// Where the main window and each new document window go: the arithmetic alone, so it can be
// checked against any screen size.
#pragma once

#include "platform/DeviceContext.h"

#include <string>

namespace PlacementKeys {
inline constexpr const char* Section = "Main Window";
inline constexpr const char* Position = "Position";
inline constexpr const char* Default = "0, 0, 0, 0";
} // namespace PlacementKeys

// Reads "left, top, right, bottom". False (and all zero) unless four integers are there.
bool ParseWindowPosition(const std::string& text, DcRect& rect);
std::string FormatWindowPosition(const DcRect& rect);

struct MainWindowPlacement {
    // True: the system chooses the position, and only Width and Height apply.
    bool SystemPosition = true;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// The main window's first placement from the stored position text. fullWidth and fullHeight are
// the desktop's full-screen client area, screenWidth and screenHeight its resolution.
MainWindowPlacement RestoreMainWindow(const std::string& stored, int fullWidth, int fullHeight,
                                      int screenWidth, int screenHeight);

// The process-wide offsets at which new document windows are stacked.
class CDocumentCascade {
public:
    // Advances to the next offset: (5, 24), (10, 48), ... (50, 240), then (5, 24) again.
    void Advance(int& x, int& y);
    void Reset() { OffsetX = OffsetY = 0; }

private:
    int OffsetX = 0;
    int OffsetY = 0;
};

// A new document window's frame. frame is its outer rectangle in its own client coordinates
// (left and top are minus the border widths); the result, relative to the document area, puts
// the frame's client area at the next cascade offset and gives it the smallest usable size.
DcRect PlaceDocumentFrame(DcRect frame, CDocumentCascade& cascade);
