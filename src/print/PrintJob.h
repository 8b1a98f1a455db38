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

#include <memory>
#include <vector>

// The window's current 3D picture, for the pages that show it.
class CViewPrintScene : public CPrintScene {
public:
    CViewPrintScene(C3DViewState& view, const Assembly& assembly, UserPrompt& prompt)
        : View(view), Model(assembly), Prompt(prompt) {}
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
    std::vector<CThumbnail> Thumbnails;
};

class CPrintJob {
public:
    // printableWidth and printableHeight are the device's printable area in its pixels.
    CPrintJob(C3DViewState& view, const Assembly& assembly, UserPrompt& prompt,
              const CPrintChoices& choices, bool decimal, bool metric, int pixelsPerInchX,
              int pixelsPerInchY, int printableWidth, int printableHeight);

    const CPagePlan& Plan() const { return PagePlan; }
    const CPageMetrics& Metrics() const { return PageMetrics; }
    int PageCount() const { return PagePlan.PageCount; }
    // The bulb and the room of the lit page (by default those of a new window).
    void SetLitSettings(const CLitSettings& lit) { Scene.Lit = lit; }

    // Draws page number page (from 1); a page that matches nothing, and every page while the
    // current tier is not solved, stays blank.
    void PrintPage(DeviceContext& dc, int page);

private:
    C3DViewState& View;
    const Assembly& Model;
    CViewPrintScene Scene;
    bool Decimal, Metric;
    CPageMetrics PageMetrics;
    CPagePlan PagePlan;
};
