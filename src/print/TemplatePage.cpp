// Template and 3D pages.
#include "print/TemplatePage.h"

#include "print/PageDrawing.h"
#include "print/PrintTexts.h"
#include "units/Dimension.h"

#include <vector>

namespace {
// Draws a template page in three steps: the title, the template's faces as closed outlines at one
// fitted scale, and the thumbnail. A whole-page picture is left to the scene. The pen is shared
// state: it is selected before the scene is called, because a scene may draw with whatever pen the
// page left selected, and both functions end with the null pen.
constexpr COLORREF Black = Rgb(0, 0, 0);
}

double PrintTemplatePage(DeviceContext& dc, const CPageMetrics& m, const std::string& name,
                         const C3DObject* object, CPrintScene& scene) {
    const int ppx = m.PixelsPerInchX, ppy = m.PixelsPerInchY;
    DcRect label{25, 25, 100, (ppy * 20) / 100};
    DcRect value = label;
    // DT_CALCRECT sizes the rectangle to the text without drawing, so the two sample texts fix the
    // column widths.
    dc.DrawText(PrintTexts::TemplateMeasureLabel, label, DT_CALCRECT_ | DT_NOCLIP_ | DT_RIGHT_);
    dc.DrawText(PrintTexts::TemplateMeasureValue, value, DT_CALCRECT_ | DT_NOCLIP_ | DT_RIGHT_);
    // Both rectangles start at 25; with a label 80 wide the value column moves to 105, where the
    // label ends.
    OffsetRect(value, label.Width(), 0);
    {
        DcRect r = label;
        dc.DrawText(name, r, DT_RIGHT_ | DT_NOCLIP_);
    }

    double s = 1.0;
    // The pen the thumbnail is drawn with: the template's, or the page's own when there is none.
    int penWidth = 1;
    // A template of an unsolved end tier has no faces; its page keeps only the title and the
    // picture.
    if (object != nullptr && object->FaceCount() > 0) {
        DcRect c{(ppx * 25) / 100, (ppy * 25) / 100, m.PageWidth, m.PageHeight};
        c = ShrinkRect(c, ppx / 5, ppy / 5);
        const CPageBox box = PageBoxOf(*object);
        s = FitScale(m, c, {box.Dx, box.Dy, 0.0});
        dc.SelectPen(10, Black);
        // Must equal the width just selected: one kind of scene draws with the selected pen,
        // another with the width it is told.
        penWidth = 10;
        CPageProjection p = CPageProjection::Plan(m, box.Min.x, box.Min.y, box.Dx, box.Dy, c, s);
        for (int f = 0; f < object->FaceCount(); ++f) {
            const C3DFace* face = object->GetFace(f);
            // An empty face would leave points empty, and front() below needs a point.
            if (face == nullptr || face->Count() == 0)
                continue;
            std::vector<DcPoint> points;
            points.reserve(static_cast<size_t>(face->Count()) + 1);
            for (int k = 0; k < face->Count(); ++k) {
                const C3DPoint v = object->GetVertex(face->Index(k));
                points.push_back(p.Map(v.x, v.y));
            }
            // The first corner is repeated to close the outline: four corners give five points.
            points.push_back(points.front());
            dc.Polyline(points);
        }
        OffsetRect(label, 0, label.Height() + 3);
        OffsetRect(value, 0, value.Height() + 3);
        DcRect l = label, v = value;
        dc.DrawText(PrintTexts::TemplateScaleFactor, l, DT_RIGHT_ | DT_NOCLIP_);
        dc.DrawText(FormatDimension(s, DF_INCH), v, DT_CENTER_ | DT_NOCLIP_);
    }

    // Ends at the page's right edge: with 300 pixels per inch and a width of 2400 it runs from
    // 2125 to 2400.
    DcRect thumbnail{25, 25, ppx, ppy};
    OffsetRect(thumbnail, m.PageWidth - ppx, 0);
    scene.DrawThumbnail(dc, thumbnail, penWidth);
    dc.SelectNullPen();
    return s;
}

void Print3DPage(DeviceContext& dc, const CPageMetrics& m, C3DPageKind kind, CPrintScene& scene) {
    dc.SelectPen(2, Black);
    const DcRect rect{25, 25, m.PageWidth + 25, m.PageHeight + 25};
    if (kind == C3DPageKind::Outline)
        scene.DrawOutlineInRect(dc, rect);
    else if (kind == C3DPageKind::Lit)
        scene.DrawLitInRect(dc, rect);
    else
        scene.DrawSceneInRect(dc, rect);
    dc.SelectNullPen();
}
