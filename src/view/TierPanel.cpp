// The panel of the current tier: making, placing and labelling its controls, the values they
// show and the keyboard cycle through them.
#include "view/TierPanel.h"
#include "model/Assembly.h"
#include "model/Tier.h"
#include "units/Dimension.h"
#include "view/DimensionEdit.h"
#include "view/FrustorView.h"
#include "view/NotifyButton.h"
#include "view/PanelFields.h"
#include "view/TierSpin.h"
#include "view/ViewTexts.h"

#include <QPainter>
#include <QPushButton>

namespace {

// Builds the panel from the table between PanelFieldsBegin and PanelFieldsEnd and moves values
// between its controls and a tier, an assembly or the view. Fields and AllButtons run parallel to
// that table, so one index serves row, field and button throughout. Make fills both and creates
// the three results, the spin and the button; Place needs them to exist, while the lookups and the
// drawing also cope with an empty panel. Place sets the positions, formats, units and tips; the
// Show methods then write the values.
QColor ToQColor(COLORREF c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// Draws text right-aligned in the rectangle that ends 4 pixels left of control, at its top.
void DrawLabel(QPainter& painter, const QString& text, const QWidget* control, COLORREF color) {
    // The result fields are null until Make has run, so a paint before that draws no label for
    // them.
    if (control == nullptr)
        return;
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    // For a field at x 150 the label ends at 146; a text 60 pixels wide therefore starts at 86.
    const int right = control->x() - 4;
    const QRect box(right - width, control->y(), width, metrics.height());
    painter.setPen(ToQColor(color));
    // The box is exactly as wide as the measured text, so clipping is off to keep strokes that
    // reach past it.
    painter.drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip, text);
}

// The index is the distance from the table's start, so row must point into that table. Callers
// test for null first.
std::size_t RowIndex(const CPanelFieldRow* row) {
    return static_cast<std::size_t>(row - PanelFieldsBegin());
}

} // namespace

// To be called once: the rows are appended to Fields and AllButtons without clearing them, and a
// second run would break their match with the table.
void CTierPanel::Make(QWidget& window, UserPrompt& prompt, std::function<void(int)> onTierScroll,
                      std::function<void(int)> runCommand) {
    auto makeField = [&window, &prompt](bool readOnly) {
        auto* f = new CDimensionEdit(&window);
        f->SetPrompt(&prompt);
        f->setReadOnly(readOnly);
        f->show();
        return f;
    };
    for (const CPanelFieldRow* r = PanelFieldsBegin(); r != PanelFieldsEnd(); ++r) {
        // A row that is not typed gets a read-only field, which TextProblem later skips.
        Fields.push_back(makeField(!r->Typed));
        // The spin is made with the tier number's row. Place uses TierSpin without a test, so the
        // table must keep that row.
        if (r->Field == PanelField::TierNum) {
            TierSpin = new CTierSpin(&window);
            TierSpin->OnScroll = onTierScroll;
            TierSpin->show();
        }
        QPushButton* all = nullptr;
        if (r->AllCommand != 0) {
            all = new QPushButton(QString::fromUtf8(ViewTexts::All), &window);
            // The command id and the callback are captured by value because the click comes long
            // after Make has returned.
            QObject::connect(all, &QPushButton::clicked, &window,
                             [runCommand, id = r->AllCommand] { runCommand(id); });
            // Without focus of its own, the button leaves the keyboard where it was when clicked.
            all->setFocusPolicy(Qt::NoFocus);
            all->show();
        }
        // A row without a button still adds a null, so that AllButtons keeps the same indexes as
        // Fields.
        AllButtons.push_back(all);
    }
    TileTopField = makeField(true);
    TileHeightField = makeField(true);
    TileBaseField = makeField(true);
    for (CDimensionEdit* r : {TileTopField, TileHeightField, TileBaseField}) {
        r->setFrame(false);
        r->setAlignment(Qt::AlignCenter);
        // The results take the focus by a click but not by Tab; FocusStep knows how to lead on
        // from them.
        r->setFocusPolicy(Qt::ClickFocus);
    }
    SetResultsBackground(window.palette());
    SetTileLimitsButton = new CNotifyButton(QString::fromUtf8(ViewTexts::SetTileLimits), &window);
    SetTileLimitsButton->show();
}

// Needs Make first, as the spin, the results and the button are used untested. It can be repeated
// when the length format or the unit changes.
void CTierPanel::Place(int lengthFormat, bool metric) {
    // Every field starts at the same left edge, its "All" button just right of it.
    constexpr int FieldLeft = 150, FieldHeight = 20;
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const CPanelFieldRow& r = PanelFieldsBegin()[i];
        Fields[i]->setGeometry(FieldLeft, r.Top, r.Width, FieldHeight);
        if (AllButtons[i] != nullptr)
            AllButtons[i]->setGeometry(252, r.Top, 30, FieldHeight);
        // Rows that are not lengths are shown as whole numbers, whatever the length format.
        Fields[i]->SetFormat(r.Length ? lengthFormat : DF_INT);
    }
    TierSpin->setGeometry(232, 9, 17, 32);
    TileTopField->setGeometry(150, 237, 98, 20);
    TileHeightField->setGeometry(150, 262, 98, 20);
    TileBaseField->setGeometry(150, 287, 98, 20);
    SetTileLimitsButton->setGeometry(80, 322, 168, 20);
    for (CDimensionEdit* f : {TileTopField, TileHeightField, TileBaseField})
        f->SetFormat(lengthFormat);
    ShowUnitsAndTips(metric);
}

void CTierPanel::ShowUnitsAndTips(bool metric) {
    // Every length is in the unit the display shows; counts have none.
    const QString unit = QString::fromUtf8(metric ? ViewTexts::CmUnit : ViewTexts::InchUnit);
    const QString inUnit =
        QString::fromUtf8(metric ? ViewTexts::InCentimetres : ViewTexts::InInches);
    struct FieldTip {
        CDimensionEdit* Field;
        const char* Tip;
        bool Length;
    };
    // Table fields and results are gathered in one list so that both get their unit and tip by the
    // same rule. The three results count as lengths.
    std::vector<FieldTip> fields;
    for (std::size_t i = 0; i < Fields.size(); ++i)
        fields.push_back({Fields[i], PanelFieldsBegin()[i].Tip, PanelFieldsBegin()[i].Length});
    fields.push_back({TileTopField, ViewTexts::TileTopTip, true});
    fields.push_back({TileHeightField, ViewTexts::TileHeightTip, true});
    fields.push_back({TileBaseField, ViewTexts::TileBaseTip, true});
    for (const FieldTip& f : fields) {
        // A count is given an empty unit, and its tip gets no unit wording either.
        f.Field->SetUnit(f.Length ? unit : QString());
        // As a paragraph, so that the desktop wraps a long tip instead of running it across
        // the screen.
        const QString tip = QString::fromUtf8(f.Tip) + (f.Length ? inUnit : QString());
        // The text is escaped before it goes between the tags, so that a "<" or "&" in a tip shows
        // as typed.
        f.Field->setToolTip(QStringLiteral("<p>") + tip.toHtmlEscaped() + QStringLiteral("</p>"));
    }
}

CDimensionEdit* CTierPanel::Field(PanelField field) const {
    const CPanelFieldRow* row = FindPanelField(field);
    return row == nullptr || Fields.empty() ? nullptr : Fields[RowIndex(row)];
}

// Null also for a row that has no "All" button, so callers must test the result even after Make.
QPushButton* CTierPanel::AllButton(PanelField field) const {
    const CPanelFieldRow* row = FindPanelField(field);
    return row == nullptr || AllButtons.empty() ? nullptr : AllButtons[RowIndex(row)];
}

// When the answer is false, field keeps the value it came with. The three results are not found
// here, as they have no row in the table.
bool CTierPanel::FieldOf(const QWidget* control, PanelField& field) const {
    if (control == nullptr)
        return false;
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        if (Fields[i] == control) {
            field = PanelFieldsBegin()[i].Field;
            return true;
        }
    }
    if (control == SetTileLimitsButton) {
        field = PanelField::SetTileLimits;
        return true;
    }
    return false;
}

void CTierPanel::ShowStored(const Tier* tier, const Assembly& stored) {
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const CPanelFieldRow& r = PanelFieldsBegin()[i];
        // The tier's value comes first. With no tier, or for a row not bound to one, the
        // assembly's is tried, and a row bound to neither keeps what it shows.
        if (r.OfTier != nullptr && tier != nullptr)
            Fields[i]->SetValue(tier->*r.OfTier);
        else if (r.OfAssembly != nullptr)
            Fields[i]->SetValue(stored.*r.OfAssembly);
    }
}

// Differs from ShowStored only in the second source: values not of the tier come from the view's
// accepted members instead of the stored assembly.
void CTierPanel::ShowTier(const Tier* tier, const CFrustorView& accepted) {
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const CPanelFieldRow& r = PanelFieldsBegin()[i];
        if (r.OfTier != nullptr && tier != nullptr)
            Fields[i]->SetValue(tier->*r.OfTier);
        else if (r.Accepted != nullptr)
            Fields[i]->SetValue(accepted.*r.Accepted);
    }
}

std::string CTierPanel::TextProblem() const {
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const CPanelFieldRow& r = PanelFieldsBegin()[i];
        // Read-only fields are passed over, so a refusal concerns text the user can correct.
        if (!r.Typed)
            continue;
        const std::string why = Fields[i]->TextProblem(r.Label);
        if (!why.empty())
            return why;
    }
    return std::string();
}

void CTierPanel::ClearResults() {
    for (CDimensionEdit* r : {TileTopField, TileHeightField, TileBaseField})
        if (r != nullptr)
            r->Clear();
}

void CTierPanel::ShowResults(double tileTop, double tileBase, double tileHeight) {
    // Make creates the three results together, so testing one is enough.
    if (TileTopField == nullptr)
        return;
    // The parameters run top, base, height, unlike the top, height, base order used elsewhere. All
    // are doubles, so the compiler will not notice a swap.
    TileTopField->SetValue(tileTop);
    TileBaseField->SetValue(tileBase);
    TileHeightField->SetValue(tileHeight);
}

void CTierPanel::SetResultsBackground(const QPalette& palette) {
    // Results are read, not typed: they sit on the panel's own background, whatever the
    // desktop's palette is now.
    for (CDimensionEdit* r : {TileTopField, TileHeightField, TileBaseField}) {
        if (r == nullptr)
            continue;
        // A copy of the field's palette is changed in the Base role alone, the colour behind its
        // text; its other colours stay. Call it again after the palette changes.
        QPalette p = r->palette();
        p.setColor(QPalette::Base, palette.color(QPalette::Window));
        r->setPalette(p);
    }
}

void CTierPanel::DrawLabels(QPainter& painter, COLORREF ink) const {
    for (std::size_t i = 0; i < Fields.size(); ++i)
        DrawLabel(painter, QString::fromUtf8(PanelFieldsBegin()[i].Label), Fields[i], ink);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::TileTop), TileTopField, TopLabelColor);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::TileBase), TileBaseField, BaseLabelColor);
    DrawLabel(painter, QString::fromUtf8(ViewTexts::TileHeight), TileHeightField, HeightLabelColor);
}

// The panel's keyboard cycle: the fields in the order the values are usually entered, the Set
// Tile Limits button, then round again through the tier number. The results are passed over
// but lead on from where they stand.
void CTierPanel::FocusStep(const QWidget* from, bool forward) const {
    // The table's order is also the keyboard order, with the button added as the last stop.
    std::vector<QWidget*> ring(Fields.begin(), Fields.end());
    ring.push_back(SetTileLimitsButton);
    const int n = static_cast<int>(ring.size());
    // Stays -1 for a widget outside the cycle, and then the focus is left alone. Null entries are
    // skipped, so a null from matches nothing.
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (ring[i] != nullptr && ring[i] == from)
            at = i;
    // The place is chosen so that the common step below lands right. With 10 fields n is 11:
    // forward from 9 gives 10, the button; backward from 10 gives 9, the last field.
    if (at < 0 && from != nullptr &&
        (from == TileTopField || from == TileHeightField || from == TileBaseField))
        // A result stands between Bottom Diameter and the button.
        at = forward ? n - 2 : n - 1;
    if (at < 0)
        return;
    // Going back adds n - 1 instead of subtracting 1, which keeps the remainder from turning
    // negative. With n at 11, back from 0 gives 10, and forward from 10 gives 0.
    QWidget* next = ring[(at + (forward ? 1 : n - 1)) % n];
    if (next == nullptr)
        return;
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The whole text is selected so that typing replaces it; 1000 merely exceeds any expected
    // length. The button is no CDimensionEdit and is left out by the cast.
    if (auto* field = dynamic_cast<CDimensionEdit*>(next))
        field->setSelection(0, 1000);
}
