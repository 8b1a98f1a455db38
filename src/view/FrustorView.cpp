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
#include "view/ThemeInk.h"
#include "view/TierSpin.h"
#include "view/ViewDocument.h"
#include "view/ViewTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr int RotationPeriodMs = 50;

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

void CFrustorView::LayoutPanel() {
    if (!Panel.Made())
        Panel.Make(
            *this, PromptRef, [this](int pos) { SelectTier(pos); },
            [this](int command) { FindDesktopCommand(command)->RunView(*this); });
    Panel.Place(LengthFormat(Decimal, Metric), Metric);

    const int tiers = Document.Model().TierCount();
    Spin()->SetRange(0, tiers > 0 ? tiers - 1 : 0);

    ModelRect = {291, 4, width() - 4, height() - 4};
    RotatorRect = {293, ModelRect.Bottom - 42, 333, ModelRect.Bottom - 2};
    MakeRotationArrows(Scene);
}

void CFrustorView::AfterFormatChange() {
    // A result field holds the size as its old format rounded it; it shows the tier's own size
    // in the new format instead.
    if (const Tier* t = Document.Model().TierAt(CurrentTier()); ResultsValid && t && t->Solved) {
        ShowResults(t->TileTop, t->TileBase, t->TileHeight);
        UpdateResultsDisplay();
    }
    RefreshCutList();
    RefreshStockCost();
    RefreshHistory();
}

void CFrustorView::BuildModel() {
    // Mitering belongs to the document and the accepted stretches to the solving: the model is
    // built with what they are now.
    Scene.Model.Mitered = Mitered();
    Scene.Model.AcceptedStretchX = AcceptedStretchX;
    Scene.Model.AcceptedStretchY = AcceptedStretchY;
    // An edit rebuilds only the tiers it touched; anything more goes through the full build.
    if (!TryUpdateModel(Scene, Document.Model()))
        PromptRef.MessageBox(ModelBuildMessages::NotEnoughMemory);
    RefreshCutList();
    RefreshStockCost();
    RefreshHistory();
}

void CFrustorView::ReadWidgetsIntoScene() {
    Scene.Settings.CurrentTier = CurrentTier();
    Scene.ClientRect = {0, 0, width(), height()};
}

void CFrustorView::DrawModel(QPainter& painter) {
    ReadWidgetsIntoScene();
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
    // The assembly's values as stored: nothing has been solved yet.
    Panel.ShowStored(a.TierAt(0), a);
    RecalcPending = true;
    Recalculate(RecalcCause::ResolveOnly());
}

void CFrustorView::SetTierNum(int index) {
    if (CDimensionEdit* f = TierNum())
        f->SetValue(index);
    if (CTierSpin* spin = Spin())
        spin->SetPos(index);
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
    const std::string problem = Panel.TextProblem();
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
    if (!RecalcPending && Panel.TextProblem().empty())
        return true;
    if (!EditPending)
        return Recalculate(RecalcCause::ResolveOnly());
    return Recalculate(RecalcCause::FieldEdit(PendingField));
}

void CFrustorView::LoadPanelFromTier(int index) {
    Panel.ShowTier(Document.Model().TierAt(index), *this);
}

void CFrustorView::ResolveAllTiers() {
    if (TierNum() == nullptr)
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
    if (TierNum() == nullptr || index == CurrentTier())
        return;
    if (RecalcPending)
        Recalculate(RecalcCause::ResolveOnly());
    SetTierNum(index);
    LoadPanelFromTier(index);
    RecalcPending = true;
    Recalculate(RecalcCause::ResolveOnly());
}

void CFrustorView::UpdateResultsDisplay() {
    const CTileMeasurement m = MeasureTile(Scene.Model, Document.Model(), CurrentTier());
    const double base = std::max(m.Inside.Base, m.Outside.Base);
    const double top = std::max(m.Inside.Top, m.Outside.Top);
    const double height = std::max(m.Inside.Height, m.Outside.Height);
    // Only sizes that belong to the panel's values are shown: while an edit is pending (or the
    // tier is unsolved) the results stay blank.
    if (Mitered() && ResultsValid)
        Panel.ShowResults(top, base, height);
    // The palette's text colour (black on a light desktop), and red for a size over its limit.
    const COLORREF normal = LabelInk(palette()), red = WarningInk(palette());
    Panel.TopLabelColor = MaxTileWidth > 0.0 && top > MaxTileWidth ? red : normal;
    Panel.BaseLabelColor = MaxTileWidth > 0.0 && base > MaxTileWidth ? red : normal;
    Panel.HeightLabelColor = MaxTileHeight > 0.0 && height > MaxTileHeight ? red : normal;
}

int CFrustorView::CurrentTier() const {
    const CDimensionEdit* f = TierNum();
    return f == nullptr ? 0 : static_cast<int>(std::trunc(f->GetValue()));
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
    Panel.ClearResults();
}

void CFrustorView::ShowResults(double tileTop, double tileBase, double tileHeight) {
    Panel.ShowResults(tileTop, tileBase, tileHeight);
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
        if (Panel.FieldOf(sender, field) && IsParameterField(field)) {
            ClearResults();
            ResultsValid = false;
            RecalcPending = true;
            EditPending = true;
            PendingField = field;
        }
        break;
    case WMU_FIELD_DONE:
        if (Panel.FieldOf(sender, field))
            Recalculate(RecalcCause::FieldEdit(field));
        break;
    case WMU_FIELD_NEXT:
        Panel.FocusStep(sender, true);
        break;
    case WMU_FIELD_PREV:
        Panel.FocusStep(sender, false);
        break;
    default:
        break;
    }
}

bool CFrustorView::focusNextPrevChild(bool next) {
    // Tab on the Set Tile Limits button and the other panel controls stays in the panel's cycle.
    QWidget* focused = QApplication::focusWidget();
    if (focused == this && TierNum() != nullptr) {
        // From the drawing the panel is entered at either end of its cycle.
        Panel.FocusStep(TierNum(), next);
        return true;
    }
    if (focused != nullptr && focused->parentWidget() == this && TierNum() != nullptr) {
        Panel.FocusStep(focused, next);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void CFrustorView::keyPressEvent(QKeyEvent* e) {
    // Typing while the view itself has the focus starts at Number of Tiles; the character
    // itself is not entered.
    CDimensionEdit* numTiles = Field(PanelField::NumTiles);
    if (numTiles != nullptr && !e->text().isEmpty() && e->text().at(0).isPrint()) {
        numTiles->setFocus(Qt::OtherFocusReason);
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CFrustorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const COLORREF ink = LabelInk(palette());
    // The results' colours follow the sizes shown.
    UpdateResultsDisplay();
    Panel.DrawLabels(painter, ink);
    // The model is drawn whatever the state of the results (while a value is being typed it
    // shows the tier as last solved), so that every exposure, behind a dialog too, shows it.
    DrawModel(painter);
    ++SceneFrames;
}

void CFrustorView::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) {
        Panel.SetResultsBackground(palette());
        update();
    }
}

void CFrustorView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (TierNum() != nullptr) {
        LayoutPanel();
        update();
    }
}

void CFrustorView::RotationTick() {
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
