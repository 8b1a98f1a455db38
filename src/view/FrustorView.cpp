// The document view: panel layout, labels, results display, focus order and the recalculation
// pass.
#include "view/FrustorView.h"
#include "document/DisplaySettings.h"
#include "model/Assembly.h"
#include "model/TileSolver.h"
#include "platform/SettingsStore.h"
#include "platform/UserPrompt.h"
#include "platform/qt/QtDeviceContext.h"
#include "render3d/ModelBuild.h"
#include "render3d/ModelBuildGuard.h"
#include "render3d/Rotation.h"
#include "render3d/SceneRenderer.h"
#include "units/Dimension.h"
#include "view/DimensionEdit.h"
#include "view/NotifyButton.h"
#include "view/ThemeInk.h"
#include "view/TierSpin.h"
#include "view/ViewDocument.h"
#include "view/ViewTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr int RotationPeriodMs = 50;

QColor ToQColor(COLORREF c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// Draws text right-aligned in the rectangle that ends 4 pixels left of control, at its top.
void DrawLabel(QPainter& painter, const QString& text, const QWidget* control, COLORREF color) {
    if (control == nullptr)
        return;
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const int right = control->x() - 4;
    const QRect box(right - width, control->y(), width, metrics.height());
    painter.setPen(ToQColor(color));
    painter.drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip, text);
}

} // namespace

CFrustorView::CFrustorView(CViewDocument& document, UserPrompt& prompt, QWidget* parent)
    : QWidget(parent), Document(document), PromptRef(prompt) {
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    setMinimumSize(100, 100);
    // A touch pinch zooms the drawing (touchpads send a native zoom gesture instead).
    grabGesture(Qt::PinchGesture);
    RotationTimer.setSingleShot(true);
    RotationTimer.setInterval(RotationPeriodMs);
    connect(&RotationTimer, &QTimer::timeout, this, [this] { OnTimer(); });
}

CFrustorView::~CFrustorView() {
    RotationTimer.stop();
}

CDimensionEdit* CFrustorView::Field(PanelField field) const {
    switch (field) {
    case PanelField::NumTiles:
        return NumTilesField;
    case PanelField::Thickness:
        return ThicknessField;
    case PanelField::StretchX:
        return StretchXField;
    case PanelField::StretchY:
        return StretchYField;
    case PanelField::TopDiameter:
        return TopDiameterField;
    case PanelField::TierHeight:
        return TierHeightField;
    case PanelField::BottomDiameter:
        return BottomDiameterField;
    case PanelField::TierNum:
        return TierNumField;
    case PanelField::SetTileLimits:
        break;
    }
    return nullptr;
}

bool CFrustorView::FieldOf(QWidget* sender, PanelField& field) const {
    static const PanelField all[] = {PanelField::NumTiles,       PanelField::Thickness,
                                     PanelField::StretchX,       PanelField::StretchY,
                                     PanelField::TopDiameter,    PanelField::TierHeight,
                                     PanelField::BottomDiameter, PanelField::TierNum};
    for (PanelField f : all) {
        if (Field(f) != nullptr && Field(f) == sender) {
            field = f;
            return true;
        }
    }
    if (sender != nullptr && sender == SetTileLimits) {
        field = PanelField::SetTileLimits;
        return true;
    }
    return false;
}

void CFrustorView::LayoutPanel() {
    const bool first = TierNumField == nullptr;
    auto makeField = [this](bool readOnly) {
        auto* f = new CDimensionEdit(this);
        f->SetPrompt(&PromptRef);
        f->setReadOnly(readOnly);
        f->show();
        return f;
    };
    if (first) {
        TierNumField = makeField(true);
        TierSpin = new CTierSpin(this);
        TierSpin->OnScroll = [this](int pos) { SelectTier(pos); };
        TierSpin->show();
        NumTilesField = makeField(false);
        AllNTiles = new QPushButton(QString::fromUtf8(ViewTexts::All), this);
        ThicknessField = makeField(false);
        AllThick = new QPushButton(QString::fromUtf8(ViewTexts::All), this);
        StretchXField = makeField(false);
        StretchYField = makeField(false);
        TopDiameterField = makeField(false);
        TierHeightField = makeField(false);
        BottomDiameterField = makeField(false);
        TileTopField = makeField(true);
        TileHeightField = makeField(true);
        TileBaseField = makeField(true);
        for (CDimensionEdit* r : {TileTopField, TileHeightField, TileBaseField}) {
            r->setFrame(false);
            r->setAlignment(Qt::AlignCenter);
            r->setFocusPolicy(Qt::ClickFocus);
        }
        SetResultsBackground();
        SetTileLimits = new CNotifyButton(QString::fromUtf8(ViewTexts::SetTileLimits), this);
        connect(AllNTiles, &QPushButton::clicked, this, [this] { AllNumTiles(); });
        connect(AllThick, &QPushButton::clicked, this, [this] { AllThickness(); });
        for (QPushButton* b : {AllNTiles, AllThick}) {
            b->setFocusPolicy(Qt::NoFocus);
            b->show();
        }
        SetTileLimits->show();
    }

    TierNumField->setGeometry(150, 13, 80, 20);
    TierSpin->setGeometry(232, 9, 17, 32);
    NumTilesField->setGeometry(150, 49, 98, 20);
    AllNTiles->setGeometry(252, 49, 30, 20);
    ThicknessField->setGeometry(150, 71, 98, 20);
    AllThick->setGeometry(252, 71, 30, 20);
    StretchXField->setGeometry(150, 93, 98, 20);
    StretchYField->setGeometry(150, 115, 98, 20);
    TopDiameterField->setGeometry(150, 159, 98, 20);
    TierHeightField->setGeometry(150, 181, 98, 20);
    BottomDiameterField->setGeometry(150, 203, 98, 20);
    TileTopField->setGeometry(150, 237, 98, 20);
    TileHeightField->setGeometry(150, 262, 98, 20);
    TileBaseField->setGeometry(150, 287, 98, 20);
    SetTileLimits->setGeometry(80, 322, 168, 20);

    const int lengths = LengthFormat(Decimal, Metric);
    TierNumField->SetFormat(DF_INT);
    NumTilesField->SetFormat(DF_INT);
    for (CDimensionEdit* f :
         {ThicknessField, StretchXField, StretchYField, TopDiameterField, TierHeightField,
          BottomDiameterField, TileTopField, TileHeightField, TileBaseField})
        f->SetFormat(lengths);
    ShowUnitsAndTips();

    const int tiers = Document.Model().TierCount();
    TierSpin->SetRange(0, tiers > 0 ? tiers - 1 : 0);

    ModelRect = {291, 4, width() - 4, height() - 4};
    RotatorRect = {293, ModelRect.Bottom - 42, 333, ModelRect.Bottom - 2};
    SyncScene();
    MakeRotationArrows(Scene);
}

void CFrustorView::ShowUnitsAndTips() {
    // Every length is in the unit the display shows; counts have none.
    const QString unit = QString::fromUtf8(Metric ? ViewTexts::CmUnit : ViewTexts::InchUnit);
    const QString inUnit =
        QString::fromUtf8(Metric ? ViewTexts::InCentimetres : ViewTexts::InInches);
    const struct {
        CDimensionEdit* Field;
        const char* Tip;
        bool Length;
    } fields[] = {
        {TierNumField, ViewTexts::TierNumTip, false},
        {NumTilesField, ViewTexts::NumTilesTip, false},
        {ThicknessField, ViewTexts::ThicknessTip, true},
        {StretchXField, ViewTexts::StretchXTip, true},
        {StretchYField, ViewTexts::StretchYTip, true},
        {TopDiameterField, ViewTexts::TopDiameterTip, true},
        {TierHeightField, ViewTexts::TierHeightTip, true},
        {BottomDiameterField, ViewTexts::BottomDiameterTip, true},
        {TileTopField, ViewTexts::TileTopTip, true},
        {TileHeightField, ViewTexts::TileHeightTip, true},
        {TileBaseField, ViewTexts::TileBaseTip, true},
    };
    for (const auto& f : fields) {
        f.Field->SetUnit(f.Length ? unit : QString());
        // As a paragraph, so that the desktop wraps a long tip instead of running it across
        // the screen.
        const QString tip = QString::fromUtf8(f.Tip) + (f.Length ? inUnit : QString());
        f.Field->setToolTip(QStringLiteral("<p>") + tip.toHtmlEscaped() + QStringLiteral("</p>"));
    }
}

void CFrustorView::AfterFormatChange() {
    // A result field holds the size as its old format rounded it; it shows the tier's own size
    // in the new format instead.
    if (const Tier* t = Document.Model().TierAt(CurrentTier()); ResultsValid && t && t->Solved) {
        ShowResults(t->TileTop, t->TileBase, t->TileHeight);
        UpdateResultsDisplay();
    }
    RefreshCutList();
    RefreshHistory();
}

void CFrustorView::SyncScene() {
    Scene.Model.Mitered = Mitered();
    Scene.Model.Inscribed = Inscribed;
    Scene.Model.Interior = Interior;
    Scene.Model.SkinOnly = SkinOnly;
    Scene.Model.AcceptedStretchX = AcceptedStretchX;
    Scene.Model.AcceptedStretchY = AcceptedStretchY;
    Scene.Model.ExplodeOffset = ExplodeOffset;
    Scene.Model.TierColor = TierColor;
    Scene.Settings.HighlightColor = HighlightColor;
    Scene.Settings.SolidFill = SolidFill;
    Scene.Settings.LightSource = LightSource;
    Scene.Settings.ResultsValid = ResultsValid;
    Scene.Settings.CurrentTier = CurrentTier();
    Scene.Settings.HighlightCurrentTier = HighlightSelected;
    Scene.ClientRect = {0, 0, width(), height()};
    Scene.ModelRect = ModelRect;
    Scene.RotatorRect = RotatorRect;
}

void CFrustorView::BuildModel() {
    SyncScene();
    // An edit rebuilds only the tiers it touched; anything more goes through the full build.
    if (!TryUpdateModel(Scene, Document.Model()))
        PromptRef.MessageBox(ModelBuildMessages::NotEnoughMemory);
    RefreshCutList();
    RefreshHistory();
}

void CFrustorView::DrawModel(QPainter& painter) {
    SyncScene();
    DrawnCamera = Scene.Camera;
    QtDeviceContext dc(painter);
    try {
        if (LitFromInside) {
            // A large model keeps turning smoothly without its cast light, drawn once it stops.
            Lit.DrawCast = !(Turning && Scene.Model.TileModel.Count() > LitCastTileLimit);
            CastLeftOut = !Lit.DrawCast;
            DrawLitScene(Scene, Document.Model(), dc, PromptRef, Lit);
        } else {
            CastLeftOut = false;
            DrawScene(Scene, Document.Model(), dc, PromptRef);
        }
    } catch (const std::bad_alloc&) {
        // The drawing's own lists ran out of memory: the model is given up (the document is
        // untouched) and the message waits until the painting is over.
        ReleaseModel(Scene);
        QMetaObject::invokeMethod(
            this, [this] { PromptRef.MessageBox(ModelBuildMessages::NotEnoughMemory); },
            Qt::QueuedConnection);
    }
}

void CFrustorView::OnInitialUpdate() {
    const Assembly& a = Document.Model();
    Decimal = a.Decimal;
    Metric = a.Metric;
    HighlightColor = a.HighlightColor;
    TierColor = a.TierColor;
    Inscribed = a.Inscribed;
    Interior = a.Interior;
    if (const SettingsStore* store = Document.DisplayStore()) {
        HighlightSelected = store->GetInt(DisplaySettingsNames::Section,
                                          DisplaySettingsNames::HighlightSelected, 1) != 0;
        LitFromInside = store->GetInt(DisplaySettingsNames::Section,
                                      DisplaySettingsNames::LitFromInside, 0) == 1;
    }
    LayoutPanel();
    RotationTimer.start();

    SetTierNum(0);
    if (const Tier* t = a.TierAt(0)) {
        NumTilesField->SetValue(t->NumTiles);
        ThicknessField->SetValue(t->Thickness);
    }
    StretchXField->SetValue(a.StretchX);
    StretchYField->SetValue(a.StretchY);
    if (const Tier* t = a.TierAt(0)) {
        TopDiameterField->SetValue(t->TopDiameter);
        TierHeightField->SetValue(t->Height);
        BottomDiameterField->SetValue(t->BottomDiameter);
    }
    RecalcPending = true;
    Recalculate(RecalcCause::ResolveOnly());
}

void CFrustorView::SetTierNum(int index) {
    if (TierNumField != nullptr)
        TierNumField->SetValue(index);
    if (TierSpin != nullptr)
        TierSpin->SetPos(index);
}

bool CFrustorView::Recalculate(const RecalcCause& cause) {
    // The Set Tile Limits button opens its dialog and solves nothing.
    if (cause.IsEditOf(PanelField::SetTileLimits)) {
        EditTileLimits();
        return true;
    }
    // Text read only in part ("9,5" for 9 1/2, "8.5" tiles) is refused as the solver refuses a
    // value, never stored as the number it starts with; it counts as pending even when that
    // number is the value the field held already.
    const std::string problem = PanelTextProblem();
    if (!RecalcPending && problem.empty())
        return true;
    RecalcPending = false;
    EditPending = false;
    ResultsValid = false;
    Assembly& model = Document.Model();
    if (cause.Kind == CauseKind::FieldEdit)
        Document.SaveHistory();
    if (problem.empty()) {
        ResultsValid = SolveTier(model, *this, cause);
    } else {
        // The field shows the tier's value again before the box takes the focus: leaving the
        // field for the box would otherwise read the refused text once more and say it twice.
        LoadPanelFromTier(CurrentTier());
        PromptRef.MessageBox(problem + ".");
    }
    const bool accepted = ResultsValid;
    if (!accepted)
        ++Refusals;
    if (!ResultsValid) {
        LoadPanelFromTier(CurrentTier());
        ResultsValid = SolveTier(model, *this, RecalcCause::ResolveOnly());
        if (!ResultsValid) {
            // Even the stored values do not solve. Closing the program here would make such a
            // saved design impossible ever to open again, so the tier stays unsolved instead:
            // out of the model, results blank, and open to correction.
            PromptRef.MessageBox(ViewTexts::CannotRecover);
            ClearResults();
        }
    }
    BuildModel();
    UpdateResultsDisplay();
    update();
    return accepted;
}

bool CFrustorView::CommitPendingEdit() {
    if (!RecalcPending && PanelTextProblem().empty())
        return true;
    if (!EditPending)
        return Recalculate(RecalcCause::ResolveOnly());
    return Recalculate(RecalcCause::FieldEdit(PendingField));
}

std::string CFrustorView::PanelTextProblem() const {
    const std::pair<PanelField, const char*> fields[] = {
        {PanelField::NumTiles, ViewTexts::NumTiles},
        {PanelField::Thickness, ViewTexts::Thickness},
        {PanelField::StretchX, ViewTexts::StretchX},
        {PanelField::StretchY, ViewTexts::StretchY},
        {PanelField::TopDiameter, ViewTexts::TopDiameter},
        {PanelField::TierHeight, ViewTexts::TierHeight},
        {PanelField::BottomDiameter, ViewTexts::BottomDiameter},
    };
    for (const auto& [field, label] : fields) {
        if (const CDimensionEdit* f = Field(field)) {
            const std::string why = f->TextProblem(label);
            if (!why.empty())
                return why;
        }
    }
    return std::string();
}

void CFrustorView::LoadPanelFromTier(int index) {
    if (NumTilesField == nullptr)
        return;
    if (const Tier* t = Document.Model().TierAt(index)) {
        NumTilesField->SetValue(t->NumTiles);
        TierHeightField->SetValue(t->Height);
        TopDiameterField->SetValue(t->TopDiameter);
        BottomDiameterField->SetValue(t->BottomDiameter);
        ThicknessField->SetValue(t->Thickness);
    }
    StretchXField->SetValue(AcceptedStretchX);
    StretchYField->SetValue(AcceptedStretchY);
}

void CFrustorView::ResolveAllTiers() {
    if (TierNumField == nullptr)
        return;
    const int current = CurrentTier();
    Assembly& model = Document.Model();
    CTileTally tally(model);
    for (int i = 0; i < model.TierCount(); ++i) {
        SetTierNum(i);
        LoadPanelFromTier(i);
        SolveTier(model, *this, RecalcCause::ResolveOnly(), &tally);
    }
    SetTierNum(current);
    LoadPanelFromTier(current);
    RecalcPending = true;
    Recalculate(RecalcCause::ResolveOnly());
}

void CFrustorView::SelectTier(int index) {
    if (TierNumField == nullptr || index == CurrentTier())
        return;
    if (RecalcPending)
        Recalculate(RecalcCause::ResolveOnly());
    SetTierNum(index);
    LoadPanelFromTier(index);
    RecalcPending = true;
    Recalculate(RecalcCause::ResolveOnly());
}

void CFrustorView::UpdateResultsDisplay() {
    SyncScene();
    const CTileMeasurement m = MeasureTile(Scene.Model, Document.Model(), CurrentTier());
    const double base = std::max(m.Inside.Base, m.Outside.Base);
    const double top = std::max(m.Inside.Top, m.Outside.Top);
    const double height = std::max(m.Inside.Height, m.Outside.Height);
    // Only sizes that belong to the panel's values are shown: while an edit is pending (or the
    // tier is unsolved) the results stay blank.
    if (Mitered() && ResultsValid && TileTopField != nullptr) {
        TileBaseField->SetValue(base);
        TileTopField->SetValue(top);
        TileHeightField->SetValue(height);
    }
    // The palette's text colour (black on a light desktop), and red for a size over its limit.
    const COLORREF normal = LabelInk(palette()), red = WarningInk(palette());
    TopLabelColor = MaxTileWidth > 0.0 && top > MaxTileWidth ? red : normal;
    BaseLabelColor = MaxTileWidth > 0.0 && base > MaxTileWidth ? red : normal;
    HeightLabelColor = MaxTileHeight > 0.0 && height > MaxTileHeight ? red : normal;
}

int CFrustorView::CurrentTier() const {
    return TierNumField == nullptr ? 0 : static_cast<int>(std::trunc(TierNumField->GetValue()));
}

double CFrustorView::PanelValue(PanelField field) const {
    if (field == PanelField::TierNum)
        return CurrentTier();
    const CDimensionEdit* f = Field(field);
    return f == nullptr ? 0.0 : f->GetValue();
}

void CFrustorView::ShowPanelValue(PanelField field, double value) {
    if (CDimensionEdit* f = Field(field))
        f->SetValue(value);
}

void CFrustorView::ClearResults() {
    for (CDimensionEdit* r : {TileTopField, TileHeightField, TileBaseField})
        if (r != nullptr)
            r->Clear();
}

void CFrustorView::ShowResults(double tileTop, double tileBase, double tileHeight) {
    if (TileTopField == nullptr)
        return;
    TileTopField->SetValue(tileTop);
    TileBaseField->SetValue(tileBase);
    TileHeightField->SetValue(tileHeight);
}

void CFrustorView::SetAcceptedStretch(double stretchX, double stretchY) {
    AcceptedStretchX = stretchX;
    AcceptedStretchY = stretchY;
}

void CFrustorView::PostRecalcAll() {
    // Runs after the current pass has finished; dropped if the view is gone by then.
    QMetaObject::invokeMethod(
        this, [this] { ResolveAllTiers(); }, Qt::QueuedConnection);
}

void CFrustorView::SetModified() {
    Document.SetModified();
}

void CFrustorView::FieldMessage(int message, QWidget* sender) {
    PanelField field;
    switch (message) {
    case WMU_FIELD_EDITED:
        if (FieldOf(sender, field) && IsParameterField(field)) {
            ClearResults();
            ResultsValid = false;
            RecalcPending = true;
            EditPending = true;
            PendingField = field;
        }
        break;
    case WMU_FIELD_DONE:
        if (FieldOf(sender, field))
            Recalculate(RecalcCause::FieldEdit(field));
        break;
    case WMU_FIELD_NEXT:
        FocusStep(sender, true);
        break;
    case WMU_FIELD_PREV:
        FocusStep(sender, false);
        break;
    default:
        break;
    }
}

// The panel's keyboard cycle: the fields in the order the values are usually entered, the Set
// Tile Limits button, then round again through the tier number. The results are passed over
// but lead on from where they stand.
void CFrustorView::FocusStep(QWidget* from, bool forward) {
    QWidget* const ring[] = {TierNumField,    NumTilesField,       ThicknessField,
                             StretchXField,   StretchYField,       TopDiameterField,
                             TierHeightField, BottomDiameterField, SetTileLimits};
    const int n = static_cast<int>(sizeof ring / sizeof ring[0]);
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (ring[i] != nullptr && ring[i] == from)
            at = i;
    if (at < 0 && from != nullptr &&
        (from == TileTopField || from == TileHeightField || from == TileBaseField))
        // A result stands between Bottom Diameter and the button.
        at = forward ? n - 2 : n - 1;
    if (at < 0)
        return;
    QWidget* next = ring[(at + (forward ? 1 : n - 1)) % n];
    if (next == nullptr)
        return;
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (auto* field = dynamic_cast<CDimensionEdit*>(next))
        field->setSelection(0, 1000);
}

bool CFrustorView::focusNextPrevChild(bool next) {
    // Tab on the Set Tile Limits button and the other panel controls stays in the panel's cycle.
    QWidget* focused = QApplication::focusWidget();
    if (focused == this && NumTilesField != nullptr) {
        // From the drawing the panel is entered at either end of its cycle.
        FocusStep(TierNumField, next);
        return true;
    }
    if (focused != nullptr && focused->parentWidget() == this && TierNumField != nullptr) {
        FocusStep(focused, next);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void CFrustorView::keyPressEvent(QKeyEvent* e) {
    // Typing while the view itself has the focus starts at Number of Tiles; the character
    // itself is not entered.
    if (NumTilesField != nullptr && !e->text().isEmpty() && e->text().at(0).isPrint()) {
        NumTilesField->setFocus(Qt::OtherFocusReason);
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CFrustorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const COLORREF ink = LabelInk(palette());
    DrawLabel(painter, QString::fromUtf8(ViewTexts::TierNum), TierNumField, ink);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::NumTiles), NumTilesField, ink);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::Thickness), ThicknessField, ink);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::StretchX), StretchXField, ink);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::StretchY), StretchYField, ink);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::TierHeight), TierHeightField, ink);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::TopDiameter), TopDiameterField, ink);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::BottomDiameter), BottomDiameterField, ink);
    UpdateResultsDisplay();
    DrawLabel(painter, QString::fromUtf8(ViewTexts::TileTop), TileTopField, TopLabelColor);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::TileBase), TileBaseField, BaseLabelColor);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::TileHeight), TileHeightField, HeightLabelColor);
    // The model is drawn whatever the state of the results (while a value is being typed it
    // shows the tier as last solved), so that every exposure, behind a dialog too, shows it.
    DrawModel(painter);
    ++SceneFrames;
}

void CFrustorView::SetResultsBackground() {
    // Results are read, not typed: they sit on the panel's own background, whatever the
    // desktop's palette is now.
    for (CDimensionEdit* r : {TileTopField, TileHeightField, TileBaseField}) {
        if (r == nullptr)
            continue;
        QPalette p = r->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        r->setPalette(p);
    }
}

void CFrustorView::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) {
        SetResultsBackground();
        update();
    }
}

void CFrustorView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (TierNumField != nullptr) {
        LayoutPanel();
        update();
    }
}

void CFrustorView::RotationTick() {
    SyncScene();
    RotationStep(Scene);
    // The timer ticks all the time; the model is drawn again only when the camera has moved
    // visibly from where it was last drawn (a coasting turn ends in steps far below a pixel).
    const QRect area(ModelRect.Left, ModelRect.Top, ModelRect.Width(), ModelRect.Height());
    if (!CameraMovedSinceDrawn()) {
        if (CastLeftOut)
            repaint(area);
        return;
    }
    Turning = true;
    repaint(area);
    Turning = false;
}

bool CFrustorView::CameraMovedSinceDrawn() const {
    // A ten-thousandth of a degree turns a point 1000 pixels out by less than a fiftieth of a
    // pixel.
    constexpr double InvisibleTurn = 1e-4;
    const C3DCamera& c = Scene.Camera;
    const C3DPoint& e = c.EyePoint;
    const double eyeMoved = std::fabs(e.x - DrawnCamera.EyePoint.x) +
                            std::fabs(e.y - DrawnCamera.EyePoint.y) +
                            std::fabs(e.z - DrawnCamera.EyePoint.z);
    const double eyeSize = std::fabs(e.x) + std::fabs(e.y) + std::fabs(e.z);
    return c.Zoom != DrawnCamera.Zoom ||
           std::fabs(c.Azimuth - DrawnCamera.Azimuth) > InvisibleTurn ||
           std::fabs(c.Elevation - DrawnCamera.Elevation) > InvisibleTurn ||
           eyeMoved > 1e-9 * (1.0 + eyeSize);
}

void CFrustorView::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    if (ContinueCameraDrag(*e))
        return;
    const QPoint p = e->position().toPoint();
    ApplyRotationRate(Scene, (e->buttons() & Qt::LeftButton) != 0, p.x(), p.y());
}

void CFrustorView::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    if (e->button() == DragButton)
        DragKind = CameraDrag::None;
    if (e->button() == Qt::LeftButton)
        RotationRelease(Scene);
}

void CFrustorView::OnTimer() {
    RotationTick();
    // Re-armed by a queued call, so the next tick comes a full period after this one was
    // handled and ticks never pile up behind a slow drawing.
    QMetaObject::invokeMethod(
        this, [this] { RearmTimer(); }, Qt::QueuedConnection);
}

void CFrustorView::RearmTimer() {
    RotationTimer.stop();
    RotationTimer.start(RotationPeriodMs);
}
