// The small picture of the assembly on the tier and template pages: made once per print job and
// placed on every page as one image, and the same on paper as the picture drawn face by face.
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/RecordingUserPrompt.h"
#include "platform/qt/QtDeviceContext.h"
#include "print/PrintJob.h"
#include "print/TierPage.h"
#include "render3d/Camera.h"
#include "render3d/ModelBuild.h"
#include "render3d/SceneRenderer.h"
#include "support/QtImageSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

namespace {

constexpr int Dpi = 100;
constexpr int PageWidth = 800;
constexpr int PageHeight = 1050;

// Three tiers of a small dome in three colours, seen from a little above.
struct ThumbnailModel {
    Assembly Model;
    std::unique_ptr<C3DViewState> View = std::make_unique<C3DViewState>();
    CRecordingUserPrompt Prompt;

    ThumbnailModel() {
        Model.Tiers.resize(3, *Model.TierAt(0));
        const double diameters[4] = {20, 18, 15, 10};
        const COLORREF colours[3] = {Rgb(192, 192, 192), Rgb(192, 128, 64), Rgb(64, 128, 192)};
        for (int i = 0; i < 3; ++i) {
            Tier& t = *Model.TierAt(i);
            t.NumTiles = 8 + 4 * i;
            t.Height = 4;
            t.BottomDiameter = diameters[i];
            t.TopDiameter = diameters[i + 1];
            t.Color = colours[i];
        }
        CMemorySolverHost host(Prompt);
        for (int i = 0; i < Model.TierCount(); ++i) {
            host.LoadPanelFromTier(Model, i);
            SolveTier(Model, host, RecalcCause::ResolveOnly());
        }
        View->Settings.ResultsValid = true;
        View->ClientRect = {0, 0, 800, 600};
        View->ModelRect = {291, 4, 796, 596};
        BuildModel(*View, Model);
        View->Camera.Elevation = -20;
        View->Camera.Azimuth = 10;
        View->Camera.EyePoint = FitEyePoint(*View);
    }
};

// Draws the picture face by face, as a page did before it was kept as an image.
class CFaceByFaceScene : public CPrintScene {
public:
    explicit CFaceByFaceScene(ThumbnailModel& m) : M(m) {}
    void DrawSceneInRect(DeviceContext& dc, const DcRect& rect) override {
        ::DrawSceneInRect(*M.View, M.Model, rect, dc, M.Prompt);
    }
    void DrawOutlineInRect(DeviceContext& dc, const DcRect& rect) override {
        ::DrawOutlineInRect(*M.View, M.Model, rect, dc, M.Prompt);
    }
    ThumbnailModel& M;
};

TEST(PrintThumbnail, IsDrawnOnceAndPlacedOnEveryPageThatShowsIt) {
    ThumbnailModel m;
    CPrintJob job(*m.View, m.Model, m.Prompt, {true, true, true, false, false}, false, false, Dpi,
                  Dpi, PageWidth + Dpi / 2, PageHeight + Dpi / 2);
    ASSERT_EQ(job.PageCount(), 5);
    int overlays = 0;
    for (int page = 1; page <= job.PageCount(); ++page) {
        CRecordingDeviceContext dc(true);
        dc.DpiX = dc.DpiY = Dpi;
        job.PrintPage(dc, page);
        overlays += static_cast<int>(dc.CallsOf(DcOp::CreateOverlay).size());
        // No face of the model reaches the page as a polygon of its own.
        EXPECT_TRUE(dc.CallsOf(DcOp::Polygon).empty()) << page;
        const std::vector<DcCall> placed = dc.CallsOf(DcOp::DrawSurface);
        ASSERT_EQ(placed.size(), 1u) << page;
        if (page <= 3) {
            // The top-left inch, with room for the 2-pixel pen's outer half.
            EXPECT_EQ(placed[0].Rect, (DcRect{23, 23, Dpi + 2, Dpi + 2})) << page;
        } else {
            // The template's top-right inch, drawn with its 10-pixel pen.
            EXPECT_EQ(placed[0].Rect, (DcRect{PageWidth - Dpi + 15, 15, PageWidth + 10, Dpi + 10}))
                << page;
        }
        // What the picture holds: the background, then the faces that face the eye.
        size_t faces = 0;
        for (const DcCall& call : dc.CopiedCalls)
            faces += call.Op == DcOp::Polygon ? 1 : 0;
        EXPECT_EQ(faces, static_cast<size_t>(m.View->DrawList.Count())) << page;
        EXPECT_GT(faces, 0u);
    }
    // One picture for the three tier pages and one for the two template pages, whose pen differs.
    EXPECT_EQ(overlays, 2);
}

// The page's pixels with the picture placed as an image and drawn face by face.
struct PagePair {
    QImage Placed, FaceByFace;
};

PagePair DrawTierPageBothWays(ThumbnailModel& m) {
    CPageMetrics metrics;
    metrics.PixelsPerInchX = metrics.PixelsPerInchY = Dpi;
    metrics.PageWidth = PageWidth;
    metrics.PageHeight = PageHeight;
    CTierPageInput input;
    input.TierIndex = 1;
    input.TierValues = *m.Model.TierAt(1);
    input.FlatTile = m.View->Model.PatternModel.Get(m.View->Model.PatternIndexOfTier[1]);
    PagePair pair;
    for (QImage* image : {&pair.Placed, &pair.FaceByFace}) {
        *image = QImage(PageWidth, PageHeight, QImage::Format_RGB32);
        // Grey paper: a picture that covered more than it drew on would show as white.
        image->fill(QColor(230, 230, 230));
        QPainter painter(image);
        QtDeviceContext dc(painter, true);
        CViewPrintScene kept(*m.View, m.Model, m.Prompt);
        CFaceByFaceScene direct(m);
        PrintTierPage(dc, metrics, input,
                      image == &pair.Placed ? static_cast<CPrintScene&>(kept) : direct);
    }
    return pair;
}

TEST(PrintThumbnail, ShowsWhatTheFacesDrawnOneByOneShow) {
    EnsureTestGuiApplication();
    ThumbnailModel m;
    const PagePair pair = DrawTierPageBothWays(m);
    int differing = 0, coloured = 0;
    for (int y = 0; y < PageHeight; ++y) {
        for (int x = 0; x < PageWidth; ++x) {
            const COLORREF placed = PixelAt(pair.Placed, x, y);
            if (placed != PixelAt(pair.FaceByFace, x, y))
                ++differing;
            if (x < Dpi + 2 && y < Dpi + 2 && RedOf(placed) != GreenOf(placed))
                ++coloured;
        }
    }
    // The picture is there, in the tiers' colours...
    EXPECT_GT(coloured, 500);
    // ...and pixel for pixel the same, but where a corner's window position might round the other
    // way: at most a row of the picture's 75 x 75 pixels.
    EXPECT_LE(differing, 75) << differing << " pixels differ";
}

} // namespace
