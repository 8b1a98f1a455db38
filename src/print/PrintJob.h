// One print job of a document window: the page plan made from the print choices, and the drawing
// of any page of it from the assembly and the window's 3D view. Nothing here changes either.
#pragma once

#include "model/Assembly.h"
#include "platform/DeviceContext.h"
#include "platform/UserPrompt.h"
#include "print/PagePlan.h"
#include "print/PrintScene.h"
#include "render3d/3DViewState.h"
#include "render3d/LitScene.h"
#include "render3d/RingByRingModel.h"

#include <memory>
#include <vector>

// The window's current 3D picture, for the pages that show it. With ringByRing (prepared for
// view) the picture is drawn from that model, made again tile by tile, instead of view's lists.
class CViewPrintScene : public CPrintScene {
public:
    CViewPrintScene(C3DViewState& view, const Assembly& assembly, UserPrompt& prompt,
                    CRingByRingModel* ringByRing = nullptr)
        : View(view), Model(assembly), Prompt(prompt), RingByRing(ringByRing) {}
    void DrawSceneInRect(DeviceContext& dc, const DcRect& rect) override;
    void DrawOutlineInRect(DeviceContext& dc, const DcRect& rect) override;
    void DrawLitInRect(DeviceContext& dc, const DcRect& rect) override;
    // The bulb and the room of the lit picture.
    CLitSettings Lit;
    // Drawn once per size and pen into a clear surface and placed from then on: the view does
    // not change while its job prints.
    void DrawThumbnail(DeviceContext& dc, const DcRect& rect, int penWidth) override;

private:
    struct CThumbnail {
        int Width = 0, Height = 0, PenWidth = 0;
        // The surface reaches this far beyond the rectangle on every side, for the half of a
        // wide pen that lies outside it.
        int Margin = 0;
        std::unique_ptr<DeviceContext> Surface;
    };
    C3DViewState& View;
    const Assembly& Model;
    UserPrompt& Prompt;
    CRingByRingModel* RingByRing;
    std::vector<CThumbnail> Thumbnails;
};

// Where a print job takes the tiles from: the model of the window's view as built, or, where
// the whole model is not built, each tier's tile made when its page prints and the pictures
// drawn tile by tile, so that memory holds one ring and a few numbers per tile. Every page is
// the same either way.
enum class CPrintModel { AsBuilt, RingByRing };

class CPrintJob {
public:
    // printableWidth and printableHeight are the device's printable area in its pixels.
    // With CPrintModel::RingByRing view holds the settings and the window rectangles of a
    // model that is not built; the job fits view's camera as a build would.
    CPrintJob(C3DViewState& view, const Assembly& assembly, UserPrompt& prompt,
              const CPrintChoices& choices, bool decimal, bool metric, int pixelsPerInchX,
              int pixelsPerInchY, int printableWidth, int printableHeight,
              CPrintModel model = CPrintModel::AsBuilt);
    // False when the memory for planning the rings ran out; the job then prints nothing.
    bool ModelReady() const { return Ready; }

    const CPagePlan& Plan() const { return PagePlan; }
    const CPageMetrics& Metrics() const { return PageMetrics; }
    int PageCount() const { return PagePlan.PageCount; }
    // The bulb and the room of the lit page (by default those of a new window).
    void SetLitSettings(const CLitSettings& lit) { Scene.Lit = lit; }

    // Draws page number page (from 1); a page that matches nothing, and every page while the
    // current tier is not solved, stays blank.
    void PrintPage(DeviceContext& dc, int page);

private:
    // The end template, top or bottom, of the model the job prints.
    const C3DObject* EndTemplate(bool top);

    C3DViewState& View;
    const Assembly& Model;
    CPrintModel Source;
    // Set while RingByRing is made, so declared before it.
    bool Ready = true;
    std::unique_ptr<CRingByRingModel> RingByRing;
    std::unique_ptr<C3DObject> Templates[2];
    bool TemplatesMade[2] = {false, false};
    CViewPrintScene Scene;
    bool Decimal, Metric;
    CPageMetrics PageMetrics;
    CPagePlan PagePlan;
};
