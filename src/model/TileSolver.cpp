// The tile solver. Refusals are tested in a fixed order and the first one wins; warnings only
// correct a stretch value and let the solve go on.
#include "model/TileSolver.h"

#include "model/SolverMessages.h"
#include "platform/UserPrompt.h"

#include <algorithm>
#include <cmath>

// Turns the current tier's panel values into tile sizes, or refuses them. SolveTier reads the
// values from its host, has FindRefusal test them, checks the assembly's tile bound and corrects
// the stretches, then takes the sizes from TierTileSizes, which measures both ends through
// InnerVertexDiameter. Solved is cleared early, but inputs are stored only after the last refusal.
// A pass over many tiers shares one CTileTally, updated by each successful solve.
bool IsParameterField(PanelField field) {
    switch (field) {
    case PanelField::NumTiles:
    case PanelField::Thickness:
    case PanelField::StretchX:
    case PanelField::StretchY:
    case PanelField::TopDiameter:
    case PanelField::TierHeight:
    case PanelField::BottomDiameter:
        return true;
    case PanelField::TierNum:
    case PanelField::SetTileLimits:
        return false;
    }
    return false;
}

namespace {

constexpr double SmallestHeightSquared = 0.001;
constexpr double DegreesToHalfRadians = FrustorPi / 360.0;

struct PanelValues {
    double N, T, SX, SY, Dt, H, Db;
};

// The first refusal that holds, or none. An empty message means a silent refusal.
bool FindRefusal(const PanelValues& v, const char*& message) {
    message = nullptr;
    // NaN differs from its own trunc, so a NaN count is refused here; positive infinity falls to
    // the next test.
    if (v.N < 3.0 || v.N != std::trunc(v.N))
        message = SolverMessages::Panels;
    else if (v.N > MaxTilesPerTier)
        message = SolverMessages::TooManyPanels;
    else if (v.H < 0.0)
        message = SolverMessages::NegativeHeight;
    else if (v.Dt < 0.0)
        message = SolverMessages::NegativeCap;
    else if (v.Db < 0.0)
        message = SolverMessages::NegativeBase;
    else if (v.H < ZeroLength && v.Db < ZeroLength)
        message = "";
    else if (v.H < ZeroLength && v.Db < v.Dt)
        message = SolverMessages::NoPanelFit;
    else if (v.Dt < ZeroLength && v.Db < ZeroLength)
        message = SolverMessages::NoDiameter;
    else if (v.SX < 0.0 || v.SY < 0.0)
        message = SolverMessages::NegativeStretch;
    else if (v.T < 0.0)
        message = SolverMessages::NegativeThickness;
    // Values no real tier has (infinite, or not a number) cannot make a shape.
    else if (!std::isfinite(v.T) || !std::isfinite(v.SX) || !std::isfinite(v.SY) ||
             !std::isfinite(v.Dt) || !std::isfinite(v.H) || !std::isfinite(v.Db))
        message = SolverMessages::NoClosedShape;
    else if (v.H > MaxLength)
        message = SolverMessages::HeightTooLarge;
    else if (v.Dt > MaxLength)
        message = SolverMessages::TopTooLarge;
    else if (v.Db > MaxLength)
        message = SolverMessages::BottomTooLarge;
    else if (v.T > MaxTileThickness)
        message = SolverMessages::ThicknessTooLarge;
    else if (v.SX > MaxStretch || v.SY > MaxStretch)
        message = SolverMessages::StretchTooLarge;
    // The silent refusal sets an empty string, not null, so it still counts as a refusal.
    return message != nullptr;
}

} // namespace

// Unless interior, takes the wall off both sides. An inscribed diameter runs across the flats, so
// the division by c comes last; otherwise it already runs corner to corner and only the wall is
// widened by 1/c. For 16 in, 0.125 in thick and 8 tiles, c is about 0.924, giving 15.729, or
// 17.048 when inscribed.
double InnerVertexDiameter(double diameter, double thickness, int numTiles, bool inscribed,
                           bool interior) {
    if (numTiles <= 0)
        return diameter;
    double a = 360.0 / numTiles;
    double c = std::cos(a * DegreeFactor * 0.5);
    double r;
    if (interior) {
        r = diameter;
    } else {
        r = 2.0 * thickness;
        if (!inscribed)
            r /= c;
        r = diameter - r;
    }
    if (inscribed)
        r /= c;
    return r;
}

// Needs numTiles above 0. With 8 tiles, diameters 16 and 3, height 10 and thickness 0.125, neither
// inscribed nor interior, Base is 6.019, Top 1.044 and HeightSquared about 136.06, a slant height
// of 11.66.
TileSizes TierTileSizes(double bottomDiameter, double topDiameter, double height, double thickness,
                        int numTiles, bool inscribed, bool interior) {
    const double f = InnerVertexDiameter(bottomDiameter, thickness, numTiles, inscribed, interior);
    const double g = InnerVertexDiameter(topDiameter, thickness, numTiles, inscribed, interior);
    const double s = std::sin((360.0 / numTiles) * DegreesToHalfRadians);
    TileSizes sizes;
    sizes.Base = s * f;
    // A wall too thick for a narrow top makes g negative; the edge then shrinks to a point.
    sizes.Top = std::max(0.0, s * g);
    const double dR = (f - g) / 2.0;
    const double dW = (sizes.Base - sizes.Top) / 2.0;
    // The slanted corner edge squared is dR squared plus height squared; taking off dW squared
    // leaves the height along the tile's middle.
    sizes.HeightSquared = dR * dR - dW * dW + height * height;
    return sizes;
}

void CTileTally::Replace(double before, double after) {
    // Counts at or below 0 weigh nothing: 0 to 6 adds 6, 8 to 12 adds 4.
    Total += (after > 0.0 ? after : 0.0) - (before > 0.0 ? before : 0.0);
}

bool SolveTier(Assembly& assembly, CSolverHost& host, const RecalcCause& cause, CTileTally* tally) {
    // Returns before anything is cleared, so editing a non-parameter field leaves the last results
    // and Solved alone.
    if (cause.Kind == CauseKind::FieldEdit && !IsParameterField(cause.Field))
        return false;

    const int i = host.CurrentTier();
    Tier* tier = assembly.TierAt(i);
    host.ClearResults();
    host.SetResultsValid(false);
    if (tier == nullptr)
        return false;
    // Each refusal below thus leaves the tier unsolved, though its inputs stay as they were.
    tier->Solved = 0;

    PanelValues v;
    v.N = host.PanelValue(PanelField::NumTiles);
    v.T = host.PanelValue(PanelField::Thickness);
    v.SX = host.PanelValue(PanelField::StretchX);
    v.SY = host.PanelValue(PanelField::StretchY);
    v.Dt = host.PanelValue(PanelField::TopDiameter);
    v.H = host.PanelValue(PanelField::TierHeight);
    v.Db = host.PanelValue(PanelField::BottomDiameter);

    const char* refusal = nullptr;
    if (FindRefusal(v, refusal)) {
        if (*refusal != '\0')
            host.Prompt().MessageBox(refusal);
        return false;
    }
    // A typed count may not take the whole assembly past its bound (the tier's own present count
    // is replaced, not added to).
    const double total = tally != nullptr ? tally->Value() : assembly.TotalTiles();
    // With 40 tiles in all and 8 in this tier, typing 12 tests 44, not 52.
    if (total + (v.N - (tier->NumTiles > 0.0 ? tier->NumTiles : 0.0)) > MaxAssemblyTiles) {
        host.Prompt().MessageBox(SolverMessages::TooManyTilesInAssembly);
        return false;
    }
    const int n = static_cast<int>(v.N);

    // 6 tiles may keep StretchX but lose StretchY below; 9 lose both.
    if (n % 2 != 0 && v.SX != 0.0) {
        host.Prompt().MessageBox(SolverMessages::StretchXOdd);
        v.SX = 0.0;
        host.ShowPanelValue(PanelField::StretchX, 0.0);
        host.SetModified();
    }
    if (n % 4 != 0 && v.SY != 0.0) {
        host.Prompt().MessageBox(SolverMessages::StretchYNotFour);
        v.SY = 0.0;
        host.ShowPanelValue(PanelField::StretchY, 0.0);
        host.SetModified();
    }

    const TileSizes sizes =
        TierTileSizes(v.Db, v.Dt, v.H, v.T, n, assembly.Inscribed, assembly.Interior);
    const double tileBase = sizes.Base;
    const double tileTop = sizes.Top;
    // The test below is negated so that a NaN here is refused too.
    const double q = sizes.HeightSquared;
    // Inputs near the limits of a double overflow here; such a shape is refused like any other
    // that cannot close, rather than stored as infinite sizes.
    if (!(q >= SmallestHeightSquared) || !std::isfinite(q) || !std::isfinite(tileBase) ||
        !std::isfinite(tileTop)) {
        host.Prompt().MessageBox(SolverMessages::NoClosedShape);
        return false;
    }
    const double tileHeight = std::sqrt(q);

    // Comes after the last refusal, so a refused diameter never reaches a neighbour. This tier's
    // bottom is shared with the top of tier i - 1, and only the diameter just edited is passed on.
    if (host.Sticky()) {
        bool changed = false;
        if (cause.IsEditOf(PanelField::BottomDiameter) && i > 0) {
            assembly.TierAt(i - 1)->TopDiameter = v.Db;
            changed = true;
        } else if (cause.IsEditOf(PanelField::TopDiameter) && i < assembly.TierCount() - 1) {
            assembly.TierAt(i + 1)->BottomDiameter = v.Dt;
            changed = true;
        }
        if (changed)
            host.PostRecalcAll();
    }

    // Must come before NumTiles is overwritten, since the tally needs the old count to take off.
    if (tally != nullptr)
        tally->Replace(tier->NumTiles, v.N);
    tier->NumTiles = v.N;
    tier->Height = v.H;
    tier->TopDiameter = v.Dt;
    tier->BottomDiameter = v.Db;
    tier->Thickness = v.T;
    tier->TileTop = tileTop;
    tier->TileHeight = tileHeight;
    tier->TileBase = tileBase;
    tier->Solved = 1;
    assembly.StretchX = v.SX;
    assembly.StretchY = v.SY;
    host.SetAcceptedStretch(v.SX, v.SY);
    // A ResolveOnly solve calls SetModified only where a stretch was corrected above.
    if (cause.Kind != CauseKind::ResolveOnly)
        host.SetModified();
    host.ShowResults(tileTop, tileBase, tileHeight);
    return true;
}
