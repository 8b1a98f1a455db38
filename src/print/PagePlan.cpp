// Page plan of a print job.
#include "print/PagePlan.h"

CPageMetrics MakePageMetrics(int pixelsPerInchX, int pixelsPerInchY, int printableWidth,
                             int printableHeight) {
    CPageMetrics m;
    m.PixelsPerInchX = pixelsPerInchX;
    m.PixelsPerInchY = pixelsPerInchY;
    m.PageWidth = printableWidth - (pixelsPerInchX * 50) / 100;
    m.PageHeight = printableHeight - (pixelsPerInchY * 50) / 100;
    return m;
}

CPagePlan PlanPages(int tierCount, const CPrintChoices& choices) {
    CPagePlan plan;
    int n = choices.PrintTierPages && tierCount > 0 ? tierCount : 0;
    if (choices.PrintTopTemplate)
        plan.TopTemplatePage = ++n;
    if (choices.PrintBottomTemplate)
        plan.BottomTemplatePage = ++n;
    if (choices.Print3DColor)
        plan.ColorViewPage = ++n;
    if (choices.Print3DOutline)
        plan.OutlineViewPage = ++n;
    if (choices.Print3DLit)
        plan.LitViewPage = ++n;
    plan.PageCount = n;
    return plan;
}

CPageContent PageContent(const CPagePlan& plan, int tierCount, int page) {
    // Pages not in the job carry -1, so no page number below 1 may be compared with them.
    if (page < 1 || page > plan.PageCount)
        return {};
    if (page == plan.BottomTemplatePage)
        return {PageKind::BottomTemplate, -1};
    if (page == plan.TopTemplatePage)
        return {PageKind::TopTemplate, -1};
    if (page == plan.ColorViewPage)
        return {PageKind::Color3D, -1};
    if (page == plan.OutlineViewPage)
        return {PageKind::Outline3D, -1};
    if (page == plan.LitViewPage)
        return {PageKind::Lit3D, -1};
    // Optional pages are numbered after the tier pages, so only tier pages reach here; the bound
    // keeps a stray page number from reading past the stack.
    if (page > 0 && page <= tierCount)
        return {PageKind::Tier, page - 1};
    return {};
}
