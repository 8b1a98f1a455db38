// The view's commands: the tier list, the change history, the display and drawing toggles and
// their menu state.
#include "commands/CommandIds.h"
#include "document/DisplaySettings.h"
#include "document/FrustorDoc.h"
#include "model/Assembly.h"
#include "model/SolverMessages.h"
#include "model/TileSolver.h"
#include "platform/SettingsStore.h"
#include "platform/UserPrompt.h"
#include "render3d/Rotation.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"
#include "view/TierSpin.h"
#include "view/ViewDocument.h"

#include <cmath>

namespace {

// A view command: its number, what it does, and how its menu item shows.
struct ViewCommand {
    int Id;
    void (*Run)(CFrustorView&);
    CCommandState (*State)(const CFrustorView&);
};

CCommandState Plain(const CFrustorView&) {
    return {};
}

CCommandState Checked(bool on) {
    return {true, on};
}

const ViewCommand ViewCommands[] = {
    {CommandId::Metric, [](CFrustorView& v) { v.ToggleMetric(); },
     [](const CFrustorView& v) { return Checked(v.Metric); }},
    {CommandId::Decimal, [](CFrustorView& v) { v.ToggleDecimal(); },
     [](const CFrustorView& v) {
         return CCommandState{!v.Metric, v.Decimal};
     }},
    {CommandId::Wireframe,
     [](CFrustorView& v) {
         v.SolidFill = !v.SolidFill;
         v.update();
     },
     [](const CFrustorView& v) { return Checked(!v.SolidFill); }},
    {CommandId::ExplodedView, [](CFrustorView& v) { v.ToggleExplodedView(); },
     [](const CFrustorView& v) { return Checked(v.ExplodeOffset != 0.0); }},
    {CommandId::LightSource,
     [](CFrustorView& v) {
         v.LightSource = !v.LightSource;
         v.update();
     },
     [](const CFrustorView& v) { return Checked(v.LightSource); }},
    {CommandId::SkinOnly, [](CFrustorView& v) { v.ToggleSkinOnly(); },
     [](const CFrustorView& v) {
         return v.Mitered() ? Checked(v.SkinOnly) : CCommandState{false, false};
     }},
    {CommandId::MiterAll, [](CFrustorView& v) { v.ToggleMitered(); },
     [](const CFrustorView& v) { return Checked(v.Mitered()); }},
    {CommandId::Sticky, [](CFrustorView& v) { v.StickyOn = !v.StickyOn; },
     [](const CFrustorView& v) { return Checked(v.StickyOn); }},
    {CommandId::Inscribed, [](CFrustorView& v) { v.SetDiameterInterpretation(true); },
     [](const CFrustorView& v) { return Checked(v.Inscribed && v.Interior); }},
    {CommandId::Circumscribed, [](CFrustorView& v) { v.SetDiameterInterpretation(false); },
     [](const CFrustorView& v) { return Checked(!v.Inscribed && !v.Interior); }},
    {CommandId::HighlightColor, [](CFrustorView& v) { v.SelectHighlightColor(); }, Plain},
    {CommandId::TierColor, [](CFrustorView& v) { v.SelectTierColor(); }, Plain},
    {CommandId::SetTierColor, [](CFrustorView& v) { v.SetTierColor(v.CurrentTier()); }, Plain},
    {CommandId::CutList, [](CFrustorView& v) { v.ShowCutList(); }, Plain},
    {CommandId::StockCost, [](CFrustorView& v) { v.ShowStockCost(); }, Plain},
    {CommandId::EditHistory, [](CFrustorView& v) { v.ShowHistory(); }, Plain},
    {CommandId::HighlightSelected, [](CFrustorView& v) { v.ToggleHighlightSelected(); },
     [](const CFrustorView& v) { return Checked(v.HighlightSelected); }},
    {CommandId::LitFromInside, [](CFrustorView& v) { v.ToggleLitFromInside(); },
     [](const CFrustorView& v) { return Checked(v.LitFromInside); }},
    {CommandId::LitSettings, [](CFrustorView& v) { v.EditLitSettings(); }, Plain},
    {CommandId::FitInView, [](CFrustorView& v) { v.FitInView(); }, Plain},
    {CommandId::SmoothRotation, [](CFrustorView& v) { v.ToggleSmoothRotation(); },
     [](const CFrustorView& v) { return Checked(v.Scene.Rotation.SmoothRotation); }},
    {CommandId::UndoChanges, [](CFrustorView& v) { v.UndoChanges(); }, Plain},
    {CommandId::RedoChanges, [](CFrustorView& v) { v.RedoChanges(); }, Plain},
    {CommandId::ChangeDimensions, [](CFrustorView& v) { v.ChangeAssemblyDimensions(); }, Plain},
    {CommandId::ShapeFromProfile, [](CFrustorView& v) { v.ShapeFromProfile(); }, Plain},
    {CommandId::TurnUpsideDown, [](CFrustorView& v) { v.TurnUpsideDown(); }, Plain},
    {CommandId::NewTierTop, [](CFrustorView& v) { v.NewTierOnTop(); }, Plain},
    {CommandId::NewTierBottom, [](CFrustorView& v) { v.NewTierOnBottom(); }, Plain},
    {CommandId::InsertAbove, [](CFrustorView& v) { v.InsertTierAbove(); }, Plain},
    {CommandId::InsertBelow, [](CFrustorView& v) { v.InsertTierBelow(); }, Plain},
    {CommandId::DeleteTier, [](CFrustorView& v) { v.DeleteThisTier(); },
     [](const CFrustorView& v) {
         return CCommandState{v.Model().TierCount() > 1, false};
     }},
    {CommandId::AllNTiles, [](CFrustorView& v) { v.AllNumTiles(); }, Plain},
    {CommandId::AllThick, [](CFrustorView& v) { v.AllThickness(); }, Plain},
    {CommandId::SelectPrintItems, [](CFrustorView& v) { v.SelectPrintItemsCommand(); }, Plain},
    {CommandId::ExportPatterns, [](CFrustorView& v) { v.ExportCuttingPatterns(); }, Plain},
    {CommandId::ExportMesh, [](CFrustorView& v) { v.ExportMeshModel(); }, Plain},
    {CommandId::FilePrint, [](CFrustorView& v) { v.Print(); }, Plain},
    {CommandId::FilePrintPreview, [](CFrustorView& v) { v.PrintPreview(); }, Plain},
    {CommandId::MoveTile, [](CFrustorView& v) { v.MoveTile(); }, Plain},
    {CommandId::ContextTierColor, [](CFrustorView& v) { v.ContextTierColor(); }, Plain},
};

const ViewCommand* FindCommand(int id) {
    for (const ViewCommand& c : ViewCommands)
        if (c.Id == id)
            return &c;
    return nullptr;
}

} // namespace

bool CFrustorView::HandlesCommand(int id) {
    return FindCommand(id) != nullptr;
}

CCommandState CFrustorView::CommandState(int id) const {
    const ViewCommand* c = FindCommand(id);
    return c == nullptr ? CCommandState{false, false} : c->State(*this);
}

bool CFrustorView::RunCommand(int id) {
    const ViewCommand* c = FindCommand(id);
    if (c == nullptr)
        return false;
    if (CommitPendingEdit())
        c->Run(*this);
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

void CFrustorView::FinishListChange(int index) {
    SetTierNum(index);
    LoadPanelFromTier(index);
    const int tiers = Model().TierCount();
    TierSpin->SetRange(0, tiers > 0 ? tiers - 1 : 0);
    TierSpin->SetPos(index);
    RecalcPending = true;
    Recalculate(RecalcCause::StructuralChange());
}

bool CFrustorView::RoomForTiles(double tiles) {
    if (Model().HasRoomForTiles(tiles))
        return true;
    PromptRef.MessageBox(SolverMessages::TooManyTilesInAssembly);
    return false;
}

void CFrustorView::NewTierOnTop() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNumField == nullptr || doc->TierCount() == 0)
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
    if (doc == nullptr || TierNumField == nullptr || doc->TierCount() == 0)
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

void CFrustorView::InsertTierAbove() {
    CFrustorDoc* doc = Document.Document();
    const int i = CurrentTier();
    if (doc == nullptr || TierNumField == nullptr || doc->TierAt(i) == nullptr)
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

void CFrustorView::InsertTierBelow() {
    CFrustorDoc* doc = Document.Document();
    const int i = CurrentTier();
    if (doc == nullptr || TierNumField == nullptr || doc->TierAt(i) == nullptr)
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

void CFrustorView::DeleteThisTier() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNumField == nullptr || doc->TierCount() <= 1)
        return;
    int i = CurrentTier();
    Document.SaveHistory();
    if (!doc->DeleteTier(i))
        return;
    if (i >= doc->TierCount())
        i = doc->TierCount() - 1;
    FinishListChange(i);
}

void CFrustorView::TurnUpsideDown() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNumField == nullptr)
        return;
    Document.SaveHistory();
    doc->TurnUpsideDown();
    Document.SetModified();
    SetTierNum(0);
    ResolveAllTiers();
}

void CFrustorView::SetForAllTiers(PanelField field, const std::function<void(Tier&)>& set) {
    Assembly& model = Model();
    const int current = CurrentTier();
    CTileTally tally(model);
    for (int k = 0; k < model.TierCount(); ++k) {
        SetTierNum(k);
        Tier& tier = *model.TierAt(k);
        const double before = tier.NumTiles;
        set(tier);
        tally.Replace(before, tier.NumTiles);
        LoadPanelFromTier(k);
        SolveTier(model, *this, RecalcCause::FieldEdit(field), &tally);
    }
    FinishListChange(current);
}

void CFrustorView::AllNumTiles() {
    if (NumTilesField == nullptr)
        return;
    const double n = std::trunc(NumTilesField->GetValue());
    Assembly& model = Model();
    bool same = true;
    for (const Tier& t : model.Tiers)
        same = same && t.NumTiles == n;
    if (same)
        return;
    if (!RoomForTiles(n * model.TierCount() - model.TotalTiles()))
        return;
    Document.SaveHistory();
    if (RecalcPending)
        Recalculate(RecalcCause::ResolveOnly());
    setFocus(Qt::OtherFocusReason);
    SetForAllTiers(PanelField::NumTiles, [n](Tier& t) { t.NumTiles = n; });
}

void CFrustorView::AllThickness() {
    if (ThicknessField == nullptr)
        return;
    const double thickness = ThicknessField->GetValue();
    bool same = true;
    for (const Tier& t : Model().Tiers)
        same = same && t.Thickness == thickness;
    if (same)
        return;
    Document.SaveHistory();
    // Taking the focus applies a pending edit of another field through the pass.
    setFocus(Qt::OtherFocusReason);
    SetForAllTiers(PanelField::Thickness, [thickness](Tier& t) { t.Thickness = thickness; });
}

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
    if (doc == nullptr || TierNumField == nullptr || !doc->Undo()) {
        PromptRef.Beep();
        return false;
    }
    AfterHistoryStep();
    return true;
}

bool CFrustorView::RedoChanges() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNumField == nullptr || !doc->Redo()) {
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

void CFrustorView::ToggleSmoothRotation() {
    ::ToggleSmoothRotation(Scene);
}
