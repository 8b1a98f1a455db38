// The document view: the parameter panel of the current tier on the left, the results below it
// and the 3D drawing on the right. It is the panel the tile solver reads and writes, and it runs
// the recalculation pass through which every edit reaches the model.
#pragma once

#include "model/SolverHost.h"
#include "platform/ColorRef.h"
#include "platform/DeviceContext.h"
#include "render3d/3DViewState.h"
#include "view/FieldMessages.h"

#include <QTimer>
#include <QWidget>

class CDimensionEdit;
class CNotifyButton;
class CTierSpin;
class CViewDocument;
class QPushButton;
class UserPrompt;

class CFrustorView : public QWidget, public CSolverHost, public CFieldMessageTarget {
public:
    CFrustorView(CViewDocument& document, UserPrompt& prompt, QWidget* parent = nullptr);
    ~CFrustorView() override;

    // Copies the display settings from the document, lays out the panel, starts the rotation
    // timer, fills the panel from tier 0 and solves it.
    void OnInitialUpdate();

    // The recalculation pass and its helpers.
    void Recalculate(const RecalcCause& cause);
    void LoadPanelFromTier(int index);
    void ResolveAllTiers();
    void SelectTier(int index);

    // Places and formats the panel controls for the current size and display settings.
    void LayoutPanel();
    // Recolours the result labels against the tile limits and, with mitered edges, shows the
    // larger of the inside and outside tile sizes.
    void UpdateResultsDisplay();
    // Rebuilds the 3D model from the solved tiers.
    void BuildModel();
    // One tick of the rotation timer: turns the camera and redraws the 3D area.
    void RotationTick();

    // The 3D model, its drawing state, the camera and the rotation arrows.
    C3DViewState Scene;
    // Frames of the 3D area drawn so far.
    int SceneFrames = 0;

    bool RecalcPending = false;
    bool ResultsValid = false;
    bool Decimal = false;
    bool Metric = false;
    bool Inscribed = true;
    bool Interior = true;
    bool Mitered = false;
    bool SkinOnly = false;
    bool StickyOn = true;
    bool LightSource = true;
    bool SolidFill = true;
    double ExplodeOffset = 0.0;
    double AcceptedStretchX = 0.0;
    double AcceptedStretchY = 0.0;
    double MaxTileWidth = 0.0;
    double MaxTileHeight = 0.0;
    COLORREF TierColor = DefaultTierColor;
    COLORREF HighlightColor = DefaultHighlightColor;
    DcRect ModelRect;
    DcRect RotatorRect;

    // The panel controls (none before the first layout).
    CDimensionEdit* TierNum() const { return TierNumField; }
    CDimensionEdit* Field(PanelField field) const;
    CDimensionEdit* TileTopResult() const { return TileTopField; }
    CDimensionEdit* TileHeightResult() const { return TileHeightField; }
    CDimensionEdit* TileBaseResult() const { return TileBaseField; }
    CTierSpin* Spin() const { return TierSpin; }
    QPushButton* AllNTilesButton() const { return AllNTiles; }
    QPushButton* AllThickButton() const { return AllThick; }
    CNotifyButton* SetTileLimitsButton() const { return SetTileLimits; }
    // Colours the three result labels are drawn in.
    COLORREF TileTopLabelColor() const { return TopLabelColor; }
    COLORREF TileBaseLabelColor() const { return BaseLabelColor; }
    COLORREF TileHeightLabelColor() const { return HeightLabelColor; }
    bool TimerRunning() const { return RotationTimer.isActive(); }
    int CurrentTierIndex() const { return CurrentTier(); }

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
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool FieldOf(QWidget* sender, PanelField& field) const;
    void FocusNext(QWidget* sender);
    void SetTierNum(int index);
    void OnTimer();
    void RearmTimer();
    // Copies the settings the 3D drawing reads into Scene.
    void SyncScene();
    // Set while the 3D area is repainted for a rotation tick, which draws it whatever the state
    // of the results.
    bool TickPaint = false;

    CViewDocument& Document;
    UserPrompt& PromptRef;
    CDimensionEdit* TierNumField = nullptr;
    CDimensionEdit* NumTilesField = nullptr;
    CDimensionEdit* ThicknessField = nullptr;
    CDimensionEdit* StretchXField = nullptr;
    CDimensionEdit* StretchYField = nullptr;
    CDimensionEdit* TopDiameterField = nullptr;
    CDimensionEdit* TierHeightField = nullptr;
    CDimensionEdit* BottomDiameterField = nullptr;
    CDimensionEdit* TileTopField = nullptr;
    CDimensionEdit* TileHeightField = nullptr;
    CDimensionEdit* TileBaseField = nullptr;
    QPushButton* AllNTiles = nullptr;
    QPushButton* AllThick = nullptr;
    CNotifyButton* SetTileLimits = nullptr;
    CTierSpin* TierSpin = nullptr;
    COLORREF TopLabelColor = Rgb(0, 0, 0);
    COLORREF BaseLabelColor = Rgb(0, 0, 0);
    COLORREF HeightLabelColor = Rgb(0, 0, 0);
    // Ticks every 50 ms while the view lives; each tick is re-armed only after it was handled.
    QTimer RotationTimer;
};
