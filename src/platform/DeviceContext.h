// The drawing surface the core draws on: the screen, an off-screen image or a printed page.
// Coordinates are whole device pixels; colours are COLORREF values (red in the low byte).
// A new surface draws with a solid black pen one pixel wide and a solid white brush, black
// text, in the surface's default font, without clipping.
#pragma once

#include "platform/ColorRef.h"

#include <memory>
#include <string>
#include <vector>

struct DcPoint {
    int X = 0;
    int Y = 0;
};

inline bool operator==(const DcPoint& a, const DcPoint& b) {
    return a.X == b.X && a.Y == b.Y;
}

struct DcRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    // Left and top edges belong to the rectangle, right and bottom edges do not.
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

inline bool operator==(const DcRect& a, const DcRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// Text alignment flags for DrawText.
enum DcTextFlags : unsigned {
    DT_LEFT_ = 0x0,
    DT_CENTER_ = 0x1,
    DT_RIGHT_ = 0x2,
    DT_VCENTER_ = 0x4,
    DT_BOTTOM_ = 0x8,
    DT_SINGLELINE_ = 0x20,
    DT_NOCLIP_ = 0x100,
    DT_CALCRECT_ = 0x400,
};

// Which borders DrawEdge draws, and in which style.
enum DcEdgeFlags : unsigned {
    BDR_RAISEDOUTER_ = 0x1,
    BDR_SUNKENOUTER_ = 0x2,
    BDR_RAISEDINNER_ = 0x4,
    BDR_SUNKENINNER_ = 0x8,
    EDGE_BUMP_ = BDR_RAISEDOUTER_ | BDR_SUNKENINNER_,
    EDGE_ETCHED_ = BDR_SUNKENOUTER_ | BDR_RAISEDINNER_,
    EDGE_RAISED_ = BDR_RAISEDOUTER_ | BDR_RAISEDINNER_,
    EDGE_SUNKEN_ = BDR_SUNKENOUTER_ | BDR_SUNKENINNER_,
    BF_LEFT_ = 0x1,
    BF_TOP_ = 0x2,
    BF_RIGHT_ = 0x4,
    BF_BOTTOM_ = 0x8,
    BF_RECT_ = BF_LEFT_ | BF_TOP_ | BF_RIGHT_ | BF_BOTTOM_,
};

enum class DcPenStyle { Solid, Dash, Dot, DashDot };

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // True for a page of a print job or of a print preview.
    virtual bool IsPrinting() const = 0;
    // Device pixels per inch, across and down: what full-scale drawings on paper depend on.
    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;

    // A pen of the given width (0 and 1 draw one pixel wide) and colour; a null pen draws no
    // outline.
    virtual void SelectPen(int width, COLORREF color, DcPenStyle style = DcPenStyle::Solid) = 0;
    virtual void SelectNullPen() = 0;
    virtual void SelectBrush(COLORREF color) = 0;
    // A brush that lets what lies beneath show through: alpha 255 covers it as SelectBrush does,
    // 0 leaves it as it was, and between the two the colours are mixed in that proportion.
    virtual void SelectTranslucentBrush(COLORREF color, int alpha) = 0;
    virtual void SelectNullBrush() = 0;
    // A font of the given character height in pixels; 0 returns to the surface's default font.
    virtual void SelectFont(int height, bool bold = false, const std::string& family = "") = 0;
    // Keeps pen, brush, font, text colour and clipping, to be put back by RestoreState.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;

    // Filled with the brush (alternate fill rule) and outlined with the pen; the closing edge is
    // implied.
    virtual void Polygon(const DcPoint* points, int count) = 0;
    void Polygon(const std::vector<DcPoint>& points) {
        Polygon(points.data(), static_cast<int>(points.size()));
    }
    // Lines from point to point with the pen; nothing closes the figure.
    virtual void Polyline(const DcPoint* points, int count) = 0;
    void Polyline(const std::vector<DcPoint>& points) {
        Polyline(points.data(), static_cast<int>(points.size()));
    }
    // Outlined with the pen, filled with the brush; right and bottom are outside.
    virtual void Rectangle(const DcRect& rect) = 0;
    // Filled with colour, no outline; right and bottom are outside.
    virtual void FillRect(const DcRect& rect, COLORREF color) = 0;
    // A three-dimensional border of EDGE_/BDR_ style on the BF_ sides of rect.
    virtual void DrawEdge(const DcRect& rect, unsigned edge, unsigned sides) = 0;

    virtual void SetTextColor(COLORREF color) = 0;
    // Draws text in rect with DcTextFlags; with DT_CALCRECT_ nothing is drawn and rect's right
    // and bottom are set to the size the text needs. Returns the height of the text.
    virtual int DrawText(const std::string& text, DcRect& rect, unsigned flags) = 0;
    // Width and height of text in the current font.
    virtual DcPoint MeasureText(const std::string& text) = 0;

    // Drawing is limited to rect from now on (replacing any earlier clipping).
    virtual void SetClipRect(const DcRect& rect) = 0;
    // Takes rect out of the area that can be drawn on.
    virtual void ExcludeClipRect(const DcRect& rect) = 0;
    virtual void ResetClip() = 0;

    // An off-screen surface of the given size in the same format, to be drawn on and copied here
    // with CopyFrom in one block; none when it cannot be made.
    virtual std::unique_ptr<DeviceContext> CreateCompatible(int width, int height) = 0;
    // Copies rect of source, a surface made by CreateCompatible, to the same place here.
    virtual void CopyFrom(DeviceContext& source, const DcRect& rect) = 0;
    // An off-screen surface of the given size that starts clear, printing when this surface is:
    // placed with DrawSurface, only what was drawn on it covers what lies beneath. None when it
    // cannot be made.
    virtual std::unique_ptr<DeviceContext> CreateOverlay(int width, int height) = 0;
    // Places the whole of source, a surface made by CreateOverlay, with its top-left corner at
    // (x, y). The same surface placed on several pages of a document is stored there once.
    virtual void DrawSurface(DeviceContext& source, int x, int y) = 0;
};
