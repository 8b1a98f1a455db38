// A print job that never builds the whole model (each tier's tile made for its page, the
// pictures drawn tile by tile) draws every page call for call as the job over the built model.
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/RecordingUserPrompt.h"
#include "print/PrintJob.h"
#include "render3d/Camera.h"
#include "render3d/ModelBuild.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs a set of assemblies through two print jobs and requires the same recorded drawing calls
// from both. One job prints from a view whose model BuildModel filled beforehand; the other gets a
// view with no model and is constructed with CPrintModel::RingByRing. Each case is turned into a
// solved assembly shared by both jobs, while each job has its own view and prompt. Every page is
// then printed into a pair of recording contexts, whose call lists are compared in order. The
// camera may be turned only after the view has been fitted, by BuildModel for one and by the job's
// constructor for the other.
struct RingCase {
    const char* Name;
    int Tiers;
    int TilesPerTier;
    bool Mitered;
    double Stretch;
    // The rings widen upwards, as a bowl's do.
    bool Bowl;
    double Explode;
    bool SkinOnly;
    // A tier in the middle and the top tier are left unsolved.
    bool Unsolved;
    double Elevation, Azimuth;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name rather
// than the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RingCase& c) {
    return out << c.Name;
}

Assembly MakeAssembly(const RingCase& c) {
    Assembly assembly;
    // A new Assembly already holds a tier; without the clear, index i below would not be the tier
    // just pushed.
    assembly.Tiers.clear();
    assembly.Mitered = c.Mitered;
    assembly.StretchX = c.Stretch;
    assembly.StretchY = c.Stretch;
    const COLORREF colours[3] = {Rgb(192, 192, 192), Rgb(212, 160, 23), Rgb(139, 26, 26)};
    for (int i = 0; i < c.Tiers; ++i) {
        Tier tier;
        tier.NumTiles = c.TilesPerTier;
        tier.Height = 1.5;
        tier.Thickness = 0.25;
        // The diameters run from 20 down to 8 in equal steps, whatever the tier count: with 3
        // tiers the step is 4, giving 20 to 16, 16 to 12 and 12 to 8.
        const double low = 20.0 - i * (12.0 / c.Tiers), high = 20.0 - (i + 1) * (12.0 / c.Tiers);
        tier.BottomDiameter = c.Bowl ? high : low;
        tier.TopDiameter = c.Bowl ? low : high;
        tier.Color = colours[i % 3];
        assembly.Tiers.push_back(tier);
    }
    CRecordingUserPrompt prompt;
    CMemorySolverHost host(prompt);
    host.SetAcceptedStretch(c.Stretch, c.Stretch);
    for (int i = 0; i < c.Tiers; ++i) {
        // With 5 tiers this skips indices 2 and 4, which stay in the assembly with their sizes but
        // are never solved.
        if (c.Unsolved && (i == c.Tiers / 2 || i == c.Tiers - 1))
            continue;
        host.TierNum = i;
        host.LoadPanelFromTier(assembly, i);
        // Set after the tier is loaded, so that whatever the load puts in these fields, the solve
        // sees the case's stretch.
        host.SetPanelValue(PanelField::StretchX, c.Stretch);
        host.SetPanelValue(PanelField::StretchY, c.Stretch);
        SolveTier(assembly, host, RecalcCause::ResolveOnly());
    }
    return assembly;
}

// Holds everything the two views must have in common before a model or a job exists. The camera is
// left out because its eye point depends on a fit that comes later.
void SetUpView(C3DViewState& view, const Assembly& assembly, const RingCase& c) {
    CopyAssemblySettings(view, assembly);
    view.Model.SkinOnly = c.SkinOnly;
    view.Model.ExplodeOffset = c.Explode;
    view.Settings.ResultsValid = true;
    view.ClientRect = {0, 0, 800, 600};
    view.ModelRect = {4, 4, 796, 596};
}

void TurnCamera(C3DViewState& view, const RingCase& c) {
    view.Camera.Elevation = c.Elevation;
    view.Camera.Azimuth = c.Azimuth;
    // Computed last, from a view that already has its new angles and its fit.
    view.Camera.EyePoint = FitEyePoint(view);
}

// Must cover every field SameCall compares: a field missing here would give two equal texts for
// differing calls, and the ASSERT_EQ on them would pass.
std::string Describe(const DcCall& call) {
    std::ostringstream text;
    text << static_cast<int>(call.Op) << " rect " << call.Rect.Left << "," << call.Rect.Top << ","
         << call.Rect.Right << "," << call.Rect.Bottom << " colour " << call.Color << " width "
         << call.Width << " flags " << call.Flags << " sides " << call.Sides << " text '"
         << call.Text << "' pen " << call.PenColor << "/" << call.PenWidth << " brush "
         << call.BrushColor << "/" << call.BrushAlpha << " points";
    for (const DcPoint& p : call.Points)
        text << " " << p.X << "," << p.Y;
    return text.str();
}

bool SameCall(const DcCall& a, const DcCall& b) {
    return a.Op == b.Op && a.Points == b.Points && a.Rect == b.Rect && a.Color == b.Color &&
           a.Width == b.Width && a.Flags == b.Flags && a.Sides == b.Sides && a.Text == b.Text &&
           a.PenColor == b.PenColor && a.PenWidth == b.PenWidth && a.BrushColor == b.BrushColor &&
           a.BrushAlpha == b.BrushAlpha;
}

// The first call where the two lists differ, or their lengths.
void ExpectSameCalls(const std::vector<DcCall>& built, const std::vector<DcCall>& rings,
                     const std::string& where) {
    // Equal sizes make indexing the second list by k valid. A failed ASSERT leaves only this
    // helper, so the caller still compares the remaining pages.
    ASSERT_EQ(built.size(), rings.size()) << where;
    for (size_t k = 0; k < built.size(); ++k)
        if (!SameCall(built[k], rings[k]))
            ASSERT_EQ(Describe(built[k]), Describe(rings[k])) << where << " call " << k;
}

class PrintRingByRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(PrintRingByRing, EveryPageIsDrawnCallForCallAsFromTheBuiltModel) {
    const RingCase& c = GetParam();
    const Assembly assembly = MakeAssembly(c);
    auto built = std::make_unique<C3DViewState>();
    SetUpView(*built, assembly, c);
    BuildModel(*built, assembly);
    TurnCamera(*built, c);
    auto rings = std::make_unique<C3DViewState>();
    SetUpView(*rings, assembly, c);

    // Separate prompts, so that the messages each job raised can be compared at the end.
    CRecordingUserPrompt builtPrompt, ringsPrompt;
    const CPrintChoices all{true, true, true, true, true, true};
    CPrintJob builtJob(*built, assembly, builtPrompt, all, false, false, 100, 100, 850, 1100);
    CPrintJob ringsJob(*rings, assembly, ringsPrompt, all, false, false, 100, 100, 850, 1100,
                       CPrintModel::RingByRing);
    ASSERT_TRUE(ringsJob.ModelReady());
    // The job fitted the camera as the build fitted the other.
    for (const auto& [ring, whole] : {std::pair{rings->Camera.FitMin, built->Camera.FitMin},
                                      std::pair{rings->Camera.FitMax, built->Camera.FitMax}}) {
        EXPECT_EQ(ring.x, whole.x);
        EXPECT_EQ(ring.y, whole.y);
        EXPECT_EQ(ring.z, whole.z);
    }
    // Checked after the constructor has run: the fit was reached without leaving any tiles in the
    // view's model.
    EXPECT_TRUE(rings->Model.TileModel.Count() == 0 && rings->Model.PatternModel.Count() == 0);
    TurnCamera(*rings, c);

    // Unsolved tiers count as well: the case with 5 tiers, two of them unsolved, still has 10
    // pages.
    ASSERT_EQ(builtJob.PageCount(), c.Tiers + 5);
    ASSERT_EQ(ringsJob.PageCount(), builtJob.PageCount());
    size_t polygons = 0;
    for (int page = 1; page <= builtJob.PageCount(); ++page) {
        // New contexts for each page, so a reported call number counts from the start of that
        // page.
        CRecordingDeviceContext builtDc(true), ringsDc(true);
        builtJob.PrintPage(builtDc, page);
        ringsJob.PrintPage(ringsDc, page);
        const std::string where = "page " + std::to_string(page);
        ExpectSameCalls(builtDc.Calls, ringsDc.Calls, where);
        // The thumbnail reaches the page as one placed image, so a difference among its faces
        // would show only in the copied calls.
        ExpectSameCalls(builtDc.CopiedCalls, ringsDc.CopiedCalls, where + " thumbnail");
        polygons += ringsDc.CallsOf(DcOp::Polygon).size();
    }
    // The pictures showed tiles, not only their frames.
    EXPECT_GT(polygons, static_cast<size_t>(c.Tiers * c.TilesPerTier));
    EXPECT_EQ(builtPrompt.Messages, ringsPrompt.Messages);
    EXPECT_TRUE(rings->DrawList.Items.empty());
}

// More than 4096 faces (specks left out) and more than 2,500 tiles (the light cast by groups of
// tiles) in the last two.
INSTANTIATE_TEST_SUITE_P(
    Assemblies, PrintRingByRing,
    ::testing::Values(
        RingCase{"plain", 3, 8, false, 0.0, false, 0.0, false, false, 0, 0},
        RingCase{"mitered_stretched_turned", 4, 12, true, 0.5, false, 0.0, false, false, -25, 30},
        RingCase{"bowl_mitered_from_below", 3, 16, true, 0.0, true, 0.0, false, false, 20, -40},
        RingCase{"exploded_skin_only", 4, 8, false, 0.0, false, 30.0, true, false, -10, 15},
        RingCase{"unsolved_middle_and_top", 5, 12, false, 0.0, false, 0.0, false, true, -30, 0},
        RingCase{"many_faces", 40, 40, false, 0.0, false, 0.0, false, false, -25, 10},
        RingCase{"many_tiles_stretched", 60, 48, true, 0.25, false, 0.0, false, false, -15, 5}),
    [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.Name); });

} // namespace
