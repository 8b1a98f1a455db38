// The document view: the parameter panel of the current tier on the left, the results below it
// and the 3D drawing on the right. It is the panel the tile solver reads and writes, and it runs
// the recalculation pass through which every edit reaches the model.
#pragma once

#include "model/SolverHost.h"
#include "platform/ColorRef.h"
#include "platform/DeviceContext.h"
#include "render3d/3DViewState.h"
#include "render3d/LitScene.h"
#include "view/DesktopCommands.h"
#include "view/FieldMessages.h"

#include "print/PagePlan.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Assembly;
class CCutListWindow;
class CStockWindow;
class CDimensionEdit;
class CHistoryWindow;
class History;
class CNotifyButton;
class CTierSpin;
class CViewDocument;
class SettingsStore;
struct Tier;
class QDialog;
class QMenu;
class QPainter;
class QPrinter;
class QPushButton;
class UserPrompt;

class CFrustorView : public QWidget, public CSolverHost, public CFieldMessageTarget {
public:
    CFrustorView(CViewDocument& document, UserPrompt& prompt, QWidget* parent = nullptr);
    ~CFrustorView() override;

    // Copies the display settings from the document, lays out the panel, starts the rotation
    // timer, fills the panel from tier 0 and solves it.
    void OnInitialUpdate();

    // The recalculation pass and its helpers. Recalculate is false when the values of the
    // cause were refused (the user has been told, and the panel shows the tier's own values).
    bool Recalculate(const RecalcCause& cause);
    // A value typed into a panel field and not yet taken is taken now, as leaving the field
    // would take it: every command runs on what the user sees. False when it was refused; the
    // command is then not carried out.
    bool CommitPendingEdit();
    void LoadPanelFromTier(int index);
    void ResolveAllTiers();
    void SelectTier(int index);

    // Places and formats the panel controls for the current size and display settings.
    void LayoutPanel();
    // Recolours the result labels against the tile limits and, with mitered edges, shows the
    // larger of the inside and outside tile sizes.
    void UpdateResultsDisplay();
    // Rebuilds the 3D model from the solved tiers. When memory runs out the model is left empty
    // and the user is told; the document is whole.
    void BuildModel();
    // One tick of the rotation timer: turns the camera and redraws the 3D area.
    void RotationTick();

    // The 3D model, its drawing state, the camera and the rotation arrows.
    // The 3D picture's model, settings and camera. Each setting the view has is kept here once:
    // the names below are the view's own words for them (Mitered, which the document owns, and
    // the accepted stretches are given to the model as it is built; the current tier and the
    // client area as the picture is drawn).
    C3DViewState Scene;
    // Frames of the 3D area drawn so far.
    int SceneFrames = 0;

    bool RecalcPending = false;
    bool& ResultsValid = Scene.Settings.ResultsValid;
    bool Decimal = false;
    bool Metric = false;
    bool& Inscribed = Scene.Model.Inscribed;
    bool& Interior = Scene.Model.Interior;
    // Mitering belongs to the design: the document holds it, the view reads it there.
    bool Mitered() const;
    bool& SkinOnly = Scene.Model.SkinOnly;
    bool StickyOn = true;
    bool& LightSource = Scene.Settings.LightSource;
    bool& SolidFill = Scene.Settings.SolidFill;
    // View > Highlight Selected Tier: the current tier in the highlight colour, or every tier
    // in its own colour.
    bool& HighlightSelected = Scene.Settings.HighlightCurrentTier;
    // View > Lit From Inside: the lamp lit by a bulb inside it, with the light it casts, drawn
    // instead of the ordinary picture; the bulb and the room it is drawn with.
    bool LitFromInside = false;
    CLitSettings Lit;
    // Set while the drawing shown left out the cast light because the model turned.
    bool CastLeftOut = false;
    // Models of more tiles than this draw their cast light only when they stand still.
    int LitCastTileLimit = LitCastWhileTurningLimit;
    double& ExplodeOffset = Scene.Model.ExplodeOffset;
    // The stretches the solver last accepted; the model is built with them.
    double AcceptedStretchX = 0.0;
    double AcceptedStretchY = 0.0;
    double MaxTileWidth = 0.0;
    double MaxTileHeight = 0.0;
    COLORREF& TierColor = Scene.Model.TierColor;
    COLORREF& HighlightColor = Scene.Settings.HighlightColor;
    DcRect& ModelRect = Scene.ModelRect;
    DcRect& RotatorRect = Scene.RotatorRect;
    // Client point of the last tile-menu request.
    DcPoint ContextPoint;

    // The panel controls (none before the first layout).
    CDimensionEdit* TierNum() const { return Field(PanelField::TierNum); }
    CDimensionEdit* Field(PanelField field) const;
    // The "All" button beside a field, or none.
    QPushButton* AllButton(PanelField field) const;
    CDimensionEdit* TileTopResult() const { return TileTopField; }
    CDimensionEdit* TileHeightResult() const { return TileHeightField; }
    CDimensionEdit* TileBaseResult() const { return TileBaseField; }
    CTierSpin* Spin() const { return TierSpin; }
    QPushButton* AllNTilesButton() const { return AllButton(PanelField::NumTiles); }
    QPushButton* AllThickButton() const { return AllButton(PanelField::Thickness); }
    CNotifyButton* SetTileLimitsButton() const { return SetTileLimits; }
    // Colours the three result labels are drawn in.
    COLORREF TileTopLabelColor() const { return TopLabelColor; }
    COLORREF TileBaseLabelColor() const { return BaseLabelColor; }
    COLORREF TileHeightLabelColor() const { return HeightLabelColor; }
    bool TimerRunning() const { return RotationTimer.isActive(); }
    int CurrentTierIndex() const { return CurrentTier(); }

    // The view's commands by number: whether the view answers it, its menu state, and running
    // it. RunCommand is false for numbers the view does not answer.
    Assembly& Model() const;
    static bool HandlesCommand(int id);
    CCommandState CommandState(int id) const;
    bool RunCommand(int id);

    // The tier list commands; each records one history entry first.
    void NewTierOnTop();
    void NewTierOnBottom();
    void InsertTierAbove();
    void InsertTierBelow();
    void DeleteThisTier();
    void TurnUpsideDown();
    // The two "All" buttons: the panel's Number of Tiles or Tile Thickness for every tier.
    void AllNumTiles();
    void AllThickness();
    // Steps the history; a beep when there is no step that way.
    bool UndoChanges();
    bool RedoChanges();
    // The display and drawing toggles.
    void ToggleMetric();
    void ToggleDecimal();
    void ToggleMitered();
    void ToggleSkinOnly();
    void SetDiameterInterpretation(bool inscribed);
    void ToggleExplodedView();
    void ToggleSmoothRotation();
    void ToggleHighlightSelected();
    void ToggleLitFromInside();
    // Lit View Settings: the bulb's height and the room's light.
    void EditLitSettings();
    // Places the camera so that the whole model, moved tiles too, fills the 3D area again; the
    // angles stay.
    void FitInView();
    // The dialogs.
    void ChangeAssemblyDimensions();
    // Shape From Profile: the dialog's fitted tiers replace the stack as one history entry.
    void ShapeFromProfile();
    void EditTileLimits();
    void SelectHighlightColor();
    void SelectTierColor();
    // The colour of one tier (current tier for the menu, the tier under ContextPoint for the
    // tile menu), preset to the highlight colour; one history entry on OK.
    void SetTierColor(int tier);
    // The tier whose tile lies under a client point, or -1.
    int TierAtPoint(int x, int y);
    // The tile menu for a client point; shown with exec unless told otherwise.
    void ShowTileMenu(const QPoint& clientPoint);
    void MoveTile();
    void ContextTierColor();
    // The cut list window of this view: made on first use, then shown and raised; it follows
    // every rebuild of the model and every change of the length format.
    void ShowCutList();
    // Tiers > Materials...: the user's material library, the document's colours first.
    void EditMaterials();
    // The document's name, which the view's own windows carry in their titles.
    QString DocumentName;
    void SetDocumentName(const QString& name);
    CCutListWindow* CutList() const;
    // Tiers > Stock & Cost: the sheets and boards to buy with their cost, made on first use,
    // then shown and raised; it plans again after every rebuild of the model.
    void ShowStockCost();
    CStockWindow* StockCost() const;
    // Edit > History: the list of the kept states, made on first use, then shown and raised; it
    // follows every change. StepHistory runs Undo Changes (steps below 0) or Redo Changes that
    // many times.
    void ShowHistory();
    void StepHistory(int steps);
    CHistoryWindow* HistoryListWindow() const;
    // The document's change history, or none.
    const History* ChangeHistory() const;
    // Told when the view changed the state of its commands by itself (not through a command the
    // application ran), so that the menus and the toolbar follow.
    std::function<void()> CommandsChanged;
    // Where the view's windows keep the user's choices between runs; none keeps nothing.
    SettingsStore* DisplaySettings() const;

    // The printing commands. Print and Print Preview show the items dialog at the start of
    // every job and go on with the choices then in force.
    void SelectPrintItemsCommand();
    void Print();
    // A job on printer as every print starts it: the print items dialog, then the pages. False
    // when nothing was painted (no items chosen, or the printer could not start).
    bool PrintDirect(QPrinter& printer);
    void PrintPreview();
    // Export Cutting Patterns: the export dialog, its choices kept in the settings store.
    void ExportCuttingPatterns();
    // Export 3D Model: the tiles or the assembly form as glTF, 3MF, STL, OBJ or PLY.
    void ExportMeshModel();
    // The items dialog at the start of a job; false when nothing is chosen even after being told.
    bool ChoosePrintItemsForJob();
    // The printer of the program when it is set (Print Setup works on it), else the view's own,
    // made on first use.
    QPrinter& Printer();
    QPrinter* SharedPrinter = nullptr;
    CPrintChoices PrintChoices;

    // Every modal dialog of the view runs through this; it returns the dialog's result code.
    // The tests answer here.
    std::function<int(QDialog&)> RunDialog;
    int ExecDialog(QDialog& dialog);
    // The colour chooser: preset to color, true and color set on OK.
    std::function<bool(COLORREF& color)> ChooseColor;
    // A long pass over the tiers (scaling a large assembly) shows its progress, with a Cancel
    // button, once it looks like taking longer than this; 0 shows it at once.
    int ProgressDelayMs = 500;
    // The tile menu is shown through this (exec at the global point by default).
    std::function<void(QMenu&, const QPoint& globalPoint)> RunMenu;

    // CSolverHost
    int CurrentTier() const override;
    double PanelValue(PanelField field) const override;
    void ShowPanelValue(PanelField field, double value) override;
    void ClearResults() override;
    void ShowResults(double tileTop, double tileBase, double tileHeight) override;
    void SetResultsValid(bool valid) override { ResultsValid = valid; }
    bool Sticky() const override { return StickyOn; }
    void SetAcceptedStretch(double stretchX, double stretchY) override;
    void PostRecalcAll() override;
    void SetModified() override;
    UserPrompt& Prompt() override { return PromptRef; }

    // CFieldMessageTarget
    void FieldMessage(int message, QWidget* sender) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool event(QEvent* e) override;

private:
    // The result fields on the window's background colour of the palette in force.
    void SetResultsBackground();
    // DrawScene into the view, an allocation failure giving up the model instead of the program.
    void DrawModel(QPainter& painter);
    bool FieldOf(QWidget* sender, PanelField& field) const;
    // The refusal of the first parameter field holding typed text that is not wholly a number of
    // its format (or a length past the bound); empty when every field reads.
    std::string PanelTextProblem() const;
    // Moves the keyboard focus from a panel control to the next (or previous) one.
    void FocusStep(QWidget* from, bool forward);
    void SetTierNum(int index);
    // After a change of the tier list: tier index is current, its values in the panel, the spin
    // range follows; then the pass for a structural change.
    void FinishListChange(int index);
    // True when tiles more tiles fit in the assembly; otherwise the refusal is shown.
    bool RoomForTiles(double tiles);
    // The common part of the two "All" buttons.
    void SetForAllTiers(PanelField field, const std::function<void(Tier&)>& set);
    // Undo and Redo after the history moved.
    void AfterHistoryStep();
    // Selects the tier whose tile lies under p; the tier, or -1 when there is no tile there.
    int SelectTierUnder(const QPoint& p);
    // Turning and sliding the camera by dragging in the drawing: the left button on the
    // background or the middle button turns, either with Shift slides. The drag begins once
    // the pointer has moved the platform's drag distance, so a click turns nothing.
    enum class CameraDrag { None, Turn, Slide };
    void BeginCameraDrag(CameraDrag kind, Qt::MouseButton button, const QPoint& p);
    // True when the move belonged to a camera drag.
    bool ContinueCameraDrag(const QMouseEvent& e);
    // Zooms by factor about client point p (below 1 closer), then redraws.
    void ZoomAt(const QPointF& p, double factor);
    void RedrawModelArea();
    CameraDrag DragKind = CameraDrag::None;
    Qt::MouseButton DragButton = Qt::NoButton;
    bool DragMoving = false;
    QPoint DragStart;
    QPoint DragLast;
    bool PickColor(COLORREF& color);
    void WriteDisplaySetting(const std::function<void(SettingsStore&)>& write);
    std::unique_ptr<QPrinter> OwnPrinter;
    void OnTimer();
    void RearmTimer();
    // The two things the 3D picture reads that the widgets own, the tier number in the panel and
    // the client area, given to Scene before a picture is drawn (on screen or in the print
    // dialogs).
    void ReadWidgetsIntoScene();
    void RefreshCutList();
    void RefreshStockCost();
    void RefreshHistory();
    // After Metric or Decimal: the results and the cut list shown in the new length format (the
    // fields' formats follow in LayoutPanel).
    void AfterFormatChange();
    // The unit beside every length field and result, and the tooltips saying what each holds.
    void ShowUnitsAndTips();
    // The camera the model was last drawn with.
    bool CameraMovedSinceDrawn() const;
    C3DCamera DrawnCamera;
    // True while a rotation tick draws a turned camera.
    bool Turning = false;
    // Bumped at every refused value: a press that took the focus knows a message came between.
    int Refusals = 0;
    int RefusalsSeenByPress = 0;
    // The parameter field typed into since the last pass, if any.
    bool EditPending = false;
    PanelField PendingField = PanelField::NumTiles;

    CViewDocument& Document;
    UserPrompt& PromptRef;
    // The fields of the table in view/PanelFields.cpp, in its order, and the "All" button beside
    // each that has one (none before the first layout).
    std::vector<CDimensionEdit*> FieldEdits;
    std::vector<QPushButton*> AllButtons;
    CDimensionEdit* TileTopField = nullptr;
    CDimensionEdit* TileHeightField = nullptr;
    CDimensionEdit* TileBaseField = nullptr;
    CNotifyButton* SetTileLimits = nullptr;
    CTierSpin* TierSpin = nullptr;
    COLORREF TopLabelColor = Rgb(0, 0, 0);
    COLORREF BaseLabelColor = Rgb(0, 0, 0);
    COLORREF HeightLabelColor = Rgb(0, 0, 0);
    // Ticks every 50 ms while the view lives; each tick is re-armed only after it was handled.
    QTimer RotationTimer;
    QPointer<CCutListWindow> CutListWindow;
    QPointer<CStockWindow> StockCostWindow;
    QPointer<CHistoryWindow> HistoryWindow;
};
