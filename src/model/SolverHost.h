// What the tile solver needs around it: the panel that holds the current tier's values being
// edited, the view's settings and flags, the document's modified flag and the message box.
// The view implements it; the CLI and the tests use CMemorySolverHost.
#pragma once

class UserPrompt;

// The seven parameter fields, and the other panel controls that can report a recalculation.
enum class PanelField {
    NumTiles,
    Thickness,
    StretchX,
    StretchY,
    TopDiameter,
    TierHeight,
    BottomDiameter,
    TierNum,
    SetTileLimits,
};

bool IsParameterField(PanelField field);

enum class CauseKind { ResolveOnly, StructuralChange, FieldEdit };

// Why a tier is solved: a re-solve with nothing new to record, a command that has already
// recorded its change, or an edit of one panel field.
struct RecalcCause {
    CauseKind Kind = CauseKind::ResolveOnly;
    PanelField Field = PanelField::NumTiles;

    static RecalcCause ResolveOnly() { return {CauseKind::ResolveOnly, PanelField::NumTiles}; }
    static RecalcCause StructuralChange() {
        return {CauseKind::StructuralChange, PanelField::NumTiles};
    }
    static RecalcCause FieldEdit(PanelField field) { return {CauseKind::FieldEdit, field}; }
    bool IsEditOf(PanelField field) const { return Kind == CauseKind::FieldEdit && Field == field; }
};

class CSolverHost {
public:
    virtual ~CSolverHost() = default;

    // The panel: index of the current tier and the values of the seven parameter fields.
    virtual int CurrentTier() const = 0;
    virtual double PanelValue(PanelField field) const = 0;
    // Shows a corrected value in a parameter field (the stretch warnings).
    virtual void ShowPanelValue(PanelField field, double value) = 0;
    virtual void ClearResults() = 0;
    virtual void ShowResults(double tileTop, double tileBase, double tileHeight) = 0;

    // The view.
    virtual void SetResultsValid(bool valid) = 0;
    virtual bool Sticky() const = 0;
    virtual void SetAcceptedStretch(double stretchX, double stretchY) = 0;
    // Asks for every tier to be solved again once the current pass has finished.
    virtual void PostRecalcAll() = 0;

    // The document.
    virtual void SetModified() = 0;

    virtual UserPrompt& Prompt() = 0;
};
