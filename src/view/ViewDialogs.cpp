// The view's dialogs and its mouse: the scaling dialog, the tile limits, the colour choices, the
// selection of a tier by clicking one of its tiles, the tile menu, and the printing commands.
#include "commands/CommandIds.h"
#include "document/DisplaySettings.h"
#include "document/FrustorDoc.h"
#include "model/Assembly.h"
#include "model/TileSolver.h"
#include "platform/UserPrompt.h"
#include "print/PrintJob.h"
#include "render3d/Picking.h"
#include "render3d/Rotation.h"
#include "units/Dimension.h"
#include "view/ChangeDimensionsDlg.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"
#include "view/LitSettingsDialog.h"
#include "view/PrintItemsDlg.h"
#include "view/TierSpin.h"
#include "view/TileLimitsDialog.h"
#include "view/ViewDocument.h"
#include "view/ViewPrinting.h"
#include "view/ViewTexts.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <cstdlib>
#include <cstring>

namespace {

// How many tiers a long pass solves between two looks at its progress dialog.
constexpr int ProgressStepTiers = 256;

} // namespace

int CFrustorView::ExecDialog(QDialog& dialog) {
    return RunDialog ? RunDialog(dialog) : dialog.exec();
}

bool CFrustorView::PickColor(COLORREF& color) {
    if (ChooseColor)
        return ChooseColor(color);
    const QColor chosen =
        QColorDialog::getColor(QColor(RedOf(color), GreenOf(color), BlueOf(color)), window());
    if (!chosen.isValid())
        return false;
    color = Rgb(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

void CFrustorView::ChangeAssemblyDimensions() {
    CFrustorDoc* doc = Document.Document();
    if (doc == nullptr || TierNum() == nullptr)
        return;
    const Assembly& model = Model();
    // The bounding cone of the model as drawn, tile thickness included.
    double boundingHeight = 0.0, boundingDiameter = 0.0;
    if (Scene.Model.TileModel.Count() > 0) {
        boundingHeight = Scene.Model.TileModel.BoxMax().z - Scene.Model.TileModel.BoxMin().z;
        boundingDiameter = 2.0 * Scene.Model.TileModel.Radius;
    }
    CChangeDimensionsDlg dialog(AssemblyHeight(model), MaxTierDiameter(model), boundingHeight,
                                boundingDiameter, PromptRef, window());
    dialog.CheckAgainst(&model);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    const double fh = dialog.HeightFactor(), fd = dialog.DiameterFactor();
    const int current = CurrentTier();
    std::string refusal;
    // Scaling leaves every tile count as it is.
    CTileTally tally(model);
    // Every tier goes through the panel, which takes a while for a tall stack: the window shows
    // how far it is and can stop it, putting everything back.
    QProgressDialog progress(QString::fromUtf8(ViewDialogTexts::ScalingTiers),
                             QString::fromUtf8(ViewDialogTexts::Cancel), 0, model.TierCount(),
                             window());
    progress.setWindowTitle(QString::fromUtf8(ViewDialogTexts::DimensionsTitle));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(ProgressDelayMs);
    if (ProgressDelayMs <= 0)
        progress.show();
    auto carryOn = [&progress](int i) {
        // The dialog takes the events (a click on Cancel) while it is shown.
        if (i % ProgressStepTiers == 0)
            progress.setValue(i);
        return !progress.wasCanceled();
    };
    const bool scaled = doc->ScaleAssembly(
        fh, fd,
        [this, doc, &tally](int i) {
            if (i == 0)
                SetAcceptedStretch(doc->StretchX(), doc->StretchY());
            SetTierNum(i);
            LoadPanelFromTier(i);
            SolveTier(doc->GetAssembly(), *this, RecalcCause::FieldEdit(PanelField::NumTiles),
                      &tally);
        },
        refusal, carryOn);
    progress.hide();
    if (!scaled) {
        // Stopped half way: the panel shows the current tier as it was again.
        if (refusal.empty()) {
            Document.ModifiedFlagRestored();
            SetAcceptedStretch(doc->StretchX(), doc->StretchY());
            SetTierNum(current);
            LoadPanelFromTier(current);
            RecalcPending = true;
            Recalculate(RecalcCause::ResolveOnly());
            return;
        }
        PromptRef.MessageBox(refusal);
        return;
    }
    Document.SetModified();
    SetTierNum(current);
    LoadPanelFromTier(current);
    RecalcPending = true;
    Recalculate(RecalcCause::StructuralChange());
}

void CFrustorView::EditTileLimits() {
    CTileLimitsDialog dialog(LengthFormat(Decimal, Metric), MaxTileWidth, MaxTileHeight, window());
    dialog.SetPrompt(&PromptRef);
    if (ExecDialog(dialog) == QDialog::Accepted) {
        MaxTileWidth = dialog.MaxWidth();
        MaxTileHeight = dialog.MaxHeight();
    }
    UpdateResultsDisplay();
    update();
}

void CFrustorView::EditLitSettings() {
    CLitSettingsDialog dialog(LengthFormat(Decimal, Metric), LitBulbHeight(Scene, Lit), Lit.Room,
                              window());
    dialog.SetPrompt(&PromptRef);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    Lit.BulbHeight = dialog.BulbHeight();
    Lit.Room = dialog.Room();
    update();
}

void CFrustorView::SelectHighlightColor() {
    COLORREF color = HighlightColor;
    if (!PickColor(color))
        return;
    HighlightColor = color;
    WriteDisplaySetting(
        [color](SettingsStore& store) { WriteHighlightColorSetting(store, color); });
    ResolveAllTiers();
}

void CFrustorView::SelectTierColor() {
    COLORREF color = TierColor;
    if (!PickColor(color))
        return;
    TierColor = color;
    WriteDisplaySetting([color](SettingsStore& store) { WriteTierColorSetting(store, color); });
    ResolveAllTiers();
}

void CFrustorView::SetTierColor(int tier) {
    if (Model().TierAt(tier) == nullptr)
        return;
    // The chooser opens on the colour the tier has now.
    COLORREF color = Model().TierAt(tier)->Color;
    if (!PickColor(color))
        return;
    Document.SaveHistory();
    Model().TierAt(tier)->Color = color;
    // A colour is part of the saved design: closing without saving must ask.
    Document.SetModified();
    ResolveAllTiers();
}

int CFrustorView::TierAtPoint(int x, int y) {
    if (!ModelRect.Contains(x, y))
        return -1;
    const int k = PickPolygon(Scene, x, y, PromptRef);
    if (k < 0)
        return -1;
    const C3DObject* owner = Scene.DrawList.Owner(k);
    if (owner == nullptr)
        return -1;
    const int tier = owner->Id().Kind == C3DObjectKind::Tile ? owner->Id().Tier : -1;
    return Model().TierAt(tier) != nullptr ? tier : -1;
}

int CFrustorView::SelectTierUnder(const QPoint& p) {
    const int t = TierAtPoint(p.x(), p.y());
    if (t < 0)
        return -1;
    LoadPanelFromTier(t);
    SetTierNum(t);
    RecalcPending = true;
    Recalculate(RecalcCause::ResolveOnly());
    return t;
}

void CFrustorView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        // Taking the focus (done by the press itself) commits a pending edit of the field that
        // had it. A model built since the last drawing is drawn at once, so that the tile is
        // picked from the picture the user is about to see.
        setFocus(Qt::MouseFocusReason);
        // A value refused as the press took the focus from its field (the application moves
        // the focus before the press arrives here) was told in a message box; the button was
        // let go meanwhile (the release went to the box), and a rotation started now would go
        // on with no button held.
        const bool refused = Refusals != RefusalsSeenByPress;
        RefusalsSeenByPress = Refusals;
        if (refused && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            QWidget::mousePressEvent(e);
            return;
        }
        if (Scene.DrawList.Empty() && ResultsValid)
            repaint();
        const QPoint p = e->position().toPoint();
        if (!Scene.DrawList.Empty()) {
            if (RotatorRect.Contains(p.x(), p.y())) {
                RotationPress(Scene, p.x(), p.y());
            } else {
                // A tile is picked at the press, as ever; the background, or any point with
                // Shift, starts a drag of the camera instead.
                const bool picked = SelectTierUnder(p) >= 0;
                const bool slide = (e->modifiers() & Qt::ShiftModifier) != 0;
                if (ModelRect.Contains(p.x(), p.y()) && (slide || !picked))
                    BeginCameraDrag(slide ? CameraDrag::Slide : CameraDrag::Turn, Qt::LeftButton,
                                    p);
            }
        }
    } else if (e->button() == Qt::MiddleButton) {
        const QPoint p = e->position().toPoint();
        if (ModelRect.Contains(p.x(), p.y()))
            BeginCameraDrag((e->modifiers() & Qt::ShiftModifier) ? CameraDrag::Slide
                                                                 : CameraDrag::Turn,
                            Qt::MiddleButton, p);
    }
    QWidget::mousePressEvent(e);
}

void CFrustorView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        SelectTierUnder(e->position().toPoint());
    QWidget::mouseDoubleClickEvent(e);
}

void CFrustorView::contextMenuEvent(QContextMenuEvent* e) {
    // The keyboard's menu key gives no mouse point: the menu opens at the drawing's corner.
    QPoint p = e->pos();
    if (e->reason() == QContextMenuEvent::Keyboard)
        p = QPoint(ModelRect.Left, ModelRect.Top);
    ShowTileMenu(p);
    e->accept();
}

void CFrustorView::ShowTileMenu(const QPoint& clientPoint) {
    ContextPoint = {clientPoint.x(), clientPoint.y()};
    QMenu menu(QString::fromUtf8(ViewDialogTexts::TileMenuTitle), this);
    auto item = [this, &menu](int id) {
        const CDesktopCommand* c = FindDesktopCommand(id);
        QAction* action = menu.addAction(QString::fromUtf8(c->MenuText));
        action->setData(id);
        action->setStatusTip(QString::fromUtf8(c->Prompt));
        connect(action, &QAction::triggered, this, [this, c] { c->RunView(*this); });
        return action;
    };
    QAction* move = item(CommandId::MoveTile);
    move->setEnabled(TierAtPoint(clientPoint.x(), clientPoint.y()) >= 0);
    item(CommandId::ContextTierColor);
    const QPoint global = mapToGlobal(clientPoint);
    if (RunMenu)
        RunMenu(menu, global);
    else
        menu.exec(global);
}

void CFrustorView::MoveTile() {
    // The next rotation tick draws the tile in its new place.
    MoveTileOut(Scene, ContextPoint.X, ContextPoint.Y, PromptRef);
}

void CFrustorView::ContextTierColor() {
    const int t = TierAtPoint(ContextPoint.X, ContextPoint.Y);
    if (t >= 0)
        SetTierColor(t);
}

QPrinter& CFrustorView::Printer() {
    if (SharedPrinter != nullptr)
        return *SharedPrinter;
    if (!OwnPrinter)
        OwnPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *OwnPrinter;
}

void CFrustorView::SelectPrintItemsCommand() {
    ReadWidgetsIntoScene();
    CViewPrintScene scene(Scene, Model(), PromptRef);
    CPrintItemsDlg dialog(PrintChoices, scene, window());
    if (ExecDialog(dialog) == QDialog::Accepted)
        PrintChoices = dialog.Choices();
}

void CFrustorView::Print() {
    QPrinter& printer = Printer();
    QPrintDialog dialog(&printer, window());
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    PrintDirect(printer);
}

namespace {

bool AnyChosen(const CPrintChoices& c) {
    return c.PrintTierPages || c.PrintTopTemplate || c.PrintBottomTemplate || c.Print3DColor ||
           c.Print3DOutline || c.Print3DLit;
}

} // namespace

bool CFrustorView::ChoosePrintItemsForJob() {
    // Each job starts with the items dialog; Cancel there goes on with the choices already in
    // force. A job of nothing says so and offers the items once more.
    SelectPrintItemsCommand();
    if (AnyChosen(PrintChoices))
        return true;
    PromptRef.MessageBox(ViewDialogTexts::NothingToPrint);
    SelectPrintItemsCommand();
    return AnyChosen(PrintChoices);
}

bool CFrustorView::PrintDirect(QPrinter& printer) {
    ReadWidgetsIntoScene();
    if (!ChoosePrintItemsForJob())
        return false;
    CViewPrintSource source{&Scene, &Model(), &PromptRef, PrintChoices, Decimal, Metric, Lit};
    return PaintPrintJob(printer, source);
}

void CFrustorView::PrintPreview() {
    ReadWidgetsIntoScene();
    if (!ChoosePrintItemsForJob())
        return;
    QPrinter& printer = Printer();
    QPrintPreviewDialog dialog(&printer, window());
    // Big enough to read a page, as the preview of a desktop program opens.
    dialog.resize(window()->size() * 9 / 10);
    const CViewPrintSource source{&Scene, &Model(), &PromptRef, PrintChoices, Decimal, Metric, Lit};
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [source](QPrinter* target) { PaintPrintJob(*target, source); });
    ExecDialog(dialog);
}
