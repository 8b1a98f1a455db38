// The scaling dialog, laid out in dialog units.
#include "view/ChangeDimensionsDlg.h"
#include "platform/UserPrompt.h"
#include "view/DialogUnits.h"
#include "view/ViewTexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Leaves a field alone when its text is already right. QLineEdit::setText moves the cursor to the
// end and clears the undo history, so rewriting the field being typed in would disturb the user
// after each key.
void SetText(QLineEdit* field, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (field->text() != t)
        field->setText(t);
}

} // namespace

CChangeDimensionsDlg::CChangeDimensionsDlg(double currentHeight, double currentDiameter,
                                           double boundingHeight, double boundingDiameter,
                                           UserPrompt& prompt, QWidget* parent)
    : QDialog(parent), Fields(currentHeight, currentDiameter), Prompt(prompt) {
    setWindowTitle(QString::fromUtf8(ViewDialogTexts::DimensionsTitle));
    setModal(true);
    const CDialogUnits du(font());
    setFixedSize(du.X(252), du.Y(126));

    auto place = [&du](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(du.Rect(x, y, width, height));
    };
    auto label = [this, &place](const char* text, int x, int y, int width) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        place(l, x, y, width, 10);
        return l;
    };
    // Labels stand right-aligned before their fields.
    auto labelBefore = [&label](const char* text, int fieldX, int y, int width) {
        // With fieldX 99 and width 60 the label starts at 37 and ends at 97, two units before the
        // field.
        label(text, fieldX - width - 2, y + 1, width)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    // Qt's Tab order follows the order in which widgets are made, so the calls below also set the
    // way through the dialog: factors, desired sizes, check box, buttons.
    auto edit = [this, &place](int x, int y, bool readOnly) {
        auto* e = new QLineEdit(this);
        place(e, x, y, 40, 12);
        e->setReadOnly(readOnly);
        // Sizes that are only shown are passed over by Tab.
        if (readOnly)
            e->setFocusPolicy(Qt::ClickFocus);
        return e;
    };
    // Made before the bounding fields, which are its siblings and not its children: later siblings
    // are drawn on top, so the box does not cover them.
    auto* group = new QGroupBox(QString::fromUtf8(ViewDialogTexts::BoundingCone), this);
    place(group, 5, 76, 105, 45);

    label(ViewDialogTexts::ScaleBy, 150, 14, 40);
    label(ViewDialogTexts::Desired, 202, 14, 40);
    labelBefore(ViewDialogTexts::Height, 99, 27, 60);
    CurrentHeightEdit = edit(99, 27, true);
    labelBefore(ViewDialogTexts::MaxTierDiam, 99, 41, 80);
    CurrentDiameterEdit = edit(99, 41, true);
    HeightFactorEdit = edit(150, 27, false);
    DiameterFactorEdit = edit(150, 41, false);
    DesiredHeightEdit = edit(202, 27, false);
    DesiredDiameterEdit = edit(202, 41, false);
    KeepProportional = new QCheckBox(QString::fromUtf8(ViewDialogTexts::KeepProportional), this);
    place(KeepProportional, 172, 59, 70, 10);
    labelBefore(ViewDialogTexts::Height, 60, 91, 45);
    BoundingHeightEdit = edit(60, 91, true);
    labelBefore(ViewDialogTexts::Diameter, 60, 105, 45);
    BoundingDiameterEdit = edit(60, 105, true);

    auto* ok = new QPushButton(QString::fromUtf8(ViewDialogTexts::Ok), this);
    place(ok, 200, 90, 50, 14);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8(ViewDialogTexts::Cancel), this);
    place(cancel, 200, 110, 50, 14);
    FitTextsToFont(*this);
    connect(ok, &QPushButton::clicked, this, &CChangeDimensionsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The four sizes that are only shown are filled once here; ShowFields leaves them out because
    // no edit affects them.
    CurrentHeightEdit->setText(QString::fromStdString(FormatScaleValue(currentHeight)));
    CurrentDiameterEdit->setText(QString::fromStdString(FormatScaleValue(currentDiameter)));
    BoundingHeightEdit->setText(QString::fromStdString(FormatScaleValue(boundingHeight)));
    BoundingDiameterEdit->setText(QString::fromStdString(FormatScaleValue(boundingDiameter)));
    KeepProportional->setChecked(true);
    ShowFields();
    HeightFactorEdit->setFocus();
    HeightFactorEdit->selectAll();

    // One user edit, one pass of updates: what the dialog writes itself is not an edit.
    auto onEdit = [this](QLineEdit* field, void (CScaleFields::*edited)(const std::string&)) {
        // edited is captured by copy because onEdit's parameters are gone by the time the signal
        // arrives. The pass runs from the typed text through Fields, which works out the dependent
        // values, and back to the widgets in ShowFields.
        connect(field, &QLineEdit::textChanged, this, [this, edited](const QString& text) {
            if (Writing)
                return;
            (Fields.*edited)(text.toStdString());
            ShowFields();
        });
    };
    onEdit(DesiredDiameterEdit, &CScaleFields::DesiredDiameterEdited);
    onEdit(DesiredHeightEdit, &CScaleFields::DesiredHeightEdited);
    onEdit(DiameterFactorEdit, &CScaleFields::DiameterFactorEdited);
    onEdit(HeightFactorEdit, &CScaleFields::HeightFactorEdited);
    // toggled also fires when ShowFields changes the box, hence the same test of Writing.
    connect(KeepProportional, &QCheckBox::toggled, this, [this](bool checked) {
        if (Writing)
            return;
        Fields.KeepProportionalClicked(checked);
        ShowFields();
    });
}

// Writing is raised around the whole pass because setText and setChecked send their signals before
// they return. A way out of this function that skipped the last line would leave the dialog deaf
// to the user.
void CChangeDimensionsDlg::ShowFields() {
    Writing = true;
    SetText(HeightFactorEdit, Fields.HeightFactor);
    SetText(DiameterFactorEdit, Fields.DiameterFactor);
    SetText(DesiredHeightEdit, Fields.DesiredHeight);
    SetText(DesiredDiameterEdit, Fields.DesiredDiameter);
    KeepProportional->setChecked(Fields.KeepProportional);
    DiameterFactorEdit->setVisible(Fields.DiameterFactorVisible);
    Writing = false;
}

// Runs for the OK button, and for Enter through the default button. On refusal it returns without
// the base call, so the dialog stays open with the typed text.
void CChangeDimensionsDlg::accept() {
    std::string message;
    if (!Fields.Accept(AcceptedHeight, AcceptedDiameter, message)) {
        Prompt.MessageBox(message);
        return;
    }
    // Named with its class: a plain accept() would call this override again without end.
    QDialog::accept();
}
