// The recording surface.
#include "platform/RecordingDeviceContext.h"

// Drawing calls become DcCall entries appended to Calls, stamped by Record with the pen and brush
// in force, so a shape's colours can be checked without replaying the selections before it. The
// selecting methods change that state before they record, so their own entry already shows the new
// one. Font, text colour and clipping are not tracked as state and appear just as calls.
// Off-screen surfaces keep their own list, which is copied into CopiedCalls when they are copied
// back or placed.
DcCall CRecordingDeviceContext::Record(DcOp op) const {
    DcCall call;
    call.Op = op;
    call.PenColor = PenColor;
    call.PenWidth = PenWidth;
    call.BrushColor = BrushColor;
    call.BrushAlpha = BrushAlpha;
    return call;
}

void CRecordingDeviceContext::SelectPen(int width, COLORREF color, DcPenStyle) {
    PenColor = color;
    // The state holds the width as drawn, at least 1, while Width below keeps the number asked
    // for: a pen of width 0 is recorded with PenWidth 1 and Width 0.
    PenWidth = width < 1 ? 1 : width;
    DcCall call = Record(DcOp::SelectPen);
    call.Color = color;
    call.Width = width;
    Calls.push_back(call);
}

void CRecordingDeviceContext::SelectNullPen() {
    // A COLORREF is unsigned, so -1 in the wider signed field cannot be mistaken for a colour.
    PenColor = -1;
    Calls.push_back(Record(DcOp::SelectNullPen));
}

void CRecordingDeviceContext::SelectBrush(COLORREF color) {
    BrushColor = color;
    BrushAlpha = 255;
    DcCall call = Record(DcOp::SelectBrush);
    call.Color = color;
    Calls.push_back(call);
}

void CRecordingDeviceContext::SelectTranslucentBrush(COLORREF color, int alpha) {
    BrushColor = color;
    // Clamped before it is recorded, and Width carries the clamped figure: an alpha of 300 shows
    // as 255.
    BrushAlpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    DcCall call = Record(DcOp::SelectTranslucentBrush);
    call.Color = color;
    call.Width = BrushAlpha;
    Calls.push_back(call);
}

void CRecordingDeviceContext::SelectNullBrush() {
    BrushColor = -1;
    BrushAlpha = 255;
    Calls.push_back(Record(DcOp::SelectNullBrush));
}

void CRecordingDeviceContext::SelectFont(int height, bool bold, const std::string& family) {
    DcCall call = Record(DcOp::SelectFont);
    call.Width = height;
    call.Flags = bold ? 1u : 0u;
    call.Text = family;
    Calls.push_back(call);
}

void CRecordingDeviceContext::SaveState() {
    Saved.push_back({PenColor, PenWidth, BrushColor, BrushAlpha});
    Calls.push_back(Record(DcOp::SaveState));
}

void CRecordingDeviceContext::RestoreState() {
    // Without a matching SaveState the pen and brush stay as they are, but the call is still
    // recorded.
    if (!Saved.empty()) {
        PenColor = Saved.back().PenColor;
        PenWidth = Saved.back().PenWidth;
        BrushColor = Saved.back().BrushColor;
        BrushAlpha = Saved.back().BrushAlpha;
        Saved.pop_back();
    }
    Calls.push_back(Record(DcOp::RestoreState));
}

void CRecordingDeviceContext::Polygon(const DcPoint* points, int count) {
    DcCall call = Record(DcOp::Polygon);
    // A null or empty list is recorded as a call without points, so it still shows up in Calls.
    if (points != nullptr && count > 0)
        call.Points.assign(points, points + count);
    Calls.push_back(call);
}

void CRecordingDeviceContext::Polyline(const DcPoint* points, int count) {
    DcCall call = Record(DcOp::Polyline);
    if (points != nullptr && count > 0)
        call.Points.assign(points, points + count);
    Calls.push_back(call);
}

void CRecordingDeviceContext::Rectangle(const DcRect& rect) {
    DcCall call = Record(DcOp::Rectangle);
    call.Rect = rect;
    Calls.push_back(call);
}

void CRecordingDeviceContext::FillRect(const DcRect& rect, COLORREF color) {
    DcCall call = Record(DcOp::FillRect);
    call.Rect = rect;
    call.Color = color;
    Calls.push_back(call);
}

void CRecordingDeviceContext::DrawEdge(const DcRect& rect, unsigned edge, unsigned sides) {
    DcCall call = Record(DcOp::DrawEdge);
    call.Rect = rect;
    call.Flags = edge;
    call.Sides = sides;
    Calls.push_back(call);
}

void CRecordingDeviceContext::SetTextColor(COLORREF color) {
    DcCall call = Record(DcOp::SetTextColor);
    call.Color = color;
    Calls.push_back(call);
}

int CRecordingDeviceContext::DrawText(const std::string& text, DcRect& rect, unsigned flags) {
    // Measuring leaves no entry in Calls. With the default measures, "abc" in a rectangle whose
    // Left is 10 gets Right = 10 + 3 * 8 = 34, and 16 is returned.
    if (flags & DT_CALCRECT_) {
        const DcPoint size = MeasureText(text);
        rect.Right = rect.Left + size.X;
        rect.Bottom = rect.Top + size.Y;
        return size.Y;
    }
    DcCall call = Record(DcOp::DrawText);
    call.Rect = rect;
    call.Flags = flags;
    call.Text = text;
    Calls.push_back(call);
    return LineHeight;
}

DcPoint CRecordingDeviceContext::MeasureText(const std::string& text) {
    // Depends on no font, just on the string's size in bytes, so the figures are the same on every
    // machine.
    return {static_cast<int>(text.size()) * CharWidth, LineHeight};
}

void CRecordingDeviceContext::SetClipRect(const DcRect& rect) {
    DcCall call = Record(DcOp::SetClipRect);
    call.Rect = rect;
    Calls.push_back(call);
}

void CRecordingDeviceContext::ExcludeClipRect(const DcRect& rect) {
    DcCall call = Record(DcOp::ExcludeClipRect);
    call.Rect = rect;
    Calls.push_back(call);
}

void CRecordingDeviceContext::ResetClip() {
    Calls.push_back(Record(DcOp::ResetClip));
}

std::unique_ptr<DeviceContext> CRecordingDeviceContext::CreateCompatible(int width, int height) {
    DcCall call = Record(DcOp::CreateCompatible);
    call.Rect = {0, 0, width, height};
    Calls.push_back(call);
    // The request is already recorded at this point, so a refused surface can be seen in Calls
    // too.
    if (!OffscreenAvailable || width <= 0 || height <= 0)
        return nullptr;
    auto surface = std::make_unique<CRecordingDeviceContext>(false);
    surface->CharWidth = CharWidth;
    surface->LineHeight = LineHeight;
    surface->SurfaceWidth = width;
    surface->SurfaceHeight = height;
    return surface;
}

std::unique_ptr<DeviceContext> CRecordingDeviceContext::CreateOverlay(int width, int height) {
    DcCall call = Record(DcOp::CreateOverlay);
    call.Rect = {0, 0, width, height};
    Calls.push_back(call);
    if (!OffscreenAvailable || width <= 0 || height <= 0)
        return nullptr;
    // Unlike a surface from CreateCompatible, an overlay takes over the printing flag and the
    // resolution, so a drawing sized in inches comes out the same on it.
    auto surface = std::make_unique<CRecordingDeviceContext>(Printing);
    surface->CharWidth = CharWidth;
    surface->LineHeight = LineHeight;
    surface->DpiX = DpiX;
    surface->DpiY = DpiY;
    surface->SurfaceWidth = width;
    surface->SurfaceHeight = height;
    return surface;
}

void CRecordingDeviceContext::DrawSurface(DeviceContext& source, int x, int y) {
    DcCall call = Record(DcOp::DrawSurface);
    auto* recording = dynamic_cast<CRecordingDeviceContext*>(&source);
    if (recording != nullptr) {
        // A 100 by 50 surface placed at (20, 30) is recorded as 20, 30, 120, 80. CopiedCalls is
        // replaced, not extended, so it holds the calls of the surface placed last.
        call.Rect = {x, y, x + recording->SurfaceWidth, y + recording->SurfaceHeight};
        CopiedCalls = recording->Calls;
    }
    Calls.push_back(call);
}

void CRecordingDeviceContext::CopyFrom(DeviceContext& source, const DcRect& rect) {
    DcCall call = Record(DcOp::CopyFrom);
    call.Rect = rect;
    Calls.push_back(call);
    if (auto* recording = dynamic_cast<CRecordingDeviceContext*>(&source))
        CopiedCalls = recording->Calls;
}

std::vector<DcCall> CRecordingDeviceContext::CallsOf(DcOp op) const {
    std::vector<DcCall> calls;
    for (const DcCall& call : Calls) {
        if (call.Op == op)
            calls.push_back(call);
    }
    return calls;
}
