// Every state that a command can reach saves and opens again to the same values, in the .tir
// form and in the JSON form: random sequences of the document's commands, with typed values
// from the ordinary to the absurd, each state saved, opened and compared bit for bit.
#include "document/AssemblyFile.h"
#include "document/AssemblyScaling.h"
#include "document/FrustorDoc.h"
#include "document/TirFormat.h"
#include "model/MemorySolverHost.h"
#include "model/TileSolver.h"
#include "platform/RecordingUserPrompt.h"
#include "support/TirBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Values a user might type into a field, from the plain to the absurd.
const double TypedValues[] = {0,   -1,    0.0001, 0.125, 1.0 / 3.0, 2,     2.5, 3,
                              7,   8,     12,     16,    24.75,     100,   1e4, 10001,
                              1e6, 1e150, 1e300,  1e308, -1e308,    5e-324};
// Includes zero, a negative and infinity. Scale does not look at whether the scaling was accepted,
// since the state must survive saving either way.
const double ScaleFactors[] = {
    0.5, 2, 1.0 / 3.0, 3, 0, -1, 1e-300, 1e5, 1e308, std::numeric_limits<double>::infinity()};

// EditField picks from this list with a fixed count of seven, so a field added here is not reached
// until that count grows too.
const PanelField ParameterFields[] = {PanelField::NumTiles,      PanelField::Thickness,
                                      PanelField::StretchX,      PanelField::StretchY,
                                      PanelField::TopDiameter,   PanelField::TierHeight,
                                      PanelField::BottomDiameter};

// The document with the view's ways of driving it, without a window.
class CCommandDriver {
public:
    explicit CCommandDriver(unsigned seed) : Random(seed), Host(Prompt) {
        // The solver host works on panel values, so the panel is loaded from a tier before that
        // tier is solved. The same pair of steps recurs throughout the driver.
        Host.LoadPanelFromTier(Doc.GetAssembly(), 0);
        SolveTier(Doc.GetAssembly(), Host, RecalcCause::ResolveOnly());
    }

    Assembly& Model() { return Doc.GetAssembly(); }

    // One command chosen at random; returns its name for the failure output.
    std::string Step() {
        // Repeated cases act as weights: out of 15, editing a field gets three chances and undo or
        // redo two. The default is reached by 14 alone.
        switch (Pick(15)) {
        case 0:
        case 1:
        case 2:
            return EditField();
        case 3:
            Select(Pick(Model().TierCount()));
            return "select";
        case 4:
            return AddTier(Pick(4));
        case 5:
            // The last remaining tier is never deleted; the step then does nothing but still
            // reports its name.
            if (Model().TierCount() > 1) {
                Doc.SaveHistory();
                Doc.DeleteTier(Current());
                // Deleting the last tier leaves the current index one past the end. With tier 2 of
                // three deleted, the smaller of 2 and 1 selects tier 1.
                Select(std::min(Current(), Model().TierCount() - 1));
                Recalculate(RecalcCause::StructuralChange());
            }
            return "delete";
        case 6:
            Doc.SaveHistory();
            Doc.TurnUpsideDown();
            Host.TierNum = 0;
            ResolveAll();
            return "upside-down";
        case 7:
            return Scale();
        case 8:
            // No history is saved for the flags, because undo and redo leave them alone.
            Model().Mitered = !Model().Mitered;
            ResolveAll();
            return "miter";
        case 9: {
            const bool inscribed = Pick(2) == 0;
            Model().Inscribed = Model().Interior = inscribed;
            ResolveAll();
            return "diameters";
        }
        case 10:
            // Metric forces decimals; the decimal command is greyed while metric is on.
            Model().Metric = !Model().Metric;
            if (Model().Metric)
                Model().Decimal = true;
            else if (Pick(2) == 0)
                Model().Decimal = !Model().Decimal;
            return "metric/decimal";
        case 11:
        case 12:
            // With nothing to undo or redo the call returns false and the step changes nothing.
            if (Pick(2) == 0 ? Doc.Undo() : Doc.Redo()) {
                // The restored state may have fewer tiers than the one left, and tier 0 is an
                // index that still exists.
                Host.TierNum = 0;
                // A history state carries its own stretch values, so the host must be given them
                // before the tiers are solved; otherwise it would keep those of the state left
                // behind.
                Host.SetAcceptedStretch(Model().StretchX, Model().StretchY);
                ResolveAll();
            }
            return "undo/redo";
        case 13:
            return AllTiers(PanelField::NumTiles);
        default:
            return AllTiers(PanelField::Thickness);
        }
    }

    CFrustorDoc Doc;

private:
    // Both bounds are inclusive, hence n - 1, and n must be at least 1. The generator is seeded,
    // so the same seed repeats the same sequence of commands.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }
    double Typed() {
        // One time in three the value is drawn from 0 to 40. Such numbers use many binary digits,
        // which a text form must keep in full.
        if (Pick(3) == 0)
            return std::uniform_real_distribution<double>(0.0, 40.0)(Random);
        return TypedValues[Pick(static_cast<int>(std::size(TypedValues)))];
    }
    int Current() const { return Host.TierNum; }

    // The pass: solve the current tier, and on a refusal its stored values again.
    void Recalculate(const RecalcCause& cause) {
        // Loads the stored values over whatever the panel holds. An edit that is still only in the
        // panel would be lost here, so EditField calls Solve directly.
        Host.LoadPanelFromTier(Model(), Current());
        Solve(cause);
    }
    void Solve(const RecalcCause& cause) {
        // The counter is compared before and after, which shows whether this pass asked for all
        // tiers to be solved again. That happens once the pass is over, not in the middle of it.
        const int posted = Host.RecalcAllPosted;
        if (!SolveTier(Model(), Host, cause)) {
            Host.LoadPanelFromTier(Model(), Current());
            SolveTier(Model(), Host, RecalcCause::ResolveOnly());
        }
        if (Host.RecalcAllPosted != posted)
            ResolveAll();
    }
    // Solves every tier from its stored values. The loop moves the host's tier number, so it is
    // put back before the last pass, which also leaves the current tier in the panel. That pass
    // goes through Solve and can start this method again if it raises the counter.
    void ResolveAll() {
        const int current = Current();
        for (int i = 0; i < Model().TierCount(); ++i) {
            Host.TierNum = i;
            Host.LoadPanelFromTier(Model(), i);
            SolveTier(Model(), Host, RecalcCause::ResolveOnly());
        }
        Host.TierNum = current;
        Recalculate(RecalcCause::ResolveOnly());
    }
    void Select(int index) {
        Host.TierNum = index;
        Recalculate(RecalcCause::ResolveOnly());
    }

    std::string EditField() {
        const PanelField field = ParameterFields[Pick(7)];
        // Saved before the outcome is known, so a refused value also leaves a history entry.
        Doc.SaveHistory();
        Host.LoadPanelFromTier(Model(), Current());
        // Must follow the load, which would overwrite the typed value, and come before the solve
        // that reads it.
        Host.SetPanelValue(field, Typed());
        Solve(RecalcCause::FieldEdit(field));
        return "edit";
    }

    std::string AddTier(int way) {
        const int i = Current();
        const Tier& model = way == 0 ? Model().Tiers.back()
                                     : (way == 1 ? Model().Tiers.front() : *Model().TierAt(i));
        // Refused before anything is saved, so the history gains no entry for it.
        if (!Model().HasRoomForTiles(model.NumTiles))
            return "add refused";
        Doc.SaveHistory();
        Tier tier;
        // The inputs are copied to a local tier before the insertion, because a growing list may
        // move its storage and leave the reference dangling.
        tier.CopyInputsFrom(model);
        // This start value is right for inserting before, where the new tier takes index i, and
        // also when an insertion fails and the selection should stay.
        int at = i;
        if (way == 0 && Doc.AddTierAtEnd(tier))
            at = Model().TierCount() - 1;
        else if (way == 1 && Doc.AddTierAtFront(tier))
            at = 0;
        else if (way == 2 && Doc.InsertTierAfter(i, tier))
            at = i + 1;
        else if (way == 3)
            Doc.InsertTierBefore(i, tier);
        Host.TierNum = at;
        Recalculate(RecalcCause::StructuralChange());
        return "add";
    }

    std::string Scale() {
        const double fh = ScaleFactors[Pick(static_cast<int>(std::size(ScaleFactors)))];
        // Half of the time both factors are the same; otherwise the second is drawn on its own.
        const double fd =
            Pick(2) == 0 ? fh : ScaleFactors[Pick(static_cast<int>(std::size(ScaleFactors)))];
        const int current = Current();
        std::string message;
        Doc.ScaleAssembly(
            fh, fd,
            [this](int i) {
                // The host takes over the model's stretch values before tier 0 is solved, so the
                // tiers are not solved with the earlier ones.
                if (i == 0)
                    Host.SetAcceptedStretch(Model().StretchX, Model().StretchY);
                Host.TierNum = i;
                Host.LoadPanelFromTier(Model(), i);
                SolveTier(Model(), Host, RecalcCause::FieldEdit(PanelField::NumTiles));
            },
            message);
        // The callback has moved the tier number, so the selection is put back before the final
        // pass.
        Host.TierNum = current;
        Recalculate(RecalcCause::StructuralChange());
        return "scale";
    }

    std::string AllTiers(PanelField field) {
        // Tile counts are made whole: a typed 24.75 becomes 24.
        const double value = field == PanelField::NumTiles ? std::trunc(Typed()) : Typed();
        // The check takes the number of tiles to be added. Setting three tiers of 8 to 12 asks for
        // 12 * 3 - 24 = 12 more.
        if (field == PanelField::NumTiles &&
            !Model().HasRoomForTiles(value * Model().TierCount() - Model().TotalTiles()))
            return "all refused";
        Doc.SaveHistory();
        const int current = Current();
        for (int k = 0; k < Model().TierCount(); ++k) {
            Host.TierNum = k;
            // The value goes into the model first and reaches the panel through the load below,
            // after which the tier is solved as if the field had been edited.
            if (field == PanelField::NumTiles)
                Model().Tiers[static_cast<size_t>(k)].NumTiles = value;
            else
                Model().Tiers[static_cast<size_t>(k)].Thickness = value;
            Host.LoadPanelFromTier(Model(), k);
            SolveTier(Model(), Host, RecalcCause::FieldEdit(field));
        }
        Host.TierNum = current;
        Recalculate(RecalcCause::StructuralChange());
        return "all";
    }

    std::mt19937 Random;
    // Has to stay above Host, whose constructor takes it: members are built in the order of
    // declaration.
    CRecordingUserPrompt Prompt;
    CMemorySolverHost Host;
};

TEST(RoundTripProperty, EveryStateACommandReachesSavesAndOpensToTheSameValues) {
    CTempFolder folder("round-trip");
    // What the sequences reached, so that a driver that stopped reaching states is noticed.
    bool manyTiers = false, unsolved = false, metric = false, mitered = false, scaled = false;
    // Forty seeds of thirty steps give 1200 states, each written and read in two forms.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        CCommandDriver driver(seed);
        std::string trail;
        for (int step = 0; step < 30; ++step) {
            trail += driver.Step() + " ";
            // Taken once before saving, so both forms are measured against the same bytes. Bytes
            // also tell 0 from -0 and let a NaN equal itself, which comparing doubles would not.
            const std::string expected = WriteTir(driver.Model());
            for (const char* name : {"state.tir", "state.json"}) {
                // The seed and the commands so far are enough to repeat a failure, and the first
                // failed assertion ends the whole test.
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + name + ", after: " + trail);
                std::string error;
                ASSERT_TRUE(driver.Doc.SaveDocument(folder.File(name), error)) << error;
                // A new assembly for every read, so no value left from an earlier file can hide
                // one that was not read.
                Assembly read;
                AssemblyFileResult result;
                ASSERT_TRUE(ReadAssemblyFile(folder.File(name), read, result)) << result.Error;
                // The .tir bytes hold every stored value bit for bit, so equal bytes are equal
                // values.
                ASSERT_EQ(WriteTir(read), expected);
            }
            const Assembly& a = driver.Model();
            manyTiers = manyTiers || a.TierCount() >= 3;
            for (const Tier& tier : a.Tiers)
                unsolved = unsolved || tier.Solved == 0;
            metric = metric || a.Metric;
            mitered = mitered || a.Mitered;
            // Judged by the total height alone, whichever command led to it.
            scaled = scaled || AssemblyHeight(a) > 1000.0;
        }
    }
    EXPECT_TRUE(manyTiers);
    EXPECT_TRUE(unsolved);
    EXPECT_TRUE(metric);
    EXPECT_TRUE(mitered);
    EXPECT_TRUE(scaled);
}

} // namespace
