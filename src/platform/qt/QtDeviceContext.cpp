// The QPainter surface. A Windows-style rectangle covers left..right-1 and top..bottom-1 with
// its outline on the outermost pixels; QPainter's aliased one-pixel pen draws a rectangle's
// outline one pixel right of and below its corners, so the outline is drawn one smaller.
#include "platform/qt/QtDeviceContext.h"

#include <QFontMetrics>
#include <QPaintDevice>

namespace {

// Draws through a QPainter that is either borrowed from the caller or opened on an image the
// surface owns. Brush, text colour and clipping are mirrored in members beside the painter's own
// state, and SaveState and RestoreState move both together. A surface with its own image handles
// an excluded area by keeping its pixels and putting them back later; one on a borrowed painter
// narrows the clip region instead. Off-screen surfaces are drawn on, then handed to CopyFrom or
// DrawSurface, which put the kept pixels back before reading the image.
QRect ToQRect(const DcRect& rect) {
    return QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
}

Qt::PenStyle ToQtStyle(DcPenStyle style) {
    switch (style) {
    case DcPenStyle::Dash:
        return Qt::DashLine;
    case DcPenStyle::Dot:
        return Qt::DotLine;
    case DcPenStyle::DashDot:
        return Qt::DashDotLine;
    case DcPenStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

int AlignmentOf(unsigned flags) {
    int alignment = 0;
    // Centre wins when both centre and right are set. Left is the value 0 and cannot be tested
    // for, so it is what remains when neither is set; top works the same way below.
    if (flags & DT_CENTER_)
        alignment |= Qt::AlignHCenter;
    else if (flags & DT_RIGHT_)
        alignment |= Qt::AlignRight;
    else
        alignment |= Qt::AlignLeft;
    if (flags & DT_VCENTER_)
        alignment |= Qt::AlignVCenter;
    else if (flags & DT_BOTTOM_)
        alignment |= Qt::AlignBottom;
    else
        alignment |= Qt::AlignTop;
    if (flags & DT_NOCLIP_)
        alignment |= Qt::TextDontClip;
    if (flags & DT_SINGLELINE_)
        alignment |= Qt::TextSingleLine;
    return alignment;
}

// The greys of a three-dimensional border.
const QColor EdgeLight(227, 227, 227);
const QColor EdgeHighlight(255, 255, 255);
const QColor EdgeShadow(160, 160, 160);
const QColor EdgeDarkShadow(105, 105, 105);

// The image of the last off-screen surface, kept for the next one: a view redraws twenty times
// a second through a surface of the same size, and making and clearing a fresh window-sized
// image each time would cost more than drawing a small model. Only the user-interface thread
// draws.
std::unique_ptr<QImage>& SpareImage() {
    // Holds one image at most. CreateCompatible moves it out and the destructor moves one in, so
    // two living surfaces cannot share it.
    static std::unique_ptr<QImage> spare;
    return spare;
}

} // namespace

QColor QtDeviceContext::ToQColor(COLORREF color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

QtDeviceContext::QtDeviceContext(QPainter& painter, bool printing)
    : ActivePainter(&painter), Printing(printing) {
    // The painter is borrowed and must outlive this surface; its pen, brush and render hints are
    // replaced here.
    SetDefaults();
}

QtDeviceContext::QtDeviceContext(int width, int height)
    : OwnImage(std::make_unique<QImage>(width, height, QImage::Format_RGB32)) {
    if (!OwnImage->isNull())
        OwnImage->fill(Qt::white);
    BeginOwnImage();
}

// The pixels are taken as they are: CreateOverlay clears its image beforehand, while a recycled
// one still holds the last drawing.
QtDeviceContext::QtDeviceContext(std::unique_ptr<QImage> image) : OwnImage(std::move(image)) {
    BeginOwnImage();
}

// The painter object is made even for a null image, so ActivePainter always points at something;
// it is then inactive, which is what the Create methods check for.
void QtDeviceContext::BeginOwnImage() {
    OwnPainter = std::make_unique<QPainter>();
    if (!OwnImage->isNull())
        OwnPainter->begin(OwnImage.get());
    ActivePainter = OwnPainter.get();
    if (OwnPainter->isActive())
        SetDefaults();
}

QtDeviceContext::~QtDeviceContext() {
    // The painter has to let go of the image before the image is moved away or destroyed.
    if (OwnPainter && OwnPainter->isActive())
        OwnPainter->end();
    // Kept areas are dropped, not put back, since nobody can read the picture any more.
    Kept.clear();
    if (RecycleImage && OwnImage && !OwnImage->isNull())
        SpareImage() = std::move(OwnImage);
}

// Sets the painter's brush without touching HasBrush and BrushColor, so their initial values have
// to describe the same white brush; otherwise SelectBrush could skip a change that is needed.
void QtDeviceContext::SetDefaults() {
    ActivePainter->setRenderHint(QPainter::Antialiasing, false);
    ActivePainter->setRenderHint(QPainter::TextAntialiasing, false);
    QPen pen(Qt::black);
    pen.setWidth(0);
    ActivePainter->setPen(pen);
    ActivePainter->setBrush(QBrush(Qt::white));
    ActivePainter->setBackgroundMode(Qt::TransparentMode);
}

// Finishes the picture: once the painter is ended, nothing more can be drawn on this surface, and
// further calls return the same image. The reference is good only while the surface lives.
const QImage& QtDeviceContext::Image() {
    static const QImage none;
    if (!OwnImage)
        return none;
    // Has to come before the painter is ended, because an inactive painter can put nothing back
    // and the kept pixels would be dropped.
    PutBackPreserved(0);
    if (OwnPainter && OwnPainter->isActive())
        OwnPainter->end();
    return *OwnImage;
}

int QtDeviceContext::PixelsPerInchX() const {
    // An inactive painter has no device, and 96 stands in for its resolution.
    QPaintDevice* device = ActivePainter->device();
    return device ? device->logicalDpiX() : 96;
}

int QtDeviceContext::PixelsPerInchY() const {
    QPaintDevice* device = ActivePainter->device();
    return device ? device->logicalDpiY() : 96;
}

void QtDeviceContext::SelectPen(int width, COLORREF color, DcPenStyle style) {
    QPen pen(ToQColor(color));
    // Width 0 is Qt's cosmetic pen, one device pixel wide whatever scale the painter has.
    pen.setWidth(width <= 1 ? 0 : width);
    pen.setStyle(ToQtStyle(style));
    ActivePainter->setPen(pen);
}

void QtDeviceContext::SelectNullPen() {
    ActivePainter->setPen(Qt::NoPen);
}

void QtDeviceContext::SelectBrush(COLORREF color) {
    // Skips the painter when the brush is already in force. This holds only while the members
    // follow the painter's brush, so a lasting setBrush elsewhere has to update them too.
    if (HasBrush && BrushColor == color && BrushAlpha == 255)
        return;
    HasBrush = true;
    BrushColor = color;
    BrushAlpha = 255;
    // A shaded picture changes its brush at nearly every face but uses few colours: each brush
    // is made once per surface and shared after that.
    auto found = Brushes.find(color);
    if (found == Brushes.end())
        found = Brushes.emplace(color, QBrush(ToQColor(color))).first;
    ActivePainter->setBrush(found->second);
}

void QtDeviceContext::SelectTranslucentBrush(COLORREF color, int alpha) {
    alpha = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    // A fully opaque brush goes through the shared brushes; any other alpha gets a fresh brush and
    // stays out of that map, which is keyed by colour alone.
    if (alpha == 255) {
        SelectBrush(color);
        return;
    }
    HasBrush = true;
    BrushColor = color;
    BrushAlpha = alpha;
    QColor colour = ToQColor(color);
    colour.setAlpha(alpha);
    ActivePainter->setBrush(QBrush(colour));
}

void QtDeviceContext::SelectNullBrush() {
    // BrushColor may stay as it was: with HasBrush false, selecting the same colour again still
    // reaches the painter.
    HasBrush = false;
    BrushAlpha = 255;
    ActivePainter->setBrush(Qt::NoBrush);
}

void QtDeviceContext::SelectFont(int height, bool bold, const std::string& family) {
    QFont font;
    // For 0 or less the family and weight are ignored as well, leaving Qt's default font.
    if (height > 0) {
        if (!family.empty())
            font.setFamily(QString::fromStdString(family));
        font.setPixelSize(height);
        font.setBold(bold);
    }
    ActivePainter->setFont(font);
}

void QtDeviceContext::SaveState() {
    // The number of kept areas marks which exclusions are older than this save. With 2 at the save
    // and 5 at the restore, the last 3 are put back and the first 2 stay in force.
    Saved.push_back({HasBrush, BrushColor, BrushAlpha, TextColor, Clipped, Clip, Kept.size()});
    ActivePainter->save();
}

void QtDeviceContext::RestoreState() {
    if (Saved.empty())
        return;
    // A reference into Saved, so every field has to be read before pop_back.
    const State& state = Saved.back();
    PutBackPreserved(state.PreservedCount);
    HasBrush = state.HasBrush;
    BrushColor = state.BrushColor;
    BrushAlpha = state.BrushAlpha;
    TextColor = state.TextColor;
    Clipped = state.Clipped;
    Clip = state.Clip;
    Saved.pop_back();
    ActivePainter->restore();
}

// The result points into a buffer that the next call overwrites, so it must be used at once.
const QPoint* QtDeviceContext::ToQPoints(const DcPoint* points, int count) {
    PointBuffer.resize(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        PointBuffer[static_cast<size_t>(k)] = QPoint(points[k].X, points[k].Y);
    return PointBuffer.data();
}

void QtDeviceContext::Polygon(const DcPoint* points, int count) {
    if (points == nullptr || count < 2)
        return;
    // Odd-even is the alternate fill rule: where a figure crosses itself, an area enclosed twice
    // stays unfilled.
    ActivePainter->drawPolygon(ToQPoints(points, count), count, Qt::OddEvenFill);
}

void QtDeviceContext::Polyline(const DcPoint* points, int count) {
    if (points == nullptr || count < 2)
        return;
    ActivePainter->drawPolyline(ToQPoints(points, count), count);
}

void QtDeviceContext::Rectangle(const DcRect& rect) {
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // The fill comes first so that the outline lies on top. For Left 0 and Right 10 it covers
    // columns 0 to 9, and drawRect with width 9 puts the outline on columns 0 and 9.
    if (HasBrush)
        ActivePainter->fillRect(ToQRect(rect), ActivePainter->brush());
    if (ActivePainter->pen().style() != Qt::NoPen) {
        // The saved painter state brings the brush back afterwards, so it still agrees with
        // HasBrush.
        ActivePainter->save();
        ActivePainter->setBrush(Qt::NoBrush);
        ActivePainter->drawRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
        ActivePainter->restore();
    }
}

void QtDeviceContext::FillRect(const DcRect& rect, COLORREF color) {
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    ActivePainter->fillRect(ToQRect(rect), ToQColor(color));
}

void QtDeviceContext::DrawEdge(const DcRect& rect, unsigned edge, unsigned sides) {
    // Each border is one pixel: the outer one on the rectangle's outermost pixels, the inner
    // one just inside it; raised borders are light at the top and left, sunken ones dark.
    auto border = [&](const DcRect& r, const QColor& topLeft, const QColor& bottomRight) {
        if (r.Width() <= 0 || r.Height() <= 0)
            return;
        // The bottom and right strips are painted after these two and so take the corners they
        // share.
        if (sides & BF_TOP_)
            ActivePainter->fillRect(QRect(r.Left, r.Top, r.Width(), 1), topLeft);
        if (sides & BF_LEFT_)
            ActivePainter->fillRect(QRect(r.Left, r.Top, 1, r.Height()), topLeft);
        if (sides & BF_BOTTOM_)
            ActivePainter->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), bottomRight);
        if (sides & BF_RIGHT_)
            ActivePainter->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), bottomRight);
    };
    if (edge & BDR_RAISEDOUTER_)
        border(rect, EdgeLight, EdgeDarkShadow);
    else if (edge & BDR_SUNKENOUTER_)
        border(rect, EdgeShadow, EdgeHighlight);
    // Inset by one pixel on all sides, even when no outer border is drawn.
    const DcRect inner{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    if (edge & BDR_RAISEDINNER_)
        border(inner, EdgeHighlight, EdgeShadow);
    else if (edge & BDR_SUNKENINNER_)
        border(inner, EdgeShadow, EdgeHighlight);
}

void QtDeviceContext::SetTextColor(COLORREF color) {
    // Only remembered here: QPainter draws text with its pen, so DrawText swaps this colour in for
    // the length of its call and the outline pen survives.
    TextColor = color;
}

int QtDeviceContext::DrawText(const std::string& text, DcRect& rect, unsigned flags) {
    const QString qtext = QString::fromStdString(text);
    const QRect area(rect.Left, rect.Top, rect.Width(), rect.Height());
    const int alignment = AlignmentOf(flags);
    if (flags & DT_CALCRECT_) {
        // One line measures as MeasureText does; several lines by their bounding box.
        if (text.find('\n') == std::string::npos) {
            const DcPoint size = MeasureText(text);
            rect.Right = rect.Left + size.X;
            rect.Bottom = rect.Top + size.Y;
            return size.Y;
        }
        // Only the width and height of the box are used, so it does not matter where centring puts
        // it around the empty area.
        const QRect needed = ActivePainter->fontMetrics().boundingRect(
            QRect(rect.Left, rect.Top, 0, 0), alignment | Qt::AlignLeft, qtext);
        rect.Right = rect.Left + needed.width();
        rect.Bottom = rect.Top + needed.height();
        return needed.height();
    }
    ActivePainter->save();
    ActivePainter->setPen(ToQColor(TextColor));
    QRect used;
    ActivePainter->drawText(area, alignment, qtext, &used);
    ActivePainter->restore();
    return used.height();
}

DcPoint QtDeviceContext::MeasureText(const std::string& text) {
    const QFontMetrics metrics = ActivePainter->fontMetrics();
    const QString qtext = QString::fromStdString(text);
    return {metrics.horizontalAdvance(qtext), metrics.height()};
}

// Puts back the areas kept after the first keep ones, newest first. The order matters where areas
// overlap: the newer copy may contain drawing done over the older area, and the older copy must
// have the last word there.
void QtDeviceContext::PutBackPreserved(std::size_t keep) {
    if (Kept.size() <= keep || !ActivePainter->isActive()) {
        if (Kept.size() > keep)
            Kept.resize(keep);
        return;
    }
    ActivePainter->save();
    // Clipping is off so that each area returns whole, and source mode replaces pixels instead of
    // blending them; otherwise transparent pixels of an overlay would leave the unwanted drawing
    // in place.
    ActivePainter->setClipping(false);
    ActivePainter->setCompositionMode(QPainter::CompositionMode_Source);
    while (Kept.size() > keep) {
        ActivePainter->drawImage(Kept.back().Area.topLeft(), Kept.back().Pixels);
        Kept.pop_back();
    }
    ActivePainter->restore();
}

void QtDeviceContext::SetClipRect(const DcRect& rect) {
    // A new clip replaces earlier exclusions, so their areas are put back now and can be drawn on
    // from here.
    PutBackPreserved(0);
    Clipped = true;
    Clip = QRegion(ToQRect(rect));
    ActivePainter->setClipRect(ToQRect(rect));
}

void QtDeviceContext::ExcludeClipRect(const DcRect& rect) {
    // On an owned image the area can still be drawn over; its present pixels are copied and return
    // when the clip is replaced or reset, the state is restored or the picture is read.
    if (OwnImage && !OwnImage->isNull()) {
        const QRect area = ToQRect(rect).intersected(OwnImage->rect());
        if (!area.isEmpty())
            Kept.push_back({area, OwnImage->copy(area)});
        return;
    }
    // Without a clip the region starts as the whole device, since taking rect out of an empty
    // region would leave nothing to draw on.
    if (!Clipped) {
        QPaintDevice* device = ActivePainter->device();
        Clip = QRegion(0, 0, device ? device->width() : 0, device ? device->height() : 0);
        Clipped = true;
    }
    Clip = Clip.subtracted(QRegion(ToQRect(rect)));
    ActivePainter->setClipRegion(Clip);
}

void QtDeviceContext::ResetClip() {
    PutBackPreserved(0);
    Clipped = false;
    Clip = QRegion();
    ActivePainter->setClipping(false);
}

std::unique_ptr<DeviceContext> QtDeviceContext::CreateCompatible(int width, int height) {
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768)
        return nullptr;
    std::unique_ptr<QImage>& spare = SpareImage();
    std::unique_ptr<QtDeviceContext> surface;
    // Only an exact match in size is reused. The move empties the spare, so a second surface made
    // meanwhile gets an image of its own.
    if (spare && spare->width() == width && spare->height() == height)
        surface = std::make_unique<QtDeviceContext>(std::move(spare));
    else
        surface = std::make_unique<QtDeviceContext>(width, height);
    if (surface->OwnImage->isNull() || !surface->OwnPainter->isActive())
        return nullptr;
    // Set only here, which keeps the overlays' images, with their different pixel format, out of
    // the spare.
    surface->RecycleImage = true;
    surface->ActivePainter->setFont(ActivePainter->font());
    return surface;
}

void QtDeviceContext::CopyFrom(DeviceContext& source, const DcRect& rect) {
    auto* surface = dynamic_cast<QtDeviceContext*>(&source);
    if (surface == nullptr || !surface->OwnImage)
        return;
    // The source's excluded areas must be right before its pixels are read. Its painter stays
    // open, so unlike after DrawSurface it can be drawn on further.
    surface->PutBackPreserved(0);
    const QImage& image = *surface->OwnImage;
    const QRect area = ToQRect(rect);
    ActivePainter->drawImage(area.topLeft(), image, area);
}

std::unique_ptr<DeviceContext> QtDeviceContext::CreateOverlay(int width, int height) {
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768)
        return nullptr;
    auto image = std::make_unique<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image->isNull())
        return nullptr;
    // A new QImage has uninitialised pixels, so it must be cleared before anything is drawn.
    image->fill(Qt::transparent);
    // The resolution of this surface, so that what measures inches measures the same there.
    constexpr double InchesPerMetre = 1.0 / 0.0254;
    // Qt keeps whole dots per metre: 300 per inch is 11811.02, stored as 11811, which reads back
    // as 300.
    image->setDotsPerMeterX(static_cast<int>(PixelsPerInchX() * InchesPerMetre + 0.5));
    image->setDotsPerMeterY(static_cast<int>(PixelsPerInchY() * InchesPerMetre + 0.5));
    auto surface = std::make_unique<QtDeviceContext>(std::move(image));
    if (!surface->OwnPainter->isActive())
        return nullptr;
    surface->Printing = Printing;
    surface->ActivePainter->setFont(ActivePainter->font());
    return surface;
}

void QtDeviceContext::DrawSurface(DeviceContext& source, int x, int y) {
    auto* surface = dynamic_cast<QtDeviceContext*>(&source);
    // A surface cannot be placed on itself, because Image() would end the very painter that is
    // about to draw.
    if (surface == nullptr || surface == this || !surface->OwnImage)
        return;
    // The image itself, not a copy of it, so that a document stores it once however many pages
    // show it; without loss, so that it shows what was drawn pixel for pixel.
    const QImage& image = surface->Image();
    ActivePainter->save();
    ActivePainter->setRenderHint(QPainter::LosslessImageRendering, true);
    ActivePainter->drawImage(QPoint(x, y), image);
    ActivePainter->restore();
}
