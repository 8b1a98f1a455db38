// DeviceContext on a QPainter: a widget, an image or a printer page. Drawing is aliased so that
// pixels land where the integer coordinates say.
#pragma once

#include "platform/DeviceContext.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>
#include <unordered_map>
#include <vector>

class QtDeviceContext : public DeviceContext {
public:
    // Draws with painter, which must stay active while this exists; printing marks a print job
    // or preview page. The painter is set to the surface defaults (black pen, white brush).
    explicit QtDeviceContext(QPainter& painter, bool printing = false);
    // An off-screen surface of its own, width x height, filled white.
    QtDeviceContext(int width, int height);
    // An off-screen surface on the given image, which keeps its contents.
    explicit QtDeviceContext(std::unique_ptr<QImage> image);
    ~QtDeviceContext() override;

    // The off-screen image (null for a surface on an outside painter). The painter is ended
    // first, so the surface draws nothing afterwards.
    const QImage& Image();
    QPainter& Painter() { return *ActivePainter; }

    bool IsPrinting() const override { return Printing; }
    int PixelsPerInchX() const override;
    int PixelsPerInchY() const override;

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
    void DrawSurface(DeviceContext& source, int x, int y) override;

    static QColor ToQColor(COLORREF color);

private:
    struct State {
        bool HasBrush;
        COLORREF BrushColor;
        int BrushAlpha;
        COLORREF TextColor;
        bool Clipped;
        QRegion Clip;
        std::size_t PreservedCount;
    };
    // On an image of its own, an excluded rectangle is kept as a copy of its pixels and put
    // back when the exclusion ends, instead of clipping every later fill against a region: the
    // same picture, at the cost of a plain rectangular clip.
    struct Preserved {
        QRect Area;
        QImage Pixels;
    };
    void PutBackPreserved(std::size_t keep);
    void SetDefaults();
    void BeginOwnImage();
    const QPoint* ToQPoints(const DcPoint* points, int count);

    std::unique_ptr<QImage> OwnImage;
    // Hands its image back for the next off-screen surface of the same size when destroyed.
    bool RecycleImage = false;
    std::unique_ptr<QPainter> OwnPainter;
    QPainter* ActivePainter = nullptr;
    bool Printing = false;
    bool HasBrush = true;
    COLORREF BrushColor = Rgb(255, 255, 255);
    int BrushAlpha = 255;
    COLORREF TextColor = 0;
    bool Clipped = false;
    QRegion Clip;
    std::vector<State> Saved;
    std::vector<Preserved> Kept;
    std::vector<QPoint> PointBuffer;
    std::unordered_map<COLORREF, QBrush> Brushes;
};
