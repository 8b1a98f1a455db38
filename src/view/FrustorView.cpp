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
#include "view/PanelFields.h"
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
    const CPanelFieldRow* row = FindPanelField(field);
    if (row == nullptr || FieldEdits.empty())
        return nullptr;
    return FieldEdits[static_cast<std::size_t>(row - PanelFieldsBegin())];
}

QPushButton* CFrustorView::AllButton(PanelField field) const {
    const CPanelFieldRow* row = FindPanelField(field);
    if (row == nullptr || AllButtons.empty())
        return nullptr;
    return AllButtons[static_cast<std::size_t>(row - PanelFieldsBegin())];
}

bool CFrustorView::FieldOf(QWidget* sender, PanelField& field) const {
    for (std::size_t i = 0; i < FieldEdits.size(); ++i) {
        if (sender != nullptr && FieldEdits[i] == sender) {
            field = PanelFieldsBegin()[i].Field;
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
    const bool first = FieldEdits.empty();
    auto makeField = [this](bool readOnly) {
        auto* f = new CDimensionEdit(this);
        f->SetPrompt(&PromptRef);
        f->setReadOnly(readOnly);
        f->show();
        return f;
    };
    if (first) {
        for (const CPanelFieldRow* r = PanelFieldsBegin(); r != PanelFieldsEnd(); ++r) {
            FieldEdits.push_back(makeField(!r->Typed));
            if (r->Field == PanelField::TierNum) {
                TierSpin = new CTierSpin(this);
                TierSpin->OnScroll = [this](int pos) { SelectTier(pos); };
                TierSpin->show();
            }
            QPushButton* all = nullptr;
            if (r->AllCommand != 0) {
                all = new QPushButton(QString::fromUtf8(ViewTexts::All), this);
                const CDesktopCommand* command = FindDesktopCommand(r->AllCommand);
                connect(all, &QPushButton::clicked, this,
                        [this, command] { command->RunView(*this); });
                all->setFocusPolicy(Qt::NoFocus);
                all->show();
            }
            AllButtons.push_back(all);
        }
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
        SetTileLimits->show();
    }

    // Every field starts at the same left edge, its "All" button just right of it.
    constexpr int FieldLeft = 150, FieldHeight = 20;
    const int lengths = LengthFormat(Decimal, Metric);
    for (std::size_t i = 0; i < FieldEdits.size(); ++i) {
        const CPanelFieldRow& r = PanelFieldsBegin()[i];
        FieldEdits[i]->setGeometry(FieldLeft, r.Top, r.Width, FieldHeight);
        if (AllButtons[i] != nullptr)
            AllButtons[i]->setGeometry(252, r.Top, 30, FieldHeight);
        FieldEdits[i]->SetFormat(r.Length ? lengths : DF_INT);
    }
    TierSpin->setGeometry(232, 9, 17, 32);
    TileTopField->setGeometry(150, 237, 98, 20);
    TileHeightField->setGeometry(150, 262, 98, 20);
    TileBaseField->setGeometry(150, 287, 98, 20);
    SetTileLimits->setGeometry(80, 322, 168, 20);
    for (CDimensionEdit* f : {TileTopField, TileHeightField, TileBaseField})
        f->SetFormat(lengths);
    ShowUnitsAndTips();

    const int tiers = Document.Model().TierCount();
    TierSpin->SetRange(0, tiers > 0 ? tiers - 1 : 0);

    ModelRect = {291, 4, width() - 4, height() - 4};
    RotatorRect = {293, ModelRect.Bottom - 42, 333, ModelRect.Bottom - 2};
    MakeRotationArrows(Scene);
}

void CFrustorView::ShowUnitsAndTips() {
    // Every length is in the unit the display shows; counts have none.
    const QString unit = QString::fromUtf8(Metric ? ViewTexts::CmUnit : ViewTexts::InchUnit);
    const QString inUnit =
        QString::fromUtf8(Metric ? ViewTexts::InCentimetres : ViewTexts::InInches);
    struct FieldTip {
        CDimensionEdit* Field;
        const char* Tip;
        bool Length;
    };
    std::vector<FieldTip> fields;
    for (std::size_t i = 0; i < FieldEdits.size(); ++i)
        fields.push_back({FieldEdits[i], PanelFieldsBegin()[i].Tip, PanelFieldsBegin()[i].Length});
    fields.push_back({TileTopField, ViewTexts::TileTopTip, true});
    fields.push_back({TileHeightField, ViewTexts::TileHeightTip, true});
    fields.push_back({TileBaseField, ViewTexts::TileBaseTip, true});
    for (const FieldTip& f : fields) {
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
    const Tier* first = a.TierAt(0);
    for (std::size_t i = 0; i < FieldEdits.size(); ++i) {
        const CPanelFieldRow& r = PanelFieldsBegin()[i];
        if (r.OfTier != nullptr && first != nullptr)
            FieldEdits[i]->SetValue(first->*r.OfTier);
        else if (r.OfAssembly != nullptr)
            FieldEdits[i]->SetValue(a.*r.OfAssembly);
    }
    RecalcPending = true;
    Recalculate(RecalcCause::ResolveOnly());
}

void CFrustorView::SetTierNum(int index) {
    if (CDimensionEdit* f = TierNum())
        f->SetValue(index);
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
    for (std::size_t i = 0; i < FieldEdits.size(); ++i) {
        const CPanelFieldRow& r = PanelFieldsBegin()[i];
        if (!r.Typed)
            continue;
        const std::string why = FieldEdits[i]->TextProblem(r.Label);
        if (!why.empty())
            return why;
    }
    return std::string();
}

void CFrustorView::LoadPanelFromTier(int index) {
    const Tier* t = Document.Model().TierAt(index);
    for (std::size_t i = 0; i < FieldEdits.size(); ++i) {
        const CPanelFieldRow& r = PanelFieldsBegin()[i];
        if (r.OfTier != nullptr && t != nullptr)
            FieldEdits[i]->SetValue(t->*r.OfTier);
        else if (r.Accepted != nullptr)
            FieldEdits[i]->SetValue(this->*r.Accepted);
    }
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
    std::vector<QWidget*> ring(FieldEdits.begin(), FieldEdits.end());
    ring.push_back(SetTileLimits);
    const int n = static_cast<int>(ring.size());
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
    if (focused == this && TierNum() != nullptr) {
        // From the drawing the panel is entered at either end of its cycle.
        FocusStep(TierNum(), next);
        return true;
    }
    if (focused != nullptr && focused->parentWidget() == this && TierNum() != nullptr) {
        FocusStep(focused, next);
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
    for (std::size_t i = 0; i < FieldEdits.size(); ++i)
        DrawLabel(painter, QString::fromUtf8(PanelFieldsBegin()[i].Label), FieldEdits[i], ink);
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
