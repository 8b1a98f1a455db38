// The view's commands: the tier list, the change history, the display and drawing toggles, and
// their dispatch through the command table.
#include "document/DisplaySettings.h"
#include "document/FrustorDoc.h"
#include "model/Assembly.h"
#include "model/SolverMessages.h"
#include "model/TileSolver.h"
#include "platform/SettingsStore.h"
#include "platform/UserPrompt.h"
#include "render3d/Rotation.h"
#include "view/DesktopCommands.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"
#include "view/TierSpin.h"
#include "view/ViewDocument.h"

#include <cmath>

bool CFrustorView::HandlesCommand(int id) {
    const CDesktopCommand* c = FindDesktopCommand(id);
    return c != nullptr && c->IsViewCommand();
}

CCommandState CFrustorView::CommandState(int id) const {
    const CDesktopCommand* c = FindDesktopCommand(id);
    if (c == nullptr || !c->IsViewCommand())
        return CCommandState{false, false};
    return c->ViewState != nullptr ? c->ViewState(*this) : CCommandState{};
}

// True means that the command belongs to the view, not that it ran: when CommitPendingEdit refuses
// the value being typed, the command is dropped and the result is still true. False leaves the id
// to other handlers.
bool CFrustorView::RunCommand(int id) {
    const CDesktopCommand* c = FindDesktopCommand(id);
    if (c == nullptr || !c->IsViewCommand())
        return false;
    if (CommitPendingEdit())
        c->RunView(*this);
    return true;
}

const History* CFrustorView::ChangeHistory() const {
    const CFrustorDoc* doc = Document.Document();
    return doc != nullptr ? &doc->GetHistory() : nullptr;
}

SettingsStore* CFrustorView::DisplaySettings() const {
    return Document.DisplayStore();
}

Assembly& CFrustorView::Model() const {
    return Document.Model();
}

bool CFrustorView::Mitered() const {
    return Model().Mitered;
}

// Every change of the tier list ends here, with index already counted in the changed list. The
// spin box gets its range before its position, so that a new last tier lies within it: 4 tiers
// give 0 to 3. RecalcPending is set by hand because no panel edit has set it.
void CFrustorView::FinishListChange(int index) {
    SetTierNum(index);
    LoadPanelFromTier(index);
    const int tiers = Model().TierCount();
    TierSpin->SetRange(0, tiers > 0 ? tiers - 1 : 0);
    TierSpin->SetPos(index);
    RecalcPending = true;
    Recalculate(RecalcCause::StructuralChange());
}

// The number passed is how many tiles would be added, not the new total. Callers ask before
// SaveHistory, so a refusal leaves neither a changed model nor an undo step.
bool CFrustorView::RoomForTiles(double tiles) {
    if (Model().HasRoomForTiles(tiles))
        return true;
    PromptRef.MessageBox(SolverMessages::TooManyTilesInAssembly);
    return false;
}

// Index 0 is the bottom tier and the last index the top one. The new tier copies the top tier's
// inputs and starts with straight sides at its upper diameter: above a tier going from 10 to 8 it
// goes from 8 to 8.
void CFrustorView::NewTierOnTop() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNum() == nullptr || doc->TierCount() == 0)
        return;
    if (!RoomForTiles(doc->TierAt(doc->TierCount() - 1)->NumTiles))
        return;
    Document.SaveHistory();
    Tier tier;
    tier.CopyInputsFrom(*doc->TierAt(doc->TierCount() - 1));
    tier.BottomDiameter = tier.TopDiameter;
    if (doc->AddTierAtEnd(tier) != nullptr)
        FinishListChange(doc->TierCount() - 1);
}

void CFrustorView::NewTierOnBottom() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNum() == nullptr || doc->TierCount() == 0)
        return;
    if (!RoomForTiles(doc->TierAt(0)->NumTiles))
        return;
    Document.SaveHistory();
    Tier tier;
    tier.CopyInputsFrom(*doc->TierAt(0));
    tier.TopDiameter = tier.BottomDiameter;
    if (doc->AddTierAtFront(tier) != nullptr)
        FinishListChange(0);
}

// With the current tier going from 10 to 8 and the one above from 6 to 4, the new tier goes from 8
// to 6. With no tier above, it keeps 8 at both ends. It is selected afterwards, at i + 1.
void CFrustorView::InsertTierAbove() {
    CFrustorDoc* doc = Document.Document();
    const int i = CurrentTier();
    if (doc == nullptr || TierNum() == nullptr || doc->TierAt(i) == nullptr)
        return;
    if (!RoomForTiles(doc->TierAt(i)->NumTiles))
        return;
    Document.SaveHistory();
    Tier tier;
    tier.CopyInputsFrom(*doc->TierAt(i));
    tier.BottomDiameter = tier.TopDiameter;
    // The new tier bridges the gap up to the tier above it.
    if (const Tier* above = doc->TierAt(i + 1))
        tier.TopDiameter = above->BottomDiameter;
    if (doc->InsertTierAfter(i, tier) != nullptr)
        FinishListChange(i + 1);
}

// The mirror of InsertTierAbove: the new tier's top meets the current tier's bottom, and its own
// bottom meets the top of the tier below, if there is one. It takes index i, which moves the
// current tier up to i + 1.
void CFrustorView::InsertTierBelow() {
    CFrustorDoc* doc = Document.Document();
    const int i = CurrentTier();
    if (doc == nullptr || TierNum() == nullptr || doc->TierAt(i) == nullptr)
        return;
    if (!RoomForTiles(doc->TierAt(i)->NumTiles))
        return;
    Document.SaveHistory();
    Tier tier;
    tier.CopyInputsFrom(*doc->TierAt(i));
    tier.TopDiameter = tier.BottomDiameter;
    if (const Tier* below = doc->TierAt(i - 1))
        tier.BottomDiameter = below->TopDiameter;
    if (doc->InsertTierBefore(i, tier) != nullptr)
        FinishListChange(i);
}

// The last remaining tier can't be deleted.
void CFrustorView::DeleteThisTier() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNum() == nullptr || doc->TierCount() <= 1)
        return;
    int i = CurrentTier();
    Document.SaveHistory();
    if (!doc->DeleteTier(i))
        return;
    // Index i now holds the tier that was above the deleted one. If the top went, the selection
    // steps down: deleting index 2 of 3 tiers selects 1.
    if (i >= doc->TierCount())
        i = doc->TierCount() - 1;
    FinishListChange(i);
}

void CFrustorView::TurnUpsideDown() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNum() == nullptr)
        return;
    Document.SaveHistory();
    doc->TurnUpsideDown();
    Document.SetModified();
    SetTierNum(0);
    ResolveAllTiers();
}

// Applies set to each tier and solves it through the panel, which holds one tier at a time; hence
// the tier number and panel move along with the loop. FinishListChange brings the earlier
// selection back.
void CFrustorView::SetForAllTiers(PanelField field, const std::function<void(Tier&)>& set) {
    Assembly& model = Model();
    const int current = CurrentTier();
    CTileTally tally(model);
    for (int k = 0; k < model.TierCount(); ++k) {
        SetTierNum(k);
        Tier& tier = *model.TierAt(k);
        const double before = tier.NumTiles;
        set(tier);
        // The tally has to follow the new count before SolveTier is handed it, or its total would
        // still hold the tier's old tiles.
        tally.Replace(before, tier.NumTiles);
        LoadPanelFromTier(k);
        SolveTier(model, *this, RecalcCause::FieldEdit(field), &tally);
    }
    FinishListChange(current);
}

void CFrustorView::AllNumTiles() {
    const CDimensionEdit* field = Field(PanelField::NumTiles);
    if (field == nullptr)
        return;
    // A typed 12.9 counts as 12. The value is read before the focus moves and the panel is
    // reloaded for other tiers.
    const double n = std::trunc(field->GetValue());
    Assembly& model = Model();
    bool same = true;
    for (const Tier& t : model.Tiers)
        same = same && t.NumTiles == n;
    if (same)
        return;
    // Only the difference needs room: 12 tiles on each of 5 tiers that now hold 40 together ask
    // for 20 more. Fewer tiles give a negative number.
    if (!RoomForTiles(n * model.TierCount() - model.TotalTiles()))
        return;
    Document.SaveHistory();
    // A recalculation still due is done for the current tier now, before the loop loads other
    // tiers into the panel.
    if (RecalcPending)
        Recalculate(RecalcCause::ResolveOnly());
    setFocus(Qt::OtherFocusReason);
    SetForAllTiers(PanelField::NumTiles, [n](Tier& t) { t.NumTiles = n; });
}

void CFrustorView::AllThickness() {
    const CDimensionEdit* field = Field(PanelField::Thickness);
    if (field == nullptr)
        return;
    const double thickness = field->GetValue();
    bool same = true;
    for (const Tier& t : Model().Tiers)
        same = same && t.Thickness == thickness;
    // When every tier has this thickness already, no history step is recorded.
    if (same)
        return;
    Document.SaveHistory();
    // Taking the focus applies a pending edit of another field through the pass.
    setFocus(Qt::OtherFocusReason);
    SetForAllTiers(PanelField::Thickness, [thickness](Tier& t) { t.Thickness = thickness; });
}

// Shared end of undo and redo. The step may have changed the number of tiers, so the old selection
// may no longer exist: tier 0 is selected and the spin range set anew.
void CFrustorView::AfterHistoryStep() {
    SetAcceptedStretch(Model().StretchX, Model().StretchY);
    SetTierNum(0);
    const int tiers = Model().TierCount();
    TierSpin->SetRange(0, tiers > 0 ? tiers - 1 : 0);
    TierSpin->SetPos(0);
    // The design differs from what was saved, whichever way the history moved.
    Document.SetModified();
    ResolveAllTiers();
    update();
}

bool CFrustorView::UndoChanges() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNum() == nullptr || !doc->Undo()) {
        PromptRef.Beep();
        return false;
    }
    AfterHistoryStep();
    return true;
}

bool CFrustorView::RedoChanges() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNum() == nullptr || !doc->Redo()) {
        PromptRef.Beep();
        return false;
    }
    AfterHistoryStep();
    return true;
}

void CFrustorView::WriteDisplaySetting(const std::function<void(SettingsStore&)>& write) {
    if (SettingsStore* store = Document.DisplayStore())
        write(*store);
}

// Metric display brings decimals with it; going back leaves Decimal on. Both flags are kept in the
// view and in the model, and have to change together.
void CFrustorView::ToggleMetric() {
    Metric = !Metric;
    if (Metric)
        Decimal = true;
    Model().Metric = Metric;
    Model().Decimal = Decimal;
    WriteDisplaySetting([this](SettingsStore& store) {
        bool decimal = Decimal;
        WriteMetricSetting(store, Metric, decimal);
    });
    LayoutPanel();
    AfterFormatChange();
    update();
}

void CFrustorView::ToggleDecimal() {
    Decimal = !Decimal;
    Model().Decimal = Decimal;
    WriteDisplaySetting([this](SettingsStore& store) { WriteDecimalSetting(store, Decimal); });
    LayoutPanel();
    AfterFormatChange();
    update();
}

// SkinOnly can't outlast mitering, so switching mitering off clears it. Mitering is stored in the
// model and marks the document modified, while ToggleSkinOnly changes the view alone and doesn't.
void CFrustorView::ToggleMitered() {
    Model().Mitered = !Model().Mitered;
    if (!Mitered())
        SkinOnly = false;
    Document.SetModified();
    ResolveAllTiers();
}

void CFrustorView::ToggleSkinOnly() {
    SkinOnly = !SkinOnly;
    ResolveAllTiers();
}

void CFrustorView::SetDiameterInterpretation(bool inscribed) {
    Inscribed = Interior = inscribed;
    Model().Inscribed = Model().Interior = inscribed;
    Document.SetModified();
    ResolveAllTiers();
}

void CFrustorView::ToggleExplodedView() {
    // Switches between two values: 0 becomes 30, and 30 becomes 0. Only the drawn model is
    // rebuilt; no tier is solved again.
    ExplodeOffset = 30.0 - ExplodeOffset;
    BuildModel();
    update();
}

void CFrustorView::ToggleHighlightSelected() {
    HighlightSelected = !HighlightSelected;
    WriteDisplaySetting([this](SettingsStore& store) {
        store.SetInt(DisplaySettingsNames::Section, DisplaySettingsNames::HighlightSelected,
                     HighlightSelected ? 1 : 0);
    });
    update();
}

void CFrustorView::ToggleLitFromInside() {
    LitFromInside = !LitFromInside;
    WriteDisplaySetting([this](SettingsStore& store) {
        store.SetInt(DisplaySettingsNames::Section, DisplaySettingsNames::LitFromInside,
                     LitFromInside ? 1 : 0);
    });
    update();
}

// The leading :: in the body calls the free function; without it the name would find this method,
// which takes no argument.
void CFrustorView::ToggleSmoothRotation() {
    ::ToggleSmoothRotation(Scene);
}
