// A DeviceContext that keeps a list of what was drawn instead of drawing: the core's drawings
// are tested through it without any window.
#pragma once

#include "platform/DeviceContext.h"

#include <memory>
#include <string>
#include <vector>

enum class DcOp {
    SelectPen,
    SelectNullPen,
    SelectBrush,
    SelectTranslucentBrush,
    SelectNullBrush,
    SelectFont,
    SaveState,
    RestoreState,
    Polygon,
    Polyline,
    Rectangle,
    FillRect,
    DrawEdge,
    SetTextColor,
    DrawText,
    SetClipRect,
    ExcludeClipRect,
    ResetClip,
    CreateCompatible,
    CopyFrom,
    CreateOverlay,
    DrawSurface,
};

// One call, with the pen and brush that were selected when it was made.
struct DcCall {
    DcOp Op = DcOp::Polygon;
    std::vector<DcPoint> Points;
    DcRect Rect;
    COLORREF Color = 0;
    int Width = 0;
    unsigned Flags = 0;
    unsigned Sides = 0;
    std::string Text;
    // Pen and brush in force; -1 for a null pen or brush.
    long long PenColor = 0;
    int PenWidth = 1;
    long long BrushColor = 0;
    // 255 for an opaque brush.
    int BrushAlpha = 255;
};

class CRecordingDeviceContext : public DeviceContext {
public:
    explicit CRecordingDeviceContext(bool printing = false) : Printing(printing) {}

    bool IsPrinting() const override { return Printing; }
    int PixelsPerInchX() const override { return DpiX; }
    int PixelsPerInchY() const override { return DpiY; }

    void SelectPen(int width, COLORREF color, DcPenStyle style = DcPenStyle::Solid) override;
    void SelectNullPen() override;
    void SelectBrush(COLORREF color) override;
    void SelectTranslucentBrush(COLORREF color, int alpha) override;
    void SelectNullBrush() override;
    void SelectFont(int height, bool bold = false, const std::string& family = "") override;
    void SaveState() override;
    void RestoreState() override;

    using DeviceContext::Polygon;
    using DeviceContext::Polyline;
    void Polygon(const DcPoint* points, int count) override;
    void Polyline(const DcPoint* points, int count) override;
    void Rectangle(const DcRect& rect) override;
    void FillRect(const DcRect& rect, COLORREF color) override;
    void DrawEdge(const DcRect& rect, unsigned edge, unsigned sides) override;

    void SetTextColor(COLORREF color) override;
    int DrawText(const std::string& text, DcRect& rect, unsigned flags) override;
    DcPoint MeasureText(const std::string& text) override;

    void SetClipRect(const DcRect& rect) override;
    void ExcludeClipRect(const DcRect& rect) override;
    void ResetClip() override;

    std::unique_ptr<DeviceContext> CreateCompatible(int width, int height) override;
    void CopyFrom(DeviceContext& source, const DcRect& rect) override;
    std::unique_ptr<DeviceContext> CreateOverlay(int width, int height) override;
    // Recorded with the rectangle the surface covers here.
    void DrawSurface(DeviceContext& source, int x, int y) override;

    // The calls of one kind, in order.
    std::vector<DcCall> CallsOf(DcOp op) const;

    std::vector<DcCall> Calls;
    bool Printing = false;
    int DpiX = 96;
    int DpiY = 96;
    // Text measures: each character this wide, every line this high.
    int CharWidth = 8;
    int LineHeight = 16;
    // When false, CreateCompatible gives none.
    bool OffscreenAvailable = true;
    // The calls of the off-screen surfaces this one made, once copied back with CopyFrom or
    // placed with DrawSurface.
    std::vector<DcCall> CopiedCalls;
    // The size a surface made by CreateCompatible or CreateOverlay was made with.
    int SurfaceWidth = 0;
    int SurfaceHeight = 0;

private:
    struct State {
        long long PenColor;
        int PenWidth;
        long long BrushColor;
        int BrushAlpha;
    };
    DcCall Record(DcOp op) const;
    long long PenColor = 0;
    int PenWidth = 1;
    long long BrushColor = Rgb(255, 255, 255);
    int BrushAlpha = 255;
    std::vector<State> Saved;
};
