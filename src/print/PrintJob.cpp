// Print job dispatch.
#include "print/PrintJob.h"

#include "print/PrintTexts.h"
#include "print/TemplatePage.h"
#include "print/TierPage.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelFinishing.h"
#include "render3d/SceneRenderer.h"

void CViewPrintScene::DrawSceneInRect(DeviceContext& dc, const DcRect& rect) {
    ::DrawSceneInRect(View, Model, rect, dc, Prompt);
}

void CViewPrintScene::DrawOutlineInRect(DeviceContext& dc, const DcRect& rect) {
    ::DrawOutlineInRect(View, Model, rect, dc, Prompt);
}

void CViewPrintScene::DrawLitInRect(DeviceContext& dc, const DcRect& rect) {
    const DcRect saved = View.ModelRect;
    View.ModelRect = rect;
    CLitSettings lit = Lit;
    lit.DrawCast = true;
    DrawLitScene(View, Model, dc, Prompt, lit);
    View.ModelRect = saved;
}

void CViewPrintScene::DrawThumbnail(DeviceContext& dc, const DcRect& rect, int penWidth) {
    const int width = rect.Width(), height = rect.Height();
    CThumbnail* found = nullptr;
    for (CThumbnail& thumbnail : Thumbnails) {
        if (thumbnail.Width == width && thumbnail.Height == height &&
            thumbnail.PenWidth == penWidth)
            found = &thumbnail;
    }
    if (found == nullptr) {
        CThumbnail made;
        made.Width = width;
        made.Height = height;
        made.PenWidth = penWidth;
        made.Margin = penWidth > 1 ? penWidth : 1;
        if (width > 0 && height > 0)
            made.Surface = dc.CreateOverlay(width + 2 * made.Margin, height + 2 * made.Margin);
        if (made.Surface) {
            made.Surface->SelectPen(penWidth, Rgb(0, 0, 0));
            ::DrawSceneInRect(View, Model,
                              {made.Margin, made.Margin, made.Margin + width, made.Margin + height},
                              *made.Surface, Prompt);
        }
        Thumbnails.push_back(std::move(made));
        found = &Thumbnails.back();
    }
    if (!found->Surface) {
        // Without a surface the picture is drawn as it always could be, face by face.
        ::DrawSceneInRect(View, Model, rect, dc, Prompt);
        return;
    }
    dc.DrawSurface(*found->Surface, rect.Left - found->Margin, rect.Top - found->Margin);
}

CPrintJob::CPrintJob(C3DViewState& view, const Assembly& assembly, UserPrompt& prompt,
                     const CPrintChoices& choices, bool decimal, bool metric, int pixelsPerInchX,
                     int pixelsPerInchY, int printableWidth, int printableHeight)
    : View(view), Model(assembly), Scene(view, assembly, prompt), Decimal(decimal), Metric(metric),
      PageMetrics(MakePageMetrics(pixelsPerInchX, pixelsPerInchY, printableWidth, printableHeight)),
      PagePlan(PlanPages(assembly.TierCount(), choices)) {}

void CPrintJob::PrintPage(DeviceContext& dc, int page) {
    if (!View.Settings.ResultsValid)
        return;
    const CPageContent content = PageContent(PagePlan, Model.TierCount(), page);
    switch (content.Kind) {
    case PageKind::Nothing:
        return;
    case PageKind::BottomTemplate:
        PrintTemplatePage(dc, PageMetrics, PrintTexts::Bottom,
                          FindEndTemplate(View.Model.PatternModel, false), Scene);
        return;
    case PageKind::TopTemplate:
        PrintTemplatePage(dc, PageMetrics, PrintTexts::Top,
                          FindEndTemplate(View.Model.PatternModel, true), Scene);
        return;
    case PageKind::Color3D:
        Print3DPage(dc, PageMetrics, C3DPageKind::Color, Scene);
        return;
    case PageKind::Outline3D:
        Print3DPage(dc, PageMetrics, C3DPageKind::Outline, Scene);
        return;
    case PageKind::Lit3D:
        Print3DPage(dc, PageMetrics, C3DPageKind::Lit, Scene);
        return;
    case PageKind::Tier:
        break;
    }
    const Tier* tier = Model.TierAt(content.TierIndex);
    if (tier == nullptr)
        return;
    CTierPageInput input;
    input.TierIndex = content.TierIndex;
    input.TierValues = *tier;
    input.StretchX = View.Model.AcceptedStretchX;
    input.StretchY = View.Model.AcceptedStretchY;
    input.Decimal = Decimal;
    input.Metric = Metric;
    input.Mitered = View.Model.Mitered;
    input.WiderAtTop = IsWiderAtTop(*tier);
    // The tier's own flat tile, found by its index: a tier below it that is not solved has no
    // entries, so counting entries would reach another tier's tile.
    const size_t slot = static_cast<size_t>(content.TierIndex);
    if (slot < View.Model.PatternIndexOfTier.size()) {
        const int entry = View.Model.PatternIndexOfTier[slot];
        if (entry >= 0 && entry < View.Model.PatternModel.Count())
            input.FlatTile = View.Model.PatternModel.Get(entry);
    }
    PrintTierPage(dc, PageMetrics, input, Scene);
}
