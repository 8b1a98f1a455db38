// Print job dispatch.
#include "print/PrintJob.h"

#include "print/PrintTexts.h"
#include "print/TemplatePage.h"
#include "print/TierPage.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelFinishing.h"
#include "render3d/SceneRenderer.h"

#include <new>
#include <string>

namespace {

// Draws with rect as the view's 3D rectangle, the window's put back afterwards.
template <typename Draw> void DrawInRect(C3DViewState& view, const DcRect& rect, Draw draw) {
    // The drawing functions take their target rectangle from the view and not as an argument, so
    // it is swapped in for the length of the call. The copy is needed because the view is shared
    // with the window.
    const DcRect saved = view.ModelRect;
    view.ModelRect = rect;
    draw();
    view.ModelRect = saved;
}

} // namespace

void CViewPrintScene::DrawSceneInRect(DeviceContext& dc, const DcRect& rect) {
    DrawInRect(View, rect, [&] {
        // With prepared rings the scene is drawn from them, otherwise from the model already built
        // in the view. The outline and lit variants choose in the same way.
        if (RingByRing != nullptr)
            DrawSceneRingByRing(View, Model, *RingByRing, dc, Prompt);
        else
            DrawScene(View, Model, dc, Prompt);
    });
}

void CViewPrintScene::DrawOutlineInRect(DeviceContext& dc, const DcRect& rect) {
    DrawInRect(View, rect, [&] {
        if (RingByRing != nullptr)
            DrawOutlineRingByRing(View, Model, *RingByRing, dc, Prompt);
        else
            DrawOutline(View, Model, dc, Prompt);
    });
}

void CViewPrintScene::DrawLitInRect(DeviceContext& dc, const DcRect& rect) {
    CLitSettings lit = Lit;
    // Set on a copy, so the cast is always drawn here while the scene's own lit settings stay as
    // they were.
    lit.DrawCast = true;
    DrawInRect(View, rect, [&] {
        if (RingByRing != nullptr)
            DrawLitSceneRingByRing(View, Model, *RingByRing, dc, Prompt, lit);
        else
            DrawLitScene(View, Model, dc, Prompt, lit);
    });
}

// Draws the small 3D picture once for each combination of width, height and pen width, keeps it on
// an overlay surface and copies that on later calls. The position is not part of the match, so
// pages may place the same picture anywhere.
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
        // The margin leaves room for pen strokes that reach over the picture's edge. A 200 x 100
        // picture with a pen of 3 gets a 206 x 106 surface, is drawn from (3, 3) to (203, 103),
        // and is later placed 3 pixels left of and above rect.
        made.Margin = penWidth > 1 ? penWidth : 1;
        if (width > 0 && height > 0)
            made.Surface = dc.CreateOverlay(width + 2 * made.Margin, height + 2 * made.Margin);
        if (made.Surface) {
            made.Surface->SelectPen(penWidth, Rgb(0, 0, 0));
            DrawSceneInRect(*made.Surface,
                            {made.Margin, made.Margin, made.Margin + width, made.Margin + height});
        }
        // An entry without a surface is stored too, so a size whose overlay could not be made is
        // not tried again on every page. The pointer is taken after the push, which may move the
        // entries.
        Thumbnails.push_back(std::move(made));
        found = &Thumbnails.back();
    }
    if (!found->Surface) {
        // Without a surface the picture is drawn as it always could be, face by face.
        DrawSceneInRect(dc, rect);
        return;
    }
    dc.DrawSurface(*found->Surface, rect.Left - found->Margin, rect.Top - found->Margin);
}

namespace {

// Null has two meanings, told apart by ready: with ready true the job prints the model as built
// and needs no rings; with ready false memory ran out while preparing them, and PrintPage then
// draws nothing.
std::unique_ptr<CRingByRingModel> PreparedRings(C3DViewState& view, const Assembly& assembly,
                                                CPrintModel source, bool& ready) {
    ready = true;
    if (source != CPrintModel::RingByRing)
        return nullptr;
    try {
        auto rings = std::make_unique<CRingByRingModel>();
        rings->Prepare(view, assembly);
        return rings;
    } catch (const std::bad_alloc&) {
        ready = false;
        return nullptr;
    }
}

} // namespace

// The page numbering is settled here from the tier count and the choices. Five tiers with tier
// pages, top template and colour view chosen give pages 1 to 5 for the tiers, 6 for the template
// and 7 for the view.
CPrintJob::CPrintJob(C3DViewState& view, const Assembly& assembly, UserPrompt& prompt,
                     const CPrintChoices& choices, bool decimal, bool metric, int pixelsPerInchX,
                     int pixelsPerInchY, int printableWidth, int printableHeight, CPrintModel model)
    : View(view), Model(assembly), Source(model),
      RingByRing(PreparedRings(view, assembly, model, Ready)),
      Scene(view, assembly, prompt, RingByRing.get()), Decimal(decimal), Metric(metric),
      PageMetrics(MakePageMetrics(pixelsPerInchX, pixelsPerInchY, printableWidth, printableHeight)),
      PagePlan(PlanPages(assembly.TierCount(), choices)) {}

// Finds the template in the built pattern model, or for a ring by ring job builds it on first use
// and keeps it in slot 0 (bottom) or 1 (top). The job owns a template it builds, so callers must
// not delete the result, which may be null.
const C3DObject* CPrintJob::EndTemplate(bool top) {
    if (Source == CPrintModel::AsBuilt)
        return FindEndTemplate(View.Model.PatternModel, top);
    const int slot = top ? 1 : 0;
    if (!TemplatesMade[slot]) {
        // Marked before the build, so an end that yields no template is not built again on the
        // next call.
        TemplatesMade[slot] = true;
        // The end tier's ring alone, raised as the whole build raises it, gives the template.
        const int end = top ? Model.TierCount() - 1 : 0;
        auto ring = std::make_unique<C3DModel>();
        CopyBuildSettings(*ring, View.Model);
        // Every tier starts at -1, meaning no pattern entry, since at most the end tier is placed
        // in this model.
        ring->PatternIndexOfTier.assign(static_cast<size_t>(Model.TierCount()), -1);
        double z = 0.0;
        // Sums the heights of the tiers below the end one: for the top of five tiers, those of
        // tiers 0 to 3. For the bottom the loop does not run and z stays 0.
        for (int i = 0; i < end; ++i)
            z += Model.TierAt(i)->Height;
        const Tier* tier = Model.TierAt(end);
        if (tier != nullptr && tier->Solved)
            PlaceTierAsBuilt(*ring, Model, end, z);
        if (tier != nullptr)
            Templates[slot] = BuildEndTemplate(*ring, Model, top);
    }
    return Templates[slot].get();
}

// Draws one page, numbered from 1, by asking the plan what it holds. Nothing is drawn when the
// results are not valid, the rings could not be prepared or the number lies outside the job. Only
// a tier page leaves the switch and goes on below.
void CPrintJob::PrintPage(DeviceContext& dc, int page) {
    if (!View.Settings.ResultsValid || !Ready)
        return;
    const CPageContent content = PageContent(PagePlan, Model.TierCount(), page);
    switch (content.Kind) {
    case PageKind::Nothing:
        return;
    case PageKind::BottomTemplate:
        PrintTemplatePage(dc, PageMetrics, PrintTexts::Bottom, EndTemplate(false), Scene);
        return;
    case PageKind::TopTemplate:
        PrintTemplatePage(dc, PageMetrics, PrintTexts::Top, EndTemplate(true), Scene);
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
    // Declared outside the branch because input.FlatTile only points at the tile, which must live
    // until PrintTierPage returns.
    std::unique_ptr<C3DObject> made;
    if (Source == CPrintModel::RingByRing) {
        // The tier's flat tile, made as the build makes it; the ring itself is not needed.
        CRingPlan plan;
        if (tier->Solved && PlanRing(View.Model, Model, content.TierIndex, 0.0, std::string(),
                                     tier->Color, plan, &made))
            input.FlatTile = made.get();
    } else if (slot < View.Model.PatternIndexOfTier.size()) {
        // An entry of -1 marks a tier without a tile; the page is then still printed, with
        // FlatTile left at its default.
        const int entry = View.Model.PatternIndexOfTier[slot];
        if (entry >= 0 && entry < View.Model.PatternModel.Count())
            input.FlatTile = View.Model.PatternModel.Get(entry);
    }
    PrintTierPage(dc, PageMetrics, input, Scene);
}
