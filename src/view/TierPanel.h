// The panel of the current tier on the left of the document window: the fields of the table in
// view/PanelFields.cpp with the tier spin and the "All" buttons, the three results and the Set
// Tile Limits button. Its controls are children of the window, which places the panel, routes
// their messages and decides what they show.
#pragma once

#include "model/SolverHost.h"
#include "platform/ColorRef.h"

#include <functional>
#include <string>
#include <vector>

class CDimensionEdit;
class CFrustorView;
class CNotifyButton;
class CTierSpin;
class QPainter;
class QPalette;
class QPushButton;
class QWidget;
class UserPrompt;
struct Tier;
class Assembly;

class CTierPanel {
public:
    // Makes the controls on window; the spin tells onTierScroll its new position, an "All"
    // button tells runCommand its command.
    void Make(QWidget& window, UserPrompt& prompt, std::function<void(int)> onTierScroll,
              std::function<void(int)> runCommand);
    bool Made() const { return !Fields.empty(); }

    // Places the controls and gives every field the format of its kind and its unit and tip.
    void Place(int lengthFormat, bool metric);

    // None before Make.
    CDimensionEdit* Field(PanelField field) const;
    QPushButton* AllButton(PanelField field) const;
    CDimensionEdit* TileTop() const { return TileTopField; }
    CDimensionEdit* TileHeight() const { return TileHeightField; }
    CDimensionEdit* TileBase() const { return TileBaseField; }
    CTierSpin* Spin() const { return TierSpin; }
    CNotifyButton* SetTileLimits() const { return SetTileLimitsButton; }
    // The field a control is (Set Tile Limits counts as one); false for any other widget.
    bool FieldOf(const QWidget* control, PanelField& field) const;

    // The values of a tier as the window opens: the tier's own and the assembly's as stored.
    void ShowStored(const Tier* tier, const Assembly& stored);
    // The values of a tier as it is chosen: the tier's own and the assembly's as last accepted.
    void ShowTier(const Tier* tier, const CFrustorView& accepted);
    // The refusal of the first typed field whose text does not read; empty when all read.
    std::string TextProblem() const;

    void ClearResults();
    void ShowResults(double tileTop, double tileBase, double tileHeight);
    // The results on the panel's own background in the palette in force.
    void SetResultsBackground(const QPalette& palette);

    // The labels, the field labels in ink, each result's in its own colour.
    void DrawLabels(QPainter& painter, COLORREF ink) const;
    COLORREF TopLabelColor = Rgb(0, 0, 0);
    COLORREF BaseLabelColor = Rgb(0, 0, 0);
    COLORREF HeightLabelColor = Rgb(0, 0, 0);

    // Moves the focus from a panel control to the next (or previous) one of the keyboard cycle.
    void FocusStep(const QWidget* from, bool forward) const;

private:
    void ShowUnitsAndTips(bool metric);

    // In the table's order, and the "All" button beside each that has one.
    std::vector<CDimensionEdit*> Fields;
    std::vector<QPushButton*> AllButtons;
    CDimensionEdit* TileTopField = nullptr;
    CDimensionEdit* TileHeightField = nullptr;
    CDimensionEdit* TileBaseField = nullptr;
    CNotifyButton* SetTileLimitsButton = nullptr;
    CTierSpin* TierSpin = nullptr;
};
