// The drawing surface the core draws on: the screen, an off-screen image or a printed page.
// Coordinates are whole device pixels; colours are COLORREF values (red in the low byte).
#pragma once

#include "platform/ColorRef.h"

#include <string>
#include <vector>

struct DcPoint {
    int X = 0;
    int Y = 0;
};

struct DcRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

// Text alignment flags for DrawText.
enum DcTextFlags : unsigned {
    DT_LEFT_ = 0x0,
    DT_CENTER_ = 0x1,
    DT_RIGHT_ = 0x2,
    DT_NOCLIP_ = 0x100,
    DT_CALCRECT_ = 0x400,
};

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // A pen of the given width (0 draws one pixel wide) and colour; a null pen draws no outline.
    virtual void SelectPen(int width, COLORREF color) = 0;
    virtual void SelectNullPen() = 0;
    virtual void SelectBrush(COLORREF color) = 0;
    virtual void SelectNullBrush() = 0;

    virtual void Polygon(const std::vector<DcPoint>& points) = 0;
    virtual void Polyline(const std::vector<DcPoint>& points) = 0;
    virtual void Rectangle(const DcRect& rect) = 0;
    virtual void FillRect(const DcRect& rect, COLORREF color) = 0;

    virtual void SetTextColor(COLORREF color) = 0;
    // Draws text in rect with DcTextFlags; with DT_CALCRECT_ nothing is drawn and rect is set to
    // the size the text needs. Returns the height of the text.
    virtual int DrawText(const std::string& text, DcRect& rect, unsigned flags) = 0;
    virtual DcPoint MeasureText(const std::string& text) = 0;

    virtual void SetClipRect(const DcRect& rect) = 0;
    virtual void ExcludeClipRect(const DcRect& rect) = 0;
    virtual void ResetClip() = 0;
};
