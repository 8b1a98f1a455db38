// The printed pages drawn into a recording device context at a fixed resolution: the page plan,
// the tier page's rows and outline, the mitered views and angles, the template pages and the
// dispatch of a whole job.
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/RecordingUserPrompt.h"
#include "print/PagePlan.h"
#include "print/PrintJob.h"
#include "print/PrintTexts.h"
#include "print/TemplatePage.h"
#include "print/TierPage.h"
#include "render3d/ModelBuild.h"
#include "render3d/TileMeasures.h"
#include "units/Dimension.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Prints tier pages, template pages and whole jobs into a device context that records its calls,
// then compares the recorded texts, rectangles, pens and polylines with pixel values worked out by
// hand. A tier page test changes the model in a SolvedModel, calls Solve, prints what PageInput
// returns and reads the page back through TextsOf and ValueBeside. Changes to the model belong
// before Solve, because the tile sizes and the flat tiles a page shows are computed there. The
// page plan, the angle arithmetic and the wording of the help are checked without drawing a page.
constexpr COLORREF Black = Rgb(0, 0, 0);
constexpr COLORREF Grey = Rgb(127, 127, 127);

// A resolution and page that keep the numbers readable: 100 pixels per inch, 8 by 10.5 inches.
CPageMetrics Page100(int width = 800, int height = 1050) {
    CPageMetrics m;
    m.PixelsPerInchX = m.PixelsPerInchY = 100;
    m.PageWidth = width;
    m.PageHeight = height;
    return m;
}

// Takes the place of the 3D drawing and notes only where it was asked to draw. Color receives the
// thumbnails as well as the full colour scenes, so a single entry after a tier page is its
// thumbnail.
class CRecordingScene : public CPrintScene {
public:
    void DrawSceneInRect(DeviceContext&, const DcRect& rect) override { Color.push_back(rect); }
    void DrawOutlineInRect(DeviceContext&, const DcRect& rect) override { Outline.push_back(rect); }
    void DrawThumbnail(DeviceContext&, const DcRect& rect, int penWidth) override {
        Color.push_back(rect);
        ThumbnailPens.push_back(penWidth);
    }
    std::vector<DcRect> Color, Outline;
    std::vector<int> ThumbnailPens;
};

// A text drawn on the page with the text colour in force at the time.
struct PageText {
    std::string Text;
    DcRect Rect;
    unsigned Flags;
    COLORREF Color;
};

// Replays the calls in order to find the colour each text was drawn in, because a DrawText call is
// read here without a colour of its own. Saved colours go on a stack, as a device context does
// with its state: grey set, state saved, black set, text A, state restored, text B gives A black
// and B grey. The replay starts from black, the colour a device context has by default.
std::vector<PageText> TextsOf(const CRecordingDeviceContext& dc) {
    std::vector<PageText> texts;
    COLORREF color = Black;
    std::vector<COLORREF> saved;
    for (const DcCall& call : dc.Calls) {
        if (call.Op == DcOp::SetTextColor)
            color = call.Color;
        else if (call.Op == DcOp::SaveState)
            saved.push_back(color);
        else if (call.Op == DcOp::RestoreState && !saved.empty()) {
            color = saved.back();
            saved.pop_back();
        } else if (call.Op == DcOp::DrawText)
            texts.push_back({call.Text, call.Rect, call.Flags, color});
    }
    return texts;
}

// The value printed beside a label, or "(none)".
std::string ValueBeside(const std::vector<PageText>& texts, const std::string& label) {
    // Relies on each value being drawn straight after its label; the first match wins. Writing the
    // bound as i + 1 < size keeps an empty list from wrapping round and a label in last place from
    // reading past the end.
    for (size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i].Text == label)
            return texts[i + 1].Text;
    return "(none)";
}

// An assembly solved tier by tier as the program does, with its 3D model built.
struct SolvedModel {
    Assembly Model;
    C3DViewState View;
    CRecordingUserPrompt Prompt;

    // Solves the tiers from index 0 upwards, loading the host's panel from each tier just before
    // solving it, and then builds the 3D model from the results. The view's flags and stretches
    // are copied from the model before BuildModel receives the view.
    void Solve() {
        CMemorySolverHost host(Prompt);
        host.AcceptedStretchX = Model.StretchX;
        host.AcceptedStretchY = Model.StretchY;
        for (int i = 0; i < Model.TierCount(); ++i) {
            host.LoadPanelFromTier(Model, i);
            SolveTier(Model, host, RecalcCause::ResolveOnly());
        }
        View.Model.Mitered = Model.Mitered;
        View.Model.Inscribed = Model.Inscribed;
        View.Model.Interior = Model.Interior;
        View.Model.AcceptedStretchX = Model.StretchX;
        View.Model.AcceptedStretchY = Model.StretchY;
        // Stands for a current tier that is solved; a print job draws nothing while this is false.
        View.Settings.ResultsValid = true;
        View.ClientRect = {0, 0, 800, 600};
        View.ModelRect = {291, 4, 796, 596};
        BuildModel(View, Model);
    }
    // Gathers what a tier page needs from both halves: sizes and units from Model as it is now,
    // stretches and the flat tile from View as Solve left them. A stretch changed after Solve
    // therefore does not reach the page, while a changed unit flag does.
    CTierPageInput PageInput(int index) const {
        CTierPageInput in;
        in.TierIndex = index;
        in.TierValues = *Model.TierAt(index);
        in.StretchX = View.Model.AcceptedStretchX;
        in.StretchY = View.Model.AcceptedStretchY;
        in.Decimal = Model.Decimal;
        in.Metric = Model.Metric;
        in.Mitered = Model.Mitered;
        in.WiderAtTop = IsWiderAtTop(*Model.TierAt(index));
        // Position of the tier's tile in the pattern model, which need not equal the tier's index;
        // negative means the tier has no tile there. The pointer handed out belongs to the view,
        // so this SolvedModel has to outlive the input.
        const int entry = View.Model.PatternIndexOfTier[static_cast<size_t>(index)];
        in.FlatTile = entry < 0 ? nullptr : View.Model.PatternModel.Get(entry);
        return in;
    }
};

struct PlanCase {
    const char* Name;
    int Tiers;
    // In the order tier pages, top template, bottom template, colour, outline and lit 3D page; a
    // shorter list leaves the later choices off.
    CPrintChoices Choices;
    int Count;
    // The expected kinds by page number less one, with as many entries as Count.
    std::vector<PageKind> Pages;
};

// Only tier pages multiply with the tiers: three tiers with all five choices make 3 + 2 + 2 = 7
// pages, and two tiers with all six make 2 + 2 + 3 = 7. Page numbers start at 1 and tier indices
// at 0, hence TierIndex = p - 1.
TEST(PagePlan, NumbersTierPagesFirstThenTemplatesThen3DPages) {
    using K = PageKind;
    const std::vector<PlanCase> cases = {
        {"templates only",
         5,
         {false, true, true, false, false},
         2,
         {K::TopTemplate, K::BottomTemplate}},
        {"all five",
         3,
         {true, true, true, true, true},
         7,
         {K::Tier, K::Tier, K::Tier, K::TopTemplate, K::BottomTemplate, K::Color3D, K::Outline3D}},
        {"both 3D pages", 2, {false, false, false, true, true}, 2, {K::Color3D, K::Outline3D}},
        {"all six",
         2,
         {true, true, true, true, true, true},
         7,
         {K::Tier, K::Tier, K::TopTemplate, K::BottomTemplate, K::Color3D, K::Outline3D, K::Lit3D}},
        {"lit only", 3, {false, false, false, false, false, true}, 1, {K::Lit3D}},
        {"tiers and lit",
         2,
         {true, false, false, false, false, true},
         3,
         {K::Tier, K::Tier, K::Lit3D}},
        {"tier pages only", 2, {true, false, false, false, false}, 2, {K::Tier, K::Tier}},
        {"nothing", 4, {}, 0, {}},
    };
    for (const PlanCase& c : cases) {
        const CPagePlan plan = PlanPages(c.Tiers, c.Choices);
        EXPECT_EQ(plan.PageCount, c.Count) << c.Name;
        for (int p = 1; p <= plan.PageCount; ++p) {
            const CPageContent content = PageContent(plan, c.Tiers, p);
            EXPECT_EQ(content.Kind, c.Pages[static_cast<size_t>(p - 1)]) << c.Name << " page " << p;
            if (content.Kind == K::Tier)
                EXPECT_EQ(content.TierIndex, p - 1) << c.Name;
        }
        // Numbers outside the job draw nothing, also the -1 of pages left out.
        for (int p : {0, -1, plan.PageCount + 1})
            EXPECT_EQ(PageContent(plan, c.Tiers, p).Kind, K::Nothing) << c.Name << " page " << p;
    }
}

TEST(PagePlan, UsablePageIsThePrintableAreaLessHalfAnInch) {
    // The two resolutions differ, so an exchange of axes would show: 4800 - 300 = 4500 across at
    // 600 dpi, and 3150 - 150 = 3000 down at 300 dpi.
    const CPageMetrics m = MakePageMetrics(600, 300, 4800, 3150);
    EXPECT_EQ(m.PageWidth, 4500);
    EXPECT_EQ(m.PageHeight, 3000);
    EXPECT_EQ(MakePageMetrics(99, 99, 1000, 1000).PageWidth, 951); // 99 x 50 / 100 truncates to 49
}

TEST(TierPage, TableRowsSitAtTheirRowsWithTheirTexts) {
    SolvedModel s;
    s.Solve();
    CRecordingDeviceContext dc(true);
    CRecordingScene scene;
    PrintTierPage(dc, Page100(), s.PageInput(0), scene);
    const std::vector<PageText> texts = TextsOf(dc);

    struct Row {
        const char* Label;
        const char* Value;
        // Expected top in pixels. Five rows step by 23 from 0 to 92; then 92 + 23 + 10 = 125 opens
        // the diameters and 171 + 23 + 10 = 204 the tile sizes; the scale factor follows at 250 +
        // 20 = 270.
        int Top;
    };
    // h = 20; rows 23 apart, with half a row more before the diameters and the tile sizes, and
    // the scale factor touching the last size.
    const std::vector<Row> rows = {
        {"        Tier Number ", "0", 0}, {" Number of Tiles ", "8", 23},
        {"Tile Thickness ", "0 1/8", 46}, {"Stretch X Dim. ", "0", 69},
        {"Stretch Y Dim. ", "0", 92},     {"    Top Diameter ", "3", 125},
        {"Tier Height ", "10", 148},      {"Bottom Diameter ", "16", 171},
        {"Tile Top ", "1 1/4", 204},      {"Tile Height ", "11 15/16", 227},
        {"Tile Base ", "6 5/8", 250},     {"Scale Factor ", "0.838", 270},
    };
    // Twelve rows of a label and a value make 24 texts. The exact count also rules out a stray
    // line, and it must hold before the loop indexes in pairs.
    ASSERT_EQ(texts.size(), rows.size() * 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        const PageText& label = texts[2 * i];
        const PageText& value = texts[2 * i + 1];
        EXPECT_EQ(label.Text, rows[i].Label);
        EXPECT_EQ(value.Text, rows[i].Value) << rows[i].Label;
        // Labels end at 300 pixels, three inches in, and values are centred in the inch that
        // follows, so the two columns meet without overlapping.
        EXPECT_EQ(label.Rect, (DcRect{0, rows[i].Top, 300, rows[i].Top + 20})) << rows[i].Label;
        EXPECT_EQ(value.Rect, (DcRect{300, rows[i].Top, 400, rows[i].Top + 20})) << rows[i].Label;
        EXPECT_EQ(label.Flags, DT_RIGHT_ | DT_NOCLIP_);
        EXPECT_EQ(value.Flags, DT_CENTER_ | DT_NOCLIP_);
        EXPECT_EQ(label.Color, Black) << rows[i].Label;
    }
    // The thumbnail of the whole assembly in the top-left inch.
    ASSERT_EQ(scene.Color.size(), 1u);
    EXPECT_EQ(scene.Color[0], (DcRect{25, 25, 100, 100}));
}

TEST(TierPage, ASmallTileIsPrintedAtRealSize) {
    SolvedModel s;
    s.Solve();
    CRecordingDeviceContext dc(true);
    CRecordingScene scene;
    // 16 inches of page height: the 11.9 inch tile fits.
    const CTierPageLayout layout = PrintTierPage(dc, Page100(800, 1600), s.PageInput(0), scene);
    // Compared exactly: a tile that fits is not scaled at all, rather than by something close to
    // one.
    EXPECT_EQ(layout.ScaleFactor, 1.0);
    EXPECT_EQ(ValueBeside(TextsOf(dc), "Scale Factor "), "1");
    const std::vector<DcCall> lines = dc.CallsOf(DcOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<DcPoint>& p = lines[0].Points;
    // Four corners and the first one again to close the outline. They run lower left, lower right,
    // upper right, upper left, and Y grows downwards, which is why the height is p[0].Y - p[3].Y.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[4], p[0]);
    EXPECT_EQ(lines[0].PenWidth, 10);
    const Tier& t = *s.Model.TierAt(0);
    // One pixel of tolerance for rounding each corner to whole pixels.
    EXPECT_NEAR(p[1].X - p[0].X, t.TileBase * 100, 1.0);
    EXPECT_NEAR(p[2].X - p[3].X, t.TileTop * 100, 1.0);
    EXPECT_NEAR(p[0].Y - p[3].Y, t.TileHeight * 100, 1.0);
    // Centred in the drawing area (45, 45)-(805, 1605).
    EXPECT_EQ(layout.ViewArea, (DcRect{45, 45, 805, 1605}));
    // The area is 805 - 45 = 760 wide and the base of about 6 5/8 inches is 662 pixels, leaving
    // (760 - 662) / 2 = 49 on each side: the tile starts at 94.
    EXPECT_EQ(p[0].X, 45 + (760 - 662) / 2);
}

TEST(TierPage, ALargeTileIsShrunkAndItsScalePrintedAsAPlainDecimal) {
    SolvedModel s;
    s.Model.Metric = s.Model.Decimal = true;
    s.Solve();
    CRecordingDeviceContext dc(true);
    CRecordingScene scene;
    const CTierPageLayout layout = PrintTierPage(dc, Page100(), s.PageInput(0), scene);
    const Tier& t = *s.Model.TierAt(0);
    // The height decides: (1010 - 10) pixels for the tile height at 100 per inch.
    EXPECT_DOUBLE_EQ(layout.ScaleFactor, 1000.0 / (100 * t.TileHeight));
    const std::vector<PageText> texts = TextsOf(dc);
    // The tile is about 11.927 inches high, so 1000 / 1192.7 = 0.838.
    EXPECT_EQ(ValueBeside(texts, "Scale Factor "), "0.838");
    // Lengths in centimetres, the scale unchanged by the units.
    EXPECT_EQ(ValueBeside(texts, "Bottom Diameter "), "40.64");
    // The same 11.927 inches times 2.54. Only the printed text is converted: the scale above is
    // worked out from TileHeight in inches, although the model is metric.
    EXPECT_EQ(ValueBeside(texts, "Tile Height "), "30.294");
}

TEST(TierPage, ATierWiderAtTheTopPrintsItsWideEdgeAtTheTop) {
    SolvedModel s;
    // The usual 3 and 16 exchanged, so the expected sizes are those of the upright cone with top
    // and base swapped.
    s.Model.TierAt(0)->TopDiameter = 16;
    s.Model.TierAt(0)->BottomDiameter = 3;
    s.Solve();
    CRecordingDeviceContext dc(true);
    CRecordingScene scene;
    PrintTierPage(dc, Page100(800, 1600), s.PageInput(0), scene);
    const std::vector<PageText> texts = TextsOf(dc);
    EXPECT_EQ(ValueBeside(texts, "Tile Top "), "6 5/8");
    EXPECT_EQ(ValueBeside(texts, "Tile Base "), "1 1/4");
    const std::vector<DcCall> lines = dc.CallsOf(DcOp::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<DcPoint>& p = lines[0].Points;
    EXPECT_GT(p[2].X - p[3].X, p[1].X - p[0].X); // the wide edge is the upper one
    // The second pair of corners is still the upper one on paper. Together with the check above,
    // this shows a tile drawn wide edge up and not merely one whose corners are numbered from the
    // other end.
    EXPECT_LT(p[3].Y, p[0].Y);
}

// True only where the rectangles share some area. The comparisons are strict, so rows that merely
// touch, such as 0 to 20 and 20 to 40, do not count as overlapping.
bool Overlap(const DcRect& a, const DcRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// On a letter page at printer resolutions every row of the table, the miter angles and the
// scale factor included, stays clear of the three frames and of their pen.
TEST(TierPage, NoRowRunsIntoAFrameAtAnyResolution) {
    for (int dpi : {300, 400, 600, 1200}) {
        // With a thickness the page has the miter angle rows and the table is longer; without one
        // they are left out, which gives the frames a different table to clear.
        for (double thickness : {0.25, 0.0}) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi, thickness " + std::to_string(thickness));
            SolvedModel s;
            s.Model.Mitered = true;
            s.Model.TierAt(0)->Thickness = thickness;
            s.Solve();
            CPageMetrics m;
            m.PixelsPerInchX = m.PixelsPerInchY = dpi;
            m.PageWidth = 8 * dpi;
            // 10.5 inches in whole numbers: 21 x 300 / 2 = 3150.
            m.PageHeight = 21 * dpi / 2;
            CRecordingDeviceContext dc(true);
            CRecordingScene scene;
            PrintTierPage(dc, m, s.PageInput(0), scene);
            const std::vector<PageText> texts = TextsOf(dc);
            // Makes sure the last size row was printed at all; a missing row could not collide
            // with a frame and the test would pass for nothing.
            ASSERT_EQ(ValueBeside(texts, "Scale Factor ") == "(none)", false);
            const std::vector<DcCall> frames = dc.CallsOf(DcOp::Rectangle);
            ASSERT_EQ(frames.size(), 3u);
            for (const DcCall& frame : frames) {
                // A pen is centred on the rectangle's edge, so half its width falls outside; one
                // more pixel covers the rounding. A pen of 4 widens the frame by 3 on each side.
                const int pen = frame.PenWidth / 2 + 1;
                const DcRect stroke{frame.Rect.Left - pen, frame.Rect.Top - pen,
                                    frame.Rect.Right + pen, frame.Rect.Bottom + pen};
                for (const PageText& row : texts)
                    EXPECT_FALSE(Overlap(row.Rect, stroke))
                        << row.Text << " at " << row.Rect.Top << ".." << row.Rect.Bottom
                        << ", frame from " << frame.Rect.Top;
            }
        }
    }
}

TEST(TierPage, AMiteredTierGetsThreeFramedViewsAndItsAngles) {
    SolvedModel s;
    s.Model.Mitered = true;
    s.Model.TierAt(0)->Thickness = 0.25;
    s.Solve();
    CRecordingDeviceContext dc(true);
    CRecordingScene scene;
    const CTierPageLayout layout = PrintTierPage(dc, Page100(), s.PageInput(0), scene);
    const std::vector<PageText> texts = TextsOf(dc);

    // Inside sizes grey, outside sizes black, angles and scale in the page's own colour.
    const std::vector<std::pair<const char*, COLORREF>> colours = {
        {"Inside Surface Top ", Grey},
        {"Inside Surface Height ", Grey},
        {"Inside Surface Base ", Grey},
        {"Outside Surface Top ", Black},
        {"Outside Surface Height ", Black},
        {"Outside Surface Base ", Black},
        {"Miter Sides ", Black},
        {"Miter Top ", Black},
        {"Miter Bottom ", Black},
        {"Scale Factor ", Black},
    };
    for (const auto& [label, colour] : colours) {
        auto it = std::find_if(texts.begin(), texts.end(),
                               [&](const PageText& t) { return t.Text == label; });
        ASSERT_NE(it, texts.end()) << label;
        EXPECT_EQ(it->Color, colour) << label;
        // The value must share its label's colour, so a colour changed between the two draws would
        // be caught.
        EXPECT_EQ((it + 1)->Color, colour) << label;
    }
    // A mitered page lists inside and outside sizes in place of the single tile sizes.
    EXPECT_EQ(ValueBeside(texts, "Tile Top "), "(none)");

    // Rows: the outside base at 319, the angles 40, 25 and 25 further, the scale touching them.
    auto top = [&](const char* label) {
        for (const PageText& t : texts)
            if (t.Text == label)
                return t.Rect.Top;
        // No row can start at -1, so a missing label fails its comparison instead of passing for
        // the row at 0.
        return -1;
    };
    // From here the steps are 319 + 40 = 359, then 384 and 409, 409 + 20 = 429 for the scale that
    // touches the last angle, and 429 + 25 = 454 for the saw line.
    EXPECT_EQ(top("Outside Surface Base "), 319);
    EXPECT_EQ(top("Miter Sides "), 359);
    EXPECT_EQ(top("Miter Top "), 384);
    EXPECT_EQ(top("Miter Bottom "), 409);
    EXPECT_EQ(top("Scale Factor "), 429);
    // The miter angles are not saw settings: the last line says where those are.
    EXPECT_EQ(top("Saw: Blade Tilt B, Miter Gauge M "), 454);
    EXPECT_EQ(ValueBeside(texts, "Saw: Blade Tilt B, Miter Gauge M "), "Cut List");

    // The upper-right square of side 365, moved down below the rows still to come: the saw
    // settings line ends at 474, the frame pen's width below it, and 20 pixels more.
    const std::vector<DcCall> frames = dc.CallsOf(DcOp::Rectangle);
    ASSERT_EQ(frames.size(), 3u);
    // The bottom edge is 474 + 4 + 20 = 498, so the top is 498 - 365 = 133. The lower pair starts
    // 20 pixels further down at 518 and ends at 883, and the two columns stand 10 pixels apart,
    // 419 to 429.
    EXPECT_EQ(frames[0].Rect, (DcRect{429, 133, 794, 498}));
    EXPECT_EQ(frames[1].Rect, (DcRect{429, 518, 794, 883}));
    EXPECT_EQ(frames[2].Rect, (DcRect{54, 518, 419, 883}));
    for (const DcCall& frame : frames)
        EXPECT_EQ(frame.PenWidth, 4);
    // The area the tile is drawn in is the first frame less 20 pixels on every side, for example
    // 429 + 20 = 449 and 498 - 20 = 478.
    EXPECT_EQ(layout.ViewArea, (DcRect{449, 153, 774, 478}));

    // Outside view: inside surface light, outside surface and four edges heavy; bottom view: two
    // end faces; left view: one side face.
    const std::vector<DcCall> lines = dc.CallsOf(DcOp::Polyline);
    // One inside surface, one outside surface and four edges make six lines; two end faces and one
    // side face bring them to nine. The drawing order matters, since the widths and colours below
    // are looked up by index.
    ASSERT_EQ(lines.size(), 9u);
    const std::vector<int> widths = {4, 10, 10, 10, 10, 10, 4, 10, 10};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].PenWidth, widths[i]) << i;
    EXPECT_EQ(lines[0].PenColor, Rgb(100, 100, 100));
    EXPECT_EQ(lines[6].PenColor, Rgb(100, 100, 100));

    // The angles printed are those of the tile's own corners.
    const TileCorners v = PageTileCorners(*s.PageInput(0).FlatTile, false);
    const CMiterAngles a = ComputeMiterAngles(v);
    EXPECT_EQ(ValueBeside(texts, "Miter Sides "), FormatMiterAngle(a.Sides));
    EXPECT_EQ(ValueBeside(texts, "Miter Top "), FormatMiterAngle(a.Top));
}

// A mitered tile shrunk to share the page with its three views says so under them and says
// where the full size is; one that fits at real size, or a plain page, says nothing of it.
TEST(TierPage, AShrunkMiteredTileSaysItIsNotFullSizeAndWhereFullSizeIs) {
    struct Case {
        const char* Name;
        bool Mitered;
        double Bottom, Top, Height;
        CPageMetrics Page;
        // Whether the two lines about full size are expected.
        bool Note;
    };
    auto page = [](int dpi, double widthInches, double heightInches) {
        CPageMetrics m;
        m.PixelsPerInchX = m.PixelsPerInchY = dpi;
        m.PageWidth = static_cast<int>(widthInches * dpi);
        m.PageHeight = static_cast<int>(heightInches * dpi);
        return m;
    };
    // The first three differ in paper and resolution only. The fourth is mitered but small enough
    // for real size, and the last is shrunk without being mitered, so neither condition alone may
    // bring out the note.
    const std::vector<Case> cases = {
        {"mitered, letter, 100 dpi", true, 16, 3, 10, Page100(), true},
        {"mitered, letter, 600 dpi", true, 16, 3, 10, page(600, 8, 10.5), true},
        {"mitered, A4, 1200 dpi", true, 16, 3, 10, page(1200, 7.77, 11.19), true},
        {"mitered, a small tile at real size", true, 1.5, 1, 1, Page100(), false},
        {"not mitered, shrunk", false, 16, 3, 30, Page100(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SolvedModel s;
        s.Model.Mitered = c.Mitered;
        Tier& t = *s.Model.TierAt(0);
        t.BottomDiameter = c.Bottom;
        t.TopDiameter = c.Top;
        t.Height = c.Height;
        t.Thickness = 0.125;
        s.Solve();
        CRecordingDeviceContext dc(true);
        CRecordingScene scene;
        const CTierPageLayout layout = PrintTierPage(dc, c.Page, s.PageInput(0), scene);
        // Every case is shrunk except the small mitered tile. The plain tile is expected to be
        // shrunk and still carry no note.
        EXPECT_EQ(layout.ScaleFactor < 1.0, c.Note || !c.Mitered);
        const std::vector<PageText> texts = TextsOf(dc);
        auto find = [&texts](const std::string& text) {
            return std::find_if(texts.begin(), texts.end(),
                                [&](const PageText& t) { return t.Text == text; });
        };
        const auto scaled = find("The three views are scaled to fit the page: not full size.");
        const auto where = find("Full-size patterns: File > Export Cutting Patterns...");
        if (!c.Note) {
            EXPECT_EQ(scaled, texts.end());
            EXPECT_EQ(where, texts.end());
            continue;
        }
        ASSERT_NE(scaled, texts.end());
        ASSERT_NE(where, texts.end());
        // Left-aligned under the lower-left view, the second line below the first, both on the
        // page.
        const std::vector<DcCall> frames = dc.CallsOf(DcOp::Rectangle);
        ASSERT_EQ(frames.size(), 3u);
        const DcRect& lowerLeft = frames[2].Rect;
        // Left alignment is the zero value among these text flags, so it can only be seen by the
        // absence of the other two.
        EXPECT_EQ(scaled->Flags & (DT_CENTER_ | DT_RIGHT_), 0u);
        EXPECT_EQ(scaled->Rect.Left, lowerLeft.Left);
        // Below the frame by more than its pen's width, so that the stroke does not touch the
        // text.
        EXPECT_GT(scaled->Rect.Top, lowerLeft.Bottom + frames[2].PenWidth);
        EXPECT_GE(where->Rect.Top, scaled->Rect.Bottom);
        // The lowest thing on the page: were the views placed any lower without regard to it, the
        // second line would run off the paper.
        EXPECT_LE(where->Rect.Bottom, c.Page.PageHeight);
    }
}

// The Printing help quotes the page's last line as printed, and no longer calls "Miter Sides"
// the angle to bevel by.
TEST(TierPage, ThePrintingHelpQuotesTheSawSettingsLineAsPrinted) {
    std::ifstream file(FRUSTOR_SOURCE_DIR "/resources/help/printing.txt");
    std::stringstream help;
    help << file.rdbuf();
    // Joined from the constants the page prints, label and value with a space between, so
    // rewording either one fails here until the help is changed to match.
    const std::string line =
        std::string(PrintTexts::SawSettings) + " " + PrintTexts::SawSettingsWhere;
    EXPECT_NE(help.str().find("\"" + line + "\""), std::string::npos) << line;
    // An unreadable file would leave the text empty and satisfy this check by itself; the searches
    // for wording that must be present are what catch that.
    EXPECT_EQ(help.str().find("the angle to bevel each edge by"), std::string::npos);
    EXPECT_NE(help.str().find("\"Miter Sides\" is not a saw setting"), std::string::npos);
}

// The help, the manual page and the package's description no longer promise a real-size tile
// on every page: the help quotes the mitered page's note as printed and names the export.
TEST(TierPage, TheTextsAboutPrintingSayMiteredViewsAreScaled) {
    auto read = [](const char* path) {
        std::ifstream file(std::string(FRUSTOR_SOURCE_DIR) + path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    const std::string help = read("/resources/help/printing.txt");
    EXPECT_NE(help.find("\"" + std::string(PrintTexts::ScaledToFitViews) + "\""),
              std::string::npos);
    EXPECT_NE(help.find("full-size patterns of mitered tiles use \"Export Cutting Patterns"),
              std::string::npos);
    const std::string man = read("/resources/man/frustor.1");
    // The old promise must be gone and the new wording there: checking only for the new one would
    // let both stand side by side.
    EXPECT_EQ(man.find("with the tile at full size, the templates"), std::string::npos);
    EXPECT_NE(man.find("three views scaled to fit"), std::string::npos);
    const std::string metainfo = read("/resources/desktop/net.benchtools.Frustor.metainfo.xml");
    EXPECT_EQ(metainfo.find("Printed patterns at real size,"), std::string::npos);
    EXPECT_NE(metainfo.find("mitered tile are scaled to fit"), std::string::npos);
}

TEST(TierPage, TheSidesOfAnUprightOctagonalRingAreBevelledByHalfOf45Degrees) {
    SolvedModel s;
    s.Model.Mitered = true;
    // Makes top and bottom both 16, so the ring stands upright. Its 8 tiles turn 360 / 8 = 45
    // degrees at each joint, and the two edges that meet there share it: 22.5 each.
    s.Model.TierAt(0)->TopDiameter = 16;
    s.Model.TierAt(0)->Thickness = 0.25;
    s.Solve();
    CRecordingDeviceContext dc(true);
    CRecordingScene scene;
    PrintTierPage(dc, Page100(), s.PageInput(0), scene);
    const std::vector<PageText> texts = TextsOf(dc);
    EXPECT_EQ(ValueBeside(texts, "Miter Sides "), "22.5 deg");
    // The ends of a single upright ring are cut square.
    EXPECT_EQ(ValueBeside(texts, "Miter Top "), "0.0 deg");
    EXPECT_EQ(ValueBeside(texts, "Miter Bottom "), "0.0 deg");
}

TEST(TierPage, AFlatEndTierPrintsASquareEndTileSizesAndAScaleItCanBeDrawnAt) {
    struct Case {
        const char* Name;
        std::vector<std::array<double, 4>> Tiers; // tiles, height, top, bottom
        // Index of the flat tier, the one whose page is printed.
        int Page;
        // The row for the end that meets no other tier: the bottom of a ring lying under a
        // cylinder, the top of a lid closing a cone.
        const char* SquareRow;
    };
    const std::vector<Case> cases = {
        {"flat ring under a cylinder", {{12, 0, 4, 16}, {12, 6, 4, 4}}, 0, "Miter Bottom "},
        {"flat lid on a cone", {{8, 5, 4, 10}, {8, 0, 0, 4}}, 1, "Miter Top "},
    };
    for (const Case& c : cases) {
        SolvedModel s;
        s.Model.Mitered = true;
        // Added tiers start as copies of the first, so whatever is not set below keeps the default
        // model's values.
        s.Model.Tiers.resize(c.Tiers.size(), s.Model.Tiers[0]);
        for (size_t i = 0; i < c.Tiers.size(); ++i) {
            Tier& tier = s.Model.Tiers[i];
            tier.NumTiles = c.Tiers[i][0];
            tier.Height = c.Tiers[i][1];
            tier.TopDiameter = c.Tiers[i][2];
            tier.BottomDiameter = c.Tiers[i][3];
            tier.Thickness = 0.25;
        }
        s.Solve();
        CRecordingDeviceContext dc(true);
        CRecordingScene scene;
        const CTierPageLayout layout = PrintTierPage(dc, Page100(), s.PageInput(c.Page), scene);
        const std::vector<PageText> texts = TextsOf(dc);
        EXPECT_EQ(ValueBeside(texts, c.SquareRow), "0.0 deg") << c.Name;
        // A tile of a few inches fits a quadrant at a scale of more than a half.
        EXPECT_GT(layout.ScaleFactor, 0.5) << c.Name;
        EXPECT_EQ(ValueBeside(texts, "Scale Factor "), FormatDimension(layout.ScaleFactor, DF_INCH))
            << c.Name;
        // The outside sizes are those of a tile: within an inch of the inside ones.
        const CTierPageInput in = s.PageInput(c.Page);
        const CPageTileSizes sizes = MeasurePageTile(PageTileCorners(*in.FlatTile, in.WiderAtTop));
        // The tier's own height is 0 but its tile is not flat to nothing: the ring runs from
        // diameter 16 in to 4, about 6 inches. A size taken from the tier's height would fail
        // here.
        EXPECT_GT(sizes.OutsideHeight, 0.0) << c.Name;
        EXPECT_NEAR(sizes.OutsideHeight, sizes.Height, 1.0) << c.Name;
        EXPECT_NEAR(sizes.OutsideBase, sizes.Base, 1.0) << c.Name;
        EXPECT_NEAR(sizes.OutsideTop, sizes.Top, 1.0) << c.Name;
        EXPECT_EQ(ValueBeside(texts, "Outside Surface Height "),
                  FormatDimension(sizes.OutsideHeight, DF_INCH | DF_FRAC))
            << c.Name;
    }
    // The flat ring's bottom end is square: its outside base is its inside base.
    SolvedModel s;
    s.Model.Mitered = true;
    s.Model.Tiers.resize(2, s.Model.Tiers[0]);
    // The first case again, a flat ring from 16 in to 4 under a cylinder 4 across, now for the
    // sizes at its outer end.
    s.Model.Tiers[0].NumTiles = s.Model.Tiers[1].NumTiles = 12;
    s.Model.Tiers[0].Height = 0;
    s.Model.Tiers[0].TopDiameter = 4;
    s.Model.Tiers[0].BottomDiameter = 16;
    s.Model.Tiers[1].Height = 6;
    s.Model.Tiers[1].TopDiameter = s.Model.Tiers[1].BottomDiameter = 4;
    s.Model.Tiers[0].Thickness = s.Model.Tiers[1].Thickness = 0.25;
    s.Solve();
    CRecordingDeviceContext dc(true);
    CRecordingScene scene;
    PrintTierPage(dc, Page100(), s.PageInput(0), scene);
    const std::vector<PageText> texts = TextsOf(dc);
    EXPECT_EQ(ValueBeside(texts, "Outside Surface Base "),
              ValueBeside(texts, "Inside Surface Base "));
}

TEST(TierPage, MiteredWithoutThicknessPrintsNoAngles) {
    SolvedModel s;
    s.Model.Mitered = true;
    s.Model.TierAt(0)->Thickness = 0;
    s.Solve();
    CRecordingDeviceContext dc(true);
    CRecordingScene scene;
    PrintTierPage(dc, Page100(), s.PageInput(0), scene);
    const std::vector<PageText> texts = TextsOf(dc);
    EXPECT_NE(ValueBeside(texts, "Outside Surface Base "), "(none)");
    // Without a thickness there is no depth to measure a bevel over, so the angle rows are left
    // out while the outside sizes and the three frames stay.
    EXPECT_EQ(ValueBeside(texts, "Miter Sides "), "(none)");
    EXPECT_EQ(dc.CallsOf(DcOp::Rectangle).size(), 3u);
}

TEST(TierPage, ATierWithoutASolvedTilePrintsItsInputsOnly) {
    SolvedModel s;
    s.Solve();
    CTierPageInput in = s.PageInput(0);
    // Taken away after solving, so the inputs are all good and only the tile is missing.
    in.FlatTile = nullptr;
    CRecordingDeviceContext dc(true);
    CRecordingScene scene;
    PrintTierPage(dc, Page100(), in, scene);
    const std::vector<PageText> texts = TextsOf(dc);
    // Eight rows of label and value, from the tier number to the bottom diameter, whose 16 is the
    // last text. Tile sizes and scale factor are left out, but the thumbnail is still drawn.
    EXPECT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts.back().Text, "16");
    EXPECT_TRUE(dc.CallsOf(DcOp::Polyline).empty());
    EXPECT_EQ(scene.Color.size(), 1u);
}

struct AngleCase {
    const char* Name;
    // How far an outside corner lies from the inside corner behind it, measured along the face.
    double SideOffset, TopOffset, BottomOffset;
    const char* Sides;
    const char* Top;
    const char* Bottom;
};

// The angle is that of the offset over the thickness, whatever the sign: 0.5 over 0.5 gives 45
// degrees, and -0.2 over 0.5 gives atan(0.4) = 21.8.
TEST(MiterAngles, NinetyLessTheEdgeAngleWithOneDecimal) {
    const double t = 0.5;
    const std::vector<AngleCase> cases = {
        {"offset equal to the thickness", t, t, t, "45.0 deg", "45.0 deg", "45.0 deg"},
        {"square edges", 0, 0, 0, "0.0 deg", "0.0 deg", "0.0 deg"},
        {"offset at the threshold", 0.0001, -0.0001, 0.0001, "0.0 deg", "0.0 deg", "0.0 deg"},
        {"negative offset", -t, -t, -0.2, "45.0 deg", "45.0 deg", "21.8 deg"},
        {"shallow", t * std::tan(10 * 3.14159265 / 180), 0.2, 0, "10.0 deg", "21.8 deg", "0.0 deg"},
    };
    for (const AngleCase& c : cases) {
        TileCorners v{};
        // Corners 0 to 3 stay on the inside face at z = 0, and 4 to 7 form the outside face one
        // thickness above them.
        for (int k = 4; k < 8; ++k)
            v[static_cast<size_t>(k)].z = t;
        // Corner 5 lies over corner 1 and corner 6 over corner 2. The x shift of 5 makes the side
        // angle, the y shift of 6 the top angle and the y shift of 5 the bottom one, so each
        // offset acts on one angle only.
        v[5].x = v[1].x + c.SideOffset;
        v[6].y = v[2].y + c.TopOffset;
        v[5].y = v[1].y + c.BottomOffset;
        const CMiterAngles a = ComputeMiterAngles(v);
        EXPECT_EQ(FormatMiterAngle(a.Sides), c.Sides) << c.Name;
        EXPECT_EQ(FormatMiterAngle(a.Top), c.Top) << c.Name;
        EXPECT_EQ(FormatMiterAngle(a.Bottom), c.Bottom) << c.Name;
    }
}

TEST(MiterAngles, PrintWithAPointUnderAGermanLocale) {
    // Copied into a string, because the text setlocale returns may be overwritten by the next
    // call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    // A check that does not end the test, so the locale is put back below even when it fails and
    // later tests are not run under the German one.
    EXPECT_EQ(FormatMiterAngle(22.5), "22.5 deg");
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(TemplatePage, DrawsEveryEndFaceAtRealSizeWhenItFits) {
    SolvedModel s;
    s.Model.TierAt(0)->Thickness = 0.5;
    s.Solve();
    CRecordingDeviceContext dc(true);
    CRecordingScene scene;
    const C3DObject* bottom = s.View.Model.PatternModel.Find("Bottom");
    ASSERT_NE(bottom, nullptr);
    const double scale = PrintTemplatePage(dc, Page100(2000, 2000), "Bottom", bottom, scene);
    EXPECT_EQ(scale, 1.0);
    const std::vector<DcCall> faces = dc.CallsOf(DcOp::Polyline);
    // One end face for each of the eight tiles.
    ASSERT_EQ(faces.size(), 8u);
    // Beyond any coordinate on the page, so the first point replaces both.
    int minX = 1 << 30, maxX = -(1 << 30);
    for (const DcCall& face : faces) {
        EXPECT_EQ(face.PenWidth, 10);
        EXPECT_EQ(face.Points.front(), face.Points.back());
        for (const DcPoint& p : face.Points) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
        }
    }
    // The template's extent in inches; at real size and 100 pixels an inch the drawn faces must
    // span it to within a pixel.
    const double width = bottom->BoxMax().x - bottom->BoxMin().x;
    EXPECT_NEAR(maxX - minX, width * 100, 1.0);
    // The inner ring of the bottom end is the 16 inch opening across its flats.
    EXPECT_GT(width, 16.0);

    const std::vector<PageText> texts = TextsOf(dc);
    ASSERT_EQ(texts.size(), 3u);
    // Measured with 8 pixels a character: "Scale Factor" is 96 wide, "555.555" 56.
    EXPECT_EQ(texts[0].Text, "Bottom");
    // The title takes the width of the wider text, 12 x 8 = 96, giving 25 + 96 = 121. The value
    // beside the scale label is 7 x 8 = 56 wide and ends at 121 + 56 = 177, whatever number is
    // printed in it.
    EXPECT_EQ(texts[0].Rect, (DcRect{25, 25, 121, 41}));
    EXPECT_EQ(texts[1].Text, " Scale Factor");
    EXPECT_EQ(texts[1].Rect, (DcRect{25, 44, 121, 60}));
    EXPECT_EQ(texts[2].Text, "1");
    EXPECT_EQ(texts[2].Rect, (DcRect{121, 44, 177, 60}));
    ASSERT_EQ(scene.Color.size(), 1u);
    // A square of 75 pixels like the tier page's, but against the right edge: 2000 - 75 = 1925.
    EXPECT_EQ(scene.Color[0], (DcRect{1925, 25, 2000, 100}));
}

TEST(TemplatePage, AnEmptyTemplatePrintsOnlyItsTitle) {
    CRecordingDeviceContext dc(true);
    CRecordingScene scene;
    C3DObject empty;
    PrintTemplatePage(dc, Page100(), "Top", &empty, scene);
    PrintTemplatePage(dc, Page100(), "Top", nullptr, scene);
    EXPECT_TRUE(dc.CallsOf(DcOp::Polyline).empty());
    // Both calls draw into the same context, so two texts mean one title each and no scale factor
    // line.
    ASSERT_EQ(TextsOf(dc).size(), 2u);
    EXPECT_EQ(TextsOf(dc)[0].Text, "Top");
}

TEST(PrintJob, DispatchesEveryPageOfTheJob) {
    SolvedModel s;
    // Three tiers put the tier pages at 1 to 3, the templates at 4 and 5 and the two 3D pages at 6
    // and 7.
    s.Model.Tiers.resize(3, *s.Model.TierAt(0));
    s.Solve();
    CRecordingUserPrompt prompt;
    CPrintChoices all{true, true, true, true, true};
    CPrintJob job(s.View, s.Model, prompt, all, false, false, 100, 100, 850, 1100);
    ASSERT_EQ(job.PageCount(), 7);
    std::vector<std::string> firstTexts;
    for (int page = 1; page <= 7; ++page) {
        CRecordingDeviceContext dc(true);
        job.PrintPage(dc, page);
        const std::vector<PageText> texts = TextsOf(dc);
        // The first two texts joined identify a page: label and value on a tier page, title and
        // scale label on a template.
        firstTexts.push_back(texts.empty() ? "" : texts[0].Text + texts[1].Text);
    }
    EXPECT_EQ(firstTexts[0], "        Tier Number 0");
    EXPECT_EQ(firstTexts[2], "        Tier Number 2");
    EXPECT_EQ(firstTexts[3], "Top Scale Factor");
    EXPECT_EQ(firstTexts[4], "Bottom Scale Factor");

    // Nothing is printed while the current tier is not solved.
    s.View.Settings.ResultsValid = false;
    // The job made above is used again, so it has to look at the view's flag when a page is
    // printed and not only when it is built.
    for (int page = 1; page <= 7; ++page) {
        CRecordingDeviceContext dc(true);
        job.PrintPage(dc, page);
        EXPECT_TRUE(dc.Calls.empty()) << page;
    }
}

TEST(PrintJob, TheLitPageIsTheLitPictureKeptToThePageInTheWindowsRoom) {
    SolvedModel s;
    s.Solve();
    CRecordingUserPrompt prompt;
    CPrintChoices lit;
    lit.Print3DLit = true;
    CPrintJob job(s.View, s.Model, prompt, lit, false, false, 100, 100, 850, 1100);
    ASSERT_EQ(job.PageCount(), 1);
    CLitSettings dark;
    dark.Room = CLitRoom::Dark;
    job.SetLitSettings(dark);
    // A copy taken before printing: the picture is drawn for the page's rectangle, and the
    // window's must be the same afterwards.
    const DcRect window = s.View.ModelRect;
    CRecordingDeviceContext dc(true);
    job.PrintPage(dc, 1);
    EXPECT_EQ(s.View.ModelRect, window);
    EXPECT_TRUE(prompt.Messages.empty());
    // The page's picture: 850 x 1100 less half an inch, 25 pixels in.
    const DcRect page{25, 25, 850 - 50 + 25, 1100 - 50 + 25};
    const std::vector<DcCall> clips = dc.CallsOf(DcOp::SetClipRect);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].Rect, page);
    const std::vector<DcCall> fills = dc.CallsOf(DcOp::FillRect);
    ASSERT_FALSE(fills.empty());
    // The first fill is the dark room's background, and it has to cover the whole picture before
    // anything is drawn over it.
    EXPECT_EQ(fills[0].Rect, page);
    EXPECT_EQ(fills[0].Color, Rgb(5, 5, 5));
    // The light through the default glass, drawn on the page itself.
    bool cast = false;
    // The tier's own glass colour must turn up among the translucent brushes; other brushes may be
    // there too.
    for (const DcCall& call : dc.CallsOf(DcOp::SelectTranslucentBrush))
        cast = cast || call.Color == s.Model.TierAt(0)->Color;
    EXPECT_TRUE(cast);
    EXPECT_TRUE(dc.CopiedCalls.empty());
}

TEST(PrintJob, ATierAboveAnUnsolvedOneShowsItsOwnTile) {
    SolvedModel s;
    s.Model.Tiers.resize(2, *s.Model.TierAt(0));
    s.Model.TierAt(0)->NumTiles = 2; // refused: tier 0 stays unsolved
    s.Model.TierAt(1)->TopDiameter = 8;
    s.Solve();
    // The rest means something only if tier 0 was really refused, so the test stops here
    // otherwise.
    ASSERT_EQ(s.Model.TierAt(0)->Solved, 0);
    CRecordingUserPrompt prompt;
    CPrintJob job(s.View, s.Model, prompt, {true, false, false, false, false}, false, false, 100,
                  100, 850, 1100);
    CRecordingDeviceContext first(true), second(true);
    job.PrintPage(first, 1);
    job.PrintPage(second, 2);
    EXPECT_EQ(ValueBeside(TextsOf(first), "Tile Top "), "(none)");
    // With no tile for tier 0, a tile's position in the pattern model can differ from its tier's
    // index. A page that took one for the other would show the wrong tile or none.
    EXPECT_EQ(ValueBeside(TextsOf(second), "Tile Top "),
              FormatDimension(s.Model.TierAt(1)->TileTop, DF_INCH | DF_FRAC));
}

} // namespace
