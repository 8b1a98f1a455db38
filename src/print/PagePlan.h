// What a print job holds: the five print choices, the device metrics every page is drawn in, and
// which page shows what (tier pages bottom tier first, then the two templates, then the 3D pages:
// colour, outline, lit from inside).
#pragma once

struct CPrintChoices {
    bool PrintTierPages = false;
    bool PrintTopTemplate = false;
    bool PrintBottomTemplate = false;
    bool Print3DColor = false;
    bool Print3DOutline = false;
    // The 3D picture lit from inside, after the others.
    bool Print3DLit = false;
};

// Device pixels of the printable area, origin at its top-left corner.
struct CPageMetrics {
    int PixelsPerInchX = 0;
    int PixelsPerInchY = 0;
    // The printable size less half an inch.
    int PageWidth = 0;
    int PageHeight = 0;
};

CPageMetrics MakePageMetrics(int pixelsPerInchX, int pixelsPerInchY, int printableWidth,
                             int printableHeight);

struct CPagePlan {
    int PageCount = 0;
    int TopTemplatePage = -1;
    int BottomTemplatePage = -1;
    int ColorViewPage = -1;
    int OutlineViewPage = -1;
    int LitViewPage = -1;
};

CPagePlan PlanPages(int tierCount, const CPrintChoices& choices);

enum class PageKind { Nothing, Tier, TopTemplate, BottomTemplate, Color3D, Outline3D, Lit3D };

struct CPageContent {
    PageKind Kind = PageKind::Nothing;
    int TierIndex = -1;
};

// What page number (from 1) shows; numbers outside the job show nothing.
CPageContent PageContent(const CPagePlan& plan, int tierCount, int page);
